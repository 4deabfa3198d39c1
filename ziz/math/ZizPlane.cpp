#include "ziz/math/ZizPlane.h"

ZizPlane::ZizPlane(const ZizVec3& vecNormal, const ZizVec3& vecPoint)
{
    SetFromNormal(vecNormal, vecPoint);
}

ZizPlane::ZizPlane(const ZizVec3& p0, const ZizVec3& p1, const ZizVec3& p2)
{
    Set(p0, p1, p2);
}

void ZizPlane::Set(const ZizVec3& p0, const ZizVec3& p1, const ZizVec3& p2)
{
    SetFromNormal((p1 - p0).Cross(p2 - p0), p0);
}

void ZizPlane::SetFromNormal(const ZizVec3& vecNormal, const ZizVec3& vecPoint)
{
    const ZizVec3 vecUnit = vecNormal.Normalized();
    m_fA = vecUnit.x;
    m_fB = vecUnit.y;
    m_fC = vecUnit.z;
    m_fD = -vecUnit.Dot(vecPoint);
}

bool ZizPlane::IsRayIntersecting(const ZizRay& cRay, ZizVec3& vecHit, float& fT) const
{
    const ZizVec3 vecNormal = Normal();
    const float fDenominator = vecNormal.Dot(cRay.m_vecDirection);
    if (fDenominator == 0.0f)
        return false;
    fT = -(vecNormal.Dot(cRay.m_vecOrigin) + m_fD) / fDenominator;
    if (!(fT > 0.0f))
        return false;
    vecHit = cRay.PointAt(fT);
    return true;
}
