// Obstruction, contact tests and the older collision-mesh ray cast of geometry forces, against
// box meshes whose answers are known in closed form.
#include "scene/forces/CForceObject.h"

#include "model/generation/CObjectManager.h"
#include "tests/scene/forces/ForceMeshes.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace
{

class CForceObstruct : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_bProvideEmbreeDevice = true;
        // A wall: the slab 5 <= x <= 6, wide in y and z.
        m_pWall = AddBox(ZizVec3(5, -50, -50), ZizVec3(6, 50, 50));
    }
    void TearDown() override
    {
        m_sRecord.EndSuperScene();
        TestSysApp::Get().Reset();
    }
    CForceObject* AddBox(const ZizVec3& lo, const ZizVec3& hi)
    {
        CForceObject* pForce = CObjectManager::NewForceObject(&m_cModel, CForceObject::Geometry);
        ForceMeshes::UseBox(m_cModel, *pForce, lo, hi);
        return pForce;
    }
    // The record of a node obstructed by the forces, with its super-scene.
    void Obstructed(std::vector<CForceObject*> vForces)
    {
        m_sRecord.EndSuperScene();
        m_sRecord = CForceObject::SObstruct();
        m_sRecord.m_vForces = std::move(vForces);
        m_sRecord.m_fReachFactor = 1.0f;
        m_sRecord.BuildSuperScene();
        m_sRecord.Init(3, 47);
    }
    int Obstruct(const ZizVec3& pos, ZizVec3& dir, float fLength, float fClearance, bool& bHandled, bool& bTooBent)
    {
        const ZizVec3 vecRef = dir;
        return m_pWall->MaCollideObstruct(vecRef, pos, dir, fLength, fClearance, fClearance, 0.0f, &m_sRecord, bHandled,
                                          bTooBent, nullptr);
    }

    CTreeModel m_cModel;
    CForceObject* m_pWall = nullptr;
    CForceObject::SObstruct m_sRecord;
};

} // namespace

TEST_F(CForceObstruct, ASegmentSlantingIntoAWallSlidesAlongItAtItsClearance)
{
    Obstructed({m_pWall});
    const ZizVec3 pos(3.6f, 0.0f, 0.0f);
    const ZizVec3 vecAsked = ZizVec3(1, 0, 1).Normalized();
    ZizVec3 dir = vecAsked;
    bool bHandled = false, bTooBent = false;
    EXPECT_EQ(Obstruct(pos, dir, 2.0f, 0.3f, bHandled, bTooBent), 1);
    EXPECT_TRUE(bHandled);
    EXPECT_FALSE(bTooBent);
    EXPECT_NEAR(dir.Length(), 1.0f, 1e-5f);
    const ZizVec3 vecEnd = pos + dir * 2.0f;
    EXPECT_LE(vecEnd.x, 5.0f - 0.3f + 1e-3f) << "the end keeps the clearance from the wall";
    EXPECT_GT(dir.z, vecAsked.z) << "and slides along it, upwards";
    // The segment itself no longer crosses the wall.
    ZizVec3 h;
    if (CForceObject::MaCastRay(m_sRecord.m_pSuperScene, pos, dir, &h, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, false))
    {
        EXPECT_GE((h - pos).Length(), 2.0f);
    }
}

// A slide along the wall would bend more than the limit allows: the segment gives up as the
// record says, and only "Keep it" keeps it with the failure noted.
TEST_F(CForceObstruct, ASegmentThatMustBendTooFarGivesUpAsTheRecordSays)
{
    for (unsigned uiAction : {0u, 2u, 3u, 4u})
    {
        Obstructed({m_pWall});
        m_sRecord.m_uiGiveUpAction = uiAction;
        m_sRecord.m_fDeflectionLimit = 10.0f;
        ZizVec3 dir = ZizVec3(1, 0, 1).Normalized();
        bool bHandled = false, bTooBent = false;
        EXPECT_EQ(Obstruct(ZizVec3(3.6f, 0, 0), dir, 2.0f, 0.3f, bHandled, bTooBent), int(uiAction)) << uiAction;
        EXPECT_TRUE(bTooBent);
        EXPECT_EQ(m_sRecord.m_bGaveUpKept, uiAction == 0) << uiAction;
        EXPECT_FALSE(bHandled);
    }
}

