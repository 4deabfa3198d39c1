// Hand-drawn nodes (a drawn curve with its control polygon), click places, trim and bends.
#include "model/generation/CGenerator.h"
#include "model/generation/SLocation.h"
#include "model/node/CNode.h"
#include "model/node/CNodeRecords.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>

namespace
{

constexpr int c_nStubPoints = 20;

struct SAnchor
{
    ZizVec3 m_vecPosition;
    ZizMatrix3 m_matFrame;
    float m_fRadius = 1.0f;
};

// The parent's anchor point for the node at the given percents (position and frame stay at the
// origin and identity without a parent or an anchor).
SAnchor AnchorPoint(CNode& n, int nAnchorIndex, float fPercent, float fAngle, unsigned int uiSeed)
{
    SAnchor s;
    CNode* pParent = n.GetNodeParent();
    if (!pParent)
        return s;
    ZizMatrix3 matSecond;
    float fDistance = 0.0f;
    pParent->ComputeAnchorPoint(fPercent, fAngle, nAnchorIndex, s.m_vecPosition, s.m_matFrame, matSecond, fDistance,
                                s.m_fRadius, nullptr, uiSeed, n.m_pGenerator, true);
    return s;
}

SAnchor StartAnchor(CNode& n)
{
    return AnchorPoint(n, -1, n.m_fAbsoluteStartPercent, n.m_fAngleStartPercent, n.m_uiSeedId);
}

// Where a drawing hangs: a mesh parent's own origin, else the anchor point.
SAnchor DrawingAnchor(CNode& n, bool bSetParentGeneration)
{
    CNode* pParent = n.GetNodeParent();
    const bool bMeshParent = pParent && pParent->IsMeshNode();
    if (bSetParentGeneration)
        n.m_uiFlags.m_bParentGeneration = bMeshParent;
    if (!bMeshParent)
        return StartAnchor(n);
    SAnchor s;
    s.m_vecPosition = pParent->GetStartPosition();
    s.m_matFrame = pParent->m_matStart;
    return s;
}

// A fresh record; its size scalar is the scene parent's effective size scalar.
CNode::SHandDrawnData& NewRecord(CNode& n)
{
    delete n.m_pHandDrawn;
    n.m_pHandDrawn = new CNode::SHandDrawnData;
    const CNode* pParent = n.GetNodeParent();
    n.m_pHandDrawn->m_fStartSizeScalar = pParent ? pParent->GetEffectiveSizeScalar() : 1.0f;
    return *n.m_pHandDrawn;
}

bool IsFirstLevel(const CNode& n)
{
    return n.m_pGenerator && n.m_pGenerator->GetLevel() == 1;
}

// The drawn points in the start frame's own space.
std::vector<ZizVec3> LocalPoints(const CNode::SHandDrawnData& h)
{
    std::vector<ZizVec3> vLocal;
    for (const ZizVec3& p : h.m_vHandDrawnPoints)
        vLocal.push_back(h.m_matStartInverse * (p - h.m_vecStartPos));
    return vLocal;
}

void KillModelControlPoints(CNode& n)
{
    if (CTreeModel* pModel = n.GetTreeModel())
        pModel->KillControlPoints(&n, true);
}

// Control point i plus its drag offset, when the offset list covers it.
ZizVec3 OffsetPoint(const CNode::SHandDrawnData& h, size_t i)
{
    return h.m_cControlSpline.m_vPoints[i] +
           (i < h.m_vControlPointOffsets.size() ? h.m_vControlPointOffsets[i] : ZizVec3::kZero);
}

bool GeneratorLevelAtLeast(const CNode* p, int nMinLevel)
{
    return p->m_pGenerator && p->m_pGenerator->GetLevel() >= nMinLevel;
}

} // namespace

// ---- Drawing ------------------------------------------------------------------------------------

