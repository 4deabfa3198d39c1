#include "tests/generators/branch/BranchSpineFixture.h"

#include <cmath>

namespace
{

struct SSplitFixture : SBranchSpineFixture
{
    SSplitFixture()
    {
        PlainRings(16);
        for (const char* szOff : {"Skin:Splits:Spread 1", "Skin:Splits:Spread 2", "Skin:Splits:Expand:Side 1",
                                  "Skin:Splits:Expand:Side 2", "Spine:Shape:Twist"})
            SetFloat(szOff, 0.0f);
        std::vector<ZizVec3> vPoints;
        for (int i = 0; i < 5; ++i)
            vPoints.emplace_back(0.0f, 0.0f, static_cast<float>(i));
        LaySpine(vPoints);
        for (size_t i = 0; i < 5; ++i)
            m_cNode.m_sLod.m_vSpineSamples[i].SetLength(static_cast<float>(i));
    }

    void BuildRings(float fUTiles)
    {
        m_sValues.m_fUTiles = fUTiles;
        m_cNode.ComputeRadiusForSpine(m_cNode.m_sLod);
        m_cNode.ComputeBranchRings(m_cNode.m_sLod, 0.0f, 0, m_sValues);
    }

    STexCoordValues m_sValues;
};

} // namespace

TEST(BranchSplit, BalanceIsPulledInsideTheTilesThatSideOneCanTake)
{
    struct SCase
    {
        float m_fBalance;
        int m_nTiles;
        int m_nSide1;
        float m_fBalanceAfter;
    };
    for (const SCase& c :
         {SCase{0.0f, 4, 1, 0.125f}, SCase{1.0f, 4, 3, 0.875f}, SCase{0.5f, 4, 2, 0.5f}, SCase{0.3f, 3, 1, 0.3f}})
    {
        float b = c.m_fBalance;
        EXPECT_EQ(CBranchNode::SplitSideTiles(c.m_nTiles, b), c.m_nSide1) << c.m_fBalance;
        EXPECT_FLOAT_EQ(b, c.m_fBalanceAfter) << c.m_fBalance;
    }
}

TEST_F(SSplitFixture, TheSpotCountFollowsTheChanceAndReportsWhySplitsAreOff)
{
    STexCoordValues sTwoTiles;
    sTwoTiles.m_fUTiles = 2.0f;
    SetFloat("Skin:Splits:Chance", 1.0f);
    m_cNode.m_bBroken = true;
    m_cNode.ComputeNumExtensionSpots(sTwoTiles);
    EXPECT_EQ(m_cNode.m_nNumExtensionSpots, 1);
    EXPECT_EQ(FirstNodeMessage(), "");

    m_cNode.m_bBroken = false;
    m_cNode.ComputeNumExtensionSpots(sTwoTiles);
    EXPECT_EQ(m_cNode.m_nNumExtensionSpots, 2);
    // LOD 0 has not been split yet, so children still see one spot.
    EXPECT_EQ(m_cNode.GetNumExtensionSpots(), 1);

    STexCoordValues sOneTile;
    SetFloat("Skin:Splits:Chance", -0.5f);
    m_cNode.ComputeNumExtensionSpots(sOneTile);
    EXPECT_EQ(FirstNodeMessage(), "");
    SetFloat("Skin:Splits:Chance", 0.5f);
    m_cNode.ComputeNumExtensionSpots(sOneTile);
    EXPECT_EQ(m_cNode.m_nNumExtensionSpots, 1);
    EXPECT_EQ(FirstNodeMessage(), "Split disabled (only 1 u tile detected)");
}

