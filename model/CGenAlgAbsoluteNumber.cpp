#include "model/CGenAlgAbsoluteNumber.h"

#include "model/WholeNumber.h"

CGenAlgAbsoluteNumber::CGenAlgAbsoluteNumber(CGenerator* generator)
    : CGenAlgNumberBase(generator, "Generation:Absolute:", 1.0f)
{
}

long long CGenAlgAbsoluteNumber::CountFor(float number, CNode*) const
{
    return WholeNumber(number);
}