TEST_F(CForceObstruct, SettingsDecideWhetherASegmentIsHandled)
{
    struct SCase
    {
        const char* m_szLabel;
        ZizVec3 m_vecPos;
        int m_nMaxIterations;
        float m_fDeflectionLimit;
        int m_nExpected;
        bool m_bTooBent;
        bool m_bDirectionKept;
    };
    const ZizVec3 vecSlant = ZizVec3(1, 0, 1).Normalized();
    const SCase aCases[] = {
        {"far from the wall nothing happens", ZizVec3(-20, 0, 0), 30, 90, 0, false, true},
        {"without iterations or settling a crossing segment gives up", ZizVec3(3.6f, 0, 0), 0, 90, 4, false, true},
        {"settling alone cannot free an end inside the wall", ZizVec3(3.6f, 0, 0), 1, 90, 4, false, false},
        {"the deflection iterations free it", ZizVec3(3.6f, 0, 0), 2, 90, 1, false, false},
    };
    for (const SCase& c : aCases)
    {
        Obstructed({m_pWall});
        m_sRecord.m_nMaxIterations = c.m_nMaxIterations;
        m_sRecord.m_fDeflectionLimit = c.m_fDeflectionLimit;
        ZizVec3 dir = vecSlant;
        bool bHandled = false, bTooBent = false;
        EXPECT_EQ(Obstruct(c.m_vecPos, dir, 2.0f, 0.3f, bHandled, bTooBent), c.m_nExpected) << c.m_szLabel;
        EXPECT_EQ(bTooBent, c.m_bTooBent) << c.m_szLabel;
        EXPECT_EQ((dir - vecSlant).Length() < 1e-6f, c.m_bDirectionKept) << c.m_szLabel;
    }
}

TEST_F(CForceObstruct, WithoutASuperSceneNothingIsObstructed)
{
    m_sRecord.m_vForces = {m_pWall};
    ZizVec3 dir(1, 0, 0);
    bool bHandled = false, bTooBent = false;
    TestSysApp::Get().TakeConsole();
    EXPECT_EQ(Obstruct(ZizVec3(4, 0, 0), dir, 2.0f, 0.3f, bHandled, bTooBent), 0);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<error>[INTERNAL] Superscene not initialized for obstruction.\n");
    EXPECT_EQ(dir, ZizVec3(1, 0, 0));
}

TEST_F(CForceObstruct, TheNearestForceOfTheRecordAnswersAndTheEarlierWinsATie)
{
    // A second wall as far on the other side: both are 5 away from the origin.
    CForceObject* pOther = AddBox(ZizVec3(-6, -50, -50), ZizVec3(-5, 50, 50));
    Obstructed({pOther, m_pWall});
    ZizVec3 c, n;
    ASSERT_TRUE(m_pWall->MaClosestPoint(ZizVec3(0, 1, 2), c, &m_sRecord, FLT_MAX, &n));
    EXPECT_LT((c - ZizVec3(-5, 1, 2)).Length(), 1e-5f) << "the first force of the list";
    ASSERT_TRUE(m_pWall->MaClosestPoint(ZizVec3(1, 1, 2), c, &m_sRecord, FLT_MAX, &n));
    EXPECT_LT((c - ZizVec3(5, 1, 2)).Length(), 1e-5f);
    EXPECT_NEAR(std::fabs(n.x), 1.0f, 1e-5f);
    // With an empty list the force's own scene answers.
    CForceObject::SObstruct sEmpty;
    ASSERT_TRUE(pOther->MaClosestPoint(ZizVec3(1, 1, 2), c, &sEmpty, FLT_MAX, nullptr));
    EXPECT_LT((c - ZizVec3(-5, 1, 2)).Length(), 1e-5f);
    // One ray of the super-scene meets the nearer wall of either force, skipping back faces on request.
    ZizVec3 h;
    ASSERT_TRUE(CForceObject::MaCastRay(m_sRecord.m_pSuperScene, ZizVec3(0, 0, 0), ZizVec3(-1, 0, 0), &h, &n, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, false));
    EXPECT_NEAR(h.x, -5.0f, 1e-4f);
    ASSERT_TRUE(CForceObject::MaCastRay(m_sRecord.m_pSuperScene, ZizVec3(5.5f, 0, 0), ZizVec3(1, 0, 0), &h, &n, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, false));
    EXPECT_NEAR(h.x, 6.0f, 1e-4f) << "from inside the first hit is the back face";
    EXPECT_FALSE(CForceObject::MaCastRay(m_sRecord.m_pSuperScene, ZizVec3(5.5f, 0, 0), ZizVec3(1, 0, 0), &h, &n,
                                         nullptr, nullptr, nullptr, nullptr, nullptr, true))
        << "skipping it, nothing is left";
}

