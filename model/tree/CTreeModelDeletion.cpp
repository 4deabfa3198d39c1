#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "scene/CCollisionObject.h"
#include "scene/CControlPoint.h"
#include "scene/forces/CForceObject.h"
#include "scene/CGeoCapture.h"
#include "scene/CProjector.h"
#include "scene/CSceneCamera.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace
{

const char* const c_szUndoText = "object deletion";

void Record(ZizSandboxIcon* pObject)
{
    ZizSysApp::m_pZizSysApp->AddToUndoBuffer(pObject, c_szUndoText, false);
}

template <class T> bool Holds(const std::vector<T*>& v, const T* p)
{
    return std::find(v.begin(), v.end(), p) != v.end();
}

template <class T> void Remove(std::vector<T*>& v, const T* p)
{
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

// Destroys the selected objects of a scene-object list; they carry no state an undo could restore.
template <class T> void DeleteSelected(std::vector<T*>& v)
{
    for (T* pObject : std::vector<T*>(v))
    {
        if (!pObject->IsSelected())
            continue;
        Remove(v, pObject);
        delete pObject;
    }
}

bool HasListedAncestor(const CNode* pNode, const std::unordered_set<const ZizDisplayObject*>& setListed)
{
    for (const ZizDisplayObject* pUp = pNode->GetParent(); pUp; pUp = pUp->GetParent())
    {
        if (setListed.count(pUp))
            return true;
    }
    return false;
}

} // namespace

void CTreeModel::DeleteSelectedWindowObjects()
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    StopCollisionThread();

    std::set<CNode*> setCurveNodes;
    for (CControlPoint* pPoint : m_vControlPoints)
    {
        // Only the points that start a curve segment can go one by one.
        if (pPoint->IsSelected() && pPoint->m_pNode && pPoint->m_nIndex % 3 == 0)
        {
            pPoint->m_pNode->AccumulateControlPointsForDeletion(pPoint->m_nIndex);
            setCurveNodes.insert(pPoint->m_pNode);
        }
    }
    for (CNode* pNode : setCurveNodes)
    {
        Record(pNode);
        pNode->DeleteAccumulatedControlPoints();
    }

    bool bAutoCompute = false;
    std::vector<ZizPropertyContainer*> vSelected;
    if (m_pStartNode)
        GetSelectedDescendants(m_pStartNode, vSelected);
    for (auto it = vSelected.rbegin(); it != vSelected.rend(); ++it)
    {
        auto* pNode = dynamic_cast<CNode*>(*it);
        if (!pNode)
            continue;
        bAutoCompute |= pNode->CausesAutoComputes();
        if (!pNode->m_pHandDrawn)
        {
            if (pNode->IsSubDivNode())
                ResetCages(pNode->GetGenerator());
            Record(pNode);
            pNode->Delete();
            continue;
        }
        Record(pNode);
        if (pNode->GetGenerator())
            Record(pNode->GetGenerator());
        if (auto* pParent = dynamic_cast<CNode*>(pNode->GetParent()))
            Record(pParent);
        if (CNode* pSupport = pNode->GetSupportNode())
            Record(pSupport);
        CObjectManager::DeleteNode(pNode, true, true);
    }

    DeleteSelected(m_vCollisionObjects);
    std::vector<CForceObject*> vForces;
    for (CForceObject* pForce : m_vForces)
    {
        if (pForce->IsSelected())
            vForces.push_back(pForce);
    }
    for (CForceObject* pForce : vForces)
        Remove(m_vForces, pForce);
    DeleteSelected(m_vSceneCameras);
    DeleteSelected(m_vProjectors);
    DeleteSelected(m_vGeoCaptures);
    if (!vForces.empty())
    {
        // Every node may have taken its shape from the force, so all of them can come back.
        for (CGenerator* pGenerator : m_vGenerators)
        {
            Record(pGenerator);
            for (CNode* pNode : pGenerator->GetGeneratedNodes())
            {
                if (pNode)
                    Record(pNode);
            }
        }
        for (CForceObject* pForce : vForces)
        {
            Record(pForce);
            delete pForce;
        }
        UpdateForcesOnGenerators();
    }

    for (CGenerator* pGenerator : std::vector<CGenerator*>(m_vGenerators))
    {
        if (!pGenerator->IsSelected() || (pGenerator->m_pTemplateNode && pGenerator->m_pTemplateNode->IsStartNode()))
            continue;
        for (CLink* pLink : std::vector<CLink*>(m_vLinks))
        {
            if (pLink->GetSourceGenerator() != pGenerator && pLink->GetTargetGenerator() != pGenerator)
                continue;
            Record(pLink);
            pLink->OnDelete();
            Remove(m_vLinks, pLink);
            delete pLink;
        }
        bAutoCompute |= pGenerator->m_pTemplateNode && pGenerator->m_pTemplateNode->CausesAutoComputes();
        Record(pGenerator);
        pGenerator->OnDelete();
        Remove(m_vGenerators, pGenerator);
        Remove(m_vActiveGenerators, pGenerator);
        delete pGenerator;
    }
    if (bAutoCompute)
        m_bProxyCullPending = true;
    m_bClearDisplayListsPending = true;
    UpdateActiveGenerators();
    pHost->ClearPropertyBar();
    pHost->SelectionChanged(false);
    pHost->RedrawActiveDisplaySystem();
}

