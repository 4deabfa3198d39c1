// The rings of a branch skin: the radius of every spine sample, one ring of vertices around each
// sample with flares, shape noise and squash, and the quads that join consecutive rings.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/node/CNodeRecords.h"
#include "model/skin/SkinParallel.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace BranchRec;

namespace
{

constexpr float c_fTwoPi = 6.2831854820251465f;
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

int CBranchNode::ComputeMasterSegments(float, int)
{
    return std::max(4, IntValue(c_nRecSegmentsRadialAbsolute));
}

namespace
{

// The radius of vertex j of a ring after flares and shape noise.
float RingRadius(CBranchNode& cNode, const CSpineVertex& v, float phi, const CBranchNode::SFlareRec& sFlares,
                 const CBranchNode::SShapeNoiseRec& sNoise)
{
    const float t = v.GetPercent();
    float r = v.GetRadius();
    if (cNode.m_bGrowing)
        r *= cNode.m_fGrowthRadiusScale;
    if (sFlares.m_fRadius != 0.0f)
    {
        const float h = sFlares.m_fHeight != 0.0f ? std::min(t / sFlares.m_fHeight, 1.0f) : 0.0f;
        const float b = c_fTwoPi * (phi + sFlares.m_fAngle);
        const float P = cNode.Profile(h, c_nRecDisplacementFlaresPinch);
        const float c0 = 0.5f - 0.5f * sFlares.m_fPinch * P;
        const float n =
            sFlares.m_cNoise.GetNoise(sFlares.m_fNoiseScale * std::cos(b), sFlares.m_fNoiseScale * std::sin(b));
        const float m = c0 + (1.0f - c0) * 0.5f * sFlares.m_cNoise.GetAmplitude() * n;
        const float H = cNode.Profile(h, c_nRecDisplacementFlaresHeight);
        r += r * sFlares.m_fRadius * H * m * (1.0f - h);
    }
    if (sNoise.m_fAmount != 0.0f)
    {
        const float g = t * sNoise.m_fTwist + c_fTwoPi * phi;
        const float n = sNoise.m_cNoise.GetNoise(sNoise.m_fScale * std::cos(g), sNoise.m_fScale * std::sin(g));
        const float m = n * sNoise.m_cNoise.GetAmplitude() + 0.39f;
        r += cNode.Profile(t, c_nRecDisplacementShapeAmount) * m * sNoise.m_fAmount * v.GetRadius();
    }
    return r;
}

// Flattens a ring vertex toward the line through the ring centre along the squash direction.
void Squash(CBranchNode& cNode, const CSpineVertex& v, const SRingPass& sPass, float w, ZizVec3& vecPosition)
{
    const float t = v.GetPercent();
    ZizMatrix3 m = v.m_matFrame;
    const float fRotate = cNode.Profile(t, c_nRecSkinSquashRotate) * sPass.m_fSquashRotation;
    if (fRotate != 0.0f)
        m.RotateZ(fRotate);
    const ZizVec3 d = m.GetAxis(0);
    if (d.Dot(d) == 0.0f)
        return;
    const float k = cNode.Profile(t, c_nRecSkinSquashAmount) * w * sPass.m_fSquashAmount;
    vecPosition += (ProjectOntoLine(vecPosition, v.m_vecPosition, d) - vecPosition) * k;
}

void FillRingVertex(const CSpineVertex& v, const SRingPass& sPass, float phi, float f, CSkinVertex& sVertex,
                    CSkinVertexExtra& sExtra)
{
    CSkinVertex::SetDefaultValues(&sVertex);
    sVertex.m_fAmbientOcclusion = 1.0f;
    sVertex.m_fBinormalW = sPass.m_fRandom;
    sVertex.m_fBlendValue = 1.0f;
    sVertex.m_vecWindExtraXY = ZizVec2(0.0f, 0.0f);
    sVertex.m_fWindExtraZ = 0.0f;
    sVertex.m_uiColor = v.m_uiColor;

    CSkinVertexExtra::SetDefaultValues(&sExtra);
    sExtra.m_vecAmbientOcclusion = ZizVec4(0.0f, 0.0f, 0.0f, 1.0f);
    sExtra.m_vecRestPosition = ZizVec3(v.m_afValuesA[0], v.m_afValuesA[1], v.m_afValuesA[2]);
    sExtra.m_vecAux = ZizVec2(phi, f);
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
    ZizMatrix3 M = v.m_matFrame;
    if (sPass.m_fSkinRoll != 0.0f)
        M.RotateZ(sPass.m_fSkinRoll);
    if (sPass.m_fAutomaticRoll != 0.0f)
        M.RotateZ(sPass.m_fAutomaticRoll);
    const int B = sPass.m_nWeldSamples;
    const float w = B > 0 && i < B ? static_cast<float>(i) / static_cast<float>(B) : 1.0f;
    const std::vector<CSkinVertex>* pWeldRing =
        i == 0 && cNode.m_bWelded && cNode.m_pWeldData ? &cNode.m_pWeldData->m_vRing : nullptr;
    const ZizVec3 X = M.GetAxis(0), Y = M.GetAxis(1);
    for (int j = 0; j < n; ++j)
    {
        const uint32_t uiIndex = v.m_uiRingStart + static_cast<uint32_t>(sPass.m_bReversed ? n - 1 - j : j);
        // A ring of one vertex sits at angle 0 rather than dividing by zero.
        const float f = n > 1 ? static_cast<float>(j) / static_cast<float>(n - 1) : 0.0f;
        const float theta = c_fTwoPi * f;
        const float r = RingRadius(cNode, v, f, sFlares, sNoise);
        CSkinVertex& sVertex = cSkin.m_pVertices[uiIndex];
        FillRingVertex(v, sPass, f, f, sVertex, cSkin.m_pVertexExtras[uiIndex]);
        if (pWeldRing && static_cast<size_t>(j) < pWeldRing->size())
            sVertex.m_vecPosition = (*pWeldRing)[static_cast<size_t>(j)].m_vecPosition;
        else
            sVertex.m_vecPosition = v.m_vecPosition + X * (r * std::cos(theta)) + Y * (r * std::sin(theta));
        if (sPass.m_fSquashAmount > 0.0f)
            Squash(cNode, v, sPass, w, sVertex.m_vecPosition);
        cBox.ExpandAround(sVertex.m_vecPosition);
    }
    cBox.m_vecMin -= sPass.m_vecBoxPad;
    cBox.m_vecMax += sPass.m_vecBoxPad;
    return IsFilledBox(cBox) ? cBox : ZizBox3();
}

} // namespace

void CBranchNode::ComputeBranchRings(SLod& sLod, float fLodValue, int nLodIndex, const STexCoordValues&)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    const int m = ComputeMasterSegments(fLodValue, nLodIndex);
    uint32_t uiTotal = 0;
    for (CSpineVertex& v : vSamples)
    {
        const float p = Profile(v.GetPercent(), c_nRecSegmentsRadialAbsolute);
        v.m_nRingVertices = std::max(4, static_cast<int>(static_cast<float>(m - 4) * p + 4.0f));
        v.m_uiRingStart = uiTotal;
        uiTotal += static_cast<uint32_t>(v.m_nRingVertices);
    }
    CSkin& cSkin = sLod.m_cSkin;
    cSkin.Clear();
    cSkin.SetNumVertices(uiTotal);

