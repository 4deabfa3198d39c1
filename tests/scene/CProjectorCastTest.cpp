#include "scene/CProjector.h"

#include "tests/scene/ProjectorTestScene.h"
#include "tests/support/TestSysApp.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>
#include <omp.h>

namespace
{

// A disk projector at the origin over planes below it: every ray runs straight down, so each hit
// lies right under the ray's start.
class CProjectorCastTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_bProvideEmbreeDevice = true;
        m_pBase = m_cScene.AddGenerator("Base", true, false, 321);
        m_pTarget = m_cScene.AddGenerator("Ground", false);
        m_pOther = m_cScene.AddGenerator("Shelf", false);
        m_pProjector = std::make_unique<CProjector>(&m_cScene.m_cModel);
        m_pProjector->RefreshGeneratorProperties();
        Set("Ray Casting:Base Generators:Base", 1);
        Set("Ray Casting:Target Generators:Ground", 1);
    }
    void TearDown() override { TestSysApp::Get().m_bProvideEmbreeDevice = false; }

    void Set(const std::string& strName, double fValue)
    {
        ZizProperty* pProperty = m_pProjector->GetProperty(strName);
        ASSERT_NE(pProperty, nullptr) << strName;
        if (pProperty->GetType() == ZIZ_REAL)
            pProperty->SetAsDouble(fValue);
        else if (pProperty->GetType() == ZIZ_BOOL)
            pProperty->SetAsBool(fValue != 0.0);
        else
            pProperty->SetAsInt(static_cast<int>(fValue));
        pProperty->ValueChanged();
    }

    std::vector<SRayHitLocation> Cast()
    {
        std::vector<SRayHitLocation> vHits;
        EXPECT_TRUE(m_pProjector->CastRays(m_pBase, 0, vHits));
        return vHits;
    }

    // The rays the last cast used, made again from its seed.
    std::vector<CProjector::SRayRec> LastRays()
    {
        CRandom cRandom(static_cast<unsigned int>(m_pProjector->m_nLastSeed));
        std::vector<CProjector::SRayRec> vRays;
        m_pProjector->ComputeRays(vRays, cRandom, true);
        return vRays;
    }

    CProjectorTestScene m_cScene;
    CGenerator* m_pBase = nullptr;
    CGenerator* m_pTarget = nullptr;
    CGenerator* m_pOther = nullptr;
    std::unique_ptr<CProjector> m_pProjector;
};

} // namespace

TEST_F(CProjectorCastTest, RaysHitAPlaneRightBelowTheirStart)
{
    m_cScene.GivePlane(m_pTarget, -10.0f, 50.0f);
    const auto vHits = Cast();
    EXPECT_EQ(m_pProjector->m_nLastSeed, 321);
    const auto vRays = LastRays();
    ASSERT_EQ(vHits.size(), 10u);
    for (size_t i = 0; i < vHits.size(); ++i)
    {
        const SRayHitLocation& sHit = vHits[i];
        ASSERT_TRUE(sHit.m_bHit) << i;
        EXPECT_NEAR(sHit.m_vecHitPoint.x, vRays[i].m_vecOrigin.x, 1e-4f);
        EXPECT_NEAR(sHit.m_vecHitPoint.y, vRays[i].m_vecOrigin.y, 1e-4f);
        EXPECT_NEAR(sHit.m_vecHitPoint.z, -10.0f, 1e-4f);
        EXPECT_NEAR((sHit.m_vecFaceNormal - ZizVec3(0, 0, 1)).Length(), 0.0f, 1e-5f);
        EXPECT_NEAR((sHit.m_vecRayDirection - ZizVec3(0, 0, -1)).Length(), 0.0f, 1e-5f);
        EXPECT_NEAR((sHit.m_vecSurfaceNormal - ZizVec3(0, 0, 1)).Length(), 0.0f, 1e-5f);
        EXPECT_NEAR((sHit.m_vecSurfaceTangent - ZizVec3(1, 0, 0)).Length(), 0.0f, 1e-5f);
        EXPECT_EQ(sHit.m_pHitNode, m_pTarget->m_vGeneratedNodes[0]);
        EXPECT_EQ(sHit.m_pParentNode, nullptr);
        EXPECT_FALSE(sHit.m_bCopyNode);
    }
}

// A hit must lie nearer than the distance; one exactly at it is not taken.
TEST_F(CProjectorCastTest, HitsAtOrBeyondTheDistanceAreMissed)
{
    m_cScene.GivePlane(m_pTarget, -10.0f, 50.0f);
    for (double fDistance : {10.0, 5.0})
    {
        Set("Ray Casting:Attributes:Distance", fDistance);
        for (const auto& sHit : Cast())
            EXPECT_FALSE(sHit.m_bHit) << fDistance;
    }
}

