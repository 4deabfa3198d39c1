#include "model/skin/MeshCollisionTests.h"

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{

using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;

CSkinVertex Vertex(const ZizVec3& vecPosition, const ZizVec3& vecPivot = ZizVec3::kZero)
{
    CSkinVertex v;
    v.m_vecPosition = vecPosition;
    v.m_vecAnchor = vecPivot;
    return v;
}

Kernel::Point_3 Point(const ZizVec3& v)
{
    return Kernel::Point_3(v.x, v.y, v.z);
}

bool CgalEdgeHitsTriangle(const ZizVec3& p0, const ZizVec3& p1, const ZizVec3& a, const ZizVec3& b, const ZizVec3& c)
{
    return CGAL::do_intersect(Kernel::Segment_3(Point(p0), Point(p1)),
                              Kernel::Triangle_3(Point(a), Point(b), Point(c)));
}

} // namespace

// On random edges against random triangles the crossing test agrees with an exact reference,
// except near the boundary where a float margin decides (those cases are counted, not judged).
TEST(MeshCollisionTests, EdgeAgainstTriangleAgreesWithCgal)
{
    std::mt19937 cRandom(20261217);
    std::uniform_real_distribution<float> cCoord(-1.0f, 1.0f);
    const auto random = [&] { return ZizVec3(cCoord(cRandom), cCoord(cRandom), cCoord(cRandom)); };
    int nHits = 0, nAgree = 0, nCases = 20000;
    for (int i = 0; i < nCases; ++i)
    {
        const ZizVec3 p0 = random(), p1 = random(), a = random(), b = random(), c = random();
        const float fLength = (p1 - p0).Length();
        ZizVec3 vecHit;
        const bool bOurs = EdgeCrossesTriangle(p0, (p1 - p0) / fLength, fLength, a, b, c, vecHit);
        const bool bExact = CgalEdgeHitsTriangle(p0, p1, a, b, c);
        nHits += bExact ? 1 : 0;
        nAgree += bOurs == bExact ? 1 : 0;
        if (bOurs)
        {
            EXPECT_TRUE(CGAL::squared_distance(Kernel::Point_3(vecHit.x, vecHit.y, vecHit.z),
                                               Kernel::Triangle_3(Point(a), Point(b), Point(c))) < 1e-8);
        }
    }
    EXPECT_GT(nHits, nCases / 50);
    EXPECT_GE(nAgree, nCases - 2) << "only boundary cases may differ";
}

// Random leaf-sized triangle pairs through the whole range test, with no tolerance, against CGAL's
// triangle-triangle test.
TEST(MeshCollisionTests, TrianglePairsAgreeWithCgal)
{
    std::mt19937 cRandom(7);
    std::uniform_real_distribution<float> cCoord(-1.0f, 1.0f);
    const auto random = [&] { return ZizVec3(cCoord(cRandom), cCoord(cRandom), cCoord(cRandom)); };
    unsigned auiIndices[6] = {0, 1, 2, 3, 4, 5};
    int nDisagree = 0, nHits = 0;
    for (int i = 0; i < 5000; ++i)
    {
        // Pivots far away, so the tolerance of -1 never exempts a crossing.
        CSkinVertex aVerts[6];
        for (CSkinVertex& v : aVerts)
            v = Vertex(random(), ZizVec3(100.0f, 100.0f, 100.0f));
        const bool bOurs = MeshTrianglesIntersect(-1.0f, aVerts, auiIndices, 0, 3, aVerts, auiIndices, 3, 3, false,
                                                  false, false, false, false);
        const bool bExact =
            CGAL::do_intersect(Kernel::Triangle_3(Point(aVerts[0].m_vecPosition), Point(aVerts[1].m_vecPosition),
                                                  Point(aVerts[2].m_vecPosition)),
                               Kernel::Triangle_3(Point(aVerts[3].m_vecPosition), Point(aVerts[4].m_vecPosition),
                                                  Point(aVerts[5].m_vecPosition)));
        nHits += bExact ? 1 : 0;
        nDisagree += bOurs != bExact ? 1 : 0;
    }
    EXPECT_GT(nHits, 100);
    EXPECT_LE(nDisagree, 2);
}

TEST(MeshCollisionTests, PivotToleranceDegenerateEdgesAndFronds)
{
    // Triangle A in the x-z plane crossing triangle B (in the x-y plane) at x = 0.5 near A's pivot.
    CSkinVertex aVerts[6] = {Vertex({0.5f, 0.0f, -0.1f}, {0.5f, 0.0f, 0.0f}),
                             Vertex({0.5f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.0f}),
                             Vertex({0.6f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.0f}),
                             Vertex({0.0f, -1.0f, 0.0f}),
                             Vertex({1.0f, -1.0f, 0.0f}),
                             Vertex({0.5f, 1.0f, 0.0f})};
    unsigned auiIndices[6] = {0, 1, 2, 3, 4, 5};
    const auto test = [&](float fTolerance, bool bAFrond)
    {
        return MeshTrianglesIntersect(fTolerance, aVerts, auiIndices, 0, 3, aVerts, auiIndices, 3, 3, false, bAFrond,
                                      bAFrond, false, false);
    };
    EXPECT_FALSE(test(0.2f, false)) << "a crossing within the tolerance of the pivot does not count";
    for (int i = 0; i < 3; ++i)
        aVerts[i].m_vecAnchor.z = 0.5f;
    EXPECT_TRUE(test(0.2f, false)) << "the pivot moved half a unit away along the edge";
    // For a frond the pivot is the origin, 0.5 away from the crossing.
    EXPECT_TRUE(test(0.2f, true));
    EXPECT_FALSE(test(0.6f, true));

    // A degenerate edge is skipped, an edge in the triangle's plane is not a hit.
    ZizVec3 vecUnused;
    EXPECT_FALSE(EdgeCrossesTriangle({0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1.0f, {0.0f, -1.0f, 0.0f},
                                     {1.0f, -1.0f, 0.0f}, {0.5f, 1.0f, 0.0f}, vecUnused));
    CSkinVertex aFlat[6] = {Vertex({0.5f, 0.0f, 0.0f}),
                            Vertex({0.5f, 0.0f, 0.0f}),
                            Vertex({0.5f, 0.0f, 0.0f}),
                            aVerts[3],
                            aVerts[4],
                            aVerts[5]};
    EXPECT_FALSE(MeshTrianglesIntersect(0.0f, aFlat, auiIndices, 0, 3, aFlat, auiIndices, 3, 3, false, true, true,
                                        false, false));
}

TEST(MeshCollisionTests, SpheresOfRanges)
{
    CSkinVertex aVerts[4] = {Vertex({0.0f, 0.0f, 0.0f}), Vertex({2.0f, 0.0f, 0.0f}), Vertex({3.0f, 0.0f, 0.0f}),
                             Vertex({5.0f, 0.0f, 0.0f})};
    unsigned auiIndices[4] = {0, 1, 2, 3};
    // Centres 1 and 4, radii 1 and 1: 3 apart.
    EXPECT_FALSE(MeshSpheresIntersect(1.0f, aVerts, auiIndices, 0, 2, aVerts, auiIndices, 2, 2));
    EXPECT_TRUE(MeshSpheresIntersect(1.6f, aVerts, auiIndices, 0, 2, aVerts, auiIndices, 2, 2));
    EXPECT_FALSE(MeshSpheresIntersect(100.0f, aVerts, auiIndices, 0, 0, aVerts, auiIndices, 2, 2));
}
