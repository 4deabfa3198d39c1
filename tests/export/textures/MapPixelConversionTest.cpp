#include "export/textures/MapPixelConversion.h"
#include "export/textures/ColorTransfer.h"
#include "tests/export/textures/TextureTestImages.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct SConverted
{
    float r, g, b;
};

// Converts one pixel of bytes through the given map settings.
SConverted Convert(EMapLayer eLayer, int r, int g, int b, int a, const std::function<void(SMapConversion&)>& fnSetup,
                   bool bTransparent = true)
{
    static SAssetMaterial s_sMaterial;
    s_sMaterial = SAssetMaterial();
    SAssetMaterial::SMap& sMap = s_sMaterial.m_aMaps[eLayer];
    sMap = SAssetMaterial::SMap();
    sMap.m_cGenerate.m_fRemap = 0.0f;
    SMapConversion s;
    s.m_eLayer = eLayer;
    s.m_pMap = &sMap;
    s.m_pMaterial = &s_sMaterial;
    s.m_vecSolidColor = eLayer == MAP_LAYER_NORMAL ? ZizVec3(0.5f, 0.5f, 1.0f) : ZizVec3(1.0f, 1.0f, 1.0f);
    fnSetup(s);
    FIBITMAP* pImage = MakeSolidImage(1, 1, r, g, b, a, bTransparent);
    STextureData sOut;
    sOut.Resize(1, 1, 3);
    ConvertMapPixels(pImage, bTransparent, s, sOut);
    FreeImage_Unload(pImage);
    return {sOut.m_vPixels[0], sOut.m_vPixels[1], sOut.m_vPixels[2]};
}

// A conversion of one layer of the material with everything else at its defaults.
SMapConversion ConversionOf(SAssetMaterial& sMaterial, EMapLayer eLayer)
{
    SMapConversion s;
    s.m_eLayer = eLayer;
    s.m_pMap = &sMaterial.m_aMaps[eLayer];
    s.m_pMaterial = &sMaterial;
    return s;
}

SAssetMaterial::SMap& Map(SMapConversion& s)
{
    return *s.m_pMap;
}
SAssetMaterial& Material(SMapConversion& s)
{
    return const_cast<SAssetMaterial&>(*s.m_pMaterial);
}

void ExpectRgb(const SConverted& c, float r, float g, float b, float fTolerance = 2e-4f)
{
    EXPECT_NEAR(c.r, r, fTolerance);
    EXPECT_NEAR(c.g, g, fTolerance);
    EXPECT_NEAR(c.b, b, fTolerance);
}
} // namespace

