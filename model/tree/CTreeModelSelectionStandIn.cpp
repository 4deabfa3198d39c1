// The selection queries the model's commands need, in the least form: the generators and nodes
// only, without the counters, force highlights and node caches of the full collection.
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"

void CTreeModel::CollectSelectedComponents(std::vector<ZizPropertyContainer*>& vOut, bool, bool)
{
    for (CGenerator* pGenerator : m_vGenerators)
    {
        if (pGenerator != nullptr && pGenerator->IsSelected())
            vOut.push_back(pGenerator);
    }
    GetSelectedDescendants(m_pStartNode, vOut);
}

void CTreeModel::GetSelectedDescendants(ZizDisplayObject* pRoot, std::vector<ZizPropertyContainer*>& vOut) const
{
    auto* pNode = dynamic_cast<CNode*>(pRoot);
    if (pNode == nullptr)
        return;
    if (pNode->IsSelected())
        vOut.push_back(pNode);
    for (ZizDisplayObject* pChild : pNode->GetChildren())
        GetSelectedDescendants(pChild, vOut);
}
