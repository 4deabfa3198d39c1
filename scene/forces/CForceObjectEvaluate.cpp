// What a force does to one sample of a growing node. Runs on the compute workers: it reads the
// force and allocates nothing.
#include "scene/forces/CForceObject.h"

#include "model/tree/CTreeModel.h"
#include "ui/timeline/STimelineData.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

struct CForceObject::SEvaluation
{
    bool m_bAlign;
    int m_nAxis;
    float m_fStrength;
    const ZizVec3& m_vecOrigin;
    const ZizMatrix3& m_matOrigin;
    const ZizVec3& m_vecSample;
    const ZizMatrix3& m_matCurrent;
    const ZizVec3& m_vecReference;

    ZizVec3 Axis() const { return m_matCurrent.GetAxis(m_nAxis); }
};

namespace
{

ZizVec3 Norm(const ZizVec3& v)
{
    return v.LengthSquared() > 0.0f ? v.Normalized() : ZizVec3::kZero;
}

// A tolerance of one hundredth of the box's strictly smallest extent (z when none is).
float ContainerTolerance(const ZizBox3& cBox)
{
    const ZizVec3& lo = cBox.m_vecMin;
    const ZizVec3& hi = cBox.m_vecMax;
    const bool bValid = lo.x != FLT_MAX && lo.y != FLT_MAX && lo.z != FLT_MAX && hi.x != -FLT_MAX &&
                        hi.y != -FLT_MAX && hi.z != -FLT_MAX && lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z;
    if (!bValid)
        return 0.0f;
    const ZizVec3 e = hi - lo;
    if (e.x < e.y && e.x < e.z)
        return e.x * 0.01f;
    if (e.y < e.x && e.y < e.z)
        return e.y * 0.01f;
    return e.z * 0.01f;
}

} // namespace

float CForceObject::ComputeFalloff(bool bAlign, float d, bool bContainer) const
{
    const int nType = (bAlign ? m_pAlignAttenuationType : m_pAttenuationType)->PeekAsInt();
    const float fStart = bAlign ? m_fAlignFalloffStart : m_fFalloffStart;
    const float fEnd = bAlign ? m_fAlignFalloffEnd : m_fFalloffEnd;
    switch (nType)
    {
    case 0:
        return bContainer ? 0.0f : 1.0f;
    case 1:
    case 2:
    {
        // A falloff distance of 0 makes the fade a step at the outer distance.
        if (!(fEnd > fStart))
            return d > fEnd ? 0.0f : 1.0f;
        const float t = (d - fStart) / (fEnd - fStart);
        if (t < 0.0f)
            return 1.0f;
        if (t > 1.0f)
            return 0.0f;
        return nType == 1 ? 1.0f - t : (1.0f - t) * (1.0f - t);
    }
    case 3:
        return d > fEnd ? 0.0f : 1.0f;
    default:
        return 1.0f;
    }
}

float CForceObject::AnimatedStrength(float s) const
{
    if (!m_pModel || !m_pModel->m_sTimelineData.m_bForces || m_uiAnimationDuration == 0)
        return s;
    const uint64_t uiFrame = static_cast<uint32_t>(m_pModel->m_sTimelineData.m_uiCurrentFrame);
    // In 64 bits a late start plus a long duration cannot wrap round.
    const uint64_t uiEnd = uint64_t(m_uiAnimationStart) + m_uiAnimationDuration;
    float t = 0.0f;
    if (uiFrame >= uiEnd)
        t = 1.0f;
    else if (uiFrame > m_uiAnimationStart)
        t = float(uiFrame - m_uiAnimationStart) / float(m_uiAnimationDuration);
    if (!m_pAnimationProfile->GetProfileSpline())
        m_pAnimationProfile->AllocateProfileSpline();
    return s * m_pAnimationProfile->GetProfileSpline()->Evaluate(t);
}

float CForceObject::ContainerWeight(bool bAlign, const ZizVec3& vecPoint, bool bInclusion) const
{
    const std::vector<CForceObject*>& vContainers = bInclusion ? m_vInclusionContainers : m_vExclusionContainers;
    float b = bInclusion ? 0.0f : 1.0f;
    for (const CForceObject* pContainer : vContainers)
    {
        const bool bHoldsAll = pContainer->m_eType != Geometry || pContainer->m_eSource != 0;
        if (bHoldsAll ||
            pContainer->MaPointInside(vecPoint, ContainerTolerance(pContainer->GetExtents())))
            return bInclusion ? 1.0f : 0.0f;
        const float fOutside = std::clamp(ComputeFalloff(bAlign, 0.0f, true), 0.0f, 1.0f);
        b = bInclusion ? std::max(b, fOutside) : std::min(b, 1.0f - fOutside);
        if (bInclusion ? b >= 1.0f : b <= 0.0f)
            break;
    }
    return b;
}