bool CTreeModel::DeleteObjects(const std::vector<ZizPropertyContainer*>& vObjects, bool bRecordUndo)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    BreakQuantizedCompute();
    StopCollisionThread();

    std::vector<ZizPropertyContainer*> vList;
    for (ZizPropertyContainer* pObject : vObjects)
    {
        if (!pObject)
            continue;
        vList.push_back(pObject);
        auto* pGenerator = dynamic_cast<CGenerator*>(pObject);
        if (pGenerator && pGenerator->m_bCollapsed)
        {
            std::vector<CGenerator*> vBelow;
            GetAllDescendantsOf(pGenerator, vBelow);
            vList.insert(vList.end(), vBelow.begin(), vBelow.end());
        }
    }
    std::sort(vList.begin(), vList.end());
    vList.erase(std::unique(vList.begin(), vList.end()), vList.end());

    std::vector<CLink*> vLinks;
    std::vector<CGenerator*> vGenerators;
    std::vector<CNode*> vNodes;
    std::vector<CForceObject*> vForces;
    for (ZizPropertyContainer* pObject : vList)
    {
        if (auto* pForce = dynamic_cast<CForceObject*>(pObject))
            vForces.push_back(pForce);
        else if (auto* pLink = dynamic_cast<CLink*>(pObject))
            vLinks.push_back(pLink);
        else if (auto* pGenerator = dynamic_cast<CGenerator*>(pObject))
            vGenerators.push_back(pGenerator);
        else if (auto* pNode = dynamic_cast<CNode*>(pObject))
            vNodes.push_back(pNode);
    }

    std::vector<CGenerator*> vAffected;
    for (CLink* pLink : vLinks)
    {
        if (pLink->GetTargetGenerator())
            vAffected.push_back(pLink->GetTargetGenerator());
    }
    vAffected.insert(vAffected.end(), vGenerators.begin(), vGenerators.end());
    const int nLosses = CountPotentialNodeEditLosses(vAffected, true);
    if (nLosses > 0 && !pHost->IsInUndoRedo() && !pHost->OkayToClearNodeEdits(nLosses))
        return false;

    const auto record = [bRecordUndo](ZizSandboxIcon* pObject)
    {
        if (bRecordUndo)
            Record(pObject);
    };
    const auto deleteLink = [&](CLink* pLink)
    {
        record(pLink);
        pLink->OnDelete();
        Remove(m_vLinks, pLink);
        delete pLink;
    };
    bool bLinksDeleted = false;
    // A link never outlives either of its generators, whether or not the deletion is recorded:
    // undo and loading may list a generator without every link that touches it.
    for (CGenerator* pGenerator : vGenerators)
    {
        for (CLink* pLink : std::vector<CLink*>(m_vLinks))
        {
            const bool bTouches =
                pLink->GetSourceGenerator() == pGenerator || pLink->GetTargetGenerator() == pGenerator;
            if (bTouches && !Holds(vLinks, pLink))
            {
                deleteLink(pLink);
                bLinksDeleted = true;
            }
        }
    }

    bool bAutoCompute = false;
    bool bAffectsSubD = false;
    bool bShaping = false;
    // A node below another listed node goes with that one; decided before anything is destroyed.
    const std::unordered_set<const ZizDisplayObject*> setListedNodes(vNodes.begin(), vNodes.end());
    vNodes.erase(std::remove_if(vNodes.begin(), vNodes.end(),
                                [&](const CNode* pNode) { return HasListedAncestor(pNode, setListedNodes); }),
                 vNodes.end());
    for (CNode* pNode : vNodes)
    {
        bAutoCompute |= pNode->CausesAutoComputes();
        record(pNode);
        CObjectManager::DeleteNode(pNode, true, true);
    }
    for (CLink* pLink : vLinks)
    {
        if (!Holds(m_vLinks, pLink))
            continue;
        CGenerator* pSource = pLink->GetSourceGenerator();
        CGenerator* pTarget = pLink->GetTargetGenerator();
        if (pSource && pTarget)
        {
            // The target's drawn geometry no longer hangs on anything.
            pTarget->ClearVertexBuffers(m_nNumLods);
            bAffectsSubD |= pSource->AffectsSubD() || pTarget->AffectsSubD();
            bShaping |= pSource->IsShaping() || pTarget->IsShaping();
        }
        deleteLink(pLink);
        bLinksDeleted = true;
    }
    bool bGeneratorsDeleted = false;
    for (CGenerator* pGenerator : vGenerators)
    {
        if (!Holds(m_vGenerators, pGenerator))
            continue;
        bAutoCompute |= pGenerator->m_pTemplateNode && pGenerator->m_pTemplateNode->CausesAutoComputes();
        bAffectsSubD |= pGenerator->AffectsSubD();
        bShaping |= pGenerator->IsShaping();
        record(pGenerator);
        pGenerator->OnDelete();
        Remove(m_vGenerators, pGenerator);
        // The compute order walks this list until it is rebuilt below.
        Remove(m_vActiveGenerators, pGenerator);
        delete pGenerator;
        bGeneratorsDeleted = true;
    }

    bool bForcesDeleted = false;
    for (CForceObject* pForce : vForces)
    {
        if (!Holds(m_vForces, pForce))
            continue;
        record(pForce);
        Remove(m_vForces, pForce);
        delete pForce;
        bForcesDeleted = true;
    }
    if (bForcesDeleted)
        UpdateForcesOnGenerators();

    UpdateActiveGenerators();
    if (bGeneratorsDeleted)
        GeneratorsChanged();
    if (bShaping)
        m_bNeedsCompleteInvalidation = true;
    if (bLinksDeleted)
    {
        m_bNeedsCompute = true;
        m_bProxyCullPending = true;
    }
    if (bAutoCompute)
        m_bProxyCullPending = true;
    if (bAffectsSubD)
    {
        for (CGenerator* pGenerator : m_vGenerators)
        {
            if (pGenerator->AffectsSubD())
                pGenerator->MarkNodesAsDirty(false);
        }
    }
    pHost->RedrawActiveDisplaySystem();
    pHost->RedrawPropertyBars(true, false);
    pHost->SelectionChanged(false);
    m_bClearDisplayListsPending = true;
    return true;
}
