#include "model/node/CNodeRecords.h"
#include "tests/generators/branch/BranchSpineFixture.h"
#include "tests/generators/branch/BranchTestPlant.h"
#include "view/CVertexEditor.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace
{

using TKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using TPoint = TKernel::Point_2;

// The points as the triangulation sees them: each coordinate floored to a multiple of 0.00001.
std::vector<TPoint> Floored(const std::vector<double>& vPoints)
{
    std::vector<TPoint> vOut;
    for (size_t i = 0; i + 1 < vPoints.size(); i += 2)
        vOut.emplace_back(std::floor(static_cast<float>(vPoints[i]) * 100000.0f) / 100000.0f,
                          std::floor(static_cast<float>(vPoints[i + 1]) * 100000.0f) / 100000.0f);
    return vOut;
}

// CGAL's exact predicates as the judge: every triangle counter-clockwise, no point strictly
// inside any triangle's circumcircle, and every distinct point used.
void ExpectDelaunay(const std::vector<double>& vPoints, const std::vector<uint32_t>& vIndices, const char* szName)
{
    const std::vector<TPoint> P = Floored(vPoints);
    ASSERT_EQ(vIndices.size() % 3, 0u) << szName;
    std::set<uint32_t> setUsed(vIndices.begin(), vIndices.end());
    for (size_t t = 0; t < vIndices.size(); t += 3)
    {
        const TPoint& a = P[vIndices[t]];
        const TPoint& b = P[vIndices[t + 1]];
        const TPoint& c = P[vIndices[t + 2]];
        ASSERT_EQ(CGAL::orientation(a, b, c), CGAL::LEFT_TURN) << szName << " triangle " << t / 3;
        for (size_t i = 0; i < P.size(); ++i)
            EXPECT_NE(CGAL::side_of_oriented_circle(a, b, c, P[i]), CGAL::ON_POSITIVE_SIDE)
                << szName << " point " << i << " inside triangle " << t / 3;
    }
    std::set<std::pair<double, double>> setDistinct;
    for (const TPoint& p : P)
        setDistinct.emplace(p.x(), p.y());
    std::set<std::pair<double, double>> setCovered;
    for (uint32_t i : setUsed)
        setCovered.emplace(P[i].x(), P[i].y());
    EXPECT_EQ(setCovered.size(), setDistinct.size()) << szName;
}

} // namespace

TEST(FeatureTriangulation, DelaunayAndCounterClockwiseOnAwkwardPointSets)
{
    std::mt19937 cRandom(12345);
    std::uniform_real_distribution<double> cUnit(0.0, 1.0);
    struct SCase
    {
        const char* m_szName;
        std::vector<double> m_vPoints;
    };
    std::vector<SCase> vCases;
    {
        // A grid of rings: every cell's corners lie on one circle.
        SCase c{"ring grid", {}};
        for (int r = 0; r <= 6; ++r)
            for (int j = 0; j <= 8; ++j)
                c.m_vPoints.insert(c.m_vPoints.end(), {2.5 * j / 8.0, r / 6.0});
        vCases.push_back(c);
        // The same with scattered feature points and exact and near duplicates among them.
        SCase d{"ring grid with features", c.m_vPoints};
        for (int k = 0; k < 200; ++k)
            d.m_vPoints.insert(d.m_vPoints.end(), {2.5 * cUnit(cRandom), cUnit(cRandom)});
        d.m_vPoints.insert(d.m_vPoints.end(), {d.m_vPoints[40], d.m_vPoints[41]});
        d.m_vPoints.insert(d.m_vPoints.end(), {d.m_vPoints[200] + 2e-6, d.m_vPoints[201]});
        vCases.push_back(d);
        // Placeholders: copies of point 0.
        SCase e{"placeholders", d.m_vPoints};
        for (int k = 0; k < 5; ++k)
            e.m_vPoints.insert(e.m_vPoints.end(), {e.m_vPoints[0], e.m_vPoints[1]});
        vCases.push_back(e);
    }
    for (const SCase& c : vCases)
    {
        std::vector<uint32_t> vIndices;
        ASSERT_TRUE(CBranchNode::TriangulateFeaturePoints(c.m_vPoints, vIndices)) << c.m_szName;
        ExpectDelaunay(c.m_vPoints, vIndices, c.m_szName);
    }
}

TEST(FeatureTriangulation, TooFewOrCollinearPointsGiveNoTriangles)
{
    for (const std::vector<double>& vPoints :
         {std::vector<double>{}, std::vector<double>{0, 0, 1, 0}, std::vector<double>{0, 0, 1, 1, 2, 2, 3, 3},
          std::vector<double>{0, 0, 0, 0, 0, 0}})
    {
        std::vector<uint32_t> vIndices;
        EXPECT_FALSE(CBranchNode::TriangulateFeaturePoints(vPoints, vIndices)) << vPoints.size();
        EXPECT_TRUE(vIndices.empty());
    }
}

