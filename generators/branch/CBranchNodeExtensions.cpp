// Extensions: how many spots a branch end offers, the two-way split of the skin into side tubes
// with their spot spines, shaping an extension against its parent, outward normal smoothing and
// sampling a point on a ring.
#include "data/MessageCatalogue.h"
#include "generators/branch/BranchParallel.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "ziz/curves/CRandom.h"
#include "ziz/math/ZizRay.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace BranchRec;

namespace
{

constexpr EMessage c_eSplitOneTile = static_cast<EMessage>(26);
constexpr EMessage c_eSplitSubD = static_cast<EMessage>(27);
constexpr float c_fPi = 3.14159265f;

ZizVec3 Normalized(const ZizVec3& v)
{
    const float f = v.Length();
    return f > 0.0f ? v / f : v;
}

// Values of one split that do not change from sample to sample.
struct SSplit
{
    int T = 1;
    int t1 = 1;
    float f1 = 0.5f, f2 = 0.5f;
    float g = 0.5f;
    float fAlpha = 0.0f;
    float fTheta = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;
    float fInner = 0.0f, fOuter = 1.0f;
    float q = 0.0f;
    float e1 = 1.0f, e2 = 1.0f;
    bool bReversed = false;
};

// Moves ring vertex uiIndex toward its target on a side circle and pushes the side's meeting
// points forward along the spine.
void BlendToward(CSkinVertex& sVertex, const ZizVec3& vecTarget, float w, float fInner, float fOuter, const ZizVec3& Z,
                 float fPush, float tau)
{
    ZizVec3& p = sVertex.m_vecPosition;
    p += (vecTarget - p) * (fOuter + (fInner - fOuter) * w);
    p += Z * fPush * (w * w * w * tau);
    sVertex.m_vecLodPosition = p;
}

float SideWeight(float u)
{
    return u < 0.5f ? 1.0f - 2.0f * u : 2.0f * (u - 0.5f);
}

} // namespace

void CBranchNode::ComputeNumExtensionSpots(const STexCoordValues& sValues)
{
    m_nNumExtensionSpots = 1;
    if (m_bBroken || m_bTrimmed)
        return;
    const float c = Value(c_nRecSkinSplitsChance);
    if (c == 0.0f)
        return;
    const uint32_t uiSeed = static_cast<uint32_t>(IntValue(c_nRecSkinSplitsSeed));
    const float r = CRandom::m_pTable[uiSeed % 9999u + 1u];
    if (c > r)
        m_nNumExtensionSpots = 2;
    if (sValues.m_fUTiles < 2.0f && c > 0.0f)
    {
        ReportNewMessage(c_eSplitOneTile);
        m_nNumExtensionSpots = 1;
    }
    if (m_bSubDiv)
    {
        ReportNewMessage(c_eSplitSubD);
        m_nNumExtensionSpots = 1;
    }
}

int CBranchNode::GetNumExtensionSpots() const
{
    return m_sLod.m_pExtensionSpines ? m_nNumExtensionSpots : 1;
}

int CBranchNode::SplitSideTiles(int T, float& b)
{
    int t1 = static_cast<int>(b * static_cast<float>(T) + 0.5f);
    if (t1 <= 0)
    {
        t1 = 1;
        b = std::max(b, 0.5f / static_cast<float>(T));
    }
    if (t1 >= T)
    {
        t1 = T - 1;
        b = std::min(b, 1.0f - 0.5f / static_cast<float>(T));
    }
    return t1;
}

