#include "tests/model/GeneratorTestKinds.h"
#include "tests/model/GraphBench.h"
#include "tests/model/NodeTestHost.h"

#include "model/generation/CObjectManager.h"
#include "model/node/CNodeRecords.h"
#include "scene/forces/CForceObject.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// A plant for deletions: a start generator with its root node under the model, and generators
// A -> B -> C below it, each with one node on the node above.
class TreeModelDeletion : public NodeHostTest
{
protected:
    void SetUp() override
    {
        NodeHostTest::SetUp();
        CTreeModel& cModel = m_cBench.m_cModel;
        m_pStart = CObjectManager::NewGenerator(&cModel, &m_cStartTemplate);
        m_pRoot = m_cBench.AddNode(m_pStart, nullptr);
        cModel.AddChild(m_pRoot, true);
        cModel.m_pStartNode = m_pRoot;
        m_pA = m_cBench.AddGenerator("A");
        m_pB = m_cBench.AddGenerator("B");
        m_pC = m_cBench.AddGenerator("C");
        m_pStartToA = CObjectManager::NewLink(&cModel, m_pStart, m_pA);
        m_pAToB = CObjectManager::NewLink(&cModel, m_pA, m_pB);
        m_pBToC = CObjectManager::NewLink(&cModel, m_pB, m_pC);
        m_pNodeA = m_cBench.AddNode(m_pA, m_pRoot);
        m_pNodeB = m_cBench.AddNode(m_pB, m_pNodeA);
        m_pNodeC = m_cBench.AddNode(m_pC, m_pNodeB);
        Host().Reset();
        // Node editing: selecting a node selects the node, not its generator.
        Host().m_nEditMode = 1;
    }
    void TearDown() override
    {
        m_cBench.m_cModel.m_pStartNode = nullptr;
        NodeHostTest::TearDown();
    }

    // How often each object was recorded, all under the deletion text.
    int Records(const void* pObject) const
    {
        int nCount = 0;
        for (const TestSysApp::SUndoCall& sCall : Host().m_vUndoCalls)
        {
            EXPECT_EQ("object deletion", sCall.m_strDescription);
            nCount += sCall.m_pObject == pObject;
        }
        return nCount;
    }
    std::vector<CGenerator*>& Generators() { return m_cBench.m_cModel.m_vGenerators; }
    std::vector<CLink*>& Links() { return m_cBench.m_cModel.m_vLinks; }

    CGenStartNode m_cStartTemplate;
    SGraphBench m_cBench;
    CGenerator* m_pStart = nullptr;
    CGenerator* m_pA = nullptr;
    CGenerator* m_pB = nullptr;
    CGenerator* m_pC = nullptr;
    CLink* m_pStartToA = nullptr;
    CLink* m_pAToB = nullptr;
    CLink* m_pBToC = nullptr;
    CNode* m_pRoot = nullptr;
    CNode* m_pNodeA = nullptr;
    CNode* m_pNodeB = nullptr;
    CNode* m_pNodeC = nullptr;
};

TEST_F(TreeModelDeletion, AListIsCleanedOfRepeatsAndNullsAndACollapsedGeneratorTakesItsSubtree)
{
    CTreeModel& cModel = m_cBench.m_cModel;
    m_pA->m_bCollapsed = true;
    ASSERT_TRUE(cModel.DeleteObjects({m_pA, nullptr, m_pA, m_pAToB}, true));
    EXPECT_EQ(std::vector<CGenerator*>{m_pStart}, Generators());
    EXPECT_EQ(std::vector<CGenerator*>{m_pStart}, cModel.m_vActiveGenerators);
    EXPECT_TRUE(Links().empty());
    for (const void* pObject :
         {static_cast<const void*>(m_pA), static_cast<const void*>(m_pB), static_cast<const void*>(m_pC),
          static_cast<const void*>(m_pStartToA), static_cast<const void*>(m_pAToB), static_cast<const void*>(m_pBToC)})
        EXPECT_EQ(1, Records(pObject));
    EXPECT_TRUE(cModel.m_bNeedsCompute);
    EXPECT_TRUE(cModel.m_bProxyCullPending);
    EXPECT_TRUE(cModel.m_bClearDisplayListsPending);
    EXPECT_EQ(1, Host().m_nSelectionChangedCalls);
}

