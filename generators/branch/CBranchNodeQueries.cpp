// Spine queries: where a fraction of the branch lies, with which frame, radius and length.
#include "generators/branch/BranchFrameLerp.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "generators/root/CCageNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

// A child's radius may reach this share of its parent's radius at the anchor.
constexpr float c_fRadiusLimitShare = 0.85f;
// The gizmo style of a radius-profile handle.
constexpr int c_nProfileHandleStyle = 16;

// The segment (from vertex i - 1 to vertex i) whose point is nearest q, and that point; the first
// of equally near segments wins. At least two vertices.
size_t NearestSegment(const ZizVec3& q, const std::vector<CSpineVertex>& vSpine, ZizVec3& vecNearest)
{
    float fBest = 0.0f;
    size_t nBest = 0;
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
            vecNearest = p;
        }
    }
    return nBest;
}

// How far along the segment from a to b the point lies, as a share of the segment's length.
float ShareAlong(const CSpineVertex& a, const CSpineVertex& b, const ZizVec3& vecPoint)
{
    const float fSpan = b.GetLength() - a.GetLength();
    return fSpan > 0.0f ? (vecPoint - a.m_vecPosition).Length() / fSpan : 0.0f;
}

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
    const size_t nBest = NearestSegment(q, vSpine, vecClosest);
    const CSpineVertex& a = vSpine[nBest - 1];
    const CSpineVertex& b = vSpine[nBest];
    const float fAlong = ShareAlong(a, b, vecClosest);
    fPercent = a.GetPercent() + (b.GetPercent() - a.GetPercent()) * fAlong;
}

bool CBranchNode::ComputeAnchorPoint(float fPercent, float fRoll, int, ZizVec3& vecPosition, ZizMatrix3& matFrame,
                                     ZizMatrix3& matSecond, float& fLength, float& fRadiusLimit, SWeldHints* pHints,
                                     unsigned int, CGenerator* pGenerator, bool)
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
    {
        pHints->m_fRadius = a.GetRadius() + (b.GetRadius() - a.GetRadius()) * t;
        pHints->m_nLowerIndex = nLower;
        pHints->m_fDistanceFromLower = t * (b.GetLength() - a.GetLength());
    }
    vecPosition = a.m_vecPosition + (b.m_vecPosition - a.m_vecPosition) * t;
    matFrame = LerpSpineFrame(a.m_matFrame, b.m_matFrame, t);
    matFrame.Rotate(ZizVec3::kUnitZ, fRoll * 360.0f);
    matSecond = matFrame;
    fLength = a.GetLength() + (b.GetLength() - a.GetLength()) * t + m_fStartDistance;
    fRadiusLimit = (a.GetRadius() + (b.GetRadius() - a.GetRadius()) * t) * c_fRadiusLimitShare;
    return !pGenerator || SpotPassesGeneratorMasks(*pGenerator, vecPosition, matFrame);
}

