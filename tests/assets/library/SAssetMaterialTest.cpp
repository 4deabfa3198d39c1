#include "assets/CAssets.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

TEST(ColorFromString, ReadsTheLastEightHexDigits)
{
    const std::pair<const char*, unsigned int> aCases[] = {{"ff000000", 0xff000000u},   {"", 0u},
                                                           {"FfA0", 0xffa0u},           {"1g", 0x10u},
                                                           {"12ff000000", 0xff000000u}, {"ffffffff", 0xffffffffu}};
    for (const auto& [pText, uiExpected] : aCases)
        EXPECT_EQ(ColorFromString(pText), uiExpected) << pText;
}

TEST(SAssetMaterial, DefaultsPerLayer)
{
    CAssets::SMaterial s;
    EXPECT_EQ(s.m_aMaps[MAP_LAYER_GLOSS].m_vecColor.x, 0.25f);
    EXPECT_EQ(s.m_aMaps[MAP_LAYER_OPACITY].m_eChannel, MAP_CHANNEL_RED);
    EXPECT_TRUE(s.m_aMaps[MAP_LAYER_COLOR].m_bToLinear);
    EXPECT_FALSE(s.m_aMaps[MAP_LAYER_CUSTOM2].m_bToLinear);
    EXPECT_EQ(s.m_aMaps[MAP_LAYER_NORMAL].m_cGenerate.m_uiRadialColorLow, 0xffffffffu);
    EXPECT_EQ(s.m_aMaps[MAP_LAYER_COLOR].m_cGenerate.m_uiRadialColorLow, 0xff000000u);
    EXPECT_EQ(CAssets::SMaterial::GetMapName(MAP_LAYER_SUBSURFACE_AMOUNT), "SubsurfaceAmount");
    EXPECT_TRUE(s.m_cSeasonCurve.m_vControlPoints.empty());
}

TEST(SAssetMaterial, AssignmentKeepsTexturesAndCopyTakesThem)
{
    CAssets::SMaterial sA, sB;
    sA.m_auiGlTextures[2] = 7;
    sA.m_aMaps[MAP_LAYER_COLOR].m_vecTextureSize = ZizVec2(16.0f, 16.0f);
    sA.m_aMaps[MAP_LAYER_COLOR].m_bNeedsReload = false;
    sA.m_bHeightDirty = false;
    sB.m_auiGlTextures[2] = 9;
    sB.m_strName = "B";
    sB.m_aMaps[MAP_LAYER_COLOR].m_vecTextureSize = ZizVec2(64.0f, 64.0f);
    sA = sB;
    EXPECT_EQ(sA.m_strName, "B");
    EXPECT_EQ(sA.m_auiGlTextures[2], 7u);
    EXPECT_EQ(sA.m_aMaps[MAP_LAYER_COLOR].m_vecTextureSize.x, 16.0f);
    EXPECT_TRUE(sA.m_aMaps[MAP_LAYER_COLOR].m_bNeedsReload);
    EXPECT_FALSE(sA.m_aMaps[MAP_LAYER_COLOR].m_bLoadImmediately);
    EXPECT_TRUE(sA.m_bHeightDirty);
    EXPECT_TRUE(sA.m_cSeasonCurve.m_vControlPoints.empty());
    const CAssets::SMaterial sCopy(sB);
    EXPECT_EQ(sCopy.m_auiGlTextures[2], 9u);
    EXPECT_EQ(sCopy.m_aMaps[MAP_LAYER_COLOR].m_vecTextureSize.x, 64.0f);
    EXPECT_TRUE(sCopy.m_aMaps[MAP_LAYER_COLOR].m_bLoadImmediately);
}

TEST(SAssetMaterial, CanMergeWith)
{
    CAssets::SMaterial sA, sB;
    sB.m_strName = "other";
    sB.m_nID = 4;
    sB.m_vecVariationColor2 = ZizVec3(0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(sA.CanMergeWith(sB));
    sA.m_fVariationAmount = sB.m_fVariationAmount = 0.5f;
    EXPECT_FALSE(sA.CanMergeWith(sB));
    CAssets::SMaterial sC;
    sC.m_aMaps[MAP_LAYER_AO].m_strFilename = "ao.png";
    EXPECT_FALSE(CAssets::SMaterial().CanMergeWith(sC));
    CAssets::SMaterial sD;
    sD.m_fUnwrapScale = std::nextafter(1.0f, 2.0f);
    EXPECT_FALSE(CAssets::SMaterial().CanMergeWith(sD));
}

TEST(SGenerateMap, SavesColoursAsHexAndLoadsOnlyWhatIsPresent)
{
    ZizMasterXMLInterface cXml;
    cXml.NewData("Map", "");
    SGenerateMap sMap;
    sMap.Save(&cXml);
    const std::string strText = cXml.SaveDataToString();
    EXPECT_NE(strText.find("ColorLow=\"ff000000\""), std::string::npos);
    EXPECT_NE(strText.find("ColorHigh=\"ffffffff\""), std::string::npos);
    EXPECT_NE(strText.find("Type=\"0\""), std::string::npos);

    SGenerateMap sRead;
    sRead.m_fLinearAngle = 10.0f;
    ZizMasterXMLInterface cNone;
    cNone.NewData("Map", "");
    EXPECT_FALSE(sRead.Load(&cNone));
    EXPECT_EQ(sRead.m_fLinearAngle, 10.0f);

    ZizMasterXMLInterface cNoise;
    ASSERT_TRUE(cNoise.LoadDataFromString(
        "<Map><Generate Type=\"3\"><Noise Seed=\"42\" ColorLow=\"ff102030\" Scale=\"2\"/></Generate></Map>"));
    EXPECT_TRUE(sRead.Load(&cNoise));
    EXPECT_EQ(sRead.m_eType, GENERATE_MAP_NOISE);
    EXPECT_EQ(sRead.m_nNoiseSeed, 42);
    EXPECT_EQ(sRead.m_uiNoiseColorLow, 0xff102030u);
    EXPECT_EQ(sRead.m_uiNoiseColorHigh, 0xffffffffu);
    EXPECT_EQ(sRead.m_fLinearAngle, 10.0f);
}
