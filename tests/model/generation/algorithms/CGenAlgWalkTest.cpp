#include "tests/model/AlgorithmBench.h"

#include "ziz/curves/CRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{

constexpr int c_nPhyllotaxy = 5;
constexpr int c_nInterval = 6;
constexpr int c_nBifurcation = 7;
constexpr int c_nFlood = 8;
constexpr int c_nParent = 9;

const char* const c_szStyle = "Generation:Phyllotaxy:Arrangement:Style";

// A phyllotaxy bench with Align off, whose internode is a quarter of a parent of scale 10.
SAlgorithmBench& Phyllotaxy(SAlgorithmBench& bench, int style)
{
    bench.Property("Generation:Phyllotaxy:Arrangement:Align")->SetAsBool(false);
    bench.Property(c_szStyle)->SetAsInt(style);
    bench.SetValue("Generation:Phyllotaxy:Nodes:Internode length", 2.5f);
    return bench;
}

SAlgorithmBench& Interval(SAlgorithmBench& bench, float count)
{
    bench.Property("Generation:Interval:Align")->SetAsBool(false);
    bench.SetValue("Generation:Interval:Count", count);
    return bench;
}

} // namespace

TEST(CGenAlgPhyllotaxyTest, AlternatingDistichousVisitsEveryQuarterAndAlternates)
{
    SAlgorithmBench bench(c_nPhyllotaxy);
    const SLocations locations = Phyllotaxy(bench, 3).Place();
    ASSERT_EQ(5u, locations.size());
    const float afNodes[] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    const float fFirstAngle = locations[0].m_fAngleStartPercent;
    EXPECT_TRUE(fFirstAngle == 0.0f || fFirstAngle == 0.5f);
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(afNodes[i], locations[i].m_fAbsoluteStartPercent) << i;
        const bool bTurned = (i % 2 == 0) == (fFirstAngle == 0.5f);
        EXPECT_FLOAT_EQ(bTurned ? 0.5f : 0.0f, locations[i].m_fAngleStartPercent) << i;
        EXPECT_EQ(bTurned ? 1 : 0, locations[i].m_nFacing) << i;
    }
}

TEST(CGenAlgPhyllotaxyTest, StylesAndLimitShapeEachNode)
{
    struct SStyleCase
    {
        int m_nStyle;
        float m_fLimit;
        float m_fChildrenPerNode;
        size_t m_nExpected;
        std::vector<float> m_vFirstNodeAngles;
    };
    const SStyleCase aCases[] = {
        {0, 1000.0f, 3.0f, 10, {0.0f, 0.5f}}, {0, 2.0f, 3.0f, 4, {0.0f, 0.5f}},
        {1, 2.0f, 3.0f, 4, {0.0f, 0.5f}},     {5, 1.0f, 2.0f, 2, {0.0f, 0.5f}},
        {5, 1.0f, 1.0f, 1, {0.0f}},           {5, 1.0f, 5.0f, 5, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f}},
    };
    for (const SStyleCase& c : aCases)
    {
        SAlgorithmBench bench(c_nPhyllotaxy);
        Phyllotaxy(bench, c.m_nStyle);
        bench.SetValue("Generation:Phyllotaxy:Nodes:Limit", c.m_fLimit);
        bench.SetValue("Generation:Phyllotaxy:Arrangement:Children per node", c.m_fChildrenPerNode);
        const SLocations locations = bench.Place();
        ASSERT_EQ(c.m_nExpected, locations.size()) << "style " << c.m_nStyle;
        for (size_t i = 0; i < c.m_vFirstNodeAngles.size(); ++i)
        {
            EXPECT_NEAR(c.m_vFirstNodeAngles[i], locations[i].m_fAngleStartPercent, 1e-6f) << c.m_nStyle;
        }
        if (c.m_nStyle == 1 && c.m_nExpected == 4)
        {
            EXPECT_FLOAT_EQ(0.25f, locations[2].m_fAngleStartPercent) << "decussate: the second node turns 0.25";
        }
    }
}

