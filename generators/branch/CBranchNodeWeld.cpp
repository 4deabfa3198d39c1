// The weld of a branch into a branch parent: the start moved onto the parent's surface and three
// rings of parent-surface vertices round it (the weld ring, the inner ring and the blend ring).
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchWeldRing.h"
#include "generators/branch/CBranchNode.h"

#include "data/MessageCatalogue.h"
#include "model/skin/CSkinVertex.h"
#include "ziz/math/ZizRay.h"

#include <omp.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace BranchRec;

namespace
{

enum class ERingStretch
{
    Full,       // both spread scales and the start-angle adjust
    AdjustOnly, // only the start-angle adjust
    None
};

// What the three ring passes share; read-only inside the passes.
struct SBranchRingJob
{
    CBranchNode* m_pNode = nullptr;
    CNode* m_pWeldParent = nullptr;
    CRayCast* m_pCaster = nullptr;
    int n = 0;
    float m_fRoll = 0.0f; // radians
    bool m_bFlipped = false;
    float p = 0.0f;
    float m_fAnglePercent = 0.0f;
    float m_fRatio = 0.0f;
    float a = 90.0f;
    float m_fSpread = 0.0f;
    float m_fLower = 0.0f;
    float m_fUpper = 0.0f;
    float m_fAdjust = 0.0f;
    float m_fSquash = 0.0f;
    float m_fSquashAlong = 0.0f;
    float m_fFlareRadius = 0.0f;
    float m_fFlareAngle = 0.0f;
    float m_fNoiseScale = 0.0f;
    const CNoise* m_pNoise = nullptr;
    float R = 0.0f;
};

// One ring vertex: its spot on the parent, the anchor there and the ray back onto the surface.
bool BranchRingVertex(const SBranchRingJob& j, int i, float fFraction, ERingStretch eStretch, bool bFlare,
                      CSkinVertex* pVertex, CSkinVertexExtra* pExtra)
{
    CBranchNode& cNode = *j.m_pNode;
    const float t = j.n > 1 ? static_cast<float>(i) / static_cast<float>(j.n - 1) : 0.0f;
    const float fTheta = c_fWeldTwoPi * t + (j.m_bFlipped ? c_fWeldPi : 0.0f) + j.m_fRoll;
    const float s = std::sin(fTheta);
    const float c = std::cos(fTheta);
    float e = 0.0f;
    if (eStretch == ERingStretch::Full)
        e = cNode.ComputeWeldOutness(fTheta, j.a, 1.0f + j.m_fSpread, j.m_fLower, j.m_fUpper, j.m_fAdjust);
    else if (eStretch == ERingStretch::AdjustOnly)
        e = cNode.ComputeWeldOutness(fTheta, j.a, 0.0f, 0.0f, 0.0f, j.m_fAdjust);
    float l = fFraction;
    if (bFlare && j.m_fFlareRadius > 0.0f)
    {
        const float q = c_fWeldTwoPi * (t + j.m_fFlareAngle);
        l = fFraction * (1.0f + j.m_fFlareRadius * j.m_pNoise->GetAmplitude() *
                                    j.m_pNoise->GetNoise(j.m_fNoiseScale * std::cos(q), j.m_fNoiseScale * std::sin(q)));
    }
    float fAlong = j.m_fRatio * l * s * (1.0f + e);
    float fAround = l;
    if (j.m_fSquash > 0.0f)
    {
        fAlong *= 1.0f - j.m_fSquashAlong * j.m_fSquash;
        fAround = l * (1.0f - (1.0f - j.m_fSquashAlong) * j.m_fSquash);
    }
    const float w = j.p + fAlong;
    if (w > 1.0f || w < 0.0f)
        return false;
    // Each vertex asks with its own copy of the hints: the anchor query writes them and the ray
    // reads them, so sharing the node's record between vertices would race.
    CNode::SWeldHints sHints = cNode.m_pWeldHints ? *cNode.m_pWeldHints : CNode::SWeldHints();
    ZizVec3 vecPosition;
    ZizMatrix3 matFrame, matSecond;
    float fLength = 0.0f, fLimit = 0.0f;
    if (!j.m_pWeldParent->ComputeAnchorPoint(w, j.m_fAnglePercent + fAround * c, -1, vecPosition, matFrame, matSecond,
                                             fLength, fLimit, &sHints, cNode.m_uiSeedId, cNode.GetGenerator(), false))
        return false;
    const ZizVec3 Y = (matFrame * cNode.m_matForceAlignment).GetAxis(1);
    ZizVec3 vecHit;
    return WeldRayHit(cNode, j.m_pCaster, vecPosition + Y * (5.0f * j.R), -Y, pVertex, pExtra, &sHints, vecHit);
}

// Runs one ring pass: a static loop whose iterations each write only their own vertex.
void RunRingPass(const SBranchRingJob& j, float fFraction, ERingStretch eStretch, bool bFlare,
                 std::vector<CSkinVertex>& vRing, std::vector<CSkinVertexExtra>* pExtras, bool& bFailed)
{
    int nFailed = 0;
#pragma omp parallel for schedule(static) reduction(| : nFailed) if (WeldLoopInParallel(j.n))
    for (int i = 0; i < j.n; ++i)
    {
        CSkinVertexExtra* pExtra = pExtras ? &(*pExtras)[static_cast<size_t>(i)] : nullptr;
        if (!BranchRingVertex(j, i, fFraction, eStretch, bFlare, &vRing[static_cast<size_t>(i)], pExtra))
            nFailed |= 1;
    }
    bFailed = bFailed || nFailed != 0;
}

} // namespace

