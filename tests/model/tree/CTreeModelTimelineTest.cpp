#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/model/ComputeTestModel.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{

// A node kind whose season dependence a test chooses.
class CSeasonNode : public CTimedNode
{
public:
    CSeasonNode() = default;
    CSeasonNode(const CSeasonNode&) = default;
    CNode* Clone() const override { return new CSeasonNode(*this); }
    size_t SizeOf() const override { return sizeof(CSeasonNode); }
    bool AffectsSeason() const override { return m_bSeason; }
    bool m_bSeason = true;
};

class TreeModelTimeline : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }
    void TearDown() override { TestSysApp::Get().Reset(); }
    static int Redraws() { return TestSysApp::Get().m_nRedrawActiveDisplaySystemCalls; }
};

bool AllFramesClean(CGenerator* pGenerator)
{
    for (CNode* pNode : pGenerator->GetNodes())
    {
        if (pNode->m_uiFlags.m_bFrameDirty)
            return false;
    }
    return true;
}

} // namespace

TEST_F(TreeModelTimeline, SetTimelineDataRequestsWhatTheChangeNeeds)
{
    CSeasonNode cSeasonal;
    CSeasonNode cSeasonless;
    cSeasonless.m_bSeason = false;
    CComputeTestModel plant({3.0f}, &cSeasonal);
    CGenerator* pSeasonless = plant.AddGenerator(plant.m_vGenerators[0], 2.0f, 0, &cSeasonless);
    plant.m_cModel.NeedsCompute();
    plant.DrawUntilIdle();
    CTreeModel& cModel = plant.m_cModel;
    CGenerator* pSeasonal = plant.m_vGenerators[1];
    ASSERT_TRUE(AllFramesClean(pSeasonal));

    struct SCase
    {
        const char* m_szName;
        void (*m_fnChange)(STimelineData&);
        bool m_bCompute;
        bool m_bInvalidate;
        bool m_bRedraw;
        bool m_bSeasonalDirty;
    };
    const SCase aCases[] = {
        {"end frame only", [](STimelineData& s) { s.m_uiEndFrame = 77; }, false, false, false, false},
        {"dropped leaves", [](STimelineData& s) { s.m_bSeasonShowDroppedLeaves = !s.m_bSeasonShowDroppedLeaves; }, true,
         false, true, true},
        {"season", [](STimelineData& s) { s.m_fSeason = 0.5f; }, true, false, true, true},
        {"growth on, nothing else", [](STimelineData& s) { s.m_bGrowth = true; }, false, true, true, false},
    };
    for (const SCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.m_szName);
        cModel.m_sTimelineData.m_bGrowth = false;
        cModel.m_bNeedsCompute = false;
        cModel.m_bNeedsCompleteInvalidation = false;
        for (CGenerator* pGenerator : {pSeasonal, pSeasonless})
            for (CNode* pNode : pGenerator->GetNodes())
                pNode->m_uiFlags.m_bFrameDirty = false;
        STimelineData sData = cModel.m_sTimelineData;
        sCase.m_fnChange(sData);
        const int nRedraws = Redraws();
        cModel.SetTimelineData(sData);
        EXPECT_EQ(cModel.m_bNeedsCompute.load(), sCase.m_bCompute);
        EXPECT_EQ(cModel.m_bNeedsCompleteInvalidation.load(), sCase.m_bInvalidate);
        EXPECT_EQ(Redraws() > nRedraws, sCase.m_bRedraw);
        EXPECT_EQ(!AllFramesClean(pSeasonal), sCase.m_bSeasonalDirty);
        EXPECT_TRUE(AllFramesClean(pSeasonless));
    }
    // With growth on, a call that changes nothing still invalidates everything.
    cModel.m_bNeedsCompleteInvalidation = false;
    cModel.SetTimelineData(cModel.m_sTimelineData);
    EXPECT_TRUE(cModel.m_bNeedsCompleteInvalidation);
}

