#include "ziz/image/ZizImage.h"

#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<unsigned char>;

std::string Fixture(const std::string& strName)
{
    return std::string(VERDELUNE_TEST_DATA_DIR) + "/images/" + strName;
}

Bytes ReadFile(const std::string& strPath)
{
    std::ifstream cFile(strPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(cFile), std::istreambuf_iterator<char>());
}

Bytes Pixels(const ZizImage& cImage)
{
    const unsigned char* p = cImage.GetRawData();
    return Bytes(p, p + size_t(cImage.GetWidth()) * cImage.GetHeight() * cImage.GetDepth());
}

// The 3 x 2 reference picture of the fixtures, bottom row first, B, G, R, A.
const Bytes c_vPictureBGRA = {
    255, 255, 255, 255, 0, 0,   0, 255, 30,  20, 10, 200, // bottom: white, black, (10, 20, 30)
    0,   0,   255, 255, 0, 255, 0, 128, 255, 0,  0,  0,   // top: red, green, blue
};

Bytes WithAlpha(Bytes v, unsigned char uAlpha)
{
    for (size_t i = 3; i < v.size(); i += 4)
        v[i] = uAlpha;
    return v;
}

Bytes WithoutAlpha(const Bytes& v)
{
    Bytes vOut;
    for (size_t i = 0; i < v.size(); i += 4)
        vOut.insert(vOut.end(), v.begin() + i, v.begin() + i + 3);
    return vOut;
}

} // namespace

TEST(ZizImage, FilesWrittenByAnIndependentToolLoadBottomUpAsBGRA)
{
    struct SCase
    {
        const char* m_pFile;
        Bytes m_vExpected;
    };
    const SCase aCases[] = {
        {"rgb24.bmp", WithAlpha(c_vPictureBGRA, 255)},
        {"opaque.png", WithAlpha(c_vPictureBGRA, 255)},
        {"rgba.png", c_vPictureBGRA},
        {"rgb24.tga", WithAlpha(c_vPictureBGRA, 255)},
        {"rgba32_topdown.tga", c_vPictureBGRA},
        // Run-length files, decoded here by the image library: packets 0x81 A, 0x01 B C, 0x83 D.
        {"rle24.tga", {1, 2, 3, 255, 1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 200, 100, 50, 255, 200, 100, 50, 255,
                       200, 100, 50, 255, 200, 100, 50, 255}},
        {"grey_rle_mirrored.tga", {60, 60, 60, 255, 60, 60, 60, 255, 60, 60, 60, 255, 30, 30, 30, 255, 20, 20, 20,
                                   255, 10, 10, 10, 255}},
        // 16-bit grey 65535, 0, 32768.
        {"grey16.pgm", {255, 255, 255, 255, 0, 0, 0, 255, 127, 127, 127, 255}},
        // Floats (2, -1, 0.5) and (0.25, 1, 0): saturated, clamped and truncated.
        {"float.pfm", {127, 0, 255, 255, 0, 255, 63, 255}},
    };
    for (const SCase& cCase : aCases)
    {
        ZizImage cImage;
        ASSERT_TRUE(cImage.LoadFromFile(Fixture(cCase.m_pFile))) << cCase.m_pFile;
        EXPECT_TRUE(cImage.IsValid());
        EXPECT_EQ(cImage.GetDepth(), 4) << cCase.m_pFile;
        EXPECT_EQ(Pixels(cImage), cCase.m_vExpected) << cCase.m_pFile;
    }
}

TEST(ZizImage, MissingOrUnknownFilesLeaveTheImageEmpty)
{
    ZizImage cImage;
    cImage.NewImage(2, 2, 4);
    EXPECT_FALSE(cImage.LoadFromFile(Fixture("does-not-exist.png")));
    EXPECT_FALSE(cImage.IsValid());
    EXPECT_EQ(cImage.GetWidth(), 0);
    EXPECT_FALSE(cImage.LoadFromFile(Fixture("make_images.py")));
    EXPECT_EQ(cImage.GetRawData(), nullptr);
}

TEST(ZizImage, TGADecodesRawRunLengthGreyAndMirroredData)
{
    struct SCase
    {
        const char* m_pFile;
        int m_nWidth, m_nHeight, m_nDepth;
        Bytes m_vExpected;
    };
    const SCase aCases[] = {
        {"rgb24.tga", 3, 2, 3, WithoutAlpha(c_vPictureBGRA)},
        {"rgba32_topdown.tga", 3, 2, 4, c_vPictureBGRA},
        // Packets 0x81 A, 0x01 B C, 0x83 D.
        {"rle24.tga", 4, 2, 3, {1,   2,   3,  1,   2,   3,  4,   5,   6,  7,   8,   9,
                                200, 100, 50, 200, 100, 50, 200, 100, 50, 200, 100, 50}},
        // Stored top row first and right to left.
        {"grey_rle_mirrored.tga", 3, 2, 3, {60, 60, 60, 60, 60, 60, 60, 60, 60, 30, 30, 30, 20, 20, 20, 10, 10, 10}},
    };
    for (const SCase& cCase : aCases)
    {
        const Bytes vFile = ReadFile(Fixture(cCase.m_pFile));
        ZizImage cImage;
        ASSERT_TRUE(cImage.m_pDef->LoadTGA(vFile.data(), unsigned(vFile.size()))) << cCase.m_pFile;
        EXPECT_EQ(cImage.GetWidth(), cCase.m_nWidth);
        EXPECT_EQ(cImage.GetHeight(), cCase.m_nHeight);
        EXPECT_EQ(cImage.GetDepth(), cCase.m_nDepth);
        EXPECT_EQ(Pixels(cImage), cCase.m_vExpected) << cCase.m_pFile;
    }
}