TEST(CGenAlgPhyllotaxyTest, SpreadBelowFirstIsPrunedAboveLastIsNot)
{
    SAlgorithmBench bench(c_nPhyllotaxy);
    Phyllotaxy(bench, 5);
    bench.SetValue("Generation:First", 0.5f);
    bench.SetValue("Generation:Phyllotaxy:Nodes:Spread", 1.0f);
    bench.SetValue("Generation:Phyllotaxy:Arrangement:Children per node", 30.0f);
    const SLocations locations = bench.Place();
    ASSERT_FALSE(locations.empty());
    size_t nPruned = 0;
    for (size_t i = 0; i < locations.size(); ++i)
    {
        const SLocation& l = locations[i];
        EXPECT_EQ(l.m_fAbsoluteStartPercent < 0.5f, l.Is(SLocation::Pruned)) << i;
        nPruned += l.Is(SLocation::Pruned) ? 1 : 0;
        EXPECT_LE(l.m_fAbsoluteStartPercent, 1.0f);
    }
    EXPECT_GT(nPruned, 0u);
}

TEST(CGenAlgPhyllotaxyTest, EditAddsChildrenEvenWhenTheWalkPlacesNone)
{
    SAlgorithmBench bench(c_nPhyllotaxy);
    Phyllotaxy(bench, 0);
    bench.SetValue("Generation:First", 2.0f);
    bench.SetValue("Generation:Last", 3.0f);
    SetChildCountEdit(bench.m_cParent, 3);
    const SLocations locations = bench.Place();
    ASSERT_EQ(3u, locations.size());
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(2.0f + locations[i].m_fRelativeStartPercent, locations[i].m_fAbsoluteStartPercent, 1e-6f);
    }
}

TEST(CGenAlgPhyllotaxyTest, DegenerateInputEndsEarly)
{
    SAlgorithmBench bench(c_nPhyllotaxy);
    Phyllotaxy(bench, 0);
    bench.Place(0, 0.0f);
    EXPECT_TRUE(bench.m_bLastResult);
    bench.SetValue("Generation:Phyllotaxy:Nodes:Internode length", 0.0f);
    EXPECT_TRUE(bench.Place().empty());
    EXPECT_TRUE(bench.m_bLastResult);
    bench.SetValue("Generation:Phyllotaxy:Nodes:Internode length", 2.5f);
    bench.SetValue("Generation:Last", 0.0f);
    EXPECT_TRUE(bench.Place().empty());
    EXPECT_TRUE(bench.m_bLastResult) << "First equal to Last";
}

TEST(CGenAlgPhyllotaxyTest, AFlatZeroInternodeProfileStopsAfterOneNode)
{
    SAlgorithmBench bench(c_nPhyllotaxy);
    Phyllotaxy(bench, 0);
    bench.SetProfile("Generation:Phyllotaxy:Nodes:Internode length", ZizBezierSpline::PRESET_MIN);
    EXPECT_EQ(2u, bench.Place().size()) << "a walk that no longer moves ends instead of stacking Limit nodes";
    bench.SetValue("Generation:Phyllotaxy:Nodes:Limit", 3.0e38f);
    bench.SetProfile("Generation:Phyllotaxy:Nodes:Internode length", ZizBezierSpline::PRESET_MAX);
    EXPECT_EQ(10u, bench.Place().size()) << "a huge limit is held inside the integer range";
}

TEST(CGenAlgPhyllotaxyTest, WhorledStyleMakesChildrenPerNodeEditable)
{
    SAlgorithmBench bench(c_nPhyllotaxy);
    ZizProperty* pChildren = bench.Property("Generation:Phyllotaxy:Arrangement:Children per node");
    bench.Property(c_szStyle)->SetAsInt(5);
    bench.Algorithm()->HandleCalculate();
    EXPECT_TRUE(pChildren->IsGuiEditable());
    EXPECT_TRUE(bench.Algorithm()->ShouldMarkParentNodeChildrenAsDirty());
    bench.Property(c_szStyle)->SetAsInt(3);
    bench.Algorithm()->HandleCalculate();
    EXPECT_FALSE(pChildren->IsGuiEditable());
}

