#include "tests/model/NodeTestHost.h"
#include "tests/model/NodeTestKinds.h"

namespace
{
class CNodeComputeTest : public NodeHostTest
{
protected:
    CTestNode* AddChild(CNode* pParent, CGenerator* pGenerator)
    {
        auto* pChild = new CTestNode;
        pChild->SetGenerator(pGenerator);
        pGenerator->AddNode(pChild);
        pChild->SetParent(pParent, true);
        return pChild;
    }
    SFakePlant m_cPlant;
    CTestNode* m_pRoot = m_cPlant.m_pRoot;
};

TEST_F(CNodeComputeTest, PassMinusOneIsOnlyForSubdivisionNodes)
{
    EXPECT_FALSE(m_pRoot->Compute(-1));
    EXPECT_EQ(m_pRoot->m_nFrames, 0);
    m_pRoot->m_bSubDiv = true;
    EXPECT_TRUE(m_pRoot->Compute(0));
    EXPECT_EQ(m_pRoot->m_nFrames, 0);
    EXPECT_TRUE(m_pRoot->Compute(-1));
    EXPECT_EQ(m_pRoot->m_nFrames, 1);
}

TEST_F(CNodeComputeTest, FrameAlwaysFollowedBySkinInTheSameCall)
{
    CFakeGenerator* pGenerator = m_cPlant.m_vGenerators[0].get();
    EXPECT_TRUE(m_pRoot->Compute(0));
    EXPECT_EQ(m_pRoot->m_nFrames, 1);
    EXPECT_EQ(m_pRoot->m_nSkins, 1);
    EXPECT_EQ(m_pRoot->m_nFrameStamp, 0);
    EXPECT_FALSE(m_pRoot->m_uiFlags.m_bFrameDirty);
    EXPECT_FALSE(m_pRoot->m_uiFlags.m_bSkinDirty);
    EXPECT_TRUE(m_pRoot->m_uiFlags.m_bHasSkin);
    EXPECT_TRUE(m_pRoot->m_uiFlags.m_bChildrenDirty);
    EXPECT_TRUE(m_pRoot->m_uiFlags.m_bHandlesOutdated);
    EXPECT_TRUE(pGenerator->m_bBatchDirty);
    EXPECT_TRUE(pGenerator->m_bBuffersChanged);
    // Nothing dirty: nothing computed.
    EXPECT_FALSE(m_pRoot->Compute(1));
    EXPECT_EQ(m_pRoot->m_nFrames, 1);
    m_pRoot->MarkSkinAsDirty();
    EXPECT_TRUE(m_pRoot->Compute(1));
    EXPECT_EQ(m_pRoot->m_nFrames, 1);
    EXPECT_EQ(m_pRoot->m_nSkins, 2);
    // The model's recompute-everything flag recomputes both.
    m_cPlant.m_cModel.m_sDegradation.m_bRecomputeEverything = true;
    EXPECT_TRUE(m_pRoot->Compute(1));
    EXPECT_EQ(m_pRoot->m_nFrames, 2);
    EXPECT_EQ(m_pRoot->m_nSkins, 3);
}

TEST_F(CNodeComputeTest, HiddenNodesKeepTheirDirtFlagsUntilShown)
{
    m_pRoot->ZizNode::Hide(true);
    for (int nPass = 0; nPass < 5; ++nPass)
        EXPECT_FALSE(m_pRoot->Compute(nPass));
    EXPECT_TRUE(m_pRoot->m_uiFlags.m_bFrameDirty);
    EXPECT_EQ(m_pRoot->m_nFrames, 0);
    m_pRoot->ZizNode::Hide(false);
    EXPECT_TRUE(m_pRoot->Compute(5));
    EXPECT_EQ(m_pRoot->m_nFrames, 1);

    // Pruned nodes drop their dirt; a hidden generator hides its nodes unless they are needed.
    m_pRoot->MarkFrameAsDirty();
    m_pRoot->Prune(true);
    EXPECT_FALSE(m_pRoot->Compute(6));
    EXPECT_FALSE(m_pRoot->m_uiFlags.m_bFrameDirty);
    m_pRoot->Prune(false);
    m_pRoot->MarkFrameAsDirty();
    CFakeGenerator* pGenerator = m_cPlant.m_vGenerators[0].get();
    pGenerator->Hide(true);
    EXPECT_FALSE(m_pRoot->Compute(7));
    pGenerator->m_bHasDescendants = true;
    EXPECT_TRUE(m_pRoot->Compute(7));
    pGenerator->m_bHasDescendants = false;
    m_pRoot->MarkFrameAsDirty();
    pGenerator->m_bComputeHiddenNodes = true;
    EXPECT_TRUE(m_pRoot->Compute(8));
}

TEST_F(CNodeComputeTest, SkinDirtTravelsOnlyToDependentSkins)
{
    CFakeGenerator* pLeaves = m_cPlant.AddGenerator("Leaves", m_cPlant.m_vGenerators[0].get(), 0);
    CTestNode* pFollower = AddChild(m_pRoot, pLeaves);
    CTestNode* pOther = AddChild(m_pRoot, pLeaves);
    CTestNode* pFollowersChild = AddChild(pFollower, pLeaves);
    pFollower->m_bSkinFollowsParent = true;
    pFollowersChild->m_bSkinFollowsParent = true;
    for (CTestNode* pNode : {m_pRoot, pFollower, pOther, pFollowersChild})
        pNode->m_uiFlags.m_bSkinDirty = false;

    m_pRoot->MarkSkinAsDirty();
    EXPECT_TRUE(pFollower->m_uiFlags.m_bSkinDirty);
    EXPECT_TRUE(pFollowersChild->m_uiFlags.m_bSkinDirty);
    EXPECT_FALSE(pOther->m_uiFlags.m_bSkinDirty);

    // Already dirty: the children are not reached again.
    pFollower->m_uiFlags.m_bSkinDirty = false;
    m_pRoot->MarkSkinAsDirty();
    EXPECT_FALSE(pFollower->m_uiFlags.m_bSkinDirty);
}

TEST_F(CNodeComputeTest, ComputeDropsChildrenOfUnlinkedGenerators)
{
    CFakeGenerator* pBranches = m_cPlant.AddGenerator("Branches", m_cPlant.m_vGenerators[0].get(), 0);
    CFakeGenerator cLoose("Loose", &m_cPlant.m_cModel, nullptr);
    AddChild(m_pRoot, pBranches);
    CTestNode* pLooseChild = AddChild(m_pRoot, &cLoose);
    (void)pLooseChild;
    m_pRoot->m_setChildGeneratorsDone.insert(pBranches);
    m_pRoot->Compute(0);
    EXPECT_TRUE(m_pRoot->m_setChildGeneratorsDone.empty());
    ASSERT_EQ(m_pRoot->GetChildren().size(), 1u);
    EXPECT_EQ(m_pRoot->GetNodeChildren()[0]->GetGenerator(), pBranches);
    EXPECT_TRUE(cLoose.GetNodes().empty());
}

TEST_F(CNodeComputeTest, ForcedGeneratorIsReopenedAlone)
{
    CFakeGenerator* pA = m_cPlant.AddGenerator("A", m_cPlant.m_vGenerators[0].get(), 0);
    CFakeGenerator* pB = m_cPlant.AddGenerator("B", m_cPlant.m_vGenerators[0].get(), 0);
    m_pRoot->m_setChildGeneratorsDone = {pA, pB};
    m_pRoot->m_uiFlags.m_bChildrenDirty = false;
    m_pRoot->ForceChildrenOfThisGeneratorToRecompute(pA);
    EXPECT_EQ(m_pRoot->m_setChildGeneratorsDone, (std::set<CGenerator*>{pB}));
    EXPECT_TRUE(m_pRoot->m_uiFlags.m_bChildrenDirty);
}

TEST_F(CNodeComputeTest, ValidityNeedsPositionSkinAndValidAncestors)
{
    CFakeGenerator* pBranches = m_cPlant.AddGenerator("Branches", m_cPlant.m_vGenerators[0].get(), 0);
    CTestNode* pChild = AddChild(m_pRoot, pBranches);
    EXPECT_FALSE(pChild->IsValid(false));
    pChild->m_uiFlags.m_bValidPosition = true;
    EXPECT_TRUE(pChild->IsValidReference());
    EXPECT_FALSE(pChild->IsValid(false));
    pChild->m_uiFlags.m_bHasSkin = true;
    EXPECT_TRUE(pChild->IsValid(false));
    EXPECT_FALSE(pChild->IsValid(true)); // the root has no valid position
    m_pRoot->m_uiFlags.m_bValidPosition = true;
    EXPECT_TRUE(pChild->IsValid(true));
    m_pRoot->m_uiFlags.m_bHierarchyValid = false;
    EXPECT_FALSE(pChild->HasValidAncestors());
    EXPECT_TRUE(m_pRoot->HasValidAncestors());
    pBranches->Hide(true);
    EXPECT_FALSE(pChild->IsValid(false));
    pChild->m_uiFlags.m_bDeleted = true;
    EXPECT_FALSE(pChild->IsValidForNodeManipulation());
}

TEST_F(CNodeComputeTest, HierarchyValidityGoesParallelAboveTwentyChildren)
{
    CFakeGenerator* pBranches = m_cPlant.AddGenerator("Branches", m_cPlant.m_vGenerators[0].get(), 0);
    m_pRoot->m_uiFlags.m_bValidPosition = true;
    for (int nChildren : {20, 21})
    {
        std::vector<CTestNode*> vChildren;
        for (int i = 0; i < nChildren; ++i)
        {
            vChildren.push_back(AddChild(m_pRoot, pBranches));
            vChildren.back()->m_uiFlags.m_bValidPosition = true;
        }
        m_pRoot->PropagateHierachyValid(true, false);
        bool bAnyParallel = false;
        for (CTestNode* pChild : vChildren)
        {
            EXPECT_TRUE(pChild->m_uiFlags.m_bHierarchyValid);
            bAnyParallel = bAnyParallel || pChild->m_bAskedInParallel.m_bValue;
        }
        EXPECT_EQ(bAnyParallel, nChildren == 21) << nChildren << " children";
        m_pRoot->DestroyChildren();
    }
    // An invalid parent makes the whole subtree invalid.
    CTestNode* pChild = AddChild(m_pRoot, pBranches);
    pChild->m_uiFlags.m_bValidPosition = true;
    m_pRoot->m_uiFlags.m_bPruned = true;
    m_pRoot->PropagateHierachyValid(true, false);
    EXPECT_FALSE(m_pRoot->m_uiFlags.m_bHierarchyValid);
    EXPECT_FALSE(pChild->m_uiFlags.m_bHierarchyValid);
}

TEST_F(CNodeComputeTest, PreprocessStopsAtTheFirstKnockableNode)
{
    CFakeGenerator* pBranches = m_cPlant.AddGenerator("Branches", m_cPlant.m_vGenerators[0].get(), 0);
    CTestNode* pFirst = AddChild(m_pRoot, pBranches);
    CTestNode* pSecond = AddChild(m_pRoot, pBranches);
    pFirst->m_bKnockable = true;
    pSecond->m_bKnockable = true;
    bool bKnockOut = false;
    m_pRoot->Preprocess(false, bKnockOut); // the root is not valid: its subtree is not under dirt
    EXPECT_FALSE(bKnockOut);
    m_pRoot->Preprocess(true, bKnockOut);
    EXPECT_TRUE(bKnockOut);

    pFirst->m_uiFlags.m_bFrameDirty = false;
    pSecond->m_uiFlags.m_bFrameDirty = false;
    m_pRoot->FinishPreprocess(false);
    EXPECT_FALSE(pFirst->m_uiFlags.m_bFrameDirty);
    m_pRoot->FinishPreprocess(true);
    EXPECT_TRUE(pFirst->m_uiFlags.m_bFrameDirty);
    EXPECT_TRUE(pSecond->m_uiFlags.m_bFrameDirty);
}

TEST_F(CNodeComputeTest, ChildrenSkipFlagIsComputedBottomUp)
{
    CFakeGenerator* pBranches = m_cPlant.AddGenerator("Branches", m_cPlant.m_vGenerators[0].get(), 0);
    CTestNode* pChild = AddChild(m_pRoot, pBranches);
    CTestNode* pGrandChild = AddChild(pChild, pBranches);
    EXPECT_FALSE(m_pRoot->ComputeChildrenSkipFlag()); // the root generator is at level 0
    EXPECT_TRUE(pChild->m_uiFlags.m_bChildrenSkippable);
    pGrandChild->m_vNodeEdits.emplace_back();
    EXPECT_FALSE(m_pRoot->ComputeChildrenSkipFlag());
    EXPECT_FALSE(pChild->m_uiFlags.m_bChildrenSkippable);
    EXPECT_FALSE(pGrandChild->m_uiFlags.m_bChildrenSkippable);
}

TEST_F(CNodeComputeTest, CleanChildrenComputesTheWholeSubtree)
{
    CFakeGenerator* pBranches = m_cPlant.AddGenerator("Branches", m_cPlant.m_vGenerators[0].get(), 0);
    CTestNode* pChild = AddChild(m_pRoot, pBranches);
    CTestNode* pGrandChild = AddChild(pChild, pBranches);
    m_pRoot->m_uiFlags.m_bChildrenDirty = true;
    m_pRoot->CleanChildren();
    EXPECT_FALSE(m_pRoot->m_uiFlags.m_bChildrenDirty);
    EXPECT_EQ(m_pRoot->m_nFrames, 0);
    EXPECT_EQ(pChild->m_nFrames, 1);
    EXPECT_EQ(pGrandChild->m_nSkins, 1);
    EXPECT_TRUE(pChild->m_uiFlags.m_bFrameDirty); // flags are left as they were
}
} // namespace

namespace
{
TEST_F(CNodeComputeTest, SingleStagesRunOnlyWhatIsDirty)
{
    m_pRoot->ComputeFrameOnly();
    EXPECT_EQ(m_pRoot->m_nFrames, 1);
    EXPECT_EQ(m_pRoot->m_nSkins, 0);
    EXPECT_FALSE(m_pRoot->m_uiFlags.m_bFrameDirty);
    EXPECT_TRUE(m_pRoot->m_uiFlags.m_bSkinDirty);
    EXPECT_TRUE(m_pRoot->m_uiFlags.m_bChildrenDirty);
    m_pRoot->ComputeFrameOnly();
    EXPECT_EQ(m_pRoot->m_nFrames, 1);
    m_pRoot->ComputeSkinOnly();
    m_pRoot->ComputeSkinOnly();
    EXPECT_EQ(m_pRoot->m_nSkins, 1);
    m_pRoot->MarkFrameAsDirty();
    m_pRoot->ZizNode::Hide(true);
    m_pRoot->ComputeFrameOnly();
    EXPECT_EQ(m_pRoot->m_nFrames, 1);
}
} // namespace
