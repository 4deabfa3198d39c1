#pragma once

#include "model/generation/algorithms/CGenerationAlgorithm.h"

#include <vector>

class CSplineProperty;
class ZizProperty;

// The first generation mode: children along the generation range of each parent, in one run
// whose positions follow the Frequency profile or in steps whose boundaries follow the Steps
// profile; around the parent evenly or at random, jittered, swept, rolled and optionally aligned
// with the world's up direction.
class CGenAlgClassic : public CGenerationAlgorithm
{
public:
    explicit CGenAlgClassic(CGenerator* generator) : CGenerationAlgorithm(generator) {}

    void CreateProperties() override;
    void SetDefaults() override;
    void HandleCalculate() override;
    bool FillLocationVector(unsigned int parentSeedIndex, SLocations& locations, float parentScale, CNode* parent,
                            float* firstOut, float* lastOut) override;
    bool ShouldHideProperty(ZizProperty* property, bool hideAll, bool isCurrent) const override;
    void SetFrequency(unsigned int count) override;
    void GrowthWizard() override;
    void Fewer() override;
    void More() override;

    ZizProperty* m_pStepsEnabled = nullptr;
    CSplineProperty* m_pStepsNumber = nullptr;
    CSplineProperty* m_pStepsSpread = nullptr;
    ZizProperty* m_pStyle = nullptr;
    CSplineProperty* m_pFrequency = nullptr;
    ZizProperty* m_pBalanced = nullptr;
    CSplineProperty* m_pOffset = nullptr;
    CSplineProperty* m_pRoll = nullptr;
    CSplineProperty* m_pSweep = nullptr;
    ZizProperty* m_pAlignment = nullptr;
    ZizProperty* m_pPerStepFrequency = nullptr;
    CSplineProperty* m_pStepsRoll = nullptr;

private:
    struct SPlacement;

    void PlaceRun(SPlacement& p);
    void PlaceDistributedSteps(SPlacement& p);
    void PlaceStepsWithFrequency(SPlacement& p);
    void PlaceStep(SPlacement& p, unsigned int step, long long count, bool addEditAfterDoubling);
    void AppendChild(SPlacement& p, float x, long long index, float inverse, float offset, float sweep);
    void Adjust(bool more);
};
