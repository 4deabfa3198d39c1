#include "scene/CFan.h"

#include "model/tree/CTreeModel.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/properties/CSplineProperty.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace Verdelune;

namespace
{

constexpr float c_fDegreesToRadians = 0.017453292f;

float Real(ZizProperty* pProperty)
{
    return static_cast<float>(*pProperty);
}

// A curve sampled with its own value as the base, as the legacy and SDK families read them.
void FillScaled(CFan& cFan, float* pValues, int nSamples, CSplineProperty* pCurve, float fScale)
{
    cFan.FillCurveParameter(nSamples, pValues, pCurve, fScale, false, 1.0f, false);
}

// A curve sampled without its value, as the VFX family reads most of its curves.
void FillCurveOnly(CFan& cFan, float* pValues, CSplineProperty* pCurve, float fScale)
{
    cFan.FillCurveParameter(c_nVfxCurveSamples, pValues, pCurve, fScale, true, 1.0f, false);
}

} // namespace

void CFan::FillCurveParameter(int nSamples, float* pValues, CSplineProperty* pCurve, float fScale, bool bUseOne,
                              float fExponent, bool bInvert)
{
    float fBase = bUseOne ? 1.0f : pCurve->m_fValue;
    float fFactor = std::pow(fBase, fExponent);
    if (bInvert)
        fFactor = 1.0f - fFactor;
    fFactor *= fScale;
    ZizBezierSpline* pProfile = pCurve->GetProfileSpline();
    for (int i = 0; i < nSamples; ++i)
    {
        if (pProfile == nullptr)
        {
            pValues[i] = 0.0f;
            continue;
        }
        const float fT =
            nSamples > 1 ? std::clamp(static_cast<float>(i) / static_cast<float>(nSamples - 1), 0.0f, 1.0f) : 0.0f;
        float fY = pProfile->Evaluate(fT);
        if (pCurve->m_bClampProfile)
            fY = std::clamp(fY, 0.0f, 1.0f);
        pValues[i] = fY * fFactor;
    }
}

void CFan::SetCommonWindConfig(SConfigCommon* pConfig)
{
    pConfig->m_fStrengthResponse = Real(m_pStrengthResponseTime);
    pConfig->m_fDirectionResponse = Real(m_pDirectionResponseTime);
    pConfig->m_fGustFrequency = m_pGustEnabled->GetAsBool() ? Real(m_pGustFrequency) : 0.0f;
    pConfig->m_fGustStrengthMin = m_pGustStrength->m_fValue - m_pGustStrength->m_fVariance;
    pConfig->m_fGustStrengthMax = m_pGustStrength->m_fValue + m_pGustStrength->m_fVariance;
    pConfig->m_fGustDurationMin = m_pGustDuration->m_fValue - m_pGustDuration->m_fVariance;
    pConfig->m_fGustDurationMax = m_pGustDuration->m_fValue + m_pGustDuration->m_fVariance;
    pConfig->m_fGustRiseScalar = Real(m_pGustRise);
    pConfig->m_fGustFallScalar = Real(m_pGustFall);
}

bool CFan::IsTreeBoxValid(const ZizBox3& cBox)
{
    for (int i = 0; i < 3; ++i)
        if (cBox.m_vecMin[i] == FLT_MAX || cBox.m_vecMax[i] == -FLT_MAX || cBox.m_vecMax[i] < cBox.m_vecMin[i])
            return false;
    return true;
}

float CFan::GetTreeHeight() const
{
    const ZizBox3& cBox = m_pTreeModel->m_cExtents;
    return IsTreeBoxValid(cBox) ? std::max(0.0f, cBox.m_vecMax.z) : 50.0f;
}

