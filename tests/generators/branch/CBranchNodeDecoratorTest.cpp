#include "generators/branch/BranchSpineSample.h"
#include "tests/generators/branch/BranchSpineFixture.h"

#include <cmath>

namespace
{

constexpr int c_nRingVertices = 5;
constexpr int c_nSamples = 5;

// A decorator on a parent branch of five rings of radius 1 standing one unit apart up the z axis.
struct SDecorator : SBranchSpineFixture
{
    SDecorator()
    {
        m_cParent.AddChild(&m_cNode, true);
        std::vector<CSpineVertex>& S = m_cParent.m_sLod.m_vSpineSamples;
        S.assign(c_nSamples, CSpineVertex());
        CSkin& K = m_cParent.m_sLod.m_cSkin;
        K.SetNumVertices(c_nSamples * c_nRingVertices);
        for (int k = 0; k < c_nSamples; ++k)
        {
            CSpineVertex& s = S[static_cast<size_t>(k)];
            s.m_vecPosition = ZizVec3(0.0f, 0.0f, static_cast<float>(k));
            s.SetLength(static_cast<float>(k));
            s.SetPercent(static_cast<float>(k) / (c_nSamples - 1));
            s.SetRadius(1.0f);
            BranchSample::SetV(s, static_cast<float>(k));
            s.m_uiRingStart = static_cast<uint32_t>(k * c_nRingVertices);
            s.m_nRingVertices = c_nRingVertices;
            for (int i = 0; i < c_nRingVertices; ++i)
            {
                const uint32_t v = s.m_uiRingStart + static_cast<uint32_t>(i);
                CSkinVertex::SetDefaultValues(&K.m_pVertices[v]);
                CSkinVertexExtra::SetDefaultValues(&K.m_pVertexExtras[v]);
                K.m_pVertices[v].m_vecPosition = Around(i, static_cast<float>(k), 1.0f);
            }
        }
        SetBool("Decorator:Enabled", true);
        SetInt("Decorator:Extension style", 1);
        FlatProfile("Decorator:Scale", 1.0f);
    }
    ~SDecorator() override { m_cParent.RemoveChild(&m_cNode, true); }

    static ZizVec3 Around(int i, float z, float r)
    {
        const float a = 6.2831855f * static_cast<float>(i) / static_cast<float>(c_nRingVertices - 1);
        return ZizVec3(r * std::cos(a), r * std::sin(a), z);
    }
    void Decorate(float fPosition, float fScale)
    {
        SetFixed("Decorator:Position", fPosition);
        SetFixed("Decorator:Scale", fScale);
        m_cNode.m_uiFlags.m_bValidPosition = true;
        m_cNode.ComputeAsDecorator(m_cNode.m_sLod, 0);
    }
    const CSkin& Skin() const { return m_cNode.m_sLod.m_cSkin; }

    CBranchNode m_cParent;
};

} // namespace

TEST_F(SDecorator, CopiesTheParentUpToThePositionScaledAboutItsSpine)
{
    struct SCase
    {
        const char* m_szName;
        float m_fPosition, m_fScale;
        size_t m_nSamples;
        float m_fLength; // the copy's length: the last sample's distance
        float m_fRadius; // distance of every copied vertex from the parent's spine
        float m_fTopZ;   // height of the last ring
    };
    const SCase aCases[] = {
        {"position 1 copies the whole spine", 1.0f, 1.0f, 5, 4.0f, 1.0f, 4.0f},
        {"a scale of 0.5 counts as 1", 1.0f, 0.5f, 5, 4.0f, 1.0f, 4.0f},
        {"scale 2 doubles the radius", 1.0f, 2.0f, 5, 4.0f, 2.0f, 4.0f},
        // 0.6 lies 0.4 of the way from the sample at 0.5 to the one at 0.75.
        {"the last ring is interpolated at the position", 0.6f, 1.0f, 4, 2.4f, 1.0f, 2.4f},
    };
    for (const SCase& c : aCases)
    {
        Decorate(c.m_fPosition, c.m_fScale);
        const std::vector<CSpineVertex>& S = m_cNode.m_sLod.m_vSpineSamples;
        ASSERT_EQ(S.size(), c.m_nSamples) << c.m_szName;
        EXPECT_TRUE(m_cNode.m_uiFlags.m_bValidPosition) << c.m_szName;
        EXPECT_NEAR(m_cNode.m_fSpineLength, c.m_fLength, 1e-5f) << c.m_szName;
        EXPECT_NEAR(S.back().GetPercent(), 1.0f, 1e-6f) << c.m_szName;
        // The radius is measured on the parent before scaling.
        EXPECT_NEAR(m_cNode.m_fRadius, 1.0f, 1e-6f) << c.m_szName;
        ASSERT_EQ(Skin().m_uiNumVertices, c.m_nSamples * c_nRingVertices) << c.m_szName;
        for (uint32_t v = 0; v < Skin().m_uiNumVertices; ++v)
        {
            const ZizVec3& p = Skin().m_pVertices[v].m_vecPosition;
            EXPECT_NEAR(std::hypot(p.x, p.y), c.m_fRadius, 1e-5f) << c.m_szName << " " << v;
        }
        EXPECT_NEAR(Skin().m_pVertices[Skin().m_uiNumVertices - 1].m_vecPosition.z, c.m_fTopZ, 1e-5f) << c.m_szName;
        EXPECT_GT(Skin().m_uiNumIndices, 0u) << c.m_szName;
    }
}

