#include "generators/leaves/CLeafMeshNode.h"
#include "tests/generators/leafmesh/LeavesOnParent.h"
#include "ui/timeline/STimelineData.h"
#include "ziz/properties/CSplineProperty.h"

#include <cmath>

namespace
{
enum EGrowthRecord
{
    G_SPEED = 26,
    G_START = 31,
    G_STYLE = 32,
    G_OFFSET = 33,
    G_TRANSITION_SIZE = 34,
    G_SEASON_OFFSET = 35,
    G_SEASON_TIME_SCALE = 36,
    G_SEASON_DROP = 37,
    G_SEASON_GROUND = 41,
    G_WOBBLE_AMOUNT = 77,
    G_WOBBLE_FREQUENCY = 78,
    G_SPEED_NOISE_AMOUNT = 80,
    G_SPEED_NOISE_FREQUENCY = 81
};

// A leaf of the shared fixture with a growth record of full size 1, growing at speed 1.
struct SGrowingLeaf : SLeavesOnParent
{
    SGrowingLeaf() : m_cLeaf(*m_vLeaves[5])
    {
        m_cLeaf.m_pGrowthData = new CLeafMeshNode::SGrowthData;
        m_cLeaf.m_pGrowthData->m_fSize = 1.0f;
        m_cLeaf.m_pGrowthData->m_fStartPercent = 0.5f;
        Set(m_cLeaf, G_SPEED, 1.0f);
        m_sTimeline.m_fGrowthTime = 20.0f;
    }
    float Percent(const CNode::SGrowthProgress& sParent)
    {
        bool bInPlace = false, bFromParent = false;
        return m_cLeaf.ComputeGrowthPercent(m_sTimeline, sParent, bInPlace, bFromParent);
    }
    // A growing parent of full length 2 that started at frame 4.
    static CNode::SGrowthProgress GrowingParent(float fSpeed)
    {
        CNode::SGrowthProgress s;
        s.m_bValid = true;
        s.m_fGrownFraction = 0.5f;
        s.m_fFullLength = 2.0f;
        s.m_fCurrentLength = 1.0f;
        s.m_fSpeedScale = fSpeed;
        s.m_fGrowthStartFrame = 4.0f;
        s.m_fSizeRatio = 0.5f;
        return s;
    }
    CLeafMeshNode& m_cLeaf;
    STimelineData m_sTimeline;
};
} // namespace

TEST_F(SGrowingLeaf, WithoutParentGrowthTheOffsetIsTheStartFrame)
{
    const CNode::SGrowthProgress sNone;
    Set(m_cLeaf, G_OFFSET, 10.0f);
    m_sTimeline.m_fGrowthTime = 10.0f;
    EXPECT_EQ(Percent(sNone), -1.0f) << "a leaf starting at the current frame has not started";
    m_sTimeline.m_fGrowthTime = 20.0f;
    // speed 1 x leaf rate 0.01 x 10 frames / full size 1, on the linear speed profile.
    EXPECT_NEAR(Percent(sNone), 0.1f, 1e-4f);
    EXPECT_EQ(m_cLeaf.m_pGrowthData->m_fStartFrame, 10.0f);
    m_cLeaf.m_pGrowthData->m_fSize = 0.0f;
    EXPECT_EQ(Percent(sNone), 0.0f) << "a leaf of full size 0 does not grow";
}

TEST_F(SGrowingLeaf, FollowingTheParentsStartAndEndCarriesItsSizeRatio)
{
    m_cLeaf.m_aOffsetProperties[G_STYLE].SetValue(Value(2));
    m_cLeaf.m_fSize = 0.5f;
    CNode::SGrowthProgress sParent = GrowingParent(1.0f);
    EXPECT_EQ(Percent(sParent), 0.5f);
    EXPECT_TRUE(m_cLeaf.m_pGrowthData->m_bFollowsParent);
    EXPECT_NEAR(m_cLeaf.m_pGrowthData->m_fSizeRatio, 0.5f * 0.5f / 1.0f, 1e-6f);
    sParent.m_fCurrentLength = 0.0f;
    Percent(sParent);
    EXPECT_EQ(m_cLeaf.m_pGrowthData->m_fSizeRatio, 0.5f) << "a parent of size 0 keeps its ratio";
}

