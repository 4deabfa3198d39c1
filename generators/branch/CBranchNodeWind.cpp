#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "scene/SBranchWindData.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

void ZeroFirstFour(SBranchWindData& sData)
{
    for (int i = 0; i < 4; ++i)
        sData[i] = 0.0f;
}

// The legacy modes pack a whole-number part and a fraction into floats 1 and 3: the whole parts,
// read as thousandths, are blended, and the lower vertex's fraction is kept.
float LerpPackedWhole(float fLower, float fUpper, float t)
{
    const float fWholeLower = std::trunc(fLower);
    const float fWholeUpper = std::trunc(fUpper);
    const float fBlend = fWholeLower / 1000.0f + (fWholeUpper / 1000.0f - fWholeLower / 1000.0f) * t;
    return (fLower - fWholeLower) + std::trunc(fBlend * 1000.0f);
}

} // namespace

SBranchWindData CBranchNode::GetBranchWindData(float fPercent, int, unsigned int, int& nLevel, bool bAtTip)
{
    nLevel = m_nBranchWindLevel;
    const Verdelune::EWindMode eMode = CurrentHostWindMode();
    const bool bModern = eMode == Verdelune::SDK || eMode == Verdelune::VFX;
    const std::vector<CSpineVertex>& vSpine = m_sLod.m_vSpineSamples;
    SBranchWindData sResult;
    if (bAtTip)
    {
        if (!vSpine.empty())
            return vSpine.back().m_sBranchWindData;
        if (!bModern)
            ZeroFirstFour(sResult);
        return sResult;
    }
    int nLower = 0, nUpper = 0;
    float t = 0.0f;
    if (vSpine.empty() || !SearchSpine(vSpine, fPercent, nLower, nUpper, t))
    {
        if (!bModern)
            ZeroFirstFour(sResult);
        else if (!vSpine.empty() && fPercent >= 1.0f)
            sResult = vSpine.back().m_sBranchWindData;
        else if (!vSpine.empty() && fPercent <= 0.0f)
            sResult = vSpine.front().m_sBranchWindData;
        return sResult;
    }
    const SBranchWindData& a = vSpine[static_cast<size_t>(nLower)].m_sBranchWindData;
    const SBranchWindData& b = vSpine[static_cast<size_t>(nUpper)].m_sBranchWindData;
    if (bModern)
    {
        sResult.Lerp(a, b, t, eMode);
        return sResult;
    }
    sResult[0] = LerpPackedWhole(a[0], b[0], t);
    sResult[1] = a[1] + (b[1] - a[1]) * t;
    sResult[2] = LerpPackedWhole(a[2], b[2], t);
    sResult[3] = a[3] + (b[3] - a[3]) * t;
    return sResult;
}

int CBranchNode::GetWindOriginationLevel() const
{
    return m_nBranchWindLevel > 0 && m_bStartsWindLevel ? m_nBranchWindLevel : 0;
}

void CBranchNode::GetWindOrigin(ZizVec3& vecLevel1, ZizVec3& vecLevel2) const
{
    for (const CNode* pNode = this; pNode;)
    {
        if (pNode->IsBranchNode())
        {
            const auto* pBranch = static_cast<const CBranchNode*>(pNode);
            if (pBranch->m_bStartsWindLevel && pBranch->m_nBranchWindLevel == 1)
            {
                vecLevel1 = pBranch->m_vecStartPos;
                return;
            }
            if (pBranch->m_bStartsWindLevel && pBranch->m_nBranchWindLevel == 2)
                vecLevel2 = pBranch->m_vecStartPos;
        }
        pNode = pNode->GetNodeParent();
    }
}

CNode::SWindPropagationData CBranchNode::GetWindPropagationData(int nLevel) const
{
    if (!(m_bStartsWindLevel && m_nBranchWindLevel == nLevel))
    {
        if (const CNode* pParent = GetNodeParent())
            return pParent->GetWindPropagationData(nLevel);
        // No ancestor starts the level: the topmost branch answers for it, passing nothing on.
        SWindPropagationData sData;
        sData.m_nLevel = nLevel;
        sData.m_pOrigin = this;
        return sData;
    }
    SWindPropagationData sData;
    sData.m_nLevel = nLevel;
    sData.m_pOrigin = this;
    if (EnumValue(c_nRecWindGamesWeightStyle) == 1)
        sData.m_fAmount = 0.05f * Value(c_nRecWindGamesWeightAmount);
    return sData;
}

void CBranchNode::AdjustWindWeight(float& fWeight)
{
    fWeight = Profile(std::clamp(fWeight, 0.0f, 1.0f), c_nRecWindGamesWeightAmount);
}

void CBranchNode::ComputeSecondaryWindAnchor(ZizVec3& vecSum, unsigned int& uiCount, ZizVec4& vecLevelLengths,
                                             float& fValue)
{
    if (!m_uiFlags.m_bValidPosition || m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted)
        return;
    if (m_bSecondaryWindAnchor)
    {
        if (m_nBranchWindLevel == 1)
        {
            vecSum += m_vecStartPos;
            ++uiCount;
        }
        float* pLengths[4] = {&vecLevelLengths.x, &vecLevelLengths.y, &vecLevelLengths.z, &vecLevelLengths.w};
        if (m_nBranchWindLevel >= 1 && m_nBranchWindLevel <= 4)
        {
            float& fLength = *pLengths[m_nBranchWindLevel - 1];
            fLength = std::max(fLength, m_fSpineLength);
        }
    }
    for (CNode* pChild : GetNodeChildren())
        pChild->ComputeSecondaryWindAnchor(vecSum, uiCount, vecLevelLengths, fValue);
}

SBranchWindData CBranchNode::GetWindConstructionData() const
{
    return m_pSubDData ? m_pSubDData->m_sWindData : SBranchWindData();
}
