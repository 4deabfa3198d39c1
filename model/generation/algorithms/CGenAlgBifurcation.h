#pragma once

#include "model/generation/algorithms/CGenerationAlgorithm.h"

class CSplineProperty;
class ZizProperty;

// The "Bifurcation" mode: a child where the parent's spine bends, turned toward the side
// opposite the bend, optionally aligned, with neighbouring children kept a smallest angle apart.
class CGenAlgBifurcation : public CGenerationAlgorithm
{
public:
    explicit CGenAlgBifurcation(CGenerator* generator) : CGenerationAlgorithm(generator) {}

    void CreateProperties() override;
    void SetDefaults() override;
    void HandleCalculate() override;
    bool FillLocationVector(unsigned int parentSeedIndex, SLocations& locations, float parentScale, CNode* parent,
                            float* firstOut, float* lastOut) override;
    bool ShouldHideProperty(ZizProperty* property, bool hideAll, bool isCurrent) const override;
    // The spots follow the parent's spine, so its resolution must not change under them.
    bool ShouldStopParentFromChangingResolution() override { return true; }
    void GrowthWizard() override;
    void Fewer() override;
    void More() override;

    CSplineProperty* m_pThreshold = nullptr;
    CSplineProperty* m_pSpacing = nullptr;
    CSplineProperty* m_pBalance = nullptr;
    CSplineProperty* m_pLocality = nullptr;
    CSplineProperty* m_pAlign = nullptr;
    ZizProperty* m_pAct = nullptr;
};