TEST_F(CForceObstruct, ContactTestsOfOneSegment)
{
    ZizVec3 dir(1, 0, 0);
    struct SCase
    {
        ZizVec3 m_vecOrigin;
        ZizVec3 m_vecDir;
        float m_fLength;
        float m_fReach;
        bool m_bHits;
        int m_nPrune;
        int m_nStop;
    };
    const SCase aCases[] = {
        {{4, 0, 0}, {1, 0, 0}, 2, 0.1f, true, 2, 3},    // crosses the wall
        {{2, 0, 0}, {1, 0, 0}, 2, 0.5f, true, 2, 0},    // ends 1 short: within the end test's reach of 2
        {{2, 0, 0}, {1, 0, 0}, 2, 1.5f, true, 2, 3},    // ends within reach of the wall
        {{4, 0, 0}, {0, 0, 1}, 0.5f, 2, false, 0, 0},   // parallel: the ray misses, the end is 1 away
        {{4.6f, 0, 0}, {0, 0, 1}, 0.5f, 2, true, 2, 0}, // the end is 0.4 away, nearer than the length
        {{0, 0, 0}, {-1, 0, 0}, 1, 100, false, 0, 0},   // away from the wall
    };
    for (const SCase& c : aCases)
    {
        dir = c.m_vecDir;
        EXPECT_EQ(m_pWall->MaSegmentHits(dir, c.m_vecOrigin, dir, c.m_fLength, 0, c.m_fReach), c.m_bHits);
        EXPECT_EQ(m_pWall->MaCollidePrune(dir, c.m_vecOrigin, dir, c.m_fLength, 0, c.m_fReach), c.m_nPrune);
        EXPECT_EQ(m_pWall->MaCollideStop(dir, c.m_vecOrigin, dir, c.m_fLength, 0, c.m_fReach), c.m_nStop);
    }
}

TEST_F(CForceObstruct, CollideFollowsTheBehavioursCollideAction)
{
    struct SCase
    {
        int m_nAction;
        int m_nResult;
        bool m_bHit;
        bool m_bTouched;
    };
    const SCase aCases[] = {{0, 0, false, false}, {1, 0, false, true}, {2, 2, true, true},
                            {3, 3, true, true},   {4, 4, true, false}, {7, 0, false, false}};
    for (const SCase& c : aCases)
    {
        m_pWall->m_vBehaviors.assign(1, CForceObject::SBehavior());
        m_pWall->m_vBehaviors[0].m_nCollideAction = c.m_nAction;
        ZizVec3 dir(1, 0, 0);
        bool bHit = false, bTouched = false;
        TestSysApp::Get().TakeConsole();
        EXPECT_EQ(m_pWall->Collide(dir, ZizVec3(4, 0, 0), dir, 2, 0.1f, 0.1f, 0, 0, bHit, bTouched), c.m_nResult);
        EXPECT_EQ(bHit, c.m_bHit) << c.m_nAction;
        EXPECT_EQ(bTouched, c.m_bTouched) << c.m_nAction;
        EXPECT_EQ(TestSysApp::Get().TakeConsole().empty(), c.m_nAction != 7) << c.m_nAction;
    }
}

