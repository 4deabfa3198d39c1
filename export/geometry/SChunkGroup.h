#pragma once

#include "export/geometry/SAtlasTransform.h"
#include "export/textures/SArea.h"
#include "ziz/math/ZizVec2.h"

#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

struct STreeGeometryChunk;

// The key under which unwrapping, lightmap packing and blend-map baking file a chunk's texture
// group. Identities are object addresses, only compared and printed.
struct SChunkGroupKey
{
    int m_nGroupKind = 0;
    int m_nMaterialId = 0;
    uint64_t m_uControlId = 0;
    uint64_t m_uUnitId = 0;
    int m_nMeshId = 0;
    int m_nAtlasIndex = 0;

    // Kind, material, control, mesh, atlas, then unit: the groups of one material, control,
    // mesh and atlas are neighbours.
    bool operator<(const SChunkGroupKey& o) const;
    // The name that keys manual adjustments: the kind is not part of it, identities print as the
    // hexadecimal of their low 32 bits.
    std::string GetName() const;
};

// One unwrap or lightmap group: an area for the packer, the chunks it holds and the box of
// their texture coordinates.
struct SChunkGroup : SArea
{
    SChunkGroup();

    // The name of the first chunk's unwrap owner, node or generator; "" without one.
    std::string GetName() const;
    // Where a texture coordinate of one of the group's chunks lands in the baked images: uv is the
    // vertex's coordinate with the chunk's UV offset added and, for unwrapped branch groups, the
    // unwrap U shift taken off.
    ZizVec2 MapTexCoord(ZizVec2 uv) const;

    SAtlasTransform m_sTransform;
    bool m_bSelected = false;
    std::vector<STreeGeometryChunk*> m_vChunks;
    ZizVec2 m_vecUvMin{FLT_MAX, FLT_MAX};
    ZizVec2 m_vecUvMax{-FLT_MAX, -FLT_MAX};
    float m_fLightmapWeight = 1.0f;
    float m_fUnwrapScale = 1.0f;
    float m_fSurfaceArea = 0.0f;
    float m_fUvRotation = 0.0f;
    int m_nTile = 0;
    bool m_bUnwrap = false;
    bool m_bFillRect = false;
};
