#pragma once

#include "ziz/curves/ZizBezierSpline.h"

#include <cfloat>

class CSplineProperty;

// The default settings a generator gives one of its curve properties. Value and Variance are
// written only when they differ; the curve's change notification follows.
struct SCurveDefaults
{
    float m_fValue = 1.0f;
    float m_fVariance = 0.0f;
    bool m_bShowValue = true;
    bool m_bShowVariance = true;
    bool m_bParentCurve = true;
    bool m_bProfileCurve = false;
    // Make the profile curve (flat 1 unless given) even when it is not shown.
    bool m_bMakeProfile = false;
    ZizBezierSpline::EPreset m_eParentPreset = ZizBezierSpline::PRESET_MAX;
    ZizBezierSpline::EPreset m_eProfilePreset = ZizBezierSpline::PRESET_MAX;
    bool m_bClampParent = false;
    bool m_bClampProfile = false;
    bool m_bWholeNumbers = false;
    bool m_bDistribution = false;
    bool m_bPruneCurve = false;
    bool m_bSetRange = false;
    float m_fMin = -FLT_MAX;
    float m_fMax = FLT_MAX;

    void ApplyTo(CSplineProperty* curve) const;
};
