#include "export/textures/TextureFileSave.h"

#include <algorithm>
#include <cmath>

namespace
{
BYTE ToByte(float v)
{
    // Rounded to the nearest byte; a value that is not a number gives 0.
    if (!(v > 0.0f))
        return 0;
    return v >= 1.0f ? BYTE(255) : static_cast<BYTE>(255.0f * v + 0.5f);
}

void FilterBlock(const BYTE* aSource[4], CTreeGeometry::EMipHandling eMips, int nDestWidth, BYTE* pOut)
{
    float aAverage[4];
    for (int c = 0; c < 4; ++c)
        aAverage[c] = (aSource[0][c] + aSource[1][c] + aSource[2][c] + aSource[3][c]) / (4.0f * 255.0f);
    if (eMips == CTreeGeometry::MIP_ALPHA_COVERAGE)
    {
        // Alpha leans toward the block's largest value, more so on small levels, so that
        // alpha-tested foliage keeps its coverage as the levels shrink.
        const int a = FI_RGBA_ALPHA;
        const float m = std::max(
            {0.0f, aSource[0][a] / 255.0f, aSource[1][a] / 255.0f, aSource[2][a] / 255.0f, aSource[3][a] / 255.0f});
        const float fBase = aAverage[a] + (m - aAverage[a]) * 0.5f;
        const float k = static_cast<float>(nDestWidth) / 2048.0f;
        const float fExponent = k >= 1.0f ? 0.75f : 1.0f - 0.25f * k * k;
        aAverage[a] = std::pow(fBase, fExponent);
    }
    else if (eMips == CTreeGeometry::MIP_NORMAL_MAP)
    {
        const int r = FI_RGBA_RED, g = FI_RGBA_GREEN, b = FI_RGBA_BLUE;
        float x = aAverage[r] - 0.5f, y = aAverage[g] - 0.5f, z = aAverage[b] - 0.5f;
        const float l = std::sqrt(x * x + y * y + z * z);
        if (l != 0.0f)
        {
            x /= l;
            y /= l;
            z /= l;
        }
        aAverage[r] = 0.5f + 0.5f * x;
        aAverage[g] = 0.5f + 0.5f * y;
        aAverage[b] = 0.5f + 0.5f * z;
    }
    for (int c = 0; c < 4; ++c)
        pOut[c] = ToByte(aAverage[c]);
}
} // namespace

FIBITMAP* BuildMipLevel(FIBITMAP* pLevel, CTreeGeometry::EMipHandling eMips)
{
    const int nWidth = static_cast<int>(FreeImage_GetWidth(pLevel));
    const int nHeight = static_cast<int>(FreeImage_GetHeight(pLevel));
    const int nDestWidth = std::max(1, nWidth / 2), nDestHeight = std::max(1, nHeight / 2);
    FIBITMAP* pOut = FreeImage_Allocate(nDestWidth, nDestHeight, 32);
#pragma omp parallel for schedule(static)
    for (int y = 0; y < nDestHeight; ++y)
    {
        const BYTE* pRow0 = FreeImage_GetScanLine(pLevel, std::min(2 * y, nHeight - 1));
        const BYTE* pRow1 = FreeImage_GetScanLine(pLevel, std::min(2 * y + 1, nHeight - 1));
        BYTE* pDest = FreeImage_GetScanLine(pOut, y);
        for (int x = 0; x < nDestWidth; ++x)
        {
            const int x0 = 4 * std::min(2 * x, nWidth - 1), x1 = 4 * std::min(2 * x + 1, nWidth - 1);
            const BYTE* aSource[4] = {pRow0 + x0, pRow0 + x1, pRow1 + x0, pRow1 + x1};
            FilterBlock(aSource, eMips, nDestWidth, pDest + 4 * x);
        }
    }
    return pOut;
}
