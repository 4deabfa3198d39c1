#include "model/skin/CRayCast.h"

#include "model/skin/CSkin.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/math/ZizGeometryQueries.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace
{
constexpr unsigned c_uiAttributeCount = 5;

// What one point query carries into the callbacks.
struct SPointQueryData
{
    const CSkin* m_pSkin = nullptr;
    ZizVec3 m_vecClosest;
    unsigned m_uiPrim = RTC_INVALID_GEOMETRY_ID;
    unsigned m_uiGeom = RTC_INVALID_GEOMETRY_ID;
    float m_fDistance = 0.0f;
    float m_fRadius = 0.0f;
    std::vector<uint32_t>* m_pTriangles = nullptr;
    unsigned m_uiCount = 0;
};

ZizVec3 TransformPoint(const float* pMatrix, const ZizVec3& p)
{
    return ZizVec3(pMatrix[0] * p.x + pMatrix[4] * p.y + pMatrix[8] * p.z + pMatrix[12],
                   pMatrix[1] * p.x + pMatrix[5] * p.y + pMatrix[9] * p.z + pMatrix[13],
                   pMatrix[2] * p.x + pMatrix[6] * p.y + pMatrix[10] * p.z + pMatrix[14]);
}

// The triangle's closest point to the query point, or false when the candidate is unusable.
bool CandidateClosestPoint(RTCPointQueryFunctionArguments* pArgs, const ZizVec3& vecPoint, ZizVec3& vecClosest)
{
    const SPointQueryData* pData = static_cast<const SPointQueryData*>(pArgs->userPtr);
    if (pArgs->geomID == RTC_INVALID_GEOMETRY_ID || !pData->m_pSkin)
        return false;
    const CSkin& cSkin = *pData->m_pSkin;
    const uint64_t uiFirst = uint64_t(pArgs->primID) * 3;
    if (uiFirst + 2 >= cSkin.m_uiNumIndices)
        return false;
    const ZizVec3& a = cSkin.m_pVertices[cSkin.m_pIndices[uiFirst]].m_vecPosition;
    const ZizVec3& b = cSkin.m_pVertices[cSkin.m_pIndices[uiFirst + 1]].m_vecPosition;
    const ZizVec3& c = cSkin.m_pVertices[cSkin.m_pIndices[uiFirst + 2]].m_vecPosition;
    vecClosest = ClosestPointOnTriangle(a, b, c, vecPoint);
    return true;
}

float ScaledDistance(RTCPointQueryFunctionArguments* pArgs, const ZizVec3& a, const ZizVec3& b)
{
    // A non-similarity instance transform reports a scale of 0; distances are then taken as they are.
    const float fScale = pArgs->similarityScale > 0.0f ? pArgs->similarityScale : 1.0f;
    return (a - b).Length() / fScale;
}

bool ClosestPointCallback(RTCPointQueryFunctionArguments* pArgs)
{
    SPointQueryData* pData = static_cast<SPointQueryData*>(pArgs->userPtr);
    ZizVec3 vecPoint(pArgs->query->x, pArgs->query->y, pArgs->query->z);
    const unsigned uiLevels = pArgs->context->instStackSize;
    if (uiLevels > 0)
        vecPoint = TransformPoint(pArgs->context->world2inst[uiLevels - 1], vecPoint);
    ZizVec3 vecClosest;
    if (!CandidateClosestPoint(pArgs, vecPoint, vecClosest))
        return false;
    const float fDistance = ScaledDistance(pArgs, vecPoint, vecClosest);
    if (!(fDistance < pArgs->query->radius))
        return false;
    pData->m_vecClosest =
        uiLevels > 0 ? TransformPoint(pArgs->context->inst2world[uiLevels - 1], vecClosest) : vecClosest;
    pData->m_uiPrim = pArgs->primID;
    pData->m_uiGeom = pArgs->geomID;
    pData->m_fDistance = fDistance;
    pArgs->query->radius = fDistance;
    return true;
}

bool AllWithinRadiusCallback(RTCPointQueryFunctionArguments* pArgs)
{
    SPointQueryData* pData = static_cast<SPointQueryData*>(pArgs->userPtr);
    const ZizVec3 vecPoint(pArgs->query->x, pArgs->query->y, pArgs->query->z);
    ZizVec3 vecClosest;
    if (!CandidateClosestPoint(pArgs, vecPoint, vecClosest))
        return false;
    if (pData->m_fRadius > ScaledDistance(pArgs, vecPoint, vecClosest))
    {
        pData->m_pTriangles->push_back(pArgs->primID * 3);
        ++pData->m_uiCount;
        pData->m_uiPrim = pArgs->primID;
        pData->m_uiGeom = pArgs->geomID;
    }
    return false;
}

// Runs the geometry's point-query callback over every triangle within the radius.
void RunPointQuery(RTCScene pScene, const CSkin* pSkin, const ZizVec3& vecPoint, float fRadius, SPointQueryData& sData)
{
    sData.m_pSkin = pSkin;
    RunEmbreePointQuery(pScene, vecPoint, fRadius, &sData);
}


// Ray i of a 16-wide packet as a single ray.
RTCRayHit ExtractRay(const RTCRayHit16& sRays, int i)
{
    RTCRayHit sRay = CRayCast::MakeRay(ZizVec3(sRays.ray.org_x[i], sRays.ray.org_y[i], sRays.ray.org_z[i]),
                             ZizVec3(sRays.ray.dir_x[i], sRays.ray.dir_y[i], sRays.ray.dir_z[i]), sRays.ray.tfar[i]);
    sRay.ray.tnear = sRays.ray.tnear[i];
    sRay.ray.time = sRays.ray.time[i];
    sRay.ray.mask = sRays.ray.mask[i];
    sRay.ray.flags = sRays.ray.flags[i];
    sRay.ray.id = sRays.ray.id[i];
    return sRay;
}

void StoreRay(RTCRayHit16& sRays, int i, const RTCRayHit& sRay)
{
    sRays.ray.tfar[i] = sRay.ray.tfar;
    sRays.hit.Ng_x[i] = sRay.hit.Ng_x;
    sRays.hit.Ng_y[i] = sRay.hit.Ng_y;
    sRays.hit.Ng_z[i] = sRay.hit.Ng_z;
    sRays.hit.u[i] = sRay.hit.u;
    sRays.hit.v[i] = sRay.hit.v;
    sRays.hit.primID[i] = sRay.hit.primID;
    sRays.hit.geomID[i] = sRay.hit.geomID;
    sRays.hit.instID[0][i] = sRay.hit.instID[0];
}

// Casts the valid rays of a packet one by one: the same answers where the wide query fails.
void IntersectOneByOne(RTCScene pScene, const int* pValid, RTCRayHit16& sRays)
{
    RTCIntersectContext sContext;
    rtcInitIntersectContext(&sContext);
    for (int i = 0; i < 16; ++i)
    {
        if (!pValid[i])
            continue;
        RTCRayHit sRay = ExtractRay(sRays, i);
        rtcIntersect1(pScene, &sContext, &sRay);
        StoreRay(sRays, i, sRay);
    }
}

// Casts a packet of 16 rays both ways at a small scene and compares the answers.
bool ProbeBatch16(RTCDevice pDevice)
{
    RTCScene pScene = rtcNewScene(pDevice);
    if (!pScene)
        return false;
    RTCGeometry pGeometry = rtcNewGeometry(pDevice, RTC_GEOMETRY_TYPE_TRIANGLE);
    float* pVertices = static_cast<float*>(
        rtcSetNewGeometryBuffer(pGeometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), 4));
    unsigned* pIndices = static_cast<unsigned*>(
        rtcSetNewGeometryBuffer(pGeometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(unsigned), 2));
    const float afCorners[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    const unsigned auiTriangles[6] = {0, 1, 2, 0, 2, 3};
    std::copy(afCorners, afCorners + 12, pVertices);
    std::copy(auiTriangles, auiTriangles + 6, pIndices);
    rtcCommitGeometry(pGeometry);
    rtcAttachGeometry(pScene, pGeometry);
    rtcReleaseGeometry(pGeometry);
    rtcCommitScene(pScene);

    alignas(64) RTCRayHit16 sWide{};
    alignas(64) int anValid[16];
    for (int i = 0; i < 16; ++i)
    {
        const RTCRayHit sRay =
            CRayCast::MakeRay(ZizVec3(-1.5f + 0.2f * i, 0.3f - 0.05f * i, 2.0f), ZizVec3(0.0f, 0.0f, -1.0f), 100.0f);
        anValid[i] = -1;
        sWide.ray.org_x[i] = sRay.ray.org_x;
        sWide.ray.org_y[i] = sRay.ray.org_y;
        sWide.ray.org_z[i] = sRay.ray.org_z;
        sWide.ray.dir_x[i] = sRay.ray.dir_x;
        sWide.ray.dir_y[i] = sRay.ray.dir_y;
        sWide.ray.dir_z[i] = sRay.ray.dir_z;
        sWide.ray.tnear[i] = 0.0f;
        sWide.ray.tfar[i] = 100.0f;
        sWide.ray.time[i] = 0.0f;
        sWide.ray.mask[i] = 0xFFFFFFFFu;
        sWide.ray.flags[i] = 0;
        sWide.ray.id[i] = i;
        sWide.hit.geomID[i] = RTC_INVALID_GEOMETRY_ID;
        sWide.hit.instID[0][i] = RTC_INVALID_GEOMETRY_ID;
    }
    alignas(64) RTCRayHit16 sSingle = sWide;
    rtcGetDeviceError(pDevice);
    RTCIntersectContext sContext;
    rtcInitIntersectContext(&sContext);
    rtcIntersect16(anValid, pScene, &sContext, &sWide);
    bool bUsable = rtcGetDeviceError(pDevice) == RTC_ERROR_NONE;
    IntersectOneByOne(pScene, anValid, sSingle);
    for (int i = 0; i < 16 && bUsable; ++i)
        bUsable = sWide.hit.geomID[i] == sSingle.hit.geomID[i] &&
                  (sWide.hit.geomID[i] == RTC_INVALID_GEOMETRY_ID ||
                   (sWide.hit.primID[i] == sSingle.hit.primID[i] &&
                    std::fabs(sWide.ray.tfar[i] - sSingle.ray.tfar[i]) <= 1e-5f));
    rtcReleaseScene(pScene);
    return bUsable;
}

// The weld interpolation reads the hit triangle's indices and then three scattered vertex records
// that a fresh hit rarely finds in cache. Asking for every line it will read before the first
// interpolation lets those misses overlap instead of following one another.
void PrefetchIndices(const uint32_t* pIndices, unsigned uiPrim)
{
    const uint32_t* pCorners = pIndices + size_t(uiPrim) * 3;
    __builtin_prefetch(pCorners);
    __builtin_prefetch(pCorners + 2);
}

void PrefetchWeldSources(const CSkinVertex* pVertices, const CSkinVertexExtra* pExtras, const uint32_t* pIndices,
                         unsigned uiPrim)
{
    const uint32_t* pCorners = pIndices + size_t(uiPrim) * 3;
    for (int c = 0; c < 3; ++c)
    {
        const CSkinVertex& vertex = pVertices[pCorners[c]];
        // Normal to texture coordinates, the interpolated span of the record, may cross a line.
        __builtin_prefetch(&vertex.m_vecNormal);
        __builtin_prefetch(&vertex.m_vecTexCoord.y);
        if (pExtras)
            __builtin_prefetch(&pExtras[pCorners[c]].m_vecAux2);
    }
}

bool IndicesInRange(const CSkin& cSkin)
{
    for (uint32_t i = 0; i < cSkin.m_uiNumIndices; ++i)
        if (cSkin.m_pIndices[i] >= cSkin.m_uiNumVertices)
            return false;
    return true;
}
} // namespace