TEST_F(TreeModelTimeline, RatesFollowTheBranchValueAndForcesStayOff)
{
    CTreeModel cModel;
    STimelineData sData = cModel.m_sTimelineData;
    sData.m_fBranchRateGUI = 5.0f;
    sData.m_fLeafRateGUI = 123.0f;
    sData.m_bForces = true;
    cModel.SetTimelineData(sData);
    EXPECT_FLOAT_EQ(cModel.m_sTimelineData.m_fBranchRate, 0.5f);
    EXPECT_FLOAT_EQ(cModel.m_sTimelineData.m_fLeafRate, 0.05f);
    EXPECT_FLOAT_EQ(cModel.m_sTimelineData.m_fLeafRateGUI, 123.0f);
    EXPECT_FALSE(cModel.m_sTimelineData.m_bForces);
    EXPECT_EQ(cModel.m_sTimelineData.m_pGrowthCurve, cModel.m_pGrowthCurve);
}

TEST_F(TreeModelTimeline, CurrentFrameComputesOnlyWhileGrowthIsFree)
{
    CTreeModel cModel;
    cModel.m_bNeedsCompute = false;
    cModel.m_bClearDisplayListsPending = false; // a new model's wind object asks for one
    int nRedraws = Redraws();
    cModel.SetTimelineCurrentFrame(12);
    EXPECT_EQ(cModel.m_sTimelineData.m_uiCurrentFrame, 12);
    EXPECT_FALSE(cModel.m_bNeedsCompute);
    EXPECT_FALSE(cModel.m_bClearDisplayListsPending);
    EXPECT_EQ(Redraws(), nRedraws + 1);

    cModel.m_sTimelineData.m_bGrowth = true;
    cModel.m_bForcesPreventGrowth = true;
    cModel.SetTimelineCurrentFrame(13);
    EXPECT_FALSE(cModel.m_bNeedsCompute);
    cModel.m_bForcesPreventGrowth = false;
    cModel.SetTimelineCurrentFrame(14);
    EXPECT_TRUE(cModel.m_bNeedsCompute);
    EXPECT_TRUE(cModel.m_bClearDisplayListsPending);
}

TEST_F(TreeModelTimeline, RecordingWarmsTheWindUpForFourSeconds)
{
    CTreeModel cModel;
    cModel.m_fRecordTime = 99.0f;
    cModel.RecordBegin();
    EXPECT_TRUE(cModel.m_bRecording);
    EXPECT_TRUE(cModel.m_bRecordingWind);
    EXPECT_NEAR(cModel.m_fRecordTime, 4.0f, 1e-4f);
    for (int i = 0; i < 3; ++i)
        cModel.RecordBumpTime(1.0f / 30.0f);
    EXPECT_NEAR(cModel.m_fRecordTime, 4.1f, 1e-4f);
    cModel.RecordEnd();
    EXPECT_FALSE(cModel.m_bRecording);
    EXPECT_FALSE(cModel.m_bRecordingWind);
    EXPECT_NEAR(cModel.m_fRecordTime, 4.1f, 1e-4f);
    // A second start warms up afresh.
    cModel.RecordBegin();
    EXPECT_NEAR(cModel.m_fRecordTime, 4.0f, 1e-4f);
}

TEST_F(TreeModelTimeline, DegradationStaysNeutralAndUpdatesOnlyRequest)
{
    CComputeTestModel plant({3.0f});
    CTreeModel& cModel = plant.m_cModel;
    cModel.m_sDegradation.m_bDegradedDrawing = true;
    cModel.m_sDegradation.m_nLevelLimit = 2;
    cModel.NeedsCompute();
    plant.DrawUntilIdle();
    EXPECT_EQ(cModel.m_sDegradation.m_nLevelLimit, 2147483647);
    EXPECT_FALSE(cModel.m_sDegradation.m_bDegraded);
    EXPECT_FALSE(cModel.m_sDegradation.m_bDegradedDrawing);

    for (bool bInvalidate : {false, true})
    {
        cModel.m_bNeedsCompleteInvalidation = false;
        cModel.m_bClearDisplayListsPending = false;
        cModel.m_sDegradation.m_bEnabled = true;
        cModel.m_sDegradation.m_bOnlyWhileDragging = true;
        cModel.UpdateDegradation(SDegradation(), bInvalidate);
        EXPECT_FALSE(cModel.m_sDegradation.m_bEnabled);
        EXPECT_FALSE(cModel.m_sDegradation.m_bOnlyWhileDragging);
        EXPECT_EQ(cModel.m_bNeedsCompleteInvalidation.load(), bInvalidate);
        EXPECT_TRUE(cModel.m_bClearDisplayListsPending);
    }
}