void CBranchNode::ComputeTwoExtensionSpots(SLod& sLod, const STexCoordValues& sValues)
{
    SSplit s;
    float b = Value(c_nRecSkinSplitsBalance);
    s.s1 = Value(c_nRecSkinSplitsSpread1);
    s.s2 = Value(c_nRecSkinSplitsSpread2);
    const float a = (s.s1 + s.s2) * 0.5f;
    const float k = 10.0f * Value(c_nRecSkinSplitsSmoothInner);
    const float m = 10.0f * (0.9f * Value(c_nRecSkinSplitsSmoothOuter) + 0.1f);
    s.fInner = k + 2.0f * k * a;
    s.fOuter = std::max(1.0f, m - 0.85f * m * a);
    s.q = 0.5f * a;
    s.e1 = 1.0f + Value(c_nRecSkinSplitsExpandSide1);
    s.e2 = 1.0f + Value(c_nRecSkinSplitsExpandSide2);
    s.T = std::max(1, static_cast<int>(sValues.m_fUTiles + 0.5f));
    s.t1 = SplitSideTiles(s.T, b);
    s.f1 = b;
    s.f2 = 1.0f - b;
    m_bSplitSide1Smaller = s.f1 <= s.f2;
    const float fSum = s.f1 + s.f2 != 0.0f ? s.f1 + s.f2 : 1.0f;
    s.g = s.f2 / fSum;
    s.fAlpha = static_cast<float>(s.t1) * 360.0f / static_cast<float>(s.T) * 0.5f;
    s.bReversed = m_uiFlags.m_bExtension && m_uiFlags.m_bChainedExtension;

    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    delete[] sLod.m_pExtensionSpines;
    sLod.m_pExtensionSpines = new std::vector<CSpineVertex>[2];
    const size_t n = vSamples.size();
    if (n == 0)
        return;
    s.fTheta = -m_fLength * Value(c_nRecSpineShapeTwist);
    if (vSamples.front().GetRadius() != 0.0f)
        s.fTheta *= vSamples.back().GetRadius() / vSamples.front().GetRadius();

    CSkin& cSkin = sLod.m_cSkin;
    for (size_t i = 0; i < n; ++i)
    {
        const CSpineVertex& v = vSamples[i];
        const int c = v.m_nRingVertices;
        const uint32_t f = v.m_uiRingStart;
        // A ring with fewer vertices than tiles would give side 1 no edge at all.
        const int k1 = std::min(std::max(1, (c / s.T) * s.t1), c - 1);
        const float tau = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        const float fInner = std::pow(tau, s.fInner), fOuter = std::pow(tau, s.fOuter);
        const float d = i + 1 < n ? vSamples[i + 1].GetLength() - v.GetLength() : 0.0f;
        const float fPush = d * s.q * tau;
        const ZizVec3 p = v.m_vecPosition;
        const ZizVec3 Z = v.m_matFrame.GetAxis(2);
        const float r = v.GetRadius();

        ZizMatrix3 F1 = v.m_matFrame;
        F1.RotateZ(s.fAlpha);
        const ZizVec3 C = p + F1.GetAxis(0) * (r * (2.0f * s.g - 1.0f));
        F1.RotateY(45.0f * s.s1);
        F1.RotateX(s.fTheta);
        const float R1 = r * (0.5f * s.s1 + 1.0f) * s.f1 * s.e1;
        const ZizVec3 P1 = C + F1.GetAxis(0) * R1;
        for (int j = 0; j <= k1; ++j)
        {
            const float u = static_cast<float>(j) / static_cast<float>(k1);
            const float phi = 2.0f * c_fPi * u - c_fPi + (s.bReversed ? c_fPi : 0.0f);
            const ZizVec3 Q = (F1.GetAxis(0) * std::cos(phi) + F1.GetAxis(1) * std::sin(phi)) * R1;
            const uint32_t uiIndex = s.bReversed ? f + static_cast<uint32_t>(c - 1 - j) : f + static_cast<uint32_t>(j);
            BlendToward(cSkin.m_pVertices[uiIndex], s.bReversed ? P1 - Q : P1 + Q, SideWeight(u), fInner, fOuter, Z,
                        fPush, tau);
        }
        CSpineVertex sSpot1 = v;
        sSpot1.m_vecPosition = p + (P1 - p) * tau;
        sSpot1.m_matFrame = F1;
        sSpot1.SetRadius(R1);
        sSpot1.m_uiRingStart = s.bReversed ? f + static_cast<uint32_t>(k1) : f;
        sSpot1.m_nRingVertices = s.bReversed ? c - k1 : k1 + 1;
        sLod.m_pExtensionSpines[0].push_back(sSpot1);

        ZizMatrix3 F2 = v.m_matFrame;
        F2.RotateZ(180.0f + s.fAlpha);
        F2.RotateY(45.0f * s.s2);
        F2.RotateX(s.fTheta);
        const float R2 = r * (0.5f * s.s2 + 1.0f) * s.f2 * s.e2;
        const ZizVec3 P2 = C + F2.GetAxis(0) * R2;
        if (k1 + 1 < c)
        {
            const int m2 = c - k1;
            for (int j = 1; j <= m2 - 1; ++j)
            {
                const float u = static_cast<float>(j) / static_cast<float>(m2 - 1);
                const float phi = 2.0f * c_fPi * u + c_fPi - (s.bReversed ? c_fPi : 0.0f);
                const ZizVec3 Q = (F2.GetAxis(0) * std::cos(phi) + F2.GetAxis(1) * std::sin(phi)) * R2;
                const uint32_t uiIndex =
                    s.bReversed ? f + static_cast<uint32_t>(c - j - k1 - 1) : f + static_cast<uint32_t>(k1 + j);
                BlendToward(cSkin.m_pVertices[uiIndex], s.bReversed ? P2 - Q : P2 + Q, SideWeight(u), fInner, fOuter, Z,
                            fPush, tau);
            }
        }
        CSpineVertex sSpot2 = v;
        sSpot2.m_vecPosition = p + (P2 - p) * tau;
        sSpot2.m_matFrame = F2;
        sSpot2.SetRadius(R2);
        sSpot2.m_uiRingStart = s.bReversed ? f : f + static_cast<uint32_t>(k1);
        sSpot2.m_nRingVertices = s.bReversed ? k1 + 1 : c - k1;
        sLod.m_pExtensionSpines[1].push_back(sSpot2);
    }
}

