#include "model/tree/CTreeModel.h"

#include "model/generation/CForceGroup.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/node/CNode.h"
#include "scene/CCollisionObject.h"
#include "scene/CGeoCapture.h"
#include "scene/CProjector.h"
#include "scene/CSceneCamera.h"
#include "scene/forces/CForceObject.h"
#include "view/CNodeManipulator.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"

#include <algorithm>
#include <cfloat>
#include <set>
#include <type_traits>

CTreeModel::ESelectStyle CTreeModel::m_eSelectStyle = CTreeModel::SELECT_STYLE_OUTLINE;

namespace
{

// The node children of a display object, in child-list order.
std::vector<CNode*> NodeChildren(const ZizDisplayObject* pObject)
{
    std::vector<CNode*> vChildren;
    for (ZizDisplayObject* pChild : pObject->GetChildren())
    {
        if (auto* pNode = dynamic_cast<CNode*>(pChild))
            vChildren.push_back(pNode);
    }
    return vChildren;
}

// The siblings of a node, itself included; the start node, whose parent is the model, is alone.
std::vector<CNode*> Siblings(CNode* pNode)
{
    const ZizDisplayObject* pParent = pNode->GetParent();
    if (pParent == nullptr || dynamic_cast<const CNode*>(pParent) == nullptr)
        return {pNode};
    return NodeChildren(pParent);
}

// The element after (nStep 1) or before (nStep -1) pItem, wrapping around.
template <class T> T* Neighbour(const std::vector<T*>& vItems, const T* pItem, int nStep)
{
    const auto it = std::find(vItems.begin(), vItems.end(), pItem);
    if (it == vItems.end())
        return nullptr;
    const int nCount = static_cast<int>(vItems.size());
    const int nIndex = static_cast<int>(it - vItems.begin());
    return vItems[((nIndex + nStep) % nCount + nCount) % nCount];
}

void AddGeneratorTargets(const CTreeModel& cModel, CGenerator* pGenerator, CTreeModel::ESelectAction eAction,
                         std::vector<CGenerator*>& vTargets)
{
    std::vector<CGenerator*> vSiblings;
    CGenerator* pParent = cModel.GetParentOf(pGenerator);
    if (pParent != nullptr)
        cModel.GetAllGeneratorsLinkedFrom(pParent, vSiblings);
    std::vector<CGenerator*> vChildren;
    cModel.GetAllGeneratorsLinkedFrom(pGenerator, vChildren);
    switch (eAction)
    {
    case CTreeModel::SELECT_PARENT:
        cModel.GetAllGeneratorsLinkedTo(pGenerator, vTargets);
        break;
    case CTreeModel::SELECT_NEXT_SIBLING:
    case CTreeModel::SELECT_PREVIOUS_SIBLING:
        if (CGenerator* pNext = Neighbour(vSiblings, pGenerator, eAction == CTreeModel::SELECT_NEXT_SIBLING ? 1 : -1))
            vTargets.push_back(pNext);
        break;
    case CTreeModel::SELECT_ALL_SIBLINGS:
        vTargets.insert(vTargets.end(), vSiblings.begin(), vSiblings.end());
        break;
    case CTreeModel::SELECT_CHILD:
        if (!vChildren.empty())
            vTargets.push_back(vChildren.front());
        break;
    case CTreeModel::SELECT_ALL_CHILDREN:
        vTargets.insert(vTargets.end(), vChildren.begin(), vChildren.end());
        break;
    case CTreeModel::SELECT_DESCENDANTS:
    {
        std::vector<CGenerator*> vDescendants;
        cModel.GetAllDescendantsOf(pGenerator, vDescendants);
        for (CGenerator* pDescendant : vDescendants)
            pDescendant->Select(true);
        break;
    }
    }
}

// Action 4 goes back to the children the user had selected under the node, found through the
// node cache of the first child's generator, or else to the first child.
void AddRememberedChildren(const std::vector<CNode*>& vChildren, std::vector<CNode*>& vTargets)
{
    CGenerator* pGenerator = vChildren.front()->GetGenerator();
    std::vector<CNode*> vCache;
    if (pGenerator != nullptr)
        pGenerator->GetNodeCache(vCache);
    const size_t uiFirst = vTargets.size();
    for (CNode* pChild : vChildren)
    {
        if (std::find(vCache.begin(), vCache.end(), pChild) != vCache.end())
            vTargets.push_back(pChild);
    }
    if (vTargets.size() == uiFirst)
        vTargets.push_back(vChildren.front());
}

void AddNodeTargets(CNode* pNode, CNode* pStartNode, CTreeModel::ESelectAction eAction, std::vector<CNode*>& vTargets)
{
    const std::vector<CNode*> vChildren = NodeChildren(pNode);
    switch (eAction)
    {
    case CTreeModel::SELECT_PARENT:
        if (auto* pParent = dynamic_cast<CNode*>(pNode->GetParent()); pParent != nullptr && pParent != pStartNode)
            vTargets.push_back(pParent);
        break;
    case CTreeModel::SELECT_NEXT_SIBLING:
    case CTreeModel::SELECT_PREVIOUS_SIBLING:
        if (CNode* pNext = Neighbour(Siblings(pNode), pNode, eAction == CTreeModel::SELECT_NEXT_SIBLING ? 1 : -1))
            vTargets.push_back(pNext);
        break;
    case CTreeModel::SELECT_ALL_SIBLINGS:
    {
        const std::vector<CNode*> vSiblings = Siblings(pNode);
        vTargets.insert(vTargets.end(), vSiblings.begin(), vSiblings.end());
        break;
    }
    case CTreeModel::SELECT_CHILD:
        if (!vChildren.empty())
            AddRememberedChildren(vChildren, vTargets);
        break;
    case CTreeModel::SELECT_ALL_CHILDREN:
        vTargets.insert(vTargets.end(), vChildren.begin(), vChildren.end());
        break;
    case CTreeModel::SELECT_DESCENDANTS:
    {
        std::vector<ZizDisplayObject*> vDescendants;
        pNode->GetDescendants(vDescendants, true);
        for (ZizDisplayObject* pDescendant : vDescendants)
            pDescendant->Select(true);
        break;
    }
    }
}

template <class T> void SelectEach(const std::vector<T*>& vObjects, bool bSelect)
{
    for (T* pObject : vObjects)
    {
        if (pObject == nullptr)
            continue;
        if constexpr (std::is_base_of_v<ZizSandboxIcon, T>)
            pObject->Select(bSelect);
        else
            pObject->m_bSelected = bSelect;
    }
}

} // namespace