TEST(MapPixelConversion, AdjustmentsAgainstHandComputedValues)
{
    // 153 / 255 = 0.6.
    struct SCase
    {
        const char* m_szName;
        std::function<void(SMapConversion&)> m_fnSetup;
        float r, g, b;
    };
    const std::vector<SCase> vCases = {
        {"neutral", [](SMapConversion&) {}, 0.6f, 0.6f, 0.6f},
        {"contrast 0.5 gives k = 3", [](SMapConversion& s) { Map(s).m_fContrast = 0.5f; }, 0.8f, 0.8f, 0.8f},
        {"contrast -0.5 gives k = 0.5", [](SMapConversion& s) { Map(s).m_fContrast = -0.5f; }, 0.55f, 0.55f, 0.55f},
        {"brightness", [](SMapConversion& s) { Map(s).m_fBrightness = 0.25f; }, 0.85f, 0.85f, 0.85f},
        {"brightness clamps", [](SMapConversion& s) { Map(s).m_fBrightness = 0.5f; }, 1.0f, 1.0f, 1.0f},
        {"invert all", [](SMapConversion& s) { Map(s).m_bInvert = true; }, 0.4f, 0.4f, 0.4f},
        {"invert green", [](SMapConversion& s) { Map(s).m_bInvertGreen = true; }, 0.6f, 0.4f, 0.6f},
        {"balance red", [](SMapConversion& s) { Map(s).m_fRed = 0.2f; }, 0.8f, 0.5f, 0.5f},
        {"levels",
         [](SMapConversion& s)
         {
             Map(s).m_fMinimum = 0.2f;
             Map(s).m_fMaximum = 0.7f;
         },
         0.5f, 0.5f, 0.5f},
        {"grey source", [](SMapConversion& s) { Map(s).m_eChannel = MAP_CHANNEL_GRAY; }, 0.6f, 0.6f, 0.6f},
        {"tint", [](SMapConversion& s) { s.m_vecSolidColor = ZizVec3(0.5f, 1.0f, 0.25f); }, 0.3f, 0.6f, 0.15f},
        {"to linear", [](SMapConversion& s) { s.m_bToLinear = true; }, SrgbToLinear(0.6f), SrgbToLinear(0.6f),
         SrgbToLinear(0.6f)},
        {"to linear and back while packing",
         [](SMapConversion& s)
         {
             s.m_bToLinear = true;
             s.m_bPackingTextures = true;
         },
         0.6f, 0.6f, 0.6f},
    };
    for (const SCase& sCase : vCases)
    {
        SCOPED_TRACE(sCase.m_szName);
        ExpectRgb(Convert(MAP_LAYER_COLOR, 153, 153, 153, 255, sCase.m_fnSetup), sCase.r, sCase.g, sCase.b);
    }
}

TEST(MapPixelConversion, SaturationUsesTheStatedWeights)
{
    // r = 0.6, g = 0.2, b = 0.2: w = 0.299 * 0.6 + 0.587 * 0.2 + 0.114 * 0.2 = 0.3196.
    const SConverted c =
        Convert(MAP_LAYER_COLOR, 153, 51, 51, 255, [](SMapConversion& s) { Map(s).m_fSaturation = -1.0f; });
    ExpectRgb(c, 0.3196f, 0.3196f, 0.3196f);
}

TEST(MapPixelConversion, ChannelSources)
{
    // An alpha source of an image without transparency reads 1.
    ExpectRgb(Convert(
                  MAP_LAYER_AO, 10, 20, 30, 0, [](SMapConversion& s) { Map(s).m_eChannel = MAP_CHANNEL_ALPHA; }, false),
              1.0f, 1.0f, 1.0f);
    ExpectRgb(Convert(MAP_LAYER_AO, 10, 20, 30, 51, [](SMapConversion& s) { Map(s).m_eChannel = MAP_CHANNEL_ALPHA; }),
              0.2f, 0.2f, 0.2f);
    ExpectRgb(
        Convert(MAP_LAYER_GLOSS, 51, 102, 153, 255, [](SMapConversion& s) { Map(s).m_eChannel = MAP_CHANNEL_BLUE; }),
        0.6f, 0.6f, 0.6f);
}

TEST(MapPixelConversion, SixteenBitGreyReadsAsOne)
{
    SAssetMaterial sMaterial;
    SMapConversion s = ConversionOf(sMaterial, MAP_LAYER_HEIGHT);
    s.m_pMap->m_eChannel = MAP_CHANNEL_RGB;
    FIBITMAP* pImage = FreeImage_AllocateT(FIT_UINT16, 2, 1);
    reinterpret_cast<uint16_t*>(FreeImage_GetScanLine(pImage, 0))[0] = 65535;
    reinterpret_cast<uint16_t*>(FreeImage_GetScanLine(pImage, 0))[1] = 0;
    STextureData sOut;
    sOut.Resize(2, 1, 3);
    ConvertMapPixels(pImage, false, s, sOut);
    FreeImage_Unload(pImage);
    EXPECT_EQ(sOut.m_vPixels, (std::vector<float>{1, 1, 1, 0, 0, 0}));
}