void CNode::SetHandDrawn(bool bOn, const ZizVec3& vecStart, const ZizMatrix3& matFrame, float fScalar, bool)
{
    if (!bOn)
    {
        CeaseBeingHandDrawn();
        return;
    }
    if (m_pHandDrawn)
        return;
    SHandDrawnData& h = NewRecord(*this);
    h.m_vecStartPos = vecStart;
    h.SetStartFrame(matFrame * ComputeHandDrawnStartOrientation());
    h.m_fControlPointScalar = fScalar;
}

void CNode::SetHandDrawnWithPoints(const std::vector<ZizVec3>& vPoints, float)
{
    if (vPoints.size() < 2)
        return;
    SHandDrawnData& h = NewRecord(*this);
    h.m_bAllowFirstControlPointToMove = true;
    const SAnchor s = DrawingAnchor(*this, true);
    h.m_vecStartPos = vPoints.front();
    h.SetStartFrame(s.m_matFrame);
    h.m_vecOffset = h.m_matStartInverse * (vPoints.front() - s.m_vecPosition);
    SetHandDrawnData(vPoints, GetCurveFitForNewHandDrawnObjects(), GetPointStyleForNewHandDrawnObjects());
}

void CNode::StubHandDrawn(const ZizVec3& vecPoint, float, const ZizVec3& vecReference)
{
    SHandDrawnData& h = NewRecord(*this);
    const SAnchor s = StartAnchor(*this);
    h.m_vecStartPos = s.m_vecPosition;
    h.SetStartFrame(s.m_matFrame);
    CNode* pParent = GetNodeParent();
    ZizVec3 D;
    if (!pParent || (pParent->m_pGenerator && pParent->m_pGenerator->GetLevel() == 0))
        D = ZizVec3::kUnitZ * (3.0f * h.m_fStartSizeScalar);
    else
    {
        const float r = s.m_fRadius;
        const float L = std::max(5.0f * r, 2.0f * r + 0.05f * pParent->GetSize());
        const ZizVec3 A = s.m_matFrame * ZizVec3::kUnitZ;
        const ZizVec3 vecNormal = (s.m_vecPosition - vecPoint).Cross(A).Normalized();
        const ZizVec3 Q = s.m_vecPosition - vecReference;
        const ZizVec3 vecOnPlane = Q + vecNormal * (vecNormal.Dot(vecPoint) - vecNormal.Dot(Q));
        D = (vecOnPlane - s.m_vecPosition).Normalized() * L;
    }
    const ZizVec3 S = pParent && pParent->IsSubDivNode() ? vecPoint : s.m_vecPosition;
    std::vector<ZizVec3> vPoints;
    for (int i = 0; i < c_nStubPoints; ++i)
        vPoints.push_back(S + D * (static_cast<float>(i) / (c_nStubPoints - 1)));
    SetHandDrawnData(vPoints, GetCurveFitForNewHandDrawnObjects(), GetPointStyleForNewHandDrawnObjects());
}

void CNode::SetHandDrawnData(const std::vector<ZizVec3>& vPoints, float fFit, CPointSpline::EPointStyle eStyle)
{
    if (!m_pHandDrawn)
        return;
    SHandDrawnData& h = *m_pHandDrawn;
    const float fScalar = GetResampleCurveFitScalar();
    h.m_fControlPointScalar = fScalar != 0.0f ? fFit / fScalar : fFit;
    h.m_vHandDrawnPoints = vPoints;
    h.m_cControlSpline.Fit(LocalPoints(h), h.m_fControlPointScalar, eStyle, IsFirstLevel(*this));
    h.m_vControlPointStyles.assign(h.m_cControlSpline.m_vPoints.size(), eStyle);
    MarkFrameAsDirty();
}

