// Throughput of the processor wind: vertices moved per second, one thread and all threads.
#include "scene/wind/CWindStateMgr.h"
#include "scene/wind/WindVfx.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
struct SWindBenchScene
{
    std::vector<Verdelune::SWindInputVfx> m_vVertices;
    Verdelune::SWindStateVfx m_sState;

    SWindBenchScene()
    {
        Verdelune::CWindStateMgr cMgr(Verdelune::VFX);
        cMgr.ActivateConfig();
        for (auto& sBranch : cMgr.m_sConfigVfx.m_asBranches)
            for (int i = 0; i < Verdelune::c_nVfxCurveSamples; ++i)
            {
                sBranch.m_afFrequency[i] = 0.5f;
                sBranch.m_afBend[i] = 0.4f;
                sBranch.m_afTurbulence[i] = 0.2f;
            }
        for (float& f : cMgr.m_sConfigVfx.m_afMaxBranchLength)
            f = 5.0f;
        cMgr.m_fStrengthStart = cMgr.m_fStrengthTarget = 0.6f;
        cMgr.Tick(0.0f, true);
        cMgr.Tick(1.0f, true);
        m_sState = cMgr.m_sStateVfx;
        for (int i = 0; i < 20000; ++i)
        {
            Verdelune::SWindInputVfx s;
            s.m_vecPosition = glm::vec3(std::sin(i * 0.1f), std::cos(i * 0.1f), i * 0.001f);
            s.m_fGeometryType = static_cast<float>(i % 6);
            s.m_vecAnchor = s.m_vecPosition * 0.9f;
            s.m_afLevelAnchor[0] = 0.0001f;
            s.m_afLevelAnchor[1] = 25.0f + (i % 50) * 0.01f;
            s.m_afLevelDirection[0] = s.m_afLevelDirection[1] = 50.5099f;
            s.m_afLevelDistance[0] = 2.0f;
            s.m_afLevelDistance[1] = (i % 3) * 0.5f;
            s.m_afDetail[0] = 0.5f;
            s.m_afDetail[1] = 50.5099f;
            m_vVertices.push_back(s);
        }
    }

    // Moves every vertex once; each thread keeps its own input record, as the bake does.
    void Move(std::vector<glm::vec3>& vOut, int nThreads) const
    {
#pragma omp parallel num_threads(nThreads)
        {
            Verdelune::SWindInputVfx sInput;
            sInput.m_sWindState = m_sState;
#pragma omp for schedule(static)
            for (int i = 0; i < static_cast<int>(m_vVertices.size()); ++i)
            {
                const Verdelune::SWindInputVfx& sVertex = m_vVertices[i];
                std::memcpy(static_cast<void*>(&sInput), &sVertex, offsetof(Verdelune::SWindInputVfx, m_sWindState));
                Verdelune::WindVfx(sInput);
                vOut[i] = sInput.m_vecPosition;
            }
        }
    }
};

const SWindBenchScene& Scene()
{
    static const SWindBenchScene s_cScene;
    return s_cScene;
}

void BM_WindVfxVertices(benchmark::State& state)
{
    const SWindBenchScene& cScene = Scene();
    const int nThreads = state.range(0) == 0 ? 1 : omp_get_max_threads();
    std::vector<glm::vec3> vSerial(cScene.m_vVertices.size()), vOut(cScene.m_vVertices.size());
    cScene.Move(vSerial, 1);
    for (auto _ : state)
    {
        cScene.Move(vOut, nThreads);
        benchmark::DoNotOptimize(vOut.data());
    }
    if (std::memcmp(vSerial.data(), vOut.data(), vOut.size() * sizeof(glm::vec3)) != 0)
        state.SkipWithError("parallel wind differs from serial wind");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cScene.m_vVertices.size()));
    state.SetLabel(nThreads == 1 ? "serial" : "parallel");
}
BENCHMARK(BM_WindVfxVertices)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
