#include "tests/model/SkinTestHelpers.h"
#include "tests/model/SkinTestMeshes.h"

#include "model/skin/CPositionWeldGrid.h"
#include "model/skin/CSkin.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstring>

namespace
{
bool SameBytes(const CSkin& a, const CSkin& b)
{
    return a.m_uiNumVertices == b.m_uiNumVertices && a.m_uiNumIndices == b.m_uiNumIndices &&
           a.m_uiNumQuadIndices == b.m_uiNumQuadIndices &&
           std::memcmp(a.m_pVertices, b.m_pVertices, a.m_uiNumVertices * sizeof(CSkinVertex)) == 0 &&
           std::memcmp(a.m_pIndices, b.m_pIndices, a.m_uiNumIndices * 4) == 0 &&
           (a.m_uiNumQuadIndices == 0 ||
            std::memcmp(a.m_pQuadIndices, b.m_pQuadIndices, a.m_uiNumQuadIndices * 4) == 0);
}

// Runs an operation once on one thread and once on all of them, and compares the results.
template <typename TOperation> void ExpectSameOnOneAndManyThreads(const CSkin& cSource, TOperation fnOperation)
{
    CSkin cSingle(cSource), cParallel(cSource);
    const int nThreads = omp_get_max_threads();
    omp_set_num_threads(1);
    fnOperation(cSingle);
    omp_set_num_threads(std::max(nThreads, 4));
    fnOperation(cParallel);
    omp_set_num_threads(nThreads);
    EXPECT_TRUE(SameBytes(cSingle, cParallel));
}

std::vector<uint32_t> QuadList(const CSkin& cSkin)
{
    return std::vector<uint32_t>(cSkin.m_pQuadIndices, cSkin.m_pQuadIndices + cSkin.m_uiNumQuadIndices);
}

float UvArea(const CSkin& cSkin)
{
    float fArea = 0.0f;
    for (uint32_t i = 0; i + 2 < cSkin.m_uiNumIndices; i += 3)
    {
        const ZizVec2 a = cSkin.m_pVertices[cSkin.m_pIndices[i]].m_vecTexCoord;
        const ZizVec2 b = cSkin.m_pVertices[cSkin.m_pIndices[i + 1]].m_vecTexCoord;
        const ZizVec2 c = cSkin.m_pVertices[cSkin.m_pIndices[i + 2]].m_vecTexCoord;
        fArea += 0.5f * std::fabs((b - a).Cross(c - a));
    }
    return fArea;
}
} // namespace

TEST(CSkinSmoothing, SharedVerticesShareNormalsAndSeamsDoNot)
{
    // Two triangles folded along the x axis, once with shared vertices and once split at the fold.
    const std::vector<ZizVec3> vShared = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 1}};
    CSkin cShared;
    FillSkin(cShared, vShared, {0, 1, 2, 1, 0, 3}, {{0, 0}, {1, 0}, {0, 1}, {0, 1}});
    cShared.SmoothNormals(1.0f, false);
    CSkin cSeam;
    FillSkin(cSeam, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 1}, {1, 0, 0}, {0, 0, 0}}, {0, 1, 2, 4, 5, 3},
             {{0, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 0}, {0, 0}});
    CSkin cSeamNoSeams(cSeam);
    cSeam.SmoothNormals(1.0f, false);
    cSeamNoSeams.SmoothNormalsNoSeams(1.0f, false);
    EXPECT_NE(cSeam.m_pVertices[0].m_vecNormal, cSeam.m_pVertices[5].m_vecNormal);
    EXPECT_EQ(cSeamNoSeams.m_pVertices[0].m_vecNormal, cSeamNoSeams.m_pVertices[5].m_vecNormal);
    EXPECT_LT((cSeamNoSeams.m_pVertices[0].m_vecNormal - cShared.m_pVertices[0].m_vecNormal).Length(), 1e-6f);

    // Amount 0 keeps every direction; a flip negates the tangent; amounts are clamped.
    CSkin cKeep;
    FillSkin(cKeep, vShared, {0, 1, 2, 1, 0, 3});
    cKeep.m_pVertices[0].m_vecNormal = ZizVec3(0, 3, 4);
    cKeep.SmoothNormals(-3.0f, true);
    EXPECT_LT((cKeep.m_pVertices[0].m_vecNormal - ZizVec3(0, 0.6f, 0.8f)).Length(), 1e-6f);
    EXPECT_EQ(cKeep.m_pVertices[1].m_vecTangent, ZizVec3(-1, 0, 0));
    CSkin cNone;
    cNone.SetNumVertices(2);
    cNone.m_pVertices[0] = CSkinVertex();
    cNone.ComputeSmoothNormals();
    EXPECT_EQ(cNone.m_pVertices[0].m_vecNormal, ZizVec3(0, 0, 0));
}

