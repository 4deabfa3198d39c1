#include "model/CGenAlgProportionalSteps.h"

#include "model/WholeNumber.h"

CGenAlgProportionalSteps::CGenAlgProportionalSteps(CGenerator* generator)
    : CGenAlgStepsBase(generator, "Generation:Proportional Steps:", "Offset")
{
}

long long CGenAlgProportionalSteps::CountFor(float steps, CNode* parent) const
{
    return WholeNumber(ComputeProportionalRatio(parent) * steps + 0.5f);
}
