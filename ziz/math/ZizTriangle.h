#pragma once

#include "ziz/math/ZizRay.h"
#include "ziz/math/ZizVec3.h"

// Counter-clockwise corners seen from the front give the front normal (p1 - p0) x (p2 - p0).
class ZizTriangle
{
public:
    ZizVec3 m_vecCorner[3];

    constexpr ZizTriangle() = default;
    constexpr ZizTriangle(const ZizVec3& p0, const ZizVec3& p1, const ZizVec3& p2) : m_vecCorner{p0, p1, p2} {}

    // True when the ray meets the triangle (either side) ahead of its origin. vecHit holds the
    // point on the triangle's plane whenever the plane is hit, even when the triangle is not.
    // A tolerance of 0 accepts only points whose edge tests match the normal exactly; points on
    // an edge count as inside.
    bool IsRayIntersecting(const ZizRay& cRay, ZizVec3& vecHit, const float& fTolerance) const;
};