void CFan::FillLegacyConfig(SConfigLegacy& sConfig)
{
    SetCommonWindConfig(&sConfig.m_sCommon);
    const float fD = Real(m_pScalarDistance);
    const float fF = Real(m_pScalarFrequency);
    const float fA = Real(m_pScalarDirectionAdherence);
    const int n = c_nLegacyCurveSamples;
    sConfig.m_fAnchorOffset = Real(m_pAnchorVerticalOffset);
    sConfig.m_fAnchorDistanceScale = Real(m_pAnchorDistanceScale);
    CSplineProperty* apOscillators[NUM_LEGACY_OSCILLATORS] = {m_pGlobalFrequency,
                                                              m_asBranches[0].m_pFrequency,
                                                              m_asBranches[1].m_pFrequency,
                                                              m_asLeafGroups[0].m_pRippleFrequency,
                                                              m_asLeafGroups[0].m_pTumbleFrequency,
                                                              m_asLeafGroups[0].m_pTwitchFrequency,
                                                              m_asLeafGroups[1].m_pRippleFrequency,
                                                              m_asLeafGroups[1].m_pTumbleFrequency,
                                                              m_asLeafGroups[1].m_pTwitchFrequency,
                                                              m_pFrondRippleFrequency};
    for (int i = 0; i < NUM_LEGACY_OSCILLATORS; ++i)
        FillScaled(*this, sConfig.m_aafOscillators[i], n, apOscillators[i], fF);
    sConfig.m_fGlobalHeight = GetTreeHeight();
    sConfig.m_fGlobalHeightExponent = Real(m_pGlobalHeightExponent);
    FillScaled(*this, sConfig.m_afGlobalDistance, n, m_pGlobalDistance, fD);
    FillScaled(*this, sConfig.m_afGlobalDirectionAdherence, n, m_pGlobalDirectionAdherence, fA);
    for (int i = 0; i < 2; ++i)
    {
        SBranchLevel& sLevel = m_asBranches[i];
        SConfigLegacyBranch& sBranch = sConfig.m_asBranch[i];
        FillScaled(*this, sBranch.m_afDistance, n, sLevel.m_pDistance, fD);
        FillScaled(*this, sBranch.m_afDirectionAdherence, n, sLevel.m_pDirectionAdherence, fA);
        FillScaled(*this, sBranch.m_afWhip, n, sLevel.m_pWhip, 1.0f);
        sBranch.m_fTurbulence = sLevel.m_pTurbulence->m_fValue;
        sBranch.m_fTwitch = Real(sLevel.m_pSwayBias) * fD;
        sBranch.m_fTwitchFreqScale = Real(sLevel.m_pSwayFrequency) * fF;
    }
    for (int i = 0; i < 2; ++i)
    {
        SLeafGroup& sGroup = m_asLeafGroups[i];
        SConfigLegacyLeaf& sLeaf = sConfig.m_asLeaf[i];
        FillScaled(*this, sLeaf.m_afRippleDistance, n, sGroup.m_pRippleDistance, fD);
        FillScaled(*this, sLeaf.m_afTumbleFlip, n, sGroup.m_pTumbleFlip, c_fDegreesToRadians * fD);
        FillScaled(*this, sLeaf.m_afTumbleTwist, n, sGroup.m_pTumbleTwist, c_fDegreesToRadians * fD);
        FillScaled(*this, sLeaf.m_afTumbleDirectionAdherence, n, sGroup.m_pTumbleDirectionAdherence, fA);
        FillScaled(*this, sLeaf.m_afTwitchThrow, n, sGroup.m_pTwitchThrow, c_fDegreesToRadians * fD);
        sLeaf.m_fTwitchSharpness = Real(sGroup.m_pTwitchSharpness);
        sLeaf.m_fLeewardScalar = 1.0f - Real(sGroup.m_pLeewardDampening);
    }
    FillScaled(*this, sConfig.m_afFrondRippleDistance, n, m_pFrondRippleDistance, fD);
    sConfig.m_fFrondRippleTile = Real(m_pFrondRippleTile);
    sConfig.m_fFrondRippleLightingScalar = Real(m_pFrondLightingScalar);
}

