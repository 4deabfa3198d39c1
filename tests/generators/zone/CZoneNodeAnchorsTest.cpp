#include "tests/generators/zone/ZoneTestPlant.h"

#include "model/generation/CObjectManager.h"
#include "scene/forces/CForceObject.h"
#include "ziz/properties/ZizProperty.h"

#include <omp.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace
{

using Z = CZoneNode;

// The barycentric pair a child's angle percent selects, flipped into the triangle.
void Pair(float fAnglePercent, float& u, float& w)
{
    const uint32_t b0 = static_cast<uint32_t>(static_cast<int64_t>(static_cast<double>(fAnglePercent) * 2147483648.0));
    const auto At = [](uint32_t i) { return CRandom::m_pTable[i >= 10000u ? 0u : i]; };
    u = At(b0 % 9999u + 1u);
    w = At(b0 % 9999u + 2u);
    if (u + w > 1.0f)
    {
        u = 1.0f - u;
        w = 1.0f - w;
    }
}

// The spot of weights (u, w) in the triangle of the two-triangle square that starts at corner k.
ZizVec3 Blend(const std::vector<SMeshCorner>& v, size_t k, float u, float w)
{
    return v[k].m_vecPosition * u + v[k + 1].m_vecPosition * w + v[k + 2].m_vecPosition * (1.0f - u - w);
}

struct SMeshZone : SZoneTestPlant
{
    explicit SMeshZone(const std::vector<SMeshCorner>& vCorners)
    {
        AddMesh({vCorners}, 1.0f);
        SetBool(Z::REC_MESH_ENABLE, true);
        Set(Z::REC_UP_ROTATION, 0.0f);
        m_cZone.ComputeFrame();
    }
    bool Anchor(float p, float a, unsigned int uiSeed, ZizVec3& vecPosition, ZizMatrix3& matFrame)
    {
        return m_cZone.ComputeWeightedTriangleAnchorPoint(p, a, vecPosition, matFrame, nullptr, uiSeed, &m_cGenerator);
    }
    // A direction force along +x acting on the zone.
    void PushAlongX()
    {
        m_pForce = CObjectManager::NewForceObject(&m_cModel, CForceObject::Direction);
        m_pForce->SetRotation(ZizVec4(0.0f, 1.0f, 0.0f, -90.0f));
        m_pForce->InvokeCalculate();
        m_pForce->InitForCompute();
        m_cZone.AddForceProperty(m_pForce, true);
        m_cZone.m_vForceProperties.back().m_fValue = 1.0f;
        m_cZone.m_uiFlags.m_bAllowForces = true;
    }
    CForceObject* m_pForce = nullptr;
};

} // namespace

TEST(CZoneNodeAnchorsTest, EqualPercentsAndSeedGiveEqualSpotsAndTheSeedNeverChangesTheWeights)
{
    SMeshZone s(TwoTriangles());
    ASSERT_EQ(s.m_cZone.m_vWeightedTriangles.size(), 2u);
    const std::vector<SMeshCorner> v = TwoTriangles();
    for (float a : {0.1f, 0.37f, 0.83f})
    {
        float u, w;
        Pair(a, u, w);
        ZizVec3 vecFirst, vecAgain;
        ZizMatrix3 m;
        ASSERT_TRUE(s.Anchor(0.4f, a, 77u, vecFirst, m));
        ASSERT_TRUE(s.Anchor(0.4f, a, 77u, vecAgain, m));
        EXPECT_EQ(vecFirst, vecAgain);
        for (unsigned int uiSeed : {1u, 2u, 3u, 50u, 900u})
        {
            ZizVec3 vecSpot;
            ASSERT_TRUE(s.Anchor(0.4f, a, uiSeed, vecSpot, m));
            // Whatever triangle the seed picks, the spot sits at the same weights in it.
            const bool bFirst = (vecSpot - Blend(v, 0, u, w)).Length() < 1e-5f;
            const bool bSecond = (vecSpot - Blend(v, 3, u, w)).Length() < 1e-5f;
            EXPECT_TRUE(bFirst || bSecond) << a << " seed " << uiSeed;
        }
    }
}

