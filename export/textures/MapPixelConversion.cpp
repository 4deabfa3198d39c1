#include "export/textures/MapPixelConversion.h"

#include "export/textures/ColorTransfer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
struct SRgba
{
    float r, g, b, a;
};

SRgba ColorFromUint(uint32_t uiColor)
{
    return {static_cast<float>((uiColor >> 16) & 0xff) / 255.0f, static_cast<float>((uiColor >> 8) & 0xff) / 255.0f,
            static_cast<float>(uiColor & 0xff) / 255.0f, static_cast<float>((uiColor >> 24) & 0xff) / 255.0f};
}

float Grey(float r, float g, float b)
{
    return 0.2126f * r + 0.7152f * g + 0.0722f * b;
}

template <typename T> SRgba GreyPixel(const BYTE* pLine, int x, double fScale)
{
    const float v = static_cast<float>(static_cast<double>(reinterpret_cast<const T*>(pLine)[x]) * fScale);
    return {v, v, v, 1.0f};
}

SRgba DecodePixel(FREE_IMAGE_TYPE eType, const BYTE* pLine, int x, bool bTransparent)
{
    switch (eType)
    {
    case FIT_BITMAP:
    {
        const BYTE* p = pLine + 4 * x;
        return {p[FI_RGBA_RED] / 255.0f, p[FI_RGBA_GREEN] / 255.0f, p[FI_RGBA_BLUE] / 255.0f,
                bTransparent ? p[FI_RGBA_ALPHA] / 255.0f : 1.0f};
    }
    case FIT_UINT16:
        return GreyPixel<uint16_t>(pLine, x, 1.0 / 65535.0);
    case FIT_INT16:
        return GreyPixel<int16_t>(pLine, x, 1.0 / 32767.0);
    case FIT_UINT32:
        return GreyPixel<uint32_t>(pLine, x, std::ldexp(1.0, -32));
    case FIT_INT32:
        return GreyPixel<int32_t>(pLine, x, std::ldexp(1.0, -31));
    case FIT_FLOAT:
        return GreyPixel<float>(pLine, x, 1.0);
    case FIT_RGB16:
    {
        const FIRGB16& p = reinterpret_cast<const FIRGB16*>(pLine)[x];
        return {p.red / 65535.0f, p.green / 65535.0f, p.blue / 65535.0f, 1.0f};
    }
    case FIT_RGBA16:
    {
        const FIRGBA16& p = reinterpret_cast<const FIRGBA16*>(pLine)[x];
        return {p.red / 65535.0f, p.green / 65535.0f, p.blue / 65535.0f, p.alpha / 65535.0f};
    }
    case FIT_RGBF:
    {
        const FIRGBF& p = reinterpret_cast<const FIRGBF*>(pLine)[x];
        return {p.red, p.green, p.blue, 1.0f};
    }
    case FIT_RGBAF:
    {
        const FIRGBAF& p = reinterpret_cast<const FIRGBAF*>(pLine)[x];
        return {p.red, p.green, p.blue, p.alpha};
    }
    default:
        return {0.0f, 0.0f, 0.0f, 1.0f};
    }
}

// The file page's recolouring: every channel moves toward the curve-mapped colour by the remap amount.
void Remap(SRgba& p, SGenerateMap& sGenerate)
{
    const float t = std::clamp(sGenerate.m_cFileCurve.Evaluate(Grey(p.r, p.g, p.b)), 0.0f, 1.0f);
    const SRgba lo = ColorFromUint(sGenerate.m_uiFileColorLow), hi = ColorFromUint(sGenerate.m_uiFileColorHigh);
    const float k = sGenerate.m_fRemap;
    p.r += (lo.r + (hi.r - lo.r) * t - p.r) * k;
    p.g += (lo.g + (hi.g - lo.g) * t - p.g) * k;
    p.b += (lo.b + (hi.b - lo.b) * t - p.b) * k;
    p.a += (lo.a + (hi.a - lo.a) * t - p.a) * k;
}

void StoreChannel(const SRgba& p, int nSource, float* pOut)
{
    float v;
    switch (nSource)
    {
    case MAP_CHANNEL_RED:
        v = p.r;
        break;
    case MAP_CHANNEL_GREEN:
        v = p.g;
        break;
    case MAP_CHANNEL_BLUE:
        v = p.b;
        break;
    case MAP_CHANNEL_ALPHA:
        v = p.a;
        break;
    case MAP_CHANNEL_GRAY:
        v = Grey(p.r, p.g, p.b);
        break;
    default:
        pOut[0] = p.r;
        pOut[1] = p.g;
        pOut[2] = p.b;
        return;
    }
    pOut[0] = pOut[1] = pOut[2] = v;
}

