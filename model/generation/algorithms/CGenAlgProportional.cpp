#include "model/generation/algorithms/CGenAlgProportional.h"

#include "model/generation/algorithms/WholeNumber.h"

CGenAlgProportional::CGenAlgProportional(CGenerator* generator)
    : CGenAlgNumberBase(generator, "Generation:Proportional:", 2.0f)
{
}

long long CGenAlgProportional::CountFor(float number, CNode* parent) const
{
    return WholeNumber(ComputeProportionalRatio(parent) * number + 0.5f);
}
