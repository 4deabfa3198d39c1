// The rings of a branch skin: the radius of every spine sample, one ring of vertices around each
// sample with flares, shape noise and squash, and the quads that join consecutive rings.
#include "data/MessageCatalogue.h"
#include "generators/branch/BranchParallel.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/node/CNodeRecords.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace BranchRec;

namespace
{

constexpr float c_fTwoPi = 6.2831854820251465f;
constexpr EMessage c_eLeftRadialNotOne = static_cast<EMessage>(25);
constexpr float c_fLargestSquash = 0.999f;
// A ring sitting exactly on the origin is almost surely an unplaced sample; a tiny radius keeps
// its triangles from collapsing into one point.
constexpr float c_fOriginRadiusFraction = 1.0e-4f;

// What the ring pass reads besides the node; gathered once per level.
struct SRingPass
{
    float m_fSkinRoll = 0.0f;
    float m_fAutomaticRoll = 0.0f;
    float m_fSquashAmount = 0.0f;
    float m_fSquashRotation = 0.0f;
    ZizVec3 m_vecBoxPad;
    float m_fRandom = 0.0f;
    int m_nWeldSamples = 0;
    bool m_bReversed = false;
    // The stitch whose snap loop the first ring matches; its angles place the ring vertices.
    const CNode* m_pStitch = nullptr;
    int m_nLodIndex = 0;
};

// A box counts only when it has seen a point on every axis.
bool IsFilledBox(const ZizBox3& cBox)
{
    for (int a = 0; a < 3; ++a)
    {
        if (cBox.m_vecMin[a] == FLT_MAX || cBox.m_vecMax[a] == -FLT_MAX || cBox.m_vecMin[a] > cBox.m_vecMax[a])
            return false;
    }
    return true;
}

// The point of the line through the centre along d nearest to the position.
ZizVec3 ProjectOntoLine(const ZizVec3& vecPosition, const ZizVec3& vecCentre, const ZizVec3& d)
{
    return vecCentre + d * ((vecPosition - vecCentre).Dot(d) / d.Dot(d));
}

} // namespace

void CBranchNode::ComputeRadiusForSpine(SLod& sLod)
{
    m_fLargestRadius = 0.0f;
    for (CSpineVertex& v : sLod.m_vSpineSamples)
    {
        const float t = v.GetPercent();
        float r = m_bFullRadiusAtStepStart ? m_fRadius : std::max(0.0f, RadiusProfile(t) * m_fRadius);
        // A growing extension follows the grown end of the branch it continues.
        if (m_pGrowthCache && m_uiFlags.m_bExtension && m_bGrowing)
            r = std::max(0.0f, RadiusProfile(t) * m_pGrowthCache->m_fExtensionEndRadius *
                                   m_pGrowthCache->m_fExtensionRadiusScale);
        else
            r *= m_fGrowthRadiusScale;
        if (v.m_vecPosition == ZizVec3(0.0f, 0.0f, 0.0f))
            r = std::max(r, c_fOriginRadiusFraction * m_fSpineLength);
        v.SetRadius(r);
        v.SetSecondRadius(r);
        m_fLargestRadius = std::max(m_fLargestRadius, r);
    }
}

void CBranchNode::PrepareForFlares(SFlareRec& sFlares)
{
    sFlares.m_fRadius = Value(c_nRecDisplacementFlaresRadius);
    sFlares.m_fAngle = Value(c_nRecDisplacementFlaresAngle);
    sFlares.m_fNoiseScale = 0.0f;
    sFlares.m_fHeight = 0.0f;
    sFlares.m_fPinch = 0.0f;
    if (sFlares.m_fRadius != 0.0f)
    {
        sFlares.m_fNoiseScale = Value(c_nRecDisplacementFlaresNoiseScale);
        sFlares.m_fHeight = Value(c_nRecDisplacementFlaresHeight);
        sFlares.m_fPinch = Value(c_nRecDisplacementFlaresPinch);
    }
    if (m_bWelded && m_pWeldData && m_pWeldData->m_bParentHasRadius)
        sFlares.m_fPinch = 1.0f;
    if (sFlares.m_fHeight == 0.0f)
    {
        sFlares.m_fRadius = 0.0f;
        return;
    }
    sFlares.m_cNoise.SetSeed(IntValue(c_nRecDisplacementFlaresSeed));
}