bool CRayCast::IsBatch16Usable(RTCDevice pDevice)
{
    static std::once_flag s_cOnce;
    static bool s_bUsable = false;
    std::call_once(s_cOnce,
                   [pDevice]
                   {
                       s_bUsable = pDevice && ProbeBatch16(pDevice);
                       if (!s_bUsable)
                           ZizPrintToConsole(
                               "<warning>16-wide ray queries are not usable here; casting single rays instead.\n");
                   });
    return s_bUsable;
}

CRayCast::~CRayCast()
{
    End();
}

bool CRayCast::MatchesSkin(const CSkin* pSkin) const
{
    if (pSkin != m_pSkin)
        return false;
    if (!pSkin)
        return true;
    return pSkin->m_pVertices == m_pSeenVertices && pSkin->m_pIndices == m_pSeenIndices &&
           pSkin->m_uiNumVertices == m_uiSeenVertices && pSkin->m_uiNumIndices == m_uiSeenIndices;
}

void CRayCast::RememberSkin(const CSkin* pSkin)
{
    m_pSeenVertices = pSkin ? pSkin->m_pVertices : nullptr;
    m_pSeenExtras = pSkin ? pSkin->m_pVertexExtras : nullptr;
    m_pSeenIndices = pSkin ? pSkin->m_pIndices : nullptr;
    m_uiSeenVertices = pSkin ? pSkin->m_uiNumVertices : 0;
    m_uiSeenIndices = pSkin ? pSkin->m_uiNumIndices : 0;
}

