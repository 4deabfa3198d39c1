#include "tests/model/tree/TreeModelTestPlant.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

class TreeModelCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        for (CGenerator* pGenerator : {m_cPlant.m_vGenerators[1], m_cPlant.m_vGenerators[2]})
        {
            auto* pFrequency = static_cast<CSplineProperty*>(pGenerator->GetProperty("Generation:Frequency"));
            pFrequency->m_fValue = 3.0f;
            pFrequency->MarkAsDirty();
        }
        m_cPlant.PlaceAll();
    }
    void TearDown() override { TestSysApp::Get().Reset(); }

    // Gives the first n nodes of the generator a node edit.
    static void EditNodes(CGenerator* pGenerator, size_t n)
    {
        for (size_t i = 0; i < n && i < pGenerator->GetNodes().size(); ++i)
            pGenerator->GetNodes()[i]->m_vNodeEdits.emplace_back();
    }

    CTreeModelTestPlant m_cPlant{2};
};

TEST_F(TreeModelCommands, EditLossCountsDescendOnceAndRespectThePreference)
{
    CGenerator* pTrunk = m_cPlant.m_vGenerators[1];
    CGenerator* pBranches = m_cPlant.m_vGenerators[2];
    ASSERT_GE(pBranches->GetNodes().size(), 3u);
    EditNodes(pTrunk, 2);
    EditNodes(pBranches, 3);
    pBranches->GetNodes()[2]->Delete();
    CTreeModel& cModel = m_cPlant.m_cModel;
    struct SCase
    {
        bool m_bBranchesSelected;
        bool m_bDescend;
        bool m_bWarn;
        int m_nCount;
    };
    // A deleted node never counts; a selected child reached by descending is counted only where
    // it was given.
    for (const SCase& c : {SCase{false, false, true, 2}, SCase{false, true, true, 4}, SCase{true, true, true, 2},
                           SCase{false, true, false, 0}})
    {
        pBranches->Select(c.m_bBranchesSelected);
        TestSysApp::Get().m_bWarnAboutNodeEditLosses = c.m_bWarn;
        EXPECT_EQ(cModel.CountPotentialNodeEditLosses({pTrunk}, c.m_bDescend), c.m_nCount);
    }
    TestSysApp::Get().m_bWarnAboutNodeEditLosses = true;
    pBranches->Select(false);
    EXPECT_EQ(cModel.CountNodeEdits(), 4);
    pBranches->GetNodes()[2]->Undelete();
}

TEST_F(TreeModelCommands, ACyclicLinkListIsCountedOnce)
{
    CGenerator* pTrunk = m_cPlant.m_vGenerators[1];
    CGenerator* pBranches = m_cPlant.m_vGenerators[2];
    EditNodes(pTrunk, 1);
    CLink cBack(&m_cPlant.m_cModel);
    cBack.SetSourceGenerator(pBranches);
    cBack.SetTargetGenerator(pTrunk);
    m_cPlant.m_cModel.m_vLinks.push_back(&cBack);
    EXPECT_EQ(m_cPlant.m_cModel.CountPotentialNodeEditLosses({pTrunk}, true), 1);
    m_cPlant.m_cModel.m_vLinks.pop_back();
}

TEST_F(TreeModelCommands, ARefusedQuestionLeavesTheModelAlone)
{
    CGenerator* pTrunk = m_cPlant.m_vGenerators[1];
    EditNodes(pTrunk, 1);
    pTrunk->Select(true);
    TestSysApp& cHost = TestSysApp::Get();
    cHost.m_bOkayToClearNodeEdits = false;
    m_cPlant.m_cModel.m_bNeedsCompute = false;
    m_cPlant.m_cModel.ResetSelectedGenerators();
    EXPECT_EQ(cHost.m_vNodeEditLossQuestions, std::vector<int>{1});
    EXPECT_TRUE(cHost.m_vUndoCalls.empty());
    EXPECT_FALSE(m_cPlant.m_cModel.m_bNeedsCompute.load());

    cHost.m_bOkayToClearNodeEdits = true;
    m_cPlant.m_cModel.ResetSelectedGenerators();
    ASSERT_EQ(cHost.m_vUndoCalls.size(), 1u);
    EXPECT_EQ(cHost.m_vUndoCalls[0].m_strDescription, "clear node edits");
    EXPECT_TRUE(m_cPlant.m_cModel.m_bNeedsCompute.load());

    // Without the warning no question is asked.
    cHost.m_vNodeEditLossQuestions.clear();
    cHost.m_bWarnAboutNodeEditLosses = false;
    m_cPlant.m_cModel.ResetSelectedGenerators();
    EXPECT_TRUE(cHost.m_vNodeEditLossQuestions.empty());
}

