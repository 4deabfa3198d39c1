#include "tests/export/textures/TextureTestImages.h"

FIBITMAP* MakeSolidImage(int nWidth, int nHeight, int r, int g, int b, int a, bool bTransparent)
{
    FIBITMAP* pImage = FreeImage_Allocate(nWidth, nHeight, 32);
    for (int y = 0; y < nHeight; ++y)
    {
        BYTE* p = FreeImage_GetScanLine(pImage, y);
        for (int x = 0; x < nWidth; ++x, p += 4)
        {
            p[FI_RGBA_RED] = static_cast<BYTE>(r);
            p[FI_RGBA_GREEN] = static_cast<BYTE>(g);
            p[FI_RGBA_BLUE] = static_cast<BYTE>(b);
            p[FI_RGBA_ALPHA] = static_cast<BYTE>(a);
        }
    }
    FreeImage_SetTransparent(pImage, bTransparent);
    return pImage;
}

std::string WriteSolidImageFile(const QTemporaryDir& cDir, const std::string& strName, int nWidth, int nHeight, int r,
                                int g, int b)
{
    FIBITMAP* p32 = MakeSolidImage(nWidth, nHeight, r, g, b, 255, false);
    FIBITMAP* p24 = FreeImage_ConvertTo24Bits(p32);
    const std::string strPath = cDir.filePath(QString::fromStdString(strName)).toStdString();
    FreeImage_Save(FreeImage_GetFIFFromFilename(strPath.c_str()), p24, strPath.c_str(), 0);
    FreeImage_Unload(p24);
    FreeImage_Unload(p32);
    return strPath;
}
