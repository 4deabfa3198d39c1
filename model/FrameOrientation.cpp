#include "model/FrameOrientation.h"

#include "ziz/ZizMath.h"

#include <cmath>

namespace
{

// Turns below this many degrees are rounding noise, not aims.
constexpr float c_fMinDegrees = 0.001f;

// Angle in degrees between two directions; 0 when either is zero.
float AngleBetween(const ZizVec3& a, const ZizVec3& b)
{
    const float fDenominator = a.Length() * b.Length();
    if (fDenominator == 0.0f)
        return 0.0f;
    return ZizAngleFromCosine(a.Dot(b) / fDenominator);
}

// A unit vector perpendicular to v (v not zero).
ZizVec3 AnyPerpendicular(const ZizVec3& v)
{
    const ZizVec3 vecOther = std::fabs(v.x) < 0.9f * v.Length() ? ZizVec3::kUnitX : ZizVec3::kUnitY;
    return v.Cross(vecOther).Normalized();
}

// The rotation about a unit axis, as the matrix that turns directions when applied to them.
ZizMatrix3 RotationAbout(const ZizVec3& vecUnitAxis, float fDegrees)
{
    ZizMatrix3 cRotation;
    cRotation.Rotate(vecUnitAxis, fDegrees);
    return cRotation;
}

} // namespace

void OrientMatrixToVectorAlreadyMultiplied(const ZizVec3& target, const ZizVec3& current, ZizMatrix3& frame)
{
    const float fDenominator = target.Length() * current.Length();
    if (fDenominator == 0.0f)
        return;
    const float fCosine = target.Dot(current) / fDenominator;
    if (fCosine >= 1.0f)
        return;
    const float fAngle = ZizAngleFromCosine(fCosine);
    if (fAngle <= c_fMinDegrees)
        return;
    ZizVec3 vecAxis = current.Cross(target).Normalized();
    // Opposite directions have no cross product; any perpendicular axis gives the half turn.
    if (vecAxis == ZizVec3::kZero)
        vecAxis = AnyPerpendicular(current);
    frame.MultiplyLeft(RotationAbout(vecAxis, fAngle));
}

void OrientMatrixToVectorAroundAxis(const ZizVec3& target, const ZizVec3& current, const ZizVec3& axis,
                                    ZizMatrix3& frame)
{
    // A non-unit axis would scale the frame, a zero one would flatten it: neither is a turn.
    const ZizVec3 vecAxis = axis.Normalized();
    if (vecAxis == ZizVec3::kZero)
        return;
    const ZizVec3 vecPerpendicular = vecAxis.Cross(target).Normalized().Cross(vecAxis).Normalized();
    if (current.Length() * vecPerpendicular.Length() == 0.0f)
        return;
    const float fAngle = AngleBetween(current, vecPerpendicular);
    if (fAngle <= c_fMinDegrees)
        return;
    const ZizMatrix3 cPlus = RotationAbout(vecAxis, fAngle);
    const ZizMatrix3 cMinus = RotationAbout(vecAxis, -fAngle);
    const float fPlus = AngleBetween(cPlus * current, vecPerpendicular);
    const float fMinus = AngleBetween(cMinus * current, vecPerpendicular);
    frame.MultiplyLeft(fPlus < fMinus ? cPlus : cMinus);
}
