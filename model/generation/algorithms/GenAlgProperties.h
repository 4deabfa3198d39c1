#pragma once

#include "model/generation/SCurveDefaults.h"

#include <initializer_list>

class ZizProperty;

// Property helpers shared by the generation algorithms' settings.

// The starting point of an algorithm curve's defaults: the given Value, Variance 0 shown,
// parent curve on and flat 1, no profile curve, no clamps, real values, not a distribution.
SCurveDefaults AlgorithmCurve(float value);

// The same with a profile curve on, flat 1 unless the preset says otherwise.
SCurveDefaults AlgorithmProfileCurve(float value, ZizBezierSpline::EPreset profile = ZizBezierSpline::PRESET_MAX);

// Gives a range that starts at 0 and has no upper bound.
SCurveDefaults& NonNegative(SCurveDefaults& defaults);

// Gives the range [0, 1].
SCurveDefaults& UnitRange(SCurveDefaults& defaults);

// "Individual" / "Group" items on the style, the style's value, and Align on.
void SetAlignDefaults(ZizProperty* alignStyle, int style, ZizProperty* align);

// Whether any of the properties changed since the generator's last calculation.
bool AnyPropertyChanged(std::initializer_list<ZizProperty*> properties);

// Whether property is one of the list.
bool IsOneOfProperties(const ZizProperty* property, std::initializer_list<const ZizProperty*> properties);
