#pragma once

#include "model/generation/algorithms/CGenerationAlgorithm.h"

class CSplineProperty;
class ZizProperty;
struct SPlacementCursors;

// The "Phyllotaxy" mode: children the way leaves sit on a stem, at nodes spaced by an internode
// length from the end of the generation range down to its start, one child, a pair or a whorl
// at each node, with an accumulating spiral, optional alignment and a random spread along the
// parent around each node.
class CGenAlgPhyllotaxy : public CGenerationAlgorithm
{
public:
    enum EStyle
    {
        OPPOSITE_DISTICHOUS = 0,
        OPPOSITE_DECUSSATE,
        OPPOSITE,
        ALTERNATING_DISTICHOUS,
        ALTERNATING,
        WHORLED
    };

    explicit CGenAlgPhyllotaxy(CGenerator* generator) : CGenerationAlgorithm(generator) {}

    void CreateProperties() override;
    void SetDefaults() override;
    void HandleCalculate() override;
    bool FillLocationVector(unsigned int parentSeedIndex, SLocations& locations, float parentScale, CNode* parent,
                            float* firstOut, float* lastOut) override;
    bool ShouldHideProperty(ZizProperty* property, bool hideAll, bool isCurrent) const override;
    void Fewer() override;
    void More() override;
    CSplineProperty* GetSpreadProperty() override { return m_pSpread; }

    ZizProperty* m_pStyle = nullptr;
    CSplineProperty* m_pChildrenPerNode = nullptr;
    ZizProperty* m_pAlign = nullptr;
    ZizProperty* m_pAlignStyle = nullptr;
    CSplineProperty* m_pInternodeLength = nullptr;
    CSplineProperty* m_pSpread = nullptr;
    CSplineProperty* m_pSpiral = nullptr;
    CSplineProperty* m_pLimit = nullptr;

private:
    struct SNodeWalk;

    void PlaceNode(SNodeWalk& walk, SLocation base);
    void PlaceChild(SNodeWalk& walk, SLocation location, float angle, int facing);
};
