#include "tests/generators/branch/BranchEditingFixture.h"

#include <algorithm>

namespace
{

const char* const c_aszGrowthCurves[] = {"Growth:Speed scale",
                                         "Growth:Radius",
                                         "Growth:Smoothing",
                                         "Growth:Timing:Start %",
                                         "Growth:Timing:Offset",
                                         "Growth:Noise:Wobble:Amount",
                                         "Growth:Noise:Wobble:Frequency",
                                         "Growth:Noise:Speed:Amount",
                                         "Growth:Noise:Speed:Frequency"};

struct SGrowthWizard : SBranchEditingFixture
{
    void Run(bool bReveal, int nLevel) { m_cNode.GrowthWizard(Generator(), bReveal, nLevel); }
    float Start() { return Curve("Growth:Timing:Start %")->m_fValue; }
};

} // namespace

TEST_F(SGrowthWizard, GrowStartsDeeperLevelsEarlierAndRevealStartsEverythingAtOnce)
{
    const std::pair<int, float> apLevels[] = {{0, 0.8f}, {1, 0.8f}, {2, 1.6f / 3.0f}, {3, 0.4f},
                                              {7, 0.2f}, {8, 0.2f}, {20, 0.2f}};
    for (const auto& [nLevel, fStart] : apLevels)
    {
        Run(false, nLevel);
        EXPECT_FLOAT_EQ(Start(), fStart) << nLevel;
        EXPECT_FLOAT_EQ(Curve("Growth:Timing:Start %")->m_fVariance, 0.1f);
    }
    // Grow's start falls along the parent from 1 to 0.5.
    ZizBezierSpline& cParent = Curve("Growth:Timing:Start %")->m_vParentSplines[0];
    EXPECT_NEAR(cParent.Evaluate(0.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(cParent.Evaluate(1.0f), 0.5f, 1e-5f);
    EXPECT_EQ(Property("Growth:Timing:Style")->GetAsInt(), 1);
    EXPECT_TRUE(Property("Growth:Mapping:Animate texture")->GetAsBool());
    EXPECT_FLOAT_EQ(Curve("Growth:Smoothing")->m_fValue, 0.75f);
    EXPECT_FLOAT_EQ(Curve("Growth:Timing:Offset")->m_fValue, 10.0f);

    Run(true, 4);
    EXPECT_FLOAT_EQ(Start(), 1.0f);
    EXPECT_FLOAT_EQ(Curve("Growth:Timing:Start %")->m_fVariance, 0.0f);
    EXPECT_NEAR(Curve("Growth:Timing:Start %")->m_vParentSplines[0].Evaluate(1.0f), 1.0f, 1e-5f);
    EXPECT_EQ(Property("Growth:Timing:Style")->GetAsInt(), 0);
    EXPECT_FALSE(Property("Growth:Mapping:Animate texture")->GetAsBool());
    EXPECT_FALSE(Property("Growth:Mapping:Animate displacement")->GetAsBool());
    EXPECT_FLOAT_EQ(Curve("Growth:Smoothing")->m_fValue, 0.0f);
    EXPECT_FLOAT_EQ(Curve("Growth:Timing:Offset")->m_fVariance, 15.0f);
    EXPECT_FLOAT_EQ(Curve("Growth:Noise:Wobble:Amount")->m_fValue, 0.0f);
    EXPECT_FLOAT_EQ(Curve("Growth:Noise:Speed:Frequency")->m_fValue, 15.0f);
    // The radius rises steeply and levels out at 1; the wobble eases out to 0.
    ZizBezierSpline* pRadius = Curve("Growth:Radius")->GetProfileSpline();
    EXPECT_NEAR(pRadius->Evaluate(0.0f), 0.0f, 1e-5f);
    EXPECT_GT(pRadius->Evaluate(0.25f), 0.5f);
    EXPECT_NEAR(pRadius->Evaluate(1.0f), 1.0f, 1e-5f);
    ZizBezierSpline* pWobble = Curve("Growth:Noise:Wobble:Amount")->GetProfileSpline();
    EXPECT_NEAR(pWobble->Evaluate(0.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(pWobble->Evaluate(1.0f), 0.0f, 1e-5f);
}

TEST_F(SGrowthWizard, EveryGrowthCurveEndsWithOneConstantParentCurve)
{
    for (const char* sz : c_aszGrowthCurves)
        Curve(sz)->AllocateParentLevels(3);
    Run(false, 2);
    for (const char* sz : c_aszGrowthCurves)
    {
        CSplineProperty* p = Curve(sz);
        ASSERT_EQ(p->m_vParentSplines.size(), 1u) << sz;
        if (std::string(sz) != "Growth:Timing:Start %")
        {
            EXPECT_NEAR(p->m_vParentSplines[0].Evaluate(0.3f), 1.0f, 1e-5f) << sz;
        }
    }
    // The speed profile is a straight line, bent into an S only on level 1.
    EXPECT_NEAR(Curve("Growth:Speed scale")->GetProfileSpline()->Evaluate(0.25f), 0.25f, 1e-3f);
    Run(false, 1);
    EXPECT_LT(Curve("Growth:Speed scale")->GetProfileSpline()->Evaluate(0.25f), 0.2f);
}

TEST_F(SGrowthWizard, ASecondRunWithTheSameStyleWritesNoValue)
{
    TestSysApp& cHost = TestSysApp::Get();
    Run(false, 3);
    cHost.m_bRecordHintFlags = true;
    cHost.TakeHintFlagUpdates();
    Run(false, 3);
    const std::vector<std::string> vDirty = cHost.TakeHintFlagUpdates();
    cHost.m_bRecordHintFlags = false;
    for (const char* sz : c_aszGrowthCurves)
        EXPECT_EQ(std::count(vDirty.begin(), vDirty.end(), std::string(sz)), 0) << sz;
    // A change of style writes again.
    cHost.m_bRecordHintFlags = true;
    Run(true, 3);
    const std::vector<std::string> vChanged = cHost.TakeHintFlagUpdates();
    cHost.m_bRecordHintFlags = false;
    EXPECT_GT(std::count(vChanged.begin(), vChanged.end(), std::string("Growth:Timing:Start %")), 0);
}
