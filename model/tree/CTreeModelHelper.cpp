#include "model/tree/CTreeModel.h"

#include "model/node/CNode.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/math/ZizRay.h"

#include <cfloat>

void CTreeModel::SetHelperNode(CNode* pNode)
{
    if (pNode == m_pHelperNode)
        return;
    // Releasing takes the shared "raycast" section, as every scene build and release does.
    m_cHelperRayCast.End();
    if (pNode != nullptr)
        m_cHelperRayCast.Start(pNode->GetEditSkin(0, 0), CRayCast::PQ_ClosestPoint, "default");
    m_pHelperNode = pNode;
    m_bNodePercentBuffersDirty = true;
    m_bSelectionBuffersDirty = true;
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (ZizDisplaySystem* pView = pHost->GetActiveDisplaySystem())
    {
        pView->UpdateNodeManipulatorDialogs();
        if (m_bForceDebug && m_pHelperNode != nullptr)
        {
            // The next compute draws the marks of the helper's debug point; the node kinds answer
            // it from the view's pick point, which the node base does not need.
            m_nForceDebugIndex = m_pHelperNode->GetIndexForDebug();
            m_pHelperNode->MarkFrameAsDirty();
        }
    }
    if (m_pHelperNode == nullptr)
        m_vDebugMarks.clear();
    pHost->RedrawActiveDisplaySystem();
}

void CTreeModel::ForgetDestroyedNode(CNode* pNode)
{
    ClearHelperIfNecessary(pNode);
    for (CNode** ppNode : {&m_pHoverNode, &m_pHandDrawnNode, &m_pHandDrawnParentNode})
        if (*ppNode == pNode)
            *ppNode = nullptr;
}

void CTreeModel::ClearHelperIfNecessary(CNode* pNode)
{
    // Every node calls this from its destructor, so a deleted node never stays the helper.
    if (pNode == nullptr || pNode != m_pHelperNode)
        return;
    m_cHelperRayCast.End();
    m_bNodePercentBuffersDirty = true;
    m_pHelperNode = nullptr;
    m_bSelectionBuffersDirty = true;
    if (ZizDisplaySystem* pView = ZizSysApp::m_pZizSysApp->GetActiveDisplaySystem())
        pView->UpdateNodeManipulatorDialogs();
}

bool CTreeModel::CastAtHelper(const ZizRay& cRay, CRayCast::SHit& sHit)
{
    if (!m_cHelperRayCast.IsStarted() || !m_cHelperRayCast.HasGeometry())
        return false;
    return m_cHelperRayCast.Cast(cRay.m_vecOrigin, cRay.m_vecDirection, sHit, FLT_MAX);
}
