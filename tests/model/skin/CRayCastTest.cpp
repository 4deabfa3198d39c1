#include "tests/model/SkinTestHelpers.h"
#include "tests/model/SkinTestMeshes.h"

#include "model/skin/CRayCast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>

namespace
{
struct SReferenceHit
{
    bool m_bHit = false;
    double m_dT = DBL_MAX;
    uint32_t m_uiFirst = 0;
};

// Nearest hit over every triangle, both sides, in double precision: the answer Embree must give.
SReferenceHit BruteForceRay(const CSkin& cSkin, const ZizVec3& o, const ZizVec3& d, double dMax)
{
    SReferenceHit sBest;
    for (uint32_t i = 0; i + 2 < cSkin.m_uiNumIndices; i += 3)
    {
        double p[3][3];
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                p[c][k] = cSkin.m_pVertices[cSkin.m_pIndices[i + c]].m_vecPosition[k];
        double e1[3], e2[3], s[3];
        for (int k = 0; k < 3; ++k)
        {
            e1[k] = p[1][k] - p[0][k];
            e2[k] = p[2][k] - p[0][k];
            s[k] = o[k] - p[0][k];
        }
        const double dv[3] = {d.x, d.y, d.z};
        const double q[3] = {dv[1] * e2[2] - dv[2] * e2[1], dv[2] * e2[0] - dv[0] * e2[2],
                             dv[0] * e2[1] - dv[1] * e2[0]};
        const double det = e1[0] * q[0] + e1[1] * q[1] + e1[2] * q[2];
        if (std::fabs(det) < 1e-14)
            continue;
        const double u = (s[0] * q[0] + s[1] * q[1] + s[2] * q[2]) / det;
        const double r[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
        const double v = (dv[0] * r[0] + dv[1] * r[1] + dv[2] * r[2]) / det;
        const double t = (e2[0] * r[0] + e2[1] * r[1] + e2[2] * r[2]) / det;
        if (u < 0 || v < 0 || u + v > 1 || t < 0 || t > dMax || t >= sBest.m_dT)
            continue;
        sBest = {true, t, i};
    }
    return sBest;
}

struct SRay
{
    ZizVec3 m_vecOrigin;
    ZizVec3 m_vecDirection;
};

std::vector<SRay> RandomRays(int nCount, uint32_t uiSeed)
{
    std::mt19937 cRandom(uiSeed);
    std::uniform_real_distribution<float> cRange(-1.0f, 1.0f);
    std::vector<SRay> vRays;
    for (int i = 0; i < nCount; ++i)
    {
        const ZizVec3 vecFrom(cRange(cRandom) * 6, cRange(cRandom) * 6, cRange(cRandom) * 6);
        const ZizVec3 vecTo(cRange(cRandom) * 2, cRange(cRandom) * 2, cRange(cRandom) * 2);
        vRays.push_back({vecFrom, (vecTo - vecFrom) * 0.5f});
    }
    return vRays;
}

// How far a reported hit may lie from the reference (near-ties pick either triangle).
bool AgreesWithReference(const CSkin& cSkin, const SRay& sRay, bool bHit, const CRayCast::SHit& hit,
                         const SReferenceHit& sReference)
{
    if (bHit != sReference.m_bHit)
        return false;
    if (!bHit)
        return true;
    const ZizVec3 vecExpected = sRay.m_vecOrigin + sRay.m_vecDirection * float(sReference.m_dT);
    if ((hit.m_vecPosition - vecExpected).Length() > 1e-3f)
        return false;
    // The reported triangle must itself pass through the hit point.
    const ZizVec3& a = cSkin.m_pVertices[cSkin.m_pIndices[hit.m_uiIndex]].m_vecPosition;
    const ZizVec3& b = cSkin.m_pVertices[cSkin.m_pIndices[hit.m_uiIndex + 1]].m_vecPosition;
    const ZizVec3& c = cSkin.m_pVertices[cSkin.m_pIndices[hit.m_uiIndex + 2]].m_vecPosition;
    const ZizVec3 vecOnTriangle = a + (b - a) * hit.m_fU + (c - a) * hit.m_fV;
    return (vecOnTriangle - hit.m_vecPosition).Length() < 1e-3f;
}

class CRayCastTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().m_bProvideEmbreeDevice = true;
        TestSysApp::Get().TakeConsole();
    }
    void TearDown() override { TestSysApp::Get().m_bProvideEmbreeDevice = false; }
};
} // namespace

