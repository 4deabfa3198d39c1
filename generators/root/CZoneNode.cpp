#include "generators/root/CZoneNode.h"

#include "generators/NodeKindGuid.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"

#include <cfloat>

CZoneNode::CZoneNode() : m_vRandom(c_nNumSeeds)
{
    // The node's values live in the node itself, so the base must not allocate or free them.
    m_pOffsetProperties = m_aOffsetProperties;
    for (COffsetProperty& cProperty : m_aOffsetProperties)
    {
        cProperty.SetValue(ZizVariant());
        cProperty.SetNodeEditIndex(-1);
    }
    m_cPlane.m_fC = 1.0f;
    m_cOutlineSkin.m_boxExtents = ZizBox3();
    m_cAreaSkin.m_boxExtents = ZizBox3();
}

CZoneNode::~CZoneNode()
{
    m_pOffsetProperties = nullptr;
}

ZIZ_GUID CZoneNode::GetClassID() const
{
    return MakeNodeKindGuid(0x4a0f321f0db7ebc2ull, 0x6fd1c197d4b1f79bull);
}

ZIZ_GUID CZoneNode::GetGeneratorGuid() const
{
    // Shared with the proxy and cage kinds.
    return MakeNodeKindGuid(0x43aaae3103612fe7ull, 0xc3eb17b7365687b8ull);
}

std::vector<CNode*> CZoneNode::CloneMultiple(unsigned int uiCount)
{
    return NewNodes<CZoneNode>(uiCount);
}

void CZoneNode::Destroy()
{
    m_vMeshSkins.clear();
    m_uiFlags.m_bValidPosition = false;
}

void CZoneNode::SetAltGeneratorValue(int, const ZizVariant& cValue)
{
    m_nAltGeneratorValue = cValue.AsUnsigned();
}

void CZoneNode::SetAltOffsetValue(int, const ZizVariant& cValue)
{
    m_nAltOffsetValue = cValue.AsUnsigned();
}

bool CZoneNode::IsAltValueGenerated(int) const
{
    return m_nAltOffsetValue == 0;
}

ZizVariant CZoneNode::GetAltGeneratorValue(int) const
{
    ZizVariant cValue;
    cValue = static_cast<int>(m_nAltGeneratorValue);
    return cValue;
}

ZizVariant CZoneNode::GetAltOffsetValue(int) const
{
    ZizVariant cValue;
    cValue = static_cast<int>(m_nAltOffsetValue);
    return cValue;
}

int CZoneNode::GetMeshId() const
{
    if (m_nAltOffsetValue == 0xFFFFFFFFu)
        return 0;
    return static_cast<int>(m_nAltOffsetValue != 0 ? m_nAltOffsetValue : m_nAltGeneratorValue);
}

CAssets* CZoneNode::Assets() const
{
    CTreeModel* pModel = GetTreeModel();
    return pModel ? pModel->GetAssets() : nullptr;
}

float CZoneNode::RecordProfile(int nRecord, float t)
{
    ZizBezierSpline* pCurve =
        m_pGenerator ? m_pGenerator->GetProfileCurveForDerivedProperty(static_cast<unsigned int>(nRecord)) : nullptr;
    const SEdit* pEdit = GetNodeEdit(m_aOffsetProperties[nRecord].GetNodeEditIndex());
    if (!pCurve && !(pEdit && pEdit->m_pSpline))
        return 1.0f;
    return m_aOffsetProperties[nRecord].EvaluateProfile(t, pCurve, m_vNodeEdits);
}