// Pass 1: decode, remap and choose the channel; returns the smallest and largest stored value.
void ReadPass(FIBITMAP* pImage, bool bTransparent, const SMapConversion& s, STextureData& sOut, float& fMin,
              float& fMax)
{
    const FREE_IMAGE_TYPE eType = FreeImage_GetImageType(pImage);
    SGenerateMap& sGenerate = s.m_pMap->m_cGenerate;
    const bool bRemap = sGenerate.m_eType == GENERATE_MAP_FILE && sGenerate.m_fRemap > 0.0f;
    const int nSource = s.m_pMap->m_eChannel;
    fMin = FLT_MAX;
    fMax = -FLT_MAX;
    const int nHeight = sOut.m_nHeight, nWidth = sOut.m_nWidth;
#pragma omp parallel
    {
        // Each thread keeps its own range and merges it once; the result does not depend on the split.
        float fLocalMin = FLT_MAX, fLocalMax = -FLT_MAX;
#pragma omp for schedule(static)
        for (int y = 0; y < nHeight; ++y)
        {
            const BYTE* pLine = FreeImage_GetScanLine(pImage, y);
            for (int x = 0; x < nWidth; ++x)
            {
                SRgba p = DecodePixel(eType, pLine, x, bTransparent);
                if (bRemap)
                    Remap(p, sGenerate);
                float* pOut = sOut.Pixel(x, y);
                StoreChannel(p, nSource, pOut);
                fLocalMin = std::min({fLocalMin, pOut[0], pOut[1], pOut[2]});
                fLocalMax = std::max({fLocalMax, pOut[0], pOut[1], pOut[2]});
            }
        }
#pragma omp critical(normmin)
        fMin = std::min(fMin, fLocalMin);
#pragma omp critical(normmax)
        fMax = std::max(fMax, fLocalMax);
    }
}

void Clamp01(ZizVec3& v)
{
    v.x = std::clamp(v.x, 0.0f, 1.0f);
    v.y = std::clamp(v.y, 0.0f, 1.0f);
    v.z = std::clamp(v.z, 0.0f, 1.0f);
}

ZizVec3 Linearise(const ZizVec3& v)
{
    return SrgbToLinear(v);
}

const ZizVec3* FirstUsedVariation(const SAssetMaterial& sMaterial)
{
    for (const ZizVec3* p :
         {&sMaterial.m_vecVariationColor1, &sMaterial.m_vecVariationColor2, &sMaterial.m_vecVariationColor3})
        if (p->x >= 0.0f)
            return p;
    return nullptr;
}

ZizVec3 ApplyVariation(const ZizVec3& p, const ZizVec3& target, float a)
{
    const ZizVec3 hsv0 = RGBtoHSV(p);
    const ZizVec3 moved(p.x + (target.x - p.x) * a, p.y + (target.y - p.y) * a, p.z + (target.z - p.z) * a);
    const ZizVec3 hsv1 = RGBtoHSV(moved);
    return HSVtoRGB(ZizVec3(hsv1.x, hsv0.y + (hsv1.y - hsv0.y) * a, hsv0.z + (hsv1.z - hsv0.z) * a));
}

void ApplyFlips(ZizVec3& c, const SMapConversion& s)
{
    if (s.m_eLayer == MAP_LAYER_OPACITY && s.m_sOptions.m_bTextureFlipOpacity)
        c = ZizVec3(1.0f - c.x, 1.0f - c.y, 1.0f - c.z);
    if (s.m_eLayer == MAP_LAYER_NORMAL && s.m_sOptions.m_bTextureFlipNormalG)
        c.y = 1.0f - c.y;
}

void BrightnessContrast(ZizVec3& c, const SAssetMaterial::SMap& m, bool bNormal)
{
    c = ZizVec3(c.x - 0.5f + m.m_fBrightness, c.y - 0.5f + m.m_fBrightness, c.z - 0.5f + m.m_fBrightness);
    const float k = m.m_fContrast >= 0.0f ? 1.0f + 4.0f * m.m_fContrast : 1.0f + m.m_fContrast;
    if (bNormal)
    {
        c.x *= k;
        c.y *= k;
        if (c.LengthSquared() != 0.0f)
            c = c / c.Length();
        c = c * 0.5f;
    }
    else
        c = c * k;
    c = ZizVec3(c.x + 0.5f, c.y + 0.5f, c.z + 0.5f);
}

void SaturationAndBalance(ZizVec3& c, const SAssetMaterial::SMap& m)
{
    const float w = 0.299f * c.x + 0.587f * c.y + 0.114f * c.z;
    const float k = m.m_fSaturation + 1.0f;
    c = ZizVec3(w + (c.x - w) * k, w + (c.y - w) * k, w + (c.z - w) * k);
    c.x += m.m_fRed - (m.m_fGreen + m.m_fBlue) / 2.0f;
    c.y += m.m_fGreen - (m.m_fRed + m.m_fBlue) / 2.0f;
    c.z += m.m_fBlue - (m.m_fRed + m.m_fGreen) / 2.0f;
}

