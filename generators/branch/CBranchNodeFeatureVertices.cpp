// The vertices of a feature skin: every point of the unrolled plane evaluated on the branch
// surface with the same shaping as the ring vertices, then the normals.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchRingSpot.h"
#include "generators/branch/BranchSpineSample.h"
#include "generators/branch/CBranchNode.h"
#include "model/tree/CTreeModel.h"
#include "view/CVertexEditor.h"
#include "ziz/math/ZizPlane.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

constexpr float c_fTwoPi = 6.2831854820251465f;
constexpr EMessage c_eVertexEditsLost = static_cast<EMessage>(104);
// A match vector whose first component is this low marks a vertex its stitch parent missed.
constexpr float c_fFailedMatch = -1000.0f;

// What every vertex of the evaluation reads, gathered once per LOD.
struct SFeaturePass
{
    const std::vector<CSpineVertex>* pSamples = nullptr;
    const CSkin* pRingSkin = nullptr;
    float a = 1.0f;
    float fRoll = 0.0f;
    float q = 0.0f;
    float fSquashTurn = 0.0f;
    float fBlendPercent = 0.0f;
    bool bWeldBlend = false;
    CBranchNode::SFlareRec sFlares;
    CBranchNode::SShapeNoiseRec sNoise;
    CBranchNode::SDisplacementRec sDisplacement;
    std::vector<CSpineVertex>* pExtensionSpine = nullptr;
    CSkin* pExtensionSkin = nullptr;
    // The stitch parent and its loop, when the parent is snapped and has a loop for the LOD.
    CNode* pSnap = nullptr;
    std::vector<CSkinVertex> vLoop;
    std::vector<ZizVec3> vMatches;
    float fLength = 1.0f;
    Verdelune::EWindMode eWind = Verdelune::VFX;
};

// The spine segment holding spine percent y: its lower sample and the fraction within it.
bool FindSegment(const std::vector<CSpineVertex>& S, float y, size_t& j, float& fLambda)
{
    for (size_t k = 0; k + 1 < S.size(); ++k)
    {
        const float tj = S[k].GetPercent(), tk = S[k + 1].GetPercent();
        if (tj <= y && y <= tk)
        {
            j = k;
            fLambda = tj == tk ? 1.0f : (y - tj) / (tk - tj);
            return true;
        }
    }
    return false;
}

// The frame between two spine samples: sample j's frame turned towards sample j + 1's Z axis by
// the fraction l, then turned about its own Z axis to the vertex's angle round the branch.
ZizMatrix3 InterpolatedFrame(const CSpineVertex& sj, const CSpineVertex& sk, float l, float u)
{
    ZizMatrix3 F = sj.m_matFrame;
    const ZizVec3 Zj = sj.m_matFrame.GetAxis(2), Zk = sk.m_matFrame.GetAxis(2);
    const float fDot = Zj.Normalized().Dot(Zk.Normalized());
    const float fAngle = fDot <= -1.0f ? 180.0f : fDot >= 1.0f ? 0.0f : std::acos(fDot) * 57.29578f;
    if (fAngle > 0.001f)
        F.Rotate(Zj.Cross(Zk).Normalized(), l * fAngle);
    F.RotateZ(360.0f * u);
    return F;
}

// A normal moved by hand or towards a match gets its tangent frame rebuilt round it.
void Reorthonormalise(CSkinVertex& v)
{
    v.m_vecNormal = v.m_vecNormal.Normalized();
    v.m_vecBinormal = v.m_vecNormal.Cross(v.m_vecTangent).Normalized();
    v.m_vecTangent = v.m_vecBinormal.Cross(v.m_vecNormal).Normalized();
}

ZizVec3 PerpendicularFoot(const ZizVec3& p, const ZizVec3& a, const ZizVec3& b)
{
    const ZizVec3 d = b - a;
    const float fLength = d.Dot(d);
    return fLength > 0.0f ? a + d * ((p - a).Dot(d) / fLength) : a;
}

// A vertex near a stitch parent is pulled onto the parent's surface by the stitch's falloff; the
// first loop-size + 1 vertices close exactly onto the parent's loop.
void SnapFeatureVertex(SFeaturePass& p, size_t i, const ZizVec3& c, const ZizVec3& vecAcross, const ZizVec3& Z,
                       float fDistance, CSkinVertex& v)
{
    const float w = p.pSnap->SnapGetFalloff(fDistance);
    if (w > 0.0f)
    {
        const float d = p.pSnap->SnapMatch(c, vecAcross, -Z, p.vMatches[i]);
        if (d > 0.0f)
            v.m_vecPosition += (c + vecAcross * d - v.m_vecPosition) * w;
        else
            p.vMatches[i].x = c_fFailedMatch;
    }
    const size_t nLoop = p.vLoop.size();
    if (i <= nLoop)
        v.m_vecPosition = p.vLoop[i == nLoop ? 0 : i].m_vecPosition;
}

