#include "tests/generators/branch/BranchSpineFixture.h"

#include <cmath>

namespace
{

constexpr int c_nRing = 4;
constexpr float c_fRadius = 0.5f;

// A welded branch of four rings of four vertices (the last the seam copy of the first) one unit
// apart up the z axis, its weld ring on ring 0 and its texture ring straight below it.
struct SBlendSkin : SBranchSpineFixture
{
    void Build(float fBlend, int nWeldSamples, float fTextureRingDistance)
    {
        LaySpine({ZizVec3(0, 0, 0), ZizVec3(0, 0, 1), ZizVec3(0, 0, 2), ZizVec3(0, 0, 3)});
        CSkin& K = m_cNode.m_sLod.m_cSkin;
        K.SetNumVertices(4 * c_nRing);
        for (int r = 0; r < 4; ++r)
        {
            CSpineVertex& s = m_cNode.m_sLod.m_vSpineSamples[static_cast<size_t>(r)];
            s.m_uiRingStart = static_cast<uint32_t>(r * c_nRing);
            s.m_nRingVertices = c_nRing;
            for (int j = 0; j < c_nRing; ++j)
            {
                CSkinVertex& v = K.m_pVertices[r * c_nRing + j];
                CSkinVertex::SetDefaultValues(&v);
                CSkinVertexExtra::SetDefaultValues(&K.m_pVertexExtras[r * c_nRing + j]);
                v.m_vecPosition = Around(j, static_cast<float>(r), c_fRadius);
                v.m_vecTexCoord = ZizVec2(static_cast<float>(j) / 3.0f, static_cast<float>(r));
            }
        }
        CBranchNode::ComputeBranchTriangles(m_cNode.m_sLod);
        m_cNode.m_fRadius = c_fRadius;
        delete m_cNode.m_pWeldData;
        m_cNode.m_pWeldData = new CBranchNode::SWeldData;
        CBranchNode::SWeldData& W = *m_cNode.m_pWeldData;
        W.m_bValid = true;
        W.m_nNumWeldSamples = nWeldSamples;
        for (int j = 0; j < c_nRing; ++j)
        {
            CSkinVertex v = K.m_pVertices[j];
            v.m_vecTexCoord = ZizVec2(10.0f + static_cast<float>(j), 20.0f);
            W.m_vRing.push_back(v);
            v.m_vecPosition.z -= fTextureRingDistance;
            v.m_vecTexCoord = ZizVec2(11.0f + static_cast<float>(j), 21.0f);
            W.m_vBlendRing.push_back(v);
        }
        SetFloat("Skin:Welding:Blend:Texture", fBlend);
        SetFloat("Skin:Welding:Blend:Contrast", 0.0f);
        SetInt("Skin:Type", 0);
    }
    static ZizVec3 Around(int j, float z, float r)
    {
        const float a = 6.2831855f * static_cast<float>(j) / static_cast<float>(c_nRing - 1);
        return ZizVec3(r * std::cos(a), r * std::sin(a), z);
    }
    const CSkin& Blend() const { return m_cNode.m_sLod.m_cBlendSkin; }
};

} // namespace

TEST_F(SBlendSkin, RingsFollowTheBlendHeight)
{
    struct SCase
    {
        const char* m_szName;
        float m_fBlend;
        int m_nWeldSamples;
        float m_fTextureRing; // distance of the texture ring from the weld ring
        int m_nSkinType;
        uint32_t m_uiVertices;
    };
    // The blend height is blend × (smallest weld-to-texture distance) / (largest ring 0 to ring m
    // distance), in units of the weld region.
    const SCase aCases[] = {
        {"h = 1 over two weld samples: three rings", 1.0f, 2, 2.0f, 0, 3 * 4 - 1 + 4},
        {"no blend", 0.0f, 2, 2.0f, 0, 0},
        {"subdivision skins have none", 1.0f, 2, 2.0f, 1, 0},
        {"a blend of 5 reaches the top of the weld region", 5.0f, 2, 2.0f, 0, 15},
        {"a blend above 5 counts as 5", 7.0f, 2, 2.0f, 0, 15},
        {"h = 1 over one weld sample: two rings", 1.0f, 1, 1.0f, 0, 2 * 4 - 1 + 4},
        {"h = 0.4 over one weld sample still splits the second", 0.4f, 1, 1.0f, 0, 11},
        {"a texture ring on the weld ring gives h = 0", 1.0f, 2, 0.0f, 0, 0},
    };
    for (const SCase& c : aCases)
    {
        Build(c.m_fBlend, c.m_nWeldSamples, c.m_fTextureRing);
        SetInt("Skin:Type", c.m_nSkinType);
        m_cNode.ComputeBlendSkin(m_cNode.m_sLod);
        EXPECT_EQ(Blend().m_uiNumVertices, c.m_uiVertices) << c.m_szName;
        EXPECT_EQ(Blend().m_uiNumQuadIndices, 0u) << c.m_szName;
    }
}