TEST(CSkinSmoothing, AcrossSkinsPositionsWithinToleranceShareNormals)
{
    CSkin cLeft, cRight;
    FillSkin(cLeft, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    FillSkin(cRight, {{1, 0, 0.000001f}, {0, 0, 0}, {0.5f, -1, 1}}, {0, 1, 2});
    std::vector<CSkin*> vSkins = {&cLeft, &cRight};
    CSkin::SmoothNormalsMultipleSkins(vSkins, 7.0f, false);
    EXPECT_LT((cLeft.m_pVertices[1].m_vecNormal - cRight.m_pVertices[0].m_vecNormal).Length(), 1e-6f);
    EXPECT_LT((cLeft.m_pVertices[0].m_vecNormal - cRight.m_pVertices[1].m_vecNormal).Length(), 1e-6f);
    EXPECT_GT((cLeft.m_pVertices[2].m_vecNormal - cRight.m_pVertices[2].m_vecNormal).Length(), 0.1f);
    std::vector<CSkin*> vEmpty;
    CSkin::SmoothNormalsMultipleSkins(vEmpty, 1.0f, false);
}

TEST(CSkinSmoothing, TangentsFromTheNormalAndTextureLayout)
{
    CSkin cSkin;
    FillSkin(cSkin, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {{0, 0}, {1, 0}, {0, 1}});
    cSkin.ComputeTangents();
    EXPECT_LT((cSkin.m_pVertices[0].m_vecTangent - ZizVec3(1, 0, 0)).Length(), 1e-6f);
    EXPECT_LT((cSkin.m_pVertices[0].m_vecBinormal - ZizVec3(0, 1, 0)).Length(), 1e-6f);
    EXPECT_EQ(cSkin.m_pVertices[0].m_vecNormal, ZizVec3(0, 0, 1));
}

TEST(CSkinSmoothing, ParallelRunsMatchOneThread)
{
    CSkin cSphere;
    MakeClosedSphere(cSphere, 5, 0.05f, 3);
    ExpectSameOnOneAndManyThreads(cSphere, [](CSkin& c) { c.SmoothNormals(0.7f, false); });
    ExpectSameOnOneAndManyThreads(cSphere, [](CSkin& c) { c.SmoothNormalsNoSeams(1.0f, true); });
    ExpectSameOnOneAndManyThreads(cSphere, [](CSkin& c) { c.ComputeTangents(); });
}

TEST(CSkinQuads, PairsTrianglesIntoTheBestQuads)
{
    CSkin cSquare;
    FillSkin(cSquare, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 3});
    cSquare.Quadify();
    EXPECT_EQ(QuadList(cSquare), (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(cSquare.GetPolygonCount(), 1u);

    CSkin cLone;
    FillSkin(cLone, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    cLone.Quadify();
    EXPECT_EQ(QuadList(cLone), (std::vector<uint32_t>{0, 1, 2, 2}));

    CSkin cEmpty;
    cEmpty.Quadify();
    EXPECT_EQ(cEmpty.m_uiNumQuadIndices, 0u);

    // Three triangles fanned around vertex 0: the square pair wins, the third stays alone.
    CSkin cFan;
    FillSkin(cFan, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 1.5f, 0}}, {0, 1, 2, 0, 2, 3, 0, 3, 4});
    cFan.Quadify();
    EXPECT_EQ(QuadList(cFan), (std::vector<uint32_t>{0, 1, 2, 3, 0, 3, 4, 4}));

    // A quad whose 1-3 diagonal halves it more evenly is turned to split there.
    CSkin cKite;
    FillSkin(cKite, {{0, 0, 0}, {2, -0.2f, 0}, {4, 0, 0}, {2, 3, 0}}, {0, 1, 2, 0, 2, 3});
    cKite.Quadify();
    EXPECT_EQ(QuadList(cKite), (std::vector<uint32_t>{1, 2, 3, 0}));
}

TEST(CSkinQuads, ParallelRunsMatchOneThreadAndCoverEveryTriangle)
{
    CSkin cSphere;
    MakeClosedSphere(cSphere, 4, 0.1f, 8);
    ExpectSameOnOneAndManyThreads(cSphere, [](CSkin& c) { c.Quadify(); });
    cSphere.Quadify();
    uint32_t uiCoveredTriangles = 0;
    for (uint32_t q = 0; q < cSphere.m_uiNumQuadIndices; q += 4)
        uiCoveredTriangles += cSphere.m_pQuadIndices[q + 2] == cSphere.m_pQuadIndices[q + 3] ? 1 : 2;
    EXPECT_EQ(uiCoveredTriangles, cSphere.GetNumTriangles());
}

TEST(CSkinTessellation, ClosedMeshesStayWatertight)
{
    for (float fAmount : {0.5f, 2.0f})
    {
        CSkin cSphere;
        MakeClosedSphere(cSphere, 2, 0.2f, 4);
        const uint32_t uiBefore = cSphere.GetNumTriangles();
        const float fArea = cSphere.ComputeSurfaceArea();
        cSphere.Tesselate(fAmount);
        EXPECT_GE(cSphere.GetNumTriangles(), uint32_t(std::trunc(float(uiBefore) * (1.0f + fAmount) + 0.4f)));
        for (const auto& [edge, nUses] : EdgeUses(cSphere))
            ASSERT_EQ(nUses, 2) << edge.first << "-" << edge.second << " amount " << fAmount;
        EXPECT_NEAR(cSphere.ComputeSurfaceArea(), fArea, fArea * 1e-4f);
    }
}

TEST(CSkinTessellation, ZeroAmountOnlyPutsFixedTrianglesFirst)
{
    CSkin cSkin;
    FillSkin(cSkin, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 0, 0}, {6, 0, 0}, {5, 1, 0}}, {0, 1, 2, 3, 4, 5});
    for (int i = 3; i < 6; ++i)
        cSkin.m_pVertices[i].m_fBlendValue = -1.0f;
    cSkin.Tesselate(0.0f);
    EXPECT_EQ(cSkin.m_uiNumVertices, 6u);
    EXPECT_EQ(std::vector<uint32_t>(cSkin.m_pIndices, cSkin.m_pIndices + 6), (std::vector<uint32_t>{3, 4, 5, 0, 1, 2}));
}

