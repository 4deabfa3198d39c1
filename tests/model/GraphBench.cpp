#include "tests/model/GraphBench.h"

#include "model/generation/CObjectManager.h"

SGraphBench::SGraphBench()
{
    m_cModel.Clear(true, false);
    m_cModel.m_vNodeTemplates.push_back(&m_cTemplate);
}

SGraphBench::~SGraphBench()
{
    m_cModel.Clear(true, false);
    m_cModel.m_vNodeTemplates.pop_back();
}

CGenerator* SGraphBench::AddGenerator(const std::string& name)
{
    CGenerator* pGenerator = CObjectManager::NewGenerator(&m_cModel, &m_cTemplate);
    pGenerator->SetName(name);
    return pGenerator;
}

CNode* SGraphBench::AddNode(CGenerator* generator, CNode* parent)
{
    CNode* pNode = generator->CreateNodeFromTemplate();
    pNode->SetGenerator(generator);
    generator->AddNode(pNode);
    if (parent != nullptr)
    {
        parent->AddChild(pNode, true);
    }
    return pNode;
}

std::vector<CLink*> SGraphBench::IncomingLinks(const CGenerator* generator) const
{
    std::vector<CLink*> vLinks;
    for (CLink* pLink : m_cModel.m_vLinks)
    {
        if (pLink->GetTargetGenerator() == generator)
        {
            vLinks.push_back(pLink);
        }
    }
    return vLinks;
}
