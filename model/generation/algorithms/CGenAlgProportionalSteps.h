#pragma once

#include "model/generation/algorithms/CGenAlgStepsBase.h"

// The "Proportional steps" mode: the evaluated Steps scaled by how large the parent is compared
// with the average node of its generator.
class CGenAlgProportionalSteps : public CGenAlgStepsBase
{
public:
    explicit CGenAlgProportionalSteps(CGenerator* generator);

protected:
    long long CountFor(float steps, CNode* parent) const override;
};
