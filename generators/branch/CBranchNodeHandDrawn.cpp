// Drawn spines: the stored Bezier chain placed at the node's start, sampled evenly along its arc
// and walked into the accurate spine, plus the branch's hand-drawn style settings.
//
// Frame products: a frame's memory holds its X, Y and Z axes in turn, and M * v maps a local
// vector to the world; a product written "A then B" on row vectors is B * A here.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchSpineCollision.h"
#include "generators/branch/BranchSpineForces.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNodeRecords.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

// Turns smaller than this are taken as none, so straight runs keep their frame exactly.
constexpr float c_fFrameTurnTolerance = 0.001f;
constexpr float c_fRollDegreesPerUnit = 5.0f;
constexpr float c_fDegreesPerRadian = 57.2957763671875f;
constexpr int c_nKeepHits = 1;
constexpr int c_nKeepMisses = 2;

ZizVec3 Normalized(ZizVec3 v)
{
    if (v.Dot(v) > 0.0f)
        v.Normalize();
    return v;
}

// The usable length of a control polygon: the longest 3k + 1 prefix (k >= 1), or 0.
size_t UsableControlPoints(size_t n)
{
    return n < 4 ? 0 : n - (n - 1) % 3;
}

// The Bezier chain at L evenly spaced parameters, each segment an equal share.
void SampleChain(const std::vector<ZizVec3>& w, int L, std::vector<ZizVec3>& vOut)
{
    const size_t n = w.size();
    const float fSegments = std::floor(static_cast<float>(n) / 3.0f);
    const float fLast = static_cast<float>(n - 1);
    vOut.resize(static_cast<size_t>(L));
    for (int j = 0; j < L; ++j)
    {
        const float t = static_cast<float>(j) / static_cast<float>(L - 1);
        const size_t k = std::min(3 * static_cast<size_t>(std::floor(t * fSegments)), n - 1);
        if (k + 3 > n - 1)
        {
            vOut[static_cast<size_t>(j)] = w[n - 1];
            continue;
        }
        const float fK = static_cast<float>(k);
        const float u = (t - fK / fLast) / ((fK + 3.0f) / fLast - fK / fLast);
        const float v = 1.0f - u;
        vOut[static_cast<size_t>(j)] =
            w[k] * (v * v * v) + w[k + 1] * (3.0f * u * v * v) + w[k + 2] * (3.0f * u * u * v) + w[k + 3] * (u * u * u);
    }
}

// One frame per even point: each follows its outgoing segment with the least turn from the one
// before, rolled by the roll profile.
std::vector<ZizMatrix3> EvenPointFrames(CBranchNode& cNode, const std::vector<ZizVec3>& vEven,
                                        const ZizMatrix3& matPlacement)
{
    const size_t L = vEven.size();
    std::vector<ZizMatrix3> vFrames(L);
    const float fRoll0 = cNode.Profile(0.0f, c_nRecSpineOrientationRoll);
    ZizMatrix3 R = matPlacement;
    R.RotateZ(180.0f);
    for (size_t j = 0; j + 1 < L; ++j)
    {
        const ZizVec3 d = Normalized(vEven[j + 1] - vEven[j]);
        const ZizVec3 z = R.GetAxis(2);
        if (d.Length() * z.Length() == 0.0f || d.AngleTo(z) < c_fFrameTurnTolerance)
        {
            vFrames[j] = R;
            continue;
        }
        const ZizVec3 a = Normalized(d.Cross(z));
        const ZizVec3 b = Normalized(a.Cross(d));
        ZizMatrix3 F(b, a, d, true);
        if (j > 0 && b.AngleTo(vFrames[j - 1].GetAxis(0)) > 90.0f)
            F.RotateZ(180.0f);
        const float fRoll =
            cNode.Profile(static_cast<float>(j) / static_cast<float>(L - 1), c_nRecSpineOrientationRoll);
        F.Rotate(ZizVec3::kUnitZ, (fRoll - fRoll0) * c_fRollDegreesPerUnit);
        vFrames[j] = F;
        R = F;
    }
    if (L >= 2)
        vFrames[L - 1] = vFrames[L - 2];
    return vFrames;
}

