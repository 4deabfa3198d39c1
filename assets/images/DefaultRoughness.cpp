#include "assets/images/DefaultRoughness.h"

#include "assets/images/FloatGrid.h"
#include "ziz/curves/CNoise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

constexpr int c_nSize = 64;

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
    return aRaw;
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
