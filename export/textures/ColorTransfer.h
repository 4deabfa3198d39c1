#pragma once

#include "ziz/math/ZizVec3.h"

#include <cmath>

inline float SrgbToLinear(float c)
{
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

inline float LinearToSrgb(float c)
{
    return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

inline ZizVec3 SrgbToLinear(const ZizVec3& v)
{
    return ZizVec3(SrgbToLinear(v.x), SrgbToLinear(v.y), SrgbToLinear(v.z));
}

// Hue, saturation and value, each in [0, 1].
ZizVec3 RGBtoHSV(ZizVec3 rgb);
ZizVec3 HSVtoRGB(ZizVec3 hsv);
