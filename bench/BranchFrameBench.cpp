#include "generators/branch/CBranchNode.h"
#include "tests/generators/branch/BranchTestPlant.h"

#include <benchmark/benchmark.h>

#include <omp.h>

namespace
{

// A trunk with 40 limbs and a few thousand twigs on them, every spine of 60 shaped steps.
CBranchTestPlant& Plant()
{
    static CBranchTestPlant* s_pPlant = []
    {
        auto* pPlant = new CBranchTestPlant(3);
        const float afFrequencies[] = {1.0f, 40.0f, 60.0f};
        for (int nLevel = 1; nLevel <= 3; ++nLevel)
        {
            pPlant->Set(nLevel, "Segments:Accuracy", 60.0f);
            pPlant->Set(nLevel, "Spine:Noise:Early:Amount", 0.3f);
            pPlant->Set(nLevel, "Spine:Shape:Twist", 0.2f);
            pPlant->Set(nLevel, "Spine:Shape:Gravity", 0.05f);
            pPlant->Set(nLevel, "Skin:Radius:Length kill ratio", 0.0f);
            pPlant->Set(nLevel, "Generation:Frequency", afFrequencies[nLevel - 1]);
        }
        pPlant->Set(2, "Spine:Orientation:Start angle", 0.4f);
        pPlant->Set(3, "Spine:Orientation:Start angle", 0.3f);
        pPlant->Compute();
        return pPlant;
    }();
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
