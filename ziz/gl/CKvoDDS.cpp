#include "ziz/gl/ZizOpenGL.h"

#include "ziz/core/ZizRefusal.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/CKvoDDS.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

constexpr int c_nHeaderEnd = 128;
constexpr uint32_t c_uAlphaPixels = 0x1;
constexpr uint32_t c_uFourCC = 0x4;
constexpr uint32_t c_uLuminance = 0x20000;
constexpr uint32_t c_uCubeMap = 0x200;

struct SDXTColBlock
{
    uint16_t m_uColor0;
    uint16_t m_uColor1;
    unsigned char m_aRows[4];
};

struct SFormat
{
    GLenum m_eFormat = 0;
    int m_nBlockBytes = 0; // 8 or 16 for compressed formats, else 0
    int m_nPixelBytes = 0; // 1 to 4 for plain formats
};

uint32_t ReadU32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool ChooseFormat(const unsigned char* pData, SFormat& cFormat)
{
    const uint32_t uFlags = ReadU32(pData + 80);
    if (uFlags & c_uFourCC)
    {
        const unsigned char* pCode = pData + 84;
        if (std::memcmp(pCode, "DXT1", 4) == 0)
            cFormat = {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8, 0};
        else if (std::memcmp(pCode, "DXT3", 4) == 0)
            cFormat = {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16, 0};
        else if (std::memcmp(pCode, "DXT5", 4) == 0)
            cFormat = {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16, 0};
        else
            return false;
    }
    else if ((uFlags & c_uLuminance) && (uFlags & c_uAlphaPixels))
        cFormat = {GL_LUMINANCE_ALPHA, 0, 2};
    else if (uFlags & c_uLuminance)
        cFormat = {GL_LUMINANCE, 0, 1};
    else if (uFlags & c_uAlphaPixels)
        cFormat = {GL_BGRA, 0, 4};
    else
        cFormat = {GL_BGR, 0, 3};
    return true;
}

uint64_t BlocksAcross(uint64_t nPixels)
{
    return std::max<uint64_t>(1, (nPixels + 3) / 4);
}

uint64_t LevelSize(const SFormat& cFormat, uint64_t w, uint64_t h)
{
    if (cFormat.m_nBlockBytes)
        return BlocksAcross(w) * BlocksAcross(h) * cFormat.m_nBlockBytes;
    return w * h * cFormat.m_nPixelBytes;
}

// Reverses the four index rows of each 8-byte colour block.
void FlipColourBlock(unsigned char* pBlock)
{
    SDXTColBlock* p = reinterpret_cast<SDXTColBlock*>(pBlock);
    std::swap(p->m_aRows[0], p->m_aRows[3]);
    std::swap(p->m_aRows[1], p->m_aRows[2]);
}

void FlipDXT1Block(unsigned char* pBlocks, uint64_t nBlocks)
{
    for (uint64_t i = 0; i < nBlocks; ++i)
        FlipColourBlock(pBlocks + 8 * i);
}

void FlipDXT3Block(unsigned char* pBlocks, uint64_t nBlocks)
{
    for (uint64_t i = 0; i < nBlocks; ++i)
    {
        uint16_t* pAlpha = reinterpret_cast<uint16_t*>(pBlocks + 16 * i);
        std::swap(pAlpha[0], pAlpha[3]);
        std::swap(pAlpha[1], pAlpha[2]);
        FlipColourBlock(pBlocks + 16 * i + 8);
    }
}

uint32_t Read24(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}

void Write24(unsigned char* p, uint32_t u)
{
    p[0] = u & 0xff;
    p[1] = (u >> 8) & 0xff;
    p[2] = (u >> 16) & 0xff;
}

void FlipDXT5Block(unsigned char* pBlocks, uint64_t nBlocks)
{
    for (uint64_t i = 0; i < nBlocks; ++i)
    {
        unsigned char* pBlock = pBlocks + 16 * i;
        const uint32_t uRows01 = Read24(pBlock + 2);
        const uint32_t uRows23 = Read24(pBlock + 5);
        Write24(pBlock + 2, (uRows23 >> 12) | ((uRows23 & 0xFFF) << 12));
        Write24(pBlock + 5, (uRows01 >> 12) | ((uRows01 & 0xFFF) << 12));
        FlipColourBlock(pBlock + 8);
    }
}

void FlipBlocks(const SFormat& cFormat, unsigned char* pBlocks, uint64_t nBlocks)
{
    if (cFormat.m_eFormat == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT)
        FlipDXT1Block(pBlocks, nBlocks);
    else if (cFormat.m_eFormat == GL_COMPRESSED_RGBA_S3TC_DXT3_EXT)
        FlipDXT3Block(pBlocks, nBlocks);
    else
        FlipDXT5Block(pBlocks, nBlocks);
}

