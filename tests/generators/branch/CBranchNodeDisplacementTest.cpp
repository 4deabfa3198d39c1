#include "assets/images/DefaultRoughness.h"
#include "tests/generators/branch/BranchSkinFixture.h"

#include <cmath>

namespace
{

struct SReliefFixture : SBranchSkinFixture
{
    SReliefFixture()
    {
        Straight();
        for (const char* szOff : {"Displacement:Amount", "Displacement:Length amount", "Displacement:Fine:Amount"})
            SetFixed(szOff, 0.0f);
        FlatProfile("Displacement:Amount", 1.0f);
        RampProfile("Displacement:Sharpness");
    }

    // Distance of every ring vertex from its ring's centre, ring by ring.
    std::vector<std::vector<float>> Radii() const
    {
        std::vector<std::vector<float>> vOut;
        for (const CSpineVertex& v : Samples())
        {
            vOut.emplace_back();
            for (int j = 0; j < v.m_nRingVertices; ++j)
                vOut.back().push_back(
                    Mesh().m_pVertices[v.m_uiRingStart + static_cast<uint32_t>(j)].m_vecPosition.DistanceTo(
                        v.m_vecPosition));
        }
        return vOut;
    }
};

} // namespace

TEST_F(SReliefFixture, WithoutAmountsNothingMovesAndWithNoiseTheSeamStaysClosed)
{
    Skin();
    for (const std::vector<float>& vRing : Radii())
        for (float r : vRing)
            EXPECT_NEAR(r, 0.5f, 1e-5f);

    SetFixed("Displacement:Amount", 0.4f);
    SetInt("Displacement:Source", -2);
    SetFixed("Displacement:U scale", 3.0f);
    SetFixed("Displacement:V scale", 1.0f);
    Skin();
    float fMoved = 0.0f;
    for (const CSpineVertex& v : Samples())
    {
        const CSkinVertex* pRing = Mesh().m_pVertices + v.m_uiRingStart;
        for (int j = 0; j < v.m_nRingVertices; ++j)
        {
            // Relief only moves a vertex along its own spoke, never round the ring.
            const ZizVec3 d = pRing[j].m_vecPosition - v.m_vecPosition;
            const float a = 6.2831855f * static_cast<float>(j) / static_cast<float>(v.m_nRingVertices - 1);
            EXPECT_NEAR(d.Dot(ZizVec3(-std::sin(a), std::cos(a), 0.0f)), 0.0f, 1e-4f);
            fMoved = std::max(fMoved, std::fabs(d.Length() - 0.5f));
        }
        EXPECT_EQ(pRing[v.m_nRingVertices - 1].m_vecPosition, pRing[0].m_vecPosition);
    }
    EXPECT_GT(fMoved, 0.01f);
    EXPECT_LT(fMoved, 0.5f * 0.4f * 0.81f + 1e-4f);

    // A sharpness curve flat at one half takes all relief away.
    FlatProfile("Displacement:Sharpness", 0.5f);
    Skin();
    for (const std::vector<float>& vRing : Radii())
        for (float r : vRing)
            EXPECT_NEAR(r, 0.5f, 1e-5f);
}

TEST_F(SReliefFixture, TheFirstRingOfAWeldedBranchIsNeverDisplaced)
{
    SetFixed("Displacement:Amount", 0.4f);
    SetInt("Displacement:Source", -2);
    SetFixed("Displacement:U scale", 3.0f);
    CBranchNode::SWeldData& sWeld = WeldOnSlantedRing();
    Skin();
    ASSERT_FALSE(Samples().empty());
    const CSkinVertex* pRing0 = Mesh().m_pVertices + Samples()[0].m_uiRingStart;
    for (int j = 0; j < 11; ++j)
        EXPECT_EQ(pRing0[j].m_vecPosition, sWeld.m_vRing[static_cast<size_t>(j)].m_vecPosition) << j;
    // Above the weld the relief is there.
    float fMoved = 0.0f;
    const std::vector<std::vector<float>> vRadii = Radii();
    for (float r : vRadii.back())
        fMoved = std::max(fMoved, std::fabs(r - 0.5f));
    EXPECT_GT(fMoved, 1e-3f);
    m_cNode.m_bWelded = false;
}