void CBranchNode::PrepareForShapeNoise(SShapeNoiseRec& sNoise)
{
    sNoise.m_fAmount = Value(c_nRecDisplacementShapeAmount);
    sNoise.m_fTwist = Value(c_nRecDisplacementShapeTwist);
    sNoise.m_fScale = Value(c_nRecDisplacementShapeScale);
    if (sNoise.m_fAmount != 0.0f)
        sNoise.m_cNoise.SetSeed(IntValue(c_nRecDisplacementShapeSeed));
}

namespace
{

// The radius of vertex j of a ring after growth, flares and shape noise.
float RingRadius(CBranchNode& cNode, const CSpineVertex& v, float fFraction, const CBranchNode::SFlareRec& sFlares,
                 const CBranchNode::SShapeNoiseRec& sNoise)
{
    const float p = v.GetPercent();
    float r = v.GetRadius();
    if (cNode.m_bGrowing)
        r *= cNode.m_fGrowthProgress;
    if (sFlares.m_fRadius != 0.0f)
    {
        const float x = sFlares.m_fHeight != 0.0f ? std::min(p / sFlares.m_fHeight, 1.0f) : 0.0f;
        const float fPhi = (fFraction + sFlares.m_fAngle) * c_fTwoPi;
        const float q1 =
            sFlares.m_cNoise.GetNoise(std::cos(fPhi) * sFlares.m_fNoiseScale, std::sin(fPhi) * sFlares.m_fNoiseScale) *
            sFlares.m_cNoise.GetAmplitude();
        const float w = 0.5f - 0.5f * sFlares.m_fPinch * cNode.Profile(x, c_nRecDisplacementFlaresPinch);
        const float fl = w + (1.0f - w) * 0.5f * q1;
        r += r * sFlares.m_fRadius * cNode.Profile(x, c_nRecDisplacementFlaresHeight) * fl * (1.0f - x);
    }
    if (sNoise.m_fAmount != 0.0f)
    {
        const float fPhi = p * sNoise.m_fTwist + c_fTwoPi * fFraction;
        const float q2 = sNoise.m_cNoise.GetNoise(std::cos(fPhi) * sNoise.m_fScale, std::sin(fPhi) * sNoise.m_fScale) *
                             sNoise.m_cNoise.GetAmplitude() +
                         0.39f;
        r += sNoise.m_fAmount * cNode.Profile(p, c_nRecDisplacementShapeAmount) * q2 * v.GetRadius();
    }
    return r;
}

// Flattens a ring vertex toward the line through the ring centre along the squash direction.
void Squash(CBranchNode& cNode, const CSpineVertex& v, const ZizMatrix3& F, const SRingPass& sPass, float wf,
            ZizVec3& vecPosition)
{
    const float p = v.GetPercent();
    ZizMatrix3 m = F;
    m.RotateZ(cNode.Profile(p, c_nRecSkinSquashRotate) * sPass.m_fSquashRotation);
    const ZizVec3 d = m.GetAxis(0);
    if (d.Dot(d) == 0.0f)
        return;
    const float k = sPass.m_fSquashAmount * cNode.Profile(p, c_nRecSkinSquashAmount) * wf;
    vecPosition += (ProjectOntoLine(vecPosition, v.m_vecPosition, d) - vecPosition) * k;
}

void FillRingVertex(const CSpineVertex& v, const SRingPass& sPass, float fFraction, float fRaw, CSkinVertex& sVertex,
                    CSkinVertexExtra& sExtra)
{
    CSkinVertex::SetDefaultValues(&sVertex);
    sVertex.m_fAmbientOcclusion = 1.0f;
    sVertex.m_fBlendValue = 1.0f;
    sVertex.m_fBinormalW = sPass.m_fRandom;
    sVertex.m_vecWindExtraXY = ZizVec2(0.0f, 0.0f);
    sVertex.m_fWindExtraZ = 0.0f;
    sVertex.m_uiColor = v.m_uiColor;

    CSkinVertexExtra::SetDefaultValues(&sExtra);
    sExtra.m_vecAmbientOcclusion = ZizVec4(0.0f, 0.0f, 0.0f, 1.0f);
    sExtra.m_vecRestPosition = ZizVec3(v.m_afValuesA[0], v.m_afValuesA[1], v.m_afValuesA[2]);
    sExtra.m_vecAux = ZizVec2(fFraction, fRaw);
    sExtra.m_vecAux3 = ZizVec2(v.GetPercent(), v.GetPercent());
    sExtra.m_vecSpinePosition = v.m_vecPosition;
    sExtra.m_vecAux4 = ZizVec2(v.GetPercent(), 0.0f);
}

// One ring around sample i; returns the ring's box, padded, or an empty box for an empty ring.
ZizBox3 BuildRing(CBranchNode& cNode, CSkin& cSkin, const CSpineVertex& v, int i, const SRingPass& sPass,
                  const CBranchNode::SFlareRec& sFlares, const CBranchNode::SShapeNoiseRec& sNoise)
{
    ZizBox3 cBox;
    const int n = v.m_nRingVertices;
    if (n <= 0)
        return cBox;
    ZizMatrix3 F = v.m_matFrame;
    F.RotateZ(sPass.m_fSkinRoll);
    F.RotateZ(sPass.m_fAutomaticRoll);
    const int B = sPass.m_nWeldSamples;
    const float wf = B > 0 && i < B ? static_cast<float>(i) / static_cast<float>(B) : 1.0f;
    const std::vector<CSkinVertex>* pWeldRing =
        i == 0 && cNode.m_bWelded && cNode.m_pWeldData ? &cNode.m_pWeldData->m_vRing : nullptr;
    const ZizVec3 X = F.GetAxis(0), Y = F.GetAxis(1);
    for (int l = 0; l < n; ++l)
    {
        const uint32_t uiIndex = v.m_uiRingStart + static_cast<uint32_t>(sPass.m_bReversed ? n - 1 - l : l);
        // A ring of one vertex sits at angle 0 rather than dividing by zero.
        const float fRaw = n > 1 ? static_cast<float>(l) / static_cast<float>(n - 1) : 0.0f;
        float f = fRaw;
        float theta = c_fTwoPi * fRaw;
        if (sPass.m_pStitch)
        {
            // The stitch's angle places the vertex; the fraction leans toward it as the falloff says.
            const float fFalloff = sPass.m_pStitch->SnapGetFalloff(v.GetLength());
            theta = sPass.m_pStitch->SnapGetAngle(fRaw, sPass.m_nLodIndex, l, n);
            f = fRaw + (theta / c_fTwoPi - fRaw) * fFalloff;
        }
        CSkinVertex& sVertex = cSkin.m_pVertices[uiIndex];
        FillRingVertex(v, sPass, f, fRaw, sVertex, cSkin.m_pVertexExtras[uiIndex]);
        if (pWeldRing && static_cast<size_t>(l) < pWeldRing->size())
            sVertex.m_vecPosition = (*pWeldRing)[static_cast<size_t>(l)].m_vecPosition;
        else
        {
            const float r = RingRadius(cNode, v, f, sFlares, sNoise);
            sVertex.m_vecPosition = v.m_vecPosition + X * (r * std::cos(theta)) + Y * (r * std::sin(theta));
        }
        if (sPass.m_fSquashAmount > 0.0f)
            Squash(cNode, v, F, sPass, wf, sVertex.m_vecPosition);
        cBox.ExpandAround(sVertex.m_vecPosition);
    }
    cBox.m_vecMin -= sPass.m_vecBoxPad;
    cBox.m_vecMax += sPass.m_vecBoxPad;
    return IsFilledBox(cBox) ? cBox : ZizBox3();
}

// The position at fraction t around a ring, blended between the two nearest vertices.
ZizVec3 RingPoint(const CSkin& cSkin, const CSpineVertex& v, float t)
{
    const int n = v.m_nRingVertices;
    const float x = t * static_cast<float>(n - 1);
    const int k = std::min(static_cast<int>(x), n - 1);
    const int k2 = std::min(k + 1, n - 1);
    const ZizVec3& a = cSkin.m_pVertices[v.m_uiRingStart + static_cast<uint32_t>(k)].m_vecPosition;
    const ZizVec3& b = cSkin.m_pVertices[v.m_uiRingStart + static_cast<uint32_t>(k2)].m_vecPosition;
    return a + (b - a) * (x - static_cast<float>(k));
}

ZizVec3 Normalized(const ZizVec3& v)
{
    const float f = v.Length();
    return f > 0.0f ? v / f : v;
}

// The smallest count not below nFloor whose segments split evenly into u tiles.
int SplitEndCount(int nFloor, int u)
{
    int c = nFloor;
    while (u > 0 && (c - 1) % u != 0)
        ++c;
    return c;
}

int MatchParity(int n, int nParityOf)
{
    return (n - nParityOf) % 2 != 0 ? n + 1 : n;
}

} // namespace

