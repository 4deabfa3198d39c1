// The questions a growing node asks a geometry force's shape: one ray, the closest point, the
// inside test and the older collision-mesh ray cast. They only read the force and its committed
// scenes, so compute workers run them without a lock.
#include "scene/forces/CForceObject.h"

#include "assets/SMeshInfo.h"
#include "model/skin/CRayCast.h"
#include "model/skin/CSkinVertex.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/math/ZizGeometryQueries.h"
#include "ziz/properties/ZizProperty.h"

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

// Takes the triangle's closest point when it is nearer than the query radius; corners in model space.
bool TakeNearer(RTCPointQueryFunctionArguments* pArgs, SClosest* pResult, const ZizVec3& a, const ZizVec3& b,
                const ZizVec3& c)
{
    const ZizVec3 q(pArgs->query->x, pArgs->query->y, pArgs->query->z);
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

bool MeshTriangle(RTCPointQueryFunctionArguments* pArgs, SClosest* pResult, const SMeshInfo* pMesh)
{
    const SMeshInfo::SLod& sLod = pMesh->m_vLods[0];
    const size_t uiFirst = size_t(pArgs->primID) * 3;
    if (uiFirst + 2 >= sLod.m_vIndices.size())
        return false;
    ZizVec3 a = sLod.m_vVertices[sLod.m_vIndices[uiFirst]].m_vecPosition;
    ZizVec3 b = sLod.m_vVertices[sLod.m_vIndices[uiFirst + 1]].m_vecPosition;
    ZizVec3 c = sLod.m_vVertices[sLod.m_vIndices[uiFirst + 2]].m_vecPosition;
    const unsigned uiLevels = pArgs->context->instStackSize;
    const float* pWorldToInstance = uiLevels ? pArgs->context->world2inst[uiLevels - 1] : nullptr;
    const float* pInstanceToWorld = uiLevels ? pArgs->context->inst2world[uiLevels - 1] : nullptr;
    if (pResult->m_pForce->m_bUniformScale && !pResult->m_bWantNormal && pWorldToInstance)
    {
        // Under a similarity transform the search stays in mesh space.
        const ZizVec3 q(pArgs->query->x, pArgs->query->y, pArgs->query->z);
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
    return TakeNearer(pArgs, pResult, a, b, c);
}

} // namespace

// The point-query callback of every triangle geometry of a force scene.
bool ForceClosestPointCallback(RTCPointQueryFunctionArguments* pArgs)
{
    auto* pResult = static_cast<SClosest*>(pArgs->userPtr);
    const CForceObject* pForce = pResult->m_pForce;
    if (pArgs->geomID == pForce->m_uiMeshGeometryId)
        return pForce->m_pMeshInfo && MeshTriangle(pArgs, pResult, pForce->m_pMeshInfo);
    const CSkin* pSkin = pForce->MaGetSkinForID(pArgs->geomID);
    const size_t uiFirst = size_t(pArgs->primID) * 3;
    if (!pSkin || uiFirst + 2 >= pSkin->m_uiNumIndices)
        return false;
    const uint32_t* i = pSkin->m_pIndices + uiFirst;
    return TakeNearer(pArgs, pResult, pSkin->m_pVertices[i[0]].m_vecPosition, pSkin->m_pVertices[i[1]].m_vecPosition,
                      pSkin->m_pVertices[i[2]].m_vecPosition);
}

bool CForceObject::MaCastRay(RTCScene pScene, const ZizVec3& vecOrigin, const ZizVec3& vecDirection, ZizVec3* pHit,
                             ZizVec3* pNormal, ZizVec3* pAttr0, ZizVec3* pAttr1, ZizVec3* pAttr2, unsigned* pGeomId,
                             unsigned* pPrimId, bool bSkipBackfaces)
{
    if (!pScene)
        return false;
    ZizVec3 o = vecOrigin;
    for (;;)
    {
        RTCIntersectContext sContext;
        rtcInitIntersectContext(&sContext);
        RTCRayHit sRay = CRayCast::MakeRay(o, vecDirection, FLT_MAX);
        rtcIntersect1(pScene, &sContext, &sRay);
        if (sRay.hit.geomID == RTC_INVALID_GEOMETRY_ID)
            return false;
        const float t = sRay.ray.tfar;
        if (pHit)
            *pHit = o + vecDirection * t;
        const bool bInstance = sRay.hit.instID[0] != RTC_INVALID_GEOMETRY_ID;
        RTCGeometry pHitGeometry = rtcGetGeometry(pScene, bInstance ? sRay.hit.instID[0] : sRay.hit.geomID);
        const auto* pInfo = static_cast<const SInstanceInfo*>(rtcGetGeometryUserData(pHitGeometry));
        if (pNormal || bSkipBackfaces)
        {
            ZizVec3 n(sRay.hit.Ng_x, sRay.hit.Ng_y, sRay.hit.Ng_z);
            if (pInfo && pInfo->m_pNormalTransform)
                n = *pInfo->m_pNormalTransform * n;
            if (n.LengthSquared() > 0.0f)
                n.Normalize();
            if (pNormal)
                *pNormal = n;
            if (bSkipBackfaces && n.Dot(vecDirection) >= 0.0f)
            {
                o = o + vecDirection * (t + 0.0001f);
                continue;
            }
        }
        ZizVec3* apAttributes[3] = {pAttr0, pAttr1, pAttr2};
        for (unsigned uiSlot = 0; uiSlot < 3; ++uiSlot)
        {
            if (!apAttributes[uiSlot] || !pInfo || !pInfo->m_pScene)
                continue;
            RTCGeometry pInner = rtcGetGeometry(pInfo->m_pScene, sRay.hit.geomID);
            if (!pInner)
                continue;
            RTCInterpolateArguments sArgs = {};
            float afValue[3] = {};
            sArgs.geometry = pInner;
            sArgs.primID = sRay.hit.primID;
            sArgs.u = sRay.hit.u;
            sArgs.v = sRay.hit.v;
            sArgs.bufferType = RTC_BUFFER_TYPE_VERTEX_ATTRIBUTE;
            sArgs.bufferSlot = uiSlot;
            sArgs.P = afValue;
            sArgs.valueCount = 3;
            rtcInterpolate(&sArgs);
            ZizVec3 v(afValue[0], afValue[1], afValue[2]);
            if (pInfo->m_pNormalTransform)
                v = *pInfo->m_pNormalTransform * v;
            *apAttributes[uiSlot] = v;
        }
        if (pGeomId)
            *pGeomId = sRay.hit.geomID;
        if (pPrimId)
            *pPrimId = sRay.hit.primID;
        return true;
    }
}

bool CForceObject::MaClosestPoint(const ZizVec3& vecPoint, ZizVec3& vecClosest, SObstruct* pObstruct, float fRadius,
                                  ZizVec3* pNormal) const
{
    if (pObstruct && !pObstruct->m_vForces.empty())
    {
        bool bFound = false;
        float fBest = FLT_MAX;
        for (const CForceObject* pForce : pObstruct->m_vForces)
        {
            ZizVec3 c, n;
            if (!pForce || !pForce->MaClosestPoint(vecPoint, c, nullptr, fRadius, pNormal ? &n : nullptr))
                continue;
            const float d = (c - vecPoint).Length();
            if (!bFound || d < fBest)
            {
                bFound = true;
                fBest = d;
                vecClosest = c;
                if (pNormal)
                    *pNormal = n;
            }
        }
        return bFound;
    }
    if (!m_pRayScene)
        return false;
    SClosest sResult;
    sResult.m_pForce = this;
    sResult.m_bWantNormal = pNormal != nullptr;
    RunEmbreePointQuery(m_pRayScene, vecPoint, fRadius, &sResult);
    if (sResult.m_uiPrim == 0xFFFFFFFFu || sResult.m_uiGeom == 0xFFFFFFFFu)
        return false;
    vecClosest = sResult.m_vecPoint;
    if (pNormal)
        *pNormal = sResult.m_vecNormal;
    return true;
}

bool CForceObject::MaPointInside(const ZizVec3& vecPoint, float fSize) const
{
    if (m_eType != Geometry || m_eSource != 0)
        return true;
    if (m_uiMeshGeometryId == 0xFFFFFFFFu)
        return false;
    if (!m_pRayScene)
    {
        ZizSysApp::m_pZizSysApp->PrintToConsole("<error>[INTERNAL] Scene not initialized for inside test.\n");
        return false;
    }
    ZizVec3 o = vecPoint;
    int nCount = 0;
    unsigned uiLastGeom = 0xFFFFFFFFu;
    unsigned uiLastPrim = 0xFFFFFFFFu;
    for (;;)
    {
        ZizVec3 vecHit;
        unsigned uiGeom = 0;
        unsigned uiPrim = 0;
        if (!MaCastRay(m_pRayScene, o, ZizVec3::kUnitX, &vecHit, nullptr, nullptr, nullptr, nullptr, &uiGeom, &uiPrim,
                       false))
            break;
        if (uiGeom == uiLastGeom && uiPrim == uiLastPrim)
            break;
        ++nCount;
        uiLastGeom = uiGeom;
        uiLastPrim = uiPrim;
        o = vecHit + ZizVec3::kUnitX * (0.01f * fSize);
    }
    return (nCount & 1) != 0;
}

bool CForceObject::IsPointInContainer(const ZizVec3& vecPoint, float&) const
{
    const ZizBox3 cBox = GetExtents();
    const ZizVec3& lo = cBox.m_vecMin;
    const ZizVec3& hi = cBox.m_vecMax;
    float fSize = 0.0f;
    const bool bValid = lo.x != FLT_MAX && lo.y != FLT_MAX && lo.z != FLT_MAX && hi.x != -FLT_MAX && hi.y != -FLT_MAX &&
                        hi.z != -FLT_MAX && hi.x >= lo.x && hi.y >= lo.y && hi.z >= lo.z;
    if (bValid)
    {
        const ZizVec3 e = hi - lo;
        const float fEdge = e.x < e.y && e.x < e.z ? e.x : (e.y < e.x && e.y < e.z ? e.y : e.z);
        fSize = 0.01f * fEdge;
    }
    return MaPointInside(vecPoint, fSize);
}

bool CForceObject::RayIntersects(const ZizVec3& vecOrigin, const ZizVec3& vecDirection, ZizVec3& vecHit,
                                 ZizVec3& vecNormal, float& fDistance, bool) const
{
    if (!m_pCollisionMesh || !m_pCollisionMesh->m_vLods[0].m_cRayCastState.IsReady())
        return false;
    const CMeshLodRayCast& cState = m_pCollisionMesh->m_vLods[0].m_cRayCastState;
    const ZizVec3 o = m_matCollisionInverse * vecOrigin;
    const ZizVec3 d = m_matCollisionInverseRotation * vecDirection;
    CRayCast::SHit sHit;
    CSkinVertex sVertex;
    if (!cState.GetRayCast().CastForWeld(o, d, sHit, &sVertex, nullptr, FLT_MAX))
        return false;
    vecHit = m_matCollisionTransform * sVertex.m_vecPosition;
    vecNormal = m_matCollisionRotation * sVertex.m_vecNormal;
    fDistance = (vecOrigin - vecHit).Length();
    return true;
}

bool CForceObject::ProjectNormal(const ZizVec3& vecPoint, ZizVec3& vecOut) const
{
    if (m_pType->PeekAsInt() != Geometry)
        return false;
    MaClosestPoint(vecPoint, vecOut, nullptr, FLT_MAX, nullptr);
    return true;
}

RTCScene CForceObject::MaGetSceneForSuper() const
{
    if (m_eType != Geometry)
        return nullptr;
    return m_eSource == 1 ? m_pRayScene : m_pMeshScene;
}

const ZizMatrix4* CForceObject::MaGetTransformForSuper() const
{
    return m_eType == Geometry && m_eSource != 1 ? &m_matSuperTransform : nullptr;
}

const ZizMatrix3* CForceObject::MaGetFaceNormalTransform() const
{
    return m_eType == Geometry && m_eSource != 1 ? &m_matFaceNormalTransform : nullptr;
}
