#include "export/geometry/SExportOptions.h"

#include <gtest/gtest.h>

namespace
{

TEST(SExportOptions, TextureExtensionIsTheLowerCasedFormatAfterADot)
{
    const struct
    {
        const char* szFormat;
        const char* szExtension;
    } aCases[] = {{"PNG", ".png"}, {"TIFF", ".tiff"}, {"", "."}, {"TgA", ".tga"}};
    for (const auto& c : aCases)
    {
        SExportOptions sOptions;
        sOptions.m_strTextureSaveFormat = c.szFormat;
        EXPECT_EQ(sOptions.GetTextureExtension(), c.szExtension) << c.szFormat;
    }
    EXPECT_EQ(SExportOptions().GetTextureExtension(), ".png");
}

TEST(SExportOptions, DefaultsAndGameDefaults)
{
    const SExportOptions sMesh;
    EXPECT_FALSE(sMesh.m_bGameExport);
    EXPECT_EQ(sMesh.m_nGrouping, 0);
    EXPECT_EQ(sMesh.m_nGroupingLod, 1);
    EXPECT_TRUE(sMesh.m_bInclude3dGeometry);
    EXPECT_TRUE(sMesh.m_bIncludeLightmapUVs);
    EXPECT_EQ(sMesh.m_nIncludeVertexBlends, 1);
    EXPECT_EQ(sMesh.m_strSceneUnit, "Foot");
    EXPECT_EQ(sMesh.m_fTransformScale, 1.0f);
    EXPECT_EQ(sMesh.m_nTextureMaxResolution, -1);
    EXPECT_TRUE(sMesh.m_bTextureVariations);
    EXPECT_FALSE(sMesh.m_bAtlasAllowVWrapping);
    EXPECT_EQ(sMesh.m_nFBXRootObject, 2);
    EXPECT_EQ(sMesh.m_strMeshPacking, "Default");
    EXPECT_EQ(sMesh.m_strAnimationTotalFrames, "0");
    EXPECT_EQ(sMesh.m_fAnimationWindStrength, 0.25f);
    const int aColors[4] = {sMesh.m_nVertexColorRed, sMesh.m_nVertexColorGreen, sMesh.m_nVertexColorBlue,
                            sMesh.m_nVertexColorAlpha};
    EXPECT_EQ(aColors[0], 2);
    EXPECT_EQ(aColors[1], 3);
    EXPECT_EQ(aColors[2], 4);
    EXPECT_EQ(aColors[3], 1);
    EXPECT_EQ(sMesh.m_avBakeParameters[0].w, 1.0f);
    EXPECT_EQ(sMesh.m_avBakeParameters[3].w, 0.0f);
    EXPECT_TRUE(sMesh.m_bBakeTickWind);
    EXPECT_EQ(SExportOptions::EXPORT_PROPERTY_COUNT, 62);
    EXPECT_EQ(SExportOptions::TEXTURE_SKIP_WRITING, 61);
    EXPECT_EQ(SExportOptions::ATLAS_INCLUDE, 31);

    const SExportOptions sGame = SExportOptions::GameDefaults();
    EXPECT_TRUE(sGame.m_bGameExport);
    EXPECT_TRUE(sGame.m_bGameDefaults);
    EXPECT_FALSE(sGame.m_bTextureVariations);
    EXPECT_TRUE(sGame.m_bAtlasAllowVWrapping);
    EXPECT_EQ(sGame.m_nTextureMaxResolution, 2048);
    EXPECT_EQ(sGame.m_nGrouping, sMesh.m_nGrouping) << "everything else keeps its default";
}

TEST(SExportOptions, CopiesAreIndependent)
{
    SExportOptions a;
    a.m_strTexturePacking = "Packed";
    SExportOptions b = a;
    b.m_strTexturePacking = "Other";
    b.m_fTransformScale = 3.0f;
    EXPECT_EQ(a.m_strTexturePacking, "Packed");
    EXPECT_EQ(a.m_fTransformScale, 1.0f);
}

} // namespace
