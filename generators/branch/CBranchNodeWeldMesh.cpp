// The welds that need no anchor frames: onto a mesh parent, rings are discs round the central hit
// projected onto the surface by rays parallel to the branch; onto the start node, circles on the
// ground plane.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchWeldRing.h"
#include "generators/branch/CBranchNode.h"

#include "ziz/math/ZizRay.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace BranchRec;

namespace
{

// The start radius of a weld: the held radius while growing, else the real one.
float WeldStartRadius(CBranchNode& cNode, bool bWithProfile)
{
    float r = cNode.m_bGrowing ? cNode.m_fRadius : cNode.GetRealRadius();
    if (bWithProfile && !cNode.m_bShapeOriented)
        r *= cNode.RadiusProfile(0.0f);
    return r;
}

// The flare factor of ring fraction t: 1 + radius x noise, or 1 without a flare.
float FlareFactor(const CNoise& cNoise, float fRadius, float fAngle, float fNoiseScale, float t)
{
    if (!(fRadius > 0.0f))
        return 1.0f;
    const float q = c_fWeldTwoPi * (fAngle + t);
    return 1.0f +
           fRadius * cNoise.GetAmplitude() * cNoise.GetNoise(fNoiseScale * std::cos(q), fNoiseScale * std::sin(q));
}

// What one pass of the mesh weld shares.
struct SMeshRingJob
{
    CBranchNode* m_pNode = nullptr;
    CNode* m_pWeldParent = nullptr;
    const CNoise* m_pNoise = nullptr;
    ZizMatrix3 M1;
    ZizVec3 H;
    ZizVec3 D1;
    ZizVec3 m_vecSquashAxis;
    float m_fSquash = 0.0f;
    float N = 0.0f;
    float m_fRoll = 0.0f;
    float m_fFlareRadius = 0.0f;
    float m_fFlareAngle = 0.0f;
    float m_fNoiseScale = 0.0f;
    float m_fLower = 0.0f;
    float m_fUpper = 0.0f;
    float m_fLimit = 0.0f; // farthest a hit may lie from the centre
    float r = 0.0f;
    int n = 0;
    ZizVec3 m_vecLastRayStart;
};

// One disc pass; false at the first vertex that finds no surface near the centre.
bool RunMeshRing(SMeshRingJob& j, float fRadius, bool bSideStretch, std::vector<CSkinVertex>& vRing,
                 std::vector<CSkinVertexExtra>* pExtras)
{
    CSkinVertexExtra sScratch;
    for (int i = 0; i < j.n; ++i)
    {
        const float t = j.n > 1 ? static_cast<float>(i) / static_cast<float>(j.n - 1) : 0.0f;
        const float fPhi = c_fWeldTwoPi * t + j.m_fRoll;
        const float b = FlareFactor(*j.m_pNoise, j.m_fFlareRadius, j.m_fFlareAngle, j.m_fNoiseScale, t);
        float k = 1.0f;
        if (bSideStretch)
        {
            const float c = std::sin(fPhi + c_fWeldPi * 0.5f);
            k = 1.0f + std::fabs(c * c * c) * (c < 0.0f ? j.m_fLower : j.m_fUpper);
        }
        ZizMatrix3 M2 = j.M1;
        M2.RotateY(90.0f - 360.0f * t);
        ZizVec3 vecPoint = j.H + M2.GetAxis(2) * (b * fRadius * k);
        if (j.m_fSquash > 0.0f)
        {
            const ZizVec3 X = j.H + j.m_vecSquashAxis * (vecPoint - j.H).Dot(j.m_vecSquashAxis);
            vecPoint += (X - vecPoint) * j.m_fSquash;
        }
        j.m_vecLastRayStart = vecPoint - j.D1 * j.N;
        CSkinVertex& sVertex = vRing[static_cast<size_t>(i)];
        CSkinVertexExtra& sExtra = pExtras ? (*pExtras)[static_cast<size_t>(i)] : sScratch;
        int nOut = 0;
        if (!j.m_pWeldParent->RayIntersects(ZizRay(j.m_vecLastRayStart, j.D1), 0.0f, sVertex, sExtra,
                                            j.m_pNode->m_uiSeedId, 15.0f * j.r, j.m_pNode->m_pWeldHints, nOut))
            return false;
        if (sVertex.m_vecPosition.DistanceTo(j.H) > j.m_fLimit)
            return false;
    }
    return true;
}

// The start angle the mesh and ground welds read, in degrees.
float WeldStartAngle(const CBranchNode& cNode)
{
    if (cNode.m_uiFlags.m_bExtension)
        return 0.0f;
    return cNode.GetRealStartAngle();
}

// The heading of the ring on the ground: the signed angle from the world X axis to the branch's
// X axis flattened onto the ground and turned back.
float GroundHeading(const ZizMatrix3& M0)
{
    const ZizVec3 v = M0.GetAxis(0);
    ZizVec3 w = v.Cross(ZizVec3::kUnitZ).Cross(ZizVec3::kUnitZ);
    if (w.Length() == 0.0f)
        return 0.0f;
    w.Normalize();
    const float c = ZizVec3::kUnitX.Dot(w);
    float h = 0.0f;
    if (c >= 1.0f)
        h = 0.0f;
    else if (c <= -1.0f)
        h = 180.0f;
    else
        h = std::acos(c) / c_fWeldDegToRad;
    if (h < 0.001f)
        return 0.0f;
    ZizMatrix3 cPlus(true), cMinus(true);
    cPlus.Rotate(ZizVec3::kUnitZ, h);
    cMinus.Rotate(ZizVec3::kUnitZ, -h);
    const ZizVec3 vecPlus = cPlus * ZizVec3::kUnitX;
    const ZizVec3 vecMinus = cMinus * ZizVec3::kUnitX;
    return vecMinus.AngleTo(w) > vecPlus.AngleTo(w) ? h : -h;
}

} // namespace

