#include "tests/model/GraphBench.h"

#include "model/generation/CObjectManager.h"
#include "scene/CCollisionObject.h"
#include "scene/CGeoCapture.h"
#include "scene/CSceneCamera.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{

bool FrameDirty(const CNode* node)
{
    return node->m_uiFlags.m_bFrameDirty;
}

} // namespace

TEST(CLinkTest, NamesFollowTheEnds)
{
    SGraphBench bench;
    CGenerator* pTrunk = bench.AddGenerator("Trunk");
    CGenerator* pBranches = bench.AddGenerator("Branches");
    CGenerator* pLeaves = bench.AddGenerator("Leaves");

    CLink cLink(&bench.m_cModel);
    EXPECT_EQ("Link", cLink.GetType());
    cLink.SetSourceGenerator(pTrunk);
    EXPECT_EQ("Trunk->", cLink.GetName());
    cLink.SetTargetGenerator(pBranches);
    EXPECT_EQ("Trunk->Branches", cLink.GetName());
    cLink.SetTargetGenerator(pLeaves);
    EXPECT_EQ("Trunk->Leaves", cLink.GetName());
    cLink.SetSourceGenerator(nullptr);
    EXPECT_EQ("Leaves", cLink.GetName());

    CLink cOther(&bench.m_cModel);
    EXPECT_EQ(cLink.GetClassID(), cOther.GetClassID());
    EXPECT_FALSE(cLink.GetClassID().IsZero());
}

TEST(CLinkTest, DeletingEmptiesTheTargetAndDirtiesTheSource)
{
    SGraphBench bench;
    CGenerator* pTrunk = bench.AddGenerator("Trunk");
    CGenerator* pBranches = bench.AddGenerator("Branches");
    CLink* pLink = CObjectManager::NewLink(&bench.m_cModel, pTrunk, pBranches);
    CNode* pTrunkNode = bench.AddNode(pTrunk, nullptr);
    bench.AddNode(pBranches, pTrunkNode);
    bench.AddNode(pBranches, pTrunkNode);
    pTrunkNode->m_uiFlags.m_bFrameDirty = false;

    pLink->OnDelete();
    EXPECT_EQ(0u, pBranches->m_vGeneratedNodes.size());
    EXPECT_EQ(0u, pBranches->m_uiNumVisibleNodes);
    ASSERT_EQ(1u, pTrunk->m_vGeneratedNodes.size());
    EXPECT_EQ(pTrunkNode, pTrunk->m_vGeneratedNodes[0]);
    EXPECT_TRUE(FrameDirty(pTrunkNode));
}

TEST(CObjectManagerTest, NewGeneratorEntersTheModel)
{
    SGraphBench bench;
    CGenerator* pGenerator = CObjectManager::NewGenerator(&bench.m_cModel, &bench.m_cTemplate);
    ASSERT_FALSE(bench.m_cModel.m_vGenerators.empty());
    EXPECT_EQ(pGenerator, bench.m_cModel.m_vGenerators.back());
    EXPECT_EQ(&bench.m_cTemplate, pGenerator->m_pTemplateNode);
    EXPECT_EQ(0, pGenerator->GetLevel());
}

TEST(CObjectManagerTest, ADeletedGeneratorLeavesBothGeneratorListsAndTakesItsLinksAlong)
{
    SGraphBench bench;
    CGenerator* pA = bench.AddGenerator("A");
    CGenerator* pB = bench.AddGenerator("B");
    CGenerator* pC = bench.AddGenerator("C");
    CObjectManager::NewLink(&bench.m_cModel, pA, pB);
    CLink* pKept = CObjectManager::NewLink(&bench.m_cModel, pA, pC);
    CObjectManager::NewLink(&bench.m_cModel, pB, nullptr);
    bench.m_cModel.m_vActiveGenerators = bench.m_cModel.m_vGenerators;
    TestSysApp::Get().Reset();

    // Unrecorded: nothing goes to the undo buffer, and still nothing is left pointing at B.
    ASSERT_TRUE(bench.m_cModel.DeleteObjects({pB}, false));
    const std::vector<CGenerator*> vLeft{pA, pC};
    EXPECT_EQ(vLeft, bench.m_cModel.m_vGenerators);
    // The compute order is rebuilt from the graph, without B.
    const auto& vActive = bench.m_cModel.m_vActiveGenerators;
    EXPECT_EQ(vActive.end(), std::find(vActive.begin(), vActive.end(), pB));
    EXPECT_EQ(std::vector<CLink*>{pKept}, bench.m_cModel.m_vLinks);
    EXPECT_TRUE(TestSysApp::Get().m_vUndoCalls.empty());
}

