// Whole-branch measures and the small answers a computed branch gives: its collision capsule,
// bend-gizmo lines, align settings, weld parent and inherited random value.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>

using namespace BranchRec;

namespace
{

constexpr int c_nSkinTypeSpineOnly = 3;

// 2 pi as the float the area sum has always used.
constexpr float c_fTwoPi = 6.2831854820251465f;

} // namespace

float CBranchNode::GetArea() const
{
    const std::vector<CSpineVertex>& vSpine = m_sLod.m_vSpineSamples;
    float fArea = 0.0f;
    for (size_t i = 1; i < vSpine.size(); ++i)
        fArea += (vSpine[i].GetLength() - vSpine[i - 1].GetLength()) * c_fTwoPi *
                 (vSpine[i - 1].GetRadius() + vSpine[i].GetRadius()) / 2.0f;
    return fArea;
}

float CBranchNode::GetMeasuredSize() const
{
    const std::vector<CSpineVertex>& vSpine = m_sLod.m_vSpineSamples;
    return vSpine.empty() ? 0.0f : vSpine.back().GetLength() - vSpine.front().GetLength();
}

float CBranchNode::GetVolume() const
{
    return m_sLod.m_fSampledLength * m_fRadius;
}

float CBranchNode::GetSizeHint() const
{
    if (EnumValue(c_nRecSkinType) == c_nSkinTypeSpineOnly)
    {
        const CNode* pParent = GetNodeParent();
        return pParent ? pParent->GetSizeHint() : 0.0f;
    }
    return m_fRadius;
}

float CBranchNode::GetAverageSize(CGenerator* pGenerator, const std::vector<ZizProperty*>& vProperties) const
{
    const auto Read = [&vProperties](int nRecord)
    {
        const auto uiRecord = static_cast<size_t>(nRecord);
        ZizProperty* pProperty = uiRecord < vProperties.size() ? vProperties[uiRecord] : nullptr;
        if (!pProperty)
            return 0.0f;
        return pProperty->IsSplineProperty() ? static_cast<CSplineProperty*>(pProperty)->m_fValue
                                             : static_cast<float>(pProperty->GetAsDouble());
    };
    float fParentAverage = 0.0f;
    const CTreeModel* pModel = pGenerator ? pGenerator->GetTreeModel() : nullptr;
    if (pModel)
    {
        // Only a single parent generator gives a meaningful average to scale by.
        std::vector<CGenerator*> vParents;
        pModel->GetAllGeneratorsLinkedTo(pGenerator, vParents);
        if (vParents.size() == 1 && vParents[0]->m_pTemplateNode)
            fParentAverage =
                vParents[0]->m_pTemplateNode->GetAverageSize(vParents[0], vParents[0]->GetDerivedProperties());
    }
    return Read(c_nRecSpineLengthAbsolute) + std::max(0.0f, Read(c_nRecSpineLengthPlusPctOfParent) * fParentAverage);
}

void CBranchNode::GetAccurateLines(float fFrom, float fTo, std::vector<ZizVec3>& vPoints)
{
    if (m_vSpine.empty())
        return;
    const int m = static_cast<int>(m_vSpine.size()) - 1;
    int i = static_cast<int>(fFrom * static_cast<float>(m) + 0.5f);
    const int e = static_cast<int>(fTo * static_cast<float>(m) + 0.5f) - 1;
    for (; i <= e && i < m; ++i)
    {
        vPoints.push_back(m_vSpine[static_cast<size_t>(i)].m_vecPosition);
        vPoints.push_back(m_vSpine[static_cast<size_t>(i) + 1].m_vecPosition);
    }
}

bool CBranchNode::GetCollisionInfo(ZizVec3& vecBase, float& fRadius, bool& bFlag, ZizVec3& vecTip, float fLimit)
{
    bFlag = true;
    fRadius = 0.0f;
    const std::vector<CSpineVertex>& vSpine = m_sLod.m_vSpineSamples;
    if (!IsVisible(false) || vSpine.empty() || m_sLod.m_cSkin.m_uiNumVertices == 0 || m_sLod.m_bHidden)
        return false;
    vecBase = vSpine.front().m_vecPosition;
    for (size_t i = 0; i < vSpine.size(); ++i)
    {
        if (fLimit < vSpine[i].GetPercent())
        {
            if (i == 0)
                return false;
            break;
        }
        vecTip = vSpine[i].m_vecPosition;
        fRadius = std::max(fRadius, 2.0f * vSpine[i].GetRadius());
    }
    const ZizVec3 vecSink = vSpine.front().m_matFrame * ZizVec3(0.0f, 0.0f, -GetEffectiveSink());
    vecBase += vecSink;
    vecTip += vecSink;
    return true;
}

void CBranchNode::AddExactExtents(ZizBox3& cBox)
{
    CNode::AddExactExtents(cBox);
    if (IsVisible(false) && !m_sLod.m_bHidden)
        m_sLod.m_cSkin.AddExtents(cBox);
}

float CBranchNode::GetForceAlignValue() const
{
    return Value(c_nRecForcesAlignAmount);
}

int CBranchNode::GetAlignStyle() const
{
    return EnumValue(c_nRecForcesAlignStyle);
}

void CBranchNode::GetAlignVectors(ZizVec3& vecFirst, ZizVec3& vecSecond, int& nStyle) const
{
    const CNode* pParent = GetNodeParent();
    const bool bOnBranch = pParent && pParent->IsBranchNode();
    vecFirst = bOnBranch ? ZizVec3::kUnitY : ZizVec3::kUnitZ;
    vecSecond = bOnBranch ? ZizVec3::kUnitZ : ZizVec3::kUnitY;
    nStyle = 2;
}

CNode* CBranchNode::GetWeldParent()
{
    if (EnumValue(c_nRecSkinType) != c_nSkinTypeSpineOnly)
        return this;
    CNode* pParent = GetNodeParent();
    return pParent ? pParent->GetWeldParent() : this;
}

void CBranchNode::GetSkewInfo(float& fSkew, float& fCorrection)
{
    // An extension continues its parent's V run, so it takes the parent's skew.
    if (m_uiFlags.m_bExtension)
    {
        if (CNode* pParent = GetNodeParent())
            pParent->GetSkewInfo(fSkew, fCorrection);
        return;
    }
    fSkew = m_fLargestRadius;
    fCorrection = Value(c_nRecUVMappingVSkewCorrection) * Profile(1.0f, c_nRecUVMappingVSkewCorrection);
}

float CBranchNode::InheritRandom() const
{
    return m_sLod.m_cSkin.m_uiNumVertices == 0 ? 0.0f : m_sLod.m_cSkin.m_pVertices[0].m_fBinormalW;
}

void CBranchNode::MarkFrameAsDirty()
{
    const CTreeModel* pModel = GetTreeModel();
    CNode* pParent = GetNodeParent();
    // A stitch blends this branch into its parent, so it follows the branch's edits.
    if (pParent && pParent->IsStitchNode() && !(pModel && pModel->m_bInCompute))
        pParent->MarkFrameAsDirty();
    CNode::MarkFrameAsDirty();
}
