// The ray-query scenes of a geometry force and the queries that go to them: one ray, the closest
// point and the inside test. Queries only read the scenes, so workers run them without a lock.
#include "scene/forces/CForceObject.h"

#include "assets/SMeshInfo.h"
#include "model/skin/CRayCast.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/math/ZizGeometryQueries.h"

#include <cfloat>
#include <cmath>

namespace
{

// The result record of a closest-point query.
struct SClosest
{
    ZizVec3 m_vecPoint;
    float m_fDistance = 0.0f;
    unsigned m_uiPrim = 0xFFFFFFFFu;
    unsigned m_uiGeom = 0xFFFFFFFFu;
    const CForceObject* m_pForce = nullptr;
    bool m_bWantNormal = false;
    ZizVec3 m_vecNormal;
};

ZizVec3 Through(const float* m, const ZizVec3& v)
{
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
}

bool closestPointFunc(RTCPointQueryFunctionArguments* pArgs)
{
    auto* pResult = static_cast<SClosest*>(pArgs->userPtr);
    const CForceObject* pForce = pResult->m_pForce;
    if (pArgs->geomID != pForce->m_uiMeshGeometryId || !pForce->m_pMeshInfo)
        return false;
    const SMeshInfo::SLod& sLod = pForce->m_pMeshInfo->m_vLods[0];
    const size_t uiFirst = size_t(pArgs->primID) * 3;
    if (uiFirst + 2 >= sLod.m_vIndices.size())
        return false;
    ZizVec3 a = sLod.m_vVertices[sLod.m_vIndices[uiFirst]].m_vecPosition;
    ZizVec3 b = sLod.m_vVertices[sLod.m_vIndices[uiFirst + 1]].m_vecPosition;
    ZizVec3 c = sLod.m_vVertices[sLod.m_vIndices[uiFirst + 2]].m_vecPosition;
    const ZizVec3 q(pArgs->query->x, pArgs->query->y, pArgs->query->z);
    const unsigned uiLevels = pArgs->context->instStackSize;
    const float* pWorldToInstance = uiLevels ? pArgs->context->world2inst[uiLevels - 1] : nullptr;
    const float* pInstanceToWorld = uiLevels ? pArgs->context->inst2world[uiLevels - 1] : nullptr;
    if (pForce->m_bUniformScale && !pResult->m_bWantNormal && pWorldToInstance)
    {
        const ZizVec3 qLocal = Through(pWorldToInstance, q);
        const ZizVec3 cLocal = ClosestPointOnTriangle(a, b, c, qLocal);
        const float d = (qLocal - cLocal).Length() / pArgs->similarityScale;
        if (!(d < pArgs->query->radius))
            return false;
        pResult->m_vecPoint = Through(pInstanceToWorld, cLocal);
        pResult->m_fDistance = d;
        pResult->m_uiPrim = pArgs->primID;
        pResult->m_uiGeom = pArgs->geomID;
        pArgs->query->radius = d;
        return true;
    }
    if (pInstanceToWorld)
    {
        a = Through(pInstanceToWorld, a);
        b = Through(pInstanceToWorld, b);
        c = Through(pInstanceToWorld, c);
    }
    const ZizVec3 cp = ClosestPointOnTriangle(a, b, c, q);
    const float d = (q - cp).Length();
    if (!(d < pArgs->query->radius))
        return false;
    pResult->m_vecPoint = cp;
    pResult->m_fDistance = d;
    pResult->m_uiPrim = pArgs->primID;
    pResult->m_uiGeom = pArgs->geomID;
    if (pResult->m_bWantNormal)
        pResult->m_vecNormal = (b - a).Cross(c - a).Normalized();
    pArgs->query->radius = d;
    return true;
}

} // namespace

void CForceObject::MaDestroyEmbreeScene()
{
    if (m_pMeshInstance)
        rtcReleaseGeometry(m_pMeshInstance);
    if (m_pMeshScene)
        rtcReleaseScene(m_pMeshScene);
    if (m_pRayScene)
        rtcReleaseScene(m_pRayScene);
    m_pMeshInstance = nullptr;
    m_pMeshScene = m_pRayScene = nullptr;
    m_pMeshInfo = nullptr;
    m_uiMeshGeometryId = 0xFFFFFFFFu;
    m_bRebuildRayScene = true;
}