TEST_F(CRayCastTest, HitsAtTheDistanceInUnitsOfTheDirection)
{
    CSkin cSkin;
    FillSkin(cSkin, {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 2});
    CRayCast cCast;
    ASSERT_TRUE(cCast.Start(&cSkin, CRayCast::PQ_None, "test"));
    CRayCast::SHit hit{};
    ASSERT_TRUE(cCast.Cast({0, 0, 5}, {0, 0, -2}, hit, FLT_MAX));
    EXPECT_NEAR(hit.m_vecPosition.z, 0.0f, 1e-6f);
    EXPECT_NEAR(hit.m_vecPosition.x, 0.0f, 1e-6f);
    EXPECT_EQ(hit.m_uiIndex, 0u);
    EXPECT_GT(hit.m_vecNormal.z * hit.m_vecNormal.z, 0.0f);
    EXPECT_FALSE(cCast.Cast({0, 0, 5}, {0, 0, -2}, hit, 2.0f)); // beyond the maximum distance

    CRayCast::SHit untouched{{7, 7, 7}, {7, 7, 7}, 7, 7, 7};
    EXPECT_FALSE(cCast.Cast({5, 5, 5}, {0, 0, -1}, untouched, FLT_MAX));
    EXPECT_EQ(untouched.m_vecPosition, ZizVec3(7, 7, 7));
    EXPECT_EQ(untouched.m_uiIndex, 7u);
}

TEST_F(CRayCastTest, SingleAndSixteenWideCastsAgreeWithBruteForce)
{
    CSkin cSkin;
    MakeRandomTriangles(cSkin, 300, 3.0f, 11);
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
    {
        cSkin.m_pVertices[i].m_vecNormal = cSkin.m_pVertices[i].m_vecPosition;
        cSkin.m_pVertices[i].m_vecTexCoord = ZizVec2(float(i % 7), float(i % 5));
        cSkin.m_pVertexExtras[i].m_vecAux2 = ZizVec2(float(i), 1.0f);
    }
    CRayCast cCast;
    ASSERT_TRUE(cCast.Start(&cSkin, CRayCast::PQ_None, "random"));
    const std::vector<SRay> vRays = RandomRays(16 * 40, 5);
    int nHits = 0;
    std::vector<CSkinVertex> vSingle(vRays.size());
    std::vector<CSkinVertexExtra> vSingleExtras(vRays.size());
    std::vector<bool> vHit(vRays.size());
    for (size_t r = 0; r < vRays.size(); ++r)
    {
        CRayCast::SHit hit{};
        vHit[r] = cCast.CastForWeld(vRays[r].m_vecOrigin, vRays[r].m_vecDirection, hit, &vSingle[r], &vSingleExtras[r],
                                    FLT_MAX);
        const SReferenceHit sReference = BruteForceRay(cSkin, vRays[r].m_vecOrigin, vRays[r].m_vecDirection, DBL_MAX);
        EXPECT_TRUE(AgreesWithReference(cSkin, vRays[r], vHit[r], hit, sReference)) << "ray " << r;
        nHits += vHit[r];
    }
    EXPECT_GT(nHits, 50);
    EXPECT_LT(nHits, int(vRays.size()) - 50);

    std::vector<CSkinVertex> vBatch(vRays.size());
    std::vector<CSkinVertexExtra> vBatchExtras(vRays.size());
    for (size_t nFirst = 0; nFirst < vRays.size(); nFirst += 16)
    {
        alignas(64) RTCRayHit16 sRays{};
        int anValid[16];
        bool bAllHit = true;
        for (int i = 0; i < 16; ++i)
        {
            const SRay& sRay = vRays[nFirst + i];
            anValid[i] = -1;
            sRays.ray.org_x[i] = sRay.m_vecOrigin.x;
            sRays.ray.org_y[i] = sRay.m_vecOrigin.y;
            sRays.ray.org_z[i] = sRay.m_vecOrigin.z;
            sRays.ray.dir_x[i] = sRay.m_vecDirection.x;
            sRays.ray.dir_y[i] = sRay.m_vecDirection.y;
            sRays.ray.dir_z[i] = sRay.m_vecDirection.z;
            sRays.ray.tnear[i] = 0.0f;
            sRays.ray.tfar[i] = FLT_MAX;
            sRays.ray.mask[i] = 0xFFFFFFFFu;
            sRays.ray.id[i] = unsigned(nFirst + i);
            bAllHit = bAllHit && vHit[nFirst + i];
        }
        EXPECT_EQ(cCast.CastWeldBatch16(anValid, &sRays, &vBatch, &vBatchExtras), bAllHit);
    }
    for (size_t r = 0; r < vRays.size(); ++r)
    {
        if (!vHit[r])
            continue;
        EXPECT_LT((vBatch[r].m_vecPosition - vSingle[r].m_vecPosition).Length(), 1e-4f) << r;
        EXPECT_LT((vBatch[r].m_vecNormal - vSingle[r].m_vecNormal).Length(), 1e-3f) << r;
        EXPECT_LT((vBatchExtras[r].m_vecAux2 - vSingleExtras[r].m_vecAux2).Length(), 1e-2f) << r;
    }
}

