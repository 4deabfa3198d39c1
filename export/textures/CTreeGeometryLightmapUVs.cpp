// Lightmap texture coordinates: every triangle of the first level of detail gets a place of its
// own in one square lightmap.
#include "export/geometry/CTreeGeometry.h"
#include "export/textures/CAreaFast.h"
#include "export/textures/ChunkTriangles.h"

#include "ziz/core/ZizSysApp.h"

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace
{
constexpr qint64 c_nSlowAttemptMs = 20000;

uint64_t Identity(const void* p)
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
}

SChunkGroupKey LightmapKey(const STreeGeometryChunk& sChunk)
{
    SChunkGroupKey sKey;
    sKey.m_nMaterialId = sChunk.m_nMaterialId;
    sKey.m_uControlId = static_cast<uint64_t>(sChunk.m_eGeometryType);
    sKey.m_uUnitId = sChunk.m_pTransform ? Identity(sChunk.m_pTransform)
                                         : Identity(sChunk.m_pNode) + static_cast<uint64_t>(sChunk.m_nPart);
    return sKey;
}

// The height measure that picks the triangle the billboards share: the x of its first corner,
// the y of its second and the z of its third, the largest of the three.
float HeightMeasure(const CSkin& cSkin, const uint32_t* pCorners)
{
    return std::max({cSkin.m_pVertices[pCorners[0]].m_vecPosition.x, cSkin.m_pVertices[pCorners[1]].m_vecPosition.y,
                     cSkin.m_pVertices[pCorners[2]].m_vecPosition.z});
}

int PixelSide(float fBase, float fPower)
{
    return std::max(2, static_cast<int>(std::floor(std::pow(fBase, fPower))) + 1);
}

void SetPixelSize(SChunkGroup& g, float fPower)
{
    if (g.m_vChunks.empty())
    {
        g.m_vecBaseSize = ZizVec2(5.0f, 5.0f);
        g.m_vecPixelSize = ZizVec2(6.0f, 6.0f);
        return;
    }
    g.m_vecPixelSize = ZizVec2(static_cast<float>(PixelSide(g.m_vecBaseSize.x, fPower)),
                               static_cast<float>(PixelSide(g.m_vecBaseSize.y, fPower)));
}

void SetPixelSizes(std::vector<SChunkGroup*>& vGroups, float fPower)
{
    const int n = static_cast<int>(vGroups.size());
#pragma omp parallel for schedule(static)
    for (int i = 0; i < n; ++i)
        SetPixelSize(*vGroups[i], fPower);
}

double TotalArea(std::vector<SChunkGroup*>& vGroups, float fPower)
{
    SetPixelSizes(vGroups, fPower);
    double fTotal = 0.0;
    const int n = static_cast<int>(vGroups.size());
#pragma omp parallel for schedule(static) reduction(+ : fTotal)
    for (int i = 0; i < n; ++i)
        fTotal += static_cast<double>(vGroups[i]->m_vecPixelSize.x) * vGroups[i]->m_vecPixelSize.y;
    return fTotal;
}

// One attempt at the exponent: true when every group fits, each then inset so that neighbouring
// islands stay 1.2 pixels apart.
bool PackLightmap(std::vector<SChunkGroup*>& vGroups, int nSize, float fPower)
{
    CAreaFast::m_fLargest = -1.0f;
    CAreaFast* pRoot = CAreaFast::Restart(ZizVec2(static_cast<float>(nSize), static_cast<float>(nSize)));
    SetPixelSizes(vGroups, fPower);
    for (SChunkGroup* pGroup : vGroups)
    {
        if (pRoot->m_bFilled || !pRoot->Insert(pGroup))
            return false;
        if (ZizSysApp::m_pZizSysApp && !ZizSysApp::m_pZizSysApp->UpdateProgressDialog(0, ""))
            return false;
    }
    const float t = 1.0f / static_cast<float>(nSize);
    const int n = static_cast<int>(vGroups.size());
#pragma omp parallel for schedule(static)
    for (int i = 0; i < n; ++i)
    {
        vGroups[i]->m_vecAtlasPos = vGroups[i]->m_vecAtlasPos + ZizVec2(0.1f * t, 0.1f * t);
        vGroups[i]->m_vecAtlasSize = vGroups[i]->m_vecAtlasSize - ZizVec2(1.2f * t, 1.2f * t);
    }
    return true;
}
} // namespace

