#include "generators/branch/CBranchNode.h"

#include "model/node/CNodeRecords.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

constexpr float c_fDegreesPerRadian = 57.295776f;

// The angle between two vectors in degrees; 0 when either has no length.
float AngleBetween(const ZizVec3& a, const ZizVec3& b)
{
    const float fLengths = a.Length() * b.Length();
    if (fLengths == 0.0f)
        return 0.0f;
    const float fCos = a.Dot(b) / fLengths;
    if (fCos >= 1.0f)
        return 0.0f;
    if (fCos <= -1.0f)
        return 180.0f;
    return std::acos(fCos) * c_fDegreesPerRadian;
}

// A bend kept as a spot, with what its roll is measured from.
struct SBendSpot
{
    ZizVec2 m_vecSpot;
    int m_nVertex = 0;
    float m_fBend = 0.0f;
    ZizVec3 m_vecOutside;
};

float Reach(float fReach, float fScale)
{
    return std::clamp(fReach / fScale, 0.0f, 1.0f);
}

// Follows the straight run before or after vertex k, summing its segments with a weight that
// fades with the reach, and gives the run's direction and reach.
ZizVec3 FollowRun(const std::vector<CSpineVertex>& vSpine, int k, int nStep, float fTheta, float& fReach)
{
    const int n = static_cast<int>(vSpine.size());
    auto Segment = [&](int i)
    { return vSpine[static_cast<size_t>(i + 1)].m_vecPosition - vSpine[static_cast<size_t>(i)].m_vecPosition; };
    auto Percent = [&](int i) { return vSpine[static_cast<size_t>(i)].GetPercent(); };
    const float fHere = Percent(k);
    ZizVec3 d = nStep < 0 ? Segment(k - 1) : Segment(k);
    fReach = nStep < 0 ? fHere - Percent(k - 1) : Percent(k + 1) - fHere;
    for (int i = nStep < 0 ? k - 2 : k + 1; i >= 0 && i <= n - 2; i += nStep)
    {
        const ZizVec3 s = Segment(i);
        if (AngleBetween(d, s) >= fTheta)
            break;
        fReach = nStep < 0 ? fHere - Percent(i) : Percent(i + 1) - fHere;
        d += s * std::pow(1.0f - fReach, 5.0f);
    }
    return d;
}

// Neighbours closer than half the scale keep only the heavier one; on a tie the earlier stays.
void MergeCloseSpots(std::vector<SBendSpot>& vSpots, float fScale)
{
    for (size_t i = 0; i + 1 < vSpots.size();)
    {
        if (vSpots[i + 1].m_vecSpot.x - vSpots[i].m_vecSpot.x >= fScale * 0.5f)
        {
            ++i;
            continue;
        }
        const size_t uiLoser = vSpots[i + 1].m_vecSpot.y > vSpots[i].m_vecSpot.y ? i : i + 1;
        vSpots.erase(vSpots.begin() + static_cast<std::ptrdiff_t>(uiLoser));
    }
}

// The fraction of a turn about the vertex's Z axis that brings its Y axis nearest the outside.
float RollTowards(const ZizMatrix3& matVertex, const ZizVec3& vecOutside)
{
    ZizMatrix3 m = matVertex;
    const float fAlpha = AngleBetween(m.GetAxis(1), vecOutside);
    if (fAlpha == 0.0f)
        return -fAlpha / 360.0f;
    m.RotateZ(fAlpha);
    const float fBeta1 = AngleBetween(m.GetAxis(1), vecOutside);
    m.RotateZ(-2.0f * fAlpha);
    const float fBeta2 = AngleBetween(m.GetAxis(1), vecOutside);
    return fBeta2 <= fBeta1 ? -fAlpha / 360.0f : fAlpha / 360.0f;
}

} // namespace