    SRingPass sPass;
    sPass.m_fSkinRoll = m_bSubDiv ? 0.0f : Value(c_nRecSkinRoll) * 180.0f;
    sPass.m_fSquashAmount = std::min(Value(c_nRecSkinSquashAmount), c_fLargestSquash);
    sPass.m_fSquashRotation = Value(c_nRecSkinSquashRotate) * 180.0f;
    sPass.m_vecBoxPad =
        ZizVec3::kOne *
        (0.75f * (std::fabs(Value(c_nRecDisplacementAmount)) + std::fabs(Value(c_nRecDisplacementFineAmount))));
    sPass.m_fRandom = static_cast<float>(m_uiSeedId) * (1.0f / 2147483648.0f);
    sPass.m_nWeldSamples = m_bWelded && m_pWeldData ? m_pWeldData->m_nNumWeldSamples : 0;
    sPass.m_bReversed = m_uiFlags.m_bExtension && m_bFlipped;
    SFlareRec sFlares;
    PrepareForFlares(sFlares);
    SShapeNoiseRec sNoise;
    PrepareForShapeNoise(sNoise);

    // One box per ring, merged in sample order afterwards, so the result never depends on how
    // the loop was split between threads.
    std::vector<ZizBox3> vBoxes(vSamples.size());
    SkinParallelFor(static_cast<int64_t>(vSamples.size()),
                    [&](int64_t i)
                    {
                        vBoxes[static_cast<size_t>(i)] = BuildRing(*this, cSkin, vSamples[static_cast<size_t>(i)],
                                                                   static_cast<int>(i), sPass, sFlares, sNoise);
                    });
    ZizBox3 cBox = GetExtents();
    for (const ZizBox3& cRing : vBoxes)
    {
        if (IsFilledBox(cRing))
            cBox += cRing;
    }
    SetExtents(cBox);
}

void CBranchNode::ComputeRingQuads(SLod& sLod)
{
    const std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    std::vector<uint32_t> vQuads;
    for (size_t i = 1; i < vSamples.size(); ++i)
    {
        const CSpineVertex& a = vSamples[i - 1];
        const CSpineVertex& b = vSamples[i];
        // Rings of different sizes are joined over the smaller count; the surplus vertices of the
        // larger ring stay unconnected until the real ring-to-ring triangulation replaces this.
        const int n = std::min(a.m_nRingVertices, b.m_nRingVertices);
        for (int j = 0; j + 1 < n; ++j)
        {
            const uint32_t a0 = a.m_uiRingStart + static_cast<uint32_t>(j), a1 = a0 + 1;
            const uint32_t b0 = b.m_uiRingStart + static_cast<uint32_t>(j), b1 = b0 + 1;
            vQuads.insert(vQuads.end(), {a0, a1, b1, b0});
        }
    }
    // Each quad also becomes its two triangles.
    sLod.m_cSkin.CopyQuadIndices(vQuads, true);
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
