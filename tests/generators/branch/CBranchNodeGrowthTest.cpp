#include "tests/generators/branch/BranchSpineFixture.h"
#include "ui/timeline/STimelineData.h"

namespace
{

struct BranchGrowth : SBranchSpineFixture
{
    BranchGrowth()
    {
        m_cNode.m_pGrowthCache = new CBranchNode::SGrowthCache;
        LaySpine({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
        for (size_t i = 0; i < m_cNode.m_vSpine.size(); ++i)
            m_cNode.m_vSpine[i].SetLength(5.0f * static_cast<float>(i));
        m_cNode.m_pGrowthCache->m_vSpine = m_cNode.m_vSpine;
        m_cModel.m_sTimelineData.m_fBranchRate = 0.1f;
        m_sTimeline.m_fBranchRate = 0.1f;
        SetFloat("Growth:Speed scale", 2.0f);
        SetFloat("Growth:Noise:Speed:Amount", 0.0f);
        SetInt("Growth:Timing:Offset", 10);
        // A straight speed profile makes the percent grow linearly with the frames.
        auto* pCurve = static_cast<CSplineProperty*>(Property("Growth:Speed scale"));
        pCurve->AllocateProfileSpline();
        pCurve->GetProfileSpline()->Reset();
        pCurve->GetProfileSpline()->AddControlPoint(ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 1.0f), 0.3f);
        pCurve->GetProfileSpline()->AddControlPoint(ZizVec2(1.0f, 1.0f), ZizVec2(1.0f, 1.0f), 0.3f);
    }
    float PercentAt(int nFrame, const CNode::SGrowthProgress& sParent, float& fVelocity, bool& bSynced)
    {
        m_sTimeline.m_uiCurrentFrame = nFrame;
        bool bInPlace = false, bParent = false;
        fVelocity = 0.0f;
        bSynced = false;
        return m_cNode.ComputeGrowthPercent(m_sTimeline, sParent, bInPlace, bParent, fVelocity, bSynced);
    }
    STimelineData m_sTimeline;
};

} // namespace

TEST_F(BranchGrowth, PercentAndFrameForLengthRoundTrip)
{
    float fVelocity = 0.0f;
    bool bSynced = false;
    const CNode::SGrowthProgress sNoParent;
    // Full length 10 at 0.2 per frame from frame 10: a quarter grown at frame 22.5.
    for (int nFrame : {15, 25, 40, 55})
    {
        const float p = PercentAt(nFrame, sNoParent, fVelocity, bSynced);
        EXPECT_NEAR(p, 0.02f * static_cast<float>(nFrame - 10), 0.01f) << nFrame;
        EXPECT_NEAR(m_cNode.GetFrameForLength(p * 10.0f), static_cast<float>(nFrame), 0.5f) << nFrame;
    }
    EXPECT_EQ(PercentAt(5, sNoParent, fVelocity, bSynced), 0.0f);
    // Past the end the percent stays 1 and the branch no longer grows.
    EXPECT_EQ(PercentAt(100, sNoParent, fVelocity, bSynced), 1.0f);
    EXPECT_EQ(fVelocity, 0.0f);
}

TEST_F(BranchGrowth, ParentsStartAndEndFollowsTheParentAndBranchesWithoutDataNeverArrive)
{
    CBranchNode cParent;
    cParent.AddChild(&m_cNode, true);
    SetInt("Growth:Timing:Style", 2);
    CNode::SGrowthProgress sParent;
    sParent.m_bValid = true;
    sParent.m_fGrownFraction = 0.4f;
    sParent.m_fVelocity = 3.0f;
    sParent.m_fGrowthStartFrame = 12.0f;
    float fVelocity = 0.0f;
    bool bSynced = false;
    EXPECT_FLOAT_EQ(PercentAt(30, sParent, fVelocity, bSynced), 0.4f);
    EXPECT_TRUE(bSynced);
    // A parent of size 0 hands its velocity on unscaled.
    EXPECT_FLOAT_EQ(fVelocity, 3.0f);
    EXPECT_EQ(m_cNode.m_pGrowthCache->m_fGrowthStartFrame, 12.0f);
    EXPECT_EQ(cParent.GetFrameForLength(1.0f), 5000000.0f);
    EXPECT_FALSE(cParent.GetGrowthProgress().m_bValid);
    cParent.RemoveChild(&m_cNode, true);
}

TEST_F(BranchGrowth, ProgressReportsTheCutSpineAgainstTheFullOne)
{
    m_cNode.m_vSpine.pop_back();
    m_cNode.m_pGrowthCache->m_fGrowthStartFrame = 7.0f;
    const CNode::SGrowthProgress s = m_cNode.GetGrowthProgress();
    EXPECT_TRUE(s.m_bValid);
    EXPECT_FLOAT_EQ(s.m_fGrownFraction, 0.5f);
    EXPECT_FLOAT_EQ(s.m_fCurrentLength, 5.0f);
    EXPECT_FLOAT_EQ(s.m_fFullLength, 10.0f);
    EXPECT_FLOAT_EQ(s.m_fSpeedScale, 2.0f);
    EXPECT_FLOAT_EQ(s.m_fGrowthStartFrame, 7.0f);
}
