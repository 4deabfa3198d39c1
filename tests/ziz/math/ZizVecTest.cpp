#include "ziz/math/ZizIVec2.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <numbers>
#include <type_traits>

namespace
{

void ExpectVec4Near(const float* pActual, const ZizVec4& vecExpected, float fTolerance = 1e-5f)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(pActual[i], vecExpected[i], fTolerance) << "component " << i;
}

} // namespace

TEST(ZizVec, TypesArePackedFloatsSoArraysCanGoToOpenGLAndFiles)
{
    static_assert(sizeof(ZizVec2) == 8 && sizeof(ZizVec3) == 12 && sizeof(ZizVec4) == 16);
    static_assert(sizeof(ZizIVec2) == 8);
    static_assert(std::is_trivially_copyable_v<ZizVec3> && std::is_standard_layout_v<ZizVec3>);
    const ZizVec3 avecPoints[2] = {{1, 2, 3}, {4, 5, 6}};
    const float* pFloats = avecPoints[0].Data();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pFloats[i], float(i + 1));
}

TEST(ZizVec, ConstantsHoldTheirListedComponents)
{
    EXPECT_EQ(ZizVec2::kZero, ZizVec2(0, 0));
    EXPECT_EQ(ZizVec2::kOne, ZizVec2(1, 1));
    EXPECT_EQ(ZizVec2::kUnitX, ZizVec2(1, 0));
    EXPECT_EQ(ZizVec2::kUnitY, ZizVec2(0, 1));
    EXPECT_EQ(ZizIVec2::kZero, ZizIVec2(0, 0));
    EXPECT_EQ(ZizIVec2::kOne, ZizIVec2(1, 1));
    EXPECT_EQ(ZizIVec2::kUnitX, ZizIVec2(1, 0));
    EXPECT_EQ(ZizIVec2::kUnitY, ZizIVec2(0, 1));
    EXPECT_EQ(ZizVec3::kZero, ZizVec3(0, 0, 0));
    EXPECT_EQ(ZizVec3::kOne, ZizVec3(1, 1, 1));
    EXPECT_EQ(ZizVec3::kUnitX, ZizVec3(1, 0, 0));
    EXPECT_EQ(ZizVec3::kUnitY, ZizVec3(0, 1, 0));
    EXPECT_EQ(ZizVec3::kUnitZ, ZizVec3(0, 0, 1));
    EXPECT_EQ(ZizVec4::kZero, ZizVec4(0, 0, 0, 0));
    EXPECT_EQ(ZizVec4::kOne, ZizVec4(1, 1, 1, 1));
    EXPECT_EQ(ZizVec4::kUnitX, ZizVec4(1, 0, 0, 0));
    EXPECT_EQ(ZizVec4::kUnitY, ZizVec4(0, 1, 0, 0));
    EXPECT_EQ(ZizVec4::kUnitZ, ZizVec4(0, 0, 1, 0));
    EXPECT_EQ(ZizVec4::kUnitW, ZizVec4(0, 0, 0, 1));
}

TEST(ZizVec, ConstantsAreReadyDuringStaticInitialisation)
{
    // Constant-initialised, so other static objects may read them whatever the link order.
    static constexpr ZizVec3 vecCopy = ZizVec3::kUnitZ;
    EXPECT_EQ(vecCopy.z, 1.0f);
}

TEST(ZizVec3, ArithmeticAndRightHandedCross)
{
    const ZizVec3 a(1, 2, 3), b(4, -5, 6);
    EXPECT_EQ(a + b, ZizVec3(5, -3, 9));
    EXPECT_EQ(a - b, ZizVec3(-3, 7, -3));
    EXPECT_EQ(-a, ZizVec3(-1, -2, -3));
    EXPECT_EQ(a * 2.0f, ZizVec3(2, 4, 6));
    EXPECT_EQ(2.0f * a, ZizVec3(2, 4, 6));
    EXPECT_EQ(b / 2.0f, ZizVec3(2, -2.5f, 3));
    EXPECT_EQ(a.Dot(b), 12.0f);
    EXPECT_EQ(ZizVec3::kUnitX.Cross(ZizVec3::kUnitY), ZizVec3::kUnitZ);
    EXPECT_EQ(a.Cross(b), ZizVec3(27, 6, -13));
    EXPECT_FLOAT_EQ(ZizVec3(0, 3, 4).Length(), 5.0f);
    EXPECT_FLOAT_EQ(ZizVec3(1, 1, 1).DistanceTo(ZizVec3(2, 3, 3)), 3.0f);
}

