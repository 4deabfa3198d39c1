// How a target finds its point on the parent's surface, builds its frame there, and answers the
// queries it passes on to its parent.
#include "generators/root/CTargetNode.h"

#include "model/node/FrameOrientation.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/math/ZizBox3.h"

#include <cfloat>

namespace
{

bool IsZero(const ZizVec3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// Several targets may ask one surface for its ray-cast scene at once; the first builds it. The
// scene build takes the ray-cast section itself, so this one has its own name.
void StartSurfaceScene(CNode* pSurface)
{
#pragma omp critical(TargetSurfaceScene)
    pSurface->RayStartEdit();
}

bool SurfaceSceneReady(const CNode* pSurface)
{
    return pSurface->m_cRayCast.IsStarted() && pSurface->m_cRayCast.HasGeometry();
}

} // namespace

ZizVec3 CTargetNode::AxisOfItem(int nItem)
{
    switch (nItem)
    {
    case 0:
        return ZizVec3(1.0f, 0.0f, 0.0f);
    case 1:
        return ZizVec3(0.0f, 1.0f, 0.0f);
    case 3:
        return ZizVec3(-1.0f, 0.0f, 0.0f);
    case 4:
        return ZizVec3(0.0f, -1.0f, 0.0f);
    case 5:
        return ZizVec3(0.0f, 0.0f, -1.0f);
    default:
        return ZizVec3(0.0f, 0.0f, 1.0f);
    }
}

ZizVec3 CTargetNode::DirectionOfItem(int nItem, const CSkinVertex* pHit) const
{
    const CNode* pParent = GetNodeParent();
    switch (nItem)
    {
    case 0:
        return pHit ? pHit->m_vecNormal : ZizVec3(0.0f, 0.0f, 1.0f);
    case 1:
        return pHit ? pHit->m_vecTangent : ZizVec3(1.0f, 0.0f, 0.0f);
    case 2:
        return pHit ? pHit->m_vecBinormal : ZizVec3(0.0f, 1.0f, 0.0f);
    case 3:
    case 4:
    case 5:
        return pParent ? pParent->m_matStart.GetAxis(nItem - 3) : ZizVec3(0.0f, 0.0f, 1.0f);
    case 6:
        return ZizVec3(1.0f, 0.0f, 0.0f);
    case 7:
        return ZizVec3(0.0f, 1.0f, 0.0f);
    case 9:
    {
        ZizVec3 vecBack = m_vecStartPos - m_vecTarget;
        const float fLength = vecBack.Length();
        return fLength > 0.0f ? vecBack / fLength : ZizVec3();
    }
    default:
        return ZizVec3(0.0f, 0.0f, 1.0f);
    }
}

void CTargetNode::ComputeFrame()
{
    m_uiFlags.m_bValidPosition = false;
    m_uiFlags.m_bHasSkin = false;
    const ZizVec3 vecPrevious = m_vecTarget;
    m_vecTarget = ZizVec3();
    m_vecLaserEnd = ZizVec3();
    m_matTarget.SetIdentity();
    m_bTargetValid = false;
    m_eStyle = m_pOffsetProperties[REC_STYLE].GetAsEnumeration(m_vNodeEdits, false);
    CNode* pParent = GetNodeParent();
    if (pParent == nullptr || m_eStyle == STYLE_DISABLED || !FetchStartData(nullptr, nullptr))
        return;
    CSkinVertex sHit;
    CSkinVertex::SetDefaultValues(&sHit);
    CRayCast::SHit sRayHit;
    const ZizVec3 P = m_vecStartPos;
    CSkinVertex* pHit = nullptr;
    switch (m_eStyle)
    {
    case STYLE_LASER:
    {
        CNode* pSurface = pParent->GetWeldParent();
        if (pSurface == nullptr)
            return;
        const ZizVec3 D = m_matStart.GetAxis(2);
        StartSurfaceScene(pSurface);
        if (!SurfaceSceneReady(pSurface) || !pSurface->m_cRayCast.CastForWeld(P, D, sRayHit, &sHit, nullptr, FLT_MAX))
        {
            m_vecLaserEnd = P + D * (4.0f * pSurface->GetSize());
            return;
        }
        pHit = &sHit;
        break;
    }
    case STYLE_CLOSEST_POINT:
    {
        CNode* pSurface = pParent->GetWeldParent();
        if (pSurface == nullptr)
            return;
        StartSurfaceScene(pSurface);
        ZizVec3 C;
        int nIndex = -1;
        if (!SurfaceSceneReady(pSurface) || !pSurface->m_cRayCast.ClosestPoint(P, C, nIndex, FLT_MAX))
            return;
        ZizVec3 D = C - P;
        const float fLength = D.Length();
        if (fLength > 0.0f)
            D /= fLength;
        if (!pSurface->m_cRayCast.CastForWeld(P, D, sRayHit, &sHit, nullptr, FLT_MAX))
            return;
        pHit = &sHit;
        break;
    }
    case STYLE_MANUAL:
        m_bTargetValid = true;
        m_vecTarget = P;
        m_matTarget = m_matStart;
        break;
    case STYLE_TARGET_LOCKED:
        m_bTargetValid = true;
        m_vecTarget = vecPrevious;
        break;
    default:
        return;
    }
    if (pHit)
    {
        m_bTargetValid = true;
        m_vecTarget = sRayHit.m_vecPosition;
    }
    const ZizVec3 vecPointed = Point(pHit);
    Align(pHit, vecPointed);
}

ZizVec3 CTargetNode::Point(CSkinVertex* pHit)
{
    const ZizVec3 A = AxisOfItem(IntValue(REC_POINT_AXIS));
    const ZizVec3 D = DirectionOfItem(IntValue(REC_POINT_TOWARDS), pHit);
    if (!IsZero(D))
        OrientMatrixToVector(D, A, m_matTarget);
    return D;
}

void CTargetNode::Align(CSkinVertex* pHit, const ZizVec3& vecPointed)
{
    const ZizVec3 vecAxis = m_matTarget * AxisOfItem(IntValue(REC_ALIGN_AXIS));
    const ZizVec3 E = DirectionOfItem(IntValue(REC_ALIGN_WITH), pHit);
    OrientMatrixToVectorAroundAxis(E, vecAxis, vecPointed, m_matTarget);
}

bool CTargetNode::ComputeAnchorPoint(float, float, int, ZizVec3& vecPosition, ZizMatrix3& matFrame,
                                     ZizMatrix3& matAnchor, float&, float&, SWeldHints*, unsigned int, CGenerator*,
                                     bool)
{
    if (!m_bTargetValid || m_eStyle == STYLE_DISABLED)
        return false;
    vecPosition = m_vecTarget;
    matFrame = m_matTarget;
    matAnchor = m_matTarget;
    return true;
}

CNode* CTargetNode::GetWeldParent()
{
    CNode* pParent = GetNodeParent();
    return pParent ? pParent->GetWeldParent() : nullptr;
}

float CTargetNode::GetSize() const
{
    const CNode* pParent = GetNodeParent();
    return pParent ? pParent->GetSize() : 0.0f;
}

bool CTargetNode::RayIntersects(const ZizRay& cRay, float& fDistance, ZizVec3& vecPoint)
{
    CNode* pParent = GetNodeParent();
    return pParent && pParent->RayIntersects(cRay, fDistance, vecPoint);
}

bool CTargetNode::RayIntersectsReverse(const ZizRay& cRay, float& fDistance, ZizVec3& vecPoint)
{
    CNode* pSurface = GetWeldParent();
    return pSurface && pSurface->RayIntersectsReverse(cRay, fDistance, vecPoint);
}

ZizVec3 CTargetNode::GetVertexColorFromPosition(float fPercent, int nAnchorIndex, bool bSpotFlag,
                                                const ZizVec3& vecPosition)
{
    CNode* pParent = GetNodeParent();
    return pParent ? pParent->GetVertexColorFromPosition(fPercent, nAnchorIndex, bSpotFlag, vecPosition) : ZizVec3();
}

void CTargetNode::SetParent(ZizDisplayObject* pParent, bool bLink)
{
    CNode::SetParent(pParent, bLink);
    CNode* pNode = dynamic_cast<CNode*>(pParent);
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    if (pNode == nullptr || (pApp && (pApp->IsLoading() || pApp->IsInUndoRedo())))
        return;
    const float o = 0.5f * pNode->GetExtents().Dimensions().x + 1.1f;
    int n = 0;
    for (ZizDisplayObject* pChild : pNode->GetChildren())
    {
        if (pChild == this)
            break;
        ++n;
    }
    m_vecGizmoOffset = pNode->m_matStart * ZizVec3(o, 0.0f, static_cast<float>(n));
}