ZizVec4 CBranchNode::ComputeTestRingDistances(float fAngle, float fOffset, CSpineVertex* pSample, int nCount)
{
    if (nCount < 2 || !pSample || !m_pSubDData)
        return ZizVec4(0.0f, 0.0f, 0.0f, 0.0f);
    const std::vector<CSubDivVertex>& vPoints = m_pSubDData->m_vTakenVertices;
    float fSum = 0.0f;
    for (int i = 0; i + 1 < nCount && static_cast<size_t>(i) < vPoints.size(); ++i)
    {
        ZizMatrix3 m = pSample->m_matFrame;
        m.RotateZ(fOffset + fAngle + static_cast<float>(i) / static_cast<float>(nCount - 1) * 360.0f);
        const ZizVec3 vecTest = pSample->m_vecPosition + m.GetAxis(0) * m_fRadius;
        fSum += vecTest.DistanceTo(vPoints[static_cast<size_t>(i)].m_vecPosition);
    }
    return ZizVec4(fSum, 0.0f, 0.0f, 0.0f);
}

int CBranchNode::AdjustMasterSegments(int g, const STexCoordValues& sValues, int& nEndCount)
{
    const int u = std::max(1, static_cast<int>(sValues.m_fUTiles + 0.5f));
    const bool bExtension = m_uiFlags.m_bExtension;
    const size_t nRingPoints = m_pSubDData ? m_pSubDData->m_vTakenVertices.size() : 0;
    nEndCount = -1;
    if (m_nNumExtensionSpots == 2)
    {
        nEndCount = SplitEndCount(std::max(g, 3 * u), u);
        if (!bExtension)
            g = std::max(g, nEndCount);
        else if (m_bSubDiv && g % 2 == 0)
            ++g;
    }
    if (!(bExtension && m_nNumExtensionSpots == 2))
    {
        if (m_bSubDiv && g % 2 == 0)
            ++g;
        if (!bExtension && nRingPoints > 0)
            g = static_cast<int>(nRingPoints) + 1;
    }
    return UvAdjustSegments(g, sValues);
}

