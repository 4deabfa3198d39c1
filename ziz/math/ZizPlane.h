#pragma once

#include "ziz/math/ZizRay.h"
#include "ziz/math/ZizVec3.h"

// The plane a*x + b*y + c*z + d = 0; (a, b, c) is the unit normal when built from a normal or
// from three points.
class ZizPlane
{
public:
    float m_fA = 0.0f;
    float m_fB = 0.0f;
    float m_fC = 0.0f;
    float m_fD = 0.0f;

    constexpr ZizPlane() = default;
    // A zero normal stays zero.
    ZizPlane(const ZizVec3& vecNormal, const ZizVec3& vecPoint);
    ZizPlane(const ZizVec3& p0, const ZizVec3& p1, const ZizVec3& p2);
    // The plane through three points, normal (p1 - p0) x (p2 - p0) made unit unless zero.
    void Set(const ZizVec3& p0, const ZizVec3& p1, const ZizVec3& p2);

    constexpr ZizVec3 Normal() const { return {m_fA, m_fB, m_fC}; }

    // True when the ray meets the plane at a parameter above 0. fT is written whenever the ray
    // is not parallel to the plane; vecHit only on a hit.
    bool IsRayIntersecting(const ZizRay& cRay, ZizVec3& vecHit, float& fT) const;

private:
    void SetFromNormal(const ZizVec3& vecNormal, const ZizVec3& vecPoint);
};
