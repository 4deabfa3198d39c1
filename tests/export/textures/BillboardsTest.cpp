#include "export/geometry/CTreeGeometry.h"
#include "export/textures/SBillboardData.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A plant standing above the origin: a box of points from (-1, -2, 1) to (3, 2, 5) in one level.
void AddPlant(CTreeGeometry& cGeometry)
{
    cGeometry.m_sRootBatch.m_strName = "Tree";
    auto* pLevel = new STreeGeometryBatch;
    for (int i = 0; i < 8; ++i)
    {
        SExportVertex v;
        v.m_vecOffset = ZizVec3(i & 1 ? 3.0f : -1.0f, i & 2 ? 2.0f : -2.0f, i & 4 ? 5.0f : 1.0f);
        v.m_eGeometryType = EXPORT_GEOMETRY_BRANCHES;
        pLevel->m_vVertices.push_back(v);
    }
    cGeometry.m_sRootBatch.m_vChildren.push_back(pLevel);
}

std::vector<unsigned char> Grid(int c0, int c1, int r0, int r1)
{
    std::vector<unsigned char> v(100 * 100, 0);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            v[static_cast<size_t>(r * 100 + c)] = 1;
    return v;
}
} // namespace

TEST(Billboards, DefaultViewsCircleThePlantAndEndWithTheTopDownOne)
{
    TestSysApp::Get();
    CTreeGeometry cGeometry;
    AddPlant(cGeometry);
    CAssets::SMaterial sMaterial;
    std::vector<SBillboardData> vViews;
    ASSERT_TRUE(cGeometry.ExportBillboardData("tree", {MAP_LAYER_COLOR}, sMaterial, vViews));
    EXPECT_EQ(sMaterial.m_nID, 9999);
    EXPECT_EQ(sMaterial.m_strName, "tree_Billboard_Mat");
    ASSERT_EQ(vViews.size(), 9u);
    EXPECT_NEAR(vViews[0].m_vecViewDirection.x, -1.0f, 1e-6f);
    EXPECT_NEAR(vViews[0].m_vecViewDirection.y, 0.0f, 1e-6f);
    // View 0 sees the plant's y range across and its z range up.
    EXPECT_NEAR(vViews[0].m_fWidth, 4.0f, 1e-5f);
    EXPECT_NEAR(vViews[0].m_fHeight, 4.0f, 1e-5f);
    EXPECT_NEAR(vViews[0].m_vecCenter.z, 3.0f, 1e-5f);
    const SBillboardData& sTop = vViews.back();
    EXPECT_TRUE(sTop.m_bTopDown);
    // The vertical range widened to the origin is [0, 5]: the quad sits half-way, at 2.5.
    EXPECT_NEAR(sTop.m_vecCenter.z, 2.5f, 1e-5f);
    for (const SBillboardData& s : vViews)
    {
        EXPECT_GT(s.m_vecAtlasSize.x, 0.0f);
        EXPECT_LE(s.m_vecAtlasPos.x + s.m_vecAtlasSize.x, 1.0f);
    }

    cGeometry.m_sOptions.m_bBillboardTopDown = false;
    ASSERT_TRUE(cGeometry.ExportBillboardData("tree", {}, sMaterial, vViews));
    EXPECT_EQ(vViews.size(), 8u);

    CTreeGeometry cEmpty;
    EXPECT_FALSE(cEmpty.ExportBillboardData("tree", {}, sMaterial, vViews));
    EXPECT_TRUE(vViews.empty());
}

TEST(Billboards, TheLevelIsABatchOfCutOutQuadsWoundByTheFlips)
{
    TestSysApp::Get();
    struct SCase
    {
        bool x, y, z, bSwapped;
    };
    for (const SCase& c : {SCase{false, false, false, false}, SCase{true, true, false, false},
                           SCase{true, false, false, true}, SCase{true, true, true, true}})
    {
        CTreeGeometry cGeometry;
        AddPlant(cGeometry);
        cGeometry.m_sOptions.m_bTransformFlipX = c.x;
        cGeometry.m_sOptions.m_bTransformFlipY = c.y;
        cGeometry.m_sOptions.m_bTransformFlipZ = c.z;
        cGeometry.GenerateBillboardLOD("tree", {MAP_LAYER_COLOR});
        ASSERT_EQ(cGeometry.m_sRootBatch.m_vChildren.size(), 2u);
        const STreeGeometryBatch& b = *cGeometry.m_sRootBatch.m_vChildren[1];
        EXPECT_EQ(b.m_strName, "Tree_Billboard_LOD1");
        EXPECT_EQ(b.m_nWindGeometryType, 4);
        EXPECT_LE(b.m_vVertices.size(), 54u);
        EXPECT_LE(b.m_nNumTriangles, 36);
        EXPECT_EQ(b.m_vPoints.size(), b.m_vVertices.size());
        ASSERT_EQ(cGeometry.m_mapMaterials.count(9999), 1u);
        const STreeGeometryBatch::SPolygon& p = b.m_mapPolygons.at(9999).front();
        // The first triangle of view 0 is (0, 3, 1), its first two corners swapped by an odd flip count.
        EXPECT_EQ(p.m_auiVertices[0], c.bSwapped ? 3u : 0u);
        EXPECT_EQ(p.m_auiVertices[1], c.bSwapped ? 0u : 3u);
        EXPECT_EQ(p.m_auiVertices[2], 1u);
        EXPECT_FALSE(p.IsQuad());
        // Every vertex lies on its view's quad, facing away from the camera.
        const SExportVertex& v = b.m_vVertices.front();
        EXPECT_NEAR(v.m_vecNormal.x, 1.0f, 1e-6f);
    }
}

