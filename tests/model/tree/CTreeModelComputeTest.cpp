#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/model/ComputeTestModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>

namespace
{

// Serial node compute checks the time after every node, so a slice's length is exact to one
// node's cost; the host computes in the background, as the interactive program does.
class TreeModelCompute : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_bUseQuantumComputing = true;
        CGenTestNode::s_bForceSerial = true;
        CTimedNode::ResetLog();
    }
    void TearDown() override
    {
        CGenTestNode::s_bForceSerial = false;
        CTimedNode::s_vCostMs.clear();
        TestSysApp::Get().Reset();
    }

    // Runs the first compute, which always runs as one slice, so that later ones may be sliced.
    static void FirstCompute(CComputeTestModel& plant)
    {
        plant.m_cModel.NeedsCompute();
        EXPECT_EQ(plant.DrawUntilIdle(), 1);
        EXPECT_TRUE(plant.m_cModel.m_bComputedOnce);
    }

    // The fake time one draw preparation takes.
    static float TimedDraw(CComputeTestModel& plant)
    {
        const float fStart = CFakeClock::NowMilliSec();
        plant.m_cModel.PrepareToDraw(nullptr);
        return CFakeClock::NowMilliSec() - fStart;
    }

    CFakeClock m_cClock;
};

} // namespace

TEST_F(TreeModelCompute, LongStandardComputeTurnsQuantizedAndShortComputeTurnsBack)
{
    CComputeTestModel plant({20.0f, 10.0f});
    FirstCompute(plant);
    ASSERT_EQ(plant.GeneratedNodeCount(), 220u);
    // 220 nodes of 2 ms: a 440 ms compute.
    CTimedNode::s_vCostMs = {0.0f, 2.0f, 2.0f};
    plant.Edit();
    const float fFirst = TimedDraw(plant);
    EXPECT_EQ(plant.m_cModel.m_eComputeStyle, CTreeModel::COMPUTE_QUANTIZED);
    EXPECT_TRUE(plant.m_cModel.m_bQuantizedComputeActive);
    EXPECT_GT(fFirst, 300.0f);
    EXPECT_LE(fFirst, 304.0f);
    const float fSecond = TimedDraw(plant);
    EXPECT_FALSE(plant.m_cModel.m_bQuantizedComputeActive);
    EXPECT_FALSE(plant.m_cModel.m_bNeedsCompute);
    EXPECT_NEAR(fFirst + fSecond, 440.0f, 0.01f);
    // The generators took 440 ms together: the style stays Quantized.
    EXPECT_EQ(plant.m_cModel.m_eComputeStyle, CTreeModel::COMPUTE_QUANTIZED);

    CTimedNode::s_vCostMs = {0.0f, 0.2f, 0.2f};
    plant.Edit();
    EXPECT_EQ(plant.DrawUntilIdle(), 1);
    EXPECT_EQ(plant.m_cModel.m_eComputeStyle, CTreeModel::COMPUTE_STANDARD);
}

TEST_F(TreeModelCompute, SliceLengthFollowsButtonAndPointer)
{
    struct SCase
    {
        const char* m_szName;
        bool m_bLeft;
        bool m_bMiddle;
        bool m_bOverText;
        float m_fQuantum;
    };
    const SCase aCases[] = {
        {"no button, pointer elsewhere", false, false, false, 300.0f},
        {"left button", true, false, false, 30.0f},
        {"middle button", false, true, false, 30.0f},
        {"button over the texts", true, false, true, 30.0f},
        {"pointer over the texts", false, false, true, 1000.0f},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.m_szName);
        CTimedNode::s_vCostMs.clear();
        CComputeTestModel plant({20.0f, 20.0f});
        FirstCompute(plant);
        plant.m_cModel.m_eComputeStyle = CTreeModel::COMPUTE_QUANTIZED;
        // 400 nodes of 5 ms in one generator: 2000 ms of work. (A generator restarts the slice
        // timer when it starts, so the work sits in one generator to time whole slices.)
        CTimedNode::s_vCostMs = {0.0f, 0.0f, 5.0f};
        TestSysApp::Get().m_abMouseDown[0] = c.m_bLeft;
        TestSysApp::Get().m_abMouseDown[1] = c.m_bMiddle;
        plant.m_cModel.m_bMouseOverOverlayText = c.m_bOverText;
        plant.Edit();
        const float fSlice = TimedDraw(plant);
        EXPECT_EQ(plant.m_cModel.GetQuantumTime(), c.m_fQuantum);
        EXPECT_GT(fSlice, c.m_fQuantum);
        EXPECT_LE(fSlice, c.m_fQuantum + 5.0f);
        EXPECT_TRUE(plant.m_cModel.m_bQuantizedComputeActive);
        // Once the pointer leaves and the buttons are up, slices last 300 ms.
        TestSysApp::Get().m_abMouseDown[0] = TestSysApp::Get().m_abMouseDown[1] = false;
        plant.m_cModel.m_bMouseOverOverlayText = false;
        const float fNext = TimedDraw(plant);
        EXPECT_GT(fNext, 300.0f);
        EXPECT_LE(fNext, 305.0f);
        plant.DrawUntilIdle();
    }
}

