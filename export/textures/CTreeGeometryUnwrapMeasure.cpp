// Measuring and sizing the unwrap groups: each group's texture box, best rotation and surface
// area, then its size in pixels.
#include "export/geometry/CTreeGeometry.h"
#include "export/textures/ChunkTriangles.h"
#include "model/tree/CTreeModel.h"
#include "ui/dialogs/CUnwrappedMeshDialog.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float c_fDegree = 0.017453292f;
constexpr float c_fQuarterTurn = 1.5707964f;

struct SBox
{
    ZizVec2 m_vecMin{FLT_MAX, FLT_MAX};
    ZizVec2 m_vecMax{-FLT_MAX, -FLT_MAX};

    void Extend(const ZizVec2& p)
    {
        m_vecMin = ZizVec2(std::min(m_vecMin.x, p.x), std::min(m_vecMin.y, p.y));
        m_vecMax = ZizVec2(std::max(m_vecMax.x, p.x), std::max(m_vecMax.y, p.y));
    }
    float Width() const { return m_vecMax.x - m_vecMin.x; }
    float Height() const { return m_vecMax.y - m_vecMin.y; }
};

ZizVec2 Rotated(const ZizVec2& p, float c, float s)
{
    return ZizVec2(p.x * c - p.y * s, p.x * s + p.y * c);
}

// The chunk's coordinate of a vertex as the group uses it: less the U shift when the group is
// unwrapped, with or without the chunk's offset.
ZizVec2 GroupTexCoord(const SChunkGroup& g, const STreeGeometryChunk& sChunk, uint32_t uiVertex, bool bOffset)
{
    ZizVec2 uv = g.m_bUnwrap ? ShiftedTexCoord(sChunk, uiVertex) : sChunk.m_pSkin->m_pVertices[uiVertex].m_vecTexCoord;
    return bOffset ? uv + sChunk.m_vecTexCoordOffset : uv;
}

// Moves the chunk's UV offset by whole units so that its coordinates sit as near [0, 1] as they can.
void NormaliseOffset(const SChunkGroup& g, STreeGeometryChunk& sChunk)
{
    const SChunkTriangles sRange(sChunk);
    if (sRange.m_uiBegin == sRange.m_uiEnd)
        return;
    SBox b;
    for (uint32_t i = sRange.m_uiBegin; i < sRange.m_uiEnd; ++i)
        b.Extend(GroupTexCoord(g, sChunk, sChunk.m_pSkin->m_pIndices[i], false));
    float* aMin[2] = {&b.m_vecMin.x, &b.m_vecMin.y};
    float* aMax[2] = {&b.m_vecMax.x, &b.m_vecMax.y};
    float* aOffset[2] = {&sChunk.m_vecTexCoordOffset.x, &sChunk.m_vecTexCoordOffset.y};
    if (!std::isfinite(b.Width()) || !std::isfinite(b.Height()))
        return;
    // Whole steps down until the maximum is at most 1, then up until the minimum is at least 0.
    for (int a = 0; a < 2; ++a)
    {
        const float fDown = *aMax[a] > 1.0f ? std::ceil(*aMax[a] - 1.0f) : 0.0f;
        const float fUp = *aMin[a] - fDown < 0.0f ? std::ceil(fDown - *aMin[a]) : 0.0f;
        *aMax[a] += fUp - fDown;
        *aMin[a] += fUp - fDown;
        *aOffset[a] += fUp - fDown;
    }
    for (int a = 0; a < 2; ++a)
    {
        if (*aMax[a] - 1.0f > 1.0f - *aMin[a])
            *aOffset[a] -= 1.0f;
        if (*aMax[a] < -*aMin[a])
            *aOffset[a] += 1.0f;
    }
}

