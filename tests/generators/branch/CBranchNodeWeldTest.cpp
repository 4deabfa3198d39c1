#include "generators/branch/BranchWeldRing.h"
#include "generators/branch/CBranchNode.h"
#include "model/node/CNodeRecords.h"
#include "tests/generators/branch/BranchSpineFixture.h"
#include "tests/generators/branch/BranchTestPlant.h"
#include "tests/generators/branch/BranchWeldFixture.h"
#include "tests/generators/branch/WeldTestParents.h"
#include "ziz/math/ZizRay.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{

std::vector<const CSkinVertex*> AllRingVertices(const CBranchNode::SWeldData& sWeld)
{
    std::vector<const CSkinVertex*> v;
    for (const std::vector<CSkinVertex>* pRing : {&sWeld.m_vRing, &sWeld.m_vInnerRing, &sWeld.m_vBlendRing})
        for (const CSkinVertex& s : *pRing)
            v.push_back(&s);
    return v;
}

// A straight trunk of radius fTrunkRadius with limbs welded onto it, kept when a weld fails.
void WeldedLimbs(CBranchTestPlant& cPlant, float fTrunkRadius, float fFrequency)
{
    cPlant.StraightTrunk(12.0f, 9);
    cPlant.Set(1, "Skin:Radius:Absolute", fTrunkRadius);
    cPlant.Set(1, "Skin:Radius:+ % of parent", 0.0f);
    cPlant.Set(1, "Skin:Radius:Length kill ratio", 0.0f);
    cPlant.Set(2, "Generation:Frequency", fFrequency);
    cPlant.Set(2, "Spine:Orientation:Start angle", 0.4f);
    cPlant.Set(2, "Skin:Radius:Length kill ratio", 0.0f);
    cPlant.Set(2, "Skin:Welding:Enabled", 1.0f);
    cPlant.Set(2, "Skin:Welding:Keep failed", 1.0f);
}

bool SameBits(const std::vector<CSkinVertex>& a, const std::vector<CSkinVertex>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(CSkinVertex)) == 0;
}

} // namespace

// Every ring vertex is a point of the parent's surface, whichever way the rays are answered, and
// the caster (Embree) and the parent's own triangle test give the same rings.
TEST_F(SWeldFixture, RingsOnABranchParentLieOnItsSkinThroughEitherRayPath)
{
    struct SCase
    {
        float p, fAngle, fStartAngle, fSpread;
    } aCases[] = {{0.5f, 0.0f, 0.5f, 0.5f}, {0.3f, 0.25f, 0.25f, 0.0f}, {0.7f, 0.6f, 0.8f, 1.0f}};
    for (const SCase& c : aCases)
    {
        SetFixed("Spine:Orientation:Start angle", c.fStartAngle);
        SetFixed("Skin:Welding:Spread:Amount", c.fSpread);
        std::vector<CSkinVertex> avRings[2][3];
        for (int nCaster = 0; nCaster < 2; ++nCaster)
        {
            PlaceChild(c.p, c.fAngle);
            m_cNode.ComputeWeldRing(nCaster == 1);
            ASSERT_TRUE(m_cNode.m_bWelded) << c.p;
            const CBranchNode::SWeldData& sWeld = *m_cNode.m_pWeldData;
            ASSERT_TRUE(sWeld.m_bValid);
            ASSERT_GE(sWeld.m_vRing.size(), 4u);
            EXPECT_EQ(sWeld.m_vInnerRing.size(), sWeld.m_vRing.size());
            EXPECT_EQ(sWeld.m_vBlendRing.size(), sWeld.m_vRing.size());
            EXPECT_LT(DistanceToSkin(m_cParent.m_sLod.m_cSkin, sWeld.m_vecHit), 1e-4f);
            for (const CSkinVertex* pVertex : AllRingVertices(sWeld))
                EXPECT_LT(DistanceToSkin(m_cParent.m_sLod.m_cSkin, pVertex->m_vecPosition), 1e-4f) << c.p;
            // The start moved off the spine to just outside the weld centre.
            EXPECT_GT(std::hypot(m_cNode.m_vecStartPos.x, m_cNode.m_vecStartPos.y), 0.99f);
            avRings[nCaster][0] = sWeld.m_vRing;
            avRings[nCaster][1] = sWeld.m_vInnerRing;
            avRings[nCaster][2] = sWeld.m_vBlendRing;
        }
        for (int k = 0; k < 3; ++k)
            for (size_t i = 0; i < avRings[0][k].size(); ++i)
                EXPECT_LT(avRings[0][k][i].m_vecPosition.DistanceTo(avRings[1][k][i].m_vecPosition), 1e-4f);
    }
}