namespace
{

// A plain branch of seven rings of nine vertices (eight and the seam copy) whose skin is built
// ring to ring.
struct SFeatureSkin : SBranchSpineFixture
{
    void BuildRings()
    {
        std::vector<ZizVec3> vSpine;
        for (int r = 0; r < 7; ++r)
            vSpine.emplace_back(0.1f * static_cast<float>(r), 0.0f, static_cast<float>(r));
        LaySpine(vSpine);
        for (size_t r = 0; r < m_cNode.m_sLod.m_vSpineSamples.size(); ++r)
            m_cNode.m_sLod.m_vSpineSamples[r].SetLength(m_cNode.m_sLod.m_vSpineSamples[r].m_vecPosition.DistanceTo(
                m_cNode.m_sLod.m_vSpineSamples[0].m_vecPosition));
        PlainRings(8);
        m_cNode.m_fLength = m_cNode.m_fSpineLength;
        STexCoordValues sValues;
        m_cNode.FillBaseTexCoordValues(sValues);
        m_cNode.ComputeRadiusForSpine(m_cNode.m_sLod);
        m_cNode.ComputeBranchRings(m_cNode.m_sLod, 0.0f, 0, sValues);
        m_cNode.ComputeBranchTexCoords(m_cNode.m_sLod, sValues, false, false);
        CBranchNode::ComputeBranchTriangles(m_cNode.m_sLod);
    }
    CSkin& Skin() { return m_cNode.m_sLod.m_cSkin; }
};

} // namespace

TEST_F(SFeatureSkin, RingPointsAloneRebuildTheRingSkin)
{
    BuildRings();
    const CSkin cRings = Skin();
    ASSERT_EQ(cRings.m_uiNumVertices, 7u * 9u);
    m_cNode.ComputeFeatureTriangles(m_cNode.m_sLod, 0, 0.0f);
    ASSERT_EQ(Skin().m_uiNumVertices, cRings.m_uiNumVertices);
    for (uint32_t i = 0; i < cRings.m_uiNumVertices; ++i)
    {
        EXPECT_NEAR(Skin().m_pVertices[i].m_vecPosition.DistanceTo(cRings.m_pVertices[i].m_vecPosition), 0.0f, 1e-5f)
            << i;
        EXPECT_NEAR(Skin().m_pVertices[i].m_vecTexCoord.x, cRings.m_pVertices[i].m_vecTexCoord.x, 1e-5f) << i;
        EXPECT_NEAR(Skin().m_pVertices[i].m_vecTexCoord.y, cRings.m_pVertices[i].m_vecTexCoord.y, 1e-5f) << i;
    }
    // The seam column is one column in the plane's two edges: 6 rows of 8 cells, two triangles each.
    EXPECT_EQ(Skin().GetNumTriangles(), 6u * 8u * 2u);
    // Every triangle faces away from the spine, as the ring triangles do.
    for (uint32_t t = 0; t < Skin().GetNumTriangles(); ++t)
    {
        const uint32_t* p = Skin().m_pIndices + 3 * t;
        const ZizVec3& a = Skin().m_pVertices[p[0]].m_vecPosition;
        const ZizVec3& b = Skin().m_pVertices[p[1]].m_vecPosition;
        const ZizVec3& c = Skin().m_pVertices[p[2]].m_vecPosition;
        const ZizVec3 vecCentre = Skin().m_pVertexExtras[p[0]].m_vecSpinePosition;
        EXPECT_GT((b - a).Cross(c - a).Dot((a + b + c) * (1.0f / 3.0f) - vecCentre), 0.0f) << t;
    }
}

TEST_F(SFeatureSkin, OnlyPolygonBranchesCarryFeatures)
{
    BuildRings();
    m_cNode.m_pFreeHand = new CNode::SFreeHandData;
    m_cNode.m_pFreeHand->m_sPaintVertices.Fill(0.5f);
    struct SCase
    {
        int m_nSkinType;
        bool m_bFeatures;
    };
    for (const SCase& c : {SCase{0, true}, SCase{1, false}, SCase{2, false}, SCase{3, false}})
    {
        SetInt("Skin:Type", c.m_nSkinType);
        m_cNode.CheckForFeatures(m_cNode.m_sLod, 0);
        EXPECT_EQ(m_cNode.m_sLod.m_bHasFeatures, c.m_bFeatures) << c.m_nSkinType;
    }
    // Without paint, cut-outs or a snapped parent there is nothing to place.
    m_cNode.m_pFreeHand->m_sPaintVertices.Clear();
    SetInt("Skin:Type", 0);
    m_cNode.CheckForFeatures(m_cNode.m_sLod, 0);
    EXPECT_FALSE(m_cNode.m_sLod.m_bHasFeatures);
}