// Pass 2 for one pixel with the full set of adjustments.
ZizVec3 AdjustPixel(ZizVec3 c, const SMapConversion& s, float fMin, float fRange, const ZizVec3* pVariation)
{
    const SAssetMaterial::SMap& m = *s.m_pMap;
    const bool bNormal = s.m_eLayer == MAP_LAYER_NORMAL;
    // A map of one value has no range to stretch: it keeps its value.
    if (m.m_bNormalize && fRange > 0.0f)
        c = ZizVec3((c.x - fMin) / fRange, (c.y - fMin) / fRange, (c.z - fMin) / fRange);
    if (m.m_bInvert || m.m_bInvertRed)
        c.x = 1.0f - c.x;
    if (m.m_bInvert || m.m_bInvertGreen)
        c.y = 1.0f - c.y;
    if (m.m_bInvert || m.m_bInvertBlue)
        c.z = 1.0f - c.z;
    BrightnessContrast(c, m, bNormal);
    SaturationAndBalance(c, m);
    Clamp01(c);
    const float fLevels = m.m_fMaximum - m.m_fMinimum;
    c = ZizVec3(m.m_fMinimum + c.x * fLevels, m.m_fMinimum + c.y * fLevels, m.m_fMinimum + c.z * fLevels);
    Clamp01(c);
    if (bNormal)
    {
        c = ZizVec3(c.x - 0.5f, c.y - 0.5f, (c.z - 0.5f) / std::max(m.m_vecColor.x, 0.001f));
        if (c.LengthSquared() != 0.0f)
            c = c / c.Length();
        c = ZizVec3(c.x * 0.5f + 0.5f, c.y * 0.5f + 0.5f, c.z * 0.5f + 0.5f);
    }
    else
    {
        if (s.m_bToLinear)
            c = Linearise(c);
        c = ZizVec3(c.x * s.m_vecSolidColor.x, c.y * s.m_vecSolidColor.y, c.z * s.m_vecSolidColor.z);
    }
    Clamp01(c);
    if (pVariation)
        c = ApplyVariation(c, *pVariation, s.m_pMaterial->m_fVariationAmount);
    if (s.m_bToLinear && s.m_bPackingTextures)
        c = ZizVec3(LinearToSrgb(c.x), LinearToSrgb(c.y), LinearToSrgb(c.z));
    ApplyFlips(c, s);
    return c;
}

ZizVec3 AdjustSkippedPixel(ZizVec3 c, const SMapConversion& s)
{
    if (s.m_bToLinear && IsColorMapLayer(s.m_eLayer))
        c = Linearise(c);
    ApplyFlips(c, s);
    return c;
}

void AdjustPass(const SMapConversion& s, STextureData& sOut, float fMin, float fMax)
{
    const ZizVec3* pVariation = nullptr;
    if ((s.m_eLayer == MAP_LAYER_COLOR || s.m_eLayer == MAP_LAYER_SUBSURFACE_COLOR) && s.m_pMaterial &&
        s.m_pMaterial->m_fVariationAmount > 0.0f)
        pVariation = FirstUsedVariation(*s.m_pMaterial);
    const int nHeight = sOut.m_nHeight, nWidth = sOut.m_nWidth;
    const float fRange = fMax - fMin;
#pragma omp parallel for schedule(static)
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
        {
            float* p = sOut.Pixel(x, y);
            ZizVec3 c(p[0], p[1], p[2]);
            c = s.m_bSkipAdjustments ? AdjustSkippedPixel(c, s) : AdjustPixel(c, s, fMin, fRange, pVariation);
            p[0] = c.x;
            p[1] = c.y;
            p[2] = c.z;
        }
}
} // namespace

bool IsColorMapLayer(EMapLayer eLayer)
{
    return eLayer == MAP_LAYER_COLOR || eLayer == MAP_LAYER_SPECULAR || eLayer == MAP_LAYER_SUBSURFACE_COLOR ||
           eLayer == MAP_LAYER_CUSTOM || eLayer == MAP_LAYER_CUSTOM2;
}

void ConvertMapPixels(FIBITMAP* pImage, bool bTransparent, const SMapConversion& sConversion, STextureData& sOut)
{
    float fMin = 0.0f, fMax = 0.0f;
    ReadPass(pImage, bTransparent, sConversion, sOut, fMin, fMax);
    AdjustPass(sConversion, sOut, fMin, fMax);
}
