#include "tests/model/AlgorithmBench.h"

#include "model/generation/algorithms/CGenAlgAbsoluteSteps.h"
#include "model/generation/algorithms/CGenAlgProportionalSteps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

constexpr int c_nProportional = 1;
constexpr int c_nProportionalSteps = 2;
constexpr int c_nAbsolute = 3;
constexpr int c_nAbsoluteSteps = 4;

void ExpectAngles(const std::vector<float>& expected, const SLocations& locations)
{
    ASSERT_EQ(expected.size(), locations.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(expected[i], locations[i].m_fAngleStartPercent, 1e-6f) << "child " << i;
    }
}

} // namespace

// One row: a mode, its Number (or Steps) value, the parent's size and edit, and the count of
// children that must come out.
struct SCountCase
{
    const char* m_szLabel;
    int m_nMode;
    float m_fNumber;
    float m_fParentSize;
    int m_nEdit;
    int m_nSplits;
    float m_fSplitPosition;
    size_t m_nExpected;
};

TEST(CGenAlgNumberTest, CountsFollowNumberRatioEditsAndSplits)
{
    const SCountCase aCases[] = {
        {"absolute 3 on a small parent", c_nAbsolute, 3.0f, 0.5f, 0, 1, 1.0f, 3},
        {"absolute 3 on a large parent", c_nAbsolute, 3.0f, 50.0f, 0, 1, 1.0f, 3},
        {"absolute 0", c_nAbsolute, 0.0f, 1.0f, 0, 1, 1.0f, 0},
        {"proportional 2 at ratio 1 (the whole-number +0.5 counts)", c_nProportional, 2.0f, 1.0f, 0, 1, 1.0f, 3},
        {"proportional 2 at ratio 2", c_nProportional, 2.0f, 2.0f, 0, 1, 1.0f, 5},
        {"proportional 0 below ratio 1", c_nProportional, 0.0f, 0.9f, 0, 1, 1.0f, 0},
        {"proportional 0 at ratio 1", c_nProportional, 0.0f, 1.0f, 0, 1, 1.0f, 1},
        {"proportional 0 at ratio 3", c_nProportional, 0.0f, 3.0f, 0, 1, 1.0f, 2},
        {"proportional 3 at ratio 2: trunc(2 x 3.5 + 0.5)", c_nProportional, 3.0f, 2.0f, 0, 1, 1.0f, 7},
        {"edit -5 on 3", c_nAbsolute, 3.0f, 1.0f, -5, 1, 1.0f, 0},
        {"edit +2 on 3", c_nAbsolute, 3.0f, 1.0f, 2, 1, 1.0f, 5},
        {"2 splits at 0.5 with 4", c_nAbsolute, 4.0f, 1.0f, 0, 2, 0.5f, 6},
    };
    for (const SCountCase& c : aCases)
    {
        SAlgorithmBench bench(c.m_nMode);
        const std::string strPrefix = c.m_nMode == c_nAbsolute ? "Generation:Absolute:" : "Generation:Proportional:";
        bench.SetValue(strPrefix + "Number", c.m_fNumber);
        bench.m_cParent.m_fSize = c.m_fParentSize;
        bench.m_cParent.m_nSplits = c.m_nSplits;
        bench.m_cParent.m_fSplitPosition = c.m_fSplitPosition;
        SetChildCountEdit(bench.m_cParent, c.m_nEdit);
        const SLocations locations = bench.Place();
        EXPECT_FALSE(bench.m_bLastResult) << c.m_szLabel;
        EXPECT_EQ(c.m_nExpected, locations.size()) << c.m_szLabel;
    }
}

TEST(CGenAlgNumberTest, AnglesAreEvenlySpacedCentredOnRoll)
{
    struct SAngleCase
    {
        float m_fRoll;
        float m_fSweep;
        std::vector<float> m_vExpected;
    };
    const SAngleCase aCases[] = {
        {0.0f, 1.0f, {-0.375f, -0.125f, 0.125f, 0.375f}},
        {0.25f, 1.0f, {-0.125f, 0.125f, 0.375f, 0.625f}},
        {0.3f, 0.0f, {0.3f, 0.3f, 0.3f, 0.3f}},
    };
    for (const int nMode : {c_nProportional, c_nAbsolute})
    {
        for (const SAngleCase& c : aCases)
        {
            SAlgorithmBench bench(nMode);
            const std::string strPrefix = nMode == c_nAbsolute ? "Generation:Absolute:" : "Generation:Proportional:";
            bench.Property(strPrefix + "Align")->SetAsBool(false);
            bench.SetValue(strPrefix + "Number", nMode == c_nAbsolute ? 4.0f : 3.0f); // 4 children either way
            bench.SetValue(strPrefix + "Roll", c.m_fRoll);
            bench.SetValue(strPrefix + "Sweep", c.m_fSweep);
            ExpectAngles(c.m_vExpected, bench.Place());
        }
    }
}

