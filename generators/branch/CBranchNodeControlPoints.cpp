// The handles that show a drawn branch's control points in the view and let the user drag them:
// one per control point, a key point or the handle after or before one, linked to their
// neighbours along the curve.
#include "generators/branch/CBranchNode.h"
#include "model/node/CNodeRecords.h"
#include "model/tree/CTreeModel.h"
#include "scene/CControlPoint.h"

namespace
{

// Control point i of a Bezier chain: a key point, then the handle after it, then the handle before
// the next key point.
CControlPoint::EControlPointRole HandleRole(size_t i)
{
    constexpr CControlPoint::EControlPointRole c_aeRoles[3] = {
        CControlPoint::ROLE_CENTER, CControlPoint::ROLE_OUT_HANDLE, CControlPoint::ROLE_IN_HANDLE};
    return c_aeRoles[i % 3];
}

// The near neighbours (a key point's two handles, a handle's key point) and the far ones (the key
// points before and after the entry's own point).
void LinkHandles(std::vector<CControlPoint*>& vHandles)
{
    const size_t n = vHandles.size();
    const auto at = [&vHandles, n](size_t i, bool bValid) { return bValid && i < n ? vHandles[i] : nullptr; };
    for (size_t i = 0; i < n; ++i)
    {
        CControlPoint* p = vHandles[i];
        p->m_eRole = HandleRole(i);
        switch (i % 3)
        {
        case 0:
            p->m_pBefore = at(i - 1, i > 0);
            p->m_pPrevious = at(i - 3, i > 0);
            p->m_pAfter = at(i + 1, i + 1 < n);
            p->m_pNext = at(i + 3, i + 1 < n);
            break;
        case 1:
            p->m_pBefore = at(i - 1, true);
            p->m_pPrevious = at(i - 4, i > 3);
            p->m_pNext = at(i + 2, true);
            break;
        default:
            p->m_pAfter = at(i + 1, i + 1 < n);
            p->m_pPrevious = at(i - 2, true);
            p->m_pNext = at(i + 4, i + 2 < n);
            break;
        }
    }
}

} // namespace

void CBranchNode::UpdateControlPoints()
{
    if (!m_pHandDrawnSpine || !m_pHandDrawn)
        return;
    SHandDrawnSpine& s = *m_pHandDrawnSpine;
    SHandDrawnData& h = *m_pHandDrawn;
    s.m_bHandlesKilled = false;
    const size_t n = s.m_vWorldControlPoints.size();
    const bool bNew = s.m_vHandles.size() != n;
    CTreeModel* pModel = GetTreeModel();
    if (bNew)
    {
        // The model lets go of the old handles before they are deleted.
        if (pModel && !s.m_vHandles.empty())
            pModel->KillControlPoints(this, true);
        KillControlPoints();
        s.m_bHandlesKilled = false;
        s.m_vHandles.assign(n, nullptr);
        if (h.m_vControlPointOffsets.size() != n)
            h.m_vControlPointOffsets.assign(n, ZizVec3::kZero);
    }
    h.m_vControlPointStyles.resize(n, CPointSpline::POINT_STYLE_CORNER);
    const ZizMatrix3& M = s.m_matPlacement;
    float fScale = GetEffectiveSizeScalar();
    if (h.m_fStartSizeScalar != 0.0f)
        fScale /= h.m_fStartSizeScalar;
    // The sink lowers the drawn curve along the first frame's Z axis.
    const ZizVec3 vecSink =
        s.m_vEvenPoints.empty() ? ZizVec3::kZero : s.m_matFirstFrame.GetAxis(2) * -GetEffectiveSink();
    const std::vector<ZizVec3>& vControl = h.m_cControlSpline.m_vPoints;
    for (size_t i = 0; i < n; ++i)
    {
        CControlPoint*& p = s.m_vHandles[i];
        const bool bMade = p == nullptr;
        if (bMade)
            p = new CControlPoint;
        p->m_pNode = this;
        p->m_nIndex = static_cast<int>(i);
        p->SetName("cp." + std::to_string(i));
        p->SetStyle(h.m_vControlPointStyles[i]);
        p->SetOrientations(h.m_matStart, M);
        p->m_vecDrawOffset = vecSink;
        const ZizVec3 vecLocal = i < vControl.size() ? vControl[i] : ZizVec3::kZero;
        p->SetPositions(vecLocal, s.m_vWorldControlPoints[i], s.m_vecStartPos + (M * vecLocal) * fScale);
        if (bMade && pModel)
            pModel->AddControlPoint(p);
    }
    if (bNew)
        LinkHandles(s.m_vHandles);
}

void CBranchNode::KillControlPoints()
{
    if (!m_pHandDrawnSpine)
        return;
    std::vector<CControlPoint*>& vHandles = m_pHandDrawnSpine->m_vHandles;
    if (!vHandles.empty())
        m_pHandDrawnSpine->m_bHandlesKilled = true;
    for (CControlPoint* pHandle : vHandles)
        delete pHandle;
    vHandles.clear();
}