// Frames along the walked positions, each carrying the X axis of the one before, rolled about
// their own tangent by the roll profile.
void RebuildWalkedFrames(CBranchNode& cNode)
{
    std::vector<CSpineVertex>& vSpine = cNode.m_vSpine;
    const size_t N = vSpine.size();
    if (N < 2)
        return;
    const float r = cNode.Value(c_nRecSpineOrientationRoll);
    const float fRoll0 = cNode.Profile(0.0f, c_nRecSpineOrientationRoll);
    for (size_t i = 0; i + 1 < N; ++i)
    {
        ZizMatrix3& F = vSpine[i].m_matFrame;
        if (i == 0)
            F = ZizMatrix3(Normalized(F.GetAxis(0)), Normalized(F.GetAxis(1)), Normalized(F.GetAxis(2)), true);
        else
        {
            const ZizVec3 d = Normalized(vSpine[i + 1].m_vecPosition - vSpine[i].m_vecPosition);
            const ZizVec3 y = Normalized(d.Cross(vSpine[i - 1].m_matFrame.GetAxis(0)));
            F = ZizMatrix3(Normalized(y.Cross(d)), y, d, true);
        }
        if (r != 0.0f)
        {
            const float fRoll =
                cNode.Profile(static_cast<float>(i) / static_cast<float>(N - 1), c_nRecSpineOrientationRoll);
            F.Rotate(ZizVec3::kUnitZ, (fRoll - fRoll0) * r * 180.0f);
        }
    }
    vSpine[N - 1].m_matFrame = vSpine[N - 2].m_matFrame;
}

} // namespace

ZizMatrix3 CBranchNode::ComputeHandDrawnStartOrientation()
{
    ZizMatrix3 m(true);
    m.Rotate(ZizVec3(0.0f, 1.0f, 0.0f), Value(c_nRecSpineOrientationRoll) * 180.0f);
    return m;
}

float CBranchNode::GetCurveFitForNewHandDrawnObjects() const
{
    return Value(c_nRecHandDrawnNewCurveFit);
}

CPointSpline::EPointStyle CBranchNode::GetPointStyleForNewHandDrawnObjects() const
{
    return static_cast<CPointSpline::EPointStyle>(std::clamp(EnumValue(c_nRecHandDrawnNewControlPointStyle), 0,
                                                             static_cast<int>(CPointSpline::POINT_STYLE_SMOOTH)));
}

float CBranchNode::GetResampleCurveFitScalar() const
{
    return std::max(0.0f, Value(c_nRecHandDrawnResampleCurveFitScalar));
}

CPointSpline::EPointStyle CBranchNode::GetResamplePointStyle() const
{
    return static_cast<CPointSpline::EPointStyle>(std::clamp(EnumValue(c_nRecHandDrawnResampleControlPointStyle), 0,
                                                             static_cast<int>(CPointSpline::POINT_STYLE_SMOOTH)));
}

void CBranchNode::ResetHandDrawn()
{
    CNode::ResetHandDrawn();
    if (m_pHandDrawnSpine)
    {
        SHandDrawnSpine& s = *m_pHandDrawnSpine;
        s.m_vWorldControlPoints.clear();
        s.m_vEvenPoints.clear();
        s.m_matFirstFrame = ZizMatrix3(true);
        s.m_matPlacement = ZizMatrix3(true);
        s.m_bHandlesKilled = false;
    }
    // The drawing was re-anchored where the edits put it, so they must not move it again.
    for (const int nSlot : {COMMON_POSITION, COMMON_ROTATION})
    {
        const int nIndex = m_anCommonEditIndex[nSlot];
        m_anCommonEditIndex[nSlot] = -1;
        EraseNodeEdit(nIndex);
    }
}

void CBranchNode::AccountForHandDrawnSize()
{
    auto* pLength = m_pGenerator ? dynamic_cast<CSplineProperty*>(m_pGenerator->GetDerivedProperty(
                                       static_cast<unsigned int>(c_nRecSpineLengthAbsolute)))
                                 : nullptr;
    if (!pLength)
        return;
    const float fDrawn = GetSize();
    if (pLength->m_fValue < fDrawn)
    {
        pLength->m_fValue = fDrawn;
        pLength->MarkAsDirty();
    }
    else if (m_pGenerator->GetGeneratedNodes().size() == 1 && pLength->m_fValue != fDrawn)
        pLength->m_fValue = fDrawn;
    if (pLength->m_fVariance != 0.0f)
    {
        pLength->m_fVariance = 0.0f;
        pLength->MarkAsDirty();
    }
    // Flat curves, so the drawn length is the length everywhere on every parent.
    pLength->AllocateParentSpline();
    pLength->m_vParentSplines.front().SelectPreset(ZizBezierSpline::PRESET_MAX);
    pLength->AllocateProfileSpline();
    pLength->GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_MAX);
}

