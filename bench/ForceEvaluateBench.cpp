// Force evaluations per second, one thread and all threads: the per-sample call a growing
// spine makes once per force.
#include "model/generation/CObjectManager.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <vector>

namespace
{

struct SForceBenchScene
{
    CTreeModel m_cModel;
    std::vector<CForceObject*> m_vForces;
    std::vector<ZizVec3> m_vSamples;

    SForceBenchScene()
    {
        TestSysApp::Get().Reset();
        // Every kind that needs no mesh, with linear attenuation so the distance path runs.
        for (CForceObject::EType eType : {CForceObject::Direction, CForceObject::Magnet, CForceObject::Gnarl,
                                          CForceObject::Twist, CForceObject::Curl, CForceObject::Planar,
                                          CForceObject::Return, CForceObject::Knockout})
        {
            CForceObject* pForce = CObjectManager::NewForceObject(&m_cModel, eType);
            pForce->m_pAttenuationType->SetAsInt(1);
            pForce->SetTranslation(ZizVec3(1.0f, 2.0f, 3.0f));
            pForce->InvokeCalculate();
            pForce->InitForCompute();
            m_vForces.push_back(pForce);
        }
        for (int i = 0; i < 20000; ++i)
            m_vSamples.emplace_back(std::sin(i * 0.1f) * 12.0f, std::cos(i * 0.1f) * 12.0f, i * 0.001f);
    }

    float Run(int nThreads) const
    {
        ZizMatrix3 matFrame;
        matFrame.SetIdentity();
        float fSum = 0.0f;
#pragma omp parallel for num_threads(nThreads) reduction(+ : fSum) schedule(static)
        for (int i = 0; i < static_cast<int>(m_vSamples.size()); ++i)
        {
            for (CForceObject* pForce : m_vForces)
            {
                ZizVec3 vecOut;
                pForce->Compute(false, 2, 0.25f, m_vSamples[i], matFrame, m_vSamples[i], matFrame,
                                ZizVec3(0.0f, 0.0f, 1.0f), ZizVec3(0.0f, 0.0f, 1.0f), vecOut, 0);
                fSum += vecOut.x + vecOut.y + vecOut.z;
            }
        }
        return fSum;
    }
};

SForceBenchScene& Scene()
{
    static SForceBenchScene s_cScene;
    return s_cScene;
}

void BM_ForceEvaluations(benchmark::State& state)
{
    const SForceBenchScene& cScene = Scene();
    const int nThreads = state.range(0) == 0 ? 1 : omp_get_max_threads();
    const float fSerial = cScene.Run(1);

    for (auto _ : state)
        benchmark::DoNotOptimize(cScene.Run(nThreads));
    const float fSum = cScene.Run(nThreads);
    if (std::fabs(fSum - fSerial) > 1e-2f * (1.0f + std::fabs(fSerial)))
        state.SkipWithError("parallel evaluations differ from serial ones");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cScene.m_vSamples.size()) *
                            static_cast<int64_t>(cScene.m_vForces.size()));
    state.SetLabel(nThreads == 1 ? "serial" : "parallel");
}
BENCHMARK(BM_ForceEvaluations)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
