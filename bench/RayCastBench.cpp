// Ray casts per second against a skin of about 130,000 triangles, one ray at a time and in
// packets of 16, each beside a bare Embree query on an identical scene as its baseline.
#include "tests/model/SkinTestMeshes.h"
#include "tests/support/TestSysApp.h"

#include "model/skin/CRayCast.h"
#include "model/skin/CSkin.h"

#include <benchmark/benchmark.h>

#include <cfloat>
#include <random>

namespace
{
struct SScene
{
    CSkin m_cSkin;
    CRayCast m_cCast;
    // A scene built like the caster's own (shared skin arrays, medium quality, no flags) for the
    // bare Embree baselines.
    RTCScene m_pRawScene = nullptr;
    std::vector<ZizVec3> m_vOrigins;
    std::vector<ZizVec3> m_vDirections;

    SScene()
    {
        MakeClosedSphere(m_cSkin, 7, 0.05f, 1); // 131,072 triangles
        TestSysApp::Get().m_bProvideEmbreeDevice = true;
        m_cCast.Start(&m_cSkin, CRayCast::PQ_None, "bench");
        m_pRawScene = MakeRawScene(TestSysApp::Get().GetEmbreeDevice(), m_cSkin);
        std::mt19937 cRandom(3);
        std::uniform_real_distribution<float> cRange(-1.0f, 1.0f);
        for (int i = 0; i < 4096; ++i)
        {
            const ZizVec3 vecOrigin(cRange(cRandom) * 4, cRange(cRandom) * 4, cRange(cRandom) * 4);
            m_vOrigins.push_back(vecOrigin);
            m_vDirections.push_back(ZizVec3(cRange(cRandom), cRange(cRandom), cRange(cRandom)) * 0.5f - vecOrigin);
        }
    }

    static RTCScene MakeRawScene(RTCDevice pDevice, const CSkin& cSkin)
    {
        RTCScene pScene = rtcNewScene(pDevice);
        rtcSetSceneBuildQuality(pScene, RTC_BUILD_QUALITY_MEDIUM);
        rtcSetSceneFlags(pScene, RTC_SCENE_FLAG_NONE);
        RTCGeometry pGeometry = rtcNewGeometry(pDevice, RTC_GEOMETRY_TYPE_TRIANGLE);
        rtcSetSharedGeometryBuffer(pGeometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, cSkin.m_pVertices,
                                   offsetof(CSkinVertex, m_vecPosition), sizeof(CSkinVertex), cSkin.m_uiNumVertices);
        rtcSetSharedGeometryBuffer(pGeometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, cSkin.m_pIndices, 0,
                                   3 * sizeof(uint32_t), cSkin.m_uiNumIndices / 3);
        rtcSetGeometryVertexAttributeCount(pGeometry, 1);
        rtcSetSharedGeometryBuffer(pGeometry, RTC_BUFFER_TYPE_VERTEX_ATTRIBUTE, 0, RTC_FORMAT_FLOAT3, cSkin.m_pVertices,
                                   offsetof(CSkinVertex, m_vecNormal), sizeof(CSkinVertex), cSkin.m_uiNumVertices);
        rtcCommitGeometry(pGeometry);
        rtcAttachGeometryByID(pScene, pGeometry, 0);
        rtcReleaseGeometry(pGeometry);
        rtcCommitScene(pScene);
        return pScene;
    }

