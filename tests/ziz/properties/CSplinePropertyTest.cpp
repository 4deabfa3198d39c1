#include "ziz/properties/CSplineProperty.h"
#include "ziz/curves/CNoise.h"
#include "ziz/curves/CRandom.h"

#include "tests/support/TestSysApp.h"
#include "tests/ziz/TestContainer.h"

#include <cmath>

#include <gtest/gtest.h>

namespace
{

// A random source whose next draw is table entry i.
CRandom RandomBefore(unsigned int i)
{
    return CRandom(i - 1);
}

CSplineProperty VarianceProperty(int eDistribution, float fVariance)
{
    CSplineProperty cProperty("Test:Length", nullptr);
    cProperty.m_bHasVariance = true;
    cProperty.m_eDistribution = eDistribution;
    cProperty.m_fVariance = fVariance;
    return cProperty;
}

TEST(CSplineProperty, NewPropertyScalesItsValue)
{
    const CSplineProperty cProperty("Test", nullptr);
    CRandom cRandom(5);
    CNoise cNoise(1, 0.8f);
    EXPECT_FLOAT_EQ(cProperty.EvaluateParentValue(0.5f, 0.1f, 0.2f, 0.0f, &cRandom, &cNoise), 0.5f);
    EXPECT_EQ(cRandom.m_uiIndex, 5u);
    EXPECT_EQ(cProperty.GetProfileSpline(), nullptr);
    EXPECT_EQ(cProperty.EvaluateProfile(0.5f, nullptr, nullptr), 0.0f);
    EXPECT_TRUE(cProperty.IsSplineProperty());
}

TEST(CSplineProperty, UniformVarianceTakesOneDraw)
{
    CSplineProperty cProperty = VarianceProperty(0, 0.2f);
    cProperty.m_fValue = 2.0f;
    // The variance part is 0.2 * (2u - 1) for the entry u drawn.
    const unsigned int i = 7;
    CRandom cRandom = RandomBefore(i);
    const float u = g_afRandomTable[i];
    EXPECT_NEAR(cProperty.EvaluateParentValue(0.5f, 0, 0, 0, &cRandom, nullptr), 1.0f + 0.2f * (2.0f * u - 1.0f),
                1e-6f);
    EXPECT_EQ(cRandom.m_uiIndex, i);
}

TEST(CSplineProperty, NoVarianceFlagOrNoRandomSkipsEverything)
{
    CSplineProperty cProperty = VarianceProperty(0, 0.5f);
    cProperty.m_fCohesion = 0.5f;
    cProperty.m_fOutliers = 0.5f;
    CRandom cRandom(40);
    EXPECT_FLOAT_EQ(cProperty.EvaluateParentValue(0.25f, 0, 0, 0, nullptr, nullptr), 0.25f);
    cProperty.m_bNoVariance = true;
    EXPECT_FLOAT_EQ(cProperty.EvaluateParentValue(0.25f, 0, 0, 0, &cRandom, nullptr), 0.25f);
    EXPECT_EQ(cRandom.m_uiIndex, 40u);
}

TEST(CSplineProperty, OutliersPushToTheVarianceBounds)
{
    CSplineProperty cProperty = VarianceProperty(0, 0.3f);
    cProperty.m_fOutliers = 1.0f;
    CRandom cRandom(0);
    for (int i = 0; i < 200; ++i)
    {
        const float u = g_afRandomTable[cRandom.m_uiIndex + 1];
        const float fResult = cProperty.EvaluateParentValue(1.0f, 0, 0, 0, &cRandom, nullptr);
        EXPECT_FLOAT_EQ(fResult, 2.0f * u - 1.0f >= 0.0f ? 1.3f : 0.7f);
    }
}

TEST(CSplineProperty, RoundAddsAHalfAndClampedFactorStaysInUnitRange)
{
    CSplineProperty cProperty("Test", nullptr);
    cProperty.m_fValue = 3.0f;
    cProperty.m_bRound = true;
    EXPECT_FLOAT_EQ(cProperty.EvaluateParentValue(1.0f, 0, 0, 0, nullptr, nullptr), 3.5f);
    cProperty.m_bRound = false;
    cProperty.m_bClampParentValue = true;
    EXPECT_FLOAT_EQ(cProperty.EvaluateParentValue(1.7f, 0, 0, 0, nullptr, nullptr), 3.0f);
    EXPECT_FLOAT_EQ(cProperty.EvaluateParentValue(-0.5f, 0, 0, 0, nullptr, nullptr), 0.0f);
}

TEST(CSplineProperty, GaussianVarianceStaysNearTheVarianceAndNeverNaN)
{
    CSplineProperty cProperty = VarianceProperty(1, 0.35f);
    CSplineProperty cFlat = VarianceProperty(1, 0.0f);
    CRandom cRandom(0);
    CRandom cFlatRandom(0);
    int nInside = 0;
    for (int i = 0; i < 9999; ++i)
    {
        const float r = cProperty.EvaluateParentValue(1.0f, 0, 0, 0, &cRandom, nullptr) - 1.0f;
        ASSERT_TRUE(std::isfinite(r));
        nInside += std::fabs(r) <= 0.35f;
        ASSERT_EQ(cFlat.EvaluateParentValue(1.0f, 0, 0, 0, &cFlatRandom, nullptr), 1.0f);
    }
    // Deviates divided by 3.5: beyond one variance is a 3.5-sigma event.
    EXPECT_GE(nInside, 9990);
    EXPECT_EQ(cRandom.m_uiIndex, 9999u);
}

TEST(CSplineProperty, CohesionBlendsInScaledNoise)
{
    CSplineProperty cProperty = VarianceProperty(0, 0.4f);
    cProperty.m_fCohesion = 1.0f;
    cProperty.m_fCohesionScale = 2.0f;
    cProperty.m_fCohesionOffset = 0.25f;
    CNoise cNoise(1, 0.8f);
    CRandom cRandom(3);
    const float x = 0.3f;
    const float y = 0.7f;
    const float fOffset = 1.5f;
    const float z = cNoise.GetNoise(2.0f * x + fOffset, 0.25f + fOffset + 2.0f * y);
    EXPECT_NEAR(cProperty.EvaluateParentValue(1.0f, x, y, fOffset, &cRandom, &cNoise) - 1.0f, z * 0.9f / 0.6f * 0.4f,
                1e-6f);
    // The random draw is taken even when cohesion replaces it.
    EXPECT_EQ(cRandom.m_uiIndex, 4u);
}

TEST(CSplineProperty, ParentLevelsOnlyGrow)
{
    CSplineProperty cProperty("Test", nullptr);
    cProperty.AllocateParentSpline();
    ASSERT_EQ(cProperty.m_vParentSplines.size(), 1u);
    EXPECT_FLOAT_EQ(cProperty.m_vParentSplines[0].Evaluate(0.3f), 0.3f);
    cProperty.AllocateParentLevels(5);
    cProperty.AllocateParentLevels(3);
    ASSERT_EQ(cProperty.m_vParentSplines.size(), 5u);
    EXPECT_TRUE(cProperty.m_vParentSplines[4].IsMaxCurve());
}

TEST(CSplineProperty, FirstInterestingParentCurve)
{
    CSplineProperty cProperty("Test", nullptr);
    int nLevel = -1;
    // With no levels, one is made first.
    ZizBezierSpline* pFirst = cProperty.GetFirstInterestingParentCurve(nLevel, 4);
    ASSERT_EQ(cProperty.m_vParentSplines.size(), 1u);
    EXPECT_EQ(pFirst, &cProperty.m_vParentSplines[0]);
    EXPECT_EQ(nLevel, 0);
    cProperty.AllocateParentLevels(3);
    cProperty.m_vParentSplines[2].SelectPreset(ZizBezierSpline::PRESET_S_CURVE);
    EXPECT_EQ(cProperty.GetFirstInterestingParentCurve(nLevel, 2), &cProperty.m_vParentSplines[0]);
    EXPECT_EQ(nLevel, 0);
    EXPECT_EQ(cProperty.GetFirstInterestingParentCurve(nLevel, 3), &cProperty.m_vParentSplines[2]);
    EXPECT_EQ(nLevel, 2);
}

TEST(CSplineProperty, FakeCascadeRebuildsShallowerLevels)
{
    struct SCase
    {
        float m_fCascade;
        ZizVec2 m_vecFirst;
        ZizVec2 m_vecLast;
    };
    for (const SCase& c : {SCase{0.5f, {0.0f, 0.5f}, {1.0f, 1.0f}}, SCase{-0.5f, {0.0f, 1.0f}, {1.0f, 0.5f}}})
    {
        CSplineProperty cProperty("Test", nullptr);
        cProperty.AllocateParentLevels(2);
        cProperty.m_vParentSplines[1].SelectPreset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
        cProperty.FakeCascade(c.m_fCascade, false);
        EXPECT_TRUE(cProperty.m_bCascaded);
        const auto& vPoints = cProperty.m_vParentSplines[0].m_vControlPoints;
        ASSERT_EQ(vPoints.size(), 2u);
        EXPECT_FLOAT_EQ(vPoints[0].m_vecPosition.x, c.m_vecFirst.x);
        EXPECT_FLOAT_EQ(vPoints[0].m_vecPosition.y, c.m_vecFirst.y);
        EXPECT_FLOAT_EQ(vPoints[1].m_vecPosition.x, c.m_vecLast.x);
        EXPECT_FLOAT_EQ(vPoints[1].m_vecPosition.y, c.m_vecLast.y);
        EXPECT_FLOAT_EQ(cProperty.m_vParentSplines[1].Evaluate(0.25f), 0.25f);
    }
    CSplineProperty cUntouched("Test", nullptr);
    cUntouched.FakeCascade(0.0f, false);
    EXPECT_FALSE(cUntouched.m_bCascaded);
}

TEST(CSplineProperty, CopyCarriesCurvesAndSettings)
{
    CSplineProperty cSource("Test", nullptr);
    cSource.m_fValue = 4.0f;
    cSource.m_fVariance = 0.5f;
    cSource.m_fValueMin = 1.0f;
    cSource.m_bHasVariance = true;
    cSource.m_fCohesion = 0.3f;
    cSource.m_eDistribution = 1;
    cSource.m_bRelative = false;
    cSource.m_bEnabled = true;
    cSource.AllocateProfileSpline();
    cSource.GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_BELL);
    cSource.AllocateParentLevels(2);