void CForceObject::Compute(bool bAlign, int nAxis, float fStrength, const ZizVec3& vecOrigin,
                           const ZizMatrix3& matOrigin, const ZizVec3& vecSample, const ZizMatrix3& matCurrent,
                           const ZizVec3& vecRest, const ZizVec3& vecReference, ZizVec3& vecOut, int nBehaviour)
{
    vecOut = ZizVec3::kZero;
    float s = AnimatedStrength(fStrength);
    if (m_bHasInclusionContainers)
        s *= ContainerWeight(bAlign, vecSample, true);
    if (m_bHasExclusionContainers)
        s *= ContainerWeight(bAlign, vecSample, false);
    if (!IsEnabled() || (!bAlign && s == 0.0f))
        return;
    const int nType = m_pType->PeekAsInt();
    if (nType == Geometry)
    {
        if (nBehaviour < 0 || static_cast<size_t>(nBehaviour) >= m_vBehaviors.size())
        {
            ZizSysApp::m_pZizSysApp->PrintToConsole("<error>[INTERNAL] behavior index out of bounds.\n");
            return;
        }
        const SEvaluation e{bAlign, nAxis, s, vecOrigin, matOrigin, vecSample, matCurrent, vecReference};
        const int nAction = m_vBehaviors[static_cast<size_t>(nBehaviour)].m_nForceAction;
        if (nAction == 0)
            ComputeAvoidForce(e, vecOut);
        else if (nAction == 1)
            ComputeAttractForce(e, vecOut);
        return;
    }
    if (!m_bHasInclusionContainers && !m_bHasExclusionContainers)
        s *= ComputeFalloff(bAlign, (m_vecPosition - vecSample).Length(), false);
    const SEvaluation e{bAlign, nAxis, s, vecOrigin, matOrigin, vecSample, matCurrent, vecReference};
    switch (nType)
    {
    case Direction:
    case SeasonWind:
        ComputeDirectionForce(e, vecOut);
        break;
    case Magnet:
        ComputeMagnetForce(e, vecOut);
        break;
    case Gnarl:
        ComputeGnarlForce(e, vecOut);
        break;
    case Twist:
        ComputeTwistForce(e, vecOut);
        break;
    case Curl:
        ComputeCurlForce(e, vecOut);
        break;
    case Planar:
        ComputePlanarForce(e, vecOut);
        break;
    case Return:
        ComputeReturnForce(bAlign, s, vecRest, vecOut);
        break;
    case SeasonLight:
        ComputeLightForce(bAlign, s, vecOrigin, vecOut);
        break;
    case Knockout:
        ComputeKnockoutForce(bAlign, s, vecRest, vecOut);
        break;
    default:
        ZizSysApp::m_pZizSysApp->PrintToConsole("<error>[INTERNAL ERROR - '%s']Invalid force type.\n",
                                                GetName().c_str());
        break;
    }
}

namespace
{

// "Force:Strength" applies in bend mode only.
float Scaled(bool bAlign, float s, float fForceStrength)
{
    return bAlign ? s : s * fForceStrength;
}

} // namespace

void CForceObject::ComputeDirectionForce(const SEvaluation& e, ZizVec3& vecOut) const
{
    vecOut = Norm(m_vecDirection) * Scaled(e.m_bAlign, e.m_fStrength, GetStrength());
}

void CForceObject::ComputeMagnetForce(const SEvaluation& e, ZizVec3& vecOut) const
{
    vecOut = Norm(m_vecPosition - e.m_vecSample) * Scaled(e.m_bAlign, e.m_fStrength, GetStrength());
}

void CForceObject::ComputeGnarlForce(const SEvaluation& e, ZizVec3& vecOut) const
{
    vecOut = Norm(e.Axis().Cross(m_vecDirection)) * Scaled(e.m_bAlign, e.m_fStrength, GetStrength());
}

