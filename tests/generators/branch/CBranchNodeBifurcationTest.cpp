#include "tests/generators/branch/BranchSpineFixture.h"

namespace
{

// Five units up the Z axis, then five along X: one right-angle corner at vertex 5 of 11.
std::vector<ZizVec3> LShape()
{
    std::vector<ZizVec3> v;
    for (int i = 0; i <= 5; ++i)
        v.emplace_back(0.0f, 0.0f, static_cast<float>(i));
    for (int i = 1; i <= 5; ++i)
        v.emplace_back(static_cast<float>(i), 0.0f, 5.0f);
    return v;
}

} // namespace

TEST_F(SBranchSpineFixture, AnLShapedSpineHasOneSpotWhoseRollFacesOutOfTheCorner)
{
    LaySpine(LShape());
    std::vector<ZizVec2> vSpots;
    m_cNode.GetBifurcationSpots(1.0f, 0.25f, 0.5f, 0.0f, vSpots, false);
    ASSERT_EQ(vSpots.size(), 1u);
    EXPECT_NEAR(vSpots[0].x, 0.51f, 1e-6f);
    EXPECT_NEAR(std::fabs(vSpots[0].y), 0.25f, 1e-6f);
    ZizMatrix3 m = m_cNode.m_sLod.m_vSpineSamples[5].m_matFrame;
    m.RotateZ(vSpots[0].y * 360.0f);
    const ZizVec3 vecOutside = ZizVec3(-1.0f, 0.0f, 1.0f).Normalized(); // away from the inside of the bend
    EXPECT_NEAR(m.GetAxis(1).Dot(vecOutside), std::sqrt(0.5f), 1e-5f);
}

TEST_F(SBranchSpineFixture, StraightSpinesNoScaleAndShortSpinesGiveNoSpots)
{
    std::vector<ZizVec2> vSpots;
    LaySpine({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
    m_cNode.GetBifurcationSpots(0.01f, 0.25f, 0.5f, 0.5f, vSpots, false);
    EXPECT_TRUE(vSpots.empty());
    LaySpine(LShape());
    m_cNode.GetBifurcationSpots(0.0f, 0.25f, 0.0f, 0.0f, vSpots, false);
    EXPECT_TRUE(vSpots.empty());
    LaySpine({{0, 0, 0}, {1, 0, 0}});
    m_cNode.GetBifurcationSpots(0.0f, 0.25f, 0.5f, 0.0f, vSpots, false);
    EXPECT_TRUE(vSpots.empty());
}

TEST_F(SBranchSpineFixture, TwoCornersCloserThanHalfTheScaleMergeIntoTheSharperOne)
{
    // A 45-degree turn at vertex 4, a 90-degree turn at vertex 5, then a straight run.
    LaySpine({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}, {1, 0, 5}, {2, 0, 4}, {3, 0, 3}, {4, 0, 2}});
    std::vector<ZizVec2> vSpots;
    m_cNode.GetBifurcationSpots(0.4f, 0.25f, 0.5f, 1.0f, vSpots, false);
    ASSERT_EQ(vSpots.size(), 1u);
    EXPECT_NEAR(vSpots[0].x, 5.0f / 8.0f + 0.01f, 1e-6f);
}

TEST_F(SBranchSpineFixture, TheSplitCurveGivesTheBendAtEachInnerVertex)
{
    std::vector<ZizVec3> vCurve = {{7, 7, 7}};
    LaySpine({{0, 0, 0}, {0, 0, 1}});
    m_cNode.GetSplitCurve(vCurve);
    ASSERT_EQ(vCurve.size(), 1u); // a two-vertex spine leaves the caller's curve alone
    LaySpine(LShape());
    m_cNode.GetSplitCurve(vCurve);
    ASSERT_EQ(vCurve.size(), 11u);
    EXPECT_FLOAT_EQ(vCurve[0].x, 0.0f);
    EXPECT_FLOAT_EQ(vCurve[10].x, 1.0f);
    for (size_t i = 0; i < vCurve.size(); ++i)
        EXPECT_NEAR(vCurve[i].y, i == 5 ? 90.0f : 0.0f, 1e-4f) << i;
    EXPECT_FLOAT_EQ(vCurve[5].x, 0.5f);
}

TEST_F(SBranchSpineFixture, RelativeSegmentCountsScaleWithLengthAndRadius)
{
    LaySpine(LShape());
    m_cNode.m_fRadius = 0.5f;
    m_cNode.m_sLod.m_vSpineSamples[0].m_nRingVertices = 8;
    EXPECT_EQ(m_cNode.GetNumRelativeSegments(0, 5.0f), 6u); // 11 × 5 / 10 = 5.5, rounded
    EXPECT_EQ(m_cNode.GetNumRelativeSegments(1, 0.25f), 4u);
    EXPECT_EQ(m_cNode.GetNumRelativeSegments(2, 1.0f), 0u);
    m_cNode.m_fSpineLength = 0.0f;
    EXPECT_EQ(m_cNode.GetNumRelativeSegments(0, 5.0f), 0u);
    int nCount = 0;
    float fScale = 0.0f;
    m_cNode.GetSplitAdjustments(nCount, fScale);
    EXPECT_EQ(nCount, 1);
    EXPECT_FLOAT_EQ(fScale, 1.0f);
}
