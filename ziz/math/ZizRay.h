#pragma once

#include "ziz/math/ZizVec3.h"

// A half-line; the direction need not be unit length and ray parameters are multiples of it.
class ZizRay
{
public:
    ZizVec3 m_vecOrigin;
    ZizVec3 m_vecDirection;

    constexpr ZizRay() = default;
    constexpr ZizRay(const ZizVec3& vecOrigin, const ZizVec3& vecDirection)
        : m_vecOrigin(vecOrigin), m_vecDirection(vecDirection)
    {
    }

    constexpr ZizVec3 PointAt(float fT) const { return m_vecOrigin + m_vecDirection * fT; }
};