void CBranchNode::ComputeMeshWeldRing()
{
    CNode* pParent = GetNodeParent();
    CNode* pWeldParent = pParent ? pParent->GetWeldParent() : nullptr;
    if (!pWeldParent)
        return;
    const ZizVec3 P = m_vecStartPos;
    // The orientation is taken in the world, from the start frame, so that the weld rays follow
    // the branch whatever frame its parent hands it.
    ZizMatrix3 M0 = m_matStart;
    float fUnused = 0.0f;
    const float L = ComputeInitialOrientation(M0, fUnused);
    if (L <= 0.0f)
    {
        m_bWelded = false;
        if (!ShouldKeepWeld())
            Destroy();
        return;
    }
    if (!m_pWeldData)
        m_pWeldData = new SWeldData;
    SWeldData& sWeld = *m_pWeldData;
    SMeshRingJob j;
    j.m_pNode = this;
    j.m_pWeldParent = pWeldParent;
    j.r = WeldStartRadius(*this, true);
    const float fLargest = 10.0f * j.r;
    sWeld.m_bParentHasRadius = fLargest > 0.0f;
    if (m_uiFlags.m_bExtension)
        sWeld.m_fOutness = 1.0f;
    else
    {
        const float a = WeldStartAngle(*this);
        const float g = std::fabs(a - 90.0f) / 90.0f;
        sWeld.m_fOutness = a > 0.0f && a < 180.0f ? g * g : 1.0f;
    }
    sWeld.m_bValid = true;

    const float h = Value(c_nRecSkinWeldingSpreadAmount) * j.r;
    const float fRingRadius = std::min(fLargest, j.r + h);
    const float fInnerRadius = std::min(fLargest, j.r + h * 0.5f);
    const float fBlendRadius = std::min(fLargest, j.r + h * 0.25f) * Value(c_nRecSkinWeldingBlendTextureScale);

    j.M1 = M0;
    j.M1.RotateX(-90.0f);
    j.D1 = j.M1.GetAxis(1);
    const ZizVec3 O = P - j.D1 * (50.0f * j.r);
    j.m_fLower = Value(c_nRecSkinWeldingSpreadLowerScale);
    j.m_fUpper = Value(c_nRecSkinWeldingSpreadUpperScale);
    sWeld.m_vecUnweldedStart = P;

    CSkinVertex sCentre;
    CSkinVertexExtra sCentreExtra;
    int nOut = 0;
    if (!pWeldParent->RayIntersects(ZizRay(O, j.D1), 0.0f, sCentre, sCentreExtra, m_uiSeedId, FLT_MAX, m_pWeldHints,
                                    nOut))
    {
        m_bWelded = false;
        sWeld.m_vecFailedRayStart = O;
        sWeld.m_vecFailedRayDir = j.D1;
        ReportNewMessage(MeshWeldFailureMessage());
        if (!ShouldKeepWeld())
            Destroy();
        return;
    }
    j.H = sCentre.m_vecPosition;
    sWeld.m_vecHit = j.H;
    j.N = j.r * std::max(2.0f * Value(c_nRecSkinWeldingOffset), 0.0001f);
    m_vecStartPos = j.H - j.D1 * j.N;
    j.m_fRoll = Value(c_nRecSkinRoll) * 180.0f * c_fWeldDegToRad;

    j.n = WeldRingVertexCount(*this, true);
    ResizeWeldRings(sWeld, j.n);
    CNoise cNoise(1, 0.8f);
    ReadWeldFlares(*this, cNoise, j.m_fFlareRadius, j.m_fFlareAngle, j.m_fNoiseScale);
    j.m_pNoise = &cNoise;
    j.m_fSquash = std::clamp(Value(c_nRecSkinSquashAmount) * Profile(0.0f, c_nRecSkinSquashAmount), 0.0f, 0.99999f);
    if (j.m_fSquash > 0.0f)
    {
        ZizMatrix3 S = j.M1;
        S.RotateY(-(Value(c_nRecSkinSquashRotate) * Profile(0.0f, c_nRecSkinSquashRotate) * 180.0f));
        j.m_vecSquashAxis = S.GetAxis(0).Normalized();
    }
    if (j.n < 1)
        return;
    j.m_fLimit = j.N + fRingRadius;
    if (RunMeshRing(j, fRingRadius, true, sWeld.m_vRing, &sWeld.m_vRingExtras) &&
        RunMeshRing(j, fInnerRadius, false, sWeld.m_vInnerRing, nullptr) &&
        RunMeshRing(j, fBlendRadius, false, sWeld.m_vBlendRing, nullptr))
        return;
    ReportNewMessage(MeshWeldFailureMessage());
    m_vecStartPos = P;
    EmptyWeldRings(sWeld);
    m_bWelded = false;
    sWeld.m_vecFailedRayStart = j.m_vecLastRayStart;
    sWeld.m_vecFailedRayDir = j.D1;
    if (!ShouldKeepWeld())
        Destroy();
}

