#pragma once

#include <cmath>

// A position, direction, normal, scale or axis: three packed floats, so an array of them
// is a plain float array that can go to OpenGL or to a file as it stands.
class ZizVec3
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr ZizVec3() = default;
    constexpr ZizVec3(float fX, float fY, float fZ) : x(fX), y(fY), z(fZ) {}
    explicit ZizVec3(const float* pXyz) : x(pXyz[0]), y(pXyz[1]), z(pXyz[2]) {}

    float* Data() { return &x; }
    const float* Data() const { return &x; }
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    constexpr ZizVec3 operator+(const ZizVec3& b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr ZizVec3 operator-(const ZizVec3& b) const { return {x - b.x, y - b.y, z - b.z}; }
    constexpr ZizVec3 operator-() const { return {-x, -y, -z}; }
    constexpr ZizVec3 operator*(float f) const { return {x * f, y * f, z * f}; }
    constexpr ZizVec3 operator/(float f) const { return {x / f, y / f, z / f}; }
    ZizVec3& operator+=(const ZizVec3& b)
    {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    ZizVec3& operator-=(const ZizVec3& b)
    {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        return *this;
    }
    ZizVec3& operator*=(float f)
    {
        x *= f;
        y *= f;
        z *= f;
        return *this;
    }
    ZizVec3& operator/=(float f)
    {
        x /= f;
        y /= f;
        z /= f;
        return *this;
    }
    constexpr bool operator==(const ZizVec3& b) const = default;

    constexpr float Dot(const ZizVec3& b) const { return x * b.x + y * b.y + z * b.z; }
    // Right-handed cross product.
    constexpr ZizVec3 Cross(const ZizVec3& b) const
    {
        return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x};
    }
    // Component-wise product (scales, colours).
    constexpr ZizVec3 Scaled(const ZizVec3& b) const { return {x * b.x, y * b.y, z * b.z}; }
    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSquared()); }

    // Scales to unit length; the zero vector stays zero. Inline: most vector loops call it.
    void Normalize()
    {
        const float fSquared = LengthSquared();
        if (fSquared == 0.0f)
            return;
        const float fInverse = 1.0f / std::sqrt(fSquared);
        x *= fInverse;
        y *= fInverse;
        z *= fInverse;
    }
    ZizVec3 Normalized() const
    {
        ZizVec3 vecResult = *this;
        vecResult.Normalize();
        return vecResult;
    }
    float DistanceTo(const ZizVec3& b) const;
    constexpr float DistanceSquaredTo(const ZizVec3& b) const { return (*this - b).LengthSquared(); }
    // Angle between the two vectors in degrees, in [0, 180]; 0 when either is zero.
    float AngleTo(const ZizVec3& b) const;
    // The same angle for an argument already of unit length.
    float AngleToRightNormalized(const ZizVec3& bUnit) const;

    static const ZizVec3 kZero;
    static const ZizVec3 kOne;
    static const ZizVec3 kUnitX;
    static const ZizVec3 kUnitY;
    static const ZizVec3 kUnitZ;
};

inline constexpr ZizVec3 ZizVec3::kZero{0.0f, 0.0f, 0.0f};
inline constexpr ZizVec3 ZizVec3::kOne{1.0f, 1.0f, 1.0f};
inline constexpr ZizVec3 ZizVec3::kUnitX{1.0f, 0.0f, 0.0f};
inline constexpr ZizVec3 ZizVec3::kUnitY{0.0f, 1.0f, 0.0f};
inline constexpr ZizVec3 ZizVec3::kUnitZ{0.0f, 0.0f, 1.0f};

inline constexpr ZizVec3 operator*(float f, const ZizVec3& v)
{
    return v * f;
}

// Exact lexicographic order on x, then y, then z.
struct ZizVec3Comparator
{
    bool operator()(const ZizVec3& a, const ZizVec3& b) const
    {
        if (a.x < b.x)
            return true;
        if (b.x < a.x)
            return false;
        if (a.y < b.y)
            return true;
        if (b.y < a.y)
            return false;
        return a.z < b.z;
    }
};

// Lexicographic order in which components within 1e-5 count as equal, for welding points.
// It is not transitive for chains of points spaced just under the tolerance.
struct ZizVec3ComparatorTolerance
{
    static constexpr float c_fTolerance = 1e-5f;

    bool operator()(const ZizVec3& a, const ZizVec3& b) const
    {
        if (std::fabs(a.x - b.x) > c_fTolerance)
            return a.x < b.x;
        if (std::fabs(a.y - b.y) > c_fTolerance)
            return a.y < b.y;
        if (std::fabs(a.z - b.z) > c_fTolerance)
            return a.z < b.z;
        return false;
    }
};
