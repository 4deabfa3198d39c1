#include "generators/branch/CBranchNode.h"
#include "tests/generators/branch/BranchSpineFixture.h"
#include "tests/generators/branch/BranchTestPlant.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

TEST(BranchMeasures, AccurateLinesCoverTheVerticesBetweenTheFractions)
{
    CBranchTestPlant cPlant(1);
    cPlant.StraightTrunk(10.0f, 11);
    cPlant.Compute();
    CBranchNode* pTrunk = cPlant.Nodes(1)[0];
    struct SCase
    {
        float fFrom;
        float fTo;
        size_t nPoints;
    };
    for (const SCase& c : {SCase{0.0f, 1.0f, 20}, SCase{0.5f, 0.5f, 0}, SCase{0.0f, 0.04f, 0}, SCase{0.2f, 0.5f, 6}})
    {
        std::vector<ZizVec3> vPoints = {ZizVec3(9, 9, 9)};
        pTrunk->GetAccurateLines(c.fFrom, c.fTo, vPoints);
        ASSERT_EQ(vPoints.size(), 1 + c.nPoints) << c.fFrom << " " << c.fTo;
        EXPECT_TRUE(vPoints[0] == ZizVec3(9, 9, 9));
        for (size_t i = 1; i + 1 < vPoints.size(); i += 2)
            EXPECT_NEAR(vPoints[i + 1].z - vPoints[i].z, 1.0f, 1e-5f);
    }
}

TEST(BranchMeasures, TheCollisionCapsuleEndsAtTheLimitAndIsTwiceTheLargestRadius)
{
    CBranchTestPlant cPlant(1);
    cPlant.StraightTrunk(10.0f, 11);
    cPlant.Compute();
    // The test root computes no frame of its own; a capsule is asked only of visible branches.
    cPlant.m_pRoot->m_uiFlags.m_bValidPosition = true;
    CBranchNode* pTrunk = cPlant.Nodes(1)[0];
    const std::vector<CSpineVertex>& vSamples = pTrunk->m_sLod.m_vSpineSamples;
    ASSERT_GE(vSamples.size(), 2u);
    float fLargest = 0.0f;
    for (const CSpineVertex& v : vSamples)
        fLargest = std::max(fLargest, v.GetRadius());
    ZizVec3 vecBase;
    ZizVec3 vecTip;
    float fRadius = -1.0f;
    bool bFlag = false;
    ASSERT_TRUE(pTrunk->GetCollisionInfo(vecBase, fRadius, bFlag, vecTip, 1.0f));
    EXPECT_TRUE(bFlag);
    EXPECT_TRUE(vecBase == vSamples.front().m_vecPosition);
    EXPECT_TRUE(vecTip == vSamples.back().m_vecPosition);
    EXPECT_FLOAT_EQ(fRadius, 2.0f * fLargest);
    ASSERT_TRUE(pTrunk->GetCollisionInfo(vecBase, fRadius, bFlag, vecTip, 0.5f));
    EXPECT_NEAR(vecTip.z, 5.0f, 0.6f);
    EXPECT_LE(vecTip.z, 5.0f + 1e-4f);
    EXPECT_FALSE(pTrunk->GetCollisionInfo(vecBase, fRadius, bFlag, vecTip, -0.1f));
    EXPECT_FLOAT_EQ(fRadius, 0.0f);
    pTrunk->m_sLod.m_bHidden = true;
    EXPECT_FALSE(pTrunk->GetCollisionInfo(vecBase, fRadius, bFlag, vecTip, 1.0f));
}