TEST_F(CProjectorCastTest, TowardsRaysHitNearestTheLowerEnd)
{
    m_cScene.GivePlane(m_pTarget, -10.0f, 50.0f, true);
    m_cScene.GivePlane(m_pTarget, -4.0f, 50.0f, true);
    Set("Ray Casting:Attributes:Direction", 1);
    for (const auto& sHit : Cast())
    {
        ASSERT_TRUE(sHit.m_bHit);
        EXPECT_NEAR(sHit.m_vecHitPoint.z, -10.0f, 1e-4f);
        EXPECT_NEAR(sHit.m_vecRayDirection.z, 1.0f, 1e-5f);
    }
}

// A surface facing away is refused at threshold 0 and does not shield a surface of another skin
// behind it.
TEST_F(CProjectorCastTest, SurfacesFacingAwayAreSeenThrough)
{
    m_cScene.GivePlane(m_pTarget, -3.0f, 50.0f, true);
    for (const auto& sHit : Cast())
        EXPECT_FALSE(sHit.m_bHit);
    m_cScene.GivePlane(m_pTarget, -8.0f, 50.0f);
    for (const auto& sHit : Cast())
    {
        ASSERT_TRUE(sHit.m_bHit);
        EXPECT_NEAR(sHit.m_vecHitPoint.z, -8.0f, 1e-4f);
    }
}

TEST_F(CProjectorCastTest, ANearerBlockerEmptiesTheRayOnlyWhenBlockersAreOn)
{
    m_cScene.GivePlane(m_pTarget, -10.0f, 50.0f);
    m_cScene.GivePlane(m_pOther, -5.0f, 50.0f);
    for (const auto& sHit : Cast())
        EXPECT_NEAR(sHit.m_vecHitPoint.z, -10.0f, 1e-4f);
    Set("Ray Casting:Attributes:Blockers", 1);
    const auto vHits = Cast();
    ASSERT_EQ(vHits.size(), 10u);
    for (const auto& sHit : vHits)
    {
        EXPECT_FALSE(sHit.m_bHit);
        EXPECT_EQ(sHit.m_pHitNode, nullptr);
    }
    EXPECT_EQ(m_pProjector->m_nNumTargets, 1);
    // The base generator and the shelf are both ready, so both block.
    EXPECT_EQ(m_pProjector->m_vTargetGenerators.size(), 3u);
}

TEST_F(CProjectorCastTest, AProjectorAnswersOnlyForGeneratorsItServes)
{
    m_cScene.GivePlane(m_pTarget, -10.0f, 50.0f);
    std::vector<SRayHitLocation> vHits(1);
    EXPECT_FALSE(m_pProjector->CastRays(m_pTarget, 0, vHits));
    Set("Settings:Status", 1);
    EXPECT_FALSE(m_pProjector->CastRays(m_pBase, 0, vHits));
    EXPECT_EQ(vHits.size(), 1u);
    Set("Settings:Status", 0);
    Set("Shape:Type", CProjector::Sphere);
    Set("Ray Casting:Attributes:Distance", 0.0);
    EXPECT_TRUE(m_pProjector->CastRays(m_pBase, 0, vHits));
    EXPECT_EQ(vHits.size(), 1u);
    Set("Ray Casting:Attributes:Distance", 20.0);
    EXPECT_TRUE(m_pProjector->CastRays(m_pBase, 0, vHits));
    EXPECT_EQ(vHits.size(), 11u);
}

// The same answers from any number of threads.
TEST_F(CProjectorCastTest, ManyRaysGiveTheSameHitsAsFewThreads)
{
    m_cScene.GivePlane(m_pTarget, -10.0f, 50.0f);
    m_cScene.GivePlane(m_pTarget, -6.0f, 3.0f);
    Set("Ray Casting:Count:Absolute", 3000);
    Set("Ray Casting:Attributes:Fuzziness", 0.7);
    const auto vMany = Cast();
    const int nThreads = omp_get_max_threads();
    omp_set_num_threads(1);
    const auto vOne = Cast();
    omp_set_num_threads(nThreads);
    ASSERT_EQ(vMany.size(), vOne.size());
    for (size_t i = 0; i < vMany.size(); ++i)
    {
        EXPECT_EQ(vMany[i].m_bHit, vOne[i].m_bHit);
        EXPECT_EQ(vMany[i].m_vecHitPoint.x, vOne[i].m_vecHitPoint.x);
        EXPECT_EQ(vMany[i].m_vecHitPoint.z, vOne[i].m_vecHitPoint.z);
    }
}
