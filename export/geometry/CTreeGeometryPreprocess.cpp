#include "export/geometry/CTreeGeometry.h"

#include "model/tree/CTreeModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace
{
using SPolygon = STreeGeometryBatch::SPolygon;

// Owner and position of a welded point; +0 and -0 compare equal, as floats do.
struct SWeldKey
{
    uint64_t m_uiOwner;
    float m_af[3];

    bool operator==(const SWeldKey& o) const
    {
        return m_uiOwner == o.m_uiOwner && m_af[0] == o.m_af[0] && m_af[1] == o.m_af[1] && m_af[2] == o.m_af[2];
    }
};

struct SWeldKeyHash
{
    size_t operator()(const SWeldKey& k) const
    {
        size_t h = std::hash<uint64_t>()(k.m_uiOwner);
        for (float f : k.m_af)
        {
            uint32_t uiBits = 0;
            const float fCanonical = f == 0.0f ? 0.0f : f;
            std::memcpy(&uiBits, &fCanonical, sizeof(uiBits));
            h ^= std::hash<uint32_t>()(uiBits) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        }
        return h;
    }
};

// Orders a material's polygons opaque first: a polygon is opaque when every corner's blend is 1.
struct SOpaqueFirstFunctor
{
    const std::vector<SExportVertex>& m_vVertices;
    bool m_bQuads;

    bool operator()(const SPolygon& s) const
    {
        const int nCorners = m_bQuads ? 4 : 3;
        for (int k = 0; k < nCorners; ++k)
            if (m_vVertices[s.m_auiVertices[k]].m_fBlend < 1.0f)
                return false;
        return true;
    }
};

// Triangles to the front: each quad met from the front swaps with the last triangle from the back.
std::vector<SPolygon>::iterator PartitionTrianglesFirst(std::vector<SPolygon>& vPolygons)
{
    auto itFront = vPolygons.begin();
    auto itBack = vPolygons.end();
    while (true)
    {
        while (itFront != itBack && !itFront->IsQuad())
            ++itFront;
        while (itFront != itBack && (itBack - 1)->IsQuad())
            --itBack;
        if (itFront == itBack)
            return itFront;
        std::iter_swap(itFront, itBack - 1);
    }
}

float Logistic(float x)
{
    return 1.0f / (1.0f + std::exp(-x));
}

float ChannelValue(int nSource, const SExportVertex& s)
{
    switch (nSource)
    {
    case 0:
        return 0.0f;
    case 1:
        return 1.0f;
    case 2:
        return s.m_vecColor.x;
    case 3:
        return s.m_vecColor.y;
    case 4:
        return s.m_vecColor.z;
    case 5:
        return s.m_fBlend;
    case 6:
        return s.m_fAmbientOcclusion;
    case 7:
        return s.m_vecColor.x * s.m_fAmbientOcclusion;
    case 8:
        return s.m_vecColor.y * s.m_fAmbientOcclusion;
    case 9:
        return s.m_vecColor.z * s.m_fAmbientOcclusion;
    default:
        return 1.0f;
    }
}
} // namespace

int CTreeGeometry::GetWindGeometryType(int eGeometryType) const
{
    const Verdelune::EWindMode eMode = m_pModel ? m_pModel->m_cWindStateMgr.m_eMode : m_cWindStateMgr.m_eMode;
    int nRow = 0;
    switch (eMode)
    {
    case Verdelune::LEGACY_BEST:
        nRow = 4;
        break;
    case Verdelune::LEGACY_BETTER:
        nRow = 3;
        break;
    case Verdelune::LEGACY_FAST:
        nRow = 2;
        break;
    case Verdelune::LEGACY_FASTEST:
        nRow = 1;
        break;
    case Verdelune::LEGACY_PALM:
        nRow = 5;
        break;
    default:
        nRow = 0;
        break;
    }
    if (eGeometryType == EXPORT_GEOMETRY_CAMERA_FACING_LEAVES)
        return 3;
    if (eGeometryType == EXPORT_GEOMETRY_LEAVES)
    {
        if (nRow >= 2)
            return 2;
        const bool bSmoothLod = !m_sOptions.m_bAtlasMaterialIgnoreSmoothLOD &&
                                (m_sOptions.m_nGroupingLod == SExportOptions::LOD_ALL ||
                                 m_sOptions.m_nGroupingLod == SExportOptions::LOD_ALL_AND_BILLBOARD) &&
                                m_pModel && m_pModel->m_nNumLods >= 2;
        return bSmoothLod ? 2 : 0;
    }
    return nRow == 5 ? 1 : 0;
}