void CFan::FillSdkRecord(SConfigSdkBranch& sRecord, SSdkBranchLevel& sLevel, float fEnabled, float fTopZ)
{
    const int n = c_nSdkCurveSamples;
    FillScaled(*this, sRecord.m_afBend, n, sLevel.m_pBend, fEnabled);
    FillScaled(*this, sRecord.m_afOscillation, n, sLevel.m_pOscillation, fEnabled);
    FillScaled(*this, sRecord.m_afSpeed, n, sLevel.m_pSpeed, fEnabled);
    FillScaled(*this, sRecord.m_afTurbulence, n, sLevel.m_pTurbulence, fEnabled);
    FillScaled(*this, sRecord.m_afFlexibility, n, sLevel.m_pFlexibility, 0.1f * fEnabled);
    sRecord.m_fIndependence = sLevel.m_pIndependence == nullptr ? 1.0f : SdkIndependence(sLevel.m_pIndependence, fTopZ);
}

// Independence is given per unit of tree height; a tree whose top lies at or below the ground has
// no height to divide by, so it gets none rather than an infinite value in the shader constants.
float CFan::SdkIndependence(ZizProperty* pSetting, float fTopZ)
{
    return fTopZ > 0.0f ? Real(pSetting) / fTopZ : 0.0f;
}

void CFan::FillSdkConfig(SConfigSdk& sConfig)
{
    SetCommonWindConfig(&sConfig.m_sCommon);
    const ZizBox3& cBox = m_pTreeModel->m_cExtents;
    const float fTopZ = cBox.m_vecMax.z;
    sConfig.m_bSharedEnabled = m_asSdkBranches[0].m_pEnabled->GetAsBool();
    sConfig.m_bBranch1Enabled = m_asSdkBranches[1].m_pEnabled->GetAsBool();
    sConfig.m_bBranch2Enabled = m_asSdkBranches[2].m_pEnabled->GetAsBool();
    sConfig.m_bRippleEnabled = m_pSdkRippleEnabled->GetAsBool();
    sConfig.m_vTreeMin = glm::vec3(cBox.m_vecMin.x, cBox.m_vecMin.y, cBox.m_vecMin.z);
    sConfig.m_vTreeMax = glm::vec3(cBox.m_vecMax.x, cBox.m_vecMax.y, cBox.m_vecMax.z);
    sConfig.m_bShimmerEnabled = Real(m_pSdkRippleShimmer) > 0.001f;
    FillSdkRecord(sConfig.m_sShared, m_asSdkBranches[0], sConfig.m_bSharedEnabled ? 1.0f : 0.0f, fTopZ);
    sConfig.m_sShared.m_fIndependence = 1.0f;
    sConfig.m_fHeightStart = Real(m_pSdkStartHeight);
    FillSdkRecord(sConfig.m_sBranch1, m_asSdkBranches[1], sConfig.m_bBranch1Enabled ? 1.0f : 0.0f, fTopZ);
    sConfig.m_fBranch1StretchLimit = Real(m_apSdkStretchLimit[0]);
    FillSdkRecord(sConfig.m_sBranch2, m_asSdkBranches[2], sConfig.m_bBranch2Enabled ? 1.0f : 0.0f, fTopZ);
    sConfig.m_fBranch2StretchLimit = Real(m_apSdkStretchLimit[1]);
    const float fRipple = sConfig.m_bRippleEnabled ? 1.0f : 0.0f;
    const int n = c_nSdkCurveSamples;
    FillScaled(*this, sConfig.m_sRipple.m_afPlanar, n, m_pSdkRipplePlanar, fRipple);
    FillScaled(*this, sConfig.m_sRipple.m_afDirectional, n, m_pSdkRippleDirectional, fRipple);
    FillScaled(*this, sConfig.m_sRipple.m_afSpeed, n, m_pSdkRippleSpeed, fRipple);
    FillScaled(*this, sConfig.m_sRipple.m_afFlexibility, n, m_pSdkRippleFlexibility, 0.1f * fRipple);
    sConfig.m_sRipple.m_fIndependence = SdkIndependence(m_pSdkRippleIndependence, fTopZ);
    sConfig.m_sRipple.m_fShimmer = Real(m_pSdkRippleShimmer);
}

