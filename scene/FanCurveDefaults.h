#pragma once

#include "ziz/curves/ZizBezierSpline.h"

class CSplineProperty;

// How a factory value reaches a curve setting of the wind object: the value only when it
// differs (then the curve is marked dirty, which pulls it into range), the profile always.
void SetFanCurveValue(CSplineProperty* pCurve, float fValue);
void SetFanCurveProfile(CSplineProperty* pCurve, const ZizBezierSpline& cShape);
void SetFanCurveProfile(CSplineProperty* pCurve, ZizBezierSpline::EPreset ePreset);
// The value first, then the profile.
void SetFanCurve(CSplineProperty* pCurve, float fValue, const ZizBezierSpline& cShape);
void SetFanCurve(CSplineProperty* pCurve, float fValue, ZizBezierSpline::EPreset ePreset);
// A two-point profile: (0, fStartY) to (1, fEndY), each point with its own tangent and handle.
ZizBezierSpline MakeFanProfile(float fStartY, float fStartTx, float fStartTy, float fStartLength, float fEndY,
                               float fEndTx, float fEndTy, float fEndLength);
