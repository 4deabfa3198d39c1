// Texture coordinates of a branch: the mapping values gathered from the "UV Mapping:" settings,
// a V per spine sample in every V style, U and V per ring vertex and the pass that finishes each
// ring (LOD positions, wind data, the closed seam and the ring's U range).
#include "generators/branch/BranchParallel.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchSpineSample.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNodeRecords.h"
#include "model/tree/CTreeModel.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;
using namespace BranchSample;

namespace
{

constexpr float c_fTwoPi = 6.2831855f;
// Relative V runs this many V per unit of length at a V scale of 1.
constexpr float c_fRelativeVPerLength = 0.075f;
// Vertex pairs closer than this say nothing about the V gradient below a weld.
constexpr float c_fWeldVTolerance = 0.00005f;
constexpr EMessage c_eUOffsetAndTwistDisabled = static_cast<EMessage>(48);

// The first and last vertex of the last ring of a spine's skin, when there is one.
bool LastRing(const std::vector<CSpineVertex>* pSpine, const CSkin* pSkin, const CSkinVertex*& pFirst,
              const CSkinVertex*& pLast)
{
    if (!pSpine || pSpine->empty() || !pSkin)
        return false;
    const CSpineVertex& v = pSpine->back();
    if (v.m_nRingVertices <= 0 ||
        uint64_t(v.m_uiRingStart) + static_cast<uint64_t>(v.m_nRingVertices) > pSkin->m_uiNumVertices)
        return false;
    pFirst = &pSkin->m_pVertices[v.m_uiRingStart];
    pLast = &pSkin->m_pVertices[v.m_uiRingStart + static_cast<uint32_t>(v.m_nRingVertices - 1)];
    return true;
}

} // namespace

void CBranchNode::ExtensionParentSpine(std::vector<CSpineVertex>*& pSpine, CSkin*& pSkin)
{
    pSpine = nullptr;
    pSkin = nullptr;
    CNode* pParent = GetNodeParent();
    if (!m_uiFlags.m_bExtension || !pParent)
        return;
    CSkin* pSecond = nullptr;
    bool bPrimary = false, bCut = false;
    pParent->GetExtensionParent()->GetSpineInfo(m_nExtensionKey, 0, pSpine, pSkin, pSecond, bPrimary, bCut, false);
}