TEST(MapPixelConversion, NormalMaps)
{
    // 128 / 255 is not exactly 0.5; the flat normal stays flat within a byte.
    ExpectRgb(Convert(MAP_LAYER_NORMAL, 128, 128, 255, 255, [](SMapConversion& s) { Map(s).m_vecColor.x = 1.0f; }),
              0.502f, 0.502f, 1.0f, 3e-3f);
    // A tilted normal tilts less when its strength is halved: blue's deviation doubles.
    const SConverted cFull =
        Convert(MAP_LAYER_NORMAL, 200, 128, 230, 255, [](SMapConversion& s) { Map(s).m_vecColor.x = 1.0f; });
    const SConverted cHalf =
        Convert(MAP_LAYER_NORMAL, 200, 128, 230, 255, [](SMapConversion& s) { Map(s).m_vecColor.x = 0.5f; });
    EXPECT_LT(cHalf.r, cFull.r);
    EXPECT_GT(cHalf.b, cFull.b);
    // Flipped green, with or without the adjustments.
    for (bool bSkip : {false, true})
    {
        const SConverted c = Convert(MAP_LAYER_NORMAL, 128, 51, 255, 255,
                                     [bSkip](SMapConversion& s)
                                     {
                                         Map(s).m_vecColor.x = 1.0f;
                                         s.m_bSkipAdjustments = bSkip;
                                         s.m_sOptions.m_bTextureFlipNormalG = true;
                                     });
        EXPECT_GT(c.g, 0.5f) << bSkip;
    }
}

TEST(MapPixelConversion, SkipFlagKeepsOnlyTransferAndFlips)
{
    ExpectRgb(Convert(MAP_LAYER_COLOR, 153, 153, 153, 255,
                      [](SMapConversion& s)
                      {
                          s.m_bSkipAdjustments = true;
                          Map(s).m_fContrast = 0.5f;
                          s.m_vecSolidColor = ZizVec3(0.5f, 0.5f, 0.5f);
                      }),
              0.6f, 0.6f, 0.6f);
    ExpectRgb(Convert(MAP_LAYER_OPACITY, 51, 51, 51, 255,
                      [](SMapConversion& s)
                      {
                          s.m_bSkipAdjustments = true;
                          s.m_sOptions.m_bTextureFlipOpacity = true;
                      }),
              0.8f, 0.8f, 0.8f);
}

TEST(MapPixelConversion, ColourVariationTakesTheFirstUsedSlot)
{
    auto variation = [](ZizVec3 vecFirst, ZizVec3 vecSecond, ZizVec3 vecThird)
    {
        return [=](SMapConversion& s)
        {
            Material(s).m_fVariationAmount = 0.5f;
            Material(s).m_vecVariationColor1 = vecFirst;
            Material(s).m_vecVariationColor2 = vecSecond;
            Material(s).m_vecVariationColor3 = vecThird;
        };
    };
    // Grey 0.6 toward pure red at 0.5: hue of (0.8, 0.3, 0.3) = 0, saturation 0 + (0.625 - 0) * 0.5,
    // value 0.6 + (0.8 - 0.6) * 0.5 = 0.7 -> (0.7, 0.48125, 0.48125).
    ExpectRgb(
        Convert(MAP_LAYER_COLOR, 153, 153, 153, 255, variation(ZizVec3(-1, 0, 0), ZizVec3(1, 0, 0), ZizVec3(0, 1, 0))),
        0.7f, 0.48125f, 0.48125f);
    ExpectRgb(Convert(MAP_LAYER_COLOR, 153, 153, 153, 255,
                      variation(ZizVec3(-1, 0, 0), ZizVec3(-1, 0, 0), ZizVec3(-1, 0, 0))),
              0.6f, 0.6f, 0.6f);
    // Only colour layers vary.
    ExpectRgb(Convert(MAP_LAYER_SPECULAR, 153, 153, 153, 255,
                      variation(ZizVec3(1, 0, 0), ZizVec3(1, 0, 0), ZizVec3(1, 0, 0))),
              0.6f, 0.6f, 0.6f);
}

