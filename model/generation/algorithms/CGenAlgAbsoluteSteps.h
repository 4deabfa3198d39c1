#pragma once

#include "model/generation/algorithms/CGenAlgStepsBase.h"

// The "Absolute steps" mode: the evaluated Steps is the number of steps on every parent node.
class CGenAlgAbsoluteSteps : public CGenAlgStepsBase
{
public:
    explicit CGenAlgAbsoluteSteps(CGenerator* generator);

    CSplineProperty* GetJumbleProperty() override { return m_pJumble; }
    CSplineProperty* GetSpreadProperty() override { return m_pPerStepOffset; }

protected:
    long long CountFor(float steps, CNode* parent) const override;
};