TEST_F(TreeModelCompute, FirstComputeAndComputesWithoutBackgroundComputingRunAsOneSlice)
{
    CTimedNode::s_vCostMs = {0.0f, 5.0f, 5.0f};
    CComputeTestModel plant({20.0f, 20.0f});
    plant.m_cModel.m_eComputeStyle = CTreeModel::COMPUTE_QUANTIZED;
    plant.m_cModel.NeedsCompute();
    EXPECT_EQ(plant.DrawUntilIdle(), 1);
    EXPECT_EQ(plant.GeneratedNodeCount(), 420u);

    TestSysApp::Get().m_bUseQuantumComputing = false;
    plant.Edit();
    EXPECT_EQ(plant.DrawUntilIdle(), 1);
    EXPECT_EQ(plant.m_cModel.GetQuantumTime(), FLT_MAX);
}

TEST_F(TreeModelCompute, DelayedPassesComputeInPassOrder)
{
    CComputeTestModel plant({4.0f});
    CGenerator* pStart = plant.m_vGenerators[0];
    CGenerator* pPass3 = plant.AddGenerator(pStart, 3.0f, 4);
    CGenerator* pPass2 = plant.AddGenerator(plant.m_vGenerators[1], 2.0f, 3);
    CGenerator* pPass1 = plant.AddGenerator(plant.m_vGenerators[1], 2.0f, 2);
    plant.m_cModel.NeedsCompute();
    EXPECT_EQ(plant.DrawUntilIdle(), 1);
    EXPECT_EQ(pPass3->m_nAcceptedPass, 3);
    EXPECT_EQ(pPass2->m_nAcceptedPass, 2);
    EXPECT_EQ(pPass1->m_nAcceptedPass, 1);
    EXPECT_EQ(plant.m_vGenerators[1]->m_nAcceptedPass, 0);
    // Pass 0 (level 1), then pass 1, pass 2 and pass 3, one generator at a time.
    const std::vector<int>& vLog = CTimedNode::s_vComputeLog;
    std::vector<int> vOrder;
    for (int nLevel : vLog)
    {
        if (vOrder.empty() || vOrder.back() != nLevel)
            vOrder.push_back(nLevel);
    }
    EXPECT_EQ(vOrder, (std::vector<int>{1, pPass1->GetLevel(), pPass2->GetLevel(), pPass3->GetLevel()}));
    EXPECT_EQ(vLog.size(), 4u + 3u + 8u + 8u);
    EXPECT_EQ(plant.m_cModel.m_nQuantumPass, 0);
}

TEST_F(TreeModelCompute, PausedComputeWaitsAndResumesWithCompleteInvalidation)
{
    CComputeTestModel plant({5.0f});
    FirstCompute(plant);
    plant.m_cModel.ToggleCompute();
    CTimedNode::ResetLog();
    plant.Edit();
    plant.m_cModel.PrepareToDraw(nullptr);
    plant.m_cModel.PrepareToDraw(nullptr);
    EXPECT_TRUE(CTimedNode::s_vComputeLog.empty());
    EXPECT_TRUE(plant.m_cModel.m_bNeedsCompute);

    plant.m_cModel.ToggleCompute();
    EXPECT_TRUE(plant.m_cModel.m_bNeedsCompleteInvalidation);
    plant.DrawUntilIdle();
    EXPECT_EQ(CTimedNode::s_vComputeLog.size(), 5u);
    EXPECT_FALSE(plant.m_cModel.m_bNeedsCompute);
}

