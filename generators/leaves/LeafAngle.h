#pragma once

#include "ziz/math/ZizVec3.h"

#include <cmath>
#include <numbers>

// The angle in degrees between two vectors, false when either is zero or they already agree; a
// cosine of -1 or less gives 180. Leaf orientation and lighting turn frames by it.
inline bool LeafAngleBetween(const ZizVec3& a, const ZizVec3& b, float& fDegrees)
{
    const float fLengths = a.Length() * b.Length();
    if (fLengths <= 0.0f)
        return false;
    const float c = a.Dot(b) / fLengths;
    if (c >= 1.0f)
        return false;
    fDegrees = c <= -1.0f ? 180.0f : std::acos(c) * 180.0f / std::numbers::pi_v<float>;
    return true;
}
