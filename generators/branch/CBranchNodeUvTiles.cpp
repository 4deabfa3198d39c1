// UV tiles along a branch: V per sample for tiled mapping, samples placed on every whole V and
// kept away from it by the V tolerance, and radial counts rounded to whole tiles.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchSpineSample.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;
using namespace BranchSample;

namespace
{

constexpr float c_fTwoPi = 6.2831855f;

bool IsWhole(float f)
{
    return f == std::trunc(f);
}

} // namespace

void CBranchNode::UvAdjustLengthSamples(STexCoordValues& sValues, SLod& sLod, int nLod)
{
    if (sLod.m_vSpineSamples.size() < 2)
        return;
    if (nLod == 0)
        UvPrepareMaterials();
    if (m_pUvTiles->m_bUseAllMaterials)
    {
        ComputeBranchVCoordsForPatchwork(sLod, nLod, sValues);
        UvApplyVTolerance(sLod);
        return;
    }
    ComputeBranchVCoords(sLod, sValues);
    if (BoolValue(c_nRecUVMappingTilingOptimizeSegments))
        InsertWholeVSamples(sLod.m_vSpineSamples, CurrentHostWindMode());
    UvApplyVTolerance(sLod);
    if (nLod == 0)
        UvAppendMaterialRing(0, 1);
}

void CBranchNode::ComputeBranchVCoords(SLod& sLod, const STexCoordValues& sValues)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    if (vSamples.empty())
        return;
    CTreeModel* pModel = GetTreeModel();
    const float a =
        pModel ? pModel->GetAssets()->GetMaterialAspectRatio(static_cast<unsigned int>(m_nMaterialId), -10) : 1.0f;
    CNode* pParent = GetNodeParent();
    CNode* pExtensionParent = pParent ? pParent->GetExtensionParent() : nullptr;
    const bool bExtension = m_uiFlags.m_bExtension && pExtensionParent &&
                            EnumValue(c_nRecUVMappingVOverrideVCoordsForExtensions) == 0 &&
                            !pExtensionParent->ExtensionsRequireShapingAndHandling();
    STexCoordValues s = sValues;
    float L = 1.0f;
    float fLambda = 1.0f;
    float fStartV = 0.0f;
    if (bExtension)
    {
        // The extension carries on its parent's V run: same direction, from the parent's last V,
        // at the parent's last section length per V.
        std::vector<CSpineVertex>* pSpine = nullptr;
        CSkin* pSkin = nullptr;
        ExtensionParentSpine(pSpine, pSkin);
        if (pSpine && !pSpine->empty())
        {
            fStartV = GetV(pSpine->back());
            if (GetV(pSpine->back()) - GetV(pSpine->front()) < 0.0f)
                s.m_fVScale = -std::fabs(s.m_fVScale);
            else
                s.m_fVScale = std::fabs(s.m_fVScale);
        }
        L = pExtensionParent->GetLastUvSectionLength();
        if (L == 0.0f)
            L = 1.0f;
    }
    else
    {
        L = vSamples.back().GetLength() - vSamples.front().GetLength();
        if (L == 0.0f)
            L = 1.0f;
        const float k = Value(c_nRecUVMappingVSkewCorrection);
        const float r = k > 0.0f ? m_fLargestRadius : m_fRadius;
        if (s.m_bVRelativeKeepAspect && r > 0.0f && a > 0.0f && s.m_fUTiles > 0.0f)
            fLambda = L / (r * c_fTwoPi / s.m_fUTiles / a) * s.m_fVScale;
        m_fUvAspectRatio = fLambda;
    }
    if (BoolValue(c_nRecSpineLengthMatchOneVTile))
    {
        const float P = 1.0f - Value(c_nRecUVMappingVPinch) / 1000.0f;
        const float h = bExtension && pParent->IsStitchNode() ? fStartV : 0.0f;
        for (CSpineVertex& v : vSamples)
            SetV(v, P * std::clamp(v.GetPercent() * (1.0f - h) + h, 0.0f, 1.0f));
    }
    else
        ComputeSampleVs(sLod, s, fLambda, L, fStartV, s.m_bVAnchorStart || bExtension, bExtension);
    AnimateVForGrowth(sLod, m_uiFlags.m_bExtension);
    if (m_pUvTiles)
        m_pUvTiles->m_fLastUvSectionLength =
            a > 0.0f && s.m_fUTiles > 0.0f ? c_fTwoPi * m_fRadius / s.m_fUTiles / a : 1.0f;
}

