#include "scene/CFan.h"

#include "scene/FanCurveDefaults.h"
#include "ziz/properties/CSplineProperty.h"

#include <cfloat>

namespace
{

struct SLegacyShapes
{
    ZizBezierSpline m_cHump;
    ZizBezierSpline m_cGrowth;
};

SLegacyShapes MakeLegacyShapes()
{
    SLegacyShapes sShapes;
    sShapes.m_cHump.AddControlPoint(ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 0.0f), 0.15f);
    sShapes.m_cHump.AddControlPoint(ZizVec2(0.3f, 1.0f), ZizVec2(1.0f, 0.0f), 0.2f);
    sShapes.m_cHump.AddControlPoint(ZizVec2(1.0f, 0.2f), ZizVec2(1.0f, 0.0f), 0.4f);
    sShapes.m_cGrowth.AddControlPoint(ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 0.0f), 0.5f);
    sShapes.m_cGrowth.AddControlPoint(ZizVec2(1.0f, 1.0f), ZizVec2(0.25f, 1.0f), 0.75f);
    return sShapes;
}

void SetReal(ZizProperty* pProperty, double dValue, float fMin, float fMax)
{
    pProperty->SetAsDouble(dValue);
    pProperty->SetClamp(fMin, fMax);
}

// A gust curve: value and variance each stored only when they differ, the range always.
void SetGustCurve(CSplineProperty* pCurve, float fValue, float fVariance, float fMax)
{
    SetFanCurveValue(pCurve, fValue);
    if (pCurve->m_fVariance != fVariance)
    {
        pCurve->m_fVariance = fVariance;
        pCurve->MarkAsDirty();
    }
    pCurve->m_fValueMin = 0.0f;
    pCurve->m_fValueMax = fMax;
    pCurve->MarkAsDirty();
}

void SetBranchDefaults(CFan::SBranchLevel& sLevel, const SLegacyShapes& sShapes)
{
    sLevel.m_pStyle->SetAsInt(1);
    SetFanCurve(sLevel.m_pDistance, 4.0f, sShapes.m_cHump);
    SetFanCurve(sLevel.m_pFrequency, 5.0f, sShapes.m_cGrowth);
    SetFanCurve(sLevel.m_pDirectionAdherence, 0.1f, sShapes.m_cGrowth);
    sLevel.m_pWhip->m_bEnabled = false;
    sLevel.m_pWhip->MarkAsDirty();
    SetFanCurveValue(sLevel.m_pWhip, 0.5f);
    SetFanCurveProfile(sLevel.m_pWhip, ZizBezierSpline::PRESET_LINEAR_DECAY);
    SetFanCurveValue(sLevel.m_pTurbulence, 0.3f);
    sLevel.m_pOscillationStyle->SetAsInt(1);
    SetReal(sLevel.m_pSwayBias, 0.75, 0.0f, 1.0f);
    SetReal(sLevel.m_pSwayFrequency, 0.3, 0.0f, 1.0f);
}

void SetLeafDefaults(CFan::SLeafGroup& sGroup, const SLegacyShapes& sShapes)
{
    sGroup.m_pRippleStyle->SetAsInt(1);
    SetFanCurve(sGroup.m_pRippleDistance, 0.25f, sShapes.m_cHump);
    SetFanCurve(sGroup.m_pRippleFrequency, 5.0f, sShapes.m_cGrowth);
    sGroup.m_pTumbleEnabled->SetAsBool(true);
    SetFanCurve(sGroup.m_pTumbleFlip, 5.0f, sShapes.m_cHump);
    SetFanCurve(sGroup.m_pTumbleTwist, 10.0f, sShapes.m_cHump);
    SetFanCurve(sGroup.m_pTumbleFrequency, 10.0f, sShapes.m_cGrowth);
    SetFanCurve(sGroup.m_pTumbleDirectionAdherence, 0.5f, sShapes.m_cGrowth);
    sGroup.m_pTwitchEnabled->SetAsBool(true);
    SetFanCurve(sGroup.m_pTwitchThrow, 10.0f, sShapes.m_cHump);
    SetFanCurve(sGroup.m_pTwitchFrequency, 0.3f, sShapes.m_cGrowth);
    sGroup.m_pTwitchSharpness->SetAsDouble(1.0);
    sGroup.m_pOcclusionEnabled->SetAsBool(false);
    SetReal(sGroup.m_pLeewardDampening, 0.5, 0.0f, 1.0f);
}

