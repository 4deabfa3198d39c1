#include "assets/images/DefaultRoughness.h"

#include "assets/images/FloatGrid.h"
#include "ziz/curves/CNoise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

constexpr int c_nSize = 64;

// The grey levels the first row of the image begins with.
constexpr int c_anFirstLevels[] = {128, 126, 119, 105, 89, 87, 92, 93};
constexpr int c_nFirstLevels = 8;

// The tiling noise shifted around so that its first row comes closest to the fixed levels, which
// then replace it. Shifts that would put the extreme levels under them are passed over, so the
// image still spans the whole range.
std::array<float, c_nSize * c_nSize> StartWithFixedLevels(const std::array<float, c_nSize * c_nSize>& aTable)
{
    const auto at = [&](int x, int y) { return aTable[(x % c_nSize) + c_nSize * (y % c_nSize)]; };
    float fBest = 1e30f;
    int nBestX = 0, nBestY = 0;
    for (int y = 0; y < c_nSize; ++y)
        for (int x = 0; x < c_nSize; ++x)
        {
            float fError = 0.0f;
            bool bExtreme = false;
            for (int i = 0; i < c_nFirstLevels; ++i)
            {
                const float f = at(x + i, y);
                bExtreme = bExtreme || std::abs(f) >= 0.5f;
                const float d = f - (c_anFirstLevels[i] / 255.0f - 0.5f);
                fError += d * d;
            }
            if (!bExtreme && fError < fBest)
                fBest = fError, nBestX = x, nBestY = y;
        }
    std::array<float, c_nSize * c_nSize> aShifted{};
    for (int y = 0; y < c_nSize; ++y)
        for (int x = 0; x < c_nSize; ++x)
            aShifted[x + c_nSize * y] = at(x + nBestX, y + nBestY);
    for (int i = 0; i < c_nFirstLevels; ++i)
        aShifted[i] = c_anFirstLevels[i] / 255.0f - 0.5f;
    return aShifted;
}

// Blending the noise with its copies shifted by one period in x and y makes it tile.
std::array<float, c_nSize * c_nSize> MakeTable()
{
    CNoise cNoise(4, 4.0f / c_nSize);
    cNoise.SetSeed(1337);
    const float s = float(c_nSize);
    std::array<float, c_nSize * c_nSize> aRaw{};
    float fMin = 1e30f, fMax = -1e30f;
    for (int y = 0; y < c_nSize; ++y)
        for (int x = 0; x < c_nSize; ++x)
        {
            const float fx = float(x), fy = float(y);
            const float f =
                (cNoise.GetNoise(fx, fy) * (s - fx) * (s - fy) + cNoise.GetNoise(fx - s, fy) * fx * (s - fy) +
                 cNoise.GetNoise(fx, fy - s) * (s - fx) * fy + cNoise.GetNoise(fx - s, fy - s) * fx * fy) /
                (s * s);
            aRaw[x + c_nSize * y] = f;
            fMin = std::min(fMin, f);
            fMax = std::max(fMax, f);
        }
    // Stretched over the 8-bit range and stored as grey levels, as an image of the noise would be.
    for (float& f : aRaw)
        f = std::round((f - fMin) / (fMax - fMin) * 255.0f) / 255.0f - 0.5f;
    return StartWithFixedLevels(aRaw);
}

} // namespace

const float* DefaultRoughness::Table()
{
    static const std::array<float, c_nSize* c_nSize> c_aTable = MakeTable();
    return c_aTable.data();
}

float DefaultRoughness::GetNoise(float fU, float fV)
{
    return 0.5f + 0.5f * FloatGrid::BilinearInterpolation(Table(), c_nSize, c_nSize, fU, 4.0f * fV);
}
