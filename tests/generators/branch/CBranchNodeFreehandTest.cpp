#include "model/node/CNodeRecords.h"
#include "tests/generators/branch/BranchSpineFixture.h"

#include <cmath>

namespace
{

struct SFreehandFixture : SBranchSpineFixture
{
    SFreehandFixture()
    {
        m_cNode.m_uiFlags.m_bValidPosition = true;
        std::vector<ZizVec3> vPoints;
        for (int i = 0; i <= 10; ++i)
            vPoints.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
        LaySpine(vPoints);
        // Frames along +X: the tangent is the frame's Z axis.
        for (CSpineVertex& v : m_cNode.m_vSpine)
            v.m_matFrame = ZizMatrix3(ZizVec3(0, 1, 0), ZizVec3(0, 0, 1), ZizVec3(1, 0, 0), true);
        m_vStraight = m_cNode.m_vSpine;
    }

    void Replay()
    {
        m_cNode.m_vSpine = m_vStraight;
        m_cNode.FreeHandBendSpine();
    }

    float Segment(size_t i) const
    {
        return m_cNode.m_vSpine[i].m_vecPosition.DistanceTo(m_cNode.m_vSpine[i - 1].m_vecPosition);
    }

    std::vector<CSpineVertex> m_vStraight;
};

} // namespace

TEST_F(SFreehandFixture, APlainBendKeepsEverySegmentLengthAndMovesTheTipTowardTheDrag)
{
    for (float fCurvature : {0.0f, 0.5f, 1.0f})
    {
        delete m_cNode.m_pFreeHand;
        m_cNode.m_pFreeHand = nullptr;
        m_cNode.m_vSpine = m_vStraight;
        m_cNode.FreeHandBend(0.2f, 1.0f, ZizVec3(10, 0, 0), ZizVec3(10, 4, 0), true, fCurvature, false);
        ASSERT_NE(m_cNode.m_pFreeHand, nullptr);
        ASSERT_EQ(m_cNode.m_pFreeHand->m_vBends.size(), 1u);
        Replay();
        for (size_t i = 1; i < m_cNode.m_vSpine.size(); ++i)
            EXPECT_NEAR(Segment(i), 1.0f, 1e-5f) << fCurvature << " " << i;
        // Up to the pivot nothing moves; beyond it the branch swings toward +Y in its plane.
        for (size_t i = 0; i <= 2; ++i)
            EXPECT_EQ(m_cNode.m_vSpine[i].m_vecPosition, m_vStraight[i].m_vecPosition);
        EXPECT_GT(m_cNode.m_vSpine.back().m_vecPosition.y, 1.0f) << fCurvature;
        EXPECT_NEAR(m_cNode.m_vSpine.back().m_vecPosition.z, 0.0f, 1e-5f);
        // Frames follow the bent polyline.
        for (size_t i = 3; i + 1 < m_cNode.m_vSpine.size(); ++i)
        {
            const ZizVec3 d = m_cNode.m_vSpine[i].m_vecPosition - m_cNode.m_vSpine[i - 1].m_vecPosition;
            EXPECT_GT(m_cNode.m_vSpine[i].m_matFrame.GetAxis(2).Dot(d.Normalized()), 0.9999f) << i;
        }
    }
}

TEST_F(SFreehandFixture, AShiftBendStretchesAndRespacesEvenlyAndKeepsRespacingForLaterBends)
{
    m_cNode.FreeHandBend(0.0f, 1.0f, ZizVec3(10, 0, 0), ZizVec3(14, 3, 0), true, 0.0f, true);
    m_cNode.FreeHandBend(0.5f, 0.8f, ZizVec3(8, 0, 0), ZizVec3(8, 0, 1), true, 0.0f, false);
    ASSERT_EQ(m_cNode.m_pFreeHand->m_vBends.size(), 2u);
    Replay();
    const float fFirst = Segment(1);
    EXPECT_GT(fFirst * 10.0f, 10.5f);
    for (size_t i = 2; i < m_cNode.m_vSpine.size(); ++i)
        EXPECT_NEAR(Segment(i), fFirst, 1e-3f) << i;
    EXPECT_NEAR(m_cNode.m_fSpineLength, fFirst * 10.0f, 1e-3f);
}

TEST_F(SFreehandFixture, UndoneBendsAreNotReplayedAndANewEditDropsThem)
{
    m_cNode.FreeHandBend(0.0f, 1.0f, ZizVec3(10, 0, 0), ZizVec3(10, 4, 0), true, 0.0f, false);
    m_cNode.m_pFreeHand->m_nCurrentBendIndex = 0;
    Replay();
    for (size_t i = 0; i < m_cNode.m_vSpine.size(); ++i)
        EXPECT_EQ(m_cNode.m_vSpine[i].m_vecPosition, m_vStraight[i].m_vecPosition);
    m_cNode.FreeHandTwist(0.0f, 1.0f, 30.0f, true, 0.0f);
    ASSERT_EQ(m_cNode.m_pFreeHand->m_vBends.size(), 1u);
    EXPECT_TRUE(m_cNode.m_pFreeHand->m_vBends[0].m_bTwist);
    // A pivot on the last segment adds nothing.
    m_cNode.FreeHandBend(1.0f, 1.0f, ZizVec3(10, 0, 0), ZizVec3(10, 4, 0), true, 0.0f, false);
    EXPECT_EQ(m_cNode.m_pFreeHand->m_vBends.size(), 1u);
}

TEST_F(SFreehandFixture, ATwistOfATwoVertexSpineRollsOnlyItsTip)
{
    LaySpine({ZizVec3(0, 0, 0), ZizVec3(0, 0, 1)});
    m_cNode.FreeHandTwist(0.0f, 1.0f, 90.0f, true, 0.0f);
    m_cNode.FreeHandBendSpine();
    EXPECT_EQ(m_cNode.m_vSpine[0].m_matFrame, ZizMatrix3(true));
    const ZizVec3 x = m_cNode.m_vSpine[1].m_matFrame.GetAxis(0);
    EXPECT_NEAR(std::fabs(x.y), 1.0f, 1e-6f);
    EXPECT_NEAR(x.x, 0.0f, 1e-6f);
}
