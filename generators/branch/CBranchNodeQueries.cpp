// Spine queries: where a fraction of the branch lies, with which frame, radius and length.
#include "generators/branch/BranchFrameLerp.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

// A child's radius may reach this share of its parent's radius at the anchor.
constexpr float c_fRadiusLimitShare = 0.85f;

} // namespace

bool CBranchNode::SearchSpine(const std::vector<CSpineVertex>& vSpine, float fPercent, int& nLower, int& nUpper,
                              float& t)
{
    const int nCount = static_cast<int>(vSpine.size());
    const float fReach = fPercent - 1e-7f;
    int nFound = 0;
    while (nFound < nCount && vSpine[static_cast<size_t>(nFound)].GetPercent() < fReach)
        ++nFound;
    if (nFound == nCount)
        return false;
    nUpper = nFound;
    nLower = std::max(0, nFound - 1);
    const float fLow = vSpine[static_cast<size_t>(nLower)].GetPercent();
    const float fHigh = vSpine[static_cast<size_t>(nUpper)].GetPercent();
    t = fHigh == fLow ? 1.0f : (fPercent - fLow) / (fHigh - fLow);
    return true;
}

bool CBranchNode::QuickFindSpinePoint(const std::vector<CSpineVertex>& vSpine, ZizVec3& vecPosition, float fPercent)
{
    int a = 0;
    int b = 0;
    float t = 0.0f;
    if (!SearchSpine(vSpine, fPercent, a, b, t))
        return false;
    const ZizVec3& p = vSpine[static_cast<size_t>(a)].m_vecPosition;
    vecPosition = p + (vSpine[static_cast<size_t>(b)].m_vecPosition - p) * t;
    return true;
}

void CBranchNode::FindClosestPointOnSpine(const ZizVec3& q, const std::vector<CSpineVertex>& vSpine,
                                          ZizVec3& vecClosest, float& fPercent)
{
    fPercent = -1.0f;
    if (vSpine.size() < 2)
        return;
    float fBest = 0.0f;
    size_t nBest = 0;
    ZizVec3 vecBest;
    for (size_t i = 1; i < vSpine.size(); ++i)
    {
        const ZizVec3& a = vSpine[i - 1].m_vecPosition;
        const ZizVec3 d = vSpine[i].m_vecPosition - a;
        const float fLengthSquared = d.Dot(d);
        // A zero-length segment projects every point onto its one position.
        const float s = fLengthSquared > 0.0f ? std::clamp((q - a).Dot(d) / fLengthSquared, 0.0f, 1.0f) : 0.0f;
        const ZizVec3 p = a + d * s;
        const float fDistance = (q - p).LengthSquared();
        if (nBest == 0 || fDistance < fBest)
        {
            fBest = fDistance;
            nBest = i;
            vecBest = p;
        }
    }
    const CSpineVertex& a = vSpine[nBest - 1];
    const CSpineVertex& b = vSpine[nBest];
    vecClosest = vecBest;
    const float fSpan = b.GetLength() - a.GetLength();
    const float fAlong = fSpan > 0.0f ? (vecBest - a.m_vecPosition).Length() / fSpan : 0.0f;
    fPercent = a.GetPercent() + (b.GetPercent() - a.GetPercent()) * fAlong;
}

bool CBranchNode::ComputeAnchorPoint(float fPercent, float fRoll, int, ZizVec3& vecPosition, ZizMatrix3& matFrame,
                                     ZizMatrix3& matSecond, float& fLength, float& fRadiusLimit, SWeldHints* pHints,
                                     unsigned int, CGenerator*, bool)
{
    const std::vector<CSpineVertex>& vSpine = m_sLod.m_vSpineSamples;
    if (vSpine.empty() || !m_uiFlags.m_bValidPosition)
        return false;
    int nLower = 0;
    int nUpper = 0;
    float t = 0.0f;
    if (!SearchSpine(vSpine, fPercent, nLower, nUpper, t))
        return false;
    const CSpineVertex& a = vSpine[static_cast<size_t>(nLower)];
    const CSpineVertex& b = vSpine[static_cast<size_t>(nUpper)];
    if (pHints)
        pHints->m_fRadius = a.GetRadius() + (b.GetRadius() - a.GetRadius()) * t;
    vecPosition = a.m_vecPosition + (b.m_vecPosition - a.m_vecPosition) * t;
    matFrame = LerpSpineFrame(a.m_matFrame, b.m_matFrame, t);
    matFrame.Rotate(ZizVec3::kUnitZ, fRoll * 360.0f);
    matSecond = matFrame;
    fLength = a.GetLength() + (b.GetLength() - a.GetLength()) * t + m_fStartDistance;
    fRadiusLimit = (a.GetRadius() + (b.GetRadius() - a.GetRadius()) * t) * c_fRadiusLimitShare;
    return true;
}