uint64_t Read48(const unsigned char* p)
{
    return uint64_t(Read24(p)) | uint64_t(Read24(p + 3)) << 24;
}

// Exchanges pixel rows a and b inside one block, alpha included.
void SwapRowsInBlock(const SFormat& cFormat, unsigned char* pBlock, int a, int b)
{
    unsigned char* pColour = pBlock + cFormat.m_nBlockBytes - 8;
    std::swap(pColour[4 + a], pColour[4 + b]);
    if (cFormat.m_eFormat == GL_COMPRESSED_RGBA_S3TC_DXT3_EXT)
        std::swap(reinterpret_cast<uint16_t*>(pBlock)[a], reinterpret_cast<uint16_t*>(pBlock)[b]);
    else if (cFormat.m_eFormat == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT)
    {
        uint64_t uIndices = Read48(pBlock + 2);
        const uint64_t uRowA = (uIndices >> (12 * a)) & 0xFFF;
        const uint64_t uRowB = (uIndices >> (12 * b)) & 0xFFF;
        uIndices &= ~((uint64_t(0xFFF) << (12 * a)) | (uint64_t(0xFFF) << (12 * b)));
        uIndices |= uRowA << (12 * b) | uRowB << (12 * a);
        Write24(pBlock + 2, uint32_t(uIndices & 0xFFFFFF));
        Write24(pBlock + 5, uint32_t(uIndices >> 24));
    }
}

// Reverses the first nRows pixel rows of every block of a level less than four pixels high;
// the padding rows below them stay where they are.
void FlipRowsInsideBlocks(const SFormat& cFormat, unsigned char* pBlocks, uint64_t nBlocks, int nRows)
{
    for (uint64_t i = 0; i < nBlocks; ++i)
        for (int r = 0; r < nRows / 2; ++r)
            SwapRowsInBlock(cFormat, pBlocks + cFormat.m_nBlockBytes * i, r, nRows - 1 - r);
}

// Compressed rows move only inside a block or with their whole block row, so a level flips
// exactly only when it is less than one block high or a whole number of blocks high.
bool FlipsExactly(const SFormat& cFormat, uint64_t h)
{
    return !cFormat.m_nBlockBytes || h < 4 || h % 4 == 0;
}

// The height of the first level of the chain that cannot be flipped exactly, or 0.
uint64_t FirstUnflippableHeight(const SFormat& cFormat, uint64_t h, uint64_t nLevels)
{
    // Past the first one-pixel level every level is one pixel high, however many the header claims.
    for (uint64_t nLevel = 0; nLevel < nLevels && h > 1; ++nLevel, h /= 2)
        if (!FlipsExactly(cFormat, h))
            return h;
    return 0;
}

void FlipRows(unsigned char* pData, uint64_t nRows, uint64_t nRowBytes)
{
    std::vector<unsigned char> vRow(nRowBytes);
    for (uint64_t i = 0; i < nRows / 2; ++i)
    {
        unsigned char* pTop = pData + i * nRowBytes;
        unsigned char* pBottom = pData + (nRows - 1 - i) * nRowBytes;
        std::memcpy(vRow.data(), pTop, nRowBytes);
        std::memcpy(pTop, pBottom, nRowBytes);
        std::memcpy(pBottom, vRow.data(), nRowBytes);
    }
}

// Turns a level upside down; compressed levels only where FlipsExactly allows it. Block rows are
// exchanged with the rows inside each block reversed, a middle block row and a partial block
// column included.
void FlipLevel(const SFormat& cFormat, unsigned char* pData, uint64_t w, uint64_t h)
{
    if (!cFormat.m_nBlockBytes)
    {
        FlipRows(pData, h, w * cFormat.m_nPixelBytes);
        return;
    }
    const uint64_t nBlocksX = BlocksAcross(w);
    const uint64_t nBlocksY = BlocksAcross(h);
    if (h < 4)
    {
        FlipRowsInsideBlocks(cFormat, pData, nBlocksX, int(h));
        return;
    }
    FlipBlocks(cFormat, pData, nBlocksX * nBlocksY);
    FlipRows(pData, nBlocksY, nBlocksX * cFormat.m_nBlockBytes);
}

GLint MaxTextureSize()
{
    GLint nMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &nMax);
    return nMax > 0 ? nMax : 65535;
}

void SetUpTexture(GLuint uTexture, unsigned uMinFilter, unsigned uMagFilter)
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, uTexture);
    glPixelStorei(GL_UNPACK_LSB_FIRST, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(uMinFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(uMagFilter));
}

} // namespace

