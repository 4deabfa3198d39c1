#pragma once

#include "model/generation/algorithms/CGenerationAlgorithm.h"

#include <string>

class CSplineProperty;
class ZizProperty;
struct SPlacementCursors;

// The body shared by the "Proportional" and "Absolute" modes: a number of children per parent,
// at positions drawn below Number's profile curve (or pulled toward the parent's split points)
// and spread evenly around the parent, jumbled, swept, rolled and optionally aligned. The two
// modes differ only in how the number of children is found (CountFor).
class CGenAlgNumberBase : public CGenerationAlgorithm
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

    CSplineProperty* m_pNumber = nullptr;
    CSplineProperty* m_pJumble = nullptr;
    CSplineProperty* m_pRoll = nullptr;
    CSplineProperty* m_pSweep = nullptr;
    CSplineProperty* m_pFavorSplits = nullptr;
    ZizProperty* m_pAlign = nullptr;
    ZizProperty* m_pAlignStyle = nullptr;

protected:
    // prefix: the property-name group of the mode, for example "Generation:Absolute:".
    CGenAlgNumberBase(CGenerator* generator, const char* prefix, float defaultNumber);

    // The number of children before node edits, from the evaluated Number (which carries the
    // +0.5 of its whole-number rounding).
    virtual long long CountFor(float number, CNode* parent) const = 0;

private:
    void AppendChildren(SPlacementCursors& cursors, SLocations& locations, long long count, long long splits,
                        float splitPosition, const std::vector<float>& spots);
    void Adjust(bool more);

    std::string m_strPrefix;
    float m_fDefaultNumber;
};
