#include "scene/FanCurveDefaults.h"

#include "ziz/properties/CSplineProperty.h"

void SetFanCurveValue(CSplineProperty* pCurve, float fValue)
{
    if (pCurve->m_fValue == fValue)
        return;
    pCurve->m_fValue = fValue;
    pCurve->MarkAsDirty();
}

void SetFanCurveProfile(CSplineProperty* pCurve, const ZizBezierSpline& cShape)
{
    pCurve->AllocateProfileSpline();
    *pCurve->GetProfileSpline() = cShape;
}

void SetFanCurveProfile(CSplineProperty* pCurve, ZizBezierSpline::EPreset ePreset)
{
    pCurve->AllocateProfileSpline();
    pCurve->GetProfileSpline()->SelectPreset(ePreset);
}

void SetFanCurve(CSplineProperty* pCurve, float fValue, const ZizBezierSpline& cShape)
{
    SetFanCurveValue(pCurve, fValue);
    SetFanCurveProfile(pCurve, cShape);
}

void SetFanCurve(CSplineProperty* pCurve, float fValue, ZizBezierSpline::EPreset ePreset)
{
    SetFanCurveValue(pCurve, fValue);
    SetFanCurveProfile(pCurve, ePreset);
}

ZizBezierSpline MakeFanProfile(float fStartY, float fStartTx, float fStartTy, float fStartLength, float fEndY,
                               float fEndTx, float fEndTy, float fEndLength)
{
    ZizBezierSpline cShape;
    cShape.AddControlPoint(ZizVec2(0.0f, fStartY), ZizVec2(fStartTx, fStartTy), fStartLength);
    cShape.AddControlPoint(ZizVec2(1.0f, fEndY), ZizVec2(fEndTx, fEndTy), fEndLength);
    return cShape;
}
