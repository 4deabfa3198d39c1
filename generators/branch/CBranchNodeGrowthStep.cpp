// The growth step of a branch: the full-grown spine cut to this frame's percent, moved to where
// its grown parent holds it now, thinned, swayed and unfurled; and the parent's side of a child's
// base on the grown spine.
#include "generators/branch/BranchFrameLerp.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchSpotSpine.h"
#include "generators/branch/CBranchNode.h"
#include "model/tree/CTreeModel.h"
#include "ui/timeline/STimelineData.h"
#include "ziz/curves/CNoise.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

constexpr int c_nMessageGrowthOnShell = 33;
// Skin kinds that follow an extension parent's end instead of being re-anchored.
constexpr int c_nSkinPolygons = 0;
constexpr int c_nSkinSpineOnly = 3;

enum ETimingStyle
{
    TIMING_IN_PLACE = 0,
    TIMING_PARENT = 1
};

// The rotation about an axis the caller made unit length, by an angle in degrees.
ZizMatrix3 AxisRotation(const ZizVec3& vecAxis, float fDegrees)
{
    ZizMatrix3 R;
    R.Rotate(vecAxis, fDegrees);
    return R;
}

void RotateVertexAbout(CSpineVertex& v, const ZizMatrix3& R, const ZizVec3& vecPivot)
{
    v.m_vecPosition = vecPivot + R * (v.m_vecPosition - vecPivot);
    v.m_matFrame = R * v.m_matFrame;
}

// The last vertex of the spine an extension continues, and the node it belongs to; none when the
// extension parent has no spine.
const CSpineVertex* ExtensionParentEnd(const CNode& cNode, CNode*& pEnd)
{
    CNode* pParent = cNode.GetNodeParent();
    pEnd = pParent ? pParent->GetExtensionParent() : nullptr;
    if (!pEnd)
        return nullptr;
    const int nSpot = pEnd->GetNumExtensionSpots() > 1 ? cNode.m_nExtensionKey : -1;
    const std::vector<CSpineVertex>* pSpine = SpotSpine(pEnd, nSpot, true);
    return pSpine && !pSpine->empty() ? &pSpine->back() : nullptr;
}

} // namespace

bool CBranchNode::FetchGrowthStartData(float fFraction, float, int, ZizVec3& vecPosition, ZizMatrix3& matFrame,
                                       ZizVec3& vecVelocity)
{
    const float fSampled = m_sLod.m_fSampledLength;
    const float D = (m_bBroken || m_bTrimmed) && fSampled > 0.0f ? m_fSpineLength : fSampled;
    if (D <= 0.0f || m_vSpine.empty())
        return false;
    // The search of the spine queries, on the grown spine with fractions of the full length.
    const float fReach = fFraction - 1e-7f;
    size_t b = 0;
    while (b < m_vSpine.size() && m_vSpine[b].GetLength() / D < fReach)
        ++b;
    if (b == m_vSpine.size())
        return false;
    const size_t a = b > 0 ? b - 1 : 0;
    const float fLow = m_vSpine[a].GetLength() / D;
    const float fHigh = m_vSpine[b].GetLength() / D;
    const float t = fHigh == fLow ? 1.0f : (fFraction - fLow) / (fHigh - fLow);
    const CSpineVertex& A = m_vSpine[a];
    const CSpineVertex& B = m_vSpine[b];
    vecPosition = A.m_vecPosition + (B.m_vecPosition - A.m_vecPosition) * t;
    matFrame = LerpSpineFrame(A.m_matFrame, B.m_matFrame, t);
    vecVelocity = A.GetGrowthVelocity() + (B.GetGrowthVelocity() - A.GetGrowthVelocity()) * t;
    return true;
}

void CBranchNode::HideForGrowth()
{
    m_uiFlags.m_bHiddenByGrowth = true;
    if (m_pGrowthCache)
        m_pGrowthCache->m_fGrownFraction = 0.0f;
    ClearBranchData();
}

void CBranchNode::CutSpineForGrowth(float p)
{
    const bool bStretch = EnumValue(c_nRecGrowthRadiusStyle) == 1;
    const Verdelune::EWindMode eMode = CurrentHostWindMode();
    for (size_t i = 0; i < m_vSpine.size(); ++i)
    {
        CSpineVertex& v = m_vSpine[i];
        const float fPercent = v.GetPercent();
        // The full taper compressed onto the grown length.
        if (bStretch && p > 0.0f)
        {
            const float fFull = RadiusProfile(fPercent);
            if (fFull != 0.0f)
                v.SetRadius(v.GetRadius() * RadiusProfile(std::min(fPercent / p, 1.0f)) / fFull);
        }
        if (fPercent <= p || i == 0)
            continue;
        const CSpineVertex& A = m_vSpine[i - 1];
        const float f = (p - A.GetPercent()) / (fPercent - A.GetPercent());
        if (f > 0.0f)
        {
            m_vSpine[i] = CSpineVertex::Lerp(A, v, f, eMode);
            ++i;
        }
        m_vSpine.erase(m_vSpine.begin() + static_cast<std::ptrdiff_t>(i), m_vSpine.end());
        return;
    }
}

