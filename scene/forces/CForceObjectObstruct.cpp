// How a geometry force meets a walking branch. Until force meshes load, a geometry force's
// geometry is its box, so every query here is a segment against boxes.
#include "scene/forces/CForceObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr float c_fDegreesPerRadian = 57.2957763671875f;

// Where the segment from a along v (length 1 in v's units) first enters the box, as a fraction
// of v, with the normal of the face it enters through; false when it misses or starts inside.
bool SegmentEntersBox(const ZizVec3& a, const ZizVec3& v, const ZizBox3& cBox, float& t, ZizVec3& n)
{
    if (!cBox.IsValid())
        return false;
    float fEnter = 0.0f;
    float fLeave = 1.0f;
    int nAxis = -1;
    for (int k = 0; k < 3; ++k)
    {
        const float o = a[k];
        const float d = v[k];
        const float lo = cBox.m_vecMin[k];
        const float hi = cBox.m_vecMax[k];
        if (d == 0.0f)
        {
            if (o < lo || o > hi)
                return false;
            continue;
        }
        float t0 = (lo - o) / d;
        float t1 = (hi - o) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        if (t0 > fEnter)
        {
            fEnter = t0;
            nAxis = k;
        }
        fLeave = std::min(fLeave, t1);
        if (fEnter > fLeave)
            return false;
    }
    if (nAxis < 0)
        return false;
    t = fEnter;
    n = ZizVec3::kZero;
    n[nAxis] = v[nAxis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

ZizBox3 Inflated(const ZizBox3& cBox, float r)
{
    const ZizVec3 e(r, r, r);
    return ZizBox3(cBox.m_vecMin - e, cBox.m_vecMax + e);
}

// The direction slid along the face it hit; zero when it runs straight into the face.
ZizVec3 Slide(const ZizVec3& d, const ZizVec3& n)
{
    ZizVec3 s = d - n * d.Dot(n);
    return s.Length() > 1e-6f ? s.Normalized() : ZizVec3::kZero;
}

// The collision kind of a crawl that found no way on, by the record's give-up action.
int GiveUpKind(CForceObject::SObstruct& sRecord)
{
    switch (sRecord.m_nGiveUpAction)
    {
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        return 4;
    default:
        sRecord.m_bKeptFailure = true;
        return 0;
    }
}

} // namespace

void CForceObject::SObstruct::BuildSuperScene()
{
#pragma omp critical(raycast)
    {
        m_vSceneBoxes.clear();
        for (const CForceObject* pForce : m_vForces)
        {
            if (pForce)
                m_vSceneBoxes.push_back(pForce->GetBoundingBox());
        }
        m_bSceneBuilt = true;
    }
}

void CForceObject::SObstruct::EndSuperScene()
{
#pragma omp critical(raycast)
    {
        m_vSceneBoxes.clear();
        m_bSceneBuilt = false;
    }
}

int CForceObject::MaCollideObstruct(const ZizVec3&, const ZizVec3& vecPosition, ZizVec3& vecDirection,
                                    float fStepLength, float, float fEndRadius, float, SObstruct* pRecord, bool& bHit,
                                    bool& bTooBent, ZizVec3* pHitPoint)
{
    if (!pRecord || !pRecord->m_bSceneBuilt || fStepLength <= 0.0f)
        return 0;
    const ZizVec3 v = vecDirection * fStepLength;
    float fBest = 2.0f;
    ZizVec3 n;
    for (const ZizBox3& cBox : pRecord->m_vSceneBoxes)
    {
        float t = 0.0f;
        ZizVec3 m;
        if (SegmentEntersBox(vecPosition, v, Inflated(cBox, fEndRadius * pRecord->m_fToleranceFactor), t, m) &&
            t < fBest)
        {
            fBest = t;
            n = m;
        }
    }
    if (fBest > 1.0f)
        return 0;
    bHit = true;
    if (pHitPoint)
        *pHitPoint = vecPosition + v * fBest;
    const ZizVec3 s = Slide(vecDirection, n);
    const float c = std::clamp(s.Dot(vecDirection), -1.0f, 1.0f);
    if (s == ZizVec3::kZero || std::acos(c) * c_fDegreesPerRadian > pRecord->m_fDeflectionLimit)
    {
        bTooBent = s != ZizVec3::kZero;
        return GiveUpKind(*pRecord);
    }
    vecDirection = s;
    return 1;
}

int CForceObject::Collide(const ZizVec3&, const ZizVec3& vecPosition, ZizVec3& vecDirection, int nBehaviour,
                          float fStepLength, float, float fEndRadius, float, bool& bHit, bool& bCollisionRan)
{
    if (m_eType != Geometry || nBehaviour < 0 || static_cast<size_t>(nBehaviour) >= m_vBehaviors.size())
        return 0;
    const int nAction = m_vBehaviors[static_cast<size_t>(nBehaviour)].m_nCollideAction;
    if (nAction == CollideNone)
        return 0;
    bCollisionRan = true;
    float t = 0.0f;
    ZizVec3 n;
    if (!SegmentEntersBox(vecPosition, vecDirection * fStepLength, Inflated(GetBoundingBox(), fEndRadius), t, n))
        return 0;
    bHit = true;
    if (nAction == CollidePrune)
        return 2;
    if (nAction == CollideStop)
        return 3;
    const ZizVec3 s = Slide(vecDirection, n);
    if (s == ZizVec3::kZero)
        return 3;
    vecDirection = s;
    return 1;
}

bool CForceObject::RayIntersects(const ZizVec3& vecPosition, const ZizVec3& vecDirection, ZizVec3& vecHit,
                                 ZizVec3* pNormal, float& fDistance, bool bFromInside) const
{
    const ZizBox3 cBox = GetBoundingBox();
    if (!cBox.IsValid())
        return false;
    float fEnter = -std::numeric_limits<float>::infinity();
    float fLeave = std::numeric_limits<float>::infinity();
    int nEnter = 0;
    int nLeave = 0;
    for (int k = 0; k < 3; ++k)
    {
        const float o = vecPosition[k];
        const float d = vecDirection[k];
        if (d == 0.0f)
        {
            if (o < cBox.m_vecMin[k] || o > cBox.m_vecMax[k])
                return false;
            continue;
        }
        const float t0 = (cBox.m_vecMin[k] - o) / d;
        const float t1 = (cBox.m_vecMax[k] - o) / d;
        const float fNear = std::min(t0, t1);
        const float fFar = std::max(t0, t1);
        if (fNear > fEnter)
        {
            fEnter = fNear;
            nEnter = k;
        }
        if (fFar < fLeave)
        {
            fLeave = fFar;
            nLeave = k;
        }
    }
    if (fEnter > fLeave || fLeave < 0.0f)
        return false;
    int nAxis = nEnter;
    fDistance = fEnter;
    if (fEnter < 0.0f)
    {
        if (!bFromInside)
            return false;
        nAxis = nLeave;
        fDistance = fLeave;
    }
    vecHit = vecPosition + vecDirection * fDistance;
    if (pNormal)
    {
        *pNormal = ZizVec3();
        // The outward normal of the face: against the ray where it enters, along it where it leaves.
        const float fOutward = vecDirection[nAxis] > 0.0f ? 1.0f : -1.0f;
        (*pNormal)[nAxis] = fEnter < 0.0f ? fOutward : -fOutward;
    }
    return true;
}

bool CForceObject::NipIt(const ZizVec3& vecPosition, const ZizVec3& vecDirection, float fDistance, float, bool,
                         ZizVec3* pHitPoint, ZizVec3* pHitNormal)
{
    float t = 0.0f;
    ZizVec3 n;
    if (!SegmentEntersBox(vecPosition, vecDirection * fDistance, GetBoundingBox(), t, n))
        return false;
    if (pHitPoint)
        *pHitPoint = vecPosition + vecDirection * (fDistance * t);
    if (pHitNormal)
        *pHitNormal = n;
    return true;
}