TEST(MapPixelConversion, Remap)
{
    auto remap = [](float fAmount)
    {
        return [fAmount](SMapConversion& s)
        {
            SGenerateMap& g = Map(s).m_cGenerate;
            g.m_fRemap = fAmount;
            g.m_cFileCurve.SelectPreset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
            g.m_uiFileColorLow = 0xff000000;
            g.m_uiFileColorHigh = 0xffff0000; // red
        };
    };
    // Grey 0.6 maps to 0.6 x red.
    ExpectRgb(Convert(MAP_LAYER_COLOR, 153, 153, 153, 255, remap(1.0f)), 0.6f, 0.0f, 0.0f);
    ExpectRgb(Convert(MAP_LAYER_COLOR, 153, 153, 153, 255, remap(0.0f)), 0.6f, 0.6f, 0.6f);
}

TEST(MapPixelConversion, NormaliseStretchesTheRangeAndKeepsAConstantMap)
{
    SAssetMaterial sMaterial;
    SMapConversion s = ConversionOf(sMaterial, MAP_LAYER_HEIGHT);
    s.m_pMap->m_eChannel = MAP_CHANNEL_RED;
    s.m_pMap->m_bNormalize = true;
    for (bool bConstant : {false, true})
    {
        FIBITMAP* pImage = MakeSolidImage(2, 1, 51, 0, 0, 255);
        FreeImage_GetScanLine(pImage, 0)[4 + FI_RGBA_RED] = bConstant ? 51 : 102;
        STextureData sOut;
        sOut.Resize(2, 1, 3);
        ConvertMapPixels(pImage, false, s, sOut);
        FreeImage_Unload(pImage);
        EXPECT_NEAR(sOut.m_vPixels[0], bConstant ? 0.2f : 0.0f, 1e-6f);
        EXPECT_NEAR(sOut.m_vPixels[3], bConstant ? 0.2f : 1.0f, 1e-6f);
    }
}

TEST(MapPixelConversion, HsvRoundTrip)
{
    for (const ZizVec3& v : {ZizVec3(0.9f, 0.2f, 0.1f), ZizVec3(0.1f, 0.8f, 0.3f), ZizVec3(0.2f, 0.3f, 0.7f),
                             ZizVec3(0.5f, 0.5f, 0.5f), ZizVec3(0.7f, 0.1f, 0.7f)})
    {
        const ZizVec3 c = HSVtoRGB(RGBtoHSV(v));
        EXPECT_NEAR(c.x, v.x, 1e-5f);
        EXPECT_NEAR(c.y, v.y, 1e-5f);
        EXPECT_NEAR(c.z, v.z, 1e-5f);
    }
    const ZizVec3 hsv = RGBtoHSV(ZizVec3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(hsv.x, 1.0f / 3.0f, 1e-6f);
}

TEST(MapPixelConversion, SameResultAtAnyThreadCount)
{
    FIBITMAP* pImage = FreeImage_Allocate(97, 61, 32);
    for (int y = 0; y < 61; ++y)
        for (int x = 0; x < 97 * 4; ++x)
            FreeImage_GetScanLine(pImage, y)[x] = static_cast<BYTE>((x * 7 + y * 13) % 256);
    SAssetMaterial sMaterial;
    sMaterial.m_fVariationAmount = 0.3f;
    SMapConversion s = ConversionOf(sMaterial, MAP_LAYER_COLOR);
    s.m_pMap->m_bNormalize = true;
    s.m_pMap->m_fContrast = 0.2f;
    s.m_pMap->m_fSaturation = 0.3f;
    s.m_bToLinear = true;
    STextureData sOne, sMany;
    sOne.Resize(97, 61, 3);
    sMany.Resize(97, 61, 3);
    WithThreads(1, [&] { ConvertMapPixels(pImage, true, s, sOne); });
    WithThreads(7, [&] { ConvertMapPixels(pImage, true, s, sMany); });
    FreeImage_Unload(pImage);
    EXPECT_EQ(sOne.m_vPixels, sMany.m_vPixels);
}