void CTreeGeometry::PackRectanglesLightmap(int& nSize)
{
    std::vector<SChunkGroup*> vGroups;
    for (auto& [sKey, sGroup] : m_mapUnwrapGroups)
    {
        for (float* p : {&sGroup.m_vecPixelSize.x, &sGroup.m_vecPixelSize.y})
            if (!std::isfinite(*p))
                *p = 0.0f;
        vGroups.push_back(&sGroup);
    }
    std::sort(vGroups.begin(), vGroups.end(), CSortChunkGroups());
    // Every group needs at least 2 x 2 pixels.
    const int s = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(vGroups.size()))));
    while (2 * s > nSize)
        nSize *= 2;
    const double fCanvas = static_cast<double>(nSize) * nSize;
    float fPower = 1.0f;
    for (int i = 0; i < 9 && TotalArea(vGroups, fPower) < fCanvas; ++i)
        fPower *= 2.0f;
    while (PackLightmap(vGroups, nSize, fPower) && fPower < 100.0f)
        fPower *= 2.0f;
    float fLo = 0.0f, fHi = fPower;
    bool bLast = false;
    for (int i = 0; i < 5; ++i)
    {
        const float fMid = 0.5f * (fLo + fHi);
        QElapsedTimer cTimer;
        cTimer.start();
        bLast = PackLightmap(vGroups, nSize, fMid);
        if (bLast && cTimer.elapsed() > c_nSlowAttemptMs)
            break;
        (bLast ? fLo : fHi) = fMid;
    }
    if (!bLast)
        PackLightmap(vGroups, nSize, fLo);
    CAreaFast::EndRun();
}

void CTreeGeometry::MeasureLightmapGroups(const uint32_t*& pBillboardCorners, const CSkin*& pBillboardSkin)
{
    float fBestHeight = 0.0f;
    for (auto& [sKey, g] : m_mapUnwrapGroups)
    {
        g.m_fSurfaceArea = 0.0f;
        for (STreeGeometryChunk* pChunk : g.m_vChunks)
        {
            g.m_fLightmapWeight = std::max(g.m_fLightmapWeight, pChunk->m_fLightmapWeight);
            const SChunkTriangles sRange(*pChunk);
            float fArea = 0.0f;
            for (uint32_t i = sRange.m_uiBegin; i < sRange.m_uiEnd; i += 3)
            {
                const uint32_t* pCorners = pChunk->m_pSkin->m_pIndices + i;
                for (int c = 0; c < 3; ++c)
                {
                    const ZizVec2 uv = ShiftedTexCoord(*pChunk, pCorners[c]);
                    g.m_vecUvMin = ZizVec2(std::min(g.m_vecUvMin.x, uv.x), std::min(g.m_vecUvMin.y, uv.y));
                    g.m_vecUvMax = ZizVec2(std::max(g.m_vecUvMax.x, uv.x), std::max(g.m_vecUvMax.y, uv.y));
                }
                fArea += TriangleArea(*pChunk->m_pSkin, pCorners);
                const float fHeight = HeightMeasure(*pChunk->m_pSkin, pCorners);
                if (!pBillboardCorners || fHeight > fBestHeight)
                {
                    pBillboardCorners = pCorners;
                    pBillboardSkin = pChunk->m_pSkin;
                    fBestHeight = fHeight;
                }
            }
            g.m_fSurfaceArea = std::max(g.m_fSurfaceArea, fArea);
        }
    }
}

void CTreeGeometry::SetLightmapBaseSizes()
{
    float fLargestArea = -FLT_MAX;
    for (const auto& [sKey, g] : m_mapUnwrapGroups)
        fLargestArea = std::max(fLargestArea, g.m_fSurfaceArea);
    for (auto& [sKey, g] : m_mapUnwrapGroups)
    {
        const float du = g.m_vecUvMax.x - g.m_vecUvMin.x, dv = g.m_vecUvMax.y - g.m_vecUvMin.y;
        const float m = std::max(du, dv);
        if (!(du >= 0.0f && dv >= 0.0f) || m < 1e-5f)
        {
            g.m_vecPixelSize = g.m_vecBaseSize = ZizVec2(0.0f, 0.0f);
            continue;
        }
        const float X = 1.0f + std::sqrt(du / m), Y = 1.0f + std::sqrt(dv / m);
        const float n = 1.0f / std::sqrt(X * Y);
        const float p = fLargestArea > 0.0f ? std::pow(g.m_fSurfaceArea / fLargestArea, 0.25f) : 0.0f;
        const float w = g.m_fLightmapWeight;
        g.m_vecPixelSize = g.m_vecBaseSize = ZizVec2(X * n * (1.0f + p) * w, Y * n * (1.0f + p) * w);
    }
}