TEST(CGenAlgNumberTest, PositionsMapTheGenerationRangeOntoTheParent)
{
    SAlgorithmBench bench(c_nAbsolute);
    bench.SetValue("Generation:Absolute:Number", 20.0f);
    bench.SetValue("Generation:First", 0.2f);
    bench.SetValue("Generation:Last", 0.8f);
    const SLocations locations = bench.Place();
    ASSERT_EQ(20u, locations.size());
    EXPECT_FLOAT_EQ(0.2f, bench.m_fFirst);
    EXPECT_FLOAT_EQ(0.8f, bench.m_fLast);
    for (size_t i = 0; i < locations.size(); ++i)
    {
        const SLocation& l = locations[i];
        EXPECT_GE(l.m_fRelativeStartPercent, 0.0f);
        EXPECT_LE(l.m_fRelativeStartPercent, 1.0f);
        EXPECT_NEAR(0.2f + 0.6f * l.m_fRelativeStartPercent, l.m_fAbsoluteStartPercent, 1e-6f);
        EXPECT_EQ(bench.m_pGenerator.get(), l.m_pGenerator);
        EXPECT_EQ(2, l.m_nFacing);
    }

    // A range that starts before the parent puts every child of the lower half at its base.
    bench.SetValue("Generation:First", -0.5f);
    bench.SetValue("Generation:Last", 0.5f);
    for (const SLocation& l : [&] { return bench.Place(); }())
    {
        EXPECT_FLOAT_EQ(std::max(0.0f, l.m_fRelativeStartPercent - 0.5f), l.m_fAbsoluteStartPercent);
    }
}

TEST(CGenAlgNumberTest, SameSeedSamePlacesOtherSeedOtherPlaces)
{
    SAlgorithmBench bench(c_nProportional);
    bench.SetValue("Generation:Proportional:Number", 6.0f);
    const std::vector<float> vFirst = Positions(bench.Place(7));
    EXPECT_EQ(vFirst, Positions(bench.Place(7)));
    EXPECT_NE(vFirst, Positions(bench.Place(8)));
}

TEST(CGenAlgNumberTest, NothingForANonPositiveSizeFactor)
{
    SAlgorithmBench bench(c_nProportional);
    const SLocations locations = bench.Place(0, 0.0f);
    EXPECT_TRUE(bench.m_bLastResult);
    EXPECT_TRUE(locations.empty());
    EXPECT_FLOAT_EQ(-1.0f, bench.m_fFirst) << "returns before evaluating anything";
}

TEST(CGenAlgNumberTest, MoreAndFewerStepTheRoundedNumber)
{
    SAlgorithmBench bench(c_nAbsolute);
    bench.SetValue("Generation:Absolute:Number", 2.4f);
    bench.Algorithm()->More();
    EXPECT_FLOAT_EQ(3.0f, bench.Curve("Generation:Absolute:Number")->m_fValue);
    bench.SetValue("Generation:Absolute:Number", 0.3f);
    bench.Algorithm()->Fewer();
    EXPECT_FLOAT_EQ(0.0f, bench.Curve("Generation:Absolute:Number")->m_fValue);
}

TEST(CGenAlgStepsTest, AbsoluteStepsPlaceEachStepsChildrenHalfATurnApart)
{
    SAlgorithmBench bench(c_nAbsoluteSteps);
    bench.Property("Generation:Absolute Steps:Align")->SetAsBool(false);
    bench.SetValue("Generation:Absolute Steps:Steps", 3.0f);
    bench.SetValue("Generation:Absolute Steps:Per Step:Number", 2.0f);
    const SLocations locations = bench.Place();
    ASSERT_EQ(6u, locations.size());
    const float afSteps[] = {0.0f, 0.5f, 1.0f};
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_NEAR(afSteps[i / 2], locations[i].m_fRelativeStartPercent, 0.02f) << i;
        EXPECT_FLOAT_EQ(i % 2 == 0 ? -0.25f : 0.25f, locations[i].m_fAngleStartPercent) << i;
    }
}

