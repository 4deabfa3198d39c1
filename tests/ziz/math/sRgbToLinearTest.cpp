#include "ziz/math/sRgbToLinear.h"

#include <gtest/gtest.h>

TEST(sRgbToLinear, FollowsTheSRgbDecodingCurve)
{
    struct SCase
    {
        float m_fIn;
        float m_fOut;
    };
    // Reference values of the sRGB standard's decoding function.
    const SCase aCases[] = {
        {0.0f, 0.0f},       {1.0f, 1.0f},      {0.5f, 0.214041f}, {0.04045f, 0.04045f / 12.92f},
        {0.2f, 0.0331048f}, {0.8f, 0.603827f},
    };
    for (const SCase& c : aCases)
    {
        const ZizVec3 linear = sRgbToLinear(ZizVec3(c.m_fIn, c.m_fIn, c.m_fIn));
        EXPECT_NEAR(linear.x, c.m_fOut, 2e-6f) << c.m_fIn;
        EXPECT_EQ(linear.x, linear.y);
        EXPECT_EQ(linear.x, linear.z);
    }
    const ZizVec3 mixed = sRgbToLinear(ZizVec3(0.0f, 0.5f, 1.0f));
    EXPECT_NEAR(mixed.x, 0.0f, 1e-7f);
    EXPECT_NEAR(mixed.y, 0.214041f, 2e-6f);
    EXPECT_NEAR(mixed.z, 1.0f, 1e-6f);
}