bool CForceObject::MaInitMeshScene(SMeshInfo* pMesh)
{
    MaDestroyEmbreeScene();
    RTCDevice pDevice = ZizSysApp::m_pZizSysApp->GetEmbreeDevice();
    if (!pMesh || !pDevice || pMesh->m_vLods[0].m_vIndices.size() < 3 || pMesh->m_vLods[0].m_vVertices.empty())
        return false;
    SMeshInfo::SLod& sLod = pMesh->m_vLods[0];
    m_pMeshInfo = pMesh;
    m_pMeshScene = rtcNewScene(pDevice);
    rtcSetSceneBuildQuality(m_pMeshScene, RTC_BUILD_QUALITY_HIGH);
    rtcSetSceneFlags(m_pMeshScene, RTC_SCENE_FLAG_DYNAMIC | RTC_SCENE_FLAG_ROBUST);
    RTCGeometry pTriangles = rtcNewGeometry(pDevice, RTC_GEOMETRY_TYPE_TRIANGLE);
    // The asset's arrays are shared, not copied: the asset outlives the scene, which is released
    // whenever the mesh choice or the asset list changes.
    rtcSetSharedGeometryBuffer(pTriangles, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, sLod.m_vVertices.data(),
                               offsetof(SMeshAssetVertex, m_vecPosition), sizeof(SMeshAssetVertex),
                               sLod.m_vVertices.size());
    rtcSetSharedGeometryBuffer(pTriangles, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, sLod.m_vIndices.data(), 0,
                               3 * sizeof(uint32_t), sLod.m_vIndices.size() / 3);
    rtcSetGeometryPointQueryFunction(pTriangles, closestPointFunc);
    rtcCommitGeometry(pTriangles);
    m_uiMeshGeometryId = rtcAttachGeometry(m_pMeshScene, pTriangles);
    rtcReleaseGeometry(pTriangles);
    rtcCommitScene(m_pMeshScene);

    GetTransform(m_matSuperTransform);
    m_pRayScene = rtcNewScene(pDevice);
    rtcSetSceneBuildQuality(m_pRayScene, RTC_BUILD_QUALITY_HIGH);
    rtcSetSceneFlags(m_pRayScene, RTC_SCENE_FLAG_DYNAMIC | RTC_SCENE_FLAG_ROBUST);
    m_pMeshInstance = rtcNewGeometry(pDevice, RTC_GEOMETRY_TYPE_INSTANCE);
    rtcSetGeometryInstancedScene(m_pMeshInstance, m_pMeshScene);
    rtcSetGeometryTransform(m_pMeshInstance, 0, RTC_FORMAT_FLOAT4X4_COLUMN_MAJOR, m_matSuperTransform.Data());
    rtcCommitGeometry(m_pMeshInstance);
    rtcAttachGeometry(m_pRayScene, m_pMeshInstance);
    rtcCommitScene(m_pRayScene);
    m_bRebuildRayScene = false;
    return true;
}

bool CForceObject::MaCastRay(const ZizVec3& vecOrigin, const ZizVec3& vecDirection, ZizVec3* pHit,
                             ZizVec3* pNormal, unsigned* pGeomId, unsigned* pPrimId) const
{
    if (!m_pRayScene)
        return false;
    RTCIntersectContext sContext;
    rtcInitIntersectContext(&sContext);
    RTCRayHit sRay = CRayCast::MakeRay(vecOrigin, vecDirection, FLT_MAX);
    rtcIntersect1(m_pRayScene, &sContext, &sRay);
    if (sRay.hit.geomID == RTC_INVALID_GEOMETRY_ID)
        return false;
    if (pHit)
        *pHit = vecOrigin + vecDirection * sRay.ray.tfar;
    if (pNormal)
    {
        // The instance returns the normal in mesh space; carry it by the placement's rotation part.
        const ZizVec3 n(sRay.hit.Ng_x, sRay.hit.Ng_y, sRay.hit.Ng_z);
        const float* m = m_matSuperTransform.Data();
        const ZizVec3 w(m[0] * n.x + m[4] * n.y + m[8] * n.z, m[1] * n.x + m[5] * n.y + m[9] * n.z,
                        m[2] * n.x + m[6] * n.y + m[10] * n.z);
        *pNormal = w.LengthSquared() > 0.0f ? w.Normalized() : w;
    }
    if (pGeomId)
        *pGeomId = sRay.hit.geomID;
    if (pPrimId)
        *pPrimId = sRay.hit.primID;
    return true;
}

bool CForceObject::MaClosestPointScene(const ZizVec3& vecPoint, ZizVec3& vecClosest, ZizVec3* pNormal,
                                       float fRadius, int* pTriangle) const
{
    SClosest sResult;
    sResult.m_pForce = this;
    sResult.m_bWantNormal = pNormal != nullptr;
    RunEmbreePointQuery(m_pRayScene, vecPoint, fRadius, &sResult);
    if (sResult.m_uiPrim == 0xFFFFFFFFu || sResult.m_uiGeom == 0xFFFFFFFFu)
        return false;
    vecClosest = sResult.m_vecPoint;
    if (pNormal)
        *pNormal = sResult.m_vecNormal;
    if (pTriangle)
        *pTriangle = static_cast<int>(sResult.m_uiPrim);
    return true;
}

bool CForceObject::MaPointInsideScene(const ZizVec3& vecPoint, float fSize) const
{
    if (m_uiMeshGeometryId == 0xFFFFFFFFu)
        return false;
    // The walk counts crossings along +X. A step of at least a little more than the float spacing
    // at the point keeps it moving, and a cap ends it on meshes that would trap it.
    constexpr int c_nMaxCrossings = 4096;
    const ZizVec3 vecStep = ZizVec3::kUnitX;
    ZizVec3 o = vecPoint;
    int nCount = 0;
    unsigned uiLastGeom = 0xFFFFFFFFu;
    unsigned uiLastPrim = 0xFFFFFFFFu;
    for (int i = 0; i < c_nMaxCrossings; ++i)
    {
        ZizVec3 vecHit;
        unsigned uiGeom = 0;
        unsigned uiPrim = 0;
        if (!MaCastRay(o, vecStep, &vecHit, nullptr, &uiGeom, &uiPrim))
            break;
        if (uiGeom == uiLastGeom && uiPrim == uiLastPrim)
            break;
        ++nCount;
        uiLastGeom = uiGeom;
        uiLastPrim = uiPrim;
        const float fMinimum = 1e-5f * (1.0f + std::fabs(vecHit.x));
        o = vecHit + vecStep * std::max(0.01f * fSize, fMinimum);
    }
    return (nCount & 1) != 0;
}