TEST_F(SGrowingLeaf, AParentThatDoesNotGrowStillStartsLeavesAtItsBase)
{
    m_cLeaf.m_aOffsetProperties[G_STYLE].SetValue(Value(1));
    Set(m_cLeaf, G_START, 0.0f);
    // At the parent's base no travel is needed, whatever the parent's speed.
    EXPECT_GT(Percent(GrowingParent(0.0f)), 0.0f);
    EXPECT_EQ(m_cLeaf.m_pGrowthData->m_fStartFrame, 4.0f);
    m_sTimeline.m_fBranchRate = 0.0f;
    EXPECT_GT(Percent(GrowingParent(1.0f)), 0.0f);
    // Beyond the base such a parent never arrives: the leaf waits, at a finite start frame.
    m_sTimeline.m_fBranchRate = 0.1f;
    Set(m_cLeaf, G_START, 0.5f);
    EXPECT_EQ(Percent(GrowingParent(0.0f)), -1.0f);
    EXPECT_TRUE(std::isfinite(m_cLeaf.m_pGrowthData->m_fStartFrame));
    EXPECT_TRUE(std::isfinite(m_cLeaf.GetGrowthProgress().m_fGrowthStartFrame));
    // A growing parent: 0.5 x 2 of length at speed 1 x rate 0.1 takes 10 frames after its start.
    EXPECT_NEAR(Percent(GrowingParent(1.0f)), 0.06f, 1e-4f);
    EXPECT_NEAR(m_cLeaf.m_pGrowthData->m_fStartFrame, 14.0f, 1e-4f);
}

TEST_F(SGrowingLeaf, SpeedNoiseNeverLeavesZeroToOne)
{
    Set(m_cLeaf, G_SPEED_NOISE_AMOUNT, 1000.0f);
    Set(m_cLeaf, G_SPEED_NOISE_FREQUENCY, 3.0f);
    const CNode::SGrowthProgress sNone;
    for (float fFrame = 1.0f; fFrame < 120.0f; fFrame += 7.0f)
    {
        m_sTimeline.m_fGrowthTime = fFrame;
        const float p = Percent(sNone);
        EXPECT_GE(p, 0.0f) << fFrame;
        EXPECT_LE(p, 1.0f) << fFrame;
    }
}

TEST_F(SGrowingLeaf, GrowthFramesRebuildTheLeafAtItsGrownSizeOrHideIt)
{
    m_cModel.m_sTimelineData.m_fGrowthTime = 50.0f;
    m_cLeaf.ComputeSkin();
    m_cLeaf.m_pGrowthData->m_bValid = true;
    m_cLeaf.m_pGrowthData->m_fSize = 1.0f;
    Set(m_cLeaf, G_TRANSITION_SIZE, 1.0f);
    m_cLeaf.ComputeForGrowth();
    EXPECT_FALSE(m_cLeaf.m_uiFlags.m_bHiddenByGrowth);
    const float p = m_cLeaf.m_pGrowthData->m_fPercent;
    EXPECT_NEAR(p, 0.5f, 1e-4f);
    EXPECT_NEAR(m_cLeaf.m_fSize, m_cLeaf.EvaluatePropertyProfile(p, G_TRANSITION_SIZE), 1e-6f);
    EXPECT_GT(m_cLeaf.m_sFirstLod.m_cSkin.m_uiNumVertices, 0u);
    ExpectVec(m_cLeaf.m_vecPosition, ZizVec3(1.0f, 0.0f, 0.0f)); // half way along the parent

    Set(m_cLeaf, G_OFFSET, 60.0f);
    m_cLeaf.ComputeForGrowth();
    EXPECT_TRUE(m_cLeaf.m_uiFlags.m_bHiddenByGrowth);
    EXPECT_EQ(m_cLeaf.m_sFirstLod.m_cSkin.m_uiNumVertices, 0u);
}