TEST(CGenAlgIntervalTest, FrequencyTwoOnScaleTenVisitsThreeNodes)
{
    SAlgorithmBench bench(c_nInterval);
    const SLocations locations = Interval(bench, 3.0f).Place(0, 10.0f);
    ASSERT_EQ(9u, locations.size());
    const float afNodes[] = {1.0f, 0.5f, 0.0f};
    for (size_t i = 0; i < 9; ++i)
    {
        EXPECT_FLOAT_EQ(afNodes[i / 3], locations[i].m_fAbsoluteStartPercent) << i;
        EXPECT_EQ(2, locations[i].m_nFacing);
    }
}

TEST(CGenAlgIntervalTest, AnglesFollowCountSweepAndBalance)
{
    struct SAngleCase
    {
        float m_fCount;
        float m_fSweep;
        bool m_bBalance;
        std::vector<float> m_vFirstNode;
        std::vector<float> m_vSecondNode;
    };
    const SAngleCase aCases[] = {
        {4.0f, 1.0f, false, {0.0f, 0.25f, 0.5f, 0.75f}, {0.0f, 0.25f, 0.5f, 0.75f}},
        {2.0f, 1.0f, false, {0.0f, 0.5f}, {0.0f, 0.5f}},
        {1.0f, 1.0f, false, {0.0f}, {0.0f}},
        {3.0f, 1.0f, true, {0.0f, 1.0f / 3.0f, 2.0f / 3.0f}, {1.0f / 6.0f, 0.5f, 5.0f / 6.0f}},
        {4.0f, 0.5f, false, {0.0f, 0.0625f, 0.125f, 0.1875f}, {0.0f, 0.0625f, 0.125f, 0.1875f}},
    };
    for (const SAngleCase& c : aCases)
    {
        SAlgorithmBench bench(c_nInterval);
        Interval(bench, c.m_fCount);
        bench.SetValue("Generation:Interval:Sweep", c.m_fSweep);
        bench.Property("Generation:Interval:Balance")->SetAsBool(c.m_bBalance);
        const std::vector<float> vAngles = Angles(bench.Place(0, 10.0f));
        const size_t n = c.m_vFirstNode.size();
        ASSERT_EQ(3 * n, vAngles.size()) << c.m_fCount;
        for (size_t j = 0; j < n; ++j)
        {
            EXPECT_NEAR(c.m_vFirstNode[j], vAngles[j], 1e-6f) << c.m_fCount << " child " << j;
            EXPECT_NEAR(c.m_vSecondNode[j], vAngles[n + j], 1e-6f) << c.m_fCount << " child " << j;
        }
    }
}

TEST(CGenAlgIntervalTest, LimitZeroFrequencyAndAStillWalk)
{
    SAlgorithmBench bench(c_nInterval);
    Interval(bench, 1.0f);
    bench.SetValue("Generation:Interval:Limit", 1.0f);
    const SLocations single = bench.Place(0, 10.0f);
    ASSERT_EQ(1u, single.size());
    EXPECT_FLOAT_EQ(1.0f, single[0].m_fAbsoluteStartPercent);

    bench.SetValue("Generation:Interval:Limit", 1000.0f);
    bench.SetProfile("Generation:Interval:Frequency", ZizBezierSpline::PRESET_MIN);
    EXPECT_EQ(1u, bench.Place(0, 10.0f).size()) << "a walk that no longer moves ends";

    bench.SetValue("Generation:Interval:Frequency", 0.0f);
    EXPECT_TRUE(bench.Place(0, 10.0f).empty());
    EXPECT_TRUE(bench.m_bLastResult);
}

