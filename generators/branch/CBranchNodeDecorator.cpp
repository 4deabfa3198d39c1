// Decorator mode: the branch builds no tube of its own but copies its parent's skin from the base
// up to a position, scaled out from the parent's spine so that it lies on or just outside it.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchSpineSample.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/node/COffsetProperty.h"
#include "model/tree/CTreeModel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace BranchRec;

namespace
{

constexpr int c_nStyleAutomatic = 0;
constexpr int c_nStyleNone = 2;
constexpr int c_nNoSeasonMaterial = -9;
constexpr EMessage c_eNoSpineOnParent = static_cast<EMessage>(32);

// What the decorator copies of its parent for one LOD.
struct SDecoratorSource
{
    std::vector<CSpineVertex>* pSpine = nullptr;
    CSkin* pSkin = nullptr;
    CSkin* pBlendSkin = nullptr;
    std::vector<CSpineVertex>* apSpotSpines[2] = {nullptr, nullptr};
};

// The result of walking the parent's samples up to the position.
struct SCopiedSamples
{
    int m = 0;
    int V = 0;
    float frac = 1.0f;
    bool bKeepLastRing = false;
};

SCopiedSamples CopySamples(const std::vector<CSpineVertex>& vParent, float pos, int B, std::vector<CSpineVertex>& vOut)
{
    SCopiedSamples r;
    for (size_t k = 0; k < vParent.size(); ++k)
    {
        const CSpineVertex& s = vParent[k];
        if (s.GetPercent() > pos)
        {
            if (B > 0 && r.V < B)
                r.bKeepLastRing = true;
            else
            {
                if (!r.bKeepLastRing && k > 0)
                {
                    const CSpineVertex& sPrev = vParent[k - 1];
                    if (s.m_nRingVertices == sPrev.m_nRingVertices)
                    {
                        const float fSpan = s.GetPercent() - sPrev.GetPercent();
                        r.frac = fSpan != 0.0f ? (pos - sPrev.GetPercent()) / fSpan : 0.0f;
                        vOut.push_back(s);
                        r.V += s.m_nRingVertices;
                    }
                    else
                        r.bKeepLastRing = true;
                }
                break;
            }
        }
        vOut.push_back(s);
        r.V += s.m_nRingVertices;
    }
    r.m = static_cast<int>(vOut.size());
    return r;
}

// The centre a ring vertex scales about: the sample itself, or on a split parent the matching
// sample of the spot spine its side of the ring belongs to. A spot spine shorter than the LOD's
// samples has no matching sample, and the sample's own position stands in.
ZizVec3 ScaleCentre(const SDecoratorSource& s, size_t k, int i, const ZizVec3& vecOwn)
{
    if (!s.apSpotSpines[0] || !s.apSpotSpines[1] || s.apSpotSpines[0]->empty())
        return vecOwn;
    const int nSide0 = s.apSpotSpines[0]->back().m_nRingVertices;
    const std::vector<CSpineVertex>& vSpot = *s.apSpotSpines[i < nSide0 ? 0 : 1];
    return k < vSpot.size() ? vSpot[k].m_vecPosition : vecOwn;
}

} // namespace