TEST(CZoneNodeAnchorsTest, AnAnglePercentAt9998ReadsTheSecondWeightFromTableEntryZero)
{
    SMeshZone s(TwoTriangles());
    const float a = 9998.0f / 2147483648.0f;
    float u = CRandom::m_pTable[9999];
    float w = CRandom::m_pTable[0];
    if (u + w > 1.0f)
    {
        u = 1.0f - u;
        w = 1.0f - w;
    }
    const std::vector<SMeshCorner> v = TwoTriangles();
    ZizVec3 vecSpot;
    ZizMatrix3 m;
    ASSERT_TRUE(s.Anchor(0.5f, a, 3u, vecSpot, m));
    const bool bFirst = (vecSpot - Blend(v, 0, u, w)).Length() < 1e-5f;
    const bool bSecond = (vecSpot - Blend(v, 3, u, w)).Length() < 1e-5f;
    EXPECT_TRUE(bFirst || bSecond);
}

TEST(CZoneNodeAnchorsTest, TheInfluenceOfForcesKeepsTheBestAlignedTriangles)
{
    struct SCase
    {
        float m_fInfluence;
        size_t m_uiKept;
    } asCases[] = {{1.0f, 1}, {0.0f, 2}, {0.5f, 1}};
    for (const SCase& c : asCases)
    {
        SCOPED_TRACE(c.m_fInfluence);
        SMeshZone s(Tent());
        s.PushAlongX();
        ASSERT_NEAR(s.m_pForce->m_vecDirection.x, 1.0f, 1e-5f);
        s.Set(Z::REC_INFLUENCE_OF_FORCES, c.m_fInfluence);
        s.m_cZone.ComputeFrame();
        ASSERT_EQ(s.m_cZone.m_vWeightedTriangles.size(), c.m_uiKept);
        // The standing triangle faces the force and comes first.
        EXPECT_EQ(s.m_cZone.m_vWeightedTriangles[0].m_uiFirstIndex, 6u);
        EXPECT_NEAR(s.m_cZone.m_vWeightedTriangles[0].m_fWeight, 1.0f, 1e-5f);
        if (c.m_uiKept == 1)
            for (int i = 0; i < 20; ++i)
            {
                ZizVec3 vecSpot;
                ZizMatrix3 m;
                ASSERT_TRUE(s.Anchor(0.05f * static_cast<float>(i), 0.013f * static_cast<float>(i), i, vecSpot, m));
                EXPECT_NEAR(vecSpot.x, 2.0f, 1e-5f);
            }
    }
    // Without forces every triangle stays with weight 0, and the area share alone with area influence.
    SMeshZone s(Tent());
    ASSERT_EQ(s.m_cZone.m_vWeightedTriangles.size(), 3u);
    for (const Z::STriangle& t : s.m_cZone.m_vWeightedTriangles)
        EXPECT_EQ(t.m_fWeight, 0.0f);
    s.SetBool(Z::REC_AREA_INFLUENCE, true);
    s.m_cZone.ComputeFrame();
    for (const Z::STriangle& t : s.m_cZone.m_vWeightedTriangles)
        EXPECT_FLOAT_EQ(t.m_fWeight, 1.0f);
    EXPECT_FLOAT_EQ(s.m_cZone.m_fArea, 1.5f);
}

TEST(CZoneNodeAnchorsTest, AdhesionTurnsTheFrameOntoTheSurfaceAndSinkFollowsTheSlope)
{
    // One triangle standing on its side, facing +x.
    const std::vector<SMeshCorner> vTent = Tent();
    const std::vector<SMeshCorner> vWall(vTent.begin() + 6, vTent.end());
    struct SCase
    {
        float m_fAdhesion;
        float m_fExpectedAngle; // between the child's Z axis and the zone's up
    } asCases[] = {{0.0f, 0.0f}, {1.0f, 90.0f}, {0.5f, 45.0f}};
    for (const SCase& c : asCases)
    {
        SMeshZone s(vWall);
        s.Set(Z::REC_SURFACE_ADHESION, c.m_fAdhesion);
        ZizVec3 vecSpot;
        ZizMatrix3 m;
        ASSERT_TRUE(s.Anchor(0.3f, 0.3f, 5u, vecSpot, m));
        EXPECT_NEAR(m.GetAxis(2).AngleTo(ZizVec3(0.0f, 0.0f, 1.0f)), c.m_fExpectedAngle, 0.01f) << c.m_fAdhesion;
        if (c.m_fAdhesion == 1.0f)
            ExpectNear(m.GetAxis(2), ZizVec3(1.0f, 0.0f, 0.0f), 1e-4f);
    }
    // Slope sink: a surface facing against the zone's up moves the spot by the full value.
    std::vector<SMeshCorner> vDown = TwoTriangles();
    for (SMeshCorner& sCorner : vDown)
        sCorner.m_vecNormal = ZizVec3(0.0f, 0.0f, -1.0f);
    SMeshZone sDown(vDown);
    SMeshZone sUp(TwoTriangles());
    for (SMeshZone* p : {&sDown, &sUp})
    {
        ZizVec3 vecPlain, vecSunk;
        ZizMatrix3 m;
        ASSERT_TRUE(p->Anchor(0.3f, 0.3f, 5u, vecPlain, m));
        p->Set(Z::REC_SLOPE_SINK, 1.0f);
        p->Set(Z::REC_CONSTANT_SINK, 0.25f);
        ASSERT_TRUE(p->Anchor(0.3f, 0.3f, 5u, vecSunk, m));
        EXPECT_NEAR(vecPlain.z - vecSunk.z, p == &sDown ? 1.25f : 0.25f, 1e-5f);
    }
}

