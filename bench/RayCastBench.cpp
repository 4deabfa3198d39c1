// Ray casts per second against a skin of about 130,000 triangles, one ray at a time and in
// packets of 16.
#include "tests/model/SkinTestMeshes.h"
#include "tests/support/TestSysApp.h"

#include "model/skin/CRayCast.h"

#include <benchmark/benchmark.h>

#include <cfloat>
#include <random>

namespace
{
struct SScene
{
    CSkin m_cSkin;
    CRayCast m_cCast;
    std::vector<ZizVec3> m_vOrigins;
    std::vector<ZizVec3> m_vDirections;

    SScene()
    {
        MakeClosedSphere(m_cSkin, 7, 0.05f, 1); // 131,072 triangles
        TestSysApp::Get().m_bProvideEmbreeDevice = true;
        m_cCast.Start(&m_cSkin, CRayCast::PQ_None, "bench");
        std::mt19937 cRandom(3);
        std::uniform_real_distribution<float> cRange(-1.0f, 1.0f);
        for (int i = 0; i < 4096; ++i)
        {
            const ZizVec3 vecOrigin(cRange(cRandom) * 4, cRange(cRandom) * 4, cRange(cRandom) * 4);
            m_vOrigins.push_back(vecOrigin);
            m_vDirections.push_back(ZizVec3(cRange(cRandom), cRange(cRandom), cRange(cRandom)) * 0.5f - vecOrigin);
        }
    }
};

SScene& Scene()
{
    static SScene s_sScene;
    return s_sScene;
}

void BM_RayCastSingle(benchmark::State& state)
{
    SScene& sScene = Scene();
    size_t uiRay = 0;
    CRayCast::SHit hit{};
    CSkinVertex vertex;
    for (auto _ : state)
    {
        // The same work per ray as the packet form: the hit and its interpolated vertex.
        benchmark::DoNotOptimize(sScene.m_cCast.CastForWeld(sScene.m_vOrigins[uiRay], sScene.m_vDirections[uiRay], hit,
                                                            &vertex, nullptr, FLT_MAX));
        uiRay = (uiRay + 1) % sScene.m_vOrigins.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RayCastSingle);

void BM_RayCastBatch16(benchmark::State& state)
{
    SScene& sScene = Scene();
    std::vector<CSkinVertex> vVertices(16);
    size_t uiFirst = 0;
    for (auto _ : state)
    {
        alignas(64) RTCRayHit16 sRays{};
        int anValid[16];
        for (int i = 0; i < 16; ++i)
        {
            const ZizVec3& o = sScene.m_vOrigins[uiFirst + i];
            const ZizVec3& d = sScene.m_vDirections[uiFirst + i];
            anValid[i] = -1;
            sRays.ray.org_x[i] = o.x;
            sRays.ray.org_y[i] = o.y;
            sRays.ray.org_z[i] = o.z;
            sRays.ray.dir_x[i] = d.x;
            sRays.ray.dir_y[i] = d.y;
            sRays.ray.dir_z[i] = d.z;
            sRays.ray.tfar[i] = FLT_MAX;
            sRays.ray.mask[i] = 0xFFFFFFFFu;
            sRays.ray.id[i] = unsigned(i);
        }
        benchmark::DoNotOptimize(sScene.m_cCast.CastWeldBatch16(anValid, &sRays, &vVertices, nullptr));
        uiFirst = (uiFirst + 16) % sScene.m_vOrigins.size();
    }
    state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_RayCastBatch16);
} // namespace
