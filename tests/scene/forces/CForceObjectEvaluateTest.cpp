#include "scene/forces/CForceObject.h"

#include "model/generation/CObjectManager.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"
#include "ui/timeline/STimelineData.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizMultiProperty.h"

#include "tests/scene/forces/ForceMeshes.h"
#include <gtest/gtest.h>

#include <cmath>

namespace
{

void ExpectVec(const ZizVec3& a, const ZizVec3& b, const char* szWhat)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f) << szWhat;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << szWhat;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << szWhat;
}

ZizMatrix3 Frame(const ZizVec3& r0, const ZizVec3& r1, const ZizVec3& r2)
{
    ZizMatrix3 m;
    m.SetAxis(0, r0);
    m.SetAxis(1, r1);
    m.SetAxis(2, r2);
    return m;
}

class CForceEvaluate : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }

    // A force of the kind at P = (1, 2, 3), unrotated, with "Force:Strength" 0.5, prepared.
    CForceObject* Prepared(CForceObject::EType eType)
    {
        CForceObject* pForce = CObjectManager::NewForceObject(&m_cModel, eType);
        pForce->SetTranslation(ZizVec3(1.0f, 2.0f, 3.0f));
        pForce->m_pStrength->SetAsDouble(0.5);
        pForce->InvokeCalculate();
        pForce->InitForCompute();
        return pForce;
    }
    // Bend mode, axis 2, strength 2 (so s' = 1 with "Force:Strength" 0.5).
    ZizVec3 Bend(CForceObject* pForce, const ZizMatrix3& matCurrent, const ZizVec3& vecSample,
                 const ZizVec3& vecRest = ZizVec3(0.0f, 1.0f, 0.0f), float fStrength = 2.0f, int nBehaviour = 0)
    {
        ZizVec3 vecOut(9.0f, 9.0f, 9.0f);
        pForce->Compute(false, 2, fStrength, ZizVec3(1.0f, 2.0f, 0.0f), m_matIdentity, vecSample, matCurrent,
                        vecRest, vecRest, vecOut, nBehaviour);
        return vecOut;
    }

    CTreeModel m_cModel;
    const ZizMatrix3 m_matIdentity = Frame({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    const ZizMatrix3 m_matTurned = Frame({0, 1, 0}, {0, 0, 1}, {1, 0, 0});
};

} // namespace

TEST_F(CForceEvaluate, PreparationTakesTheAxesFromTheTransform)
{
    CForceObject* pForce = Prepared(CForceObject::Direction);
    ExpectVec(pForce->m_vecPosition, ZizVec3(1, 2, 3), "position");
    ExpectVec(pForce->m_vecDirection, ZizVec3(0, 0, -1), "direction");
    ExpectVec(pForce->m_vecSide, ZizVec3(-1, 0, 0), "side");
}

// Each kind against a vector worked out by hand from its formula.
TEST_F(CForceEvaluate, EachKindGivesItsHandComputedVector)
{
    const ZizVec3 B(1.0f, 2.0f, 0.0f);
    struct SCase
    {
        CForceObject::EType m_eType;
        bool m_bTurned;
        ZizVec3 m_vecExpected;
        const char* m_szWhat;
    };
    const SCase aCases[] = {
        {CForceObject::Direction, false, {0, 0, -1}, "Direction: D"},
        {CForceObject::SeasonWind, false, {0, 0, -1}, "Season wind acts as Direction"},
        {CForceObject::Magnet, false, {0, 0, 1}, "Magnet: towards P"},
        {CForceObject::SeasonLight, false, {0, 0, 1}, "Season light: from the origin towards P"},
        {CForceObject::Return, false, {0, 1, 0}, "Return: the rest direction"},
        {CForceObject::Gnarl, true, {0, 1, 0}, "Gnarl: q x D with q = (1, 0, 0)"},
        {CForceObject::Gnarl, false, {0, 0, 0}, "Gnarl: q parallel to D"},
        {CForceObject::Curl, false, {0, -1, 0}, "Curl: q x (S through the frame)"},
        {CForceObject::Twist, true, {0, 1, 0}, "Twist: q x (D through the origin frame)"},
        {CForceObject::Planar, true, {1, 0, 0}, "Planar: q projected onto the plane"},
        {CForceObject::Planar, false, {0, 0, 0}, "Planar: q along the normal"},
    };
    for (const SCase& c : aCases)
    {
        CForceObject* pForce = Prepared(c.m_eType);
        ExpectVec(Bend(pForce, c.m_bTurned ? m_matTurned : m_matIdentity, B), c.m_vecExpected, c.m_szWhat);
    }
}