TEST(CZoneNodeAnchorsTest, DiskAnswersAndMeshAnswersOfTheAnchorQuery)
{
    SZoneTestPlant s;
    s.Set(Z::REC_RADIUS, 2.0f);
    s.Set(Z::REC_UP_ROTATION, 0.0f);
    s.m_cZone.ComputeFrame();
    s.m_cZone.m_fStartDistance = 0.75f;
    struct SCase
    {
        float p, a;
        bool m_bFan;
        ZizVec3 m_vecPosition, m_vecX;
    } asCases[] = {
        {1.0f, 0.0f, false, ZizVec3(2.0f, 0.0f, 0.0f), ZizVec3(1.0f, 0.0f, 0.0f)},
        {0.5f, 0.25f, false, ZizVec3(0.0f, 1.0f, 0.0f), ZizVec3(0.0f, 1.0f, 0.0f)},
        {1.0f, 0.0f, true, ZizVec3(2.0f, 0.0f, 0.0f), ZizVec3(0.0f, 1.0f, 0.0f)}, // X along the rim
    };
    for (const SCase& c : asCases)
    {
        s.SetBool(Z::REC_FAN_OUT, c.m_bFan);
        ZizVec3 vecPosition;
        ZizMatrix3 matFrame, matFrame2;
        float fValue = 0.0f, fLimit = 0.0f;
        ASSERT_TRUE(s.m_cZone.ComputeAnchorPoint(c.p, c.a, 0, vecPosition, matFrame, matFrame2, fValue, fLimit, nullptr,
                                                 1u, nullptr, true));
        ExpectNear(vecPosition, c.m_vecPosition, 1e-5f);
        ExpectNear(matFrame.GetAxis(0), c.m_vecX, 1e-5f);
        EXPECT_EQ(matFrame, matFrame2);
        EXPECT_FLOAT_EQ(fValue, 0.75f);
        EXPECT_FLOAT_EQ(fLimit, -1.0f);
    }
    // A mesh zone asked without the mesh answers with the disk and its current radius.
    SMeshZone m(TwoTriangles());
    ZizVec3 vecPosition;
    ZizMatrix3 matFrame, matFrame2;
    float fValue = 0.0f, fLimit = 0.0f;
    ASSERT_TRUE(m.m_cZone.ComputeAnchorPoint(1.0f, 0.0f, 0, vecPosition, matFrame, matFrame2, fValue, fLimit, nullptr,
                                             1u, nullptr, false));
    ExpectNear(vecPosition, ZizVec3(m.m_cZone.m_fRadius, 0.0f, 0.0f), 1e-5f);
    // An invalid frame answers nothing.
    m.m_cZone.m_uiFlags.m_bValidPosition = false;
    EXPECT_FALSE(m.m_cZone.ComputeAnchorPoint(1.0f, 0.0f, 0, vecPosition, matFrame, matFrame2, fValue, fLimit, nullptr,
                                              1u, nullptr, true));
}

