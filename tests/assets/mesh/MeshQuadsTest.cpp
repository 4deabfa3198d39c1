#include "assets/mesh/MeshQuads.h"

#include <gtest/gtest.h>

#include <omp.h>

namespace
{

using Indices = std::vector<uint32_t>;

SMeshInfo::SLod Level(const std::vector<ZizVec3>& vPositions, Indices vTriangles)
{
    SMeshInfo::SLod cLod;
    for (const ZizVec3& p : vPositions)
    {
        SMeshAssetVertex v;
        v.m_vecPosition = p;
        v.m_vecTexCoords = ZizVec2(p.x, p.y);
        cLod.m_vVertices.push_back(v);
    }
    cLod.m_vIndices = std::move(vTriangles);
    return cLod;
}

TEST(MeshQuadsTest, PairsTrianglesAndSplitsQuads)
{
    SMeshInfo::SLod cSquare = Level({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 3});
    MeshQuads::QuadifyMesh(&cSquare);
    EXPECT_EQ(cSquare.m_vQuadIndices, (Indices{0, 1, 2, 3}));
    Indices vSplit;
    MeshQuads::SplitQuads(cSquare.m_vQuadIndices, vSplit);
    EXPECT_EQ(vSplit, (Indices{0, 1, 3, 1, 2, 3}));

    SMeshInfo::SLod cSingle = Level({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 1, 2});
    MeshQuads::QuadifyMesh(&cSingle);
    EXPECT_EQ(cSingle.m_vQuadIndices, (Indices{0, 1, 2, 2}));
    vSplit.clear();
    MeshQuads::SplitQuads(cSingle.m_vQuadIndices, vSplit);
    EXPECT_EQ(vSplit, (Indices{0, 1, 2}));

    // A long thin quad is rotated so that its split runs along the diagonal of more even halves.
    SMeshInfo::SLod cKite = Level({{0, 0, 0}, {4, -1, 0}, {5, 0, 0}, {4, 1, 0}}, {0, 1, 2, 0, 2, 3});
    MeshQuads::QuadifyMesh(&cKite);
    ASSERT_EQ(cKite.m_vQuadIndices.size(), 4u);
    EXPECT_EQ(cKite.m_vQuadIndices[1] % 2, 0u) << "split along 0-2";
}

TEST(MeshQuadsTest, EnsureBothKindsFillsOrMerges)
{
    SMeshInfo::SLod cBoth = Level({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}}, {1, 4, 2});
    cBoth.m_vQuadIndices = {0, 1, 2, 3};
    SMeshInfo::SLod cKept = cBoth;
    MeshQuads::EnsureBothKindsOfIndices(&cKept, true);
    EXPECT_EQ(cKept.m_vIndices, cBoth.m_vIndices);
    EXPECT_EQ(cKept.m_vQuadIndices, cBoth.m_vQuadIndices);
    MeshQuads::EnsureBothKindsOfIndices(&cBoth, false);
    EXPECT_EQ(cBoth.m_vQuadIndices, (Indices{1, 4, 2, 2, 0, 1, 2, 3}));
    EXPECT_EQ(cBoth.m_vIndices, (Indices{1, 4, 2, 0, 1, 3, 1, 2, 3}));
}

// A 10 x 10 grid of squares, each split into two triangles, pairs back into 100 quads whatever the
// thread count.
TEST(MeshQuadsTest, SplitGridBecomesOneHundredQuadsAtAnyThreadCount)
{
    std::vector<ZizVec3> vPositions;
    for (int y = 0; y <= 10; ++y)
        for (int x = 0; x <= 10; ++x)
            vPositions.emplace_back(float(x), float(y), 0.0f);
    Indices vTriangles;
    for (uint32_t y = 0; y < 10; ++y)
        for (uint32_t x = 0; x < 10; ++x)
        {
            const uint32_t a = y * 11 + x, b = a + 1, c = a + 12, d = a + 11;
            vTriangles.insert(vTriangles.end(), {a, b, c, a, c, d});
        }
    Indices vFirst;
    for (int nThreads : {1, 16})
    {
        omp_set_num_threads(nThreads);
        SMeshInfo::SLod cLod = Level(vPositions, vTriangles);
        MeshQuads::QuadifyMesh(&cLod);
        ASSERT_EQ(cLod.m_vQuadIndices.size(), 400u) << nThreads;
        for (size_t k = 0; k < 400; k += 4)
            EXPECT_NE(cLod.m_vQuadIndices[k + 2], cLod.m_vQuadIndices[k + 3]) << "no leftover triangle";
        if (vFirst.empty())
            vFirst = cLod.m_vQuadIndices;
        EXPECT_EQ(cLod.m_vQuadIndices, vFirst);
    }
    omp_set_num_threads(omp_get_num_procs());
}

TEST(MeshQuadsTest, OverlappingTextureCoordinatesClearTheUnwrappedFlag)
{
    SMeshInfo cMesh;
    SMeshInfo::SLod cSeparate = Level({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 3});
    MeshQuads::HandleUnwrappedUVs(&cMesh, &cSeparate);
    EXPECT_TRUE(cMesh.m_bUnwrappedUvs);
    for (const SMeshAssetVertex& v : cSeparate.m_vVertices)
        EXPECT_EQ(v.m_vecUnwrapTexCoords, v.m_vecTexCoords);

    SMeshInfo::SLod cInside = Level({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.2f, 0.2f, 0}}, {0, 1, 2});
    MeshQuads::HandleUnwrappedUVs(&cMesh, &cInside);
    EXPECT_FALSE(cMesh.m_bUnwrappedUvs);

    SMeshInfo cEmpty;
    SMeshInfo::SLod cNoFaces = Level({{0.2f, 0.2f, 0}}, {});
    MeshQuads::HandleUnwrappedUVs(&cEmpty, &cNoFaces);
    EXPECT_TRUE(cEmpty.m_bUnwrappedUvs);
}

} // namespace
