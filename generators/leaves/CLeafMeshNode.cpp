#include "generators/leaves/CLeafMeshNode.h"

CLeafMeshNode::CLeafMeshNode()
{
    // The node's values live in the node itself, so the base must not allocate or free them.
    m_pOffsetProperties = m_aOffsetProperties;
}

CLeafMeshNode::~CLeafMeshNode()
{
    delete m_pWeldHints;
    DeleteLowerLods();
    delete m_pGrowthData;
    m_pOffsetProperties = nullptr;
}

ZIZ_GUID CLeafMeshNode::GetClassID() const
{
    // Shared with the leaf card kind: files name both through this identity and the type name.
    return ZIZ_GUID{{0xa094d086u, 0x4916ef8eu, 0xd2280393u, 0x49a51339u}};
}

ZIZ_GUID CLeafMeshNode::GetGeneratorGuid() const
{
    return ZIZ_GUID{{0x672D2537u, 0x48D4F701u, 0xDC4F08A6u, 0x9FCF9FC7u}};
}

std::vector<CNode*> CLeafMeshNode::CloneMultiple(unsigned int uiCount)
{
    return NewNodes<CLeafMeshNode>(uiCount);
}

void CLeafMeshNode::SetAltGeneratorValue(int nAltIndex, const ZizVariant& cValue)
{
    if (nAltIndex == 0)
        m_nAltGeneratorValue = cValue.AsInt();
}

void CLeafMeshNode::SetAltOffsetValue(int nAltIndex, const ZizVariant& cValue)
{
    if (nAltIndex == 0)
        m_nAltOffsetValue = cValue.AsInt();
}

bool CLeafMeshNode::IsAltValueGenerated(int) const
{
    return m_nAltOffsetValue == 0;
}

ZizVariant CLeafMeshNode::GetAltGeneratorValue(int) const
{
    ZizVariant cValue;
    cValue = m_nAltGeneratorValue;
    return cValue;
}

ZizVariant CLeafMeshNode::GetAltOffsetValue(int) const
{
    ZizVariant cValue;
    cValue = m_nAltOffsetValue;
    return cValue;
}

CLeafMeshNode::SLod* CLeafMeshNode::GetLod(int nLevel)
{
    if (nLevel == 0)
        return &m_sFirstLod;
    if (nLevel < 0 || nLevel > m_nNumLowerLods || !m_pLowerLods)
        return nullptr;
    return &m_pLowerLods[nLevel - 1];
}

void CLeafMeshNode::DeleteLowerLods()
{
    delete[] m_pLowerLods;
    m_pLowerLods = nullptr;
    m_nNumLowerLods = 0;
}

void CLeafMeshNode::ClearLeaf()
{
    m_uiFlags.m_bValidPosition = false;
    m_sFirstLod.m_cSkin.Clear();
    m_sFirstLod.m_cBackSkin.Clear();
    m_sFirstLod.m_bComputed = false;
    m_sFirstLod.m_nMeshLod = 0;
}