TEST_F(CRayCastTest, WeldCastInterpolatesTheVertexAttributes)
{
    CSkin cSkin;
    FillSkin(cSkin, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {0, 1, 2}, {{0, 0}, {1, 0}, {0, 1}});
    cSkin.m_pVertexExtras[1].m_vecAux2 = ZizVec2(4, 0);
    CRayCast cCast;
    ASSERT_TRUE(cCast.Start(&cSkin, CRayCast::PQ_None, ""));
    CRayCast::SHit hit{};
    CSkinVertex vertex;
    vertex.m_vecLodPosition = ZizVec3(9, 9, 9);
    CSkinVertexExtra extra;
    ASSERT_TRUE(cCast.CastForWeld({1, 0.5f, 1}, {0, 0, -1}, hit, &vertex, &extra, FLT_MAX));
    EXPECT_NEAR(vertex.m_vecTexCoord.x, 0.5f, 1e-5f);
    EXPECT_NEAR(vertex.m_vecTexCoord.y, 0.25f, 1e-5f);
    EXPECT_NEAR(extra.m_vecAux2.x, 2.0f, 1e-5f);
    EXPECT_EQ(vertex.m_vecLodPosition, ZizVec3(9, 9, 9)); // not touched
}

TEST_F(CRayCastTest, ABatchWithOneMissFillsTheHitsAndReportsFalse)
{
    CSkin cSkin;
    FillSkin(cSkin, {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}}, {0, 1, 2, 0, 2, 3});
    CRayCast cCast;
    ASSERT_TRUE(cCast.Start(&cSkin, CRayCast::PQ_None, ""));
    alignas(64) RTCRayHit16 sRays{};
    int anValid[16];
    for (int i = 0; i < 16; ++i)
    {
        anValid[i] = -1;
        sRays.ray.org_x[i] = i == 9 ? 50.0f : float(i) - 8.0f;
        sRays.ray.org_z[i] = 3.0f;
        sRays.ray.dir_z[i] = -1.0f;
        sRays.ray.tfar[i] = FLT_MAX;
        sRays.ray.mask[i] = 0xFFFFFFFFu;
        sRays.ray.id[i] = unsigned(i);
    }
    std::vector<CSkinVertex> vVertices(16);
    for (CSkinVertex& v : vVertices)
        v.m_vecPosition = ZizVec3(0, 0, 99);
    EXPECT_FALSE(cCast.CastWeldBatch16(anValid, &sRays, &vVertices, nullptr));
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(vVertices[i].m_vecPosition.z, i == 9 ? 99.0f : 0.0f) << i;
}

