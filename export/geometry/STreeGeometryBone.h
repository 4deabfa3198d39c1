#pragma once

#include "ziz/math/ZizVec3.h"

#include <vector>

class CNode;

// A bone of the exported skeleton. Ids are 1-based; parent 0 means none.
struct STreeGeometryBone
{
    unsigned m_uiID = 0;
    int m_nParentID = 0;
    CNode* m_pNode = nullptr;
    ZizVec3 m_vecStart;
    ZizVec3 m_vecEnd;
    float m_fRadius = 0.0f;
    float m_fMass = 0.0f;
    std::vector<unsigned> m_vVertices;
};
