// Secondary (branch) wind: every spine sample of a level of detail carries the wind record of the
// branches it hangs from, plus one level of its own when the generator asks for it.
#include "data/MessageCatalogue.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/skin/WindPacking.h"
#include "model/tree/CTreeModel.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

constexpr EMessage c_eWindLevelSkip = static_cast<EMessage>(24);
// The packed direction of the zero vector.
constexpr float c_fPackedZero = 50.505f;

// What a branch inherits: the wind parent's record where the branch attaches, and its level.
struct SInherited
{
    SBranchWindData m_sRecord;
    int m_nLevel = 0;
    CNode* m_pParent = nullptr;
};

SInherited Inherit(CBranchNode& cNode, CNode* pWindParent)
{
    SInherited s;
    s.m_pParent = pWindParent;
    if (pWindParent)
        s.m_sRecord = pWindParent->GetBranchWindData(cNode.GetAdjustedPosition(), cNode.m_nAnchorIndex,
                                                     cNode.m_uiSeedId, s.m_nLevel, cNode.m_uiFlags.m_bExtension);
    return s;
}

CNode* BranchWindParent(const CBranchNode& cNode)
{
    CNode* pParent = cNode.GetNodeParent();
    return pParent ? pParent->GetBranchWindParent() : nullptr;
}

// A direction packs after normalising; the zero vector packs as it is.
float PackDirection(ZizVec3 v)
{
    const float fLength = v.Length();
    if (fLength > 0.0f)
        v = v / fLength;
    return PackNormalizedFloat(v);
}

// The unit vector from LOD 0's first sample to its last (zero without samples).
ZizVec3 SpineDirection(const std::vector<CSpineVertex>& vSpine)
{
    if (vSpine.empty())
        return ZizVec3::kZero;
    ZizVec3 d = vSpine.back().m_vecPosition - vSpine.front().m_vecPosition;
    const float fLength = d.Length();
    return fLength > 0.0f ? d / fLength : d;
}

void CopyToSamples(std::vector<CSpineVertex>& vSamples, const SBranchWindData& sRecord, int nWords)
{
    for (CSpineVertex& v : vSamples)
        std::copy(sRecord.m_afData, sRecord.m_afData + nWords, v.m_sBranchWindData.m_afData);
}

// The distance from the tree base along the ancestors' spines to the node's start.
float DistanceFromRoot(const CNode& cNode)
{
    float fDistance = 0.0f;
    const CNode* pChild = &cNode;
    for (const CNode* pParent = cNode.GetNodeParent(); pParent; pParent = pParent->GetNodeParent())
    {
        if (pParent->IsBranchNode())
            fDistance += static_cast<const CBranchNode*>(pParent)->m_fSpineLength * pChild->GetAdjustedPosition();
        pChild = pParent;
    }
    return fDistance;
}

// Grows an ancestor level's weight toward the share of the chain that this branch adds.
float ShareOfChain(float fWeight, float h, float fAdded, float fChain)
{
    return fChain != 0.0f ? fWeight + h * (fWeight * (fAdded + fChain) / fChain - fWeight) : fWeight;
}

} // namespace

void CBranchNode::ComputeSecondaryWindData(SLod& sLod)
{
    if (sLod.m_vSpineSamples.empty())
        return;
    m_bWindOrigin = false;
    const int nMode = static_cast<int>(CurrentHostWindMode());
    if (nMode <= 5)
        ComputeSecondaryWindDataLegacy(sLod);
    else if (nMode == Verdelune::SDK)
        ComputeSecondaryWindDataSdk(sLod);
    else if (nMode == Verdelune::VFX)
        ComputeSecondaryWindDataVfx(sLod);
    else if (nMode == Verdelune::LUMBERYARD)
        ComputeSecondaryWindDataVertexColor(sLod);
}