void CBranchNode::ComputeAsDecorator(SLod& sLod, int nLod)
{
    sLod.m_vSpineSamples.clear();
    CNode* P = GetNodeParent();
    if (!P || P->IsSubDivLoser())
        return;
    auto Fail = [&]()
    {
        if (nLod == 0)
        {
            Destroy();
            m_uiFlags.m_bHasSkin = false;
            return;
        }
        sLod.m_bHidden = true;
        sLod.m_cSkin.Clear();
        sLod.m_cBlendSkin.Clear();
    };
    sLod.m_cSkin.Clear();
    sLod.m_cBlendSkin.Clear();
    m_fLargestRadius = 0.0f;
    const int nStyle = EnumValue(c_nRecDecoratorExtensionStyle);
    const bool bParentExtension = P->m_uiFlags.m_bExtension;
    if (bParentExtension && nStyle == c_nStyleNone)
        return Fail();

    SDecoratorSource sSource;
    CNode* pSource = P->GetExtensionParent();
    bool bPrimary = false, bCut = false;
    pSource->GetSpineInfo(-1, nLod, sSource.pSpine, sSource.pSkin, sSource.pBlendSkin, bPrimary, bCut, false);
    if (!sSource.pSpine || !sSource.pSkin)
    {
        ReportNewMessage(c_eNoSpineOnParent);
        return Fail();
    }
    if (P->GetNumExtensionSpots() == 2)
    {
        CSkin* pUnused = nullptr;
        CSkin* pUnusedBlend = nullptr;
        for (int nSpot = 0; nSpot < 2; ++nSpot)
            pSource->GetSpineInfo(nSpot, 0, sSource.apSpotSpines[nSpot], pUnused, pUnusedBlend, bPrimary, bCut, false);
    }
    float pos = std::clamp(Value(c_nRecDecoratorPosition), 0.0f, 1.0f);
    const float S = std::max(Value(c_nRecDecoratorScale), 1.0f);

    int nMaterial = IntValue(c_nRecMaterialsBranch);
    int nAltMaterial = -1;
    m_pOffsetProperties[c_nRecMaterialsBranch].GetAsSeasonMaterial(
        this, c_nRecMaterialsBranch, m_vNodeEdits, GetAltGeneratorValue(c_nRecMaterialsBranch),
        GetAltOffsetValue(c_nRecMaterialsBranch), nMaterial, nAltMaterial, false, nullptr);
    if (nMaterial == c_nNoSeasonMaterial)
    {
        ClearBranchData();
        return;
    }
    m_nMaterialId = nMaterial;

    const std::vector<CSpineVertex>& vParent = *sSource.pSpine;
    const CSkin& cParentSkin = *sSource.pSkin;
    if (nStyle == c_nStyleAutomatic && bParentExtension && !vParent.empty())
    {
        CTreeModel* pModel = GetTreeModel();
        const float a =
            pModel ? pModel->GetAssets()->GetMaterialAspectRatio(static_cast<unsigned int>(nMaterial), -10) : 0.0f;
        if (a > 0.0f)
        {
            // One texture tile of the material along the parent.
            const CSpineVertex& s0 = vParent.front();
            float fPerimeter = 0.0f, uMin = FLT_MAX, uMax = -FLT_MAX;
            for (int i = 0; i < s0.m_nRingVertices; ++i)
            {
                const CSkinVertex& v = cParentSkin.m_pVertices[s0.m_uiRingStart + static_cast<uint32_t>(i)];
                if (i > 0)
                    fPerimeter += v.m_vecPosition.DistanceTo(
                        cParentSkin.m_pVertices[s0.m_uiRingStart + static_cast<uint32_t>(i - 1)].m_vecPosition);
                uMin = std::min(uMin, v.m_vecTexCoord.x);
                uMax = std::max(uMax, v.m_vecTexCoord.x);
            }
            const float fLength = vParent.back().GetLength();
            if (uMax > uMin && fLength > 0.0f)
                pos = std::min(1.0f, fPerimeter / std::fabs(uMax - uMin) / a / fLength);
        }
    }
    const int B = P->GetNodeParent() && sSource.pBlendSkin ? static_cast<int>(sSource.pBlendSkin->m_uiNumVertices) : 0;

    std::vector<CSpineVertex>& vOut = sLod.m_vSpineSamples;
    const SCopiedSamples c = CopySamples(vParent, pos, B, vOut);
    if (c.m < 2 || (c.m == 2 && c.frac <= 0.0f))
    {
        vOut.clear();
        return Fail();
    }
    const bool bInterpolate = !c.bKeepLastRing;
    const float fLastOriginal = vOut.back().GetLength();
    const float fPrevDistance = vOut[static_cast<size_t>(c.m - 2)].GetLength();
    if (bInterpolate)
        vOut.back().SetLength(fPrevDistance + c.frac * (fLastOriginal - fPrevDistance));
    const float L = vOut.back().GetLength();
    m_fLength = L;
    m_fSpineLength = L;
    m_fFirstSpineLength = L;
    if (!m_bGrowing && m_pGrowthCache && nLod == 0)
        m_pGrowthCache->m_vSpine = vOut;

    CSkin& cSkin = sLod.m_cSkin;
    CSkin& cBlend = sLod.m_cBlendSkin;
    cSkin.SetNumVertices(static_cast<uint32_t>(c.V));
    cBlend.SetNumVertices(static_cast<uint32_t>(B));
    const Verdelune::EWindMode eWind = CurrentHostWindMode();
    const ZizBezierSpline* pGeneratorScale =
        m_pGenerator ? m_pGenerator->GetProfileCurveForDerivedProperty(c_nRecDecoratorScale) : nullptr;
    for (size_t k = 0; k < vOut.size(); ++k)
    {
        CSpineVertex& s = vOut[k];
        const bool bInterpolated = bInterpolate && k + 1 == vOut.size() && k > 0;
        m_fLargestRadius = std::max(m_fLargestRadius, s.GetRadius());
        const float x = L > 0.0f ? s.GetLength() / L : 0.0f;
        s.SetPercent(x);
        const float fProfile = pGeneratorScale ? Profile(x, c_nRecDecoratorScale) : 1.0f;
        const float sigma = 1.0f + (S - 1.0f) * fProfile;
        if (bInterpolated)
        {
            const CSpineVertex& sPrev = vOut[k - 1];
            BranchSample::SetV(s, BranchSample::GetV(sPrev) +
                                      c.frac * (BranchSample::GetV(s) - BranchSample::GetV(sPrev)));
        }
        const ZizVec3 c0 = s.m_vecPosition;
        for (int i = 0; i < s.m_nRingVertices; ++i)
        {
            const uint32_t v = s.m_uiRingStart + static_cast<uint32_t>(i);
            if (v >= cParentSkin.m_uiNumVertices || v >= cSkin.m_uiNumVertices)
                continue;
            CSkinVertex sVertex = cParentSkin.m_pVertices[v];
            const ZizVec3 vecCentre = ScaleCentre(sSource, k, i, c0);
            if (k == 0 && i == 0)
                m_fRadius = sVertex.m_vecPosition.DistanceTo(vecCentre);
            sVertex.m_vecPosition = vecCentre + (sVertex.m_vecPosition - vecCentre) * sigma;
            cSkin.m_pVertexExtras[v] = cParentSkin.m_pVertexExtras[v];
            if (static_cast<int>(v) < B)
            {
                CSkinVertex sBlend = sSource.pBlendSkin->m_pVertices[v];
                sBlend.m_vecPosition = vecCentre + (sBlend.m_vecPosition - vecCentre) * sigma;
                cBlend.m_pVertices[v] = sBlend;
                cBlend.m_pVertexExtras[v] = sSource.pBlendSkin->m_pVertexExtras[v];
            }
            if (bInterpolated)
            {
                const uint32_t uiBelow = vOut[k - 1].m_uiRingStart + static_cast<uint32_t>(i);
                const CSkinVertex sLower = cSkin.m_pVertices[uiBelow];
                const CSkinVertex sUpper = sVertex;
                CSkinVertex::Lerp(&sVertex, &sLower, &sUpper, c.frac, eWind);
            }
            cSkin.m_pVertices[v] = sVertex;
        }
    }

    // A welded parent's copy starts on the grandparent's surface.
    CNode* G = P->GetNodeParent();
    auto* pBranchParent = dynamic_cast<CBranchNode*>(P);
    if (G && pBranchParent && pBranchParent->m_bWelded && !vOut.empty())
    {
        std::vector<CSpineVertex>* pGSpine = nullptr;
        CSkin* pGSkin = nullptr;
        CSkin* pGBlend = nullptr;
        G->GetSpineInfo(-1, 0, pGSpine, pGSkin, pGBlend, bPrimary, bCut, false);
        if (pGSkin && pGSkin->m_uiNumIndices > 0)
        {
            const CSpineVertex& s0 = vOut.front();
            for (int i = 0; i < s0.m_nRingVertices; ++i)
            {
                const uint32_t v = s0.m_uiRingStart + static_cast<uint32_t>(i);
                CSkinVertex& sVertex = cSkin.m_pVertices[v];
                const ZizRay cRay(sVertex.m_vecPosition + sVertex.m_vecNormal * 2.0f, -sVertex.m_vecNormal);
                CSkinVertex sHit;
                CSkinVertexExtra sHitExtra;
                float fDistance = 0.0f;
                if (!pGSkin->RayIntersects(cRay, sHit, sHitExtra, fDistance, FLT_MAX, 0, false, false, 1.0f))
                    continue;
                sVertex.m_vecPosition = sHit.m_vecPosition;
                sVertex.m_vecNormal = sHit.m_vecNormal;
                if (static_cast<int>(v) < static_cast<int>(cBlend.m_uiNumVertices))
                {
                    CSkinVertex& sBlend = cBlend.m_pVertices[v];
                    sBlend.m_vecPosition = sHit.m_vecPosition;
                    sBlend.m_vecNormal = sHit.m_vecNormal;
                    float u = sHit.m_vecTexCoord.x;
                    while (u - sBlend.m_vecTexCoord.x > 0.5f)
                        u -= 1.0f;
                    while (sBlend.m_vecTexCoord.x - u > 0.5f)
                        u += 1.0f;
                    sBlend.m_vecTexCoord = ZizVec2(u, sHit.m_vecTexCoord.y);
                }
            }
        }
    }

    STexCoordValues sValues;
    FillBaseTexCoordValues(sValues);
    ComputeBranchTexCoords(sLod, sValues, true, bParentExtension);
    ComputeBranchTriangles(sLod);
    if (MakesQuads())
        ComputeBranchQuads(sLod);
    if (bParentExtension && P->m_uiFlags.m_bChainedExtension)
        cSkin.ReverseWinding();
    if (sSource.pBlendSkin && B > 0)
    {
        cBlend.SetNumIndices(sSource.pBlendSkin->m_uiNumIndices);
        std::copy_n(sSource.pBlendSkin->m_pIndices, sSource.pBlendSkin->m_uiNumIndices, cBlend.m_pIndices);
        if (MakesQuads())
        {
            cBlend.SetNumQuadIndices(sSource.pBlendSkin->m_uiNumQuadIndices);
            std::copy_n(sSource.pBlendSkin->m_pQuadIndices, sSource.pBlendSkin->m_uiNumQuadIndices,
                        cBlend.m_pQuadIndices);
        }
        else
            cBlend.m_uiNumQuadIndices = 0;
    }
    m_uiFlags.m_bHasSkin = true;
    m_uiFlags.m_bValidPosition = true;
}