void CTreeModel::SelectAll(bool bSelect, bool)
{
    // The model object's own flag joins once the model is a display object; nothing reads it yet.
    if (m_pStartNode != nullptr)
        m_pStartNode->RecursiveSelect(bSelect);
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->Select(bSelect);
    for (CLink* pLink : m_vLinks)
        pLink->Select(bSelect);
    SelectEach(m_vForces, bSelect);
    SelectEach(m_vCollisionObjects, bSelect);
    SelectEach(m_vSceneCameras, bSelect);
    SelectEach(m_vProjectors, bSelect);
    SelectEach(m_vGeoCaptures, bSelect);
}

void CTreeModel::SelectAction(ESelectAction eAction)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    std::vector<CGenerator*> vGeneratorTargets;
    std::vector<CNode*> vNodeTargets;
    if (pHost->GetEditMode() == 0)
    {
        std::vector<CGenerator*> vSelected;
        GetSelectedGenerators(vSelected);
        for (CGenerator* pGenerator : vSelected)
            AddGeneratorTargets(*this, pGenerator, eAction, vGeneratorTargets);
    }
    else
    {
        std::vector<ZizPropertyContainer*> vSelected;
        GetSelectedDescendants(m_pStartNode, vSelected);
        pHost->SelectAll(false, true);
        for (ZizPropertyContainer* pObject : vSelected)
            AddNodeTargets(static_cast<CNode*>(pObject), m_pStartNode, eAction, vNodeTargets);
    }
    ZizDisplaySystem* pView = pHost->GetActiveDisplaySystem();
    if (pView != nullptr)
    {
        if (CNodeManipulator* pManipulator = pView->GetNodeManipulator())
            pManipulator->Clear();
        SetHelperNode(nullptr);
    }
    if (!vGeneratorTargets.empty() || !vNodeTargets.empty())
    {
        pHost->SelectAll(false, true);
        for (CGenerator* pGenerator : vGeneratorTargets)
            pGenerator->Select(true);
        for (CNode* pNode : vNodeTargets)
            pNode->Select(true);
    }
    SetHelperNode(vNodeTargets.empty() ? nullptr : vNodeTargets.front());
    if (pView != nullptr)
        pView->HelperChanged();
    m_bSelectionBuffersDirty = true;
    pHost->SelectionChanged(false);
    pHost->RedrawActiveDisplaySystem();
}