void CNode::ResampleHandDrawn()
{
    if (!m_pHandDrawn || m_pHandDrawn->m_vHandDrawnPoints.empty() || !m_pHandDrawn->m_bSpineComputed)
        return;
    SHandDrawnData& h = *m_pHandDrawn;
    KillModelControlPoints(*this);
    if (h.m_bForceNewPoints)
    {
        const size_t n = h.m_cControlSpline.m_vPoints.size();
        if (n < 2)
            return;
        const ZizMatrix3 O = ComputeHandDrawnStartOrientation(), M = m_matStart * O;
        const SAnchor s = AnchorPoint(*this, m_nAnchorIndex, m_fAbsoluteStartPercent, m_fAngleStartPercent, 0);
        const bool bOffsets = h.m_vControlPointOffsets.size() == n;
        CPointSpline cWorld;
        for (size_t i = 0; i < n; ++i)
            cWorld.m_vPoints.push_back(
                s.m_vecPosition +
                M * (h.m_cControlSpline.m_vPoints[i] + (bOffsets ? h.m_vControlPointOffsets[i] : ZizVec3::kZero)));
        h.m_vControlPointOffsets.clear();
        cWorld.ComputeCurve(static_cast<int>(h.m_vHandDrawnPoints.size()), h.m_vHandDrawnPoints);
        h.m_vecStartPos = s.m_vecPosition;
        h.SetStartFrame(s.m_matFrame * O);
        h.m_bForceNewPoints = false;
    }
    h.m_cControlSpline.Fit(LocalPoints(h), GetResampleCurveFitScalar() * h.m_fControlPointScalar,
                           GetResamplePointStyle(), IsFirstLevel(*this));
    h.m_vControlPointStyles.assign(h.m_cControlSpline.m_vPoints.size(), GetResamplePointStyle());
    MarkFrameAsDirty();
}

void CNode::GetHandDrawnPoints(std::vector<ZizVec3>& vPoints) const
{
    if (m_pHandDrawn)
        vPoints = m_pHandDrawn->m_vHandDrawnPoints;
}

void CNode::GetHandDrawnPointsInCurrentSpace(std::vector<ZizVec3>& vPoints) const
{
    if (!m_pHandDrawn || !GetNodeParent())
        return;
    CNode& n = const_cast<CNode&>(*this);
    const SAnchor s = StartAnchor(n);
    const SHandDrawnData& h = *m_pHandDrawn;
    vPoints.clear();
    for (const ZizVec3& p : h.m_vHandDrawnPoints)
        vPoints.push_back(s.m_vecPosition + h.m_matStartInverse * (s.m_matFrame * (p - h.m_vecStartPos)));
}

void CNode::ResetHandDrawn()
{
    if (!m_pHandDrawn)
        return;
    SHandDrawnData& h = *m_pHandDrawn;
    CNode* pParent = GetNodeParent();
    if (m_uiFlags.m_bParentGeneration)
    {
        m_fAbsoluteStartPercent = m_fRelativeStartPercent = m_fRelativeStartPercentForParentCurve = 0.0f;
        m_fAngleStartPercent = 0.0f;
        if (pParent)
        {
            h.m_vecStartPos = pParent->GetStartPosition();
            h.m_matStart = pParent->m_matStart;
        }
    }
    else
    {
        const float fStart = std::clamp(m_fAbsoluteStartPercent + GetCommonEditValue(COMMON_POSITION), 0.0f, 1.0f);
        m_fAbsoluteStartPercent = m_fRelativeStartPercent = m_fRelativeStartPercentForParentCurve = fStart;
        // Bring the angle into [0, 1]; exactly 1 stays.
        float fAngle = m_fAngleStartPercent + GetCommonEditValue(COMMON_ROTATION);
        if (std::isfinite(fAngle))
        {
            fAngle -= std::max(0.0f, std::ceil(fAngle - 1.0f));
            fAngle += std::max(0.0f, std::ceil(-fAngle));
        }
        m_fAngleStartPercent = fAngle;
        const SAnchor s = StartAnchor(*this);
        h.m_vecStartPos = s.m_vecPosition;
        h.m_matStart = s.m_matFrame;
    }
    h.SetStartFrame(h.m_matStart);
    h.m_vHandDrawnPoints.clear();
    h.m_cControlSpline.m_vPoints.clear();
}