TEST_F(CForceObstruct, NipItAndNewPositionConflicts)
{
    // From inside the wall the ray leaves through a back face: the start is cut off.
    EXPECT_TRUE(m_pWall->NipIt(ZizVec3(5.5f, 0, 0), ZizVec3(1, 0, 0), 10, 0, false, nullptr, nullptr));
    EXPECT_FALSE(m_pWall->NipIt(ZizVec3(3, 0, 0), ZizVec3(1, 0, 0), 10, 0.5f, false, nullptr, nullptr))
        << "a front face ahead without anyHit";
    EXPECT_TRUE(m_pWall->NipIt(ZizVec3(3, 0, 0), ZizVec3(1, 0, 0), 10, 0.5f, true, nullptr, nullptr));
    EXPECT_TRUE(m_pWall->NipIt(ZizVec3(4.8f, 0, 0), ZizVec3(-1, 0, 0), 10, 0.5f, false, nullptr, nullptr))
        << "close to the surface";
    Obstructed({m_pWall});
    EXPECT_TRUE(m_pWall->MaNewPositionConflicts(ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), 0.1f, &m_sRecord))
        << "the unbounded ray meets the wall";
    EXPECT_FALSE(m_pWall->MaNewPositionConflicts(ZizVec3(0, 0, 0), ZizVec3(-1, 0, 0), 0.1f, &m_sRecord));
    EXPECT_TRUE(m_pWall->MaNewPositionConflicts(ZizVec3(0, 0, 0), ZizVec3(-1, 0, 0), 7.0f, &m_sRecord));
    EXPECT_FALSE(m_pWall->MaNewPositionConflicts(ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), 0.1f, nullptr));
}

// The older ray cast reads the mesh's ray-cast skin, which compute workers share: a mesh that
// changes while a compute runs is taken up by the next preparation, not in the middle.
TEST_F(CForceObstruct, TheCollisionMeshIsReplacedOnlyBetweenComputes)
{
    const int nId = m_pWall->m_pMesh->GetAsInt();
    ZizVec3 h, n;
    float d = 0.0f;
    ASSERT_TRUE(m_pWall->RayIntersects(ZizVec3(0, 1, 2), ZizVec3(1, 0, 0), h, n, d, false));
    EXPECT_NEAR(h.x, 5.0f, 1e-4f);
    EXPECT_NEAR(d, 5.0f, 1e-4f);

    SMeshInfo* pMesh = m_cModel.GetAssets()->GetMesh(static_cast<unsigned int>(nId));
    ForceMeshes::FillBox(*pMesh, ZizVec3(8, -50, -50), ZizVec3(9, 50, 50));
    m_cModel.m_bInCompute = true;
    m_pWall->ComputeCollisionMeshIfIdMatches(nId);
    ASSERT_TRUE(m_pWall->RayIntersects(ZizVec3(0, 1, 2), ZizVec3(1, 0, 0), h, n, d, false));
    EXPECT_NEAR(h.x, 5.0f, 1e-4f) << "the running compute keeps the mesh it started with";
    m_cModel.m_bInCompute = false;
    m_pWall->InitForCompute();
    ASSERT_TRUE(m_pWall->RayIntersects(ZizVec3(0, 1, 2), ZizVec3(1, 0, 0), h, n, d, false));
    EXPECT_NEAR(h.x, 8.0f, 1e-4f) << "the next compute takes the changed mesh";
}

