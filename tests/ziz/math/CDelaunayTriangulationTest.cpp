#include "ziz/math/CDelaunayTriangulation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <set>

namespace
{

std::vector<ZizVec3> Square()
{
    return {ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), ZizVec3(1, 1, 0), ZizVec3(0, 1, 0)};
}

float SignedArea(const std::vector<ZizVec3>& v, int a, int b, int c)
{
    return (v[b].x - v[a].x) * (v[c].y - v[a].y) - (v[b].y - v[a].y) * (v[c].x - v[a].x);
}

std::vector<bool> Mask(int nWidth, int nHeight, bool bValue)
{
    return std::vector<bool>(size_t(nWidth * nHeight), bValue);
}

} // namespace

TEST(CDelaunayTriangulation, IndicesComeOutCounterClockwiseAndDelaunay)
{
    CDelaunayTriangulation cMesh;
    cMesh.AddVertices({ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), ZizVec3(0, 1, 0)});
    ASSERT_EQ(cMesh.m_aTriangles.size(), 1);
    std::vector<int> vIndices;
    cMesh.GetIndices(vIndices);
    const int* p = cMesh.m_aTriangles[0].m_aIndices;
    EXPECT_EQ(vIndices, (std::vector<int>{p[0], p[2], p[1]}));

    std::mt19937 cEngine(7);
    std::uniform_real_distribution<float> cUniform(0.0f, 1.0f);
    std::vector<ZizVec3> vPoints;
    for (int i = 0; i < 200; ++i)
        vPoints.emplace_back(cUniform(cEngine), cUniform(cEngine), 0.0f);
    cMesh.AddVertices(vPoints);
    cMesh.GetIndices(vIndices);
    ASSERT_FALSE(vIndices.empty());
    std::vector<ZizVec3> vOut;
    cMesh.GetVertices(vOut);
    for (size_t t = 0; t < vIndices.size(); t += 3)
    {
        const int a = vIndices[t], b = vIndices[t + 1], c = vIndices[t + 2];
        ASSERT_GT(SignedArea(vOut, a, b, c), 0.0f);
        // Empty circumcircle, in doubles.
        for (int d = 0; d < int(vOut.size()); ++d)
        {
            if (d == a || d == b || d == c)
                continue;
            auto Row = [&](int i)
            {
                const double dx = vOut[i].x - vOut[d].x, dy = vOut[i].y - vOut[d].y;
                return std::array<double, 3>{dx, dy, dx * dx + dy * dy};
            };
            const auto ra = Row(a), rb = Row(b), rc = Row(c);
            const double fDet = ra[0] * (rb[1] * rc[2] - rb[2] * rc[1]) - ra[1] * (rb[0] * rc[2] - rb[2] * rc[0]) +
                                ra[2] * (rb[0] * rc[1] - rb[1] * rc[0]);
            ASSERT_LE(fDet, 1e-9) << "point " << d << " inside the circle of " << a << ", " << b << ", " << c;
        }
    }
}

TEST(CDelaunayTriangulation, TooFewPointsGiveNoTrianglesEvenAfterRemovingPoints)
{
    CDelaunayTriangulation cMesh;
    cMesh.AddVertices({ZizVec3(0, 0, 0), ZizVec3(1, 0, 0)});
    std::vector<int> vIndices{1, 2, 3};
    cMesh.GetIndices(vIndices);
    EXPECT_TRUE(vIndices.empty());

    // Dropping points below three leaves no triangle pointing at points that are gone.
    cMesh.AddVertices(Square());
    ASSERT_EQ(cMesh.m_aTriangles.size(), 2);
    std::vector<bool> vMask = Mask(2, 2, false);
    vMask[0] = true; // only the cell of the point (0, 0)
    cMesh.RemoveSolidVerts(vMask, 2, 2, true, false);
    EXPECT_EQ(cMesh.m_vVertices.size(), 1u);
    EXPECT_TRUE(cMesh.m_aTriangles.isEmpty());
}

