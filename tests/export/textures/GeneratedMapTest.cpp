#include "export/textures/GeneratedMap.h"
#include "tests/export/textures/TextureTestImages.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace
{
using CImage = std::unique_ptr<FIBITMAP, decltype(&FreeImage_Unload)>;

CImage Generate(SGenerateMap& s, EMapLayer eLayer = MAP_LAYER_COLOR)
{
    return CImage(GenerateMapImage(s, eLayer), &FreeImage_Unload);
}

std::array<int, 3> Rgb(FIBITMAP* p, int x, int y)
{
    const BYTE* q = FreeImage_GetScanLine(p, y) + 4 * x;
    return {q[FI_RGBA_RED], q[FI_RGBA_GREEN], q[FI_RGBA_BLUE]};
}

// Black to white through a straight curve.
SGenerateMap Straight(EGenerateMapType eType)
{
    SGenerateMap s;
    s.m_eType = eType;
    for (ZizBezierSpline* p : {&s.m_cLinearCurve, &s.m_cRadialCurve, &s.m_cNoiseCurve})
        p->SelectPreset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
    return s;
}
} // namespace

TEST(GeneratedMap, LinearGradients)
{
    SGenerateMap s = Straight(GENERATE_MAP_LINEAR);
    s.m_vecLinearCenter = ZizVec2(0.0f, 0.0f);
    s.m_fLinearDistance = 1.0f;
    s.m_fLinearAngle = 0.0f;
    CImage p = Generate(s);
    ASSERT_EQ(FreeImage_GetWidth(p.get()), 1024u);
    EXPECT_EQ(Rgb(p.get(), 0, 0), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Rgb(p.get(), 512, 700)[0], 127); // int(0.5 * 255)
    EXPECT_EQ(Rgb(p.get(), 1023, 5)[0], 254);
    EXPECT_EQ(FreeImage_GetScanLine(p.get(), 3)[4 * 9 + FI_RGBA_ALPHA], 255);

    // Centre (1, 0), distance -1: runs the other way.
    s.m_vecLinearCenter = ZizVec2(1.0f, 0.0f);
    s.m_fLinearDistance = -1.0f;
    p = Generate(s);
    EXPECT_EQ(Rgb(p.get(), 0, 0)[0], 255);
    EXPECT_EQ(Rgb(p.get(), 1023, 0)[0], 0); // u = 1 / 1024 -> int(0.249) = 0

    // Zero distance: the low colour everywhere instead of a division by zero.
    s.m_fLinearDistance = 0.0f;
    s.m_uiLinearColorLow = 0xff204060;
    p = Generate(s);
    EXPECT_EQ(Rgb(p.get(), 700, 300), (std::array<int, 3>{0x20, 0x40, 0x60}));
}

TEST(GeneratedMap, RadialGradient)
{
    SGenerateMap s = Straight(GENERATE_MAP_RADIAL);
    s.m_vecRadialCenter = ZizVec2(0.5f, 0.5f);
    s.m_fRadialDistance = 0.5f;
    s.m_uiRadialColorLow = 0xff0000ff;
    s.m_uiRadialColorHigh = 0xffff0000;
    CImage p = Generate(s);
    EXPECT_EQ(Rgb(p.get(), 512, 512), (std::array<int, 3>{0, 0, 255}));
    for (auto [x, y] : {std::pair{0, 512}, {512, 0}, {0, 0}, {1023, 1023}})
        EXPECT_EQ(Rgb(p.get(), x, y), (std::array<int, 3>{255, 0, 0})) << x << "," << y;
}

TEST(GeneratedMap, NoiseFollowsItsSeed)
{
    auto noise = [](int nSeed, float fScale)
    {
        SGenerateMap s = Straight(GENERATE_MAP_NOISE);
        s.m_nNoiseSeed = nSeed;
        s.m_fNoiseScale = fScale;
        return s;
    };
    auto bytes = [](FIBITMAP* p)
    {
        std::vector<BYTE> v;
        for (int y = 0; y < 1024; ++y)
            v.insert(v.end(), FreeImage_GetScanLine(p, y), FreeImage_GetScanLine(p, y) + 4096);
        return v;
    };
    SGenerateMap a = noise(7, 0.1f), b = noise(7, 0.1f), c = noise(8, 0.1f);
    const std::vector<BYTE> va = bytes(Generate(a).get()), vb = bytes(Generate(b).get()), vc = bytes(Generate(c).get());
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
    // The pattern varies over the image.
    EXPECT_NE(Rgb(Generate(a).get(), 10, 10), Rgb(Generate(a).get(), 600, 900));

    // Scale 0 uses frequency 100 and still renders.
    SGenerateMap z = noise(3, 0.0f);
    EXPECT_NE(Generate(z), nullptr);

    // Same image at one thread and many.
    std::vector<BYTE> vOne;
    WithThreads(1, [&] { vOne = bytes(Generate(a).get()); });
    EXPECT_EQ(vOne, va);
}

TEST(GeneratedMap, NormalMapOfAConstantColourIsFlat)
{
    SGenerateMap s = Straight(GENERATE_MAP_LINEAR);
    s.m_uiLinearColorLow = s.m_uiLinearColorHigh = 0xff808080;
    CImage p = Generate(s, MAP_LAYER_NORMAL);
    for (auto [x, y] : {std::pair{0, 0}, {500, 20}, {1023, 1023}})
        EXPECT_EQ(Rgb(p.get(), x, y), (std::array<int, 3>{127, 127, 255}));
}

TEST(GeneratedMap, NormalMapOfAHeightRamp)
{
    // h = 0.005 x: dx = -0.01, dy = 0, L = sqrt(0.0002) -> normal (-0.7071, 0, 0.7071).
    FIBITMAP* pHeights = FreeImage_AllocateT(FIT_FLOAT, 16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            reinterpret_cast<float*>(FreeImage_GetScanLine(pHeights, y))[x] = 0.005f * static_cast<float>(x);
    CImage p(NormalMapFromHeights(pHeights), &FreeImage_Unload);
    FreeImage_Unload(pHeights);
    EXPECT_EQ(Rgb(p.get(), 5, 3), (std::array<int, 3>{37, 127, 217}));
    // At the edge the missing neighbour is the edge pixel: dx = -0.005, L = sqrt(0.000125).
    EXPECT_EQ(Rgb(p.get(), 0, 3), (std::array<int, 3>{70, 127, 241}));
}