TEST(ZizVec3, NormalizeLeavesZeroAlone)
{
    ZizVec3 vecZero = ZizVec3::kZero;
    vecZero.Normalize();
    EXPECT_EQ(vecZero, ZizVec3::kZero);
    ZizVec3 v(0, 3, 4);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.y, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
    EXPECT_EQ(v.x, 0.0f);
}

TEST(ZizVec3, AngleToWorkedValues)
{
    struct SCase
    {
        ZizVec3 a, b;
        float fDegrees;
    };
    const SCase aCases[] = {
        {{0, 0, 0}, {1, 0, 0}, 0.0f},  {{1, 0, 0}, {0, 0, 0}, 0.0f}, {{1, 0, 0}, {-2, 0, 0}, 180.0f},
        {{1, 0, 0}, {0, 5, 0}, 90.0f}, {{3, 0, 0}, {3, 0, 0}, 0.0f}, {{1, 1, 0}, {1, 0, 0}, 45.0f},
    };
    for (const SCase& s : aCases)
        EXPECT_NEAR(s.a.AngleTo(s.b), s.fDegrees, 1e-4f) << s.a.x << "," << s.a.y << "," << s.a.z;
    EXPECT_EQ(ZizVec3(1, 0, 0).AngleTo(ZizVec3(-2, 0, 0)), 180.0f); // exactly, without acos
    EXPECT_EQ(ZizVec3(3, 0, 0).AngleTo(ZizVec3(3, 0, 0)), 0.0f);
    EXPECT_NEAR(ZizVec3(0, 7, 0).AngleToRightNormalized(ZizVec3(1, 0, 0)), 90.0f, 1e-4f);
    EXPECT_EQ(ZizVec3(-4, 0, 0).AngleToRightNormalized(ZizVec3(1, 0, 0)), 180.0f);
    // The argument's length is trusted, so a non-unit argument gives a different answer.
    EXPECT_EQ(ZizVec3(1, 0, 0).AngleToRightNormalized(ZizVec3(2, 0, 0)), 0.0f);
}

TEST(ZizVec2, RotateTakesRadiansCounterClockwise)
{
    ZizVec2 v(1, 0);
    v.Rotate(std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);
    ZizVec2 w(2, 1);
    w.Rotate(std::numbers::pi_v<float>);
    EXPECT_NEAR(w.x, -2.0f, 1e-5f);
    EXPECT_NEAR(w.y, -1.0f, 1e-5f);
}

TEST(ZizVec4, RgbToHsvWorkedValues)
{
    struct SCase
    {
        ZizVec4 vecRgba, vecHsva;
    };
    const SCase aCases[] = {
        {{0, 0, 0, 0.3f}, {0, 1, 0, 0.3f}},       // black: saturation 1
        {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f, 1}}, // grey
        {{0, 0, 1, 1}, {240, 1, 1, 1}},           // blue
        {{1, 0, 0.5f, 1}, {330, 1, 1, 1}},        // negative hue wraps
        {{1, 0, 0, 1}, {0, 1, 1, 1}},
        {{0, 1, 0, 1}, {120, 1, 1, 1}},
        {{1, 1, 0, 1}, {60, 1, 1, 1}},                 // red wins a tie with green
        {{0.2f, 0.4f, 0.4f, 1}, {180, 0.5f, 0.4f, 1}}, // green wins a tie with blue
    };
    for (const SCase& s : aCases)
    {
        float afHsva[4];
        s.vecRgba.ConvertRgbToHsv(afHsva);
        ExpectVec4Near(afHsva, s.vecHsva);
    }
}

