#pragma once

#include <cstdint>

namespace pxr
{

// Fixed-size vectors of the value types a layer stores.
template <class T, int N> struct GfVecN
{
    T m_a[N] = {};
    T& operator[](int i) { return m_a[i]; }
    const T& operator[](int i) const { return m_a[i]; }
    const T* data() const { return m_a; }
    static constexpr int dimension = N;
    bool operator==(const GfVecN& o) const
    {
        for (int i = 0; i < N; ++i)
        {
            if (!(m_a[i] == o.m_a[i]))
            {
                return false;
            }
        }
        return true;
    }
};

struct GfVec2f : GfVecN<float, 2>
{
    GfVec2f() = default;
    GfVec2f(float x, float y) : GfVecN{{x, y}} {}
};
struct GfVec3f : GfVecN<float, 3>
{
    GfVec3f() = default;
    GfVec3f(float x, float y, float z) : GfVecN{{x, y, z}} {}
};
struct GfVec4f : GfVecN<float, 4>
{
    GfVec4f() = default;
    GfVec4f(float x, float y, float z, float w) : GfVecN{{x, y, z, w}} {}
};
struct GfVec3d : GfVecN<double, 3>
{
    GfVec3d() = default;
    GfVec3d(double x, double y, double z) : GfVecN{{x, y, z}} {}
};

// IEEE binary16, stored as its bits; conversions round to nearest even.
class GfHalf
{
public:
    GfHalf() = default;
    GfHalf(float f) : m_uBits(FromFloat(f)) {}
    operator float() const { return ToFloat(m_uBits); }
    uint16_t GetBits() const { return m_uBits; }
    bool operator==(const GfHalf& o) const { return float(*this) == float(o); }
    static uint16_t FromFloat(float f);
    static float ToFloat(uint16_t uBits);

private:
    uint16_t m_uBits = 0;
};

struct GfVec3h : GfVecN<GfHalf, 3>
{
    GfVec3h() = default;
    GfVec3h(GfHalf x, GfHalf y, GfHalf z) : GfVecN{{x, y, z}} {}
};

// Quaternion with the imaginary part first in memory and the real part last; written real part first.
template <class T, class V> class GfQuatT
{
public:
    GfQuatT() = default;
    GfQuatT(T real, const V& imaginary) : m_imaginary(imaginary), m_real(real) {}
    GfQuatT(T real, T i, T j, T k) : m_imaginary(i, j, k), m_real(real) {}
    T GetReal() const { return m_real; }
    const V& GetImaginary() const { return m_imaginary; }
    bool operator==(const GfQuatT& o) const { return m_real == o.m_real && m_imaginary == o.m_imaginary; }

private:
    V m_imaginary{};
    T m_real{};
};
using GfQuath = GfQuatT<GfHalf, GfVec3h>;
using GfQuatf = GfQuatT<float, GfVec3f>;

// Row-major 4x4 matrix; row vectors multiply from the left, so the translation is the fourth row.
class GfMatrix4d
{
public:
    GfMatrix4d() = default;
    explicit GfMatrix4d(double dDiagonal)
    {
        for (int i = 0; i < 4; ++i)
        {
            m_a[i][i] = dDiagonal;
        }
    }
    GfMatrix4d(double m00, double m01, double m02, double m03, double m10, double m11, double m12, double m13,
               double m20, double m21, double m22, double m23, double m30, double m31, double m32, double m33)
        : m_a{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}}
    {
    }
    GfMatrix4d& SetIdentity() { return *this = GfMatrix4d(1.0); }
    double* operator[](int i) { return m_a[i]; }
    const double* operator[](int i) const { return m_a[i]; }
    bool operator==(const GfMatrix4d& o) const
    {
        for (int i = 0; i < 16; ++i)
        {
            if (m_a[i / 4][i % 4] != o.m_a[i / 4][i % 4])
            {
                return false;
            }
        }
        return true;
    }

private:
    double m_a[4][4] = {};
};

} // namespace pxr
