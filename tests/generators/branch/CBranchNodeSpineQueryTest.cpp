#include "generators/branch/BranchSpineShaper.h"
#include "generators/branch/CBranchNode.h"
#include "scene/CQuickNoise.h"
#include "tests/generators/branch/BranchTestPlant.h"
#include "ziz/curves/CRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{

std::vector<CSpineVertex> StraightSpine(const std::vector<float>& vPercents)
{
    std::vector<CSpineVertex> vSpine(vPercents.size());
    for (size_t i = 0; i < vSpine.size(); ++i)
    {
        vSpine[i].m_vecPosition = ZizVec3(0.0f, 0.0f, 10.0f * vPercents[i]);
        vSpine[i].SetPercent(vPercents[i]);
        vSpine[i].SetLength(10.0f * vPercents[i]);
    }
    return vSpine;
}

} // namespace

TEST(BranchSpineSearch, FindsTheFirstVertexAtOrPastTheFractionAndFailsBeyondTheTip)
{
    const std::vector<CSpineVertex> vSpine = StraightSpine({0.0f, 0.25f, 0.5f, 0.5f, 1.0f});
    struct SCase
    {
        float fPercent;
        bool bFound;
        int nLower;
        int nUpper;
        float t;
    };
    for (const SCase& c :
         {SCase{0.0f, true, 0, 0, 1.0f}, SCase{-0.5f, true, 0, 0, 1.0f}, SCase{0.125f, true, 0, 1, 0.5f},
          SCase{0.5f, true, 1, 2, 1.0f}, SCase{0.75f, true, 3, 4, 0.5f}, SCase{1.0f + 1e-7f, true, 3, 4, 1.0f},
          SCase{1.001f, false, 0, 0, 0.0f}})
    {
        int nLower = -1;
        int nUpper = -1;
        float t = -1.0f;
        ASSERT_EQ(CBranchNode::SearchSpine(vSpine, c.fPercent, nLower, nUpper, t), c.bFound) << c.fPercent;
        if (!c.bFound)
            continue;
        EXPECT_EQ(nLower, c.nLower) << c.fPercent;
        EXPECT_EQ(nUpper, c.nUpper) << c.fPercent;
        EXPECT_NEAR(t, c.t, 1e-5f) << c.fPercent;
    }
    int a = 0;
    int b = 0;
    float t = 0.0f;
    EXPECT_FALSE(CBranchNode::SearchSpine({}, 0.5f, a, b, t));
    // Equal percents on both sides of the found segment answer the upper vertex, not a division by zero.
    const std::vector<CSpineVertex> vFlat = StraightSpine({0.5f, 0.5f});
    ASSERT_TRUE(CBranchNode::SearchSpine(vFlat, 0.5f, a, b, t));
    EXPECT_EQ(t, 1.0f);
}

TEST(BranchSpineSearch, ClosestPointSkipsZeroLengthSegmentsAndNeedsTwoVertices)
{
    std::vector<CSpineVertex> vSpine = StraightSpine({0.0f, 0.5f, 0.5f, 1.0f});
    // The middle segment has no length: it must neither divide by zero nor win.
    ZizVec3 vecClosest;
    float fPercent = 0.0f;
    CBranchNode::FindClosestPointOnSpine(ZizVec3(3.0f, 0.0f, 7.5f), vSpine, vecClosest, fPercent);
    EXPECT_FALSE(std::isnan(fPercent));
    EXPECT_NEAR(fPercent, 0.75f, 1e-6f);
    EXPECT_NEAR(vecClosest.z, 7.5f, 1e-6f);
    CBranchNode::FindClosestPointOnSpine(ZizVec3(0.0f, 0.0f, 5.0f), StraightSpine({0.5f}), vecClosest, fPercent);
    EXPECT_EQ(fPercent, -1.0f);
}

TEST(BranchLengthCompensation, IsOneUpToTwiceTheRadiusTimesTheFactorAndZeroFromSixTimesThat)
{
    struct SCase
    {
        float fLength;
        float fRadius;
        float fCompensation;
        float fFactor;
    };
    // b = 2 r c = 2 here.
    for (const SCase& c : {SCase{1.0f, 1.0f, 1.0f, 1.0f}, SCase{2.0f, 1.0f, 1.0f, 1.0f}, SCase{7.0f, 1.0f, 1.0f, 0.5f},
                           SCase{12.0f, 1.0f, 1.0f, 0.0f}, SCase{50.0f, 1.0f, 1.0f, 0.0f},
                           SCase{1.0f, 1.0f, 0.0f, 0.0f}, SCase{1.0f, 0.0f, 1.0f, 0.0f}})
        EXPECT_FLOAT_EQ(BranchLengthCompensation(c.fLength, c.fRadius, c.fCompensation), c.fFactor)
            << c.fLength << " " << c.fCompensation;
}

