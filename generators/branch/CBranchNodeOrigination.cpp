// Where a new drawn child starts on this branch: the spine fraction nearest to the stroke's first
// point and the turn about the spine towards it.
#include "generators/branch/CBranchNode.h"

namespace
{

ZizVec3 Normalized(ZizVec3 v)
{
    if (v.Dot(v) > 0.0f)
        v.Normalize();
    return v;
}

// Strokes are drawn in the plane the callers fix: spanned by Z and X and seen along Y.
constexpr ZizVec3 c_vecPlaneA(0.0f, 0.0f, 1.0f);
constexpr ZizVec3 c_vecPlaneB(1.0f, 0.0f, 0.0f);
constexpr ZizVec3 c_vecView(0.0f, 1.0f, 0.0f);

constexpr float c_fAngleTolerance = 0.001f;

} // namespace

bool CBranchNode::GetNearestHandDrawnOriginationPercents(const ZizVec3& vecPoint, float& fStartPercent,
                                                         float& fAnglePercent, int& nRequirements)
{
    const std::vector<CSpineVertex>& vSpine = m_sLod.m_vSpineSamples;
    if (vSpine.empty())
        return false;
    nRequirements = 0;
    ZizVec3 c;
    float f = 0.0f;
    FindClosestPointOnSpine(vecPoint, vSpine, c, f);
    ZizVec3 vecAnchor;
    ZizMatrix3 matFrame, matSecond;
    float fLength = 0.0f, fLimit = 0.0f;
    if (!ComputeAnchorPoint(f, 0.0f, -1, vecAnchor, matFrame, matSecond, fLength, fLimit, nullptr, 0, nullptr, false))
        return false;
    const ZizMatrix3 A = m_matForceAlignment * matFrame;
    fStartPercent = f;
    if (Normalized(c_vecPlaneB.Cross(c_vecPlaneA)).Dot(c_vecView) >= 0.0f)
        return false;
    const ZizVec3 g = Normalized(vecPoint - c);
    const ZizVec3 y = A.GetAxis(1);
    const float fAngle = y.AngleTo(g);
    fAnglePercent = 0.0f;
    if (fAngle > c_fAngleTolerance)
    {
        fAnglePercent = fAngle / 360.0f;
        if (Normalized(y.Cross(g)).Dot(A.GetAxis(2)) < 0.0f)
            fAnglePercent = -fAnglePercent;
    }
    return true;
}