void CBranchNode::ComputeSecondaryWindDataLegacy(SLod& sLod)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    const SInherited sIn = Inherit(*this, BranchWindParent(*this));
    if (&sLod == &m_sLod)
        m_nBranchWindLevel = sIn.m_nLevel;
    if (!BoolValue(c_nRecWindLegacyUE4OrmelApply) || sIn.m_nLevel > 1)
    {
        CopyToSamples(vSamples, sIn.m_sRecord, 4);
        return;
    }
    const int nLevel = sIn.m_nLevel + 1;
    m_nBranchWindLevel = nLevel;
    m_bStartsWindLevel = true;

    const float fRotation = Value(c_nRecWindLegacyUE4OrmelRotation);
    ZizVec3 vecSum = ZizVec3::kZero;
    for (const CSpineVertex& v : vSamples)
    {
        ZizMatrix3 m = v.m_matFrame;
        m.RotateZ(fRotation * 360.0f);
        vecSum += m.GetAxis(0);
    }
    const float d = vSamples.empty() ? c_fPackedZero : PackDirection(vecSum);
    const float G = Value(c_nRecWindLegacyUE4OrmelWeight);
    const float afBase[4] = {nLevel == 1 ? G : sIn.m_sRecord[0], nLevel == 1 ? d : sIn.m_sRecord[1],
                             nLevel == 1 ? 0.0f : G, nLevel == 1 ? 0.0f : d};
    const float fAbsRotation = std::fabs(fRotation);
    const float fFraction = fAbsRotation - std::floor(fAbsRotation);
    const int nWeightWord = nLevel == 1 ? 0 : 2;
    for (CSpineVertex& v : vSamples)
    {
        std::copy(afBase, afBase + 4, v.m_sBranchWindData.m_afData);
        const float fProfile = std::max(0.0f, Profile(v.GetPercent(), c_nRecWindLegacyUE4OrmelWeight));
        v.m_sBranchWindData[nWeightWord] = fFraction + std::trunc(fProfile * G * 1000.0f);
    }
}

void CBranchNode::ComputeSecondaryWindDataSdk(SLod& sLod)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    const bool bLod0 = &sLod == &m_sLod;
    SInherited sIn = Inherit(*this, BranchWindParent(*this));
    const int l = sIn.m_nLevel;
    if (bLod0)
        m_nBranchWindLevel = l;
    if (!BoolValue(c_nRecWindGamesApply) || l > 1)
    {
        CopyToSamples(vSamples, sIn.m_sRecord, 12);
        return;
    }
    int nLevel = m_nBranchWindLevel;
    if (bLod0)
    {
        nLevel = l + 1;
        m_bStartsWindLevel = true;
        const int o = IntValue(c_nRecWindGamesLevelOffset);
        if (o != 0 && l == 0)
            nLevel = o + 1;
        else if (o != 0 && l == 1)
        {
            ReportNewMessage(c_eWindLevelSkip);
            nLevel = l + 1 + o;
        }
        m_nBranchWindLevel = nLevel;
    }

    SBranchWindData& R = sIn.m_sRecord;
    const std::vector<CSpineVertex>& vLod0 = m_sLod.m_vSpineSamples;
    if (!vLod0.empty() && ((nLevel == 1 && l != 1) || nLevel == 2))
    {
        const ZizVec3 vecOrigin = vLod0.back().m_vecPosition;
        const float fDirection = PackDirection(SpineDirection(vLod0));
        const int nBase = nLevel == 1 ? 0 : 4;
        for (int k = 0; k < 3; ++k)
            R[nBase + k] = vecOrigin[k];
        if (nLevel == 1)
        {
            R[8] = fDirection;
            R[9] = PackNormalizedFloat(ZizVec3::kUnitZ);
            R[10] = 0.0f;
        }
        else
            R[9] = fDirection;
        R[11] = 0.0f;
        m_bWindOrigin = true;
        m_bStartsWindLevel = true;
    }

    const int nStyle = EnumValue(c_nRecWindGamesWeightStyle);
    const float A = Value(c_nRecWindGamesWeightAmount);
    float a = 0.0f;
    for (size_t k = 0; k < vSamples.size(); ++k)
    {
        CSpineVertex& v = vSamples[k];
        float w = 0.0f, fPhase = 0.0f;
        if (nStyle == 0)
            w = std::clamp(Value(c_nRecWindGamesWeightValue) * Profile(v.GetPercent(), c_nRecWindGamesWeightValue),
                           0.0f, 1.0f);
        else if (k > 0 && A * 0.05f > 0.0f && m_fRadius > 0.0f)
        {
            a += (v.GetLength() - vSamples[k - 1].GetLength()) * A * 0.05f;
            w = std::clamp(Profile(a, c_nRecWindGamesWeightAmount), 0.0f, 1.0f);
            fPhase = a;
        }
        v.m_sBranchWindData = R;
        if (nLevel == 1)
        {
            v.m_sBranchWindData[3] = w;
            v.m_sBranchWindData[10] = fPhase;
        }
        else if (nLevel == 2)
        {
            v.m_sBranchWindData[7] = w;
            v.m_sBranchWindData[11] = fPhase;
        }
    }
    m_bStartsWindLevel = true;
}

