#pragma once

#include "ziz/math/ZizVec2.h"

#include <tuple>

// The key under which unwrapping files a chunk's texture area: its material, the mesh its
// geometry comes from and its geometry type.
struct SChunkGroupKey
{
    int m_nMaterialId = -1;
    int m_nMeshId = 0;
    int m_nGeometryType = 0;
    bool m_bBlend = false;

    bool operator<(const SChunkGroupKey& o) const
    {
        return std::tie(m_nMaterialId, m_nMeshId, m_nGeometryType, m_bBlend) <
               std::tie(o.m_nMaterialId, o.m_nMeshId, o.m_nGeometryType, o.m_bBlend);
    }
};

// A texture area that unwrapping placed in an atlas: where the chunk's coordinates come from
// and where they go.
struct SChunkGroup
{
    ZizVec2 m_vecSourceMin;
    ZizVec2 m_vecSourceMax{1.0f, 1.0f};
    ZizVec2 m_vecAtlasPosition;
    ZizVec2 m_vecOffset;
    ZizVec2 m_vecSize{1.0f, 1.0f};
    ZizVec2 m_vecScale{1.0f, 1.0f};
    int m_nTile = 0; // UDIM tile number, 0 or less when not tiled
    bool m_bStrip = false;
    bool m_bWrap = false;
    float m_fRotation = 0.0f; // radians
    float m_fAngle = 0.0f;    // radians
};
