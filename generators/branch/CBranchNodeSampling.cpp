// Spine resampling: the frame-stage spine becomes one frame per ring of a level of detail, with
// the weld region, breaks, smoothing and the adaptive angle; then the per-sample data follows.
#include "data/MessageCatalogue.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchSpineSample.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNodeRecords.h"
#include "model/node/COffsetProperty.h"
#include "model/tree/CTreeModel.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

constexpr EMessage c_eEmptySpine = static_cast<EMessage>(23);
constexpr EMessage c_eCrawlingPossible = static_cast<EMessage>(41);
constexpr EMessage c_eWeldFailed = static_cast<EMessage>(51);
constexpr float c_fRadiansToDegrees = 57.29578f;

float AngleBetweenDegrees(const ZizVec3& a, const ZizVec3& b)
{
    const float fLengths = a.Length() * b.Length();
    const float c = fLengths > 0.0f ? a.Dot(b) / fLengths : 1.0f;
    if (c >= 1.0f)
        return 0.0f;
    if (c <= -1.0f)
        return 180.0f;
    return std::acos(c) * c_fRadiansToDegrees;
}

ZizVec3 Normalized(const ZizVec3& v)
{
    const float f = v.Length();
    return f > 0.0f ? v / f : v;
}

// Running distances along the samples, 0 for the first; returns the total.
float StoreDistances(std::vector<CSpineVertex>& vSpine)
{
    float fTotal = 0.0f;
    for (size_t i = 0; i < vSpine.size(); ++i)
    {
        if (i > 0)
            fTotal += vSpine[i].m_vecPosition.DistanceTo(vSpine[i - 1].m_vecPosition);
        vSpine[i].SetLength(fTotal);
    }
    return fTotal;
}

// Turns every frame so that its Z axis follows the resampled spine.
void AlignFramesToSpine(std::vector<CSpineVertex>& vSpine)
{
    const size_t n = vSpine.size();
    std::vector<ZizVec3> vDirections(n);
    for (size_t i = 0; i < n; ++i)
    {
        const ZizVec3& a = vSpine[i > 0 ? i - 1 : 0].m_vecPosition;
        const ZizVec3& b = vSpine[i + 1 < n ? i + 1 : n - 1].m_vecPosition;
        vDirections[i] = Normalized(b - a);
    }
    for (size_t i = 0; i < n; ++i)
    {
        if (vDirections[i].Length() > 0.0f &&
            AngleBetweenDegrees(vSpine[i].m_matFrame.GetAxis(2), vDirections[i]) > 0.0f)
            OrientMatrixToVector(vDirections[i], ZizVec3::kUnitZ, vSpine[i].m_matFrame);
    }
}

// Three passes that pull each interior frame toward the mean direction of its neighbours.
void SmoothFrames(std::vector<CSpineVertex>& vSpine, float S)
{
    if (vSpine.size() < 3)
        return;
    std::vector<ZizVec3> vNew(vSpine.size());
    for (int nPass = 0; nPass < 3; ++nPass)
    {
        for (size_t i = 1; i + 1 < vSpine.size(); ++i)
        {
            const ZizVec3 Z = vSpine[i].m_matFrame.GetAxis(2);
            const ZizVec3 v = vSpine[i - 1].m_matFrame.GetAxis(2) + Z + vSpine[i + 1].m_matFrame.GetAxis(2);
            const float fLength = v.Length();
            vNew[i] = fLength >= 0.1f ? Normalized(Z + (v / fLength - Z) * S) : Z;
        }
        for (size_t i = 1; i + 1 < vSpine.size(); ++i)
            OrientMatrixToVector(vNew[i], ZizVec3::kUnitZ, vSpine[i].m_matFrame);
    }
}

} // namespace

size_t CBranchNode::InsertLastPercent(std::vector<float>& vPercents, float fPercent)
{
    size_t k = 0;
    while (k < vPercents.size() && !(vPercents[k] > fPercent))
        ++k;
    vPercents.resize(k);
    vPercents.push_back(fPercent);
    return k;
}

void CBranchNode::DropCloseBefore(std::vector<float>& vPercents, size_t k, size_t nCount)
{
    if (2 < k && k < vPercents.size() && nCount > 0 &&
        vPercents[k] - vPercents[k - 1] < 0.5f / static_cast<float>(nCount))
        vPercents.erase(vPercents.begin() + static_cast<std::ptrdiff_t>(k - 1));
}

