#include "ziz/gl/ZizOpenGL.h"

#include "tests/support/DDSFile.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ziz/gl/CKvoDDS.h"

#include <QTemporaryDir>

#include <squish.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<unsigned char>;

constexpr uint32_t c_uAlphaPixels = 0x1, c_uFourCC = 0x4, c_uLuminance = 0x20000;

Bytes Counting(size_t nBytes)
{
    Bytes v(nBytes);
    for (size_t i = 0; i < nBytes; ++i)
        v[i] = static_cast<unsigned char>(i * 7 + 3);
    return v;
}

// A DXT5 alpha index block whose pixel rows hold the given index in all four pixels.
void PutDXT5AlphaRows(unsigned char* pBlock, const int aRows[4])
{
    uint64_t uBits = 0;
    for (int r = 0; r < 4; ++r)
        for (int x = 0; x < 4; ++x)
            uBits |= uint64_t(aRows[r]) << (12 * r + 3 * x);
    for (int i = 0; i < 6; ++i)
        pBlock[2 + i] = (uBits >> (8 * i)) & 0xff;
}

// A compressed level of w x h pixels in which every pixel row has its own colour and alpha
// (DXT1 keeps alpha opaque).
Bytes CompressedRows(int w, int h, int nFlags = squish::kDxt1)
{
    Bytes vPixels(size_t(4 * w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            unsigned char* p = vPixels.data() + 4 * (y * w + x);
            p[0] = static_cast<unsigned char>(y * 37);
            p[1] = static_cast<unsigned char>(255 - y * 11);
            p[2] = static_cast<unsigned char>(y * 91 + x);
            p[3] = nFlags == squish::kDxt1 ? 255 : static_cast<unsigned char>(255 - y * 40);
        }
    Bytes vBlocks(size_t(squish::GetStorageRequirements(w, h, nFlags)));
    squish::CompressImage(vPixels.data(), w, h, vBlocks.data(), nFlags);
    return vBlocks;
}

// The RGBA pixel rows a compressed level decodes to, top row first.
std::vector<Bytes> DecodedRows(const Bytes& vBlocks, int w, int h, int nFlags = squish::kDxt1)
{
    Bytes vPixels(size_t(4 * w * h));
    squish::DecompressImage(vPixels.data(), w, h, vBlocks.data(), nFlags);
    std::vector<Bytes> vRows;
    for (int y = 0; y < h; ++y)
        vRows.emplace_back(vPixels.begin() + 4 * w * y, vPixels.begin() + 4 * w * (y + 1));
    return vRows;
}

class CKvoDDSTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
    }

    GLuint Load(Bytes vData, bool bFlip = true)
    {
        return CKvoDDS::LoadFromData(vData.data(), int(vData.size()), GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, m_uWidth,
                                     m_uHeight, bFlip);
    }

    static GLint LevelParameter(int nLevel, GLenum eName)
    {
        GLint n = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, nLevel, eName, &n);
        return n;
    }

    static Bytes ReadCompressed(int nLevel)
    {
        Bytes v(size_t(LevelParameter(nLevel, GL_TEXTURE_COMPRESSED_IMAGE_SIZE)));
        glGetCompressedTexImage(GL_TEXTURE_2D, nLevel, v.data());
        return v;
    }

    GLTestContext m_cContext;
    unsigned short m_uWidth = 0;
    unsigned short m_uHeight = 0;
};

} // namespace

TEST_F(CKvoDDSTest, DXT1MipChainUploadsEveryLevelCompressed)
{
    const size_t aSizes[] = {32768, 8192, 2048, 512, 128, 32, 8, 8, 8};
    Bytes vLevels;
    for (size_t n : aSizes)
        vLevels.resize(vLevels.size() + n, 0x55);
    const GLuint uTexture = Load(MakeDDS(256, 256, 9, c_uFourCC, "DXT1", vLevels));
    ASSERT_NE(uTexture, 0u);
    EXPECT_EQ(m_uWidth, 256);
    EXPECT_EQ(m_uHeight, 256);
    for (int nLevel = 0; nLevel < 9; ++nLevel)
    {
        EXPECT_EQ(LevelParameter(nLevel, GL_TEXTURE_COMPRESSED), GL_TRUE) << nLevel;
        EXPECT_EQ(LevelParameter(nLevel, GL_TEXTURE_INTERNAL_FORMAT), GL_COMPRESSED_RGBA_S3TC_DXT1_EXT);
        EXPECT_EQ(LevelParameter(nLevel, GL_TEXTURE_COMPRESSED_IMAGE_SIZE), GLint(aSizes[nLevel])) << nLevel;
    }
    GLint nMinFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &nMinFilter);
    EXPECT_EQ(nMinFilter, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glDeleteTextures(1, &uTexture);
}