TEST_F(SReliefFixture, AMapReadAtTheVerticesCoordinatesWaitsForTheTilePieces)
{
    SetFixed("Displacement:Amount", 0.4f);
    SetInt("Displacement:Source", -3);
    SetInt("Displacement:Mapping", 0);
    SetInt("UV Mapping:Tiling:Style", 1);
    Skin();
    ASSERT_NE(m_cNode.m_pUvTiles, nullptr);
    EXPECT_TRUE(m_cNode.m_bDeferredDisplacement);
    for (const std::vector<float>& vRing : Radii())
        for (float r : vRing)
            EXPECT_NEAR(r, 0.5f, 1e-5f);
    // Without tiles the same map moves the vertices at once.
    SetInt("UV Mapping:Tiling:Style", 0);
    Skin();
    EXPECT_FALSE(m_cNode.m_bDeferredDisplacement);
}

TEST_F(SReliefFixture, APieceVertexMovesByTheDefaultRoughnessAtItsOwnCoordinates)
{
    SetFixed("Displacement:Amount", 0.4f);
    SetInt("Displacement:Source", -2);
    CBranchNode::SDisplacementRec sRec;
    m_cNode.PrepareForDisplacement(sRec, false, false);
    struct SCase
    {
        float u, v;
    };
    const SCase aCases[] = {{0.1f, 0.2f}, {0.7f, 0.05f}, {0.33f, 0.9f}};
    for (const SCase& c : aCases)
    {
        CSkinVertex sVertex;
        sVertex.m_vecPosition = ZizVec3(0.0f, 2.0f, 1.0f);
        sVertex.m_vecTexCoord = ZizVec2(c.u, c.v);
        CBranchNode::SDisplacementLocalRec sLocal;
        sLocal.m_vecCentre = ZizVec3(0.0f, 0.0f, 1.0f);
        sLocal.m_fPercent = 1.0f;
        sLocal.m_vecDirection = ZizVec3(0.0f, 0.0f, 1.0f);
        m_cNode.DisplaceVertexForUvArea(0, sVertex, sRec, sLocal, nullptr, nullptr, nullptr, false, -1);
        // The identity sharpness: the radius scales by 1 + amount (m - 1/2).
        const float m = DefaultRoughness::GetNoise(c.u, c.v);
        EXPECT_NEAR(sVertex.m_vecPosition.y, 2.0f * (1.0f + 0.4f * (m - 0.5f)), 1e-5f) << c.u << " " << c.v;
        EXPECT_EQ(sVertex.m_vecPosition.x, 0.0f);
        EXPECT_EQ(sVertex.m_vecPosition.z, 1.0f);
    }
}

TEST_F(SReliefFixture, AnExtensionsBaseTakesItsParentsEndRadiusAndLetsGoOverThreeRadii)
{
    // The parent's last ring has radius 2 round (0, 0, 0); the vertex's own radius is 1.
    std::vector<CSpineVertex> vParent(1);
    vParent[0].m_uiRingStart = 0;
    vParent[0].m_nRingVertices = 5;
    CSkin cParentSkin;
    std::vector<CSkinVertex> vRing(5);
    for (int j = 0; j < 5; ++j)
    {
        const float a = 6.2831855f * static_cast<float>(j) / 4.0f;
        vRing[static_cast<size_t>(j)].m_vecPosition = ZizVec3(2.0f * std::cos(a), 2.0f * std::sin(a), 0.0f);
    }
    std::vector<uint32_t> vIndices = {0, 1, 2};
    cParentSkin.AddTriangles(vRing, vIndices);
    CBranchNode::SDisplacementRec sRec;
    m_cNode.PrepareForDisplacement(sRec, true, false);
    // Three real radii; the fixture's branch has no measured radius, so one is given here.
    const float fBlend = sRec.m_fBaseBlendLength = 1.5f;
    struct SCase
    {
        float m_fDistance;
        float m_fSigma;
    };
    const SCase aCases[] = {
        {0.0f, 1.0f / (1.0f + std::exp(6.0f))}, {0.5f, 0.5f}, {1.0f, 1.0f / (1.0f + std::exp(-6.0f))}};
    for (const SCase& c : aCases)
    {
        CSkinVertex sVertex;
        sVertex.m_vecPosition = ZizVec3(1.0f, 0.0f, 0.0f);
        CBranchNode::SDisplacementLocalRec sLocal;
        sLocal.m_fDistance = c.m_fDistance * fBlend;
        sLocal.m_vecDirection = ZizVec3(0.0f, 0.0f, 1.0f);
        m_cNode.DisplaceVertex(sVertex, sRec, sLocal, nullptr, &vParent, &cParentSkin, true, -1);
        EXPECT_NEAR(sVertex.m_vecPosition.x, (1.0f - 2.0f) * c.m_fSigma + 2.0f, 1e-5f) << c.m_fDistance;
    }
}

