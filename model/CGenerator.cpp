#include "model/CGenerator.h"

#include "model/CLink.h"
#include "model/CNode.h"
#include "model/CTreeModel.h"
#include "ziz/ZizSysApp.h"

#include <algorithm>

void CGenerator::AddNode(CNode* pNode)
{
    if (pNode)
        m_vNodes.push_back(pNode);
}

void CGenerator::RemoveNode(CNode* pNode)
{
    std::erase(m_vNodes, pNode);
}

void CGenerator::ComputeNodeValues(CNode*, bool, bool)
{
    // The generator's properties do not exist yet; nodes keep the values they hold.
}

CNode* CGenerator::CreateNodeFromTemplate()
{
    if (!m_pTemplate)
    {
        ZizPrintToConsole("<error>Attempting to create nodes from an invalid generator %s\n", m_strName.c_str());
        return nullptr;
    }
    return m_pTemplate->Clone();
}

void CGenerator::FillLocationVector(unsigned int, SLocations&, float, CNode*, bool)
{
    // No placement algorithm exists yet: no spots.
}

bool CGenerator::IsAncestorOf(const CGenerator* pGenerator) const
{
    if (!m_pTreeModel || !pGenerator || pGenerator == this)
        return false;
    std::vector<CLink*> vLinks;
    m_pTreeModel->GetAllLinksFrom(this, vLinks);
    for (CLink* pLink : vLinks)
    {
        const CGenerator* pTarget = pLink->GetTargetGenerator();
        if (pTarget == pGenerator || (pTarget && pTarget->IsAncestorOf(pGenerator)))
            return true;
    }
    return false;
}

void CGenerator::MarkParentGeneratorNodeChildrenAsDirty()
{
    m_cReporter.Clear();
    if (!m_pTreeModel)
        return;
    for (CLink* pLink : m_pTreeModel->GetLinks())
    {
        if (!pLink || pLink->GetTargetGenerator() != this || !pLink->GetSourceGenerator())
            continue;
        for (CNode* pNode : pLink->GetSourceGenerator()->GetNodes())
            pNode->MarkChildrenAsDirty();
    }
}