void CForceObject::ComputeTwistForce(const SEvaluation& e, ZizVec3& vecOut) const
{
    const ZizVec3 q = e.Axis();
    const ZizVec3 w = e.m_matOrigin * m_vecDirection;
    vecOut = Norm(q.Cross(w)) * (1.0f - std::fabs(q.Dot(w))) * Scaled(e.m_bAlign, e.m_fStrength, GetStrength());
}

void CForceObject::ComputeCurlForce(const SEvaluation& e, ZizVec3& vecOut) const
{
    const ZizVec3 w = e.m_matCurrent * m_vecSide;
    vecOut = Norm(e.Axis().Cross(w)) * Scaled(e.m_bAlign, e.m_fStrength, GetStrength());
}

void CForceObject::ComputePlanarForce(const SEvaluation& e, ZizVec3& vecOut) const
{
    const ZizVec3 q = e.Axis();
    const ZizVec3& D = m_vecDirection;
    if (!e.m_bAlign)
    {
        vecOut = Norm(q - D * q.Dot(D)) * (e.m_fStrength * GetStrength());
        return;
    }
    ZizVec3 c = e.m_matOrigin.GetAxis(e.m_nAxis).Cross(D);
    if (c.LengthSquared() == 0.0f)
    {
        vecOut = q * e.m_fStrength;
        return;
    }
    c.Normalize();
    // The side of the plane's line nearer the axis; a tie takes -c.
    vecOut = (c.AngleTo(q) < (c * -1.0f).AngleTo(q) ? c : c * -1.0f) * e.m_fStrength;
}

void CForceObject::ComputeReturnForce(bool bAlign, float s, const ZizVec3& vecRest, ZizVec3& vecOut) const
{
    vecOut = Norm(vecRest) * Scaled(bAlign, s, GetStrength());
}

void CForceObject::ComputeLightForce(bool bAlign, float s, const ZizVec3& vecOrigin, ZizVec3& vecOut) const
{
    vecOut = Norm(m_vecPosition - vecOrigin) * Scaled(bAlign, s, GetStrength());
}

void CForceObject::ComputeKnockoutForce(bool bAlign, float s, const ZizVec3& vecRest, ZizVec3& vecOut) const
{
    const float sp = Scaled(bAlign, s, GetStrength());
    const float h = sp >= 1.0f ? 0.0f : (sp > 0.0f ? 1.0f - sp : 1.0f);
    vecOut = (m_vecDirection.Dot(vecRest) + 1.0f) * 0.5f > h ? ZizVec3(1.0f, 0.0f, 0.0f) : ZizVec3::kZero;
}

void CForceObject::ComputeAttractForce(const SEvaluation& e, ZizVec3& vecOut) const
{
    ZizVec3 cp;
    if (!MaClosestPoint(e.m_vecSample, cp, nullptr, FLT_MAX, nullptr))
        return;
    const float s =
        Scaled(e.m_bAlign, e.m_fStrength, GetStrength()) * ComputeFalloff(e.m_bAlign, (cp - e.m_vecSample).Length(), false);
    const ZizVec3 d = Norm(cp - e.m_vecSample);
    if (!e.m_bAlign)
    {
        vecOut = d * s;
        return;
    }
    ZizVec3 r = Norm(e.m_vecReference.Cross(d));
    if (r.Dot(e.Axis()) < 0.0f)
        r = r * -1.0f;
    vecOut = r * s;
}

void CForceObject::ComputeAvoidForce(const SEvaluation& e, ZizVec3& vecOut) const
{
    // Avoid takes "Force:Strength" in align mode, the other way round from every other kind.
    float s = e.m_bAlign ? e.m_fStrength * GetStrength() : e.m_fStrength;
    if (s < 0.0f)
        return;
    ZizVec3 cp;
    if (!MaClosestPoint(e.m_vecSample, cp, nullptr, FLT_MAX, nullptr))
        return;
    s *= ComputeFalloff(e.m_bAlign, (cp - e.m_vecSample).Length(), false);
    const ZizVec3 a = Norm(e.m_vecSample - cp);
    if (e.m_bAlign)
    {
        vecOut = a * s;
        return;
    }
    const ZizVec3 q = e.Axis();
    const float k = a.Dot(q);
    if (k > 0.0f)
        return;
    vecOut = Norm(q - a * k) * (s * -k);
}
