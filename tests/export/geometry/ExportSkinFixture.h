#pragma once

#include "export/geometry/CTreeGeometry.h"
#include "model/skin/CSkin.h"

#include <vector>

// A flat strip of quads in the XY plane, facing +Z (counter-clockwise seen from above): columns
// 0..n of two rows of vertices, vertex (i, j) at (i, j, 0) with index j * (n + 1) + i.
inline void MakeQuadStrip(CSkin& cSkin, int nQuads, bool bKeepQuads)
{
    std::vector<CSkinVertex> vVertices;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i <= nQuads; ++i)
        {
            CSkinVertex v;
            v.m_vecPosition = ZizVec3(static_cast<float>(i), static_cast<float>(j), 0.0f);
            v.m_vecNormal = ZizVec3(0.0f, 0.0f, 1.0f);
            v.m_vecTexCoord = ZizVec2(static_cast<float>(i) / static_cast<float>(nQuads), static_cast<float>(j));
            v.m_fBlendValue = 1.0f;
            v.m_fAmbientOcclusion = 1.0f;
            vVertices.push_back(v);
        }
    cSkin.CopyVertices(vVertices);
    const uint32_t uiRow = static_cast<uint32_t>(nQuads + 1);
    std::vector<uint32_t> vQuads;
    for (uint32_t i = 0; i < static_cast<uint32_t>(nQuads); ++i)
        for (uint32_t k : {i, i + 1, uiRow + i + 1, uiRow + i})
            vQuads.push_back(k);
    cSkin.CopyQuadIndices(vQuads, bKeepQuads);
}

// A chunk of the whole skin of the given type; the part number tells owners apart.
inline STreeGeometryChunk WholeSkinChunk(CSkin* pSkin, int eType, int nMaterial = 1, int nPart = 0)
{
    STreeGeometryChunk sChunk;
    sChunk.m_pSkin = pSkin;
    sChunk.m_eGeometryType = eType;
    sChunk.m_nMaterialId = nMaterial;
    sChunk.m_nPart = nPart;
    sChunk.m_nTriangleStart = 0;
    sChunk.m_nTriangleEnd = static_cast<int>(pSkin->m_uiNumIndices);
    if (pSkin->m_uiNumQuadIndices > 0)
    {
        sChunk.m_nQuadStart = 0;
        sChunk.m_nQuadEnd = static_cast<int>(pSkin->m_uiNumQuadIndices);
    }
    return sChunk;
}

// Every batch of the tree, parents before children.
inline void CollectBatches(STreeGeometryBatch* pBatch, std::vector<STreeGeometryBatch*>& vOut)
{
    vOut.push_back(pBatch);
    for (STreeGeometryBatch* pChild : pBatch->m_vChildren)
        CollectBatches(pChild, vOut);
}