void CFan::FillVfxConfig(SConfigVfx& sConfig)
{
    SetCommonWindConfig(&sConfig.m_sCommon);
    sConfig.m_fGlobalHeight = GetTreeHeight();
    const float fF = Real(m_pVfxBranchScalarFrequency);
    const float fB = Real(m_pVfxBranchScalarBend);
    const float fT = Real(m_pVfxBranchScalarTurbulence);
    const float fX = Real(m_pVfxBranchScalarFlexibility);
    const float fI = Real(m_pVfxBranchScalarIndependence);
    const float fC = Real(m_pVfxBranchScalarChaos);
    for (int i = 0; i < 5; ++i)
    {
        SVfxBranchLevel& sLevel = m_asVfxBranches[i];
        SConfigVfxBranch& sBranch = sConfig.m_asBranches[i];
        const float fOn = sLevel.m_pDisable->GetAsBool() ? 0.0f : 1.0f;
        FillCurveOnly(*this, sBranch.m_afFrequency, sLevel.m_pFrequency, fOn * 3.0f * fF);
        FillCurveOnly(*this, sBranch.m_afBend, sLevel.m_pBend, fOn * fB);
        FillCurveOnly(*this, sBranch.m_afTurbulence, sLevel.m_pTurbulence, fOn * fT);
        // The shared record's flexibility slot is its twist, which follows the bend scalar.
        FillCurveOnly(*this, sBranch.m_afFlexibility, sLevel.m_pFlexibility, fOn * (i == 0 ? fB : fX));
        sBranch.m_fIndependence = Real(sLevel.m_pIndependence) * (i == 0 ? 1.0f : fI);
        sBranch.m_fChaos = Real(sLevel.m_pChaos) * fC;
    }
    const float fR = Real(m_pVfxLeafScalarRotation);
    const float fQ = Real(m_pVfxLeafScalarFrequency);
    const float fJ = Real(m_pVfxLeafScalarIndependence);
    for (int i = 0; i < 2; ++i)
    {
        SVfxLeafGroup& sGroup = m_asVfxLeafGroups[i];
        SConfigVfxLeaf& sLeaf = sConfig.m_asLeaves[i];
        FillCurveOnly(*this, sLeaf.m_afBend, sGroup.m_pBend, 1.5f * fR);
        FillCurveOnly(*this, sLeaf.m_afTurbulenceFrequency, sGroup.m_pTurbulenceFrequency, 10.0f * fQ);
        FillCurveOnly(*this, sLeaf.m_afTurbulenceAmount, sGroup.m_pTurbulence, 1.5f * fR);
        sLeaf.m_fTurbulenceIndependence = Real(sGroup.m_pTurbulenceIndependence) * fJ;
        FillCurveOnly(*this, sLeaf.m_afFlutterFrequency, sGroup.m_pFlutterFrequency, 10.0f * fQ);
        FillCurveOnly(*this, sLeaf.m_afFlutterAmount, sGroup.m_pFlutter, 1.5f * fR);
    }
    SVfxFrondGroup& sFrond = m_asVfxFrondGroups[0];
    FillCurveOnly(*this, sConfig.m_afFrondBend, sFrond.m_pBend, 1.0f);
    FillCurveOnly(*this, sConfig.m_afFrondTurbulenceFrequency, sFrond.m_pTurbulenceFrequency, 10.0f);
    FillCurveParameter(c_nVfxCurveSamples, sConfig.m_afFrondTurbulenceAmount, sFrond.m_pTurbulence, 1.0f, false, 1.0f,
                       false);
    sConfig.m_fFrondIndependence = Real(sFrond.m_pTurbulenceIndependence);
    sConfig.m_fFrondRipple = Real(sFrond.m_pTurbulenceFlexibility);
}

void CFan::FillLumberyardConfig(SConfigLumberyard& sTarget)
{
    SConfigLumberyard sConfig;
    SetCommonWindConfig(&sConfig.m_sCommon);
    GetLumberyardWindValues(sConfig.m_fDetailFrequency, sConfig.m_fBranchAmplitude, sConfig.m_fLeafAmplitude,
                            sConfig.m_fBend);
    sConfig.m_fGlobalHeight = GetTreeHeight();
    sTarget = sConfig;
}