// Compute workers query the forces and obstruct their own nodes at once, without a lock: every
// answer equals the one a single thread gives.
TEST_F(CForceObstruct, QueriesFromParallelWorkersMatchSerialOnes)
{
    CForceObject* pBall = CObjectManager::NewForceObject(&m_cModel, CForceObject::Geometry);
    const int nBall =
        ForceMeshes::AddMeshAsset(m_cModel, "Ball", [](SMeshInfo& m) { ForceMeshes::FillSphere(m, 2.0f, 24, 12); });
    ForceMeshes::UseMeshAsset(m_cModel, *pBall, nBall);
    pBall->SetTranslation(ZizVec3(2, 0, 4));
    pBall->InitForCompute();
    const int nCount = 512;
    struct SAnswer
    {
        ZizVec3 m_vecClosest, m_vecDir, m_vecHit;
        int m_nResult = -1;
        bool m_bInside = false, m_bNip = false, m_bRay = false;
        bool operator==(const SAnswer& o) const
        {
            return m_vecClosest == o.m_vecClosest && m_vecDir == o.m_vecDir && m_vecHit == o.m_vecHit &&
                   m_nResult == o.m_nResult && m_bInside == o.m_bInside && m_bNip == o.m_bNip && m_bRay == o.m_bRay;
        }
    };
    const auto answer = [&](int i)
    {
        SAnswer a;
        const float t = float(i) / float(nCount);
        const ZizVec3 p(-2.0f + 6.0f * t, std::sin(float(i)) * 3.0f, 4.0f + std::cos(float(i) * 0.7f) * 3.0f);
        pBall->MaClosestPoint(p, a.m_vecClosest, nullptr, FLT_MAX, nullptr);
        a.m_bInside = pBall->MaPointInside(p, 0.01f);
        a.m_bNip = m_pWall->NipIt(p, ZizVec3(1, 0, 0), 10.0f, 0.5f, false, nullptr, nullptr);
        float d = 0.0f;
        ZizVec3 n;
        a.m_bRay = pBall->RayIntersects(p, ZizVec3(0, 0, 1), a.m_vecHit, n, d, false);
        // Each node has its own record and super-scene.
        CForceObject::SObstruct sRecord;
        sRecord.m_vForces = {m_pWall, pBall};
        sRecord.m_fReachFactor = 1.0f;
        sRecord.m_fFollowStrength = 0.5f;
        sRecord.m_fBounceChance = 1.0f;
        sRecord.m_fBounceChanceScale = 1.0f;
        sRecord.m_fBounceStrength = 0.2f;
        sRecord.m_fBounceStrengthScale = 1.0f;
        sRecord.m_nLookAhead = 2;
        sRecord.BuildSuperScene();
        sRecord.Init(i, i + 44);
        a.m_vecDir = ZizVec3(1, 0, 1).Normalized();
        bool bHandled = false, bTooBent = false;
        a.m_nResult = m_pWall->MaCollideObstruct(a.m_vecDir, p, a.m_vecDir, 1.0f, 0.2f, 0.2f, 0.0f, &sRecord, bHandled,
                                                 bTooBent, nullptr);
        sRecord.EndSuperScene();
        return a;
    };
    std::vector<SAnswer> vSerial(nCount), vParallel(nCount);
    for (int i = 0; i < nCount; ++i)
        vSerial[size_t(i)] = answer(i);
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nCount; ++i)
        vParallel[size_t(i)] = answer(i);
    int nHandled = 0;
    for (int i = 0; i < nCount; ++i)
    {
        EXPECT_TRUE(vParallel[size_t(i)] == vSerial[size_t(i)]) << i;
        nHandled += vSerial[size_t(i)].m_nResult == 1 ? 1 : 0;
    }
    EXPECT_GT(nHandled, 10) << "the segments do meet the meshes";
}

// Rays through the placed mesh report the surface's vectors carried into model space, and the
// inside test counts crossings of the placed mesh.
TEST_F(CForceObstruct, RaysThroughAScaledMeshCarryItsVectorsIntoModelSpace)
{
    m_pWall->SetScale(ZizVec3(2, 2, 2));
    m_pWall->InitForCompute();
    EXPECT_TRUE(m_pWall->m_bUniformScale);
    ZizVec3 h, n, b;
    unsigned uiGeom = 0, uiPrim = 0;
    ASSERT_TRUE(CForceObject::MaCastRay(m_pWall->m_pRayScene, ZizVec3(0, 1, 2), ZizVec3(1, 0, 0), &h, &n, nullptr, &b,
                                        nullptr, &uiGeom, &uiPrim, false));
    EXPECT_NEAR(h.x, 10.0f, 1e-4f) << "the wall doubled in place";
    EXPECT_NEAR(n.x, -1.0f, 1e-5f);
    EXPECT_EQ(uiGeom, m_pWall->m_uiMeshGeometryId);
    EXPECT_LT((b - ZizVec3(0, 0, 2)).Length(), 1e-5f) << "the binormal through the force's rotation and scale";
    EXPECT_TRUE(m_pWall->MaPointInside(ZizVec3(11, 0, 0), 0.01f));
    EXPECT_FALSE(m_pWall->MaPointInside(ZizVec3(9, 0, 0), 0.01f));
    ZizVec3 c;
    ASSERT_TRUE(m_pWall->ProjectNormal(ZizVec3(0, 1, 2), c));
    EXPECT_LT((c - ZizVec3(10, 1, 2)).Length(), 1e-4f);
    float fUnused = 0.0f;
    EXPECT_TRUE(m_pWall->IsPointInContainer(ZizVec3(11, 0, 0), fUnused));

    // A geometry force without a mesh is empty; a scene-less one says so.
    m_pWall->m_pMesh->SetAsInt(0);
    m_pWall->InvokeCalculate();
    m_pWall->InitForCompute();
    EXPECT_FALSE(m_pWall->MaPointInside(ZizVec3(11, 0, 0), 0.01f));
    EXPECT_FALSE(m_pWall->NipIt(ZizVec3(11, 0, 0), ZizVec3(1, 0, 0), 10, 10, true, nullptr, nullptr));
    CForceObject cBare(&m_cModel);
    cBare.SetForceType(CForceObject::Geometry);
    cBare.InvokeCalculate();
    cBare.m_uiMeshGeometryId = 0;
    TestSysApp::Get().TakeConsole();
    EXPECT_FALSE(cBare.MaPointInside(ZizVec3(0, 0, 0), 0.01f));
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<error>[INTERNAL] Scene not initialized for inside test.\n");
}