// The spread widens the main ring up to the parent's radius; the blend ring is a quarter of the
// inner ring; a branch at 90 degrees has no outness.
TEST_F(SWeldFixture, RingSizesFollowTheSpreadAndTheStartAngle)
{
    PlaceChild(0.5f, 0.0f);
    m_cNode.ComputeWeldRing(false);
    ASSERT_TRUE(m_cNode.m_bWelded);
    const CBranchNode::SWeldData& sWeld = *m_cNode.m_pWeldData;
    EXPECT_FLOAT_EQ(sWeld.m_fOutness, 0.0f);
    auto Reach = [&](const std::vector<CSkinVertex>& vRing)
    {
        float f = 0.0f;
        for (const CSkinVertex& v : vRing)
            f = std::max(f, v.m_vecPosition.DistanceTo(sWeld.m_vecHit));
        return f;
    };
    EXPECT_GT(Reach(sWeld.m_vRing), Reach(sWeld.m_vInnerRing));
    EXPECT_NEAR(Reach(sWeld.m_vBlendRing) * 4.0f, Reach(sWeld.m_vInnerRing), 0.05f * Reach(sWeld.m_vInnerRing));
    // Vertex 0 and the last vertex share their angle: the ring closes on a seam vertex.
    EXPECT_LT(sWeld.m_vRing.front().m_vecPosition.DistanceTo(sWeld.m_vRing.back().m_vecPosition), 1e-4f);
}

// The same weld at one thread and at many is the same weld, bit for bit.
TEST_F(SWeldFixture, RingsAreIdenticalAtAnyThreadCount)
{
    const int nSaved = omp_get_max_threads();
    std::vector<CSkinVertex> avRings[2][3];
    for (int nRun = 0; nRun < 2; ++nRun)
    {
        omp_set_num_threads(nRun == 0 ? 1 : 8);
        PlaceChild(0.4f, 0.1f);
        m_cNode.ComputeWeldRing(false);
        ASSERT_TRUE(m_cNode.m_bWelded);
        avRings[nRun][0] = m_cNode.m_pWeldData->m_vRing;
        avRings[nRun][1] = m_cNode.m_pWeldData->m_vInnerRing;
        avRings[nRun][2] = m_cNode.m_pWeldData->m_vBlendRing;
    }
    omp_set_num_threads(nSaved);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(SameBits(avRings[0][k], avRings[1][k])) << k;
}

// A central ray that finds no parent surface names where the branch sits.
TEST_F(SWeldFixture, AMissedCentralRayReportsWhereTheBranchSits)
{
    struct SCase
    {
        float p;
        const char* szMessage;
    } aCases[] = {{0.05f, "Weld failed (branch too low on parent)"},
                  {0.95f, "Weld failed (branch too high on parent)"},
                  {0.10f, "Weld failed (parent too deformed)"}};
    m_cParent.m_sLod.m_cSkin.Clear();
    for (const SCase& c : aCases)
    {
        m_cGenerator.GetReporter()->Clear();
        PlaceChild(c.p, 0.0f);
        m_cNode.ComputeWeldRing(false);
        EXPECT_FALSE(m_cNode.m_bWelded);
        EXPECT_FALSE(m_cNode.m_uiFlags.m_bValidPosition) << c.p;
        EXPECT_EQ(FirstNodeMessage(), c.szMessage) << c.p;
    }
}

