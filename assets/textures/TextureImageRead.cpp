#include "assets/textures/TextureImage.h"

#include <algorithm>
#include <cmath>

namespace
{
uint8_t ToByte(double v)
{
    if (!(v > 0.0))
        return 0;
    return static_cast<uint8_t>(std::min(v, 255.0));
}

void SetGrey(uint8_t aOut[4], double v)
{
    aOut[0] = aOut[1] = aOut[2] = ToByte(v);
    aOut[3] = 255;
}
} // namespace

namespace TextureImage
{
void ReadPixel8(FREE_IMAGE_TYPE eType, const BYTE* pScan, int x, uint8_t aOut[4])
{
    switch (eType)
    {
    case FIT_BITMAP:
        std::copy_n(pScan + 4 * x, 4, aOut);
        return;
    case FIT_UINT16:
        return SetGrey(aOut, reinterpret_cast<const uint16_t*>(pScan)[x] / 65535.0 * 255.0);
    case FIT_INT16:
        return SetGrey(aOut, reinterpret_cast<const int16_t*>(pScan)[x] / 32767.0 * 255.0);
    case FIT_UINT32:
        return SetGrey(aOut, reinterpret_cast<const uint32_t*>(pScan)[x] * std::ldexp(1.0, -32) * 255.0);
    case FIT_INT32:
        return SetGrey(aOut, reinterpret_cast<const int32_t*>(pScan)[x] * std::ldexp(1.0, -31) * 255.0);
    case FIT_FLOAT:
        return SetGrey(aOut, reinterpret_cast<const float*>(pScan)[x] * 255.0);
    case FIT_RGB16:
    {
        const FIRGB16& p = reinterpret_cast<const FIRGB16*>(pScan)[x];
        aOut[0] = ToByte(p.blue / 65535.0 * 255.0);
        aOut[1] = ToByte(p.green / 65535.0 * 255.0);
        aOut[2] = ToByte(p.red / 65535.0 * 255.0);
        aOut[3] = 255;
        return;
    }
    case FIT_RGBA16:
    {
        const FIRGBA16& p = reinterpret_cast<const FIRGBA16*>(pScan)[x];
        aOut[0] = ToByte(p.blue / 65535.0 * 255.0);
        aOut[1] = ToByte(p.green / 65535.0 * 255.0);
        aOut[2] = ToByte(p.red / 65535.0 * 255.0);
        aOut[3] = ToByte(p.alpha / 65535.0 * 255.0);
        return;
    }
    case FIT_RGBF:
    {
        const FIRGBF& p = reinterpret_cast<const FIRGBF*>(pScan)[x];
        aOut[0] = ToByte(p.blue * 255.0);
        aOut[1] = ToByte(p.green * 255.0);
        aOut[2] = ToByte(p.red * 255.0);
        aOut[3] = 255;
        return;
    }
    case FIT_RGBAF:
    {
        const FIRGBAF& p = reinterpret_cast<const FIRGBAF*>(pScan)[x];
        aOut[0] = ToByte(p.blue * 255.0);
        aOut[1] = ToByte(p.green * 255.0);
        aOut[2] = ToByte(p.red * 255.0);
        aOut[3] = ToByte(p.alpha * 255.0);
        return;
    }
    default:
        aOut[0] = aOut[1] = aOut[2] = 0;
        aOut[3] = 255;
        return;
    }
}

FIBITMAP* ConvertTo32Bits(FIBITMAP* pImage)
{
    const int nWidth = static_cast<int>(FreeImage_GetWidth(pImage));
    const int nHeight = static_cast<int>(FreeImage_GetHeight(pImage));
    const FREE_IMAGE_TYPE eType = FreeImage_GetImageType(pImage);
    FIBITMAP* pOut = FreeImage_Allocate(nWidth, nHeight, 32);
    if (!pOut)
        return nullptr;
#pragma omp parallel for schedule(static)
    for (int y = 0; y < nHeight; ++y)
    {
        const BYTE* pSource = FreeImage_GetScanLine(pImage, y);
        BYTE* pTarget = FreeImage_GetScanLine(pOut, y);
        for (int x = 0; x < nWidth; ++x)
            ReadPixel8(eType, pSource, x, pTarget + 4 * x);
    }
    return pOut;
}

FIBITMAP* LoadFile(const std::string& strFile)
{
    FREE_IMAGE_FORMAT eFormat = FreeImage_GetFileType(strFile.c_str(), 0);
    if (eFormat == FIF_UNKNOWN)
        eFormat = FreeImage_GetFIFFromFilename(strFile.c_str());
    if (eFormat == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(eFormat))
        return nullptr;
    int nFlags = 0;
    if (eFormat == FIF_ICO)
        nFlags = ICO_MAKEALPHA;
    else if (eFormat == FIF_JPEG)
        nFlags = JPEG_ACCURATE | JPEG_EXIFROTATE;
    return FreeImage_Load(eFormat, strFile.c_str(), nFlags);
}

FIBITMAP* ReadMapFile(const std::string& strFile, SGenerateMap& sGenerate)
{
    FIBITMAP* pImage = LoadFile(strFile);
    if (!pImage)
        return nullptr;
    if (FreeImage_GetImageType(pImage) == FIT_BITMAP && FreeImage_GetBPP(pImage) != 32)
    {
        FIBITMAP* pConverted = FreeImage_ConvertTo32Bits(pImage);
        FreeImage_Unload(pImage);
        pImage = pConverted;
        if (!pImage)
            return nullptr;
    }
    if (sGenerate.m_fRemap > 0.0f)
    {
        // Recolouring works on bytes blue, green, red, alpha, so 16-bit, integer and float
        // images are brought to 8 bits per channel first.
        if (FreeImage_GetImageType(pImage) != FIT_BITMAP)
        {
            FIBITMAP* pConverted = ConvertTo32Bits(pImage);
            FreeImage_Unload(pImage);
            pImage = pConverted;
            if (!pImage)
                return nullptr;
        }
        Remap(pImage, sGenerate);
    }
    return pImage;
}
} // namespace TextureImage
