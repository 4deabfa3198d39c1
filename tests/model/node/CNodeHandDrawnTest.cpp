#include "tests/model/EditsTestKinds.h"
#include "tests/model/NodeTestHost.h"

#include "model/generation/SLocation.h"

#include <gtest/gtest.h>

namespace
{

class CNodeHandDrawn : public NodeHostTest
{
protected:
    CNodeHandDrawn()
    {
        m_cParentFixture.m_pNode->m_fLocalSizeScalar = 2.0f;
        Node().SetParent(m_cParentFixture.m_pNode, true);
    }
    ~CNodeHandDrawn() override { Node().SetParent(nullptr, true); }
    CEditsNode& Node() { return *m_cFixture.m_pNode; }
    // A hand-drawn record whose control polygon has n points along X.
    CNode::SHandDrawnData& Polygon(int n)
    {
        Node().SetHandDrawn(true, ZizVec3(), ZizMatrix3(), 1.0f, false);
        CNode::SHandDrawnData& h = *Node().m_pHandDrawn;
        for (int i = 0; i < n; ++i)
            h.m_cControlSpline.m_vPoints.emplace_back(float(i), 0.0f, 0.0f);
        return h;
    }
    SEditsFixture m_cParentFixture, m_cFixture;
};

void ExpectNear(const ZizVec3& a, const ZizVec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

} // namespace

TEST_F(CNodeHandDrawn, DrawingsStartFromTheirFirstPoint)
{
    Node().SetHandDrawnWithPoints({ZizVec3(1, 2, 3)});
    EXPECT_EQ(Node().m_pHandDrawn, nullptr);
    Node().SetHandDrawnWithPoints({ZizVec3(1, 2, 3), ZizVec3(1, 2, 5), ZizVec3(1, 3, 8)});
    ASSERT_NE(Node().m_pHandDrawn, nullptr);
    const CNode::SHandDrawnData& h = *Node().m_pHandDrawn;
    EXPECT_EQ(h.m_vecStartPos, ZizVec3(1, 2, 3));
    EXPECT_TRUE(h.m_bAllowFirstControlPointToMove);
    EXPECT_EQ(h.m_fStartSizeScalar, 2.0f); // the parent's effective size scalar
    EXPECT_EQ(h.m_vHandDrawnPoints.size(), 3u);
    EXPECT_GE(h.m_cControlSpline.m_vPoints.size(), 4u);
    EXPECT_EQ(h.m_vControlPointStyles.size(), h.m_cControlSpline.m_vPoints.size());
    Node().CeaseBeingHandDrawn();
    EXPECT_EQ(Node().m_pHandDrawn, nullptr);
}

TEST_F(CNodeHandDrawn, StubsPointUpUnderTheRootAndStartAtThePointUnderSubdivision)
{
    Node().StubHandDrawn(ZizVec3(4, 4, 4), 1.0f, ZizVec3());
    ASSERT_NE(Node().m_pHandDrawn, nullptr);
    const std::vector<ZizVec3>& v = Node().m_pHandDrawn->m_vHandDrawnPoints;
    ASSERT_EQ(v.size(), 20u);
    ExpectNear(v.front(), ZizVec3(0, 0, 0));
    ExpectNear(v.back(), ZizVec3(0, 0, 6)); // 3 x the start size scalar of 2
    m_cParentFixture.m_pNode->m_bSubDiv = true;
    Node().StubHandDrawn(ZizVec3(4, 4, 4), 1.0f, ZizVec3());
    ExpectNear(Node().m_pHandDrawn->m_vHandDrawnPoints.front(), ZizVec3(4, 4, 4));
}

TEST_F(CNodeHandDrawn, ControlPointDeletionMarksAPointWithItsHandles)
{
    Polygon(4);
    Node().AccumulateControlPointsForDeletion(0);
    EXPECT_EQ(Host().TakeConsole(),
              "<warning> The last two control points cannot be deleted (delete the node instead).\n");
    Node().CeaseBeingHandDrawn();
    CNode::SHandDrawnData& h = Polygon(7);
    struct SCase
    {
        int m_nIndex, m_nFirst;
    };
    for (const SCase& c : {SCase{0, 0}, SCase{6, 4}, SCase{3, 2}})
    {
        h.m_vbMarkedForDeletion.clear();
        Node().AccumulateControlPointsForDeletion(c.m_nIndex);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(h.m_vbMarkedForDeletion[i], i >= c.m_nFirst && i < c.m_nFirst + 3) << c.m_nIndex << " " << i;
    }
    Node().AccumulateControlPointsForDeletion(99); // not a control point: nothing more marked
    Node().DeleteAccumulatedControlPoints();
    ASSERT_EQ(h.m_cControlSpline.m_vPoints.size(), 4u);
    EXPECT_EQ(h.m_cControlSpline.m_vPoints[2], ZizVec3(5, 0, 0));
}

TEST_F(CNodeHandDrawn, InsertedControlPointsSitBetweenOrBeyond)
{
    CNode::SHandDrawnData& h = Polygon(4);
    Node().AddControlPointAfter(0);
    ASSERT_EQ(h.m_cControlSpline.m_vPoints.size(), 7u);
    ExpectNear(h.m_cControlSpline.m_vPoints[2], ZizVec3(1.2f, 0, 0));
    ExpectNear(h.m_cControlSpline.m_vPoints[3], ZizVec3(1.5f, 0, 0));
    ExpectNear(h.m_cControlSpline.m_vPoints[4], ZizVec3(1.8f, 0, 0));
    EXPECT_EQ(h.m_vControlPointOffsets.size(), 7u);
    Node().AddControlPointAfter(6); // the last point: three more beyond it
    ASSERT_EQ(h.m_cControlSpline.m_vPoints.size(), 10u);
    // Beyond the last point (3) away from point 3 (1.5): 3 + 1.5 x 1.6.
    ExpectNear(h.m_cControlSpline.m_vPoints[9], ZizVec3(5.4f, 0, 0));
    Node().AddControlPointAfter(8); // neither inside nor the last point: refused
    Node().AddControlPointAfter(-1);
    EXPECT_EQ(h.m_cControlSpline.m_vPoints.size(), 10u);
    // Offsets and styles reach existing control points only.
    Node().RecordControlPointOffset(42, ZizVec3(1, 1, 1));
    Node().RecordControlPointStyle(-3, CPointSpline::POINT_STYLE_LINEAR);
    // Offsets are kept in start-size units: the node scalar 1 over the start scalar 2, inverted.
    Node().RecordControlPointOffset(2, ZizVec3(0, 4, 0));
    EXPECT_EQ(h.m_vControlPointOffsets.size(), 10u);
    ExpectNear(h.m_vControlPointOffsets[2], ZizVec3(0, 8, 0));
}

TEST_F(CNodeHandDrawn, ResetBringsTheAngleIntoTheUnitRange)
{
    Polygon(4);
    for (auto [fAngle, fExpected] : {std::pair(2.5f, 0.5f), std::pair(1.0f, 1.0f), std::pair(-0.25f, 0.75f)})
    {
        Node().m_fAngleStartPercent = fAngle;
        Node().ResetHandDrawn();
        EXPECT_FLOAT_EQ(Node().m_fAngleStartPercent, fExpected);
    }
    EXPECT_TRUE(Node().m_pHandDrawn->m_cControlSpline.m_vPoints.empty());
}

TEST_F(CNodeHandDrawn, TrimsShrinkExpandAndFinish)
{
    Node().m_bBranch = true;
    Node().m_pGenerator->SetLevel(1);
    // A shrink longer than the node changes nothing and marks nothing, but is an undo step.
    Node().m_uiFlags.m_bFrameDirty = false;
    Node().SetTrim(5.0f, TRIM_SHRINK, -1.0f, 0);
    EXPECT_FALSE(Node().m_uiFlags.m_bFrameDirty);
    ASSERT_EQ(Host().m_vUndoCalls.size(), 1u);
    EXPECT_EQ(Host().m_vUndoCalls[0].m_strDescription, "trim");
    Node().SetTrim(0.0f, TRIM_EXPAND, 1.2f, 0);
    Node().SetTrim(0.0f, TRIM_EXPAND, 1.4f, 0);
    EXPECT_FLOAT_EQ(Node().m_pFreeHand->m_fPendingLengthScale, 1.3f);
    Node().FinishTrim(0);
    EXPECT_FLOAT_EQ(Node().m_pFreeHand->m_fLengthScale, 1.3f);
    EXPECT_EQ(Node().m_pFreeHand->m_fPendingLengthScale, -1.0f);
    Node().SetTrim(0.25f, TRIM_CUT, -1.0f, 0);
    EXPECT_EQ(Node().m_pFreeHand->m_fDistanceAlongSampledSpine, 0.25f);
    Node().Untrim(false);
    EXPECT_EQ(Node().m_pFreeHand->m_eTrimStyle, TRIM_UNTRIM);
    EXPECT_EQ(Node().m_pFreeHand->m_fLengthScale, 1.0f);
}

TEST_F(CNodeHandDrawn, BendIndexIsLimitedAndClearingKeepsIt)
{
    Node().EnsureFreehand();
    Node().m_pFreeHand->m_vBends.resize(3);
    Node().m_pFreeHand->m_vBends[2].m_fCurvature = 5.0f;
    Node().SetBendIndex(7);
    EXPECT_EQ(Node().GetBendIndex(), 3);
    ASSERT_NE(Node().m_pFreeHand->GetCurrentBend(), nullptr);
    EXPECT_EQ(Node().m_pFreeHand->GetCurrentBend()->m_fCurvature, 5.0f);
    Node().ClearBends();
    EXPECT_EQ(Node().GetBendIndex(), 3);
    EXPECT_EQ(Node().m_pFreeHand->GetCurrentBend(), nullptr);
    Node().SetBendIndex(-4);
    EXPECT_EQ(Node().GetBendIndex(), 0);
}

TEST_F(CNodeHandDrawn, ClickPlacesBecomeSpots)
{
    Node().AddClickPlace(0.5f, 0.25f, 3);
    Node().AddClickPlace(12u, 0.1f, 0.2f, 4);
    EXPECT_EQ(Node().m_pGenerator->m_nLastClickPlaceId, 4);
    SLocations vSpots;
    Node().AppendClickPlaces(vSpots, Node().m_pGenerator, 0.25f, 0.75f, -1);
    ASSERT_EQ(vSpots.size(), 2u);
    EXPECT_EQ(vSpots[0].m_fAbsoluteStartPercent, 0.5f);
    EXPECT_EQ(vSpots[0].m_fRelativeStartPercent, 0.5f);
    EXPECT_EQ(vSpots[0].m_fAngleStartPercent, 0.25f);
    EXPECT_EQ(vSpots[0].m_fClickAbsolutePercent, 0.3f);
    EXPECT_FALSE(vSpots[0].Is(SLocation::ClickAnchored));
    EXPECT_EQ(vSpots[1].m_nClickAnchorIndex, 12);
    EXPECT_TRUE(vSpots[1].Is(SLocation::ClickAnchored));
    SLocations vOnly;
    Node().AppendClickPlaces(vOnly, Node().m_pGenerator, 0.5f, 0.5f, 3);
    ASSERT_EQ(vOnly.size(), 1u);
    EXPECT_EQ(vOnly[0].m_fRelativeStartPercent, 0.0f);
    Node().ClearClickPlaces();
    EXPECT_TRUE(Node().m_pFreeHand->m_vClicks.empty());
}