TEST_F(SFeatureSkin, PaintedFeatureVerticesJoinTheTriangulationWithSeamTwins)
{
    BuildRings();
    m_cNode.m_pFreeHand = new CNode::SFreeHandData;
    SNodePaintMap& sMap = m_cNode.m_pFreeHand->m_sPaintVertices;
    sMap.Fill(1.0f);
    // One point every 10 % across and a tenth of that times the plane's aspect along.
    SetFloat("Segments:Features:Freehand:Density", 0.1f);
    FlatProfile("Segments:Resolution:Features", 1.0f);
    FlatProfile("Dynamic LOD:Features", 1.0f);
    const uint32_t uiRings = Skin().m_uiNumVertices;
    m_cNode.ComputeFeatureTriangles(m_cNode.m_sLod, 0, 0.0f);
    ASSERT_GT(Skin().m_uiNumVertices, uiRings);
    ASSERT_GT(Skin().GetNumTriangles(), 0u);
    // Every vertex lies on the round tube of radius 0.5 about the spine.
    for (uint32_t i = 0; i < Skin().m_uiNumVertices; ++i)
    {
        const CSkinVertex& v = Skin().m_pVertices[i];
        const ZizVec3 d = v.m_vecPosition - Skin().m_pVertexExtras[i].m_vecSpinePosition;
        EXPECT_NEAR(d.Length(), 0.5f, 1e-3f) << i;
    }
    // Points painted on the plane's left edge have twins on its right edge at the same place.
    size_t nTwins = 0;
    for (uint32_t i = uiRings; i + 1 < Skin().m_uiNumVertices; ++i)
    {
        const CSkinVertexExtra& e0 = Skin().m_pVertexExtras[i];
        const CSkinVertexExtra& e1 = Skin().m_pVertexExtras[i + 1];
        if (e0.m_vecAux.x == 0.0f && e1.m_vecAux.x == 1.0f && e0.m_vecAux3.x == e1.m_vecAux3.x)
        {
            EXPECT_EQ(Skin().m_pVertices[i].m_vecPosition, Skin().m_pVertices[i + 1].m_vecPosition) << i;
            ++nTwins;
        }
    }
    EXPECT_GT(nTwins, 0u);
}

TEST_F(SFeatureSkin, TheFeatureBlendSkinCoversTheTrianglesBelowTheBlendExtent)
{
    BuildRings();
    m_cNode.ComputeFeatureTriangles(m_cNode.m_sLod, 0, 0.0f);
    const CSkin cBranch = Skin();
    // Weld ring on ring 0; texture ring a unit below it; two samples of weld region.
    m_cNode.m_pWeldData = new CBranchNode::SWeldData;
    CBranchNode::SWeldData& W = *m_cNode.m_pWeldData;
    W.m_bValid = true;
    W.m_nNumWeldSamples = 2;
    for (uint32_t j = 0; j < 9; ++j)
    {
        CSkinVertex v = cBranch.m_pVertices[j];
        v.m_vecTexCoord = ZizVec2(5.0f + static_cast<float>(j), 7.0f);
        W.m_vRing.push_back(v);
        v.m_vecPosition.z -= 1.0f;
        W.m_vBlendRing.push_back(v);
    }
    SetFloat("Skin:Welding:Blend:Texture", 1.0f);
    SetFloat("Skin:Welding:Blend:Contrast", 0.0f);
    m_cNode.ComputeFeaturesBlendSkin(m_cNode.m_sLod);
    const CSkin& B = m_cNode.m_sLod.m_cBlendSkin;
    // Sample 1 (percent 1/6) ends the blend: the two bands below ring 2 are kept, 32 triangles
    // over three rings of eight distinct positions.
    EXPECT_EQ(B.GetNumTriangles(), 32u);
    ASSERT_EQ(B.m_uiNumVertices, 24u);
    for (uint32_t i = 0; i < B.m_uiNumVertices; ++i)
    {
        const float p = B.m_pVertexExtras[i].m_vecAux3.x;
        EXPECT_FLOAT_EQ(B.m_pVertices[i].m_fBlendValue, std::clamp(1.0f - p * 6.0f, 0.0f, 1.0f)) << i;
        if (p == 0.0f)
        {
            EXPECT_NEAR(B.m_pVertices[i].m_vecTexCoord.y, 7.0f, 1e-5f) << i;
        }
    }
    // The branch's ring 0 sinks by 1 % of the way to its centre; ring 2 stays.
    for (uint32_t j = 0; j < 9; ++j)
    {
        const ZizVec3 c = cBranch.m_pVertexExtras[j].m_vecSpinePosition;
        EXPECT_NEAR(Skin().m_pVertices[j].m_vecPosition.DistanceTo(c), 0.99f * 0.5f, 1e-5f) << j;
        EXPECT_EQ(Skin().m_pVertices[18 + j].m_vecPosition, cBranch.m_pVertices[18 + j].m_vecPosition) << j;
    }
}

