#include "tests/model/SkinTestHelpers.h"

#include "model/skin/CSkinVertex.h"
#include "model/skin/WindPacking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace
{
uint32_t Bits(float f)
{
    uint32_t ui;
    std::memcpy(&ui, &f, 4);
    return ui;
}

void ExpectNear(const ZizVec3& a, const ZizVec3& b, float fTolerance)
{
    EXPECT_NEAR(a.x, b.x, fTolerance);
    EXPECT_NEAR(a.y, b.y, fTolerance);
    EXPECT_NEAR(a.z, b.z, fTolerance);
}
} // namespace

TEST(WindPacking, NormalizedDirectionsPackToTheirDigits)
{
    const struct
    {
        ZizVec3 m_vecDirection;
        float m_fPacked;
    } asCases[] = {{{0, 0, 1}, 50.5099f}, {{1, 0, 0}, 100.505f}, {{-1, 0, 0}, 0.505f}, {{0, 1, 0}, 50.995f}};
    for (const auto& sCase : asCases)
        EXPECT_FLOAT_EQ(PackNormalizedFloat(sCase.m_vecDirection), sCase.m_fPacked)
            << sCase.m_vecDirection.x << " " << sCase.m_vecDirection.y << " " << sCase.m_vecDirection.z;
    // The packed up vector is the constant the runtime defaults carry.
    EXPECT_EQ(Bits(PackNormalizedFloat({0, 0, 1})), 0x424A0A23u);
}

TEST(WindPacking, UnpackingIsApproximateAndWrapsAtPlusX)
{
    const struct
    {
        float m_fPacked;
        ZizVec3 m_vecExpected;
        float m_fTolerance;
    } asCases[] = {{50.5099f, {0.0104f, 0.0202f, 0.9997f}, 2e-4f},
                   {50.5f, {0.01f, 0.0f, -0.99995f}, 2e-4f},
                   // The whole part 100 wraps: (1, 0, 0) comes back pointing the other way.
                   {100.505f, {-1.0f, 0.01f, 0.0f}, 1e-3f}};
    for (const auto& sCase : asCases)
        ExpectNear(UnpackNormalizedFloat(sCase.m_fPacked), sCase.m_vecExpected, sCase.m_fTolerance);
    ExpectNear(UnpackNormalizedFloat(PackNormalizedFloat({1, 0, 0})), {-1.0f, 0.01f, 0.0f}, 1e-3f);
    EXPECT_NEAR(UnpackNormalizedFloat(12.3456f).Length(), 1.0f, 1e-6f);
}

TEST(WindPacking, ArbitraryVectorsKeepLengthInTenthsAndDirection)
{
    EXPECT_EQ(Bits(PackArbitraryVector(ZizVec3::kZero)), Bits(0.505f));
    EXPECT_EQ(std::trunc(PackArbitraryVector({2.37f, 0.0f, 0.0f})), 23.0f);
    std::mt19937 cRandom(7);
    std::uniform_real_distribution<float> cRange(-3.0f, 3.0f);
    for (int i = 0; i < 200; ++i)
    {
        const ZizVec3 vec(cRange(cRandom), cRange(cRandom), cRange(cRandom));
        const ZizVec3 vecBack = UnpackArbitraryVector(PackArbitraryVector(vec));
        EXPECT_NEAR(vecBack.Length(), std::floor(vec.Length() * 10.0f) / 10.0f, 1e-4f);
        if (vec.Length() > 0.5f && std::fabs(vec.z) < 0.9f * vec.Length())
        {
            EXPECT_GT(vecBack.Normalized().Dot(vec.Normalized()), 0.99f);
        }
    }
}

TEST(WindPacking, BarycentricBlendsOfEqualValuesAreExact)
{
    for (float fValue : {50.5099f, 12.3456f, 0.0001f})
    {
        EXPECT_EQ(Bits(BaryLerpPackedNormalizedFloats(fValue, fValue, fValue, {0.2f, 0.3f, 0.5f})), Bits(fValue));
        EXPECT_EQ(Bits(BaryLerpPackedVectors(fValue, fValue, fValue, {0.7f, 0.2f, 0.1f})), Bits(fValue));
    }
    const float fBlend = BaryLerpPackedNormalizedFloats(PackNormalizedFloat({1, 0, 0}), PackNormalizedFloat({0, 1, 0}),
                                                        PackNormalizedFloat({0, 1, 0}), {0.0f, 0.5f, 0.5f});
    ExpectNear(UnpackNormalizedFloat(fBlend), {0.0f, 1.0f, 0.0f}, 0.05f);
}

