#include "assets/textures/TextureImage.h"

#include "ziz/curves/CNoise.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
using TextureImage::c_nGeneratedSize;

struct SColour
{
    float b, g, r;
};

SColour ColourOf(unsigned int uiColour)
{
    return {static_cast<float>(uiColour & 0xff) / 255.0f, static_cast<float>((uiColour >> 8) & 0xff) / 255.0f,
            static_cast<float>((uiColour >> 16) & 0xff) / 255.0f};
}

SColour Mix(const SColour& sLow, const SColour& sHigh, float u)
{
    return {sLow.b + (sHigh.b - sLow.b) * u, sLow.g + (sHigh.g - sLow.g) * u, sLow.r + (sHigh.r - sLow.r) * u};
}

// The parameter of one kind of generated image at a pixel, before clamping.
class CGradient
{
public:
    explicit CGradient(SGenerateMap& sGenerate) : m_sGenerate(sGenerate)
    {
        const float c_fSize = static_cast<float>(c_nGeneratedSize);
        switch (sGenerate.m_eType)
        {
        case GENERATE_MAP_LINEAR:
        {
            m_vecCentre = sGenerate.m_vecLinearCenter * c_fSize;
            const float a = sGenerate.m_fLinearAngle * 0.017453292f;
            m_vecDirection = ZizVec2(std::cos(a), std::sin(a));
            m_fLength = std::max(c_fSize * sGenerate.m_fLinearDistance, 0.00001f);
            SetLook(sGenerate.m_uiLinearColorLow, sGenerate.m_uiLinearColorHigh, &sGenerate.m_cLinearCurve);
            break;
        }
        case GENERATE_MAP_RADIAL:
            m_vecCentre = sGenerate.m_vecRadialCenter * c_fSize;
            m_fLength = std::max(c_fSize * sGenerate.m_fRadialDistance, 0.00001f);
            SetLook(sGenerate.m_uiRadialColorLow, sGenerate.m_uiRadialColorHigh, &sGenerate.m_cRadialCurve);
            break;
        default:
        {
            m_vecCentre = sGenerate.m_vecNoiseCenter * c_fSize;
            const float fFrequency = sGenerate.m_fNoiseScale > 0.0001f ? 0.01f / sGenerate.m_fNoiseScale : 100.0f;
            m_pNoise = std::make_unique<CNoise>(4, fFrequency);
            m_pNoise->SetSeed(sGenerate.m_nNoiseSeed);
            SetLook(sGenerate.m_uiNoiseColorLow, sGenerate.m_uiNoiseColorHigh, &sGenerate.m_cNoiseCurve);
            break;
        }
        }
        // Brings the curve's table up to date, so the parallel loop only reads it.
        m_pCurve->Evaluate(0.0f);
    }

    SColour At(int x, int y) const
    {
        const float dx = static_cast<float>(x) - m_vecCentre.x;
        const float dy = static_cast<float>(y) - m_vecCentre.y;
        float t;
        if (m_sGenerate.m_eType == GENERATE_MAP_LINEAR)
            t = (dx * m_vecDirection.x + dy * m_vecDirection.y) / m_fLength;
        else if (m_sGenerate.m_eType == GENERATE_MAP_RADIAL)
            t = std::sqrt(dx * dx + dy * dy) / m_fLength;
        else
            t = 0.5f + 0.5f * m_pNoise->GetNoise(dx, dy) * m_pNoise->GetAmplitude();
        const float u = std::clamp(m_pCurve->Evaluate(std::clamp(t, 0.0f, 1.0f)), 0.0f, 1.0f);
        return Mix(m_sLow, m_sHigh, u);
    }

private:
    void SetLook(unsigned int uiLow, unsigned int uiHigh, ZizBezierSpline* pCurve)
    {
        m_sLow = ColourOf(uiLow);
        m_sHigh = ColourOf(uiHigh);
        m_pCurve = pCurve;
    }

    SGenerateMap& m_sGenerate;
    ZizVec2 m_vecCentre;
    ZizVec2 m_vecDirection;
    float m_fLength = 1.0f;
    std::unique_ptr<CNoise> m_pNoise;
    SColour m_sLow{}, m_sHigh{};
    ZizBezierSpline* m_pCurve = nullptr;
};