// A ring reaching past the parent's end fails the weld: the start goes back, the rings empty, and
// the branch stays only when asked to.
TEST_F(SWeldFixture, ARingPastTheParentsEndFailsTheWeld)
{
    SetFixed("Skin:Welding:Spread:Amount", 3.0f);
    for (bool bKeep : {false, true})
    {
        SetBool("Skin:Welding:Keep failed", bKeep);
        PlaceChild(0.995f, 0.0f);
        const ZizVec3 vecStart = m_cNode.m_vecStartPos;
        m_cNode.ComputeWeldRing(false);
        EXPECT_FALSE(m_cNode.m_bWelded);
        ASSERT_NE(m_cNode.m_pWeldData, nullptr);
        EXPECT_TRUE(m_cNode.m_pWeldData->m_vRing.empty());
        EXPECT_TRUE(m_cNode.m_vecStartPos == vecStart);
        EXPECT_EQ(m_cNode.m_uiFlags.m_bValidPosition, bKeep);
    }
}

TEST_F(SWeldFixture, OutnessStretchesOnlyTheSideTheBranchLeansTo)
{
    const float c_fHalfPi = 1.5707964f;
    // At 90 degrees neither half stretches beyond its scale.
    EXPECT_FLOAT_EQ(m_cNode.ComputeWeldOutness(c_fHalfPi, 90.0f, 2.0f, 0.3f, 0.4f, 0.0f), 0.4f);
    EXPECT_FLOAT_EQ(m_cNode.ComputeWeldOutness(-c_fHalfPi, 90.0f, 2.0f, 0.3f, 0.4f, 0.0f), 0.3f);
    // Leaning toward the tip (a = 0) stretches the lower half: 0.3 + 0.3 x 2 x 2 x 1 x 1.
    EXPECT_FLOAT_EQ(m_cNode.ComputeWeldOutness(-c_fHalfPi, 0.0f, 2.0f, 0.3f, 0.4f, 0.0f), 1.5f);
    EXPECT_FLOAT_EQ(m_cNode.ComputeWeldOutness(c_fHalfPi, 0.0f, 2.0f, 0.3f, 0.4f, 0.0f), 0.4f);
    // Leaning back (a = 180) stretches the upper half.
    EXPECT_FLOAT_EQ(m_cNode.ComputeWeldOutness(c_fHalfPi, 180.0f, 2.0f, 0.3f, 0.4f, 0.0f), 2.0f);
    // With both scales 0 only the start-angle stretch remains, never below 0.
    FlatProfile("Skin:Welding:Spread:Start angle adjust", 1.0f);
    EXPECT_FLOAT_EQ(m_cNode.ComputeWeldOutness(c_fHalfPi, 0.0f, 0.0f, 0.0f, 0.0f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(m_cNode.ComputeWeldOutness(c_fHalfPi, 0.0f, 0.0f, 0.0f, 0.0f, -0.25f), 0.0f);
}

// The growth cache with no turn, a grown parent and a grown branch rebuilds the same rings; a
// newborn branch sends every ray along its weld axis.
TEST_F(SWeldFixture, TheGrowthCacheRebuildsTheRingsFromTheStart)
{
    PlaceChild(0.5f, 0.0f);
    const ZizVec3 vecFrameStart = m_cNode.m_vecStartPos;
    m_cNode.m_pGrowthCache = new CBranchNode::SGrowthCache;
    m_cNode.m_pGrowthCache->m_vecFrameStart = vecFrameStart;
    m_cNode.ComputeWeldRing(false);
    ASSERT_TRUE(m_cNode.m_bWelded);
    m_cNode.CacheWeldRing();
    const CBranchNode::SWeldData sBefore = *m_cNode.m_pWeldData;
    CBranchNode::SGrowthCache& sCache = *m_cNode.m_pGrowthCache;
    ASSERT_NE(sCache.m_pWeldRingCache, nullptr);
    EXPECT_EQ(sCache.m_pWeldRingCache->m_vRingOffsets.size(), sBefore.m_vRing.size());

    sCache.m_vecGrowthStart = vecFrameStart;
    m_cNode.m_fGrowthProgress = 1.0f;
    ASSERT_TRUE(m_cNode.ComputeGrowthWeldRingFromCache(ZizMatrix3(true), &m_cParent));
    const CBranchNode::SWeldData& sAfter = *m_cNode.m_pWeldData;
    EXPECT_LT(sAfter.m_vecHit.DistanceTo(sBefore.m_vecHit), 1e-5f);
    for (size_t i = 0; i < sBefore.m_vRing.size(); ++i)
    {
        EXPECT_LT(sAfter.m_vRing[i].m_vecPosition.DistanceTo(sBefore.m_vRing[i].m_vecPosition), 1e-4f) << i;
        EXPECT_LT(sAfter.m_vInnerRing[i].m_vecPosition.DistanceTo(sBefore.m_vInnerRing[i].m_vecPosition), 1e-4f);
        EXPECT_LT(sAfter.m_vBlendRing[i].m_vecPosition.DistanceTo(sBefore.m_vBlendRing[i].m_vecPosition), 1e-4f);
    }

    sCache.m_vecWeldAxis = ZizVec3(1.0f, 0.0f, 0.2f);
    m_cNode.m_fGrowthProgress = 0.0f;
    ASSERT_TRUE(m_cNode.ComputeGrowthWeldRingFromCache(ZizMatrix3(true), &m_cParent));
    const ZizVec3 vecPoint = m_cNode.m_pWeldData->m_vRing[0].m_vecPosition;
    for (const CSkinVertex* pVertex : AllRingVertices(*m_cNode.m_pWeldData))
        EXPECT_LT(pVertex->m_vecPosition.DistanceTo(vecPoint), 1e-4f);
}

// Resampling walks the ring by length and always ends on its last vertex; a ring too short to
// walk is refused.
TEST_F(SWeldFixture, AResampledRingEndsOnTheLastVertexAndAShortRingIsRefused)
{
    PlaceChild(0.5f, 0.0f);
    m_cNode.ComputeWeldRing(false);
    ASSERT_TRUE(m_cNode.m_bWelded);
    CBranchNode::SWeldData sOut;
    m_cNode.FakeAWeldRing(sOut, 0, 0.0f);
    ASSERT_FALSE(sOut.m_vRing.empty());
    EXPECT_EQ(sOut.m_nNumWeldSamples, 1);
    EXPECT_TRUE(sOut.m_bValid);
    EXPECT_LT(sOut.m_vRing.back().m_vecPosition.DistanceTo(m_cNode.m_pWeldData->m_vRing.back().m_vecPosition), 1e-5f);
    EXPECT_LT(sOut.m_vRing.front().m_vecPosition.DistanceTo(m_cNode.m_pWeldData->m_vRing.front().m_vecPosition), 1e-5f);

    for (size_t n : {size_t(1), size_t(0)})
    {
        for (auto* pRing :
             {&m_cNode.m_pWeldData->m_vRing, &m_cNode.m_pWeldData->m_vInnerRing, &m_cNode.m_pWeldData->m_vBlendRing})
            pRing->resize(n);
        m_cNode.m_pWeldData->m_vRingExtras.resize(n);
        CBranchNode::SWeldData sShort;
        m_cNode.FakeAWeldRing(sShort, 0, 0.0f);
        EXPECT_TRUE(sShort.m_vRing.empty());
        EXPECT_FALSE(sShort.m_bValid);
        CSkinVertex sSpot;
        sSpot.m_vecPosition = ZizVec3(7.0f, 7.0f, 7.0f);
        CBranchNode::FindSpotOnWeldRing(sSpot, 0.5f, m_cNode.m_pWeldData->m_vRing, Verdelune::SDK);
        if (n == 0)
        {
            EXPECT_TRUE(sSpot.m_vecPosition == ZizVec3(7.0f, 7.0f, 7.0f));
        }
    }
}

// Branches of a real plant weld onto the trunk's skin, through the parent's own ray test with few
// siblings and through its shared caster with many; the trunk welds onto the ground.
TEST(BranchWeldPlant, BranchesWeldOntoTheTrunkAndTheTrunkOntoTheGround)
{
    struct SCase
    {
        float fFrequency;
        bool bDevice;
    } aCases[] = {{6.0f, true}, {20.0f, true}, {20.0f, false}};
    for (const SCase& c : aCases)
    {
        const float fFrequency = c.fFrequency;
        TestSysApp::Get().m_bProvideEmbreeDevice = c.bDevice;
        CBranchTestPlant cPlant(2);
        WeldedLimbs(cPlant, 1.0f, fFrequency);
        cPlant.Set(1, "Skin:Welding:Enabled", 1.0f);
        cPlant.Set(1, "Skin:Welding:Spread:Amount", 0.5f);
        cPlant.Compute();

        CBranchNode* pTrunk = cPlant.Nodes(1).at(0);
        ASSERT_TRUE(pTrunk->m_bWelded);
        ASSERT_NE(pTrunk->m_pWeldData, nullptr);
        EXPECT_FALSE(pTrunk->m_pWeldData->m_bValid);
        for (const CSkinVertex* pVertex : AllRingVertices(*pTrunk->m_pWeldData))
            EXPECT_NEAR(pVertex->m_vecPosition.z, 0.0f, 1e-4f);
        EXPECT_GT(pTrunk->m_vecStartPos.z, 0.0f);

        int nWelded = 0;
        for (CBranchNode* pNode : cPlant.Nodes(2))
        {
            if (!pNode->m_bWelded || !pNode->m_pWeldData || !pNode->m_pWeldData->m_bValid)
                continue;
            ++nWelded;
            for (const CSkinVertex* pVertex : AllRingVertices(*pNode->m_pWeldData))
                EXPECT_LT(DistanceToSkin(pTrunk->m_sLod.m_cSkin, pVertex->m_vecPosition), 1e-4f);
        }
        EXPECT_GT(nWelded, 0) << fFrequency;
        cPlant.Nodes(1).at(0)->RayEndEdit();
    }
    TestSysApp::Get().m_bProvideEmbreeDevice = false;
}

// The ground weld: circles on z = 0 round the start, widened by the lifted start's height.
TEST(BranchWeldGround, TheGroundWeldIsACircleOnTheGroundAroundTheStart)
{
    CBranchTestPlant cPlant(1);
    cPlant.StraightTrunk(10.0f, 9);
    cPlant.Set(1, "Skin:Radius:Absolute", 0.5f);
    cPlant.Set(1, "Skin:Radius:+ % of parent", 0.0f);
    cPlant.Set(1, "Skin:Radius:Length kill ratio", 0.0f);
    cPlant.Set(1, "Skin:Welding:Enabled", 1.0f);
    cPlant.Set(1, "Skin:Welding:Spread:Amount", 0.4f);
    cPlant.Set(1, "Skin:Welding:Offset", 0.0f);
    cPlant.Set(1, "Displacement:Flares:Radius", 0.0f);
    cPlant.Compute();
    CBranchNode* pTrunk = cPlant.Nodes(1).at(0);
    ASSERT_TRUE(pTrunk->m_bWelded);
    const CBranchNode::SWeldData& sWeld = *pTrunk->m_pWeldData;
    const float r = pTrunk->GetRealRadius();
    // Offset 0 acts as 0.0001 of the radius: the start rises by it, and by it again along the
    // upright trunk's axis.
    const ZizVec3 P = pTrunk->m_vecStartPos;
    EXPECT_NEAR(P.z, 0.0002f * r, 1e-6f);
    const float fBase = r + 0.4f * P.z;
    struct SRing
    {
        const std::vector<CSkinVertex>* pRing;
        float fRadius;
    } aRings[] = {{&sWeld.m_vRing, fBase * 1.4f}, {&sWeld.m_vInnerRing, r * 1.4f}, {&sWeld.m_vBlendRing, fBase}};
    for (const SRing& c : aRings)
    {
        ASSERT_FALSE(c.pRing->empty());
        for (const CSkinVertex& v : *c.pRing)
        {
            EXPECT_EQ(v.m_vecPosition.z, 0.0f);
            EXPECT_NEAR(std::hypot(v.m_vecPosition.x - P.x, v.m_vecPosition.y - P.y), c.fRadius, 1e-4f);
            EXPECT_TRUE(v.m_vecNormal == ZizVec3::kUnitZ);
        }
    }
}

// A branch on a mesh parent: discs round the central hit projected onto the mesh along the branch.
struct SMeshWeldFixture : SBranchSpineFixture
{
    SMeshWeldFixture()
    {
        MakeSphereSkin(m_cMesh.m_cSkin, ZizVec3::kZero, 2.0f, 24, 48);
        SetFixed("Skin:Radius:Absolute", 0.2f);
        SetFixed("Skin:Radius:+ % of parent", 0.0f);
        SetFixed("Spine:Length:Absolute", 4.0f);
        SetFixed("Spine:Length:+ % of parent", 0.0f);
        SetFixed("Skin:Welding:Spread:Amount", 0.5f);
        SetFixed("Skin:Welding:Spread:Upper scale", 0.5f);
        SetFixed("Skin:Welding:Spread:Lower scale", 0.5f);
        m_cMesh.AddChild(&m_cNode, true);
    }
    ~SMeshWeldFixture() override { m_cMesh.RemoveChild(&m_cNode, true); }

    void Weld()
    {
        m_cNode.m_vecStartPos = ZizVec3::kZero;
        m_cNode.m_matStart = ZizMatrix3(true);
        m_cNode.m_fParentRadiusAtStart = 1.0f;
        m_cNode.m_bWelded = true;
        m_cNode.m_uiFlags.m_bValidPosition = true;
        m_cNode.ComputeWeldRing(false);
    }

    CWeldTestMesh m_cMesh;
};

TEST_F(SMeshWeldFixture, RingsLieOnTheMeshAndTheStartBacksOutOfIt)
{
    Weld();
    ASSERT_TRUE(m_cNode.m_bWelded);
    const CBranchNode::SWeldData& sWeld = *m_cNode.m_pWeldData;
    EXPECT_TRUE(sWeld.m_bValid);
    ASSERT_GE(sWeld.m_vRing.size(), 4u);
    EXPECT_NEAR(sWeld.m_vecHit.Length(), 2.0f, 0.05f);
    for (const CSkinVertex* pVertex : AllRingVertices(sWeld))
        EXPECT_LT(DistanceToSkin(m_cMesh.m_cSkin, pVertex->m_vecPosition), 1e-4f);
    EXPECT_GT(m_cNode.m_vecStartPos.Length(), sWeld.m_vecHit.Length());
    EXPECT_TRUE(sWeld.m_vecUnweldedStart == ZizVec3::kZero);
}

// A mesh weld that finds no surface reports it and removes the branch unless it is kept.
TEST_F(SMeshWeldFixture, AMissedMeshReportsAndRemovesUnlessKept)
{
    MakeSphereSkin(m_cMesh.m_cSkin, ZizVec3(100.0f, 0.0f, 0.0f), 2.0f, 8, 16);
    for (bool bKeep : {false, true})
    {
        m_cGenerator.GetReporter()->Clear();
        SetBool("Skin:Welding:Keep failed", bKeep);
        Weld();
        EXPECT_FALSE(m_cNode.m_bWelded);
        EXPECT_EQ(m_cNode.m_uiFlags.m_bValidPosition, bKeep);
        EXPECT_EQ(FirstNodeMessage(), "Mesh weld failed");
    }
}

// A drawn branch welds where its spine leaves the parent: the weld region ends on the exit
// segment's end sample, the rings lie on the parent; a spine that never leaves fails.
TEST_F(SWeldFixture, ADrawnSpineWeldsWhereItLeavesTheParent)
{
    SetFixed("Skin:Welding:Offset", 0.0f);
    m_cNode.m_pHandDrawn = new CNode::SHandDrawnData;
    struct SCase
    {
        float fEnd;
        bool bWelds;
    } aCases[] = {{4.0f, true}, {0.8f, false}};
    for (const SCase& c : aCases)
    {
        m_cGenerator.GetReporter()->Clear();
        std::vector<CSpineVertex> vSpine;
        for (float x = 0.0f; x <= c.fEnd + 1e-4f; x += 0.5f * c.fEnd / 4.0f)
        {
            CSpineVertex v;
            v.m_vecPosition = ZizVec3(x, 0.0f, 5.0f);
            v.m_matFrame = ZizMatrix3(0, 1, 0, 0, 0, 1, 1, 0, 0);
            vSpine.push_back(v);
        }
        m_cNode.m_vSpine = vSpine;
        PlaceChild(0.5f, 0.0f);
        m_cNode.m_fRadius = 0.3f;
        m_cNode.ComputeHandDrawnWeldRing();
        ASSERT_EQ(m_cNode.m_bWelded, c.bWelds) << c.fEnd;
        if (!c.bWelds)
        {
            EXPECT_EQ(FirstNodeMessage(), "Weld failed (parent too deformed)");
            continue;
        }
        const CBranchNode::SWeldData& sWeld = *m_cNode.m_pWeldData;
        EXPECT_TRUE(sWeld.m_bValid);
        EXPECT_FLOAT_EQ(sWeld.m_fOutness, 1.0f);
        EXPECT_NEAR(sWeld.m_vecHit.x, 1.0f, 0.02f);
        EXPECT_EQ(m_cNode.m_pHandDrawn->m_nWeldEndIndex, 2);
        for (const CSkinVertex* pVertex : AllRingVertices(sWeld))
            EXPECT_LT(DistanceToSkin(m_cParent.m_sLod.m_cSkin, pVertex->m_vecPosition), 1e-4f);
    }
}

// U runs on across the parent's texture seam; the blend ring follows into the main ring's range.
TEST(BranchWeldSeam, UnwrappedURunsOnAcrossTheSeam)
{
    CBranchNode::SWeldData sWeld;
    const float afU[] = {0.8f, 0.9f, 0.05f, 0.15f, 0.95f};
    const float afExpected[] = {0.8f, 0.9f, 1.05f, 1.15f, 0.95f};
    for (float u : afU)
    {
        sWeld.m_vRing.emplace_back();
        sWeld.m_vRing.back().m_vecTexCoord = ZizVec2(u, 0.0f);
        sWeld.m_vRingExtras.emplace_back();
        sWeld.m_vRingExtras.back().m_vecAux2 = ZizVec2(0.0f, 1.0f);
    }
    for (float u : {0.1f, 1.9f, 0.85f})
    {
        sWeld.m_vBlendRing.emplace_back();
        sWeld.m_vBlendRing.back().m_vecTexCoord = ZizVec2(u, 0.0f);
    }
    UnwrapWeldRingU(sWeld);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(sWeld.m_vRing[i].m_vecTexCoord.x, afExpected[i]) << i;
    EXPECT_FLOAT_EQ(sWeld.m_vBlendRing[0].m_vecTexCoord.x, 1.1f);
    EXPECT_FLOAT_EQ(sWeld.m_vBlendRing[1].m_vecTexCoord.x, 0.9f);
    EXPECT_FLOAT_EQ(sWeld.m_vBlendRing[2].m_vecTexCoord.x, 0.85f);
}

// A point inside the mesh moves to the centre of the section round it when rays find the mesh all
// round within seven radii; otherwise it stays.
TEST_F(SMeshWeldFixture, APointFitsIntoTheMiddleOfTheMeshSectionRoundIt)
{
    ZizVec3 vecPoint(0.3f, 0.0f, 0.0f);
    EXPECT_TRUE(m_cNode.FitPointToMesh(vecPoint, ZizMatrix3(true), 1.0f));
    EXPECT_LT(vecPoint.Length(), 0.05f);
    ZizVec3 vecNear(0.3f, 0.2f, 0.0f);
    EXPECT_FALSE(m_cNode.FitPointToMesh(vecNear, ZizMatrix3(true), 0.1f));
    EXPECT_TRUE(vecNear == ZizVec3(0.3f, 0.2f, 0.0f));
}

// "Skin:Welding:Force ray casts" welds a branch parent the mesh way: discs projected along the
// branch, every vertex still on the parent's skin.
TEST_F(SWeldFixture, ForcedRayCastsWeldABranchParentAsAMesh)
{
    SetBool("Skin:Welding:Force ray casts", true);
    PlaceChild(0.5f, 0.2f);
    m_cNode.ComputeWeldRing(false);
    ASSERT_TRUE(m_cNode.m_bWelded);
    const CBranchNode::SWeldData& sWeld = *m_cNode.m_pWeldData;
    EXPECT_TRUE(sWeld.m_bValid);
    ASSERT_FALSE(sWeld.m_vRing.empty());
    for (const CSkinVertex* pVertex : AllRingVertices(sWeld))
        EXPECT_LT(DistanceToSkin(m_cParent.m_sLod.m_cSkin, pVertex->m_vecPosition), 1e-4f);
}

// A drawn branch on a mesh parent: rays along the drawn spine's first direction onto the mesh.
TEST_F(SMeshWeldFixture, ADrawnBranchOnAMeshWeldsAlongItsFirstDirection)
{
    m_cNode.m_pHandDrawn = new CNode::SHandDrawnData;
    CSpineVertex v;
    v.m_matFrame = ZizMatrix3(0, 1, 0, 0, 0, 1, 1, 0, 0);
    m_cNode.m_vSpine.assign(2, v);
    m_cNode.m_vSpine[1].m_vecPosition = ZizVec3(3.0f, 0.0f, 0.0f);
    m_cNode.m_vecStartPos = ZizVec3::kZero;
    m_cNode.m_fParentRadiusAtStart = 1.0f;
    m_cNode.m_bWelded = true;
    m_cNode.m_uiFlags.m_bValidPosition = true;
    m_cNode.ComputeHandDrawnWeldRing();
    ASSERT_TRUE(m_cNode.m_bWelded);
    const CBranchNode::SWeldData& sWeld = *m_cNode.m_pWeldData;
    EXPECT_TRUE(sWeld.m_bValid);
    EXPECT_NEAR(sWeld.m_vecHit.x, 2.0f, 0.02f);
    EXPECT_GT(m_cNode.m_vecStartPos.x, sWeld.m_vecHit.x);
    ASSERT_FALSE(sWeld.m_vRing.empty());
    for (const CSkinVertex* pVertex : AllRingVertices(sWeld))
        EXPECT_LT(DistanceToSkin(m_cMesh.m_cSkin, pVertex->m_vecPosition), 1e-4f);
}

// While the plant grows, each welded branch's rings are cast afresh from its cache into the
// trunk's skin of that frame.
TEST(BranchWeldGrowth, GrowthFramesRecastTheRingsOntoTheGrownTrunk)
{
    CBranchTestPlant cPlant(2);
    WeldedLimbs(cPlant, 1.0f, 6.0f);
    cPlant.m_cModel.m_sTimelineData.m_bGrowth = true;
    cPlant.Compute();
    CBranchNode* pTrunk = cPlant.Nodes(1).at(0);
    int nCached = 0;
    for (CBranchNode* pNode : cPlant.Nodes(2))
        if (pNode->m_bWelded && pNode->m_pGrowthCache && pNode->m_pGrowthCache->m_pWeldRingCache)
        {
            ++nCached;
            EXPECT_EQ(pNode->m_pGrowthCache->m_pWeldRingCache->m_vRingOffsets.size(),
                      pNode->m_pWeldData->m_vRing.size());
        }
    ASSERT_GT(nCached, 0);
    // The trunk is a third grown at frame 40 and fully grown by 300: the weld centres move with it.
    for (int nFrame : {40, 100, 300})
    {
        cPlant.m_cModel.m_sTimelineData.m_uiCurrentFrame = nFrame;
        pTrunk->ComputeForGrowth();
        int nRecast = 0;
        for (CBranchNode* pNode : cPlant.Nodes(2))
        {
            pNode->ComputeForGrowth();
            if (!pNode->m_bWelded || !pNode->m_pWeldData || pNode->m_uiFlags.m_bHiddenByGrowth)
                continue;
            ++nRecast;
            for (const CSkinVertex& v : pNode->m_pWeldData->m_vRing)
                EXPECT_LT(DistanceToSkin(pTrunk->m_sLod.m_cSkin, v.m_vecPosition), 1e-4f) << nFrame;
        }
        EXPECT_GT(nRecast, 0) << nFrame;
    }
}