TEST(CObjectManagerTest, ANewIncomingLinkReplacesTheOlderOne)
{
    SGraphBench bench;
    CGenerator* pA = bench.AddGenerator("A");
    CGenerator* pB = bench.AddGenerator("B");
    CGenerator* pC = bench.AddGenerator("C");
    CLink* pOld = CObjectManager::NewLink(&bench.m_cModel, pA, pC);
    CNode* pBNode = bench.AddNode(pB, nullptr);
    pBNode->m_uiFlags.m_bChildrenDirty = false;
    TestSysApp::Get().Reset();

    CLink* pNew = CObjectManager::NewLink(&bench.m_cModel, pB, pC);
    ASSERT_NE(nullptr, pNew);
    EXPECT_EQ("B->C", pNew->GetName());
    const std::vector<CLink*> vIncoming = bench.IncomingLinks(pC);
    ASSERT_EQ(1u, vIncoming.size());
    EXPECT_EQ(pNew, vIncoming[0]);
    ASSERT_FALSE(TestSysApp::Get().m_vUndoCalls.empty());
    EXPECT_EQ(pOld, TestSysApp::Get().m_vUndoCalls[0].m_pObject);
    EXPECT_EQ("link creation", TestSysApp::Get().m_vUndoCalls[0].m_strDescription);
    EXPECT_TRUE(pBNode->m_uiFlags.m_bChildrenDirty) << "the new source's nodes place children again";
    ASSERT_FALSE(TestSysApp::Get().m_vRedrawPropertyBars.empty());
    EXPECT_EQ(std::make_pair(true, false), TestSysApp::Get().m_vRedrawPropertyBars.back());
}

TEST(CObjectManagerTest, ANullTargetDeletesNothing)
{
    SGraphBench bench;
    CGenerator* pA = bench.AddGenerator("A");
    CGenerator* pC = bench.AddGenerator("C");
    CObjectManager::NewLink(&bench.m_cModel, pA, pC);
    CLink* pOpen = CObjectManager::NewLink(&bench.m_cModel, pA, nullptr);
    ASSERT_NE(nullptr, pOpen);
    EXPECT_EQ("A->", pOpen->GetName());
    EXPECT_EQ(2u, bench.m_cModel.m_vLinks.size());
}

TEST(CObjectManagerTest, ARefusedReplacementMakesNoSecondIncomingLink)
{
    SGraphBench bench;
    CGenerator* pA = bench.AddGenerator("A");
    CGenerator* pB = bench.AddGenerator("B");
    CGenerator* pC = bench.AddGenerator("C");
    CLink* pOld = CObjectManager::NewLink(&bench.m_cModel, pA, pC);
    // A node edit on C's node: deleting A->C would lose it, and the host declines.
    CNode* pEdited = bench.AddNode(pC, bench.AddNode(pA, nullptr));
    pEdited->m_vNodeEdits.emplace_back();
    TestSysApp::Get().Reset();
    TestSysApp::Get().m_bOkayToClearNodeEdits = false;

    EXPECT_EQ(nullptr, CObjectManager::NewLink(&bench.m_cModel, pB, pC));
    EXPECT_EQ(std::vector<int>{1}, TestSysApp::Get().m_vNodeEditLossQuestions);
    TestSysApp::Get().m_bOkayToClearNodeEdits = true;
    const std::vector<CLink*> vIncoming = bench.IncomingLinks(pC);
    ASSERT_EQ(1u, vIncoming.size());
    EXPECT_EQ(pOld, vIncoming[0]);
    EXPECT_EQ(1u, pC->m_vGeneratedNodes.size()) << "the edited node survives";
}

