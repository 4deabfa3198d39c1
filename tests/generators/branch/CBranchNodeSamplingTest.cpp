#include "model/node/CNodeRecords.h"
#include "tests/generators/branch/BranchSpineFixture.h"

#include <cmath>

TEST(BranchSampling, ABreakPercentEndsTheListAndDropsAPercentTooCloseBeforeIt)
{
    struct SCase
    {
        std::vector<float> m_vPercents;
        float m_fBreak;
        std::vector<float> m_vExpected;
    };
    const SCase aCases[] = {
        {{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, 0.52f, {0.0f, 0.25f, 0.52f}},
        {{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, 0.7f, {0.0f, 0.25f, 0.5f, 0.7f}},
        // Index 2 is not past 2, so nothing before it goes.
        {{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, 0.26f, {0.0f, 0.25f, 0.26f}},
    };
    for (const SCase& c : aCases)
    {
        std::vector<float> v = c.m_vPercents;
        const size_t nCount = v.size();
        CBranchNode::DropCloseBefore(v, CBranchNode::InsertLastPercent(v, c.m_fBreak), nCount);
        EXPECT_EQ(v, c.m_vExpected) << c.m_fBreak;
    }
}

TEST(BranchSampling, TheWeldRegionTakesHalfTheScaledRingAndAtLeastTwoSamples)
{
    EXPECT_EQ(CBranchNode::WeldSampleCount(16, 1.0f, 0.5f), 4);
    EXPECT_EQ(CBranchNode::WeldSampleCount(16, 1.0f, 0.2f), 2);
    EXPECT_EQ(CBranchNode::WeldSampleCount(8, 1.0f, 0.5f), 2);
}

namespace
{

struct SSamplingFixture : SBranchSpineFixture
{
    SSamplingFixture()
    {
        FixedLengthSegments(8);
        SetFloat("Skin:Smooth", 0.0f);
        m_cNode.m_uiFlags.m_bValidPosition = true;
        m_cNode.m_fRadius = 0.5f;
        std::vector<ZizVec3> vPoints;
        for (int i = 0; i <= 20; ++i)
            vPoints.emplace_back(0.0f, 0.0f, 0.5f * static_cast<float>(i));
        LaySpine(vPoints);
    }
    ~SSamplingFixture() override
    {
        delete m_cNode.m_pWeldData;
        m_cNode.m_pWeldData = nullptr;
    }

    void Weld(int nRingVertices)
    {
        m_cNode.m_bWelded = true;
        m_cNode.m_pWeldData = new CBranchNode::SWeldData;
        m_cNode.m_pWeldData->m_vRing.resize(static_cast<size_t>(nRingVertices));
        m_cNode.m_pWeldData->m_vecHit = ZizVec3(0.0f, 0.0f, -2.0f);
        SetFloat("Segments:Length:Weld scalar", 1.0f);
        FlatProfile("Segments:Length:Weld scalar", 1.0f);
        SetFloat("Skin:Welding:Offset", 0.5f);
    }
};

} // namespace

TEST_F(SSamplingFixture, ResampledSamplesRunEvenlyWithDistancesAndPercents)
{
    std::vector<CSpineVertex> v;
    m_cNode.SampleSpineOnly(v, &m_cNode.m_sLod, 0.0f);
    ASSERT_GE(v.size(), 3u);
    EXPECT_TRUE(m_cNode.m_uiFlags.m_bValidPosition);
    EXPECT_EQ(v.front().GetPercent(), 0.0f);
    EXPECT_FLOAT_EQ(v.back().GetPercent(), 1.0f);
    EXPECT_NEAR(v.back().GetLength(), 10.0f, 1e-4f);
    EXPECT_NEAR(m_cNode.m_sLod.m_fSampledLength, 10.0f, 1e-4f);
    for (size_t i = 1; i < v.size(); ++i)
    {
        EXPECT_GT(v[i].GetLength(), v[i - 1].GetLength());
        EXPECT_NEAR(v[i].GetLength(), v[i].m_vecPosition.z, 1e-4f);
        EXPECT_NEAR(v[i].m_matFrame.GetAxis(2).z, 1.0f, 1e-5f);
    }
}

TEST_F(SSamplingFixture, AWeldedLodZeroStartsWithFourSamplesFromTheHitPointAndCoarserLodsWithTwo)
{
    Weld(16);
    std::vector<CSpineVertex> v;
    m_cNode.SampleSpineOnly(v, &m_cNode.m_sLod, 0.0f);
    ASSERT_EQ(m_cNode.m_pWeldData->m_nNumWeldSamples, 4);
    ASSERT_GT(v.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(v[static_cast<size_t>(i)].m_vecPosition.z, -2.0f + 2.0f * static_cast<float>(i) / 4.0f, 1e-5f) << i;
    EXPECT_EQ(v[4].m_vecPosition.z, 0.0f);

    std::vector<CSpineVertex> vCoarse;
    m_cNode.SampleSpineOnly(vCoarse, nullptr, 0.5f);
    EXPECT_NEAR(vCoarse[1].m_vecPosition.z, -1.0f, 1e-5f);
    EXPECT_EQ(vCoarse[2].m_vecPosition.z, 0.0f);
}

TEST_F(SSamplingFixture, AStraightSpineFullyOptimisedKeepsItsEnds)
{
    SetFloat("Segments:Length:Optimization", 1.0f);
    FlatProfile("Segments:Length:Optimization", 1.0f);
    std::vector<CSpineVertex> v;
    m_cNode.SampleSpineOnly(v, nullptr, 0.0f);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].m_vecPosition.z, 0.0f);
    EXPECT_NEAR(v[1].m_vecPosition.z, 10.0f, 1e-5f);

    // The weld region stays whatever the angle.
    Weld(16);
    m_cNode.SampleSpineOnly(v, nullptr, 0.0f);
    EXPECT_EQ(v.size(), 6u);
}

TEST_F(SSamplingFixture, NoLengthSegmentsStillGiveTwoSamples)
{
    SetInt("Segments:Length:Absolute", 0);
    std::vector<CSpineVertex> v;
    m_cNode.SampleSpineOnly(v, nullptr, 0.0f);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_FLOAT_EQ(v[1].GetPercent(), 1.0f);
}

TEST_F(SSamplingFixture, RadialCountsNeverFallBelowFour)
{
    SetInt("Segments:Radial:Absolute", 0);
    SetFloat("Segments:Radial: + Relative", 0.0f);
    EXPECT_EQ(m_cNode.ComputeMasterSegments(0.0f, 0), 4);
    SetInt("Segments:Radial:Absolute", 11);
    FlatProfile("Dynamic LOD:Radial segments", 1.0f);
    FlatProfile("Segments:Resolution:Radial", 1.0f);
    EXPECT_EQ(m_cNode.ComputeMasterSegments(0.0f, 0), 12);
}

TEST_F(SSamplingFixture, ADrawnBranchStartsAtTheEndOfItsWeldRegion)
{
    // Frames run every 0.5 along z; the first sample takes frame s, the last the spine's end.
    struct SCase
    {
        int m_nWeldEnd;
        float m_fFirstZ;
    };
    // An index past the last frame reads the last frame, never beyond it.
    const SCase aCases[] = {{0, 0.0f}, {4, 2.0f}, {10, 5.0f}, {99, 10.0f}};
    m_cNode.m_pHandDrawn = new CNode::SHandDrawnData;
    for (const SCase& c : aCases)
    {
        m_cNode.m_pHandDrawn->m_nWeldEndIndex = c.m_nWeldEnd;
        m_cNode.m_uiFlags.m_bValidPosition = true;
        std::vector<CSpineVertex> v;
        m_cNode.SampleSpineOnly(v, nullptr, 0.0f);
        ASSERT_GE(v.size(), 2u) << c.m_nWeldEnd;
        EXPECT_NEAR(v.front().m_vecPosition.z, c.m_fFirstZ, 1e-5f) << c.m_nWeldEnd;
        EXPECT_NEAR(v.back().m_vecPosition.z, 10.0f, 1e-4f) << c.m_nWeldEnd;
        EXPECT_NEAR(v.back().GetLength(), 10.0f - c.m_fFirstZ, 1e-4f) << c.m_nWeldEnd;
    }
}

TEST_F(SSamplingFixture, OnlyAChildGeneratorThatPinsTheResolutionKeepsTheFullCount)
{
    std::vector<CSpineVertex> vFull;
    m_cNode.SampleSpineOnly(vFull, nullptr, 0.0f);
    FlatProfile("Segments:Resolution:Length", 0.5f);
    std::vector<CSpineVertex> vHalved;
    m_cNode.SampleSpineOnly(vHalved, nullptr, 0.0f);
    EXPECT_LT(vHalved.size(), vFull.size());
    // The generator's own algorithm does not matter; the answer its children gave does.
    m_cGenerator.m_bResolutionPinned = true;
    std::vector<CSpineVertex> vPinned;
    m_cNode.SampleSpineOnly(vPinned, nullptr, 0.0f);
    EXPECT_EQ(vPinned.size(), vFull.size());
}

TEST_F(SSamplingFixture, AFreehandTrimEndsTheSpineAtItsLength)
{
    // The spine is 10 long; a cut marks the branch trimmed, a stop clears the break instead.
    struct SCase
    {
        ETrimStyle m_eStyle;
        float m_fLength;
        float m_fEnd;
        bool m_bTrimmed;
    };
    const SCase aCases[] = {{TRIM_CUT, 4.0f, 4.0f, true},
                            {TRIM_STOP, 4.0f, 4.0f, false},
                            {TRIM_CUT, 12.0f, 10.0f, false},
                            {TRIM_UNTRIM, 4.0f, 10.0f, false}};
    for (const SCase& c : aCases)
    {
        delete m_cNode.m_pFreeHand;
        m_cNode.m_pFreeHand = new CNode::SFreeHandData;
        m_cNode.m_pFreeHand->m_eTrimStyle = c.m_eStyle;
        m_cNode.m_pFreeHand->m_fDistanceAlongSampledSpine = c.m_fLength;
        m_cNode.m_bTrimmed = false;
        std::vector<CSpineVertex> v;
        m_cNode.SampleSpineOnly(v, &m_cNode.m_sLod, 0.0f);
        ASSERT_GE(v.size(), 2u);
        EXPECT_NEAR(v.back().GetLength(), c.m_fEnd, 1e-4f) << c.m_fLength;
        EXPECT_NEAR(v.back().m_vecPosition.z, c.m_fEnd, 1e-4f) << c.m_fLength;
        EXPECT_NEAR(m_cNode.m_sLod.m_fSampledLength, c.m_fEnd, 1e-4f) << c.m_fLength;
        EXPECT_EQ(m_cNode.m_bTrimmed, c.m_bTrimmed) << c.m_fLength;
        // A trimmed branch keeps its percents against the whole spine.
        EXPECT_NEAR(v.back().GetPercent(), c.m_bTrimmed ? c.m_fEnd / 10.0f : 1.0f, 1e-5f) << c.m_fLength;
    }
}
