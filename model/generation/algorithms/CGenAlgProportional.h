#pragma once

#include "model/generation/algorithms/CGenAlgNumberBase.h"

// The "Proportional" mode: the evaluated Number scaled by how large the parent is compared with
// the average node of its generator, so large parents get more children.
class CGenAlgProportional : public CGenAlgNumberBase
{
public:
    explicit CGenAlgProportional(CGenerator* generator);

protected:
    long long CountFor(float number, CNode* parent) const override;
};