void CNode::ResetHandDrawOffset(ZizVec3 vecPoint)
{
    if (!m_pHandDrawn)
        return;
    const SAnchor s = DrawingAnchor(*this, false);
    m_pHandDrawn->m_vecStartPos = vecPoint;
    m_pHandDrawn->SetStartFrame(s.m_matFrame);
    m_pHandDrawn->m_vecOffset = m_pHandDrawn->m_matStartInverse * (vecPoint - s.m_vecPosition);
}

void CNode::ForceNewPointsWhenResampled()
{
    if (m_pHandDrawn)
        m_pHandDrawn->m_bForceNewPoints = true;
}

void CNode::SetHandDrawnWrapAroundPoint(const ZizVec3& vecPoint, float fValue, const ZizVec3& vecDirection)
{
    if (!m_pHandDrawn)
        return;
    m_pHandDrawn->m_vecWrapAroundPoint = vecPoint;
    m_pHandDrawn->m_fWrapAroundValue = fValue;
    m_pHandDrawn->m_vecWrapAroundDirection = vecDirection;
    m_pHandDrawn->m_bWrapAroundPending = true;
    m_pHandDrawn->m_bResetBendsPending = true;
}

bool CNode::CeaseBeingHandDrawn()
{
    if (!m_pHandDrawn)
        return false;
    delete m_pHandDrawn;
    m_pHandDrawn = nullptr;
    KillModelControlPoints(*this);
    // Forces come back when a node stops being hand-drawn.
    ZizProperty* pAllow = m_pCommonProperties ? m_pCommonProperties[c_nAllowForcesProperty] : nullptr;
    if (pAllow && !pAllow->GetAsInt())
        pAllow->SetAsBool(true);
    return true;
}

bool CNode::AllowFirstControlPointToMove() const
{
    return m_pHandDrawn && m_pHandDrawn->m_bAllowFirstControlPointToMove;
}

// ---- Control points -----------------------------------------------------------------------------

void CNode::RecordControlPointOffset(int nIndex, const ZizVec3& vecOffset)
{
    // Only existing control points take offsets.
    if (!m_pHandDrawn || nIndex < 0 || nIndex > GetHighestControlPointRank())
        return;
    SHandDrawnData& h = *m_pHandDrawn;
    float k = GetEffectiveSizeScalar();
    if (h.m_fStartSizeScalar != 0.0f)
        k /= h.m_fStartSizeScalar;
    if (k != 0.0f)
        k = 1.0f / k;
    const ZizVec3 v = vecOffset * k;
    if (nIndex == 0)
    {
        h.m_vecOffset += v;
        return;
    }
    if (h.m_vControlPointOffsets.size() < h.m_cControlSpline.m_vPoints.size())
        h.m_vControlPointOffsets.resize(h.m_cControlSpline.m_vPoints.size());
    h.m_vControlPointOffsets[static_cast<size_t>(nIndex)] = v;
}

void CNode::RecordControlPointStyle(int nIndex, CPointSpline::EPointStyle eStyle)
{
    if (!m_pHandDrawn || nIndex < 0 || nIndex > GetHighestControlPointRank())
        return;
    SHandDrawnData& h = *m_pHandDrawn;
    if (h.m_vControlPointStyles.size() < h.m_cControlSpline.m_vPoints.size())
        h.m_vControlPointStyles.resize(h.m_cControlSpline.m_vPoints.size(), CPointSpline::POINT_STYLE_SMOOTH);
    h.m_vControlPointStyles[static_cast<size_t>(nIndex)] = eStyle;
}

int CNode::GetHighestControlPointRank() const
{
    return m_pHandDrawn ? static_cast<int>(m_pHandDrawn->m_cControlSpline.m_vPoints.size()) - 1 : -1;
}