bool WeldRayHit(CBranchNode& cNode, CRayCast* pCaster, const ZizVec3& vecOrigin, const ZizVec3& vecDirection,
                CSkinVertex* pVertex, CSkinVertexExtra* pExtra, CNode::SWeldHints* pHints, ZizVec3& vecHit)
{
    if (pCaster)
    {
        CRayCast::SHit sHit;
        bool bHit = false;
        if (pVertex)
            bHit = pCaster->IsStarted() && pCaster->HasGeometry() &&
                   pCaster->CastForWeld(vecOrigin, vecDirection, sHit, pVertex, pExtra, FLT_MAX);
        else
            bHit = pCaster->Cast(vecOrigin, vecDirection, sHit, FLT_MAX);
        if (bHit)
            vecHit = sHit.m_vecPosition;
        return bHit;
    }
    CNode* pParent = cNode.GetNodeParent();
    CNode* pWeldParent = pParent ? pParent->GetWeldParent() : nullptr;
    if (!pWeldParent)
        return false;
    CSkinVertex sLocalVertex;
    CSkinVertexExtra sLocalExtra;
    CSkinVertex& sVertex = pVertex ? *pVertex : sLocalVertex;
    CSkinVertexExtra& sExtra = pExtra ? *pExtra : sLocalExtra;
    int nOut = 0;
    if (!pWeldParent->RayIntersects(ZizRay(vecOrigin, vecDirection), 0.0f, sVertex, sExtra, cNode.m_uiSeedId,
                                    1.5f * cNode.m_fParentRadiusAtStart, pHints, nOut))
        return false;
    vecHit = sVertex.m_vecPosition;
    return true;
}

bool CBranchNode::WeldHit(CRayCast* pCaster, const ZizVec3& vecOrigin, const ZizVec3& vecDirection,
                          CSkinVertex* pVertex, CSkinVertexExtra* pExtra, ZizVec3& vecHit)
{
    return WeldRayHit(*this, pCaster, vecOrigin, vecDirection, pVertex, pExtra, m_pWeldHints, vecHit);
}

void CBranchNode::WeldStart()
{
    CNode* pParent = GetNodeParent();
    CNode* pWeldParent = pParent ? pParent->GetWeldParent() : nullptr;
    if (!pWeldParent || !BoolValue(c_nRecSpineOrientationWeldStart))
        return;
    CSkinVertex sVertex;
    CSkinVertexExtra sExtra;
    if (pWeldParent->RayIntersectsReverse(ZizRay(m_vecStartPos, m_matStart.GetAxis(1).Normalized()), sVertex, sExtra))
        m_vecStartPos = sVertex.m_vecPosition;
}