TEST(CObjectManagerTest, HandDrawnTargetTakesTheMarkFromItsSiblings)
{
    SGraphBench bench;
    CGenerator* pA = bench.AddGenerator("A");
    CGenerator* pOld = bench.AddGenerator("Old");
    CGenerator* pNew = bench.AddGenerator("New");
    CObjectManager::NewLink(&bench.m_cModel, pA, pOld);
    pOld->m_bHandDrawnTarget = true;
    pNew->m_bHandDrawn = true;
    CObjectManager::NewLink(&bench.m_cModel, pA, pNew);
    EXPECT_TRUE(pNew->m_bHandDrawnTarget);
    EXPECT_FALSE(pOld->m_bHandDrawnTarget);
}

// Replacing an incoming link records the older link; undoing the replacement from that record
// brings the older link back (and the newer one goes the same way).
TEST(CObjectManagerTest, UndoOfAReplacementRestoresThePreviousLink)
{
    SGraphBench bench;
    CGenerator* pA = bench.AddGenerator("A");
    CGenerator* pB = bench.AddGenerator("B");
    CGenerator* pC = bench.AddGenerator("C");
    CObjectManager::NewLink(&bench.m_cModel, pA, pC);

    struct SLinkRecord
    {
        ZIZ_GUID m_guidSource;
        ZIZ_GUID m_guidTarget;
    };
    std::vector<SLinkRecord> vRecords;
    TestSysApp::Get().m_fnAddToUndoBuffer = [&](ZizSandboxIcon* object, const std::string& description)
    {
        if (auto* pLink = dynamic_cast<CLink*>(object); pLink != nullptr && description == "link creation")
        {
            vRecords.push_back({pLink->GetSourceGenerator()->GetGuid(), pLink->GetTargetGenerator()->GetGuid()});
        }
    };
    ASSERT_NE(nullptr, CObjectManager::NewLink(&bench.m_cModel, pB, pC));
    TestSysApp::Get().m_fnAddToUndoBuffer = nullptr;
    ASSERT_EQ(1u, vRecords.size());

    auto byGuid = [&](const ZIZ_GUID& guid)
    {
        for (CGenerator* pGenerator : bench.m_cModel.m_vGenerators)
        {
            if (pGenerator->GetGuid() == guid)
            {
                return pGenerator;
            }
        }
        return static_cast<CGenerator*>(nullptr);
    };
    CLink* pRestored =
        CObjectManager::NewLink(&bench.m_cModel, byGuid(vRecords[0].m_guidSource), byGuid(vRecords[0].m_guidTarget));
    ASSERT_NE(nullptr, pRestored);
    EXPECT_EQ("A->C", pRestored->GetName());
    const std::vector<CLink*> vIncoming = bench.IncomingLinks(pC);
    ASSERT_EQ(1u, vIncoming.size());
    EXPECT_EQ(pA, vIncoming[0]->GetSourceGenerator());
}

TEST(CObjectManagerTest, DeleteNodeTakesTheWholeSubtreeOutOfEveryGenerator)
{
    SGraphBench bench;
    CGenerator* pTrunk = bench.AddGenerator("Trunk");
    CGenerator* pBranches = bench.AddGenerator("Branches");
    CGenerator* pLeaves = bench.AddGenerator("Leaves");
    CNode* pRoot = bench.AddNode(pTrunk, nullptr);
    CNode* pTrunkNode = bench.AddNode(pTrunk, pRoot);
    CNode* pBranch = bench.AddNode(pBranches, pTrunkNode);
    bench.AddNode(pLeaves, pBranch);
    bench.AddNode(pLeaves, pBranch);

    CObjectManager::DeleteNode(pTrunkNode, false, true, false);
    pTrunk->CompactNodesArray();
    pBranches->CompactNodesArray();
    pLeaves->CompactNodesArray();
    EXPECT_EQ(0u, pBranches->m_uiNumGeneratedNodes);
    EXPECT_EQ(0u, pLeaves->m_uiNumGeneratedNodes);
    EXPECT_EQ(2u, pTrunk->m_uiNumGeneratedNodes) << "without bRemoveFromGenerator the node keeps its entry";
    EXPECT_TRUE(pRoot->GetChildren().empty()) << "the destructor left its parent's child list";
    // The stale entry is the caller's to drop, as a generator deleting its own nodes does.
    pTrunk->RemoveNode(pTrunkNode);

    CNode* pSecond = bench.AddNode(pTrunk, pRoot);
    pSecond->m_bSkipParentUnlink = false;
    CObjectManager::DeleteNode(pSecond, true, true, true);
    pTrunk->CompactNodesArray();
    EXPECT_EQ(1u, pTrunk->m_uiNumGeneratedNodes);
    EXPECT_EQ(1u, pRoot->GetChildren().size()) << "a kept parent link leaves the list to the caller";
    pRoot->GetChildren().clear();
}

