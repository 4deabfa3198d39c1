#pragma once

#include "export/geometry/STreeGeometryChunk.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizVec4.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CTreeGeometry;
struct SChunkGroup;
namespace Verdelune
{
class CWindStateMgr;
}

// The vertex record of a batch.
struct SExportVertex
{
    ZizVec3 m_vecLodOffset;
    ZizVec3 m_vecAnchor;
    ZizVec3 m_vecOffset;
    ZizVec3 m_vecNormal;
    ZizVec3 m_vecBinormal;
    ZizVec3 m_vecTangent;
    float m_fAmbientOcclusion = 0.0f;
    ZizVec2 m_vecTexCoords2;
    ZizVec2 m_vecTexCoords;
    float m_afWindData[16] = {};
    float m_aChunkData[6] = {};
    uint32_t m_aVertexData[3] = {};
    float m_fBlend = 0.0f;
    ZizVec4 m_vecColor;
    uint64_t m_nWeldOwner = 0;
    uint8_t m_eGeometryType = 0;
    bool m_bChunkFlag = false;
    unsigned m_uiBoneId = 0;
    int m_nMaterialFlag = 0;

    ZizVec3 GetPosition() const { return m_vecAnchor + m_vecOffset; }
};

// A spine point of an exported branch: position, three unused floats, radius and the branch
// wind data as three rows of four (all x, all y, all z components of the four vectors).
struct SExportSpinePoint
{
    ZizVec3 m_vecPosition;
    float m_afUnused[3] = {};
    float m_fRadius = 0.0f;
    float m_afWind[3][4] = {};
};

// Per chunk and pass: the batch vertex made for each skin index of the chunk's range.
struct IndexMapper
{
    unsigned m_uiFirst = 0;
    std::vector<unsigned> m_vEntries;
};

// A named group of export geometry: vertices, polygons by material, spine, leaf references and
// child batches. Children are owned and deleted through Clear.
struct STreeGeometryBatch
{
    // Four point indices, then four vertex indices; a triangle has -1 as both fourth indices.
    struct SPolygon
    {
        static constexpr unsigned c_uiNone = 0xFFFFFFFFu;
        unsigned m_auiPoints[4] = {c_uiNone, c_uiNone, c_uiNone, c_uiNone};
        unsigned m_auiVertices[4] = {c_uiNone, c_uiNone, c_uiNone, c_uiNone};

        bool IsQuad() const { return m_auiPoints[3] != c_uiNone && m_auiVertices[3] != c_uiNone; }
    };

    STreeGeometryBatch() = default;
    STreeGeometryBatch(const STreeGeometryBatch&) = delete;
    STreeGeometryBatch& operator=(const STreeGeometryBatch&) = delete;
    ~STreeGeometryBatch() = default;

    void Clear();
    void AddChunk(STreeGeometryChunk* pChunk, CTreeGeometry* pGeometry);
    unsigned AddVertex(unsigned int uiSkinVertex, CSkin* pSkin, STreeGeometryChunk* pChunk, IndexMapper& cMapper,
                       SChunkGroup* pGroup, const Verdelune::CWindStateMgr& cWind, bool bMaterialFlag,
                       bool bNoLightmapUVs);
    void AddSpine(std::vector<CSpineVertex>* pSpine);
    // The material id a material batch stands for: the first polygon key, else the first
    // leaf-reference key, else -1.
    int FirstMaterialId() const;

    int m_nIndex = 0;
    std::string m_strName;
    CGenerator* m_pGenerator = nullptr;
    ZizVec3 m_vecAnchor;
    ZizVec3 m_vecRelativeAnchor;
    ZizBox3 m_cExtents;
    ZizBox3 m_cExtentsWithChildren;
    std::vector<STreeGeometryBatch*> m_vChildren;
    std::vector<STreeGeometryChunk*> m_vChunks;
    std::vector<SExportVertex> m_vVertices;
    std::vector<unsigned> m_vPoints;
    std::map<unsigned, std::vector<SPolygon>> m_mapPolygons;
    int m_nNumQuads = 0;
    int m_nNumTriangles = 0;
    int m_nNumPolygons = 0;
    int m_nNumLeafReferences = 0;
    std::map<unsigned, std::vector<STreeGeometryChunk*>> m_mapLeafReferences;
    std::vector<SExportSpinePoint> m_vSpine;
    uint64_t m_pGroupKey = 0;
    int m_nWindGeometryType = 5;

private:
    void AddPolygons(STreeGeometryChunk* pChunk, CTreeGeometry* pGeometry, CSkin* pSkin, int nPass,
                     SChunkGroup* pGroup);
};