TEST(ZizVec4, HsvToRgbWrapsHueAndRoundTrips)
{
    struct SCase
    {
        ZizVec4 vecHsva, vecRgba;
    };
    const SCase aCases[] = {
        {{360, 1, 1, 1}, {1, 0, 0, 1}},       {{-120, 1, 1, 1}, {0, 0, 1, 1}},
        {{720, 1, 1, 0.5f}, {1, 0, 0, 0.5f}}, {{33, 0, 0.7f, 1}, {0.7f, 0.7f, 0.7f, 1}},
        {{300, 1, 1, 1}, {1, 0, 1, 1}},       {{30, 1, 1, 1}, {1, 0.5f, 0, 1}},
    };
    for (const SCase& s : aCases)
    {
        float afRgba[4];
        s.vecHsva.ConvertHsvToRgb(afRgba);
        ExpectVec4Near(afRgba, s.vecRgba);
    }
    for (float fHue = 0; fHue < 360; fHue += 17)
    {
        const ZizVec4 vecHsv(fHue, 0.8f, 0.6f, 1);
        ZizVec4 vecRgb, vecBack;
        vecHsv.ConvertHsvToRgb(vecRgb.Data());
        vecRgb.ConvertRgbToHsv(vecBack.Data());
        ExpectVec4Near(vecBack.Data(), vecHsv, 1e-3f);
    }
}

TEST(ZizVec4, MakeBestColorPicksTheWidestHueGap)
{
    struct SCase
    {
        std::vector<ZizVec4> vUsed;
        ZizVec4 vecExpected;
    };
    const ZizVec4 vecRed(1, 0, 0, 1), vecGreen(0, 1, 0, 1), vecCyan(0, 1, 1, 1), vecBlue(0, 0, 1, 1);
    float afHue45[4], afHue90[4], afHue270[4];
    ZizVec4(45, 1, 1, 1).ConvertHsvToRgb(afHue45);
    ZizVec4(90, 1, 1, 1).ConvertHsvToRgb(afHue90);
    ZizVec4(270, 1, 1, 1).ConvertHsvToRgb(afHue270);
    const ZizVec4 vecHue90(afHue90[0], afHue90[1], afHue90[2], 1);
    const ZizVec4 vecHue270(afHue270[0], afHue270[1], afHue270[2], 1);
    const SCase aCases[] = {
        {{vecRed}, vecCyan},
        {{vecRed, vecGreen}, vecBlue},
        {{vecCyan, vecRed, vecHue270, vecHue90}, ZizVec4(afHue45[0], afHue45[1], afHue45[2], 1)},
        {{ZizVec4(0, 0, 0, 1)}, vecCyan}, // black has hue 0
    };
    for (const SCase& s : aCases)
    {
        ZizVec4 vecColor;
        vecColor.MakeBestColor(s.vUsed);
        ExpectVec4Near(vecColor.Data(), s.vecExpected);
    }
}

TEST(ZizVec4, MakeBestColorWithoutColoursFollowsTheSeededGenerator)
{
    std::srand(7);
    ZizVec4 vecFirst;
    vecFirst.MakeBestColor({});
    std::srand(7);
    ZizVec4 vecSecond;
    vecSecond.MakeBestColor({});
    EXPECT_EQ(vecFirst, vecSecond);
    EXPECT_EQ(vecFirst.w, 1.0f);
    float afHsva[4];
    vecFirst.ConvertRgbToHsv(afHsva);
    EXPECT_NEAR(afHsva[1], 1.0f, 1e-6f);
    EXPECT_NEAR(afHsva[2], 1.0f, 1e-6f);
}

TEST(ZizVecComparators, ExactAndTolerantOrders)
{
    const ZizVec3Comparator cExact;
    EXPECT_TRUE(cExact({1, 5, 5}, {2, 0, 0}));
    EXPECT_TRUE(cExact({1, 1, 5}, {1, 2, 0}));
    EXPECT_TRUE(cExact({1, 1, 1}, {1, 1, 2}));
    EXPECT_FALSE(cExact({1, 1, 1}, {1, 1, 1}));

    std::map<ZizVec3, int, ZizVec3ComparatorTolerance> mapWelded;
    mapWelded[{1, 2, 3}] = 1;
    mapWelded[{1 + 5e-6f, 2 - 5e-6f, 3}] = 2; // the same key within 1e-5
    mapWelded[{1, 2, 3.001f}] = 3;
    EXPECT_EQ(mapWelded.size(), 2u);
    EXPECT_EQ(mapWelded.at({1, 2, 3}), 2);

    const ZizVec2ComparatorTolerance cVec2;
    EXPECT_TRUE(cVec2({1, 2}, {1, 2 + 1e-6f})); // no tolerance applied
    EXPECT_FALSE(cVec2({1, 2}, {1, 2}));
    EXPECT_TRUE(ZizVec2Comparator()({0, 9}, {1, 0}));
}
