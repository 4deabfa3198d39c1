// Freehand bends and twists: records made while the user drags, replayed on every fresh spine.
#include "generators/branch/BranchSpineIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/node/CNodeRecords.h"
#include "model/node/FrameOrientation.h"
#include "scene/SBranchWindData.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <cmath>

namespace
{

using SBend = CNode::SFreeHandData::SBend;

int IndexOfFraction(float f, size_t N)
{
    return SpineIndexOfFraction(f, static_cast<int>(N));
}

ZizVec3 Direction(const ZizVec3& a, const ZizVec3& b)
{
    ZizVec3 d = b - a;
    if (d.Dot(d) > 0.0f)
        d.Normalize();
    return d;
}

// A frame along d whose X axis comes as close to the reference as turning about d allows.
ZizMatrix3 FrameAlong(const ZizVec3& d, const ZizVec3& vecReferenceX)
{
    ZizMatrix3 m(true);
    OrientMatrixToVector(d, ZizVec3::kUnitZ, m);
    OrientMatrixToVectorAroundAxis(vecReferenceX, m.GetAxis(0), d, m);
    return m;
}

float SpanWeight(int k, int s, float fCurvature)
{
    return std::pow(static_cast<float>(k) / static_cast<float>(s), 9.0f * fCurvature + 1.0f);
}

void ApplyBend(CBranchNode& cNode, const SBend& b, int p, int g)
{
    std::vector<CSpineVertex>& v = cNode.m_vSpine;
    const int N = static_cast<int>(v.size());
    const int s = g - p;
    const ZizMatrix3 P = FrameAlong(Direction(v[p].m_vecPosition, v[p + 1].m_vecPosition), cNode.m_matStart.GetAxis(0));
    // The drag in the pivot frame it was made in, carried into the pivot frame of now, so a bend
    // follows the branch when earlier edits or property changes move or turn it.
    const ZizVec3 D = P * (b.m_matPivotInverseWhenApplied * (b.m_vecBendPos - b.m_vecGrabAtBend));
    const ZizVec3 G0 = v[g].m_vecPosition;
    const ZizVec3 u0 = Direction(v[g - 1].m_vecPosition, v[g].m_vecPosition);
    std::vector<float> vLengths(static_cast<size_t>(s + 1), 0.0f);
    for (int k = 0; k <= s; ++k)
        vLengths[k] = p + k > 0 ? v[p + k].m_vecPosition.DistanceTo(v[p + k - 1].m_vecPosition) : 0.0f;
    std::vector<ZizVec3> vDirections(static_cast<size_t>(s + 1));
    for (int k = 0; k <= s; ++k)
    {
        v[p + k].m_vecPosition += D * SpanWeight(k, s, b.m_fCurvature);
        if (p + k > 0)
            vDirections[k] = Direction(v[p + k - 1].m_vecPosition, v[p + k].m_vecPosition);
    }
    if (!b.m_bShift)
    {
        for (int k = 1; k <= s; ++k)
            v[p + k].m_vecPosition = v[p + k - 1].m_vecPosition + vDirections[k] * vLengths[k];
    }
    ZizMatrix3 R(true);
    OrientMatrixToVector(Direction(v[g - 1].m_vecPosition, v[g].m_vecPosition), u0, R);
    for (int j = g + 1; j < N; ++j)
        v[j].m_vecPosition = v[g].m_vecPosition + R * (v[j].m_vecPosition - G0);
    for (int j = p + 1; j < N; ++j)
    {
        const ZizVec3 d = Direction(v[j - 1].m_vecPosition, v[j].m_vecPosition);
        OrientMatrixToVector(d, ZizVec3::kUnitZ, v[j].m_matFrame);
        OrientMatrixToVectorAroundAxis(v[j - 1].m_matFrame.GetAxis(0), v[j].m_matFrame.GetAxis(0), d, v[j].m_matFrame);
    }
    v[N - 1].m_matFrame = v[N - 2].m_matFrame;
}

void ApplyTwist(std::vector<CSpineVertex>& v, const SBend& b, int p, int g)
{
    const int s = g - p;
    for (int j = p; j < static_cast<int>(v.size()); ++j)
    {
        const float a = std::min(1.0f, SpanWeight(j - p, s, b.m_fCurvature)) * b.m_fTwist;
        if (a != 0.0f)
            v[j].m_matFrame.RotateZ(a);
    }
}

// Spreads the vertices evenly over the spine's arc again after a bend that stretched it.
void Respace(CBranchNode& cNode)
{
    std::vector<CSpineVertex>& v = cNode.m_vSpine;
    const size_t N = v.size();
    if (N < 2)
    {
        cNode.m_fSpineLength = 0.0f;
        return;
    }
    const std::vector<CSpineVertex> vCopy = v;
    std::vector<float> c(N, 0.0f);
    for (size_t i = 1; i < N; ++i)
        c[i] = c[i - 1] + vCopy[i].m_vecPosition.DistanceTo(vCopy[i - 1].m_vecPosition);
    if (!(c[N - 1] > 0.0f))
    {
        cNode.m_fSpineLength = 0.0f;
        return;
    }
    const Verdelune::EWindMode eMode = CurrentHostWindMode();
    for (size_t k = 0; k < N; ++k)
    {
        const float fTarget = static_cast<float>(k) / static_cast<float>(N - 1) * c[N - 1];
        const size_t i = static_cast<size_t>(std::lower_bound(c.begin(), c.end(), fTarget) - c.begin());
        if (i == 0)
            v[k] = vCopy[0];
        else if (i >= N)
            v[k] = vCopy[N - 1];
        else
            v[k] = CSpineVertex::Lerp(vCopy[i - 1], vCopy[i], (fTarget - c[i - 1]) / (c[i] - c[i - 1]), eMode);
    }
    cNode.m_fSpineLength = c[N - 1];
}

// Drops the undone records beyond the current index.
void DropUndoneTail(CNode::SFreeHandData& f)
{
    if (f.m_nCurrentBendIndex >= 0 && static_cast<size_t>(f.m_nCurrentBendIndex) < f.m_vBends.size())
        f.m_vBends.resize(static_cast<size_t>(f.m_nCurrentBendIndex));
}

// The record a drag works on: the last one, with the records beyond the current index dropped
// when the drag continues it (a new record has dropped them already).
SBend& LatestRecord(CNode::SFreeHandData& f, bool bContinues)
{
    if (bContinues)
        DropUndoneTail(f);
    f.m_nCurrentBendIndex = static_cast<int32_t>(f.m_vBends.size());
    return f.m_vBends.back();
}

// Starts a new record: an undo step, the free-hand data and the pivot index; -1 when the pivot
// lies on or beyond the last segment.
int BeginRecord(CBranchNode& cNode, float fPivot)
{
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->AddToUndoBuffer(&cNode, "Bend", false);
    if (!cNode.m_pFreeHand)
        cNode.m_pFreeHand = new CNode::SFreeHandData;
    DropUndoneTail(*cNode.m_pFreeHand);
    const size_t N = cNode.m_vSpine.size();
    if (N < 2)
        return -1;
    const int p = IndexOfFraction(fPivot, N);
    return p >= static_cast<int>(N) - 1 || p < 0 ? -1 : p;
}

} // namespace

