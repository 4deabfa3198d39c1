#include "tests/generators/branch/BranchSpineFixture.h"

namespace
{

struct SColorFixture : SBranchSpineFixture
{
    SColorFixture()
    {
        LaySpine({ZizVec3(0, 0, 0), ZizVec3(0, 0, 1), ZizVec3(0, 0, 2)});
        m_cModel.m_bComputeVertexColors = true;
        for (const char* szStyle : {"Vertex Color:Red:Style", "Vertex Color:Green:Style", "Vertex Color:Blue:Style"})
            SetInt(szStyle, 0);
        for (const char* szValue : {"Vertex Color:Red:Value", "Vertex Color:Green:Value", "Vertex Color:Blue:Value"})
            FlatProfile(szValue, 1.0f);
    }
    uint32_t Color(size_t i) const { return m_cNode.m_sLod.m_vSpineSamples[i].m_uiColor; }
};

} // namespace

TEST_F(SColorFixture, SetValuesPackRoundedAndClampedWithOpaqueAlpha)
{
    SetFloat("Vertex Color:Red:Value", 0.5f);
    SetFloat("Vertex Color:Green:Value", 1.5f);
    SetFloat("Vertex Color:Blue:Value", -0.25f);
    m_cNode.ComputeSpineVertexColors(m_cNode.m_sLod);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Color(i), 0xFF00FF80u) << i; // red 128, green 255, blue 0
}

TEST_F(SColorFixture, WithoutComputedColoursEverySampleIsWhite)
{
    m_cModel.m_bComputeVertexColors = false;
    m_cNode.ComputeSpineVertexColors(m_cNode.m_sLod);
    EXPECT_EQ(Color(1), 0xFFFFFFFFu);
}

TEST_F(SColorFixture, TheColourAlongTheBranchBlendsSamplesAndIsBlackPastTheEnd)
{
    std::vector<CSpineVertex>& v = m_cNode.m_sLod.m_vSpineSamples;
    v[0].m_uiColor = 0xFF000000u;
    v[1].m_uiColor = 0xFF0000FFu;
    v[2].m_uiColor = 0xFFFF0000u;
    const ZizVec3 o(0, 0, 0);
    EXPECT_EQ(m_cNode.GetVertexColorFromPosition(0.0f, 0, false, o), ZizVec3(0, 0, 0));
    EXPECT_NEAR(m_cNode.GetVertexColorFromPosition(0.25f, 0, false, o).x, 0.5f, 1e-6f);
    EXPECT_NEAR(m_cNode.GetVertexColorFromPosition(0.75f, 0, false, o).z, 0.5f, 1e-6f);
    EXPECT_EQ(m_cNode.GetVertexColorFromPosition(1.5f, 0, false, o), ZizVec3(0, 0, 0));
    // An extension takes the tip's colour.
    EXPECT_EQ(m_cNode.GetVertexColorFromPosition(0.0f, 0, true, o), ZizVec3(0, 0, 1));
}

TEST_F(SColorFixture, ExtensionsUseTheExtensionMaterialRecordAndHandOnTheSameMaterial)
{
    m_cNode.m_nMaterialId = 7;
    int nTile = 3;
    EXPECT_EQ(m_cNode.GetBranchMaterialIndex(), 18);
    EXPECT_EQ(m_cNode.InheritMaterialId(18, nTile), 7);
    EXPECT_EQ(nTile, -10);
    m_cNode.m_uiFlags.m_bExtension = true;
    EXPECT_EQ(m_cNode.GetBranchMaterialIndex(), 159);
    nTile = 3;
    EXPECT_EQ(m_cNode.InheritMaterialId(159, nTile), 7);
    EXPECT_EQ(nTile, -10);
    nTile = 3;
    EXPECT_EQ(m_cNode.InheritMaterialId(5, nTile), 0);
    EXPECT_EQ(nTile, 3);
}