TEST_F(SFeatureSkin, CutoutMeshLevelsFollowTheModelsLevelsOfDetail)
{
    SMeshInfo sMesh;
    for (size_t l = 0; l < sMesh.m_vLods.size(); ++l)
        sMesh.m_vLods[l].m_vVertices.resize(l == 2 ? 0 : 10);
    struct SCase
    {
        int m_nModelLods, m_nLod, m_nOffset, m_nIndex;
    };
    const SCase aCases[] = {
        {1, 0, 0, 0},
        {1, 0, 1, 1},
        // Past the last level, and down past a level without vertices.
        {1, 0, 5, 1},
        {3, 1, 0, 1},
        {3, 2, 0, 1},
        {3, 0, -4, 0},
    };
    for (const SCase& c : aCases)
    {
        m_cModel.m_nNumLods = c.m_nModelLods;
        EXPECT_EQ(m_cNode.GetMeshIndex(&sMesh, c.m_nLod, c.m_nOffset), c.m_nIndex)
            << c.m_nModelLods << " " << c.m_nLod << " " << c.m_nOffset;
    }
    EXPECT_EQ(m_cNode.GetMeshIndex(nullptr, 0, 0), -1);
}

namespace
{

// A feature skin whose bark material carries a cut-out mesh of three vertices.
struct SCutoutSkin : SFeatureSkin
{
    void AddCutout()
    {
        CAssets& cAssets = *m_cModel.GetAssets();
        const int nMesh = cAssets.m_vMeshes[static_cast<size_t>(cAssets.MakeNewMesh("Knot", -1))].m_nId;
        const int nMaterial = cAssets.m_vMaterials[static_cast<size_t>(cAssets.MakeNewMaterial("Bark", -1))].m_nID;
        cAssets.GetMaterial(nMaterial)->m_nCutoutMeshID = nMesh;
        std::vector<SMeshAssetVertex>& vVertices =
            cAssets.GetMesh(static_cast<unsigned int>(nMesh))->m_vLods[0].m_vVertices;
        for (const ZizVec2& uv : m_vTexels)
        {
            SMeshAssetVertex v;
            v.m_vecTexCoords = uv;
            vVertices.push_back(v);
        }
        m_cNode.m_nMaterialId = nMaterial;
        SetBool("Segments:Features:Mesh:Enabled", true);
        SetFloat("Segments:Features:Mesh:Scale", 1.0f);
        FlatProfile("Segments:Resolution:Features", 1.0f);
        FlatProfile("Dynamic LOD:Features", 1.0f);
    }
    // One vertex per tile instance of a texel strictly inside the bark's U range and within its V range.
    static size_t TileInstances(const CSkin& cRings, const std::vector<ZizVec2>& vTexels)
    {
        const float U0 = cRings.m_pVertices[0].m_vecTexCoord.x, U1 = cRings.m_pVertices[8].m_vecTexCoord.x;
        const float V0 = cRings.m_pVertices[0].m_vecTexCoord.y, V1 = cRings.m_pVertices[6 * 9].m_vecTexCoord.y;
        size_t n = 0;
        for (const ZizVec2& uv : vTexels)
            for (float U = std::floor(U0) + uv.x; U < U1 + 1.0f; U += 1.0f)
                for (float V = std::floor(V0) + uv.y; V <= V1; V += 1.0f)
                    n += U > U0 && U < U1 && V >= V0 ? 1 : 0;
        return n;
    }
    // The texture coordinate of a skin vertex within its tile.
    static ZizVec2 InTile(const ZizVec2& uv) { return ZizVec2(uv.x - std::floor(uv.x), uv.y - std::floor(uv.y)); }

    std::vector<ZizVec2> m_vTexels = {ZizVec2(0.25f, 0.5f), ZizVec2(0.7f, 0.2f), ZizVec2(0.45f, 0.85f)};
};

} // namespace

TEST_F(SCutoutSkin, CutoutVerticesLandWhereTheBarkShowsTheirTexels)
{
    BuildRings();
    AddCutout();
    SetInt("Segments:Features:Mesh:Stitching:Style", 0);
    m_cNode.CheckForFeatures(m_cNode.m_sLod, 0);
    EXPECT_TRUE(m_cNode.m_sLod.m_bHasFeatures);
    const CSkin cRings = Skin();
    const float U0 = cRings.m_pVertices[0].m_vecTexCoord.x, U1 = cRings.m_pVertices[8].m_vecTexCoord.x;
    const float V0 = cRings.m_pVertices[0].m_vecTexCoord.y, V1 = cRings.m_pVertices[6 * 9].m_vecTexCoord.y;
    ASSERT_LT(U0, U1);
    ASSERT_LT(V0, V1);
    m_cNode.ComputeFeatureTriangles(m_cNode.m_sLod, 0, 0.0f);
    const size_t nExpected = TileInstances(cRings, m_vTexels);
    ASSERT_GT(nExpected, 0u);
    ASSERT_EQ(Skin().m_uiNumVertices, cRings.m_uiNumVertices + nExpected);
    for (uint32_t i = cRings.m_uiNumVertices; i < Skin().m_uiNumVertices; ++i)
    {
        const ZizVec2 t = InTile(Skin().m_pVertices[i].m_vecTexCoord);
        const bool bTexel = std::any_of(m_vTexels.begin(), m_vTexels.end(),
                                        [&](const ZizVec2& uv)
                                        { return std::fabs(uv.x - t.x) < 1e-3f && std::fabs(uv.y - t.y) < 1e-3f; });
        EXPECT_TRUE(bTexel) << i << ": " << t.x << ", " << t.y;
    }
}