int CBranchNode::WeldSampleCount(int nRingVertices, float fWeldScalar, float fWeldOffset)
{
    const int n = static_cast<int>(static_cast<float>(nRingVertices) * fWeldScalar * fWeldOffset);
    return n > 3 ? n / 2 : 2;
}

void CBranchNode::SampleSpine(SLod& sLod, float t)
{
    const bool bLod0 = &sLod == &m_sLod;
    if (bLod0)
        SetExtents(ZizBox3());
    const bool bValidBefore = m_uiFlags.m_bValidPosition;
    sLod.m_vSpineSamples.clear();
    SampleSpineOnly(sLod.m_vSpineSamples, &sLod, t);
    if (!m_uiFlags.m_bValidPosition)
    {
        if (bLod0)
        {
            Destroy();
            return;
        }
        // A coarse level never invalidates the node.
        m_uiFlags.m_bValidPosition = bValidBefore;
    }
    ComputeRadiusForSpine(sLod);

    CNode* pParent = GetNodeParent();
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    if (pParent && pParent->IsBranchNode() && BoolValue(c_nRecSpineDroopEnabled) && EnumValue(c_nRecSpineStyle) == 1)
    {
        const std::vector<CSpineVertex>& vParent = static_cast<CBranchNode*>(pParent)->m_sLod.m_vSpineSamples;
        const float a = std::clamp(Value(c_nRecSpineMatchParentStart), 0.0f, 1.0f);
        const float b = std::clamp(Value(c_nRecSpineMatchParentEnd), 0.0f, 1.0f);
        const float lo = std::min(a, b), hi = std::max(a, b) + 0.001f;
        const Verdelune::EWindMode eMode = CurrentHostWindMode();
        for (CSpineVertex& v : vSamples)
        {
            const float u = std::clamp(lo + (hi - lo) * v.GetPercent(), 0.0f, 1.0f);
            size_t k = 0;
            while (k < vParent.size() && vParent[k].GetPercent() < u - 0.0000001f)
                ++k;
            if (k == vParent.size())
                continue;
            if (k == 0)
            {
                v.m_sBranchWindData = vParent[0].m_sBranchWindData;
                continue;
            }
            const float fSpan = vParent[k].GetPercent() - vParent[k - 1].GetPercent();
            const float f = fSpan != 0.0f ? (u - vParent[k - 1].GetPercent()) / fSpan : 1.0f;
            v.m_sBranchWindData = CSpineVertex::Lerp(vParent[k - 1], vParent[k], f, eMode).m_sBranchWindData;
        }
    }
    else
        ComputeSecondaryWindData(sLod);
    ComputeSpineVertexColors(sLod);
    TrimSubDivBase(vSamples);
    if (vSamples.empty())
        ReportNewMessage(c_eEmptySpine);
}

int CBranchNode::SampleCount(float t)
{
    const float F = Profile(t, c_nRecDynamicLODLengthSegments);
    int N = static_cast<int>(static_cast<float>(IntValue(c_nRecSegmentsLengthAbsolute)) * F);
    const float fScalar = GetEffectiveSizeScalar();
    float L = fScalar != 0.0f ? m_fSpineLength / fScalar : 0.0f;
    const float R = Value(c_nRecSegmentsLengthPlusRelative);
    CNode* pParent = GetNodeParent();
    switch (EnumValue(c_nRecSegmentsLengthRelativeBasis))
    {
    case 0:
        N += static_cast<int>(R * L * F);
        break;
    case 1:
        if (m_fRadius > 0.0f)
            L /= m_fRadius;
        N += static_cast<int>(R * L * F);
        if (m_vSpine.size() < static_cast<size_t>(std::max(N, 0)))
            return -1;
        break;
    default:
        if (pParent && pParent->IsBranchNode())
            N += static_cast<int>(
                static_cast<float>(static_cast<CBranchNode*>(pParent)->GetNumRelativeSegments(0, m_fSpineLength)) * R +
                0.5f);
        break;
    }
    N = static_cast<int>(static_cast<float>(N) * Value(c_nRecSegmentsScalar));
    CTreeModel* pModel = GetTreeModel();
    // A child generator's algorithm may pin this branch's resolution; the model decides it per compute.
    if (pModel && !(m_pGenerator && m_pGenerator->m_bResolutionPinned))
        N = static_cast<int>(static_cast<float>(N) * Profile(pModel->m_fResolution, c_nRecSegmentsResolutionLength));
    return N;
}