bool CRayCast::Start(CSkin* pSkin, EPointQuery eQuery, std::string)
{
    if (m_bStarted && m_eQuery == eQuery && MatchesSkin(pSkin))
        return true;
    End();
    bool bStarted = false;
#pragma omp critical(raycast)
    {
        if (!m_bStarted)
        {
            RTCDevice pDevice = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetEmbreeDevice() : nullptr;
            if (!pDevice)
                ZizPrintToConsole("<error>No ray-tracing device is available; the ray cast was not started.\n");
            else
            {
                m_bWide16 = IsBatch16Usable(pDevice);
                m_pScene = rtcNewScene(pDevice);
                if (m_pScene)
                {
                    rtcSetSceneBuildQuality(m_pScene, RTC_BUILD_QUALITY_MEDIUM);
                    rtcSetSceneFlags(m_pScene, RTC_SCENE_FLAG_NONE);
                    m_pSkin = pSkin;
                    Update(pSkin, eQuery);
                    m_bStarted = 1;
                }
                else
                    ZizPrintToConsole("<error>The ray-tracing device could not create a scene.\n");
            }
        }
        bStarted = m_bStarted;
    }
    return bStarted;
}

void CRayCast::Update(CSkin* pSkin, EPointQuery eQuery)
{
    m_eQuery = eQuery;
    RememberSkin(pSkin);
    if (m_pScene && m_bHasGeometry)
    {
        // Redefining a built scene: the old geometry goes before the new one is attached.
        rtcDetachGeometry(m_pScene, 0);
        rtcCommitScene(m_pScene);
    }
    m_bHasGeometry = 0;
    if (!m_pScene || !pSkin || pSkin->m_uiNumIndices < 3 || !pSkin->m_pVertices)
        return;
    if (!IndicesInRange(*pSkin))
    {
        ZizPrintToConsole("<error>A skin refers to vertices it does not have; it cannot be ray cast.\n");
        return;
    }
    // rtcGetSceneDevice hands out a reference of its own.
    RTCDevice pDevice = rtcGetSceneDevice(m_pScene);
    m_pGeometry = rtcNewGeometry(pDevice, RTC_GEOMETRY_TYPE_TRIANGLE);
    rtcReleaseDevice(pDevice);
    const size_t uiVertexStride = sizeof(CSkinVertex);
    const size_t uiCount = pSkin->m_uiNumVertices;
    rtcSetSharedGeometryBuffer(m_pGeometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, pSkin->m_pVertices,
                               offsetof(CSkinVertex, m_vecPosition), uiVertexStride, uiCount);
    rtcSetSharedGeometryBuffer(m_pGeometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, pSkin->m_pIndices, 0,
                               3 * sizeof(uint32_t), pSkin->m_uiNumIndices / 3);
    rtcSetGeometryVertexAttributeCount(m_pGeometry, c_uiAttributeCount);
    const struct
    {
        RTCFormat m_eFormat;
        size_t m_uiOffset;
    } asAttributes[4] = {{RTC_FORMAT_FLOAT3, offsetof(CSkinVertex, m_vecNormal)},
                         {RTC_FORMAT_FLOAT3, offsetof(CSkinVertex, m_vecBinormal)},
                         {RTC_FORMAT_FLOAT3, offsetof(CSkinVertex, m_vecTangent)},
                         {RTC_FORMAT_FLOAT2, offsetof(CSkinVertex, m_vecTexCoord)}};
    for (unsigned uiSlot = 0; uiSlot < 4; ++uiSlot)
        rtcSetSharedGeometryBuffer(m_pGeometry, RTC_BUFFER_TYPE_VERTEX_ATTRIBUTE, uiSlot,
                                   asAttributes[uiSlot].m_eFormat, pSkin->m_pVertices, asAttributes[uiSlot].m_uiOffset,
                                   uiVertexStride, uiCount);
    rtcSetSharedGeometryBuffer(m_pGeometry, RTC_BUFFER_TYPE_VERTEX_ATTRIBUTE, 4, RTC_FORMAT_FLOAT2,
                               pSkin->m_pVertexExtras, offsetof(CSkinVertexExtra, m_vecAux2), sizeof(CSkinVertexExtra),
                               uiCount);
    if (eQuery == PQ_ClosestPoint)
        rtcSetGeometryPointQueryFunction(m_pGeometry, ClosestPointCallback);
    else if (eQuery == PQ_AllWithinRadius)
        rtcSetGeometryPointQueryFunction(m_pGeometry, AllWithinRadiusCallback);
    rtcCommitGeometry(m_pGeometry);
    rtcAttachGeometryByID(m_pScene, m_pGeometry, 0);
    rtcCommitScene(m_pScene);
    rtcReleaseGeometry(m_pGeometry);
    m_pGeometry = nullptr;
    m_bHasGeometry = 1;
}