TEST_F(TreeModelCompute, EditDuringSliceAbandonsAndRestartsFromTheStart)
{
    CComputeTestModel plant({20.0f, 20.0f});
    FirstCompute(plant);
    plant.m_cModel.m_eComputeStyle = CTreeModel::COMPUTE_QUANTIZED;
    CTimedNode::s_vCostMs = {0.0f, 5.0f, 5.0f};
    plant.Edit();
    plant.m_cModel.PrepareToDraw(nullptr);
    ASSERT_TRUE(plant.m_cModel.m_bQuantizedComputeActive);
    const int nComputes = plant.m_cModel.m_nComputeCount;

    plant.m_cModel.BreakQuantizedCompute();
    EXPECT_FALSE(plant.m_cModel.m_bQuantizedComputeActive);
    EXPECT_TRUE(plant.m_cModel.m_bNeedsCompute);
    plant.m_cModel.PrepareToDraw(nullptr);
    EXPECT_EQ(plant.m_cModel.m_nComputeCount, nComputes + 1);
    plant.DrawUntilIdle();
    for (CGenerator* pGenerator : plant.m_vGenerators)
    {
        for (CNode* pNode : pGenerator->GetGeneratedNodes())
            EXPECT_FALSE(pNode->m_uiFlags.m_bFrameDirty);
    }
}

TEST(TreeModelComputeText, ProgressTextShowsTenthsBelowTheFraction)
{
    const std::pair<float, const char*> aCases[] = {
        {0.0f, "Computing Leaves [          ]"}, {0.35f, "Computing Leaves [....      ]"},
        {0.4f, "Computing Leaves [....      ]"}, {0.41f, "Computing Leaves [.....     ]"},
        {1.0f, "Computing Leaves [..........]"},
    };
    for (const auto& [fProgress, szText] : aCases)
        EXPECT_EQ(CTreeModel::ComputeProgressText("Leaves", fProgress), szText) << fProgress;
    EXPECT_EQ(CTreeModel::ComputeProgressText("", 0.0f), "Computing undefined [          ]");
}

TEST_F(TreeModelCompute, ModelWithoutStartNodeFinishesAtOnce)
{
    CComputeTestModel plant({5.0f});
    plant.m_cModel.m_pStartNode = nullptr;
    for (int nStyle : {CTreeModel::COMPUTE_STANDARD, CTreeModel::COMPUTE_QUANTIZED})
    {
        plant.m_cModel.m_eComputeStyle = nStyle;
        plant.m_cModel.NeedsCompute();
        EXPECT_EQ(plant.DrawUntilIdle(5), 1);
        EXPECT_TRUE(plant.m_cModel.m_vActiveGenerators.empty());
        EXPECT_FALSE(plant.m_cModel.m_bQuantizedComputeActive);
        EXPECT_FALSE(plant.m_cModel.m_bNeedsCompute);
    }
}

TEST_F(TreeModelCompute, DrawDuringVisibilityLookupDoesNotCompute)
{
    CComputeTestModel plant({5.0f});
    plant.m_cModel.NeedsCompute();
    plant.m_cModel.m_bRenderingLookup = true;
    plant.m_cModel.PrepareToDraw(nullptr);
    EXPECT_EQ(plant.m_cModel.m_nComputeCount, 0);
    EXPECT_TRUE(plant.m_cModel.m_bNeedsCompute);
    plant.m_cModel.m_bRenderingLookup = false;
    plant.m_cModel.PrepareToDraw(nullptr);
    EXPECT_EQ(plant.m_cModel.m_nComputeCount, 1);
}

