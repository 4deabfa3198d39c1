// Building a visibility grid from a depth atlas: the grid fill and smoothing at two qualities,
// one thread and all threads. The atlas is synthetic (a box seen in every tile), so no GL is needed.
#include "model/tree/VisibilityGrid.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <vector>

namespace
{
void BuildGrid(benchmark::State& state)
{
    const int eType = static_cast<int>(state.range(0));
    const int nThreads = state.range(1) == 0 ? 1 : omp_get_max_threads();
    const VisibilityGrid::SSpec sSpec = VisibilityGrid::SpecFor(eType);
    ZizVec3 vecMin, vecSize;
    VisibilityGrid::GrowBox(ZizBox3(ZizVec3(-1.0f, -1.0f, 0.0f), ZizVec3(1.0f, 1.0f, 4.0f)), sSpec.m_nResolution,
                            vecMin, vecSize);
    std::vector<SLookupView> vViews(VisibilityGrid::c_nNumViews);
    VisibilityGrid::BuildViews(eType, vecMin, vecSize, vViews.data());
    const int S = sSpec.m_nAtlasSize;
    std::vector<float> vAtlas(static_cast<size_t>(S) * S, 1.0f);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            if ((x % sSpec.m_nTileSize) * 4 > sSpec.m_nTileSize && (y % sSpec.m_nTileSize) * 4 > sSpec.m_nTileSize)
                vAtlas[static_cast<size_t>(y) * S + x] = 0.5f;
    const int nSaved = omp_get_max_threads();
    omp_set_num_threads(nThreads);
    std::vector<ZizVec4> vGrid;
    for (auto _ : state)
    {
        std::vector<float> vWork = vAtlas;
        VisibilityGrid::ConvertDepths(vWork, sSpec, vViews.data());
        VisibilityGrid::Dilate(vWork, S);
        VisibilityGrid::Dilate(vWork, S);
        VisibilityGrid::FillGrid(vGrid, sSpec, vecMin, vecSize, vWork, vViews.data());
        VisibilityGrid::Smooth(vGrid, sSpec.m_nResolution, sSpec.m_nSmoothingPasses);
        benchmark::DoNotOptimize(vGrid.data());
    }
    omp_set_num_threads(nSaved);
    state.counters["cells/s"] =
        benchmark::Counter(static_cast<double>(vGrid.size()) * state.iterations(), benchmark::Counter::kIsRate);
}
} // namespace

// Type 2 is the 64³ medium quality, type 3 the 128³ high quality; second argument 0 serial, 1 all threads.
BENCHMARK(BuildGrid)
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