// The rotation between -50 and 49 degrees whose box of the group's coordinates is smallest,
// turned a quarter when that box is wider than tall so that the group ends upright.
float BestRotation(const SChunkGroup& g)
{
    float fBestArea = FLT_MAX, fBest = 0.0f;
    for (int d = -50; d < 50; ++d)
    {
        const float fTheta = static_cast<float>(d) * c_fDegree;
        const float c = std::cos(fTheta), s = std::sin(fTheta);
        SBox b;
        for (const STreeGeometryChunk* pChunk : g.m_vChunks)
        {
            const SChunkTriangles sRange(*pChunk);
            for (uint32_t i = sRange.m_uiBegin; i < sRange.m_uiEnd; ++i)
                b.Extend(Rotated(GroupTexCoord(g, *pChunk, pChunk->m_pSkin->m_pIndices[i], true), c, s));
        }
        if (b.Width() * b.Height() < fBestArea)
        {
            fBestArea = b.Width() * b.Height();
            fBest = b.Width() > b.Height() ? fTheta - c_fQuarterTurn : fTheta;
        }
    }
    return fBest;
}

// The group's rotated box, its raw (unrotated) box, its largest chunk area and lightmap weight.
SBox MeasureBoxes(SChunkGroup& g)
{
    const float c = std::cos(g.m_fUvRotation), s = std::sin(g.m_fUvRotation);
    SBox sBox, sRaw;
    g.m_fSurfaceArea = 0.0f;
    for (const STreeGeometryChunk* pChunk : g.m_vChunks)
    {
        g.m_fLightmapWeight = std::max(g.m_fLightmapWeight, pChunk->m_fLightmapWeight);
        const SChunkTriangles sRange(*pChunk);
        float fArea = 0.0f;
        for (uint32_t i = sRange.m_uiBegin; i < sRange.m_uiEnd; i += 3)
        {
            const uint32_t* pCorners = pChunk->m_pSkin->m_pIndices + i;
            for (int k = 0; k < 3; ++k)
            {
                const ZizVec2 uv = GroupTexCoord(g, *pChunk, pCorners[k], true);
                sBox.Extend(Rotated(uv, c, s));
                sRaw.Extend(uv);
            }
            fArea += TriangleArea(*pChunk->m_pSkin, pCorners);
        }
        g.m_fSurfaceArea = std::max(g.m_fSurfaceArea, fArea);
    }
    g.m_vecUvMin = sBox.m_vecMin;
    g.m_vecUvMax = sBox.m_vecMax;
    return sRaw;
}

bool OutsideUnitSquare(const SBox& b)
{
    return b.m_vecMin.x < -0.001f || b.m_vecMin.y < -0.001f || b.m_vecMax.x > 1.001f || b.m_vecMax.y > 1.001f;
}
} // namespace

CAssets::SMaterial& CTreeGeometry::UnwrapMaterial(int nId)
{
    if (nId <= 0)
    {
        static CAssets::SMaterial s_sDefault;
        CAssets* pAssets = m_pModel ? m_pModel->GetAssets() : nullptr;
        CAssets::SMaterial* pDefault = pAssets ? pAssets->GetDefaultMaterial() : nullptr;
        return pDefault ? *pDefault : s_sDefault;
    }
    return m_mapMaterials[nId];
}

