#pragma once

#include "model/generation/algorithms/CGenerationAlgorithm.h"

#include <string>

class CSplineProperty;
class ZizProperty;
struct SPlacementCursors;

// The body shared by the "Flood" and "Parent" modes, which ignore the generation range and
// decide only how many children a parent gets: an absolute count plus a count per unit of
// parent scale. Each mode places the children its own way (Place).
class CGenAlgCountBase : public CGenerationAlgorithm
{
public:
    void CreateProperties() override;
    void SetDefaults() override;
    void HandleCalculate() override;
    bool FillLocationVector(unsigned int parentSeedIndex, SLocations& locations, float parentScale, CNode* parent,
                            float* firstOut, float* lastOut) override;
    // Hides the mode's own properties when it is not current, and the generation range, clip,
    // position and rotation while it is.
    bool ShouldHideProperty(ZizProperty* property, bool hideAll, bool isCurrent) const override;
    // The counts follow the parent's scale, so its resolution must not change under them.
    bool ShouldStopParentFromChangingResolution() override { return true; }

    CSplineProperty* m_pAbsolute = nullptr;
    CSplineProperty* m_pRelative = nullptr;

protected:
    // prefix: the property-name group of the mode, for example "Generation:Flood:".
    CGenAlgCountBase(CGenerator* generator, const char* prefix);

    // Appends the children of one parent: absolute and relative the evaluated counts, scale the
    // parent scale times the template's relative size factor.
    virtual void Place(SPlacementCursors& cursors, SLocations& locations, float absolute, float relative,
                       float scale) = 0;

private:
    std::string m_strPrefix;
};
