#pragma once

#include "ziz/math/ZizVec3.h"

class CGenerator;
class CNode;
class COffsetProperty;
class CSkin;
class ZizBezierSpline;
class ZizDisplayObject;
struct SBranchGeometry;

// One piece of geometry handed to an export: whose skin it is, how it is drawn and where the
// piece sits (its orientation as an axis and an angle in degrees).
struct STreeGeometryChunk
{
    CNode* m_pNode = nullptr;
    CGenerator* m_pGenerator = nullptr;
    // The scene object that handed over a chunk without a node (a geometry force).
    ZizDisplayObject* m_pSourceObject = nullptr;
    // 3 fins, 4 leaf meshes and batched leaves, 5 cards, 6 zones and geometry forces.
    int m_nGeometryType = 0;
    bool m_bWindGroup = false;
    CSkin* m_pSkin = nullptr;
    int m_nMaterialId = -1;
    float m_fLightmapWeight = 1.0f;
    int m_nMeshId = -1;
    int m_nMeshLod = 0;
    ZizVec3 m_vecPosition;
    float m_fSize = 1.0f;
    ZizVec3 m_vecAxis;
    float m_fAngle = 0.0f;
    // Branch pieces: the node's "Lightmap:Weight" property and the generator's profile of it, whether
    // the skin is a subdivision surface, the blend skin welded into the parent with its material,
    // and the level-of-detail record the skins belong to.
    const COffsetProperty* m_pLightmapProperty = nullptr;
    ZizBezierSpline* m_pLightmapProfile = nullptr;
    bool m_bSubDiv = false;
    int m_nBlendMaterialId = -1;
    CSkin* m_pBlendSkin = nullptr;
    const SBranchGeometry* m_pBranchGeometry = nullptr;
};
