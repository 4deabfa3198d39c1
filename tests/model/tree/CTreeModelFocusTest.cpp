#include "tests/model/tree/TreeModelTestPlant.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

class TreeModelFocus : public ::testing::Test
{
protected:
    // Start generator, trunk generator "A" and a second first-level generator "B", and a second
    // level below A: the root carries A and B nodes, each A node carries children.
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        m_pA = m_cPlant.m_vGenerators[1];
        m_pChildren = m_cPlant.m_vGenerators[2];
        m_pB = m_cPlant.AddGenerator(m_cPlant.m_vGenerators[0], 1);
        auto* pFrequency = static_cast<CSplineProperty*>(m_pA->GetProperty("Generation:Frequency"));
        pFrequency->m_fValue = 3.0f;
        pFrequency->MarkAsDirty();
        m_cPlant.PlaceAll();
        ASSERT_GE(m_pA->GetNodes().size(), 2u);
        ASSERT_FALSE(m_pB->GetNodes().empty());
        m_pLeaf = nullptr;
        for (CNode* pNode : m_pChildren->GetNodes())
        {
            if (pNode->GetNodeParent() == m_pA->GetNodes().front())
                m_pLeaf = pNode;
        }
        ASSERT_NE(m_pLeaf, nullptr);
    }
    void TearDown() override { TestSysApp::Get().Reset(); }

    std::vector<CNode*> VisibleNodes() const
    {
        std::vector<CNode*> vVisible;
        for (CGenerator* pGenerator : m_cPlant.m_vGenerators)
        {
            for (CNode* pNode : pGenerator->GetNodes())
            {
                if (!pNode->IsHidden())
                    vVisible.push_back(pNode);
            }
        }
        return vVisible;
    }

    CTreeModelTestPlant m_cPlant{2};
    CGenerator* m_pA = nullptr;
    CGenerator* m_pB = nullptr;
    CGenerator* m_pChildren = nullptr;
    CNode* m_pLeaf = nullptr;
};

TEST_F(TreeModelFocus, EachStyleShowsItsSurroundings)
{
    CNode* pTrunk = m_pA->GetNodes().front();
    CNode* pRoot = m_cPlant.m_pRoot;
    struct SCase
    {
        CNode* m_pFocus;
        CTreeModel::EFocusStyle m_eStyle;
        std::vector<CNode*> m_vVisible;
    };
    std::vector<CNode*> vTrunkTree{pRoot, pTrunk};
    for (CNode* pNode : m_pChildren->GetNodes())
    {
        if (pNode->GetNodeParent() == pTrunk)
            vTrunkTree.push_back(pNode);
    }
    // The siblings of the trunk: every node on the root, of both generators.
    std::vector<CNode*> vSiblings{pRoot};
    vSiblings.insert(vSiblings.end(), m_pA->GetNodes().begin(), m_pA->GetNodes().end());
    vSiblings.insert(vSiblings.end(), m_pB->GetNodes().begin(), m_pB->GetNodes().end());
    const SCase aCases[] = {
        {m_pLeaf, CTreeModel::FOCUS_ANCESTORS, {pRoot, pTrunk, m_pLeaf}},
        {m_pLeaf, static_cast<CTreeModel::EFocusStyle>(9), {pRoot, pTrunk, m_pLeaf}},
        {pTrunk, CTreeModel::FOCUS_DESCENDANTS, vTrunkTree},
        {pTrunk, CTreeModel::FOCUS_SIBLINGS, vSiblings},
        {nullptr, CTreeModel::FOCUS_ANCESTORS, {pRoot}},
    };
    for (const SCase& c : aCases)
    {
        std::vector<CNode*> vFocus;
        if (c.m_pFocus != nullptr)
            vFocus.push_back(c.m_pFocus);
        m_cPlant.m_cModel.FocusOnNodes(vFocus, c.m_eStyle);
        std::vector<CNode*> vVisible = VisibleNodes();
        std::vector<CNode*> vExpected = c.m_vVisible;
        std::sort(vVisible.begin(), vVisible.end());
        std::sort(vExpected.begin(), vExpected.end());
        EXPECT_EQ(vVisible, vExpected) << "style " << c.m_eStyle;
        for (CGenerator* pGenerator : m_cPlant.m_vGenerators)
        {
            for (CNode* pNode : pGenerator->GetVisibleNodes())
                EXPECT_FALSE(pNode->IsHidden()) << "the visible-node lists are rebuilt";
        }
    }
}

TEST_F(TreeModelFocus, FocusAsksForACompleteInvalidationOnlyAndKeepsThePause)
{
    CTreeModel& cModel = m_cPlant.m_cModel;
    for (bool bPaused : {false, true})
    {
        cModel.m_bComputePaused = bPaused;
        cModel.m_bNeedsCompute = true;
        cModel.m_bProxyCullPending = true;
        cModel.m_bNeedsCompleteInvalidation = false;
        std::vector<CNode*> vFocus{m_pLeaf};
        cModel.FocusOnNodes(vFocus, CTreeModel::FOCUS_ANCESTORS);
        EXPECT_FALSE(cModel.m_bNeedsCompute.load());
        EXPECT_FALSE(cModel.m_bProxyCullPending);
        EXPECT_TRUE(cModel.m_bNeedsCompleteInvalidation.load());
        EXPECT_EQ(cModel.m_bComputePaused, bPaused);
    }
}

TEST_F(TreeModelFocus, ShowingTheEntireModelShowsUserHiddenAndIsolatedNodes)
{
    CTreeModel& cModel = m_cPlant.m_cModel;
    CNode* pHidden = m_pB->GetNodes().front();
    CNode* pIsolated = m_pA->GetNodes().back();
    pHidden->Hide(true);
    pIsolated->IsolateHide(true);
    std::vector<CNode*> vFocus{m_pLeaf};
    cModel.FocusOnNodes(vFocus, CTreeModel::FOCUS_DESCENDANTS);
    EXPECT_TRUE(pIsolated->IsIsolateHidden()) << "a focus does not touch isolation";
    cModel.m_bNeedsCompleteInvalidation = false;
    cModel.ShowEntireModel();
    EXPECT_EQ(VisibleNodes().size(), m_pA->GetNodes().size() + m_pB->GetNodes().size() +
                                         m_pChildren->GetNodes().size() + 1);
    EXPECT_TRUE(cModel.m_bNeedsCompleteInvalidation.load());
}

} // namespace
