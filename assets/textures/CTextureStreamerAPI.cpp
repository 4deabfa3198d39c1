#include "assets/textures/CTextureStreamerAPI.h"

#include "assets/textures/TextureImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// One map's image: generated, read from its file, or none.
FIBITMAP* ProduceMap(const std::string& strFile, SGenerateMap& sGenerate, bool bNormalMap, ZizVec2& vecSize,
                     bool& bFailed)
{
    FIBITMAP* pImage = nullptr;
    if (sGenerate.m_eType != GENERATE_MAP_FILE)
    {
        pImage = TextureImage::Generate(sGenerate, bNormalMap);
        vecSize = ZizVec2(static_cast<float>(TextureImage::c_nGeneratedSize),
                          static_cast<float>(TextureImage::c_nGeneratedSize));
        return pImage;
    }
    if (strFile.empty())
        return nullptr;
    pImage = TextureImage::ReadMapFile(strFile, sGenerate);
    if (!pImage)
    {
        bFailed = true;
        return nullptr;
    }
    vecSize = ZizVec2(static_cast<float>(FreeImage_GetWidth(pImage)), static_cast<float>(FreeImage_GetHeight(pImage)));
    return pImage;
}

int NextPowerOfTwo(int n)
{
    unsigned int v = static_cast<unsigned int>(std::max(n, 1)) - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

// The texture size: both images' larger extent, reduced to the cap (never enlarged), rounded
// up to powers of two.
void ChooseSize(FIBITMAP* pRgb, FIBITMAP* pAlpha, int nMaxResolution, int& nWidth, int& nHeight)
{
    auto Width = [](FIBITMAP* p) { return p ? static_cast<int>(FreeImage_GetWidth(p)) : 0; };
    auto Height = [](FIBITMAP* p) { return p ? static_cast<int>(FreeImage_GetHeight(p)) : 0; };
    const int nW0 = std::max({Width(pRgb), Width(pAlpha), 16});
    const int nH0 = std::max({Height(pRgb), Height(pAlpha), 16});
    const float s = static_cast<float>(nMaxResolution) / static_cast<float>(std::max(nW0, nH0));
    float fW = static_cast<float>(nW0), fH = static_cast<float>(nH0);
    if (!(s > 1.0f))
    {
        fW *= s;
        fH *= s;
    }
    nWidth = NextPowerOfTwo(static_cast<int>(fW));
    nHeight = NextPowerOfTwo(static_cast<int>(fH));
}

void Rescale(FIBITMAP*& pImage, int nWidth, int nHeight)
{
    if (!pImage || (static_cast<int>(FreeImage_GetWidth(pImage)) == nWidth &&
                    static_cast<int>(FreeImage_GetHeight(pImage)) == nHeight))
        return;
    FIBITMAP* pScaled = FreeImage_Rescale(pImage, nWidth, nHeight, FILTER_CATMULLROM);
    if (!pScaled)
    {
        // FreeImage cannot scale integer grey images; their 8-bit form can be.
        FIBITMAP* pBytes = TextureImage::ConvertTo32Bits(pImage);
        pScaled = pBytes ? FreeImage_Rescale(pBytes, nWidth, nHeight, FILTER_CATMULLROM) : nullptr;
        if (pBytes)
            FreeImage_Unload(pBytes);
    }
    FreeImage_Unload(pImage);
    pImage = pScaled;
}

uint8_t AlphaOf(const uint8_t a[4], EMapChannel eChannel)
{
    switch (eChannel)
    {
    case MAP_CHANNEL_RED:
        return a[2];
    case MAP_CHANNEL_GREEN:
        return a[1];
    case MAP_CHANNEL_BLUE:
        return a[0];
    case MAP_CHANNEL_ALPHA:
        return a[3];
    default:
        return static_cast<uint8_t>(static_cast<int>(TextureImage::Luminance(a[2], a[1], a[0])));
    }
}

void Pack(STextureLoad& sLoad, FIBITMAP* pRgb, FIBITMAP* pAlpha, int nWidth, int nHeight)
{
    const size_t nBytes = 4 * ((4 * static_cast<size_t>(nWidth) * nHeight) / 3);
    sLoad.m_pPixels = new unsigned char[nBytes];
    const uint8_t aDefault[4] = {255, 128, 128, 255};
    const uint8_t aWhite[4] = {255, 255, 255, 255};
    const uint8_t* pDefault = sLoad.m_eGlTexture == GLTEX_NORMAL_GLOSS ? aDefault : aWhite;
    const FREE_IMAGE_TYPE eRgbType = pRgb ? FreeImage_GetImageType(pRgb) : FIT_UNKNOWN;
    const FREE_IMAGE_TYPE eAlphaType = pAlpha ? FreeImage_GetImageType(pAlpha) : FIT_UNKNOWN;
    float fMin = 3.4028235e38f, fMax = 0.0f, fSum = 0.0f;
#pragma omp parallel for schedule(static)
    for (int y = 0; y < nHeight; ++y)
    {
        const BYTE* pRgbScan = pRgb ? FreeImage_GetScanLine(pRgb, y) : nullptr;
        const BYTE* pAlphaScan = pAlpha ? FreeImage_GetScanLine(pAlpha, y) : nullptr;
        uint8_t* pOut = sLoad.m_pPixels + 4 * static_cast<size_t>(y) * nWidth;
        float fRowMin = 3.4028235e38f, fRowMax = 0.0f, fRowSum = 0.0f;
        for (int x = 0; x < nWidth; ++x, pOut += 4)
        {
            uint8_t aPixel[4];
            if (pRgbScan)
                TextureImage::ReadPixel8(eRgbType, pRgbScan, x, aPixel);
            else
                std::copy_n(pDefault, 4, aPixel);
            std::copy_n(aPixel, 3, pOut);
            pOut[3] = 255;
            if (pAlphaScan)
            {
                TextureImage::ReadPixel8(eAlphaType, pAlphaScan, x, aPixel);
                pOut[3] = AlphaOf(aPixel, sLoad.m_eAlphaChannel);
            }
            const float a = pOut[3] / 255.0f;
            fRowMin = std::min(fRowMin, a);
            fRowMax = std::max(fRowMax, a);
            fRowSum += a;
        }
#pragma omp critical(minmaxavg)
        {
            fMin = std::min(fMin, fRowMin);
            fMax = std::max(fMax, fRowMax);
            fSum += fRowSum;
        }
    }
    sLoad.m_fAlphaMin = fMin;
    sLoad.m_fAlphaMax = fMax;
    sLoad.m_fAlphaAverage = fSum / static_cast<float>(nWidth * nHeight);
    sLoad.m_vecSize = ZizVec2(static_cast<float>(nWidth), static_cast<float>(nHeight));
}

uint8_t Byte(float v)
{
    return static_cast<uint8_t>(std::min(static_cast<int>(v * 255.0f), 255));
}

// Builds each smaller level right after the one before while it stays above 16 pixels wide and
// 8 high; normal maps average directions, colours average in squares.
void BuildLevels(unsigned char* pPixels, int w, int h, bool bNormalMap)
{
    while (w > 17 && h / 2 > 8)
    {
        const int nw = w / 2, nh = h / 2;
        const unsigned char* pSource = pPixels;
        unsigned char* pTarget = pPixels + 4 * static_cast<size_t>(w) * h;
#pragma omp parallel for schedule(static)
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
            {
                const unsigned char* p[4] = {pSource + 4 * (2 * y * w + 2 * x), pSource + 4 * (2 * y * w + 2 * x + 1),
                                             pSource + 4 * ((2 * y + 1) * w + 2 * x),
                                             pSource + 4 * ((2 * y + 1) * w + 2 * x + 1)};
                float aMean[4] = {}, aSquares[3] = {};
                for (const unsigned char* q : p)
                    for (int c = 0; c < 4; ++c)
                    {
                        const float v = q[c] / 255.0f;
                        aMean[c] += v * 0.25f;
                        if (c < 3)
                            aSquares[c] += v * v * 0.25f;
                    }
                unsigned char* pOut = pTarget + 4 * (static_cast<size_t>(y) * nw + x);
                if (bNormalMap)
                {
                    float n[3] = {aMean[0] - 0.5f, aMean[1] - 0.5f, aMean[2] - 0.5f};
                    const float fLength = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                    for (int c = 0; c < 3; ++c)
                        pOut[c] = Byte(0.5f + 0.5f * (fLength != 0.0f ? n[c] / fLength : n[c]));
                }
                else
                    for (int c = 0; c < 3; ++c)
                        pOut[c] = Byte(std::sqrt(aSquares[c]));
                pOut[3] = Byte(aMean[3]);
            }
        pPixels = pTarget;
        w = nw;
        h = nh;
    }
}
} // namespace

