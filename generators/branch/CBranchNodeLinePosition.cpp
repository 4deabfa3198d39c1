// Where a line of the view meets a branch: the fraction along the spine nearest to it, and the
// junctions where branches of a subtree leave their parents.
#include "generators/branch/CBranchNode.h"
#include "ziz/math/ZizLine.h"

#include <cfloat>

namespace
{

ZizVec3 Normalized(ZizVec3 v)
{
    if (v.Dot(v) > 0.0f)
        v.Normalize();
    return v;
}

// The closest points of the view line (through p along unit u) and the segment a..b: the foot on
// the line and the point on the segment, the segment's end standing in when the foot on the
// segment's line falls outside it. A line parallel to the segment takes its start and a.
void ClosestPoints(const ZizVec3& p, const ZizVec3& u, const ZizVec3& a, const ZizVec3& b, ZizVec3& vecOnLine,
                   ZizVec3& vecOnSegment)
{
    const ZizVec3 e = Normalized(b - a);
    if (u == e || u == -e)
    {
        vecOnLine = p;
        vecOnSegment = a;
        return;
    }
    // Common perpendicular of two lines p + s u and a + t e.
    const ZizVec3 w = p - a;
    const float fB = u.Dot(e);
    const float fD = u.Dot(w);
    const float fE = e.Dot(w);
    const float fDenominator = 1.0f - fB * fB;
    const float s = fDenominator != 0.0f ? (fB * fE - fD) / fDenominator : 0.0f;
    const float t = fDenominator != 0.0f ? (fE - fB * fD) / fDenominator : 0.0f;
    vecOnLine = p + u * s;
    vecOnSegment = a + e * t;
    const float fLength = a.DistanceTo(b);
    if (vecOnSegment.DistanceTo(a) > fLength || vecOnSegment.DistanceTo(b) > fLength)
        vecOnSegment = vecOnSegment.DistanceTo(a) < vecOnSegment.DistanceTo(b) ? a : b;
}

} // namespace

float CBranchNode::ConvertLineToPosition(const ZizLine& cLine)
{
    const size_t N = m_vSpine.size();
    if (N <= 1)
        return 0.0f;
    const ZizVec3 u = Normalized(cLine.m_vecEnd - cLine.m_vecStart);
    size_t nBest = 0;
    float fBest = FLT_MAX;
    ZizVec3 vecBest;
    for (size_t k = 0; k + 1 < N; ++k)
    {
        ZizVec3 vecOnLine, vecOnSegment;
        ClosestPoints(cLine.m_vecStart, u, m_vSpine[k].m_vecPosition, m_vSpine[k + 1].m_vecPosition, vecOnLine,
                      vecOnSegment);
        const float fDistance = (vecOnSegment - vecOnLine).LengthSquared();
        if (fDistance < fBest)
        {
            fBest = fDistance;
            nBest = k;
            vecBest = vecOnSegment;
        }
    }
    if (nBest == N - 2)
        return 1.0f;
    const ZizVec3& a = m_vSpine[nBest].m_vecPosition;
    const float fSegment = a.DistanceTo(m_vSpine[nBest + 1].m_vecPosition);
    if (fSegment == 0.0f)
        return 0.0f;
    const float fStep = 1.0f / static_cast<float>(N - 1);
    return static_cast<float>(nBest) * fStep + fStep * vecBest.DistanceTo(a) / fSegment;
}

void CBranchNode::ReportJunctions(std::vector<ZizVec3>& vPoints)
{
    if (!m_uiFlags.m_bPruned && !m_uiFlags.m_bDeleted && !m_sLod.m_vSpineSamples.empty() && GetNodeParent())
        vPoints.push_back(m_sLod.m_vSpineSamples.front().m_vecPosition);
    CNode::ReportJunctions(vPoints);
}
