#pragma once

#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <vector>

// Edits the leaf kinds make to their generator's curve properties; each marks the property dirty
// only when it changes something.
namespace LeafCurveEdits
{
// The generator's derived property of a record when it is a curve, else null.
inline CSplineProperty* Curve(const std::vector<ZizProperty*>& vProperties, int nRecord)
{
    ZizProperty* p = nRecord >= 0 && static_cast<size_t>(nRecord) < vProperties.size()
                         ? vProperties[static_cast<size_t>(nRecord)]
                         : nullptr;
    return p && p->IsSplineProperty() ? static_cast<CSplineProperty*>(p) : nullptr;
}

inline ZizBezierSpline Preset(ZizBezierSpline::EPreset ePreset)
{
    ZizBezierSpline cCurve;
    cCurve.SelectPreset(ePreset);
    return cCurve;
}

inline void SetValue(CSplineProperty& cCurve, float fValue)
{
    if (cCurve.m_fValue != fValue)
    {
        cCurve.m_fValue = fValue;
        cCurve.MarkAsDirty();
    }
}

inline void SetVariance(CSplineProperty& cCurve, float fVariance)
{
    if (cCurve.m_fVariance != fVariance)
    {
        cCurve.m_fVariance = fVariance;
        cCurve.MarkAsDirty();
    }
}

inline void SetProfile(CSplineProperty& cCurve, const ZizBezierSpline& cShape)
{
    cCurve.AllocateProfileSpline();
    if (!(*cCurve.GetProfileSpline() == cShape))
        cCurve.SetProfileSpline(cShape);
}

// One parent level, flat at 1.
inline void ResetParentCurves(CSplineProperty& cCurve)
{
    const ZizBezierSpline cOne = Preset(ZizBezierSpline::PRESET_MAX);
    if (cCurve.m_vParentSplines.size() == 1 && cCurve.m_vParentSplines[0] == cOne)
        return;
    cCurve.m_vParentSplines.assign(1, cOne);
    cCurve.MarkAsDirty();
}
} // namespace LeafCurveEdits