TEST_F(SDecorator, PositionZeroBuildsNothing)
{
    Decorate(0.0f, 1.0f);
    EXPECT_FALSE(m_cNode.m_uiFlags.m_bValidPosition);
    EXPECT_EQ(Skin().m_uiNumVertices, 0u);
    EXPECT_TRUE(m_cNode.m_sLod.m_vSpineSamples.empty());
}

TEST_F(SDecorator, ASplitParentsShortSpotSpineLeavesLaterRingsScaledAboutTheirOwnSample)
{
    // Two spot spines of one sample each, beside the parent: only the first ring has a spot sample.
    m_cParent.m_nNumExtensionSpots = 2;
    m_cParent.m_sLod.m_pExtensionSpines = new std::vector<CSpineVertex>[2];
    for (int nSpot = 0; nSpot < 2; ++nSpot)
    {
        CSpineVertex s;
        s.m_vecPosition = ZizVec3(0.0f, 0.0f, 0.0f);
        s.m_nRingVertices = 3;
        m_cParent.m_sLod.m_pExtensionSpines[nSpot].push_back(s);
    }
    Decorate(1.0f, 2.0f);
    ASSERT_EQ(Skin().m_uiNumVertices, static_cast<uint32_t>(c_nSamples * c_nRingVertices));
    for (uint32_t v = 0; v < Skin().m_uiNumVertices; ++v)
    {
        const ZizVec3& p = Skin().m_pVertices[v].m_vecPosition;
        EXPECT_NEAR(std::hypot(p.x, p.y), 2.0f, 1e-5f) << v;
        EXPECT_NEAR(p.z, static_cast<float>(v / c_nRingVertices), 1e-5f) << v;
    }
}

TEST_F(SDecorator, ExtensionStylesDecideOnExtensionParentsOnly)
{
    struct SCase
    {
        bool m_bParentExtension;
        int m_nStyle;
        bool m_bBuilt;
    };
    // 0 "Automatic", 1 "Manual", 2 "None"; without materials "Automatic" keeps the position.
    for (const SCase& c : {SCase{true, 2, false}, SCase{true, 1, true}, SCase{true, 0, true}, SCase{false, 2, true},
                           SCase{false, 0, true}})
    {
        m_cParent.m_uiFlags.m_bExtension = c.m_bParentExtension;
        SetInt("Decorator:Extension style", c.m_nStyle);
        Decorate(0.6f, 1.0f);
        EXPECT_EQ(m_cNode.m_uiFlags.m_bValidPosition, c.m_bBuilt) << c.m_bParentExtension << c.m_nStyle;
        EXPECT_EQ(Skin().m_uiNumVertices, c.m_bBuilt ? 4u * c_nRingVertices : 0u) << c.m_bParentExtension << c.m_nStyle;
    }
    m_cParent.m_uiFlags.m_bExtension = false;
}