unsigned int CKvoDDS::LoadFromFile(const std::string& strPath, unsigned uMinFilter, unsigned uMagFilter,
                                   unsigned short& uWidth, unsigned short& uHeight, bool bFlip)
{
    if (strPath.empty())
        return 0;
    FILE* pFile = std::fopen(strPath.c_str(), "rb");
    if (!pFile)
        return 0;
    GLuint uTexture = 0;
    if (std::fseek(pFile, 0, SEEK_END) == 0)
    {
        const long nSize = std::ftell(pFile);
        std::rewind(pFile);
        if (nSize > 0x7fffffffL)
            ZizReportRefusal("DDS texture", "the file is too large (%llu bytes)", (unsigned long long)nSize);
        else if (nSize > 0)
        {
            std::vector<unsigned char> vData(static_cast<size_t>(nSize));
            if (std::fread(vData.data(), 1, vData.size(), pFile) == vData.size())
                uTexture = LoadFromData(vData.data(), int(nSize), uMinFilter, uMagFilter, uWidth, uHeight, bFlip);
        }
    }
    std::fclose(pFile);
    return uTexture;
}

unsigned int CKvoDDS::LoadFromData(unsigned char* pData, int nSize, unsigned uMinFilter, unsigned uMagFilter,
                                   unsigned short& uWidth, unsigned short& uHeight, bool bFlip)
{
    uWidth = uHeight = 0;
    if (!GLEW_ARB_texture_compression)
        return 0;
    if (!pData || nSize <= 124 || std::memcmp(pData, "DDS ", 4) != 0 || (ReadU32(pData + 112) & c_uCubeMap))
        return 0;
    SFormat cFormat;
    if (!ChooseFormat(pData, cFormat))
        return 0;

    const uint64_t nHeight = ReadU32(pData + 12);
    const uint64_t nWidth = ReadU32(pData + 16);
    const uint32_t uMipMaps = ReadU32(pData + 28);
    const uint64_t nMaxSide = uint64_t(std::min<GLint>(MaxTextureSize(), 65535));
    if (nWidth == 0 || nHeight == 0 || nWidth > nMaxSide || nHeight > nMaxSide)
    {
        ZizReportRefusal("DDS texture", "%llu x %llu pixels is empty or has a side larger than %llu",
                         (unsigned long long)nWidth, (unsigned long long)nHeight, (unsigned long long)nMaxSide);
        return 0;
    }

    GLuint uTexture = 0;
    glGenTextures(1, &uTexture);
    if (uMipMaps >= 1)
        SetUpTexture(uTexture, uMinFilter, uMagFilter);
    else
        SetUpTexture(uTexture, GL_LINEAR, GL_LINEAR);
    uWidth = static_cast<unsigned short>(nWidth);
    uHeight = static_cast<unsigned short>(nHeight);

    const uint64_t nLevels = std::max<uint32_t>(uMipMaps, 1);
    const uint64_t nUnflippable = bFlip ? FirstUnflippableHeight(cFormat, nHeight, nLevels) : 0;
    if (nUnflippable != 0)
    {
        // Flipping the other levels alone would turn them against this one as the view moves
        // through the chain, so the whole texture keeps its stored orientation.
        ZizPrintToConsole("<warning> DDS texture: a compressed level %llu pixels high cannot be turned over without "
                          "decoding; the texture is used as stored.\n",
                          (unsigned long long)nUnflippable);
        bFlip = false;
    }
    uint64_t nOffset = c_nHeaderEnd;
    uint64_t w = nWidth, h = nHeight;
    for (uint64_t nLevel = 0; nLevel < nLevels; ++nLevel)
    {
        const uint64_t nLevelSize = LevelSize(cFormat, w, h);
        if (nOffset + nLevelSize > uint64_t(nSize))
        {
            ZizReportRefusal("DDS texture", "level %llu runs past the end of the data", (unsigned long long)nLevel);
            glDeleteTextures(1, &uTexture);
            return 0;
        }
        unsigned char* pLevel = pData + nOffset;
        if (bFlip)
            FlipLevel(cFormat, pLevel, w, h);
        if (cFormat.m_nBlockBytes)
            glCompressedTexImage2D(GL_TEXTURE_2D, GLint(nLevel), cFormat.m_eFormat, GLsizei(w), GLsizei(h), 0,
                                   GLsizei(nLevelSize), pLevel);
        else
        {
            // Uploads use the unpack state; the pack row length is left for read-backs.
            glTexImage2D(GL_TEXTURE_2D, GLint(nLevel), cFormat.m_nPixelBytes, GLsizei(w), GLsizei(h), 0,
                         cFormat.m_eFormat, GL_UNSIGNED_BYTE, pLevel);
        }
        nOffset += nLevelSize;
        w = std::max<uint64_t>(w / 2, 1);
        h = std::max<uint64_t>(h / 2, 1);
    }
    return uTexture;
}
