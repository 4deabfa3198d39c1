#include "tests/generators/branch/BranchSpineFixture.h"

namespace
{

struct SDrawQueries : SBranchSpineFixture
{
    // A spine of n samples up the z axis, one unit apart; sample i's frame is turned i·10° about X.
    void Spine(size_t n)
    {
        std::vector<ZizVec3> vPoints;
        for (size_t i = 0; i < n; ++i)
            vPoints.emplace_back(0.0f, 0.0f, static_cast<float>(i));
        LaySpine(vPoints);
        for (size_t i = 0; i < n; ++i)
            m_cNode.m_sLod.m_vSpineSamples[i].m_matFrame.RotateX(10.0f * static_cast<float>(i));
    }
};

} // namespace

TEST_F(SDrawQueries, DebugMarksCoverTheSpineUpToTheStepReached)
{
    Spine(10);
    struct SCase
    {
        int m_nStep;
        size_t m_nMarks;
    };
    for (const SCase& c : {SCase{2, 1}, SCase{-1, 9}, SCase{0, 0}, SCase{1, 0}, SCase{6, 5}})
    {
        m_cModel.m_vDebugMarks.clear();
        m_cNode.AddAccurateSpineAsDebugMarks(c.m_nStep);
        EXPECT_EQ(m_cModel.m_vDebugMarks.size(), c.m_nMarks) << c.m_nStep;
    }
    EXPECT_FLOAT_EQ(m_cModel.m_vDebugMarks.front().m_vecColor.w, 0.8f);
}

TEST_F(SDrawQueries, TheDebugIndexIsTheNearestSampleAndTheLowerOnATie)
{
    EXPECT_EQ(m_cNode.GetIndexForDebug(ZizVec3(0.0f, 0.0f, 3.0f)), 0);
    Spine(5);
    EXPECT_EQ(m_cNode.GetIndexForDebug(ZizVec3(0.2f, 0.0f, 2.9f)), 3);
    EXPECT_EQ(m_cNode.GetIndexForDebug(ZizVec3(0.0f, 0.0f, 1.5f)), 1);
    EXPECT_EQ(m_cNode.GetIndexForDebug(ZizVec3(0.0f, 0.0f, 40.0f)), 4);
}

TEST_F(SDrawQueries, ErrorHintsAndCameraFocusLookAtTheSecondSample)
{
    m_cNode.m_vecStartPos = ZizVec3(1.0f, 2.0f, 3.0f);
    ZizVec3 vecPosition;
    ZizVec3 vecDirection;
    m_cNode.GetErrorHints(vecPosition, vecDirection);
    EXPECT_EQ(vecPosition, ZizVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(vecDirection, ZizVec3(1.0f, 1.0f, 1.0f));
    ZizVec3 vecFocus(7.0f, 7.0f, 7.0f);
    ZizMatrix3 matFocus(true);
    matFocus.RotateY(33.0f);
    const ZizMatrix3 matBefore = matFocus;
    m_cNode.GetCameraFocusInfo(vecFocus, matFocus);
    EXPECT_EQ(vecFocus, ZizVec3(7.0f, 7.0f, 7.0f));
    EXPECT_EQ(matFocus.GetAxis(2), matBefore.GetAxis(2));

    for (size_t n : {size_t{1}, size_t{4}})
    {
        Spine(n);
        const CSpineVertex& s = m_cNode.m_sLod.m_vSpineSamples[n > 1 ? 1 : 0];
        m_cNode.GetErrorHints(vecPosition, vecDirection);
        EXPECT_EQ(vecPosition, ZizVec3(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(vecDirection, s.m_matFrame.GetAxis(2));
        m_cNode.GetCameraFocusInfo(vecFocus, matFocus);
        EXPECT_EQ(vecFocus, s.m_vecPosition);
        EXPECT_EQ(matFocus.GetAxis(1), s.m_matFrame.GetAxis(1));
    }
}