void CBranchNode::ComputeRingSizes(SLod& sLod, float fLodValue, int g, int nEndCount, int nStitchLoop)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    const bool bWelded = m_bWelded && m_pWeldData;
    const int nWeld = bWelded ? m_pWeldData->m_nNumWeldSamples : 0;
    const int nWeldRing = bWelded ? static_cast<int>(m_pWeldData->m_vRing.size()) : 0;
    const int q = m_pSubDData ? static_cast<int>(m_pSubDData->m_vTakenVertices.size()) : 0;
    const float fWeldLod = bWelded ? Profile(fLodValue, c_nRecDynamicLODRadialSegments) : 1.0f;
    const bool bQuads = MakesQuads();
    uint32_t uiTotal = 0;
    for (size_t j = 0; j < vSamples.size(); ++j)
    {
        CSpineVertex& v = vSamples[j];
        const float p = v.GetPercent();
        float f = j == 0 && nStitchLoop > 0 ? 1.0f : Profile(p, c_nRecSegmentsRadialAbsolute);
        if (j == 0 && m_uiFlags.m_bExtension && f != 1.0f)
            ReportNewMessage(c_eLeftRadialNotOne);
        f *= fWeldLod;
        int n;
        if (m_bSubDiv)
        {
            if (q > 0)
                n = MatchParity(j <= 1 ? std::max(q + 1, 4) : std::max(g, 4), q + 1);
            else
                n = MatchParity(std::max(g, 4), g);
        }
        else
        {
            n = m_nNumExtensionSpots == 1 ? static_cast<int>(static_cast<float>(g - 4) * f + 4.0f) : g;
            if (nEndCount > 0)
                n = static_cast<int>(static_cast<float>(n) + p * static_cast<float>(nEndCount - n));
            n = std::max(n, 4);
            const int nJ = static_cast<int>(j);
            if (bWelded && nJ <= nWeld + 1 && nWeldRing > 0)
                n = nWeldRing;
            else if (bQuads)
                n = MatchParity(n, g);
        }
        v.m_uiRingStart = uiTotal;
        v.m_nRingVertices = n;
        uiTotal += static_cast<uint32_t>(n);
    }
    sLod.m_cSkin.SetNumVertices(uiTotal);
}

