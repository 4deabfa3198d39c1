#include "scene/CQuickNoise.h"

#include "ziz/curves/CRandom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

CQuickNoise Filled(unsigned int uiIndex, CRandom* pOut = nullptr)
{
    CRandom cRandom(uiIndex);
    CQuickNoise cNoise;
    cNoise.Init(&cRandom);
    if (pOut)
        *pOut = cRandom;
    return cNoise;
}

} // namespace

TEST(CQuickNoise, TheSameRandomStateFillsTheSameTableAndAdvances75Draws)
{
    CRandom cAfter(0);
    const CQuickNoise a = Filled(9990, &cAfter);
    const CQuickNoise b = Filled(9990);
    for (int i = 0; i < CQuickNoise::c_nNumEntries; ++i)
        EXPECT_EQ(a.m_afTable[i], b.m_afTable[i]) << i;
    EXPECT_EQ(cAfter.m_uiIndex, (9990u + 75u) % 10000u) << "the index wraps from 9999 to 0";
    // The draws interleave the octaves: the second draw lands in the second octave.
    CRandom cDraws(9990);
    const float r0 = cDraws.GetUniform();
    const float r1 = cDraws.GetUniform();
    EXPECT_EQ(a.m_afTable[0], 2.0f * r0 - 1.0f);
    EXPECT_EQ(a.m_afTable[5], (2.0f * r1 - 1.0f) * 0.5f);
}

TEST(CQuickNoise, OctavesBlendAndRepeatWithPeriodOne)
{
    const CQuickNoise n = Filled(123);
    const float* e = n.m_afTable;
    EXPECT_FLOAT_EQ(n.Noise(0.0f), e[0] + e[5] + e[15] + e[35]);
    // At 0.95 octave 1 (five entries) sits three quarters of the way from its last entry back to its first.
    const float fOctave1 = e[4] + (e[0] - e[4]) * 0.75f;
    const auto octave = [&](int b, int N, float f)
    {
        const float x = float(N) * f;
        const int i = int(x);
        const float u = x - float(i);
        return e[b + i] + (e[b + (i + 1) % N] - e[b + i]) * u;
    };
    EXPECT_NEAR(n.Noise(0.95f), fOctave1 + octave(5, 10, 0.95f) + octave(15, 20, 0.95f) + octave(35, 40, 0.95f), 1e-5f);
    for (float t : {0.0f, 0.13f, 0.5f, 0.77f})
    {
        EXPECT_NEAR(n.Noise(t + 1.0f), n.Noise(t), 1e-4f) << t;
        EXPECT_NEAR(n.Noise(t + 3.0f), n.Noise(t), 1e-4f) << t;
        EXPECT_LE(std::fabs(n.Noise(t)), 1.875f);
    }
}