TEST(CDelaunayTriangulation, MasksRemoveTrianglesByTheCellsTheyTouch)
{
    CDelaunayTriangulation cMesh;
    cMesh.AddVertices(Square());
    std::vector<bool> vClear = Mask(4, 4, false), vSet = Mask(4, 4, true);
    cMesh.Remove(vSet, 4, 4, true);
    EXPECT_EQ(cMesh.m_aTriangles.size(), 2);
    cMesh.Remove(vClear, 0, 4, false); // absent mask
    EXPECT_EQ(cMesh.m_aTriangles.size(), 2);
    std::vector<bool> vShort(3, false);
    cMesh.Remove(vShort, 4, 4, false); // a mask smaller than its size is ignored, not overread
    EXPECT_EQ(cMesh.m_aTriangles.size(), 2);
    cMesh.Remove(vClear, 4, 4, false);
    EXPECT_TRUE(cMesh.m_aTriangles.isEmpty());

    // A triangle smaller than a cell touches the cell when it comes within half a cell of the
    // cell's centre (0.5, 0.5 in cell units), and not when it stays further away.
    std::vector<bool> vMask = Mask(4, 4, false);
    vMask[0] = true;
    CDelaunayTriangulation cNear;
    cNear.AddVertices({ZizVec3(0.075f, 0.075f, 0), ZizVec3(0.1f, 0.075f, 0), ZizVec3(0.0875f, 0.1f, 0)});
    ASSERT_EQ(cNear.m_aTriangles.size(), 1);
    EXPECT_TRUE(cNear.IsVisible(cNear.m_aTriangles[0], vMask, 4, 4, false));
    CDelaunayTriangulation cFar;
    cFar.AddVertices({ZizVec3(0.005f, 0.005f, 0), ZizVec3(0.015f, 0.005f, 0), ZizVec3(0.01f, 0.015f, 0)});
    ASSERT_EQ(cFar.m_aTriangles.size(), 1);
    EXPECT_FALSE(cFar.IsVisible(cFar.m_aTriangles[0], vMask, 4, 4, false));
    // Solid-only: a triangle in a set cell passes; one that reaches a clear cell fails.
    EXPECT_TRUE(cNear.IsVisible(cNear.m_aTriangles[0], vMask, 4, 4, true));
    vMask[0] = false;
    EXPECT_FALSE(cNear.IsVisible(cNear.m_aTriangles[0], vMask, 4, 4, true));
}

TEST(CDelaunayTriangulation, ScaledSpaceFollowsTheTextureAndBorderFindsTheHull)
{
    CDelaunayTriangulation cMesh;
    cMesh.SetMappingSize(ZizVec2(2.0f, 1.0f));
    EXPECT_EQ(cMesh.m_vMappingScale, ZizVec2(1.0f, 0.5f));
    std::vector<ZizVec3> vPoints = Square();
    vPoints.emplace_back(0.5f, 0.5f, 0.0f);
    cMesh.AddVertices(vPoints);
    EXPECT_EQ(cMesh.m_vVertices[2], ZizVec2(1.0f, 0.5f));
    std::vector<ZizVec3> vOut;
    cMesh.GetVertices(vOut);
    EXPECT_EQ(vOut.size(), vPoints.size());
    for (size_t i = 0; i < vOut.size(); ++i)
        EXPECT_EQ(vOut[i], vPoints[i]);

    cMesh.GetBorder(vOut);
    EXPECT_EQ(vOut, Square()); // the inner point is left out; index order
    cMesh.Reset();
    EXPECT_TRUE(cMesh.m_vVertices.empty());
    EXPECT_EQ(cMesh.m_nInputVertexCount, 0);
}