TEST_F(TreeModelCompute, GeneratorIsActiveFromHalfOfItsActiveCurve)
{
    CComputeTestModel plant({3.0f});
    CGenerator* pGenerator = plant.m_vGenerators[1];
    FirstCompute(plant);
    for (const auto& [fValue, bActive] : {std::pair{0.5f, true}, std::pair{0.49f, false}, std::pair{1.0f, true}})
    {
        pGenerator->m_pActive->AllocateProfileSpline();
        *pGenerator->m_pActive->GetProfileSpline() = ZizBezierSpline::Curve(fValue, 0.3f, fValue, 0.3f);
        const bool bWas = pGenerator->m_bActive;
        plant.m_cModel.UpdateActiveGenerators();
        plant.m_cModel.ComputeActiveGeneratorsStatus();
        EXPECT_EQ(pGenerator->m_bActive, bActive) << fValue;
        for (CNode* pNode : pGenerator->GetGeneratedNodes())
            EXPECT_EQ(pNode->m_uiFlags.m_bFrameDirty, bWas != bActive) << fValue;
        plant.DrawUntilIdle();
        plant.Edit();
        plant.DrawUntilIdle();
    }
}

TEST_F(TreeModelCompute, HiddenGeneratorIsSkippedOnlyWithAllBelowItHidden)
{
    CComputeTestModel plant({2.0f, 2.0f});
    CGenerator* pParent = plant.m_vGenerators[1];
    CGenerator* pChild = plant.m_vGenerators[2];
    struct SCase
    {
        bool m_bParentHidden, m_bChildHidden, m_bParentSkipped, m_bChildSkipped;
    };
    for (const SCase& c : {SCase{true, false, false, false}, SCase{true, true, true, true},
                           SCase{false, true, false, true}, SCase{false, false, false, false}})
    {
        pParent->Hide(c.m_bParentHidden);
        pChild->Hide(c.m_bChildHidden);
        plant.m_cModel.UpdateActiveGenerators();
        plant.m_cModel.ComputeActiveGeneratorsStatus();
        EXPECT_EQ(pParent->m_bBranchHidden, c.m_bParentSkipped);
        EXPECT_EQ(pChild->m_bBranchHidden, c.m_bChildSkipped);
    }
}

TEST_F(TreeModelCompute, ActiveListPutsEveryGeneratorAfterItsParent)
{
    CComputeTestModel plant({1.0f});
    CGenerator* pStart = plant.m_vGenerators[0];
    CGenerator* pA = plant.m_vGenerators[1];
    CGenerator* pB = plant.AddGenerator(pStart, 1.0f, 1);
    CGenerator* pA1 = plant.AddGenerator(pA, 1.0f, 1);
    plant.m_cModel.UpdateActiveGenerators();
    EXPECT_EQ(plant.m_cModel.m_vActiveGenerators, (std::vector<CGenerator*>{pStart, pA, pB, pA1}));
    EXPECT_TRUE(pStart->m_bHasDescendants);
}

TEST_F(TreeModelCompute, ExportComputeFinishesInOneCallWithBones)
{
    TestSysApp::Get().m_bUseQuantumComputing = false;
    TestSysApp::Get().m_bGuiSuppressed = true;
    CComputeTestModel plant({20.0f, 20.0f});
    FirstCompute(plant);
    plant.m_cModel.m_eComputeStyle = CTreeModel::COMPUTE_QUANTIZED;
    plant.m_cModel.m_eCollisionQuality = 2;
    CTimedNode::s_vCostMs = {0.0f, 0.0f, 5.0f};
    plant.Edit();
    plant.m_cModel.m_vBones.clear();
    EXPECT_TRUE(plant.m_cModel.ExportCompute(1));
    EXPECT_FALSE(plant.m_cModel.m_bQuantizedComputeActive);
    EXPECT_FALSE(plant.m_cModel.m_bNeedsCompute);
    EXPECT_EQ(plant.m_cModel.m_vBones.size(), 1u);
    // The collision ran inline: nothing is left pending for a background thread.
    EXPECT_FALSE(plant.m_cModel.m_bCollisionPending);
    EXPECT_FALSE(plant.m_cModel.m_cCollisionThread.isRunning() || plant.m_cModel.m_cCollisionThread.isFinished());
    for (CGenerator* pGenerator : plant.m_vGenerators)
    {
        for (CNode* pNode : pGenerator->GetGeneratedNodes())
            EXPECT_FALSE(pNode->m_uiFlags.m_bFrameDirty);
    }
}
