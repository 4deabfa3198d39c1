#include "model/generation/CGenerator.h"
#include "tests/model/GeneratorTestKinds.h"
#include "ziz/properties/CSplineProperty.h"

#include <benchmark/benchmark.h>

namespace
{

// A plant of 20 branches, 300 twigs and 3000 leaves, built once.
CGenTestModel& Plant()
{
    static CGenTestModel* s_pPlant = []
    {
        auto* pPlant = new CGenTestModel(3);
        const float afFrequencies[] = {20.0f, 15.0f, 10.0f};
        for (size_t level = 1; level < 4; ++level)
        {
            auto* pFrequency =
                static_cast<CSplineProperty*>(pPlant->m_vGenerators[level]->GetProperty("Generation:Frequency"));
            pFrequency->m_fValue = afFrequencies[level - 1];
            pFrequency->MarkAsDirty();
        }
        pPlant->Build([](CGenerator* g) { ComputeAllSlices(g); });
        return pPlant;
    }();
    return *s_pPlant;
}

// Recomputes the 3000 leaves of the plant. Range argument: 0 serial (in seed order), 1 parallel.
void BM_GeneratorComputeLeaves(benchmark::State& state)
{
    CGenTestNode::s_nSpineSamples = 2000;
    CGenTestModel& plant = Plant();
    CGenerator* pLeaves = plant.m_vGenerators[3];
    CGenTestNode::s_bForceSerial = state.range(0) == 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (CNode* pNode : pLeaves->GetGeneratedNodes())
        {
            pNode->m_uiFlags.m_bFrameDirty = true;
        }
        state.ResumeTiming();
        ComputeAllSlices(pLeaves);
    }
    CGenTestNode::s_bForceSerial = false;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pLeaves->GetGeneratedNodes().size()));
}
BENCHMARK(BM_GeneratorComputeLeaves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
