#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "scene/CCollisionObject.h"
#include "scene/CControlPoint.h"
#include "scene/CGeoCapture.h"
#include "scene/CProjector.h"
#include "scene/CSceneCamera.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <climits>

namespace
{

bool InGeneratorEditing()
{
    return ZizSysApp::m_pZizSysApp->GetEditMode() == 0;
}

bool IsGeometryForce(const CForceObject* pForce)
{
    return pForce->m_eType == CForceObject::Geometry;
}

// The deepest level among the selected active generators, or -1 when none is selected.
int DeepestSelectedLevel(const std::vector<CGenerator*>& vActive)
{
    int nDeepest = -1;
    for (const CGenerator* pGenerator : vActive)
    {
        if (pGenerator->IsSelected())
            nDeepest = std::max(nDeepest, pGenerator->GetLevel());
    }
    return nDeepest;
}

template <class T, class Pred> bool AnyVisible(const std::vector<T*>& vObjects, Pred include)
{
    return std::any_of(vObjects.begin(), vObjects.end(),
                       [&](const T* p) { return p != nullptr && include(p) && !p->IsHidden(); });
}

// A group switch decides once: with any member visible all are hidden, else all are shown.
template <class T, class Pred> void ToggleGroup(std::vector<T*>& vObjects, Pred include)
{
    const bool bHide = AnyVisible(vObjects, include);
    for (T* pObject : vObjects)
    {
        if (pObject != nullptr && include(pObject))
            pObject->Hide(bHide);
    }
    ZizSysApp::m_pZizSysApp->UpdateActiveToolBar();
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

template <class T> void ToggleSelectedObjects(std::vector<T*>& vObjects)
{
    for (T* pObject : vObjects)
    {
        if (pObject != nullptr && pObject->IsSelected())
            pObject->ToggleHidden();
    }
}

// The objects an isolation works on, with the scene objects as one more kind of candidate.
struct SIsolationCandidates
{
    std::vector<CGenerator*> m_vGenerators;
    std::vector<ZizDisplayObject*> m_vNodes;
    std::vector<ZizDisplayObject*> m_vSceneObjects;
    std::vector<CForceObject*> m_vForces;

    template <class F> void ForEach(F f) const
    {
        for (CGenerator* p : m_vGenerators)
            f(*p);
        for (ZizDisplayObject* p : m_vNodes)
            f(*p);
        for (ZizDisplayObject* p : m_vSceneObjects)
            f(*p);
        for (CForceObject* p : m_vForces)
            f(*p);
    }
};

void AddNodeTree(CNode* pStartNode, std::vector<ZizDisplayObject*>& vOut)
{
    if (pStartNode != nullptr)
        pStartNode->GetDescendants(vOut, false);
}

} // namespace

void CTreeModel::HideDown()
{
    const int nDeepest = DeepestSelectedLevel(m_vActiveGenerators);
    const int nFloor = nDeepest == -1 ? 1 : nDeepest;
    int nTarget = INT_MIN;
    for (const CGenerator* pGenerator : m_vActiveGenerators)
    {
        if (!pGenerator->IsHidden() && pGenerator->GetLevel() > nFloor)
            nTarget = std::max(nTarget, pGenerator->GetLevel());
    }
    if (nTarget != INT_MIN)
    {
        for (CGenerator* pGenerator : m_vActiveGenerators)
        {
            if (!pGenerator->IsHidden() && pGenerator->GetLevel() == nTarget)
                pGenerator->Hide(true);
        }
    }
    ZizSysApp::m_pZizSysApp->RedrawGenerationEditor(true, false);
}

void CTreeModel::HideUp()
{
    if (m_vActiveGenerators.empty())
        return;
    int nBase = DeepestSelectedLevel(m_vActiveGenerators);
    if (nBase == -1)
    {
        for (const CGenerator* pGenerator : m_vActiveGenerators)
        {
            if (!pGenerator->IsHidden())
                nBase = std::max(nBase, pGenerator->GetLevel());
        }
        if (nBase == -1)
            return;
    }
    int nTarget = INT_MAX;
    for (const CGenerator* pGenerator : m_vActiveGenerators)
    {
        if (pGenerator->IsHidden() && pGenerator->GetLevel() >= nBase)
            nTarget = std::min(nTarget, pGenerator->GetLevel());
    }
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        if (pGenerator->IsHidden() && pGenerator->GetLevel() == nTarget)
        {
            pGenerator->Hide(false);
            pGenerator->MarkNodeChildrenAsDirty();
            m_bNeedsCompute = true;
        }
    }
    ZizSysApp::m_pZizSysApp->RedrawGenerationEditor(true, false);
}