TEST(BranchMeasures, SmallAnswersFollowTheSkinTypeAndTheParent)
{
    CBranchTestPlant cPlant(2);
    cPlant.StraightTrunk(20.0f, 9);
    cPlant.Set(2, "Spine:Orientation:Start angle", 0.5f);
    cPlant.Set(2, "Skin:Radius:Length kill ratio", 0.0f);
    cPlant.Compute();
    CBranchNode* pTrunk = cPlant.Nodes(1)[0];
    ASSERT_FALSE(cPlant.Nodes(2).empty());
    CBranchNode* pChild = cPlant.Nodes(2)[0];
    ZizVec3 a;
    ZizVec3 b;
    int n = 0;
    pTrunk->GetAlignVectors(a, b, n);
    EXPECT_TRUE(a == ZizVec3::kUnitZ && b == ZizVec3::kUnitY && n == 2);
    pChild->GetAlignVectors(a, b, n);
    EXPECT_TRUE(a == ZizVec3::kUnitY && b == ZizVec3::kUnitZ && n == 2);

    EXPECT_EQ(pChild->GetWeldParent(), pChild);
    EXPECT_FLOAT_EQ(pChild->GetSizeHint(), pChild->m_fRadius);
    cPlant.Set(2, "Skin:Type", 3.0f);
    cPlant.Generator(2)->ComputeNewValuesForGeneratedNode(
        pChild, static_cast<unsigned int>(CBranchNode::m_mapPropertyRecIndices.at("Skin:Type")));
    EXPECT_EQ(pChild->GetWeldParent(), pTrunk);
    EXPECT_FLOAT_EQ(pChild->GetSizeHint(), pTrunk->m_fRadius);

    pChild->m_sLod.m_cSkin.Clear();
    EXPECT_EQ(pChild->InheritRandom(), 0.0f);
}

TEST(BranchMeasures, TheAverageSizeAddsAShareOfASingleParentGenerator)
{
    CBranchTestPlant cPlant(2);
    cPlant.Set(1, "Spine:Length:Absolute", 30.0f);
    cPlant.Set(1, "Spine:Length:+ % of parent", 0.0f);
    cPlant.Set(2, "Spine:Length:Absolute", 2.0f);
    cPlant.Set(2, "Spine:Length:+ % of parent", 0.5f);
    CGenerator* pChildren = cPlant.Generator(2);
    const auto Average = [&cPlant](int nLevel)
    {
        CGenerator* pGenerator = cPlant.Generator(nLevel);
        return pGenerator->m_pTemplateNode->GetAverageSize(pGenerator, pGenerator->GetDerivedProperties());
    };
    // The trunk's parent is the root generator, whose average is its own business.
    EXPECT_FLOAT_EQ(Average(2), 2.0f + 0.5f * Average(1));
    cPlant.Set(2, "Spine:Length:+ % of parent", -0.5f);
    EXPECT_FLOAT_EQ(Average(2), 2.0f);
    // A second parent generator leaves only the absolute length.
    cPlant.Set(2, "Spine:Length:+ % of parent", 0.5f);
    CLink cSecond(&cPlant.m_cModel);
    cSecond.SetSourceGenerator(cPlant.Generator(0));
    cSecond.SetTargetGenerator(pChildren);
    cPlant.m_cModel.m_vLinks.push_back(&cSecond);
    EXPECT_FLOAT_EQ(Average(2), 2.0f);
    cPlant.m_cModel.m_vLinks.pop_back();
}