void CBranchNode::FillBaseTexCoordValues(STexCoordValues& s)
{
    const float fScalar = GetEffectiveSizeScalar();
    const float k = fScalar != 0.0f ? 1.0f / fScalar : 0.0f;
    s.m_eExtensionVStyle = EnumValue(c_nRecUVMappingVOverrideVCoordsForExtensions);
    s.m_nUAbsolute = IntValue(c_nRecUVMappingUAbsolute);
    s.m_fURelative = Value(c_nRecUVMappingUPlusRelative);
    s.m_fUOffset = Value(c_nRecUVMappingUOffset);
    s.m_fUTwist = Value(c_nRecUVMappingUTwistAmount);
    if (BoolValue(c_nRecUVMappingUTwistRandomFlip) && m_uiSeedId % 2 == 0)
        s.m_fUTwist = -s.m_fUTwist;
    s.m_bFilled = true;
    s.m_fRadius = m_fRadius;
    const int nVStyle = EnumValue(c_nRecUVMappingVStyle);
    s.m_bVAbsolute = nVStyle == 0;
    s.m_fVScale = Value(c_nRecUVMappingVScale);
    s.m_fVOffset = -Value(c_nRecUVMappingVOffset);
    s.m_bVRelativeKeepAspect = nVStyle == 1;

    if (BoolValue(c_nRecUVMappingUFractionalEnable))
    {
        float fFactor = 1.0f;
        CNode* pParent = GetNodeParent();
        float R = 0.0f, fSpan = 0.0f;
        if (BoolValue(c_nRecUVMappingUFractionalAuto) && pParent)
        {
            pParent->GetFractionalUData(0.0f, R, fSpan);
            if (R > 0.0f)
                fFactor = fSpan * (m_fRadius / R);
        }
        s.m_fURelative = s.m_fUTiles = Value(c_nRecUVMappingUFractionalValue) * fFactor;
    }
    else
        s.m_fUTiles = std::max(
            1.0f, std::floor(s.m_fURelative * std::sqrt(m_fRadius * k) + static_cast<float>(s.m_nUAbsolute) + 0.5f));

    s.m_bVAnchorStart = EnumValue(c_nRecUVMappingVAnchor) == 0;
    if (!s.m_bVAnchorStart)
        s.m_fVScale = -s.m_fVScale;
    const int nStyle = EnumValue(c_nRecUVMappingStyle);
    if (nStyle == 1 || nStyle == 2)
    {
        s.m_fUTwist = s.m_fUOffset = 0.0f;
        s.m_fURelative = s.m_fUTiles = 1.0f;
        if (nStyle == 2)
        {
            s.m_fVOffset = 0.0f;
            s.m_fVScale = 1.0f;
            if (BoolValue(c_nRecSpineLengthMatchOneVTile))
                s.m_bVRelativeKeepAspect = true;
        }
    }
    if (EnumValue(c_nRecUVMappingTilingStyle) != 0 && BoolValue(c_nRecUVMappingTilingOptimizeSegments))
        s.m_fUOffset = s.m_fUTwist = 0.0f;
    // Feature vertices are placed by material across the ring, which an offset or twist of U
    // would move off their cut-outs.
    std::vector<int> vCutouts;
    GetAllCutouts(vCutouts);
    if (!vCutouts.empty() && vCutouts.front() != -3 && BoolValue(c_nRecSegmentsFeaturesMeshEnabled))
    {
        if (s.m_fUOffset != 0.0f || s.m_fUTwist != 0.0f)
            ReportNewMessage(c_eUOffsetAndTwistDisabled);
        s.m_fUOffset = s.m_fUTwist = 0.0f;
    }

    std::vector<CSpineVertex>* pSpine = nullptr;
    CSkin* pSkin = nullptr;
    ExtensionParentSpine(pSpine, pSkin);
    if (!pSpine)
        return;
    const CSkinVertex* pFirst = nullptr;
    const CSkinVertex* pLast = nullptr;
    const bool bRing = LastRing(pSpine, pSkin, pFirst, pLast);
    CNode* pExtensionParent = GetNodeParent()->GetExtensionParent();
    switch (s.m_eExtensionVStyle)
    {
    case 0:
        if (pExtensionParent->IsBranchNode() && pExtensionParent != this)
        {
            const int nOwnStyle = s.m_eExtensionVStyle;
            static_cast<CBranchNode*>(pExtensionParent)->FillBaseTexCoordValues(s);
            s.m_eExtensionVStyle = nOwnStyle;
            if (s.m_bVAbsolute && pExtensionParent->GetSize() > 0.0f)
                s.m_fVScale *= GetSize() / pExtensionParent->GetSize();
        }
        s.m_fUTiles = bRing ? pLast->m_vecTexCoord.x - pFirst->m_vecTexCoord.x : 1.0f;
        s.m_fUOffset = bRing ? pFirst->m_vecTexCoord.x : 0.0f;
        break;
    case 1:
    case 2:
        if (bRing)
        {
            s.m_fUOffset += pFirst->m_vecTexCoord.x;
            if (s.m_eExtensionVStyle == 1)
                s.m_fVOffset += pLast->m_vecTexCoord.y;
            s.m_fURelative = 0.0f;
            s.m_nUAbsolute = static_cast<int>(pLast->m_vecTexCoord.x - pFirst->m_vecTexCoord.x + 0.5f);
            s.m_fUTiles = static_cast<float>(s.m_nUAbsolute);
        }
        break;
    default:
        break;
    }
}

