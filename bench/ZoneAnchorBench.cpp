// Child spots per second on a mesh zone with mask tries, one thread and all threads: what every
// child of a zone asks while the generators compute their nodes.
#include "assets/CAssets.h"
#include "generators/root/CZoneNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{

constexpr int c_nSpots = 20000;
constexpr int c_nGrid = 40; // a 40 x 40 grid of quads

struct SZoneBenchScene
{
    CTreeModel m_cModel;
    CGenerator m_cGenerator{&m_cModel, m_cModel.GetNodeTemplate("Zone")};
    CZoneNode m_cZone;

    SZoneBenchScene()
    {
        TestSysApp::Get().Reset();
        CAssets& cAssets = *m_cModel.GetAssets();
        cAssets.MakeNewMesh("terrain", 501);
        SMeshInfo::SLod& sLod = cAssets.GetMesh(501)->m_vLods[0];
        // A rolling terrain: heights and slopes vary, so the height band and the window both reject.
        for (int y = 0; y <= c_nGrid; ++y)
            for (int x = 0; x <= c_nGrid; ++x)
            {
                SMeshAssetVertex v;
                const float fx = static_cast<float>(x) / c_nGrid;
                const float fy = static_cast<float>(y) / c_nGrid;
                v.m_vecPosition = ZizVec3(fx, fy, 0.2f * std::sin(9.0f * fx) * std::cos(7.0f * fy));
                v.m_vecNormal = ZizVec3(-std::cos(9.0f * fx), std::sin(7.0f * fy), 3.0f).Normalized();
                v.m_vecTexCoords = ZizVec2(fx, fy);
                sLod.m_vVertices.push_back(v);
            }
        for (int y = 0; y < c_nGrid; ++y)
            for (int x = 0; x < c_nGrid; ++x)
            {
                const uint32_t a = static_cast<uint32_t>(y * (c_nGrid + 1) + x);
                const uint32_t b = a + 1;
                const uint32_t c = a + c_nGrid + 1;
                const uint32_t d = c + 1;
                sLod.m_vIndices.insert(sLod.m_vIndices.end(), {a, b, d, a, d, c});
            }
        cAssets.MakeNewMask("band", 601);
        CAssets::SMask* pBand = cAssets.GetMask(601);
        pBand->m_fMinElevation = 0.3f;
        pBand->m_fFuzziness = 0.1f;
        cAssets.MakeNewMask("window", 602);
        CAssets::SMask* pWindow = cAssets.GetMask(602);
        pWindow->m_nType = 1;
        pWindow->m_fMaxU = 0.6f;
        pWindow->m_fFuzziness = 0.05f;
        for (int nId : {601, 602})
        {
            m_cGenerator.m_pMasks->AddPropertyGroup();
            for (ZizProperty* pChild :
                 m_cGenerator.m_pMasks->GetPropertiesInGroup(m_cGenerator.m_pMasks->GetNumGroups() - 1))
                pChild->SetAsInt(nId);
        }

        const std::vector<SPropertyRec>& vRecs = m_cZone.GetPropertyRecs();
        for (size_t i = 0; i < vRecs.size(); ++i)
            m_cZone.m_aOffsetProperties[i].SetValue(vRecs[i].m_cDefaultValue);
        ZizVariant cOn, cScale, cId;
        cOn = true;
        cScale = 2.0f;
        cId = 501;
        m_cZone.m_aOffsetProperties[CZoneNode::REC_ADAPT_TO_MASKS].SetValue(cOn);
        m_cZone.m_aOffsetProperties[CZoneNode::REC_ITERATION_SCALE].SetValue(cScale);
        m_cZone.SetAltGeneratorValue(0, cId);
        m_cZone.SetGenerator(&m_cGenerator);
        m_cZone.m_uiFlags.m_bValidPosition = true;
        m_cZone.ComputeMesh();
        m_cGenerator.PrepareForParallelWork();
    }
    ~SZoneBenchScene() { m_cZone.SetGenerator(nullptr); }

    // The placed spots' coordinates summed; the cache is refilled by the first request.
    double Run(int nThreads)
    {
        m_cZone.MaskAssetsChanged();
        std::vector<float> vSums(c_nSpots, 0.0f);
#pragma omp parallel for num_threads(nThreads) schedule(static)
        for (int i = 0; i < c_nSpots; ++i)
        {
            ZizVec3 vecPosition;
            ZizMatrix3 matFrame;
            const float p = static_cast<float>(i) / c_nSpots;
            const float a = std::fmod(0.618034f * static_cast<float>(i), 1.0f);
            if (m_cZone.ComputeWeightedTriangleAnchorPoint(p, a, vecPosition, matFrame, nullptr,
                                                           static_cast<unsigned int>(3 * i), &m_cGenerator))
                vSums[static_cast<size_t>(i)] = vecPosition.x + vecPosition.y + vecPosition.z;
        }
        double dSum = 0.0;
        for (float f : vSums)
            dSum += f;
        return dSum;
    }
};

SZoneBenchScene& Scene()
{
    static SZoneBenchScene s_cScene;
    return s_cScene;
}

void BM_ZoneAnchorSpots(benchmark::State& state)
{
    SZoneBenchScene& cScene = Scene();
    const int nThreads = state.range(0) == 0 ? 1 : omp_get_max_threads();
    const double dSerial = cScene.Run(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(cScene.Run(nThreads));
    // Each spot is computed alone from the shared table, so any thread count gives the same spots.
    if (cScene.Run(nThreads) != dSerial)
        state.SkipWithError("parallel spots differ from serial ones");
    state.SetItemsProcessed(state.iterations() * c_nSpots);
    state.SetLabel(nThreads == 1 ? "serial" : "parallel");
}
BENCHMARK(BM_ZoneAnchorSpots)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
