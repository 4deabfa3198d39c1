#include "model/skin/WindPacking.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float c_fPi = 3.1415927f;
constexpr float c_fTwoPi = 6.2831855f;

// Fractions are taken in double precision so that the low digits of the packing survive.
float Fraction(double dValue)
{
    return static_cast<float>(dValue - std::floor(dValue));
}
} // namespace

float PackNormalizedFloat(const ZizVec3& vecDirection)
{
    const float fX = std::floor((vecDirection.x + 1.0f) * 0.5f * 100.0f);
    const float fY = std::floor((0.99f * vecDirection.y + 1.0f) * 0.5f * 100.0f);
    const float fZ = std::floor((0.99f * vecDirection.z + 1.0f) * 0.5f * 100.0f);
    return fY / 100.0f + fX + fZ / 10000.0f;
}

ZizVec3 UnpackNormalizedFloat(float fPacked)
{
    const double dPacked = fPacked;
    ZizVec3 vecResult((Fraction(dPacked * 0.01) - 0.5f) * 2.0f, (Fraction(dPacked) - 0.5f) * 2.0f,
                      (Fraction(dPacked * 100.0) - 0.5f) * 2.0f);
    vecResult.Normalize();
    return vecResult;
}

float PackArbitraryVector(const ZizVec3& vecValue)
{
    const float fAzimuth = std::clamp((c_fPi + std::atan2(vecValue.y, vecValue.x)) / c_fTwoPi, 0.01f, 0.99f);
    const float fHorizontal = std::sqrt(vecValue.x * vecValue.x + vecValue.y * vecValue.y);
    const float fElevation = std::clamp((c_fPi + std::atan2(vecValue.z, fHorizontal)) / c_fTwoPi, 0.01f, 0.99f);
    const float fLength = std::floor(10.0f * vecValue.Length());
    return std::floor(100.0f * fAzimuth) / 100.0f + fLength + (100.0f * fElevation) / 10000.0f;
}

ZizVec3 UnpackArbitraryVector(float fPacked)
{
    const float fLength = static_cast<float>(static_cast<int>(fPacked)) / 10.0f;
    const float fFraction = fPacked - std::floor(fPacked);
    const float fAzimuth = Fraction(fFraction) * c_fTwoPi - c_fPi;
    const float fElevation = Fraction(100.0 * fFraction) * c_fTwoPi - c_fPi;
    ZizVec3 vecDirection(std::cos(fAzimuth) * std::cos(fElevation), std::sin(fAzimuth) * std::cos(fElevation),
                         std::sin(fElevation));
    vecDirection.Normalize();
    return vecDirection * fLength;
}

float BaryLerpPackedNormalizedFloats(float fP0, float fP1, float fP2, const ZizVec3& vecBary)
{
    if (fP0 == fP1 && fP2 == fP0)
        return fP0;
    ZizVec3 vecSum = UnpackNormalizedFloat(fP0) * vecBary.x + UnpackNormalizedFloat(fP1) * vecBary.y +
                     UnpackNormalizedFloat(fP2) * vecBary.z;
    vecSum.Normalize();
    return PackNormalizedFloat(vecSum);
}

float BaryLerpPackedVectors(float fP0, float fP1, float fP2, const ZizVec3& vecBary)
{
    if (fP0 == fP1 && fP2 == fP0)
        return fP0;
    const ZizVec3 vecSum = UnpackArbitraryVector(fP0) * vecBary.x + UnpackArbitraryVector(fP1) * vecBary.y +
                           UnpackArbitraryVector(fP2) * vecBary.z;
    return PackArbitraryVector(vecSum);
}