TEST(CObjectManagerTest, SceneObjectsEnterTheModelUnderUniqueNames)
{
    TestSysApp::Get().Reset();
    SGraphBench bench;
    CGenerator* pGenerator = bench.AddGenerator("Trunk");
    std::unique_ptr<CForceObject> pFirst(CObjectManager::NewForceObject(&bench.m_cModel, CForceObject::Gnarl));
    std::unique_ptr<CForceObject> pSecond(CObjectManager::NewForceObject(&bench.m_cModel, CForceObject::Knockout));
    // A new force takes its kind's name, made unique among the model's forces.
    EXPECT_EQ("Gnarl", pFirst->GetName());
    EXPECT_EQ("Knockout", pSecond->GetName());
    std::unique_ptr<CForceObject> pThird(CObjectManager::NewForceObject(&bench.m_cModel, CForceObject::Gnarl));
    EXPECT_EQ("Gnarl 2", pThird->GetName());
    EXPECT_EQ(CForceObject::Knockout, pSecond->m_eType);
    EXPECT_EQ((std::vector<CForceObject*>{pFirst.get(), pSecond.get(), pThird.get()}), bench.m_cModel.m_vForces);
    EXPECT_TRUE(pThird->IsSelected());

    TestSysApp::Get().m_bLoading = true;
    std::unique_ptr<CProjector> pProjector(CObjectManager::NewProjector(&bench.m_cModel, CProjector::Capsule));
    TestSysApp::Get().m_bLoading = false;
    EXPECT_EQ("Projector", pProjector->m_strName);
    EXPECT_EQ(CProjector::Capsule, pProjector->m_pShape->GetAsInt());
    EXPECT_EQ(CProjector::Capsule, pProjector->m_eShape);
    EXPECT_FALSE(pProjector->m_bSelected) << "nothing is selected while a file loads";

    std::unique_ptr<CSceneCamera> pCamera(CObjectManager::NewCamera(&bench.m_cModel));
    std::unique_ptr<CCollisionObject> pSphere(CObjectManager::NewCollisionObject(&bench.m_cModel));
    std::unique_ptr<CGeoCapture> pCapture(CObjectManager::NewGeoCapture(&bench.m_cModel));
    EXPECT_EQ(std::vector<CSceneCamera*>{pCamera.get()}, bench.m_cModel.m_vSceneCameras);
    EXPECT_EQ(std::vector<CCollisionObject*>{pSphere.get()}, bench.m_cModel.m_vCollisionObjects);
    EXPECT_EQ(std::vector<CGeoCapture*>{pCapture.get()}, bench.m_cModel.m_vGeoCaptures);
    EXPECT_TRUE(pCapture->m_bSelected);
    bench.m_cModel.m_vForces.clear();
    bench.m_cModel.m_vProjectors.clear();
    bench.m_cModel.m_vCollisionObjects.clear();
    (void)pGenerator;
}

TEST(CObjectManagerTest, UniqueNamesCountTheLastWordUp)
{
    SGraphBench bench;
    for (const char* szName : {"Branch", "Branch 2", "Leaf 9", "Leaf 007", "Leaf 8"})
    {
        bench.AddGenerator(szName);
    }
    EXPECT_EQ("Branch 3", bench.m_cModel.UniqueGeneratorName("Branch", nullptr));
    EXPECT_EQ("Leaf 10", bench.m_cModel.UniqueGeneratorName("Leaf 9", nullptr));
    EXPECT_EQ("Leaf 10", bench.m_cModel.UniqueGeneratorName("Leaf 007", nullptr)) << "007 counts on past 8 and 9";
    EXPECT_EQ("Twig", bench.m_cModel.UniqueGeneratorName("Twig", nullptr));
    EXPECT_EQ("Branch", bench.m_cModel.UniqueGeneratorName("Branch", bench.m_cModel.m_vGenerators[0]));
}
