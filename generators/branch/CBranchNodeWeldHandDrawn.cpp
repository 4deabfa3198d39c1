// The weld of a drawn branch: its spine starts inside the parent, so the rings are found round the
// point where the drawn spine leaves the parent's surface.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchWeldRing.h"
#include "generators/branch/CBranchNode.h"

#include "model/node/CNodeRecords.h"
#include "ziz/math/ZizRay.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

constexpr EMessage c_eParentDeformed = static_cast<EMessage>(30);

// How strongly a radial direction leans along the parent: 0 across it, growing with the square.
float Lean(float d)
{
    if (d <= 0.0f)
        return 0.0f;
    return d >= 1.0f ? 1.0f : d * d;
}

// The first spine segment that leaves the parent through its surface; false when none does.
bool FindSpineExit(CNode& cWeldParent, const std::vector<CSpineVertex>& S, size_t& l, ZizVec3& E)
{
    const size_t s = S.size() - 1;
    for (l = 0;; ++l)
    {
        const ZizVec3& a = S[l].m_vecPosition;
        const ZizVec3 vecSegment = S[l + 1].m_vecPosition - a;
        const float fLength = vecSegment.Length();
        const ZizVec3 d = fLength > 0.0f ? vecSegment * (1.0f / fLength) : ZizVec3::kZero;
        CSkinVertex sVertex;
        CSkinVertexExtra sExtra;
        if (cWeldParent.RayIntersectsReverse(ZizRay(a, d), sVertex, sExtra) &&
            fLength >= a.DistanceTo(sVertex.m_vecPosition))
        {
            E = sVertex.m_vecPosition;
            return true;
        }
        if (l + 1 >= s)
            return false;
    }
}

} // namespace

