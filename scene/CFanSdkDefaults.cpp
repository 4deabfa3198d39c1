#include "scene/CFan.h"

#include "scene/FanCurveDefaults.h"
#include "ziz/properties/CSplineProperty.h"

void CFan::SetSdkDefaults()
{
    using Curve = ZizBezierSpline;
    constexpr Curve::EPreset eMax = Curve::PRESET_MAX;
    constexpr Curve::EPreset eGrowth = Curve::PRESET_LINEAR_GROWTH;
    for (const SSdkBranchLevel& sLevel : m_asSdkBranches)
        sLevel.m_pEnabled->SetAsBool(true);
    m_pSdkRippleEnabled->SetAsBool(true);
    m_pStrengthResponseTime->SetAsDouble(14.0);
    m_pDirectionResponseTime->SetAsDouble(14.0);

    const SSdkBranchLevel& sShared = m_asSdkBranches[0];
    SetFanCurve(sShared.m_pBend, 0.1f, Curve::Curve(0.0f, 0.0f, 1.0f, 0.0f));
    SetFanCurve(sShared.m_pOscillation, 0.35f, Curve::Curve(0.0f, 0.5f, 1.0f, 0.0f));
    SetFanCurve(sShared.m_pSpeed, 2.0f, Curve::Curve(1.0f, 0.0f, 0.75f, 0.0f));
    SetFanCurve(sShared.m_pTurbulence, 1.0f, eMax);
    SetFanCurve(sShared.m_pFlexibility, 0.0f, eMax);
    m_pSdkStartHeight->SetAsDouble(0.075);

    const SSdkBranchLevel& sLevel1 = m_asSdkBranches[1];
    SetFanCurve(sLevel1.m_pBend, 0.15f, eGrowth);
    SetFanCurve(sLevel1.m_pOscillation, 0.5f, Curve::Curve(0.0f, 0.5f, 1.0f, 0.0f));
    SetFanCurve(sLevel1.m_pSpeed, 2.0f, Curve::Curve(0.2f, 0.0f, 1.0f, 0.0f));
    SetFanCurve(sLevel1.m_pTurbulence, 0.8f, eMax);
    SetFanCurve(sLevel1.m_pFlexibility, 0.0f, eMax);
    sLevel1.m_pIndependence->SetAsDouble(1.0);
    m_apSdkStretchLimit[0]->SetAsDouble(0.8);

    const SSdkBranchLevel& sLevel2 = m_asSdkBranches[2];
    SetFanCurve(sLevel2.m_pBend, 0.45f, eGrowth);
    SetFanCurve(sLevel2.m_pOscillation, 0.37f, eGrowth);
    SetFanCurve(sLevel2.m_pSpeed, 4.0f, Curve::Curve(0.4f, 0.0f, 1.0f, 0.0f));
    SetFanCurve(sLevel2.m_pTurbulence, 0.8f, eMax);
    SetFanCurve(sLevel2.m_pFlexibility, 0.0f, eMax);
    sLevel2.m_pIndependence->SetAsDouble(1.0);
    m_apSdkStretchLimit[1]->SetAsDouble(0.5);

    SetFanCurve(m_pSdkRipplePlanar, 0.2f, Curve::Curve(0.0f, 0.125f, 1.0f, 0.5f));
    SetFanCurve(m_pSdkRippleDirectional, 0.2f, Curve::Curve(0.125f, 0.0f, 1.0f, 0.5f));
    SetFanCurve(m_pSdkRippleSpeed, 30.0f, Curve::Curve(0.33f, 0.0f, 1.0f, 0.5f));
    SetFanCurve(m_pSdkRippleFlexibility, 0.0f, eMax);
    m_pSdkRippleIndependence->SetAsDouble(3.0);
    m_pSdkRippleShimmer->SetAsDouble(0.5);
}