TEST_F(CRayCastTest, ClosestPointsAndTrianglesWithinARadius)
{
    CSkin cSkin;
    MakeRandomTriangles(cSkin, 400, 2.0f, 3);
    CRayCast cClosest, cWithin;
    ASSERT_TRUE(cClosest.Start(&cSkin, CRayCast::PQ_ClosestPoint, ""));
    ASSERT_TRUE(cWithin.Start(&cSkin, CRayCast::PQ_AllWithinRadius, ""));
    std::mt19937 cRandom(9);
    std::uniform_real_distribution<float> cRange(-3.0f, 3.0f);
    for (int q = 0; q < 100; ++q)
    {
        const ZizVec3 vecPoint(cRange(cRandom), cRange(cRandom), cRange(cRandom));
        ZizVec3 vecExpected;
        float fExpected = 0.0f;
        cSkin.FindClosestTriangleBruteForce(vecPoint, vecExpected, fExpected, true);
        ZizVec3 vecClosest;
        int nIndex = -1;
        ASSERT_TRUE(cClosest.ClosestPoint(vecPoint, vecClosest, nIndex, FLT_MAX));
        EXPECT_NEAR((vecClosest - vecPoint).Length(), fExpected, 1e-4f);
        EXPECT_EQ(nIndex % 3, 0);
        EXPECT_FALSE(cClosest.ClosestPoint(vecPoint, vecClosest, nIndex, fExpected * 0.99f));

        const float fRadius = 0.6f;
        std::vector<uint32_t> vFound = {12345};
        ASSERT_TRUE(cWithin.GetAllTrianglesWithinRadiusOfPoint(vecPoint, fRadius, vFound));
        EXPECT_EQ(vFound[0], 12345u); // appended, not cleared
        std::set<uint32_t> setFound(vFound.begin() + 1, vFound.end());
        EXPECT_EQ(setFound.size(), vFound.size() - 1); // each triangle once
        for (uint32_t i = 0; i + 2 < cSkin.m_uiNumIndices; i += 3)
        {
            CSkin cOne;
            FillSkin(cOne,
                     {cSkin.m_pVertices[cSkin.m_pIndices[i]].m_vecPosition,
                      cSkin.m_pVertices[cSkin.m_pIndices[i + 1]].m_vecPosition,
                      cSkin.m_pVertices[cSkin.m_pIndices[i + 2]].m_vecPosition},
                     {0, 1, 2});
            ZizVec3 vecOn;
            float fDistance = 0.0f;
            cOne.FindClosestTriangleBruteForce(vecPoint, vecOn, fDistance, true);
            if (std::fabs(fDistance - fRadius) > 1e-4f)
            {
                EXPECT_EQ(setFound.count(i), fDistance < fRadius ? 1u : 0u) << q << " " << i;
            }
        }
    }
}

TEST_F(CRayCastTest, NoDeviceLeavesTheCasterUnstartedAndSaysSo)
{
    CSkin cSkin;
    FillSkin(cSkin, {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 2});
    TestSysApp::Get().m_bProvideEmbreeDevice = false;
    CRayCast cCast;
    EXPECT_FALSE(cCast.Start(&cSkin, CRayCast::PQ_None, ""));
    EXPECT_FALSE(cCast.IsStarted());
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("<error>"), std::string::npos);
    CRayCast::SHit hit{};
    EXPECT_FALSE(cCast.Cast({0, 0, 5}, {0, 0, -1}, hit, FLT_MAX));
    TestSysApp::Get().m_bProvideEmbreeDevice = true;
    EXPECT_TRUE(cCast.Start(&cSkin, CRayCast::PQ_None, ""));
    EXPECT_TRUE(cCast.Cast({0, 0, 5}, {0, 0, -1}, hit, FLT_MAX));
}

TEST_F(CRayCastTest, StartFollowsTheSkinAndTheMode)
{
    CSkin cFirst, cSecond, cNoTriangles;
    FillSkin(cFirst, {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 2});
    FillSkin(cSecond, {{-1, -1, 3}, {1, -1, 3}, {0, 1, 3}}, {0, 1, 2});
    CRayCast cCast;
    CRayCast::SHit hit{};
    ASSERT_TRUE(cCast.Start(&cFirst, CRayCast::PQ_None, ""));
    ASSERT_TRUE(cCast.Start(&cSecond, CRayCast::PQ_None, ""));
    ASSERT_TRUE(cCast.Cast({0, 0, 5}, {0, 0, -1}, hit, FLT_MAX));
    EXPECT_FLOAT_EQ(hit.m_vecPosition.z, 3.0f); // rebuilt for the new skin

    // A skin that was rebuilt into new arrays is rebuilt too.
    FillSkin(cSecond, {{-1, -1, 1}, {1, -1, 1}, {0, 1, 1}, {0, 0, 0}, {0, 0, 0}}, {0, 1, 2});
    ASSERT_TRUE(cCast.Start(&cSecond, CRayCast::PQ_None, ""));
    ASSERT_TRUE(cCast.Cast({0, 0, 5}, {0, 0, -1}, hit, FLT_MAX));
    EXPECT_FLOAT_EQ(hit.m_vecPosition.z, 1.0f);

    ZizVec3 vecClosest;
    int nIndex = 0;
    EXPECT_FALSE(cCast.ClosestPoint({0, 0, 9}, vecClosest, nIndex, FLT_MAX)); // built without point queries
    ASSERT_TRUE(cCast.Start(&cSecond, CRayCast::PQ_ClosestPoint, ""));
    EXPECT_TRUE(cCast.ClosestPoint({0, 0, 9}, vecClosest, nIndex, FLT_MAX));

    cNoTriangles.SetNumVertices(3);
    ASSERT_TRUE(cCast.Start(&cNoTriangles, CRayCast::PQ_None, ""));
    EXPECT_TRUE(cCast.IsStarted());
    EXPECT_FALSE(cCast.Cast({0, 0, 5}, {0, 0, -1}, hit, FLT_MAX));
    cCast.End();
    EXPECT_FALSE(cCast.IsStarted());
}