void CTreeGeometry::PreProcessBatchGeometryRecursive(STreeGeometryBatch* pBatch, ZizVec3 vecParentAnchor)
{
    pBatch->m_nIndex = m_nBatchCount++;
    if (pBatch->m_nNumPolygons == 0 && !pBatch->m_vChildren.empty())
        pBatch->m_vecAnchor = pBatch->m_vChildren.front()->m_vecAnchor;

    std::vector<SExportVertex>& vVertices = pBatch->m_vVertices;
    std::vector<unsigned> vPointMap(vVertices.size());
    std::unordered_map<SWeldKey, unsigned, SWeldKeyHash> mapWeld;
    if (vVertices.empty())
        pBatch->m_cExtents.ExpandAround(ZizVec3::kZero);
    const float B = m_afAoValues[0], C = m_afAoValues[1], fLo = m_afAoValues[2], fHi = m_afAoValues[3];
    const float G = m_afGroundEffectValues[0], Z0 = m_afGroundEffectValues[2], Zh = m_afGroundEffectValues[3];
    for (size_t g = 0; g < vVertices.size(); ++g)
    {
        SExportVertex& v = vVertices[g];
        const ZizVec3 vecPosition = v.GetPosition();
        float a = v.m_fAmbientOcclusion + B - 0.5f;
        a = std::clamp(a * C + 0.5f, 0.0f, 1.0f) * (fHi - fLo) + fLo;
        // A band of no height is a step at its start rather than a division by zero.
        float t = Zh != 0.0f ? (vecPosition.z - Z0) / Zh : (vecPosition.z >= Z0 ? 1.0f : 0.0f);
        float s;
        if (t >= 1.0f)
            s = Logistic(6.0f);
        else if (t <= 0.0f)
            s = Logistic(-6.0f);
        else
            s = Logistic(12.0f * t - 6.0f);
        v.m_fAmbientOcclusion = a * (G + (1.0f - G) * s);

        const unsigned uiNext = static_cast<unsigned>(pBatch->m_vPoints.size());
        if (v.m_eGeometryType == EXPORT_GEOMETRY_LEAVES || v.m_eGeometryType == EXPORT_GEOMETRY_CAMERA_FACING_LEAVES)
        {
            vPointMap[g] = uiNext;
            pBatch->m_vPoints.push_back(static_cast<unsigned>(g));
            if (v.m_eGeometryType == EXPORT_GEOMETRY_LEAVES)
                pBatch->m_cExtents.ExpandAround(vecPosition);
            else
            {
                const float r = v.m_vecOffset.Length();
                for (int nAxis = 0; nAxis < 3; ++nAxis)
                    for (float fSign : {-1.0f, 1.0f})
                    {
                        ZizVec3 vecCorner = v.m_vecAnchor;
                        vecCorner[nAxis] += fSign * r;
                        pBatch->m_cExtents.ExpandAround(vecCorner);
                    }
            }
            continue;
        }
        const SWeldKey sKey{v.m_eGeometryType == EXPORT_GEOMETRY_SUBDIV_BRANCHES ? 0 : v.m_nWeldOwner,
                            {vecPosition.x, vecPosition.y, vecPosition.z}};
        const auto [it, bNew] = mapWeld.emplace(sKey, uiNext);
        vPointMap[g] = it->second;
        if (!bNew)
            continue;
        pBatch->m_vPoints.push_back(static_cast<unsigned>(g));
        pBatch->m_cExtents.ExpandAround(vecPosition);
    }

    for (auto& [uiMaterial, vPolygons] : pBatch->m_mapPolygons)
    {
        m_nPolygonCount += static_cast<int>(vPolygons.size());
        for (SPolygon& s : vPolygons)
            for (int k = 0; k < 4; ++k)
                s.m_auiPoints[k] =
                    s.m_auiVertices[k] == SPolygon::c_uiNone ? SPolygon::c_uiNone : vPointMap[s.m_auiVertices[k]];
    }

    if (m_sOptions.m_bTransformFlipV)
    {
        const int nCount = static_cast<int>(vVertices.size());
#pragma omp parallel for schedule(static)
        for (int i = 0; i < nCount; ++i)
        {
            vVertices[static_cast<size_t>(i)].m_vecTexCoords.y =
                1.0f - vVertices[static_cast<size_t>(i)].m_vecTexCoords.y;
            vVertices[static_cast<size_t>(i)].m_vecTexCoords2.y =
                1.0f - vVertices[static_cast<size_t>(i)].m_vecTexCoords2.y;
        }
    }

    if (m_sOptions.m_bTransformFlipX != (m_sOptions.m_bTransformFlipY != m_sOptions.m_bTransformFlipZ))
        for (auto& [uiMaterial, vPolygons] : pBatch->m_mapPolygons)
        {
            const int nCount = static_cast<int>(vPolygons.size());
            SPolygon* pPolygons = vPolygons.data();
#pragma omp parallel for schedule(static)
            for (int i = 0; i < nCount; ++i)
            {
                SPolygon& s = pPolygons[i];
                const int nOther = s.IsQuad() ? 3 : 2;
                std::swap(s.m_auiPoints[1], s.m_auiPoints[nOther]);
                std::swap(s.m_auiVertices[1], s.m_auiVertices[nOther]);
            }
        }

    for (auto& [uiMaterial, vPolygons] : pBatch->m_mapPolygons)
    {
        auto itQuads = PartitionTrianglesFirst(vPolygons);
        std::partition(vPolygons.begin(), itQuads, SOpaqueFirstFunctor{vVertices, false});
        std::partition(itQuads, vPolygons.end(), SOpaqueFirstFunctor{vVertices, true});
    }

    pBatch->m_vecRelativeAnchor = pBatch->m_vecAnchor - vecParentAnchor;
    pBatch->m_cExtentsWithChildren = pBatch->m_cExtents;
    for (STreeGeometryBatch* pChild : pBatch->m_vChildren)
    {
        PreProcessBatchGeometryRecursive(pChild, pBatch->m_vecAnchor);
        if (pChild->m_cExtentsWithChildren.IsValid())
        {
            pBatch->m_cExtentsWithChildren.ExpandAround(pChild->m_cExtentsWithChildren.m_vecMin);
            pBatch->m_cExtentsWithChildren.ExpandAround(pChild->m_cExtentsWithChildren.m_vecMax);
        }
    }
}

void CTreeGeometry::PackGameVertexColors(STreeGeometryBatch* pBatch)
{
    const int aSources[4] = {m_sOptions.m_nVertexColorRed, m_sOptions.m_nVertexColorGreen,
                             m_sOptions.m_nVertexColorBlue, m_sOptions.m_nVertexColorAlpha};
    std::vector<SExportVertex>& vVertices = pBatch->m_vVertices;
    const int nCount = static_cast<int>(vVertices.size());
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nCount; ++i)
    {
        SExportVertex& s = vVertices[static_cast<size_t>(i)];
        s.m_vecColor = ZizVec4(ChannelValue(aSources[0], s), ChannelValue(aSources[1], s), ChannelValue(aSources[2], s),
                               ChannelValue(aSources[3], s));
    }
    for (STreeGeometryBatch* pChild : pBatch->m_vChildren)
        PackGameVertexColors(pChild);
}
