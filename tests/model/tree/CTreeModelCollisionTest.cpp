#include "model/skin/MeshCollisionTests.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <vector>

namespace
{

// Hand-made drops: each a triangle in its own little skin, filed into buckets by key.
class CDropBench
{
public:
    CDropBench() { TestSysApp::Get().Reset(); }

    // A triangle around vecCentre in the plane with normal along the axis (0 x, 1 y, 2 z).
    SDrop& Add(float fKey, const ZizVec3& vecCentre, int nAxis, float fWeight = 1.0f)
    {
        const ZizVec3 u = nAxis == 0 ? ZizVec3(0, 1, 0) : ZizVec3(1, 0, 0);
        const ZizVec3 v = nAxis == 2 ? ZizVec3(0, 1, 0) : ZizVec3(0, 0, 1);
        return AddTriangle(fKey, vecCentre - u - v * 0.5f, vecCentre + u - v * 0.5f, vecCentre + v, fWeight);
    }
    SDrop& AddTriangle(float fKey, const ZizVec3& a, const ZizVec3& b, const ZizVec3& c, float fWeight)
    {
        std::vector<CSkinVertex>& vVerts = m_lVertices.emplace_back(3);
        std::vector<unsigned>& vIndices = m_lIndices.emplace_back(std::vector<unsigned>{0, 1, 2});
        SDrop sDrop;
        for (int i = 0; i < 3; ++i)
        {
            vVerts[i].m_vecPosition = i == 0 ? a : (i == 1 ? b : c);
            vVerts[i].m_vecAnchor = ZizVec3(1000.0f, 1000.0f, 1000.0f);
            sDrop.m_cExtents.ExpandAround(vVerts[i].m_vecPosition);
        }
        sDrop.m_pVertices = vVerts.data();
        sDrop.m_pIndices = vIndices.data();
        sDrop.m_uiNumIndices = 3;
        sDrop.m_fWeight = fWeight;
        SBucket& sBucket = m_cModel.m_mapCollisionBuckets[ZizVec3(fKey, 0.0f, 0.0f)];
        sBucket.AddDrop(sDrop, COLLISION_EVERYTHING, 0);
        return sBucket.m_vDrops.back();
    }
    // Runs the collision steps of a pass (no gathering) at the quality and applies them.
    void Collide(int nQuality)
    {
        m_cModel.m_eCollisionQuality = nQuality;
        std::vector<SBucket*> vBuckets;
        for (auto& [vecKey, sBucket] : m_cModel.m_mapCollisionBuckets)
            vBuckets.push_back(&sBucket);
        m_cModel.CollideBuckets(vBuckets);
        m_cModel.ApplyCollision(vBuckets);
    }
    std::vector<const SDrop*> Drops() const
    {
        std::vector<const SDrop*> v;
        for (const auto& [vecKey, sBucket] : m_cModel.m_mapCollisionBuckets)
            for (const SDrop& d : sBucket.m_vDrops)
                v.push_back(&d);
        return v;
    }
    // The culled state of every drop, buckets in key order, drops in their (sorted) order.
    std::vector<bool> Culled() const
    {
        std::vector<bool> v;
        for (const SDrop* d : Drops())
            v.push_back(d->IsCulled());
        return v;
    }

    CTreeModel m_cModel;

private:
    std::deque<std::vector<CSkinVertex>> m_lVertices;
    std::deque<std::vector<unsigned>> m_lIndices;
};

bool Collide(const SDrop& a, const SDrop& b)
{
    return MeshTrianglesIntersect(a.m_fTolerance, a.m_pVertices, a.m_pIndices, a.m_uiStartIndex, a.m_uiNumIndices,
                                  b.m_pVertices, b.m_pIndices, b.m_uiStartIndex, b.m_uiNumIndices, false, false, false,
                                  false, false);
}

} // namespace

// Two crossing leaves (one in the x-z plane, one in the y-z plane), per quality and bucket layout.
TEST(TreeModelCollision, LosersPerQualityWeightAndStyle)
{
    struct SCase
    {
        const char* m_szName;
        int m_nQuality;
        float m_fKeyB, m_fWeightA, m_fWeightB;
        bool m_bKnockOutA, m_bKnockOutB;
        std::vector<bool> m_vCulled; // bucket-key order, then heavier first
    };
    const std::vector<SCase> vCases = {
        {"low, two buckets: both go", 1, 1.0f, 1.0f, 2.0f, false, false, {true, true}},
        {"medium, two buckets: both go", 2, 1.0f, 2.0f, 1.0f, false, false, {true, true}},
        {"high, two buckets: the lighter goes", 3, 1.0f, 2.0f, 1.0f, false, false, {false, true}},
        {"high, equal weights: the first key's goes", 3, 1.0f, 1.0f, 1.0f, false, false, {true, false}},
        {"low, one bucket: the lighter goes", 1, 0.0f, 1.0f, 2.0f, false, false, {false, true}},
        {"one bucket, knock-out-only wins though lighter", 1, 0.0f, 0.5f, 2.0f, true, false, {true, false}},
        {"low, two buckets, knock-out-only stays", 1, 1.0f, 1.0f, 1.0f, true, false, {false, true}},
        {"two knock-out-only drops both stay", 3, 1.0f, 1.0f, 2.0f, true, true, {false, false}},
        {"two weight-0 drops are never tested", 3, 0.0f, 0.0f, 0.0f, false, false, {false, false}},
    };
    for (const SCase& c : vCases)
    {
        SCOPED_TRACE(c.m_szName);
        CDropBench bench;
        bench.Add(0.0f, {0.0f, 0.0f, 0.0f}, 1, c.m_fWeightA).m_bKnockOutOthersOnly = c.m_bKnockOutA;
        bench.Add(c.m_fKeyB, {0.0f, 0.0f, 0.0f}, 0, c.m_fWeightB).m_bKnockOutOthersOnly = c.m_bKnockOutB;
        bench.Collide(c.m_nQuality);
        EXPECT_EQ(bench.Culled(), c.m_vCulled);
    }
}