void CTreeModel::CollectSelectedComponents(std::vector<ZizPropertyContainer*>& vOut, bool bGeneratorsAndNodesOnly, bool)
{
    m_nNumSelectedGenerators = m_nNumSelectedLinks = m_nNumSelectedNodes = 0;
    m_nNumSelectedForces = m_nNumSelectedCollisionObjects = m_nNumSelectedControlPoints = 0;
    m_nNumSelectedCenterControlPoints = m_nNumSelectedGeometryForces = m_nNumSelectedOtherForces = 0;
    m_nNumForces = m_nNumGeometryForces = 0;
    m_bSubDSelected = m_bSubDCageSelected = false;
    if (!bGeneratorsAndNodesOnly)
    {
        // Forces and the scene objects are counted; they join the pane's list once they are
        // property containers.
        for (CForceObject* pForce : m_vForces)
        {
            pForce->m_bAffectsSelection = false;
            const bool bGeometry = pForce->m_eType == CForceObject::Geometry;
            ++m_nNumForces;
            m_nNumGeometryForces += bGeometry ? 1 : 0;
            if (!pForce->IsSelected())
                continue;
            ++m_nNumSelectedForces;
            ++(bGeometry ? m_nNumSelectedGeometryForces : m_nNumSelectedOtherForces);
        }
        for (CLink* pLink : m_vLinks)
        {
            if (!pLink->IsSelected())
                continue;
            vOut.push_back(pLink);
            ++m_nNumSelectedLinks;
        }
        m_nNumSelectedCollisionObjects =
            static_cast<int>(std::count_if(m_vCollisionObjects.begin(), m_vCollisionObjects.end(),
                                           [](const CCollisionObject* pObject) { return pObject->IsSelected(); }));
    }
    for (CGenerator* pGenerator : m_vGenerators)
    {
        pGenerator->m_bHasSelectedNodes = false;
        if (!pGenerator->IsSelected())
            continue;
        vOut.push_back(pGenerator);
        for (CForceGroup* pGroup : pGenerator->m_vForceGroups)
        {
            if (pGroup->m_pForce != nullptr && pGroup->m_bEnabled)
                pGroup->m_pForce->m_bAffectsSelection = true;
        }
        ++m_nNumSelectedGenerators;
        if (pGenerator->AffectsSubD())
            m_bSubDSelected = m_bSubDCageSelected = true;
    }
    const size_t uiFirstNode = vOut.size();
    GetSelectedDescendants(m_pStartNode, vOut);
    std::set<CGenerator*> setOwners;
    for (size_t i = uiFirstNode; i < vOut.size(); ++i)
    {
        CGenerator* pGenerator = static_cast<CNode*>(vOut[i])->GetGenerator();
        if (pGenerator == nullptr || !setOwners.insert(pGenerator).second)
            continue;
        pGenerator->m_vSelectedNodeIndices.clear();
        pGenerator->m_bHasSelectedNodes = true;
        pGenerator->UpdateNodeCache();
    }
    m_nNumSelectedNodes = static_cast<int>(vOut.size() - uiFirstNode);
}

void CTreeModel::GetSelectedDescendants(ZizDisplayObject* pRoot, std::vector<ZizPropertyContainer*>& vOut)
{
    auto* pNode = dynamic_cast<CNode*>(pRoot);
    if (pNode == nullptr)
        return;
    if (pNode->IsSelected())
    {
        m_bSubDSelected = m_bSubDSelected || pNode->IsSubDivNode();
        m_bSubDCageSelected = m_bSubDCageSelected || pNode->IsSubDivCage();
        for (const CNode::SForceOffsetProperty& sForce : pNode->m_vForceProperties)
        {
            if (sForce.m_pForce != nullptr && sForce.m_pForce->m_eType != CForceObject::Knockout &&
                sForce.IsEnabled(pNode, true))
                sForce.m_pForce->m_bAffectsSelection = true;
        }
        vOut.push_back(pNode);
    }
    for (ZizDisplayObject* pChild : pNode->GetChildren())
        GetSelectedDescendants(pChild, vOut);
}