TEST_F(TreeModelCommands, TargetsStayUniqueAmongSiblings)
{
    CGenerator* pA = m_cPlant.m_vGenerators[1];
    CGenerator* pB = m_cPlant.AddGenerator(m_cPlant.m_vGenerators[0], 1);
    pA->m_bHandDrawn = pB->m_bHandDrawn = true;
    pA->m_bHandDrawnTarget = true;
    pB->Select(true);
    m_cPlant.m_cModel.ToggleTargetsOnSelectedGenerators();
    EXPECT_TRUE(pB->m_bHandDrawnTarget);
    EXPECT_FALSE(pA->m_bHandDrawnTarget);
    // Toggling a target clears it and leaves its siblings.
    m_cPlant.m_cModel.ToggleTargetsOnSelectedGenerators();
    EXPECT_FALSE(pB->m_bHandDrawnTarget);
    EXPECT_FALSE(pA->m_bHandDrawnTarget);

    m_cPlant.m_cModel.ForceTargetOnThisGenerator(pA);
    EXPECT_TRUE(pA->m_bHandDrawnTarget);
    pA->m_bHandDrawn = false;
    pA->m_bHandDrawnTarget = false;
    const int nRedraws = TestSysApp::Get().m_nRedrawGenerationEditorCalls;
    m_cPlant.m_cModel.ForceTargetOnThisGenerator(pA);
    EXPECT_FALSE(pA->m_bHandDrawnTarget) << "a generator without hand-drawn nodes is never a target";
    EXPECT_EQ(TestSysApp::Get().m_nRedrawGenerationEditorCalls, nRedraws + 1);
}

TEST_F(TreeModelCommands, RandomisingGivesNewSeedsAndTheReportListsEveryGenerator)
{
    CGenerator* pTrunk = m_cPlant.m_vGenerators[1];
    pTrunk->Select(true);
    const int nSeed = pTrunk->m_pGenerationSeed->GetAsInt();
    const int nOtherSeed = m_cPlant.m_vGenerators[2]->m_pGenerationSeed->GetAsInt();
    CRandom cRandom(42);
    m_cPlant.m_cModel.RandomizeGenerators(true, &cRandom);
    EXPECT_NE(pTrunk->m_pGenerationSeed->GetAsInt(), nSeed);
    EXPECT_EQ(m_cPlant.m_vGenerators[2]->m_pGenerationSeed->GetAsInt(), nOtherSeed);
    ASSERT_EQ(TestSysApp::Get().m_vUndoCalls.size(), 1u);
    EXPECT_EQ(TestSysApp::Get().m_vUndoCalls[0].m_strDescription, "randomize");

    // The same seed gives the same seeds again.
    m_cPlant.m_cModel.RandomizeWithSeed(7);
    const int nFirst = pTrunk->m_pGenerationSeed->GetAsInt();
    m_cPlant.m_cModel.RandomizeWithSeed(7);
    EXPECT_EQ(pTrunk->m_pGenerationSeed->GetAsInt(), nFirst);

    pTrunk->SetName("Trunk");
    pTrunk->m_nNumPolygons = 120;
    const std::string strReport = m_cPlant.m_cModel.GetGeneratorReportTest();
    const std::string strLine =
        "Trunk: " + std::to_string(pTrunk->GetNodes().size()) + " nodes, 120 polygons\n";
    EXPECT_NE(strReport.find(strLine), std::string::npos) << strReport;
    EXPECT_EQ(std::count(strReport.begin(), strReport.end(), '\n'), 3) << "one line per generator";
}

} // namespace
