#include "model/node/FrameOrientation.h"

#include <cmath>

namespace
{

// Turns below this many degrees are rounding noise, not aims.
constexpr float c_fMinDegrees = 0.001f;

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
    // A zero direction or parallel directions give 0: no turn.
    const float fAngle = target.AngleTo(current);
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
    // A zero current direction, or a target along the axis (no perpendicular), gives 0: no turn.
    const float fAngle = current.AngleTo(vecPerpendicular);
    if (fAngle <= c_fMinDegrees)
        return;
    const ZizMatrix3 cPlus = RotationAbout(vecAxis, fAngle);
    const ZizMatrix3 cMinus = RotationAbout(vecAxis, -fAngle);
    const float fPlus = (cPlus * current).AngleTo(vecPerpendicular);
    const float fMinus = (cMinus * current).AngleTo(vecPerpendicular);
    frame.MultiplyLeft(fPlus < fMinus ? cPlus : cMinus);
}
