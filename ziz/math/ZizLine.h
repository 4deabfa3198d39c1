#pragma once

#include "ziz/math/ZizVec3.h"

// A segment, or the infinite line through its two points.
class ZizLine
{
public:
    ZizVec3 m_vecStart;
    ZizVec3 m_vecEnd;

    constexpr ZizLine() = default;
    constexpr ZizLine(const ZizVec3& vecStart, const ZizVec3& vecEnd) : m_vecStart(vecStart), m_vecEnd(vecEnd) {}

    // The foot of the perpendicular from vecPoint onto the infinite line (not clamped to the
    // segment); the start point when the two points coincide.
    ZizVec3 PerpendicularBisector(const ZizVec3& vecPoint) const
    {
        const ZizVec3 u = m_vecEnd - m_vecStart;
        const float fLengthSquared = u.LengthSquared();
        if (fLengthSquared == 0.0f)
            return m_vecStart;
        return m_vecStart + u * ((vecPoint - m_vecStart).Dot(u) / fLengthSquared);
    }
};