float CBranchNode::ComputeWeldOutness(float fTheta, float a, float fSpreadFactor, float fLowerScale, float fUpperScale,
                                      float fAngleAdjust)
{
    const float s = std::sin(fTheta);
    const float g = Profile(std::fabs(a - 90.0f) / 90.0f, c_nRecSkinWeldingSpreadStartAngleAdjust);
    float fResult = 0.0f;
    if (s < 0.0f)
    {
        const float k = a < 90.0f ? 1.0f - a / 90.0f : 0.0f;
        fResult = fLowerScale + fLowerScale * 2.0f * fSpreadFactor * -s * k;
    }
    else
    {
        const float k = a > 90.0f ? (a - 90.0f) / 90.0f : 0.0f;
        fResult = fUpperScale + fUpperScale * 2.0f * fSpreadFactor * s * k;
    }
    if (g * fAngleAdjust > 0.0f)
        fResult += g * fAngleAdjust;
    return fResult;
}

bool CBranchNode::ShouldKeepWeld() const
{
    if (HasNodeEdits())
        return true;
    const CNode* pParent = GetNodeParent();
    if (pParent && pParent->IsTargetNode())
        return true;
    return BoolValue(c_nRecSkinWeldingKeepFailed);
}

void CBranchNode::WeldToParent(CNode* pParent)
{
    if (m_pGrowthCache)
        m_pGrowthCache->m_vecFrameStart = m_vecStartPos;
    WeldStart();
    if (m_bWelded && !m_bSubDiv)
        ComputeWeldRing(pParent && pParent->NumChildren() > 15);
    if (!m_bWelded)
        return;
    if (!m_uiFlags.m_bValidPosition && EnumValue(c_nRecSkinType) == c_nSkinTypeSpineOnly)
    {
        m_bWelded = false;
        m_uiFlags.m_bValidPosition = true;
    }
    else if (m_pGrowthCache && m_pWeldData)
        CacheWeldRing();
}

