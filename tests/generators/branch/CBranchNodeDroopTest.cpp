#include "tests/generators/branch/BranchSpineFixture.h"

#include <cmath>

namespace
{

struct SDroopFixture : SBranchSpineFixture
{
    SDroopFixture()
    {
        SetBool("Spine:Droop:Enabled", true);
        SetInt("Spine:Droop:Style", 1);
        SetFloat("Spine:Droop:Amount", 1.0f);
        FlatProfile("Spine:Droop:Amount", 1.0f);
        SetInt("Spine:Droop:Iterations", 40);
        m_cNode.m_fRadius = 0.25f;
    }

    // A straight horizontal spine of n vertices one unit apart at height z.
    void LayLevel(int n, float z)
    {
        std::vector<ZizVec3> vPoints;
        for (int i = 0; i < n; ++i)
            vPoints.emplace_back(static_cast<float>(i), 0.0f, z);
        LaySpine(vPoints);
    }
};

} // namespace

TEST_F(SDroopFixture, PinnedAtBothEndsTheChainSagsSymmetricallyBetweenThem)
{
    LayLevel(21, 30.0f); // high enough that the sag stays clear of the ground
    m_cNode.Droop();
    const auto& vSpine = m_cNode.m_vSpine;
    EXPECT_FLOAT_EQ(vSpine.front().m_vecPosition.z, 30.0f);
    EXPECT_FLOAT_EQ(vSpine.back().m_vecPosition.z, 30.0f);
    EXPECT_LT(vSpine[10].m_vecPosition.z, 25.0f);
    for (size_t i = 0; i < 10; ++i)
    {
        EXPECT_NEAR(vSpine[i].m_vecPosition.z, vSpine[20 - i].m_vecPosition.z, 1e-3f) << i;
        EXPECT_NEAR(vSpine[i].m_vecPosition.x, 20.0f - vSpine[20 - i].m_vecPosition.x, 1e-3f) << i;
        EXPECT_GT(vSpine[i].m_vecPosition.z, vSpine[i + 1].m_vecPosition.z) << i; // lowest in the middle
        EXPECT_NEAR(vSpine[i].m_vecPosition.y, 0.0f, 1e-6f);
    }
    // Frames follow the new shape: the tangent of the middle vertex is level, of the first one descends.
    EXPECT_NEAR(vSpine[10].m_matFrame.GetAxis(2).z, 0.0f, 1e-3f);
    EXPECT_LT(vSpine[0].m_matFrame.GetAxis(2).z, -0.05f);
}

TEST_F(SDroopFixture, AnUnpinnedBranchFallsOntoTheGroundAndStaysAboveItByItsRadius)
{
    SetBool("Spine:Droop:Pin:Start", false);
    SetBool("Spine:Droop:Pin:End", false);
    SetInt("Spine:Droop:Iterations", 200);
    LayLevel(11, 3.0f);
    m_cNode.Droop();
    for (size_t i = 0; i < m_cNode.m_vSpine.size(); ++i)
    {
        const float fRadius = m_cNode.m_fRadius * m_cNode.RadiusProfile(static_cast<float>(i) / 11.0f);
        EXPECT_GE(m_cNode.m_vSpine[i].m_vecPosition.z, fRadius - 1e-5f) << i;
        EXPECT_LT(m_cNode.m_vSpine[i].m_vecPosition.z, fRadius + 0.05f) << i;
    }
}

TEST_F(SDroopFixture, GatesLeaveTheSpineAndItsFramesUntouched)
{
    struct SCase
    {
        const char* m_pName;
        void (*m_pSet)(SDroopFixture&);
    };
    const SCase aCases[] = {
        {"amount below 0.001", [](SDroopFixture& f) { f.SetFloat("Spine:Droop:Amount", 0.0009f); }},
        {"disabled", [](SDroopFixture& f) { f.SetBool("Spine:Droop:Enabled", false); }},
        {"style off", [](SDroopFixture& f) { f.SetInt("Spine:Droop:Style", 0); }},
        {"zero length", [](SDroopFixture& f) { f.m_cNode.m_fSpineLength = 0.0f; }},
    };
    for (const SCase& sCase : aCases)
    {
        SDroopFixture& f = *this;
        SetFloat("Spine:Droop:Amount", 1.0f);
        SetBool("Spine:Droop:Enabled", true);
        SetInt("Spine:Droop:Style", 1);
        LayLevel(5, 2.0f);
        m_cNode.m_vSpine[2].m_matFrame.RotateZ(30.0f);
        sCase.m_pSet(f);
        m_cNode.Droop();
        EXPECT_FLOAT_EQ(m_cNode.m_vSpine[2].m_vecPosition.z, 2.0f) << sCase.m_pName;
        EXPECT_NEAR(m_cNode.m_vSpine[2].m_matFrame.GetAxis(0).y, 0.5f, 1e-6f) << sCase.m_pName;
    }
}

TEST_F(SDroopFixture, NoIterationsMovesNothingButRebuildsTheFrames)
{
    SetInt("Spine:Droop:Iterations", 0);
    LayLevel(5, 2.0f);
    m_cNode.m_vSpine[0].m_matFrame.RotateZ(30.0f); // the X axis carried down the chain
    m_cNode.Droop();
    for (const CSpineVertex& v : m_cNode.m_vSpine)
    {
        EXPECT_FLOAT_EQ(v.m_vecPosition.z, 2.0f);
        EXPECT_NEAR(v.m_matFrame.GetAxis(2).x, 1.0f, 1e-6f); // the tangent now runs along the spine
    }
}

TEST_F(SDroopFixture, SelfCollisionOnABranchWithoutRadiusEnds)
{
    SetBool("Spine:Droop:Self-collide", true);
    m_cNode.m_fRadius = 0.0f;
    LayLevel(9, 5.0f);
    m_cNode.Droop();
    EXPECT_LT(m_cNode.m_vSpine[4].m_vecPosition.z, 5.0f);
    for (const CSpineVertex& v : m_cNode.m_vSpine)
        EXPECT_FALSE(std::isnan(v.m_vecPosition.z));
}