TEST(CGenAlgBifurcationTest, SpotsInsideTheRangeBalancedAndAligned)
{
    SAlgorithmBench bench(c_nBifurcation);
    bench.SetValue("Generation:First", 0.2f);
    bench.SetValue("Generation:Last", 0.8f);
    bench.m_cParent.m_vSpots = {{0.1f, 0.0f}, {0.2f, 0.30f}, {0.4f, 0.35f}, {0.5f, 0.45f}, {0.8f, 0.5f}, {0.9f, 0.0f}};
    SLocations locations = bench.Place();
    ASSERT_EQ(4u, locations.size()) << "spots at First and Last count, those outside do not";
    EXPECT_FLOAT_EQ(0.2f, locations[0].m_fAbsoluteStartPercent);
    EXPECT_FLOAT_EQ(0.0f, locations[0].m_fRelativeStartPercent);
    EXPECT_FLOAT_EQ(0.8f, locations[3].m_fAbsoluteStartPercent);
    EXPECT_FLOAT_EQ(1.0f, locations[3].m_fRelativeStartPercent);
    EXPECT_FLOAT_EQ(0.35f, locations[1].m_fAngleStartPercent);
    EXPECT_TRUE(bench.m_cParent.m_bAskedBeforeBendEdits);
    EXPECT_FLOAT_EQ(0.25f, bench.m_cParent.m_afSpotQuery[1]);
    EXPECT_FLOAT_EQ(0.05f, bench.m_cParent.m_afSpotQuery[2]) << "half the spacing";

    // Balance 0.1: 0.35 is within 0.1 of 0.30 and goes; 0.45 is measured against 0.30, not
    // against the dropped 0.35, and stays; 0.5 is within 0.1 of 0.45 and goes.
    bench.SetValue("Generation:Bifurcation:Balance", 0.1f);
    locations = bench.Place();
    ASSERT_EQ(2u, locations.size());
    EXPECT_FLOAT_EQ(0.30f, locations[0].m_fAngleStartPercent);
    EXPECT_FLOAT_EQ(0.45f, locations[1].m_fAngleStartPercent);

    // Full alignment: the upright parent's align roll is 0, so the children sit a quarter turn
    // either side, alternating, brought within (-0.5, 0.4] of their spot.
    bench.SetValue("Generation:Bifurcation:Balance", 0.0f);
    bench.SetValue("Generation:Bifurcation:Align", 1.0f);
    bench.Property("Generation:Bifurcation:Act")->SetAsInt(1);
    locations = bench.Place();
    EXPECT_FALSE(bench.m_cParent.m_bAskedBeforeBendEdits);
    ASSERT_EQ(4u, locations.size());
    float fPreviousSide = 0.0f;
    for (size_t i = 0; i < 4; ++i)
    {
        const float a = locations[i].m_fAngleStartPercent;
        const float fSide = a - std::floor(a);
        EXPECT_TRUE(std::fabs(fSide - 0.25f) < 1e-5f || std::fabs(fSide - 0.75f) < 1e-5f) << a;
        if (i > 0)
        {
            EXPECT_NEAR(0.5f, std::fabs(fSide - fPreviousSide), 1e-5f) << "sides alternate";
        }
        fPreviousSide = fSide;
    }
}

TEST(CGenAlgBifurcationTest, MoreNeverBelowZeroAndResolutionIsHeld)
{
    SAlgorithmBench bench(c_nBifurcation);
    bench.SetValue("Generation:Bifurcation:Threshold", 0.05f);
    bench.Algorithm()->More();
    EXPECT_FLOAT_EQ(0.0f, bench.Curve("Generation:Bifurcation:Threshold")->m_fValue);
    bench.Algorithm()->Fewer();
    EXPECT_NEAR(0.1f, bench.Curve("Generation:Bifurcation:Threshold")->m_fValue, 1e-6f);
    EXPECT_TRUE(bench.Algorithm()->ShouldStopParentFromChangingResolution());
    EXPECT_TRUE(bench.Place().empty()) << "a parent without spots gets nothing";
}