void CBranchNode::GetHandDrawnPointsInCurrentSpace(std::vector<ZizVec3>& vPoints) const
{
    if (m_vSpine.empty())
        return;
    ZizVec3 vecLast = m_vSpine.front().m_vecPosition;
    vPoints.push_back(vecLast);
    for (size_t i = 1; i < m_vSpine.size(); ++i)
    {
        if (m_vSpine[i].m_vecPosition.DistanceTo(vecLast) > 0.1f)
        {
            vecLast = m_vSpine[i].m_vecPosition;
            vPoints.push_back(vecLast);
        }
    }
}

void CBranchNode::ComputeHandDrawnSpine()
{
    if (!m_pHandDrawn)
        return;
    const std::vector<ZizVec3>& vControl = m_pHandDrawn->m_cControlSpline.m_vPoints;
    // A polygon that is not a whole Bezier chain is used up to its last whole segment, so the
    // sampling never reads past the list (the loader already repairs counts from files).
    const size_t n = UsableControlPoints(vControl.size());
    if (n < 2)
        return;
    const SHandDrawnData& h = *m_pHandDrawn;
    const ZizMatrix3 M = ComputeHandDrawnStartOrientation() * m_matStart;
    if (!m_pHandDrawnSpine)
        m_pHandDrawnSpine = new SHandDrawnSpine;
    SHandDrawnSpine& s = *m_pHandDrawnSpine;
    s.m_matPlacement = M;
    s.m_vecStartPos = m_vecStartPos + M * h.m_vecOffset;

    float fScale = GetEffectiveSizeScalar();
    if (h.m_fStartSizeScalar != 0.0f)
        fScale /= h.m_fStartSizeScalar;
    const bool bOffsets = h.m_vControlPointOffsets.size() == vControl.size();
    s.m_vWorldControlPoints.resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        const ZizVec3 q = bOffsets ? vControl[i] + h.m_vControlPointOffsets[i] : vControl[i];
        s.m_vWorldControlPoints[i] = s.m_vecStartPos + (M * q) * fScale;
    }

    const int L = std::max(2, IntValue(c_nRecSegmentsAccuracy) + 3 * static_cast<int>(h.m_vHandDrawnPoints.size()));
    if (m_pGrowthCache)
        StoreDrawnGrowthStart(M);
    std::vector<ZizVec3> vSamples;
    SampleChain(s.m_vWorldControlPoints, L, vSamples);
    m_fSpineLength = m_fFirstSpineLength = CPointSpline::ComputeEvenlySpacedPoints(vSamples, s.m_vEvenPoints, -1);
    if (s.m_vEvenPoints.size() < 2)
        return;

    const std::vector<ZizMatrix3> vFrames = EvenPointFrames(*this, s.m_vEvenPoints, M);
    s.m_matFirstFrame = vFrames.front();
    std::vector<ZizMatrix3> vRelative(vFrames.size());
    for (size_t j = 1; j + 1 < vFrames.size(); ++j)
    {
        ZizMatrix3 matInverse = vFrames[j - 1];
        matInverse.Invert();
        vRelative[j] = matInverse * vFrames[j];
        vRelative[j].OrthoNormalize();
    }
    ComputeSpineFromCurve(vRelative);
    m_pHandDrawn->m_bSpineComputed = true;
}

