#include "model/generation/CObjectManager.h"
#include "ziz/properties/ZizProperty.h"

#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "scene/CCollisionObject.h"
#include "scene/CGeoCapture.h"
#include "scene/CSceneCamera.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"

#include <iterator>
#include <vector>

CGenerator* CObjectManager::NewGenerator(CTreeModel* model, CNode* templateNode)
{
    auto* pGenerator = new CGenerator(model, templateNode);
    model->m_vGenerators.push_back(pGenerator);
    pGenerator->UpdateForces(model->m_vForces);
    model->MaterialAssetsChanged(false, false, false);
    model->RoughnessAssetsChanged(false, false, false);
    model->MeshAssetsChanged(false, false, false);
    return pGenerator;
}

namespace
{

// Replaces the target's older incoming links; false when the model refused to delete them.
bool ReplaceIncomingLinks(CTreeModel* model, CGenerator* target)
{
    std::vector<ZizPropertyContainer*> vOlder;
    for (CLink* pLink : model->m_vLinks)
    {
        if (pLink->GetTargetGenerator() == target)
        {
            ZizSysApp::m_pZizSysApp->AddToUndoBuffer(pLink, "link creation", false);
            vOlder.push_back(pLink);
        }
    }
    return vOlder.empty() || model->DeleteObjects(vOlder, true);
}

// A hand-drawn target is the one generator under source that takes hand-drawn nodes.
void HandOverHandDrawnTarget(CTreeModel* model, CGenerator* source, CGenerator* target)
{
    if (!target->m_bHandDrawn)
    {
        return;
    }
    target->m_bHandDrawnTarget = true;
    if (source == nullptr)
    {
        return;
    }
    std::vector<CGenerator*> vSiblings;
    model->GetAllGeneratorsLinkedFrom(source, vSiblings);
    for (CGenerator* pSibling : vSiblings)
    {
        if (pSibling != target)
        {
            pSibling->m_bHandDrawnTarget = false;
        }
    }
}

} // namespace

CLink* CObjectManager::NewLink(CTreeModel* model, CGenerator* source, CGenerator* target)
{
    // A loop would make every walk of the graph endless; a file that describes one is refused.
    if (model->WouldLinkCloseCycle(source, target))
    {
        ZizSysApp::m_pZizSysApp->PrintToConsole(
            "<error>A link from [%s] to [%s] would close a loop in the generation graph; it was not made.\n",
            source->GetName().c_str(), target->GetName().c_str());
        return nullptr;
    }
    if (target != nullptr && !ReplaceIncomingLinks(model, target))
    {
        return nullptr;
    }
    auto* pLink = new CLink(model);
    pLink->SetSourceGenerator(source);
    pLink->SetTargetGenerator(target);
    if (source != nullptr)
    {
        source->MarkNodeChildrenAsDirty();
    }
    if (target != nullptr)
    {
        HandOverHandDrawnTarget(model, source, target);
    }
    model->m_vLinks.push_back(pLink);
    ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
    return pLink;
}

CForceObject* CObjectManager::NewForceObject(CTreeModel* model, CForceObject::EType type)
{
    auto* pForce = new CForceObject(model);
    pForce->SetForceType(type);
    model->AddForce(pForce, "Force");
    model->MaterialAssetsChanged(false, false, false);
    model->MeshAssetsChanged(false, false, false);
    // The asset lists reach the force's own properties; reading them runs its first Calculate,
    // which names the force after its kind unless a file is loading.
    pForce->InvokeCalculate();
    // That rename reaches the generators' force curves now, so no curve keeps the first name.
    if (model->m_bNeedsForceUpdate)
        model->UpdateForcesOnGenerators();
    return pForce;
}

CProjector* CObjectManager::NewProjector(CTreeModel* model, CProjector::EType type)
{
    auto* pProjector = new CProjector(model);
    if (type != pProjector->m_pShape->GetAsInt())
    {
        pProjector->m_pShape->SetAsInt(type);
        pProjector->m_pShape->ValueChanged();
    }
    model->AddProjector(pProjector, "Projector");
    pProjector->RefreshGeneratorProperties();
    return pProjector;
}

CSceneCamera* CObjectManager::NewCamera(CTreeModel* model)
{
    auto* pCamera = new CSceneCamera(model);
    model->m_vSceneCameras.push_back(pCamera);
    return pCamera;
}

CCollisionObject* CObjectManager::NewCollisionObject(CTreeModel* model)
{
    auto* pObject = new CCollisionObject(model);
    model->m_vCollisionObjects.push_back(pObject);
    return pObject;
}

CGeoCapture* CObjectManager::NewGeoCapture(CTreeModel* model)
{
    auto* pCapture = new CGeoCapture(model);
    model->AddGeoCapture(pCapture);
    return pCapture;
}

void CObjectManager::DeleteNode(CNode* node, bool bRemoveFromGenerator, bool bDetachChildren, bool bKeepParentLink)
{
    std::list<ZizDisplayObject*>& lChildren = node->GetChildren();
    for (auto itEntry = lChildren.begin(); itEntry != lChildren.end();)
    {
        ZizDisplayObject* pChild = *itEntry;
        if (bDetachChildren)
        {
            // The entry leaves the list before the subtree goes, so no destructor edits it.
            pChild->SetParent(nullptr, false);
            itEntry = lChildren.erase(itEntry);
        }
        else
        {
            ++itEntry;
        }
        std::vector<ZizDisplayObject*> vSubtree;
        pChild->GetDescendants(vSubtree, false);
        for (auto itObject = vSubtree.rbegin(); itObject != vSubtree.rend(); ++itObject)
        {
            ZizDisplayObject* pObject = *itObject;
            if (pObject->IsTreeNode())
            {
                auto* pNode = static_cast<CNode*>(pObject);
                if (CGenerator* pGenerator = pNode->GetGenerator())
                {
                    pGenerator->RemoveNode(pNode);
                }
            }
            pObject->OnDelete();
            delete pObject;
        }
    }
    if (bRemoveFromGenerator && node->GetGenerator() != nullptr)
    {
        node->GetGenerator()->RemoveNode(node);
    }
    node->OnDelete();
    if (bKeepParentLink)
    {
        node->m_bSkipParentUnlink = true;
    }
    if (node->IsSelected())
    {
        ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
    }
    if (ZizDisplaySystem* pSystem = ZizSysApp::m_pZizSysApp->GetActiveDisplaySystem())
    {
        pSystem->OnObjectDeletion(node);
    }
    delete node;
}
