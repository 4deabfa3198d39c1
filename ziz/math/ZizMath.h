#pragma once

#include <cmath>

// Single-precision angle factors shared by every math type, so that all of them round alike.
inline constexpr float c_fDegToRad = 0.017453292f;
inline constexpr float c_fRadToDeg = 57.295776f;

// a at t = 0, b at t = 1, as a + (b - a) * t in single precision; mesh interpolation and stored
// data rely on exactly this rounding (std::lerp rounds differently).
inline constexpr float ZizLerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// The angle in degrees of a cosine computed from vectors; rounding past +-1 gives exactly 0 or 180.
inline float ZizAngleFromCosine(float fCosine)
{
    if (fCosine >= 1.0f)
        return 0.0f;
    if (fCosine <= -1.0f)
        return 180.0f;
    return std::acos(fCosine) * c_fRadToDeg;
}