TEST(CSkinTessellation, ThinTrianglesSplitTheirNeighbourAtTheSamePoint)
{
    // Two long thin triangles sharing their long edge; a seam version duplicates its ends.
    CSkin cShared;
    FillSkin(cShared, {{0, 0, 0}, {10, 0, 0}, {5, 1, 0}, {5, -1, 0}}, {0, 1, 2, 1, 0, 3});
    cShared.Tesselate(0.5f);
    EXPECT_EQ(cShared.GetNumTriangles(), 4u);
    EXPECT_EQ(cShared.m_uiNumVertices, 5u); // one new vertex, shared by both sides

    CSkin cSeam;
    FillSkin(cSeam, {{0, 0, 0}, {10, 0, 0}, {5, 1, 0}, {5, -1, 0}, {10, 0, 0}, {0, 0, 0}}, {0, 1, 2, 4, 5, 3},
             {{0, 0}, {1, 0}, {0.5f, 1}, {2.5f, 1}, {2, 0}, {3, 0}});
    cSeam.Tesselate(0.5f);
    EXPECT_EQ(cSeam.GetNumTriangles(), 4u);
    EXPECT_EQ(cSeam.m_uiNumVertices, 8u); // different texture coordinates: two vertices at one place
    EXPECT_EQ(cSeam.m_pVertices[6].m_vecPosition, cSeam.m_pVertices[7].m_vecPosition);

    CSkin cColour;
    FillSkin(cColour, {{0, 0, 0}, {1, 0, 0}, {0.5f, 0.9f, 0}}, {0, 1, 2});
    for (int i = 0; i < 3; ++i)
        cColour.m_pVertices[i].m_uiColor = 0xFF3366CCu;
    cColour.Tesselate(1.0f);
    EXPECT_EQ(cColour.GetNumTriangles(), 3u); // nearly equilateral: split at the centroid
    EXPECT_EQ(cColour.m_pVertices[3].m_uiColor, 0xFF3366CCu);
}

TEST(CSkinTessellation, ParallelRunsMatchOneThread)
{
    CSkin cSphere;
    MakeClosedSphere(cSphere, 2, 0.2f, 6);
    ExpectSameOnOneAndManyThreads(cSphere, [](CSkin& c) { c.Tesselate(1.0f); });
}