void CRayCast::Release()
{
    if (m_pGeometry)
        rtcReleaseGeometry(m_pGeometry);
    if (m_pScene)
        rtcReleaseScene(m_pScene);
    m_pGeometry = nullptr;
    m_pScene = nullptr;
    m_pSkin = nullptr;
    m_bStarted = 0;
    m_bHasGeometry = 0;
    m_bWide16 = 0;
    RememberSkin(nullptr);
}

void CRayCast::End()
{
    if (!m_bStarted)
        return;
#pragma omp critical(raycast)
    {
        if (m_bStarted)
            Release();
    }
}

bool CRayCast::Cast(const ZizVec3& vecOrigin, const ZizVec3& vecDirection, SHit& hit, float fMaxDistance) const
{
    if (!m_bStarted || !m_bHasGeometry || !(fMaxDistance >= 0.0f))
        return false;
    RTCIntersectContext sContext;
    rtcInitIntersectContext(&sContext);
    RTCRayHit sRay = MakeRay(vecOrigin, vecDirection, fMaxDistance);
    rtcIntersect1(m_pScene, &sContext, &sRay);
    if (sRay.hit.geomID == RTC_INVALID_GEOMETRY_ID)
        return false;
    hit.m_vecPosition = vecOrigin + vecDirection * sRay.ray.tfar;
    hit.m_vecNormal = ZizVec3(sRay.hit.Ng_x, sRay.hit.Ng_y, sRay.hit.Ng_z);
    hit.m_uiIndex = sRay.hit.primID * 3;
    hit.m_fU = sRay.hit.u;
    hit.m_fV = sRay.hit.v;
    return true;
}