TEST(Billboards, BillboardOnlyLightmapsFollowTheTextureAndFlipVTurnsBoth)
{
    TestSysApp::Get();
    for (bool bFlipV : {false, true})
    {
        CTreeGeometry cGeometry;
        AddPlant(cGeometry);
        cGeometry.m_sOptions.m_nGroupingLod = SExportOptions::LOD_BILLBOARD_ONLY;
        cGeometry.m_sOptions.m_bTransformFlipV = bFlipV;
        cGeometry.GenerateBillboardLOD("tree", {});
        const STreeGeometryBatch& b = *cGeometry.m_sRootBatch.m_vChildren[1];
        for (const SExportVertex& v : b.m_vVertices)
            EXPECT_EQ(v.m_vecTexCoords2, v.m_vecTexCoords);
        CTreeGeometry cPlain;
        AddPlant(cPlain);
        cPlain.GenerateBillboardLOD("tree", {});
        const STreeGeometryBatch& q = *cPlain.m_sRootBatch.m_vChildren[1];
        for (size_t k = 0; k < q.m_vVertices.size(); ++k)
            EXPECT_NEAR(b.m_vVertices[k].m_vecTexCoords.y,
                        bFlipV ? 1.0f - q.m_vVertices[k].m_vecTexCoords.y : q.m_vVertices[k].m_vecTexCoords.y, 1e-6f);
    }
    // Without "Billboard only" the corners come from the table over the set-aside lightmap triangle.
    CTreeGeometry cGeometry;
    AddPlant(cGeometry);
    cGeometry.m_aBillboardLightmapTriangle[0] = ZizVec2(0.0f, 0.0f);
    cGeometry.m_aBillboardLightmapTriangle[1] = ZizVec2(1.0f, 0.0f);
    cGeometry.m_aBillboardLightmapTriangle[2] = ZizVec2(0.0f, 1.0f);
    cGeometry.GenerateBillboardLOD("tree", {});
    const SExportVertex& v = cGeometry.m_sRootBatch.m_vChildren[1]->m_vVertices.front();
    // View 0's lower-left outline point (0, 0): weights (0.989583, 0.00520833, 0.00520833).
    EXPECT_NEAR(v.m_vecTexCoords2.x, 0.00520833f, 1e-5f);
    EXPECT_NEAR(v.m_vecTexCoords2.y, 0.00520833f, 1e-5f);
}

TEST(Billboards, OutlinesHugTheSolidCells)
{
    SBillboardData s;
    ComputeBillboardCutout(std::vector<unsigned char>(100 * 100, 0), 100, s);
    EXPECT_TRUE(s.m_vCutoutPoints.empty());
    EXPECT_TRUE(s.m_vCutoutIndices.empty());

    ComputeBillboardCutout(Grid(20, 59, 10, 79), 100, s);
    ASSERT_EQ(s.m_vCutoutPoints.size(), 6u);
    EXPECT_EQ(s.m_vCutoutIndices, (std::vector<int>{0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5}));
    EXPECT_NEAR(s.m_vCutoutPoints[0].x, 0.20f, 1e-4f);
    EXPECT_NEAR(s.m_vCutoutPoints[0].y, 0.10f, 1e-4f);
    EXPECT_NEAR(s.m_vCutoutPoints[5].x, 0.59f, 1e-4f);
    EXPECT_NEAR(s.m_vCutoutPoints[5].y, 0.79f, 1e-4f);

    // A single solid cell ends with every point on it.
    ComputeBillboardCutout(Grid(40, 40, 40, 40), 100, s);
    ASSERT_EQ(s.m_vCutoutPoints.size(), 6u);
    for (const ZizVec2& p : s.m_vCutoutPoints)
        EXPECT_NEAR(p.x, 0.40f, 1e-4f);
}
