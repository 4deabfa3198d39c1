#include "ziz/curves/CNoise.h"

#include <cmath>

#include <gtest/gtest.h>

namespace
{

struct SKindCase
{
    int m_nKind;
    float m_fFrequency;
    FastNoiseLite::FractalType m_eFractal;
    int m_nOctaves;
    float m_fBounding;
    float m_fAmplitude;
};

// Octave counts above four keep the four-octave bounding, unlike a gain-derived one.
const SKindCase c_aKinds[] = {
    {1, 0.8f * 1.75f, FastNoiseLite::FractalType_None, 0, 0.0f, 0.9f},
    {2, 0.8f * 1.63f, FastNoiseLite::FractalType_FBm, 2, 1.0f / 1.5f, 1.4f},
    {3, 0.8f * 1.63f, FastNoiseLite::FractalType_FBm, 3, 1.0f / 1.75f, 1.4f},
    {4, 0.8f * 1.63f, FastNoiseLite::FractalType_FBm, 4, 1.0f / 1.875f, 1.4f},
    {6, 0.8f * 1.63f, FastNoiseLite::FractalType_FBm, 6, 1.0f / 1.875f, 1.4f},
};

TEST(CNoise, KindsConfigureTheNoiseObject)
{
    for (const SKindCase& c : c_aKinds)
    {
        const CNoise cNoise(c.m_nKind, 0.8f);
        const FastNoiseLite& cFast = cNoise.m_cFastNoise;
        EXPECT_EQ(cFast.GetSeed(), 1337) << c.m_nKind;
        EXPECT_EQ(cFast.GetNoiseType(), FastNoiseLite::NoiseType_ValueCubic) << c.m_nKind;
        EXPECT_FLOAT_EQ(cFast.GetFrequency(), c.m_fFrequency) << c.m_nKind;
        EXPECT_EQ(cFast.GetFractalType(), c.m_eFractal) << c.m_nKind;
        EXPECT_FLOAT_EQ(cFast.GetFractalLacunarity(), 2.0f);
        EXPECT_FLOAT_EQ(cFast.GetFractalGain(), 0.5f);
        EXPECT_FLOAT_EQ(cNoise.GetAmplitude(), c.m_fAmplitude) << c.m_nKind;
        if (c.m_eFractal == FastNoiseLite::FractalType_FBm)
        {
            EXPECT_EQ(cFast.GetFractalOctaves(), c.m_nOctaves);
            EXPECT_FLOAT_EQ(cFast.GetFractalBounding(), c.m_fBounding) << c.m_nKind;
        }
    }
}

// Kind 1 at 0.8 is plain cubic value noise at frequency 1.4, seed 1337.
TEST(CNoise, PlainKindSamplesSingleLayer)
{
    const CNoise cNoise(1, 0.8f);
    FastNoiseLite cReference(1337);
    cReference.SetNoiseType(FastNoiseLite::NoiseType_ValueCubic);
    cReference.SetFrequency(1.4f);
    for (float x = -3.0f; x < 3.0f; x += 0.37f)
    {
        EXPECT_FLOAT_EQ(cNoise.GetNoise(x, 0.5f * x + 0.2f), cReference.GetNoise(x, 0.5f * x + 0.2f));
        EXPECT_FLOAT_EQ(cNoise.GetNoise(x, 1.0f, -x), cReference.GetNoise(x, 1.0f, -x));
    }
}

// Roughness: mean change over a small step relative to the field's spread.
double Roughness(const CNoise& cNoise)
{
    double fChange = 0.0;
    double fSquares = 0.0;
    const int nCount = 20000;
    for (int i = 0; i < nCount; ++i)
    {
        const float x = float(i) * 0.005f;
        const float fValue = cNoise.GetNoise(x, 0.3f);
        fChange += std::fabs(cNoise.GetNoise(x + 0.005f, 0.3f) - fValue);
        fSquares += double(fValue) * fValue;
    }
    return fChange / std::sqrt(fSquares / nCount);
}

// At the same base frequency, the four-octave kind is rougher than the plain kind.
TEST(CNoise, OctavesAddFineDetail)
{
    const CNoise cPlain(1, 0.8f * 1.63f / 1.75f);
    const CNoise cFractal(4, 0.8f);
    ASSERT_FLOAT_EQ(cPlain.m_cFastNoise.GetFrequency(), cFractal.m_cFastNoise.GetFrequency());
    EXPECT_GT(Roughness(cFractal), 1.5 * Roughness(cPlain));
}

TEST(CNoise, SeedSelectsTheField)
{
    CNoise cFirst(1, 0.8f);
    CNoise cSecond(1, 0.8f);
    cFirst.SetSeed(777);
    cSecond.m_cFastNoise.SetSeed(777);
    EXPECT_EQ(cFirst.GetNoise(0.3f, 0.9f), cSecond.GetNoise(0.3f, 0.9f));
    cSecond.SetSeed(778);
    EXPECT_NE(cFirst.GetNoise(0.3f, 0.9f), cSecond.GetNoise(0.3f, 0.9f));
}

} // namespace

// Samples of the three kinds the system uses, pinned so that a change of the noise library or of
// the kinds' settings shows up; the values are this implementation's own.
TEST(CNoise, PinnedSamplesOfTheKindsInUse)
{
    struct SCase
    {
        int m_nKind;
        float x, y, z;
        float m_f2d, m_f3d;
    };
    const SCase aCases[] = {
        {1, 0.1f, 0.2f, 0.3f, 0.14335534f, 0.260899633f},        {1, 1.7f, -2.3f, 0.5f, 0.654254138f, -0.0813676789f},
        {1, 10.25f, 3.5f, -7.75f, -0.124687068f, -0.175393641f}, {1, -0.6f, 4.4f, 2.2f, 0.227242291f, -0.0401873179f},
        {2, 0.1f, 0.2f, 0.3f, 0.203464314f, 0.18527621f},        {2, 1.7f, -2.3f, 0.5f, 0.264203787f, -0.0666236803f},
        {2, 10.25f, 3.5f, -7.75f, -0.198451862f, -0.163156644f}, {2, -0.6f, 4.4f, 2.2f, 0.290722132f, -0.115136847f},
        {4, 0.1f, 0.2f, 0.3f, 0.174496964f, 0.172810927f},       {4, 1.7f, -2.3f, 0.5f, 0.259374112f, -0.00869627856f},
        {4, 10.25f, 3.5f, -7.75f, -0.152272075f, -0.134633049f}, {4, -0.6f, 4.4f, 2.2f, 0.236260012f, -0.0419673473f},
    };
    for (const SCase& c : aCases)
    {
        const CNoise cNoise(c.m_nKind, 0.8f);
        EXPECT_NEAR(cNoise.GetNoise(c.x, c.y), c.m_f2d, 1e-6f) << c.m_nKind << " " << c.x;
        EXPECT_NEAR(cNoise.GetNoise(c.x, c.y, c.z), c.m_f3d, 1e-6f) << c.m_nKind << " " << c.x;
    }
}
