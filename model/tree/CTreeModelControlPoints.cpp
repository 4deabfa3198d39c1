#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "scene/CControlPoint.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplayObject.h"
#include "ziz/display/ZizDisplaySystem.h"

#include <algorithm>

namespace
{

void RemoveFromView(ZizDisplaySystem* pView, const CControlPoint* pPoint)
{
    if (pView)
        pView->RemoveObject(pPoint);
}

} // namespace

void CTreeModel::AddControlPoint(CControlPoint* pPoint)
{
    ZizDisplaySystem* pView = ZizSysApp::m_pZizSysApp->GetActiveDisplaySystem();
    if (!pView)
        return;
    // The first move notice after registration is the view placing the point, not an edit.
    pPoint->m_bHoldNodeUpdateOnce = true;
    m_vControlPoints.push_back(pPoint);
    pView->AddObject(pPoint);
}

void CTreeModel::KillControlPoints(CNode* pNode, bool bForce)
{
    if (m_vControlPoints.empty())
        return;
    ZizDisplaySystem* pView = ZizSysApp::m_pZizSysApp->GetActiveDisplaySystem();
    if (!pNode)
    {
        // The registry and the view let go of every point before the nodes delete them.
        std::vector<CNode*> vNodes;
        while (!m_vControlPoints.empty())
        {
            CControlPoint* pPoint = m_vControlPoints.front();
            RemoveFromView(pView, pPoint);
            m_vControlPoints.erase(m_vControlPoints.begin());
            if (pPoint->m_pNode && std::find(vNodes.begin(), vNodes.end(), pPoint->m_pNode) == vNodes.end())
                vNodes.push_back(pPoint->m_pNode);
        }
        for (CNode* pOwner : vNodes)
            pOwner->KillControlPoints();
        return;
    }
    if (bForce && pView)
        pView->EndManipulation();
    const auto ofNode = [pNode](const CControlPoint* pPoint) { return pPoint->m_pNode == pNode; };
    if (!bForce && std::any_of(m_vControlPoints.begin(), m_vControlPoints.end(),
                               [&](const CControlPoint* p) { return ofNode(p) && p->IsSelected(); }))
        return;
    for (const CControlPoint* pPoint : m_vControlPoints)
    {
        if (ofNode(pPoint))
            RemoveFromView(pView, pPoint);
    }
    m_vControlPoints.erase(std::remove_if(m_vControlPoints.begin(), m_vControlPoints.end(), ofNode),
                           m_vControlPoints.end());
    pNode->KillControlPoints();
}

void CTreeModel::GrowControlPointSelection()
{
    // Decided on the selection before the call, so each end of a run moves by one point.
    std::vector<CControlPoint*> vGrow;
    const auto take = [&vGrow](CControlPoint* pPoint)
    {
        if (pPoint && !pPoint->IsSelected() && std::find(vGrow.begin(), vGrow.end(), pPoint) == vGrow.end())
            vGrow.push_back(pPoint);
    };
    for (CControlPoint* pPoint : m_vControlPoints)
    {
        if (!pPoint->IsSelected())
            continue;
        take(pPoint->m_pPrevious);
        take(pPoint->m_pNext);
    }
    for (CControlPoint* pPoint : vGrow)
        pPoint->Select(true);
    m_bGrowControlPointSelection = false;
}

void CTreeModel::ShrinkControlPointSelection()
{
    const auto selected = [](const CControlPoint* pPoint) { return pPoint && pPoint->IsSelected(); };
    std::vector<CControlPoint*> vShrink;
    for (CControlPoint* pPoint : m_vControlPoints)
    {
        if (selected(pPoint) && (!selected(pPoint->m_pPrevious) || !selected(pPoint->m_pNext)))
            vShrink.push_back(pPoint);
    }
    for (CControlPoint* pPoint : vShrink)
        pPoint->Select(false);
    m_bShrinkControlPointSelection = false;
}

int CTreeModel::GetNumCenterControlPointsSelected()
{
    m_nNumSelectedCenterControlPoints = static_cast<int>(std::count_if(
        m_vControlPoints.begin(), m_vControlPoints.end(),
        [](const CControlPoint* p) { return p->m_eRole == CControlPoint::ROLE_CENTER && p->IsSelected(); }));
    return m_nNumSelectedCenterControlPoints;
}

bool CTreeModel::AnyControlPointsSelected() const
{
    return std::any_of(m_vControlPoints.begin(), m_vControlPoints.end(),
                       [](const CControlPoint* p) { return p->IsSelected(); });
}