float CBranchNode::SearchStartAngle(SLod& sLod, int g)
{
    if (!m_bSubDiv || !m_pSubDData || m_pSubDData->m_vTakenVertices.empty() || m_sLod.m_vSpineSamples.empty())
        return 0.0f;
    CSpineVertex* pFirst = &m_sLod.m_vSpineSamples[0];
    (void)sLod;
    float lo = -179.5f, hi = 179.5f;
    float dLo = ComputeTestRingDistances(lo, 0.0f, pFirst, g).x;
    float dHi = ComputeTestRingDistances(hi, 0.0f, pFirst, g).x;
    for (int k = 0; k < 8; ++k)
    {
        const float mid = (lo + hi) * 0.5f;
        if (dLo > dHi)
        {
            lo = mid;
            dLo = ComputeTestRingDistances(mid, 0.0f, pFirst, g).x;
        }
        else
        {
            hi = mid;
            dHi = ComputeTestRingDistances(mid, 0.0f, pFirst, g).x;
        }
    }
    return dLo < dHi ? lo : hi;
}

void CBranchNode::ComputeBranchRings(SLod& sLod, float fLodValue, int nLodIndex, const STexCoordValues& sValues)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    CSkin& cSkin = sLod.m_cSkin;
    cSkin.Clear();
    if (m_fRadius == 0.0f)
        m_uiFlags.m_bHasSkin = false;
    int nEndCount = -1;
    int g = AdjustMasterSegments(ComputeMasterSegments(fLodValue, nLodIndex), sValues, nEndCount);
    CNode* pParent = GetNodeParent();
    int nStitchLoop = 0;
    const CNode* pStitch = nullptr;
    if (pParent && pParent->IsStitchNode())
    {
        std::vector<CSkinVertex> vLoop;
        pParent->SnapGetLoop(nLodIndex, vLoop);
        if (!vLoop.empty())
        {
            nStitchLoop = static_cast<int>(vLoop.size());
            g = nStitchLoop + 1;
            pStitch = pParent;
        }
    }
    ComputeRingSizes(sLod, fLodValue, g, nEndCount, nStitchLoop);

    SRingPass sPass;
    const bool bSearched = m_bSubDiv && m_pSubDData && !m_pSubDData->m_vTakenVertices.empty();
    sPass.m_fSkinRoll = bSearched ? 0.0f : Value(c_nRecSkinRoll) * 180.0f;
    sPass.m_fAutomaticRoll = bSearched ? SearchStartAngle(sLod, g) : 0.0f;
    sPass.m_fSquashAmount = std::min(Value(c_nRecSkinSquashAmount), c_fLargestSquash);
    sPass.m_fSquashRotation = Value(c_nRecSkinSquashRotate) * 180.0f;
    sPass.m_vecBoxPad =
        ZizVec3::kOne *
        (0.75f * (std::fabs(Value(c_nRecDisplacementAmount)) + std::fabs(Value(c_nRecDisplacementFineAmount))));
    sPass.m_fRandom = static_cast<float>(m_uiSeedId) * 4.656613e-10f;
    if (m_uiFlags.m_bExtension && pParent)
    {
        CSkin* pEdit = pParent->GetExtensionParent()->GetEditSkin(0, 0);
        if (pEdit && pEdit->m_uiNumVertices > 0)
            sPass.m_fRandom = pEdit->m_pVertices[0].m_fBinormalW;
    }
    sPass.m_nWeldSamples = m_bWelded && m_pWeldData ? m_pWeldData->m_nNumWeldSamples : 0;
    sPass.m_bReversed = m_uiFlags.m_bExtension && m_uiFlags.m_bChainedExtension;
    sPass.m_pStitch = pStitch;
    sPass.m_nLodIndex = nLodIndex;
    SFlareRec sFlares;
    PrepareForFlares(sFlares);
    SShapeNoiseRec sNoise;
    PrepareForShapeNoise(sNoise);

    // One box per ring, merged after the loop, so the result never depends on the thread count.
    const int nRings = static_cast<int>(vSamples.size());
    std::vector<ZizBox3> vBoxes(vSamples.size());
