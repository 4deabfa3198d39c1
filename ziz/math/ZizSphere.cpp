#include "ziz/math/ZizSphere.h"

#include <algorithm>
#include <cmath>

bool ZizSphere::IsRayIntersecting(const ZizRay& cRay, ZizVec3& vecHit) const
{
    const ZizVec3& o = cRay.m_vecOrigin;
    const ZizVec3& d = cRay.m_vecDirection;
    const float fRadiusSquared = m_fRadius * m_fRadius;
    const float k = d.Dot(d);
    const float fClosest = (m_vecCenter - o).Dot(d) / k;
    if (m_vecCenter.DistanceSquaredTo(o + d * fClosest) > fRadiusSquared)
        return false;
    const ZizVec3 vecFromCenter = o - m_vecCenter;
    const float b = d.Dot(vecFromCenter);
    const float fDiscriminant = 4.0f * (b * b - (vecFromCenter.LengthSquared() - fRadiusSquared) * k);
    const float s = (-2.0f * b - std::sqrt(std::max(fDiscriminant, 0.0f))) / (2.0f * k);
    if (!(s > 0.0f))
        return false;
    vecHit = cRay.PointAt(s);
    return true;
}
