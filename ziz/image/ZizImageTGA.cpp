#include "ziz/image/ZizImage.h"

#include "ziz/core/ZizRefusal.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

constexpr unsigned c_nHeaderSize = 18;
// Larger sides are refused before anything is allocated.
constexpr int c_nMaxSide = 32768;

struct STgaLayout
{
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nDepth = 0;       // bytes per pixel of the image: 3 or 4
    int m_nSourceBytes = 0; // bytes per stored pixel: 1 (grey), 3 or 4
    bool m_bRunLength = false;
    bool m_bGrey = false;
    unsigned char m_uDescriptor = 0;
    uint64_t m_nDataOffset = 0;
};

uint16_t ReadU16(const unsigned char* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

// Reads and checks the header; false for kinds this decoder does not handle or for data
// that cannot hold the picture its header announces.
bool ReadHeader(const unsigned char* pData, uint64_t nSize, STgaLayout& cLayout)
{
    if (nSize < c_nHeaderSize)
    {
        ZizReportRefusal("TGA image", "%llu bytes cannot hold the 18-byte header", (unsigned long long)nSize);
        return false;
    }
    const unsigned char uType = pData[2];
    if (pData[1] != 0 || (uType != 2 && uType != 3 && uType != 10 && uType != 11))
        return false;
    cLayout.m_bGrey = (uType == 3 || uType == 11);
    cLayout.m_bRunLength = (uType == 10 || uType == 11);

    const int nBytes = pData[16] / 8;
    if (cLayout.m_bGrey != (nBytes == 1) || (nBytes != 1 && nBytes != 3 && nBytes != 4))
        return false;
    cLayout.m_nSourceBytes = nBytes;
    cLayout.m_nDepth = cLayout.m_bGrey ? 3 : nBytes;
    cLayout.m_nWidth = ReadU16(pData + 12);
    cLayout.m_nHeight = ReadU16(pData + 14);
    cLayout.m_uDescriptor = pData[17];
    cLayout.m_nDataOffset = c_nHeaderSize + uint64_t(pData[0]);
    if (cLayout.m_nWidth == 0 || cLayout.m_nHeight == 0)
        return false;
    if (cLayout.m_nWidth > c_nMaxSide || cLayout.m_nHeight > c_nMaxSide)
    {
        ZizReportRefusal("TGA image", "%d x %d pixels exceeds the limit of %d per side", cLayout.m_nWidth,
                         cLayout.m_nHeight, c_nMaxSide);
        return false;
    }
    if (cLayout.m_nDataOffset > nSize)
    {
        ZizReportRefusal("TGA image", "the image identifier runs past the end of the data");
        return false;
    }
    return true;
}

// Counts what the run-length packets hold, so that a truncated stream is refused before
// the image is allocated.
bool CheckRunLengthData(const unsigned char* pData, uint64_t nSize, const STgaLayout& cLayout)
{
    const uint64_t nPixels = uint64_t(cLayout.m_nWidth) * uint64_t(cLayout.m_nHeight);
    uint64_t nFound = 0;
    uint64_t nPos = cLayout.m_nDataOffset;
    while (nFound < nPixels)
    {
        if (nPos >= nSize)
            break;
        const unsigned uPacket = pData[nPos++];
        const uint64_t nCount = (uPacket & 0x80) ? uPacket - 127 : uPacket + 1;
        const uint64_t nStored = (uPacket & 0x80) ? 1 : nCount;
        if (nPos + nStored * cLayout.m_nSourceBytes > nSize)
            break;
        nPos += nStored * cLayout.m_nSourceBytes;
        nFound += nCount;
    }
    if (nFound < nPixels)
    {
        ZizReportRefusal("TGA image", "the run-length data ends after %llu of %llu pixels", (unsigned long long)nFound,
                         (unsigned long long)nPixels);
        return false;
    }
    return true;
}

bool CheckRawData(uint64_t nSize, const STgaLayout& cLayout)
{
    const uint64_t nNeeded = uint64_t(cLayout.m_nWidth) * uint64_t(cLayout.m_nHeight) * cLayout.m_nSourceBytes;
    if (nSize - cLayout.m_nDataOffset < nNeeded)
    {
        ZizReportRefusal("TGA image", "the pixel data is truncated (%llu of %llu bytes)",
                         (unsigned long long)(nSize - cLayout.m_nDataOffset), (unsigned long long)nNeeded);
        return false;
    }
    return true;
}

// Writes one stored pixel as an image pixel: grey bytes become three equal bytes.
inline void PutPixel(unsigned char* pOut, const unsigned char* pIn, const STgaLayout& cLayout)
{
    if (cLayout.m_bGrey)
        pOut[0] = pOut[1] = pOut[2] = pIn[0];
    else
        std::memcpy(pOut, pIn, size_t(cLayout.m_nSourceBytes));
}

void DecodeRaw(const unsigned char* pIn, unsigned char* pOut, const STgaLayout& cLayout)
{
    const size_t nRowPixels = size_t(cLayout.m_nWidth);
    if (!cLayout.m_bGrey)
    {
        std::memcpy(pOut, pIn, nRowPixels * cLayout.m_nHeight * cLayout.m_nDepth);
        return;
    }
#pragma omp parallel for schedule(static)
    for (int y = 0; y < cLayout.m_nHeight; ++y)
        for (size_t x = 0; x < nRowPixels; ++x)
        {
            const size_t nPixel = size_t(y) * nRowPixels + x;
            PutPixel(pOut + nPixel * 3, pIn + nPixel, cLayout);
        }
}

// The packets were checked to fill the image; a final packet that overshoots is cut.
void DecodeRunLength(const unsigned char* pIn, const unsigned char* pEnd, unsigned char* pOut,
                     const STgaLayout& cLayout)
{
    const uint64_t nPixels = uint64_t(cLayout.m_nWidth) * uint64_t(cLayout.m_nHeight);
    uint64_t nPixel = 0;
    while (nPixel < nPixels && pIn < pEnd)
    {
        const unsigned uPacket = *pIn++;
        if (uPacket & 0x80)
        {
            for (unsigned i = 0; i < uPacket - 127 && nPixel < nPixels; ++i, ++nPixel)
                PutPixel(pOut + nPixel * cLayout.m_nDepth, pIn, cLayout);
            pIn += cLayout.m_nSourceBytes;
        }
        else
        {
            for (unsigned i = 0; i <= uPacket && nPixel < nPixels; ++i, ++nPixel, pIn += cLayout.m_nSourceBytes)
                PutPixel(pOut + nPixel * cLayout.m_nDepth, pIn, cLayout);
        }
    }
}

// Turns stored order into bottom row first, left to right.
void Orient(unsigned char* pPixels, const STgaLayout& cLayout)
{
    const int nDepth = cLayout.m_nDepth;
    const size_t nRowBytes = size_t(cLayout.m_nWidth) * nDepth;
    if (cLayout.m_uDescriptor & 0x10)
    {
#pragma omp parallel
        {
            std::vector<unsigned char> vPixel(nDepth);
#pragma omp for schedule(static)
            for (int y = 0; y < cLayout.m_nHeight; ++y)
            {
                unsigned char* pRow = pPixels + y * nRowBytes;
                for (int l = 0, r = cLayout.m_nWidth - 1; l < r; ++l, --r)
                {
                    std::memcpy(vPixel.data(), pRow + l * nDepth, nDepth);
                    std::memcpy(pRow + l * nDepth, pRow + r * nDepth, nDepth);
                    std::memcpy(pRow + r * nDepth, vPixel.data(), nDepth);
                }
            }
        }
    }
    if (cLayout.m_uDescriptor & 0x20)
    {
#pragma omp parallel
        {
            std::vector<unsigned char> vRow(nRowBytes);
#pragma omp for schedule(static)
            for (int y = 0; y < cLayout.m_nHeight / 2; ++y)
            {
                unsigned char* pTop = pPixels + y * nRowBytes;
                unsigned char* pBottom = pPixels + (cLayout.m_nHeight - 1 - y) * nRowBytes;
                std::memcpy(vRow.data(), pTop, nRowBytes);
                std::memcpy(pTop, pBottom, nRowBytes);
                std::memcpy(pBottom, vRow.data(), nRowBytes);
            }
        }
    }
}

} // namespace

bool ZizImageDef::LoadTGA(const void* pData, unsigned nSize)
{
    const unsigned char* pBytes = static_cast<const unsigned char*>(pData);
    if (!pBytes)
        return false;
    STgaLayout cLayout;
    if (!ReadHeader(pBytes, nSize, cLayout))
        return false;
    if (cLayout.m_bRunLength ? !CheckRunLengthData(pBytes, nSize, cLayout) : !CheckRawData(nSize, cLayout))
        return false;

    if (!m_pPixels || m_nWidth != cLayout.m_nWidth || m_nHeight != cLayout.m_nHeight || m_nDepth != cLayout.m_nDepth)
        NewImage(cLayout.m_nWidth, cLayout.m_nHeight, cLayout.m_nDepth);

    const unsigned char* pIn = pBytes + cLayout.m_nDataOffset;
    if (cLayout.m_bRunLength)
        DecodeRunLength(pIn, pBytes + nSize, m_pPixels, cLayout);
    else
        DecodeRaw(pIn, m_pPixels, cLayout);
    Orient(m_pPixels, cLayout);
    return true;
}
