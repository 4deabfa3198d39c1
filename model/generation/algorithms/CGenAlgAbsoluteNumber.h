#pragma once

#include "model/generation/algorithms/CGenAlgNumberBase.h"

// The "Absolute" mode: the evaluated Number is the count of children on every parent node,
// whatever its size.
class CGenAlgAbsoluteNumber : public CGenAlgNumberBase
{
public:
    explicit CGenAlgAbsoluteNumber(CGenerator* generator);

protected:
    long long CountFor(float number, CNode* parent) const override;
};