float CBranchNode::SkewFactor(const CSpineVertex& a, const CSpineVertex& b, float d, float k, float fMaxSkew)
{
    if (!(k > 0.0f))
        return 1.0f;
    const float q = a.GetRadius(), r = b.GetRadius();
    const float m = (q + r) * 0.5f;
    const float l = std::sqrt((q - r) * (q - r) + d * d);
    float fRatio = 0.0f;
    if (r < q && d > 0.0f && m > 0.0f)
        fRatio = fMaxSkew / m * l / d;
    else if (r > q && l > 0.0f && m > 0.0f)
        fRatio = fMaxSkew / m * d / l;
    else
        return 1.0f;
    return Profile(b.GetPercent(), c_nRecUVMappingVSkewCorrection) * k * (fRatio - 1.0f) + 1.0f;
}

void CBranchNode::ComputeSampleVs(SLod& sLod, const STexCoordValues& s, float A, float T, float fStartV,
                                  bool bFromStart, bool bExtension)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    const size_t n = vSamples.size();
    if (n == 0)
        return;
    float k = Value(c_nRecUVMappingVSkewCorrection);
    float M = m_fLargestRadius;
    // An extension continues its first extension parent's V run, so it corrects skew as that does;
    // a branch parent that is itself an extension hands the question on up the chain.
    CNode* pParent = GetNodeParent();
    if (bExtension && pParent)
        pParent->GetExtensionParent()->GetSkewInfo(M, k);
    const float fPinch = 1.0f - Value(c_nRecUVMappingVPinch) / 1000.0f;
    const int nStyle = s.m_bVAbsolute ? 0 : s.m_bVRelativeKeepAspect ? 1 : 2;
    if (bFromStart)
    {
        float fPrevious = s.m_fVOffset + fStartV;
        for (size_t i = 0; i < n; ++i)
        {
            CSpineVertex& v = vSamples[i];
            const float d = i == 0 ? v.GetLength() : v.GetLength() - vSamples[i - 1].GetLength();
            const float p = v.GetPercent();
            float V = fPrevious;
            if (nStyle == 0)
                V = Profile(p, c_nRecUVMappingVScale) * p * s.m_fVScale + s.m_fVOffset + fStartV;
            else if (nStyle == 1)
                V = fPrevious + A * (d / T) * (i > 0 ? SkewFactor(vSamples[i - 1], v, d, k, M) : 1.0f);
            else
                V = fPrevious + d * s.m_fVScale * c_fRelativeVPerLength;
            if (i > 0)
                V = GetV(vSamples[0]) + (V - GetV(vSamples[0])) * fPinch;
            SetV(v, V);
            fPrevious = V;
        }
        return;
    }
    const float pTip = vSamples[n - 1].GetPercent();
    for (size_t i = n; i-- > 0;)
    {
        CSpineVertex& v = vSamples[i];
        const bool bTip = i + 1 == n;
        const float fPrevious = bTip ? s.m_fVOffset : GetV(vSamples[i + 1]);
        const float d = bTip ? 0.0f : vSamples[i + 1].GetLength() - v.GetLength();
        float V;
        if (nStyle == 0)
            V = (v.GetPercent() - pTip) * s.m_fVScale + pTip + s.m_fVOffset;
        else if (nStyle == 1)
            V = fPrevious + A * (d / T) * (i > 0 ? SkewFactor(vSamples[i - 1], v, d, k, M) : 1.0f);
        else
            V = fPrevious - d * s.m_fVScale * c_fRelativeVPerLength;
        SetV(v, V);
    }
}

