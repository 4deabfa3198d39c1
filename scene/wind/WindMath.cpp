#include "scene/wind/WindMath.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cmath>

namespace Verdelune
{
namespace
{
constexpr float c_fInv289 = 0.0034602077f;

float Fract(float x)
{
    return x - std::floor(x);
}

glm::vec4 Mod289(const glm::vec4& x)
{
    return x - glm::floor(x * c_fInv289) * 289.0f;
}

glm::vec3 Mod289(const glm::vec3& x)
{
    return x - glm::floor(x * c_fInv289) * 289.0f;
}

float LatticeHash(const glm::vec2& q)
{
    return Fract((std::sin(17.0f * q.x + 0.1f * q.y) * 10000.0f) * (std::fabs(std::sin(13.0f * q.y + q.x)) + 0.1f));
}

float FastNoiseHash(float n)
{
    return Fract(std::sin(n) * 43758.546875f);
}
} // namespace

glm::vec4 WindUtil_TriangleWave(const glm::vec4& x)
{
    return glm::abs(2.0f * glm::fract(x + 0.5f) - 1.0f);
}

glm::vec4 WindUtil_TriangleWaveLY(const glm::vec4& x)
{
    return WindUtil_TriangleWave(x);
}

glm::vec4 WindUtil_TrigApproximate(const glm::vec4& x)
{
    const glm::vec4 t = WindUtil_TriangleWave(x);
    return 2.0f * ((3.0f - 2.0f * t) * t * t - 0.5f);
}

glm::mat3 WindUtil_RotationMatrix(const glm::vec3& a, float fAngle)
{
    const float c = std::cos(fAngle);
    const float s = std::sin(fAngle);
    const float t = 1.0f - c;
    glm::mat3 R; // glm indexes [column][row]
    R[0][0] = t * a.x * a.x + c;
    R[1][0] = t * a.x * a.y - s * a.z;
    R[2][0] = t * a.x * a.z + s * a.y;
    R[0][1] = t * a.x * a.y + s * a.z;
    R[1][1] = t * a.y * a.y + c;
    R[2][1] = t * a.y * a.z - s * a.x;
    R[0][2] = t * a.x * a.z - s * a.y;
    R[1][2] = t * a.y * a.z + s * a.x;
    R[2][2] = t * a.z * a.z + c;
    return R;
}

float QNoise(const glm::vec2& p)
{
    const glm::vec2 i = glm::floor(p);
    const glm::vec2 f = glm::fract(p);
    const glm::vec2 u = f * f * (3.0f - 2.0f * f);
    const float a = LatticeHash(i);
    const float b = LatticeHash(i + glm::vec2(1, 0));
    const float c = LatticeHash(i + glm::vec2(0, 1));
    const float d = LatticeHash(i + glm::vec2(1, 1));
    return glm::mix(a, b, u.x) + (c - a) * u.y * (1.0f - u.x) + (d - b) * u.x * u.y;
}

glm::vec4 VfxUtil_Permute(const glm::vec4& x)
{
    return Mod289((34.0f * x + 1.0f) * x);
}

float VfxUtil_SimplexNoise(const glm::vec3& v)
{
    const glm::vec2 C(1.0f / 6.0f, 1.0f / 3.0f);
    const glm::vec4 D(0.0f, 0.5f, 1.0f, 2.0f);

    glm::vec3 i = glm::floor(v + glm::dot(v, glm::vec3(C.y)));
    const glm::vec3 x0 = v - i + glm::dot(i, glm::vec3(C.x));

    const glm::vec3 g = glm::step(glm::vec3(x0.y, x0.z, x0.x), x0);
    const glm::vec3 l = 1.0f - g;
    const glm::vec3 i1 = glm::min(g, glm::vec3(l.z, l.x, l.y));
    const glm::vec3 i2 = glm::max(g, glm::vec3(l.z, l.x, l.y));

    const glm::vec3 x1 = x0 - i1 + C.x;
    const glm::vec3 x2 = x0 - i2 + C.y;
    const glm::vec3 x3 = x0 - D.y;

    i = Mod289(i);
    const glm::vec4 p = VfxUtil_Permute(VfxUtil_Permute(VfxUtil_Permute(i.z + glm::vec4(0.0f, i1.z, i2.z, 1.0f)) + i.y +
                                                        glm::vec4(0.0f, i1.y, i2.y, 1.0f)) +
                                        i.x + glm::vec4(0.0f, i1.x, i2.x, 1.0f));

    const float n_ = 0.142857142857f;
    const glm::vec3 ns = n_ * glm::vec3(D.w, D.y, D.z) - glm::vec3(D.x, D.z, D.x);

    const glm::vec4 j = p - 49.0f * glm::floor(p * ns.z * ns.z);
    const glm::vec4 x_ = glm::floor(j * ns.z);
    const glm::vec4 y_ = glm::floor(j - 7.0f * x_);

    const glm::vec4 x = x_ * ns.x + ns.y;
    const glm::vec4 y = y_ * ns.x + ns.y;
    const glm::vec4 h = 1.0f - glm::abs(x) - glm::abs(y);

    const glm::vec4 b0(x.x, x.y, y.x, y.y);
    const glm::vec4 b1(x.z, x.w, y.z, y.w);
    const glm::vec4 s0 = glm::floor(b0) * 2.0f + 1.0f;
    const glm::vec4 s1 = glm::floor(b1) * 2.0f + 1.0f;
    const glm::vec4 sh = -glm::step(h, glm::vec4(0.0f));

    const glm::vec4 a0 =
        glm::vec4(b0.x, b0.z, b0.y, b0.w) + glm::vec4(s0.x, s0.z, s0.y, s0.w) * glm::vec4(sh.x, sh.x, sh.y, sh.y);
    const glm::vec4 a1 =
        glm::vec4(b1.x, b1.z, b1.y, b1.w) + glm::vec4(s1.x, s1.z, s1.y, s1.w) * glm::vec4(sh.z, sh.z, sh.w, sh.w);

    glm::vec3 p0(a0.x, a0.y, h.x);
    glm::vec3 p1(a0.z, a0.w, h.y);
    glm::vec3 p2(a1.x, a1.y, h.z);
    glm::vec3 p3(a1.z, a1.w, h.w);

    const glm::vec4 norm =
        1.7928429f - 0.85373473f * glm::vec4(glm::dot(p0, p0), glm::dot(p1, p1), glm::dot(p2, p2), glm::dot(p3, p3));
    p0 *= norm.x;
    p1 *= norm.y;
    p2 *= norm.z;
    p3 *= norm.w;

    glm::vec4 m =
        glm::max(0.6f - glm::vec4(glm::dot(x0, x0), glm::dot(x1, x1), glm::dot(x2, x2), glm::dot(x3, x3)), 0.0f);
    m = m * m;
    return 0.5f +
           21.0f * glm::dot(m * m, glm::vec4(glm::dot(p0, x0), glm::dot(p1, x1), glm::dot(p2, x2), glm::dot(p3, x3)));
}

float VfxUtil_FastNoise(const glm::vec3& v)
{
    const glm::vec3 p = v * 2.4f;
    const glm::vec3 i = glm::floor(p);
    const glm::vec3 f = glm::fract(p);
    const glm::vec3 u = f * f * (3.0f - 2.0f * f);
    const float n = i.x + 57.0f * i.y + 113.0f * i.z;
    return glm::mix(glm::mix(glm::mix(FastNoiseHash(n), FastNoiseHash(n + 1.0f), u.x),
                             glm::mix(FastNoiseHash(n + 57.0f), FastNoiseHash(n + 58.0f), u.x), u.y),
                    glm::mix(glm::mix(FastNoiseHash(n + 113.0f), FastNoiseHash(n + 114.0f), u.x),
                             glm::mix(FastNoiseHash(n + 170.0f), FastNoiseHash(n + 171.0f), u.x), u.y),
                    u.z);
}

glm::vec3 VfxUtil_UnpackNormalizedFloat(float f)
{
    const float fLo = static_cast<float>(static_cast<double>(f) * 0.01);
    const float fHi = static_cast<float>(static_cast<double>(f) * 100.0);
    const glm::vec3 v(2.0f * Fract(fLo) - 1.0f, 2.0f * Fract(f) - 1.0f, 2.0f * Fract(fHi) - 1.0f);
    const float fLengthSquared = glm::dot(v, v);
    // A packing whose three parts all decode to 0 has no direction; up keeps later rotations finite.
    if (fLengthSquared == 0.0f)
        return glm::vec3(0.0f, 0.0f, 1.0f);
    return v * (1.0f / std::sqrt(fLengthSquared));
}

glm::vec3 VfxUtil_UnpackVector(float f)
{
    const float fWhole = std::floor(f);
    const float m = fWhole / 10.0f;
    const float g = f - fWhole;
    const float fTheta = 6.2831855f * Fract(g) - 3.1415927f;
    const float fPhi = 6.2831855f * Fract(100.0f * g) - 3.1415927f;
    const glm::vec3 u(std::cos(fTheta) * std::cos(fPhi), std::sin(fTheta) * std::cos(fPhi), std::sin(fPhi));
    return u * (1.0f / glm::length(u)) * m;
}
} // namespace Verdelune