// Near a surface a follow strength turns the segment along the surface's binormal, and a bounce
// is drawn from the record's own random position while none is active.
TEST_F(CForceObstruct, FollowAndBounceNearTheSurface)
{
    Obstructed({m_pWall});
    m_sRecord.m_fFollowStrength = 1.0f;
    m_sRecord.m_fBounceChance = 1.0f;
    m_sRecord.m_fBounceChanceScale = 1.0f;
    m_sRecord.m_fBounceStrength = 0.5f;
    m_sRecord.m_fBounceStrengthScale = 1.0f;
    m_sRecord.m_fBounceRecovery = 1.0f;
    // Heading along the wall, 0.2 before its face: the end is within the clearance.
    ZizVec3 dir(0, 1, 0);
    bool bHandled = false, bTooBent = false;
    m_pWall->MaCollideObstruct(dir, ZizVec3(4.8f, 0, 0), dir, 1.0f, 0.3f, 0.1f, 0.0f, &m_sRecord, bHandled, bTooBent,
                               nullptr);
    EXPECT_GT(dir.z, 0.3f) << "pulled along the binormal (0, 0, 1)";
    EXPECT_FLOAT_EQ(m_sRecord.m_fBounce, 0.5f) << "chance 1 always bounces, at full strength without variation";
    EXPECT_FLOAT_EQ(m_sRecord.m_fBounceDecay, 0.5f * 0.05f);
    EXPECT_EQ(m_sRecord.m_uiBounceIndex, 47u + 2u) << "two draws";
    // With the bounce still active no new one is drawn.
    ZizVec3 again(0, 1, 0);
    m_pWall->MaCollideObstruct(again, ZizVec3(4.8f, 0, 0), again, 1.0f, 0.3f, 0.1f, 0.0f, &m_sRecord, bHandled,
                               bTooBent, nullptr);
    EXPECT_EQ(m_sRecord.m_uiBounceIndex, 49u);
    // A chance that the draw does not beat gives no bounce, after one draw.
    CForceObject::SObstruct sNever;
    sNever.m_fBounceChance = 0.0f;
    sNever.m_uiBounceIndex = 10;
    EXPECT_EQ(sNever.ComputeBounce(), 0.0f);
    EXPECT_EQ(sNever.m_uiBounceIndex, 11u);
    EXPECT_FLOAT_EQ(sNever.ComputeFollowAngle(), 0.0f);
}