void CBranchNode::ComputeBranchTexCoords(SLod& sLod, const STexCoordValues& s, bool bCoordinatesOnly, bool bVOnly)
{
    m_fUvAspectRatio = 1.0f;
    if (!bCoordinatesOnly)
        m_bDeferredDisplacement = false;
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    const size_t n = vSamples.size();
    if (m_bSubDiv && m_pSubDData)
    {
        const float fTiles =
            s.m_bUFixed ? std::floor(s.m_fURelative + 0.5f) : std::floor(0.5f + std::sqrt(m_fRadius) * s.m_fURelative);
        m_pSubDData->m_fUTiles = fTiles == 0.0f ? 1.0f : fTiles;
    }
    std::vector<CSpineVertex>* pParentSpine = nullptr;
    CSkin* pParentSkin = nullptr;
    CNode* pParent = GetNodeParent();
    const bool bExtension = m_uiFlags.m_bExtension && s.m_eExtensionVStyle == 0 && pParent &&
                            !pParent->GetExtensionParent()->ExtensionsRequireShapingAndHandling();
    if (bExtension)
        ExtensionParentSpine(pParentSpine, pParentSkin);
    const float fStartV = pParentSpine && !pParentSpine->empty() ? GetV(pParentSpine->back()) : 0.0f;

    CTreeModel* pModel = GetTreeModel();
    float a =
        pModel ? pModel->GetAssets()->GetMaterialAspectRatio(static_cast<unsigned int>(m_nMaterialId), -10) : 1.0f;
    if (!(a > 0.0f))
        a = 1.0f;
    float T = n > 0 ? vSamples.back().GetLength() - vSamples.front().GetLength() : 0.0f;
    if (T == 0.0f)
        T = 1.0f;
    const float r =
        Value(c_nRecUVMappingVSkewCorrection) > 0.0f && m_fLargestRadius > 0.0f ? m_fLargestRadius : m_fRadius;
    float A = 1.0f;
    if (bExtension)
        A = pParent->GetExtensionParent()->GetUVAspectRatio() * s.m_fVScale;
    else if (s.m_bVRelativeKeepAspect && r > 0.0f && s.m_fUTiles > 0.0f)
    {
        // The end anchor has negated the scale already; the walk from the tip runs V up toward
        // the base like the other styles, and the sign goes into the stored ratio instead.
        const float fScale = s.m_bVAnchorStart ? s.m_fVScale : -s.m_fVScale;
        A = fScale * T / (c_fTwoPi * r / s.m_fUTiles / a);
    }
    m_fUvAspectRatio = s.m_bVAnchorStart ? A : -A;

    if (!m_pUvTiles && !BoolValue(c_nRecSpineLengthMatchOneVTile))
        ComputeSampleVs(sLod, s, A, T, fStartV, s.m_bVAnchorStart || bExtension, bExtension);
    else if (!m_pUvTiles)
    {
        const float g = fStartV;
        const float l = 1.0f - g;
        const float h = 1.0f - Value(c_nRecUVMappingVPinch) / 1000.0f;
        for (CSpineVertex& v : vSamples)
        {
            const float t = v.GetPercent() * l + g;
            SetV(v, t >= 1.0f ? h : t > g ? t * h : h * g);
        }
    }
    if (!m_pUvTiles)
        AnimateVForGrowth(sLod, false);

    const float fVStart = n > 0 ? (bExtension ? fStartV : GetV(vSamples[0])) : 0.0f;
    CSkin& cSkin = sLod.m_cSkin;
    const int nRings = static_cast<int>(n);
#pragma omp parallel for schedule(static) if (BranchLoopInParallel(static_cast <int64_t>(cSkin.m_uiNumVertices)))
    for (int i = 0; i < nRings; ++i)
    {
        const CSpineVertex& v = vSamples[static_cast<size_t>(i)];
        const int c = v.m_nRingVertices;
        const float V = GetV(v);
        for (int j = 0; j < c; ++j)
        {
            CSkinVertex& sVertex = cSkin.m_pVertices[v.m_uiRingStart + static_cast<uint32_t>(j)];
            if (!bVOnly)
                sVertex.m_vecTexCoord.x =
                    (c > 1 ? static_cast<float>(j) / static_cast<float>(c - 1) : 0.0f) * s.m_fUTiles + s.m_fUOffset +
                    s.m_fUTwist * (V - fVStart);
            sVertex.m_vecTexCoord.y = V;
        }
    }
    if (bCoordinatesOnly)
        return;
    if (m_bWelded && m_pWeldData)
        ExtendVBelowWeld(sLod, m_pWeldData->m_nNumWeldSamples);
    FinishRings(sLod);
}

