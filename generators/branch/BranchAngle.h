#pragma once

#include "ziz/math/ZizVec3.h"

#include <cmath>

namespace BranchAngle
{

constexpr float c_fRadToDeg = 57.295776f;

// Degrees between two directions from their cosine; 0 when either has no length.
inline float Between(const ZizVec3& a, const ZizVec3& b)
{
    const float fLengths = a.Length() * b.Length();
    if (fLengths == 0.0f)
        return 0.0f;
    const float c = a.Dot(b) / fLengths;
    if (c >= 1.0f)
        return 0.0f;
    if (c <= -1.0f)
        return 180.0f;
    return std::acos(c) * c_fRadToDeg;
}

} // namespace BranchAngle
