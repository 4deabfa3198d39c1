#pragma once

#include "model/generation/algorithms/CGenerationAlgorithm.h"

#include <string>

class CSplineProperty;
class ZizProperty;
struct SPlacementCursors;

// The body shared by the "Proportional steps" and "Absolute steps" modes: steps laid out along
// the parent by Steps' profile curve, each with its own small set of children spread around the
// parent, whose count, jumble, sweep and roll vary from step to step through profile curves. The
// two modes differ only in how the number of steps is found (CountFor).
class CGenAlgStepsBase : public CGenerationAlgorithm
{
public:
    void CreateProperties() override;
    void SetDefaults() override;
    void HandleCalculate() override;
    bool FillLocationVector(unsigned int parentSeedIndex, SLocations& locations, float parentScale, CNode* parent,
                            float* firstOut, float* lastOut) override;
    bool ShouldHideProperty(ZizProperty* property, bool hideAll, bool isCurrent) const override;
    void GrowthWizard() override;
    void Fewer() override;
    void More() override;

    CSplineProperty* m_pPerStepNumber = nullptr;
    CSplineProperty* m_pSteps = nullptr;
    CSplineProperty* m_pJumble = nullptr;
    CSplineProperty* m_pRoll = nullptr;
    CSplineProperty* m_pSweep = nullptr;
    // "Per Step:Offset" in the proportional mode, "Per Step:Spread" in the absolute one.
    CSplineProperty* m_pPerStepOffset = nullptr;
    CSplineProperty* m_pPerStepRoll = nullptr;
    ZizProperty* m_pAlign = nullptr;
    ZizProperty* m_pAlignStyle = nullptr;

protected:
    // prefix: the property-name group of the mode; offsetName: the last part of the name of
    // the per-step offset property.
    CGenAlgStepsBase(CGenerator* generator, const char* prefix, const char* offsetName);

    // The number of steps from the evaluated Steps (which carries its +0.5 rounding).
    virtual long long CountFor(float steps, CNode* parent) const = 0;

private:
    struct SStepPlacement;

    void PlaceStep(SStepPlacement& p, long long step);
    void Adjust(bool more);

    std::string m_strPrefix;
    std::string m_strOffsetName;
};