void CBranchNode::ComputeSecondaryWindDataVfx(SLod& sLod)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    SInherited sIn = Inherit(*this, BranchWindParent(*this));
    const int l = sIn.m_nLevel;
    if (&sLod == &m_sLod)
        m_nBranchWindLevel = l;
    if (!BoolValue(c_nRecWindVFXApply) || l > 3)
    {
        CopyToSamples(vSamples, sIn.m_sRecord, 12);
        return;
    }
    int nLevel = l + 1;
    const int o = IntValue(c_nRecWindVFXLevelOffset);
    if (o != 0 && nLevel == 1)
        nLevel = o + 1;
    else if (o != 0)
    {
        ReportNewMessage(c_eWindLevelSkip);
        nLevel += o;
    }
    m_nBranchWindLevel = nLevel;
    const ZizVec3 vecOrigin = m_sLod.m_vSpineSamples.empty() ? m_vecStartPos : m_sLod.m_vSpineSamples[0].m_vecPosition;
    const float fInherit = Value(c_nRecWindVFXInheritedWeightScale) * (m_uiFlags.m_bExtension ? 2.0f : 1.0f);
    FillVfxLevels(sLod, sIn.m_sRecord, sIn.m_pParent, nLevel, vecOrigin, true, c_nRecWindVFXWeight, fInherit);
}

void CBranchNode::ComputeSecondaryWindDataVertexColor(SLod& sLod)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    const bool bLod0 = &sLod == &m_sLod;
    CNode* pParent = GetNodeParent();
    SInherited sIn = Inherit(*this, pParent ? pParent->GetWeldParent() : nullptr);
    const int l = sIn.m_nLevel;
    if (bLod0)
        m_nBranchWindLevel = l;
    if (!BoolValue(c_nRecWindLumberyardApply) || l > 3)
    {
        CopyToSamples(vSamples, sIn.m_sRecord, 12);
        return;
    }
    if (bLod0)
        m_nBranchWindLevel = l + 1;
    const float fInherit = m_uiFlags.m_bExtension ? 2.0f : 1.0f;
    FillVfxLevels(sLod, sIn.m_sRecord, sIn.m_pParent, m_nBranchWindLevel, m_vecStartPos, bLod0,
                  c_nRecWindLumberyardWeight, fInherit);
}

void CBranchNode::FillVfxLevels(SLod& sLod, SBranchWindData R, CNode* pWindParent, int nLevel, const ZizVec3& vecOrigin,
                                bool bWriteOrigin, int nWeightRecord, float fInherit)
{
    if (bWriteOrigin && nLevel >= 1 && nLevel <= 4)
    {
        const int b = 3 * nLevel - 3;
        R[b] = PackArbitraryVector(vecOrigin);
        if (nLevel >= 2 && R[b - 1] == 0.0f)
            R[b - 1] = 0.0001f;
        m_bWindOrigin = true;
    }
    const float fDirection = PackDirection(SpineDirection(m_sLod.m_vSpineSamples));
    const float D = DistanceFromRoot(*this);
    const float s = GetSize();
    CNode* pW = pWindParent;
    CNode* pW1 = pW ? pW->GetNodeParent() : nullptr;
    CNode* pW2 = pW1 ? pW1->GetNodeParent() : nullptr;
    const float s1 = pW ? pW->GetSize() : 0.0f;
    const float s2 = pW1 ? pW1->GetSize() : 0.0f;
    const float s3 = pW2 ? pW2->GetSize() : 0.0f;
    const float fWeight = Value(nWeightRecord);
    for (CSpineVertex& v : sLod.m_vSpineSamples)
    {
        const float p = v.GetPercent();
        const float w = fWeight * Profile(p, nWeightRecord) * 0.5f * m_sLod.m_fSampledLength;
        float h = fInherit * p;
        if (m_fSpineLength + D > 0.0f)
            h *= D / (m_fSpineLength + D);
        SBranchWindData& r = v.m_sBranchWindData;
        r = R;
        if (nLevel == 1)
        {
            r[1] = fDirection;
            r[2] = w;
        }
        else if (nLevel == 2)
        {
            if (pW)
                r[2] = ShareOfChain(r[2], h, s, s1);
            r[4] = fDirection;
            r[5] = w;
        }
        else if (nLevel == 3)
        {
            if (pW && pW1)
            {
                r[5] = ShareOfChain(r[5], h, s, s1);
                r[2] = ShareOfChain(r[2], h, s, s1 + s2);
            }
            r[7] = fDirection;
            r[8] = w;
        }
        else if (nLevel == 4)
        {
            if (pW && pW1 && pW2)
            {
                r[8] = ShareOfChain(r[8], h, s, s1);
                r[5] = ShareOfChain(r[5], h, s, s1 + s2);
                r[2] = ShareOfChain(r[2], h, s, s1 + s2 + s3);
            }
            r[10] = fDirection;
            r[11] = w;
        }
    }
    m_bStartsWindLevel = true;
}