    const CSplineProperty cCopy(cSource);
    EXPECT_EQ(cCopy.GetName(), "Test");
    EXPECT_FLOAT_EQ(cCopy.m_fValue, 4.0f);
    EXPECT_FLOAT_EQ(cCopy.m_fValueMin, 1.0f);
    EXPECT_TRUE(cCopy.m_bHasVariance);
    EXPECT_FLOAT_EQ(cCopy.m_fCohesion, 0.3f);
    EXPECT_TRUE(cCopy.m_bEnabled);
    EXPECT_EQ(cCopy.m_eDistribution, 0);
    EXPECT_TRUE(cCopy.m_bRelative);
    ASSERT_NE(cCopy.GetProfileSpline(), nullptr);
    EXPECT_NE(cCopy.GetProfileSpline(), cSource.GetProfileSpline());
    EXPECT_FLOAT_EQ(cCopy.EvaluateProfile(0.3f, nullptr, nullptr), cSource.EvaluateProfile(0.3f, nullptr, nullptr));
    EXPECT_EQ(cCopy.m_vParentSplines.size(), 2u);

    CSplineProperty cConverted("Other", nullptr);
    CSplineProperty::m_bCopiesAreForConversion = true;
    cConverted = cSource;
    CSplineProperty::m_bCopiesAreForConversion = false;
    EXPECT_FLOAT_EQ(cConverted.m_fValue, 4.0f);
    EXPECT_EQ(cConverted.m_fValueMin, -FLT_MAX);
    EXPECT_FALSE(cConverted.m_bHasVariance);
    EXPECT_EQ(cConverted.m_fCohesion, 0.0f);
    EXPECT_EQ(cConverted.GetName(), "Other");
}

