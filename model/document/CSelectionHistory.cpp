#include "model/document/CSelectionHistory.h"

#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"

namespace
{

// The selectable objects that the model reports as selected components: links, generators and
// generated nodes.
ZizSandboxIcon* FindSelectable(CTreeModel& cModel, const ZIZ_GUID& guid)
{
    for (CGenerator* pGenerator : cModel.m_vGenerators)
        if (pGenerator->GetGuid() == guid)
            return pGenerator;
    for (CLink* pLink : cModel.GetLinks())
        if (pLink->GetGuid() == guid)
            return pLink;
    CNode* pRoot = cModel.m_pStartNode;
    if (pRoot == nullptr)
        return nullptr;
    return pRoot->GetGuid() == guid ? pRoot : pRoot->FindNodeByGuid(guid);
}

} // namespace

void CSelectionHistory::TestForSelectionChanges(CTreeModel& cModel)
{
    std::vector<ZizPropertyContainer*> vSelected;
    cModel.CollectSelectedComponents(vSelected, false, false);
    SSelection setSelected;
    for (ZizPropertyContainer* pObject : vSelected)
        setSelected.insert(pObject->GetGuid());
    if (setSelected == m_setCurrentSelection)
        return;
    m_vSelectionUndo.push_back(m_setCurrentSelection);
    m_vSelectionRedo.clear();
    m_setCurrentSelection = std::move(setSelected);
}

bool CSelectionHistory::UndoSelection(CTreeModel& cModel)
{
    return Step(cModel, m_vSelectionUndo, m_vSelectionRedo);
}

bool CSelectionHistory::RedoSelection(CTreeModel& cModel)
{
    return Step(cModel, m_vSelectionRedo, m_vSelectionUndo);
}

void CSelectionHistory::ClearSelectionUndoRedo()
{
    m_setCurrentSelection.clear();
    m_vSelectionUndo.clear();
    m_vSelectionRedo.clear();
}

bool CSelectionHistory::Step(CTreeModel& cModel, std::vector<SSelection>& vFrom, std::vector<SSelection>& vTo)
{
    if (vFrom.empty())
        return false;
    vTo.push_back(m_setCurrentSelection);
    m_setCurrentSelection = std::move(vFrom.back());
    vFrom.pop_back();
    cModel.SelectAll(false, true);
    // Objects deleted since the selection was recorded are no longer found and stay out of it.
    for (const ZIZ_GUID& guid : m_setCurrentSelection)
        if (ZizSandboxIcon* pObject = FindSelectable(cModel, guid))
            pObject->Select(true);
    ZizSysApp::m_pZizSysApp->RedrawAllDisplaySystems();
    ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
    return true;
}