void CRayCast::InterpolateWeld(RTCGeometry pGeometry, unsigned uiPrim, float fU, float fV, CSkinVertex* pVertex,
                               CSkinVertexExtra* pExtra) const
{
    rtcInterpolate0(pGeometry, uiPrim, fU, fV, RTC_BUFFER_TYPE_VERTEX_ATTRIBUTE, 0, pVertex->m_vecNormal.Data(), 3);
    rtcInterpolate0(pGeometry, uiPrim, fU, fV, RTC_BUFFER_TYPE_VERTEX_ATTRIBUTE, 1, pVertex->m_vecBinormal.Data(), 3);
    rtcInterpolate0(pGeometry, uiPrim, fU, fV, RTC_BUFFER_TYPE_VERTEX_ATTRIBUTE, 2, pVertex->m_vecTangent.Data(), 3);
    rtcInterpolate0(pGeometry, uiPrim, fU, fV, RTC_BUFFER_TYPE_VERTEX_ATTRIBUTE, 3, pVertex->m_vecTexCoord.Data(), 2);
    if (pExtra)
        rtcInterpolate0(pGeometry, uiPrim, fU, fV, RTC_BUFFER_TYPE_VERTEX_ATTRIBUTE, 4, pExtra->m_vecAux2.Data(), 2);
}

