#pragma once

#include "model/skin/CSkinVertex.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizIVec2.h"
#include "ziz/math/ZizVec4.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CTreeBuffer;
class ZizCameraDescription;
class ZizMatrix4;
class ZizRay;
class ZizXMLInterface;

// Per-triangle data for the geometric queries; entry k belongs to the triangle at index 3k.
struct SComputationData
{
    std::vector<ZizVec4> m_vPlanes; // unit normal and d = -(n . P0)
    std::vector<ZizVec3> m_vNormals;
    std::vector<ZizVec3> m_vEdges0; // P1 - P0
    std::vector<ZizVec3> m_vEdges1; // P2 - P0
};

// The triangle mesh every node kind builds: vertices with their companion extras in one block,
// a triangle index list, an optional quad index list, and everything drawing, export, wind and
// collision read from it. Capacities only grow; growing an array discards its contents.
class CSkin
{
public:
    CSkinVertex* m_pVertices = nullptr;
    CSkinVertexExtra* m_pVertexExtras = nullptr; // just past the last vertex slot of the block
    uint32_t* m_pIndices = nullptr;
    uint32_t* m_pQuadIndices = nullptr;
    uint32_t m_uiNumVertices = 0;
    uint32_t m_uiVertexCapacity = 0;
    uint32_t m_uiNumIndices = 0;
    uint32_t m_uiIndexCapacity = 0;
    uint32_t m_uiNumQuadIndices = 0;
    uint32_t m_uiQuadIndexCapacity = 0;
    ZizVec3 m_vecPositionOffset;
    std::vector<ZizVec4> m_vAmbientOcclusion; // stored values waiting to be applied to the extras
    uint32_t m_auiStripLast[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    std::unique_ptr<SComputationData> m_pComputationData;
    ZizBox3 m_boxExtents;
    uint32_t m_uiFirstIndexInBuffer = 0;
    uint32_t m_uiIndexEndInBuffer = 0;
    uint32_t m_uiFirstVertexInBuffer = 0;
    uint32_t m_uiVertexEndInBuffer = 0;
    CTreeBuffer* m_pRenderBuffer = nullptr;
    CTreeBuffer* m_pTreeBuffer = nullptr;
    uint32_t m_uiIndicesPerInstance = 0;
    uint32_t m_uiQuadIndicesPerInstance = 0;
    int32_t m_nUvTileX = 0;
    int32_t m_nUvTileY = 0;
    uint32_t m_uiNumVerticesComputed = 0;
    uint8_t m_bHasWindExtra : 1 = 0;
    uint8_t m_bFlagBit1 : 1 = 0;
    uint8_t m_bFlagBit2 : 1 = 0;
    uint8_t m_bStripParity : 1 = 1;
    uint8_t m_bUsePositionOffset : 1 = 0;
    uint8_t m_bPositionsIncludeOffset : 1 = 0;
    uint8_t m_bPerVertexAnchors : 1 = 0;
    uint8_t m_bFlagBit7 : 1 = 0;

    CSkin();
    CSkin(const CSkin& other);
    CSkin& operator=(const CSkin& other);
    ~CSkin();

    // Counts and capacities.
    void SetNumVertices(uint32_t n);
    void SetNumIndices(uint32_t n);
    void SetNumQuadIndices(uint32_t n);
    void SetNumVerticesActuallyUsed(uint32_t n);
    void DecrementVertices(uint32_t n);
    void Clear();
    void ClearVertices(bool bFree);
    void ClearIndices(bool bFree);
    void ClearQuadIndices(bool bFree);
    uint32_t GetNumTriangles() const { return m_uiNumIndices / 3; }
    uint32_t GetPolygonCount() const;
    static bool NeedsBranchBlending() { return false; }
    void ComputeJunctionDistances(const std::vector<ZizVec3>&) {}

    // Copying data in.
    void CopyVertices(const std::vector<CSkinVertex>& vVertices);
    void CopyIndices(const std::vector<uint32_t>& vIndices);
    void CopyIndices(const CSkin& other);
    void CopyQuadIndices(const std::vector<uint32_t>& vQuads, bool bKeepQuads);
    void AddTriangles(std::vector<CSkinVertex>& vVertices, std::vector<uint32_t>& vIndices);
    void SetBoneID(uint32_t uiId);

    // Per-triangle data for the queries. Explicit rebuilds must not overlap queries.
    void PrecomputeComputationData();

    // Files (model-file section and binary dump).
    void Save(bool bFull, ZizXMLInterface* pXml, std::string strPrefix, int nMaterial, bool bWindExtra, bool bUnused);
    void SaveCompressedAO(ZizXMLInterface* pXml, std::string strPrefix);
    bool Load(ZizXMLInterface* pXml, std::string strPrefix, std::string strAltPrefix, bool bFull);
    bool SaveBinarySkin(const std::string& strPath);
    bool LoadBinarySkin(const std::string& strPath);

    // Winding, sides, offsets and ambient occlusion.
    void MakeTwoSided();
    void CreateBackSkin(CSkin& front, float fThickness);
    void Invert();
    void ReverseWinding();
    void FixWindingForNormals(bool bWhole, bool* pFlipped, uint32_t uiStart, uint32_t uiEnd);
    void Sink(const ZizVec3& vecSink);
    void SetPositionOffset(const ZizVec3& vecOffset, bool bUse);
    void RemoveOffsets();
    void EmbedOffsets();
    void ProcessVertexOffsets();
    void ProcessPositionOffsetsForEngine() { ProcessVertexOffsets(); }
    void SetProcessingValues(const ZizBox3& box) { m_boxExtents = box; }
    void CopyPosToLodData();
    void CopySpinePosToLodData();
    void RestorePositions();
    void SetBlendValues(float fValue);
    void ZeroForCollision();
    // Makes every triangle through the vertex degenerate at the origin.
    static void ZeroVertexForCollision(CSkinVertex& vertex);
    void ClearAmbientOcclusion(bool bReset, bool bDrop);
    void CopyAmbientOcclusionFromTreeBuffer(const ZizVec4&, const ZizVec4&);

    // Drawing (needs a current OpenGL context).
    void ProcessSkinForRendering(CSkinVertex* pOut, ZizBox3& box, uint32_t uiPickIndex, bool bLightmapUVs);
    void DrawSolidTrianglesImmediateMode(bool bAllAttributes);
    void DrawPoints();
    void DrawExtras(float, bool bAddOffset, ZizMatrix4* pMatrix, bool bNoVertexOffsets, float fLengthScale);
    void DrawVelocities(float, bool bAddOffset);
    static void DrawOctree() {}

    // Normal smoothing and tangents.
    void ComputeSmoothNormals();
    void SmoothNormals(float fAmount, bool bFlipTangents);
    void SmoothNormalsNoSeams(float fAmount, bool bFlipTangents);
    static void SmoothNormalsMultipleSkins(std::vector<CSkin*>& vSkins, float fAmount, bool bFlipTangents);
    void ComputeTangents();

    // Quads and tessellation.
    void Quadify();
    void Tesselate(float fAmount);

    // Geometric queries by walking the triangles.
    bool RayIntersects(const ZizRay& ray, CSkinVertex& vertex, CSkinVertexExtra& extra, float& fDistance,
                       float fAcceptDistance, unsigned uiStartIndex, bool bApplyOffset, bool bAcceptFirstHit,
                       float fMaxNormalDot) const;
    bool RayIntersectsReverse(const ZizRay& ray, CSkinVertex& vertex, CSkinVertexExtra& extra, bool bApplyOffset) const;
    bool RayIntersects(const ZizRay& ray, ZizVec3& vecPoint, ZizVec3& vecNormal, float& fDistance);
    bool IntersectsSingleTriangle(unsigned uiFirstIndex, ZizRay& ray, ZizVec3& vecPoint, ZizVec3& vecNormal,
                                  float& fDistance);
    bool RayIntersectsOctree(const ZizRay&, CSkinVertex&, CSkinVertexExtra&, float&, bool) const;
    uint32_t FindClosestTriangle(const ZizVec3& vecPoint, ZizVec3& vecClosest, float& fDistance, bool bAllTriangles);
    uint32_t FindClosestTriangleBruteForce(const ZizVec3& vecPoint, ZizVec3& vecClosest, float& fDistance,
                                           bool bAllTriangles) const;
    uint32_t FindClosestTriangleOctree(const ZizVec3&, ZizVec3&, float&, bool) const;
    uint32_t FindClosestTriangleTest(const ZizVec3&, ZizVec3&, float&) const { return 0xFFFFFFFFu; }
    float ComputeSurfaceArea() const;
    float ComputeScreenArea(const ZizCameraDescription* pCamera, unsigned uiCullFace) const;
    void ComputeCollisionInfo(ZizVec4& vecSphere) const;
    void AddExtents(ZizBox3& box) const;
    void AddExtents(ZizBox3& box, const ZizMatrix4& matrix) const;

    // Texture coordinates.
    void CutUVSeams(float fSnap, Verdelune::EWindMode eWindMode, std::vector<CSkin*>& vTileSkins) const;
    void ApplyUVArea(ZizVec2* pCorners);
    void Ensure01UVs();

    // Export and strips.
    void OptimizeForExport(std::vector<CSkinVertex>& vOutVertices, std::vector<CSkinVertexExtra>& vOutExtras,
                           std::vector<uint32_t>& vOutIndices, std::vector<uint32_t>& vOutQuadIndices,
                           std::map<int, int>& mapRemap) const;
    void GetExportData(std::vector<CSkinVertex>& vVertices, std::vector<uint32_t>& vIndices) const;
    void GetExportData(std::vector<CSkinVertex*>& vVertexPointers, std::vector<uint32_t>& vIndices) const;
    void StartNewStrip();
    void ReportNextStripIndex(uint32_t& uiCursor, uint32_t uiIndex);
    void FinalizeStrips(uint32_t uiNumIndices) { m_uiNumIndices = uiNumIndices; }

private:
    void FreeVertexBlock();
    // Builds the computation data once when it is missing, safely from concurrent queries.
    void EnsureComputationData();

    std::unique_ptr<std::once_flag> m_pComputationOnce = std::make_unique<std::once_flag>();
};
