#include "export/textures/AtlasStreakMap.h"

#include <benchmark/benchmark.h>

#include <omp.h>

// The streak map of a 2048 x 2048 atlas with a few islands, built and applied to one layer, on
// one thread and on all of them (the ratio of the two is the parallel speed-up).
static void BM_AtlasStreakMap2048(benchmark::State& state)
{
    const int nSide = 2048;
    QImage cOpacity(nSide, nSide, QImage::Format_RGB32);
    cOpacity.fill(qRgb(0, 0, 0));
    for (int i = 0; i < 24; ++i)
    {
        const int x0 = (i * 331) % (nSide - 200), y0 = (i * 577) % (nSide - 200);
        for (int y = y0; y < y0 + 120; ++y)
            for (int x = x0; x < x0 + 160; ++x)
                cOpacity.setPixel(x, y, qRgb(255, 255, 255));
    }
    QImage cLayer(nSide, nSide, QImage::Format_RGB32);
    cLayer.fill(qRgb(10, 20, 30));
    std::vector<int> vStreak;
    const int nPrevious = omp_get_max_threads();
    omp_set_num_threads(static_cast<int>(state.range(0)) == 0 ? omp_get_num_procs() : static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        MakeAtlasStreakMap(cOpacity, vStreak);
        ApplyAtlasStreakMap(cLayer, vStreak);
        benchmark::DoNotOptimize(vStreak.data());
    }
    omp_set_num_threads(nPrevious);
}
// 1: serial; 0: every processor.
BENCHMARK(BM_AtlasStreakMap2048)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
