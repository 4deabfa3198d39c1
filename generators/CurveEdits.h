#pragma once

#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <vector>

// Edits the node kinds make to their generator's curve properties; each marks the property dirty
// only when it changes something.
namespace CurveEdits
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

// A curve through two control points, each with its tangent direction and tangent length.
inline ZizBezierSpline TwoPointCurve(ZizVec2 vecFirst, ZizVec2 vecFirstTangent, float fFirstLength, ZizVec2 vecSecond,
                                     ZizVec2 vecSecondTangent, float fSecondLength)
{
    ZizBezierSpline cCurve;
    cCurve.Reset();
    cCurve.AddControlPoint(vecFirst, vecFirstTangent, fFirstLength);
    cCurve.AddControlPoint(vecSecond, vecSecondTangent, fSecondLength);
    return cCurve;
}

// The first parent curve (made when there is none) becomes constant 1; the others stay.
inline void SetFirstParentCurveToOne(CSplineProperty& cCurve)
{
    cCurve.AllocateParentSpline();
    cCurve.m_vParentSplines[0] = Preset(ZizBezierSpline::PRESET_MAX);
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
} // namespace CurveEdits
