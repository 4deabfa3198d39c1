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
int HandleKind(size_t i)
{
    constexpr int c_anKinds[3] = {CControlPoint::c_nCenter, 2, 0};
    return c_anKinds[i % 3];
}

// The near neighbours along the curve: a key point's two handles, or a handle's key point.
void LinkHandles(std::vector<CControlPoint*>& vHandles)
{
    const size_t n = vHandles.size();
    for (size_t i = 0; i < n; ++i)
    {
        CControlPoint* p = vHandles[i];
        switch (i % 3)
        {
        case 0:
            p->m_pPrevious = i > 0 ? vHandles[i - 1] : nullptr;
            p->m_pNext = i + 1 < n ? vHandles[i + 1] : nullptr;
            break;
        case 1:
            p->m_pPrevious = vHandles[i - 1];
            break;
        default:
            p->m_pNext = i + 1 < n ? vHandles[i + 1] : nullptr;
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
    for (size_t i = 0; i < n; ++i)
    {
        if (s.m_vHandles[i])
            continue;
        s.m_vHandles[i] = new CControlPoint(this, static_cast<int>(i), HandleKind(i));
        if (pModel)
            pModel->AddControlPoint(s.m_vHandles[i]);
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
