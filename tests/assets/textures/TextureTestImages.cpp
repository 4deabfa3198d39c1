#include "tests/assets/textures/TextureTestImages.h"

#include <cstring>

namespace TextureTestImages
{
std::string WriteSolid(const std::string& strDir, const std::string& strName, int w, int h, uint32_t uiBgra)
{
    FIBITMAP* pImage = FreeImage_Allocate(w, h, 32);
    for (int y = 0; y < h; ++y)
    {
        BYTE* pScan = FreeImage_GetScanLine(pImage, y);
        for (int x = 0; x < w; ++x)
            std::memcpy(pScan + 4 * x, &uiBgra, 4);
    }
    const std::string strPath = strDir + "/" + strName;
    FreeImage_Save(FIF_PNG, pImage, strPath.c_str(), 0);
    FreeImage_Unload(pImage);
    return strPath;
}

std::string WriteGrey16(const std::string& strDir, const std::string& strName, int w, int h, uint16_t uiValue)
{
    FIBITMAP* pImage = FreeImage_AllocateT(FIT_UINT16, w, h);
    for (int y = 0; y < h; ++y)
    {
        uint16_t* pScan = reinterpret_cast<uint16_t*>(FreeImage_GetScanLine(pImage, y));
        for (int x = 0; x < w; ++x)
            pScan[x] = uiValue;
    }
    const std::string strPath = strDir + "/" + strName;
    FreeImage_Save(FIF_PNG, pImage, strPath.c_str(), 0);
    FreeImage_Unload(pImage);
    return strPath;
}
} // namespace TextureTestImages