void CBranchNode::SamplePercents(int N, std::vector<float>& vPercents)
{
    ZizBezierSpline* pCurve =
        m_pGenerator ? m_pGenerator->GetProfileCurveForDerivedProperty(c_nRecSegmentsLengthAbsolute) : nullptr;
    if (pCurve)
        m_pOffsetProperties[c_nRecSegmentsLengthAbsolute].ComputeCustomDistribution(
            static_cast<unsigned int>(std::max(N, 1)), vPercents, pCurve, m_vNodeEdits,
            EnumValue(c_nRecSegmentsLengthStyle) == 0);
    if (vPercents.size() < 2)
        vPercents = {0.0f, 1.0f};
    const size_t C = vPercents.size();
    if (m_bObstructed && m_bUnstopped && C < static_cast<size_t>(0.75f * static_cast<float>(m_vSpine.size())))
        ReportNewMessage(c_eCrawlingPossible);
    if (m_bBroken)
        DropCloseBefore(vPercents, InsertLastPercent(vPercents, m_fBreakPercent), C);
    if (m_fExtraSamplePercent != -1.0f && m_fExtraSamplePercent < vPercents.back())
    {
        if ((m_bBroken || m_bTrimmed) && m_fExtraSamplePercent < m_fBreakPercent)
            m_bBroken = m_bTrimmed = false;
        const size_t nBefore = vPercents.size();
        const size_t k = InsertLastPercent(vPercents, m_fExtraSamplePercent);
        if (k == 0)
        {
            if (nBefore >= 3)
                vPercents.resize(2);
        }
        else
            DropCloseBefore(vPercents, k, nBefore);
    }
}

void CBranchNode::SampleSpineOnly(std::vector<CSpineVertex>& vOut, SLod* pLod, float t)
{
    vOut.clear();
    const int N = SampleCount(t);
    if (N < 0)
    {
        m_uiFlags.m_bValidPosition = false;
        return;
    }
    std::vector<float> vPercents;
    SamplePercents(N, vPercents);

    const int M = static_cast<int>(m_vSpine.size());
    if (M == 0)
    {
        ReportNewMessage(c_eEmptySpine);
        m_uiFlags.m_bValidPosition = false;
        return;
    }
    // A drawn branch starts where its weld region inside the parent ends.
    const int s = m_pHandDrawn ? std::clamp(m_pHandDrawn->m_nWeldEndIndex, 0, M - 1) : 0;
    int W = 0;
    if (m_bWelded && m_pWeldData)
    {
        m_pWeldData->m_nNumWeldSamples =
            WeldSampleCount(static_cast<int>(m_pWeldData->m_vRing.size()), Value(c_nRecSegmentsLengthWeldScalar),
                            Value(c_nRecSkinWeldingOffset));
        W = t <= 0.0f ? m_pWeldData->m_nNumWeldSamples : 2;
    }
    vOut.reserve(static_cast<size_t>(W) + vPercents.size());
    const CSpineVertex& sFirst = m_vSpine[static_cast<size_t>(s)];
    for (int i = 0; i < W; ++i)
    {
        CSpineVertex v = sFirst;
        const ZizVec3& H = m_pWeldData->m_vecHit;
        v.m_vecPosition = H + (sFirst.m_vecPosition - H) * (static_cast<float>(i) / static_cast<float>(W));
        vOut.push_back(v);
    }
    const float fSpan = static_cast<float>(M - 1 - s);
    for (size_t j = 0; j < vPercents.size(); ++j)
    {
        if (j == 0 || fSpan <= 0.0f)
        {
            vOut.push_back(sFirst);
            continue;
        }
        const float p = vPercents[j];
        const float x = fSpan * p + static_cast<float>(s);
        const int i0 = std::clamp(static_cast<int>(x), 0, M - 1);
        const int i1 = std::min(i0 + 1, M - 1);
        const float a = static_cast<float>(i0 - s) / fSpan, b = static_cast<float>(i1 - s) / fSpan;
        const float f = i0 < i1 ? (p - a) / (b - a) : 1.0f;
        const CSpineVertex& A = m_vSpine[static_cast<size_t>(i0)];
        const CSpineVertex& B = m_vSpine[static_cast<size_t>(i1)];
        CSpineVertex v;
        for (int k = 0; k < 9; ++k)
            v.m_matFrame[k] = A.m_matFrame[k] + (B.m_matFrame[k] - A.m_matFrame[k]) * f;
        v.m_matFrame.OrthoNormalize();
        v.m_vecPosition = A.m_vecPosition + (B.m_vecPosition - A.m_vecPosition) * f;
        vOut.push_back(v);
    }
    float fTotal = StoreDistances(vOut);
    if (pLod == &m_sLod)
    {
        ZizBox3 cBox = GetExtents();
        for (const CSpineVertex& v : vOut)
            cBox.ExpandAround(v.m_vecPosition);
        SetExtents(cBox);
    }
    if (pLod)
        pLod->m_fSampledLength = fTotal;
    int nCount = static_cast<int>(vOut.size());
    Trim(vOut, fTotal, pLod, nCount);

    if (vOut.size() <= 1)
        vOut.clear();
    const float fDivisor = m_bBroken || m_bTrimmed ? m_fSpineLength : fTotal;
    for (CSpineVertex& v : vOut)
        v.SetPercent(fDivisor != 0.0f && v.GetLength() != 0.0f ? v.GetLength() / fDivisor : 0.0f);
    AlignFramesToSpine(vOut);
    if (m_fExtraSamplePercent >= 0.0f && m_fExtraSamplePercent < m_fBreakPercent && !vOut.empty())
    {
        const float fLast = vOut.back().GetLength();
        for (CSpineVertex& v : vOut)
            v.SetPercent(fLast != 0.0f ? v.GetLength() / fLast : 0.0f);
    }
    const float S = Value(c_nRecSkinSmooth);
    if (S > 0.0f)
        SmoothFrames(vOut, S);
    ApplyAdaptiveAngleToSpines(vOut, t);
    TrimSubDivBase(vOut);

    if (vOut.empty())
        ReportNewMessage(c_eEmptySpine);
    if (vOut.size() >= 2 && vOut[1].GetPercent() == 0.0f)
        vOut.erase(vOut.begin() + 1);
    if (vOut.size() < 2)
    {
        ReportNewMessage(c_eEmptySpine);
        m_uiFlags.m_bValidPosition = false;
    }
    else if (m_bWelded && m_pWeldData && vOut.size() <= static_cast<size_t>(m_pWeldData->m_nNumWeldSamples) + 1)
    {
        ReportNewMessage(c_eWeldFailed);
        m_uiFlags.m_bValidPosition = false;
    }
}

