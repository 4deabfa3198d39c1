#include "model/generation/SCurveDefaults.h"

#include "ziz/properties/CSplineProperty.h"

void SCurveDefaults::ApplyTo(CSplineProperty* curve) const
{
    if (curve == nullptr)
    {
        return;
    }
    curve->m_bClampParentValue = m_bClampParent;
    curve->m_bClampProfile = m_bClampProfile;
    curve->m_bParentCurve = m_bParentCurve;
    curve->m_bProfileCurve = m_bProfileCurve;
    curve->m_bRound = m_bWholeNumbers;
    curve->m_bHasValue = m_bShowValue;
    curve->m_bHasVariance = m_bShowVariance;
    if (curve->m_fValue != m_fValue)
    {
        curve->m_fValue = m_fValue;
    }
    if (curve->m_fVariance != m_fVariance)
    {
        curve->m_fVariance = m_fVariance;
    }
    curve->m_bDistributionCurve = m_bDistribution;
    curve->m_bPruneCurve = m_bPruneCurve;
    if (m_bParentCurve)
    {
        curve->AllocateParentSpline();
        curve->m_vParentSplines[0].SelectPreset(m_eParentPreset);
    }
    if (m_bProfileCurve || m_bMakeProfile)
    {
        curve->AllocateProfileSpline();
        curve->GetProfileSpline()->SelectPreset(m_eProfilePreset);
    }
    if (m_bSetRange)
    {
        curve->m_fValueMin = m_fMin;
        curve->m_fValueMax = m_fMax;
    }
    curve->MarkAsDirty();
}
