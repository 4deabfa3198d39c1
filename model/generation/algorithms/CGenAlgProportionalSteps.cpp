#include "model/generation/algorithms/CGenAlgProportionalSteps.h"

#include "model/generation/algorithms/WholeNumber.h"

CGenAlgProportionalSteps::CGenAlgProportionalSteps(CGenerator* generator)
    : CGenAlgStepsBase(generator, "Generation:Proportional Steps:", "Offset")
{
}

long long CGenAlgProportionalSteps::CountFor(float steps, CNode* parent) const
{
    return WholeNumber(ComputeProportionalRatio(parent) * steps + 0.5f);
}