void CNode::AddControlPointAfter(int nIndex)
{
    if (!m_pHandDrawn)
        return;
    SHandDrawnData& h = *m_pHandDrawn;
    const int n = static_cast<int>(h.m_cControlSpline.m_vPoints.size());
    // Inside the polygon points go between the next two; after the last point they extend it.
    const bool bInside = nIndex >= 0 && nIndex + 2 < n;
    const bool bAfterLast = nIndex == n - 1 && n > 3;
    if (!bInside && !bAfterLast)
        return;
    KillModelControlPoints(*this);
    h.m_vControlPointOffsets.resize(static_cast<size_t>(n));
    h.m_vControlPointStyles.resize(static_cast<size_t>(n), CPointSpline::POINT_STYLE_CORNER);
    std::vector<ZizVec3> vNew;
    size_t uiAt;
    if (bInside)
    {
        const ZizVec3 A = OffsetPoint(h, nIndex + 1), B = OffsetPoint(h, nIndex + 2);
        for (float f : {0.2f, 0.5f, 0.8f})
            vNew.push_back(A + (B - A) * f);
        uiAt = static_cast<size_t>(nIndex) + 2;
    }
    else
    {
        const ZizVec3 E = OffsetPoint(h, nIndex), S = OffsetPoint(h, nIndex - 3);
        for (float f : {0.4f, 1.0f, 1.6f})
            vNew.push_back(E + (E - S) * f);
        uiAt = static_cast<size_t>(n);
    }
    std::vector<ZizVec3>& vPoints = h.m_cControlSpline.m_vPoints;
    vPoints.insert(vPoints.begin() + static_cast<std::ptrdiff_t>(uiAt), vNew.begin(), vNew.end());
    h.m_vControlPointOffsets.insert(h.m_vControlPointOffsets.begin() + static_cast<std::ptrdiff_t>(uiAt), 3,
                                    ZizVec3::kZero);
    h.m_vControlPointStyles.insert(h.m_vControlPointStyles.begin() + static_cast<std::ptrdiff_t>(uiAt), 3,
                                   CPointSpline::POINT_STYLE_CORNER);
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->SelectionChanged(false);
    MarkFrameAsDirty();
}

void CNode::AccumulateControlPointsForDeletion(int nIndex)
{
    if (!m_pHandDrawn)
        return;
    SHandDrawnData& h = *m_pHandDrawn;
    const int n = static_cast<int>(h.m_cControlSpline.m_vPoints.size());
    if (n < 5)
    {
        ZizPrintToConsole("<warning> The last two control points cannot be deleted (delete the node instead).\n");
        return;
    }
    h.m_vbMarkedForDeletion.resize(static_cast<size_t>(n), false);
    if (nIndex < 0 || nIndex >= n)
        return;
    // A point goes with its two handles.
    const int nFirst = nIndex == 0 ? 0 : (nIndex == n - 1 ? n - 3 : nIndex - 1);
    for (int i = nFirst; i < nFirst + 3; ++i)
        h.m_vbMarkedForDeletion[static_cast<size_t>(i)] = true;
}

void CNode::DeleteAccumulatedControlPoints()
{
    if (!m_pHandDrawn)
        return;
    SHandDrawnData& h = *m_pHandDrawn;
    KillModelControlPoints(*this);
    std::vector<ZizVec3> vPoints, vOffsets;
    std::vector<CPointSpline::EPointStyle> vStyles;
    for (size_t i = 0; i < h.m_cControlSpline.m_vPoints.size(); ++i)
    {
        if (i < h.m_vbMarkedForDeletion.size() && h.m_vbMarkedForDeletion[i])
            continue;
        vPoints.push_back(h.m_cControlSpline.m_vPoints[i]);
        if (i < h.m_vControlPointOffsets.size())
            vOffsets.push_back(h.m_vControlPointOffsets[i]);
        if (i < h.m_vControlPointStyles.size())
            vStyles.push_back(h.m_vControlPointStyles[i]);
    }
    h.m_cControlSpline.m_vPoints.swap(vPoints);
    h.m_vControlPointOffsets.swap(vOffsets);
    h.m_vControlPointStyles.swap(vStyles);
    h.m_vbMarkedForDeletion.clear();
    MarkFrameAsDirty();
}