ZizVec3 CFan::GetDirection()
{
    ZizMatrix4 cMatrix;
    GetTransform(cMatrix);
    const ZizVec3 vecAxis = cMatrix * ZizVec3(1.0f, 0.0f, 0.0f) - cMatrix * ZizVec3(0.0f, 0.0f, 0.0f);
    if (vecAxis.LengthSquared() == 0.0f)
        return ZizVec3(0.0f, 0.0f, 0.0f);
    return vecAxis.Normalized();
}

void CFan::StartDirectionChange(CWindStateMgr& cMgr)
{
    const ZizVec3 vecNew = GetDirection();
    const glm::vec3 vNew(vecNew.x, vecNew.y, vecNew.z);
    if (vNew == cMgr.m_vDirection)
        return;
    const float fResponse = cMgr.m_pActiveConfig->m_fDirectionResponse;
    cMgr.m_vDirectionTarget = vNew;
    cMgr.m_vDirectionStart = cMgr.m_vDirection;
    cMgr.m_fDirectionStartTime = cMgr.m_fLastTime;
    const glm::vec3 vMid = (cMgr.m_vDirection + vNew) * 0.5f;
    cMgr.m_vDirectionMid = glm::dot(vMid, vMid) == 0.0f ? glm::vec3(0.0f) : glm::normalize(vMid);
    cMgr.m_fDirectionEndTime = cMgr.m_fLastTime + 0.5f * fResponse +
                               (1.0f - (glm::dot(cMgr.m_vDirection, vNew) + 1.0f) * 0.5f) * 0.5f * fResponse;
}

void CFan::StartStrengthChange(CWindStateMgr& cMgr)
{
    const float fValue = Real(m_pMode->GetAsInt() == 3 ? m_pLumberyardWindStrength : m_pStrength);
    if (fValue == cMgr.m_fStrength)
        return;
    const float fResponse = cMgr.m_pActiveConfig->m_fStrengthResponse;
    cMgr.m_fStrengthStartTime = cMgr.m_fLastTime;
    cMgr.m_fStrengthStart = cMgr.m_fStrength;
    cMgr.m_fStrengthTarget = fValue;
    cMgr.m_fStrengthEndTime =
        cMgr.m_fLastTime + 0.5f * fResponse + std::fabs(fValue - cMgr.m_fStrength) * 0.5f * fResponse;
}

void CFan::SetWindParameters(CWindStateMgr& cMgr)
{
    if (cMgr.m_eMode == OFF)
        return;
    if (IsLegacyWindMode(cMgr.m_eMode))
    {
        FillLegacyConfig(cMgr.m_sConfigLegacy);
        cMgr.m_pActiveConfig = &cMgr.m_sConfigLegacy.m_sCommon;
    }
    else if (cMgr.m_eMode == SDK)
    {
        FillSdkConfig(cMgr.m_sConfigSdk);
        cMgr.m_pActiveConfig = &cMgr.m_sConfigSdk.m_sCommon;
    }
    else if (cMgr.m_eMode == VFX)
    {
        FillVfxConfig(cMgr.m_sConfigVfx);
        cMgr.m_pActiveConfig = &cMgr.m_sConfigVfx.m_sCommon;
    }
    else
    {
        FillLumberyardConfig(cMgr.m_sConfigLumberyard);
        cMgr.m_pActiveConfig = &cMgr.m_sConfigLumberyard.m_sCommon;
    }
    StartDirectionChange(cMgr);
    StartStrengthChange(cMgr);
    cMgr.Tick(cMgr.m_fLastTime, true);
}

bool CFan::TimelineSetup(CWindStateMgr& cMgr)
{
    const bool bWasOff = cMgr.m_eMode == OFF;
    cMgr.m_eMode = ModeFromSettings();
    if (cMgr.m_pActiveConfig != nullptr)
        cMgr.Tick(cMgr.m_fLastTime, true);
    SetWindParameters(cMgr);
    return bWasOff;
}
