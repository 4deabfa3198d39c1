#include "export/geometry/CTreeGeometry.h"
#include "tests/export/geometry/BakeTestBatch.h"
#include "tests/support/TestSysApp.h"

#include <benchmark/benchmark.h>

#include <omp.h>

namespace
{
const STreeGeometryBatch& WindBenchBatch()
{
    static STreeGeometryBatch* s_pBatch = []
    {
        auto* pBatch = new STreeGeometryBatch;
        FillBakeBatch(*pBatch, 200000);
        return pBatch;
    }();
    return *s_pBatch;
}

// Moves every vertex of a 200,000-vertex batch by one wind frame, in the wind mode of the first
// argument at the thread count of the second; the rate is vertices per second of wall time.
void BM_TreeGeometryWindBake(benchmark::State& state)
{
    TestSysApp::Get();
    const STreeGeometryBatch& cBatch = WindBenchBatch();
    const auto eMode = static_cast<Verdelune::EWindMode>(state.range(0));
    const int nThreads = omp_get_max_threads();
    omp_set_num_threads(static_cast<int>(state.range(1)));
    SExportOptions sOptions;
    sOptions.m_bAnimationWind = true;
    CTreeGeometry cGeometry(nullptr, sOptions);
    Verdelune::CWindStateMgr cState = MovingWindState(eMode);
    cState.Tick(0.0f, true);
    cState.Tick(1.0f, true);
    std::vector<ZizVec3> vPositions;
    int nBuffers = 0;
    for (auto _ : state)
    {
        cGeometry.ComputeAnimationInner(&cState, CTreeGeometry::ANIMATION_VERTICES, &cBatch,
                                        static_cast<int>(state.range(1)), nBuffers, ExporterInstance(), vPositions,
                                        nullptr, nullptr);
        benchmark::DoNotOptimize(vPositions.data());
    }
    omp_set_num_threads(nThreads);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(cBatch.m_vVertices.size()));
}
BENCHMARK(BM_TreeGeometryWindBake)
    ->ArgNames({"mode", "threads"})
    ->ArgsProduct({{Verdelune::LEGACY_BEST, Verdelune::SDK, Verdelune::VFX, Verdelune::LUMBERYARD}, {1, 8}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