TEST_F(SSplitFixture, AtTheTipEachSideLiesOnItsOwnCircle)
{
    m_cNode.m_nNumExtensionSpots = 2;
    SetFloat("Skin:Splits:Balance", 0.5f);
    SetFloat("Skin:Splits:Smooth:Inner", 0.5f);
    BuildRings(4.0f);
    m_cNode.ComputeTwoExtensionSpots(m_cNode.m_sLod, m_sValues);
    ASSERT_NE(m_cNode.m_sLod.m_pExtensionSpines, nullptr);
    EXPECT_TRUE(m_cNode.m_bSplitSide1Smaller);
    const CSkin& cSkin = m_cNode.m_sLod.m_cSkin;
    for (int nSide = 0; nSide < 2; ++nSide)
    {
        const std::vector<CSpineVertex>& vSpot = m_cNode.m_sLod.m_pExtensionSpines[nSide];
        ASSERT_EQ(vSpot.size(), 5u);
        const CSpineVertex& sTip = vSpot.back();
        EXPECT_NEAR(sTip.GetRadius(), 0.25f, 1e-6f);
        for (int j = 0; j < sTip.m_nRingVertices; ++j)
        {
            const ZizVec3& p = cSkin.m_pVertices[sTip.m_uiRingStart + static_cast<uint32_t>(j)].m_vecPosition;
            EXPECT_NEAR(p.DistanceTo(sTip.m_vecPosition), sTip.GetRadius(), 1e-4f) << nSide << " " << j;
        }
    }
    // The base ring does not move while the inner smoothing is above 0.
    const CSpineVertex& sBase = m_cNode.m_sLod.m_vSpineSamples[0];
    for (int j = 0; j < sBase.m_nRingVertices; ++j)
        EXPECT_NEAR(cSkin.m_pVertices[sBase.m_uiRingStart + static_cast<uint32_t>(j)].m_vecPosition.Length(), 0.5f,
                    1e-5f);
}

TEST_F(SSplitFixture, ARingWithFewerVerticesThanTilesStillSplitsIntoFinitePositions)
{
    // Rings of 4 vertices against 6 tiles: side 1 would get no edge at all.
    SetInt("Segments:Radial:Absolute", 3);
    BuildRings(6.0f);
    ASSERT_EQ(m_cNode.m_sLod.m_vSpineSamples[4].m_nRingVertices, 4);
    m_cNode.ComputeTwoExtensionSpots(m_cNode.m_sLod, m_sValues);
    const CSkin& cSkin = m_cNode.m_sLod.m_cSkin;
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
    {
        const ZizVec3& p = cSkin.m_pVertices[i].m_vecPosition;
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << i;
    }
    EXPECT_GE(m_cNode.m_sLod.m_pExtensionSpines[0].back().m_nRingVertices, 2);
}

TEST_F(SSplitFixture, RingSamplingReachesBothEndsAndRefusesRingsAndFractionsOutside)
{
    BuildRings(1.0f);
    const CSkin& cSkin = m_cNode.m_sLod.m_cSkin;
    const CSpineVertex& v = m_cNode.m_sLod.m_vSpineSamples[2];
    CSkinVertex sVertex;
    CSkinVertexExtra sExtra;
    ASSERT_TRUE(m_cNode.FindVertexByPercent(m_cNode.m_sLod, 1.0f, 2, sVertex, sExtra, nullptr));
    EXPECT_EQ(sVertex.m_vecPosition,
              cSkin.m_pVertices[v.m_uiRingStart + static_cast<uint32_t>(v.m_nRingVertices - 1)].m_vecPosition);
    ASSERT_TRUE(m_cNode.FindVertexByPercent(m_cNode.m_sLod, 0.0f, 2, sVertex, sExtra, nullptr));
    EXPECT_EQ(sVertex.m_vecPosition, cSkin.m_pVertices[v.m_uiRingStart].m_vecPosition);
    EXPECT_FALSE(m_cNode.FindVertexByPercent(m_cNode.m_sLod, 0.5f, 5, sVertex, sExtra, nullptr));
    EXPECT_FALSE(m_cNode.FindVertexByPercent(m_cNode.m_sLod, 0.5f, -1, sVertex, sExtra, nullptr));
    EXPECT_FALSE(m_cNode.FindVertexByPercent(m_cNode.m_sLod, 1.5f, 2, sVertex, sExtra, nullptr));
}

TEST_F(SSplitFixture, LevelsOfDetailOutsideTheNodesRecordsAreNotThere)
{
    EXPECT_EQ(m_cNode.GetLod(0), &m_cNode.m_sLod);
    EXPECT_EQ(m_cNode.GetLod(1), nullptr);
    EXPECT_EQ(m_cNode.GetLod(-1), nullptr);
    m_cNode.PrepareForLods(3);
    EXPECT_NE(m_cNode.GetLod(2), nullptr);
    EXPECT_EQ(m_cNode.GetLod(3), nullptr);
    std::vector<CSpineVertex>* pSpine = &m_cNode.m_vSpine;
    CSkin* pSkin = nullptr;
    CSkin* pSecond = nullptr;
    bool bPrimary = false, bCut = false;
    m_cNode.GetSpineInfo(-1, 7, pSpine, pSkin, pSecond, bPrimary, bCut, false);
    EXPECT_EQ(pSpine, nullptr);
    std::vector<CBone> vBones;
    m_cNode.GetBones(9, vBones);
    EXPECT_TRUE(vBones.empty());
}
