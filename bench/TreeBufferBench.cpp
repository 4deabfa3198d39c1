// Filling a tree buffer from skins: appending is a block copy of the records plus per-vertex
// fix-ups, with the vertex array growing by doubling.
#include "model/skin/CSkin.h"
#include "render/CTreeBuffer.h"
#include "tests/model/SkinTestMeshes.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_TreeBufferAppendSkins(benchmark::State& state)
{
    CSkin cSkin;
    MakeClosedSphere(cSkin, 4, 0.0f, 1u); // 2562 vertices, 5120 triangles
    const int nSkins = int(state.range(0));
    for (auto _ : state)
    {
        CTreeBuffer cBuffer(1024, 1024);
        for (int i = 0; i < nSkins; ++i)
            cBuffer.Add(&cSkin, unsigned(i), false);
        benchmark::DoNotOptimize(cBuffer.m_vVertices.data());
    }
    state.SetItemsProcessed(state.iterations() * nSkins * int64_t(cSkin.m_uiNumVertices));
}
BENCHMARK(BM_TreeBufferAppendSkins)->Arg(1)->Arg(64);

} // namespace