// Random leaves in a few buckets at each quality, checked by brute force over all pairs: no two
// survivors cross, and every removed leaf crosses another leaf.
TEST(TreeModelCollision, SurvivorsNeverCrossAndEveryLoserCrossedSomething)
{
    for (int nQuality : {1, 2, 3})
    {
        SCOPED_TRACE(nQuality);
        CDropBench bench;
        std::mt19937 cRandom(static_cast<unsigned>(nQuality));
        std::uniform_real_distribution<float> cCoord(-3.0f, 3.0f);
        for (int i = 0; i < 120; ++i)
            bench.Add(static_cast<float>(i % 4), {cCoord(cRandom), cCoord(cRandom), cCoord(cRandom)}, i % 3,
                      static_cast<float>(i % 5));
        // The pass sorts each bucket, so the crossings are keyed by drop identity (its vertices).
        std::map<std::pair<const CSkinVertex*, const CSkinVertex*>, bool> mapCross;
        for (const SDrop* a : bench.Drops())
            for (const SDrop* b : bench.Drops())
                mapCross[{a->m_pVertices, b->m_pVertices}] =
                    a != b && (a->m_fWeight != 0.0f || b->m_fWeight != 0.0f) && (Collide(*a, *b) || Collide(*b, *a));
        bench.Collide(nQuality);
        const std::vector<const SDrop*> vDrops = bench.Drops();
        int nRemoved = 0;
        for (const SDrop* a : vDrops)
        {
            bool bCrossesAny = false;
            for (const SDrop* b : vDrops)
            {
                const bool bCross = mapCross[{a->m_pVertices, b->m_pVertices}];
                bCrossesAny = bCrossesAny || bCross;
                EXPECT_FALSE(bCross && !a->IsCulled() && !b->IsCulled());
            }
            if (a->IsCulled())
            {
                ++nRemoved;
                EXPECT_TRUE(bCrossesAny);
            }
        }
        EXPECT_GT(nRemoved, 10);
        // Each drop here has no node, so its range collapses in place and is counted.
        EXPECT_EQ(bench.m_cModel.m_nCollisionLeafPolys, nRemoved);
        for (const SDrop* d : vDrops)
        {
            if (d->IsCulled())
            {
                EXPECT_EQ(d->m_pVertices[0].m_vecPosition, ZizVec3::kZero);
            }
        }
    }
}

TEST(TreeModelCollision, ShadePruningAndItsGridSamples)
{
    CDropBench bench;
    CTreeModel& model = bench.m_cModel;
    EXPECT_FLOAT_EQ(model.ComputeCollisionValue({0.3f, 0.2f, 0.1f}), 1.0f) << "no grid: fully open";
    // A 2-cell grid over the box [0,2]^3 widened by a cell: openness 0 at low x, 1 at high x.
    model.m_sStats.m_cExtents = ZizBox3({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    model.m_nPruningVisibilityResolution = 2;
    model.m_vPruningVisibility.assign(8, ZizVec4(0.0f, 0.0f, 0.0f, 0.0f));
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            model.m_vPruningVisibility[1 + 2 * j + 4 * k].w = 1.0f;
    // The grid runs from -1 to 3 in x; x = 1 is halfway.
    EXPECT_FLOAT_EQ(model.ComputeCollisionValue({1.0f, 1.0f, 1.0f}), 0.5f);
    EXPECT_FLOAT_EQ(model.ComputeCollisionValue({-1.0f, 0.0f, 0.0f}), 0.0f);

    std::vector<SDrop> vDrops(3);
    vDrops[0].m_cExtents = ZizBox3({0.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f}); // openness 0.25
    vDrops[0].m_fShadeThreshold = 0.5f;
    vDrops[1].m_cExtents = ZizBox3({2.0f, 1.0f, 1.0f}, {2.0f, 1.0f, 1.0f}); // openness 0.75
    vDrops[1].m_fShadeThreshold = 0.5f;
    vDrops[2].m_cExtents = vDrops[1].m_cExtents;
    vDrops[2].m_fShadeThreshold = -0.5f; // exterior: the more open goes
    model.ShadePruneDrops(vDrops);
    EXPECT_TRUE(vDrops[0].m_bCulled);
    EXPECT_FALSE(vDrops[1].m_bCulled);
    EXPECT_TRUE(vDrops[2].m_bCulled);
}