TEST_F(CRayCastTest, UpdateRedefinesAStartedScene)
{
    CSkin cSkin, cNoTriangles;
    FillSkin(cSkin, {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 2});
    cNoTriangles.SetNumVertices(3);
    CRayCast cCast;
    CRayCast::SHit hit{};
    ASSERT_TRUE(cCast.Start(&cSkin, CRayCast::PQ_None, ""));

    // Vertices moved in place: the old geometry is replaced, not kept beside the new one.
    for (uint32_t i = 0; i < 3; ++i)
        cSkin.m_pVertices[i].m_vecPosition.z = 2.0f;
    cCast.Update(&cSkin, CRayCast::PQ_ClosestPoint);
    ASSERT_TRUE(cCast.HasGeometry());
    ASSERT_TRUE(cCast.Cast({0, 0, 5}, {0, 0, -1}, hit, FLT_MAX));
    EXPECT_FLOAT_EQ(hit.m_vecPosition.z, 2.0f);
    ZizVec3 vecClosest;
    int nIndex = -1;
    ASSERT_TRUE(cCast.ClosestPoint({0, 0, 9}, vecClosest, nIndex, FLT_MAX));
    EXPECT_FLOAT_EQ(vecClosest.z, 2.0f);

    // Redefined without triangles, then with them again.
    cCast.Update(&cNoTriangles, CRayCast::PQ_None);
    EXPECT_TRUE(cCast.IsStarted());
    EXPECT_FALSE(cCast.HasGeometry());
    EXPECT_FALSE(cCast.Cast({0, 0, 5}, {0, 0, -1}, hit, FLT_MAX));
    cCast.Update(&cSkin, CRayCast::PQ_None);
    EXPECT_TRUE(cCast.HasGeometry());
    EXPECT_TRUE(cCast.Cast({0, 0, 5}, {0, 0, -1}, hit, FLT_MAX));
}

TEST_F(CRayCastTest, QueriesFromManyThreadsAgree)
{
    CSkin cSkin;
    MakeClosedSphere(cSkin, 4, 0.1f, 5);
    CRayCast cCast;
    ASSERT_TRUE(cCast.Start(&cSkin, CRayCast::PQ_None, ""));
    const std::vector<SRay> vRays = RandomRays(2000, 21);
    std::vector<ZizVec3> vSerial(vRays.size()), vParallel(vRays.size());
    for (size_t r = 0; r < vRays.size(); ++r)
    {
        CRayCast::SHit hit{};
        if (cCast.Cast(vRays[r].m_vecOrigin, vRays[r].m_vecDirection, hit, FLT_MAX))
            vSerial[r] = hit.m_vecPosition;
    }
#pragma omp parallel for
    for (int r = 0; r < int(vRays.size()); ++r)
    {
        CRayCast::SHit hit{};
        if (cCast.Cast(vRays[r].m_vecOrigin, vRays[r].m_vecDirection, hit, FLT_MAX))
            vParallel[r] = hit.m_vecPosition;
    }
    EXPECT_EQ(vSerial, vParallel);
}

TEST_F(CRayCastTest, SkinsWithIndicesBeyondTheirVerticesAreRefused)
{
    CSkin cSkin;
    FillSkin(cSkin, {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 7});
    CRayCast cCast;
    EXPECT_TRUE(cCast.Start(&cSkin, CRayCast::PQ_None, ""));
    EXPECT_FALSE(cCast.HasGeometry());
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("<error>"), std::string::npos);
}

TEST_F(CRayCastTest, ReportsWhetherSixteenWideQueriesRunNatively)
{
    const bool bUsable = CRayCast::IsBatch16Usable(TestSysApp::Get().GetEmbreeDevice());
    RecordProperty("Batch16Usable", bUsable ? "yes" : "no");
    std::printf("16-wide ray queries on this processor: %s\n", bUsable ? "usable" : "single-ray fallback");
}