TEST_F(CKvoDDSTest, DXT1FlipExchangesBlockRowsAndReversesIndexRows)
{
    // 8 x 8: two block rows of two blocks each.
    const Bytes vStored = Counting(32);
    const GLuint uTexture = Load(MakeDDS(8, 8, 1, c_uFourCC, "DXT1", vStored));
    ASSERT_NE(uTexture, 0u);
    Bytes vExpected;
    for (int nBlock : {2, 3, 0, 1})
    {
        const unsigned char* p = vStored.data() + 8 * nBlock;
        vExpected.insert(vExpected.end(), {p[0], p[1], p[2], p[3], p[7], p[6], p[5], p[4]});
    }
    EXPECT_EQ(ReadCompressed(0), vExpected);

    // Without flipping the blocks reach the card as stored.
    const GLuint uPlain = Load(MakeDDS(8, 8, 1, c_uFourCC, "DXT1", vStored), false);
    EXPECT_EQ(ReadCompressed(0), vStored);
    glDeleteTextures(1, &uTexture);
    glDeleteTextures(1, &uPlain);
}

TEST_F(CKvoDDSTest, DXT5FlipReversesAlphaIndexRowsAndOneLevelUsesLinearFilters)
{
    Bytes vStored = Counting(64); // 8 x 8: four blocks of 16 bytes
    const int aRows[4] = {0, 1, 2, 3};
    for (int b = 0; b < 4; ++b)
        PutDXT5AlphaRows(vStored.data() + 16 * b, aRows);
    const GLuint uTexture = Load(MakeDDS(8, 8, 0, c_uFourCC, "DXT5", vStored));
    ASSERT_NE(uTexture, 0u);
    const Bytes vRead = ReadCompressed(0);
    ASSERT_EQ(vRead.size(), 64u);

    const int aFlipped[4] = {3, 2, 1, 0};
    for (int nBlock = 0; nBlock < 4; ++nBlock)
    {
        const int nSource = (nBlock + 2) % 4; // block rows exchanged
        const unsigned char* pSource = vStored.data() + 16 * nSource;
        Bytes vBlock(pSource, pSource + 16);
        PutDXT5AlphaRows(vBlock.data(), aFlipped);
        std::swap(vBlock[12], vBlock[15]);
        std::swap(vBlock[13], vBlock[14]);
        EXPECT_EQ(Bytes(vRead.begin() + 16 * nBlock, vRead.begin() + 16 * nBlock + 16), vBlock) << nBlock;
    }
    GLint nMin = 0, nMag = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &nMin);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &nMag);
    EXPECT_EQ(nMin, GL_LINEAR);
    EXPECT_EQ(nMag, GL_LINEAR);
    glDeleteTextures(1, &uTexture);
}

TEST_F(CKvoDDSTest, SingleBlockRowsAndPartialColumnsAreFlippedToo)
{
    // 4 x 4 DXT3: one block, flipped inside.
    const Bytes vBlock = Counting(16);
    GLuint uTexture = Load(MakeDDS(4, 4, 1, c_uFourCC, "DXT3", vBlock));
    ASSERT_NE(uTexture, 0u);
    const Bytes vExpected = {vBlock[6],  vBlock[7],  vBlock[4],  vBlock[5], vBlock[2],  vBlock[3],
                             vBlock[0],  vBlock[1],  vBlock[8],  vBlock[9], vBlock[10], vBlock[11],
                             vBlock[15], vBlock[14], vBlock[13], vBlock[12]};
    EXPECT_EQ(ReadCompressed(0), vExpected);
    glDeleteTextures(1, &uTexture);

    // 6 x 8 DXT1 has two blocks per block row, the second one partial.
    const Bytes vStored = Counting(32);
    uTexture = Load(MakeDDS(6, 8, 1, c_uFourCC, "DXT1", vStored));
    ASSERT_NE(uTexture, 0u);
    const Bytes vRead = ReadCompressed(0);
    ASSERT_EQ(vRead.size(), 32u);
    for (int nBlock = 0; nBlock < 4; ++nBlock)
        EXPECT_EQ(vRead[8 * nBlock], vStored[8 * ((nBlock + 2) % 4)]) << nBlock;
    glDeleteTextures(1, &uTexture);
}