void CBranchNode::FreeHandBend(float fPivot, float fGrab, const ZizVec3& vecGrabPoint, const ZizVec3& vecDragPoint,
                               bool bNewBend, float fCurvature, bool bShift)
{
    SFreeHandData* f = m_pFreeHand;
    const SBend* pLast = f && !f->m_vBends.empty() ? &f->m_vBends.back() : nullptr;
    const bool bContinues = !bNewBend && pLast && pLast->m_fPivot == fPivot && pLast->m_fGrab == fGrab &&
                            pLast->m_fCurvature == fCurvature && pLast->m_vecGrabAtBend == vecGrabPoint &&
                            pLast->m_vecStartPos == m_vecStartPos;
    if (!bContinues)
    {
        const int p = BeginRecord(*this, fPivot);
        if (p < 0)
            return;
        f = m_pFreeHand;
        SBend b;
        b.m_fPivot = fPivot;
        b.m_fGrab = fGrab;
        b.m_fCurvature = fCurvature;
        b.m_bShift = bShift;
        b.m_matStartWhenApplied = m_matStart;
        b.m_matInverseWhenApplied = m_matStart;
        b.m_matInverseWhenApplied.Invert();
        b.m_vecStartPos = m_vecStartPos;
        b.m_vecGrabAtBend = vecGrabPoint;
        b.m_matPivotWhenApplied =
            FrameAlong(Direction(m_vSpine[p].m_vecPosition, m_vSpine[p + 1].m_vecPosition), m_matStart.GetAxis(0));
        b.m_matPivotInverseWhenApplied = b.m_matPivotWhenApplied;
        b.m_matPivotInverseWhenApplied.Invert();
        b.m_vecPivotPosWhenApplied = m_vSpine[p].m_vecPosition;
        f->m_vBends.push_back(b);
    }
    LatestRecord(*f, bContinues).m_vecBendPos = vecDragPoint;
    MarkFrameAsDirty();
}

void CBranchNode::FreeHandTwist(float fPivot, float fGrab, float fTwist, bool bNewTwist, float fCurvature)
{
    SFreeHandData* f = m_pFreeHand;
    const SBend* pLast = f && !f->m_vBends.empty() ? &f->m_vBends.back() : nullptr;
    const bool bContinues = !bNewTwist && pLast && pLast->m_fPivot == fPivot && pLast->m_fGrab == fGrab &&
                            pLast->m_fCurvature == fCurvature;
    if (!bContinues)
    {
        if (BeginRecord(*this, fPivot) < 0)
            return;
        f = m_pFreeHand;
        SBend b;
        b.m_fPivot = fPivot;
        b.m_fGrab = fGrab;
        b.m_fCurvature = fCurvature;
        b.m_bTwist = true;
        f->m_vBends.push_back(b);
    }
    LatestRecord(*f, bContinues).m_fTwist = fTwist;
    MarkFrameAsDirty();
}

void CBranchNode::FreeHandBendSpine()
{
    if (!m_pFreeHand || m_pFreeHand->m_vBends.empty() || m_vSpine.size() < 2)
        return;
    m_pFreeHand->m_vBentSpine = m_vSpine;
    if (!m_uiFlags.m_bValidPosition)
        return;
    const size_t uiCount =
        std::min(static_cast<size_t>(std::max(0, m_pFreeHand->m_nCurrentBendIndex)), m_pFreeHand->m_vBends.size());
    bool bRespace = false;
    for (size_t r = 0; r < uiCount; ++r)
    {
        const SBend& b = m_pFreeHand->m_vBends[r];
        const size_t N = m_vSpine.size();
        const int p = IndexOfFraction(b.m_fPivot, N);
        int g = IndexOfFraction(b.m_fGrab, N);
        if (g == p)
            g = p + 1;
        g = std::min(g, static_cast<int>(N) - 1);
        if (p < 0 || p >= g)
            continue;
        if (b.m_bTwist)
        {
            ApplyTwist(m_vSpine, b, p, g);
            continue;
        }
        ApplyBend(*this, b, p, g);
        bRespace = bRespace || b.m_bShift;
        if (bRespace)
            Respace(*this);
    }
}