TEST(BranchMeasures, AnAnchorMustPassEveryPlacementMaskOfTheAskingGenerator)
{
    CBranchTestPlant cPlant(1);
    cPlant.StraightTrunk(10.0f, 5);
    cPlant.Compute();
    CBranchNode* pTrunk = cPlant.Nodes(1)[0];
    CGenerator* pGenerator = cPlant.Generator(1);
    ZizVec3 vecPosition;
    ZizMatrix3 matFrame;
    ZizMatrix3 matSecond;
    float fLength = 0.0f;
    float fLimit = 0.0f;
    const auto Anchor = [&]()
    {
        return pTrunk->ComputeAnchorPoint(0.5f, 0.0f, 0, vecPosition, matFrame, matSecond, fLength, fLimit, nullptr, 0,
                                          pGenerator, false);
    };
    EXPECT_TRUE(Anchor());
    // The weld hints learn the segment the anchor fell on: on a straight trunk of 10 the lower
    // sample's length and the distance from it add up to 6 at the fraction 0.6.
    CNode::SWeldHints sHints;
    ASSERT_TRUE(pTrunk->ComputeAnchorPoint(0.6f, 0.0f, 0, vecPosition, matFrame, matSecond, fLength, fLimit, &sHints, 0,
                                           nullptr, false));
    const std::vector<CSpineVertex>& vSamples = pTrunk->m_sLod.m_vSpineSamples;
    ASSERT_LT(static_cast<size_t>(sHints.m_nLowerIndex) + 1, vSamples.size());
    const CSpineVertex& cLower = vSamples[static_cast<size_t>(sHints.m_nLowerIndex)];
    EXPECT_LE(cLower.GetPercent(), 0.6f);
    EXPECT_GE(vSamples[static_cast<size_t>(sHints.m_nLowerIndex) + 1].GetPercent(), 0.6f - 1e-6f);
    EXPECT_NEAR(cLower.GetLength() + sHints.m_fDistanceFromLower, 6.0f, 1e-3f);
    CAssets& cAssets = *cPlant.m_cModel.GetAssets();
    CAssets::SMask& sMask = cAssets.m_vMasks[static_cast<size_t>(cAssets.MakeNewMask("Unknown kind", -1))];
    // A mask of a kind that has no test fails the spot, unless the mask is inverted.
    sMask.m_nType = 7;
    ZizProperty* pChoice = pGenerator->m_pMasks->AddPropertyGroup();
    pChoice->SetAsInt(sMask.m_nId);
    ASSERT_EQ(cAssets.GetMask(static_cast<unsigned int>(sMask.m_nId)), &sMask);
    EXPECT_FALSE(Anchor());
    EXPECT_NEAR(vecPosition.z, 5.0f, 1e-5f); // the outputs stay written
    sMask.m_bExclusive = true;
    EXPECT_TRUE(Anchor());
    // Without a generator no mask is asked.
    sMask.m_bExclusive = false;
    EXPECT_TRUE(pTrunk->ComputeAnchorPoint(0.5f, 0.0f, 0, vecPosition, matFrame, matSecond, fLength, fLimit, nullptr, 0,
                                           nullptr, false));
}

namespace
{
using BranchSkew = SBranchSpineFixture;
} // namespace

TEST_F(BranchSkew, SkewIsTheLargestRadiusAndTheCorrectionIsTakenAtTheTip)
{
    SetFixed("UV Mapping:V:Skew correction", 0.5f);
    FlatProfile("UV Mapping:V:Skew correction", 0.4f);
    LaySpine({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    m_cNode.m_fRadius = 0.75f;
    m_cNode.m_bFullRadiusAtStepStart = true;
    m_cNode.ComputeRadiusForSpine(m_cNode.m_sLod);
    float fSkew = -1.0f;
    float fCorrection = -1.0f;
    m_cNode.GetSkewInfo(fSkew, fCorrection);
    EXPECT_FLOAT_EQ(fSkew, 0.75f);
    EXPECT_NEAR(fCorrection, 0.2f, 1e-5f);
    // The tip of a rising profile is its full value.
    RampProfile("UV Mapping:V:Skew correction");
    m_cNode.GetSkewInfo(fSkew, fCorrection);
    EXPECT_NEAR(fCorrection, 0.5f, 1e-5f);
}

TEST_F(BranchSkew, AnExtensionAnswersWithItsParentsSkewOrLeavesTheOutputsAlone)
{
    m_cNode.m_uiFlags.m_bExtension = true;
    float fSkew = -1.0f;
    float fCorrection = -1.0f;
    m_cNode.GetSkewInfo(fSkew, fCorrection);
    EXPECT_EQ(fSkew, -1.0f);
    EXPECT_EQ(fCorrection, -1.0f);

    CBranchNode cParent;
    cParent.SetGenerator(&m_cGenerator);
    for (unsigned int i = 0; i < CBranchNode::c_nNumPropertyRecs; ++i)
        m_cGenerator.ComputeNewValuesForGeneratedNode(&cParent, i);
    SetFixed("UV Mapping:V:Skew correction", 0.5f);
    FlatProfile("UV Mapping:V:Skew correction", 1.0f);
    m_cGenerator.ComputeNewValuesForGeneratedNode(&cParent, Record("UV Mapping:V:Skew correction"));
    cParent.m_fLargestRadius = 2.5f;
    cParent.AddChild(&m_cNode, true);
    m_cNode.m_fLargestRadius = 0.1f;
    m_cNode.GetSkewInfo(fSkew, fCorrection);
    EXPECT_FLOAT_EQ(fSkew, 2.5f);
    EXPECT_NEAR(fCorrection, 0.5f, 1e-5f);
    cParent.RemoveChild(&m_cNode, true);
}
