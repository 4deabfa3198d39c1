#pragma once

#include <cmath>

// A 2D point, size, texture coordinate or screen position: two packed floats.
class ZizVec2
{
public:
    float x = 0.0f;
    float y = 0.0f;

    constexpr ZizVec2() = default;
    constexpr ZizVec2(float fX, float fY) : x(fX), y(fY) {}

    float* Data() { return &x; }
    const float* Data() const { return &x; }
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    constexpr ZizVec2 operator+(const ZizVec2& b) const { return {x + b.x, y + b.y}; }
    constexpr ZizVec2 operator-(const ZizVec2& b) const { return {x - b.x, y - b.y}; }
    constexpr ZizVec2 operator-() const { return {-x, -y}; }
    constexpr ZizVec2 operator*(float f) const { return {x * f, y * f}; }
    constexpr ZizVec2 operator/(float f) const { return {x / f, y / f}; }
    ZizVec2& operator+=(const ZizVec2& b)
    {
        x += b.x;
        y += b.y;
        return *this;
    }
    ZizVec2& operator-=(const ZizVec2& b)
    {
        x -= b.x;
        y -= b.y;
        return *this;
    }
    ZizVec2& operator*=(float f)
    {
        x *= f;
        y *= f;
        return *this;
    }
    ZizVec2& operator/=(float f)
    {
        x /= f;
        y /= f;
        return *this;
    }
    constexpr bool operator==(const ZizVec2& b) const = default;

    constexpr float Dot(const ZizVec2& b) const { return x * b.x + y * b.y; }
    // The z component of the 3D cross product of the two vectors lying in the plane.
    constexpr float Cross(const ZizVec2& b) const { return x * b.y - y * b.x; }
    constexpr float LengthSquared() const { return x * x + y * y; }
    float Length() const { return std::sqrt(LengthSquared()); }
    float DistanceTo(const ZizVec2& b) const { return (*this - b).Length(); }

    // Scales to unit length; the zero vector stays zero.
    void Normalize();
    ZizVec2 Normalized() const
    {
        ZizVec2 vecResult = *this;
        vecResult.Normalize();
        return vecResult;
    }
    // Turns counter-clockwise by an angle in radians (the one math operation that is not in degrees).
    void Rotate(const float& fRadians);

    static const ZizVec2 kZero;
    static const ZizVec2 kOne;
    static const ZizVec2 kUnitX;
    static const ZizVec2 kUnitY;
};

inline constexpr ZizVec2 ZizVec2::kZero{0.0f, 0.0f};
inline constexpr ZizVec2 ZizVec2::kOne{1.0f, 1.0f};
inline constexpr ZizVec2 ZizVec2::kUnitX{1.0f, 0.0f};
inline constexpr ZizVec2 ZizVec2::kUnitY{0.0f, 1.0f};

inline constexpr ZizVec2 operator*(float f, const ZizVec2& v)
{
    return v * f;
}

// Exact lexicographic order on x, then y, for ordered maps and sets keyed by points.
struct ZizVec2Comparator
{
    bool operator()(const ZizVec2& a, const ZizVec2& b) const
    {
        if (a.x < b.x)
            return true;
        if (b.x < a.x)
            return false;
        return a.y < b.y;
    }
};

// Despite its name this order applies no tolerance: stored maps rely on it being the exact order.
struct ZizVec2ComparatorTolerance : ZizVec2Comparator
{
};