TEST(CZoneNodeAnchorsTest, MasksFilterTheCandidatesAndEveryTryCanFail)
{
    SMeshZone s(Tent());
    int nId = 0;
    CAssets::SMask* pMask = s.AddMask(nId);
    pMask->m_nType = 1;
    // Only the standing triangle's texture coordinates lie in the window; the flat ones are all below it.
    pMask->m_fMinU = pMask->m_fMinV = 2.0f;
    pMask->m_fMaxU = pMask->m_fMaxV = 3.0f;
    s.UseMasks({nId});
    s.SetBool(Z::REC_ADAPT_TO_MASKS, true);
    for (int i = 0; i < 10; ++i)
    {
        ZizVec3 vecSpot;
        ZizMatrix3 m;
        ASSERT_TRUE(s.Anchor(0.1f * static_cast<float>(i), 0.07f * static_cast<float>(i), i, vecSpot, m));
        EXPECT_NEAR(vecSpot.x, 2.0f, 1e-5f);
    }
    ASSERT_EQ(s.m_cZone.m_mapMaskedTriangles.size(), 1u);
    EXPECT_EQ(s.m_cZone.m_mapMaskedTriangles.begin()->second.m_vTriangles.size(), 1u);
    s.m_cZone.MaskAssetsChanged();
    EXPECT_TRUE(s.m_cZone.m_mapMaskedTriangles.empty());
    // Too few tries: the request fails with the position at the origin.
    s.Set(Z::REC_ITERATION_SCALE, 0.5f);
    ZizVec3 vecSpot(1.0f, 1.0f, 1.0f);
    ZizMatrix3 m;
    EXPECT_FALSE(s.Anchor(0.3f, 0.3f, 1u, vecSpot, m));
    EXPECT_EQ(vecSpot, ZizVec3(0.0f, 0.0f, 0.0f));
}

TEST(CZoneNodeAnchorsTest, AThousandChildrenStartAtTheSameSpotsOnOneThreadAndOnEight)
{
    SMeshZone s(TwoTriangles());
    int nId = 0;
    CAssets::SMask* pMask = s.AddMask(nId);
    pMask->m_nType = 1;
    pMask->m_fMaxU = 0.7f;
    pMask->m_fFuzziness = 0.2f;
    s.UseMasks({nId});
    s.SetBool(Z::REC_ADAPT_TO_MASKS, true);
    s.Set(Z::REC_ITERATION_SCALE, 3.0f);
    s.Set(Z::REC_SURFACE_ADHESION, 0.5f);
    constexpr int c_nChildren = 1000;
    std::vector<std::unique_ptr<CZoneTestChild>> vChildren;
    for (int i = 0; i < c_nChildren; ++i)
    {
        vChildren.push_back(std::make_unique<CZoneTestChild>());
        CZoneTestChild& c = *vChildren.back();
        c.SetGenerator(&s.m_cGenerator);
        s.m_cZone.AddChild(&c, true);
        c.SetAbsoluteStartPercent(static_cast<float>(i) / c_nChildren);
        c.SetAngleStartPercent(std::fmod(0.618034f * static_cast<float>(i), 1.0f));
        c.m_uiSeedId = 7u * static_cast<unsigned int>(i);
    }
    const auto Run = [&](int nThreads)
    {
        s.m_cZone.MaskAssetsChanged();
        std::vector<unsigned char> vBytes;
        omp_set_num_threads(nThreads);
#pragma omp parallel for schedule(static)
        for (int i = 0; i < c_nChildren; ++i)
            vChildren[static_cast<size_t>(i)]->ComputeFrame();
        for (const auto& p : vChildren)
        {
            const auto* b = reinterpret_cast<const unsigned char*>(&p->m_vecStartPos);
            vBytes.insert(vBytes.end(), b, b + sizeof(ZizVec3));
            b = reinterpret_cast<const unsigned char*>(&p->m_matStart);
            vBytes.insert(vBytes.end(), b, b + sizeof(ZizMatrix3));
            vBytes.push_back(p->m_uiFlags.m_bValidPosition ? 1 : 0);
        }
        return vBytes;
    };
    const std::vector<unsigned char> vOne = Run(1);
    const std::vector<unsigned char> vEight = Run(8);
    EXPECT_EQ(vOne, vEight);
    int nPlaced = 0;
    for (const auto& p : vChildren)
        nPlaced += p->m_uiFlags.m_bValidPosition ? 1 : 0;
    EXPECT_GT(nPlaced, c_nChildren / 2);
    for (const auto& p : vChildren)
    {
        s.m_cZone.RemoveChild(p.get(), true);
        p->SetGenerator(nullptr);
    }
}