void SetFrondGustAndRollingDefaults(CFan& cFan, const SLegacyShapes& sShapes)
{
    cFan.m_pFrondRippleStyle->SetAsInt(1);
    cFan.m_pFrondAdjustLighting->SetAsBool(true);
    cFan.m_pFrondLightingScalar->SetAsDouble(1.0);
    SetFanCurve(cFan.m_pFrondRippleDistance, 0.2f, sShapes.m_cHump);
    SetFanCurve(cFan.m_pFrondRippleFrequency, 0.3f, sShapes.m_cGrowth);
    SetReal(cFan.m_pFrondRippleTile, 30.0, 0.0f, FLT_MAX);

    cFan.m_pGustEnabled->SetAsBool(true);
    SetReal(cFan.m_pGustFrequency, 0.5, 0.0f, 1.0f);
    SetGustCurve(cFan.m_pGustStrength, 0.5f, 0.25f, 1.0f);
    SetGustCurve(cFan.m_pGustDuration, 0.0f, 0.0f, FLT_MAX);
    SetReal(cFan.m_pGustRise, 1.0, 0.0f, FLT_MAX);
    SetReal(cFan.m_pGustFall, 1.0, 0.0f, FLT_MAX);

    cFan.m_pRollingEnabled->SetAsBool(false);
    SetReal(cFan.m_pRollingBranchFieldMin, 0.5, -1.0f, 1.0f);
    cFan.m_pRollingBranchLightingAdjust->SetAsDouble(0.5);
    cFan.m_pRollingBranchVerticalOffset->SetAsDouble(-0.5);
    SetReal(cFan.m_pRollingLeafRippleMin, 0.5, 0.0f, 1.0f);
    SetReal(cFan.m_pRollingLeafTumbleMin, 0.5, 0.0f, 1.0f);
    cFan.m_pRollingNoiseDensity->SetAsDouble(1.0);
    cFan.m_pRollingNoiseTwist->SetAsDouble(9.0);
    cFan.m_pRollingNoiseTurbulence->SetAsDouble(32.0);
    cFan.m_pRollingNoisePeriod->SetAsDouble(0.4);
    cFan.m_pRollingNoiseSpeed->SetAsDouble(0.05);
    cFan.m_pRollingNoiseRendering->SetAsInt(1);
    cFan.m_pRollingNoiseRenderHeight->SetAsDouble(0.0);
}

} // namespace

void CFan::SetWindDefaults()
{
    const SLegacyShapes sShapes = MakeLegacyShapes();
    m_pEnabled->SetAsBool(false);
    if (m_pMode->GetAsInt() == 3)
        SetReal(m_pStrength, 1.0, 0.0f, FLT_MAX);
    else
        SetReal(m_pStrength, 0.25, 0.0f, 1.0f);
    m_pStrengthResponseTime->SetClamp(0.01f, FLT_MAX);
    m_pDirectionResponseTime->SetClamp(0.01f, FLT_MAX);
    m_pAnchorVerticalOffset->SetAsDouble(0.0);
    m_pAnchorDistanceScale->SetAsDouble(1.0);
    m_pScalarDistance->SetAsDouble(1.0);
    m_pScalarFrequency->SetAsDouble(1.0);
    m_pScalarDirectionAdherence->SetAsDouble(1.0);
    SetLumberyardDefaults();

    m_pGlobalEnabled->SetAsBool(true);
    m_pGlobalPreserveShape->SetAsBool(true);
    SetReal(m_pGlobalHeightExponent, 1.75, 1.0f, 2.0f);
    SetFanCurve(m_pGlobalDistance, 0.5f, sShapes.m_cHump);
    SetFanCurve(m_pGlobalFrequency, 0.5f, sShapes.m_cGrowth);
    SetFanCurve(m_pGlobalDirectionAdherence, 0.05f, sShapes.m_cGrowth);

    for (SBranchLevel& sLevel : m_asBranches)
        SetBranchDefaults(sLevel, sShapes);
    m_asBranches[1].m_pStyle->SetAsInt(0);

    m_pLeafEnabled->SetAsBool(true);
    for (SLeafGroup& sGroup : m_asLeafGroups)
        SetLeafDefaults(sGroup, sShapes);
    SetFrondGustAndRollingDefaults(*this, sShapes);

    SetVfxDefaults();
    SetSdkDefaults();
}

void CFan::SetLumberyardDefaults()
{
    m_pLumberyardWindStrength->SetAsDouble(1.0);
    SetReal(m_pLumberyardBending, 5.0, 0.0f, FLT_MAX);
    SetReal(m_pLumberyardBranchAmplitude, -0.1, -10.0f, 10.0f);
    SetReal(m_pLumberyardEdgesAmplitude, 0.1, 0.0f, 1.0f);
    SetReal(m_pLumberyardDetailFrequency, 5.0, 0.0f, 10.0f);
}