#pragma omp parallel for schedule(static) if (BranchLoopInParallel(static_cast <int64_t>(cSkin.m_uiNumVertices)))
    for (int i = 0; i < nRings; ++i)
        vBoxes[static_cast<size_t>(i)] =
            BuildRing(*this, cSkin, vSamples[static_cast<size_t>(i)], i, sPass, sFlares, sNoise);
    ZizBox3 cBox = GetExtents();
    for (const ZizBox3& cRing : vBoxes)
    {
        if (IsFilledBox(cRing))
            cBox += cRing;
    }
    SetExtents(cBox);

    if (m_bWelded && m_pWeldData)
        BlendWeldRings(sLod, nLodIndex);
    SmoothRingsAtBends(sLod);
}

void CBranchNode::BlendWeldRings(SLod& sLod, int nLodIndex)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    const int a = m_pWeldData->m_nNumWeldSamples;
    if (a < 2 || static_cast<size_t>(a) + 1 >= vSamples.size())
        return;
    CSkin& cSkin = sLod.m_cSkin;
    const std::vector<CSkinVertex>& vInner = m_pWeldData->m_vInnerRing;
    const float fOutness = m_pWeldData->m_fOutness;
    auto At = [&](int nRing, int k)
    {
        return cSkin.m_pVertices[vSamples[static_cast<size_t>(nRing)].m_uiRingStart + static_cast<uint32_t>(k)]
            .m_vecPosition;
    };