bool CBranchNode::ComputeAccurateAnchorPoint(float fPercent, float fOffset, ZizVec3& vecPosition, ZizMatrix3&)
{
    const int nCount = static_cast<int>(m_vSpine.size());
    if (nCount == 0)
        return false;
    int i = static_cast<int>(static_cast<float>(nCount - 1) * fPercent + 0.5f) + static_cast<int>(fOffset);
    i = std::clamp(i, 0, nCount - 1);
    vecPosition = m_vSpine[static_cast<size_t>(i)].m_vecPosition;
    return true;
}

float CBranchNode::GetAnchorPercentFromPosition(const ZizVec3& vecPoint)
{
    ZizVec3 vecClosest;
    float fPercent = -1.0f;
    FindClosestPointOnSpine(vecPoint, m_sLod.m_vSpineSamples, vecClosest, fPercent);
    return fPercent;
}

bool CBranchNode::ComputeProfileHandleForPosition(float fPercent, ZizVec3& vecPosition)
{
    const std::vector<CSpineVertex>& vSpine = m_sLod.m_vSpineSamples;
    if (!QuickFindSpinePoint(vSpine, vecPosition, fPercent))
        return false;
    const float fSink = GetEffectiveSink();
    if (fSink != 0.0f && vSpine.size() >= 2)
        vecPosition = vecPosition - vSpine[1].m_matFrame.GetAxis(2) * fSink;
    return true;
}

float CBranchNode::GetRadiusLimitFromPosition(float fPercent, unsigned int, float& fLimit)
{
    if (m_sLod.m_bHidden)
    {
        fLimit = 0.0f;
        return 0.0f;
    }
    const std::vector<CSpineVertex>& vSpine = m_sLod.m_vSpineSamples;
    int a = 0;
    int b = 0;
    float t = 0.0f;
    if (!SearchSpine(vSpine, fPercent, a, b, t))
        return 0.0f;
    const CSpineVertex& va = vSpine[static_cast<size_t>(a)];
    const CSpineVertex& vb = vSpine[static_cast<size_t>(b)];
    fLimit = (va.GetSecondRadius() + (vb.GetSecondRadius() - va.GetSecondRadius()) * t) * c_fRadiusLimitShare;
    return (va.GetRadius() + (vb.GetRadius() - va.GetRadius()) * t) * c_fRadiusLimitShare;
}

void CBranchNode::GetSpineInfo(int nSpine, int nLevel, std::vector<CSpineVertex>*& pSpine, CSkin*& pSkin,
                               CSkin*& pSecond, bool& bPrimary, bool& bCut, bool)
{
    SLod* pLod = GetLod(std::max(nLevel, 0));
    if (!pLod)
    {
        pSpine = nullptr;
        pSkin = pSecond = nullptr;
        return;
    }
    SLod& sGeometry = *pLod;
    pSkin = &sGeometry.m_cSkin;
    pSecond = &sGeometry.m_cBlendSkin;
    if (nSpine == -5)
    {
        pSpine = sGeometry.m_pBottomSpine;
        return;
    }
    if (nSpine != -1 && sGeometry.m_pExtensionSpines)
    {
        pSpine = &sGeometry.m_pExtensionSpines[nSpine];
        bPrimary = nSpine == 0 ? m_bSplitSide1Smaller : !m_bSplitSide1Smaller;
        bCut = false;
        return;
    }
    pSpine = &sGeometry.m_vSpineSamples;
    bPrimary = true;
    bCut = m_bBroken || m_bTrimmed;
}

float CBranchNode::RadiusProfile(float t)
{
    float c = Profile(t, c_nRecSkinRadiusAbsolute);
    if (m_uiFlags.m_bExtension)
    {
        const float e = Profile(t, c_nRecExtensionsSkinRadius);
        const float w = std::clamp(Value(c_nRecExtensionsSkinRadius), 0.0f, 1.0f);
        c = c + (e * c - c) * w;
    }
    return c + (1.0f - c) * m_fLengthCompensation;
}
