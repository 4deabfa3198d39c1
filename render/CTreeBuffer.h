#pragma once

#include "model/skin/CSkinVertex.h"
#include "ziz/math/ZizBox3.h"

#include <cstdint>
#include <vector>

class CSkin;

// The model's vertex and index records as they go to the GPU. A buffer either draws one skin
// directly (its own vertex array) or holds its own records filled from the skins added to it.
// So far only the CPU side exists: the records, the ranges and the extents.
class CTreeBuffer
{
public:
    CSkin* m_pDirectSkin = nullptr;
    std::vector<CSkinVertex> m_vVertices;
    std::vector<uint32_t> m_vIndices;
    ZizBox3 m_boxExtents;
    // The faces are quads (four indices each) rather than triangles.
    bool m_bQuads = false;

    // Appends the skin's vertices (processed for rendering) and indices, and records in the skin
    // where they went.
    void Add(CSkin* pSkin, unsigned uiId, bool bLightmapUVs);
    // The records drawing reads, or null when there are none.
    const CSkinVertex* GetRenderVertices(uint32_t& uiCount) const;
    CSkinVertex* GetRenderVertices(uint32_t& uiCount);
    // Sends the records to the GPU again; without a GPU side yet it only counts the requests.
    void RefreshVB() { ++m_uiRefreshCount; }
    uint32_t m_uiRefreshCount = 0;
};