TEST(QuickNoise, SameRandomStateSameTableAndThePeriodIsOne)
{
    CRandom cFirst(1234);
    CRandom cSecond(1234);
    CQuickNoise cA;
    CQuickNoise cB;
    cA.Init(&cFirst);
    cB.Init(&cSecond);
    EXPECT_EQ(std::memcmp(cA.m_afTable, cB.m_afTable, sizeof(cA.m_afTable)), 0);
    EXPECT_EQ(cFirst.m_uiIndex, 1234u + 75u);
    const float* e = cA.m_afTable;
    EXPECT_FLOAT_EQ(cA.Noise(0.0f), e[0] + e[5] + e[15] + e[35]);
    // Octave 1 at 0.95: entry 4 blends towards entry 0 with weight 0.75.
    const float fOctave1 = e[4] + (e[0] - e[4]) * 0.75f;
    const float fOctave2 = e[14] + (e[5] - e[14]) * 0.5f;
    const float fOctave3 = e[34] + (e[15] - e[34]) * 0.0f;
    const float fOctave4 = e[73] + (e[74] - e[73]) * 0.0f;
    EXPECT_NEAR(cA.Noise(0.95f), fOctave1 + fOctave2 + fOctave3 + fOctave4, 1e-5f);
    for (float t : {0.1f, 0.37f, 0.8f})
        EXPECT_NEAR(cA.Noise(t), cA.Noise(t + 2.0f), 1e-5f);
    for (float t = -3.0f; t < 3.0f; t += 0.01f)
        EXPECT_LE(std::fabs(cA.Noise(t)), 1.875f);
    // The first octave's entries lie in [-1, 1], the last's in [-1/8, 1/8].
    for (int i = 0; i < 5; ++i)
        EXPECT_LE(std::fabs(e[i]), 1.0f);
    for (int i = 35; i < 75; ++i)
        EXPECT_LE(std::fabs(e[i]), 0.125f);
}

TEST(BranchSpineSearch, TheSpineVertexNearestAPointIsInterpolatedOnItsSegment)
{
    CBranchNode cNode;
    cNode.m_sLod.m_vSpineSamples = StraightSpine({0.0f, 0.25f, 0.5f, 1.0f});
    for (size_t i = 0; i < cNode.m_sLod.m_vSpineSamples.size(); ++i)
        cNode.m_sLod.m_vSpineSamples[i].SetRadius(1.0f - 0.5f * static_cast<float>(i) / 3.0f);
    struct SCase
    {
        ZizVec3 vecPoint;
        float fZ;
        float fDistance;
    };
    for (const SCase& c : {SCase{{1, 0, 3.3f}, 3.3f, 1.0f}, SCase{{0, 2, -4}, 0.0f, std::sqrt(20.0f)},
                           SCase{{0, 0, 12}, 10.0f, 2.0f}, SCase{{0, -3, 7}, 7.0f, 3.0f}})
    {
        CSpineVertex cVertex;
        float fDistance = -1.0f;
        ASSERT_TRUE(cNode.GetSpineVertexForPosition(0, c.vecPoint, cVertex, fDistance));
        EXPECT_NEAR(cVertex.m_vecPosition.z, c.fZ, 1e-4f) << c.vecPoint.z;
        EXPECT_NEAR(cVertex.GetPercent(), c.fZ / 10.0f, 1e-4f) << c.vecPoint.z;
        EXPECT_NEAR(fDistance, c.fDistance, 1e-4f) << c.vecPoint.z;
    }
    cNode.m_sLod.m_vSpineSamples.resize(1);
    CSpineVertex cVertex;
    float fDistance = 0.0f;
    EXPECT_FALSE(cNode.GetSpineVertexForPosition(0, ZizVec3(), cVertex, fDistance));
}

TEST(BranchSpineSearch, TheProfileHandleSitsOnTheSpineHalfTheRealRadiusOutAndSinksWithTheBranch)
{
    CBranchNode cNode;
    cNode.m_sLod.m_vSpineSamples = StraightSpine({0.0f, 0.5f, 1.0f});
    std::vector<CSpineVertex>& vSpine = cNode.m_sLod.m_vSpineSamples;
    for (size_t i = 0; i < vSpine.size(); ++i)
        vSpine[i].SetRadius(1.0f - 0.4f * static_cast<float>(i));
    // A frame turned about Z at the tip: halfway the frame is blended and orthonormal again.
    vSpine[2].m_matFrame.Rotate(ZizVec3::kUnitZ, 90.0f);
    cNode.m_fRadius = 2.0f;
    struct SCase
    {
        float fPercent;
        bool bFound;
        float fZ;
        float fRadius;
    };
    for (const SCase& c : {SCase{0.25f, true, 2.5f, 1.8f}, SCase{0.0f, true, 0.0f, 2.0f},
                           SCase{1.0f, true, 10.0f, 1.2f}, SCase{1.01f, false, 0.0f, 0.0f}})
    {
        ZizVec3 vecPosition(9, 9, 9);
        ZizMatrix3 matFrame;
        int nStyle = 0;
        float fRadius = -1.0f;
        EXPECT_EQ(cNode.ComputeProfileHandleForPosition(c.fPercent, vecPosition, matFrame, 7u, nStyle, fRadius),
                  c.bFound)
            << c.fPercent;
        EXPECT_EQ(nStyle, 16);
        if (!c.bFound)
            continue;
        EXPECT_NEAR(vecPosition.z, c.fZ, 1e-5f) << c.fPercent;
        EXPECT_NEAR(fRadius, c.fRadius, 1e-5f) << c.fPercent;
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(matFrame.GetAxis(r).Length(), 1.0f, 1e-5f);
    }
    ZizVec3 vecPosition;
    ZizMatrix3 matFrame;
    int nStyle = 0;
    float fRadius = 0.0f;
    ASSERT_TRUE(cNode.ComputeProfileHandleForPosition(0.75f, vecPosition, matFrame, 0u, nStyle, fRadius));
    // Halfway between the identity and a quarter turn: the X axis points between +X and +Y.
    EXPECT_NEAR(matFrame.GetAxis(0).x, matFrame.GetAxis(0).y, 1e-5f);
    EXPECT_GT(matFrame.GetAxis(0).x, 0.0f);
    // A sunken branch moves the handle down along the second vertex's Z axis.
    cNode.SetSink(0.5f);
    ASSERT_TRUE(cNode.ComputeProfileHandleForPosition(0.25f, vecPosition, matFrame, 0u, nStyle, fRadius));
    EXPECT_NEAR(vecPosition.z, 2.0f, 1e-5f);
}