void CBranchNode::ResampleShortWeldedSpine()
{
    if (!m_bWelded || !m_pWeldData || m_vSpine.size() < 2)
        return;
    const int k = m_pWeldData->m_nNumWeldSamples;
    if (k <= 0 || m_vSpine.size() > static_cast<size_t>(k) + 1)
        return;
    const CSpineVertex cFirst = m_vSpine.front();
    const CSpineVertex cLast = m_vSpine.back();
    const Verdelune::EWindMode eMode = CurrentHostWindMode();
    m_vSpine.assign({cFirst, cLast});
    // The divisor is k + 2, so the last inserted vertex stays short of the end.
    for (int j = 1; j <= k; ++j)
        m_vSpine.insert(m_vSpine.begin() + j,
                        CSpineVertex::Lerp(cFirst, cLast, static_cast<float>(j) / static_cast<float>(k + 2), eMode));
}

void CBranchNode::SetGrowthVelocities(const ZizVec3& vecParentVelocity, float v)
{
    const float fSampled = m_sLod.m_fSampledLength;
    for (size_t i = 0; i < m_vSpine.size(); ++i)
    {
        if (i == 0 || fSampled == 0.0f)
        {
            m_vSpine[i].SetGrowthVelocity(vecParentVelocity);
            continue;
        }
        const ZizVec3 d = (m_vSpine[i].m_vecPosition - m_vSpine[i - 1].m_vecPosition).Normalized();
        m_vSpine[i].SetGrowthVelocity(d * (m_vSpine[i].GetLength() / fSampled) * v + vecParentVelocity);
    }
}

void CBranchNode::ApplyGrowthWind(float p)
{
    CNode* pParent = GetNodeParent();
    SGrowthWind& sWind = m_pGrowthCache->m_sGrowthWind;
    sWind = pParent ? pParent->GetGrowthWind() : SGrowthWind();
    const int l = m_nBranchWindLevel;
    // The first branch of a wind level sets how strongly the level sways while it grows.
    if (l >= 1 && l <= 4 && !sWind.m_abSet[l - 1])
    {
        sWind.m_abSet[l - 1] = true;
        sWind.m_afValues[l - 1] = std::pow(p, 8.0f);
    }
    for (CSpineVertex& v : m_vSpine)
        for (int n = 0; n < 4; ++n)
            v.m_sBranchWindData[3 * n + 2] *= sWind.m_afValues[n];
}

void CBranchNode::ReplaceGrownExtension()
{
    CNode* pEnd = nullptr;
    const CSpineVertex* pLast = ExtensionParentEnd(*this, pEnd);
    if (!pLast || m_pGrowthCache->m_vSpine.empty())
        return;
    const CSpineVertex& cEnd = *pLast;
    m_pGrowthCache->m_fExtensionEndRadius = cEnd.GetRadius();
    m_pGrowthCache->m_fExtensionRadiusScale = pEnd->GetGrowthProgress().m_fRadiusScale;
    m_fGrowthRadiusScale = m_pGrowthCache->m_fExtensionRadiusScale;
    const ZizVec3 a = m_pGrowthCache->m_matExtensionEnd.GetAxis(2).Normalized();
    const ZizVec3 b = cEnd.m_matFrame.GetAxis(2).Normalized();
    const float fAngle = a.AngleTo(b);
    ZizMatrix3 T;
    if (fAngle > 1e-4f)
        T = AxisRotation(a.Cross(b).Normalized(), -fAngle);
    const ZizVec3 vecFirst = m_pGrowthCache->m_vSpine.front().m_vecPosition;
    for (CSpineVertex& v : m_vSpine)
    {
        v.m_vecPosition = cEnd.m_vecPosition + T * (v.m_vecPosition - vecFirst);
        v.m_matFrame = T * v.m_matFrame;
        v.m_matFrame.RotateZ(m_pGrowthCache->m_fExtensionRoll);
    }
}