// The lightmap coordinate of a texture coordinate of the chunk, in its group's rectangle.
ZizVec2 CTreeGeometry::LightmapTexCoord(const STreeGeometryChunk& sChunk, const SChunkGroup& g, uint32_t uiVertex)
{
    const ZizVec2 uv = ShiftedTexCoord(sChunk, uiVertex);
    const float u = (uv.x - g.m_vecUvMin.x) / (g.m_vecUvMax.x - g.m_vecUvMin.x);
    float v = (uv.y - g.m_vecUvMin.y) / (g.m_vecUvMax.y - g.m_vecUvMin.y);
    if (sChunk.m_pLightmapProfile)
    {
        const float t = 1.0f - v;
        v = t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : sChunk.m_pLightmapProfile->ComputeDistributionImmediate(t, nullptr);
    }
    return ZizVec2(u * g.m_vecAtlasSize.x + g.m_vecAtlasPos.x, v * g.m_vecAtlasSize.y + g.m_vecAtlasPos.y);
}

void CTreeGeometry::WriteLightmapTexCoords()
{
    m_vLightmapViewTexCoords.clear();
    m_vLightmapViewOwners.clear();
    for (STreeGeometryChunk& sChunk : m_vChunks)
    {
        const auto [it, bNew] = m_mapUnwrapGroups.try_emplace(LightmapKey(sChunk));
        const SChunkGroup& g = it->second;
        const SChunkTriangles sRange(sChunk);
        CSkinVertexExtra* pExtras = sChunk.m_pSkin ? sChunk.m_pSkin->m_pVertexExtras : nullptr;
        for (uint32_t i = sRange.m_uiBegin; i < sRange.m_uiEnd; ++i)
        {
            const uint32_t uiVertex = sChunk.m_pSkin->m_pIndices[i];
            const ZizVec2 vecLightmap = bNew ? ZizVec2(0.0f, 0.0f) : LightmapTexCoord(sChunk, g, uiVertex);
            if (pExtras)
                pExtras[uiVertex].m_vecLightmapTexCoord = vecLightmap;
            m_vLightmapViewTexCoords.push_back(vecLightmap);
        }
        const void* pOwner = sChunk.m_pTransform ? static_cast<const void*>(sChunk.m_pTransform) : sChunk.m_pNode;
        while (m_vLightmapViewOwners.size() < m_vLightmapViewTexCoords.size() / 3)
            m_vLightmapViewOwners.push_back(Identity(pOwner));
    }
}

void CTreeGeometry::ComputeLightmapUVs(int& nSize)
{
    m_mapUnwrapGroups.clear();
    for (STreeGeometryChunk& sChunk : m_vChunks)
    {
        if (sChunk.m_nLod != 0)
            continue;
        SChunkGroup& g = m_mapUnwrapGroups[LightmapKey(sChunk)];
        g.m_vChunks.push_back(&sChunk);
        g.m_fLightmapWeight = 0.0f;
        g.m_fUnwrapScale = 1.0f;
        g.m_bUnwrap = true;
    }
    const uint32_t* pBillboardCorners = nullptr;
    const CSkin* pBillboardSkin = nullptr;
    MeasureLightmapGroups(pBillboardCorners, pBillboardSkin);
    SetLightmapBaseSizes();
    PackRectanglesLightmap(nSize);
    m_nLightmapSize = nSize;
    WriteLightmapTexCoords();
    if (pBillboardCorners && pBillboardSkin->m_pVertexExtras)
        for (int c = 0; c < 3; ++c)
            m_aBillboardLightmapTriangle[c] =
                pBillboardSkin->m_pVertexExtras[pBillboardCorners[c]].m_vecLightmapTexCoord;
}