void CBranchNode::ApplyAdaptiveAngleToSpines(std::vector<CSpineVertex>& vSpine, float t)
{
    const float A = std::max(15.0f * Value(c_nRecDynamicLODOptimization) * Profile(t, c_nRecDynamicLODOptimization),
                             15.0f * Value(c_nRecSegmentsLengthOptimization));
    if (A <= 0.0f || vSpine.size() < 3)
        return;
    const size_t nFirst = m_bWelded && m_pWeldData ? static_cast<size_t>(m_pWeldData->m_nNumWeldSamples) + 1 : 1;
    // One sweep: each candidate is compared with the last sample kept, which is what removing
    // samples one at a time and comparing the next with the same predecessor amounts to.
    size_t nKept = std::min(nFirst, vSpine.size());
    for (size_t i = nKept; i < vSpine.size(); ++i)
    {
        const bool bLast = i + 1 == vSpine.size();
        const float fAngle =
            AngleBetweenDegrees(vSpine[nKept - 1].m_matFrame.GetAxis(2), vSpine[i].m_matFrame.GetAxis(2));
        if (!bLast && fAngle < Profile(vSpine[i].GetPercent(), c_nRecSegmentsLengthOptimization) * A)
            continue;
        if (nKept != i)
            vSpine[nKept] = vSpine[i];
        ++nKept;
    }
    vSpine.resize(nKept);
}

void CBranchNode::TrimSubDivBase(std::vector<CSpineVertex>& vSpine)
{
    CNode* pParent = GetNodeParent();
    if (!m_bSubDiv || m_uiFlags.m_bExtension || !pParent || !pParent->IsSubDivNode())
        return;
    const float fLimit = Value(c_nRecSkinSubdivisionSmooth) * m_fRadius;
    size_t nDrop = 0;
    while (vSpine.size() - nDrop > 2 && vSpine[nDrop].GetLength() < fLimit)
        ++nDrop;
    vSpine.erase(vSpine.begin(), vSpine.begin() + static_cast<std::ptrdiff_t>(nDrop));
}

