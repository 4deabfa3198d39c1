#include "ziz/math/ZizVec3.h"

#include "ziz/math/ZizMath.h"

float ZizVec3::DistanceTo(const ZizVec3& b) const
{
    return std::sqrt(DistanceSquaredTo(b));
}

float ZizVec3::AngleTo(const ZizVec3& b) const
{
    const float fDenominator = Length() * b.Length();
    if (fDenominator == 0.0f)
        return 0.0f;
    return ZizAngleFromCosine(Dot(b) / fDenominator);
}

float ZizVec3::AngleToRightNormalized(const ZizVec3& bUnit) const
{
    const float fDenominator = Length();
    if (fDenominator == 0.0f)
        return 0.0f;
    return ZizAngleFromCosine(Dot(bUnit) / fDenominator);
}