TEST_F(SLeavesOnParent, GrowthFramesAreIdenticalSeriallyAndOnOpenMpWorkers)
{
    m_cModel.m_sTimelineData.m_fGrowthTime = 40.0f;
    for (auto& pLeaf : m_vLeaves)
    {
        pLeaf->ComputeSkin();
        pLeaf->m_pGrowthData = new CLeafMeshNode::SGrowthData;
        pLeaf->m_pGrowthData->m_bValid = true;
        pLeaf->m_pGrowthData->m_fSize = pLeaf->m_fSize;
        pLeaf->m_pGrowthData->m_fStartPercent = 0.1f * static_cast<float>(pLeaf->m_uiSeedId % 7u);
        Set(*pLeaf, G_SPEED, 1.0f);
        Set(*pLeaf, G_SPEED_NOISE_AMOUNT, 0.5f);
        Set(*pLeaf, G_SPEED_NOISE_FREQUENCY, 2.0f);
    }
    for (auto& pLeaf : m_vLeaves)
        pLeaf->ComputeForGrowth();
    const std::vector<unsigned char> vSerial = SkinBytes();
    ASSERT_FALSE(vSerial.empty());
    const int n = static_cast<int>(m_vLeaves.size());
#pragma omp parallel for schedule(dynamic, 1)
    for (int i = 0; i < n; ++i)
        m_vLeaves[static_cast<size_t>(i)]->ComputeForGrowth();
    EXPECT_TRUE(SkinBytes() == vSerial);
}

TEST_F(SGrowingLeaf, WobbleTurnsTheLeafOnlyWhenItHasAnAmount)
{
    m_cModel.m_sTimelineData.m_fGrowthTime = 50.0f;
    m_cLeaf.ComputeSkin();
    m_cLeaf.m_pGrowthData->m_bValid = true;
    auto fnFirstNormal = [&](float fAmount, float fFrequency)
    {
        Set(m_cLeaf, G_WOBBLE_AMOUNT, fAmount);
        Set(m_cLeaf, G_WOBBLE_FREQUENCY, fFrequency);
        m_cLeaf.ComputeForGrowth();
        return m_cLeaf.m_sFirstLod.m_cSkin.m_pVertices[0].m_vecNormal;
    };
    const ZizVec3 vecStill = fnFirstNormal(0.0f, 1.0f);
    // Without an amount the noise is never asked, whatever its frequency.
    EXPECT_EQ(fnFirstNormal(0.0f, 7.0f), vecStill);
    EXPECT_NE(fnFirstNormal(1.0f, 7.0f), vecStill);
}

TEST_F(SGrowingLeaf, ProgressHandedToChildren)
{
    m_cLeaf.m_pGrowthData->m_fStartFrame = 12.0f;
    m_cLeaf.m_pGrowthData->m_fSizeRatio = 0.3f;
    m_cLeaf.m_fSize = 0.4f;
    Set(m_cLeaf, G_SPEED, 0.8f);
    CNode::SGrowthProgress s = m_cLeaf.GetGrowthProgress();
    EXPECT_TRUE(s.m_bValid);
    EXPECT_EQ(s.m_fGrownFraction, 1.0f);
    EXPECT_EQ(s.m_fCurrentLength, 0.4f);
    EXPECT_EQ(s.m_fFullLength, 1.0f);
    EXPECT_EQ(s.m_fSpeedScale, 0.8f);
    EXPECT_EQ(s.m_fGrowthStartFrame, 12.0f);
    EXPECT_EQ(s.m_fSizeRatio, 0.3f);
    delete m_cLeaf.m_pGrowthData;
    m_cLeaf.m_pGrowthData = nullptr;
    s = m_cLeaf.GetGrowthProgress();
    EXPECT_FALSE(s.m_bValid);
    EXPECT_EQ(s.m_fGrownFraction, 1.0f);
    EXPECT_EQ(s.m_fSpeedScale, 1.0f);
    EXPECT_EQ(s.m_fFullLength, 0.0f);
}