void CTextureStreamerAPI::ActualLoad(STextureLoad& sLoad)
{
    sLoad.m_bLoaded = true;
    const bool bNormalMap = sLoad.m_eGlTexture == GLTEX_NORMAL_GLOSS;
    FIBITMAP* pRgb =
        ProduceMap(sLoad.m_strRgbFile, sLoad.m_cRgbGenerate, bNormalMap, sLoad.m_vecRgbSize, sLoad.m_bRgbFailed);
    FIBITMAP* pAlpha =
        ProduceMap(sLoad.m_strAlphaFile, sLoad.m_cAlphaGenerate, false, sLoad.m_vecAlphaSize, sLoad.m_bAlphaFailed);

    int nWidth = 16, nHeight = 16;
    ChooseSize(pRgb, pAlpha, sLoad.m_nMaxResolution, nWidth, nHeight);
#pragma omp parallel sections
    {
#pragma omp section
        Rescale(pRgb, nWidth, nHeight);
#pragma omp section
        Rescale(pAlpha, nWidth, nHeight);
    }
    Pack(sLoad, pRgb, pAlpha, nWidth, nHeight);
    if (pRgb)
        FreeImage_Unload(pRgb);
    if (pAlpha)
        FreeImage_Unload(pAlpha);
    BuildLevels(sLoad.m_pPixels, nWidth, nHeight, bNormalMap);
}
