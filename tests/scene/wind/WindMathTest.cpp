#include "scene/wind/WindMath.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace Verdelune;

TEST(WindMath, WavesHitTheirKnownValues)
{
    const glm::vec4 vecTriangle = WindUtil_TriangleWave(glm::vec4(0.0f, 0.25f, 0.5f, -0.25f));
    EXPECT_EQ(vecTriangle, glm::vec4(0.0f, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(WindUtil_TriangleWaveLY(glm::vec4(3.75f)), glm::vec4(0.5f));
    const glm::vec4 vecTrig = WindUtil_TrigApproximate(glm::vec4(0.0f, 0.25f, 0.5f, 7.0f));
    EXPECT_EQ(vecTrig, glm::vec4(-1.0f, 0.0f, 1.0f, -1.0f));
}

TEST(WindMath, RotationMatrixTurnsCounterClockwiseAndKeepsTheAxisUnscaled)
{
    const glm::mat3 R = WindUtil_RotationMatrix(glm::vec3(0, 0, 1), 1.5707964f);
    const glm::vec3 v = R * glm::vec3(1, 0, 0);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);
    const glm::vec3 w = glm::transpose(R) * glm::vec3(1, 0, 0);
    EXPECT_NEAR(w.y, -1.0f, 1e-6f);
    EXPECT_EQ(WindUtil_RotationMatrix(glm::normalize(glm::vec3(1, 2, 3)), 0.0f), glm::mat3(1.0f));
    const float c = std::cos(0.7f);
    EXPECT_EQ(WindUtil_RotationMatrix(glm::vec3(0.0f), 0.7f), glm::mat3(c));
    // A longer axis is used as given: t * x * x grows with it.
    const glm::mat3 L = WindUtil_RotationMatrix(glm::vec3(2, 0, 0), 3.14159265f);
    EXPECT_NEAR(L[0][0], 2.0f * 4.0f - 1.0f, 1e-5f);
}

TEST(WindMath, UnpackingDecodesTheKnownPackings)
{
    const glm::vec3 n = VfxUtil_UnpackNormalizedFloat(55.5f);
    const glm::vec3 e = glm::normalize(glm::vec3(0.11f, 0.0f, -1.0f));
    EXPECT_NEAR(n.x, e.x, 1e-4f);
    EXPECT_NEAR(n.y, e.y, 1e-4f);
    EXPECT_NEAR(n.z, e.z, 1e-4f);
    const glm::vec3 up = VfxUtil_UnpackNormalizedFloat(50.5099f);
    EXPECT_NEAR(up.z, 1.0f, 1e-3f);

    const glm::vec3 v = VfxUtil_UnpackVector(25.0f);
    EXPECT_NEAR(v.x, 2.5f, 1e-5f);
    EXPECT_NEAR(v.y, 0.0f, 1e-5f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
    for (float f : {0.0f, 0.0001f, 0.5f, 0.999f})
        EXPECT_EQ(glm::length(VfxUtil_UnpackVector(f)), 0.0f) << f;
}

TEST(WindMath, NoisesStayInRangeAndGiveTheHashAtLatticePoints)
{
    const float fHash = std::sin(0.0f) * 43758.546875f;
    EXPECT_EQ(VfxUtil_FastNoise(glm::vec3(0.0f)), fHash - std::floor(fHash));
    const float h =
        (std::sin(17.0f * 2.0f + 0.1f * 3.0f) * 10000.0f) * (std::fabs(std::sin(13.0f * 3.0f + 2.0f)) + 0.1f);
    EXPECT_FLOAT_EQ(QNoise(glm::vec2(2.0f, 3.0f)), h - std::floor(h));
    float fMin = 1.0f, fMax = 0.0f;
    for (int i = 0; i < 2000; ++i)
    {
        const glm::vec3 p(i * 0.37f, i * 0.11f - 30.0f, std::sin(i * 0.3f) * 9.0f);
        const float s = VfxUtil_SimplexNoise(p);
        fMin = std::min(fMin, s);
        fMax = std::max(fMax, s);
        const float f = VfxUtil_FastNoise(p);
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        const float q = QNoise(glm::vec2(p.x, p.y));
        ASSERT_GE(q, 0.0f);
        ASSERT_LT(q, 1.0f);
    }
    EXPECT_LT(fMin, 0.2f);
    EXPECT_GT(fMax, 0.8f);
    EXPECT_GE(fMin, -0.05f);
    EXPECT_LE(fMax, 1.05f);
}