TEST(CSkinUVSeams, CuttingPreservesAreaAndPutsTileCoordinatesInTheUnitSquare)
{
    CSkin cGrid;
    MakeGrid(cGrid, 7, 3.0f, 2.6f); // texture coordinates run over three columns and rows
    std::vector<CSkin*> vTiles = {new CSkin(), new CSkin(), new CSkin(), new CSkin(), new CSkin(), new CSkin(),
                                  new CSkin(), new CSkin(), new CSkin(), new CSkin(), new CSkin()};
    cGrid.CutUVSeams(0.00005f, Verdelune::OFF, vTiles);
    ASSERT_EQ(vTiles.size(), 9u);
    float fArea = 0.0f, fUv = 0.0f;
    int nPreviousKey = -1000;
    for (CSkin* pTile : vTiles)
    {
        fArea += pTile->ComputeSurfaceArea();
        fUv += UvArea(*pTile);
        const int nKey = pTile->m_nUvTileY * 100 + pTile->m_nUvTileX;
        EXPECT_GT(nKey, nPreviousKey); // rows, then columns, ascending
        nPreviousKey = nKey;
        for (uint32_t i = 0; i < pTile->m_uiNumVertices; ++i)
        {
            const ZizVec2 uv = pTile->m_pVertices[i].m_vecTexCoord;
            EXPECT_GE(uv.x, -1e-5f);
            EXPECT_LE(uv.x, 1.0f + 1e-5f);
            EXPECT_GE(uv.y, -1e-5f);
            EXPECT_LE(uv.y, 1.0f + 1e-5f);
        }
    }
    EXPECT_NEAR(fArea, cGrid.ComputeSurfaceArea(), 1e-3f);
    EXPECT_NEAR(fUv, 2.6f * 2.6f, 1e-3f);

    CSkin cEmpty;
    cEmpty.CutUVSeams(0.00005f, Verdelune::OFF, vTiles);
    EXPECT_TRUE(vTiles.empty());
}

TEST(CSkinUVSeams, OneTriangleAcrossALine)
{
    CSkin cSkin;
    FillSkin(cSkin, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {{0.5f, 0.2f}, {1.5f, 0.3f}, {0.5f, 0.6f}});
    std::vector<CSkin*> vTiles;
    cSkin.CutUVSeams(0.00005f, Verdelune::OFF, vTiles);
    ASSERT_EQ(vTiles.size(), 2u);
    EXPECT_EQ(vTiles[0]->m_nUvTileX, 0);
    EXPECT_EQ(vTiles[0]->GetNumTriangles(), 2u);
    EXPECT_EQ(vTiles[1]->m_nUvTileX, 1);
    EXPECT_EQ(vTiles[1]->GetNumTriangles(), 1u);
    bool bSplitAtZero = false;
    for (uint32_t i = 0; i < vTiles[1]->m_uiNumVertices; ++i)
        bSplitAtZero |= vTiles[1]->m_pVertices[i].m_vecTexCoord.x == 0.0f;
    EXPECT_TRUE(bSplitAtZero);
    for (CSkin* pTile : vTiles)
        delete pTile;

    // Inside [2, 3] x [-1, 0]: one tile, shifted.
    FillSkin(cSkin, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {{2.2f, -0.8f}, {2.9f, -0.5f}, {2.5f, -0.1f}});
    vTiles.clear();
    cSkin.CutUVSeams(0.00005f, Verdelune::OFF, vTiles);
    ASSERT_EQ(vTiles.size(), 1u);
    EXPECT_EQ(vTiles[0]->m_nUvTileX, 2);
    EXPECT_EQ(vTiles[0]->m_nUvTileY, -1);
    EXPECT_NEAR(vTiles[0]->m_pVertices[0].m_vecTexCoord.x, 0.2f, 1e-5f);
    EXPECT_NEAR(vTiles[0]->m_pVertices[0].m_vecTexCoord.y, 0.2f, 1e-5f);
    delete vTiles[0];
}