void CBranchNode::GetBifurcationSpots(float fMinimum, float fAngleFraction, float fScale, float fBlend,
                                      std::vector<ZizVec2>& vSpots, bool bUseFreeHandSpine)
{
    if (fScale == 0.0f)
        return;
    const bool bFreeHand =
        bUseFreeHandSpine && m_pFreeHand && m_pFreeHand->m_nCurrentBendIndex >= 0 && !m_pFreeHand->m_vBentSpine.empty();
    const std::vector<CSpineVertex>& vSpine = bFreeHand ? m_pFreeHand->m_vBentSpine : m_sLod.m_vSpineSamples;
    const int n = static_cast<int>(vSpine.size());
    if (n < 3)
        return;
    const float fTheta = fAngleFraction * 90.0f;
    std::vector<SBendSpot> vBends;
    for (int k = 1; k <= n - 2; ++k)
    {
        float fBackReach = 0.0f, fForwardReach = 0.0f;
        const ZizVec3 d = FollowRun(vSpine, k, -1, fTheta, fBackReach);
        const ZizVec3 f = FollowRun(vSpine, k, 1, fTheta, fForwardReach);
        float r = (Reach(fForwardReach, fScale) + Reach(fBackReach, fScale)) * 0.5f;
        const ZizVec3 vecBefore =
            vSpine[static_cast<size_t>(k)].m_vecPosition - vSpine[static_cast<size_t>(k - 1)].m_vecPosition;
        const ZizVec3 vecAfter =
            vSpine[static_cast<size_t>(k + 1)].m_vecPosition - vSpine[static_cast<size_t>(k)].m_vecPosition;
        const float fBend = AngleBetween(vecBefore, vecAfter);
        const float q = std::clamp(fBend / 90.0f, 0.0f, 1.0f);
        r *= std::sqrt(q);
        const float w = r + fBlend * (q - r);
        if (w >= fMinimum * 0.25f)
            vBends.push_back(
                {ZizVec2(vSpine[static_cast<size_t>(k)].GetPercent(), w), k, fBend, d.Normalized() - f.Normalized()});
    }
    MergeCloseSpots(vBends, fScale);
    for (const SBendSpot& s : vBends)
    {
        const float x = s.m_vecSpot.x + 0.01f * std::clamp(s.m_fBend / 90.0f, 0.0f, 1.0f);
        vSpots.emplace_back(x, RollTowards(vSpine[static_cast<size_t>(s.m_nVertex)].m_matFrame, s.m_vecOutside));
    }
}

// x is the percent along the branch, y the bend at each inner vertex in degrees.
void CBranchNode::GetSplitCurve(std::vector<ZizVec3>& vCurve)
{
    const std::vector<CSpineVertex>& vSpine = m_sLod.m_vSpineSamples;
    const size_t n = vSpine.size();
    if (n <= 2)
        return;
    vCurve.assign(n, ZizVec3());
    vCurve[n - 1].x = 1.0f;
    for (size_t i = 1; i + 1 < n; ++i)
    {
        const ZizVec3 a = vSpine[i].m_vecPosition - vSpine[i - 1].m_vecPosition;
        const ZizVec3 b = vSpine[i + 1].m_vecPosition - vSpine[i].m_vecPosition;
        vCurve[i].x = vSpine[i].GetPercent();
        vCurve[i].y = AngleBetween(a, b);
    }
}

void CBranchNode::GetSplitAdjustments(int& nCount, float& fScale)
{
    nCount = 1;
    fScale = 1.0f;
}

unsigned int CBranchNode::GetNumRelativeSegments(int nKind, float fAmount) const
{
    const std::vector<CSpineVertex>& vSpine = m_sLod.m_vSpineSamples;
    float fCount = 0.0f;
    if (nKind == 0 && m_fSpineLength > 0.0f)
        fCount = static_cast<float>(vSpine.size()) * fAmount / m_fSpineLength + 0.5f;
    else if (nKind == 1 && m_fRadius > 0.0f && !vSpine.empty())
        fCount = fAmount / m_fRadius * static_cast<float>(vSpine[0].m_nRingVertices) + 0.5f;
    return fCount > 0.0f ? static_cast<unsigned int>(fCount) : 0u;
}
