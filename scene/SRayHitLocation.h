#pragma once

#include "ziz/math/ZizVec3.h"

class CNode;

// One ray hit kept in a generator's ray-hit list: a projector hit, or a node of a
// base-reference generator that a base generator places a child on.
struct SRayHitLocation
{
    ZizVec3 m_vecPosition;
    CNode* m_pNode = nullptr;
    CNode* m_pParentNode = nullptr;
    bool m_bValid = false;
    bool m_bCopyNode = false;
};
