#include "assets/SAssetPackageOptions.h"
#include "export/geometry/CTreeGeometry.h"
#include "export/textures/TextureFileSave.h"
#include "tests/export/textures/TextureTestImages.h"
#include "tests/support/ExternalTools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace
{
// Reads the DDS header with Python's standard library and checks that the file holds exactly the
// block-compressed chain the header announces: "fourcc width height levels linearsize flags caps ok".
const char* const c_szDdsCheck = R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
assert data[:4] == b'DDS '
size, flags, h, w, linear, depth, levels = struct.unpack('<7I', data[4:32])
pfsize, pfflags, fourcc = struct.unpack('<II4s', data[76:88])
caps = struct.unpack('<I', data[108:112])[0]
block = 8 if fourcc == b'DXT1' else 16
total, lw, lh = 0, w, h
for i in range(levels):
    total += max(1, (lw + 3) // 4) * max(1, (lh + 3) // 4) * block
    lw, lh = max(1, lw // 2), max(1, lh // 2)
ok = size == 124 and pfsize == 32 and pfflags == 4 and len(data) == 128 + total and (lw, lh) == (1, 1)
print(fourcc.decode(), w, h, levels, linear, hex(flags), hex(caps), ok)
)";

STextureData Solid(int w, int h, int nChannels, float r, float g, float b, float a = 1.0f)
{
    STextureData s;
    s.Resize(w, h, nChannels);
    for (int i = 0; i < w * h; ++i)
    {
        float* p = s.m_vPixels.data() + static_cast<size_t>(i) * nChannels;
        const float v[4] = {r, g, b, a};
        for (int c = 0; c < nChannels; ++c)
            p[c] = v[c];
    }
    return s;
}

std::string Path(const QTemporaryDir& cDir, const char* szName)
{
    return cDir.filePath(szName).toStdString();
}
} // namespace

TEST(TextureSave, DdsChainsReadBackIndependently)
{
    QTemporaryDir cDir;
    struct SCase
    {
        int w, h, nChannels;
        const char* m_szExpected;
    };
    for (const SCase& c :
         {SCase{512, 128, 3, "DXT5 512 128 10 65536 0xa1007 0x401008 True"},
          SCase{1, 1, 4, "DXT5 1 1 1 16 0xa1007 0x401008 True"}, SCase{6, 3, 4, "DXT5 6 3 3 32 0xa1007 0x401008 True"}})
    {
        const std::string strPath = Path(cDir, "t.dds");
        STextureSummary sSummary;
        CTreeGeometry cGeometry;
        ASSERT_TRUE(cGeometry.SaveTexture(strPath, true, Solid(c.w, c.h, c.nChannels, 1.0f, 0.5f, 0.0f), false,
                                          &sSummary, CTreeGeometry::MIP_PLAIN, nullptr));
        EXPECT_EQ(PythonOutput(c_szDdsCheck, {QString::fromStdString(strPath)}), c.m_szExpected);
        EXPECT_EQ(sSummary.m_strFormat, "DDS (DXT5)");
        EXPECT_EQ(sSummary.m_nWidth, c.w);
        EXPECT_EQ(sSummary.m_strFile, strPath);
    }
    // The image library reads level 0 back: orange, opaque, top row where it was.
    STextureData sData = Solid(16, 8, 3, 1.0f, 0.5f, 0.0f);
    for (int x = 0; x < 16; ++x)
        sData.Pixel(x, 7)[2] = 1.0f; // the last data row is the top scan line
    const std::string strPath = Path(cDir, "orange.dds");
    CTreeGeometry cGeometry;
    ASSERT_TRUE(cGeometry.SaveTexture(strPath, false, sData, false, nullptr, CTreeGeometry::MIP_PLAIN, nullptr));
    FIBITMAP* pRead = FreeImage_Load(FIF_DDS, strPath.c_str(), 0);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(pRead), 16u);
    RGBQUAD sBottom, sTop;
    FreeImage_GetPixelColor(pRead, 3, 0, &sBottom);
    FreeImage_GetPixelColor(pRead, 3, 7, &sTop);
    FreeImage_Unload(pRead);
    EXPECT_NEAR(sBottom.rgbRed, 255, 4);
    EXPECT_NEAR(sBottom.rgbGreen, 127, 4);
    EXPECT_NEAR(sBottom.rgbBlue, 0, 4);
    EXPECT_NEAR(sTop.rgbBlue, 255, 4);
}

