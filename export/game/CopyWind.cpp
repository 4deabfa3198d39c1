#include "export/game/CopyWind.h"

#include <algorithm>
#include <cstring>

namespace
{
using Verdelune::c_nLegacyCurveSamples;
using Verdelune::c_nSdkCurveSamples;
using VerdeluneDataBuffer::GameEngine8::SWindConfig;

static_assert(c_nLegacyCurveSamples == SWindConfig::c_nCurve);

void CopyCurve(float (&afTarget)[SWindConfig::c_nCurve], const float (&afSource)[c_nLegacyCurveSamples],
               float fScale = 1.0f)
{
    for (int i = 0; i < SWindConfig::c_nCurve; ++i)
        afTarget[i] = afSource[i] * fScale;
}

SWindConfig::EQuality QualityOf(Verdelune::EWindMode eMode)
{
    switch (eMode)
    {
    case Verdelune::LEGACY_BEST:
        return SWindConfig::QUALITY_BEST;
    case Verdelune::LEGACY_BETTER:
        return SWindConfig::QUALITY_BETTER;
    case Verdelune::LEGACY_FAST:
        return SWindConfig::QUALITY_FAST;
    case Verdelune::LEGACY_FASTEST:
        return SWindConfig::QUALITY_FASTEST;
    case Verdelune::LEGACY_PALM:
        return SWindConfig::QUALITY_PALM;
    default:
        return SWindConfig::QUALITY_CUSTOM;
    }
}

void CopyBranch(SWindConfig::SBranchMotion& sTarget, const Verdelune::SConfigLegacyBranch& sSource, float s)
{
    CopyCurve(sTarget.m_afDistance, sSource.m_afDistance, s);
    CopyCurve(sTarget.m_afDirectionAdherence, sSource.m_afDirectionAdherence);
    CopyCurve(sTarget.m_afWhip, sSource.m_afWhip);
    sTarget.m_fTurbulence = sSource.m_fTurbulence;
    sTarget.m_fSwayBias = sSource.m_fTwitch;
    sTarget.m_fSwayFrequency = sSource.m_fTwitchFreqScale;
}

void CopyLeaf(SWindConfig::SLeafMotion& sTarget, const Verdelune::SConfigLegacyLeaf& sSource, float s)
{
    CopyCurve(sTarget.m_afRippleDistance, sSource.m_afRippleDistance, s);
    CopyCurve(sTarget.m_afTumbleFlip, sSource.m_afTumbleFlip);
    CopyCurve(sTarget.m_afTumbleTwist, sSource.m_afTumbleTwist);
    CopyCurve(sTarget.m_afTumbleDirectionAdherence, sSource.m_afTumbleDirectionAdherence);
    CopyCurve(sTarget.m_afTwitchThrow, sSource.m_afTwitchThrow);
    sTarget.m_fTwitchSharpness = sSource.m_fTwitchSharpness;
    sTarget.m_fLeewardScalar = sSource.m_fLeewardScalar;
}

// The factors that tell the two runtime wind tables apart.
struct SSdkScales
{
    float m_fSpeed;
    float m_fIndependence;
    float m_fShimmer;
};

// Exactly 20 values: the curve times the factor.
void CopySdkCurve(std::vector<float>& vTarget, const float (&afSource)[c_nSdkCurveSamples], float fScale)
{
    vTarget.assign(c_nSdkCurveSamples, 0.0f);
    for (int i = 0; i < c_nSdkCurveSamples; ++i)
        vTarget[i] = afSource[i] * fScale;
}

void CopySdkBranch(VerdeluneDataBuffer::Shared::CWindBranchWriter& cTarget, const Verdelune::SConfigSdkBranch& sSource,
                   float s, const SSdkScales& sScales)
{
    CopySdkCurve(cTarget.m_vBend, sSource.m_afBend, s);
    CopySdkCurve(cTarget.m_vOscillation, sSource.m_afOscillation, s);
    CopySdkCurve(cTarget.m_vSpeed, sSource.m_afSpeed, sScales.m_fSpeed);
    CopySdkCurve(cTarget.m_vTurbulence, sSource.m_afTurbulence, 1.0f);
    CopySdkCurve(cTarget.m_vFlexibility, sSource.m_afFlexibility, 1.0f);
    cTarget.m_fIndependence = sSource.m_fIndependence * sScales.m_fIndependence;
}

void CopyCommon(VerdeluneDataBuffer::Shared::CWindConfigCommonWriter& cTarget, const Verdelune::SConfigCommon& sSource)
{
    cTarget.m_fStrengthResponse = sSource.m_fStrengthResponse;
    cTarget.m_fDirectionResponse = sSource.m_fDirectionResponse;
    cTarget.m_fGustFrequency = sSource.m_fGustFrequency;
    cTarget.m_fGustStrengthMin = sSource.m_fGustStrengthMin;
    cTarget.m_fGustStrengthMax = sSource.m_fGustStrengthMax;
    cTarget.m_fGustDurationMin = sSource.m_fGustDurationMin;
    cTarget.m_fGustDurationMax = sSource.m_fGustDurationMax;
    cTarget.m_fGustRiseScalar = sSource.m_fGustRiseScalar;
    cTarget.m_fGustFallScalar = sSource.m_fGustFallScalar;
}

template <class TWriter>
void CopySdkWind(const Verdelune::SConfigSdk& sSource, TWriter& cTarget, float s, const SSdkScales& sScales)
{
    CopyCommon(cTarget.m_cCommon, sSource.m_sCommon);
    CopySdkBranch(cTarget.m_cShared, sSource.m_sShared, s, sScales);
    CopySdkBranch(cTarget.m_cBranch1, sSource.m_sBranch1, s, sScales);
    CopySdkBranch(cTarget.m_cBranch2, sSource.m_sBranch2, s, sScales);
    const Verdelune::SConfigSdkRipple& sRipple = sSource.m_sRipple;
    CopySdkCurve(cTarget.m_cRipple.m_vPlanar, sRipple.m_afPlanar, s);
    CopySdkCurve(cTarget.m_cRipple.m_vDirectional, sRipple.m_afDirectional, s);
    CopySdkCurve(cTarget.m_cRipple.m_vSpeed, sRipple.m_afSpeed, sScales.m_fSpeed);
    CopySdkCurve(cTarget.m_cRipple.m_vFlexibility, sRipple.m_afFlexibility, 1.0f);
    cTarget.m_cRipple.m_fShimmer = sRipple.m_fShimmer * sScales.m_fShimmer;
    cTarget.m_cRipple.m_fIndependence = sRipple.m_fIndependence * sScales.m_fIndependence;
    cTarget.m_fSharedStartHeight = sSource.m_fHeightStart;
    cTarget.m_fBranch1StretchLimit = sSource.m_fBranch1StretchLimit;
    cTarget.m_fBranch2StretchLimit = sSource.m_fBranch2StretchLimit;
    cTarget.m_bSharedEnabled = sSource.m_bSharedEnabled;
    cTarget.m_bBranch1Enabled = sSource.m_bBranch1Enabled;
    cTarget.m_bBranch2Enabled = sSource.m_bBranch2Enabled;
    cTarget.m_bRippleEnabled = sSource.m_bRippleEnabled;
    cTarget.m_bShimmerEnabled = sSource.m_bShimmerEnabled;
}
} // namespace

