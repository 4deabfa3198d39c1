#include "ziz/image/ZizImage.h"

#include <FreeImage.h>

#include <cmath>
#include <cstdint>

namespace
{

// 255 at or above 255 (and for NaN), 0 at or below 0, else truncated.
unsigned char ToByte(double fValue)
{
    if (!(fValue < 255.0))
        return 255;
    if (fValue <= 0.0)
        return 0;
    return static_cast<unsigned char>(fValue);
}

void StoreGrey(unsigned char* pOut, double fValue)
{
    const unsigned char uGrey = ToByte(fValue);
    pOut[0] = pOut[1] = pOut[2] = uGrey;
    pOut[3] = 255;
}

void StoreColour(unsigned char* pOut, double fRed, double fGreen, double fBlue, double fAlpha)
{
    pOut[0] = ToByte(fBlue);
    pOut[1] = ToByte(fGreen);
    pOut[2] = ToByte(fRed);
    pOut[3] = ToByte(fAlpha);
}

// One scan line of any image type into B, G, R, A bytes on a 0-255 scale.
void ConvertRow(FIBITMAP* pBitmap, FREE_IMAGE_TYPE eType, bool bTransparent, int nRow, int nWidth, unsigned char* pOut)
{
    const BYTE* pLine = FreeImage_GetScanLine(pBitmap, nRow);
    for (int x = 0; x < nWidth; ++x, pOut += 4)
    {
        switch (eType)
        {
        case FIT_BITMAP:
        {
            const BYTE* pPixel = pLine + 4 * x;
            StoreColour(pOut, pPixel[FI_RGBA_RED], pPixel[FI_RGBA_GREEN], pPixel[FI_RGBA_BLUE],
                        bTransparent ? pPixel[FI_RGBA_ALPHA] : 255);
            break;
        }
        case FIT_UINT16:
            StoreGrey(pOut, reinterpret_cast<const uint16_t*>(pLine)[x] / 65535.0 * 255.0);
            break;
        case FIT_INT16:
            StoreGrey(pOut, reinterpret_cast<const int16_t*>(pLine)[x] / 32767.0 * 255.0);
            break;
        case FIT_UINT32:
            StoreGrey(pOut, reinterpret_cast<const uint32_t*>(pLine)[x] / 4294967296.0 * 255.0);
            break;
        case FIT_INT32:
            StoreGrey(pOut, reinterpret_cast<const int32_t*>(pLine)[x] / 2147483648.0 * 255.0);
            break;
        case FIT_FLOAT:
            StoreGrey(pOut, reinterpret_cast<const float*>(pLine)[x] * 255.0);
            break;
        case FIT_RGB16:
        {
            const FIRGB16& c = reinterpret_cast<const FIRGB16*>(pLine)[x];
            StoreColour(pOut, c.red / 65535.0 * 255.0, c.green / 65535.0 * 255.0, c.blue / 65535.0 * 255.0, 255);
            break;
        }
        case FIT_RGBA16:
        {
            const FIRGBA16& c = reinterpret_cast<const FIRGBA16*>(pLine)[x];
            StoreColour(pOut, c.red / 65535.0 * 255.0, c.green / 65535.0 * 255.0, c.blue / 65535.0 * 255.0,
                        c.alpha / 65535.0 * 255.0);
            break;
        }
        case FIT_RGBF:
        {
            const FIRGBF& c = reinterpret_cast<const FIRGBF*>(pLine)[x];
            StoreColour(pOut, c.red * 255.0, c.green * 255.0, c.blue * 255.0, 255);
            break;
        }
        case FIT_RGBAF:
        {
            const FIRGBAF& c = reinterpret_cast<const FIRGBAF*>(pLine)[x];
            StoreColour(pOut, c.red * 255.0, c.green * 255.0, c.blue * 255.0, c.alpha * 255.0);
            break;
        }
        default:
            StoreColour(pOut, 0, 0, 0, 255);
            break;
        }
    }
}

int LoadFlags(FREE_IMAGE_FORMAT eFormat)
{
    if (eFormat == FIF_ICO)
        return ICO_MAKEALPHA;
    if (eFormat == FIF_JPEG)
        return JPEG_ACCURATE | JPEG_EXIFROTATE;
    return 0;
}

} // namespace

bool ZizImageDef::LoadFromFile(const std::string& strPath, bool)
{
    Clear();
    FREE_IMAGE_FORMAT eFormat = FreeImage_GetFileType(strPath.c_str(), 0);
    if (eFormat == FIF_UNKNOWN)
        eFormat = FreeImage_GetFIFFromFilename(strPath.c_str());
    if (eFormat == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(eFormat))
        return false;

    FIBITMAP* pBitmap = FreeImage_Load(eFormat, strPath.c_str(), LoadFlags(eFormat));
    if (!pBitmap)
        return false;

    const FREE_IMAGE_TYPE eType = FreeImage_GetImageType(pBitmap);
    bool bTransparent = false;
    if (eType == FIT_BITMAP)
    {
        FIBITMAP* pConverted = FreeImage_ConvertTo32Bits(pBitmap);
        FreeImage_Unload(pBitmap);
        pBitmap = pConverted;
        if (!pBitmap)
            return false;
        bTransparent = FreeImage_IsTransparent(pBitmap);
    }

    const int nWidth = int(FreeImage_GetWidth(pBitmap));
    const int nHeight = int(FreeImage_GetHeight(pBitmap));
    unsigned char* pPixels = NewImage(nWidth, nHeight, 4);
    if (!pPixels)
    {
        FreeImage_Unload(pBitmap);
        return false;
    }

    // FreeImage's scan lines run bottom-up, which is already this image's row order.
#pragma omp parallel for schedule(static)
    for (int y = 0; y < nHeight; ++y)
        ConvertRow(pBitmap, eType, bTransparent, y, nWidth, pPixels + size_t(y) * size_t(nWidth) * 4);

    FreeImage_Unload(pBitmap);
    return true;
}
