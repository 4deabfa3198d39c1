#include "tests/model/SkinTestHelpers.h"
#include "tests/model/SkinTestMeshes.h"

#include "model/skin/CSkin.h"
#include "scene/ZizCameraDescription.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/math/ZizRay.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cfloat>
#include <cmath>
#include <random>

namespace
{
CSkin OneTriangle(const std::vector<uint32_t>& vOrder)
{
    CSkin cSkin;
    FillSkin(cSkin, {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, vOrder, {{0, 0}, {1, 0}, {0, 1}});
    return cSkin;
}
} // namespace

TEST(CSkinQueries, RaysHitOnlyTheFrontAndReverseHitsTheBack)
{
    const ZizRay ray({0, 0, 2}, {0, 0, -1});
    CSkin cFront = OneTriangle({0, 1, 2});
    CSkinVertex vertex;
    vertex.m_vecLodPosition = ZizVec3(5, 5, 5);
    CSkinVertexExtra extra;
    float fDistance = 0.0f;
    ASSERT_TRUE(cFront.RayIntersects(ray, vertex, extra, fDistance, 0.0f, 0, false, false, 1.0f));
    EXPECT_NEAR(fDistance, 2.0f, 1e-5f);
    EXPECT_NEAR(vertex.m_vecPosition.z, 0.0f, 1e-6f);
    EXPECT_EQ(vertex.m_vecLodPosition, ZizVec3(5, 5, 5)); // fields the query does not list stay
    EXPECT_FALSE(cFront.RayIntersects(ray, vertex, extra, fDistance, 0.0f, 3, false, false, 1.0f));

    CSkin cBack = OneTriangle({0, 2, 1});
    EXPECT_FALSE(cBack.RayIntersects(ray, vertex, extra, fDistance, 0.0f, 0, false, false, 1.0f));
    EXPECT_TRUE(cBack.RayIntersectsReverse(ray, vertex, extra, false));
    EXPECT_NEAR(vertex.m_vecTexCoord.x, 0.25f, 1e-5f);

    // Vertex normals perpendicular to the ray do not count with a margin of -0.25.
    for (uint32_t i = 0; i < 3; ++i)
        cFront.m_pVertices[i].m_vecNormal = ZizVec3(1, 0, 0);
    EXPECT_FALSE(cFront.RayIntersects(ray, vertex, extra, fDistance, 0.0f, 0, false, false, -0.25f));
    EXPECT_TRUE(cFront.RayIntersects(ray, vertex, extra, fDistance, 0.0f, 0, false, false, 1.0f));
}

TEST(CSkinQueries, FirstAcceptedHitOrNearestHit)
{
    CSkin cTwo;
    FillSkin(cTwo, {{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {0, 1, 1}}, {0, 1, 2, 3, 4, 5});
    cTwo.m_pVertices[0].m_uiColor = cTwo.m_pVertices[1].m_uiColor = cTwo.m_pVertices[2].m_uiColor = 0xFF0000FFu;
    const ZizRay ray({0, 0, 5}, {0, 0, -1});
    CSkinVertex vertex;
    CSkinVertexExtra extra;
    float fDistance = 0.0f;
    ASSERT_TRUE(cTwo.RayIntersects(ray, vertex, extra, fDistance, FLT_MAX, 0, false, true, 1.0f));
    EXPECT_NEAR(fDistance, 6.0f, 1e-5f); // first in index order
    EXPECT_EQ(vertex.m_uiColor, 0xFF0000FFu);
    ASSERT_TRUE(cTwo.RayIntersects(ray, vertex, extra, fDistance, 0.0f, 0, false, true, 1.0f));
    EXPECT_NEAR(fDistance, 4.0f, 1e-5f); // nearest

    // Colour channels blend per byte: 0 and 255 halfway give 128 (a large triangle keeps the
    // determinant's small enlargement out of the weights).
    CSkin cColours;
    FillSkin(cColours, {{0, 0, 0}, {2000, 0, 0}, {0, 2000, 0}}, {0, 1, 2});
    cColours.m_pVertices[1].m_uiColor = 0x000000FFu;
    ASSERT_TRUE(cColours.RayIntersects(ZizRay({1000, 0, 1}, {0, 0, -1}), vertex, extra, fDistance, 0.0f, 0, false,
                                       false, 1.0f));
    EXPECT_EQ(vertex.m_uiColor & 0xFFu, 128u);
}

TEST(CSkinQueries, ClosestTriangleMatchesBruteForceAndHandlesEmptySkins)
{
    CSkin cEmpty;
    ZizVec3 vecClosest(9, 9, 9);
    float fDistance = 0.0f;
    EXPECT_EQ(cEmpty.FindClosestTriangle({0, 0, 0}, vecClosest, fDistance, true), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(fDistance, 1.8446743e19f);
    EXPECT_EQ(vecClosest, ZizVec3(9, 9, 9));

    CSkin cSphere;
    MakeClosedSphere(cSphere, 3, 0.1f, 12);
    std::mt19937 cRandom(4);
    std::uniform_real_distribution<float> cRange(-2.0f, 2.0f);
    for (int i = 0; i < 200; ++i)
    {
        const ZizVec3 vecPoint(cRange(cRandom), cRange(cRandom), cRange(cRandom));
        for (bool bAll : {true, false})
        {
            ZizVec3 vecA, vecB;
            float fA = 0.0f, fB = 0.0f;
            const uint32_t uiA = cSphere.FindClosestTriangle(vecPoint, vecA, fA, bAll);
            const uint32_t uiB = cSphere.FindClosestTriangleBruteForce(vecPoint, vecB, fB, bAll);
            EXPECT_NEAR(fA, fB, 1e-5f);
            if (uiA != 0xFFFFFFFFu && uiB != 0xFFFFFFFFu)
            {
                EXPECT_LT((vecA - vecB).Length(), 1e-4f);
            }
        }
    }
    // Beyond a corner the corner itself; beyond an edge the foot on it.
    CSkin cOne = OneTriangle({0, 1, 2});
    cOne.FindClosestTriangle({-3, -3, 1}, vecClosest, fDistance, true);
    EXPECT_EQ(vecClosest, ZizVec3(-1, -1, 0));
    cOne.FindClosestTriangle({0, -3, 0}, vecClosest, fDistance, true);
    EXPECT_LT((vecClosest - ZizVec3(0, -1, 0)).Length(), 1e-6f);
    // A point behind the only triangle finds nothing unless all triangles count.
    EXPECT_EQ(cOne.FindClosestTriangle({0, 0, -1}, vecClosest, fDistance, false), 0xFFFFFFFFu);
}

TEST(CSkinQueries, ClosestTriangleFromManyThreadsBuildsItsDataOnce)
{
    CSkin cSphere;
    MakeClosedSphere(cSphere, 4, 0.1f, 2);
    std::vector<float> vDistances(256);
#pragma omp parallel for
    for (int i = 0; i < 256; ++i)
    {
        ZizVec3 vecClosest;
        cSphere.FindClosestTriangle(ZizVec3(float(i % 7) - 3.0f, float(i % 5) - 2.0f, 2.0f), vecClosest, vDistances[i],
                                    true);
    }
    for (int i = 0; i < 256; ++i)
    {
        ZizVec3 vecClosest;
        float fDistance = 0.0f;
        cSphere.FindClosestTriangleBruteForce(ZizVec3(float(i % 7) - 3.0f, float(i % 5) - 2.0f, 2.0f), vecClosest,
                                              fDistance, true);
        EXPECT_NEAR(vDistances[i], fDistance, 1e-5f);
    }
}

TEST(CSkinQueries, AreasSpheresAndExtents)
{
    CSkin cOne = OneTriangle({0, 1, 2});
    EXPECT_FLOAT_EQ(cOne.ComputeSurfaceArea(), 2.0f);

    CSkin cPair;
    FillSkin(cPair, {{0, 0, 0}, {2, 0, 0}}, {});
    ZizVec4 vecSphere;
    cPair.ComputeCollisionInfo(vecSphere);
    EXPECT_EQ(vecSphere, ZizVec4(1, 0, 0, 1));

    CSkin cNan;
    FillSkin(cNan, {{0, 0, 0}, {1, 1, 1}, {NAN, 0, 0}, {50, 50, 50}}, {0, 1, 2});
    ZizBox3 cBox;
    cNan.AddExtents(cBox);
    EXPECT_EQ(cBox.m_vecMin, ZizVec3(0, 0, 0));
    EXPECT_EQ(cBox.m_vecMax, ZizVec3(1, 1, 1));
    ZizMatrix4 cMove(true);
    cMove.Translate(10, 0, 0);
    ZizBox3 cMoved;
    cNan.AddExtents(cMoved, cMove);
    EXPECT_EQ(cMoved.m_vecMax, ZizVec3(11, 1, 1));
}

TEST(CSkinQueries, ScreenAreaCountsFacingTrianglesInPixels)
{
    CSkin cOne = OneTriangle({0, 1, 2});
    EXPECT_EQ(cOne.ComputeScreenArea(nullptr, 1029), 0.0f);
    ZizCameraDescription cCamera;
    // An orthographic view of [-2, 2] squared onto 100 x 100 pixels, looking down -z.
    const double adIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const double adOrtho[16] = {0.5, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, -0.5, 0, 0, 0, 0, 1};
    std::copy(adIdentity, adIdentity + 16, cCamera.m_adModelview);
    std::copy(adOrtho, adOrtho + 16, cCamera.m_adProjection);
    cCamera.m_anViewport[2] = 100;
    cCamera.m_anViewport[3] = 100;
    cCamera.m_vecLookDir = ZizVec3(0, 0, -1);
    EXPECT_NEAR(cOne.ComputeScreenArea(&cCamera, 1029), 2.0f * 25.0f * 25.0f, 1e-2f);
    EXPECT_NEAR(cOne.ComputeScreenArea(&cCamera, 1028), 0.0f, 1e-6f);
    CSkin cAway = OneTriangle({0, 2, 1});
    EXPECT_EQ(cAway.ComputeScreenArea(&cCamera, 1029), 0.0f);
    EXPECT_NEAR(cAway.ComputeScreenArea(&cCamera, 0), 1250.0f, 1e-2f);
}

TEST(CSkinQueries, OctreeFormsAreReportedAsUnsupported)
{
    CSkin cOne = OneTriangle({0, 1, 2});
    CSkinVertex vertex;
    CSkinVertexExtra extra;
    float fDistance = 0.0f;
    TestSysApp::Get().TakeConsole();
    EXPECT_FALSE(cOne.RayIntersectsOctree(ZizRay(), vertex, extra, fDistance, false));
    ZizVec3 vecClosest;
    EXPECT_EQ(cOne.FindClosestTriangleOctree({}, vecClosest, fDistance, false), 0u);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(),
              "<error>INTERNAL: CSkin::RayIntersectsOctree() called unexpectedly.\n"
              "<error>INTERNAL: CSkin::FindClosestTriangleOctree() called unexpectedly.\n");
}