TEST_F(SCutoutSkin, DroppedTilesAndPaddingRowsOfPreservedCrossSections)
{
    BuildRings();
    AddCutout();
    SetInt("Segments:Features:Mesh:Stitching:Style", 1);
    SetFloat("Segments:Features:Mesh:Stitching:Scale U", 1.0f);
    SetFloat("Segments:Features:Mesh:Stitching:Scale V", 1.0f);
    const uint32_t uiRings = Skin().m_uiNumVertices;
    const CSkin cRings = Skin();
    // A keep chance of 0 drops every tile instance: only the rings remain.
    SetFloat("Segments:Features:Mesh:Keep chance", 0.0f);
    m_cNode.ComputeFeatureTriangles(m_cNode.m_sLod, 0, 0.0f);
    EXPECT_EQ(Skin().m_uiNumVertices, uiRings);

    m_cNode.m_sLod.m_cSkin = cRings;
    SetFloat("Segments:Features:Mesh:Keep chance", 1.0f);
    m_cNode.ComputeFeatureTriangles(m_cNode.m_sLod, 0, 0.0f);
    ASSERT_GT(Skin().m_uiNumVertices, uiRings);
    // Padding rows run the full width: a vertex on the plane's left edge (u = 0) beyond the rings
    // has its twin on the right edge next to it, at the same height and place.
    size_t nRows = 0;
    for (uint32_t i = uiRings; i + 1 < Skin().m_uiNumVertices; ++i)
    {
        const CSkinVertexExtra& e0 = Skin().m_pVertexExtras[i];
        const CSkinVertexExtra& e1 = Skin().m_pVertexExtras[i + 1];
        // Placeholders (copies of point 0, at u = 0 and y = 0) hold the index of a dropped point.
        auto IsPlaceholder = [](const CSkinVertexExtra& e) { return e.m_vecAux.x == 0.0f && e.m_vecAux3.x == 0.0f; };
        if (e0.m_vecAux.x != 0.0f || IsPlaceholder(e0))
            continue;
        EXPECT_EQ(e1.m_vecAux.x, 1.0f) << i;
        EXPECT_EQ(e0.m_vecAux3.x, e1.m_vecAux3.x) << i;
        EXPECT_EQ(Skin().m_pVertices[i].m_vecPosition, Skin().m_pVertices[i + 1].m_vecPosition) << i;
        // At least four points a row: the twins and two or more between.
        for (uint32_t k = i + 2; k < i + 4; ++k)
        {
            ASSERT_LT(k, Skin().m_uiNumVertices);
            const CSkinVertexExtra& e = Skin().m_pVertexExtras[k];
            EXPECT_TRUE(e.m_vecAux3.x == e0.m_vecAux3.x || IsPlaceholder(e)) << k;
        }
        ++nRows;
    }
    EXPECT_GT(nRows, 0u);
}

namespace
{

// The triangles of a skin that use a vertex.
size_t TrianglesUsing(const CSkin& cSkin, uint32_t uiVertex)
{
    return static_cast<size_t>(std::count(cSkin.m_pIndices, cSkin.m_pIndices + cSkin.m_uiNumIndices, uiVertex));
}

} // namespace

TEST(FeatureVertexEditor, AddedVerticesBelowTheGrownPartWithRemovedOnesAsCopiesOfPointZero)
{
    CVertexEditor cEditor(0, 0);
    cEditor.AddCustomVertex(0.25f, 0.1f);
    cEditor.AddCustomVertex(0.5f, 0.4f);
    cEditor.AddCustomVertex(0.75f, 0.6f);
    cEditor.SetAddedFlagOffset(10);
    cEditor.SetRemoved(11, true);
    struct SCase
    {
        float m_fGrown;
        std::vector<double> m_vAppended;
    };
    const SCase aCases[] = {
        {1.0f, {0.5, 0.1, 7.0, 8.0, 1.5, 0.6}},
        {0.5f, {0.5, 0.1, 7.0, 8.0}},
        // A vertex exactly at the grown height is not grown yet.
        {0.1f, {}},
    };
    for (const SCase& c : aCases)
    {
        std::vector<double> vPoints = {7.0, 8.0};
        cEditor.FilloutCustomVertices(vPoints, 2.0f, c.m_fGrown);
        ASSERT_EQ(vPoints.size(), 2 + c.m_vAppended.size()) << c.m_fGrown;
        for (size_t i = 0; i < c.m_vAppended.size(); ++i)
            EXPECT_NEAR(vPoints[2 + i], c.m_vAppended[i], 1e-6) << c.m_fGrown << " " << i;
    }
}