void CBranchNode::ComputeBranchVCoordsForPatchwork(SLod& sLod, int nLod, const STexCoordValues& sValues)
{
    SUvTiles& sTiles = *m_pUvTiles;
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    if (vSamples.empty())
        return;
    sTiles.m_nNextRingAspectRatio = 0;
    const int nTiles = static_cast<int>(sValues.m_fUTiles + 0.5f);
    const bool bWholeU = IsWhole(sValues.m_fUOffset) && sValues.m_fUTwist == 0.0f;
    const int nColumns = bWholeU ? nTiles : nTiles + 1;
    const float c = c_fTwoPi * m_fRadius / sValues.m_fUTiles;
    const bool bExtension = m_uiFlags.m_bExtension;
    const bool bFromStart = sValues.m_bVAnchorStart || bExtension;
    const float L = vSamples.back().GetLength();

    // Breakpoints (distance, V) at the patch borders, one material ring per breakpoint.
    std::vector<ZizVec2> vBreaks;
    auto NextTile = [&]() { return c / UvAppendMaterialRing(nLod, nColumns); };
    // A patch without length would never reach the end of the branch.
    auto Usable = [](float f) { return f > 0.0f && std::isfinite(f); };
    if (bFromStart)
    {
        vBreaks.emplace_back(0.0f, 0.0f);
        for (float fTile = NextTile(); vBreaks.back().x < L && Usable(fTile); fTile = NextTile())
            vBreaks.emplace_back(vBreaks.back().x + fTile, vBreaks.back().y + 1.0f);
    }
    else
    {
        sTiles.m_bDropFirstTileMaterial = true;
        vBreaks.emplace_back(L, 1.0f);
        for (float fTile = NextTile(); vBreaks.front().x > 0.0f && Usable(fTile); fTile = NextTile())
            vBreaks.insert(vBreaks.begin(), ZizVec2(vBreaks.front().x - fTile, vBreaks.front().y - 1.0f));
    }

    for (CSpineVertex& v : vSamples)
    {
        const float x = v.GetLength();
        for (size_t k = 0; k + 1 < vBreaks.size(); ++k)
        {
            const ZizVec2& a = vBreaks[k];
            const ZizVec2& b = vBreaks[k + 1];
            if (a.x <= x && x <= b.x)
                SetV(v, b.x != a.x ? a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y) : a.y);
        }
    }
    const Verdelune::EWindMode eMode = CurrentHostWindMode();
    size_t k = 0;
    for (size_t i = 0; i + 1 < vSamples.size(); ++i)
    {
        const float x0 = vSamples[i].GetLength(), x1 = vSamples[i + 1].GetLength();
        while (k < vBreaks.size() && vBreaks[k].x <= x0)
            ++k;
        if (k < vBreaks.size() && vBreaks[k].x < x1)
        {
            CSpineVertex v = CSpineVertex::Lerp(vSamples[i], vSamples[i + 1], (vBreaks[k].x - x0) / (x1 - x0), eMode);
            SetV(v, vBreaks[k].y);
            vSamples.insert(vSamples.begin() + static_cast<std::ptrdiff_t>(i) + 1, v);
        }
    }

    if (nLod != 0)
        return;
    if (m_pWeldData)
        UvAppendMaterialRing(0, nColumns);
    if (!bFromStart)
        std::reverse(sTiles.m_vTileMaterials.begin(), sTiles.m_vTileMaterials.end());
}

void CBranchNode::InsertWholeVSamples(std::vector<CSpineVertex>& vSamples, Verdelune::EWindMode eMode)
{
    for (size_t i = 0; i + 1 < vSamples.size();)
    {
        const float f = GetV(vSamples[i]), g = GetV(vSamples[i + 1]);
        const float h =
            static_cast<float>(f < 0.0f && g < 0.0f ? static_cast<int>(f - 0.5f) : static_cast<int>(f + 0.5f));
        if (f < h && h < g)
        {
            CSpineVertex v = CSpineVertex::Lerp(vSamples[i], vSamples[i + 1], (h - f) / (g - f), eMode);
            SetV(v, h);
            vSamples.insert(vSamples.begin() + static_cast<std::ptrdiff_t>(i) + 1, v);
            i += 2;
        }
        else
            ++i;
    }
}