bool CBranchNode::SpotPassesGeneratorMasks(const CGenerator& cGenerator, const ZizVec3& vecPosition,
                                           const ZizMatrix3& matFrame)
{
    CTreeModel* pModel = GetTreeModel();
    if (!pModel)
        return true;
    std::vector<unsigned int> vIds;
    cGenerator.GetMasks(vIds);
    for (const unsigned int uiId : vIds)
    {
        // Ids without a mask (none chosen, or a mask since removed) place anywhere.
        const CAssets::SMask* pMask = pModel->GetAssets()->GetMask(uiId);
        if (pMask && !SpotPassesMask(vecPosition, matFrame, pMask))
            return false;
    }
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

bool CBranchNode::ComputeProfileHandleForPosition(float fPercent, ZizVec3& vecPosition, ZizMatrix3& matFrame,
                                                  unsigned int, int& nHandleStyle, float& fRadius)
{
    nHandleStyle = c_nProfileHandleStyle;
    const std::vector<CSpineVertex>& vSpine = m_sLod.m_vSpineSamples;
    int nLower = 0;
    int nUpper = 0;
    float t = 0.0f;
    if (!SearchSpine(vSpine, fPercent, nLower, nUpper, t))
        return false;
    const CSpineVertex& a = vSpine[static_cast<size_t>(nLower)];
    const CSpineVertex& b = vSpine[static_cast<size_t>(nUpper)];
    vecPosition = a.m_vecPosition + (b.m_vecPosition - a.m_vecPosition) * t;
    // Half the real radius out, so the handle clears the skin at any profile value.
    fRadius = a.GetRadius() + (b.GetRadius() - a.GetRadius()) * t + 0.5f * m_fRadius;
    matFrame = LerpSpineFrame(a.m_matFrame, b.m_matFrame, t);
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

bool CBranchNode::GetSpineVertexForPosition(int nLevel, const ZizVec3& vecPoint, CSpineVertex& cVertex,
                                            float& fDistance)
{
    const std::vector<CSpineVertex>& vSpine =
        nLevel == 0 || !m_pLods ? m_sLod.m_vSpineSamples : m_pLods[nLevel].m_vSpineSamples;
    if (vSpine.size() < 2)
        return false;
    ZizVec3 vecNearest;
    const size_t nBest = NearestSegment(vecPoint, vSpine, vecNearest);
    const CSpineVertex& a = vSpine[nBest - 1];
    const CSpineVertex& b = vSpine[nBest];
    const Verdelune::EWindMode eMode =
        ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetWindMode() : Verdelune::SDK;
    cVertex = CSpineVertex::Lerp(a, b, ShareAlong(a, b, vecNearest), eMode);
    fDistance = (cVertex.m_vecPosition - vecPoint).Length();
    return true;
}

bool CBranchNode::ComputeApproximateSubDAnchorPoint(float fPercent, float fRoll, ZizVec3& vecPosition,
                                                    ZizMatrix3& matFrame, float& fLength, unsigned int uiSeed,
                                                    CGenerator* pGenerator)
{
    const CNode* pCage = GetCage();
    if ((m_pSubDData && m_pSubDData->m_bLoser) || !pCage || !m_pSubDData || m_pSubDData->m_vCubicSpine.empty())
        return false;
    const int L = static_cast<const CCageNode*>(pCage)->GetCageLevel();
    float fScratch = 0.0f;
    if (L == 0)
        return ComputeAnchorPoint(fPercent, fRoll, m_nAnchorIndex, vecPosition, matFrame, matFrame, fLength, fScratch,
                                  nullptr, uiSeed, pGenerator, true);
    const std::vector<CSpineVertex>& vSpine = m_pSubDData->m_vCubicSpine;
    int nLower = 0;
    int nUpper = 0;
    float t = 0.0f;
    if (!SearchSpine(vSpine, fPercent, nLower, nUpper, t))
        return false;
    const CSpineVertex& a = vSpine[static_cast<size_t>(nLower)];
    const CSpineVertex& b = vSpine[static_cast<size_t>(nUpper)];
    const ZizVec3 vecSubD = a.m_vecPosition + (b.m_vecPosition - a.m_vecPosition) * t;
    vecPosition = vecSubD;
    // The smoothed surface pulls away from the spine the more, the finer the cage.
    ZizVec3 vecOrdinary;
    ZizMatrix3 matOrdinary;
    float fOrdinaryLength = 0.0f;
    if (ComputeAnchorPoint(fPercent, 0.0f, -1, vecOrdinary, matOrdinary, matOrdinary, fOrdinaryLength, fScratch,
                           nullptr, uiSeed, m_pGenerator, true))
    {
        const float fWeight = 1.0f - 1.0f / (static_cast<float>(3 + L) * static_cast<float>(L));
        vecPosition = vecOrdinary + (vecSubD - vecOrdinary) * fWeight;
    }
    matFrame = LerpSpineFrame(a.m_matFrame, b.m_matFrame, t);
    matFrame.Rotate(ZizVec3::kUnitZ, fRoll * 360.0f);
    fLength = a.GetLength() + (b.GetLength() - a.GetLength()) * t + m_fStartDistance;
    return true;
}

void CBranchNode::CleanUpFrameMemory()
{
    m_vSpine.clear();
}
