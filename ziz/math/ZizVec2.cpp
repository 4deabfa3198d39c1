#include "ziz/math/ZizVec2.h"

void ZizVec2::Normalize()
{
    const float fSquared = LengthSquared();
    if (fSquared == 0.0f)
        return;
    const float fInverse = 1.0f / std::sqrt(fSquared);
    x *= fInverse;
    y *= fInverse;
}

void ZizVec2::Rotate(const float& fRadians)
{
    const float c = std::cos(fRadians);
    const float s = std::sin(fRadians);
    const float fX = x * c - y * s;
    y = x * s + y * c;
    x = fX;
}
