#include "ziz/math/ZizGeometrySmooth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{

using STriangle = ZizGeometrySmooth::STriangle;
using SSmoothedVert = ZizGeometrySmooth::SSmoothedVert;

STriangle Triangle(const ZizVec3& a, const ZizVec3& b, const ZizVec3& c, float fAttribute = 0.0f)
{
    STriangle s;
    s.m_asCorners[0].m_vecPosition = a;
    s.m_asCorners[1].m_vecPosition = b;
    s.m_asCorners[2].m_vecPosition = c;
    for (auto& sCorner : s.m_asCorners)
        sCorner.m_fAttribute0 = fAttribute;
    return s;
}

// Two triangles sharing the edge (0,0,0)-(1,0,0): one in the z = 0 plane, one folded up by
// fFoldDegrees about that edge.
std::vector<STriangle> Hinge(float fFoldDegrees, float fSecondAttribute = 0.0f)
{
    const float fRadians = fFoldDegrees * 0.017453292f;
    const ZizVec3 vecTip(0.5f, -std::cos(fRadians), std::sin(fRadians));
    return {Triangle(ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), ZizVec3(0.5f, 1, 0)),
            Triangle(ZizVec3(1, 0, 0), ZizVec3(0, 0, 0), vecTip, fSecondAttribute)};
}

struct SResult
{
    std::vector<SSmoothedVert> m_vVertices;
    std::vector<unsigned int> m_vIndices;
};

SResult Smooth(const std::vector<STriangle>& vTriangles, float fCrease)
{
    SResult s;
    s.m_vIndices = {99}; // outputs are replaced, not appended to
    EXPECT_TRUE(ZizGeometrySmooth::Smooth(vTriangles, fCrease, s.m_vVertices, s.m_vIndices));
    return s;
}

const SSmoothedVert& CornerVertex(const SResult& s, int nTriangle, int nCorner)
{
    return s.m_vVertices[s.m_vIndices[3 * nTriangle + nCorner]];
}

} // namespace

TEST(ZizGeometrySmooth, VertexCountsByCreaseAngle)
{
    struct SCase
    {
        float m_fFold, m_fCrease, m_fSecondAttribute;
        size_t m_nVertices;
    };
    const SCase aCases[] = {
        {0, 0, 0, 4},    // flat: one normal everywhere
        {90, 60, 0, 6},  // right angle above the crease: shared corners split
        {90, 90, 0, 4},  // an angle equal to the crease still smooths
        {90, 200, 0, 4}, // above 180 behaves as 180
        {90, -5, 0, 6},  // below 0 behaves as 0
        {90, 180, 1, 6}, // different attributes keep corners apart
        {150, 180, 0, 4},
    };
    for (const SCase& s : aCases)
    {
        SCOPED_TRACE(testing::Message() << "fold " << s.m_fFold << " crease " << s.m_fCrease);
        const SResult sResult = Smooth(Hinge(s.m_fFold, s.m_fSecondAttribute), s.m_fCrease);
        EXPECT_EQ(sResult.m_vVertices.size(), s.m_nVertices);
        EXPECT_EQ(sResult.m_vIndices.size(), 6u);
    }
}

TEST(ZizGeometrySmooth, NormalsOfSplitAndSmoothedCorners)
{
    const ZizVec3 vecFirstFace(0, 0, 1), vecSecondFace(0, 1, 0);
    const SResult sSplit = Smooth(Hinge(90), 60);
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_NEAR(CornerVertex(sSplit, 0, c).m_vecNormal.DistanceTo(vecFirstFace), 0.0f, 1e-5f);
        EXPECT_NEAR(CornerVertex(sSplit, 1, c).m_vecNormal.DistanceTo(vecSecondFace), 0.0f, 1e-5f);
    }
    const ZizVec3 vecAverage = (vecFirstFace + vecSecondFace).Normalized();
    for (int nCrease : {90, 180})
    {
        const SResult sSmooth = Smooth(Hinge(90, nCrease == 180 ? 1.0f : 0.0f), float(nCrease));
        // Shared corners (0 and 1 of the first triangle) carry the averaged normal.
        EXPECT_NEAR(CornerVertex(sSmooth, 0, 0).m_vecNormal.DistanceTo(vecAverage), 0.0f, 1e-5f);
        EXPECT_NEAR(CornerVertex(sSmooth, 1, 0).m_vecNormal.DistanceTo(vecAverage), 0.0f, 1e-5f);
        EXPECT_NEAR(CornerVertex(sSmooth, 0, 2).m_vecNormal.DistanceTo(vecFirstFace), 0.0f, 1e-5f);
    }
}

TEST(ZizGeometrySmooth, OutputIsInByteOrderAndIndicesFollowCorners)
{
    const std::vector<STriangle> vTriangles = Hinge(90);
    const SResult s = Smooth(vTriangles, 60);
    for (size_t i = 1; i < s.m_vVertices.size(); ++i)
        EXPECT_LT(std::memcmp(&s.m_vVertices[i - 1], &s.m_vVertices[i], sizeof(SSmoothedVert)), 0);
    for (int t = 0; t < 2; ++t)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(CornerVertex(s, t, c).m_vecPosition, vTriangles[t].m_asCorners[c].m_vecPosition);
}

TEST(ZizGeometrySmooth, SignedZeroPositionsAreNeverMerged)
{
    std::vector<STriangle> vTriangles = Hinge(0);
    vTriangles[1].m_asCorners[1].m_vecPosition = ZizVec3(-0.0f, 0, 0);
    EXPECT_EQ(Smooth(vTriangles, 180).m_vVertices.size(), 5u);
}

TEST(ZizGeometrySmooth, EmptyAndDegenerateInput)
{
    const SResult sEmpty = Smooth({}, 45);
    EXPECT_TRUE(sEmpty.m_vVertices.empty());
    EXPECT_TRUE(sEmpty.m_vIndices.empty());

    // A degenerate triangle has a zero normal and smooths with anything at its corners.
    std::vector<STriangle> vTriangles = Hinge(0);
    vTriangles.push_back(Triangle(ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), ZizVec3(2, 0, 0)));
    const SResult s = Smooth(vTriangles, 0);
    EXPECT_EQ(s.m_vIndices.size(), 9u);
    EXPECT_NEAR(CornerVertex(s, 2, 0).m_vecNormal.DistanceTo(ZizVec3::kUnitZ), 0.0f, 1e-5f);
}
