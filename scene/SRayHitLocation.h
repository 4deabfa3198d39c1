#pragma once

#include "ziz/math/ZizVec3.h"

class CNode;

// One ray hit kept in a generator's ray-hit list: a projector hit, or a node of a
// base-reference generator that a base generator places a child on. Projectors leave the
// parent and the copy flag empty; base references fill them.
struct SRayHitLocation
{
    ZizVec3 m_vecHitPoint;
    // Interpolated at the hit with the triangle's barycentric weights; not normalised.
    ZizVec3 m_vecSurfaceNormal;
    ZizVec3 m_vecSurfaceBinormal;
    ZizVec3 m_vecSurfaceTangent;
    ZizVec3 m_vecRayDirection;
    ZizVec3 m_vecFaceNormal;
    CNode* m_pHitNode = nullptr;
    CNode* m_pParentNode = nullptr;
    bool m_bHit = false;
    bool m_bCopyNode = false;
};
