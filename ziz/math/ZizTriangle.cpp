#include "ziz/math/ZizTriangle.h"

#include "ziz/math/ZizPlane.h"

#include <cmath>

namespace
{

// Whether the edge's unit cross vector matches the reversed face normal within the tolerance.
// A zero vector means the point lies on the edge's line, which counts as inside: otherwise a ray
// through a box's face centre would slip between the face's two triangles.
bool EdgePasses(const ZizVec3& vecEdge, const ZizVec3& vecNormal, float fTolerance)
{
    if (vecEdge == ZizVec3::kZero)
        return true;
    if (fTolerance == 0.0f)
        return vecEdge == -vecNormal;
    return std::fabs(vecEdge.x + vecNormal.x) < fTolerance && std::fabs(vecEdge.y + vecNormal.y) < fTolerance &&
           std::fabs(vecEdge.z + vecNormal.z) < fTolerance;
}

} // namespace

bool ZizTriangle::IsRayIntersecting(const ZizRay& cRay, ZizVec3& vecHit, const float& fTolerance) const
{
    const ZizPlane cPlane(m_vecCorner[0], m_vecCorner[1], m_vecCorner[2]);
    float fT;
    if (!cPlane.IsRayIntersecting(cRay, vecHit, fT))
        return false;
    const ZizVec3 vecNormal = cPlane.Normal();
    for (int i = 0; i < 3; ++i)
    {
        const ZizVec3& p = m_vecCorner[i];
        const ZizVec3& q = m_vecCorner[(i + 1) % 3];
        const ZizVec3 vecEdge = (p - q).Cross(vecHit - p).Normalized();
        if (!EdgePasses(vecEdge, vecNormal, fTolerance))
            return false;
    }
    return true;
}
