#include "assets/SAssetMaterial.h"

#include <gtest/gtest.h>

namespace
{

// A new material's map of the layer, naming a file.
SAssetMaterial::SMap MapWithFile(EMapLayer eLayer)
{
    SAssetMaterial::SMap sMap = SAssetMaterial().m_aMaps[eLayer];
    sMap.m_strFilename = "a.png";
    return sMap;
}

} // namespace

TEST(SAssetMaterialBake, WhatCountsAsSomethingToBake)
{
    struct SCase
    {
        const char* m_pWhat;
        EMapLayer m_eLayer;
        void (*m_fnChange)(SAssetMaterial::SMap&);
        bool m_bExpected;
    };
    const SCase aCases[] = {
        {"default colour map", MAP_LAYER_COLOR, [](SAssetMaterial::SMap&) {}, false},
        {"colour map read as linear", MAP_LAYER_COLOR, [](SAssetMaterial::SMap& s) { s.m_bToLinear = false; }, true},
        {"normal map read as linear", MAP_LAYER_NORMAL, [](SAssetMaterial::SMap& s) { s.m_bToLinear = true; }, false},
        {"default metallic map", MAP_LAYER_METALLIC, [](SAssetMaterial::SMap&) {}, true},
        {"metallic map at full value", MAP_LAYER_METALLIC, [](SAssetMaterial::SMap& s) { s.m_vecColor.x = 1.0f; },
         false},
        {"default custom map", MAP_LAYER_CUSTOM, [](SAssetMaterial::SMap&) {}, true},
        {"white custom2 map", MAP_LAYER_CUSTOM2, [](SAssetMaterial::SMap& s) { s.m_vecColor = ZizVec3(1, 1, 1); },
         true},
        {"generated map without a file", MAP_LAYER_AO,
         [](SAssetMaterial::SMap& s)
         {
             s.m_strFilename.clear();
             s.m_cGenerate.m_eType = GENERATE_MAP_NOISE;
         },
         true},
        {"disabled generated map", MAP_LAYER_AO,
         [](SAssetMaterial::SMap& s)
         {
             s.m_cGenerate.m_eType = GENERATE_MAP_NOISE;
             s.m_bEnabled = false;
         },
         false},
        {"red channel of a colour map", MAP_LAYER_COLOR,
         [](SAssetMaterial::SMap& s) { s.m_eChannel = MAP_CHANNEL_RED; }, false},
        {"grey channel", MAP_LAYER_AO, [](SAssetMaterial::SMap& s) { s.m_eChannel = MAP_CHANNEL_GRAY; }, true},
    };
    for (const SCase& c : aCases)
    {
        SAssetMaterial::SMap sMap = MapWithFile(c.m_eLayer);
        c.m_fnChange(sMap);
        EXPECT_EQ(sMap.HasTextureAdjustmentsToBake(c.m_eLayer), c.m_bExpected) << c.m_pWhat;
    }
}

TEST(SAssetMaterialBake, IdenticalForBakeAndReset)
{
    SAssetMaterial::SMap a = MapWithFile(MAP_LAYER_COLOR), b = a;
    b.m_fBrightness = 0.1f;
    EXPECT_FALSE(a.IsIdenticalForBake(&b, MAP_LAYER_COLOR));
    b = a;
    b.m_bToLinear = false;
    EXPECT_FALSE(a.IsIdenticalForBake(&b, MAP_LAYER_COLOR));
    b = a;
    b.m_cGenerate.m_uiFileColorLow = 0xff112233;
    EXPECT_TRUE(a.IsIdenticalForBake(&b, MAP_LAYER_COLOR));

    SAssetMaterial::SMap o1 = MapWithFile(MAP_LAYER_OPACITY), o2 = o1;
    o2.m_vecColor.y = 0.2f;
    EXPECT_TRUE(o1.IsIdenticalForBake(&o2, MAP_LAYER_OPACITY));

    SAssetMaterial::SMap l1 = MapWithFile(MAP_LAYER_AO);
    l1.m_cGenerate.m_eType = GENERATE_MAP_LINEAR;
    SAssetMaterial::SMap l2 = l1;
    l2.m_cGenerate.m_fLinearDistance += 0.0000005f;
    l2.m_strFilename = "other.png";
    EXPECT_TRUE(l1.IsIdenticalForBake(&l2, MAP_LAYER_AO));
    l2.m_cGenerate.m_vecLinearCenter.x = 1e-6f;
    EXPECT_FALSE(l1.IsIdenticalForBake(&l2, MAP_LAYER_AO));

    SAssetMaterial::SMap g = MapWithFile(MAP_LAYER_GLOSS);
    g.m_eChannel = MAP_CHANNEL_ALPHA;
    g.m_fContrast = 0.5f;
    g.m_bInvert = true;
    g.m_vecTextureSize = ZizVec2(8.0f, 8.0f);
    g.m_bNeedsReload = false;
    ASSERT_TRUE(g.HasTextureAdjustmentsToBake(MAP_LAYER_GLOSS));
    g.ResetTextureAdjustmentsForBake(MAP_LAYER_GLOSS, "baked/gloss.png");
    EXPECT_FALSE(g.HasTextureAdjustmentsToBake(MAP_LAYER_GLOSS));
    EXPECT_EQ(g.m_eChannel, MAP_CHANNEL_RED);
    EXPECT_EQ(g.m_strFilename, "baked/gloss.png");
    EXPECT_TRUE(g.m_bNeedsReload);
    EXPECT_EQ(g.m_vecTextureSize.x, 8.0f);

    SAssetMaterial::SMap n = MapWithFile(MAP_LAYER_NORMAL);
    n.m_cGenerate.m_eType = GENERATE_MAP_RADIAL;
    n.ResetTextureAdjustmentsForBake(MAP_LAYER_NORMAL, "n.png");
    EXPECT_EQ(n.m_cGenerate.m_eType, GENERATE_MAP_FILE);
    EXPECT_EQ(n.m_cGenerate.m_uiRadialColorLow, 0xffffffffu);
}