void CBranchNode::RemoveSamplesNearWholeV(std::vector<CSpineVertex>& v, float fTolerance, int nKeepBelow)
{
    const size_t n = v.size();
    if (!(fTolerance > 0.0f) || n <= 4)
        return;
    // The samples before w are kept; v[r] is the sample under examination at index w of the list
    // as it would be after the removals so far. The list is compacted in one sweep.
    size_t w = 2, r = 2;
    while (n - r > 2)
    {
        const size_t N = w + (n - r);
        if (nKeepBelow >= 0 && static_cast<size_t>(nKeepBelow) + 2 >= N)
            break;
        const float V = GetV(v[r]);
        if (IsWhole(V) && std::fabs(GetV(v[w - 1]) - V) <= fTolerance)
        {
            --w;
            // The walk never looks below the third sample, so the first one always stays.
            if (w >= 2)
                continue;
        }
        else if (IsWhole(V) && std::fabs(GetV(v[r + 1]) - V) <= fTolerance)
        {
            v[r + 1] = v[r];
            ++r;
            continue;
        }
        if (w != r)
            v[w] = v[r];
        ++w;
        ++r;
    }
    while (r < n)
    {
        if (w != r)
            v[w] = v[r];
        ++w;
        ++r;
    }
    v.resize(w);
}

void CBranchNode::UvApplyVTolerance(SLod& sLod)
{
    const int nKeep = m_bWelded && m_pWeldData ? m_pWeldData->m_nNumWeldSamples : -1;
    RemoveSamplesNearWholeV(sLod.m_vSpineSamples, Value(c_nRecUVMappingTilingVTolerance), nKeep);
}

int CBranchNode::UvAdjustSegments(int nRadial, const STexCoordValues& sValues)
{
    if (m_uiFlags.m_bExtension || !m_pUvTiles || !BoolValue(c_nRecUVMappingTilingOptimizeSegments))
        return nRadial;
    const int h = static_cast<int>(sValues.m_fUTiles + 0.5f);
    return h > 1 ? h * ((nRadial + h / 2) / h) + 1 : nRadial;
}

void CBranchNode::UvCutsFillTreeBuffers(int a, int nLod, int nColumn, int)
{
    SLod* pLod = GetLod(nLod);
    if (!m_pUvTiles || !pLod || pLod->m_bHidden || nLod < 0 || !m_pGenerator)
        return;
    ZizBox3 cBox = GetExtents();
    if (static_cast<size_t>(nLod) >= m_pUvTiles->m_vCuts.size())
    {
        // A skin whose pieces could not be given their materials was left uncut: it draws whole.
        pLod->m_cSkin.AddExtents(cBox);
        m_pGenerator->ContributeSkinToBuffer(static_cast<ERenderStage>(0), a, c_nRecMaterialsBranch, nLod, nColumn,
                                             static_cast<uint32_t>(m_nMaterialId), &pLod->m_cSkin);
        SetExtents(cBox);
        return;
    }
    const SUvCut& sCut = m_pUvTiles->m_vCuts[static_cast<size_t>(nLod)];
    auto Contribute = [&](int nStage, CSkin* pSkin, const std::vector<SUvAwareMaterial>& vMaterials, size_t i)
    {
        pSkin->AddExtents(cBox);
        const uint32_t uiMaterial = i < vMaterials.size() ? vMaterials[i].m_uiMaterialId : 0u;
        m_pGenerator->ContributeSkinToBuffer(static_cast<ERenderStage>(nStage), a, c_nRecMaterialsBranch, nLod, nColumn,
                                             uiMaterial, pSkin);
    };
    for (size_t i = 0; i < sCut.m_vSkins.size(); ++i)
        Contribute(0, sCut.m_vSkins[i], m_pUvTiles->m_vTileMaterials, i);
    for (size_t i = 0; i < sCut.m_vBlendSkins.size(); ++i)
        Contribute(1, sCut.m_vBlendSkins[i], sCut.m_vMaterials, i);
    SetExtents(cBox);
}
