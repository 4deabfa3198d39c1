// The base records of hand-drawn and free-hand nodes; the node kinds build spines from them.
#include "model/CNode.h"
#include "model/CNodeRecords.h"

#include <algorithm>

void CNode::EnsureFreehand()
{
    if (!m_pFreeHand)
        m_pFreeHand = new SFreeHandData;
}

void CNode::ClearFreehand()
{
    delete m_pFreeHand;
    m_pFreeHand = nullptr;
}

void CNode::SetHandDrawn(const ZizVec3& vecStart, const ZizMatrix3& matStart)
{
    if (!m_pHandDrawn)
        m_pHandDrawn = new SHandDrawnData;
    m_pHandDrawn->m_vecStartPos = vecStart;
    m_pHandDrawn->SetStartFrame(matStart);
}

void CNode::SetHandDrawnWrapAroundPoint(const ZizVec3& vecPoint, const ZizVec3& vecDirection, float fValue)
{
    if (!m_pHandDrawn)
        return;
    m_pHandDrawn->m_vecWrapAroundPoint = vecPoint;
    m_pHandDrawn->m_vecWrapAroundDirection = vecDirection;
    m_pHandDrawn->m_fWrapAroundValue = fValue;
    m_pHandDrawn->m_bWrapAroundPending = true;
}

void CNode::StubHandDrawn()
{
    if (!m_pHandDrawn)
        SetHandDrawn(m_vecStartPos, m_matStart);
}

void CNode::SetHandDrawnWithPoints(const std::vector<ZizVec3>& vPoints)
{
    StubHandDrawn();
    m_pHandDrawn->m_vHandDrawnPoints = vPoints;
    MarkFrameAsDirty();
}

void CNode::ResetHandDrawOffset()
{
    if (m_pHandDrawn)
        m_pHandDrawn->m_vecOffset = ZizVec3();
}

void CNode::ResetHandDrawn()
{
    if (!m_pHandDrawn)
        return;
    std::fill(m_pHandDrawn->m_vControlPointOffsets.begin(), m_pHandDrawn->m_vControlPointOffsets.end(), ZizVec3());
    m_pHandDrawn->m_vecOffset = ZizVec3();
    MarkFrameAsDirty();
}

void CNode::SetHandDrawnData(const SHandDrawnData& sData)
{
    if (!m_pHandDrawn)
        m_pHandDrawn = new SHandDrawnData(sData);
    else
        *m_pHandDrawn = sData;
}

void CNode::GetHandDrawnPoints(std::vector<ZizVec3>& vPoints) const
{
    if (m_pHandDrawn)
        vPoints = m_pHandDrawn->m_vHandDrawnPoints;
}

void CNode::GetHandDrawnPointsInCurrentSpace(std::vector<ZizVec3>& vPoints) const
{
    GetHandDrawnPoints(vPoints);
}

void CNode::RecordControlPointOffset(int nPoint, const ZizVec3& vecOffset)
{
    if (!m_pHandDrawn || nPoint < 0)
        return;
    auto& vOffsets = m_pHandDrawn->m_vControlPointOffsets;
    if (static_cast<size_t>(nPoint) >= vOffsets.size())
        vOffsets.resize(static_cast<size_t>(nPoint) + 1);
    if (nPoint == 0)
        m_pHandDrawn->m_vecOffset = vecOffset; // the first point's drag moves the whole drawing
    else
        vOffsets[static_cast<size_t>(nPoint)] = vecOffset;
}

void CNode::RecordControlPointStyle(int nPoint, CPointSpline::EPointStyle eStyle)
{
    if (!m_pHandDrawn || nPoint < 0)
        return;
    auto& vStyles = m_pHandDrawn->m_vControlPointStyles;
    if (static_cast<size_t>(nPoint) >= vStyles.size())
        vStyles.resize(static_cast<size_t>(nPoint) + 1, CPointSpline::POINT_STYLE_SMOOTH);
    vStyles[static_cast<size_t>(nPoint)] = eStyle;
}

void CNode::ForceNewPointsWhenResampled()
{
    if (m_pHandDrawn)
        m_pHandDrawn->m_bForceNewPoints = true;
}

void CNode::CeaseBeingHandDrawn()
{
    delete m_pHandDrawn;
    m_pHandDrawn = nullptr;
    MarkFrameAsDirty();
}

bool CNode::AllowFirstControlPointToMove() const
{
    return m_pHandDrawn && m_pHandDrawn->m_bAllowFirstControlPointToMove;
}

void CNode::ClearBends()
{
    if (!m_pFreeHand)
        return;
    m_pFreeHand->m_vBends.clear();
    m_pFreeHand->m_nCurrentBendIndex = 0;
}

void CNode::SetBendIndex(int nIndex)
{
    if (m_pFreeHand)
        m_pFreeHand->m_nCurrentBendIndex = nIndex;
}

int CNode::GetBendIndex() const
{
    return m_pFreeHand ? m_pFreeHand->m_nCurrentBendIndex : 0;
}

int CNode::GetNumBends() const
{
    return m_pFreeHand ? static_cast<int>(m_pFreeHand->m_vBends.size()) : 0;
}

void CNode::SetTrim(int eStyle, float fDistance, float fLengthScale)
{
    EnsureFreehand();
    m_pFreeHand->m_eTrimStyle = static_cast<ETrimStyle>(eStyle);
    m_pFreeHand->m_fDistanceAlongSampledSpine = fDistance;
    m_pFreeHand->m_fPendingLengthScale = fLengthScale;
    MarkFrameAsDirty();
}

void CNode::FinishTrim()
{
    if (!m_pFreeHand || m_pFreeHand->m_fPendingLengthScale < 0.0f)
        return;
    m_pFreeHand->m_fLengthScale *= m_pFreeHand->m_fPendingLengthScale;
    m_pFreeHand->m_fPendingLengthScale = -1.0f;
}