void CBranchNode::StoreDrawnGrowthStart(const ZizMatrix3& M)
{
    m_pGrowthCache->m_matInitial = M;
    m_pGrowthCache->m_matStoredAnchor = m_matStart;
    ZizMatrix3 R(true);
    const ZizVec3 a = m_matStart.GetAxis(2).Normalized();
    const ZizVec3 b = M.GetAxis(2).Normalized();
    const float c = a.Dot(b);
    if (c < 1.0f)
    {
        const float fAngle = c <= -1.0f ? 180.0f : std::acos(c) * c_fDegreesPerRadian;
        if (fAngle > c_fFrameTurnTolerance)
            R.Rotate(a.Cross(b).Normalized(), fAngle);
    }
    m_pGrowthCache->m_matCorrection = R;
}

void CBranchNode::ComputeSpineFromCurve(const std::vector<ZizMatrix3>& vRelative)
{
    m_vSpine.clear();
    m_fStopFraction = -1.0f;
    if (!m_bGrowing)
        m_fRadius = GetRealRadius();
    const SHandDrawnSpine& s = *m_pHandDrawnSpine;
    const std::vector<ZizVec3>& vEven = s.m_vEvenPoints;
    const size_t N = std::min(vEven.size(), vRelative.size());
    ZizVec3 p = m_bSubDiv && m_pSubDData ? m_pSubDData->m_vecStart : s.m_vecStartPos;
    ZizMatrix3 F = s.m_matFirstFrame;

    SBranchSpineCollision sCollision;
    sCollision.m_bDrawn = true;
    if (!sCollision.FillObstruction(*this))
        return;
    // The drawn path already says where the branch goes: forces act at their own strength, and
    // the walk's first frame stands for the initial orientation.
    SBranchSpineForces sForces;
    sForces.Prepare(*this, 0);
    sForces.m_fInfluence = 1.0f;
    sForces.m_vecStart = p;
    sForces.m_matInitial = F;
    sForces.m_vecInitialDirection = F.GetAxis(2);
    sForces.m_vecAnchorZ = m_matStart * ZizVec3::kUnitZ;
    ComputeConversionRollCorrection();
    const float fRollCorrection = m_pHandDrawn ? m_pHandDrawn->m_fRollCorrection : 0.0f;
    sCollision.Prepare(*this, sForces.m_vEnabled, sCollision.m_pObstruct, static_cast<int>(std::max<size_t>(N, 2)),
                       0.0f);

    m_vSpine.resize(N);
    float fStep = 0.0f;
    for (size_t i = 0; i < N; ++i)
    {
        const int nStep = static_cast<int>(i);
        const float t = N > 1 ? static_cast<float>(i) / static_cast<float>(N - 1) : 0.0f;
        m_vSpine[i].m_vecPosition = p;
        const ZizVec3 vecStepStart = F.GetAxis(2);
        const bool bForces = !sCollision.m_bPruned && !m_vForceProperties.empty();
        if (bForces)
            sForces.Step(*this, t, p, F, false);
        m_vSpine[i].m_matFrame = F;
        if (fRollCorrection != 0.0f)
            m_vSpine[i].m_matFrame.RotateZ(fRollCorrection);
        F = F * vRelative[i];
        if (i + 1 < N)
            fStep = vEven[i + 1].DistanceTo(vEven[i]);
        ZizVec3 q = p + F.GetAxis(2) * fStep;
        if (bForces)
        {
            sCollision.m_fStep = fStep;
            if (!sCollision.Pass(*this, nStep, vecStepStart, p, F, q))
            {
                sCollision.EndScene();
                return;
            }
        }
        p = q;
    }
    sCollision.EndScene();
    if (!KeepDrawnSpine(sCollision))
        return;
    RebuildWalkedFrames(*this);
    FinishSpine();
    const float fNoise = m_fSpineLength * 0.1f * Value(c_nRecSpineNoiseLateAmount);
    if (fNoise > 0.0f && m_bCollidedWithForce)
        LateNoiseOnMesh(fNoise, sCollision.m_sRecord.m_nLookAhead);
    else if (fNoise > 0.0f)
        LateNoise(fNoise);
}

bool CBranchNode::KeepDrawnSpine(const SBranchSpineCollision& sCollision)
{
    if (!sCollision.m_bObstructionRan)
        return true;
    const int nKeep = EnumValue(c_nRecForcesObstructionKeepAction);
    if ((nKeep == c_nKeepHits && !sCollision.m_bTouched) || (nKeep == c_nKeepMisses && sCollision.m_bTouched))
    {
        Destroy();
        return false;
    }
    return true;
}