bool CRayCast::CastForWeld(const ZizVec3& vecOrigin, const ZizVec3& vecDirection, SHit& hit, CSkinVertex* pVertex,
                           CSkinVertexExtra* pExtra, float fMaxDistance) const
{
    if (!Cast(vecOrigin, vecDirection, hit, fMaxDistance))
        return false;
    if (pVertex)
    {
        PrefetchWeldSources(m_pSeenVertices, pExtra ? m_pSeenExtras : nullptr, m_pSeenIndices, hit.m_uiIndex / 3);
        pVertex->m_vecPosition = hit.m_vecPosition;
        InterpolateWeld(rtcGetGeometry(m_pScene, 0), hit.m_uiIndex / 3, hit.m_fU, hit.m_fV, pVertex, pExtra);
    }
    return true;
}

bool CRayCast::CastWeldBatch16(int* pValid, RTCRayHit16* pRays, std::vector<CSkinVertex>* pVertices,
                               std::vector<CSkinVertexExtra>* pExtras) const
{
    if (!m_bStarted || !m_bHasGeometry || !pValid || !pRays)
        return false;
    for (int i = 0; i < 16; ++i)
        if (pValid[i])
            pRays->hit.geomID[i] = RTC_INVALID_GEOMETRY_ID;
    if (m_bWide16 && reinterpret_cast<uintptr_t>(pRays) % 64 == 0)
    {
        // The wide query needs its valid mask on a 64-byte boundary, which callers need not provide.
        alignas(64) int anValid[16];
        std::copy(pValid, pValid + 16, anValid);
        RTCIntersectContext sContext;
        rtcInitIntersectContext(&sContext);
        rtcIntersect16(anValid, m_pScene, &sContext, pRays);
    }
    else
        IntersectOneByOne(m_pScene, pValid, *pRays);

    if (pVertices)
    {
        // All sixteen hits' sources are requested before any is read, so their misses overlap.
        const CSkinVertexExtra* pExtraSource = pExtras ? m_pSeenExtras : nullptr;
        for (int i = 0; i < 16; ++i)
            if (pValid[i] && pRays->hit.geomID[i] != RTC_INVALID_GEOMETRY_ID)
                PrefetchIndices(m_pSeenIndices, pRays->hit.primID[i]);
        for (int i = 0; i < 16; ++i)
            if (pValid[i] && pRays->hit.geomID[i] != RTC_INVALID_GEOMETRY_ID)
                PrefetchWeldSources(m_pSeenVertices, pExtraSource, m_pSeenIndices, pRays->hit.primID[i]);
    }
    bool bAllHit = true;
    RTCGeometry pGeometry = rtcGetGeometry(m_pScene, 0);
    for (int i = 0; i < 16; ++i)
    {
        if (!pValid[i])
            continue;
        if (pRays->hit.geomID[i] == RTC_INVALID_GEOMETRY_ID)
        {
            bAllHit = false;
            continue;
        }
        const unsigned uiId = pRays->ray.id[i];
        if (!pVertices || uiId >= pVertices->size())
            continue;
        CSkinVertex& vertex = (*pVertices)[uiId];
        const float fT = pRays->ray.tfar[i];
        vertex.m_vecPosition =
            ZizVec3(pRays->ray.org_x[i] + pRays->ray.dir_x[i] * fT, pRays->ray.org_y[i] + pRays->ray.dir_y[i] * fT,
                    pRays->ray.org_z[i] + pRays->ray.dir_z[i] * fT);
        CSkinVertexExtra* pExtra = pExtras && uiId < pExtras->size() ? &(*pExtras)[uiId] : nullptr;
        InterpolateWeld(pGeometry, pRays->hit.primID[i], pRays->hit.u[i], pRays->hit.v[i], &vertex, pExtra);
    }
    return bAllHit;
}

