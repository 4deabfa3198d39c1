// Shape controls: a branch whose descendants grow up to a sphere around it, or up to the meshes
// of its enabled geometry forces.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "scene/forces/CForceObject.h"
#include "ziz/math/ZizLine.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace BranchRec;

namespace
{

constexpr int c_nShapeStyleNone = 0;
constexpr int c_nShapeStyleSphere = 1;
constexpr int c_nShapeStyleForces = 2;
constexpr EMessage c_eNoShapeControl = static_cast<EMessage>(31);

} // namespace

void CBranchNode::ComputeShaping()
{
    m_uiFlags.m_bShapeSource = false;
    const int nStyle = EnumValue(c_nRecShapeControlStyle);
    if (nStyle == c_nShapeStyleForces)
    {
        m_uiFlags.m_bShapeSource = true;
        return;
    }
    if (nStyle != c_nShapeStyleSphere || m_vSpine.empty())
        return;
    m_uiFlags.m_bShapeSource = true;
    const float d = Value(c_nRecShapeControlPosition);
    const float L = m_fSpineLength;
    if (d < 0.0f)
    {
        // Behind the start, backwards along the first frame.
        const ZizVec3 f = m_vSpine.front().m_matFrame * (ZizVec3::kUnitZ * -1.0f);
        m_vecShapeCenter = m_vSpine.front().m_vecPosition + f * (-d * L);
        m_vecShapeAxis = (f * (-d * L)) * -1.0f;
    }
    else if (d > 1.0f)
    {
        const ZizVec3 f = m_vSpine.back().m_matFrame * ZizVec3::kUnitZ;
        m_vecShapeCenter = m_vSpine.back().m_vecPosition + f * ((d - 1.0f) * L);
        m_vecShapeAxis = f * ((d - 1.0f) * L);
    }
    else
    {
        const size_t n = m_vSpine.size();
        const float x = d * static_cast<float>(n - 1);
        const size_t j = static_cast<size_t>(x);
        const size_t k = std::min(j + 1, n - 1);
        const float e = x - static_cast<float>(j);
        const CSpineVertex& a = m_vSpine[j];
        const CSpineVertex& b = m_vSpine[k];
        m_vecShapeCenter = a.m_vecPosition + (b.m_vecPosition - a.m_vecPosition) * e;
        const ZizVec3 za = a.m_matFrame.GetAxis(2);
        const ZizVec3 zb = b.m_matFrame.GetAxis(2);
        m_vecShapeAxis = (za + (zb - za) * e).Normalized();
    }
    m_fShapeSize = Value(c_nRecShapeControlSizeAbsolute) + Value(c_nRecShapeControlSizePlusPctOfSize) * L;
}

void CBranchNode::AnalyzeShapeControls(bool& bIsControl, bool& bStops, bool& bIsControl2,
                                       const std::vector<ZizProperty*>& vProperties, bool)
{
    ZizProperty* pStyle = vProperties.size() > c_nRecShapeControlStyle ? vProperties[c_nRecShapeControlStyle] : nullptr;
    ZizProperty* pStop = vProperties.size() > c_nRecSpineLengthStopShapeControl
                             ? vProperties[c_nRecSpineLengthStopShapeControl]
                             : nullptr;
    if (pStyle && std::clamp(pStyle->GetAsInt(), c_nShapeStyleNone, c_nShapeStyleForces) != c_nShapeStyleNone)
    {
        bIsControl = true;
        bIsControl2 = true;
    }
    if (pStop && pStop->GetAsBool())
        bStops = true;
}

float CBranchNode::ComputeShapeOrientation(const ZizVec3& vecDirection)
{
    int nLevel = 0;
    ZizVec3 vecChainStart = GetStartPosition();
    for (CNode* pAncestor = GetNodeParent(); pAncestor; pAncestor = pAncestor->GetNodeParent())
    {
        if (pAncestor->m_uiFlags.m_bShapeSource)
        {
            const float fScale = Value(c_nRecSpineLengthShapeScale);
            const float r = pAncestor->GetShapedLength(GetStartPosition(), vecChainStart, vecDirection, fScale, nLevel);
            if (m_uiFlags.m_bExtension && r <= 0.0f)
            {
                m_bFullRadiusAtStepStart = true;
                return 2.0f * m_fRadius;
            }
            return r;
        }
        ++nLevel;
        vecChainStart = pAncestor->GetStartPosition();
    }
    return -1.0f;
}

float CBranchNode::GetShapedLength(const ZizVec3& vecPosition, const ZizVec3& vecChainStart,
                                   const ZizVec3& vecDirection, float fScale, int nLevel)
{
    float f = -1.0f;
    const int nStyle = EnumValue(c_nRecShapeControlStyle);
    if (nStyle == c_nShapeStyleSphere)
    {
        const ZizVec3& C = m_vecShapeCenter;
        const ZizVec3& V = m_vecShapeAxis;
        float g = 1.0f;
        const float o = GetSize();
        if (o > 0.0f)
        {
            // The size profile along the control's axis, read again by how much the branch
            // points along it.
            const ZizVec3 vecOnAxis = ZizLine(C, C + V).PerpendicularBisector(vecChainStart);
            const float l = std::clamp((vecOnAxis - C).Length() / o, 0.0f, 1.0f);
            const float h = Profile(l, c_nRecShapeControlSizeAbsolute);
            const float m = (vecDirection.Dot(V) + 1.0f) * 0.5f;
            g = Profile(m * h, c_nRecShapeControlSizeAbsolute);
        }
        const float R = g * m_fShapeSize;
        const ZizVec3 vecToCenter = C - vecPosition;
        if (vecToCenter.Length() > R)
            return -1.0f;
        const float P = vecToCenter.Dot(vecDirection);
        const float K = P * P - (vecToCenter.LengthSquared() - R * R);
        if (K < 0.0f)
            return -1.0f;
        const float fNear = -P - std::sqrt(K);
        if (!(std::isfinite(fNear) && fNear < 0.0f && m_fShapeSize > 0.0f))
            return -1.0f;
        f = P + std::sqrt(K);
    }
    else if (nStyle == c_nShapeStyleForces)
    {
        for (const SForceOffsetProperty& r : m_vForceProperties)
        {
            ZizVec3 vecHit;
            float fDistance = 0.0f;
            ZizVec3 vecNormal;
            if (r.m_pForce && r.IsEnabled(this, false) &&
                r.m_pForce->RayIntersects(vecPosition, vecDirection, vecHit, vecNormal, fDistance, true))
            {
                f = fDistance;
                break;
            }
        }
        if (f < 0.0f)
            return -1.0f;
    }
    else
    {
        ReportNewMessage(c_eNoShapeControl);
        return -1.0f;
    }
    const int v = m_pGenerator ? m_pGenerator->m_nShapingChainLength : 0;
    if (v < 1 || v == nLevel + 1)
        return fScale * f;
    return fScale * f * Value(c_nRecShapeControlDistribution);
}