void CTreeModel::VisibilityAction(EVisibilityAction eAction)
{
    switch (eAction)
    {
    case VISIBILITY_TOGGLE_SELECTED:
        ToggleSelectedVisibility();
        break;
    case VISIBILITY_ISOLATE_SELECTED:
        IsolateSelectedVisibility();
        break;
    case VISIBILITY_SHOW_ALL:
        ShowAll();
        break;
    }
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->UpdateVisibleNodes();
    if (!m_vProjectors.empty())
        m_bNeedsCompleteInvalidation = true;
    ZizSysApp::m_pZizSysApp->RedrawGenerationEditor(true, false);
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::ToggleSelectedVisibility()
{
    ToggleSelectedObjects(m_vForces);
    ToggleSelectedObjects(m_vCollisionObjects);
    ToggleSelectedObjects(m_vSceneCameras);
    ToggleSelectedObjects(m_vProjectors);
    ToggleSelectedObjects(m_vGeoCaptures);
    if (InGeneratorEditing())
    {
        for (CGenerator* pGenerator : m_vGenerators)
        {
            if (!pGenerator->IsSelected())
                continue;
            const bool bWasHidden = pGenerator->IsHidden();
            pGenerator->ToggleHidden();
            pGenerator->MarkNodeChildrenAsDirty();
            m_bNeedsCompute = true;
            if (bWasHidden && !pGenerator->IsHidden() && pGenerator->AffectsSubD())
            {
                pGenerator->MarkNodesAsDirty(false);
                ResetCages(pGenerator);
            }
        }
    }
    else if (m_pStartNode != nullptr)
    {
        std::vector<ZizPropertyContainer*> vSelected;
        GetSelectedDescendants(m_pStartNode, vSelected);
        for (ZizPropertyContainer* pNode : vSelected)
            static_cast<CNode*>(pNode)->ToggleHidden();
    }
}

void CTreeModel::IsolateSelectedVisibility()
{
    SIsolationCandidates sCandidates;
    const bool bGenerators = InGeneratorEditing();
    if (bGenerators)
        sCandidates.m_vGenerators = m_vGenerators;
    else
        AddNodeTree(m_pStartNode, sCandidates.m_vNodes);
    sCandidates.m_vForces = m_vForces;
    sCandidates.m_vSceneObjects.insert(sCandidates.m_vSceneObjects.end(), m_vCollisionObjects.begin(),
                                       m_vCollisionObjects.end());

    bool bAnySelected = false;
    bool bOthersHidden = true;
    sCandidates.ForEach(
        [&](auto& object)
        {
            if (object.IsSelected())
                bAnySelected = true;
            else if (!object.IsHidden())
                bOthersHidden = false;
        });
    if (bAnySelected && !bOthersHidden)
    {
        sCandidates.ForEach([](auto& object) { object.IsolateHide(!object.IsSelected()); });
        m_bClearDisplayListsPending = true;
        return;
    }

    // Releasing an isolation covers both edit modes' objects, whichever mode made it.
    if (bGenerators)
        AddNodeTree(m_pStartNode, sCandidates.m_vNodes);
    else
        sCandidates.m_vGenerators = m_vGenerators;
    for (CGenerator* pGenerator : sCandidates.m_vGenerators)
    {
        const bool bWasHidden = pGenerator->IsHidden();
        pGenerator->IsolateHide(false);
        if (bWasHidden && !pGenerator->IsHidden())
        {
            pGenerator->MarkNodeChildrenAsDirty();
            m_bNeedsCompute = true;
        }
    }
    for (ZizDisplayObject* pObject : sCandidates.m_vNodes)
    {
        const bool bWasHidden = pObject->IsHidden();
        pObject->IsolateHide(false);
        auto* pNode = dynamic_cast<CNode*>(pObject);
        if (pNode != nullptr && bWasHidden && !pNode->IsHidden())
        {
            pNode->MarkFrameAsDirty();
            m_bNeedsCompute = true;
        }
    }
    for (ZizDisplayObject* pObject : sCandidates.m_vSceneObjects)
        pObject->IsolateHide(false);
    for (CForceObject* pForce : sCandidates.m_vForces)
        pForce->IsolateHide(false);
}

void CTreeModel::ShowAll()
{
    auto show = [](auto* pObject)
    {
        if (pObject == nullptr)
            return;
        pObject->Hide(false);
        pObject->IsolateHide(false);
    };
    std::for_each(m_vForces.begin(), m_vForces.end(), show);
    std::for_each(m_vCollisionObjects.begin(), m_vCollisionObjects.end(), show);
    std::vector<ZizDisplayObject*> vNodes;
    AddNodeTree(m_pStartNode, vNodes);
    std::for_each(vNodes.begin(), vNodes.end(), show);
    for (CGenerator* pGenerator : m_vGenerators)
    {
        const bool bWasHidden = pGenerator->IsHidden();
        show(pGenerator);
        if (bWasHidden && !pGenerator->IsHidden())
        {
            pGenerator->MarkNodeChildrenAsDirty();
            m_bNeedsCompute = true;
        }
    }
    m_bClearDisplayListsPending = true;
}

void CTreeModel::ToggleMeshForcesVisiblity()
{
    ToggleGroup(m_vForces, IsGeometryForce);
}

void CTreeModel::ToggleNonMeshForcesVisiblity()
{
    ToggleGroup(m_vForces, [](const CForceObject* p) { return !IsGeometryForce(p); });
}

void CTreeModel::ToggleCollsionObjectVisiblity()
{
    ToggleGroup(m_vCollisionObjects, [](const CCollisionObject*) { return true; });
}

bool CTreeModel::AnyMeshForcesVisible() const
{
    return AnyVisible(m_vForces, IsGeometryForce);
}

bool CTreeModel::AnyNonMeshForcesVisible() const
{
    return AnyVisible(m_vForces, [](const CForceObject* p) { return !IsGeometryForce(p); });
}

bool CTreeModel::AnyCollisionObjectsVisible() const
{
    return AnyVisible(m_vCollisionObjects, [](const CCollisionObject*) { return true; });
}

void CTreeModel::HideOrShowControlPoints()
{
    for (CControlPoint* pPoint : m_vControlPoints)
    {
        if (pPoint != nullptr)
            pPoint->Hide(!m_bHighlighting);
    }
}
