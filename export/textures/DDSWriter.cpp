#include "export/textures/TextureFileSave.h"

#include <squish.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
using DDSHeader = std::array<uint8_t, 128>;

void PutUint32(DDSHeader& aHeader, size_t nOffset, uint32_t uiValue)
{
    for (int i = 0; i < 4; ++i)
        aHeader[nOffset + i] = static_cast<uint8_t>(uiValue >> (8 * i));
}

DDSHeader MakeHeader(int nWidth, int nHeight, size_t nLevel0Size, size_t nLevels, bool bDxt5)
{
    DDSHeader aHeader{};
    std::memcpy(aHeader.data(), "DDS ", 4);
    PutUint32(aHeader, 4, 124);
    PutUint32(aHeader, 8, 0x000A1007);
    PutUint32(aHeader, 12, static_cast<uint32_t>(nHeight));
    PutUint32(aHeader, 16, static_cast<uint32_t>(nWidth));
    PutUint32(aHeader, 20, static_cast<uint32_t>(nLevel0Size));
    PutUint32(aHeader, 28, static_cast<uint32_t>(nLevels));
    PutUint32(aHeader, 76, 32);
    PutUint32(aHeader, 80, 4);
    std::memcpy(aHeader.data() + 84, bDxt5 ? "DXT5" : "DXT1", 4);
    PutUint32(aHeader, 108, 0x00401008);
    return aHeader;
}

// Swaps red and blue in place so the bytes run red, green, blue, alpha.
void SwizzleToRgba(FIBITMAP* pImage)
{
    const int nWidth = static_cast<int>(FreeImage_GetWidth(pImage));
    const int nHeight = static_cast<int>(FreeImage_GetHeight(pImage));
#pragma omp parallel for schedule(static)
    for (int y = 0; y < nHeight; ++y)
    {
        BYTE* p = FreeImage_GetScanLine(pImage, y);
        for (int x = 0; x < nWidth; ++x)
            std::swap(p[4 * x], p[4 * x + 2]);
    }
}

std::vector<uint8_t> CompressLevel(FIBITMAP* pLevel, int nFlags)
{
    const int nWidth = static_cast<int>(FreeImage_GetWidth(pLevel));
    const int nHeight = static_cast<int>(FreeImage_GetHeight(pLevel));
    std::vector<uint8_t> vPixels(static_cast<size_t>(nWidth) * nHeight * 4);
    for (int y = 0; y < nHeight; ++y)
        std::memcpy(vPixels.data() + static_cast<size_t>(y) * nWidth * 4, FreeImage_GetScanLine(pLevel, y),
                    static_cast<size_t>(nWidth) * 4);
    std::vector<uint8_t> vBlocks(static_cast<size_t>(squish::GetStorageRequirements(nWidth, nHeight, nFlags)));
    squish::CompressImage(vPixels.data(), nWidth, nHeight, vBlocks.data(), nFlags);
    return vBlocks;
}
} // namespace

bool WriteDDS(FIBITMAP* pImage, const std::string& strPath, CTreeGeometry::EMipHandling eMips,
              STextureSummary* pSummary)
{
    // Written beside the target and renamed over it, so a failed write leaves any earlier file whole.
    const std::string strTemporary = strPath + ".part";
    FILE* pFile = std::fopen(strTemporary.c_str(), "wb");
    if (!pFile)
        return false;
    const bool bDxt5 = FreeImage_GetBPP(pImage) == 32;
    const int nWidth = static_cast<int>(FreeImage_GetWidth(pImage));
    const int nHeight = static_cast<int>(FreeImage_GetHeight(pImage));
    if (pSummary)
    {
        pSummary->m_strFile = strPath;
        pSummary->m_strFormat = bDxt5 ? "DDS (DXT5)" : "DDS (DXT1)";
        pSummary->m_nWidth = nWidth;
        pSummary->m_nHeight = nHeight;
    }
    FIBITMAP* pLevel = FreeImage_ConvertTo32Bits(pImage);
    SwizzleToRgba(pLevel);
    const int nFlags = bDxt5 ? squish::kDxt5 : squish::kDxt1;
    std::vector<std::vector<uint8_t>> vLevels;
    for (;;)
    {
        vLevels.push_back(CompressLevel(pLevel, nFlags));
        const int w = static_cast<int>(FreeImage_GetWidth(pLevel)), h = static_cast<int>(FreeImage_GetHeight(pLevel));
        if (w / 2 == 0 && h / 2 == 0)
            break;
        FIBITMAP* pNext = BuildMipLevel(pLevel, eMips);
        FreeImage_Unload(pLevel);
        pLevel = pNext;
    }
    FreeImage_Unload(pLevel);
    const DDSHeader aHeader = MakeHeader(nWidth, nHeight, vLevels.front().size(), vLevels.size(), bDxt5);
    bool bWritten = std::fwrite(aHeader.data(), 1, aHeader.size(), pFile) == aHeader.size();
    for (const std::vector<uint8_t>& vBlocks : vLevels)
        bWritten = bWritten && std::fwrite(vBlocks.data(), 1, vBlocks.size(), pFile) == vBlocks.size();
    bWritten = std::fclose(pFile) == 0 && bWritten;
    if (!bWritten || std::rename(strTemporary.c_str(), strPath.c_str()) != 0)
    {
        std::remove(strTemporary.c_str());
        return false;
    }
    return true;
}
