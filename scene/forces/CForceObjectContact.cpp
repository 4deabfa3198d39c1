// The contact tests a growing node runs against geometry forces, and the obstruction record's
// super-scene that joins the scenes of every force obstructing one node.
#include "scene/forces/CForceObject.h"

#include "ziz/core/ZizSysApp.h"

#include <cfloat>

void CForceObject::SObstruct::Init(int nRandomSeed, int nBounceSeed)
{
    m_cRandom.m_uiIndex = static_cast<unsigned>(nRandomSeed) % 9999u;
    m_cNoise.Init(&m_cRandom);
    m_uiBounceIndex = static_cast<unsigned>(nBounceSeed) % 9999u;
}

void CForceObject::SObstruct::BuildSuperScene()
{
    RTCDevice pDevice = ZizSysApp::m_pZizSysApp->GetEmbreeDevice();
    if (!pDevice)
        return;
    m_pSuperScene = rtcNewScene(pDevice);
    rtcSetSceneBuildQuality(m_pSuperScene, RTC_BUILD_QUALITY_HIGH);
    rtcSetSceneFlags(m_pSuperScene, RTC_SCENE_FLAG_DYNAMIC | RTC_SCENE_FLAG_ROBUST);
    // Embree keeps the entries' addresses as user data: the vector must not grow while the scene lives.
    m_vInstances.assign(m_vForces.size(), SInstanceInfo());
    for (size_t i = 0; i < m_vForces.size(); ++i)
    {
        const CForceObject* pForce = m_vForces[i];
        RTCScene pScene = pForce ? pForce->MaGetSceneForSuper() : nullptr;
        if (!pScene)
            continue;
        RTCGeometry pInstance = rtcNewGeometry(pDevice, RTC_GEOMETRY_TYPE_INSTANCE);
        rtcSetGeometryInstancedScene(pInstance, pScene);
        rtcSetGeometryTimeStepCount(pInstance, 1);
        if (const ZizMatrix4* pTransform = pForce->MaGetTransformForSuper())
            rtcSetGeometryTransform(pInstance, 0, RTC_FORMAT_FLOAT4X4_COLUMN_MAJOR, pTransform->Data());
        m_vInstances[i] = {pScene, pForce->MaGetFaceNormalTransform()};
        rtcSetGeometryUserData(pInstance, &m_vInstances[i]);
        rtcCommitGeometry(pInstance);
        rtcAttachGeometry(m_pSuperScene, pInstance);
        rtcReleaseGeometry(pInstance);
    }
    rtcCommitScene(m_pSuperScene);
}

void CForceObject::SObstruct::EndSuperScene()
{
    if (m_pSuperScene)
        rtcReleaseScene(m_pSuperScene);
    m_pSuperScene = nullptr;
}

bool CForceObject::NipIt(const ZizVec3& vecPoint, const ZizVec3& vecDirection, float fRayLimit, float fCloseLimit,
                         bool bAnyHit, SObstruct* pObstruct, ZizVec3* pHit)
{
    if (m_eType != Geometry || (m_eSource == 0 && m_uiMeshGeometryId == 0xFFFFFFFFu) || !m_pRayScene)
        return false;
    ZizVec3 h, n;
    if (MaCastRay(m_pRayScene, vecPoint, vecDirection, &h, &n, nullptr, nullptr, nullptr, nullptr, nullptr, false))
    {
        if (pHit)
            *pHit = h;
        // A face seen from behind means the ray leaves the mesh: the point lies inside.
        if ((h - vecPoint).Length() < fRayLimit && (bAnyHit || n.Dot(vecDirection) >= 0.0f))
            return true;
    }
    ZizVec3 c;
    if (!MaClosestPoint(vecPoint, c, pObstruct, FLT_MAX, nullptr))
        return false;
    return (vecPoint - c).Length() < fCloseLimit;
}

