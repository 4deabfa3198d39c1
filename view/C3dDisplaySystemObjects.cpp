// The display system's object list, selection and visibility commands.
#include "view/C3dDisplaySystem.h"

#include "generators/root/CStartNode.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "view/CTreeWindow.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/Ziz3dCamera.h"

#include <algorithm>

namespace
{

ZizSysApp* App()
{
    return ZizSysApp::m_pZizSysApp;
}

void Record(ZizDisplayObject* pObject, const char* szText)
{
    App()->AddToUndoBuffer(pObject, szText, false);
}

} // namespace

void C3dDisplaySystem::AddObject(ZizDisplayObject* pObject)
{
    if (pObject == nullptr || std::find(m_vObjects.begin(), m_vObjects.end(), pObject) != m_vObjects.end())
        return;
    const bool bLoading = App()->IsLoading();
    if (pObject->AddToFront() && !bLoading)
        m_vObjects.insert(m_vObjects.begin(), pObject);
    else
        m_vObjects.push_back(pObject);
    if (!pObject->CanDraw3D() && !bLoading && !App()->IsInUndoRedo())
    {
        const std::string strText =
            "'" + pObject->GetName() + "' does not support 3D rendering but has been added to a scene graph renderer\n";
        if (m_pWindow != nullptr)
            m_pWindow->PrintWarning("%s", strText.c_str());
        else
            App()->PrintToConsole("<warning>" + strText);
    }
    if (auto* pCamera = dynamic_cast<Ziz3dCamera*>(pObject); pCamera != nullptr && !bLoading)
        pCamera->Zoom(ComputeExtents(), ZizVec3(1.0f, 0.0f, 0.0f), ZizVec3(0.0f, 0.0f, 1.0f), 1.0f);
    if (!m_bRecomputeExtents)
        UpdateManipulatorStatus();
    m_bRecomputeExtents = true;
}

void C3dDisplaySystem::RemoveObject(ZizDisplayObject* pObject)
{
    if (pObject == ZizDisplayObject::m_pPickedObject || pObject == m_pPickedObject)
        ZizDisplayObject::m_pPickedObject = m_pPickedObject = nullptr;
    const auto it = std::find(m_vObjects.begin(), m_vObjects.end(), pObject);
    if (it != m_vObjects.end())
        m_vObjects.erase(it);
}

void C3dDisplaySystem::GetDisplayObjects(std::vector<ZizDisplayObject*>& vObjects) const
{
    vObjects.insert(vObjects.end(), m_vObjects.begin(), m_vObjects.end());
}

void C3dDisplaySystem::HandleDisplayObjectDeletion(ZizDisplayObject* pObject)
{
    m_cNodeManipulator.RemoveObject(pObject);
    if (pObject == m_pLookThroughCamera)
        m_pLookThroughCamera = nullptr;
    const auto it = std::find(m_vObjects.begin(), m_vObjects.end(), pObject);
    if (it != m_vObjects.end())
        m_vObjects.erase(it);
    if (dynamic_cast<Ziz3dCamera*>(pObject) != nullptr)
        for (int i = 0; i < 4; ++i)
            if (m_apProjections[i]->GetCamera() == pObject)
                ChangeProjection(static_cast<EProjectionType>(i), CProjection::PERSPECTIVE);
}

void C3dDisplaySystem::GetAllObjects(std::vector<ZizDisplayObject*>& vObjects, bool bSkipHidden) const
{
    for (ZizDisplayObject* pObject : m_vObjects)
        pObject->GetDescendants(vObjects, bSkipHidden);
}

void C3dDisplaySystem::GetSelectedObjects(std::vector<ZizDisplayObject*>& vObjects) const
{
    std::vector<ZizDisplayObject*> vAll;
    GetAllObjects(vAll, true);
    for (ZizDisplayObject* pObject : vAll)
        if (pObject->IsSelected())
            vObjects.push_back(pObject);
}

