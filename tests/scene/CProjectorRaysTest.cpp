#include "scene/CProjector.h"

#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

constexpr float c_fDegrees = 57.295776f;

class CProjectorRaysTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }

    void Set(const char* szName, double fValue)
    {
        ZizProperty* pProperty = m_cProjector.GetProperty(szName);
        ASSERT_NE(pProperty, nullptr) << szName;
        if (pProperty->GetType() == ZIZ_REAL)
            pProperty->SetAsDouble(fValue);
        else
            pProperty->SetAsInt(static_cast<int>(fValue));
        pProperty->ValueChanged();
    }

    std::vector<CProjector::SRayRec> Rays(int nShape, unsigned int uiSeed = 7, bool bWorld = false)
    {
        Set("Shape:Type", nShape);
        m_cProjector.GetProperty("Shape:Type")->PullData();
        CRandom cRandom(uiSeed);
        std::vector<CProjector::SRayRec> vRays;
        m_cProjector.ComputeRays(vRays, cRandom, bWorld);
        return vRays;
    }

    CTreeModel m_cModel;
    CProjector m_cProjector{&m_cModel};
};

float AngleBetween(const ZizVec3& a, const ZizVec3& b)
{
    const float fCos = (a.x * b.x + a.y * b.y + a.z * b.z) / (a.Length() * b.Length());
    return std::acos(std::clamp(fCos, -1.0f, 1.0f)) * c_fDegrees;
}

} // namespace

// Counts are the absolute count plus the truncated share of the shape's area, worked out by
// hand from the defaults (radius 5, 10 x 4, distance 20, length 5, angle 0.25).
TEST_F(CProjectorRaysTest, RayCountsFollowTheShapeArea)
{
    struct SCase
    {
        int m_nShape;
        double m_fRelative;
        size_t m_uiExpected;
    };
    const SCase asCases[] = {
        {CProjector::Disk, 0.0, 10},       {CProjector::Disk, 1.0, 13}, // 25 pi 0.05 = 3.93
        {CProjector::Rectangle, 10.0, 15},                              // 10 (5 x 2) 0.05 = 5
        {CProjector::Sphere, 1.0, 60},                                  // 4 pi 400 0.01 = 50.27
        {CProjector::Cylinder, 1.0, 41},                                // 2 pi 20 5 0.05 = 31.42
        {CProjector::Capsule, 1.0, 292},                                // (200 pi + 1600 pi) 0.05 = 282.74
        {CProjector::Spot, 1.0, 19},                                    // (20 sin 22.5)^2 pi 0.05 = 9.20
    };
    for (const SCase& sCase : asCases)
    {
        Set("Ray Casting:Count:+ Relative", sCase.m_fRelative);
        EXPECT_EQ(Rays(sCase.m_nShape).size(), sCase.m_uiExpected) << "shape " << sCase.m_nShape;
    }
}

// Where each shape's rays start and which way they run, in the projector's own space.
TEST_F(CProjectorRaysTest, EachShapeCastsFromItsSurfaceInItsOwnDirections)
{
    Set("Ray Casting:Count:Absolute", 200);
    for (const auto& sRay : Rays(CProjector::Disk))
    {
        EXPECT_FLOAT_EQ(sRay.m_vecOrigin.z, 0.0f);
        EXPECT_LE(std::hypot(sRay.m_vecOrigin.x, sRay.m_vecOrigin.y), 5.0f + 1e-4f);
        EXPECT_NEAR((sRay.m_vecDirection - ZizVec3(0, 0, -20)).Length(), 0.0f, 1e-4f);
        EXPECT_EQ(sRay.m_nHitTarget, -1);
        EXPECT_EQ(sRay.m_fHitDistance, FLT_MAX);
    }
    for (const auto& sRay : Rays(CProjector::Rectangle))
    {
        EXPECT_LE(std::fabs(sRay.m_vecOrigin.x), 5.0f);
        EXPECT_LE(std::fabs(sRay.m_vecOrigin.y), 2.0f);
        EXPECT_NEAR((sRay.m_vecDirection - ZizVec3(0, 0, -20)).Length(), 0.0f, 1e-4f);
    }
    for (const auto& sRay : Rays(CProjector::Sphere))
    {
        EXPECT_EQ(sRay.m_vecOrigin.Length(), 0.0f);
        EXPECT_NEAR(sRay.m_vecDirection.Length(), 20.0f, 1e-3f);
    }
    for (const auto& sRay : Rays(CProjector::Cylinder))
    {
        EXPECT_EQ(sRay.m_vecOrigin.x, 0.0f);
        EXPECT_EQ(sRay.m_vecOrigin.y, 0.0f);
        EXPECT_LE(std::fabs(sRay.m_vecOrigin.z), 2.5f);
        EXPECT_NEAR(sRay.m_vecDirection.z, 0.0f, 1e-4f);
        EXPECT_NEAR(sRay.m_vecDirection.Length(), 20.0f, 1e-3f);
    }
    for (const auto& sRay : Rays(CProjector::Spot))
    {
        EXPECT_EQ(sRay.m_vecOrigin.Length(), 0.0f);
        EXPECT_NEAR(sRay.m_vecDirection.Length(), 20.0f, 1e-3f);
        EXPECT_LE(AngleBetween(sRay.m_vecDirection, ZizVec3(0, 0, -1)), 22.5f + 1e-3f);
    }
}

