#include "ziz/math/sRgbToLinear.h"

#include <cmath>

namespace
{
// The decoding curve of sRGB (IEC 61966-2-1): a linear toe, then a 2.4 power.
float DecodeChannel(float c)
{
    if (c <= 0.04045f)
        return c / 12.92f;
    return std::pow((c + 0.055f) / 1.055f, 2.4f);
}
} // namespace

ZizVec3 sRgbToLinear(ZizVec3 colour)
{
    return {DecodeChannel(colour.x), DecodeChannel(colour.y), DecodeChannel(colour.z)};
}
