#include "platform/noise/FastNoiseLite.h"

#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

namespace
{

using ESettings = std::tuple<FastNoiseLite::NoiseType, FastNoiseLite::FractalType>;

FastNoiseLite MakeNoise(const ESettings& tSettings, int nSeed = 1337)
{
    FastNoiseLite cNoise(nSeed);
    cNoise.SetNoiseType(std::get<0>(tSettings));
    cNoise.SetFractalType(std::get<1>(tSettings));
    cNoise.SetFractalOctaves(4);
    cNoise.SetFrequency(0.37f);
    return cNoise;
}

class FastNoiseLiteKinds : public ::testing::TestWithParam<ESettings>
{
};

// Spreads sample points over positive and negative cells with fractional offsets.
float Coordinate(int i, float fScale)
{
    return (float(i) - 500.0f) * fScale + 0.173f;
}

TEST_P(FastNoiseLiteKinds, StaysWithinUnitRangeAndUsesMostOfIt)
{
    const FastNoiseLite cNoise = MakeNoise(GetParam());
    float fLow = 1.0f;
    float fHigh = -1.0f;
    for (int i = 0; i < 1000; ++i)
    {
        for (int j = 0; j < 40; ++j)
        {
            const float x = Coordinate(i, 0.731f);
            const float y = Coordinate(j * 25, 0.419f);
            const float a = cNoise.GetNoise(x, y);
            const float b = cNoise.GetNoise(x, y, Coordinate(j * 13, 0.293f));
            ASSERT_TRUE(a >= -1.0f && a <= 1.0f) << a;
            ASSERT_TRUE(b >= -1.0f && b <= 1.0f) << b;
            fLow = std::min({fLow, a, b});
            fHigh = std::max({fHigh, a, b});
        }
    }
    // A field squeezed towards zero would satisfy the bound but not its callers.
    EXPECT_LT(fLow, -0.35f);
    EXPECT_GT(fHigh, 0.35f);
}

TEST_P(FastNoiseLiteKinds, SmallStepsGiveSmallChanges)
{
    const FastNoiseLite cNoise = MakeNoise(GetParam());
    const float fStep = 0.001f;
    for (int i = 0; i < 2000; ++i)
    {
        const float x = Coordinate(i, 0.0517f);
        const float y = Coordinate(i, -0.0331f);
        const float z = Coordinate(i, 0.0213f);
        // Four octaves at lacunarity 2 scale the slope by at most 8 over the base frequency.
        const float fLimit = 8.0f * 0.37f * fStep * 12.0f;
        EXPECT_LT(std::fabs(cNoise.GetNoise(x + fStep, y) - cNoise.GetNoise(x, y)), fLimit);
        EXPECT_LT(std::fabs(cNoise.GetNoise(x, y + fStep) - cNoise.GetNoise(x, y)), fLimit);
        EXPECT_LT(std::fabs(cNoise.GetNoise(x, y, z + fStep) - cNoise.GetNoise(x, y, z)), fLimit);
    }
}

TEST_P(FastNoiseLiteKinds, SameSeedSameFieldOtherSeedOtherField)
{
    const FastNoiseLite cFirst = MakeNoise(GetParam(), 42);
    const FastNoiseLite cAgain = MakeNoise(GetParam(), 42);
    const FastNoiseLite cOther = MakeNoise(GetParam(), 43);
    int nDifferent = 0;
    for (int i = 0; i < 200; ++i)
    {
        const float x = Coordinate(i, 1.37f);
        const float y = Coordinate(i, -0.71f);
        EXPECT_EQ(cFirst.GetNoise(x, y), cAgain.GetNoise(x, y));
        EXPECT_EQ(cFirst.GetNoise(x, y, x - y), cAgain.GetNoise(x, y, x - y));
        nDifferent += std::fabs(cFirst.GetNoise(x, y) - cOther.GetNoise(x, y)) > 0.01f;
    }
    EXPECT_GT(nDifferent, 150);
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, FastNoiseLiteKinds,
    ::testing::Combine(::testing::Values(FastNoiseLite::NoiseType_Value, FastNoiseLite::NoiseType_ValueCubic,
                                         FastNoiseLite::NoiseType_Perlin),
                       ::testing::Values(FastNoiseLite::FractalType_None, FastNoiseLite::FractalType_FBm)));

TEST(FastNoiseLite, FrequencyScalesTheSamplePoint)
{
    FastNoiseLite cScaled;
    cScaled.SetNoiseType(FastNoiseLite::NoiseType_ValueCubic);
    cScaled.SetFrequency(2.5f);
    FastNoiseLite cUnit = cScaled;
    cUnit.SetFrequency(1.0f);
    EXPECT_FLOAT_EQ(cScaled.GetNoise(1.25f, -3.5f), cUnit.GetNoise(3.125f, -8.75f));
    EXPECT_FLOAT_EQ(cScaled.GetNoise(1.25f, -3.5f, 0.5f), cUnit.GetNoise(3.125f, -8.75f, 1.25f));
}

// Gradient noise is zero on its lattice; value noise passes through its lattice values.
TEST(FastNoiseLite, LatticePointsBehaveAsTheirKind)
{
    FastNoiseLite cPerlin;
    cPerlin.SetFrequency(1.0f);
    cPerlin.SetNoiseType(FastNoiseLite::NoiseType_Perlin);
    EXPECT_EQ(cPerlin.GetNoise(3.0f, -7.0f), 0.0f);
    EXPECT_EQ(cPerlin.GetNoise(3.0f, -7.0f, 11.0f), 0.0f);

    FastNoiseLite cValue = cPerlin;
    cValue.SetNoiseType(FastNoiseLite::NoiseType_Value);
    FastNoiseLite cCubic = cPerlin;
    cCubic.SetNoiseType(FastNoiseLite::NoiseType_ValueCubic);
    // Cubic interpolation through the same lattice, rescaled by its overshoot bound.
    EXPECT_NEAR(cCubic.GetNoise(5.0f, 2.0f), cValue.GetNoise(5.0f, 2.0f) / 1.5625f, 1e-6f);
}

TEST(FastNoiseLite, BoundingFollowsOctavesAndGainUnlessSet)
{
    FastNoiseLite cNoise;
    struct SCase
    {
        int m_nOctaves;
        float m_fGain;
        float m_fBounding;
    };
    for (const SCase& c : {SCase{1, 0.5f, 1.0f}, SCase{2, 0.5f, 1.0f / 1.5f}, SCase{3, 0.5f, 1.0f / 1.75f},
                           SCase{4, 0.5f, 1.0f / 1.875f}, SCase{5, 0.5f, 1.0f / 1.9375f}, SCase{2, 0.25f, 0.8f}})
    {
        cNoise.SetFractalGain(c.m_fGain);
        cNoise.SetFractalOctaves(c.m_nOctaves);
        EXPECT_FLOAT_EQ(cNoise.GetFractalBounding(), c.m_fBounding) << c.m_nOctaves << " " << c.m_fGain;
    }
    cNoise.SetFractalBounding(0.3f);
    EXPECT_FLOAT_EQ(cNoise.GetFractalBounding(), 0.3f);
}

// An fBm sum is the bounded sum of single layers, each with the next seed, the frequency
// times the lacunarity and the amplitude times the gain.
TEST(FastNoiseLite, FractalSumIsBoundedSumOfOctaves)
{
    FastNoiseLite cFractal(90);
    cFractal.SetNoiseType(FastNoiseLite::NoiseType_ValueCubic);
    cFractal.SetFractalType(FastNoiseLite::FractalType_FBm);
    cFractal.SetFrequency(0.4f);
    cFractal.SetFractalLacunarity(2.0f);
    cFractal.SetFractalGain(0.5f);
    cFractal.SetFractalOctaves(3);
    cFractal.SetFractalBounding(0.5f);

    for (int i = 0; i < 50; ++i)
    {
        const float x = Coordinate(i, 0.77f);
        const float y = Coordinate(i, 0.31f);
        float fExpected2 = 0.0f;
        float fExpected3 = 0.0f;
        float fAmplitude = 0.5f;
        float fFrequency = 0.4f;
        for (int nOctave = 0; nOctave < 3; ++nOctave)
        {
            FastNoiseLite cLayer(90 + nOctave);
            cLayer.SetNoiseType(FastNoiseLite::NoiseType_ValueCubic);
            cLayer.SetFrequency(fFrequency);
            fExpected2 += cLayer.GetNoise(x, y) * fAmplitude;
            fExpected3 += cLayer.GetNoise(x, y, -x) * fAmplitude;
            fAmplitude *= 0.5f;
            fFrequency *= 2.0f;
        }
        EXPECT_NEAR(cFractal.GetNoise(x, y), fExpected2, 1e-5f);
        EXPECT_NEAR(cFractal.GetNoise(x, y, -x), fExpected3, 1e-5f);
    }
}

TEST(FastNoiseLite, NonFiniteAndFarPointsStayInRange)
{
    FastNoiseLite cNoise;
    cNoise.SetNoiseType(FastNoiseLite::NoiseType_ValueCubic);
    for (float f : {1.0e12f, -1.0e12f, INFINITY})
    {
        const float fValue = cNoise.GetNoise(f, f);
        EXPECT_TRUE(std::isnan(fValue) || (fValue >= -1.0f && fValue <= 1.0f)) << f;
    }
}

} // namespace
