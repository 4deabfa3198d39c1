// Obstruction queries per second, one thread and all threads: each item is one spine segment
// bent past a wall and a ball, the call a growing node makes per segment once it meets a mesh.
#include "model/generation/CObjectManager.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "tests/scene/forces/ForceMeshes.h"
#include "tests/support/TestSysApp.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <vector>

namespace
{

struct SObstructionBenchScene
{
    CTreeModel m_cModel;
    CForceObject* m_pWall = nullptr;
    CForceObject* m_pBall = nullptr;
    std::vector<ZizVec3> m_vStarts;
    // Segments per node: a node builds its super-scene once and obstructs all its segments.
    static constexpr int c_nSegmentsPerNode = 32;

    SObstructionBenchScene()
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_bProvideEmbreeDevice = true;
        m_pWall = CObjectManager::NewForceObject(&m_cModel, CForceObject::Geometry);
        ForceMeshes::UseBox(m_cModel, *m_pWall, ZizVec3(5, -50, -50), ZizVec3(6, 50, 50));
        m_pBall = CObjectManager::NewForceObject(&m_cModel, CForceObject::Geometry);
        const int nBall =
            ForceMeshes::AddMeshAsset(m_cModel, "Ball", [](SMeshInfo& m) { ForceMeshes::FillSphere(m, 2.0f); });
        ForceMeshes::UseMeshAsset(m_cModel, *m_pBall, nBall);
        m_pBall->SetTranslation(ZizVec3(2, 0, 4));
        m_pBall->InitForCompute();
        m_pWall->InitForCompute();
        for (int i = 0; i < 256; ++i)
            m_vStarts.emplace_back(-2.0f + std::fmod(i * 0.37f, 6.0f), std::sin(float(i)) * 3.0f,
                                   4.0f + std::cos(i * 0.7f) * 3.0f);
    }

    // The sum of the result codes, bit-identical whatever the thread count.
    int Run(int nThreads) const
    {
        int nSum = 0;
#pragma omp parallel for num_threads(nThreads) reduction(+ : nSum) schedule(static)
        for (int i = 0; i < static_cast<int>(m_vStarts.size()); ++i)
        {
            CForceObject::SObstruct sRecord;
            sRecord.m_vForces = {m_pWall, m_pBall};
            sRecord.m_fReachFactor = 1.0f;
            sRecord.m_fFollowStrength = 0.3f;
            sRecord.BuildSuperScene();
            sRecord.Init(i, i + 44);
            ZizVec3 p = m_vStarts[static_cast<size_t>(i)];
            ZizVec3 d = ZizVec3(1, 0, 1).Normalized();
            for (int s = 0; s < c_nSegmentsPerNode; ++s)
            {
                bool bHandled = false, bTooBent = false;
                const ZizVec3 vecRef = d;
                nSum += m_pWall->MaCollideObstruct(vecRef, p, d, 0.25f, 0.1f, 0.1f, 0.0f, &sRecord, bHandled, bTooBent,
                                                   nullptr);
                p = p + d * 0.25f;
            }
            sRecord.EndSuperScene();
        }
        return nSum;
    }
};

SObstructionBenchScene& Scene()
{
    static SObstructionBenchScene s_cScene;
    return s_cScene;
}

void BM_ObstructionQueries(benchmark::State& state)
{
    const SObstructionBenchScene& cScene = Scene();
    const int nThreads = state.range(0) == 0 ? 1 : omp_get_max_threads();
    const int nSerial = cScene.Run(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(cScene.Run(nThreads));
    if (cScene.Run(nThreads) != nSerial)
        state.SkipWithError("parallel obstruction differs from serial");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cScene.m_vStarts.size()) *
                            SObstructionBenchScene::c_nSegmentsPerNode);
    state.SetLabel(nThreads == 1 ? "serial" : "parallel");
}
BENCHMARK(BM_ObstructionQueries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
