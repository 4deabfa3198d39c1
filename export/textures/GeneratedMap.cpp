#include "export/textures/GeneratedMap.h"

#include "ziz/curves/CNoise.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// The settings of the page the map's type selects.
struct SPage
{
    int m_nType;
    ZizVec2 m_vecCenter;
    float m_fDistance = 1.0f;
    float m_fAngle = 0.0f;
    uint32_t m_uiLow;
    uint32_t m_uiHigh;
    ZizBezierSpline* m_pCurve;
};

SPage SelectPage(SGenerateMap& s)
{
    if (s.m_eType == GENERATE_MAP_LINEAR)
        return {1,
                s.m_vecLinearCenter,
                s.m_fLinearDistance,
                s.m_fLinearAngle,
                s.m_uiLinearColorLow,
                s.m_uiLinearColorHigh,
                &s.m_cLinearCurve};
    if (s.m_eType == GENERATE_MAP_RADIAL)
        return {2,
                s.m_vecRadialCenter,
                s.m_fRadialDistance,
                0.0f,
                s.m_uiRadialColorLow,
                s.m_uiRadialColorHigh,
                &s.m_cRadialCurve};
    return {3, s.m_vecNoiseCenter, 1.0f, 0.0f, s.m_uiNoiseColorLow, s.m_uiNoiseColorHigh, &s.m_cNoiseCurve};
}

float Channel(uint32_t uiColor, int nShift)
{
    return static_cast<float>((uiColor >> nShift) & 0xff) / 255.0f;
}

// A gradient of zero distance divides by zero; its position value is taken as 0 so that the
// whole map takes the low colour rather than a value that depends on the sign of zero.
float SafeRatio(float fValue, float fDivisor)
{
    return fDivisor != 0.0f ? fValue / fDivisor : 0.0f;
}

std::unique_ptr<CNoise> MakeNoise(const SGenerateMap& s)
{
    const float f = s.m_fNoiseScale > 0.0001f ? 0.01f / s.m_fNoiseScale : 100.0f;
    auto pNoise = std::make_unique<CNoise>(4, f);
    pNoise->SetSeed(s.m_nNoiseSeed);
    return pNoise;
}

float PositionValue(const SPage& p, const CNoise* pNoise, float x, float y)
{
    const float cx = p.m_vecCenter.x * c_nGeneratedMapSize, cy = p.m_vecCenter.y * c_nGeneratedMapSize;
    const float fSpan = static_cast<float>(c_nGeneratedMapSize) * p.m_fDistance;
    if (p.m_nType == 1)
    {
        const float fTheta = p.m_fAngle * 0.017453292f;
        return SafeRatio((x - cx) * std::cos(fTheta) + (y - cy) * std::sin(fTheta), fSpan);
    }
    if (p.m_nType == 2)
        return SafeRatio(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)), fSpan);
    return pNoise->GetNoise(x - cx, y - cy) * pNoise->GetAmplitude() * 0.5f + 0.5f;
}

BYTE NormalByte(float c)
{
    const float v = (c + 1.0f) * 127.5f;
    if (!(v > 0.0f))
        return 0;
    return v >= 255.0f ? 255 : static_cast<BYTE>(v);
}
} // namespace

FIBITMAP* NormalMapFromHeights(FIBITMAP* pHeights)
{
    const int nWidth = static_cast<int>(FreeImage_GetWidth(pHeights));
    const int nHeight = static_cast<int>(FreeImage_GetHeight(pHeights));
    FIBITMAP* pOut = FreeImage_Allocate(nWidth, nHeight, 32);
    auto h = [pHeights](int x, int y) { return reinterpret_cast<const float*>(FreeImage_GetScanLine(pHeights, y))[x]; };
#pragma omp parallel for schedule(static)
    for (int y = 0; y < nHeight; ++y)
    {
        BYTE* pLine = FreeImage_GetScanLine(pOut, y);
        const int yDown = std::max(y - 1, 0), yUp = std::min(y + 1, nHeight - 1);
        for (int x = 0; x < nWidth; ++x)
        {
            const float dx = h(std::max(x - 1, 0), y) - h(std::min(x + 1, nWidth - 1), y);
            const float dy = h(x, yDown) - h(x, yUp);
            const float l = std::sqrt(dx * dx + dy * dy + 0.0001f);
            BYTE* p = pLine + 4 * x;
            p[FI_RGBA_RED] = NormalByte(dx / l);
            p[FI_RGBA_GREEN] = NormalByte(dy / l);
            p[FI_RGBA_BLUE] = NormalByte(0.01f / l);
            p[FI_RGBA_ALPHA] = 255;
        }
    }
    return pOut;
}

FIBITMAP* GenerateMapImage(SGenerateMap& sGenerate, EMapLayer eLayer)
{
    const SPage sPage = SelectPage(sGenerate);
    const std::unique_ptr<CNoise> pNoise = sPage.m_nType == 3 ? MakeNoise(sGenerate) : nullptr;
    const bool bNormal = eLayer == MAP_LAYER_NORMAL;
    const int n = c_nGeneratedMapSize;
    FIBITMAP* pImage = bNormal ? FreeImage_AllocateT(FIT_FLOAT, n, n) : FreeImage_Allocate(n, n, 32);
    const float aLow[3] = {Channel(sPage.m_uiLow, 16), Channel(sPage.m_uiLow, 8), Channel(sPage.m_uiLow, 0)};
    const float aHigh[3] = {Channel(sPage.m_uiHigh, 16), Channel(sPage.m_uiHigh, 8), Channel(sPage.m_uiHigh, 0)};
#pragma omp parallel for schedule(static)
    for (int y = 0; y < n; ++y)
    {
        BYTE* pLine = FreeImage_GetScanLine(pImage, y);
        for (int x = 0; x < n; ++x)
        {
            const float v = std::clamp(PositionValue(sPage, pNoise.get(), static_cast<float>(x), static_cast<float>(y)),
                                       0.0f, 1.0f);
            const float w = std::clamp(sPage.m_pCurve->Evaluate(v), 0.0f, 1.0f);
            float c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = aLow[k] + (aHigh[k] - aLow[k]) * w;
            if (bNormal)
            {
                reinterpret_cast<float*>(pLine)[x] = 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2];
                continue;
            }
            BYTE* p = pLine + 4 * x;
            p[FI_RGBA_RED] = static_cast<BYTE>(c[0] * 255.0f);
            p[FI_RGBA_GREEN] = static_cast<BYTE>(c[1] * 255.0f);
            p[FI_RGBA_BLUE] = static_cast<BYTE>(c[2] * 255.0f);
            p[FI_RGBA_ALPHA] = 255;
        }
    }
    if (!bNormal)
        return pImage;
    FIBITMAP* pNormals = NormalMapFromHeights(pImage);
    FreeImage_Unload(pImage);
    return pNormals;
}