void CBranchNode::ReplaceGrownBranch(float p, const ZizMatrix3& matAnchor, float fParentRadiusScale)
{
    SGrowthCache& sCache = *m_pGrowthCache;
    m_fGrowthRadiusScale *= Profile(p, c_nRecGrowthRadius);
    const ZizMatrix3 R = sCache.m_matCorrection * matAnchor;
    const ZizVec3 vecInitial = sCache.m_matInitial.GetAxis(2);
    const ZizVec3 vecNow = R.GetAxis(2);
    const float fAngle = vecInitial.AngleTo(vecNow);
    ZizMatrix3 M;
    if (fAngle > 0.001f)
        M = AxisRotation(vecInitial.Cross(vecNow).Normalized(), fAngle * (1.0f - Value(c_nRecGrowthSmoothing)));
    const ZizVec3 d = sCache.m_vecCurrentBase - sCache.m_vecStoredBase;
    ZizVec3 e;
    if (m_bWelded && !m_vSpine.empty())
        e = (sCache.m_vecCurrentBase - (m_vSpine.front().m_vecPosition + d)) * (1.0f - fParentRadiusScale);
    for (CSpineVertex& v : m_vSpine)
        v.m_vecPosition = v.m_vecPosition + d + e;
    // The weld ring of this frame: the cached one cast from the grown start into the grown parent.
    if (m_bWelded && sCache.m_pWeldRingCache)
    {
        sCache.m_vecGrowthStart = sCache.m_vecCurrentBase;
        if (!ComputeGrowthWeldRingFromCache(M, GetNodeParent()))
            m_bWelded = false;
    }
    if (m_vSpine.empty())
        return;
    const ZizVec3 vecPivot = m_vSpine.front().m_vecPosition;
    for (CSpineVertex& v : m_vSpine)
        RotateVertexAbout(v, M, vecPivot);
}

void CBranchNode::WobbleAndUnfurl(float p, float S, const ZizMatrix3& matAnchor)
{
    CTreeModel* pModel = GetTreeModel();
    if (!pModel || m_vSpine.empty())
        return;
    const STimelineData& sTimeline = pModel->m_sTimelineData;
    const float F = static_cast<float>(sTimeline.m_uiCurrentFrame);
    const float fSpan = static_cast<float>(sTimeline.m_uiEndFrame) - S;
    const float K = fSpan != 0.0f ? (F - S) / fSpan : 0.0f;
    const float fWobble = Value(c_nRecGrowthNoiseWobbleAmount);
    const float fUnfurl = Value(c_nRecGrowthUnfurl);
    if ((fWobble == 0.0f && fUnfurl == 0.0f) || !(K > 0.0f))
        return;
    const SGrowthCache& sCache = *m_pGrowthCache;
    CNoise cNoise(1, Value(c_nRecGrowthNoiseWobbleFrequency));
    cNoise.SetSeed(IntValue(c_nRecGrowthNoiseSeed));
    const ZizVec3 c = sCache.m_vecStoredBase + sCache.m_matStoredAnchor * ZizVec3(0.0f, 0.0f, F / 300.0f);
    const float s1 = cNoise.GetNoise(c.x, c.y, c.z);
    const float s2 = cNoise.GetNoise(c.y, c.z, c.x);
    const float fGain = fWobble * 20.0f * Profile(K, c_nRecGrowthNoiseWobbleAmount) * cNoise.GetAmplitude() / 0.6f;
    const float a1 = fGain * s1;
    const float a2 = fGain * s2;

    const ZizVec3 vecFirst = m_vSpine.front().m_matFrame.GetAxis(2);
    const ZizVec3 vecAnchor = matAnchor.GetAxis(2);
    const float U = fUnfurl * vecFirst.AngleTo(vecAnchor);
    const ZizVec3 vecUnfurlAxis = vecFirst.Cross(vecAnchor).Normalized();
    const float P1 = Profile(p, c_nRecGrowthUnfurl);
    const ZizVec3 vecY = sCache.m_matStoredAnchor.GetAxis(1).Normalized();
    const ZizVec3 vecX = sCache.m_matStoredAnchor.GetAxis(0).Normalized();
    const float L = FullLength();
    const ZizVec3 vecPivot = m_vSpine.front().m_vecPosition;
    for (CSpineVertex& v : m_vSpine)
    {
        ZizMatrix3 R;
        if (U > 0.0f && !m_uiFlags.m_bExtension)
            R = AxisRotation(vecUnfurlAxis, U * P1 * (1.0f + v.GetPercent())) * R;
        const float fShare = L != 0.0f ? v.GetLength() / L : 0.0f;
        const float V = fShare * fShare;
        R = AxisRotation(vecY, a1 * V) * R;
        R = AxisRotation(vecX, a2 * V) * R;
        RotateVertexAbout(v, R, vecPivot);
    }
}