void CopyWind(Verdelune::CWindStateMgr& cWind, SWindConfig& sConfig, float s, const ZizMatrix3& M)
{
    const Verdelune::SConfigLegacy& L = cWind.m_sConfigLegacy;
    sConfig.m_eQuality = QualityOf(cWind.m_eMode);
    sConfig.m_fStrengthResponse = L.m_sCommon.m_fStrengthResponse;
    sConfig.m_fDirectionResponse = L.m_sCommon.m_fDirectionResponse;
    sConfig.m_fAnchorOffset = L.m_fAnchorOffset;
    sConfig.m_fAnchorDistanceScale = L.m_fAnchorDistanceScale;
    sConfig.m_fGustFrequency = L.m_sCommon.m_fGustFrequency;
    sConfig.m_fGustStrengthMin = L.m_sCommon.m_fGustStrengthMin;
    sConfig.m_fGustStrengthMax = L.m_sCommon.m_fGustStrengthMax;
    sConfig.m_fGustDurationMin = L.m_sCommon.m_fGustDurationMin;
    sConfig.m_fGustDurationMax = L.m_sCommon.m_fGustDurationMax;
    sConfig.m_fGustRiseScalar = L.m_sCommon.m_fGustRiseScalar;
    sConfig.m_fGustFallScalar = L.m_sCommon.m_fGustFallScalar;
    // The ten frequency curves lie back to back in both records, in oscillator order.
    float(*aafFrequencies[Verdelune::NUM_LEGACY_OSCILLATORS])[SWindConfig::c_nCurve] = {
        &sConfig.m_afGlobalFrequency,      &sConfig.m_afBranch1Frequency,     &sConfig.m_afBranch2Frequency,
        &sConfig.m_afLeaf1RippleFrequency, &sConfig.m_afLeaf1TumbleFrequency, &sConfig.m_afLeaf1TwitchFrequency,
        &sConfig.m_afLeaf2RippleFrequency, &sConfig.m_afLeaf2TumbleFrequency, &sConfig.m_afLeaf2TwitchFrequency,
        &sConfig.m_afFrondRippleFrequency};
    for (int i = 0; i < Verdelune::NUM_LEGACY_OSCILLATORS; ++i)
        CopyCurve(*aafFrequencies[i], L.m_aafOscillators[i]);
    sConfig.m_fTreeHeight = L.m_fGlobalHeight * s;
    sConfig.m_fGlobalHeightExponent = L.m_fGlobalHeightExponent;
    CopyCurve(sConfig.m_afGlobalDistance, L.m_afGlobalDistance, s);
    CopyCurve(sConfig.m_afGlobalDirectionAdherence, L.m_afGlobalDirectionAdherence);
    for (int i = 0; i < 2; ++i)
    {
        CopyBranch(sConfig.m_asBranch[i], L.m_asBranch[i], s);
        CopyLeaf(sConfig.m_asLeaf[i], L.m_asLeaf[i], s);
    }
    const glm::vec3& a = L.m_vFrondStyleBranchAnchor;
    sConfig.m_vecWindAnchor = M * ZizVec3(a.x, a.y, a.z);
    sConfig.m_fBranchLength = L.m_fMaxBranchLength * s;
    CopyCurve(sConfig.m_afFrondRippleDistance, L.m_afFrondRippleDistance, s);
    sConfig.m_fFrondRippleTile = L.m_fFrondRippleTile;
    sConfig.m_fFrondRippleLightingScalar = L.m_fFrondRippleLightingScalar;
    for (int i = 0; i < SWindConfig::c_nOptions; ++i)
        sConfig.m_abOptions[i] = L.m_abOptions[i] ? 1 : 0;
    // The record's last option byte has no meaning; the wind state's option of that index does.
    sConfig.m_abOptions[SWindConfig::c_nOptions - 1] = 0;
}

void CopyWind(Verdelune::CWindStateMgr& cWind, VerdeluneDataBuffer::GameEngine9::CWindConfigSDKWriter& cConfig, float s,
              const ZizMatrix3&)
{
    CopySdkWind(cWind.m_sConfigSdk, cConfig, s, SSdkScales{0.1f, 1.0f, 1.0f});
    cConfig.m_cCommon.m_fCurrentStrength = cWind.m_fStrength;
}

void CopyWind(Verdelune::CWindStateMgr& cWind, VerdeluneDataBuffer::VerdeluneSDK::CWindConfigSDKWriter& cConfig,
              float s)
{
    CopySdkWind(cWind.m_sConfigSdk, cConfig, s, SSdkScales{s, s, 1.0f / s});
}
