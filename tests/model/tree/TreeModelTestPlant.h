#pragma once

#include "model/tree/CTreeModel.h"
#include "tests/model/GeneratorTestKinds.h"

#include <memory>

// A generated plant for the model's commands: a chain of generators from the start generator,
// optionally with a second generator on the first level, and the model's start node set.
class CTreeModelTestPlant : public CGenTestModel
{
public:
    explicit CTreeModelTestPlant(int levels) : CGenTestModel(levels) { m_cModel.m_pStartNode = m_pRoot; }

    // Adds a generator of the test kind at the level, linked from the given generator.
    CGenerator* AddGenerator(CGenerator* pParent, int nLevel)
    {
        auto* pGenerator = new CGenerator(&m_cModel, &m_cTemplate);
        pGenerator->SetLevel(nLevel);
        m_vLinks.push_back(std::make_unique<CLink>(&m_cModel));
        m_vLinks.back()->SetSourceGenerator(pParent);
        m_vLinks.back()->SetTargetGenerator(pGenerator);
        m_cModel.m_vLinks.push_back(m_vLinks.back().get());
        m_vGenerators.push_back(pGenerator);
        m_cModel.m_vGenerators.push_back(pGenerator);
        m_cModel.m_vActiveGenerators.push_back(pGenerator);
        return pGenerator;
    }

    // Places the children of every generator in list order.
    void PlaceAll()
    {
        for (CGenerator* pGenerator : m_vGenerators)
        {
            pGenerator->PrepareForParallelWork();
        }
        for (CGenerator* pGenerator : m_vGenerators)
        {
            for (CNode* pNode : pGenerator->GetGeneratedNodes())
            {
                if (pNode != nullptr)
                    pNode->ComputeChildren(0);
            }
        }
    }
};