// The vertex editor of a feature skin: an added vertex alone gives the branch features, removed
// points keep their index as vertices no triangle uses, added ones land on the surface, and
// stored offsets move the rebuilt skin.
TEST_F(SFeatureSkin, TheVertexEditorAddsRemovesAndMovesFeatureVertices)
{
    BuildRings();
    const CSkin cRings = Skin();
    const uint32_t R = cRings.m_uiNumVertices;
    m_cNode.PrepareToBeVertexEdited();
    CVertexEditor* pEditor = m_cNode.GetVertexEditor(0, 0, true);
    ASSERT_NE(pEditor, nullptr);
    m_cNode.CheckForFeatures(m_cNode.m_sLod, 0);
    EXPECT_FALSE(m_cNode.m_sLod.m_bHasFeatures);
    pEditor->AddCustomVertex(0.3f, 0.5f);
    pEditor->AddCustomVertex(0.6f, 0.25f);
    pEditor->AddCustomVertex(0.45f, 0.75f);
    m_cNode.CheckForFeatures(m_cNode.m_sLod, 0);
    EXPECT_TRUE(m_cNode.m_sLod.m_bHasFeatures);

    pEditor->SetAddedFlagOffset(R);
    pEditor->SetRemoved(0, true); // the first point always stays
    pEditor->SetRemoved(20, true);
    pEditor->SetRemoved(R + 1, true);
    ASSERT_TRUE(pEditor->SetVertexOffset(5, ZizVec3(0.0f, 0.0f, 0.25f)));
    m_cNode.ComputeFeatureTriangles(m_cNode.m_sLod, 0, 0.0f);
    ASSERT_EQ(Skin().m_uiNumVertices, R + 3);
    EXPECT_GT(TrianglesUsing(Skin(), 0), 0u);
    for (uint32_t i : {20u, R + 1})
    {
        EXPECT_EQ(TrianglesUsing(Skin(), i), 0u) << i;
        EXPECT_EQ(Skin().m_pVertexExtras[i].m_vecAux3.x, Skin().m_pVertexExtras[0].m_vecAux3.x) << i;
        EXPECT_EQ(Skin().m_pVertexExtras[i].m_vecAux.x, Skin().m_pVertexExtras[0].m_vecAux.x) << i;
    }
    struct SAdded
    {
        uint32_t m_uiVertex;
        float u, y;
    };
    for (const SAdded& a : {SAdded{R, 0.3f, 0.5f}, SAdded{R + 2, 0.45f, 0.75f}})
    {
        const CSkinVertexExtra& e = Skin().m_pVertexExtras[a.m_uiVertex];
        EXPECT_NEAR(e.m_vecAux.x, a.u, 1e-6f);
        EXPECT_NEAR(e.m_vecAux3.x, a.y, 1e-6f);
        EXPECT_NEAR(Skin().m_pVertices[a.m_uiVertex].m_vecPosition.DistanceTo(e.m_vecSpinePosition), 0.5f, 1e-4f);
        EXPECT_GT(TrianglesUsing(Skin(), a.m_uiVertex), 0u) << a.m_uiVertex;
    }
    EXPECT_NEAR(Skin().m_pVertices[5].m_vecPosition.DistanceTo(cRings.m_pVertices[5].m_vecPosition +
                                                               ZizVec3(0.0f, 0.0f, 0.25f)),
                0.0f, 1e-4f);
    EXPECT_EQ(Skin().m_pVertices[5].m_vecLodPosition, Skin().m_pVertices[5].m_vecPosition);
}

// Ring points evaluated as feature points go through the same relief as the rings: the rebuilt
// skin of a displaced branch is the displaced ring skin.
TEST_F(SFeatureSkin, RingPointsWithReliefRebuildTheDisplacedRingSkin)
{
    SetFixed("Displacement:Amount", 0.4f);
    FlatProfile("Displacement:Amount", 1.0f);
    RampProfile("Displacement:Sharpness");
    SetInt("Displacement:Source", -2);
    SetFixed("Displacement:U scale", 3.0f);
    SetFixed("Displacement:V scale", 1.0f);
    BuildRings();
    const CSkin cRings = Skin();
    float fMoved = 0.0f;
    for (uint32_t i = 0; i < cRings.m_uiNumVertices; ++i)
        fMoved = std::max(fMoved, std::fabs(cRings.m_pVertices[i].m_vecPosition.DistanceTo(
                                                cRings.m_pVertexExtras[i].m_vecSpinePosition) -
                                            0.5f));
    ASSERT_GT(fMoved, 0.01f);
    m_cNode.ComputeFeatureTriangles(m_cNode.m_sLod, 0, 0.0f);
    ASSERT_EQ(Skin().m_uiNumVertices, cRings.m_uiNumVertices);
    for (uint32_t i = 0; i < cRings.m_uiNumVertices; ++i)
        EXPECT_NEAR(Skin().m_pVertices[i].m_vecPosition.DistanceTo(cRings.m_pVertices[i].m_vecPosition), 0.0f, 1e-4f)
            << i;
}