#pragma omp parallel for schedule(static) if (BranchLoopInParallel(static_cast <int64_t>(cSkin.m_uiNumVertices)))
    for (int i = 1; i < a; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(a);
        const float f = 1.0f - Profile(t, c_nRecSkinWeldingSpreadAmount);
        const float fSigma = fOutness / (1.0f + std::exp(6.0f - 12.0f * f));
        const int n = std::min({vSamples[static_cast<size_t>(i)].m_nRingVertices, vSamples[0].m_nRingVertices,
                                vSamples[static_cast<size_t>(a)].m_nRingVertices,
                                vSamples[static_cast<size_t>(a) + 1].m_nRingVertices});
        for (int k = 0; k < n; ++k)
        {
            const ZizVec3 A = At(0, k), B = At(a, k), C = At(a + 1, k);
            ZizVec3 I = A;
            if (!vInner.empty())
            {
                const size_t nInner = nLodIndex == 0 || n < 2
                                          ? std::min(static_cast<size_t>(k), vInner.size() - 1)
                                          : static_cast<size_t>((vInner.size() - 1) * static_cast<size_t>(k) /
                                                                static_cast<size_t>(n - 1));
                I = vInner[nInner].m_vecPosition;
            }
            const ZizVec3 L1 = A + (B - A) * t, L2 = I + (B - I) * t;
            const ZizVec3 V = L1 + (L2 - L1) * f;
            const ZizVec3 BC = B - C;
            const float fDen = BC.Dot(BC);
            const ZizVec3 P = fDen > 0.0f ? C + BC * ((V - C).Dot(BC) / fDen) : V;
            cSkin.m_pVertices[vSamples[static_cast<size_t>(i)].m_uiRingStart + static_cast<uint32_t>(k)].m_vecPosition =
                V + (P - V) * fSigma;
        }
    }
}

void CBranchNode::SmoothRingsAtBends(SLod& sLod)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    const float s = Value(c_nRecSkinSmooth);
    if (vSamples.size() <= 2 || !(s > 0.0f))
        return;
    CSkin& cSkin = sLod.m_cSkin;
    for (size_t k = 1; k + 1 < vSamples.size(); ++k)
    {
        const CSpineVertex& v = vSamples[k];
        const ZizVec3 a = Normalized(v.m_vecPosition - vSamples[k - 1].m_vecPosition);
        const ZizVec3 b = Normalized(vSamples[k + 1].m_vecPosition - v.m_vecPosition);
        const float w = std::clamp(1.0f - (a.Dot(b) + 1.0f) * 0.5f, 0.0f, 1.0f);
        const float fStrength = std::sqrt(w) * s;
        const ZizVec3 d = Normalized(b - a);
        if (d.Dot(d) == 0.0f || fStrength == 0.0f)
            continue;
        const int n = v.m_nRingVertices;
        for (int i = 0; i < n; ++i)
        {
            const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            const ZizVec3 vecTarget =
                (RingPoint(cSkin, vSamples[k - 1], t) + RingPoint(cSkin, vSamples[k + 1], t)) * 0.5f;
            ZizVec3& vecVertex = cSkin.m_pVertices[v.m_uiRingStart + static_cast<uint32_t>(i)].m_vecPosition;
            const ZizVec3 e = Normalized(vecVertex - v.m_vecPosition);
            const float fWeight = ((e.Dot(d) + 1.0f) * 0.5f * 0.5f + 0.5f) * fStrength;
            vecVertex += (vecTarget - vecVertex) * fWeight;
        }
    }
}

void CBranchNode::FindSpotOnRingForCoverage(float fFraction, float fBlend, CSpineVertex* a, CSpineVertex* b,
                                            SGeometry* pGeometry, ZizVec3& vecPoint, float& fGap)
{
    const ZizVec3 A = RingPoint(pGeometry->m_cSkin, *a, fFraction);
    const ZizVec3 B = RingPoint(pGeometry->m_cSkin, *b, fFraction);
    vecPoint = A + (B - A) * fBlend;
    fGap = A.DistanceTo(B);
}

