#include "model/generation/algorithms/CGenAlgAbsoluteNumber.h"

#include "model/generation/algorithms/WholeNumber.h"

CGenAlgAbsoluteNumber::CGenAlgAbsoluteNumber(CGenerator* generator)
    : CGenAlgNumberBase(generator, "Generation:Absolute:", 1.0f)
{
}

long long CGenAlgAbsoluteNumber::CountFor(float number, CNode*) const
{
    return WholeNumber(number);
}