void CTreeGeometry::MeasureUnwrapGroups(SUnwrapMaxima& sMaxima)
{
    const SExportOptions& o = m_sOptions;
    const bool bSeveral = m_mapUnwrapGroups.size() >= 2;
    const bool bVWrap = o.m_bGameExport && o.m_bAtlasAllowVWrapping;
    const bool bNonWrapping = o.m_bGameExport && o.m_nAtlasInclude == 1;
    for (auto it = m_mapUnwrapGroups.begin(); it != m_mapUnwrapGroups.end();)
    {
        SChunkGroup& g = it->second;
        const CAssets::SMaterial& sMaterial = UnwrapMaterial(it->first.m_nMaterialId);
        const CAssets::SMaterial::SMap& sOpacity = sMaterial.m_aMaps[MAP_LAYER_OPACITY];
        g.m_bFillRect = it->first.m_nMeshId == 0 && !(sOpacity.m_bEnabled && !sOpacity.m_strFilename.empty());
        if (bSeveral)
        {
            for (STreeGeometryChunk* pChunk : g.m_vChunks)
                NormaliseOffset(g, *pChunk);
            if (!g.m_bFillRect && !m_bAtlasMakerMode)
                g.m_fUvRotation = BestRotation(g);
        }
        SBox sRaw = MeasureBoxes(g);
        if (o.m_bGameExport)
            g.m_fSurfaceArea = std::sqrt(g.m_fSurfaceArea);
        if (std::max(g.m_vecUvMax.x - g.m_vecUvMin.x, g.m_vecUvMax.y - g.m_vecUvMin.y) < 1e-6f)
            g.m_vecUvMax = g.m_vecUvMax + ZizVec2(1e-6f, 1e-6f);
        if (!m_bCaptureMode && !m_bCaptureBlendedMaterial &&
            (sMaterial.m_nAtlas == 2 || (sMaterial.m_nAtlas == 0 && bNonWrapping && OutsideUnitSquare(sRaw))))
        {
            it = m_mapUnwrapGroups.erase(it);
            continue;
        }
        sMaxima.m_fExtent =
            std::max({sMaxima.m_fExtent, g.m_vecUvMax.x - g.m_vecUvMin.x, g.m_vecUvMax.y - g.m_vecUvMin.y});
        if (bVWrap && !g.m_bUnwrap && sRaw.Height() > 1.05f && sMaterial.m_nAtlas == 0)
        {
            g.m_bFixed = true;
            g.m_fUvRotation = 0.0f;
            if (sRaw.Height() > 1.0f)
                g.m_fSurfaceArea /= std::sqrt(sRaw.Height());
            g.m_vecUvMin = sRaw.m_vecMin;
            g.m_vecUvMax = sRaw.m_vecMax;
        }
        sMaxima.m_fArea = std::max(sMaxima.m_fArea, g.m_fSurfaceArea);
        ++it;
    }
}

void CTreeGeometry::SizeUnwrapGroups(const SUnwrapMaxima& sMaxima, bool bAtlas, int nSize)
{
    CUnwrappedMeshDialog* pDialog = CUnwrappedMeshDialog::Get(false);
    float f = static_cast<float>(pDialog->GetFavor()) / 100.0f;
    if (m_sOptions.m_bGameExport)
        f = pDialog->GetFavor() == 100 ? 1.0f : 0.1f;
    if (m_bCaptureMode)
        f = 0.5f;
    const float S = static_cast<float>(nSize);
    for (auto& [sKey, g] : m_mapUnwrapGroups)
    {
        const float du = g.m_vecUvMax.x - g.m_vecUvMin.x, dv = g.m_vecUvMax.y - g.m_vecUvMin.y;
        const float k = 1.0f / sMaxima.m_fExtent, a = du * k * k, b = dv * k * k;
        if (g.m_bFixed)
        {
            g.m_vecUvMin.y = 0.0f;
            g.m_vecUvMax.y = 1.0f;
        }
        // A material's real-world width and height are not kept by the asset library: every
        // material counts as square, so the texture-proportional size follows the box alone.
        const float mw = sKey.m_nMaterialId > 0 ? 1.0f / sMaxima.m_fMaterialSide : 0.01f, mh = mw;
        const float c = std::cos(g.m_fUvRotation), s = std::sin(g.m_fUvRotation);
        const float X = a * c + b * s, Y = -a * s + b * c;
        const float wt = mw * X * c - mh * Y * s, ht = mw * X * s + mh * Y * c;
        const float fShare = g.m_fSurfaceArea / sMaxima.m_fArea;
        const float ws = fShare * a, hs = fShare * b;
        const float fScale = g.m_fUnwrapScale * UnwrapMaterial(sKey.m_nMaterialId).m_fUnwrapScale;
        float w = (ws + (wt - ws) * f) * fScale, h = (hs + (ht - hs) * f) * fScale;
        if (g.m_bFixed && m_sOptions.m_bGameExport && pDialog->GetFavor() == 100)
            w *= 2.0f;
        if (bAtlas)
        {
            g.m_vecPixelSize = ZizVec2(w * S, h * S);
            continue;
        }
        const float fLarger = std::max(w, h) > 0.0f ? std::max(w, h) : 1.0f;
        g.m_vecPixelSize = ZizVec2(TileSide(w * S / fLarger), TileSide(h * S / fLarger));
    }
}

float CTreeGeometry::TileSide(float fSide)
{
    const int n = static_cast<int>(fSide);
    return static_cast<float>(n <= 16 ? 16 : (n + 15) / 16 * 16);
}