TEST(CSkinUVs, UvAreaMapsTheUnitSquareBilinearly)
{
    CSkin cSkin;
    FillSkin(cSkin, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {{1, 1}, {0, 0}, {0.5f, 0.5f}});
    ZizVec2 aIdentity[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    cSkin.ApplyUVArea(aIdentity);
    EXPECT_EQ(cSkin.m_pVertices[2].m_vecTexCoord, ZizVec2(0.5f, 0.5f));
    ZizVec2 aCorner[4] = {{0.5f, 0}, {1, 0}, {1, 0.5f}, {0.5f, 0.5f}};
    cSkin.ApplyUVArea(aCorner);
    EXPECT_EQ(cSkin.m_pVertices[0].m_vecTexCoord, ZizVec2(1, 0.5f));
    EXPECT_EQ(cSkin.m_pVertices[1].m_vecTexCoord, ZizVec2(0.5f, 0));
    CSkin cEmpty;
    cEmpty.ApplyUVArea(aCorner);
}

TEST(CSkinUVs, Ensure01UVsSplitsStraddlingTrianglesAndLosesNone)
{
    CSkin cInside;
    FillSkin(cInside, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {{3.1f, 3.2f}, {3.5f, 3.1f}, {3.2f, 3.4f}});
    cInside.Ensure01UVs();
    EXPECT_EQ(cInside.m_pVertices[0].m_vecTexCoord, ZizVec2(3.1f, 3.2f)); // not even reduced

    CSkin cSkin;
    FillSkin(cSkin, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {{0.5f, 0.2f}, {1.5f, 0.3f}, {0.5f, 0.6f}});
    cSkin.Ensure01UVs();
    EXPECT_EQ(cSkin.GetNumTriangles(), 3u);
    EXPECT_EQ(cSkin.m_uiNumVertices, 9u);
    EXPECT_EQ(cSkin.m_pVertices[3].m_vecTexCoord.x, 0.0f); // split points sit on u = 1, reduced to 0
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
    {
        EXPECT_GE(cSkin.m_pVertices[i].m_vecTexCoord.x, 0.0f);
        EXPECT_LT(cSkin.m_pVertices[i].m_vecTexCoord.x, 1.0f);
    }
    EXPECT_NEAR(cSkin.ComputeSurfaceArea(), 0.5f, 1e-5f);

    // A straddling edge that starts on an integer and runs downward cannot be split: it stays.
    CSkin cStuck;
    FillSkin(cStuck, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {{2.0f, 0.2f}, {0.5f, 0.3f}, {2.0f, 0.6f}});
    cStuck.Ensure01UVs();
    EXPECT_EQ(cStuck.GetNumTriangles(), 1u);
}

TEST(CPositionWeldGrid, FindsPositionsWithinToleranceAcrossCellBorders)
{
    CPositionWeldGrid cGrid(1e-5f);
    const uint32_t uiFirst = cGrid.FindOrAdd({0.0f, 0.0f, 0.0f});
    // Just across a cell border, and within the tolerance on every axis.
    EXPECT_EQ(cGrid.FindOrAdd({-0.9e-5f, 0.9e-5f, -0.5e-5f}), uiFirst);
    EXPECT_NE(cGrid.FindOrAdd({2.1e-5f, 0.0f, 0.0f}), uiFirst);
    EXPECT_EQ(cGrid.Find({5.0f, 5.0f, 5.0f}), CPositionWeldGrid::c_uiNone);
    // A NaN never matches, not even itself, and does not disturb the others.
    const uint32_t uiNan = cGrid.FindOrAdd({NAN, 0.0f, 0.0f});
    EXPECT_NE(cGrid.FindOrAdd({NAN, 0.0f, 0.0f}), uiNan);
    EXPECT_EQ(cGrid.Find({0.0f, 0.0f, 0.0f}), uiFirst);

    CPositionWeldGrid cExact(0.0f);
    const uint32_t uiZero = cExact.FindOrAdd({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(cExact.FindOrAdd({-0.0f, 0.0f, 0.0f}), uiZero);
    EXPECT_NE(cExact.FindOrAdd({1e-7f, 0.0f, 0.0f}), uiZero);
}

TEST(CSkinUVSeams, OneTileWeldsByCoordinatesAndReusesTheCallersSkins)
{
    CSkin cSkin;
    // Vertices 1 and 3 share their texture coordinates though they lie apart.
    FillSkin(cSkin, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}}, {0, 1, 2, 2, 1, 3},
             {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.1f, 0.9f}, {0.9f, 0.1f}});
    std::vector<CSkin*> vTiles;
    cSkin.CutUVSeams(0.00005f, Verdelune::OFF, vTiles);
    ASSERT_EQ(vTiles.size(), 1u);
    CSkin* pFirst = vTiles[0];
    EXPECT_EQ(pFirst->m_nUvTileX, 0);
    EXPECT_EQ(pFirst->m_nUvTileY, 0);
    EXPECT_EQ(pFirst->m_uiNumVertices, 3u);
    EXPECT_EQ(std::vector<uint32_t>(pFirst->m_pIndices, pFirst->m_pIndices + 6),
              (std::vector<uint32_t>{0, 1, 2, 2, 1, 1}));
    cSkin.CutUVSeams(0.00005f, Verdelune::OFF, vTiles);
    ASSERT_EQ(vTiles.size(), 1u);
    EXPECT_EQ(vTiles[0], pFirst); // the same skin, refilled
    delete vTiles[0];
}
