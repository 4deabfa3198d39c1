// Assets dropped on the view: which generators, nodes and forces receive them, in which property,
// with undo records and a new compute.
#include "assets/SAssetDragDrop.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/node/COffsetProperty.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/properties/ZizProperty.h"

namespace
{

void Record(ZizPropertyContainer* pObject, const char* szText)
{
    ZizSysApp::m_pZizSysApp->AddToUndoBuffer(pObject, szText, false);
}

// The node's own value of the record, before any node edit.
int BaseValue(const CNode* pNode, int nRecord)
{
    if (!pNode->m_pOffsetProperties || nRecord < 0 || static_cast<size_t>(nRecord) >= pNode->GetPropertyRecs().size())
        return 0;
    return pNode->m_pOffsetProperties[nRecord].GetBaseValueAsInt();
}

// A selected target stands for every selected object of its list, an unselected one for itself.
template <class T> void GatherSelectedOrTarget(T* pTarget, const std::vector<T*>& vAll, std::vector<T*>& vOut)
{
    if (!pTarget->IsSelected())
    {
        vOut.push_back(pTarget);
        return;
    }
    for (T* pObject : vAll)
        if (pObject->IsSelected())
            vOut.push_back(pObject);
}

} // namespace

void CTreeModel::DroppedOnObject(SAssetDragDrop* pDrop, ZizDisplayObject* pTarget)
{
    // A record that names no asset of its kind at its place in the list changes nothing.
    if (!pDrop || (pDrop->m_eKind >= 1 && pDrop->m_eKind <= 4 && !pDrop->NamesAssetIn(m_cAssets)))
        return;
    if (!pTarget)
    {
        if (pDrop->m_eKind == 2)
        {
            DropMesh(pDrop, nullptr);
            ResetCages(nullptr);
        }
        return;
    }
    switch (pDrop->m_eKind)
    {
    case 1:
        DropMaterial(pDrop, pTarget);
        break;
    case 2:
        DropMesh(pDrop, pTarget);
        break;
    case 3:
        DropDisplacement(pDrop, pTarget);
        break;
    case 4:
        DropMask(pDrop, pTarget);
        break;
    default:
        break;
    }
    ResetCages(nullptr);
}

void CTreeModel::GatherDropNodes(CNode* pTarget, std::vector<CNode*>& vOut)
{
    if (!pTarget->IsSelected())
    {
        vOut.push_back(pTarget);
        return;
    }
    if (!m_pStartNode)
        return;
    std::vector<ZizPropertyContainer*> vSelected;
    GetSelectedDescendants(m_pStartNode, vSelected);
    for (ZizPropertyContainer* pObject : vSelected)
        if (CNode* pNode = dynamic_cast<CNode*>(pObject))
            vOut.push_back(pNode);
}

void CTreeModel::GatherDropGenerators(CGenerator* pTarget, std::vector<CGenerator*>& vOut)
{
    GatherSelectedOrTarget(pTarget, m_vGenerators, vOut);
}

void CTreeModel::GatherDropForces(CForceObject* pTarget, std::vector<CForceObject*>& vOut)
{
    GatherSelectedOrTarget(pTarget, m_vForces, vOut);
}

void CTreeModel::DropOnSameKindGenerators(CGenerator* pTarget, const char* szUndo,
                                          const std::function<void(CGenerator*)>& fnDrop)
{
    std::vector<CGenerator*> vGenerators;
    GatherDropGenerators(pTarget, vGenerators);
    for (CGenerator* p : vGenerators)
    {
        if (p->GetTemplateNode() != pTarget->GetTemplateNode())
            continue;
        Record(p, szUndo);
        fnDrop(p);
    }
}

void CTreeModel::DropRefresh()
{
    m_bNeedsCompute = true;
    m_bClearDisplayListsPending = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
    ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, true);
}

void CTreeModel::DropMask(SAssetDragDrop* pDrop, ZizDisplayObject* pTarget)
{
    if (CNode* pNode = dynamic_cast<CNode*>(pTarget))
    {
        CGenerator* pGenerator = pNode->GetGenerator();
        if (!pGenerator)
            return;
        std::vector<CGenerator*> vGenerators;
        GatherDropGenerators(pGenerator, vGenerators);
        for (CGenerator* p : vGenerators)
            p->DropMask(pDrop->m_uiAssetId);
        DropRefresh();
    }
    else if (CGenerator* pGenerator = dynamic_cast<CGenerator*>(pTarget))
        pGenerator->DropMask(pDrop->m_uiAssetId);
}