// The loop vertices take the parent's normals; the others lean towards the surface normal their
// match found, by the stitch's falloff.
void SnapFeatureNormals(const SFeaturePass& p, const std::vector<double>& vPoints, CSkin& cSkin)
{
    const size_t nLoop = p.vLoop.size();
    const size_t N = vPoints.size() / 2;
    for (size_t i = 0; i < N; ++i)
    {
        CSkinVertex& v = cSkin.m_pVertices[i];
        if (i <= nLoop)
            v.m_vecNormal = p.vLoop[i == nLoop ? 0 : i].m_vecNormal;
        else
        {
            const float w = p.pSnap->SnapGetFalloff(static_cast<float>(vPoints[2 * i + 1]) * p.fLength);
            if (!(w > 0.0f) || !(p.vMatches[i].x > -500.0f))
                continue;
            v.m_vecNormal += (p.vMatches[i] - v.m_vecNormal) * w;
        }
        Reorthonormalise(v);
    }
}

} // namespace

void CBranchNode::ComputeFeatureVertices(SLod& sLod, int nLod, const CSkin& cRingSkin,
                                         const std::vector<double>& vPoints, float fAspect)
{
    const std::vector<CSpineVertex>& S = sLod.m_vSpineSamples;
    CSkin& cSkin = sLod.m_cSkin;
    SFeaturePass p;
    p.pSamples = &S;
    p.pRingSkin = &cRingSkin;
    p.a = fAspect;
    p.fLength = m_fLength > 0.0f ? m_fLength : m_fSpineLength;
    p.fRoll = Value(c_nRecSkinRoll) * 180.0f;
    p.q = std::min(Value(c_nRecSkinSquashAmount), 0.999f);
    p.fSquashTurn = Value(c_nRecSkinSquashRotate) * 180.0f;
    p.eWind = CurrentHostWindMode();
    PrepareForFlares(p.sFlares);
    PrepareForShapeNoise(p.sNoise);
    const bool bExtension = m_uiFlags.m_bExtension;
    PrepareForDisplacement(p.sDisplacement, bExtension, true);
    if (bExtension)
        ExtensionParentSpine(p.pExtensionSpine, p.pExtensionSkin);
    const int nWeldSamples = m_pWeldData ? m_pWeldData->m_nNumWeldSamples : 0;
    p.bWeldBlend = m_bWelded && m_pWeldData && !m_pWeldData->m_vInnerRing.empty() && nWeldSamples > 0 &&
                   static_cast<size_t>(nWeldSamples) + 1 < S.size();
    p.fBlendPercent = p.bWeldBlend ? S[static_cast<size_t>(nWeldSamples)].GetPercent() : 0.0f;
    const size_t N = vPoints.size() / 2;
    std::vector<size_t> vSegments(N, 0);
    const float fLastPercent = S.empty() ? 1.0f : S.back().GetPercent();
    const float fFirstDistance = S.empty() ? 0.0f : S.front().GetLength();
    if (CNode* pParent = GetNodeParent(); pParent && pParent->IsSnapped())
    {
        pParent->SnapGetLoop(nLod, p.vLoop);
        if (!p.vLoop.empty())
        {
            p.pSnap = pParent;
            pParent->SnapStartMatching();
            p.vMatches.assign(N, ZizVec3());
        }
    }

    for (size_t i = 0; i < N; ++i)
    {
        CSkinVertex& v = cSkin.m_pVertices[i];
        CSkinVertexExtra& e = cSkin.m_pVertexExtras[i];
        CSkinVertex::SetDefaultValues(&v);
        CSkinVertexExtra::SetDefaultValues(&e);
        const float u = static_cast<float>(vPoints[2 * i]) / p.a;
        const float y = static_cast<float>(vPoints[2 * i + 1]);
        e.m_vecAux = ZizVec2(u, u);
        e.m_vecAux3 = ZizVec2(y, y);
        e.m_vecAux4 = ZizVec2(fLastPercent != 0.0f ? y / fLastPercent : 0.0f, 0.0f);
        size_t j = 0;
        float l = 0.0f;
        if (!FindSegment(S, y, j, l))
            continue;
        vSegments[i] = j;
        const CSpineVertex& sj = S[j];
        const CSpineVertex& sk = S[j + 1];
        const ZizVec3 c = sj.m_vecPosition + (sk.m_vecPosition - sj.m_vecPosition) * l;
        e.m_vecSpinePosition = c;
        e.m_vecRestPosition = c;
        const float t = sj.GetPercent() + (sk.GetPercent() - sj.GetPercent()) * l;
        e.m_vecAux3.y = t;
        const float rho0 = sj.GetRadius() + (sk.GetRadius() - sj.GetRadius()) * l;
        v.m_sBranchWindData = sj.m_sBranchWindData;
        float rho = m_bGrowing ? rho0 * m_fGrowthRadiusScale : rho0;

        ZizMatrix3 Fj = sj.m_matFrame, Fk = sk.m_matFrame;
        const float fTurn = p.fRoll + 360.0f * u;
        if (fTurn != 0.0f)
        {
            Fj.RotateZ(fTurn);
            Fk.RotateZ(fTurn);
        }
        if (p.sFlares.m_fRadius != 0.0f)
        {
            const float h = p.sFlares.m_fHeight != 0.0f ? std::min(t / p.sFlares.m_fHeight, 1.0f) : 0.0f;
            const float fPhi = c_fTwoPi * (u + p.sFlares.m_fAngle);
            const float b = -0.5f * p.sFlares.m_fPinch * Profile(h, c_nRecDisplacementFlaresPinch) + 0.5f;
            const float sigma = p.sFlares.m_fNoiseScale;
            const float n = p.sFlares.m_cNoise.GetNoise(sigma * std::cos(fPhi), sigma * std::sin(fPhi));
            const float b2 = n * p.sFlares.m_cNoise.GetAmplitude() * 0.5f * (1.0f - b) + b;
            rho = Profile(h, c_nRecDisplacementFlaresHeight) * b2 * p.sFlares.m_fRadius * rho * (1.0f - h) + rho;
        }
        if (p.sNoise.m_fAmount != 0.0f)
        {
            const float theta = t * p.sNoise.m_fTwist + c_fTwoPi * u;
            const float n =
                p.sNoise.m_cNoise.GetNoise(p.sNoise.m_fScale * std::cos(theta), p.sNoise.m_fScale * std::sin(theta));
            rho += Profile(t, c_nRecDisplacementShapeAmount) * (n * p.sNoise.m_cNoise.GetAmplitude() + 0.39f) *
                   p.sNoise.m_fAmount * rho0;
        }
        v.m_vecPosition = c + (Fj.GetAxis(0) * (1.0f - l) + Fk.GetAxis(0) * l) * rho;
        if (p.q > 0.0f)
        {
            ZizMatrix3 M = sj.m_matFrame;
            M.RotateZ(p.fSquashTurn * Profile(t, c_nRecSkinSquashRotate));
            const ZizVec3 p1 = c + M.GetAxis(0);
            if (!(p1 == c))
                v.m_vecPosition += (PerpendicularFoot(v.m_vecPosition, c, p1) - v.m_vecPosition) * p.q *
                                   Profile(t, c_nRecSkinSquashAmount);
        }

        // Texture coordinates from the ring of the segment's lower sample.
        const float fUFirst = cRingSkin.m_pVertices[sj.m_uiRingStart].m_vecTexCoord.x;
        const float fULast =
            cRingSkin.m_pVertices[sj.m_uiRingStart + static_cast<uint32_t>(std::max(0, sj.m_nRingVertices - 1))]
                .m_vecTexCoord.x;
        const float uu = m_uiFlags.m_bChainedExtension ? 1.0f - u : u;
        v.m_vecTexCoord = ZizVec2(fUFirst + (fULast - fUFirst) * uu,
                                  BranchSample::GetV(sj) + (BranchSample::GetV(sk) - BranchSample::GetV(sj)) * l);

        if (p.bWeldBlend && t < p.fBlendPercent)
        {
            const float s = t / p.fBlendPercent;
            const float k = 1.0f - Profile(s, c_nRecSkinWeldingSpreadAmount);
            CSkinVertex v0, v1, v2;
            CSkinVertexExtra e0, e1, e2;
            const int B = nWeldSamples;
            if (FindVertexByPercent(sLod, u, 0, v0, e0, &cRingSkin) &&
                FindVertexByPercent(sLod, u, B, v1, e1, &cRingSkin) &&
                FindVertexByPercent(sLod, u, B + 1, v2, e2, &cRingSkin))
            {
                // The inner ring: the weld's second ring, without spread stretching.
                const CSkinVertex w = RingSpotAt(m_pWeldData->m_vInnerRing, u, p.eWind);
                const ZizVec3 a0 = v0.m_vecPosition + (v1.m_vecPosition - v0.m_vecPosition) * s;
                const ZizVec3 a1 = w.m_vecPosition + (v1.m_vecPosition - w.m_vecPosition) * s;
                v.m_vecPosition = a0 + (a1 - a0) * k;
                const ZizVec3 P = PerpendicularFoot(v.m_vecPosition, v2.m_vecPosition, v1.m_vecPosition);
                const float sigma = 1.0f / (1.0f + std::exp(-(12.0f * k - 6.0f)));
                v.m_vecPosition += (P - v.m_vecPosition) * sigma * m_pWeldData->m_fOutness;
            }
        }
        const float fDistance = sj.GetLength() + (sk.GetLength() - sj.GetLength()) * l;
        SDisplacementLocalRec sLocal;
        sLocal.m_vecCentre = c;
        sLocal.m_fPercent = t;
        sLocal.m_fDistance = fDistance - fFirstDistance;
        sLocal.m_fRingFraction = u;
        sLocal.m_bWelded = p.bWeldBlend && t < p.fBlendPercent;
        sLocal.m_fWeldFactor = sLocal.m_bWelded ? t / p.fBlendPercent : 1.0f;
        sLocal.m_vecDirection = sj.m_matFrame.GetAxis(2);
        DisplaceVertex(v, p.sDisplacement, sLocal, m_pFreeHand, p.pExtensionSpine, p.pExtensionSkin, bExtension, -1);
        CSpineVertex sLower = sj, sUpper = sk;
        ColorVertex(v, &sLower, &sUpper, l, u, t);
        if (p.pSnap)
            SnapFeatureVertex(p, i, c, InterpolatedFrame(sj, sk, l, u).GetAxis(0), sj.m_matFrame.GetAxis(2), fDistance,
                              v);
        v.m_vecLodPosition = v.m_vecPosition;
    }

    cSkin.SmoothNormalsNoSeams(1.0f, false);
    if (p.pSnap && p.pSnap->IsSnapped() && N > 0)
        SnapFeatureNormals(p, vPoints, cSkin);
    if (CVertexEditor* pEditor = GetVertexEditor(0, nLod, false))
    {
        if (pEditor->InitFromSkin(this, &cSkin, 0, nLod, nullptr, -1))
            ReportNewMessage(c_eVertexEditsLost);
        pEditor->ApplyEditsToSkin();
        cSkin.SmoothNormals(1.0f, false);
        pEditor->ApplyRotateEditsToSkin();
    }

    // Light seam reduction and the weld lighting bend normals towards the spine and the weld.
    const float fSeam = 1.0f - Value(c_nRecSkinLightSeamReduction);
    for (size_t i = 0; i < N && !S.empty(); ++i)
    {
        CSkinVertex& v = cSkin.m_pVertices[i];
        const float y = static_cast<float>(vPoints[2 * i + 1]);
        const float f = Profile(y, c_nRecSkinLightSeamReduction);
        const ZizVec3 Z = S[vSegments[i]].m_matFrame.GetAxis(2);
        v.m_vecNormal = Z + (v.m_vecNormal - Z) * (((1.0f - fSeam) * y + fSeam) * f);
        if (m_bWelded && m_pWeldData && !m_pWeldData->m_vRing.empty())
        {
            const CSkinVertex w = RingSpotAt(m_pWeldData->m_vRing, static_cast<float>(vPoints[2 * i]) / p.a, p.eWind);
            const float z = p.fBlendPercent > 0.0f ? std::clamp(y / p.fBlendPercent, 0.0f, 1.0f) : y;
            const float b = std::clamp(Profile(z, c_nRecSkinWeldingBlendLighting), 0.0f, 0.99999f);
            v.m_vecNormal = v.m_vecNormal + (w.m_vecNormal - v.m_vecNormal) * b;
        }
    }

    // An extension's normals lean out from its start so that it meets its parent without a crease.
    const float fSmooth = Value(c_nRecExtensionsSkinNormalSmooth);
    if (m_uiFlags.m_bExtension && fSmooth != 0.0f && N >= 2)
    {
        const ZizVec3 Z = m_matStart.GetAxis(2).Normalized();
        for (size_t i = 1; i < N; ++i)
        {
            CSkinVertex& v = cSkin.m_pVertices[i];
            const ZizVec3 vecOnPlane = v.m_vecPosition - Z * Z.Dot(v.m_vecPosition - m_vecStartPos);
            const ZizVec3 r = (vecOnPlane - m_vecStartPos).Normalized();
            const float f =
                std::clamp(Profile(static_cast<float>(vPoints[2 * i + 1]), c_nRecExtensionsSkinNormalSmooth) * fSmooth,
                           0.0f, 1.0f);
            v.m_vecNormal =
                (v.m_vecNormal + (r - v.m_vecNormal) * ((v.m_vecNormal.Dot(r) + 1.0f) * 0.5f * f)).Normalized();
        }
    }
}