namespace
{

// A stitch parent standing in for the stitch node: a loop for the child's first ring, a falloff
// that reaches 2.5 along the child, and a surface 0.8 out that only the +Y half of every ring
// finds.
class CSnapParent : public CBranchTestRoot
{
public:
    bool IsSnapped() const override { return true; }
    void SnapGetLoop(int, std::vector<CSkinVertex>& vLoop) override { vLoop = m_vLoop; }
    void SnapStartMatching() override { ++m_nStarts; }
    float SnapGetFalloff(float fDistance) const override { return fDistance < 2.5f ? 1.0f : 0.0f; }
    float SnapMatch(const ZizVec3&, const ZizVec3& vecDirection, const ZizVec3&, ZizVec3& vecNormal) override
    {
        if (vecDirection.y <= 1e-3f)
            return -1.0f;
        vecNormal = vecDirection;
        return 0.8f;
    }

    std::vector<CSkinVertex> m_vLoop;
    int m_nStarts = 0;
};

} // namespace

TEST_F(SFeatureSkin, AStitchParentClosesTheFirstRingOnItsLoopAndPullsVerticesOntoItsSurface)
{
    BuildRings();
    CSnapParent cParent;
    for (int j = 0; j < 8; ++j)
    {
        const float a = 6.2831855f * static_cast<float>(j) / 8.0f;
        CSkinVertex v;
        v.m_vecPosition = ZizVec3(0.6f * std::cos(a), 0.6f * std::sin(a), -0.2f);
        v.m_vecNormal = ZizVec3(0.0f, 0.0f, -1.0f);
        cParent.m_vLoop.push_back(v);
    }
    cParent.AddChild(&m_cNode, true);
    m_cNode.CheckForFeatures(m_cNode.m_sLod, 0);
    EXPECT_TRUE(m_cNode.m_sLod.m_bHasFeatures) << "a snapped parent alone gives features";
    m_cNode.ComputeFeatureTriangles(m_cNode.m_sLod, 0, 0.0f);
    cParent.RemoveChild(&m_cNode, true);
    EXPECT_EQ(cParent.m_nStarts, 1);
    ASSERT_EQ(Skin().m_uiNumVertices, 7u * 9u);
    for (uint32_t i = 0; i <= 8; ++i)
    {
        const CSkinVertex& L = cParent.m_vLoop[i % 8];
        EXPECT_EQ(Skin().m_pVertices[i].m_vecPosition, L.m_vecPosition) << i;
        EXPECT_NEAR(Skin().m_pVertices[i].m_vecNormal.DistanceTo(L.m_vecNormal), 0.0f, 1e-5f) << i;
    }
    size_t nMatched = 0, nMissed = 0;
    for (uint32_t i = 9; i < Skin().m_uiNumVertices; ++i)
    {
        const CSkinVertex& v = Skin().m_pVertices[i];
        const ZizVec3 d = v.m_vecPosition - Skin().m_pVertexExtras[i].m_vecSpinePosition;
        const bool bReached = Skin().m_pVertexExtras[i].m_vecAux3.x * m_cNode.m_fLength < 2.5f;
        if (!bReached || std::fabs(d.y) < 1e-3f)
        {
            EXPECT_NEAR(d.Length(), 0.5f, 1e-4f) << i;
            continue;
        }
        if (d.y > 0.0f)
        {
            // Pulled onto the surface and facing along its normal there.
            EXPECT_NEAR(d.Length(), 0.8f, 1e-4f) << i;
            EXPECT_NEAR(v.m_vecNormal.DistanceTo(d.Normalized()), 0.0f, 1e-4f) << i;
            EXPECT_NEAR(v.m_vecBinormal.Dot(v.m_vecNormal), 0.0f, 1e-4f) << i;
            ++nMatched;
        }
        else
        {
            EXPECT_NEAR(d.Length(), 0.5f, 1e-4f) << i;
            ++nMissed;
        }
    }
    EXPECT_GT(nMatched, 0u);
    EXPECT_GT(nMissed, 0u);
}

namespace
{

// A cut-out skin whose material names a UV area: the lower right quarter of the texture.
struct SUvAreaSkin : SCutoutSkin
{
    int AddArea(int nMaterial)
    {
        SUVArea sArea;
        sArea.m_strName = "knot";
        sArea.m_vecCorner0 = ZizVec2(0.5f, 0.0f);
        sArea.m_vecCorner1 = ZizVec2(1.0f, 0.0f);
        sArea.m_vecCorner2 = ZizVec2(1.0f, 0.5f);
        sArea.m_vecCorner3 = ZizVec2(0.5f, 0.5f);
        m_cModel.GetAssets()->GetMaterial(nMaterial)->m_vUVAreas.push_back(sArea);
        return 0;
    }
    // The texels fitted into the area, and one outside it.
    SUvAreaSkin() { m_vTexels = {ZizVec2(0.75f, 0.25f), ZizVec2(0.7f, 0.2f), ZizVec2(0.25f, 0.5f)}; }
    // Where the first two land in the 0 … 1 square.
    const std::vector<ZizVec2> m_vFitted = {ZizVec2(0.5f, 0.5f), ZizVec2(0.4f, 0.4f)};

