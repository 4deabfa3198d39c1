#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/model/ComputeTestModel.h"
#include "tests/support/TestSysApp.h"

#include <benchmark/benchmark.h>

namespace
{

// 100 branches with 100 leaves each: 10,100 generated nodes, computed once.
CComputeTestModel& Plant()
{
    static CComputeTestModel* s_pPlant = []
    {
        TestSysApp::Get().m_bUseQuantumComputing = true;
        auto* pPlant = new CComputeTestModel({100.0f, 100.0f});
        pPlant->m_cModel.NeedsCompute();
        pPlant->DrawUntilIdle();
        return pPlant;
    }();
    return *s_pPlant;
}

void MarkAllDirty(CComputeTestModel& plant)
{
    for (size_t i = 1; i < plant.m_vGenerators.size(); ++i)
    {
        for (CNode* pNode : plant.m_vGenerators[i]->GetGeneratedNodes())
            pNode->m_uiFlags.m_bFrameDirty = true;
    }
}

// Recomputes every node through the model's draw preparations until the compute is done.
// Range argument: the compute style, 0 Standard, 1 Quantized (300 ms slices).
void BM_TreeModelPrepareToDraw(benchmark::State& state)
{
    CGenTestNode::s_nSpineSamples = 64;
    CComputeTestModel& plant = Plant();
    int64_t nDraws = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        MarkAllDirty(plant);
        plant.m_cModel.m_eComputeStyle = static_cast<int>(state.range(0));
        plant.m_cModel.NeedsCompute();
        state.ResumeTiming();
        nDraws += plant.DrawUntilIdle();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(plant.GeneratedNodeCount()));
    state.counters["draws"] = benchmark::Counter(static_cast<double>(nDraws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TreeModelPrepareToDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same nodes computed by their generators directly, without the driver: the baseline the
// driver's cost is measured against.
void BM_TreeModelNodesWithoutDriver(benchmark::State& state)
{
    CGenTestNode::s_nSpineSamples = 64;
    CComputeTestModel& plant = Plant();
    for (auto _ : state)
    {
        state.PauseTiming();
        MarkAllDirty(plant);
        state.ResumeTiming();
        for (size_t i = 1; i < plant.m_vGenerators.size(); ++i)
            ComputeAllSlices(plant.m_vGenerators[i]);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(plant.GeneratedNodeCount()));
}
BENCHMARK(BM_TreeModelNodesWithoutDriver)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
