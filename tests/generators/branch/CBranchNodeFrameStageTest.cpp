#include "generators/branch/CBranchNode.h"
#include "tests/generators/branch/BranchSpineFixture.h"
#include "tests/generators/branch/BranchTestPlant.h"
#include "ui/timeline/STimelineData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(BranchFrameStage, TheGrowthRecordKeepsTheFullSpineOnlyWhileTheTimelineGrows)
{
    CBranchTestPlant cPlant(2);
    cPlant.StraightTrunk(20.0f, 9);
    cPlant.Set(2, "Spine:Orientation:Start angle", 0.5f);
    cPlant.Set(2, "Skin:Radius:Length kill ratio", 0.0f);
    cPlant.m_cModel.m_sTimelineData.m_bGrowth = true;
    cPlant.Compute();
    ASSERT_FALSE(cPlant.Nodes(2).empty());
    for (CBranchNode* pNode : cPlant.Nodes(2))
    {
        if (!pNode->m_uiFlags.m_bValidPosition)
            continue;
        const CBranchNode::SGrowthCache* pCache = pNode->m_pGrowthCache;
        ASSERT_NE(pCache, nullptr);
        ASSERT_EQ(pCache->m_vSpine.size(), pNode->m_vSpine.size());
        EXPECT_TRUE(pCache->m_vSpine.back().m_vecPosition == pNode->m_vSpine.back().m_vecPosition);
        EXPECT_TRUE(pCache->m_vecStoredBase == pNode->m_vecStartPos);
        EXPECT_FLOAT_EQ(pCache->m_fAnchorFraction, pNode->GetAdjustedPosition());
        EXPECT_TRUE(pCache->m_matStoredAnchor == pNode->m_matStart);
        // The correction turns the anchor's Z axis onto the initial direction, a quarter turn here.
        const ZizVec3 vecInitial = pCache->m_matInitial * ZizVec3::kUnitZ;
        const ZizVec3 vecCorrected = pCache->m_matCorrection * (pNode->m_matStart * ZizVec3::kUnitZ);
        EXPECT_NEAR(vecCorrected.AngleTo(vecInitial), 0.0f, 0.05f);
        EXPECT_NEAR((pNode->m_matStart * ZizVec3::kUnitZ).AngleTo(vecInitial), 90.0f, 0.05f);
    }
    cPlant.m_cModel.m_sTimelineData.m_bGrowth = false;
    for (int nLevel = 1; nLevel <= 2; ++nLevel)
        for (CBranchNode* pNode : cPlant.Nodes(nLevel))
        {
            pNode->ComputeFrame();
            EXPECT_EQ(pNode->m_pGrowthCache, nullptr);
        }
}

TEST(BranchFrameStage, MatchingOneVTileMakesTheBranchOneTileAroundLong)
{
    struct SCase
    {
        float fVScale;
        float fAnchor; // 0 "Start", 1 "End"
        float fLength;
    };
    const float fRadius = 0.5f;
    const float fTurn = 6.2831854820251465f * fRadius;
    for (const SCase& c : {SCase{1.0f, 0.0f, fTurn}, SCase{2.0f, 0.0f, fTurn / 2.0f}, SCase{0.0f, 0.0f, fTurn},
                           SCase{2.0f, 1.0f, fTurn / 2.0f}})
    {
        CBranchTestPlant cPlant(1);
        cPlant.StraightTrunk(30.0f, 5);
        cPlant.Set(1, "Skin:Radius:Absolute", fRadius);
        cPlant.Set(1, "Skin:Radius:+ % of parent", 0.0f);
        cPlant.Set(1, "Skin:Radius:Length kill ratio", 0.0f);
        cPlant.Set(1, "Spine:Length:Match one v tile", 1.0f);
        cPlant.Set(1, "UV Mapping:V:Scale", c.fVScale);
        cPlant.Set(1, "UV Mapping:V:Anchor", c.fAnchor);
        cPlant.Compute();
        CBranchNode* pTrunk = cPlant.Nodes(1)[0];
        ASSERT_TRUE(pTrunk->m_uiFlags.m_bValidPosition) << c.fVScale << " " << c.fAnchor;
        EXPECT_NEAR(pTrunk->GetSize(), c.fLength, 1e-5f) << c.fVScale << " " << c.fAnchor;
        EXPECT_NEAR(pTrunk->m_vSpine.back().m_vecPosition.z, c.fLength, 1e-4f);
    }
}

namespace
{

// Sets a generator's value and hands it to the nodes it has made.
void SetOnNodes(CBranchTestPlant& cPlant, int nLevel, const std::string& strName, float fValue)
{
    cPlant.Set(nLevel, strName, fValue);
    const auto uiRecord = static_cast<unsigned int>(CBranchNode::m_mapPropertyRecIndices.at(strName));
    for (CBranchNode* pNode : cPlant.Nodes(nLevel))
        cPlant.Generator(nLevel)->ComputeNewValuesForGeneratedNode(pNode, uiRecord);
}

} // namespace

