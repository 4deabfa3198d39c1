#pragma once

#include "platform/usd/Usd.h"
#include "ziz/math/ZizVec2.h"

#include <map>
#include <string>

class CTreeGeometry;
struct SChunkGroup;
struct STreeGeometryChunk;

// The key of a leaf prototype: material id, mesh asset id and the mesh's level of detail, ordered
// in that sequence.
struct SUSDRefKey
{
    int m_nMaterialId = 0;
    int m_nMeshId = 0;
    int m_nMeshLod = 0;

    bool operator<(const SUSDRefKey& o) const;
};

// Whether a chunk is a placed copy of a mesh asset: a leaf type with a mesh asset id above 0.
bool IsUSDLeafReference(const STreeGeometryChunk& sChunk);
SUSDRefKey USDRefKeyOf(const STreeGeometryChunk& sChunk);

// A texture coordinate of a mesh asset moved by the chunk's offset into its unwrap group's place.
ZizVec2 RemapUSDTexCoord(ZizVec2 uv, const ZizVec2& vecOffset, const SChunkGroup& g);

// The hidden, instanceable prototype meshes of the leaf references under the root batch's
// "LeafMeshes" prim, one per distinct key, and the prototype index of every key.
class CUSDLeafPrototypes
{
public:
    // With bGame the prototypes get no material subset or binding. A chunk whose mesh asset or
    // level of detail does not exist makes no prototype.
    void Export(const pxr::UsdStagePtr& pStage, CTreeGeometry& cGeometry, const std::string& strRootPath,
                std::map<int, pxr::UsdShadeMaterial>& mapMaterials, bool bGame);
    void Clear();

    std::map<SUSDRefKey, pxr::UsdGeomMesh> m_mapMeshes;
    std::map<SUSDRefKey, int> m_mapIndices;
};