void CBranchNode::ShapeExtension(SLod& sLod)
{
    CNode* pParent = GetNodeParent();
    float fInset = 0.0f, fLength = 0.0f, fReach = 0.0f;
    if (!pParent || !pParent->GetShapingInfo(fInset, fLength, fReach) || !(fLength > 0.0f))
        return;
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    CSkin& cSkin = sLod.m_cSkin;
    for (size_t i = 0; i < vSamples.size() && vSamples[i].GetLength() <= fLength; ++i)
    {
        float w = 0.0f;
        pParent->EvaluateShapingProfile(vSamples[i].GetLength() / fLength, w);
        const CSpineVertex& v = vSamples[i];
        const int n = v.m_nRingVertices;
        // Each vertex casts rays, so a ring counts as much more work than its vertex count.
#pragma omp parallel for schedule(static) if (BranchLoopInParallel(static_cast <int64_t>(n) * 256))
        for (int j = 0; j < n; ++j)
        {
            ZizVec3& vecPosition = cSkin.m_pVertices[v.m_uiRingStart + static_cast<uint32_t>(j)].m_vecPosition;
            const ZizVec3 vecDir = Normalized(vecPosition - v.m_vecPosition);
            // A ring whose own ray misses, or meets the surface beyond the reach, takes the surface
            // distance found from the nearest earlier ring.
            for (size_t m = i + 1; m-- > 0;)
            {
                const ZizVec3& S = vSamples[m].m_vecPosition;
                float t = 0.0f;
                ZizVec3 H;
                if (pParent->RayIntersectsReverse(ZizRay(S, vecDir), t, H) && (H - S).Length() < fReach)
                {
                    const ZizVec3 vecTarget = v.m_vecPosition + (H - S) * (1.0f - fInset);
                    vecPosition += (vecTarget - vecPosition) * w;
                    break;
                }
            }
        }
    }
}