TEST(BranchFrameStage, ASubdivisionBranchTakesNoWeldAndFailsOnAParentThatGivesNoQuads)
{
    CBranchTestPlant cPlant(2);
    cPlant.StraightTrunk(20.0f, 9);
    cPlant.Set(2, "Spine:Orientation:Start angle", 0.5f);
    for (int nLevel = 1; nLevel <= 2; ++nLevel)
    {
        cPlant.Set(nLevel, "Skin:Welding:Enabled", 1.0f);
        cPlant.Set(nLevel, "Skin:Radius:Length kill ratio", 0.0f);
    }
    cPlant.Compute();
    ASSERT_FALSE(cPlant.Nodes(2).empty());
    // Subdivision nodes compute in a pass of their own; their frames are asked for directly.
    for (int nLevel = 1; nLevel <= 2; ++nLevel)
        SetOnNodes(cPlant, nLevel, "Skin:Type", 1.0f);
    CBranchNode* pTrunk = cPlant.Nodes(1)[0];
    pTrunk->ComputeFrame();
    // The root is no subdivision node: the trunk starts where it is placed.
    ASSERT_TRUE(pTrunk->m_uiFlags.m_bValidPosition);
    EXPECT_TRUE(pTrunk->m_bSubDiv);
    EXPECT_FALSE(pTrunk->m_bWelded);
    ASSERT_NE(pTrunk->m_pSubDData, nullptr);
    EXPECT_TRUE(pTrunk->m_pSubDData->m_vecStart == pTrunk->m_vecStartPos);
    EXPECT_FALSE(pTrunk->m_pSubDData->m_bLoser);
    // The plant has no cage, so the trunk hands out no quads and its subdivision children cannot attach.
    for (CBranchNode* pChild : cPlant.Nodes(2))
    {
        pChild->ComputeFrame();
        EXPECT_FALSE(pChild->m_uiFlags.m_bValidPosition);
        ASSERT_NE(pChild->m_pSubDData, nullptr);
        EXPECT_TRUE(pChild->m_pSubDData->m_bLoser);
    }
}

TEST(BranchFrameStage, AGrowingTrunkIsCutFromTheFullSpineTheFrameStageKept)
{
    CBranchTestPlant cPlant(1);
    cPlant.StraightTrunk(10.0f, 11);
    cPlant.m_cModel.m_sTimelineData.m_bGrowth = true;
    cPlant.Compute();
    CBranchNode* pTrunk = cPlant.Nodes(1)[0];
    ASSERT_NE(pTrunk->m_pGrowthCache, nullptr);
    EXPECT_TRUE(pTrunk->m_pGrowthCache->m_bFullSpineValid);
    const float fRadius = pTrunk->m_fRadius;
    STimelineData& sTimeline = cPlant.m_cModel.m_sTimelineData;
    sTimeline.m_fBranchRate = 0.1f;
    // Long after the trunk has grown it is whole again.
    sTimeline.m_uiCurrentFrame = 100000;
    pTrunk->ComputeForGrowth();
    EXPECT_FALSE(pTrunk->m_uiFlags.m_bHiddenByGrowth);
    ASSERT_FALSE(pTrunk->m_vSpine.empty());
    EXPECT_NEAR(pTrunk->m_vSpine.back().m_vecPosition.z, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(pTrunk->m_fRadius, fRadius);
    EXPECT_FALSE(pTrunk->m_bGrowing);
    // A frame compute that leaves the node invalid leaves no full spine to grow from.
    pTrunk->m_uiFlags.m_bValidPosition = false;
    pTrunk->ComputeSkin();
    EXPECT_FALSE(pTrunk->m_pGrowthCache->m_bFullSpineValid);
}

namespace
{
using BranchFrameFlags = SBranchSpineFixture;
} // namespace

TEST_F(BranchFrameFlags, AnExtensionOfTheBottomSpotIsReversedBeforeItLooksForItsParent)
{
    // Without a parent to continue, the frame stage stops after marking the spot.
    m_cNode.m_uiFlags.m_bExtension = true;
    struct SCase
    {
        int nSpot;
        bool bBefore;
        bool bReversed;
    };
    for (const SCase& c :
         {SCase{-5, false, true}, SCase{0, true, false}, SCase{-1, true, false}, SCase{1, false, false}})
    {
        m_cNode.m_nExtensionKey = static_cast<int16_t>(c.nSpot);
        m_cNode.m_uiFlags.m_bChainedExtension = c.bBefore;
        m_cNode.ComputeFrame();
        EXPECT_EQ(static_cast<bool>(m_cNode.m_uiFlags.m_bChainedExtension), c.bReversed) << c.nSpot;
        EXPECT_FALSE(m_cNode.m_uiFlags.m_bValidPosition);
    }
}

TEST_F(BranchFrameFlags, AFrameComputeLiftsTheGrowthHidingAndTheFullSpineGate)
{
    m_cNode.m_uiFlags.m_bHiddenByGrowth = true;
    m_cNode.ComputeFrame();
    EXPECT_FALSE(m_cNode.m_uiFlags.m_bHiddenByGrowth);
    // A decorator returns at once, yet its growth hiding is lifted too.
    SetBool("Decorator:Enabled", true);
    m_cNode.m_uiFlags.m_bHiddenByGrowth = true;
    m_cNode.ComputeFrame();
    EXPECT_FALSE(m_cNode.m_uiFlags.m_bHiddenByGrowth);
}