TEST_F(CForceEvaluate, DisabledAndZeroStrengthGiveNothingButAlignGoesOnAtZero)
{
    CForceObject* pForce = Prepared(CForceObject::Direction);
    ExpectVec(Bend(pForce, m_matIdentity, ZizVec3::kZero, {0, 1, 0}, 0.0f), ZizVec3::kZero, "zero strength");
    pForce->m_pEnabled->SetAsBool(false);
    ExpectVec(Bend(pForce, m_matIdentity, ZizVec3::kZero), ZizVec3::kZero, "disabled");
    pForce->m_pEnabled->SetAsBool(true);

    // Planar in align mode with r parallel to D returns q x s.
    CForceObject* pPlanar = Prepared(CForceObject::Planar);
    const ZizMatrix3 matOrigin = Frame({1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    ZizVec3 vecOut;
    pPlanar->Compute(true, 2, 3.0f, ZizVec3::kZero, matOrigin, ZizVec3::kZero, m_matTurned, {0, 0, 1}, {0, 0, 1},
                     vecOut, 0);
    ExpectVec(vecOut, ZizVec3(3, 0, 0), "planar align, c = 0");
    // Otherwise the side of c nearer to q: r = (1, 0, 0), c = r x D = (0, 1, 0); q = (0, 1, 0) picks c.
    const ZizMatrix3 matCurrent = Frame({1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    pPlanar->Compute(true, 2, 2.0f, ZizVec3::kZero, m_matTurned, ZizVec3::kZero, matCurrent, {0, 0, 1}, {0, 0, 1},
                     vecOut, 0);
    ExpectVec(vecOut, ZizVec3(0, 2, 0), "planar align picks the nearer side");
}

TEST_F(CForceEvaluate, AttenuationFadesWithDistanceAndAZeroFalloffIsAStep)
{
    CForceObject* pForce = Prepared(CForceObject::Direction);
    const ZizVec3 P(1.0f, 2.0f, 3.0f);
    struct SCase
    {
        int m_nType;
        float m_fDistance;
        float m_fFalloff;
        float m_fAt;
        float m_fFactor;
    };
    const SCase aCases[] = {
        {0, 15, 5, 100, 1.0f},   {1, 15, 5, 9, 1.0f},      {1, 15, 5, 12, 0.6f}, {1, 15, 5, 16, 0.0f},
        {2, 15, 5, 12, 0.36f},   {3, 15, 5, 14.9f, 1.0f},  {3, 15, 5, 15.1f, 0.0f},
        {1, 10, 0, 10, 1.0f},    {1, 10, 0, 10.5f, 0.0f},  {2, 10, 0, 9.5f, 1.0f},
    };
    for (const SCase& c : aCases)
    {
        pForce->m_pAttenuationType->SetAsInt(c.m_nType);
        pForce->m_pAttenuationDistance->SetAsDouble(c.m_fDistance);
        pForce->m_pAttenuationFalloff->SetAsDouble(c.m_fFalloff);
        pForce->InvokeCalculate();
        EXPECT_NEAR(pForce->ComputeFalloff(false, c.m_fAt, false), c.m_fFactor, 1e-5f)
            << c.m_nType << " at " << c.m_fAt;
        const ZizVec3 v = Bend(pForce, m_matIdentity, P + ZizVec3(c.m_fAt, 0, 0));
        EXPECT_FALSE(std::isnan(v.z));
        EXPECT_NEAR(v.z, -c.m_fFactor, 1e-5f) << c.m_nType << " at " << c.m_fAt;
    }
}

TEST_F(CForceEvaluate, AnimationScalesByTheProfileOverTheTimeline)
{
    CForceObject* pForce = Prepared(CForceObject::Direction);
    pForce->m_pStartFrame->SetAsInt(10);
    pForce->m_pDuration->SetAsInt(20);
    pForce->m_pAnimationProfile->AllocateProfileSpline();
    pForce->m_pAnimationProfile->GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
    pForce->InvokeCalculate();
    m_cModel.m_sTimelineData.m_bForces = true;
    for (const auto& [nFrame, fFactor] : {std::pair{0, 0.0f}, {10, 0.0f}, {20, 0.5f}, {30, 1.0f}, {45, 1.0f}})
    {
        m_cModel.m_sTimelineData.m_uiCurrentFrame = nFrame;
        EXPECT_NEAR(Bend(pForce, m_matIdentity, ZizVec3::kZero).z, -fFactor, 1e-5f) << "frame " << nFrame;
    }
    // The end frame is summed in 64 bits: a late start with a long duration is not already over.
    pForce->m_pStartFrame->SetAsInt(2147483647);
    pForce->m_pDuration->SetAsInt(1073741824);
    pForce->InvokeCalculate();
    m_cModel.m_sTimelineData.m_uiCurrentFrame = 5;
    EXPECT_NEAR(Bend(pForce, m_matIdentity, ZizVec3::kZero).z, 0.0f, 1e-5f);
    // With duration 0 the animation is ignored.
    pForce->m_pDuration->SetAsInt(0);
    pForce->InvokeCalculate();
    EXPECT_NEAR(Bend(pForce, m_matIdentity, ZizVec3::kZero).z, -1.0f, 1e-5f);
}

TEST_F(CForceEvaluate, ContainersWeighTheStrengthInsteadOfTheDistance)
{
    CForceObject* pForce = Prepared(CForceObject::Direction);
    CForceObject* pShape = Prepared(CForceObject::Geometry);
    pShape->SetName("Shape");
    CForceObject* pPlain = Prepared(CForceObject::Geometry);
    pPlain->m_pSource->SetAsInt(1);
    pPlain->InvokeCalculate();
    pPlain->SetName("Plain");
    const ZizVec3 vecFar(100.0f, 0.0f, 0.0f);

    // A container that is not a mesh-asset geometry force (one fed by generators) holds every point.
    pForce->m_pIncludeContainers->SetAsString("Plain");
    pForce->m_pAttenuationType->SetAsInt(3);
    pForce->InvokeCalculate();
    pForce->InitForCompute();
    ExpectVec(Bend(pForce, m_matIdentity, vecFar), ZizVec3(0, 0, -1), "containers skip the distance attenuation");

    // A geometry container that does not hold the point: None gives nothing, other types full.
    pForce->m_pIncludeContainers->SetAsString("Shape");
    pForce->m_pAttenuationType->SetAsInt(0);
    pForce->InvokeCalculate();
    pForce->InitForCompute();
    ExpectVec(Bend(pForce, m_matIdentity, vecFar), ZizVec3::kZero, "outside, None");
    pForce->m_pAttenuationType->SetAsInt(1);
    pForce->InvokeCalculate();
    ExpectVec(Bend(pForce, m_matIdentity, vecFar), ZizVec3(0, 0, -1), "outside, Linear at distance 0");

    // An exclusion container that holds every point takes everything away.
    pForce->m_pIncludeContainers->SetAsString("");
    pForce->m_pExcludeContainers->SetAsString("Plain");
    pForce->InvokeCalculate();
    pForce->InitForCompute();
    ExpectVec(Bend(pForce, m_matIdentity, vecFar), ZizVec3::kZero, "excluded");
}

TEST_F(CForceEvaluate, KnockoutComparesTheRestDirectionWithAThreshold)
{
    CForceObject* pForce = Prepared(CForceObject::Knockout);
    pForce->m_pStrength->SetAsDouble(1.0);
    const ZizVec3 vecAlong(0.0f, 0.0f, -1.0f);
    const ZizVec3 vecSide = ZizVec3(1.0f, 0.0f, -0.2f).Normalized(); // (D . v + 1) / 2 = 0.598
    const ZizVec3 vecOpposite(0.0f, 0.0f, 1.0f);
    struct SCase
    {
        float m_fStrength;
        ZizVec3 m_vecRest;
        float m_fExpected;
    };
    const SCase aCases[] = {{0.25f, vecAlong, 1}, {0.25f, vecSide, 0}, {0.5f, vecSide, 1}, {0.0f, vecAlong, 0},
                            {1.0f, vecSide, 1},   {1.5f, vecOpposite, 0}};
    for (const SCase& c : aCases)
    {
        ZizVec3 v;
        pForce->Compute(false, 2, c.m_fStrength, ZizVec3::kZero, m_matIdentity, ZizVec3::kZero, m_matIdentity,
                        c.m_vecRest, c.m_vecRest, v, 0);
        EXPECT_EQ(v.x, c.m_fExpected) << c.m_fStrength;
    }
}

TEST_F(CForceEvaluate, GeometryBehavioursAttractAvoidAndCheckTheirIndex)
{
    CForceObject* pForce = Prepared(CForceObject::Geometry);
    TestSysApp::Get().m_bProvideEmbreeDevice = true;
    pForce->SetTranslation(ZizVec3::kZero);
    ForceMeshes::UseBox(m_cModel, *pForce, ZizVec3(-1, -1, -1), ZizVec3(1, 1, 1));
    pForce->m_pStrength->SetAsDouble(1.0);
    pForce->m_pBehaviors->AddPropertyGroup();
    pForce->InvokeCalculate();
    pForce->m_pBehaviors->GetProperty(0, 2)->SetAsInt(1); // Attract
    pForce->m_pBehaviors->GetProperty(1, 2)->SetAsInt(0); // Avoid
    pForce->InitForCompute();
    const ZizVec3 B(0.0f, 0.0f, 5.0f);

    ExpectVec(Bend(pForce, m_matIdentity, B, {0, 1, 0}, 2.0f, 0), ZizVec3(0, 0, -2), "attract: towards the surface");
    // Avoid in bend mode: nothing while the axis points away; a slanted axis slides along.
    ExpectVec(Bend(pForce, m_matIdentity, B, {0, 1, 0}, 2.0f, 1), ZizVec3::kZero, "avoid: already away");
    const ZizMatrix3 matSlanted = Frame({0, 1, 0}, {-0.7071068f, 0, -0.7071068f}, {0.7071068f, 0, -0.7071068f});
    ExpectVec(Bend(pForce, matSlanted, B, {0, 1, 0}, 2.0f, 1), ZizVec3(2 * 0.7071068f, 0, 0), "avoid: slides");
    const ZizMatrix3 matInto = Frame({1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    ExpectVec(Bend(pForce, matInto, B, {0, 1, 0}, 2.0f, 1), ZizVec3::kZero, "avoid: straight into the surface");

    TestSysApp::Get().TakeConsole();
    ExpectVec(Bend(pForce, m_matIdentity, B, {0, 1, 0}, 2.0f, 2), ZizVec3::kZero, "index out of bounds");
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<error>[INTERNAL] behavior index out of bounds.\n");
}

TEST_F(CForceEvaluate, SceneHooksScaleMoveAndPreset)
{
    CForceObject* pForce = Prepared(CForceObject::Geometry);
    pForce->GlobalScale(2.0f);
    EXPECT_FLOAT_EQ(pForce->m_pAttenuationDistance->GetAsDouble(), 30.0);
    EXPECT_FLOAT_EQ(pForce->m_pAttenuationFalloff->GetAsDouble(), 10.0);
    EXPECT_FLOAT_EQ(pForce->m_pAlignAttenuationDistance->GetAsDouble(), 2.0);
    EXPECT_FLOAT_EQ(pForce->m_pAlignAttenuationFalloff->GetAsDouble(), 1.0);
    EXPECT_FLOAT_EQ(pForce->m_pStrength->GetAsDouble(), 0.5) << "strength is not a distance";
    ExpectVec(pForce->GetTranslation(), ZizVec3(2, 4, 6), "translation");
    EXPECT_FLOAT_EQ(pForce->GetProperty("Transform:Scale:Uniform")->GetAsDouble(), 2.0);

    pForce->GetProperty("Transform:Scale:X")->SetAsDouble(3.0);
    pForce->m_bRebuildCollisionMesh = false;
    pForce->ObjectTransformed(false);
    EXPECT_FALSE(pForce->m_bUniformScale);
    EXPECT_TRUE(pForce->m_bRebuildCollisionMesh);

    pForce->m_pLightmapScale->SetAsDouble(4.0);
    pForce->ResetLightmapScalars();
    EXPECT_FLOAT_EQ(pForce->m_pLightmapScale->GetAsDouble(), 1.0);
    pForce->SetupForGrowing();
    EXPECT_EQ(pForce->m_pForceAction->GetAsInt(), 1);
    EXPECT_EQ(pForce->m_pCollideAction->GetAsInt(), 1);
    pForce->SetupForIncludingInModel();
    EXPECT_TRUE(pForce->IncludeInModel());
    EXPECT_TRUE(pForce->IsAmbientOccluder());
    EXPECT_TRUE(pForce->InitForCompute() == false) << "a mesh-asset source does not prevent growth";
    pForce->m_pSource->SetAsInt(1);
    pForce->InvokeCalculate();
    EXPECT_TRUE(pForce->InitForCompute());
}

// Evaluations only read the force: the same samples give the same sums, serial or parallel.
TEST_F(CForceEvaluate, RepeatedAndParallelEvaluationsAgree)
{
    std::vector<CForceObject*> vForces;
    for (CForceObject::EType eType : {CForceObject::Direction, CForceObject::Magnet, CForceObject::Gnarl,
                                      CForceObject::Twist, CForceObject::Curl, CForceObject::Planar,
                                      CForceObject::Return, CForceObject::Knockout})
    {
        CForceObject* pForce = Prepared(eType);
        pForce->m_pAttenuationType->SetAsInt(1);
        pForce->InvokeCalculate();
        vForces.push_back(pForce);
    }
    const auto run = [&](int nThreads)
    {
        double fSum = 0.0;
#pragma omp parallel for num_threads(nThreads) reduction(+ : fSum) schedule(static)
        for (int i = 0; i < 4000; ++i)
        {
            const ZizVec3 B(std::sin(i * 0.1f) * 12.0f, std::cos(i * 0.1f) * 12.0f, i * 0.001f);
            for (CForceObject* pForce : vForces)
            {
                ZizVec3 v;
                pForce->Compute(false, 2, 0.25f, B, m_matIdentity, B, m_matIdentity, {0, 0, 1}, {0, 0, 1}, v, 0);
                fSum += v.x + v.y + v.z;
            }
        }
        return fSum;
    };
    const double fFirst = run(1);
    EXPECT_FALSE(std::isnan(fFirst));
    EXPECT_NEAR(run(1), fFirst, 1e-6);
    EXPECT_NEAR(run(4), fFirst, 1e-3);
}
