#pragma once

#include "ziz/math/ZizVec3.h"

#include <cmath>
#include <vector>

// A 4D vector read three ways: an RGBA colour (components in [0, 1]), an axis-angle rotation
// (unit axis in x, y, z, angle in degrees in w) or an HSV colour (hue in degrees, s, v, alpha).
class ZizVec4
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr ZizVec4() = default;
    constexpr ZizVec4(float fX, float fY, float fZ, float fW) : x(fX), y(fY), z(fZ), w(fW) {}
    constexpr ZizVec4(const ZizVec3& vecXyz, float fW) : x(vecXyz.x), y(vecXyz.y), z(vecXyz.z), w(fW) {}

    float* Data() { return &x; }
    const float* Data() const { return &x; }
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    constexpr ZizVec3 Xyz() const { return {x, y, z}; }

    constexpr ZizVec4 operator+(const ZizVec4& b) const { return {x + b.x, y + b.y, z + b.z, w + b.w}; }
    constexpr ZizVec4 operator-(const ZizVec4& b) const { return {x - b.x, y - b.y, z - b.z, w - b.w}; }
    constexpr ZizVec4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr ZizVec4 operator*(float f) const { return {x * f, y * f, z * f, w * f}; }
    constexpr ZizVec4 operator/(float f) const { return {x / f, y / f, z / f, w / f}; }
    ZizVec4& operator+=(const ZizVec4& b)
    {
        x += b.x;
        y += b.y;
        z += b.z;
        w += b.w;
        return *this;
    }
    ZizVec4& operator-=(const ZizVec4& b)
    {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        w -= b.w;
        return *this;
    }
    ZizVec4& operator*=(float f)
    {
        x *= f;
        y *= f;
        z *= f;
        w *= f;
        return *this;
    }
    ZizVec4& operator/=(float f)
    {
        x /= f;
        y /= f;
        z /= f;
        w /= f;
        return *this;
    }
    constexpr bool operator==(const ZizVec4& b) const = default;

    constexpr float Dot(const ZizVec4& b) const { return x * b.x + y * b.y + z * b.z + w * b.w; }
    constexpr float LengthSquared() const { return Dot(*this); }
    float Length() const { return std::sqrt(LengthSquared()); }

    // Reads this as RGBA and writes hue (degrees in [0, 360)), saturation, value, alpha.
    void ConvertRgbToHsv(float* pHsva) const;
    // Reads this as hue, saturation, value, alpha and writes red, green, blue, alpha.
    void ConvertHsvToRgb(float* pRgba) const;
    // Becomes a saturated, bright, opaque colour whose hue lies far from the hues of vUsed.
    void MakeBestColor(const std::vector<ZizVec4>& vUsed);

    static const ZizVec4 kZero;
    static const ZizVec4 kOne;
    static const ZizVec4 kUnitX;
    static const ZizVec4 kUnitY;
    static const ZizVec4 kUnitZ;
    static const ZizVec4 kUnitW;
};

inline constexpr ZizVec4 ZizVec4::kZero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr ZizVec4 ZizVec4::kOne{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr ZizVec4 ZizVec4::kUnitX{1.0f, 0.0f, 0.0f, 0.0f};
inline constexpr ZizVec4 ZizVec4::kUnitY{0.0f, 1.0f, 0.0f, 0.0f};
inline constexpr ZizVec4 ZizVec4::kUnitZ{0.0f, 0.0f, 1.0f, 0.0f};
inline constexpr ZizVec4 ZizVec4::kUnitW{0.0f, 0.0f, 0.0f, 1.0f};

inline constexpr ZizVec4 operator*(float f, const ZizVec4& v)
{
    return v * f;
}