void C3dDisplaySystem::GetSelectedHelpers(std::vector<ZizPropertyContainer*>& vObjects) const
{
    std::vector<ZizDisplayObject*> vAll;
    GetAllObjects(vAll, true);
    for (ZizDisplayObject* pObject : vAll)
        if (pObject->IsHelper() && pObject->IsSelected())
            vObjects.push_back(pObject);
}

void C3dDisplaySystem::SetAllInvalidationFlags()
{
    if (m_pTreeModel != nullptr)
        m_pTreeModel->Invalidate();
}

void C3dDisplaySystem::SelectAll()
{
    if (!App()->IsCtrlDown())
        App()->SelectAll(false, false);
    std::vector<ZizDisplayObject*> vAll;
    GetAllObjects(vAll, true);
    for (ZizDisplayObject* pObject : vAll)
        if (!pObject->IsHidden())
            pObject->Select(true);
    App()->SelectionChanged(false);
}

void C3dDisplaySystem::DeselectAll()
{
    App()->SelectAll(false, false);
}

void C3dDisplaySystem::DeselectAllObjects()
{
    std::vector<ZizDisplayObject*> vAll;
    GetAllObjects(vAll, false);
    for (ZizDisplayObject* pObject : vAll)
        pObject->Select(false);
}

void C3dDisplaySystem::SelectParent()
{
    std::vector<ZizDisplayObject*> vSelected, vParents;
    GetSelectedObjects(vSelected);
    for (ZizDisplayObject* pObject : vSelected)
    {
        pObject->Select(false);
        if (pObject->GetParent() != nullptr)
            vParents.push_back(pObject->GetParent());
    }
    if (m_pTreeModel != nullptr)
        m_pTreeModel->SetHelperNode(nullptr);
    for (ZizDisplayObject* pParent : vParents)
    {
        pParent->Select(true);
        if (m_pTreeModel != nullptr)
            m_pTreeModel->SetHelperNode(dynamic_cast<CNode*>(pParent));
    }
    App()->RedrawAllDisplaySystems();
    App()->SelectionChanged(false);
    SetAllInvalidationFlags();
    UpdateManipulatorStatus();
}

void C3dDisplaySystem::SelectDescendants()
{
    std::vector<ZizDisplayObject*> vSelected;
    GetSelectedObjects(vSelected);
    for (ZizDisplayObject* pObject : vSelected)
    {
        std::vector<ZizDisplayObject*> vDescendants;
        pObject->GetDescendants(vDescendants, false);
        for (ZizDisplayObject* pDescendant : vDescendants)
            pDescendant->Select(true);
    }
    App()->SelectionChanged(false);
}

namespace
{

// The siblings commands: each remembered object is selected again, with the visible children of
// its parent that pass the filter.
template <class F> void SelectSiblingsWhere(C3dDisplaySystem& cSystem, F fnKeep)
{
    std::vector<ZizDisplayObject*> vSelected;
    cSystem.GetSelectedObjects(vSelected);
    if (!App()->IsCtrlDown())
        App()->SelectAll(false, false);
    for (ZizDisplayObject* pObject : vSelected)
    {
        pObject->Select(true);
        if (ZizDisplayObject* pParent = pObject->GetParent())
            for (ZizDisplayObject* pChild : pParent->GetChildren())
                if (!pChild->IsHidden() && fnKeep(pObject, pChild))
                    pChild->Select(true);
    }
    App()->SelectionChanged(false);
}

} // namespace

void C3dDisplaySystem::SelectSiblings()
{
    SelectSiblingsWhere(*this, [](ZizDisplayObject*, ZizDisplayObject*) { return true; });
}

void C3dDisplaySystem::SelectLikeSiblings()
{
    SelectSiblingsWhere(*this, [](ZizDisplayObject* pA, ZizDisplayObject* pB)
                        { return pA->GetClassID() == pB->GetClassID(); });
}

void C3dDisplaySystem::SelectAllLike()
{
    std::vector<ZizDisplayObject*> vSelected, vAll;
    GetSelectedObjects(vSelected);
    if (!App()->IsCtrlDown())
        App()->SelectAll(false, false);
    GetAllObjects(vAll, true);
    for (ZizDisplayObject* pObject : vSelected)
        for (ZizDisplayObject* pCandidate : vAll)
            if (!pCandidate->IsHidden() && pCandidate->GetClassID() == pObject->GetClassID())
                pCandidate->Select(true);
    App()->SelectionChanged(false);
}