TEST(CDelaunayTriangulation, TessellationCases)
{
    std::vector<bool> vNone;
    auto Tessellate =
        [&](CDelaunayTriangulation& cMesh, int nAmount, int nRefinements, CDelaunayTriangulation::ETessMethod eMethod)
    { cMesh.Tessellate(nAmount, nRefinements, eMethod, vNone, 0, 0, false, vNone, 0, 0, false); };

    CDelaunayTriangulation cMesh;
    cMesh.AddVertices(Square());
    Tessellate(cMesh, 0, 0, CDelaunayTriangulation::TESS_TRIANGULAR);
    EXPECT_EQ(cMesh.m_vVertices.size(), 4u);
    EXPECT_EQ(cMesh.m_aTriangles.size(), 2);

    // Triangular, amount 3: one outline split (sqrt 4 = 2), then a pass of one centroid
    // (three triangles) and a pass of two (five triangles).
    Tessellate(cMesh, 3, 0, CDelaunayTriangulation::TESS_TRIANGULAR);
    EXPECT_EQ(cMesh.m_vVertices.size(), 4u + 1 + 3);

    // Split on one triangle: the pass of up to ten splits runs on into the halves it appended,
    // so after the three edges the longest one's halves are split again: quarter points appear.
    CDelaunayTriangulation cTriangle;
    cTriangle.AddVertices({ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), ZizVec3(0, 1, 0)});
    Tessellate(cTriangle, 5, 0, CDelaunayTriangulation::TESS_SPLIT);
    ASSERT_EQ(cTriangle.m_vVertices.size(), 8u);
    EXPECT_EQ(cTriangle.m_vVertices[3], ZizVec2(0.5f, 0.5f)); // the hypotenuse first
    bool bQuarter = false;
    for (const ZizVec2& p : cTriangle.m_vVertices)
        bQuarter |= (p == ZizVec2(0.25f, 0.75f) || p == ZizVec2(0.75f, 0.25f));
    EXPECT_TRUE(bQuarter);

    // Outline refinement alone adds one point per refinement on the outline.
    CDelaunayTriangulation cRefined;
    cRefined.AddVertices(Square());
    Tessellate(cRefined, 0, 4, CDelaunayTriangulation::TESS_SPLIT);
    EXPECT_EQ(cRefined.m_vVertices.size(), 8u);
    for (const ZizVec2& p : cRefined.m_vVertices)
        EXPECT_TRUE(p.x == 0.0f || p.x == 1.0f || p.y == 0.0f || p.y == 1.0f);

    // Grid: every point ends on a corner of a square grid inside the scaled space.
    CDelaunayTriangulation cGrid;
    cGrid.AddVertices(Square());
    Tessellate(cGrid, 6, 1, CDelaunayTriangulation::TESS_GRID);
    ASSERT_GT(cGrid.m_vVertices.size(), 4u);
    float fCell = 1.0f;
    for (const ZizVec2& p : cGrid.m_vVertices)
        if (p.x > 0.0f)
            fCell = std::min(fCell, p.x);
    for (const ZizVec2& p : cGrid.m_vVertices)
    {
        EXPECT_NEAR(std::remainder(p.x, fCell), 0.0f, 1e-5f);
        EXPECT_NEAR(std::remainder(p.y, fCell), 0.0f, 1e-5f);
        EXPECT_TRUE(p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f);
    }
    EXPECT_FALSE(cGrid.m_aTriangles.isEmpty());
}

TEST(CDelaunayTriangulation, EdgeSplittingPassesTakeOneSixthOfLargeEdgeLists)
{
    // 8 x 8 points: well over 65 edges. A pass splits one sixth of them, longest first: with
    // exactly that amount every new point is the midpoint of an edge of the first mesh.
    std::vector<ZizVec3> vPoints;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            vPoints.emplace_back(x / 7.0f + 0.001f * ((x * 7 + y * 3) % 5), y / 7.0f + 0.001f * ((x * 3 + y) % 4),
                                 0.0f);
    CDelaunayTriangulation cMesh;
    cMesh.AddVertices(vPoints);
    std::set<std::pair<int, int>> setEdges;
    for (const auto& t : cMesh.m_aTriangles)
        for (int k = 0; k < 3; ++k)
            setEdges.insert({std::min(t.m_aIndices[k], t.m_aIndices[(k + 1) % 3]),
                             std::max(t.m_aIndices[k], t.m_aIndices[(k + 1) % 3])});
    ASSERT_GT(setEdges.size(), 65u);
    const int nPass = int(setEdges.size() / 6);
    std::vector<bool> vNone;
    cMesh.Tessellate(nPass, 0, CDelaunayTriangulation::TESS_SPLIT, vNone, 0, 0, false, vNone, 0, 0, false);
    ASSERT_EQ(cMesh.m_vVertices.size(), vPoints.size() + size_t(nPass));
    std::set<std::pair<float, float>> setMidpoints;
    for (const auto& [a, b] : setEdges)
    {
        const ZizVec2 m = (cMesh.m_vVertices[size_t(a)] + cMesh.m_vVertices[size_t(b)]) * 0.5f;
        setMidpoints.insert({m.x, m.y});
    }
    for (size_t i = vPoints.size(); i < cMesh.m_vVertices.size(); ++i)
        EXPECT_TRUE(setMidpoints.count({cMesh.m_vVertices[i].x, cMesh.m_vVertices[i].y})) << i;
}