// ---- Free-hand data and click places ------------------------------------------------------------

void CNode::EnsureFreehand()
{
    if (!m_pFreeHand)
        m_pFreeHand = new SFreeHandData;
    MarkFrameAsDirty();
}

void CNode::ClearFreehand()
{
    delete m_pFreeHand; // releases its ray-cast scene and its vertex editors
    m_pFreeHand = nullptr;
    MarkFrameAsDirty();
}

namespace
{

void AddClick(CNode& n, const CNode::SFreeHandData::SClick& sClick)
{
    if (!n.m_pFreeHand)
        n.m_pFreeHand = new CNode::SFreeHandData;
    n.m_pFreeHand->m_vClicks.push_back(sClick);
    if (n.m_pGenerator)
        n.m_pGenerator->m_nLastClickPlaceId = sClick.m_nClickPlaceId;
    n.MarkFrameAsDirty();
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

} // namespace

void CNode::AddClickPlace(float fPercent, float fAnglePercent, int nId)
{
    SFreeHandData::SClick s;
    s.m_fFirstPercent = fPercent;
    s.m_fSecondPercent = fAnglePercent;
    s.m_nClickPlaceId = nId;
    s.m_uiHitTriangle = 0;
    s.m_fHitU = s.m_fHitV = 0.3f;
    s.m_bPlacedByHit = false;
    AddClick(*this, s);
}

void CNode::AddClickPlace(unsigned int uiTriangle, float u, float v, int nId)
{
    SFreeHandData::SClick s;
    s.m_fFirstPercent = s.m_fSecondPercent = 0.0f;
    s.m_nClickPlaceId = nId;
    s.m_uiHitTriangle = uiTriangle;
    s.m_fHitU = u;
    s.m_fHitV = v;
    s.m_bPlacedByHit = true;
    AddClick(*this, s);
}

void CNode::ClearClickPlaces()
{
    if (!m_pFreeHand || m_pFreeHand->m_vClicks.empty())
        return;
    m_pFreeHand->m_vClicks.clear();
    MarkFrameAsDirty();
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CNode::AppendClickPlaces(SLocations& vLocations, CGenerator* pGenerator, float fFrom, float fTo, int nId)
{
    if (!m_pFreeHand)
        return;
    for (const SFreeHandData::SClick& c : m_pFreeHand->m_vClicks)
    {
        if (nId != -1 && c.m_nClickPlaceId != nId)
            continue;
        SLocation s(pGenerator);
        s.m_fAbsoluteStartPercent = c.m_fFirstPercent;
        s.m_fRelativeStartPercent = fTo != fFrom ? (c.m_fFirstPercent - fFrom) / (fTo - fFrom) : 0.0f;
        s.m_fAngleStartPercent = c.m_fSecondPercent;
        s.m_nClickAnchorIndex = static_cast<int32_t>(c.m_uiHitTriangle);
        s.m_fClickAbsolutePercent = c.m_fHitU;
        s.m_fClickRelativePercent = c.m_fHitV;
        if (c.m_bPlacedByHit)
            s.Set(SLocation::ClickAnchored);
        vLocations.push_back(s);
    }
}

// ---- Trim ---------------------------------------------------------------------------------------

void CNode::SetTrim(float fDistance, ETrimStyle eStyle, float fValue, int nMinLevel)
{
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->AddToUndoBuffer(this, "trim", false);
    if (!m_pFreeHand)
        m_pFreeHand = new SFreeHandData;
    SFreeHandData& f = *m_pFreeHand;
    if (eStyle == TRIM_SHRINK || eStyle == TRIM_EXPAND)
    {
        if (fValue >= 0.0f)
        {
            f.m_fPendingLengthScale =
                f.m_fPendingLengthScale < 0.0f ? fValue : 0.5f * (f.m_fPendingLengthScale + fValue);
            f.m_eTrimStyle = eStyle;
        }
        else
        {
            const float d = (GetAccurateSize() - fDistance) * (eStyle == TRIM_SHRINK ? 0.75f : 0.5f);
            if (d < 0.0f)
                return;
            // The change is shared out over the branch nodes from here up to the minimum level.
            std::vector<std::pair<CNode*, float>> vNodes;
            float fTotal = 0.0f;
            for (CNode* p = this; p && GeneratorLevelAtLeast(p, nMinLevel); p = p->GetNodeParent())
                if (p->IsBranchNode())
                {
                    fTotal += p->GetAccurateSize();
                    vNodes.push_back({p, fTotal});
                }
            for (const auto& [pNode, fRunning] : vNodes)
            {
                const float s = pNode->GetAccurateSize();
                if (s == 0.0f || fTotal == 0.0f)
                    continue;
                const float fShare = fRunning / fTotal * d;
                pNode->SetTrim(0.0f, eStyle, (eStyle == TRIM_SHRINK ? s - fShare : s + fShare) / s, 0);
            }
        }
    }
    else if (eStyle == TRIM_PRUNE)
        f.m_eTrimStyle = TRIM_PRUNE;
    else if (eStyle == TRIM_UNTRIM)
    {
        f.m_eTrimStyle = TRIM_UNTRIM;
        f.m_fLengthScale = 1.0f;
        f.m_fDistanceAlongSampledSpine = -1.0f;
    }
    else
    {
        f.m_fDistanceAlongSampledSpine = fDistance;
        f.m_eTrimStyle = eStyle;
    }
    MarkFrameAsDirty();
}

void CNode::FinishTrim(int nMinLevel)
{
    for (CNode* p = this; p && GeneratorLevelAtLeast(p, nMinLevel); p = p->GetNodeParent())
    {
        if (!p->IsBranchNode() || !p->m_pFreeHand)
            continue;
        SFreeHandData& f = *p->m_pFreeHand;
        if (f.m_fPendingLengthScale >= 0.0f)
            f.m_fLengthScale *= f.m_fPendingLengthScale;
        f.m_fPendingLengthScale = -1.0f;
    }
}

void CNode::Untrim(bool bDescendants)
{
    if (m_pFreeHand && m_pFreeHand->m_eTrimStyle != TRIM_UNTRIM)
    {
        m_pFreeHand->m_eTrimStyle = TRIM_UNTRIM;
        m_pFreeHand->m_fLengthScale = 1.0f;
        m_pFreeHand->m_fDistanceAlongSampledSpine = -1.0f;
        MarkFrameAsDirty();
    }
    if (bDescendants)
        for (CNode* pChild : GetNodeChildren())
            pChild->Untrim(true);
}

// ---- Bends --------------------------------------------------------------------------------------

int CNode::GetNumBends() const
{
    return m_pFreeHand ? static_cast<int>(m_pFreeHand->m_vBends.size()) : 0;
}

int CNode::GetBendIndex() const
{
    return m_pFreeHand ? m_pFreeHand->m_nCurrentBendIndex : 0;
}

void CNode::SetBendIndex(int nIndex)
{
    if (!m_pFreeHand)
        return;
    m_pFreeHand->m_nCurrentBendIndex = std::clamp(nIndex, 0, GetNumBends());
    MarkFrameAsDirty();
}

void CNode::ClearBends()
{
    if (!m_pFreeHand)
        return;
    m_pFreeHand->m_vBends.clear(); // the index stays: GetCurrentBend then names no bend
    MarkFrameAsDirty();
}

CNode::SFreeHandData::SBend* CNode::SFreeHandData::GetCurrentBend()
{
    if (m_nCurrentBendIndex < 1 || static_cast<size_t>(m_nCurrentBendIndex) > m_vBends.size())
        return nullptr;
    return &m_vBends[static_cast<size_t>(m_nCurrentBendIndex) - 1];
}
