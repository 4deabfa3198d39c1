// A control point's edits: moves written into the node as offsets, the point-style rules for
// handles, the centre tools, fitting and click moves.
#include "scene/CControlPoint.h"

#include "generators/branch/CBranchNode.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/math/ZizLine.h"
#include "ziz/math/ZizRay.h"
#include "ziz/properties/ZizProperty.h"

#include <cmath>

namespace
{

// True when every coordinate of a lies within the tolerance of b.
bool Unchanged(const ZizVec3& a, const ZizVec3& b, float fTolerance)
{
    if (fTolerance == 0.0f)
        return a.x == b.x && a.y == b.y && a.z == b.z;
    return std::fabs(a.x - b.x) < fTolerance && std::fabs(a.y - b.y) < fTolerance && std::fabs(a.z - b.z) < fTolerance;
}

} // namespace

CControlPoint* CControlPoint::Centre() const
{
    if (m_eRole == ROLE_OUT_HANDLE)
        return m_pBefore;
    if (m_eRole == ROLE_IN_HANDLE)
        return m_pAfter;
    return nullptr;
}

CControlPoint* CControlPoint::Opposite() const
{
    CControlPoint* pCentre = Centre();
    if (!pCentre)
        return nullptr;
    return m_eRole == ROLE_OUT_HANDLE ? pCentre->m_pBefore : pCentre->m_pAfter;
}

void CControlPoint::MoveQuietly(CControlPoint* pPoint, const ZizVec3& vecTo)
{
    pPoint->m_bSkipStyleOnce = true;
    pPoint->SetTranslation(vecTo);
    pPoint->ObjectTransformed(false);
}

void CControlPoint::ObjectTransformed(bool)
{
    if (!m_pNode)
        return;
    if (m_bIgnoreNextTransform)
    {
        m_bIgnoreNextTransform = false;
        return;
    }
    const ZizVec3 P = GetTranslation();
    if (m_nIndex == 0)
    {
        // The first centre re-anchors the node where it now stands.
        m_vecLastPosition = P;
        CNode* pParent = m_pNode->GetNodeParent();
        if (!pParent)
            return;
        float fPercent = 0.0f, fAround = 0.0f;
        int nRequirement = 0;
        if (pParent->IsBranchNode())
            pParent->GetNearestHandDrawnOriginationPercents(P, fPercent, fAround, nRequirement);
        m_pNode->SetAbsoluteStartPercent(fPercent);
        m_pNode->SetRelativeStartPercent(fPercent);
        m_pNode->ResetHandDrawOffset(P);
        if (ZizSysApp::m_pZizSysApp)
            ZizSysApp::m_pZizSysApp->UpdateFreeHand();
        return;
    }
    const CControlPoint* pLink = m_pBefore ? m_pBefore : m_pAfter;
    const float fTolerance = pLink ? 1e-7f * (P - pLink->GetTranslation()).Length() : 0.001f;
    if (Unchanged(P, m_vecLastPosition, fTolerance))
        return;
    m_vecLastPosition = P;
    const ZizVec3 vecOffset = m_matInvFrame * (P - m_vecBasePosition);
    if (m_bSkipStyleOnce)
        m_bSkipStyleOnce = false;
    else if (m_eRole != ROLE_CENTER && Centre())
    {
        const int nStyle = Centre()->m_pStyle->GetAsInt();
        if (nStyle == CPointSpline::POINT_STYLE_LINEAR)
            EnforceLinearPoint();
        else if (nStyle == CPointSpline::POINT_STYLE_SMOOTH)
            EnforceSmoothPoint();
    }
    m_pNode->RecordControlPointOffset(m_nIndex, vecOffset);
    if (!m_bHoldNodeUpdateOnce)
    {
        m_pNode->MarkFrameAsDirty();
        if (m_pNode->IsSubDivNode())
            if (CTreeModel* pModel = m_pNode->GetTreeModel())
                pModel->ResetCages(m_pNode->GetGenerator());
    }
    m_bHoldNodeUpdateOnce = false;
}

void CControlPoint::EnforcePoint(bool bMirrorLength)
{
    CControlPoint* pCentre = Centre();
    CControlPoint* pOpposite = Opposite();
    if (!IsSelected() || !pCentre || !pOpposite)
        return;
    const ZizVec3 C = pCentre->GetTranslation();
    const ZizVec3 H = GetTranslation();
    const ZizVec3 O = pOpposite->GetTranslation();
    const ZizVec3 u = (C - H).Normalized();
    const float fLength = bMirrorLength ? (H - C).Length() : (O - C).Length();
    MoveQuietly(pOpposite, C + u * fLength);
}