TEST_F(SGrowingLeaf, TheFrameStageKeepsAGrowthRecordOnlyWhileTheModelGrows)
{
    m_cModel.m_sTimelineData.m_bGrowth = false;
    m_cLeaf.ComputeFrame();
    EXPECT_EQ(m_cLeaf.m_pGrowthData, nullptr);
    m_cModel.m_sTimelineData.m_bGrowth = true;
    m_cLeaf.ComputeFrame();
    EXPECT_NE(m_cLeaf.m_pGrowthData, nullptr);
}

TEST_F(SGrowingLeaf, TheWizardPresetsRevealOrGrow)
{
    const std::vector<ZizProperty*>& vProperties = m_cGenerator.GetDerivedProperties();
    auto fnCurve = [&](int n) { return static_cast<CSplineProperty*>(vProperties[static_cast<size_t>(n)]); };
    fnCurve(G_SPEED)->m_vParentSplines.assign(3, ZizBezierSpline::Curve(0.0f, 0.0f, 1.0f, 0.0f));
    m_cLeaf.GrowthWizard(vProperties, true, 2);
    EXPECT_EQ(vProperties[G_STYLE]->GetAsInt(), 0);
    EXPECT_EQ(fnCurve(G_SPEED)->m_fValue, 0.75f);
    EXPECT_EQ(fnCurve(G_SPEED)->m_fVariance, 0.25f);
    ASSERT_EQ(fnCurve(G_SPEED)->m_vParentSplines.size(), 1u);
    EXPECT_TRUE(fnCurve(G_SPEED)->m_vParentSplines[0].IsMaxCurve());
    EXPECT_NEAR(fnCurve(G_SPEED)->GetProfileSpline()->Evaluate(0.5f), 0.5f, 1e-3f);
    EXPECT_EQ(fnCurve(G_OFFSET)->m_fValue, 10.0f);
    EXPECT_EQ(fnCurve(G_OFFSET)->m_fVariance, 10.0f);
    m_cLeaf.GrowthWizard(vProperties, false, 2);
    EXPECT_EQ(vProperties[G_STYLE]->GetAsInt(), 1);
}

TEST_F(SGrowingLeaf, SeasonFallsAndGoesByDropTimeGroundDurationAndTheFallenFlag)
{
    Set(m_cLeaf, G_SEASON_TIME_SCALE, 1.0f);
    Set(m_cLeaf, G_SEASON_OFFSET, 0.0f);
    Set(m_cLeaf, G_SEASON_DROP, 0.75f);
    Set(m_cLeaf, G_SEASON_GROUND, 0.5f);
    m_cModel.m_sTimelineData.m_fSeason = 0.8f;
    m_cModel.m_sTimelineData.m_bSeasonShowDroppedLeaves = true;
    bool bFallen = false, bGone = false;
    EXPECT_NEAR(m_cLeaf.GetSeasonPercent(bFallen, bGone), 0.8f, 1e-6f);
    EXPECT_TRUE(bFallen);
    EXPECT_FALSE(bGone);
    m_cModel.m_sTimelineData.m_bSeasonShowDroppedLeaves = false;
    bFallen = false;
    m_cLeaf.GetSeasonPercent(bFallen, bGone);
    EXPECT_TRUE(bGone);
    // A leaf gone for the season is built with nothing.
    m_cLeaf.ComputeSkin();
    EXPECT_EQ(m_cLeaf.m_sFirstLod.m_cSkin.m_uiNumVertices, 0u);
    EXPECT_FALSE(m_cLeaf.ValidToRender());
    // Without season-light forces the percent does not depend on where the leaf is.
    m_cModel.m_sTimelineData.m_fSeason = 0.3f;
    bFallen = false;
    const float fHere = m_cLeaf.GetSeasonPercent(bFallen, bGone);
    m_cLeaf.m_vecStartPos = ZizVec3(40.0f, -3.0f, 9.0f);
    EXPECT_EQ(m_cLeaf.GetSeasonPercent(bFallen, bGone), fHere);
    EXPECT_FALSE(bFallen);
    // A leaf that has travelled no path has its ancestor's point at the origin.
    m_cLeaf.m_fStartDistance = 0.0f;
    ExpectVec(m_cLeaf.ComputeAnatomicalAnchor(2, 0.1f), ZizVec3());
}
