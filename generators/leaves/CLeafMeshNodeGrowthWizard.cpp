// The growth wizard's preset for leaf mesh generators.
#include "generators/leaves/CLeafMeshNode.h"

#include "generators/CurveEdits.h"

namespace
{
using enum CLeafMeshNode::EProperties;

constexpr float c_fNoChange = -1.0f;

struct SSetting
{
    int m_nRecord;
    float m_fValue;    // c_fNoChange keeps the value
    float m_fVariance; // c_fNoChange keeps the variance
    int m_nProfile;    // 0 keeps the profile, 1 the S-curve, 2 the falling S-curve, 3 preset 7
};

constexpr SSetting c_asSettings[] = {
    {GROWTH_SPEED_SCALE, 0.75f, 0.25f, 1},
    {GROWTH_SMOOTHING, 0.2f, c_fNoChange, 0},
    {GROWTH_TIMING_START, 0.1f, 0.05f, 0},
    {GROWTH_TRANSITION_SIZE, c_fNoChange, c_fNoChange, 1},
    {GROWTH_TRANSITION_ORIENTATION, 1.0f, c_fNoChange, 1},
    {GROWTH_TRANSITION_CURL, 0.5f, c_fNoChange, 2},
    {GROWTH_TRANSITION_FOLD, 0.25f, c_fNoChange, 2},
    {GROWTH_TIMING_OFFSET, 10.0f, 10.0f, 0},
    {GROWTH_WOBBLE_AMOUNT, 0.1f, 0.05f, 3},
    {GROWTH_WOBBLE_FREQUENCY, 2.0f, c_fNoChange, 0},
    {GROWTH_SPEED_NOISE_AMOUNT, 0.5f, 0.1f, 3},
    {GROWTH_SPEED_NOISE_FREQUENCY, 5.0f, c_fNoChange, 0},
};

ZizBezierSpline Profile(int nProfile)
{
    switch (nProfile)
    {
    case 1:
        return ZizBezierSpline::Curve(0.0f, 0.45f, 1.0f, 0.45f);
    case 2:
        return ZizBezierSpline::Curve(1.0f, 0.45f, 0.0f, 0.45f);
    default:
        return CurveEdits::Preset(ZizBezierSpline::PRESET_EXP_DECAY);
    }
}
} // namespace

void CLeafMeshNode::GrowthWizard(const std::vector<ZizProperty*>& vProperties, bool bReveal, int)
{
    using namespace CurveEdits;
    for (int nRecord :
         {GROWTH_SPEED_SCALE, GROWTH_SMOOTHING, GROWTH_TRANSITION_SIZE, GROWTH_TRANSITION_ORIENTATION,
          GROWTH_TRANSITION_CURL, GROWTH_TRANSITION_FOLD, GROWTH_TIMING_START, GROWTH_TIMING_OFFSET,
          GROWTH_WOBBLE_AMOUNT, GROWTH_WOBBLE_FREQUENCY, GROWTH_SPEED_NOISE_AMOUNT, GROWTH_SPEED_NOISE_FREQUENCY})
        if (CSplineProperty* pCurve = Curve(vProperties, nRecord))
            ResetParentCurves(*pCurve);
    for (const SSetting& s : c_asSettings)
    {
        CSplineProperty* pCurve = Curve(vProperties, s.m_nRecord);
        if (!pCurve)
            continue;
        if (s.m_fValue != c_fNoChange)
            SetValue(*pCurve, s.m_fValue);
        if (s.m_fVariance != c_fNoChange)
            SetVariance(*pCurve, s.m_fVariance);
        if (s.m_nProfile != 0)
            SetProfile(*pCurve, Profile(s.m_nProfile));
    }
    ZizProperty* pStyle =
        static_cast<size_t>(GROWTH_TIMING_STYLE) < vProperties.size() ? vProperties[GROWTH_TIMING_STYLE] : nullptr;
    const int nStyle = bReveal ? 0 : 1; // "In place" or "Parent"
    if (pStyle && pStyle->GetAsInt() != nStyle)
    {
        pStyle->SetAsInt(nStyle);
        pStyle->ValueChanged();
    }
}