void CBranchNode::ComputeHandDrawnWeldRing()
{
    CNode* pParent = GetNodeParent();
    CNode* pWeldParent = pParent ? pParent->GetWeldParent() : nullptr;
    const float R = m_fParentRadiusAtStart;
    if (!pWeldParent || R == 0.0f || m_uiFlags.m_bExtension || pWeldParent->IsStartNode())
    {
        m_bWelded = false;
        return;
    }
    CNode* pParentWeldParent = pWeldParent->GetWeldParent();
    if (pParentWeldParent && pParentWeldParent->IsMeshNode())
        return ComputeHandDrawnMeshWeldRing();
    if (!m_pWeldData)
        m_pWeldData = new SWeldData;
    m_pWeldData->m_vecHit = ZizVec3::kZero;

    const std::vector<CSpineVertex>& S = m_vSpine;
    size_t l = 0;
    ZizVec3 E;
    if (S.size() < 2 || !FindSpineExit(*pWeldParent, S, l, E))
    {
        ReportNewMessage(c_eParentDeformed);
        m_bWelded = false;
        return;
    }
    m_pWeldData->m_vecHit = E;
    const size_t s = S.size() - 1;
    const float r = m_bGrowing ? m_fRadius : GetRealRadius();
    const float fReach = 2.0f * std::max(Value(c_nRecSkinWeldingOffset), 0.0001f) * r;
    size_t k = l + 1;
    if (k < s && S[k].m_vecPosition.DistanceTo(E) < fReach)
        while (k + 1 < s && S[k + 1].m_vecPosition.DistanceTo(E) < fReach)
            ++k;
    if (m_pHandDrawn)
        m_pHandDrawn->m_nWeldEndIndex = static_cast<int>(k);

    const float p = GetAdjustedPosition();
    ZizVec3 A;
    ZizMatrix3 F1, matSecond;
    float fLength = 0.0f, fLimit = 0.0f;
    if (!pWeldParent->ComputeAnchorPoint(p, 0.0f, -1, A, F1, matSecond, fLength, fLimit, m_pWeldHints, m_uiSeedId,
                                         GetGenerator(), false))
    {
        ReportNewMessage(c_eParentDeformed);
        m_bWelded = false;
        return;
    }
    const ZizVec3 vecUp = (F1 * m_matForceAlignment).GetAxis(2);
    const ZizVec3 vecDown = -vecUp;

    SWeldData& sWeld = *m_pWeldData;
    sWeld.m_fOutness = 1.0f;
    const float fRingRadius = std::min(R, (1.0f + Value(c_nRecSkinWeldingSpreadAmount)) * m_fRadius);
    const float fInnerRadius = std::min(R / c_fCircumferenceInflation, m_fRadius);
    const float fBlendRadius = fInnerRadius * 0.25f;
    const float fUpperReach = Value(c_nRecSkinWeldingSpreadUpperScale) * fRingRadius;
    const float fLowerReach = Value(c_nRecSkinWeldingSpreadLowerScale) * fRingRadius;
    const int n = ComputeMasterSegments(0.0f, 0);
    ResizeWeldRings(sWeld, n);

    const ZizMatrix3& G = S[k].m_matFrame;
    const ZizVec3 d = (S[k].m_vecPosition - A).Normalized();
    const float fRoll = Value(c_nRecSkinRoll) * 180.0f;
    CSkinVertexExtra sScratch;
    bool bHit = true;
    for (int j = 0; j < n && bHit; ++j)
    {
        ZizMatrix3 Gj = G;
        Gj.RotateZ(static_cast<float>(j) / static_cast<float>(std::max(n - 1, 1)) * 360.0f + fRoll);
        const ZizVec3 x = Gj.GetAxis(0);
        const ZizVec3 vecStretch =
            vecUp * (Lean(x.Dot(vecUp)) * fUpperReach) + vecDown * (Lean(x.Dot(vecDown)) * fLowerReach);
        const size_t i = static_cast<size_t>(j);
        bHit = pWeldParent->RayIntersectsReverse(ZizRay(A + x * fRingRadius + vecStretch, d), sWeld.m_vRing[i],
                                                 sWeld.m_vRingExtras[i]) &&
               pWeldParent->RayIntersectsReverse(ZizRay(A + x * fInnerRadius, d), sWeld.m_vInnerRing[i], sScratch) &&
               pWeldParent->RayIntersectsReverse(ZizRay(A + x * fBlendRadius, d), sWeld.m_vBlendRing[i], sScratch);
    }
    if (!bHit)
    {
        ReportNewMessage(WeldFailureMessage(p));
        if (m_pHandDrawn)
            m_pHandDrawn->m_nWeldEndIndex = 0;
        delete m_pWeldData;
        m_pWeldData = nullptr;
        m_bWelded = false;
        return;
    }
    UnwrapWeldRingU(sWeld);
    sWeld.m_bValid = true;
}

