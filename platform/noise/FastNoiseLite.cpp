#include "platform/noise/FastNoiseLite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{

// Distinct large odd constants per axis, so (x, y) and (y, x) hash apart.
constexpr uint32_t c_uiPrimeSeed = 0x9E3779B1u;
constexpr uint32_t c_uiPrimeX = 0x85EBCA77u;
constexpr uint32_t c_uiPrimeY = 0xC2B2AE3Du;
constexpr uint32_t c_uiPrimeZ = 0x27D4EB2Fu;

// The finaliser of the MurmurHash3 paper: every input bit reaches every output bit.
uint32_t Avalanche(uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

uint32_t Hash(int nSeed, int x, int y)
{
    return Avalanche(uint32_t(nSeed) * c_uiPrimeSeed + uint32_t(x) * c_uiPrimeX + uint32_t(y) * c_uiPrimeY);
}

uint32_t Hash(int nSeed, int x, int y, int z)
{
    return Avalanche(uint32_t(nSeed) * c_uiPrimeSeed + uint32_t(x) * c_uiPrimeX + uint32_t(y) * c_uiPrimeY +
                     uint32_t(z) * c_uiPrimeZ);
}

// A lattice value in [-1, 1].
float ToSigned(uint32_t h)
{
    return float(h) * (2.0f / 4294967295.0f) - 1.0f;
}

// Floors into the int range; far-away or non-finite coordinates land on cell 0 rather
// than overflowing the conversion.
int Floor(float x)
{
    if (!(x > -1.0e9f && x < 1.0e9f))
    {
        return 0;
    }
    return int(std::floor(x));
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// Smoothstep: continuous slope across cells for value noise.
float SmoothStep(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

// Perlin's quintic fade: continuous second derivative for gradient noise.
float Fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Catmull-Rom weights of the four lattice values around t in [0, 1).
void CubicWeights(float t, float afWeights[4])
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    afWeights[0] = 0.5f * (-t3 + 2.0f * t2 - t);
    afWeights[1] = 0.5f * (3.0f * t3 - 5.0f * t2 + 2.0f);
    afWeights[2] = 0.5f * (-3.0f * t3 + 4.0f * t2 + t);
    afWeights[3] = 0.5f * (t3 - t2);
}

// The Catmull-Rom weights' absolute sum peaks at 1.25 (t = 0.5), so dividing by 1.25 per
// axis keeps the interpolated value within the lattice range [-1, 1].
constexpr float c_fCubicBound2 = 1.0f / (1.25f * 1.25f);
constexpr float c_fCubicBound3 = 1.0f / (1.25f * 1.25f * 1.25f);

float Value2(int nSeed, float x, float y)
{
    const int x0 = Floor(x);
    const int y0 = Floor(y);
    const float u = SmoothStep(x - float(x0));
    const float v = SmoothStep(y - float(y0));
    const float a = Lerp(ToSigned(Hash(nSeed, x0, y0)), ToSigned(Hash(nSeed, x0 + 1, y0)), u);
    const float b = Lerp(ToSigned(Hash(nSeed, x0, y0 + 1)), ToSigned(Hash(nSeed, x0 + 1, y0 + 1)), u);
    return Lerp(a, b, v);
}

float Value3(int nSeed, float x, float y, float z)
{
    const int x0 = Floor(x);
    const int y0 = Floor(y);
    const int z0 = Floor(z);
    const float u = SmoothStep(x - float(x0));
    const float v = SmoothStep(y - float(y0));
    const float w = SmoothStep(z - float(z0));
    float afPlane[2];
    for (int k = 0; k < 2; ++k)
    {
        const float a = Lerp(ToSigned(Hash(nSeed, x0, y0, z0 + k)), ToSigned(Hash(nSeed, x0 + 1, y0, z0 + k)), u);
        const float b =
            Lerp(ToSigned(Hash(nSeed, x0, y0 + 1, z0 + k)), ToSigned(Hash(nSeed, x0 + 1, y0 + 1, z0 + k)), u);
        afPlane[k] = Lerp(a, b, v);
    }
    return Lerp(afPlane[0], afPlane[1], w);
}

float ValueCubic2(int nSeed, float x, float y)
{
    const int x1 = Floor(x);
    const int y1 = Floor(y);
    float afWx[4];
    float afWy[4];
    CubicWeights(x - float(x1), afWx);
    CubicWeights(y - float(y1), afWy);
    float fSum = 0.0f;
    for (int j = 0; j < 4; ++j)
    {
        float fRow = 0.0f;
        for (int i = 0; i < 4; ++i)
        {
            fRow += afWx[i] * ToSigned(Hash(nSeed, x1 - 1 + i, y1 - 1 + j));
        }
        fSum += afWy[j] * fRow;
    }
    return fSum * c_fCubicBound2;
}

float ValueCubic3(int nSeed, float x, float y, float z)
{
    const int x1 = Floor(x);
    const int y1 = Floor(y);
    const int z1 = Floor(z);
    float afWx[4];
    float afWy[4];
    float afWz[4];
    CubicWeights(x - float(x1), afWx);
    CubicWeights(y - float(y1), afWy);
    CubicWeights(z - float(z1), afWz);
    float fSum = 0.0f;
    for (int k = 0; k < 4; ++k)
    {
        float fPlane = 0.0f;
        for (int j = 0; j < 4; ++j)
        {
            float fRow = 0.0f;
            for (int i = 0; i < 4; ++i)
            {
                fRow += afWx[i] * ToSigned(Hash(nSeed, x1 - 1 + i, y1 - 1 + j, z1 - 1 + k));
            }
            fPlane += afWy[j] * fRow;
        }
        fSum += afWz[k] * fPlane;
    }
    return fSum * c_fCubicBound3;
}

// Eight unit gradients around the circle.
float Gradient2(uint32_t h, float dx, float dy)
{
    constexpr float c_fDiagonal = 0.70710678f;
    static constexpr float c_afGx[8] = {1.0f, -1.0f, 0.0f, 0.0f, c_fDiagonal, -c_fDiagonal, c_fDiagonal, -c_fDiagonal};
    static constexpr float c_afGy[8] = {0.0f, 0.0f, 1.0f, -1.0f, c_fDiagonal, c_fDiagonal, -c_fDiagonal, -c_fDiagonal};
    const uint32_t i = h >> 29;
    return c_afGx[i] * dx + c_afGy[i] * dy;
}

// The twelve cube-edge directions of Perlin's improved noise, scaled to unit length.
float Gradient3(uint32_t h, float dx, float dy, float dz)
{
    constexpr float e = 0.70710678f;
    static constexpr float c_afGradients[12][3] = {{e, e, 0}, {-e, e, 0}, {e, -e, 0}, {-e, -e, 0},
                                                   {e, 0, e}, {-e, 0, e}, {e, 0, -e}, {-e, 0, -e},
                                                   {0, e, e}, {0, -e, e}, {0, e, -e}, {0, -e, -e}};
    const float* pGradient = c_afGradients[(h >> 16) % 12u];
    return pGradient[0] * dx + pGradient[1] * dy + pGradient[2] * dz;
}

// Unit gradients give at most sqrt(n / 4) in n dimensions; these factors map that to 1.
constexpr float c_fPerlinScale2 = 1.41421356f;
constexpr float c_fPerlinScale3 = 1.15470054f;

float Perlin2(int nSeed, float x, float y)
{
    const int x0 = Floor(x);
    const int y0 = Floor(y);
    const float dx = x - float(x0);
    const float dy = y - float(y0);
    const float u = Fade(dx);
    const float v = Fade(dy);
    const float a = Lerp(Gradient2(Hash(nSeed, x0, y0), dx, dy), Gradient2(Hash(nSeed, x0 + 1, y0), dx - 1.0f, dy), u);
    const float b = Lerp(Gradient2(Hash(nSeed, x0, y0 + 1), dx, dy - 1.0f),
                         Gradient2(Hash(nSeed, x0 + 1, y0 + 1), dx - 1.0f, dy - 1.0f), u);
    return Lerp(a, b, v) * c_fPerlinScale2;
}

float Perlin3(int nSeed, float x, float y, float z)
{
    const int x0 = Floor(x);
    const int y0 = Floor(y);
    const int z0 = Floor(z);
    const float dx = x - float(x0);
    const float dy = y - float(y0);
    const float dz = z - float(z0);
    const float u = Fade(dx);
    const float v = Fade(dy);
    const float w = Fade(dz);
    float afPlane[2];
    for (int k = 0; k < 2; ++k)
    {
        const float fz = dz - float(k);
        const float a = Lerp(Gradient3(Hash(nSeed, x0, y0, z0 + k), dx, dy, fz),
                             Gradient3(Hash(nSeed, x0 + 1, y0, z0 + k), dx - 1.0f, dy, fz), u);
        const float b = Lerp(Gradient3(Hash(nSeed, x0, y0 + 1, z0 + k), dx, dy - 1.0f, fz),
                             Gradient3(Hash(nSeed, x0 + 1, y0 + 1, z0 + k), dx - 1.0f, dy - 1.0f, fz), u);
        afPlane[k] = Lerp(a, b, v);
    }
    return Lerp(afPlane[0], afPlane[1], w) * c_fPerlinScale3;
}

// Wraps rather than overflowing for seeds near the int limit.
int OctaveSeed(int nSeed, int nOctave)
{
    return int(uint32_t(nSeed) + uint32_t(nOctave));
}

float ClampUnit(float f)
{
    return std::clamp(f, -1.0f, 1.0f);
}

} // namespace

FastNoiseLite::FastNoiseLite(int nSeed) : m_nSeed(nSeed) {}

void FastNoiseLite::SetFractalOctaves(int nOctaves)
{
    m_nOctaves = std::max(1, nOctaves);
    UpdateBounding();
}

void FastNoiseLite::SetFractalGain(float fGain)
{
    m_fGain = fGain;
    UpdateBounding();
}

void FastNoiseLite::UpdateBounding()
{
    float fAmplitude = 1.0f;
    float fSum = 0.0f;
    for (int i = 0; i < m_nOctaves; ++i)
    {
        fSum += fAmplitude;
        fAmplitude *= std::fabs(m_fGain);
    }
    m_fFractalBounding = 1.0f / fSum;
}

float FastNoiseLite::Single(int nSeed, float x, float y) const
{
    switch (m_eNoiseType)
    {
    case NoiseType_Value:
        return Value2(nSeed, x, y);
    case NoiseType_ValueCubic:
        return ValueCubic2(nSeed, x, y);
    default:
        return Perlin2(nSeed, x, y);
    }
}

float FastNoiseLite::Single(int nSeed, float x, float y, float z) const
{
    switch (m_eNoiseType)
    {
    case NoiseType_Value:
        return Value3(nSeed, x, y, z);
    case NoiseType_ValueCubic:
        return ValueCubic3(nSeed, x, y, z);
    default:
        return Perlin3(nSeed, x, y, z);
    }
}

float FastNoiseLite::GetNoise(float x, float y) const
{
    x *= m_fFrequency;
    y *= m_fFrequency;
    if (m_eFractalType != FractalType_FBm)
    {
        return ClampUnit(Single(m_nSeed, x, y));
    }
    // Each octave has its own seed so that octaves do not line up at the origin.
    float fSum = 0.0f;
    float fAmplitude = m_fFractalBounding;
    for (int i = 0; i < m_nOctaves; ++i)
    {
        fSum += Single(OctaveSeed(m_nSeed, i), x, y) * fAmplitude;
        x *= m_fLacunarity;
        y *= m_fLacunarity;
        fAmplitude *= m_fGain;
    }
    return ClampUnit(fSum);
}

float FastNoiseLite::GetNoise(float x, float y, float z) const
{
    x *= m_fFrequency;
    y *= m_fFrequency;
    z *= m_fFrequency;
    if (m_eFractalType != FractalType_FBm)
    {
        return ClampUnit(Single(m_nSeed, x, y, z));
    }
    float fSum = 0.0f;
    float fAmplitude = m_fFractalBounding;
    for (int i = 0; i < m_nOctaves; ++i)
    {
        fSum += Single(OctaveSeed(m_nSeed, i), x, y, z) * fAmplitude;
        x *= m_fLacunarity;
        y *= m_fLacunarity;
        z *= m_fLacunarity;
        fAmplitude *= m_fGain;
    }
    return ClampUnit(fSum);
}