    bool IsFitted(const ZizVec2& uv) const
    {
        const ZizVec2 t = InTile(uv);
        return std::any_of(m_vFitted.begin(), m_vFitted.end(),
                           [&](const ZizVec2& f)
                           { return std::fabs(f.x - t.x) < 1e-3f && std::fabs(f.y - t.y) < 1e-3f; });
    }
};

} // namespace

TEST_F(SUvAreaSkin, CutoutTexelsAreFittedIntoTheChosenMaterialsUvArea)
{
    BuildRings();
    AddCutout();
    SetInt("Segments:Features:Mesh:Stitching:Style", 0);
    const int nArea = AddArea(m_cNode.m_nMaterialId);
    SUvTiles& T = m_cNode.UvTiles();
    T.m_bUseAllMaterials = false;
    T.m_bMaterialChosen = true;
    T.m_sChosenMaterial.m_uiMaterialId = static_cast<uint32_t>(m_cNode.m_nMaterialId);
    T.m_sChosenMaterial.m_nUvArea = nArea;
    const CSkin cRings = Skin();
    m_cNode.ComputeFeatureTriangles(m_cNode.m_sLod, 0, 0.0f);
    const size_t nExpected = TileInstances(cRings, m_vFitted);
    ASSERT_GT(nExpected, 0u);
    ASSERT_EQ(Skin().m_uiNumVertices, cRings.m_uiNumVertices + nExpected);
    for (uint32_t i = cRings.m_uiNumVertices; i < Skin().m_uiNumVertices; ++i)
        EXPECT_TRUE(IsFitted(Skin().m_pVertices[i].m_vecTexCoord)) << i;
}

// On a tile grid each row of tiles decides by its own material: rows whose material carries no
// cut-out take none, rows that do fit the texels into their tile's UV area.
TEST_F(SUvAreaSkin, OnATileGridOnlyRowsWhoseMaterialCarriesTheCutoutTakeIt)
{
    BuildRings();
    AddCutout();
    SetInt("Segments:Features:Mesh:Stitching:Style", 0);
    CAssets& cAssets = *m_cModel.GetAssets();
    const int nBark = m_cNode.m_nMaterialId;
    const int nArea = AddArea(nBark);
    const int nMoss = cAssets.m_vMaterials[static_cast<size_t>(cAssets.MakeNewMaterial("Moss", -1))].m_nID;
    const CSkin cRings = Skin();
    const float U0 = cRings.m_pVertices[0].m_vecTexCoord.x, U1 = cRings.m_pVertices[8].m_vecTexCoord.x;
    const float V0 = cRings.m_pVertices[0].m_vecTexCoord.y, V1 = cRings.m_pVertices[6 * 9].m_vecTexCoord.y;
    ASSERT_GT(V1 - V0, 1.5f) << "at least two rows of tiles";
    const int nColumns = static_cast<int>(std::fabs(U1 - U0) + 0.5f) + 1;
    SUvTiles& T = m_cNode.UvTiles();
    T.m_bUseAllMaterials = true;
    T.m_nFirstUTile = 0;
    T.m_nLastUTile = nColumns - 1;
    SUvAwareMaterial sBark, sMoss;
    sBark.m_uiMaterialId = static_cast<uint32_t>(nBark);
    sBark.m_nUvArea = nArea;
    sMoss.m_uiMaterialId = static_cast<uint32_t>(nMoss);
    T.m_vInheritedMaterials = {sBark, sMoss};
    const int nRows = static_cast<int>(std::fabs(V1 - V0) + 0.5f) + 1;
    for (int r = 0; r < nRows; ++r)
        T.m_vTileMaterials.insert(T.m_vTileMaterials.end(), static_cast<size_t>(nColumns), r % 2 == 0 ? sBark : sMoss);
    m_cNode.ComputeFeatureTriangles(m_cNode.m_sLod, 0, 0.0f);
    ASSERT_GT(Skin().m_uiNumVertices, cRings.m_uiNumVertices);
    std::set<int> setRows;
    for (uint32_t i = cRings.m_uiNumVertices; i < Skin().m_uiNumVertices; ++i)
    {
        const ZizVec2& uv = Skin().m_pVertices[i].m_vecTexCoord;
        EXPECT_TRUE(IsFitted(uv)) << i;
        const int nRow = static_cast<int>(std::floor(uv.y) - std::floor(V0));
        EXPECT_EQ(nRow % 2, 0) << i << " lies on a moss row";
        setRows.insert(nRow);
    }
    EXPECT_GE(setRows.size(), 1u);
}
