#include "model/CTreeModel.h"

#include "model/CLink.h"
#include "model/CNode.h"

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