void C3dDisplaySystem::ShowAll()
{
    std::vector<ZizDisplayObject*> vAll;
    GetAllObjects(vAll, false);
    for (ZizDisplayObject* pObject : vAll)
    {
        Record(pObject, "show all");
        pObject->Hide(false);
    }
    SetAllInvalidationFlags();
}

void C3dDisplaySystem::ShowSelected()
{
    std::vector<ZizDisplayObject*> vAll;
    GetAllObjects(vAll, false);
    for (ZizDisplayObject* pObject : vAll)
        if (pObject->IsSelected())
        {
            Record(pObject, "show selected");
            pObject->Hide(false);
        }
    SetAllInvalidationFlags();
}

void C3dDisplaySystem::HideSelected()
{
    std::vector<ZizDisplayObject*> vSelected;
    GetSelectedObjects(vSelected);
    for (ZizDisplayObject* pObject : vSelected)
    {
        Record(pObject, "hide object");
        pObject->Hide(true);
        pObject->Select(false);
    }
    App()->SelectionChanged(false);
}

void C3dDisplaySystem::HideUnselected()
{
    std::vector<ZizDisplayObject*> vAll;
    GetAllObjects(vAll, true);
    for (ZizDisplayObject* pObject : vAll)
    {
        if (dynamic_cast<CTreeModel*>(pObject) != nullptr || pObject->IsSelected())
            continue;
        if (auto* pNode = dynamic_cast<CNode*>(pObject))
            if ((pNode->GetGenerator() != nullptr && pNode->GetGenerator()->IsSelected()) ||
                dynamic_cast<CStartNode*>(pNode) != nullptr)
                continue;
        Record(pObject, "hide unselected");
        pObject->Hide(true);
    }
    SetAllInvalidationFlags();
}

void C3dDisplaySystem::ToggleVisibility()
{
    std::vector<ZizDisplayObject*> vAll;
    GetAllObjects(vAll, false);
    for (ZizDisplayObject* pObject : vAll)
        if (pObject->IsSelected())
        {
            Record(pObject, "toggle visibility");
            pObject->Hide(!pObject->IsHidden());
        }
    SetAllInvalidationFlags();
}

void C3dDisplaySystem::ToggleUnselectedVisibility()
{
    std::vector<ZizDisplayObject*> vAll;
    GetAllObjects(vAll, false);
    for (ZizDisplayObject* pObject : vAll)
        if (!pObject->IsSelected())
        {
            Record(pObject, "toggle visibility");
            pObject->Hide(!pObject->IsHidden());
        }
    SetAllInvalidationFlags();
}

void C3dDisplaySystem::RectangularSelection(ZizBox3& cBox)
{
    if (!App()->IsCtrlDown())
        App()->SelectAll(false, false);
    for (ZizDisplayObject* pObject : m_vObjects)
        BoxSelect(pObject, ZizMatrix4(), cBox);
    App()->SelectionChanged(false);
}

void C3dDisplaySystem::BoxSelect(ZizDisplayObject* pObject, ZizMatrix4 matParent, ZizBox3& cBox)
{
    ZizMatrix4 matLocal;
    pObject->GetTransform(matLocal);
    const ZizMatrix4 m = matParent * matLocal;
    ZizBox3 cExtents = pObject->GetExtents();
    if (!pObject->IsHidden() && cExtents.IsValid())
    {
        cExtents.TransformMaintainingExtents(m);
        bool bInside = true;
        for (int i = 0; i < 3; ++i)
            bInside = bInside && cExtents.m_vecMin[i] > cBox.m_vecMin[i] && cExtents.m_vecMax[i] < cBox.m_vecMax[i];
        if (bInside)
            pObject->Select(true);
    }
    pObject->BoxSubSelect(cBox, false);
    for (ZizDisplayObject* pChild : pObject->GetChildren())
        BoxSelect(pChild, m, cBox);
}