void CBranchNode::AnimateVForGrowth(SLod& sLod, bool bExempt)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    if (!m_bGrowing)
    {
        // Only the full branch's main LOD sets how far the texture slides: a growth frame sees
        // part of the branch and rebuilds the main LOD alone.
        if (m_pGrowthCache && &sLod == &m_sLod)
            m_pGrowthCache->m_fVLength = vSamples.empty() ? 0.0f : GetV(vSamples.back());
        return;
    }
    if (bExempt || !m_pGrowthCache || !BoolValue(c_nRecGrowthMappingAnimateTexture))
        return;
    const float fShift = (1.0f - m_pGrowthCache->m_fGrownFraction) * m_pGrowthCache->m_fVLength;
    for (CSpineVertex& v : vSamples)
        SetV(v, GetV(v) + fShift);
}

void CBranchNode::ExtendVBelowWeld(SLod& sLod, int nWeld)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    if (nWeld <= 0 || static_cast<size_t>(nWeld) + 1 >= vSamples.size())
        return;
    CSkin& cSkin = sLod.m_cSkin;
    auto Vertex = [&](int nRing, int j) -> CSkinVertex&
    { return cSkin.m_pVertices[vSamples[static_cast<size_t>(nRing)].m_uiRingStart + static_cast<uint32_t>(j)]; };
    auto RingSize = [&](int nRing) { return vSamples[static_cast<size_t>(nRing)].m_nRingVertices; };
    // The mean V gradient over distance between the weld sample's ring and the next one.
    const int nPair = std::min(RingSize(nWeld), RingSize(nWeld + 1));
    float fSum = 0.0f;
    int nUsed = 0;
    for (int j = 0; j < nPair; ++j)
    {
        const float d = Vertex(nWeld, j).m_vecPosition.DistanceTo(Vertex(nWeld + 1, j).m_vecPosition);
        if (d < c_fWeldVTolerance)
            continue;
        fSum += (Vertex(nWeld + 1, j).m_vecTexCoord.y - Vertex(nWeld, j).m_vecTexCoord.y) / d;
        ++nUsed;
    }
    if (nUsed == 0)
        return;
    const float g = fSum / static_cast<float>(nUsed);
    for (int nRing = nWeld - 1; nRing >= 0; --nRing)
    {
        const int n = std::min(RingSize(nRing), RingSize(nRing + 1));
        for (int j = 0; j < n; ++j)
        {
            const CSkinVertex& sAbove = Vertex(nRing + 1, j);
            CSkinVertex& sVertex = Vertex(nRing, j);
            sVertex.m_vecTexCoord.y =
                sAbove.m_vecTexCoord.y - sVertex.m_vecPosition.DistanceTo(sAbove.m_vecPosition) * g;
        }
    }
}

void CBranchNode::FinishRings(SLod& sLod)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    CSkin& cSkin = sLod.m_cSkin;
    const int nRings = static_cast<int>(vSamples.size());
    const bool bExtension = m_uiFlags.m_bExtension;
    SDisplacementRec sRec;
    PrepareForDisplacement(sRec, bExtension, false);
    bool bDisplace = !sLod.m_bHasFeatures &&
                     (bExtension || sRec.m_fAmount != 0.0f || sRec.m_fLengthAmount != 0.0f ||
                      sRec.m_fFineAmount != 0.0f || (m_pFreeHand && m_pFreeHand->m_sPaintDisplacement.HasTexels()));
    // A map read at the vertices' own coordinates waits for the tile pieces, which carry them.
    if (bDisplace && m_pUvTiles && sRec.m_nSource != -2 && sRec.m_nMapping == 0)
    {
        m_bDeferredDisplacement = true;
        bDisplace = false;
    }
    std::vector<CSpineVertex>* pParentSpine = nullptr;
    CSkin* pParentSkin = nullptr;
    if (bDisplace && bExtension)
        ExtensionParentSpine(pParentSpine, pParentSkin);
    const int B = m_bWelded && m_pWeldData ? m_pWeldData->m_nNumWeldSamples : 0;
    const float fStart = nRings > 0 ? vSamples[0].GetLength() : 0.0f;
    // A subdivision surface is displaced through offsets of the main LOD's cage; lower LODs of
    // such a branch draw the subdivided skin and record nothing.
    const bool bSubDOffsets = m_bSubDiv && m_pSubDData && &sLod == &m_sLod;
    if (bSubDOffsets)
        ResetSubDDisplacements(cSkin.m_uiNumVertices, nRings > 0 ? vSamples[0].m_nRingVertices : 0);
