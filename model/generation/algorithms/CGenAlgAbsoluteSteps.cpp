#include "model/generation/algorithms/CGenAlgAbsoluteSteps.h"

#include "model/generation/algorithms/WholeNumber.h"

CGenAlgAbsoluteSteps::CGenAlgAbsoluteSteps(CGenerator* generator)
    : CGenAlgStepsBase(generator, "Generation:Absolute Steps:", "Spread")
{
}

long long CGenAlgAbsoluteSteps::CountFor(float steps, CNode*) const
{
    return WholeNumber(steps);
}