void CBranchNode::ComputeHandDrawnMeshWeldRing()
{
    CNode* pParent = GetNodeParent();
    CNode* W = pParent ? pParent->GetWeldParent() : nullptr;
    if (!W || m_vSpine.empty())
    {
        m_bWelded = false;
        return;
    }
    const ZizMatrix3 M0 = m_vSpine.front().m_matFrame;
    const float R = GetRealRadius();
    const ZizVec3 S = m_vecStartPos;
    if (!m_pWeldData)
        m_pWeldData = new SWeldData;
    SWeldData& sWeld = *m_pWeldData;
    sWeld.m_bValid = false;
    sWeld.m_bParentHasRadius = 10.0f * R > 0.0f;
    const float A = m_uiFlags.m_bExtension ? 0.0f : GetRealStartAngle();
    const float g = A > 0.0f && A < 180.0f ? std::fabs(A - 90.0f) / 90.0f : 1.0f;
    sWeld.m_fOutness = g * g;
    sWeld.m_bValid = true;

    const float E = Value(c_nRecSkinWeldingSpreadAmount) * R;
    const float afRadius[3] = {std::min(10.0f * R, R + E), std::min(10.0f * R, R + 0.5f * E),
                               std::min(10.0f * R, R + 0.1f * E)};
    const ZizVec3 d = -M0.GetAxis(2);
    const ZizVec3 O = S - d * (50.0f * R);
    sWeld.m_vecUnweldedStart = S;
    CSkinVertex sCentre;
    CSkinVertexExtra sExtra;
    int nOut = 0;
    if (!W->RayIntersects(ZizRay(O, d), 0.0f, sCentre, sExtra, m_uiSeedId, 15.0f * R, m_pWeldHints, nOut))
    {
        m_bWelded = false;
        sWeld.m_vecFailedRayStart = O;
        sWeld.m_vecFailedRayDir = d;
        ReportNewMessage(MeshWeldFailureMessage());
        return;
    }
    sWeld.m_vecHit = sCentre.m_vecPosition;
    const float fOff = std::max(2.0f * Value(c_nRecSkinWeldingOffset), 0.0001f);
    const ZizVec3 vecStart = sWeld.m_vecHit - d * (R * fOff);
    m_vecStartPos = vecStart;

    const float fRoll = Value(c_nRecSkinRoll) * 180.0f * c_fWeldDegToRad;
    const int n = WeldRingVertexCount(*this, true, false);
    ResizeWeldRings(sWeld, n);
    CNoise cNoise(1, 0.8f);
    float fFlareRadius = 0.0f, fFlareAngle = 0.0f, fNoiseScale = 0.0f;
    ReadWeldFlares(*this, cNoise, fFlareRadius, fFlareAngle, fNoiseScale);
    const float fPsi = Value(c_nRecSkinSquashRotate) * 180.0f;
    if (n < 1)
        return;
    const float fLower = Value(c_nRecSkinWeldingSpreadLowerScale);
    const float fUpper = Value(c_nRecSkinWeldingSpreadUpperScale);
    const float fLimit = R * fOff + afRadius[0];
    std::vector<CSkinVertex>* apRings[3] = {&sWeld.m_vRing, &sWeld.m_vInnerRing, &sWeld.m_vBlendRing};
    CSkinVertexExtra sScratch;
    ZizVec3 vecLastStart = O;
    for (int nRing = 0; nRing < 3; ++nRing)
        for (int i = 0; i < n; ++i)
        {
            const float f = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            const float fTheta = c_fWeldTwoPi * f + fRoll;
            float v = 1.0f;
            if (fFlareRadius > 0.0f)
            {
                const float fPhi = c_fWeldTwoPi * (fFlareAngle + f);
                v = 1.0f + cNoise.GetAmplitude() *
                               cNoise.GetNoise(fNoiseScale * std::cos(fPhi), fNoiseScale * std::sin(fPhi)) *
                               fFlareRadius;
            }
            float e = 1.0f;
            if (nRing == 0)
            {
                const float c = std::cos(fTheta);
                e = 1.0f + std::fabs(c * c * c) * (c < 0.0f ? fLower : fUpper);
            }
            ZizMatrix3 Mi = M0;
            Mi.RotateZ(360.0f * f + fPsi);
            vecLastStart = vecStart + Mi.GetAxis(0) * (v * afRadius[nRing] * e);
            CSkinVertex& sVertex = (*apRings[nRing])[static_cast<size_t>(i)];
            CSkinVertexExtra& sOut = nRing == 0 ? sWeld.m_vRingExtras[static_cast<size_t>(i)] : sScratch;
            if (W->RayIntersects(ZizRay(vecLastStart, d), 0.0f, sVertex, sOut, m_uiSeedId, 15.0f * R, m_pWeldHints,
                                 nOut) &&
                sVertex.m_vecPosition.DistanceTo(sWeld.m_vecHit) <= fLimit)
                continue;
            ReportNewMessage(MeshWeldFailureMessage());
            sWeld.m_vecFailedRayStart = vecLastStart;
            sWeld.m_vecFailedRayDir = d;
            m_vecStartPos = S;
            EmptyWeldRings(sWeld);
            m_bWelded = false;
            return;
        }
}

void CBranchNode::WeldDrawnSpine()
{
    if (m_pGrowthCache)
        m_pGrowthCache->m_vecFrameStart = m_vecStartPos;
    if (m_bWelded)
        ComputeHandDrawnWeldRing();
    else if (m_pHandDrawn)
        m_pHandDrawn->m_nWeldEndIndex = 0;
    if (m_bWelded && m_pGrowthCache && m_pWeldData)
        CacheWeldRing();
}