#pragma omp parallel for schedule(static) if (BranchLoopInParallel(static_cast <int64_t>(cSkin.m_uiNumVertices)))
    for (int i = 0; i < nRings; ++i)
    {
        const CSpineVertex& v = vSamples[static_cast<size_t>(i)];
        const int c = v.m_nRingVertices;
        if (c <= 0)
            continue;
        CSkinVertex* pRing = cSkin.m_pVertices + v.m_uiRingStart;
        // Ring 0 of a welded branch lies on the weld seam and stays there.
        if (bDisplace && !(m_bWelded && i == 0))
        {
            SDisplacementLocalRec sLocal;
            sLocal.m_vecCentre = v.m_vecPosition;
            sLocal.m_fPercent = v.GetPercent();
            sLocal.m_fDistance = v.GetLength() - fStart;
            sLocal.m_bWelded = B > 0 && i <= B;
            sLocal.m_fWeldFactor = B > 0 ? static_cast<float>(i) / static_cast<float>(B) : 1.0f;
            sLocal.m_vecDirection = v.m_matFrame.GetAxis(2);
            for (int j = 0; j < c; ++j)
            {
                sLocal.m_fRingFraction = c > 1 ? static_cast<float>(j) / static_cast<float>(c - 1) : 0.0f;
                DisplaceVertex(pRing[j], sRec, sLocal, m_pFreeHand, pParentSpine, pParentSkin, bExtension,
                               bSubDOffsets ? static_cast<int>(v.m_uiRingStart) + j : -1);
            }
        }
        for (int j = 0; j < c; ++j)
        {
            pRing[j].m_vecLodPosition = pRing[j].m_vecPosition;
            pRing[j].m_sBranchWindData = v.m_sBranchWindData;
        }
        // The seam vertex repeats the first one so that the ring stays closed.
        pRing[c - 1].m_vecPosition = pRing[0].m_vecPosition;
        pRing[c - 1].m_vecLodPosition = pRing[0].m_vecLodPosition;
        pRing[c - 1].m_vecTexCoord.y = pRing[0].m_vecTexCoord.y;
        const ZizVec2 vecURange(pRing[0].m_vecTexCoord.x, pRing[c - 1].m_vecTexCoord.x);
        for (int j = 0; j < c; ++j)
            cSkin.m_pVertexExtras[v.m_uiRingStart + static_cast<uint32_t>(j)].m_vecAux2 = vecURange;
    }
}

float CBranchNode::GetLastUvSectionLength() const
{
    return m_pUvTiles ? m_pUvTiles->m_fLastUvSectionLength : 1.0f;
}

void CBranchNode::GetFractionalUData(float, float& fRadius, float& fUSpan)
{
    const std::vector<CSpineVertex>& vSamples = m_sLod.m_vSpineSamples;
    if (vSamples.empty() || vSamples[0].m_nRingVertices <= 0 ||
        vSamples[0].m_uiRingStart + static_cast<uint32_t>(vSamples[0].m_nRingVertices) > m_sLod.m_cSkin.m_uiNumVertices)
        return;
    const CSkinVertex* pRing = m_sLod.m_cSkin.m_pVertices + vSamples[0].m_uiRingStart;
    fRadius = m_fRadius;
    fUSpan = pRing[vSamples[0].m_nRingVertices - 1].m_vecTexCoord.x - pRing[0].m_vecTexCoord.x;
}