// A subdivision surface keeps its ring vertices where they are and records the relief as one
// offset per vertex of the main LOD; each pass starts from empty offsets, and the taken vertices'
// offsets of the first ring are cleared.
TEST_F(SReliefFixture, ASubdivisionSurfaceRecordsItsReliefAsOffsetsOfTheMainLevel)
{
    // An odd ring count, which a subdivision surface keeps as it is.
    PlainRings(12);
    SetFixed("Displacement:Amount", 0.4f);
    SetInt("Displacement:Source", -2);
    SetFixed("Displacement:U scale", 3.0f);
    SetFixed("Displacement:V scale", 1.0f);
    Skin();
    const CSkin cDisplaced = Mesh();

    m_cNode.m_bSubDiv = true;
    m_cNode.m_pSubDData = new CBranchNode::SSubDData;
    CBranchNode::SSubDData& D = *m_cNode.m_pSubDData;
    // Offsets left from an earlier compute must not add up.
    D.m_vDisplacements.assign(cDisplaced.m_uiNumVertices, ZizVec3(5.0f, 5.0f, 5.0f));
    m_cNode.ComputeBranch(m_cNode.m_sLod, 0.0f, 0);
    ASSERT_EQ(Mesh().m_uiNumVertices, cDisplaced.m_uiNumVertices);
    ASSERT_EQ(D.m_vDisplacements.size(), Mesh().m_uiNumVertices);
    for (const CSpineVertex& s : Samples())
        for (int j = 0; j + 1 < s.m_nRingVertices; ++j)
        {
            const uint32_t i = s.m_uiRingStart + static_cast<uint32_t>(j);
            EXPECT_NEAR(Mesh().m_pVertices[i].m_vecPosition.DistanceTo(s.m_vecPosition), 0.5f, 1e-5f) << i;
            // Vertex plus offset is where the polygon branch put it.
            EXPECT_NEAR((Mesh().m_pVertices[i].m_vecPosition + D.m_vDisplacements[i])
                            .DistanceTo(cDisplaced.m_pVertices[i].m_vecPosition),
                        0.0f, 1e-5f)
                << i;
        }
    EXPECT_TRUE(D.m_vTakenDisplacements.empty());

    // A lower LOD of the surface draws the subdivided skin: it neither moves nor records.
    const std::vector<ZizVec3> vOffsets = D.m_vDisplacements;
    CBranchNode::SLod sLower;
    sLower.m_vSpineSamples = Samples();
    m_cNode.ComputeBranch(sLower, 0.0f, 1);
    EXPECT_EQ(D.m_vDisplacements, vOffsets);
    for (uint32_t i = 0; i < sLower.m_cSkin.m_uiNumVertices; ++i)
        EXPECT_NEAR(sLower.m_cSkin.m_pVertices[i].m_vecPosition.DistanceTo(
                        sLower.m_cSkin.m_pVertexExtras[i].m_vecSpinePosition),
                    0.5f, 1e-5f)
            << i;
}

// With taken vertices of a parent's hole, their offsets are sized to them and the first ring's
// share is cleared, whatever an earlier compute left.
TEST_F(SReliefFixture, TheTakenVerticesOffsetsOfTheFirstRingStartEmpty)
{
    SetFixed("Displacement:Amount", 0.4f);
    SetInt("Displacement:Source", -2);
    m_cNode.m_bSubDiv = true;
    m_cNode.m_pSubDData = new CBranchNode::SSubDData;
    CBranchNode::SSubDData& D = *m_cNode.m_pSubDData;
    for (int k = 0; k < 6; ++k)
    {
        CSubDivVertex v;
        const float a = 6.2831855f * static_cast<float>(k) / 6.0f;
        v.m_vecPosition = ZizVec3(std::cos(a), std::sin(a), -0.5f);
        D.m_vTakenVertices.push_back(v);
    }
    D.m_vTakenDisplacements.assign(2, ZizVec3(1.0f, 1.0f, 1.0f));
    m_cNode.ComputeBranch(m_cNode.m_sLod, 0.0f, 0);
    ASSERT_FALSE(Samples().empty());
    // The first ring closes round the hole: one vertex per taken vertex and the seam.
    ASSERT_EQ(Samples()[0].m_nRingVertices, 7);
    ASSERT_EQ(D.m_vTakenDisplacements.size(), 6u);
    for (const ZizVec3& o : D.m_vTakenDisplacements)
        EXPECT_EQ(o, ZizVec3(0.0f, 0.0f, 0.0f));
}
