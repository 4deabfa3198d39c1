#include "platform/delaunator/Delaunator.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using delaunator::Delaunator;
using delaunator::INVALID_INDEX;
using delaunator::NextHalfedge;

namespace
{

// Twice the signed area of (a, b, c): positive when counter-clockwise with y up.
double Cross(const std::vector<double>& v, std::size_t a, std::size_t b, std::size_t c)
{
    return (v[2 * b] - v[2 * a]) * (v[2 * c + 1] - v[2 * a + 1]) -
           (v[2 * b + 1] - v[2 * a + 1]) * (v[2 * c] - v[2 * a]);
}

// Positive when d lies strictly inside the circle through the counter-clockwise a, b, c.
long double InCircle(const std::vector<double>& v, std::size_t a, std::size_t b, std::size_t c, std::size_t d)
{
    const long double adx = v[2 * a] - v[2 * d], ady = v[2 * a + 1] - v[2 * d + 1];
    const long double bdx = v[2 * b] - v[2 * d], bdy = v[2 * b + 1] - v[2 * d + 1];
    const long double cdx = v[2 * c] - v[2 * d], cdy = v[2 * c + 1] - v[2 * d + 1];
    return (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) - (bdx * bdx + bdy * bdy) * (adx * cdy - cdx * ady) +
           (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
}

std::vector<double> RandomPoints(unsigned uSeed, int nCount)
{
    std::mt19937 cEngine(uSeed);
    std::uniform_real_distribution<double> cUniform(0.0, 1.0);
    std::vector<double> v;
    for (int i = 0; i < 2 * nCount; ++i)
        v.push_back(cUniform(cEngine));
    return v;
}

} // namespace

TEST(Delaunator, RandomPointSetsAreDelaunayClockwiseAndConsistent)
{
    for (unsigned uSeed : {1u, 2u, 3u, 4u})
    {
        const std::vector<double> vCoords = RandomPoints(uSeed, 300);
        const Delaunator cDelaunay(vCoords);
        const std::size_t nPoints = vCoords.size() / 2;
        ASSERT_FALSE(cDelaunay.triangles.empty());
        ASSERT_EQ(cDelaunay.triangles.size(), cDelaunay.halfedges.size());

        // Euler for a triangulated convex region: T = 2n - h - 2.
        EXPECT_EQ(cDelaunay.triangles.size() / 3, 2 * nPoints - cDelaunay.hull.size() - 2);

        for (std::size_t t = 0; t < cDelaunay.triangles.size(); t += 3)
        {
            const std::size_t a = cDelaunay.triangles[t], b = cDelaunay.triangles[t + 1],
                              c = cDelaunay.triangles[t + 2];
            EXPECT_LT(Cross(vCoords, a, b, c), 0.0) << "triangle " << t / 3 << " is not clockwise";
            // Empty circle: no point lies inside the circumcircle (a, c, b is counter-clockwise).
            for (std::size_t d = 0; d < nPoints; ++d)
            {
                if (d == a || d == b || d == c)
                    continue;
                ASSERT_LE(InCircle(vCoords, a, c, b, d), 1e-12L) << "point " << d << " in triangle " << t / 3;
            }
        }

        for (std::size_t e = 0; e < cDelaunay.halfedges.size(); ++e)
        {
            const std::size_t nOpposite = cDelaunay.halfedges[e];
            if (nOpposite == INVALID_INDEX)
                continue;
            EXPECT_EQ(cDelaunay.halfedges[nOpposite], e);
            EXPECT_EQ(cDelaunay.triangles[nOpposite], cDelaunay.triangles[NextHalfedge(e)]);
            EXPECT_EQ(cDelaunay.triangles[NextHalfedge(nOpposite)], cDelaunay.triangles[e]);
        }

        // The hull turns clockwise and every point lies on its inner side.
        const auto& vHull = cDelaunay.hull;
        for (std::size_t i = 0; i < vHull.size(); ++i)
        {
            const std::size_t a = vHull[i], b = vHull[(i + 1) % vHull.size()];
            for (std::size_t d = 0; d < nPoints; ++d)
                EXPECT_LE(Cross(vCoords, a, b, d), 1e-12);
        }
    }
}

TEST(Delaunator, SmallAndDegenerateInputs)
{
    struct SCase
    {
        const char* m_pName;
        std::vector<double> m_vCoords;
        std::size_t m_nTriangles;
    };
    const SCase aCases[] = {
        {"empty", {}, 0},
        {"two points", {0, 0, 1, 0}, 0},
        {"collinear", {0, 0, 1, 1, 2, 2, 3, 3}, 0},
        {"all equal", {1, 1, 1, 1, 1, 1}, 0},
        {"one triangle", {0, 0, 1, 0, 0, 1}, 1},
        {"square", {0, 0, 1, 0, 1, 1, 0, 1}, 2},
        {"square with a repeated corner", {0, 0, 1, 0, 1, 1, 0, 1, 1, 0}, 2},
    };
    for (const SCase& cCase : aCases)
    {
        const Delaunator cDelaunay(cCase.m_vCoords);
        EXPECT_EQ(cDelaunay.triangles.size(), 3 * cCase.m_nTriangles) << cCase.m_pName;
        for (std::size_t nIndex : cDelaunay.triangles)
            EXPECT_NE(nIndex, 4u) << cCase.m_pName << ": the repeated point keeps its first index";
    }

    const Delaunator cTriangle(std::vector<double>{0, 0, 1, 0, 0, 1});
    const std::set<std::size_t> setHull(cTriangle.hull.begin(), cTriangle.hull.end());
    EXPECT_EQ(setHull, (std::set<std::size_t>{0, 1, 2}));
    EXPECT_EQ(cTriangle.halfedges, (std::vector<std::size_t>(3, INVALID_INDEX)));
}
