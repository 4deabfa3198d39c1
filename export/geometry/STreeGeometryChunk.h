#pragma once

#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"

#include <vector>

class CGenerator;
class CNode;
class COffsetProperty;
class CSkin;
class CSpineVertex;
class ZizBezierSpline;
class ZizDisplayObject;
class ZizTransform;
struct SBranchGeometry;

// The geometry types of chunks and export vertices.
enum EExportGeometryType : int
{
    EXPORT_GEOMETRY_BRANCHES = 0,
    EXPORT_GEOMETRY_SUBDIV_BRANCHES = 1,
    EXPORT_GEOMETRY_CAPS = 2,
    EXPORT_GEOMETRY_FRONDS = 3,
    EXPORT_GEOMETRY_LEAVES = 4,
    EXPORT_GEOMETRY_CAMERA_FACING_LEAVES = 5,
    EXPORT_GEOMETRY_MESHES = 6,
    EXPORT_GEOMETRY_NONE = 7
};

// One piece of one node's geometry for one level of detail. Node kinds fill one on the stack and
// hand it to the export geometry, which keeps a copy; the chunk owns nothing.
struct STreeGeometryChunk
{
    int m_nLod = 0;
    CNode* m_pNode = nullptr;
    CNode* m_pHierarchyParent = nullptr;
    ZizTransform* m_pTransform = nullptr;
    CGenerator* m_pGenerator = nullptr;
    int m_eGeometryType = EXPORT_GEOMETRY_NONE;
    int m_nPart = 0;
    int m_nMeshId = 0;
    int m_nMeshLod = 0;
    int m_nUnwrapMeshId = -1;
    bool m_bLeafGroup2 = false;
    int m_nMaterialId = -1;
    CSkin* m_pSkin = nullptr;
    int m_nTriangleStart = -1;
    int m_nTriangleEnd = -1;
    int m_nQuadStart = -1;
    int m_nQuadEnd = -1;
    ZizVec3 m_vecPosition;
    ZizVec3 m_vecRotationAxis;
    float m_fRotationAngle = 0.0f; // degrees
    float m_fScale = 1.0f;
    int m_nBlendMaterialId = -1;
    CSkin* m_pBlendSkin = nullptr;
    ZizVec3 m_vecWindOrigin1;
    ZizVec3 m_vecWindOrigin2;
    std::vector<CSpineVertex>* m_pSpine = nullptr;
    ZizVec2 m_vecTexCoordOffset;
    bool m_bBlend = false;
    int m_nBlendMaskA = -1;
    int m_nBlendMaskB = -1;
    bool m_bBlendMasks = false;

    // The scene object that handed over a chunk without a node (a geometry force).
    ZizDisplayObject* m_pSourceObject = nullptr;
    // What lightmap packing weighs the chunk by: the node's weight, and for branches the node's
    // "Lightmap:Weight" property with the generator's profile of it and the level-of-detail record
    // the skins belong to.
    float m_fLightmapWeight = 1.0f;
    const COffsetProperty* m_pLightmapProperty = nullptr;
    ZizBezierSpline* m_pLightmapProfile = nullptr;
    const SBranchGeometry* m_pBranchGeometry = nullptr;
};
