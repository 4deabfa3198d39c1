// Converting a newly loaded view background to linear float: every row in parallel.
#include "view/C3dDisplaySystem.h"

#include <FreeImage.h>
#include <benchmark/benchmark.h>

namespace
{

void BM_BackgroundRowsToLinear(benchmark::State& state)
{
    const int nWidth = static_cast<int>(state.range(0));
    FIBITMAP* pImage = FreeImage_AllocateT(FIT_RGBF, nWidth, nWidth / 2, 96);
    for (int y = 0; y < nWidth / 2; ++y)
    {
        auto* pRow = reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(pImage, y));
        for (int x = 0; x < nWidth; ++x)
            pRow[x] = {0.25f, 0.5f, 0.75f};
    }
    for (auto _ : state)
    {
        C3dDisplaySystem::ConvertBackgroundRows(pImage, false);
        benchmark::DoNotOptimize(FreeImage_GetBits(pImage));
    }
    state.SetItemsProcessed(state.iterations() * nWidth * (nWidth / 2));
    FreeImage_Unload(pImage);
}
BENCHMARK(BM_BackgroundRowsToLinear)->Arg(1024)->Arg(4096)->UseRealTime();

} // namespace