TEST(BranchWindData, DefaultsFollowTheHostWindMode)
{
    {
        ScopedWindMode cMode(Verdelune::VFX);
        SBranchWindData sData;
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ(sData[3 * k], 0.0001f);
            EXPECT_EQ(sData[3 * k + 1], 50.5099f);
            EXPECT_EQ(sData[3 * k + 2], 0.0f);
        }
        sData.Zero();
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(sData[i], 0.0f);
    }
    {
        ScopedWindMode cMode(Verdelune::SDK);
        SBranchWindData sData;
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(sData[i], (i == 8 || i == 9) ? 50.5099f : 0.0f) << i;
    }
    for (auto eMode : {Verdelune::LEGACY_BEST, Verdelune::LUMBERYARD, Verdelune::OFF})
    {
        ScopedWindMode cMode(eMode);
        SBranchWindData sData;
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(sData[i], 0.0f);
    }
}

TEST(BranchWindData, LerpFollowsTheRulesOfEachMode)
{
    ScopedWindMode cMode(Verdelune::LEGACY_BEST);
    SBranchWindData a, b, out;
    a[0] = 250.25f;
    b[0] = 750.75f;
    a[4] = 3.0f;
    b[4] = 9.0f;
    a[1] = b[1] = 50.5099f;
    out.Lerp(a, b, 0.5f, Verdelune::LEGACY_BEST);
    EXPECT_FLOAT_EQ(out[0], 500.5f);
    EXPECT_EQ(out[1], 50.5099f);
    EXPECT_EQ(out[4], 3.0f); // carried, not blended

    out.Lerp(a, b, 0.5f, Verdelune::SDK);
    EXPECT_FLOAT_EQ(out[4], 6.0f);

    // VFX directions that differ fall back to the host's default for the slot.
    SBranchWindData c, d;
    c.Zero();
    d.Zero();
    c[1] = PackNormalizedFloat({1, 0, 0});
    d[1] = PackNormalizedFloat({0, 1, 0});
    c[0] = d[0] = PackArbitraryVector({0.0f, 0.0f, 1.5f});
    out.Lerp(c, d, 0.5f, Verdelune::VFX);
    EXPECT_EQ(out[1], 0.0f); // legacy host: default zero
    EXPECT_EQ(out[0], c[0]); // equal packed vectors come back unchanged
    {
        ScopedWindMode cVfx(Verdelune::VFX);
        out.Lerp(c, d, 0.5f, Verdelune::VFX);
        EXPECT_EQ(out[1], 50.5099f);
    }
    for (auto eMode : {Verdelune::LUMBERYARD, Verdelune::OFF})
    {
        out.Lerp(a, b, 0.5f, eMode);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(out[i], 0.0f);
    }
}

TEST(BranchWindData, LerpMayWriteIntoOneOfItsInputs)
{
    ScopedWindMode cMode(Verdelune::SDK);
    SBranchWindData a, b;
    a[0] = 1.0f;
    b[0] = 3.0f;
    a.Lerp(a, b, 0.5f, Verdelune::SDK);
    EXPECT_FLOAT_EQ(a[0], 2.0f);
}

TEST(BranchWindData, WorkersTakeTheModeOfTheComputeNotOfTheHost)
{
    ScopedWindMode cHost(Verdelune::SDK);
    CComputeWindMode cCompute(Verdelune::VFX);
    // The host may change its current model while a compute runs; its records keep one mode.
    TestSysApp::Get().m_nWindMode = Verdelune::LEGACY_BEST;
    std::vector<float> vFirst(64, -1.0f);
#pragma omp parallel for
    for (int i = 0; i < 64; ++i)
        vFirst[i] = SBranchWindData()[1];
    for (float f : vFirst)
        EXPECT_EQ(f, 50.5099f);
}
