#include "scene/forces/CForceObject.h"

#include "tests/scene/forces/ForceMeshes.h"

#include "assets/SMeshInfo.h"
#include "model/generation/CObjectManager.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/math/ZizGeometryQueries.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

namespace
{

constexpr float c_fRadius = 2.0f;

class CForceScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_bProvideEmbreeDevice = true;
        m_pForce = CObjectManager::NewForceObject(&m_cModel, CForceObject::Geometry);
        m_pForce->SetTranslation(m_vecCenter);
        const int nId = ForceMeshes::AddMeshAsset(m_cModel, "Sphere",
                                                  [&](SMeshInfo& m) { ForceMeshes::FillSphere(m, c_fRadius); });
        ForceMeshes::UseMeshAsset(m_cModel, *m_pForce, nId);
        m_sSphere = *m_cModel.GetAssets()->GetMesh(static_cast<unsigned int>(nId));
        ASSERT_NE(m_pForce->m_pRayScene, nullptr);
    }
    // The closest point over every triangle, placed as the force places the mesh.
    ZizVec3 BruteClosest(const ZizVec3& p) const
    {
        const SMeshInfo::SLod& sLod = m_sSphere.m_vLods[0];
        ZizVec3 vecBest;
        float fBest = FLT_MAX;
        for (size_t t = 0; t + 2 < sLod.m_vIndices.size(); t += 3)
        {
            const ZizVec3 c = ClosestPointOnTriangle(sLod.m_vVertices[sLod.m_vIndices[t]].m_vecPosition + m_vecCenter,
                                                     sLod.m_vVertices[sLod.m_vIndices[t + 1]].m_vecPosition + m_vecCenter,
                                                     sLod.m_vVertices[sLod.m_vIndices[t + 2]].m_vecPosition + m_vecCenter,
                                                     p);
            if ((c - p).Length() < fBest)
            {
                fBest = (c - p).Length();
                vecBest = c;
            }
        }
        return vecBest;
    }

    CTreeModel m_cModel;
    SMeshInfo m_sSphere;
    const ZizVec3 m_vecCenter = ZizVec3(1.0f, 2.0f, 3.0f);
    CForceObject* m_pForce = nullptr;
};

} // namespace

TEST_F(CForceScene, ClosestPointsMatchBruteForceAndInsideMatchesTheSphere)
{
    std::mt19937 cRandom(7);
    std::uniform_real_distribution<float> cCoord(-5.0f, 5.0f);
    int nChecked = 0;
    for (int i = 0; i < 1000; ++i)
    {
        const ZizVec3 p = m_vecCenter + ZizVec3(cCoord(cRandom), cCoord(cRandom), cCoord(cRandom));
        ZizVec3 vecClosest;
        ASSERT_TRUE(m_pForce->MaClosestPoint(p, vecClosest, nullptr, FLT_MAX, nullptr));
        const ZizVec3 vecBrute = BruteClosest(p);
        EXPECT_NEAR((vecClosest - p).Length(), (vecBrute - p).Length(), 1e-5f) << i;

        // Away from the faceted surface the parity test agrees with the round sphere.
        const float fFromCenter = (p - m_vecCenter).Length();
        if (std::fabs(fFromCenter - c_fRadius) < 0.05f * c_fRadius)
            continue;
        EXPECT_EQ(m_pForce->MaPointInside(p, 0.04f), fFromCenter < c_fRadius) << i;
        ++nChecked;
    }
    EXPECT_GT(nChecked, 900);
}

TEST_F(CForceScene, RaysHitTheSurfaceWithItsOutwardNormal)
{
    ZizVec3 vecHit, vecNormal;
    ASSERT_TRUE(CForceObject::MaCastRay(m_pForce->m_pRayScene, m_vecCenter + ZizVec3(-10, 0, 0), ZizVec3(1, 0, 0),
                                        &vecHit, &vecNormal, nullptr, nullptr, nullptr, nullptr, nullptr, false));
    EXPECT_NEAR(vecHit.x, m_vecCenter.x - c_fRadius, 1e-3f);
    EXPECT_LT(vecNormal.x, -0.99f);
    EXPECT_FALSE(CForceObject::MaCastRay(m_pForce->m_pRayScene, m_vecCenter + ZizVec3(-10, 5, 0), ZizVec3(1, 0, 0),
                                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false));
    // A ray that hits the same triangle twice in a row ends the count: a zero step stays on the
    // first face, so the centre counts one crossing and an outside point none.
    EXPECT_TRUE(m_pForce->MaPointInside(m_vecCenter, 0.0f));
    EXPECT_FALSE(m_pForce->MaPointInside(m_vecCenter + ZizVec3(0, 0, 5), 0.0f));
}

// A mesh-asset force steers the evaluation by its mesh: Attract pulls towards the surface.
TEST_F(CForceScene, AttractPullsTowardsTheNearestSurfacePoint)
{
    m_pForce->m_pStrength->SetAsDouble(1.0);
    m_pForce->InvokeCalculate();
    m_pForce->InitForCompute();
    ZizMatrix3 matIdentity;
    matIdentity.SetIdentity();
    ZizVec3 v;
    const ZizVec3 B = m_vecCenter + ZizVec3(0, 0, 6);
    m_pForce->Compute(false, 2, 1.0f, B, matIdentity, B, matIdentity, {0, 0, 1}, {0, 0, 1}, v, 0);
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, -1.0f, 1e-4f);
}
