#pragma once

#include "model/generation/CGenerator.h"
#include "model/generation/SLocation.h"
#include "model/generation/algorithms/CGenerationAlgorithm.h"
#include "tests/model/NodeTestKinds.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/properties/CSplineProperty.h"

#include <memory>
#include <string>
#include <vector>

// A parent node whose placement answers a test sets: size, split adjustments, bifurcation spots
// and an upright anchor frame.
class CPlacementParent : public CBareNode
{
public:
    float GetSize() const override { return m_fSize; }
    void GetSplitAdjustments(int& count, float& position) override
    {
        count = m_nSplits;
        position = m_fSplitPosition;
    }
    void GetBifurcationSpots(float threshold, float angle, float halfSpacing, float locality,
                             std::vector<ZizVec2>& spots, bool beforeBendEdits) override
    {
        m_afSpotQuery[0] = threshold;
        m_afSpotQuery[1] = angle;
        m_afSpotQuery[2] = halfSpacing;
        m_afSpotQuery[3] = locality;
        m_bAskedBeforeBendEdits = beforeBendEdits;
        spots.insert(spots.end(), m_vSpots.begin(), m_vSpots.end());
    }
    float m_fSize = 1.0f;
    int m_nSplits = 1;
    float m_fSplitPosition = 1.0f;
    std::vector<ZizVec2> m_vSpots;
    float m_afSpotQuery[4] = {0, 0, 0, 0};
    bool m_bAskedBeforeBendEdits = false;
};

// A generator under test, placed on a parent node made by a root generator of its own.
struct SAlgorithmBench
{
    // mode: the "Generation:Mode" item whose algorithm places.
    explicit SAlgorithmBench(int mode);
    ~SAlgorithmBench();

    CSplineProperty* Curve(const std::string& name) const;
    ZizProperty* Property(const std::string& name) const;
    // Sets a curve's base value (its variance stays 0).
    void SetValue(const std::string& name, float value) const;
    // Replaces a curve's profile with a preset.
    void SetProfile(const std::string& name, ZizBezierSpline::EPreset preset) const;
    CGenerationAlgorithm* Algorithm() const { return m_pGenerator->GetAlgorithm(m_nMode); }

    // Runs the algorithm for the parent; the records the call appended follow `before` records.
    SLocations Place(unsigned int parentSeedIndex = 0, float parentScale = 10.0f, size_t before = 0);
    bool m_bLastResult = false;
    float m_fFirst = -1.0f;
    float m_fLast = -1.0f;

    int m_nMode;
    CTreeModel m_cModel;
    CBareNode m_cParentTemplate;
    CBareNode m_cTemplate;
    std::unique_ptr<CGenerator> m_pParentGenerator;
    std::unique_ptr<CGenerator> m_pGenerator;
    CPlacementParent m_cParent;
};

// Angles of records [from, to), in record order.
std::vector<float> Angles(const SLocations& locations, size_t from = 0);
std::vector<float> Positions(const SLocations& locations, size_t from = 0);