void CBranchNode::SmoothExtensionNormals(SLod& sLod)
{
    const float A = Value(c_nRecExtensionsSkinNormalSmooth);
    if (A == 0.0f)
        return;
    const ZizVec3 N = Normalized(m_matStart.GetAxis(2));
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    CSkin& cSkin = sLod.m_cSkin;
    for (size_t i = 1; i < vSamples.size(); ++i)
    {
        const CSpineVertex& v = vSamples[i];
        const float s = std::clamp(Profile(v.GetPercent(), c_nRecExtensionsSkinNormalSmooth) * A, 0.0f, 1.0f);
        for (int j = 0; j < v.m_nRingVertices; ++j)
        {
            CSkinVertex& sVertex = cSkin.m_pVertices[v.m_uiRingStart + static_cast<uint32_t>(j)];
            const ZizVec3 vecOnPlane = sVertex.m_vecPosition - N * (sVertex.m_vecPosition - m_vecStartPos).Dot(N);
            const ZizVec3 D = Normalized(vecOnPlane - m_vecStartPos);
            const float fBeta = (sVertex.m_vecNormal.Dot(D) + 1.0f) * 0.5f * s;
            sVertex.m_vecNormal = Normalized(sVertex.m_vecNormal + (D - sVertex.m_vecNormal) * fBeta);
        }
    }
}

bool CBranchNode::FindVertexByPercent(const SLod& sLod, float fPercent, int nRing, CSkinVertex& sVertex,
                                      CSkinVertexExtra& sExtra, const CSkin* pSkin) const
{
    const CSkin& cSkin = pSkin ? *pSkin : sLod.m_cSkin;
    if (nRing < 0 || static_cast<size_t>(nRing) >= sLod.m_vSpineSamples.size() || !(fPercent >= 0.0f) ||
        !(fPercent <= 1.0f))
        return false;
    const CSpineVertex& v = sLod.m_vSpineSamples[static_cast<size_t>(nRing)];
    const int c = v.m_nRingVertices;
    if (c <= 0 || uint64_t(v.m_uiRingStart) + static_cast<uint64_t>(c) > cSkin.m_uiNumVertices)
        return false;
    const float x = static_cast<float>(c - 1) * fPercent;
    const int k = static_cast<int>(x);
    const int k2 = std::min(k + 1, c - 1);
    const float t = x - static_cast<float>(k);
    const CSkinVertex& a = cSkin.m_pVertices[v.m_uiRingStart + static_cast<uint32_t>(k)];
    const CSkinVertex& b = cSkin.m_pVertices[v.m_uiRingStart + static_cast<uint32_t>(k2)];
    sVertex.m_vecPosition = a.m_vecPosition + (b.m_vecPosition - a.m_vecPosition) * t;
    sVertex.m_vecTexCoord = a.m_vecTexCoord + (b.m_vecTexCoord - a.m_vecTexCoord) * t;
    sVertex.m_vecNormal = a.m_vecNormal + (b.m_vecNormal - a.m_vecNormal) * t;
    sVertex.m_vecBinormal = a.m_vecBinormal + (b.m_vecBinormal - a.m_vecBinormal) * t;
    sVertex.m_vecTangent = a.m_vecTangent + (b.m_vecTangent - a.m_vecTangent) * t;
    sVertex.m_vecWindExtraXY = a.m_vecWindExtraXY + (b.m_vecWindExtraXY - a.m_vecWindExtraXY) * t;
    sVertex.m_fWindExtraZ = a.m_fWindExtraZ + (b.m_fWindExtraZ - a.m_fWindExtraZ) * t;
    const CSkinVertexExtra& ea = cSkin.m_pVertexExtras[v.m_uiRingStart + static_cast<uint32_t>(k)];
    const CSkinVertexExtra& eb = cSkin.m_pVertexExtras[v.m_uiRingStart + static_cast<uint32_t>(k2)];
    sExtra.m_vecAux = ea.m_vecAux + (eb.m_vecAux - ea.m_vecAux) * t;
    sExtra.m_vecAux2 = ea.m_vecAux2 + (eb.m_vecAux2 - ea.m_vecAux2) * t;
    return true;
}