TEST_F(SDecorator, TheCopyGoesOnUntilItCoversTheParentsBlendSkin)
{
    // A parent with a parent of its own hands its blend skin on: 12 vertices, more than the two
    // rings up to position 0.3 hold.
    CBranchNode cGrandparent;
    cGrandparent.AddChild(&m_cParent, true);
    CSkin& cBlend = m_cParent.m_sLod.m_cBlendSkin;
    cBlend.SetNumVertices(12);
    for (uint32_t v = 0; v < 12; ++v)
    {
        CSkinVertex::SetDefaultValues(&cBlend.m_pVertices[v]);
        CSkinVertexExtra::SetDefaultValues(&cBlend.m_pVertexExtras[v]);
        cBlend.m_pVertices[v].m_vecPosition = m_cParent.m_sLod.m_cSkin.m_pVertices[v].m_vecPosition;
    }
    cBlend.CopyIndices(std::vector<uint32_t>{0, 5, 1, 1, 5, 6});
    Decorate(0.3f, 2.0f);
    const std::vector<CSpineVertex>& S = m_cNode.m_sLod.m_vSpineSamples;
    // Samples at 0, 0.25 and 0.5: the third is whole, not cut at the position.
    ASSERT_EQ(S.size(), 3u);
    EXPECT_NEAR(m_cNode.m_fSpineLength, 2.0f, 1e-6f);
    EXPECT_NEAR(Skin().m_pVertices[Skin().m_uiNumVertices - 1].m_vecPosition.z, 2.0f, 1e-6f);
    const CSkin& cCopy = m_cNode.m_sLod.m_cBlendSkin;
    ASSERT_EQ(cCopy.m_uiNumVertices, 12u);
    for (uint32_t v = 0; v < 12; ++v)
    {
        const ZizVec3& p = cCopy.m_pVertices[v].m_vecPosition;
        EXPECT_NEAR(std::hypot(p.x, p.y), 2.0f, 1e-5f) << v;
    }
    ASSERT_EQ(cCopy.m_uiNumIndices, 6u);
    EXPECT_EQ(cCopy.m_pIndices[1], 5u);
    EXPECT_EQ(cCopy.m_uiNumQuadIndices, 0u);
    cGrandparent.RemoveChild(&m_cParent, true);
}

TEST_F(SDecorator, AWeldedParentsCopyStartsOnTheGrandparentsSurface)
{
    // The grandparent's surface: a square at z = 0.5 facing up, its U running 0 to 1 along x.
    CBranchNode cGrandparent;
    cGrandparent.AddChild(&m_cParent, true);
    CSkin& G = cGrandparent.m_sLod.m_cSkin;
    G.SetNumVertices(4);
    const float afCorners[4][2] = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    for (uint32_t v = 0; v < 4; ++v)
    {
        CSkinVertex::SetDefaultValues(&G.m_pVertices[v]);
        CSkinVertexExtra::SetDefaultValues(&G.m_pVertexExtras[v]);
        G.m_pVertices[v].m_vecPosition = ZizVec3(afCorners[v][0], afCorners[v][1], 0.5f);
        G.m_pVertices[v].m_vecTexCoord = ZizVec2((afCorners[v][0] + 5.0f) / 10.0f, 0.0f);
    }
    G.CopyIndices(std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
    m_cParent.m_bWelded = true;
    // The parent's blend skin over its first ring, its U three tiles along.
    CSkin& cBlend = m_cParent.m_sLod.m_cBlendSkin;
    cBlend.SetNumVertices(c_nRingVertices);
    for (uint32_t v = 0; v < c_nRingVertices; ++v)
    {
        cBlend.m_pVertices[v] = m_cParent.m_sLod.m_cSkin.m_pVertices[v];
        CSkinVertexExtra::SetDefaultValues(&cBlend.m_pVertexExtras[v]);
        cBlend.m_pVertices[v].m_vecTexCoord = ZizVec2(3.2f, 0.0f);
    }
    Decorate(1.0f, 1.0f);
    m_cParent.m_bWelded = false;
    cGrandparent.RemoveChild(&m_cParent, true);
    ASSERT_GE(Skin().m_uiNumVertices, static_cast<uint32_t>(2 * c_nRingVertices));
    for (uint32_t v = 0; v < c_nRingVertices; ++v)
    {
        // Straight down from above the vertex onto the square.
        const ZizVec3 vecRing = Around(static_cast<int>(v), 0.5f, 1.0f);
        EXPECT_NEAR(Skin().m_pVertices[v].m_vecPosition.DistanceTo(vecRing), 0.0f, 1e-5f) << v;
        const CSkinVertex& b = m_cNode.m_sLod.m_cBlendSkin.m_pVertices[v];
        EXPECT_NEAR(b.m_vecPosition.DistanceTo(vecRing), 0.0f, 1e-5f) << v;
        // The square's U moved by whole tiles to lie within half a tile of the blend skin's own.
        const float fHitU = (vecRing.x + 5.0f) / 10.0f;
        EXPECT_LE(std::fabs(b.m_vecTexCoord.x - 3.2f), 0.5f + 1e-5f) << v;
        EXPECT_NEAR(b.m_vecTexCoord.x - std::round(b.m_vecTexCoord.x - fHitU), fHitU, 1e-5f) << v;
    }
    // The next ring stays where the parent's is.
    EXPECT_NEAR(Skin().m_pVertices[c_nRingVertices].m_vecPosition.z, 1.0f, 1e-6f);
}
