#include "bench/BranchBenchPlant.h"
#include "export/geometry/CTreeGeometry.h"
#include "tests/support/TestSysApp.h"

#include <benchmark/benchmark.h>

#include <omp.h>

namespace
{

CBranchTestPlant& ExportPlant()
{
    static CBranchTestPlant* s_pPlant = []
    {
        CBranchTestPlant* pPlant = NewBranchBenchPlant({});
        pPlant->m_pRoot->m_uiFlags.m_bValidPosition = true;
        return pPlant;
    }();
    return *s_pPlant;
}

// Gathers, batches by hierarchy (one batch per limb) and pre-processes the bench plant with mirrored
// coordinates and flipped texture V, at the thread count of the argument.
void BM_TreeGeometryBatchAndPreProcess(benchmark::State& state)
{
    TestSysApp::Get();
    CBranchTestPlant& cPlant = ExportPlant();
    const int nThreads = omp_get_max_threads();
    omp_set_num_threads(static_cast<int>(state.range(0)));
    SExportOptions sOptions;
    sOptions.m_nGroupingHierarchyLevel = 2;
    sOptions.m_bTransformFlipX = true;
    sOptions.m_bTransformFlipV = true;
    size_t nVertices = 0;
    for (auto _ : state)
    {
        CTreeGeometry cGeometry(&cPlant.m_cModel, sOptions);
        cPlant.m_cModel.GatherExportData(cGeometry);
        cGeometry.Batch();
        cGeometry.PreProcessBatchGeometryRecursive(&cGeometry.m_sRootBatch, ZizVec3::kZero);
        nVertices = 0;
        for (const STreeGeometryBatch* pTrunk : cGeometry.m_sRootBatch.m_vChildren)
            for (const STreeGeometryBatch* pLimb : pTrunk->m_vChildren)
                nVertices += pLimb->m_vVertices.size();
        benchmark::DoNotOptimize(cGeometry.m_nPolygonCount);
    }
    omp_set_num_threads(nThreads);
    state.counters["limb_vertices"] = static_cast<double>(nVertices);
}
BENCHMARK(BM_TreeGeometryBatchAndPreProcess)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace
