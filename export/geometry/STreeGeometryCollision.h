#pragma once

#include "ziz/math/ZizVec3.h"

#include <string>

// An exported collision sphere (both positions equal) or capsule (the second position is its end).
struct STreeGeometryCollision
{
    ZizVec3 m_vecPosition;
    ZizVec3 m_vecPosition2;
    float m_fRadius = 0.0f;
    std::string m_strName;
};
