#include "assets/SAssetPackageOptions.h"
#include "export/geometry/CTreeGeometry.h"
#include "export/textures/ColorTransfer.h"
#include "export/textures/TextureFileSave.h"

#include <algorithm>

namespace
{
// Out-of-range values saturate rather than wrap around in the byte.
BYTE Quantise(float v)
{
    // Rounded to the nearest byte; a value that is not a number gives 0.
    if (!(v > 0.0f))
        return 0;
    return v >= 1.0f ? BYTE(255) : static_cast<BYTE>(255.0f * v + 0.5f);
}

float Grey(const float* p)
{
    return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
}

FIBITMAP* AllocateTarget(FREE_IMAGE_FORMAT eFormat, bool bGrey, const STextureData& sData)
{
    const int w = sData.m_nWidth, h = sData.m_nHeight;
    if (eFormat == FIF_DDS)
        return FreeImage_Allocate(w, h, 32);
    if (eFormat == FIF_EXR)
        return FreeImage_AllocateT(bGrey ? FIT_FLOAT : sData.m_nChannels == 4 ? FIT_RGBAF : FIT_RGBF, w, h);
    if (!bGrey)
        return FreeImage_Allocate(w, h, sData.m_nChannels == 4 ? 32 : 24);
    FIBITMAP* pImage = FreeImage_Allocate(w, h, 8);
    RGBQUAD* pPalette = FreeImage_GetPalette(pImage);
    for (int i = 0; pPalette && i < 256; ++i)
        pPalette[i].rgbRed = pPalette[i].rgbGreen = pPalette[i].rgbBlue = static_cast<BYTE>(i);
    return pImage;
}

void FillFloatRow(const float* pSource, int nWidth, int nChannels, bool bGrey, float* pDest)
{
    const int nDestChannels = bGrey ? 1 : nChannels == 4 ? 4 : 3;
    for (int x = 0; x < nWidth; ++x, pSource += nChannels, pDest += nDestChannels)
    {
        if (bGrey)
        {
            pDest[0] = Grey(pSource);
            continue;
        }
        for (int c = 0; c < nDestChannels; ++c)
            pDest[c] = pSource[c];
    }
}

void FillByteRow(const float* pSource, int nWidth, int nChannels, bool bGrey, bool bToSrgb, int nBytes, BYTE* pDest)
{
    for (int x = 0; x < nWidth; ++x, pSource += nChannels, pDest += nBytes)
    {
        float rgb[3] = {pSource[0], pSource[nChannels > 1 ? 1 : 0], pSource[nChannels > 2 ? 2 : 0]};
        if (bToSrgb)
            for (float& c : rgb)
                c = LinearToSrgb(c);
        if (bGrey)
        {
            pDest[0] = Quantise(Grey(rgb));
            continue;
        }
        pDest[FI_RGBA_RED] = Quantise(rgb[0]);
        pDest[FI_RGBA_GREEN] = Quantise(rgb[1]);
        pDest[FI_RGBA_BLUE] = Quantise(rgb[2]);
        if (nBytes == 4)
            pDest[FI_RGBA_ALPHA] = nChannels == 4 ? Quantise(pSource[3]) : 255;
    }
}

void FillTarget(FIBITMAP* pImage, FREE_IMAGE_FORMAT eFormat, bool bGrey, const STextureData& sData, bool bToSrgb)
{
    const int nHeight = sData.m_nHeight;
    const bool bDDS = eFormat == FIF_DDS;
    const bool bGreyTarget = bGrey && !bDDS;
    const int nBytes = static_cast<int>(FreeImage_GetBPP(pImage)) / 8;
#pragma omp parallel for schedule(static)
    for (int y = 0; y < nHeight; ++y)
    {
        // DDS files store the top row first.
        BYTE* pLine = FreeImage_GetScanLine(pImage, bDDS ? nHeight - 1 - y : y);
        const float* pSource = sData.Pixel(0, y);
        if (eFormat == FIF_EXR)
            FillFloatRow(pSource, sData.m_nWidth, sData.m_nChannels, bGreyTarget, reinterpret_cast<float*>(pLine));
        else
            FillByteRow(pSource, sData.m_nWidth, sData.m_nChannels, bGreyTarget, bToSrgb, nBytes, pLine);
    }
}

int ScaledSide(int nSide, int nSize, int nLarger)
{
    return static_cast<int>(static_cast<float>(nSide * nSize) / static_cast<float>(nLarger));
}

FIBITMAP* ClampSize(FIBITMAP* pImage, int nSize)
{
    const int w = static_cast<int>(FreeImage_GetWidth(pImage)), h = static_cast<int>(FreeImage_GetHeight(pImage));
    int nNewWidth = w, nNewHeight = h;
    if (w > nSize && h < w)
    {
        nNewWidth = nSize;
        nNewHeight = ScaledSide(nSize, h, w);
    }
    else if (w > nSize || h > nSize)
    {
        nNewWidth = ScaledSide(w, nSize, h);
        nNewHeight = nSize;
    }
    if (nNewWidth == w && nNewHeight == h)
        return pImage;
    FIBITMAP* pScaled = FreeImage_Rescale(pImage, nNewWidth, nNewHeight, FILTER_CATMULLROM);
    if (!pScaled)
        return pImage;
    FreeImage_Unload(pImage);
    return pScaled;
}
} // namespace

bool CTreeGeometry::SaveTexture(std::string strPath, bool bGrey, const STextureData& sData, bool bToSrgb,
                                STextureSummary* pSummary, EMipHandling eMips, SAssetPackageOptions* pPackage)
{
    const FREE_IMAGE_FORMAT eFormat = FreeImage_GetFIFFromFilename(strPath.c_str());
    if (eFormat == FIF_UNKNOWN || sData.m_nWidth <= 0 || sData.m_nHeight <= 0)
        return false;
    if (eFormat != FIF_DDS && !FreeImage_FIFSupportsWriting(eFormat))
        return false;
    FIBITMAP* pImage = AllocateTarget(eFormat, bGrey, sData);
    if (!pImage)
        return false;
    FillTarget(pImage, eFormat, bGrey, sData, bToSrgb && eFormat != FIF_EXR);
    if (pPackage && pPackage->m_bClampTextureSize)
        pImage = ClampSize(pImage, pPackage->m_nMaxTextureSize);
    if (pPackage && pPackage->m_bConvertTextureFormat)
        strPath = ReplaceExtension(strPath, pPackage->m_strTextureFormat);
    const bool bSaved = DoActualImageSave(pImage, strPath, eMips, pSummary);
    FreeImage_Unload(pImage);
    return bSaved;
}