// With no length the capsule is two caps: an even count splits between them, an odd one leaves
// a single band ray first.
TEST_F(CProjectorRaysTest, AFlatCapsuleSharesItsRaysBetweenTheCaps)
{
    Set("Shape:Length", 0.0);
    Set("Ray Casting:Count:Absolute", 10);
    auto vRays = Rays(CProjector::Capsule);
    ASSERT_EQ(vRays.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
    {
        EXPECT_EQ(vRays[i].m_vecDirection.z <= 0.0f, i < 5) << i;
        EXPECT_NEAR(vRays[i].m_vecDirection.Length(), 20.0f, 1e-3f);
    }
    Set("Ray Casting:Count:Absolute", 11);
    vRays = Rays(CProjector::Capsule);
    ASSERT_EQ(vRays.size(), 11u);
    EXPECT_NEAR(vRays[0].m_vecDirection.z, 0.0f, 1e-4f); // the band ray
    for (size_t i = 1; i < 6; ++i)
        EXPECT_LT(vRays[i].m_vecDirection.z, 1e-4f) << i;
    for (size_t i = 6; i < 11; ++i)
        EXPECT_GT(vRays[i].m_vecDirection.z, -1e-4f) << i;
}

TEST_F(CProjectorRaysTest, ShapesWithoutAreaCastNothing)
{
    Set("Ray Casting:Attributes:Distance", 0.0);
    for (int nShape : {CProjector::Sphere, CProjector::Cylinder, CProjector::Capsule})
        EXPECT_TRUE(Rays(nShape).empty()) << nShape;
    Set("Ray Casting:Attributes:Distance", 20.0);
    Set("Shape:Length", 0.0);
    EXPECT_TRUE(Rays(CProjector::Cylinder).empty());
}

TEST_F(CProjectorRaysTest, TowardsRaysStartAtTheFarEndAndRunBack)
{
    Set("Ray Casting:Attributes:Direction", 1);
    for (const auto& sRay : Rays(CProjector::Disk))
    {
        EXPECT_FLOAT_EQ(sRay.m_vecOrigin.z, -20.0f);
        EXPECT_NEAR((sRay.m_vecDirection - ZizVec3(0, 0, 20)).Length(), 0.0f, 1e-4f);
    }
}

TEST_F(CProjectorRaysTest, WorldRaysFollowTheProjectorsTransform)
{
    m_cProjector.SetTranslation(ZizVec3(1.0f, 2.0f, 3.0f));
    const auto vLocal = Rays(CProjector::Disk, 7, false);
    const auto vWorld = Rays(CProjector::Disk, 7, true);
    ASSERT_EQ(vLocal.size(), vWorld.size());
    for (size_t i = 0; i < vLocal.size(); ++i)
    {
        EXPECT_NEAR((vWorld[i].m_vecOrigin - vLocal[i].m_vecOrigin - ZizVec3(1, 2, 3)).Length(), 0.0f, 1e-4f);
        EXPECT_NEAR((vWorld[i].m_vecDirection - vLocal[i].m_vecDirection).Length(), 0.0f, 1e-4f);
    }
}

// The stream starts at seed mod 9999, so seeds that far apart give the same rays.
TEST_F(CProjectorRaysTest, SeedsChooseTheRaysModulo9999)
{
    const auto vFirst = Rays(CProjector::Rectangle, 123);
    const auto vSame = Rays(CProjector::Rectangle, 123 + 9999);
    const auto vOther = Rays(CProjector::Rectangle, 124);
    ASSERT_EQ(vFirst.size(), vSame.size());
    bool bDiffers = false;
    for (size_t i = 0; i < vFirst.size(); ++i)
    {
        EXPECT_EQ(vFirst[i].m_vecOrigin.x, vSame[i].m_vecOrigin.x);
        EXPECT_EQ(vFirst[i].m_vecOrigin.y, vSame[i].m_vecOrigin.y);
        bDiffers = bDiffers || vFirst[i].m_vecOrigin.x != vOther[i].m_vecOrigin.x;
    }
    EXPECT_TRUE(bDiffers);
}

TEST_F(CProjectorRaysTest, FuzzinessTiltsRaysUpToARightAngle)
{
    Set("Ray Casting:Count:Absolute", 500);
    for (int nShape : {CProjector::Disk, CProjector::Sphere})
    {
        const auto vStraight = Rays(nShape);
        Set("Ray Casting:Attributes:Fuzziness", 1.0);
        const auto vFuzzy = Rays(nShape);
        Set("Ray Casting:Attributes:Fuzziness", 0.0);
        ASSERT_EQ(vStraight.size(), vFuzzy.size());
        float fLargest = 0.0f;
        for (size_t i = 0; i < vStraight.size(); ++i)
        {
            const float fTilt = AngleBetween(vStraight[i].m_vecDirection, vFuzzy[i].m_vecDirection);
            EXPECT_LE(fTilt, 90.0f + 1e-2f);
            EXPECT_NEAR(vFuzzy[i].m_vecDirection.Length(), vStraight[i].m_vecDirection.Length(), 1e-3f);
            fLargest = std::max(fLargest, fTilt);
        }
        EXPECT_GT(fLargest, 80.0f) << nShape;
    }
}

// Straight down is the one direction whose frame is the negated identity; fuzz still tilts
// it within the cone.
TEST_F(CProjectorRaysTest, FuzzingAStraightDownRayKeepsItInTheCone)
{
    Set("Ray Casting:Attributes:Fuzziness", 0.5);
    std::vector<CProjector::SRayRec> vRays(50);
    for (auto& sRay : vRays)
        sRay.m_vecDirection = ZizVec3(0.0f, 0.0f, -3.0f);
    CRandom cRandom(0);
    m_cProjector.FuzzTheRays(vRays, cRandom);
    for (const auto& sRay : vRays)
    {
        EXPECT_NEAR(sRay.m_vecDirection.Length(), 3.0f, 1e-4f);
        EXPECT_LE(AngleBetween(sRay.m_vecDirection, ZizVec3(0, 0, -1)), 45.0f + 1e-3f);
    }
}