// A generator-fed force joins a super-scene without a transform, its hits looked up in its own scene.
TEST_F(CForceObstruct, ASuperSceneInstancesEachForceAsItsSourceSays)
{
    CForceObject* pFed = CObjectManager::NewForceObject(&m_cModel, CForceObject::Geometry);
    pFed->m_pSource->SetAsInt(1);
    pFed->InvokeCalculate();
    pFed->InitForCompute();
    CForceObject* pMagnet = CObjectManager::NewForceObject(&m_cModel, CForceObject::Magnet);
    // A new force refreshes the model's asset lists, which releases every force's scenes until
    // the next compute prepares them.
    EXPECT_EQ(m_pWall->m_pMeshScene, nullptr);
    m_pWall->InitForCompute();
    Obstructed({m_pWall, pFed, pMagnet});
    ASSERT_EQ(m_sRecord.m_vInstances.size(), 3u);
    EXPECT_EQ(m_sRecord.m_vInstances[0].m_pScene, m_pWall->m_pMeshScene);
    EXPECT_EQ(m_sRecord.m_vInstances[0].m_pNormalTransform, &m_pWall->m_matFaceNormalTransform);
    EXPECT_EQ(m_sRecord.m_vInstances[1].m_pScene, pFed->m_pRayScene);
    EXPECT_EQ(m_sRecord.m_vInstances[1].m_pNormalTransform, nullptr);
    EXPECT_EQ(pFed->MaGetTransformForSuper(), nullptr);
    EXPECT_EQ(m_sRecord.m_vInstances[2].m_pScene, nullptr) << "not a geometry force";
}

namespace
{

// Answers the look-ahead probes itself, turning each toward +y, and records their lengths.
class CProbeRecorder : public CForceObject
{
public:
    using CForceObject::CForceObject;
    int MaCollideObstruct(const ZizVec3& vecRefDir, const ZizVec3& vecPos, ZizVec3& vecDir, float fLength,
                          float fClearance, float fReach, float fPassThrough, SObstruct* pObstruct, bool& bHandled,
                          bool& bTooBent, ZizVec3* pContact) override
    {
        if (pObstruct->m_bPrimary)
            return CForceObject::MaCollideObstruct(vecRefDir, vecPos, vecDir, fLength, fClearance, fReach, fPassThrough,
                                                   pObstruct, bHandled, bTooBent, pContact);
        m_vLengths.push_back(fLength);
        vecDir = ZizVec3(0, 1, 0);
        return 1;
    }
    std::vector<float> m_vLengths;
};

} // namespace

TEST_F(CForceObstruct, LookAheadProbesLongerSegmentsAndBlendsTheirDirections)
{
    CProbeRecorder cForce(&m_cModel);
    ForceMeshes::UseBox(m_cModel, cForce, ZizVec3(50, 50, 50), ZizVec3(51, 51, 51));
    Obstructed({&cForce});
    m_sRecord.m_nLookAhead = 2;
    m_sRecord.m_nMaxIterations = 0;
    ZizVec3 dir(1, 0, 0);
    bool bHandled = false, bTooBent = false;
    EXPECT_EQ(cForce.MaCollideObstruct(dir, ZizVec3(0, 0, 0), dir, 1.0f, 0.1f, 0.1f, 0.0f, &m_sRecord, bHandled,
                                       bTooBent, nullptr),
              1)
        << "a probe that met the mesh makes the segment handled";
    EXPECT_TRUE(bHandled);
    EXPECT_EQ(cForce.m_vLengths, std::vector<float>({3.0f, 2.0f}));
    // Weight 1/3 toward +y, then 2/3 of the rest.
    ZizVec3 vecExpected = (ZizVec3(1, 0, 0) + (ZizVec3(0, 1, 0) - ZizVec3(1, 0, 0)) * (1.0f / 3.0f)).Normalized();
    vecExpected = (vecExpected + (ZizVec3(0, 1, 0) - vecExpected) * (2.0f / 3.0f)).Normalized();
    EXPECT_LT((dir - vecExpected).Length(), 1e-6f);
}

// Changing the kind releases the scenes; changing it back builds them again at the next compute.
TEST_F(CForceObstruct, AKindChangeAndBackRebuildsTheScenes)
{
    m_pWall->SetForceType(CForceObject::Magnet);
    m_pWall->InvokeCalculate();
    EXPECT_EQ(m_pWall->m_pRayScene, nullptr);
    m_pWall->SetForceType(CForceObject::Geometry);
    m_pWall->InvokeCalculate();
    m_pWall->InitForCompute();
    ZizVec3 c;
    ASSERT_TRUE(m_pWall->MaClosestPoint(ZizVec3(0, 1, 2), c, nullptr, FLT_MAX, nullptr));
    EXPECT_LT((c - ZizVec3(5, 1, 2)).Length(), 1e-5f);
}