TEST(CSplineProperty, TiledProfileRepeatsFromWhereItEnded)
{
    CSplineProperty cProperty("Test", nullptr);
    cProperty.AllocateProfileSpline();
    cProperty.GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_EXP_GROWTH);
    const float fEnd =
        cProperty.EvaluateProfile(1.0f, nullptr, nullptr) - cProperty.EvaluateProfile(0.0f, nullptr, nullptr);
    EXPECT_NEAR(cProperty.EvaluateProfileTiled(2.25f, nullptr, nullptr),
                2.0f * fEnd + cProperty.EvaluateProfile(0.25f, nullptr, nullptr), 1e-5f);
    cProperty.GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
    EXPECT_FLOAT_EQ(cProperty.EvaluateProfileTiled(2.25f, nullptr, nullptr), 2.25f);
    cProperty.m_bClampProfile = true;
    EXPECT_FLOAT_EQ(cProperty.EvaluateProfileTiled(2.25f, nullptr, nullptr), 1.0f);
    cProperty.GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_MAX);
    EXPECT_FLOAT_EQ(cProperty.EvaluateProfileTiled(7.5f, nullptr, nullptr), 1.0f);
}

TEST(CSplineProperty, DistributionsForwardToTheProfile)
{
    CSplineProperty cProperty("Test", nullptr);
    std::vector<float> vOut = {42.0f};
    EXPECT_FALSE(cProperty.ComputeRawDistribution(vOut));
    EXPECT_EQ(vOut.size(), 1u);
    EXPECT_EQ(cProperty.ComputeDistributionImmediate(0.5f, nullptr), 0.0f);
    cProperty.AllocateProfileSpline();
    cProperty.m_fValue = 3.6f;
    ASSERT_TRUE(cProperty.ComputeRawDistribution(vOut));
    EXPECT_EQ(vOut, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(cProperty.ComputeDistributionImmediate(-1.0f, nullptr), 0.0f);
    EXPECT_EQ(cProperty.ComputeDistributionImmediate(1.0f, nullptr), 1.0f);
    cProperty.m_fValue = -3.0f;
    ASSERT_TRUE(cProperty.ComputeRawDistribution(vOut));
    EXPECT_EQ(vOut, (std::vector<float>{0.0f, 1.0f}));
}

TEST(CSplineProperty, MarkAsDirtyClampsOutsideLoadingAndAlwaysMarksTheContainer)
{
    TestContainer cContainer;
    CSplineProperty cProperty("Test:Clamped", &cContainer);
    cProperty.m_fValueMax = 2.0f;
    cProperty.m_fVarianceMin = 0.0f;
    for (bool bLoading : {true, false})
    {
        TestSysApp::Get().m_bLoading = bLoading;
        cContainer.InvokeCalculate();
        cProperty.m_bChanged = false;
        cProperty.m_fValue = 5.0f;
        cProperty.m_fVariance = -1.0f;
        cProperty.MarkAsDirty();
        EXPECT_TRUE(cContainer.NeedsCalculation()) << bLoading;
        EXPECT_TRUE(cProperty.m_bChanged) << bLoading;
        EXPECT_FLOAT_EQ(cProperty.m_fValue, bLoading ? 5.0f : 2.0f);
        EXPECT_FLOAT_EQ(cProperty.m_fVariance, bLoading ? -1.0f : 0.0f);
    }
    TestSysApp::Get().m_bLoading = false;

    // An unchanged combo index marks nothing.
    cContainer.InvokeCalculate();
    cProperty.SetEnabledComboValue(0);
    EXPECT_FALSE(cContainer.NeedsCalculation());
    cProperty.SetEnabledComboValue(2);
    EXPECT_TRUE(cContainer.NeedsCalculation());
}

} // namespace
