#pragma once

#include "ziz/math/ZizRay.h"
#include "ziz/math/ZizVec3.h"

class ZizSphere
{
public:
    ZizVec3 m_vecCenter;
    float m_fRadius = 0.0f;

    constexpr ZizSphere() = default;
    constexpr ZizSphere(const ZizVec3& vecCenter, float fRadius) : m_vecCenter(vecCenter), m_fRadius(fRadius) {}

    // True with the nearer crossing in vecHit when it lies ahead of the origin; a ray that
    // starts inside the sphere reports no hit.
    bool IsRayIntersecting(const ZizRay& cRay, ZizVec3& vecHit) const;
};
