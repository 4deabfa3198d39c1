#include "model/CTreeModel.h"

#include "model/CLink.h"
#include "model/CNode.h"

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
