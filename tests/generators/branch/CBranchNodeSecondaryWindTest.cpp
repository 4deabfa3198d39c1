#include "model/skin/WindPacking.h"
#include "scene/SBranchWindData.h"
#include "tests/generators/branch/BranchSpineFixture.h"

#include <cmath>

namespace
{

struct SWindFixture : SBranchSpineFixture
{
    SWindFixture() { LaySpine({ZizVec3(0, 0, 0), ZizVec3(0, 0, 1), ZizVec3(0, 0, 2), ZizVec3(0, 0, 3)}); }

    std::vector<CSpineVertex>& Samples() { return m_cNode.m_sLod.m_vSpineSamples; }
};

} // namespace

TEST_F(SWindFixture, LegacyWeightPacksTheRotationFractionBesideTheWeightInThousandths)
{
    CComputeWindMode cMode(Verdelune::EWindMode(0));
    SetBool("Wind:Legacy UE4/Ormel:Apply", true);
    SetFloat("Wind:Legacy UE4/Ormel:Weight", 0.5f);
    FlatProfile("Wind:Legacy UE4/Ormel:Weight", 1.0f);
    struct SCase
    {
        float m_fRotation;
        float m_fExpected;
    };
    for (const SCase& c : {SCase{0.25f, 500.25f}, SCase{-1.75f, 500.75f}})
    {
        SetFixed("Wind:Legacy UE4/Ormel:Rotation", c.m_fRotation);
        m_cNode.ComputeSecondaryWindData(m_cNode.m_sLod);
        for (const CSpineVertex& v : Samples())
        {
            EXPECT_FLOAT_EQ(v.m_sBranchWindData[0], c.m_fExpected) << c.m_fRotation;
            EXPECT_EQ(v.m_sBranchWindData[2], 0.0f);
            EXPECT_EQ(v.m_sBranchWindData[3], 0.0f);
        }
        EXPECT_EQ(m_cNode.m_nBranchWindLevel, 1);
        EXPECT_TRUE(m_cNode.m_bStartsWindLevel);
    }
}

TEST_F(SWindFixture, LegacyDirectionsThatCancelPackAsTheZeroVector)
{
    CComputeWindMode cMode(Verdelune::EWindMode(0));
    SetBool("Wind:Legacy UE4/Ormel:Apply", true);
    SetFloat("Wind:Legacy UE4/Ormel:Rotation", 0.0f);
    // Two frames whose X axes point opposite ways.
    for (size_t i : {1u, 3u})
    {
        Samples()[i].m_matFrame.SetAxis(0, ZizVec3(-1.0f, 0.0f, 0.0f));
        Samples()[i].m_matFrame.SetAxis(1, ZizVec3(0.0f, -1.0f, 0.0f));
    }
    m_cNode.ComputeSecondaryWindData(m_cNode.m_sLod);
    EXPECT_FLOAT_EQ(Samples()[0].m_sBranchWindData[1], 50.505f);
    EXPECT_FLOAT_EQ(PackNormalizedFloat(ZizVec3::kZero), 50.505f);
}

TEST_F(SWindFixture, WithWindOffTheSamplesKeepTheirRecords)
{
    for (CSpineVertex& v : Samples())
        v.m_sBranchWindData[5] = 7.0f;
    CComputeWindMode cMode(Verdelune::OFF);
    SetBool("Wind:Games:Apply", true);
    m_cNode.ComputeSecondaryWindData(m_cNode.m_sLod);
    for (const CSpineVertex& v : Samples())
        EXPECT_EQ(v.m_sBranchWindData[5], 7.0f);
}

TEST_F(SWindFixture, SdkAnatomicalWeightsWithNoAmountAreZeroAndTheTrunkOwnsLevelOne)
{
    CComputeWindMode cMode(Verdelune::SDK);
    SetBool("Wind:Games:Apply", true);
    SetInt("Wind:Games:Weight:Style", 1);
    SetFloat("Wind:Games:Weight:Amount", 0.0f);
    m_cNode.m_fRadius = 0.5f;
    for (size_t i = 0; i < Samples().size(); ++i)
        Samples()[i].SetLength(static_cast<float>(i));
    m_cNode.ComputeSecondaryWindData(m_cNode.m_sLod);
    EXPECT_EQ(m_cNode.m_nBranchWindLevel, 1);
    EXPECT_TRUE(m_cNode.m_bWindOrigin);
    for (const CSpineVertex& v : Samples())
    {
        EXPECT_EQ(v.m_sBranchWindData[3], 0.0f);
        EXPECT_EQ(v.m_sBranchWindData[10], 0.0f);
        // The level's origin is the tip, its direction straight up.
        EXPECT_EQ(v.m_sBranchWindData[2], 3.0f);
        EXPECT_FLOAT_EQ(v.m_sBranchWindData[8], PackNormalizedFloat(ZizVec3::kUnitZ));
    }
}

TEST_F(SWindFixture, SdkLevelOffsetOnATrunkWritesLevelTwo)
{
    CComputeWindMode cMode(Verdelune::SDK);
    SetBool("Wind:Games:Apply", true);
    SetInt("Wind:Games:Level offset", 1);
    SetInt("Wind:Games:Weight:Style", 0);
    SetFloat("Wind:Games:Weight:Value", 0.25f);
    FlatProfile("Wind:Games:Weight:Value", 1.0f);
    m_cNode.ComputeSecondaryWindData(m_cNode.m_sLod);
    EXPECT_EQ(m_cNode.m_nBranchWindLevel, 2);
    EXPECT_EQ(FirstNodeMessage(), "");
    for (const CSpineVertex& v : Samples())
    {
        EXPECT_EQ(v.m_sBranchWindData[6], 3.0f);
        EXPECT_FLOAT_EQ(v.m_sBranchWindData[7], 0.25f);
        EXPECT_EQ(v.m_sBranchWindData[3], 0.0f);
    }
}

TEST_F(SWindFixture, VfxWithoutAWindParentIsLevelOneAndKeepsTheDefaultTriplesAbove)
{
    CComputeWindMode cMode(Verdelune::VFX);
    SetBool("Wind:VFX:Apply", true);
    SetFloat("Wind:VFX:Weight", 2.0f);
    FlatProfile("Wind:VFX:Weight", 1.0f);
    m_cNode.m_sLod.m_fSampledLength = 3.0f;
    m_cNode.ComputeSecondaryWindData(m_cNode.m_sLod);
    EXPECT_EQ(m_cNode.m_nBranchWindLevel, 1);
    for (const CSpineVertex& v : Samples())
    {
        const SBranchWindData& r = v.m_sBranchWindData;
        EXPECT_EQ(r[0], PackArbitraryVector(ZizVec3(0, 0, 0)));
        EXPECT_FLOAT_EQ(r[1], PackNormalizedFloat(ZizVec3::kUnitZ));
        EXPECT_FLOAT_EQ(r[2], 2.0f * 0.5f * 3.0f);
        for (int L = 1; L < 4; ++L)
        {
            EXPECT_FLOAT_EQ(r[3 * L], 0.0001f) << L;
            EXPECT_FLOAT_EQ(r[3 * L + 1], 50.5099f) << L;
            EXPECT_EQ(r[3 * L + 2], 0.0f) << L;
        }
    }
}