bool CForceObject::MaNewPositionConflicts(const ZizVec3& vecFrom, const ZizVec3& vecTo, float fTolerance,
                                          SObstruct* pObstruct) const
{
    if (!pObstruct || (m_eSource == 0 && m_uiMeshGeometryId == 0xFFFFFFFFu) || !pObstruct->m_pSuperScene)
        return false;
    ZizVec3 d = vecTo - vecFrom;
    if (d.LengthSquared() > 0.0f)
        d.Normalize();
    if (MaCastRay(pObstruct->m_pSuperScene, vecFrom, d, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  pObstruct->m_bSkipBackfaces))
        return true;
    ZizVec3 c;
    if (!MaClosestPoint(vecTo, c, pObstruct, FLT_MAX, nullptr))
        return true;
    return (vecTo - c).Length() <= fTolerance;
}

namespace
{

// The hit distance of one unbounded ray in the force's scene, or a negative value for none.
float SegmentRay(RTCScene pScene, const ZizVec3& vecOrigin, const ZizVec3& vecDir)
{
    ZizVec3 h;
    if (!CForceObject::MaCastRay(pScene, vecOrigin, vecDir, &h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 false))
        return -1.0f;
    const float fLength = vecDir.Length();
    return fLength > 0.0f ? (h - vecOrigin).Length() / fLength : 0.0f;
}

} // namespace

bool CForceObject::MaSegmentHits(const ZizVec3&, const ZizVec3& vecOrigin, ZizVec3& vecDir, float fLength, float,
                                 float) const
{
    if (!m_pRayScene)
        return false;
    const float t = SegmentRay(m_pRayScene, vecOrigin, vecDir);
    if (t >= 0.0f && t < fLength)
        return true;
    ZizVec3 c;
    const ZizVec3 e = vecOrigin + vecDir * fLength;
    return MaClosestPoint(e, c, nullptr, FLT_MAX, nullptr) && (e - c).Length() < fLength;
}

int CForceObject::MaCollidePrune(const ZizVec3& vecRefDir, const ZizVec3& vecOrigin, ZizVec3& vecDir, float fLength,
                                 float fClearance, float fReach) const
{
    return MaSegmentHits(vecRefDir, vecOrigin, vecDir, fLength, fClearance, fReach) ? 2 : 0;
}

int CForceObject::MaCollideStop(const ZizVec3&, const ZizVec3& vecOrigin, ZizVec3& vecDir, float fLength, float,
                                float fReach) const
{
    if (!m_pRayScene)
        return 0;
    const float t = SegmentRay(m_pRayScene, vecOrigin, vecDir);
    if (t < 0.0f)
        return 0;
    if (t < fReach || t < fLength)
        return 3;
    ZizVec3 c;
    const ZizVec3 e = vecOrigin + vecDir * fLength;
    return MaClosestPoint(e, c, nullptr, FLT_MAX, nullptr) && (e - c).Length() < fReach ? 3 : 0;
}

int CForceObject::Collide(const ZizVec3& vecRefDir, const ZizVec3& vecOrigin, ZizVec3& vecDir, float fLength,
                          float fClearance, float fReach, float, int nBehavior, bool& bHit, bool& bTouched)
{
    if (m_eType != Geometry)
        return 0;
    // The caller passes the index its force group resolved; an index outside the list acts as None.
    if (nBehavior < 0 || static_cast<size_t>(nBehavior) >= m_vBehaviors.size())
        return 0;
    int r = 0;
    switch (m_vBehaviors[static_cast<size_t>(nBehavior)].m_nCollideAction)
    {
    case CollideNone:
        return 0;
    case CollideObstruct:
        bTouched = true;
        return 0;
    case CollidePrune:
        bTouched = true;
        r = MaCollidePrune(vecRefDir, vecOrigin, vecDir, fLength, fClearance, fReach);
        break;
    case CollideStop:
        bTouched = true;
        r = MaCollideStop(vecRefDir, vecOrigin, vecDir, fLength, fClearance, fReach);
        break;
    case 4:
        r = MaCollideStop(vecRefDir, vecOrigin, vecDir, fLength, fClearance, fReach) == 3 ? 4 : 0;
        break;
    default:
        ZizSysApp::m_pZizSysApp->PrintToConsole("<error>[INTERNAL ERROR - '%s']Invalid collision type.\n",
                                                GetName().c_str());
        return 0;
    }
    if (r != 0)
        bHit = true;
    return r;
}
