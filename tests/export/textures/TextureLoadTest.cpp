#include "assets/SAssetMaterial.h"
#include "export/geometry/CTreeGeometry.h"
#include "export/textures/ColorTransfer.h"
#include "tests/export/textures/TextureTestImages.h"

#include <gtest/gtest.h>

namespace
{
// A material whose maps are all off until a test points one at a file.
SAssetMaterial EmptyMaterial()
{
    SAssetMaterial s;
    s.m_strName = "bark";
    s.m_nID = 3;
    for (SAssetMaterial::SMap& m : s.m_aMaps)
    {
        m.m_bEnabled = false;
        m.m_bToLinear = false;
        m.m_cGenerate.m_eType = GENERATE_MAP_FILE;
    }
    return s;
}

void UseFile(SAssetMaterial& s, EMapLayer eLayer, const std::string& strPath)
{
    s.m_aMaps[eLayer].m_bEnabled = true;
    s.m_aMaps[eLayer].m_strFilename = strPath;
    s.m_aMaps[eLayer].m_eChannel = MAP_CHANNEL_RGB;
}
} // namespace

TEST(TextureLoad, CommonSizeRules)
{
    QTemporaryDir cDir;
    const std::string strWide = WriteSolidImageFile(cDir, "wide.png", 2048, 1024, 200, 100, 50);
    const std::string strSmall = WriteSolidImageFile(cDir, "small.png", 512, 512, 128, 128, 255);
    const std::string strLarge = WriteSolidImageFile(cDir, "large.png", 3000, 1500, 10, 10, 10);
    const std::string strOdd = WriteSolidImageFile(cDir, "odd.png", 1000, 600, 10, 10, 10);
    struct SCase
    {
        const char* m_szName;
        std::string m_strColor, m_strNormal;
        int m_nLimit;
        bool m_bGames;
        const char* m_szMaterialName;
        int m_nId;
        int m_nWidth, m_nHeight;
    };
    const std::vector<SCase> vCases = {
        {"largest wins", strWide, strSmall, -1, false, "bark", 3, 2048, 1024},
        {"limit keeps aspect", strLarge, "", 1024, false, "bark", 3, 1024, 512},
        {"limit and games", strLarge, "", 1024, true, "bark", 3, 1024, 512},
        {"games rounds up", strOdd, "", -1, true, "bark", 3, 1024, 1024},
        {"billboard exempt", strLarge, "", 1024, true, "tree_Billboard_Mat", 3, 3000, 1500},
        {"atlas material exempt", strLarge, "", 1024, true, "atlas", 23456, 3000, 1500},
        {"nothing enabled", "", "", -1, false, "bark", 3, 4, 4},
    };
    for (const SCase& c : vCases)
    {
        SCOPED_TRACE(c.m_szName);
        SAssetMaterial s = EmptyMaterial();
        s.m_strName = c.m_szMaterialName;
        s.m_nID = c.m_nId;
        if (!c.m_strColor.empty())
            UseFile(s, MAP_LAYER_COLOR, c.m_strColor);
        if (!c.m_strNormal.empty())
            UseFile(s, MAP_LAYER_NORMAL, c.m_strNormal);
        CTreeGeometry cGeometry;
        cGeometry.m_sTextureOptions.m_nTextureMaxResolution = c.m_nLimit;
        cGeometry.m_sTextureOptions.m_bForGames = c.m_bGames;
        STextureData sColor, sNormal;
        EXPECT_TRUE(
            cGeometry.LoadTexturesToSameSize(&s, {MAP_LAYER_COLOR, MAP_LAYER_NORMAL}, true, {&sColor, &sNormal}));
        for (const STextureData* p : {&sColor, &sNormal})
        {
            EXPECT_EQ(p->m_nWidth, c.m_nWidth);
            EXPECT_EQ(p->m_nHeight, c.m_nHeight);
            EXPECT_EQ(p->m_nChannels, 3);
            EXPECT_EQ(p->m_vPixels.size(), static_cast<size_t>(c.m_nWidth) * c.m_nHeight * 3);
        }
    }
}

TEST(TextureLoad, PixelsAreReadAndResampled)
{
    QTemporaryDir cDir;
    SAssetMaterial s = EmptyMaterial();
    UseFile(s, MAP_LAYER_COLOR, WriteSolidImageFile(cDir, "c.png", 64, 32, 255, 51, 0));
    UseFile(s, MAP_LAYER_NORMAL, WriteSolidImageFile(cDir, "n.bmp", 8, 8, 128, 128, 255));
    s.m_aMaps[MAP_LAYER_NORMAL].m_vecColor.x = 1.0f;
    CTreeGeometry cGeometry;
    STextureData sColor, sNormal;
    ASSERT_TRUE(cGeometry.LoadTexturesToSameSize(&s, {MAP_LAYER_COLOR, MAP_LAYER_NORMAL}, false, {&sColor, &sNormal}));
    EXPECT_EQ(sNormal.m_nWidth, 64);
    const float* p = sColor.Pixel(10, 20);
    EXPECT_NEAR(p[0], 1.0f, 1e-5f);
    EXPECT_NEAR(p[1], 0.2f, 1e-5f);
    EXPECT_NEAR(p[2], 0.0f, 1e-5f);
    const float* n = sNormal.Pixel(40, 5);
    EXPECT_NEAR(n[2], 1.0f, 1e-3f);
}