void CBranchNode::ComputeWeldRing(bool bUseRayCaster)
{
    CNode* pParent = GetNodeParent();
    CNode* pWeldParent = pParent ? pParent->GetWeldParent() : nullptr;
    const float R = m_fParentRadiusAtStart;
    if (!pWeldParent || R == 0.0f || m_uiFlags.m_bExtension)
    {
        m_bWelded = false;
        if (!HasNodeEdits())
            ClearBranchData();
        return;
    }
    if (pWeldParent->IsStartNode())
        return ComputeStartNodeWeldRing();
    CNode* pParentWeldParent = pWeldParent->GetWeldParent();
    if ((pParentWeldParent && pParentWeldParent->IsMeshNode()) || BoolValue(c_nRecSkinWeldingForceRayCasts))
        return ComputeMeshWeldRing();

    const ZizVec3 P = m_vecStartPos;
    const ZizMatrix3 M = m_matStart;
    ZizMatrix3 matOrientation(true);
    float fAlignment = 0.0f;
    const float L = ComputeInitialOrientation(matOrientation, fAlignment);
    const float fSquash =
        std::clamp(Value(c_nRecSkinSquashAmount) * Profile(0.0f, c_nRecSkinSquashAmount), 0.0f, 0.99999f);
    const float fSquashTurn = Value(c_nRecSkinSquashRotate) * Profile(0.0f, c_nRecSkinSquashRotate);
    if (L <= 0.0f)
    {
        m_bWelded = false;
        if (!HasNodeEdits())
            Destroy();
        return;
    }

    if (!m_pWeldData)
        m_pWeldData = new SWeldData;
    SWeldData& sWeld = *m_pWeldData;
    sWeld.m_bValid = false;
    SBranchRingJob j;
    j.m_pNode = this;
    j.m_pWeldParent = pWeldParent;
    j.R = R;
    j.p = std::clamp(GetAdjustedPosition(), 0.0f, 1.0f);
    j.m_fAnglePercent = GetAdjustedAngle();
    sWeld.m_bParentHasRadius = R > 0.0f;
    float r = m_bGrowing ? m_fRadius : GetRealRadius();
    if (!m_bShapeOriented)
        r *= RadiusProfile(0.0f);
    j.a = std::clamp(GetRealStartAngle(), 0.0f, 180.0f);
    const float fLean = std::fabs(j.a - 90.0f) / 90.0f;
    sWeld.m_fOutness = fLean * fLean;

    j.m_fSpread = Value(c_nRecSkinWeldingSpreadAmount);
    const float fRingRadius = std::min(R, (1.0f + j.m_fSpread) * r);
    const float fInnerRadius = std::min(R, (1.0f + j.m_fSpread * sWeld.m_fOutness) * r);
    const float fTexScale = Value(c_nRecSkinWeldingBlendTextureScale);
    j.m_fLower = Value(c_nRecSkinWeldingSpreadLowerScale);
    j.m_fUpper = Value(c_nRecSkinWeldingSpreadUpperScale);
    j.m_fAdjust = Value(c_nRecSkinWeldingSpreadStartAngleAdjust);

    const ZizVec3 Y = M.GetAxis(1);
    const ZizVec3 O = P + Y * (5.0f * R);
    const ZizVec3 D = -Y;
    sWeld.m_vecUnweldedStart = P;
    if (bUseRayCaster && pWeldParent->GetWeldParent())
    {
        CNode* pCasterOwner = pWeldParent->GetWeldParent();
        pCasterOwner->RayStartEdit();
        // Without a scene (no ray-tracing device) the parent's own ray test gives the same hits.
        if (pCasterOwner->m_cRayCast.IsStarted() && pCasterOwner->m_cRayCast.HasGeometry())
            j.m_pCaster = &pCasterOwner->m_cRayCast;
    }

    CSkinVertex sCentre;
    ZizVec3 vecHit;
    if (!WeldHit(j.m_pCaster, O, D, &sCentre, nullptr, vecHit))
    {
        sWeld.m_vecFailedRayStart = O;
        sWeld.m_vecFailedRayDir = D;
        m_bWelded = false;
        ReportNewMessage(WeldFailureMessage(j.p));
        if (!HasNodeEdits())
            Destroy();
        return;
    }
    sWeld.m_vecHit = vecHit;
    const float fOffset = std::max(Value(c_nRecSkinWeldingOffset), 0.0001f);
    m_vecStartPos = vecHit - D * (r * fOffset);
    const ZizVec3 Z = M.GetAxis(2);
    if (j.a < 90.0f)
        m_vecStartPos += Z * (2.0f * fOffset * r * (1.0f - j.a / 90.0f));
    else
        m_vecStartPos += Z * (-2.0f * fOffset * r * (j.a - 90.0f) / 90.0f);

    j.m_fRoll = ((Value(c_nRecSkinRoll) * 180.0f + fAlignment) + Value(c_nRecSpineOrientationStartRoll) * 90.0f) *
                c_fWeldDegToRad;
    j.m_bFlipped = m_bFlipped;
    j.n = WeldRingVertexCount(*this, true);
    ResizeWeldRings(sWeld, j.n);

    const float fCircumference = R * c_fCircumferenceInflation * c_fWeldTwoPi;
    const float fParentSize = pWeldParent->GetSize();
    j.m_fRatio = fParentSize > 0.0f ? fCircumference / fParentSize : 0.0f;
    const float fRingFraction = fRingRadius / fCircumference;
    const float fInnerFraction = fInnerRadius / fCircumference;
    const float fBlendFraction = fInnerFraction * 0.25f;

    CNoise cNoise(1, 0.8f);
    ReadWeldFlares(*this, cNoise, j.m_fFlareRadius, j.m_fFlareAngle, j.m_fNoiseScale);
    j.m_pNoise = &cNoise;
    const float cs = std::cos(c_fWeldPi * fSquashTurn + fAlignment * c_fWeldDegToRad);
    j.m_fSquash = fSquash;
    j.m_fSquashAlong = (std::fabs(cs) + cs * cs) * 0.5f;

    bool bFailed = false;
    RunRingPass(j, fRingFraction, ERingStretch::Full, true, sWeld.m_vRing, &sWeld.m_vRingExtras, bFailed);
    RunRingPass(j, fInnerFraction, ERingStretch::AdjustOnly, false, sWeld.m_vInnerRing, nullptr, bFailed);
    RunRingPass(j, fBlendFraction, ERingStretch::None, false, sWeld.m_vBlendRing, nullptr, bFailed);
    if (!bFailed && fTexScale != 1.0f)
        for (CSkinVertex& v : sWeld.m_vBlendRing)
            v.m_vecTexCoord = sCentre.m_vecTexCoord + (v.m_vecTexCoord - sCentre.m_vecTexCoord) * fTexScale;

    if (bFailed)
    {
        m_vecStartPos = P;
        EmptyWeldRings(sWeld);
        m_bWelded = false;
        if (!HasNodeEdits() && !BoolValue(c_nRecSkinWeldingKeepFailed))
            Destroy();
        return;
    }
    UnwrapWeldRingU(sWeld);
    sWeld.m_bValid = true;
}
