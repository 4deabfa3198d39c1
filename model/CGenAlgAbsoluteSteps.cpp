#include "model/CGenAlgAbsoluteSteps.h"

#include "model/WholeNumber.h"

CGenAlgAbsoluteSteps::CGenAlgAbsoluteSteps(CGenerator* generator)
    : CGenAlgStepsBase(generator, "Generation:Absolute Steps:", "Spread")
{
}

long long CGenAlgAbsoluteSteps::CountFor(float steps, CNode*) const
{
    return WholeNumber(steps);
}