TEST(TextureLoad, FillsAndMissingMaps)
{
    SAssetMaterial s = EmptyMaterial();
    s.m_aMaps[MAP_LAYER_COLOR].m_vecColor = ZizVec3(0.5f, 0.25f, 1.0f);
    CTreeGeometry cGeometry;

    STextureData sColor;
    ASSERT_TRUE(cGeometry.LoadTexture(&s, MAP_LAYER_COLOR, true, sColor));
    EXPECT_NEAR(sColor.m_vPixels[0], SrgbToLinear(0.5f), 1e-6f);
    EXPECT_NEAR(sColor.m_vPixels[1], SrgbToLinear(0.25f), 1e-6f);

    s.m_aMaps[MAP_LAYER_COLOR].m_bToLinear = true;
    ASSERT_TRUE(cGeometry.LoadTexture(&s, MAP_LAYER_COLOR, true, sColor));
    EXPECT_FLOAT_EQ(sColor.m_vPixels[0], 0.5f);

    STextureData sNormal;
    ASSERT_TRUE(cGeometry.LoadTexture(&s, MAP_LAYER_NORMAL, true, sNormal));
    EXPECT_EQ(std::vector<float>(sNormal.m_vPixels.begin(), sNormal.m_vPixels.begin() + 3),
              (std::vector<float>{0.5f, 0.5f, 1.0f}));

    // A disabled map with a good file and no fill: false, output untouched.
    QTemporaryDir cDir;
    s.m_aMaps[MAP_LAYER_GLOSS].m_strFilename = WriteSolidImageFile(cDir, "g.png", 8, 8, 1, 2, 3);
    STextureData sGloss;
    sGloss.m_nWidth = 77;
    EXPECT_FALSE(cGeometry.LoadTexture(&s, MAP_LAYER_GLOSS, false, sGloss));
    EXPECT_EQ(sGloss.m_nWidth, 77);
    EXPECT_TRUE(sGloss.m_vPixels.empty());

    // A file that is not an image is no source either.
    s.m_aMaps[MAP_LAYER_GLOSS].m_bEnabled = true;
    s.m_aMaps[MAP_LAYER_GLOSS].m_strFilename = cDir.filePath("missing.png").toStdString();
    EXPECT_FALSE(cGeometry.LoadTexture(&s, MAP_LAYER_GLOSS, false, sGloss));
}

TEST(TextureLoad, GeneratedMapsLoadAt1024)
{
    SAssetMaterial s = EmptyMaterial();
    s.m_aMaps[MAP_LAYER_CUSTOM].m_bEnabled = true;
    s.m_aMaps[MAP_LAYER_CUSTOM].m_cGenerate.m_eType = GENERATE_MAP_RADIAL;
    CTreeGeometry cGeometry;
    STextureData sOut;
    ASSERT_TRUE(cGeometry.LoadTexture(&s, MAP_LAYER_CUSTOM, false, sOut));
    EXPECT_EQ(sOut.m_nWidth, 1024);
    EXPECT_EQ(sOut.m_nHeight, 1024);
}

TEST(TextureLoad, MergeOfDifferentSizes)
{
    QTemporaryDir cDir;
    SAssetMaterial s = EmptyMaterial();
    UseFile(s, MAP_LAYER_COLOR, WriteSolidImageFile(cDir, "c.png", 32, 16, 255, 0, 0));
    UseFile(s, MAP_LAYER_OPACITY, WriteSolidImageFile(cDir, "o.png", 64, 64, 51, 200, 200));
    s.m_aMaps[MAP_LAYER_OPACITY].m_eChannel = MAP_CHANNEL_RED;
    CTreeGeometry cGeometry;
    STextureData sOut;
    ASSERT_TRUE(cGeometry.LoadMergedTexture(&s, MAP_LAYER_COLOR, MAP_LAYER_OPACITY, false, sOut));
    EXPECT_EQ(sOut.m_nWidth, 64);
    EXPECT_EQ(sOut.m_nHeight, 64);
    EXPECT_EQ(sOut.m_nChannels, 4);
    const float* p = sOut.Pixel(33, 40);
    EXPECT_NEAR(p[0], 1.0f, 1e-3f);
    EXPECT_NEAR(p[1], 0.0f, 1e-3f);
    EXPECT_NEAR(p[3], 0.2f, 1e-3f);

    // No opacity image: alpha takes the raw solid value.
    s.m_aMaps[MAP_LAYER_OPACITY].m_bEnabled = false;
    s.m_aMaps[MAP_LAYER_OPACITY].m_vecColor.x = 0.75f;
    ASSERT_TRUE(cGeometry.LoadMergedTexture(&s, MAP_LAYER_COLOR, MAP_LAYER_OPACITY, true, sOut));
    EXPECT_FLOAT_EQ(sOut.Pixel(3, 3)[3], 0.75f);
}
