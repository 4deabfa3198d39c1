#include "tests/model/NodeTestHost.h"
#include "tests/model/NodeTestKinds.h"

#include "model/node/CNodeRecords.h"

namespace
{
class CNodeChildrenTest : public NodeHostTest
{
protected:
    CFakeGenerator* Root() { return m_cPlant.m_vGenerators[0].get(); }
    std::vector<CNode*> ChildrenOf(CNode* pNode, CGenerator* pGenerator)
    {
        std::vector<CNode*> vChildren;
        for (CNode* pChild : pNode->GetNodeChildren())
        {
            if (pChild->GetGenerator() == pGenerator)
                vChildren.push_back(pChild);
        }
        return vChildren;
    }
    // Reopens every generator on the node and places its children, as a fresh frame would.
    static void Place(CNode* pNode, int nPass = 0)
    {
        pNode->m_setChildGeneratorsDone.clear();
        pNode->m_uiFlags.m_bChildrenDirty = true;
        pNode->ComputeChildren(nPass);
    }
    SFakePlant m_cPlant;
    CTestNode* m_pRoot = m_cPlant.m_pRoot;
};

// Trunk -> 3 branches each -> 4 twigs each, twigs in a later pass: the plant grows outward.
TEST_F(CNodeChildrenTest, ThreeLevelPlantGrowsPassByPass)
{
    CFakeGenerator* pBranches = m_cPlant.AddGenerator("Branches", Root(), 3);
    CFakeGenerator* pTwigs = m_cPlant.AddGenerator("Twigs", pBranches, 4);
    pTwigs->m_nPassIndex = 1;

    m_cPlant.RunPasses(0, 0);
    EXPECT_EQ(pBranches->GetNodes().size(), 3u);
    EXPECT_TRUE(pTwigs->GetNodes().empty());
    EXPECT_EQ(pBranches->m_nAcceptedPass, 0);
    for (CNode* pBranch : pBranches->GetNodes())
        EXPECT_TRUE(pBranch->m_uiFlags.m_bChildrenDirty); // twigs still to come

    m_cPlant.RunPasses(1, 1);
    EXPECT_EQ(pTwigs->GetNodes().size(), 12u);
    EXPECT_EQ(m_cPlant.CountNodes(), 1u + 3u + 12u);
    EXPECT_EQ(pTwigs->m_nAcceptedPass, 1);
    for (CNode* pBranch : pBranches->GetNodes())
        EXPECT_FALSE(pBranch->m_uiFlags.m_bChildrenDirty);

    // Each child carries its spot: seed id in spot order, percents, inherited size.
    const std::vector<CNode*> vBranches = ChildrenOf(m_pRoot, pBranches);
    ASSERT_EQ(vBranches.size(), 3u);
    for (unsigned int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(vBranches[i]->m_uiSeedId, i);
        EXPECT_FLOAT_EQ(vBranches[i]->GetRelativeStartPercent(), (static_cast<float>(i) + 0.5f) / 3.0f);
        EXPECT_EQ(vBranches[i]->GetRelativeStartPercentForParentCurve(), vBranches[i]->GetRelativeStartPercent());
    }
    for (CNode* pTwig : pTwigs->GetNodes())
    {
        EXPECT_EQ(pTwig->GetNodeParent()->GetGenerator(), pBranches);
        EXPECT_EQ(static_cast<CTestNode*>(pTwig)->m_nFrames, 1); // computed in pass 1
    }

    // Nothing dirty: a further pass creates and deletes nothing.
    m_cPlant.RunPasses(2, 2);
    EXPECT_EQ(m_cPlant.CountNodes(), 16u);

    // Fewer branches: the first two are kept, the third goes with its twigs.
    pBranches->SetSpotCount(2);
    m_pRoot->MarkFrameAsDirty();
    m_cPlant.RunPasses(3, 3);
    EXPECT_EQ(ChildrenOf(m_pRoot, pBranches), std::vector<CNode*>(vBranches.begin(), vBranches.begin() + 2));
    EXPECT_EQ(pTwigs->GetNodes().size(), 8u);
    EXPECT_EQ(m_cPlant.CountNodes(), 1u + 2u + 8u);
}

TEST_F(CNodeChildrenTest, FiveChildrenOntoThreeSpotsReuseTheFirstThree)
{
    CFakeGenerator* pBranches = m_cPlant.AddGenerator("Branches", Root(), 5);
    Place(m_pRoot);
    std::vector<CNode*> vBefore = ChildrenOf(m_pRoot, pBranches);
    ASSERT_EQ(vBefore.size(), 5u);
    vBefore[1]->m_vNodeEdits.emplace_back(); // a per-node edit survives reuse
    vBefore[1]->m_vNodeEdits[0].m_Value = 0.5f;
    const int nValueCalls = pBranches->m_nNodeValueCalls;

    // Same percents for the first three spots.
    pBranches->m_vSpots.resize(3);
    m_pRoot->m_setChildGeneratorsDone.clear();
    m_pRoot->m_uiFlags.m_bChildrenDirty = true;
    for (CNode* pChild : vBefore)
        pChild->m_uiFlags.m_bFrameDirty = false;
    Place(m_pRoot);

    const std::vector<CNode*> vAfter = ChildrenOf(m_pRoot, pBranches);
    EXPECT_EQ(vAfter, std::vector<CNode*>(vBefore.begin(), vBefore.begin() + 3));
    EXPECT_EQ(pBranches->GetNodes().size(), 3u);
    EXPECT_EQ(vAfter[1]->m_vNodeEdits.size(), 1u);
    // Unmoved children keep their values: no new node values, only a dirty frame.
    EXPECT_EQ(pBranches->m_nNodeValueCalls, nValueCalls);
    for (CNode* pChild : vAfter)
        EXPECT_TRUE(pChild->m_uiFlags.m_bFrameDirty);
}

TEST_F(CNodeChildrenTest, MovedOrResizedChildrenGetNewValuesUnlessHandDrawn)
{
    CFakeGenerator* pBranches = m_cPlant.AddGenerator("Branches", Root(), 2);
    Place(m_pRoot);
    const std::vector<CNode*> vChildren = ChildrenOf(m_pRoot, pBranches);
    const int nValueCalls = pBranches->m_nNodeValueCalls;
    EXPECT_EQ(nValueCalls, 2); // new children count as changed

    pBranches->m_vSpots[0].m_fRelativeStartPercent = 0.9f;
    pBranches->m_vSpots[0].m_fAbsoluteStartPercent = 0.8f;
    pBranches->m_vSpots[1].m_fLocalSizeScalar = 0.5f;
    vChildren[1]->SetHandDrawnWithPoints({ZizVec3(), ZizVec3(0.0f, 0.0f, 1.0f)});
    pBranches->m_vSpots[1].m_fRelativeStartPercent = 0.1f;
    Place(m_pRoot);

    EXPECT_EQ(pBranches->m_nNodeValueCalls, nValueCalls + 2);
    EXPECT_FLOAT_EQ(vChildren[0]->GetRelativeStartPercent(), 0.9f);
    EXPECT_FLOAT_EQ(vChildren[0]->GetAbsoluteStartPercent(), 0.8f);
    // The hand-drawn child keeps its percents but takes the new size.
    EXPECT_FLOAT_EQ(vChildren[1]->GetRelativeStartPercent(), 0.75f);
    EXPECT_FLOAT_EQ(vChildren[1]->GetLocalSizeScalar(), 0.5f);
}

TEST_F(CNodeChildrenTest, SpotFieldsReachTheChild)
{
    CFakeGenerator* pBranches = m_cPlant.AddGenerator("Branches", Root(), 0);
    SLocation sSpot = MakeSpot(0.4f, 2.0f);
    sSpot.m_fSink = 0.1f;
    sSpot.m_nFacing = 7;
    sSpot.m_nExtensionSpot = 3;
    sSpot.m_nRandomSeed = 99;
    sSpot.m_nAnchorIndex = 4;
    sSpot.m_nClickAnchorIndex = 6;
    sSpot.m_fClickAbsolutePercent = 0.25f;
    sSpot.m_fClickRelativePercent = 0.35f;
    sSpot.m_nRayHitIndex = 12;
    sSpot.m_uiFlags =
        SLocation::ClickAnchored | SLocation::RayPlaced | SLocation::ParentGeneration | SLocation::SiblingExtensions;
    pBranches->m_vSpots = {sSpot};
    m_pRoot->m_uiFlags.m_bShapeSource = true;
    m_pRoot->SetLocalSizeScalar(1.5f);
    Place(m_pRoot);
    ASSERT_EQ(pBranches->GetNodes().size(), 1u);
    CNode* pChild = pBranches->GetNodes()[0];
    EXPECT_EQ(pChild->GetNodeParent(), m_pRoot);
    EXPECT_EQ(pChild->GetSink(), 0.1f);
    EXPECT_EQ(pChild->m_nSpotValue, 7);
    EXPECT_EQ(pChild->m_nExtensionKey, 3);
    EXPECT_EQ(pChild->m_nPlacementSeed, 99);
    EXPECT_EQ(pChild->m_nAnchorIndex, 6);
    EXPECT_EQ(pChild->GetAbsoluteStartPercent(), 0.25f);
    EXPECT_EQ(pChild->GetRelativeStartPercent(), 0.35f);
    EXPECT_EQ(pChild->GetRelativeStartPercentForParentCurve(), 0.4f);
    EXPECT_EQ(pChild->m_nSpotReference, 12);
    EXPECT_TRUE(pChild->m_uiFlags.m_bAlternateAnchor);
    EXPECT_TRUE(pChild->m_uiFlags.m_bParentGeneration);
    EXPECT_TRUE(pChild->m_uiFlags.m_bSiblingExtensions);
    EXPECT_TRUE(pChild->m_uiFlags.m_bUnderShapeInfluence);
    EXPECT_FALSE(pChild->m_uiFlags.m_bExtension);
    EXPECT_FLOAT_EQ(pChild->GetEffectiveSizeScalar(), 3.0f);
    EXPECT_FLOAT_EQ(pBranches->m_vParentSizes[0], 10.0f / 1.5f);
}

// Two links whose extension spots share a key: of equal weights the earlier link's spot loses.
TEST_F(CNodeChildrenTest, ExtensionContestKeepsOneExtensionPerKey)
{
    struct SCase
    {
        float fFirstWeight;
        float fSecondWeight;
        bool bFirstPruned;
        bool bSecondPruned;
    };
    const SCase aCases[] = {{0.5f, 0.5f, true, false}, {0.7f, 0.3f, false, true}, {0.2f, 0.9f, true, false}};
    for (const SCase& sCase : aCases)
    {
        SFakePlant cPlant;
        CFakeGenerator* pRoot = cPlant.m_vGenerators[0].get();
        CFakeGenerator* pFirst = cPlant.AddGenerator("First", pRoot, 1);
        CFakeGenerator* pSecond = cPlant.AddGenerator("Second", pRoot, 1);
        CFakeGenerator* pOtherKey = cPlant.AddGenerator("OtherKey", pRoot, 1);
        for (CFakeGenerator* pGenerator : {pFirst, pSecond, pOtherKey})
            pGenerator->m_vSpots[0].m_uiFlags = SLocation::Extension;
        pFirst->m_vSpots[0].m_fKnockoutRank = sCase.fFirstWeight;
        pSecond->m_vSpots[0].m_fKnockoutRank = sCase.fSecondWeight;
        pOtherKey->m_vSpots[0].m_nExtensionSpot = 5;
        Place(cPlant.m_pRoot);
        EXPECT_EQ(pFirst->GetNodes()[0]->IsPruned(), sCase.bFirstPruned) << sCase.fFirstWeight;
        EXPECT_EQ(pSecond->GetNodes()[0]->IsPruned(), sCase.bSecondPruned) << sCase.fSecondWeight;
        EXPECT_FALSE(pOtherKey->GetNodes()[0]->IsPruned());
        EXPECT_TRUE(pSecond->GetNodes()[0]->m_uiFlags.m_bExtension);
    }
}

TEST_F(CNodeChildrenTest, SeedsFollowTheNodeVersion)
{
    CFakeGenerator* pA = m_cPlant.AddGenerator("A", Root(), 1);
    CFakeGenerator* pB = m_cPlant.AddGenerator("B", Root(), 1);
    m_pRoot->m_uiSeedId = 3;
    m_pRoot->m_nPlacementSeed = 40;
    const int aVersions[] = {7, 8, 9};
    const unsigned int aExpectedA[] = {3, 40, 40};
    const unsigned int aExpectedB[] = {3, 40, 41};
    for (int i = 0; i < 3; ++i)
    {
        m_pRoot->m_nVersion = aVersions[i];
        Place(m_pRoot);
        EXPECT_EQ(pA->m_vSeeds.back(), aExpectedA[i]) << "version " << aVersions[i];
        EXPECT_EQ(pB->m_vSeeds.back(), aExpectedB[i]) << "version " << aVersions[i];
    }
}

TEST_F(CNodeChildrenTest, LaterPassesAndPrunedParentsWait)
{
    CFakeGenerator* pLate = m_cPlant.AddGenerator("Late", Root(), 2);
    pLate->m_nPassIndex = 3;
    m_pRoot->m_uiFlags.m_bChildrenDirty = true;
    for (int nPass = 0; nPass < 3; ++nPass)
    {
        m_pRoot->ComputeChildren(nPass);
        EXPECT_TRUE(m_pRoot->m_uiFlags.m_bChildrenDirty);
        EXPECT_EQ(pLate->m_nFillCalls, 0);
    }
    m_pRoot->Prune(true);
    m_pRoot->ComputeChildren(3);
    EXPECT_EQ(pLate->m_nFillCalls, 0);
    EXPECT_TRUE(m_pRoot->m_uiFlags.m_bChildrenDirty);
    m_pRoot->Prune(false);
    pLate->m_bComputed = true;
    pLate->m_nAcceptedPass = 8;
    m_pRoot->ComputeChildren(3);
    EXPECT_EQ(pLate->GetNodes().size(), 2u);
    EXPECT_EQ(pLate->m_nAcceptedPass, 8);
    EXPECT_FALSE(m_pRoot->m_uiFlags.m_bChildrenDirty);

    // Pass -1 places generators of pass 0 and records -1.
    CFakeGenerator* pEarly = m_cPlant.AddGenerator("Early", Root(), 1);
    m_pRoot->m_uiFlags.m_bChildrenDirty = true;
    m_pRoot->ComputeChildren(-1);
    EXPECT_EQ(pEarly->m_nAcceptedPass, -1);
    EXPECT_EQ(pEarly->GetNodes().size(), 1u);
}

TEST_F(CNodeChildrenTest, HandDrawnGeneratorsKeepSurplusChildren)
{
    CFakeGenerator* pDrawn = m_cPlant.AddGenerator("Drawn", Root(), 3);
    Place(m_pRoot);
    pDrawn->m_bHandDrawn = true;
    pDrawn->m_vSpots.clear();
    for (CNode* pChild : pDrawn->GetNodes())
        pChild->m_uiFlags.m_bFrameDirty = false;
    Place(m_pRoot);
    ASSERT_EQ(pDrawn->GetNodes().size(), 3u);
    for (CNode* pChild : pDrawn->GetNodes())
        EXPECT_TRUE(pChild->m_uiFlags.m_bFrameDirty);
}

TEST_F(CNodeChildrenTest, NewChildrenJoinTheirGeneratorsRun)
{
    CFakeGenerator* pA = m_cPlant.AddGenerator("A", Root(), 1);
    CFakeGenerator* pB = m_cPlant.AddGenerator("B", Root(), 1);
    Place(m_pRoot);
    pA->SetSpotCount(2);
    Place(m_pRoot);
    const std::vector<CNode*> vChildren = m_pRoot->GetNodeChildren();
    ASSERT_EQ(vChildren.size(), 3u);
    EXPECT_EQ(vChildren[0]->GetGenerator(), pA);
    EXPECT_EQ(vChildren[1]->GetGenerator(), pA);
    EXPECT_EQ(vChildren[2]->GetGenerator(), pB);
}

TEST_F(CNodeChildrenTest, MissingTemplateOrModelStopsPlacementWithAMessage)
{
    CFakeGenerator* pBroken = m_cPlant.AddGenerator("Broken", Root(), 3);
    delete pBroken->m_pTemplateNode;
    pBroken->m_pTemplateNode = nullptr;
    Place(m_pRoot);
    EXPECT_TRUE(pBroken->GetNodes().empty());
    EXPECT_EQ(Host().TakeConsole(), "<error>Attempting to create nodes from an invalid generator Broken\n");

    CTestNode cOrphan;
    cOrphan.m_uiFlags.m_bChildrenDirty = true;
    cOrphan.ComputeChildren(0);
    EXPECT_EQ(Host().TakeConsole(), "<error>Failed to find generation information.  Compute halted.\n");
}

TEST_F(CNodeChildrenTest, NodeWithoutLinksLosesItsChildren)
{
    CFakeGenerator* pBranches = m_cPlant.AddGenerator("Branches", Root(), 2);
    Place(m_pRoot);
    ASSERT_EQ(pBranches->GetNodes().size(), 2u);
    m_cPlant.m_cModel.m_vLinks.clear();
    m_pRoot->m_uiFlags.m_bChildrenDirty = true;
    m_pRoot->ComputeChildrenOnly();
    EXPECT_TRUE(pBranches->GetNodes().empty());
    EXPECT_TRUE(m_pRoot->m_uiFlags.m_bChildrenDirty);
    EXPECT_TRUE(m_pRoot->m_uiFlags.m_bHandlesOutdated);
}
} // namespace