void CTreeModel::DropMesh(SAssetDragDrop* pDrop, ZizDisplayObject* pTarget)
{
    const unsigned int uiNew = pDrop->m_uiAssetId;
    CNode* pNode = dynamic_cast<CNode*>(pTarget);
    CGenerator* pGenerator = dynamic_cast<CGenerator*>(pTarget);
    if (pNode && pNode != m_pStartNode)
    {
        const int nOld = pNode->GetMeshId();
        const int nIndex = pNode->GetMeshPropertyIndex();
        std::vector<CNode*> vNodes;
        GatherDropNodes(pNode, vNodes);
        for (CNode* p : vNodes)
        {
            Record(p, "dropped mesh");
            p->ReplaceMeshId(static_cast<unsigned int>(nOld), uiNew, nIndex);
        }
        DropRefresh();
    }
    else if (pGenerator && pGenerator->GetLevel() != 0)
        DropMeshOnGenerator(pGenerator, uiNew);
    else if (CForceObject* pForce = dynamic_cast<CForceObject*>(pTarget))
    {
        std::vector<CForceObject*> vForces;
        GatherDropForces(pForce, vForces);
        for (CForceObject* p : vForces)
            p->DropMesh(uiNew);
        DropRefresh();
    }
    else
        OfferGeometryForce(pDrop->m_nListIndex);
}

void CTreeModel::DropMeshOnGenerator(CGenerator* pTarget, unsigned int uiNew)
{
    CNode* pTemplate = pTarget->GetTemplateNode();
    if (pTemplate && pTemplate->IsBatched())
    {
        if (pTarget->IsActiveForBatching() && pTarget->m_pBatchNode)
            pTarget->m_pBatchNode->DropMeshOnBatch(static_cast<int>(uiNew));
    }
    else if (m_pHoverNode && m_pHoverNode->GetMeshPropertyIndex() == -1)
        ZizSysApp::m_pZizSysApp->PrintToConsole("<alert> Meshes cannot be dropped on '%s' generators. Try dropping a "
                                                "material with a mesh assigned to it instead.\n",
                                                m_pHoverNode->GetType().c_str());
    else if (m_pHoverNode)
    {
        const int nIndex = m_pHoverNode->GetMeshPropertyIndex();
        int nOld = m_pHoverNode->GetMeshId();
        int nMatchKey = m_nPickedMaterialId;
        if (m_pHoverNode->IsPropertyNodeEdited(nIndex))
        {
            // The node's own choice goes: the generator's entry it overrode is the one replaced.
            Record(m_pHoverNode, "dropped mesh");
            const std::vector<SPropertyRec>& vRecs = m_pHoverNode->GetPropertyRecs();
            nOld = static_cast<size_t>(nIndex) < vRecs.size()
                       ? m_pHoverNode->GetAltGeneratorValue(vRecs[static_cast<size_t>(nIndex)].m_nAltIndex).AsInt()
                       : nOld;
            nMatchKey = BaseValue(m_pHoverNode, nIndex);
            m_pHoverNode->ResetProperty(nIndex);
        }
        DropOnSameKindGenerators(pTarget, "dropped mesh",
                                 [&](CGenerator* p)
                                 {
                                     p->ReplaceMeshId(static_cast<unsigned int>(nMatchKey),
                                                      static_cast<unsigned int>(nOld), uiNew, nIndex, false, false);
                                 });
    }
    DropRefresh();
}

void CTreeModel::OfferGeometryForce(int nListIndex)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    ZizDisplaySystem* pView = pHost->GetActiveDisplaySystem();
    if (!pView)
        return;
    if (!pHost->IsAltDown() && pView->ChoosePopupMenuEntry({"Add geometry force to the scene", "Cancel"}) != 0)
        return;
    pView->AddForce(static_cast<EForceObjectType>(11 + nListIndex));
}

