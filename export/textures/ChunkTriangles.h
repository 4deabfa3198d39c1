#pragma once

#include "export/geometry/STreeGeometryChunk.h"
#include "model/skin/CSkin.h"

#include <algorithm>
#include <cstdint>

// The chunk's range in its skin's triangle index list (the whole list when the chunk names none),
// clamped to the list and to whole triangles; empty without a skin.
struct SChunkTriangles
{
    uint32_t m_uiBegin = 0;
    uint32_t m_uiEnd = 0;

    explicit SChunkTriangles(const STreeGeometryChunk& sChunk)
    {
        const CSkin* pSkin = sChunk.m_pSkin;
        if (!pSkin || !pSkin->m_pIndices)
            return;
        const bool bRange = sChunk.m_nTriangleStart >= 0 && sChunk.m_nTriangleEnd >= 0;
        m_uiBegin = bRange ? std::min(static_cast<uint32_t>(sChunk.m_nTriangleStart), pSkin->m_uiNumIndices) : 0u;
        m_uiEnd = bRange ? std::min(static_cast<uint32_t>(sChunk.m_nTriangleEnd), pSkin->m_uiNumIndices)
                         : pSkin->m_uiNumIndices;
        m_uiEnd = std::max(m_uiBegin, m_uiBegin + (m_uiEnd - std::min(m_uiEnd, m_uiBegin)) / 3 * 3);
    }
};

inline bool UsesUShift(const STreeGeometryChunk& sChunk)
{
    return sChunk.m_eGeometryType == EXPORT_GEOMETRY_BRANCHES ||
           sChunk.m_eGeometryType == EXPORT_GEOMETRY_SUBDIV_BRANCHES;
}

// The vertex's texture coordinate, less the unwrap U shift on branches.
inline ZizVec2 ShiftedTexCoord(const STreeGeometryChunk& sChunk, uint32_t uiVertex)
{
    ZizVec2 uv = sChunk.m_pSkin->m_pVertices[uiVertex].m_vecTexCoord;
    if (UsesUShift(sChunk) && sChunk.m_pSkin->m_pVertexExtras)
        uv.x -= sChunk.m_pSkin->m_pVertexExtras[uiVertex].m_vecAux.x;
    return uv;
}

inline float TriangleArea(const CSkin& cSkin, const uint32_t* pCorners)
{
    const ZizVec3& a = cSkin.m_pVertices[pCorners[0]].m_vecPosition;
    const ZizVec3 e1 = cSkin.m_pVertices[pCorners[1]].m_vecPosition - a;
    const ZizVec3 e2 = cSkin.m_pVertices[pCorners[2]].m_vecPosition - a;
    return 0.5f * e1.Cross(e2).Length();
}
