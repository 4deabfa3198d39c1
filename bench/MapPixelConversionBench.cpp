#include "export/textures/GeneratedMap.h"
#include "export/textures/MapPixelConversion.h"

#include <benchmark/benchmark.h>

// The heaviest per-pixel pass of texture export: a 2048 x 2048 colour map through every adjustment,
// colour variation included.
static void BM_ConvertMapPixels(benchmark::State& state)
{
    const int n = 2048;
    FIBITMAP* pImage = FreeImage_Allocate(n, n, 32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < 4 * n; ++x)
            FreeImage_GetScanLine(pImage, y)[x] = static_cast<BYTE>((x * 7 + y * 13) % 256);
    SAssetMaterial sMaterial;
    sMaterial.m_fVariationAmount = 0.3f;
    SMapConversion s;
    s.m_eLayer = MAP_LAYER_COLOR;
    s.m_pMap = &sMaterial.m_aMaps[MAP_LAYER_COLOR];
    s.m_pMap->m_bNormalize = true;
    s.m_pMap->m_fContrast = 0.2f;
    s.m_pMap->m_fSaturation = 0.3f;
    s.m_pMap->m_cGenerate.m_fRemap = 0.5f;
    s.m_pMaterial = &sMaterial;
    s.m_bToLinear = true;
    STextureData sOut;
    sOut.Resize(n, n, 3);
    for (auto _ : state)
    {
        ConvertMapPixels(pImage, true, s, sOut);
        benchmark::DoNotOptimize(sOut.m_vPixels.data());
    }
    FreeImage_Unload(pImage);
    state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_ConvertMapPixels)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_GenerateNoiseNormalMap(benchmark::State& state)
{
    SGenerateMap s;
    s.m_eType = GENERATE_MAP_NOISE;
    s.m_nNoiseSeed = 5;
    for (auto _ : state)
    {
        FIBITMAP* p = GenerateMapImage(s, MAP_LAYER_NORMAL);
        benchmark::DoNotOptimize(p);
        FreeImage_Unload(p);
    }
}
BENCHMARK(BM_GenerateNoiseNormalMap)->Unit(benchmark::kMillisecond)->UseRealTime();