TEST(CGenAlgStepsTest, StepRollEditsAndTheSingleStep)
{
    {
        SAlgorithmBench bench(c_nAbsoluteSteps);
        bench.Property("Generation:Absolute Steps:Align")->SetAsBool(false);
        bench.SetValue("Generation:Absolute Steps:Steps", 4.0f);
        bench.SetValue("Generation:Absolute Steps:Per Step:Roll", 0.1f);
        const SLocations locations = bench.Place();
        ASSERT_EQ(4u, locations.size());
        for (size_t j = 0; j < 4; ++j)
        {
            EXPECT_NEAR(0.1f * static_cast<float>(j), locations[j].m_fAngleStartPercent, 1e-5f) << j;
        }
        SetChildCountEdit(bench.m_cParent, 1);
        EXPECT_EQ(8u, bench.Place().size()) << "an edit of +1 adds one child to every step";
    }
    {
        // "Proportional steps" with Steps 1 and ratio 1 makes two steps (1.5 + 0.5 rounds up).
        SAlgorithmBench bench(c_nProportionalSteps);
        EXPECT_EQ(2u, bench.Place().size());
        bench.SetValue("Generation:Proportional Steps:Steps", 0.0f);
        const SLocations single = bench.Place();
        ASSERT_EQ(1u, single.size()) << "trunc(1 x 0.5 + 0.5): one step";
        EXPECT_FLOAT_EQ(0.0f, single[0].m_fRelativeStartPercent) << "the single step sits at the range's start";
    }
}

TEST(CGenAlgStepsTest, OffsetStraysWithItsSquare)
{
    SAlgorithmBench bench(c_nAbsoluteSteps);
    bench.SetValue("Generation:Absolute Steps:Steps", 3.0f);
    bench.SetValue("Generation:Absolute Steps:Per Step:Number", 40.0f);
    bench.SetValue("Generation:Absolute Steps:Per Step:Spread", 0.5f);
    const SLocations locations = bench.Place();
    ASSERT_EQ(120u, locations.size());
    float fLargest = 0.0f;
    for (size_t i = 0; i < locations.size(); ++i)
    {
        const float fStep = i < 40 ? 0.0f : (i < 80 ? 0.5f : 1.0f);
        fLargest = std::max(fLargest, std::fabs(locations[i].m_fRelativeStartPercent - fStep));
    }
    EXPECT_LE(fLargest, 0.125f + 0.02f);
    EXPECT_GT(fLargest, 0.05f);
}

TEST(CGenAlgStepsTest, ZeroAreaStepCurvePlacesNothingFromThreeSteps)
{
    SAlgorithmBench bench(c_nAbsoluteSteps);
    bench.SetValue("Generation:Absolute Steps:Steps", 3.0f);
    bench.SetProfile("Generation:Absolute Steps:Steps", ZizBezierSpline::PRESET_MIN);
    EXPECT_TRUE(bench.Place().empty());
    EXPECT_FALSE(bench.m_bLastResult);
}

TEST(CGenAlgStepsTest, TwinsDifferInSpreadPropertyAndAlignStyle)
{
    SAlgorithmBench absolute(c_nAbsoluteSteps);
    EXPECT_EQ(absolute.Curve("Generation:Absolute Steps:Per Step:Spread"), absolute.Algorithm()->GetSpreadProperty());
    EXPECT_EQ(absolute.Curve("Generation:Absolute Steps:Jumble"), absolute.Algorithm()->GetJumbleProperty());
    SAlgorithmBench proportional(c_nProportionalSteps);
    EXPECT_EQ(nullptr, proportional.Algorithm()->GetSpreadProperty());
    EXPECT_NE(nullptr, proportional.Curve("Generation:Proportional Steps:Per Step:Offset"));
    EXPECT_EQ(0, proportional.Property("Generation:Proportional Steps:Align style")->GetAsInt());
    EXPECT_TRUE(proportional.Property("Generation:Proportional Steps:Align")->GetAsBool());
    EXPECT_EQ(1, proportional.Property("Generation:Proportional:Align style")->GetAsInt());
}

TEST(CGenAlgStepsTest, MoreAndFewerStepTheSteps)
{
    SAlgorithmBench bench(c_nAbsoluteSteps);
    bench.SetValue("Generation:Absolute Steps:Steps", 2.6f);
    bench.Algorithm()->More();
    EXPECT_FLOAT_EQ(4.0f, bench.Curve("Generation:Absolute Steps:Steps")->m_fValue);
    bench.Algorithm()->Fewer();
    bench.Algorithm()->Fewer();
    EXPECT_FLOAT_EQ(2.0f, bench.Curve("Generation:Absolute Steps:Steps")->m_fValue);
}