TEST(TextureSave, TwentyFourBitImagesBecomeDxt1AndGnfBecomesDds)
{
    QTemporaryDir cDir;
    FIBITMAP* p32 = MakeSolidImage(8, 8, 10, 20, 30, 255);
    FIBITMAP* p24 = FreeImage_ConvertTo24Bits(p32);
    STextureSummary sSummary;
    ASSERT_TRUE(DoActualImageSave(p24, Path(cDir, "leaf_Color.gnf"), CTreeGeometry::MIP_PLAIN, &sSummary));
    FreeImage_Unload(p24);
    FreeImage_Unload(p32);
    EXPECT_EQ(sSummary.m_strFile, Path(cDir, "leaf_Color.dds"));
    EXPECT_EQ(sSummary.m_strFormat, "DDS (DXT1)");
    EXPECT_EQ(PythonOutput(c_szDdsCheck, {QString::fromStdString(sSummary.m_strFile)}),
              "DXT1 8 8 4 32 0xa1007 0x401008 True");
    EXPECT_FALSE(QFile::exists(cDir.filePath("leaf_Color.gnf")));
}

TEST(TextureSave, OtherFormats)
{
    QTemporaryDir cDir;
    CTreeGeometry cGeometry;
    const STextureData sRgba = Solid(8, 4, 4, 0.2f, 0.4f, 0.6f, 0.8f);
    struct SCase
    {
        const char* m_szName;
        bool m_bGrey;
        unsigned int m_nBpp;
        const char* m_szFormat;
    };
    for (const SCase& c : {SCase{"a.png", false, 32, "PNG (RGBA)"}, SCase{"b.png", true, 8, "PNG (Grayscale)"},
                           SCase{"c.tga", false, 32, "TARGA (RGBA)"}, SCase{"d.bmp", true, 8, "BMP (Grayscale)"}})
    {
        SCOPED_TRACE(c.m_szName);
        STextureSummary sSummary;
        ASSERT_TRUE(cGeometry.SaveTexture(Path(cDir, c.m_szName), c.m_bGrey, sRgba, false, &sSummary,
                                          CTreeGeometry::MIP_PLAIN, nullptr));
        EXPECT_EQ(sSummary.m_strFormat, c.m_szFormat);
        const float fGrey = 0.2126f * 0.2f + 0.7152f * 0.4f + 0.0722f * 0.6f;
        if (FreeImage_GetFIFFromFilename(c.m_szName) == FIF_BMP)
        {
            // The image library does not read its own run-length-encoded 8-bit files back; Qt does.
            const QImage cImage(QString::fromStdString(Path(cDir, c.m_szName)));
            ASSERT_FALSE(cImage.isNull());
            EXPECT_EQ(cImage.depth(), 8);
            EXPECT_EQ(qGray(cImage.pixel(0, 0)), static_cast<int>(255 * fGrey + 0.5f));
            continue;
        }
        FIBITMAP* p = FreeImage_Load(FreeImage_GetFIFFromFilename(c.m_szName), Path(cDir, c.m_szName).c_str(), 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(FreeImage_GetBPP(p), c.m_nBpp);
        const BYTE* q = FreeImage_GetScanLine(p, 0);
        if (c.m_bGrey)
            EXPECT_EQ(q[0], static_cast<int>(255 * fGrey + 0.5f));
        else
            EXPECT_EQ(q[FI_RGBA_ALPHA], 204);
        FreeImage_Unload(p);
    }
    // Linear to sRGB: 0.2 -> 0.4845 -> byte 123.55, rounded to 124.
    ASSERT_TRUE(cGeometry.SaveTexture(Path(cDir, "s.png"), false, Solid(2, 2, 3, 0.2f, 0.2f, 0.2f), true, nullptr,
                                      CTreeGeometry::MIP_PLAIN, nullptr));
    FIBITMAP* p = FreeImage_Load(FIF_PNG, Path(cDir, "s.png").c_str(), 0);
    EXPECT_EQ(FreeImage_GetBPP(p), 24u);
    EXPECT_EQ(FreeImage_GetScanLine(p, 0)[FI_RGBA_RED], 124);
    FreeImage_Unload(p);
    // Values above 1 saturate rather than wrap.
    ASSERT_TRUE(cGeometry.SaveTexture(Path(cDir, "o.png"), false, Solid(2, 2, 3, 1.5f, -0.5f, 0.5f), false, nullptr,
                                      CTreeGeometry::MIP_PLAIN, nullptr));
    p = FreeImage_Load(FIF_PNG, Path(cDir, "o.png").c_str(), 0);
    EXPECT_EQ(FreeImage_GetScanLine(p, 0)[FI_RGBA_RED], 255);
    EXPECT_EQ(FreeImage_GetScanLine(p, 0)[FI_RGBA_GREEN], 0);
    FreeImage_Unload(p);
    // Float images keep their values.
    ASSERT_TRUE(cGeometry.SaveTexture(Path(cDir, "f.exr"), false, Solid(2, 2, 3, 1.5f, 0.25f, 0.0f), true, nullptr,
                                      CTreeGeometry::MIP_PLAIN, nullptr));
    p = FreeImage_Load(FIF_EXR, Path(cDir, "f.exr").c_str(), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(FreeImage_GetImageType(p), FIT_RGBF);
    EXPECT_FLOAT_EQ(reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(p, 0))->red, 1.5f);
    FreeImage_Unload(p);
    // Unknown extension.
    EXPECT_FALSE(
        cGeometry.SaveTexture(Path(cDir, "x.nope"), false, sRgba, false, nullptr, CTreeGeometry::MIP_PLAIN, nullptr));
}

TEST(TextureSave, TiffSideFileOnlyForAlphaCoverage)
{
    QTemporaryDir cDir;
    CTreeGeometry cGeometry;
    ASSERT_TRUE(cGeometry.SaveTexture(Path(cDir, "x.tif"), false, Solid(4, 4, 4, 1, 1, 1), false, nullptr,
                                      CTreeGeometry::MIP_ALPHA_COVERAGE, nullptr));
    QFile cSide(cDir.filePath("x.tif.exportsettings"));
    ASSERT_TRUE(cSide.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cSide.readAll().endsWith("/preset=AlbedoWithGenericAlpha /reduce=1"));
    ASSERT_TRUE(cGeometry.SaveTexture(Path(cDir, "y.tif"), false, Solid(4, 4, 4, 1, 1, 1), false, nullptr,
                                      CTreeGeometry::MIP_PLAIN, nullptr));
    ASSERT_TRUE(cGeometry.SaveTexture(Path(cDir, "z.tif"), false, Solid(4, 4, 3, 1, 1, 1), false, nullptr,
                                      CTreeGeometry::MIP_ALPHA_COVERAGE, nullptr));
    EXPECT_FALSE(QFile::exists(cDir.filePath("y.tif.exportsettings")));
    EXPECT_FALSE(QFile::exists(cDir.filePath("z.tif.exportsettings")));
}

TEST(TextureSave, PackageOptions)
{
    QTemporaryDir cDir;
    CTreeGeometry cGeometry;
    SAssetPackageOptions sPackage;
    sPackage.m_bClampTextureSize = true;
    sPackage.m_nMaxTextureSize = 1024;
    struct SCase
    {
        int w, h, nWidth, nHeight;
    };
    for (const SCase& c : {SCase{4096, 2048, 1024, 512}, SCase{2048, 4096, 512, 1024}, SCase{1000, 1000, 1000, 1000}})
    {
        STextureSummary sSummary;
        ASSERT_TRUE(cGeometry.SaveTexture(Path(cDir, "c.bmp"), true, Solid(c.w, c.h, 3, 0, 0, 0), false, &sSummary,
                                          CTreeGeometry::MIP_PLAIN, &sPackage));
        EXPECT_EQ(sSummary.m_nWidth, c.nWidth);
        EXPECT_EQ(sSummary.m_nHeight, c.nHeight);
    }
    ASSERT_TRUE(QDir(cDir.path()).mkdir("maps"));
    SAssetPackageOptions sFormat;
    sFormat.m_bConvertTextureFormat = true;
    sFormat.m_strTextureFormat = "tga";
    STextureSummary sSummary;
    ASSERT_TRUE(cGeometry.SaveTexture(Path(cDir, "maps/bark_Normal.png"), false, Solid(4, 4, 3, 0, 0, 0), false,
                                      &sSummary, CTreeGeometry::MIP_PLAIN, &sFormat));
    EXPECT_EQ(sSummary.m_strFile, Path(cDir, "maps/bark_Normal.tga"));
    EXPECT_TRUE(QFile::exists(cDir.filePath("maps/bark_Normal.tga")));
}

TEST(TextureSave, MipFilters)
{
    // One 2 x 2 block in red, green, blue, alpha byte order.
    FIBITMAP* p = FreeImage_Allocate(2, 2, 32);
    const BYTE aPixels[4][4] = {{255, 128, 128, 0}, {128, 128, 255, 0}, {128, 128, 255, 0}, {0, 128, 128, 255}};
    for (int i = 0; i < 4; ++i)
        std::copy(aPixels[i], aPixels[i] + 4, FreeImage_GetScanLine(p, i / 2) + 4 * (i % 2));
    auto level = [p](CTreeGeometry::EMipHandling e)
    {
        FIBITMAP* q = BuildMipLevel(p, e);
        std::vector<int> v(FreeImage_GetScanLine(q, 0), FreeImage_GetScanLine(q, 0) + 4);
        EXPECT_EQ(FreeImage_GetWidth(q), 1u);
        FreeImage_Unload(q);
        return v;
    };
    // Plain: averages (127.75, 128, 191.5, 63.75) / 255, rounded.
    EXPECT_EQ(level(CTreeGeometry::MIP_PLAIN), (std::vector<int>{128, 128, 192, 64}));
    // Alpha coverage: base = 0.25 + (1 - 0.25) * 0.5 = 0.625, exponent 1 - 0.25 * (1/2048)^2.
    EXPECT_EQ(level(CTreeGeometry::MIP_ALPHA_COVERAGE)[3], 159);
    // Normal: colour renormalised around 0.5; channel 2 points along the average vector.
    const std::vector<int> vNormal = level(CTreeGeometry::MIP_NORMAL_MAP);
    EXPECT_EQ(vNormal[3], 64);
    EXPECT_GT(vNormal[2], 240);
    FreeImage_Unload(p);
}

TEST(TextureSave, DdsBytesAreTheSameAtAnyThreadCount)
{
    QTemporaryDir cDir;
    STextureData sData;
    sData.Resize(300, 130, 4);
    for (size_t i = 0; i < sData.m_vPixels.size(); ++i)
        sData.m_vPixels[i] = static_cast<float>((i * 37) % 101) / 100.0f;
    CTreeGeometry cGeometry;
    auto save = [&](const char* szName)
    {
        EXPECT_TRUE(cGeometry.SaveTexture(Path(cDir, szName), false, sData, true, nullptr,
                                          CTreeGeometry::MIP_ALPHA_COVERAGE, nullptr));
        QFile cFile(cDir.filePath(szName));
        EXPECT_TRUE(cFile.open(QIODevice::ReadOnly));
        return cFile.readAll();
    };
    QByteArray aOne, aMany;
    WithThreads(1, [&] { aOne = save("one.dds"); });
    WithThreads(6, [&] { aMany = save("many.dds"); });
    EXPECT_FALSE(aOne.isEmpty());
    EXPECT_EQ(aOne, aMany);
}