TEST(CGenAlgFloodTest, CountsAndRandomPositionsFromThePlacementCursor)
{
    struct SFloodCase
    {
        int m_nMode;
        float m_fAbsolute;
        float m_fRelative;
        float m_fScale;
        size_t m_nExpected;
    };
    const SFloodCase aCases[] = {
        {c_nFlood, 3.0f, 0.0f, 1.0f, 3},  {c_nFlood, 3.0f, 0.0f, 50.0f, 3}, {c_nFlood, 0.0f, 0.5f, 7.0f, 3},
        {c_nParent, 1.0f, 0.0f, 7.0f, 1}, {c_nParent, 1.0f, 0.5f, 7.0f, 4},
    };
    for (const SFloodCase& c : aCases)
    {
        SAlgorithmBench bench(c.m_nMode);
        const std::string strPrefix = c.m_nMode == c_nFlood ? "Generation:Flood:" : "Generation:Parent:";
        bench.SetValue(strPrefix + "Absolute", c.m_fAbsolute);
        bench.SetValue(strPrefix + "+ Relative", c.m_fRelative);
        const SLocations locations = bench.Place(3, c.m_fScale);
        ASSERT_EQ(c.m_nExpected, locations.size()) << strPrefix << c.m_fAbsolute << " " << c.m_fRelative;
        EXPECT_FLOAT_EQ(-1.0f, bench.m_fFirst) << "the range is neither used nor reported";
        // Both counts draw once from the placement cursor; a flood child then takes two draws.
        const unsigned int uiStart = (1234u + 3u) % 9999u + 2u;
        for (size_t i = 0; i < locations.size(); ++i)
        {
            const SLocation& l = locations[i];
            if (c.m_nMode == c_nFlood)
            {
                EXPECT_FLOAT_EQ(CRandom::m_pTable[uiStart + 2 * i + 1], l.m_fAbsoluteStartPercent);
                EXPECT_FLOAT_EQ(l.m_fAbsoluteStartPercent, l.m_fRelativeStartPercent);
                EXPECT_FLOAT_EQ(CRandom::m_pTable[uiStart + 2 * i + 2], l.m_fAngleStartPercent);
            }
            else
            {
                EXPECT_TRUE(l.Is(SLocation::ParentGeneration));
                EXPECT_FLOAT_EQ(0.0f, l.m_fAbsoluteStartPercent);
                EXPECT_FLOAT_EQ(0.0f, l.m_fAngleStartPercent);
            }
        }
    }
}

TEST(CGenAlgFloodTest, HidesTheRangeWhileCurrent)
{
    SAlgorithmBench bench(c_nFlood);
    CGenerationAlgorithm* pFlood = bench.Algorithm();
    for (const char* szName : {"Generation:First", "Generation:Last", "Generation:Shared:Boundaries:Clip",
                               "Generation:Shared:Position", "Generation:Shared:Rotation"})
    {
        EXPECT_TRUE(pFlood->ShouldHideProperty(bench.Property(szName), false, true)) << szName;
        EXPECT_FALSE(pFlood->ShouldHideProperty(bench.Property(szName), false, false)) << szName;
    }
    EXPECT_FALSE(pFlood->ShouldHideProperty(bench.Property("Generation:Flood:Absolute"), false, true));
    EXPECT_TRUE(pFlood->ShouldHideProperty(bench.Property("Generation:Flood:Absolute"), false, false));
    EXPECT_FALSE(pFlood->ShouldHideProperty(bench.Property("Generation:Sink"), false, true));
}

// Every mode appends behind records already in the container and leaves them alone, and the
// pruning curve thins only its own records.
TEST(CGenAlgAllTest, AppendBehindEarlierRecordsAndPruneOnlyTheirOwn)
{
    for (int nMode = 1; nMode <= 9; ++nMode)
    {
        SAlgorithmBench bench(nMode);
        bench.m_cParent.m_vSpots = {{0.5f, 0.25f}};
        CSplineProperty* pPruning = bench.m_pGenerator->m_pPruning;
        pPruning->m_bParentCurve = false;
        pPruning->m_fValue = 0.0f;
        pPruning->MarkAsDirty();
        const SLocations locations = bench.Place(0, 10.0f, 2);
        ASSERT_GT(locations.size(), 2u) << "mode " << nMode;
        for (size_t i = 0; i < locations.size(); ++i)
        {
            if (i < 2)
            {
                EXPECT_FLOAT_EQ(42.0f, locations[i].m_fAngleStartPercent) << "mode " << nMode;
                EXPECT_FALSE(locations[i].Is(SLocation::Pruned)) << "mode " << nMode;
            }
            else
            {
                EXPECT_TRUE(locations[i].Is(SLocation::Pruned)) << "mode " << nMode << " record " << i;
            }
        }
    }
}
