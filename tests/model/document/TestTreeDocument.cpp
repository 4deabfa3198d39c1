#include "tests/model/document/TestTreeDocument.h"

#include "model/generation/CGenerator.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"

bool BuildSmallModel(TestTreeDocument& cDocument)
{
    CTreeModel& cModel = cDocument.m_cModel;
    CNode* pTemplate = cModel.GetNodeTemplate("Branch");
    CGenerator* pBranch = pTemplate ? CObjectManager::NewGenerator(&cModel, pTemplate) : nullptr;
    if (!pBranch)
        return false;
    pBranch->SetName("Trunk");
    pBranch->SetLevel(1);
    if (!CObjectManager::NewLink(&cModel, cModel.GetStartGenerator(), pBranch))
        return false;
    CNode* pNode = pTemplate->Clone();
    cModel.m_pStartNode->AddChild(pNode, true);
    pNode->SetGenerator(pBranch);
    pBranch->AddNode(pNode);
    CObjectManager::NewForceObject(&cModel, CForceObject::Direction);
    return true;
}
