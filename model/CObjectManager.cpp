#include "model/CObjectManager.h"

#include "model/CGenerator.h"
#include "model/CNode.h"

void CObjectManager::DeleteNode(CNode* pNode, bool bRecursive, bool bNotify)
{
    if (!pNode)
        return;
    // Children first, from a copy: each destruction edits its parent's child list.
    if (bRecursive)
    {
        for (CNode* pChild : pNode->GetNodeChildren())
            DeleteNode(pChild, true, bNotify);
    }
    if (CGenerator* pGenerator = pNode->GetGenerator())
        pGenerator->RemoveNode(pNode);
    if (bNotify)
        pNode->OnDelete();
    delete pNode;
}