void CTreeModel::HandleChangeOfSelection(const std::vector<ZizPropertyContainer*>&)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (!pHost->IsSaving())
        m_bHighlighting = true;
    m_bSelectionBuffersDirty = true;
    m_nNodeCycle = 1;
    if (m_pHelperNode != nullptr && !m_pHelperNode->IsSelected() &&
        !(m_pHelperNode->GetGenerator() && m_pHelperNode->GetGenerator()->IsSelected()))
    {
        if (ZizDisplaySystem* pView = pHost->GetActiveDisplaySystem())
        {
            if (CNodeManipulator* pManipulator = pView->GetNodeManipulator())
                pManipulator->Clear();
        }
        SetHelperNode(nullptr);
    }
    UpdateStats();
    m_bStitchNodesSelected = std::any_of(m_vActiveGenerators.begin(), m_vActiveGenerators.end(),
                                         [](const CGenerator* pGenerator)
                                         {
                                             return pGenerator->GetTemplateNode() &&
                                                    pGenerator->GetTemplateNode()->IsStitchNode() &&
                                                    pGenerator->m_bHasSelectedNodes;
                                         });
}

void CTreeModel::GetSelectedGenerators(std::vector<CGenerator*>& vOut) const
{
    for (CGenerator* pGenerator : m_vGenerators)
    {
        if (pGenerator->IsSelected())
            vOut.push_back(pGenerator);
    }
}

bool CTreeModel::AtLeastOneGeneratorSelected() const
{
    return std::any_of(m_vGenerators.begin(), m_vGenerators.end(),
                       [](const CGenerator* pGenerator) { return pGenerator->IsSelected(); });
}

CGenerator* CTreeModel::GetBestGeneratorForModeSwitch() const
{
    if (m_pHelperNode != nullptr)
        return m_pHelperNode->GetGenerator();
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        if (pGenerator->m_bHasSelectedNodes)
            return pGenerator;
    }
    return nullptr;
}

CNode* CTreeModel::GetBestNodeForModeSwitch() const
{
    if (m_pHelperNode != nullptr)
        return m_pHelperNode;
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        if (pGenerator->IsSelected() && !pGenerator->GetGeneratedNodes().empty())
            return pGenerator->GetGeneratedNodes().front();
    }
    return nullptr;
}

void CTreeModel::RememberSelectedGenerators()
{
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->m_bRememberedSelection = pGenerator->IsSelected();
}

int CTreeModel::GetNumObjectsSelected() const
{
    // The light, the wind object and the axis add one each once the model holds them.
    return m_nNumSelectedGenerators + m_nNumSelectedLinks + m_nNumSelectedNodes + m_nNumSelectedForces +
           m_nNumSelectedCollisionObjects + m_nNumSelectedControlPoints;
}

ZizBox3 CTreeModel::GetExtentsOfSelectedGenerators() const
{
    ZizBox3 cResult(ZizVec3(FLT_MAX, FLT_MAX, FLT_MAX), ZizVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX));
    for (const CGenerator* pGenerator : m_vGenerators)
    {
        if (!pGenerator->IsSelected())
            continue;
        for (const CNode* pNode : pGenerator->GetGeneratedNodes())
        {
            if (pNode == nullptr)
                continue;
            const ZizBox3 cBox = pNode->GetExtents();
            bool bEmpty = false;
            for (int i = 0; i < 3; ++i)
                bEmpty = bEmpty || cBox.m_vecMin[i] == FLT_MAX || cBox.m_vecMax[i] == -FLT_MAX ||
                         cBox.m_vecMin[i] > cBox.m_vecMax[i];
            if (!bEmpty)
                cResult += cBox;
        }
    }
    return cResult;
}

void CTreeModel::SetSelectionStyle(ESelectStyle eStyle)
{
    if (eStyle == m_eSelectStyle)
        return;
    m_bSelectionBuffersDirty = true;
    m_eSelectStyle = eStyle;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}