void CTreeModel::DropDisplacement(SAssetDragDrop* pDrop, ZizDisplayObject* pTarget)
{
    const unsigned int uiNew = pDrop->m_uiAssetId;
    if (CNode* pNode = dynamic_cast<CNode*>(pTarget))
    {
        const int nIndex = pNode->GetDisplacementIndex(m_nPickedMaterialPropertyIndex);
        if (nIndex == -1)
            return;
        std::vector<CNode*> vNodes;
        GatherDropNodes(pNode, vNodes);
        for (CNode* p : vNodes)
        {
            Record(p, "dropped displacement");
            p->ReplaceRoughnessId(uiNew, nIndex);
        }
        DropRefresh();
        return;
    }
    CGenerator* pTargetGenerator = dynamic_cast<CGenerator*>(pTarget);
    if (!pTargetGenerator || !m_pHoverNode)
        return;
    const int nIndex = m_pHoverNode->GetDisplacementIndex(m_nPickedMaterialPropertyIndex);
    if (nIndex == -1)
        return;
    if (m_pHoverNode->IsPropertyNodeEdited(nIndex))
    {
        Record(m_pHoverNode, "dropped displacement");
        m_pHoverNode->ResetProperty(nIndex);
    }
    DropOnSameKindGenerators(pTargetGenerator, "dropped displacement",
                             [&](CGenerator* p)
                             {
                                 if (static_cast<size_t>(nIndex) >= p->GetDerivedProperties().size())
                                     return;
                                 p->GetDerivedProperties()[static_cast<size_t>(nIndex)]->SetAsInt(
                                     static_cast<int>(uiNew));
                                 p->InvokeCalculate();
                                 p->MarkNodesAsDirty(false);
                             });
    DropRefresh();
}

void CTreeModel::DropMaterial(SAssetDragDrop* pDrop, ZizDisplayObject* pTarget)
{
    const unsigned int uiNew = pDrop->m_uiAssetId;
    const unsigned int uiPicked = static_cast<unsigned int>(m_nPickedMaterialId);
    if (CNode* pNode = dynamic_cast<CNode*>(pTarget))
    {
        if (pNode->HasUvTiles())
        {
            Record(pNode, "dropped material");
            pNode->DropMaterialOnUvTile(static_cast<int>(uiNew));
        }
        else
        {
            std::vector<CNode*> vNodes;
            GatherDropNodes(pNode, vNodes);
            for (CNode* p : vNodes)
            {
                Record(p, "dropped material");
                p->ReplaceMaterialId(uiPicked, uiNew, m_nPickedMaterialPropertyIndex);
            }
        }
        DropRefresh();
    }
    else if (CForceObject* pForce = dynamic_cast<CForceObject*>(pTarget))
    {
        std::vector<CForceObject*> vForces;
        GatherDropForces(pForce, vForces);
        for (CForceObject* p : vForces)
            p->DropMaterial(uiNew);
    }
    else if (CGenerator* pGenerator = dynamic_cast<CGenerator*>(pTarget))
        DropMaterialOnGenerator(pGenerator, uiNew);
}

void CTreeModel::DropMaterialOnGenerator(CGenerator* pTarget, unsigned int uiNew)
{
    const int nIndex = m_nPickedMaterialPropertyIndex;
    if (pTarget->GetTemplateNode() && pTarget->GetTemplateNode()->IsBatched())
    {
        pTarget->ReplaceMaterialId(static_cast<unsigned int>(m_nPickedMaterialId), uiNew, nIndex, false, false);
        DropRefresh();
        return;
    }
    int nOld = m_nPickedMaterialId;
    if (m_pHoverNode && nIndex >= 0 && m_pHoverNode->IsPropertyNodeEdited(nIndex))
    {
        Record(m_pHoverNode, "dropped material");
        nOld = BaseValue(m_pHoverNode, nIndex);
        m_pHoverNode->ResetProperty(nIndex);
    }
    DropOnSameKindGenerators(pTarget, "dropped material",
                             [&](CGenerator* p)
                             { p->ReplaceMaterialId(static_cast<unsigned int>(nOld), uiNew, nIndex, false, false); });
    DropRefresh();
}
