#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "scene/CForceObject.h"
#include "scene/CGeoCapture.h"
#include "scene/CProjector.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <charconv>
#include <sstream>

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

void CTreeModel::GetAllGeneratorsLinkedTo(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const
{
    for (CLink* pLink : m_vLinks)
    {
        if (pLink && pLink->GetTargetGenerator() == pGenerator && pLink->GetSourceGenerator())
            vOut.push_back(pLink->GetSourceGenerator());
    }
}

void CTreeModel::GetAllAncestorsOf(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const
{
    std::vector<CGenerator*> vParents;
    GetAllGeneratorsLinkedTo(pGenerator, vParents);
    for (CGenerator* pParent : vParents)
    {
        // A generator already listed is not walked twice, so a cyclic graph ends.
        if (std::find(vOut.begin(), vOut.end(), pParent) != vOut.end())
            continue;
        vOut.push_back(pParent);
        GetAllAncestorsOf(pParent, vOut);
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
    // A link never outlives either of its generators, whether or not the deletion is recorded.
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
        // The compute order walks this list, and so does a later reference release.
        Erase(m_vActiveGenerators, pGenerator);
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

namespace
{

// The shared unique-name rule: while some other object of the list bears the candidate, count
// its last word up when it is a 32-bit integer, else append the word "2".
template <class T, class GetName>
std::string UniqueName(std::string strCandidate, const std::vector<T*>& vObjects, const T* pExclude, GetName getName)
{
    for (bool bTaken = true; bTaken;)
    {
        bTaken = false;
        for (const T* pObject : vObjects)
        {
            if (pObject == pExclude || getName(pObject) != strCandidate)
                continue;
            bTaken = true;
            const size_t uiSpace = strCandidate.rfind(' ');
            const std::string strLast = uiSpace == std::string::npos ? strCandidate : strCandidate.substr(uiSpace + 1);
            int nNumber = 0;
            const auto sResult = std::from_chars(strLast.data(), strLast.data() + strLast.size(), nNumber);
            const bool bNumber = !strLast.empty() && sResult.ec == std::errc() &&
                                 sResult.ptr == strLast.data() + strLast.size() && nNumber < INT32_MAX;
            if (bNumber)
                strCandidate =
                    strCandidate.substr(0, strCandidate.size() - strLast.size()) + std::to_string(nNumber + 1);
            else
                strCandidate += " 2";
            break;
        }
    }
    return strCandidate;
}

// Outside file loading the new object becomes the only selected one.
template <class T> void SelectAlone(T* pObject)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (pHost->IsLoading())
        return;
    pHost->SelectAll(false, false);
    pObject->m_bSelected = true;
    pHost->SelectionChanged(false);
}

} // namespace

std::string CTreeModel::UniqueGeneratorName(const std::string& strName, const CGenerator* pExclude) const
{
    return UniqueName(strName, m_vGenerators, pExclude, [](const CGenerator* p) { return p->GetName(); });
}

std::string CTreeModel::UniqueForceName(const std::string& strName, const CForceObject* pExclude) const
{
    return UniqueName(strName, m_vForces, pExclude, [](const CForceObject* p) { return p->m_strName; });
}

std::string CTreeModel::UniqueProjectorName(const std::string& strName, const CProjector* pExclude) const
{
    return UniqueName(strName, m_vProjectors, pExclude, [](const CProjector* p) { return p->m_strName; });
}

void CTreeModel::AddForce(CForceObject* pForce, const std::string& strName)
{
    if (std::find(m_vForces.begin(), m_vForces.end(), pForce) == m_vForces.end())
    {
        pForce->m_strName = UniqueForceName(strName, nullptr);
        m_vForces.push_back(pForce);
    }
    MeshAssetsChanged(true, false, false);
    MaterialAssetsChanged(false, false, true);
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->UpdateForces(m_vForces);
    SelectAlone(pForce);
}

void CTreeModel::AddProjector(CProjector* pProjector, const std::string& strName)
{
    if (std::find(m_vProjectors.begin(), m_vProjectors.end(), pProjector) == m_vProjectors.end())
    {
        pProjector->m_strName = UniqueProjectorName(strName, nullptr);
        m_vProjectors.push_back(pProjector);
    }
    MeshAssetsChanged(true, false, false);
    MaterialAssetsChanged(false, false, true);
    SelectAlone(pProjector);
}

void CTreeModel::AddGeoCapture(CGeoCapture* pCapture)
{
    if (std::find(m_vGeoCaptures.begin(), m_vGeoCaptures.end(), pCapture) == m_vGeoCaptures.end())
        m_vGeoCaptures.push_back(pCapture);
    MeshAssetsChanged(true, false, false);
    MaterialAssetsChanged(false, false, true);
    SelectAlone(pCapture);
}
