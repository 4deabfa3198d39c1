#include "model/CTreeModel.h"

#include "model/CGenerator.h"
#include "model/CLink.h"
#include "model/CNode.h"
#include "model/CObjectManager.h"
#include "ziz/ZizSysApp.h"

#include <algorithm>

void CTreeModel::ClearHelperIfNecessary(CNode* pNode)
{
    if (pNode && pNode == m_pHelperNode)
        m_pHelperNode = nullptr;
}

void CTreeModel::GetAllLinksFrom(const CGenerator* pGenerator, std::vector<CLink*>& vLinks) const
{
    for (CLink* pLink : m_vLinks)
    {
        if (pLink && pLink->GetSourceGenerator() == pGenerator)
            vLinks.push_back(pLink);
    }
}

void CTreeModel::KillControlPoints(CNode*, bool)
{
    // No control-point handles are shown yet; the count lets callers see the request.
    ++m_nKilledControlPoints;
}

void CTreeModel::GetAllGeneratorsLinkedFrom(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const
{
    for (CLink* pLink : m_vLinks)
    {
        if (pLink && pLink->GetSourceGenerator() == pGenerator && pLink->GetTargetGenerator())
            vOut.push_back(pLink->GetTargetGenerator());
    }
}

void CTreeModel::GetAllDescendantsOf(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const
{
    std::vector<CGenerator*> vChildren;
    GetAllGeneratorsLinkedFrom(pGenerator, vChildren);
    for (CGenerator* pChild : vChildren)
    {
        // The graph is a tree; a generator already listed is not walked twice.
        if (std::find(vOut.begin(), vOut.end(), pChild) != vOut.end())
            continue;
        vOut.push_back(pChild);
        GetAllDescendantsOf(pChild, vOut);
    }
}

namespace
{

template <class T> bool Erase(std::vector<T*>& v, const T* p)
{
    const auto it = std::find(v.begin(), v.end(), p);
    if (it == v.end())
        return false;
    v.erase(it);
    return true;
}

} // namespace

bool CTreeModel::DeleteObjects(const std::vector<ZizPropertyContainer*>& vObjects, bool bRecordUndo)
{
    BreakQuantizedCompute();
    std::vector<CLink*> vLinks;
    std::vector<CGenerator*> vGenerators;
    std::vector<CNode*> vNodes;
    for (ZizPropertyContainer* pObject : vObjects)
    {
        if (auto* pLink = dynamic_cast<CLink*>(pObject))
            vLinks.push_back(pLink);
        else if (auto* pGenerator = dynamic_cast<CGenerator*>(pObject))
            vGenerators.push_back(pGenerator);
        else if (auto* pNode = dynamic_cast<CNode*>(pObject))
            vNodes.push_back(pNode);
    }
    unsigned int uiEdits = 0;
    for (CLink* pLink : vLinks)
        uiEdits += pLink->GetTargetGenerator() ? pLink->GetTargetGenerator()->NumGeneratedNodesWithEdits() : 0;
    for (CGenerator* pGenerator : vGenerators)
        uiEdits += pGenerator->NumGeneratedNodesWithEdits();
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (uiEdits > 0 && !pHost->IsInUndoRedo() && !pHost->OkayToClearNodeEdits(static_cast<int>(uiEdits)))
        return false;
    auto record = [&](ZizSandboxIcon* pObject)
    {
        if (bRecordUndo)
            pHost->AddToUndoBuffer(pObject, "object deletion", false);
    };
    auto deleteLink = [&](CLink* pLink)
    {
        record(pLink);
        pLink->OnDelete();
        Erase(m_vLinks, pLink);
        delete pLink;
    };
    if (bRecordUndo)
    {
        for (CGenerator* pGenerator : vGenerators)
        {
            for (CLink* pLink : std::vector<CLink*>(m_vLinks))
            {
                const bool bTouches =
                    pLink->GetSourceGenerator() == pGenerator || pLink->GetTargetGenerator() == pGenerator;
                if (bTouches && std::find(vLinks.begin(), vLinks.end(), pLink) == vLinks.end())
                    deleteLink(pLink);
            }
        }
    }
    for (CNode* pNode : vNodes)
    {
        record(pNode);
        CObjectManager::DeleteNode(pNode, true, true, false);
    }
    for (CLink* pLink : vLinks)
    {
        if (std::find(m_vLinks.begin(), m_vLinks.end(), pLink) != m_vLinks.end())
            deleteLink(pLink);
    }
    for (CGenerator* pGenerator : vGenerators)
    {
        if (std::find(m_vGenerators.begin(), m_vGenerators.end(), pGenerator) == m_vGenerators.end())
            continue;
        record(pGenerator);
        pGenerator->OnDelete();
        Erase(m_vGenerators, pGenerator);
        delete pGenerator;
    }
    if (!vLinks.empty())
        m_bNeedsCompute = true;
    return true;
}

CNode* CTreeModel::GetNodeTemplate(const std::string& strType) const
{
    for (CNode* pTemplate : m_vNodeTemplates)
    {
        if (pTemplate && pTemplate->GetType() == strType)
            return pTemplate;
    }
    return nullptr;
}

void CTreeModel::Clear()
{
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->DeleteGeneratedNodesFast();
    for (CLink* pLink : m_vLinks)
        delete pLink;
    m_vLinks.clear();
    for (CGenerator* pGenerator : m_vGenerators)
    {
        pGenerator->m_bReleaseReferencesOnDelete = false;
        pGenerator->OnDelete();
        delete pGenerator;
    }
    m_vGenerators.clear();
    m_vActiveGenerators.clear();
}