TEST_F(CKvoDDSTest, PlainLevelsUseTheFlagsForTheirPixelSize)
{
    struct SCase
    {
        uint32_t m_uFlags;
        GLenum m_eFormat;
        int m_nBytes;
    };
    const SCase aCases[] = {
        {0, GL_BGR, 3},
        {c_uAlphaPixels, GL_BGRA, 4},
        {c_uLuminance, GL_LUMINANCE, 1},
        {c_uLuminance | c_uAlphaPixels, GL_LUMINANCE_ALPHA, 2},
    };
    for (const SCase& cCase : aCases)
    {
        // 2 x 3 pixels; the read-back is the stored rows in reverse order.
        const int nRow = 2 * cCase.m_nBytes;
        const Bytes vStored = Counting(size_t(3 * nRow));
        const GLuint uTexture = Load(MakeDDS(2, 3, 1, cCase.m_uFlags, nullptr, vStored));
        ASSERT_NE(uTexture, 0u) << cCase.m_nBytes;
        EXPECT_EQ(LevelParameter(0, GL_TEXTURE_COMPRESSED), GL_FALSE);
        Bytes vRead(vStored.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glGetTexImage(GL_TEXTURE_2D, 0, cCase.m_eFormat, GL_UNSIGNED_BYTE, vRead.data());
        Bytes vExpected;
        for (int r = 2; r >= 0; --r)
            vExpected.insert(vExpected.end(), vStored.begin() + r * nRow, vStored.begin() + (r + 1) * nRow);
        EXPECT_EQ(vRead, vExpected) << cCase.m_nBytes;
        glDeleteTextures(1, &uTexture);
    }
}

TEST_F(CKvoDDSTest, BadOrUnsupportedDataIsRefused)
{
    const Bytes vBlocks = Counting(32);
    const Bytes vValid = MakeDDS(8, 8, 1, c_uFourCC, "DXT1", vBlocks);
    const Bytes vShortLastLevel = MakeDDS(8, 8, 2, c_uFourCC, "DXT1", Counting(32 + 7));
    struct SCase
    {
        const char* m_pName;
        Bytes m_vData;
    };
    const SCase aCases[] = {
        {"exactly 124 bytes", Bytes(vValid.begin(), vValid.begin() + 124)},
        {"last level one byte short", vShortLastLevel},
        {"wrong magic",
         [&]
         {
             Bytes v = vValid;
             v[3] = 'X';
             return v;
         }()},
        {"DXT2", MakeDDS(8, 8, 1, c_uFourCC, "DXT2", vBlocks)},
        {"ATI2", MakeDDS(8, 8, 1, c_uFourCC, "ATI2", vBlocks)},
        {"cube map", MakeDDS(8, 8, 1, c_uFourCC, "DXT1", vBlocks, 0x200)},
        {"lying size", MakeDDS(0xffffffffu, 0xffffffffu, 1, c_uFourCC, "DXT1", vBlocks)},
        {"size beyond the texture limit", MakeDDS(1u << 20, 4, 1, c_uFourCC, "DXT1", vBlocks)},
        {"plain level overflowing 32 bits", MakeDDS(65535, 65535, 1, c_uAlphaPixels, nullptr, vBlocks)},
        {"no pixels", MakeDDS(0, 0, 1, c_uFourCC, "DXT1", vBlocks)},
        {"endless mipmap count", MakeDDS(8, 8, 0xffffffffu, c_uFourCC, "DXT1", vBlocks)},
    };
    TestSysApp::Get().TakeConsole();
    for (const SCase& cCase : aCases)
        EXPECT_EQ(Load(cCase.m_vData), 0u) << cCase.m_pName;
    // Headers that lie about the data are named; formats the loader leaves to others are not.
    const std::string strConsole = TestSysApp::Get().TakeConsole();
    EXPECT_NE(strConsole.find("<warning> DDS texture refused: level 1 runs past the end of the data.\n"),
              std::string::npos)
        << strConsole;
    EXPECT_EQ(std::count(strConsole.begin(), strConsole.end(), '\n'), 6) << strConsole;
    unsigned short uWidth = 1, uHeight = 1;
    EXPECT_EQ(CKvoDDS::LoadFromData(nullptr, 1000, GL_LINEAR, GL_LINEAR, uWidth, uHeight, true), 0u);
    EXPECT_EQ(uWidth, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(CKvoDDSTest, FilesAreReadWhole)
{
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("leaf.dds").toStdString();
    const Bytes vFile = MakeDDS(8, 8, 1, c_uFourCC, "DXT1", Counting(32));
    std::ofstream(strPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(vFile.data()), std::streamsize(vFile.size()));

    const GLuint uTexture = CKvoDDS::LoadFromFile(strPath, GL_LINEAR, GL_LINEAR, m_uWidth, m_uHeight, true);
    EXPECT_NE(uTexture, 0u);
    EXPECT_EQ(m_uWidth, 8);
    glDeleteTextures(1, &uTexture);
    EXPECT_EQ(CKvoDDS::LoadFromFile(cDir.filePath("missing.dds").toStdString(), GL_LINEAR, GL_LINEAR, m_uWidth,
                                    m_uHeight, true),
              0u);
    EXPECT_EQ(CKvoDDS::LoadFromFile("", GL_LINEAR, GL_LINEAR, m_uWidth, m_uHeight, true), 0u);
}

TEST_F(CKvoDDSTest, CompressedLevelsFlipTheirExactPixelRowsOrStayAsStored)
{
    struct SCase
    {
        const char* m_pFourCC;
        int m_nFlags;
        int m_nHeight;
        bool m_bFlipped; // else the rows reach the card in stored order
    };
    // Rows can only move as whole blocks or inside one block: a height of 5 or more that is not a
    // multiple of 4 would move padding rows into the picture.
    const SCase aCases[] = {
        {"DXT1", squish::kDxt1, 1, true},  {"DXT1", squish::kDxt1, 2, true},  {"DXT1", squish::kDxt1, 3, true},
        {"DXT1", squish::kDxt1, 4, true},  {"DXT1", squish::kDxt1, 5, false}, {"DXT1", squish::kDxt1, 6, false},
        {"DXT1", squish::kDxt1, 8, true},  {"DXT1", squish::kDxt1, 12, true}, {"DXT1", squish::kDxt1, 50, false},
        {"DXT3", squish::kDxt3, 3, true},  {"DXT3", squish::kDxt3, 6, false}, {"DXT3", squish::kDxt3, 8, true},
        {"DXT5", squish::kDxt5, 2, true},  {"DXT5", squish::kDxt5, 3, true},  {"DXT5", squish::kDxt5, 6, false},
        {"DXT5", squish::kDxt5, 12, true},
    };
    for (const SCase& s : aCases)
    {
        const int w = 8, h = s.m_nHeight;
        const Bytes vStored = CompressedRows(w, h, s.m_nFlags);
        const GLuint uTexture = Load(MakeDDS(w, h, 1, c_uFourCC, s.m_pFourCC, vStored));
        ASSERT_NE(uTexture, 0u) << h;
        std::vector<Bytes> vExpected = DecodedRows(vStored, w, h, s.m_nFlags);
        if (s.m_bFlipped)
            std::reverse(vExpected.begin(), vExpected.end());
        const std::vector<Bytes> vRead = DecodedRows(ReadCompressed(0), w, h, s.m_nFlags);
        for (int y = 0; y < h; ++y)
            EXPECT_TRUE(vRead[size_t(y)] == vExpected[size_t(y)]) << s.m_pFourCC << " height " << h << ", row " << y;
        glDeleteTextures(1, &uTexture);
    }
}

TEST_F(CKvoDDSTest, OneLevelThatCannotFlipKeepsTheWholeMipChainAsStored)
{
    // Levels 50, 25 and 12 pixels high: the third alone could flip, which would turn it against the others.
    const int aHeights[] = {50, 25, 12};
    Bytes vData;
    std::vector<Bytes> vLevels;
    for (int h : aHeights)
    {
        vLevels.push_back(CompressedRows(8 >> vLevels.size(), h));
        vData.insert(vData.end(), vLevels.back().begin(), vLevels.back().end());
    }
    TestSysApp::Get().TakeConsole();
    const GLuint uTexture = Load(MakeDDS(8, 50, 3, c_uFourCC, "DXT1", vData));
    ASSERT_NE(uTexture, 0u);
    for (int nLevel = 0; nLevel < 3; ++nLevel)
        EXPECT_EQ(ReadCompressed(nLevel), vLevels[size_t(nLevel)]) << nLevel;
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("50 pixels high"), std::string::npos);
    glDeleteTextures(1, &uTexture);
}
