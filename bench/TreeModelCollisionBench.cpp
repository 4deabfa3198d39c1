// Throughput of the collision pass over leaf drops: drops per second, one thread and all threads.
#include "model/skin/CSkinVertex.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <random>
#include <vector>

namespace
{

constexpr int c_nDrops = 6000;
constexpr int c_nBuckets = 48;

// Random small triangles in a cube, filed into buckets by a key along x, as leaves of one plant.
struct SCollisionBenchScene
{
    std::vector<CSkinVertex> m_vVertices;
    // Mutable: a drop names its indices through a non-const pointer, though the pass only reads them.
    mutable std::vector<unsigned> m_vIndices;

    SCollisionBenchScene() : m_vVertices(3 * c_nDrops), m_vIndices(3 * c_nDrops)
    {
        std::mt19937 cRandom(7);
        std::uniform_real_distribution<float> cCoord(-20.0f, 20.0f);
        std::uniform_real_distribution<float> cCorner(-0.6f, 0.6f);
        for (int i = 0; i < c_nDrops; ++i)
        {
            const ZizVec3 vecCentre(cCoord(cRandom), cCoord(cRandom), cCoord(cRandom));
            for (int k = 0; k < 3; ++k)
            {
                CSkinVertex& v = m_vVertices[3 * i + k];
                v.m_vecPosition = vecCentre + ZizVec3(cCorner(cRandom), cCorner(cRandom), cCorner(cRandom));
                v.m_vecAnchor = ZizVec3(1000.0f, 1000.0f, 1000.0f);
                m_vIndices[3 * i + k] = static_cast<unsigned>(3 * i + k);
            }
        }
    }

    // Fresh buckets on the model; each drop's vertices are restored first, since a pass
    // collapses the losers in place.
    void Fill(CTreeModel& cModel, std::vector<CSkinVertex>& vWork) const
    {
        vWork = m_vVertices;
        cModel.m_mapCollisionBuckets.clear();
        for (int i = 0; i < c_nDrops; ++i)
        {
            SDrop sDrop;
            for (int k = 0; k < 3; ++k)
                sDrop.m_cExtents.ExpandAround(vWork[3 * i + k].m_vecPosition);
            sDrop.m_pVertices = vWork.data();
            sDrop.m_pIndices = m_vIndices.data();
            sDrop.m_uiStartIndex = static_cast<unsigned>(3 * i);
            sDrop.m_uiNumIndices = 3;
            sDrop.m_fWeight = static_cast<float>(1 + i % 7);
            const float fKey = static_cast<float>(
                static_cast<int>((sDrop.m_cExtents.Center().x + 20.0f) / 40.0f * static_cast<float>(c_nBuckets)));
            cModel.m_mapCollisionBuckets[ZizVec3(fKey, 0.0f, 0.0f)].AddDrop(sDrop, COLLISION_EVERYTHING, 0);
        }
    }
};

std::vector<bool> Collide(CTreeModel& cModel, int nQuality)
{
    cModel.m_eCollisionQuality = nQuality;
    std::vector<SBucket*> vBuckets;
    for (auto& [vecKey, sBucket] : cModel.m_mapCollisionBuckets)
        vBuckets.push_back(&sBucket);
    cModel.CollideBuckets(vBuckets);
    cModel.ApplyCollision(vBuckets);
    std::vector<bool> vCulled;
    for (const SBucket* pBucket : vBuckets)
        for (const SDrop& d : pBucket->m_vDrops)
            vCulled.push_back(d.IsCulled());
    return vCulled;
}

void BM_CollisionDrops(benchmark::State& state)
{
    TestSysApp::Get().Reset();
    static const SCollisionBenchScene s_cScene;
    const int nQuality = static_cast<int>(state.range(0));
    const int nThreads = state.range(1) == 0 ? 1 : omp_get_num_procs();
    CTreeModel cModel;
    std::vector<CSkinVertex> vWork;
    omp_set_num_threads(1);
    s_cScene.Fill(cModel, vWork);
    const std::vector<bool> vSerial = Collide(cModel, nQuality);
    omp_set_num_threads(nThreads);
    std::vector<bool> vCulled;
    for (auto _ : state)
    {
        state.PauseTiming();
        s_cScene.Fill(cModel, vWork);
        state.ResumeTiming();
        vCulled = Collide(cModel, nQuality);
        benchmark::DoNotOptimize(vCulled);
    }
    omp_set_num_threads(omp_get_num_procs());
    if (vCulled != vSerial)
        state.SkipWithError("the parallel pass removes other drops than the serial pass");
    state.SetItemsProcessed(state.iterations() * c_nDrops);
    state.SetLabel(nThreads == 1 ? "serial" : "parallel");
}
// Qualities 1 (low) and 3 (high), each serial and parallel.
BENCHMARK(BM_CollisionDrops)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
