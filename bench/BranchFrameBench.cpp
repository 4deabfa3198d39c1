#include "bench/BranchBenchPlant.h"
#include "generators/branch/CBranchNode.h"

#include <benchmark/benchmark.h>

#include <omp.h>

namespace
{

// The plant's twigs, with a little gravity on every spine.
CBranchTestPlant& Plant()
{
    static CBranchTestPlant* s_pPlant = NewBranchBenchPlant({{"Spine:Shape:Gravity", 0.05f}});
    return *s_pPlant;
}

// The frame stage of every twig; each reads only its computed limb, so twigs run in parallel as in
// the generator's node loop. Argument: the thread count, 0 for all cores.
void BM_BranchFrameStage(benchmark::State& state)
{
    CBranchTestPlant& cPlant = Plant();
    const std::vector<CBranchNode*> vNodes = cPlant.Nodes(3);
    const int nThreads = state.range(0) > 0 ? static_cast<int>(state.range(0)) : omp_get_num_procs();
    const int nCount = static_cast<int>(vNodes.size());
    for (auto _ : state)
    {
#pragma omp parallel for schedule(static) num_threads(nThreads)
        for (int i = 0; i < nCount; ++i)
            vNodes[static_cast<size_t>(i)]->ComputeFrame();
    }
    state.counters["spines/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * nCount, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BranchFrameStage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