    // Rays uiFirst to uiFirst + 15 as a packet, all valid, each ray's id its place in the packet.
    void FillPacket(size_t uiFirst, int* pValid, RTCRayHit16& sRays) const
    {
        for (int i = 0; i < 16; ++i)
        {
            const ZizVec3& o = m_vOrigins[uiFirst + i];
            const ZizVec3& d = m_vDirections[uiFirst + i];
            pValid[i] = -1;
            sRays.ray.org_x[i] = o.x;
            sRays.ray.org_y[i] = o.y;
            sRays.ray.org_z[i] = o.z;
            sRays.ray.dir_x[i] = d.x;
            sRays.ray.dir_y[i] = d.y;
            sRays.ray.dir_z[i] = d.z;
            sRays.ray.tfar[i] = FLT_MAX;
            sRays.ray.mask[i] = 0xFFFFFFFFu;
            sRays.ray.id[i] = unsigned(i);
            sRays.hit.geomID[i] = RTC_INVALID_GEOMETRY_ID;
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

RTCRayHit RawIntersect1(const SScene& sScene, size_t uiRay)
{
    const ZizVec3& o = sScene.m_vOrigins[uiRay];
    const ZizVec3& d = sScene.m_vDirections[uiRay];
    RTCRayHit sRay{};
    sRay.ray.org_x = o.x;
    sRay.ray.org_y = o.y;
    sRay.ray.org_z = o.z;
    sRay.ray.dir_x = d.x;
    sRay.ray.dir_y = d.y;
    sRay.ray.dir_z = d.z;
    sRay.ray.tfar = FLT_MAX;
    sRay.ray.mask = 0xFFFFFFFFu;
    sRay.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    RTCIntersectContext sContext;
    rtcInitIntersectContext(&sContext);
    rtcIntersect1(sScene.m_pRawScene, &sContext, &sRay);
    return sRay;
}

void BM_RayCastRawEmbreeSingle(benchmark::State& state)
{
    SScene& sScene = Scene();
    size_t uiRay = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(RawIntersect1(sScene, uiRay).hit.geomID);
        uiRay = (uiRay + 1) % sScene.m_vOrigins.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RayCastRawEmbreeSingle);

// The bare query plus one interpolation at the hit: the least any weld pays, since reading the hit
// triangle's indices and then its vertex records are two cache misses in a row on a large skin.
void BM_RayCastRawEmbreeSingleInterpolated(benchmark::State& state)
{
    SScene& sScene = Scene();
    RTCGeometry pGeometry = rtcGetGeometry(sScene.m_pRawScene, 0);
    size_t uiRay = 0;
    ZizVec3 vecNormal;
    for (auto _ : state)
    {
        const RTCRayHit sRay = RawIntersect1(sScene, uiRay);
        if (sRay.hit.geomID != RTC_INVALID_GEOMETRY_ID)
            rtcInterpolate0(pGeometry, sRay.hit.primID, sRay.hit.u, sRay.hit.v, RTC_BUFFER_TYPE_VERTEX_ATTRIBUTE, 0,
                            vecNormal.Data(), 3);
        benchmark::DoNotOptimize(vecNormal);
        uiRay = (uiRay + 1) % sScene.m_vOrigins.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RayCastRawEmbreeSingleInterpolated);

void BM_RayCastBatch16(benchmark::State& state)
{
    SScene& sScene = Scene();
    std::vector<CSkinVertex> vVertices(16);
    size_t uiFirst = 0;
    for (auto _ : state)
    {
        alignas(64) RTCRayHit16 sRays{};
        int anValid[16];
        sScene.FillPacket(uiFirst, anValid, sRays);
        benchmark::DoNotOptimize(sScene.m_cCast.CastWeldBatch16(anValid, &sRays, &vVertices, nullptr));
        uiFirst = (uiFirst + 16) % sScene.m_vOrigins.size();
    }
    state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_RayCastBatch16);

void BM_RayCastRawEmbreeBatch16(benchmark::State& state)
{
    SScene& sScene = Scene();
    size_t uiFirst = 0;
    for (auto _ : state)
    {
        alignas(64) RTCRayHit16 sRays{};
        alignas(64) int anValid[16];
        sScene.FillPacket(uiFirst, anValid, sRays);
        RTCIntersectContext sContext;
        rtcInitIntersectContext(&sContext);
        rtcIntersect16(anValid, sScene.m_pRawScene, &sContext, &sRays);
        benchmark::DoNotOptimize(sRays.hit.geomID[0]);
        uiFirst = (uiFirst + 16) % sScene.m_vOrigins.size();
    }
    state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_RayCastRawEmbreeBatch16);
} // namespace