int CBranchNode::ComputeMasterSegments(float t, int nLodIndex)
{
    const float fRelative = Value(c_nRecSegmentsRadialPlusRelative);
    int h = 0;
    CNode* pParent = GetNodeParent();
    if (EnumValue(c_nRecSegmentsRadialRelativeBasis) == 0)
    {
        const float fScalar = GetEffectiveSizeScalar();
        h = static_cast<int>(6.2831855f * fRelative * (fScalar != 0.0f ? std::sqrt(m_fRadius / fScalar) : 0.0f));
    }
    else if (pParent && pParent->IsBranchNode())
        h = static_cast<int>(
            static_cast<float>(static_cast<CBranchNode*>(pParent)->GetNumRelativeSegments(1, m_fRadius)) * fRelative +
            0.5f);
    const int w = static_cast<int>((static_cast<float>(h + IntValue(c_nRecSegmentsRadialAbsolute)) + 1.0f) *
                                   Value(c_nRecSegmentsScalar));
    int n = std::max(4, static_cast<int>(static_cast<float>(w) * Profile(t, c_nRecDynamicLODRadialSegments)));
    if (m_uiFlags.m_bExtension && pParent)
    {
        std::vector<CSpineVertex>* pSpine = nullptr;
        CSkin* pSkin = nullptr;
        CSkin* pSecond = nullptr;
        bool bPrimary = false, bCut = false;
        pParent->GetExtensionParent()->GetSpineInfo(m_nExtensionKey, nLodIndex, pSpine, pSkin, pSecond, bPrimary, bCut,
                                                    false);
        if (pSpine && !pSpine->empty())
            n = pSpine->back().m_nRingVertices;
        return std::max(n, 4);
    }
    CTreeModel* pModel = GetTreeModel();
    const float fResolution = pModel ? Profile(pModel->m_fResolution, c_nRecSegmentsResolutionRadial) : 1.0f;
    return std::max(4, static_cast<int>(static_cast<float>(n) * fResolution));
}

void CBranchNode::ComputeBottomSpine(SLod& sLod)
{
    delete sLod.m_pBottomSpine;
    sLod.m_pBottomSpine = nullptr;
    CNode* pParent = GetNodeParent();
    if (!pParent || !pParent->IsZoneNode())
        return;
    sLod.m_pBottomSpine = new std::vector<CSpineVertex>(sLod.m_vSpineSamples.rbegin(), sLod.m_vSpineSamples.rend());
    std::vector<CSpineVertex>& vBottom = *sLod.m_pBottomSpine;
    for (CSpineVertex& v : vBottom)
    {
        v.m_matFrame.RotateZ(180.0f);
        v.m_matFrame.RotateY(180.0f);
    }
    const float fTotal = StoreDistances(vBottom);
    for (CSpineVertex& v : vBottom)
        v.SetPercent(fTotal > 0.0f ? v.GetLength() / fTotal : 0.0f);
}

void CBranchNode::ComputeBottomV()
{
    if (!m_pSubDData || m_sLod.m_vSpineSamples.size() < 2)
        return;
    std::vector<CSubDivVertex>& vTaken = m_pSubDData->m_vTakenVertices;
    std::vector<float>& vV = m_pSubDData->m_vTakenV;
    vV.resize(vTaken.size());
    const CSpineVertex& s0 = m_sLod.m_vSpineSamples[0];
    const CSpineVertex& s1 = m_sLod.m_vSpineSamples[1];
    const int r = s0.m_nRingVertices;
    if (r < 2)
        return;
    const float V0 = BranchSample::GetV(s0), V1 = BranchSample::GetV(s1);
    const float fStep = s1.GetLength() - s0.GetLength();
    const float fGradient = fStep != 0.0f ? (V1 - V0) / fStep : 0.0f;
    const float K = Value(c_nRecSkinSubdivisionTextureDensity);
    float fSum = 0.0f;
    const size_t nCount = std::min(vTaken.size(), static_cast<size_t>(r - 1));
    for (size_t i = 0; i < nCount; ++i)
    {
        const ZizVec3& P = m_sLod.m_cSkin.m_pVertices[s0.m_uiRingStart + i].m_vecPosition;
        fSum += V0 - fGradient * vTaken[i].m_vecPosition.DistanceTo(P) * K;
    }
    for (size_t i = 0; i < nCount; ++i)
        vV[i] = fSum / static_cast<float>(r);
}