TEST(ZizImage, TGAReusesABlockOfTheSameShape)
{
    const Bytes vFile = ReadFile(Fixture("rgb24.tga"));
    ZizImage cImage;
    cImage.NewImage(3, 2, 3);
    unsigned char* pBlock = cImage.GetRawData();
    ASSERT_TRUE(cImage.m_pDef->LoadTGA(vFile.data(), unsigned(vFile.size())));
    EXPECT_EQ(cImage.GetRawData(), pBlock);
}

TEST(ZizImage, BadTGADataIsRefusedWithoutTouchingMemoryOutside)
{
    const Bytes vRaw = ReadFile(Fixture("rgb24.tga"));
    const Bytes vRle = ReadFile(Fixture("rle24.tga"));
    ASSERT_FALSE(vRaw.empty());
    ASSERT_FALSE(vRle.empty());

    auto Patched = [](Bytes v, size_t nOffset, std::initializer_list<unsigned char> lBytes)
    {
        for (unsigned char u : lBytes)
            v[nOffset++] = u;
        return v;
    };
    struct SCase
    {
        const char* m_pName;
        Bytes m_vData;
    };
    const SCase aCases[] = {
        {"shorter than the header", Bytes(vRaw.begin(), vRaw.begin() + 10)},
        {"raw pixels one byte short", Bytes(vRaw.begin(), vRaw.end() - 1)},
        {"run-length packets end early", Bytes(vRle.begin(), vRle.end() - 4)},
        {"run-length header lies about the size", Patched(vRle, 12, {0x00, 0x10, 0x00, 0x10})},
        {"raw header lies about the size", Patched(vRaw, 12, {0x00, 0x10, 0x00, 0x10})},
        {"side beyond the limit", Patched(vRle, 12, {0x40, 0x9c})},
        {"image identifier past the end", Patched(Bytes(vRaw.begin(), vRaw.begin() + 20), 0, {200})},
        {"colour map", Patched(vRaw, 1, {1})},
        {"16 bits per pixel", Patched(vRaw, 16, {16})},
        {"grey type with colour pixels", Patched(vRaw, 2, {3})},
        {"unsupported image type", Patched(vRaw, 2, {9})},
        {"zero width", Patched(vRaw, 12, {0, 0})},
    };
    TestSysApp::Get().TakeConsole();
    for (const SCase& cCase : aCases)
    {
        ZizImage cImage;
        EXPECT_FALSE(cImage.m_pDef->LoadTGA(cCase.m_vData.data(), unsigned(cCase.m_vData.size()))) << cCase.m_pName;
        EXPECT_FALSE(cImage.IsValid()) << cCase.m_pName;
    }
    // Files that lie about their contents are named as refused; unsupported kinds stay quiet.
    const std::string strConsole = TestSysApp::Get().TakeConsole();
    EXPECT_NE(strConsole.find("<warning> TGA image refused: the run-length data ends after 8 of 16777216 pixels.\n"),
              std::string::npos)
        << strConsole;
    EXPECT_EQ(std::count(strConsole.begin(), strConsole.end(), '\n'), 7) << strConsole;
    ZizImage cImage;
    EXPECT_FALSE(cImage.m_pDef->LoadTGA(nullptr, 100));
}

TEST(ZizImage, CopiesAreDeepAndScratchImagesAreSharedBySize)
{
    ZizImage cImage;
    unsigned char* pBlock = cImage.NewImage(2, 1, 3);
    for (int i = 0; i < 6; ++i)
        pBlock[i] = static_cast<unsigned char>(i);
    ZizImage cCopy(cImage);
    EXPECT_NE(cCopy.GetRawData(), cImage.GetRawData());
    EXPECT_EQ(Pixels(cCopy), Pixels(cImage));
    ZizImage cAssigned;
    cAssigned = cImage;
    EXPECT_EQ(Pixels(cAssigned), Pixels(cImage));
    cImage.Clear();
    EXPECT_FALSE(cImage.IsValid());
    EXPECT_EQ(cImage.GetDepth(), 0);
    EXPECT_EQ(cCopy.GetWidth(), 2);

    ZizImage* pFirst = ZizImage::GetTempImage(64, 64, 4);
    EXPECT_EQ(ZizImage::GetTempImage(64, 64, 4), pFirst);
    EXPECT_NE(ZizImage::GetTempImage(64, 64, 3), pFirst);
    EXPECT_EQ(pFirst->GetWidth(), 64);
    EXPECT_EQ(pFirst->GetDepth(), 4);
}

TEST(ZizImage, ResizeGoesThroughTheHost)
{
    int nCalls = 0;
    unsigned char* pAnswer = nullptr;
    TestSysApp::Get().m_fnResizeImageData = [&](int w, int h, int d, const unsigned char*, int nw, int nh)
    {
        ++nCalls;
        EXPECT_EQ(w * h * d, 2 * 1 * 3);
        return pAnswer = (nw > 0 ? new unsigned char[size_t(nw * nh * d)]() : nullptr);
    };

    ZizImage cImage;
    EXPECT_FALSE(cImage.Resize(4, 4));
    EXPECT_EQ(nCalls, 0);

    cImage.NewImage(2, 1, 3);
    EXPECT_FALSE(cImage.Resize(0, 0)); // the host cannot: unchanged
    EXPECT_EQ(cImage.GetWidth(), 2);
    EXPECT_TRUE(cImage.Resize(4, 3));
    EXPECT_EQ(cImage.GetRawData(), pAnswer);
    EXPECT_EQ(cImage.GetWidth(), 4);
    EXPECT_EQ(cImage.GetHeight(), 3);
    EXPECT_EQ(cImage.GetDepth(), 3);
    EXPECT_EQ(nCalls, 2);
    TestSysApp::Get().Reset();
}
