#pragma once

#include "model/generation/SLocation.h"

#include <vector>

class CGenerator;
class CNode;
class CRandom;
class CSplineProperty;
class ZizProperty;
struct SRayHitLocation;

// One way of deciding how many children a parent node gets and where. A generator owns one of
// each kind and places with the one its "Generation:Mode" selects; the others keep their settings.
class CGenerationAlgorithm
{
public:
    explicit CGenerationAlgorithm(CGenerator* generator) : m_pGenerator(generator) {}
    CGenerationAlgorithm(const CGenerationAlgorithm&) = delete;
    CGenerationAlgorithm& operator=(const CGenerationAlgorithm&) = delete;
    virtual ~CGenerationAlgorithm() = default;

    virtual void CreateProperties() = 0;
    virtual void SetDefaults() = 0;
    // Clears the three request flags, then sets those its changed properties call for.
    virtual void HandleCalculate() = 0;
    // Appends the spots for one parent node and prunes them; true when it returned before
    // appending anything.
    virtual bool FillLocationVector(unsigned int parentSeedIndex, SLocations& locations, float parentScale,
                                    CNode* parent, float* firstOut, float* lastOut) = 0;
    virtual bool ShouldHideProperty(ZizProperty* property, bool hideAll, bool isCurrent) const = 0;
    virtual void SetFrequency(unsigned int) {}
    virtual bool ShouldMarkNodeChildrenAsDirty() { return m_bShouldMarkNodeChildrenAsDirty; }
    virtual bool ShouldMarkParentNodeChildrenAsDirty() { return m_bShouldMarkParentNodeChildrenAsDirty; }
    virtual bool ShouldRefreshPropertyBars() { return m_bShouldRefreshPropertyBars; }
    virtual bool ShouldStopParentFromChangingResolution() { return false; }
    virtual void GrowthWizard() {}
    virtual void Fewer() {}
    virtual void More() {}
    virtual bool GetRayPlacedHit(int, SRayHitLocation&) { return false; }
    virtual CSplineProperty* GetJumbleProperty() { return nullptr; }
    virtual CSplineProperty* GetSpreadProperty() { return nullptr; }

    // How large the parent is compared with the average node of its generator.
    float ComputeProportionalRatio(CNode* parent) const;
    // Random thinning of records [begin, end) by "Generation:Pruning": one draw per record.
    void Prune(SLocations& locations, unsigned int begin, unsigned int end, CRandom& cursor, CNode* parent) const;
    // Positions along the parent that favour its split points.
    void GenerateSplitSpots(std::vector<float>& out, float power, CNode* parent, CSplineProperty* weight,
                            unsigned int count, CSplineProperty* display) const;
    // The turn (as a fraction) that aligns a child at percent with the world's up direction.
    float ComputeAlignRoll(float percent, CNode* parent) const;
    // The whole number of the parent's "Common:Number of children" edit; 0 without one.
    static int ChildCountEdit(const CNode* parent);

protected:
    CGenerator* m_pGenerator;
    bool m_bShouldMarkNodeChildrenAsDirty = false;
    bool m_bShouldMarkParentNodeChildrenAsDirty = false;
    bool m_bShouldRefreshPropertyBars = false;

    void ClearRequests()
    {
        m_bShouldMarkNodeChildrenAsDirty = false;
        m_bShouldMarkParentNodeChildrenAsDirty = false;
        m_bShouldRefreshPropertyBars = false;
    }
};

// The roll that Align gives the children at a spot: none without Align; with it the align roll
// plus offset, computed once at the parent's base for the "Group" style and at each spot for
// "Individual".
class CAlignRoll
{
public:
    CAlignRoll(const CGenerationAlgorithm& algorithm, CNode* parent, const ZizProperty* align,
               const ZizProperty* alignStyle, float offset);

    float At(float percent) const;

private:
    const CGenerationAlgorithm& m_rAlgorithm;
    CNode* m_pParent;
    bool m_bAlign;
    bool m_bGroup;
    float m_fOffset;
    float m_fGroupRoll;
};