TEST_F(TreeModelDeletion, ANodeListedWithItsAncestorGoesOnceWithIt)
{
    ASSERT_TRUE(m_cBench.m_cModel.DeleteObjects({m_pNodeC, m_pNodeA, m_pNodeB}, false));
    EXPECT_TRUE(m_pRoot->GetChildren().empty());
    EXPECT_TRUE(m_pA->GetGeneratedNodes().empty());
    EXPECT_TRUE(m_pC->GetGeneratedNodes().empty());
    EXPECT_TRUE(Host().m_vUndoCalls.empty());
    EXPECT_EQ(4u, Generators().size());
}

TEST_F(TreeModelDeletion, LostNodeEditsAreAskedAboutOutsideUndoAndADeclineChangesNothing)
{
    CTreeModel& cModel = m_cBench.m_cModel;
    m_pNodeC->m_vNodeEdits.emplace_back();
    Host().m_bOkayToClearNodeEdits = false;
    cModel.m_bQuantizedComputeActive = true;
    EXPECT_FALSE(cModel.DeleteObjects({m_pAToB}, true));
    EXPECT_EQ(std::vector<int>{1}, Host().m_vNodeEditLossQuestions);
    EXPECT_EQ(3u, Links().size());
    EXPECT_TRUE(Host().m_vUndoCalls.empty());
    // The interrupted slice stays broken off.
    EXPECT_FALSE(cModel.m_bQuantizedComputeActive);
    EXPECT_TRUE(cModel.m_bNeedsCompute);

    Host().m_bInUndoRedo = true;
    EXPECT_TRUE(cModel.DeleteObjects({m_pAToB}, false));
    EXPECT_EQ(std::vector<int>{1}, Host().m_vNodeEditLossQuestions);
    EXPECT_EQ(2u, Links().size());
}

TEST_F(TreeModelDeletion, SelectedGeneratedNodesAreMarkedAndHandDrawnOnesDestroyedWithTheirSubtree)
{
    CTreeModel& cModel = m_cBench.m_cModel;
    m_pNodeC->Select(true);
    m_pNodeA->m_pHandDrawn = new CNode::SHandDrawnData;
    m_pNodeA->Select(true);
    cModel.DeleteSelectedWindowObjects();
    // The hand-drawn node went, taking B's and C's nodes along; C's was recorded before that.
    EXPECT_TRUE(m_pRoot->GetChildren().empty());
    EXPECT_TRUE(m_pA->GetGeneratedNodes().empty());
    EXPECT_EQ(1, Records(m_pNodeA));
    EXPECT_EQ(1, Records(m_pA));
    EXPECT_EQ(1, Records(m_pRoot));
    EXPECT_EQ(1, Records(m_pNodeC));
    EXPECT_EQ(4u, Generators().size());
    EXPECT_TRUE(cModel.m_bClearDisplayListsPending);
}

TEST_F(TreeModelDeletion, ASelectedGeneratedNodeStaysInItsGeneratorMarkedDeleted)
{
    m_pNodeB->Select(true);
    m_cBench.m_cModel.DeleteSelectedWindowObjects();
    ASSERT_EQ(1u, m_pB->GetGeneratedNodes().size());
    EXPECT_TRUE(m_pNodeB->IsDeleted());
    EXPECT_FALSE(m_pNodeB->IsSelected());
    EXPECT_FALSE(m_pNodeC->IsDeleted());
    EXPECT_EQ(1, Records(m_pNodeB));
}

TEST_F(TreeModelDeletion, SelectedGeneratorsGoWithTheirLinksOnceButTheStartGeneratorStays)
{
    m_pStart->Select(true);
    m_pA->Select(true);
    m_pB->Select(true);
    m_cBench.m_cModel.DeleteSelectedWindowObjects();
    EXPECT_EQ((std::vector<CGenerator*>{m_pStart, m_pC}), Generators());
    EXPECT_TRUE(Links().empty());
    EXPECT_EQ(1, Records(m_pAToB));
    EXPECT_EQ(1, Records(m_pStartToA));
    EXPECT_EQ(0, Records(m_pStart));
}

TEST_F(TreeModelDeletion, ASelectedForceGoesAfterEveryGeneratorAndNodeWasRecorded)
{
    CTreeModel& cModel = m_cBench.m_cModel;
    auto* pForce = new CForceObject(&cModel);
    auto* pKept = new CForceObject(&cModel);
    cModel.m_vForces = {pForce, pKept};
    pForce->Select(true);
    cModel.DeleteSelectedWindowObjects();
    EXPECT_EQ(std::vector<CForceObject*>{pKept}, cModel.m_vForces);
    for (CGenerator* pGenerator : Generators())
    {
        EXPECT_EQ(1, Records(pGenerator));
        for (CNode* pNode : pGenerator->GetGeneratedNodes())
            EXPECT_EQ(1, Records(pNode));
    }
}

} // namespace
