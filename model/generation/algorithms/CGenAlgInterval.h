#pragma once

#include "model/generation/algorithms/CGenerationAlgorithm.h"

class CSplineProperty;
class ZizProperty;

// The "Interval" mode: groups of children at regular intervals along the parent, from the end
// of the generation range down to its start; the interval is set by a frequency in nodes per 10
// units of parent scale, and each node's children are spread evenly around the parent with
// sweep, spiral, balance between neighbouring nodes, optional alignment and a random spread.
class CGenAlgInterval : public CGenerationAlgorithm
{
public:
    explicit CGenAlgInterval(CGenerator* generator) : CGenerationAlgorithm(generator) {}

    void CreateProperties() override;
    void SetDefaults() override;
    void HandleCalculate() override;
    bool FillLocationVector(unsigned int parentSeedIndex, SLocations& locations, float parentScale, CNode* parent,
                            float* firstOut, float* lastOut) override;
    bool ShouldHideProperty(ZizProperty* property, bool hideAll, bool isCurrent) const override;
    void Fewer() override;
    void More() override;
    CSplineProperty* GetSpreadProperty() override { return m_pSpread; }

    CSplineProperty* m_pFrequency = nullptr;
    CSplineProperty* m_pCount = nullptr;
    CSplineProperty* m_pSpread = nullptr;
    CSplineProperty* m_pLimit = nullptr;
    ZizProperty* m_pAlign = nullptr;
    ZizProperty* m_pAlignStyle = nullptr;
    ZizProperty* m_pBalance = nullptr;
    CSplineProperty* m_pSpiral = nullptr;
    CSplineProperty* m_pSweep = nullptr;
};