void CControlPoint::EnforceLinearPoint()
{
    EnforcePoint(false);
}

void CControlPoint::EnforceSmoothPoint()
{
    EnforcePoint(true);
}

void CControlPoint::EnforceStyle()
{
    if (m_bSkipStyleOnce)
    {
        m_bSkipStyleOnce = false;
        return;
    }
    CControlPoint* pCentre = Centre();
    if (!pCentre)
        return;
    const int nStyle = pCentre->m_pStyle->GetAsInt();
    if (nStyle == CPointSpline::POINT_STYLE_LINEAR)
        EnforceLinearPoint();
    else if (nStyle == CPointSpline::POINT_STYLE_SMOOTH)
        EnforceSmoothPoint();
}

void CControlPoint::Align()
{
    if (m_eRole != ROLE_CENTER)
        return;
    const ZizVec3 C = GetTranslation();
    if (m_pAfter && m_pNext)
        m_pAfter->SetTranslation(C + (m_pNext->GetTranslation() - C).Normalized() *
                                         (C - m_pAfter->GetTranslation()).Length());
    if (m_pBefore && m_pPrevious)
        m_pBefore->SetTranslation(C + (m_pPrevious->GetTranslation() - C).Normalized() *
                                          (C - m_pBefore->GetTranslation()).Length());
}

void CControlPoint::Smooth()
{
    if (m_eRole != ROLE_CENTER || !m_pBefore || !m_pAfter)
        return;
    const ZizVec3 C = GetTranslation();
    const ZizVec3 d = m_pAfter->GetTranslation() - m_pBefore->GetTranslation();
    if (d.Length() <= 0.0f)
        return;
    m_pBefore->SetTranslation(C - d / 2.0f);
    m_pAfter->SetTranslation(C + d / 2.0f);
}

void CControlPoint::ScaleHandles(float fAmount)
{
    if (m_eRole != ROLE_CENTER)
        return;
    const ZizVec3 C = GetTranslation();
    const float f = 1.0f + 0.1f * fAmount;
    if (m_pAfter)
        m_pAfter->SetTranslation(C + (m_pAfter->GetTranslation() - C) * f);
    if (m_pBefore)
        m_pBefore->SetTranslation(C + (m_pBefore->GetTranslation() - C) * f);
}

void CControlPoint::Fit()
{
    CBranchNode* pBranch = dynamic_cast<CBranchNode*>(m_pNode);
    if (!pBranch)
        return;
    const ZizVec3 P = GetTranslation();
    ZizVec3 t(0.0f, 0.0f, 0.0f);
    if (m_pAfter)
        t += m_pAfter->GetTranslation() - P;
    if (m_pBefore)
        t += P - m_pBefore->GetTranslation();
    t.Normalize();
    ZizMatrix3 M(true);
    OrientMatrixToVector(t, ZizVec3::kUnitZ, M);
    ZizVec3 p = P;
    if (pBranch->FitPointToMesh(p, M, -1.0f))
        SetTranslation(p);
}

void CControlPoint::StorePositionBeforeClickMove()
{
    m_vecPositionBeforeClickMove = GetTranslation();
}

bool CControlPoint::AllowClickMove()
{
    switch (m_eRole)
    {
    case ROLE_CENTER:
        return true;
    case ROLE_OUT_HANDLE:
        return !(m_pBefore && m_pBefore->IsSelected());
    case ROLE_IN_HANDLE:
        return !(m_pAfter && m_pAfter->IsSelected());
    default:
        return false;
    }
}

void CControlPoint::ReactToClickMove(const ZizVec3&, const ZizVec3&, bool, ZizDisplayObject* pPicked, ZizLine& cLine)
{
    CNode* pNode = dynamic_cast<CNode*>(pPicked);
    if (!pNode)
        return;
    const ZizVec3 u = (cLine.m_vecEnd - cLine.m_vecStart).Normalized();
    ZizRay cRay(cLine.m_vecEnd, -u);
    CRayCast::SHit sHit{};
    pNode->RayStartEdit();
    if (!pNode->RayCast(cRay, sHit))
        return;
    // Halfway between the surface seen from the front and the surface met from behind.
    const ZizVec3 vecMiddle = (GetTranslation() + sHit.m_vecPosition) / 2.0f;
    SetTranslation(vecMiddle);
    if (m_eRole != ROLE_CENTER)
        return;
    const ZizVec3 vecShift = vecMiddle - m_vecPositionBeforeClickMove;
    for (CControlPoint* pHandle : {m_pBefore, m_pAfter})
        if (pHandle)
            pHandle->SetTranslation(pHandle->GetTranslation() + vecShift);
}
