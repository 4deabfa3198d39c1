#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"

namespace
{

void ShowNodeAndAncestors(CNode* pNode)
{
    pNode->Hide(false);
    for (auto* pParent = dynamic_cast<CNode*>(pNode->GetParent()); pParent != nullptr;
         pParent = dynamic_cast<CNode*>(pParent->GetParent()))
    {
        pParent->Hide(false);
    }
}

void ShowFocusSurroundings(CTreeModel& model, CNode* pNode, CTreeModel::EFocusStyle eStyle)
{
    if (eStyle == CTreeModel::FOCUS_DESCENDANTS)
    {
        std::vector<ZizDisplayObject*> vGathered;
        pNode->GetDescendants(vGathered, false);
        model.AddReferenceDescendantsToNodeVector(vGathered);
        for (ZizDisplayObject* pObject : vGathered)
            pObject->Hide(false);
    }
    else if (eStyle == CTreeModel::FOCUS_SIBLINGS)
    {
        if (CNode* pParent = pNode->GetNodeParent())
        {
            for (ZizDisplayObject* pChild : pParent->GetChildren())
                pChild->Hide(false);
        }
    }
}

} // namespace

void CTreeModel::FocusOnNodes(std::vector<CNode*>& vNodes, EFocusStyle eStyle)
{
    // Paused, a node that becomes visible leaves its values to the compute the focus requests.
    const bool bWasPaused = m_bComputePaused;
    m_bComputePaused = true;
    for (CGenerator* pGenerator : m_vGenerators)
    {
        if (pGenerator->m_bStartGenerator)
            continue;
        pGenerator->m_bBuffersChanged = true;
        pGenerator->HideAllNodes();
    }
    for (CNode* pNode : vNodes)
    {
        if (pNode != nullptr)
            ShowNodeAndAncestors(pNode);
    }
    for (CNode* pNode : vNodes)
    {
        if (pNode != nullptr)
            ShowFocusSurroundings(*this, pNode, eStyle);
    }
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->UpdateVisibleNodes();
    m_bNeedsCompute = false;
    m_bNeedsCompleteInvalidation = true;
    m_bProxyCullPending = false;
    ResetGpuBuffersForFocus();
    m_bComputePaused = bWasPaused;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::ShowEntireModel()
{
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->ShowAllNodes();
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->UpdateVisibleNodes();
    m_bNeedsCompleteInvalidation = true;
    ResetGpuBuffersForFocus();
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::ResetGpuBuffersForFocus()
{
    // Without a loaded OpenGL context there are no buffers to free.
    if (glUseProgram == nullptr)
        return;
    glUseProgram(0);
    for (CForceObject* pForce : m_vForces)
    {
        if (pForce != nullptr)
            pForce->m_bRebuildMeshList = true;
    }
    m_bVertexBuffersDirty = true;
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->ClearVertexBuffers(m_nNumLods);
    m_bSelectionBuffersDirty = true;
}