void CBranchNode::Trim(std::vector<CSpineVertex>& vSamples, float& fLength, SLod* pLod, int& nCount)
{
    if (!m_pFreeHand || vSamples.size() < 2)
        return;
    const ETrimStyle eMode = m_pFreeHand->m_eTrimStyle;
    const float c = m_pFreeHand->m_fDistanceAlongSampledSpine;
    if ((eMode != TRIM_CUT && eMode != TRIM_STOP) || !(c > 0.0f))
        return;
    size_t k = 1;
    while (k < vSamples.size() && !(vSamples[k].GetLength() > c))
        ++k;
    if (k == vSamples.size())
        return;
    const float d0 = vSamples[k - 1].GetLength();
    const float d1 = vSamples[k].GetLength();
    if (d1 - d0 > 0.0f)
    {
        const Verdelune::EWindMode eWind =
            ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetWindMode() : Verdelune::SDK;
        vSamples[k] = CSpineVertex::Lerp(vSamples[k - 1], vSamples[k], (c - d0) / (d1 - d0), eWind);
        vSamples.resize(k + 1);
        fLength = c;
        if (pLod)
            pLod->m_fSampledLength = c;
        nCount = static_cast<int>(vSamples.size());
        if (eMode == TRIM_CUT)
            m_bTrimmed = true;
        else
            m_bBroken = false;
    }
    // A stopped branch is as long as it was cut: its children scale by that length.
    if (eMode == TRIM_STOP)
        m_fFirstSpineLength = fLength;
}

void CBranchNode::Snap(SLod& sLod, int nLodIndex)
{
    CNode* pParent = GetNodeParent();
    if (!pParent || !pParent->IsStitchNode() || sLod.m_vSpineSamples.empty())
        return;
    std::vector<CSkinVertex> vLoop;
    pParent->SnapGetLoop(nLodIndex, vLoop);
    if (vLoop.empty())
        return;
    const CSpineVertex& sFirst = sLod.m_vSpineSamples[0];
    CSkin& cSkin = sLod.m_cSkin;
    for (int i = 0; i < sFirst.m_nRingVertices; ++i)
    {
        const uint32_t uiVertex = sFirst.m_uiRingStart + static_cast<uint32_t>(i);
        if (uiVertex >= cSkin.m_uiNumVertices)
            break;
        // A ring with one more vertex than the loop closes on the loop's first vertex.
        const CSkinVertex& cLoop = vLoop[static_cast<size_t>(i) < vLoop.size() ? static_cast<size_t>(i) : 0];
        CSkinVertex& v = cSkin.m_pVertices[uiVertex];
        v.m_vecPosition = cLoop.m_vecPosition;
        v.m_vecNormal = Normalized(cLoop.m_vecNormal);
        v.m_vecBinormal = Normalized(v.m_vecNormal.Cross(v.m_vecTangent));
        v.m_vecTangent = Normalized(v.m_vecBinormal.Cross(v.m_vecNormal));
    }
}

void CBranchNode::ColorVertex(CSkinVertex& cVertex, CSpineVertex* a, CSpineVertex* b, float t, float u, float v)
{
    ZizVec4 vecColor;
    for (int k = 0; k < 4; ++k)
    {
        const float fA = static_cast<float>((a->m_uiColor >> (8 * k)) & 0xFFu) / 255.0f;
        const float fB = static_cast<float>((b->m_uiColor >> (8 * k)) & 0xFFu) / 255.0f;
        vecColor[k] = fA + (fB - fA) * t;
    }
    if (m_pFreeHand)
        m_pFreeHand->PaintVertexColor(vecColor, u, v);
    uint32_t uiColor = 0;
    for (int k = 0; k < 4; ++k)
        uiColor |= (static_cast<uint32_t>(static_cast<int>(vecColor[k] * 255.0f + 0.5f)) & 0xFFu) << (8 * k);
    cVertex.m_uiColor = uiColor;
}
