#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/CTreeGeometryExporter.h"
#include "tests/support/TestSysApp.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace
{

// One batch of a grid of n x n quads with full vertex records, under an empty root.
void MakeGrid(CTreeGeometry& g, int n)
{
    auto* pBatch = new STreeGeometryBatch;
    pBatch->m_strName = "Grid";
    pBatch->m_nIndex = 1;
    g.m_sRootBatch.m_vChildren.push_back(pBatch);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
        {
            SExportVertex v;
            v.m_vecOffset = ZizVec3(0.001f * static_cast<float>(i), 0.0f, 0.001f * static_cast<float>(j));
            v.m_vecNormal = ZizVec3(0.1f, -1.0f, 0.2f);
            v.m_vecTexCoords = ZizVec2(static_cast<float>(i) / static_cast<float>(n), static_cast<float>(j) / 7.0f);
            v.m_vecColor = ZizVec4(0.3f, 0.6f, 0.9f, 1.0f);
            pBatch->m_vPoints.push_back(static_cast<unsigned>(pBatch->m_vVertices.size()));
            pBatch->m_vVertices.push_back(v);
            pBatch->m_cExtents.ExpandAround(v.GetPosition());
        }
    const unsigned r = static_cast<unsigned>(n + 1);
    for (unsigned j = 0; j < static_cast<unsigned>(n); ++j)
        for (unsigned i = 0; i < static_cast<unsigned>(n); ++i)
        {
            STreeGeometryBatch::SPolygon s;
            const unsigned a[4] = {j * r + i, j * r + i + 1, (j + 1) * r + i + 1, (j + 1) * r + i};
            for (int k = 0; k < 4; ++k)
                s.m_auiPoints[k] = s.m_auiVertices[k] = a[k];
            pBatch->m_mapPolygons[1].push_back(s);
        }
    g.m_mapMaterials[1].m_strName = "Bark";
    g.m_mapMaterialsByName["Bark"] = &g.m_mapMaterials[1];
    g.m_sRootBatch.m_cExtentsWithChildren = pBatch->m_cExtents;
    g.RecomputeBatchCount();
}

// Writes a 200 x 200 quad grid (40401 vertices) through the mesh exporter of the extension.
void BM_ExportTextGrid(benchmark::State& state, const char* szExtension, bool bGame)
{
    TestSysApp::Get();
    QTemporaryDir cDir;
    const std::string strPath = cDir.path().toStdString() + "/grid." + szExtension;
    CTreeGeometryExporter* pExporter = bGame ? CTreeGeometryExporter::GetGameExporterForFilename(strPath)
                                             : CTreeGeometryExporter::GetExporterForFilename(strPath);
    for (auto _ : state)
    {
        state.PauseTiming();
        CTreeGeometry cGeometry;
        cGeometry.m_sOptions.m_nGroupingLod = SExportOptions::LOD_ALL;
        MakeGrid(cGeometry, 200);
        state.ResumeTiming();
        benchmark::DoNotOptimize(pExporter->Export(&cGeometry, strPath));
    }
}

BENCHMARK_CAPTURE(BM_ExportTextGrid, obj_mesh, "obj", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportTextGrid, raw_mesh, "xml", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportTextGrid, raw_game, "xml", true)->Unit(benchmark::kMillisecond);

} // namespace