TEST_F(SBlendSkin, ThreeRingsOfFourGiveFifteenVerticesAndFortyFiveIndices)
{
    Build(1.0f, 2, 2.0f);
    m_cNode.ComputeBlendSkin(m_cNode.m_sLod);
    ASSERT_EQ(Blend().m_uiNumVertices, 15u);
    ASSERT_EQ(Blend().m_uiNumIndices, 45u);
    // The first 18 are the branch's triangles between rings 0 and 1.
    for (uint32_t i = 0; i < 18; ++i)
        EXPECT_EQ(Blend().m_pIndices[i], m_cNode.m_sLod.m_cSkin.m_pIndices[i]) << i;
    // Then the band from ring 1 (L = 4..7) to the split last ring (U = 8..14).
    const uint32_t auiBand[9] = {8, 4, 9, 5, 9, 4, 9, 5, 10};
    for (uint32_t i = 0; i < 9; ++i)
        EXPECT_EQ(Blend().m_pIndices[18 + i], auiBand[i]) << i;
}

TEST_F(SBlendSkin, WeightsFallLinearlyAndTextureCoordinatesComeFromTheParent)
{
    Build(1.0f, 2, 2.0f);
    const CSkin K = m_cNode.m_sLod.m_cSkin;
    m_cNode.ComputeBlendSkin(m_cNode.m_sLod);
    ASSERT_EQ(Blend().m_uiNumVertices, 15u);
    for (uint32_t i = 0; i < 15; ++i)
    {
        const float fExpected = i < 4 ? 1.0f : (i < 8 ? 0.5f : 0.0f);
        EXPECT_FLOAT_EQ(Blend().m_pVertices[i].m_fBlendValue, fExpected) << i;
    }
    for (uint32_t j = 0; j < 4; ++j)
    {
        // On the weld ring the parent's own coordinates; the branch's stay in the extra record.
        EXPECT_EQ(Blend().m_pVertices[j].m_vecTexCoord, ZizVec2(10.0f + static_cast<float>(j), 20.0f)) << j;
        EXPECT_EQ(Blend().m_pVertexExtras[j].m_vecAux, K.m_pVertices[j].m_vecTexCoord) << j;
        // Ring 1 lies one unit up: half way from the weld ring towards the texture ring.
        const ZizVec2 uv = Blend().m_pVertices[4 + j].m_vecTexCoord;
        EXPECT_NEAR(uv.x, 10.5f + static_cast<float>(j), 1e-5f) << j;
        EXPECT_NEAR(uv.y, 20.5f, 1e-5f) << j;
        // The last ring's columns sit on ring 2 of the branch.
        EXPECT_EQ(Blend().m_pVertices[8 + 2 * j].m_vecPosition, K.m_pVertices[8 + j].m_vecPosition) << j;
    }
    // The vertices between the last ring's columns lie on the branch's edges between them.
    for (uint32_t k = 0; k < 3; ++k)
    {
        const ZizVec3 vecMid = (K.m_pVertices[8 + k].m_vecPosition + K.m_pVertices[9 + k].m_vecPosition) * 0.5f;
        EXPECT_NEAR(Blend().m_pVertices[9 + 2 * k].m_vecPosition.DistanceTo(vecMid), 0.0f, 1e-6f) << k;
    }
}

TEST_F(SBlendSkin, ACutLastRingCrossesTheQuadsDiagonalOnTheSurface)
{
    // h = 0.75 over two weld samples: the last ring lies half way between rings 1 and 2.
    Build(0.75f, 2, 2.0f);
    const CSkin K = m_cNode.m_sLod.m_cSkin;
    m_cNode.ComputeBlendSkin(m_cNode.m_sLod);
    ASSERT_EQ(Blend().m_uiNumVertices, 15u);
    for (uint32_t j = 0; j < 4; ++j)
        EXPECT_NEAR(Blend().m_pVertices[8 + 2 * j].m_vecPosition.z, 1.5f, 1e-6f) << j;
    // Every vertex of the split ring lies on a triangle of the branch skin between rings 1 and 2.
    for (uint32_t i = 8; i < 15; ++i)
    {
        const ZizVec3 p = Blend().m_pVertices[i].m_vecPosition;
        bool bOnSurface = false;
        for (uint32_t t = 0; t < K.m_uiNumIndices; t += 3)
        {
            const ZizVec3 a = K.m_pVertices[K.m_pIndices[t]].m_vecPosition;
            const ZizVec3 b = K.m_pVertices[K.m_pIndices[t + 1]].m_vecPosition;
            const ZizVec3 c = K.m_pVertices[K.m_pIndices[t + 2]].m_vecPosition;
            const ZizVec3 n = (b - a).Cross(c - a);
            const float fArea = n.Length();
            if (fArea <= 0.0f || std::fabs((p - a).Dot(n)) / fArea > 1e-5f)
                continue;
            // Inside: the three sub-triangle areas add up to the whole.
            const float fSum =
                (b - p).Cross(c - p).Length() + (c - p).Cross(a - p).Length() + (a - p).Cross(b - p).Length();
            bOnSurface = bOnSurface || std::fabs(fSum - fArea) < 1e-4f;
        }
        EXPECT_TRUE(bOnSurface) << i;
        EXPECT_FLOAT_EQ(Blend().m_pVertices[i].m_fBlendValue, 0.0f) << i;
    }
}

TEST_F(SBlendSkin, TheBranchBaseSinksUnderTheBlendSkin)
{
    Build(1.0f, 2, 2.0f);
    const CSkin K = m_cNode.m_sLod.m_cSkin;
    m_cNode.ComputeBlendSkin(m_cNode.m_sLod);
    const CSkin& After = m_cNode.m_sLod.m_cSkin;
    for (uint32_t r = 0; r < 4; ++r)
    {
        // Ring r of R = 3 moves 0.01 × radius × (1 - (r / 3)²) towards the spine; ring 3 stays.
        const float fPull = r < 3 ? 0.01f * c_fRadius * (1.0f - static_cast<float>(r * r) / 9.0f) : 0.0f;
        for (uint32_t j = 0; j < 4; ++j)
        {
            const ZizVec3& p = After.m_pVertices[4 * r + j].m_vecPosition;
            EXPECT_NEAR(std::hypot(p.x, p.y), c_fRadius - fPull, 1e-6f) << r << " " << j;
            EXPECT_EQ(p.z, K.m_pVertices[4 * r + j].m_vecPosition.z);
        }
    }
}

TEST_F(SBlendSkin, StitchBackupAndLodGroup)
{
    Build(1.0f, 2, 2.0f);
    const CSkin cBefore = m_cNode.m_sLod.m_cSkin;
    m_cNode.PrepareToBeStitched();
    m_cNode.m_sLod.m_cSkin.m_pVertices[0].m_vecPosition = ZizVec3(9.0f, 9.0f, 9.0f);
    CSkin* pBackup = nullptr;
    CSkin* pSkin = nullptr;
    m_cNode.GetStitchSkin(0, pBackup, pSkin);
    EXPECT_EQ(pSkin, &m_cNode.m_sLod.m_cSkin);
    ASSERT_NE(pBackup, nullptr);
    EXPECT_EQ(pBackup->m_pVertices[0].m_vecPosition, cBefore.m_pVertices[0].m_vecPosition);
    m_cNode.RecoverFromBadStitch();
    EXPECT_EQ(m_cNode.m_sLod.m_cSkin.m_pVertices[0].m_vecPosition, cBefore.m_pVertices[0].m_vecPosition);

    struct SCase
    {
        int m_nSkinType;
        bool m_bDecorator;
        int m_nGroup;
    };
    for (const SCase& c : {SCase{0, false, 0}, SCase{0, true, 1}, SCase{3, true, 6}, SCase{2, false, 0}})
    {
        SetInt("Skin:Type", c.m_nSkinType);
        SetBool("Decorator:Enabled", c.m_bDecorator);
        EXPECT_EQ(m_cNode.GetLodGroup(), c.m_nGroup) << c.m_nSkinType << c.m_bDecorator;
    }
}
