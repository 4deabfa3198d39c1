#include "tests/generators/branch/BranchSpineFixture.h"

namespace
{

// A trunk of full length 10 along z that grows 0.2 per frame from frame 10 with a straight speed
// profile, so frame 10 + 50 p shows the fraction p of it.
struct BranchGrowthStep : SBranchSpineFixture
{
    BranchGrowthStep()
    {
        m_cModel.m_sTimelineData.m_fBranchRate = 0.1f;
        SetFloat("Growth:Speed scale", 2.0f);
        SetFloat("Growth:Noise:Speed:Amount", 0.0f);
        SetFloat("Growth:Noise:Wobble:Amount", 0.0f);
        SetFloat("Growth:Unfurl", 0.0f);
        SetInt("Growth:Timing:Offset", 10);
        SetBool("Decorator:Enabled", false);
        SetInt("Skin:Type", 0);
        RampProfile("Growth:Speed scale");
        FlatProfile("Growth:Radius", 1.0f);
        m_cNode.m_uiFlags.m_bValidPosition = true;
    }
    // Lays the full spine, evenly from z = 0 to z = 10, and keeps it as the growth record's.
    void LayFullSpine(int nCount)
    {
        std::vector<ZizVec3> vPoints;
        for (int i = 0; i < nCount; ++i)
            vPoints.emplace_back(0.0f, 0.0f, 10.0f * static_cast<float>(i) / static_cast<float>(nCount - 1));
        LaySpine(vPoints);
        for (size_t i = 0; i < vPoints.size(); ++i)
            m_cNode.m_vSpine[i].SetLength(vPoints[i].z);
        m_cNode.m_sLod.m_fSampledLength = 10.0f;
        m_cNode.m_pGrowthCache = new CBranchNode::SGrowthCache;
        m_cNode.m_pGrowthCache->m_vSpine = m_cNode.m_vSpine;
        m_cNode.m_pGrowthCache->m_bFullSpineValid = true;
    }
    void GrowTo(int nFrame)
    {
        m_cModel.m_sTimelineData.m_uiCurrentFrame = nFrame;
        m_cNode.ComputeForGrowth();
    }
};

} // namespace

TEST_F(BranchGrowthStep, TheGrownSpineIsCutAtThePercentAndItsVerticesMoveAlongIt)
{
    LayFullSpine(3);
    GrowTo(30); // p = 0.4
    ASSERT_FALSE(m_cNode.m_uiFlags.m_bHiddenByGrowth);
    ASSERT_EQ(m_cNode.m_vSpine.size(), 2u);
    EXPECT_NEAR(m_cNode.m_vSpine[1].m_vecPosition.z, 4.0f, 1e-4f);
    EXPECT_NEAR(m_cNode.m_vSpine[1].GetPercent(), 0.4f, 1e-5f);
    EXPECT_NEAR(m_cNode.m_pGrowthCache->m_fGrownFraction, 0.4f, 1e-5f);
    // Speed 1 per unit of profile, times rate 0.1 and speed scale 2, times the length share 4/10.
    EXPECT_EQ(m_cNode.m_vSpine[0].GetGrowthVelocity(), ZizVec3(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(m_cNode.m_vSpine[1].GetGrowthVelocity().z, 0.08f, 1e-3f);
    EXPECT_NEAR(m_cNode.GetGrowthProgress().m_fGrownFraction, 0.4f, 1e-5f);

    // Every frame cuts the stored full spine afresh, so growing back never compounds.
    GrowTo(60);
    ASSERT_EQ(m_cNode.m_vSpine.size(), 3u);
    EXPECT_NEAR(m_cNode.m_vSpine[2].m_vecPosition.z, 10.0f, 1e-4f);

    // Before its start frame the branch is hidden with no spine.
    GrowTo(5);
    EXPECT_TRUE(m_cNode.m_uiFlags.m_bHiddenByGrowth);
    EXPECT_TRUE(m_cNode.m_vSpine.empty());
    EXPECT_EQ(m_cNode.m_pGrowthCache->m_fGrownFraction, 0.0f);
}

TEST_F(BranchGrowthStep, AShortWeldedSpineIsResampledWithTheBlendCountPlusTwoAsDivisor)
{
    LayFullSpine(5);
    m_cNode.m_bWelded = true;
    m_cNode.m_pWeldData = new CBranchNode::SWeldData;
    m_cNode.m_pWeldData->m_nNumWeldSamples = 2;
    GrowTo(35); // p = 0.5: the vertices at 0, 2.5 and 5 remain
    ASSERT_EQ(m_cNode.m_vSpine.size(), 4u);
    const float afExpected[] = {0.0f, 1.25f, 2.5f, 5.0f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(m_cNode.m_vSpine[i].m_vecPosition.z, afExpected[i], 1e-4f) << i;
    EXPECT_TRUE(m_cNode.m_bWelded);
}

TEST_F(BranchGrowthStep, ShellsAndBranchesWithoutAValidFullSpineAreHidden)
{
    LayFullSpine(3);
    m_cNode.m_pGrowthCache->m_bFullSpineValid = false;
    GrowTo(30);
    EXPECT_TRUE(m_cNode.m_uiFlags.m_bHiddenByGrowth);
    EXPECT_TRUE(m_cNode.m_vSpine.empty());
}

TEST_F(BranchGrowthStep, AParentHandsOutPointFrameAndVelocityAtAFractionOfItsFullLength)
{
    LayFullSpine(3);
    m_cNode.m_vSpine[1].SetGrowthVelocity(ZizVec3(0.0f, 0.0f, 2.0f));
    m_cNode.m_vSpine[1].m_matFrame.RotateX(90.0f);
    m_cNode.m_vSpine.pop_back(); // grown to half: the full length still divides
    ZizVec3 p, v;
    ZizMatrix3 F;
    ASSERT_TRUE(m_cNode.FetchGrowthStartData(0.25f, 0.0f, 0, p, F, v));
    EXPECT_NEAR(p.z, 2.5f, 1e-5f);
    EXPECT_NEAR(v.z, 1.0f, 1e-5f);
    EXPECT_NEAR(F.GetAxis(2).Length(), 1.0f, 1e-5f);
    EXPECT_NEAR(F.GetAxis(0).Dot(F.GetAxis(1)), 0.0f, 1e-5f);
    EXPECT_TRUE(m_cNode.FetchGrowthStartData(0.5f + 5e-8f, 0.0f, 0, p, F, v));
    EXPECT_FALSE(m_cNode.FetchGrowthStartData(0.6f, 0.0f, 0, p, F, v));
    m_cNode.m_sLod.m_fSampledLength = 0.0f;
    EXPECT_FALSE(m_cNode.FetchGrowthStartData(0.25f, 0.0f, 0, p, F, v));
}