void CBranchNode::ComputeStartNodeWeldRing()
{
    ZizMatrix3 M0 = m_matStart;
    float fUnused = 0.0f;
    if (ComputeInitialOrientation(M0, fUnused) <= 0.0f)
    {
        m_bWelded = false;
        Destroy();
        return;
    }
    if (!m_pWeldData)
        m_pWeldData = new SWeldData;
    SWeldData& sWeld = *m_pWeldData;
    sWeld.m_bParentHasRadius = false;
    sWeld.m_bValid = false;
    const float r = WeldStartRadius(*this, false);
    const float a = std::clamp(WeldStartAngle(*this), 0.0f, 180.0f);
    sWeld.m_fOutness = std::fabs(a - 90.0f) / 90.0f;
    const float fSpread = Value(c_nRecSkinWeldingSpreadAmount);
    ZizVec3 P = m_vecStartPos;
    sWeld.m_vecHit = P;

    const float fOff = std::max(Value(c_nRecSkinWeldingOffset), 0.0001f) * r;
    P.z += fOff;
    const ZizVec3 Z = m_matStart.GetAxis(2);
    P += Z * (a < 90.0f ? fOff * (1.0f - a / 90.0f) : fOff * (a - 90.0f) / 90.0f);
    m_vecStartPos = P;
    const float fBase = r + fSpread * P.z;
    const float fRingRadius = fBase * (1.0f + fSpread);
    const float fInnerRadius = r * (1.0f + fSpread);
    const float fBlendRadius = fBase;
    const float fRoll = (Value(c_nRecSkinRoll) * 180.0f + GroundHeading(M0)) * c_fWeldDegToRad;

    int n = ComputeMasterSegments(0.0f, 0);
    STexCoordValues sValues;
    FillBaseTexCoordValues(sValues);
    n = UvAdjustSegments(n, sValues);
    ResizeWeldRings(sWeld, n);

    CNoise cNoise(1, 0.8f);
    float fFlareRadius = Value(c_nRecDisplacementFlaresRadius);
    const float fFlareAngle = Value(c_nRecDisplacementFlaresAngle);
    float fNoiseScale = 0.0f, fPinch = 0.0f;
    if (fFlareRadius != 0.0f)
    {
        fNoiseScale = Value(c_nRecDisplacementFlaresNoiseScale);
        fPinch = Value(c_nRecDisplacementFlaresPinch);
        if (Value(c_nRecDisplacementFlaresHeight) == 0.0f)
            fFlareRadius = 0.0f;
        else
            cNoise.SetSeed(IntValue(c_nRecDisplacementFlaresSeed));
    }
    if (fFlareRadius == 0.0f)
        fNoiseScale = fPinch = 0.0f;
    if (n < 1)
        return;
    const float fPinchBase =
        fFlareRadius > 0.0f ? 0.5f - 0.5f * Profile(0.0f, c_nRecDisplacementFlaresPinch) * fPinch : 0.0f;
    for (int i = 0; i < n; ++i)
    {
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        const float fTheta = c_fWeldTwoPi * t + fRoll;
        float fNoise = 0.0f;
        if (fFlareRadius > 0.0f)
        {
            const float q = c_fWeldTwoPi * (t + fFlareAngle);
            fNoise = fPinchBase + 0.5f * cNoise.GetAmplitude() *
                                      cNoise.GetNoise(fNoiseScale * std::cos(q), fNoiseScale * std::sin(q)) *
                                      (1.0f - fPinchBase);
        }
        const float afRadius[3] = {(1.0f + fFlareRadius * fNoise) * fRingRadius,
                                   (1.0f + 0.5f * fFlareRadius * fNoise) * fInnerRadius, fBlendRadius};
        std::vector<CSkinVertex>* apRings[3] = {&sWeld.m_vRing, &sWeld.m_vInnerRing, &sWeld.m_vBlendRing};
        for (int k = 0; k < 3; ++k)
        {
            CSkinVertex& v = (*apRings[k])[static_cast<size_t>(i)];
            CSkinVertex::SetDefaultValues(&v);
            v.m_vecPosition = ZizVec3(P.x + std::cos(fTheta) * afRadius[k], P.y + std::sin(fTheta) * afRadius[k], 0.0f);
        }
        CSkinVertexExtra::SetDefaultValues(&sWeld.m_vRingExtras[static_cast<size_t>(i)]);
    }
}