void CBranchNode::ComputeForGrowth()
{
    if (BoolValue(c_nRecDecoratorEnabled))
    {
        ReportNewMessage(static_cast<EMessage>(c_nMessageGrowthOnShell));
        return HideForGrowth();
    }
    CTreeModel* pModel = GetTreeModel();
    if (!m_pGrowthCache || !m_pGrowthCache->m_bFullSpineValid || !pModel)
        return HideForGrowth();
    SGrowthCache& sCache = *m_pGrowthCache;

    m_uiFlags.m_bHiddenByGrowth = false;
    m_fGrowthRadiusScale = 1.0f;
    CNode* pParent = GetNodeParent();
    const SGrowthProgress sParent = pParent ? pParent->GetGrowthProgress() : SGrowthProgress();
    bool bInPlace = false;
    bool bParentStyle = false;
    bool bSynced = false;
    float fVelocity = 0.0f;
    float p = ComputeGrowthPercent(pModel->m_sTimelineData, sParent, bInPlace, bParentStyle, fVelocity, bSynced);
    sCache.m_fVelocity = fVelocity;
    const bool bParentHidden = pParent && pParent->m_uiFlags.m_bHiddenByGrowth;
    if (p <= 0.0f || bParentHidden || sCache.m_vSpine.empty())
        return HideForGrowth();

    const bool bWelded = m_bWelded;
    m_fGrowthRadiusScale = sParent.m_fRadiusScale;
    const int nStyle = EnumValue(c_nRecGrowthTimingStyle);
    float t = sCache.m_fAnchorFraction * sParent.m_fGrownFraction;
    if (nStyle == TIMING_IN_PLACE)
        t = sCache.m_fAnchorFraction;
    else if (nStyle == TIMING_PARENT)
    {
        t = sCache.m_fAnchorFraction - (1.0f - sParent.m_fGrownFraction);
        if (sParent.m_bExtension)
            p *= sParent.m_fGrownFraction;
    }
    sCache.m_fGrownFraction = p;

    const bool bExtension = m_uiFlags.m_bExtension;
    ZizVec3 vecAnchor;
    ZizMatrix3 matAnchor;
    ZizVec3 vecParentVelocity;
    if (!pParent && !bExtension)
    {
        // A branch without a parent stays where the full spine was computed.
        vecAnchor = sCache.m_vecStoredBase;
        matAnchor = sCache.m_matStoredAnchor;
    }
    else if (!bExtension && !pParent->FetchGrowthStartData(t, sCache.m_fAnchorAngle, m_nAnchorIndex, vecAnchor,
                                                           matAnchor, vecParentVelocity))
    {
        ApplyPositionAndRotationOffsets(m_vecStartPos, m_matStart);
        HideForGrowth();
        m_bWelded = bWelded;
        return;
    }
    else
        ApplyPositionAndRotationOffsets(vecAnchor, matAnchor);

    m_vSpine = sCache.m_vSpine;
    sCache.m_vecCurrentBase = vecAnchor;
    CutSpineForGrowth(p);
    ResampleShortWeldedSpine();
    if (bExtension)
    {
        // An extension carries on from where its extension parent's grown end moves.
        CNode* pEnd = nullptr;
        const CSpineVertex* pLast = ExtensionParentEnd(*this, pEnd);
        vecParentVelocity = pLast ? pLast->GetGrowthVelocity() : ZizVec3();
    }
    const float v =
        bSynced ? fVelocity : fVelocity * pModel->m_sTimelineData.m_fBranchRate * Value(c_nRecGrowthSpeedScale);
    SetGrowthVelocities(vecParentVelocity, v);
    ApplyGrowthWind(p);

    const int nSkin = EnumValue(c_nRecSkinType);
    if (bExtension && (nSkin == c_nSkinPolygons || nSkin == c_nSkinSpineOnly))
        ReplaceGrownExtension();
    else
        ReplaceGrownBranch(p, matAnchor, sParent.m_fRadiusScale);
    WobbleAndUnfurl(p, sCache.m_fGrowthStartFrame, matAnchor);

    if (m_vSpine.size() < 2)
    {
        HideForGrowth();
        m_bWelded = bWelded;
        return;
    }
    m_uiFlags.m_bHiddenByGrowth = false;
    // Until the skin stage samples its own spine, the grown spine is its one sample level.
    if (nSkin != c_nSkinSpineOnly)
    {
        // The growth frame keeps the real radius of the full compute.
        m_bGrowing = true;
        ComputeSkin();
        m_bGrowing = false;
    }
    m_bWelded = bWelded;
}
