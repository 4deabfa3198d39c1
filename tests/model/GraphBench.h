#pragma once

#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/tree/CTreeModel.h"
#include "tests/model/NodeTestKinds.h"

#include <string>
#include <vector>

// A tree model with a few generators made by the object manager, around node kinds of the tests.
struct SGraphBench
{
    SGraphBench();
    ~SGraphBench();

    // A generator named name, made by the object manager.
    CGenerator* AddGenerator(const std::string& name);
    // A node made by generator, hung under parent (or none).
    CNode* AddNode(CGenerator* generator, CNode* parent);
    // The links whose target is generator, in model order.
    std::vector<CLink*> IncomingLinks(const CGenerator* generator) const;

    CTreeModel m_cModel;
    CBareNode m_cTemplate;
};