FIBITMAP* NormalsFromHeight(FIBITMAP* pHeight)
{
    const int n = c_nGeneratedSize;
    FIBITMAP* pOut = FreeImage_Allocate(n, n, 32);
    if (!pOut)
        return nullptr;
    auto H = [pHeight](int x, int y) { return reinterpret_cast<const float*>(FreeImage_GetScanLine(pHeight, y))[x]; };
    auto Channel = [](float c) { return static_cast<BYTE>(std::clamp((c + 1.0f) * 127.5f, 0.0f, 255.0f)); };
#pragma omp parallel for schedule(static)
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const float dx = H(std::max(x - 1, 0), y) - H(std::min(x + 1, n - 1), y);
            const float dy = H(x, std::max(y - 1, 0)) - H(x, std::min(y + 1, n - 1));
            const float fLength = std::sqrt(dx * dx + dy * dy + 0.0001f);
            RGBQUAD sPixel{};
            sPixel.rgbRed = Channel(dx / fLength);
            sPixel.rgbGreen = Channel(dy / fLength);
            sPixel.rgbBlue = Channel(0.01f / fLength);
            FreeImage_SetPixelColor(pOut, x, y, &sPixel);
        }
    return pOut;
}
} // namespace

namespace TextureImage
{
void Remap(FIBITMAP* pImage, SGenerateMap& sGenerate)
{
    const int nWidth = static_cast<int>(FreeImage_GetWidth(pImage));
    const int nHeight = static_cast<int>(FreeImage_GetHeight(pImage));
    const SColour sLow = ColourOf(sGenerate.m_uiFileColorLow);
    const SColour sHigh = ColourOf(sGenerate.m_uiFileColorHigh);
    const float s = sGenerate.m_fRemap;
    ZizBezierSpline& cCurve = sGenerate.m_cFileCurve;
    cCurve.Evaluate(0.0f);
#pragma omp parallel for schedule(static)
    for (int y = 0; y < nHeight; ++y)
    {
        BYTE* pPixel = FreeImage_GetScanLine(pImage, y);
        for (int x = 0; x < nWidth; ++x, pPixel += 4)
        {
            const float b = pPixel[0] / 255.0f, g = pPixel[1] / 255.0f, r = pPixel[2] / 255.0f;
            const float v = std::clamp(cCurve.Evaluate(Luminance(r, g, b)), 0.0f, 1.0f);
            const SColour sTarget = Mix(sLow, sHigh, v);
            pPixel[0] = static_cast<BYTE>(static_cast<int>(((sTarget.b - b) * s + b) * 255.0f));
            pPixel[1] = static_cast<BYTE>(static_cast<int>(((sTarget.g - g) * s + g) * 255.0f));
            pPixel[2] = static_cast<BYTE>(static_cast<int>(((sTarget.r - r) * s + r) * 255.0f));
        }
    }
}

FIBITMAP* Generate(SGenerateMap& sGenerate, bool bNormalMap)
{
    const int n = c_nGeneratedSize;
    const CGradient cGradient(sGenerate);
    FIBITMAP* pImage = bNormalMap ? FreeImage_AllocateT(FIT_FLOAT, n, n) : FreeImage_Allocate(n, n, 32);
    if (!pImage)
        return nullptr;
#pragma omp parallel for schedule(static)
    for (int y = 0; y < n; ++y)
    {
        BYTE* pScan = FreeImage_GetScanLine(pImage, y);
        for (int x = 0; x < n; ++x)
        {
            const SColour c = cGradient.At(x, y);
            if (bNormalMap)
            {
                reinterpret_cast<float*>(pScan)[x] = Luminance(c.r, c.g, c.b);
                continue;
            }
            BYTE* p = pScan + 4 * x;
            p[0] = static_cast<BYTE>(static_cast<int>(c.b * 255.0f));
            p[1] = static_cast<BYTE>(static_cast<int>(c.g * 255.0f));
            p[2] = static_cast<BYTE>(static_cast<int>(c.r * 255.0f));
            p[3] = 255;
        }
    }
    if (!bNormalMap)
        return pImage;
    FIBITMAP* pNormals = NormalsFromHeight(pImage);
    FreeImage_Unload(pImage);
    return pNormals;
}
} // namespace TextureImage