bool CRayCast::ClosestPoint(const ZizVec3& vecPoint, ZizVec3& vecClosest, int& nIndex, float fRadius) const
{
    if (!m_bStarted || !m_bHasGeometry || m_eQuery != PQ_ClosestPoint)
        return false;
    SPointQueryData sData;
    RunPointQuery(m_pScene, m_pSkin, vecPoint, fRadius, sData);
    if (sData.m_uiPrim == RTC_INVALID_GEOMETRY_ID || sData.m_uiGeom == RTC_INVALID_GEOMETRY_ID)
        return false;
    vecClosest = sData.m_vecClosest;
    nIndex = static_cast<int>(sData.m_uiPrim * 3);
    return true;
}

bool CRayCast::GetAllTrianglesWithinRadiusOfPoint(const ZizVec3& vecPoint, float fRadius,
                                                  std::vector<uint32_t>& vTriangles) const
{
    if (!m_bStarted)
        return false;
    if (!m_bHasGeometry || m_eQuery != PQ_AllWithinRadius)
        return true;
    SPointQueryData sData;
    sData.m_fRadius = fRadius;
    sData.m_pTriangles = &vTriangles;
    RunPointQuery(m_pScene, m_pSkin, vecPoint, fRadius, sData);
    return true;
}

RTCRayHit CRayCast::MakeRay(const ZizVec3& vecOrigin, const ZizVec3& vecDirection, float fMaxDistance)
{
    RTCRayHit sRay{};
    sRay.ray.org_x = vecOrigin.x;
    sRay.ray.org_y = vecOrigin.y;
    sRay.ray.org_z = vecOrigin.z;
    sRay.ray.dir_x = vecDirection.x;
    sRay.ray.dir_y = vecDirection.y;
    sRay.ray.dir_z = vecDirection.z;
    sRay.ray.tnear = 0.0f;
    sRay.ray.tfar = fMaxDistance;
    sRay.ray.time = 0.0f;
    sRay.ray.mask = 0xFFFFFFFFu;
    sRay.ray.flags = 0;
    sRay.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    sRay.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
    return sRay;
}

void RunEmbreePointQuery(RTCScene pScene, const ZizVec3& vecPoint, float fRadius, void* pUserData)
{
    RTCPointQuery sQuery;
    sQuery.x = vecPoint.x;
    sQuery.y = vecPoint.y;
    sQuery.z = vecPoint.z;
    sQuery.time = 0.0f;
    sQuery.radius = fRadius;
    RTCPointQueryContext sContext;
    rtcInitPointQueryContext(&sContext);
    rtcPointQuery(pScene, &sQuery, &sContext, nullptr, pUserData);
}
