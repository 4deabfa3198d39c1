#pragma once

#include <glm/vec3.hpp>

namespace Verdelune
{
// Curves of the configuration are sampled at evenly spaced wind strengths from calm (0) to
// stormy (1); the sample count differs per family.
constexpr int c_nLegacyCurveSamples = 10;
constexpr int c_nSdkCurveSamples = 20;
constexpr int c_nVfxCurveSamples = 100;

// The common part that opens every family's configuration, so gusting can read any family.
struct SConfigCommon
{
    float m_fStrengthResponse = 5.0f;
    float m_fDirectionResponse = 2.5f;
    float m_fGustFrequency = 0.0f;
    float m_fGustStrengthMin = 0.5f;
    float m_fGustStrengthMax = 1.0f;
    float m_fGustDurationMin = 1.0f;
    float m_fGustDurationMax = 4.0f;
    float m_fGustRiseScalar = 1.0f;
    float m_fGustFallScalar = 1.0f;
};

// The legacy options in storage order; their names are the suffixes of the legacy shader defines.
enum ELegacyWindOption : int
{
    GLOBAL_WIND,
    GLOBAL_PRESERVE_SHAPE,
    BRANCH_1_SIMPLE,
    BRANCH_1_DIRECTIONAL,
    BRANCH_1_DIRECTIONAL_FROND,
    BRANCH_1_TURBULENCE,
    BRANCH_1_WHIP,
    BRANCH_1_OSC_COMPLEX,
    BRANCH_2_SIMPLE,
    BRANCH_2_DIRECTIONAL,
    BRANCH_2_DIRECTIONAL_FROND,
    BRANCH_2_TURBULENCE,
    BRANCH_2_WHIP,
    BRANCH_2_OSC_COMPLEX,
    LEAF_RIPPLE_VERTEX_NORMAL_1,
    LEAF_RIPPLE_COMPUTED_1,
    LEAF_TUMBLE_1,
    LEAF_TWITCH_1,
    LEAF_OCCLUSION_1,
    LEAF_RIPPLE_VERTEX_NORMAL_2,
    LEAF_RIPPLE_COMPUTED_2,
    LEAF_TUMBLE_2,
    LEAF_TWITCH_2,
    LEAF_OCCLUSION_2,
    FROND_RIPPLE_ONE_SIDED,
    FROND_RIPPLE_TWO_SIDED,
    FROND_RIPPLE_ADJUST_LIGHTING,
    ROLLING,
    VFX_OPTION,
    NUM_LEGACY_WIND_OPTIONS
};

// The option's define suffix ("BRANCH_1_WHIP"), empty for an index out of range.
const char* LegacyWindOptionName(int nOption);

// The ten legacy oscillators, in the order of their frequency curves and phases.
enum ELegacyOscillator : int
{
    OSC_GLOBAL,
    OSC_BRANCH_1,
    OSC_BRANCH_2,
    OSC_LEAF_1_RIPPLE,
    OSC_LEAF_1_TUMBLE,
    OSC_LEAF_1_TWITCH,
    OSC_LEAF_2_RIPPLE,
    OSC_LEAF_2_TUMBLE,
    OSC_LEAF_2_TWITCH,
    OSC_FROND_RIPPLE,
    NUM_LEGACY_OSCILLATORS
};

struct SConfigLegacyBranch
{
    float m_afDistance[c_nLegacyCurveSamples] = {};
    float m_afDirectionAdherence[c_nLegacyCurveSamples] = {};
    float m_afWhip[c_nLegacyCurveSamples] = {};
    float m_fTurbulence = 0.3f;
    float m_fTwitch = 0.75f;
    float m_fTwitchFreqScale = 0.3f;
};

struct SConfigLegacyLeaf
{
    float m_afRippleDistance[c_nLegacyCurveSamples] = {};
    float m_afTumbleFlip[c_nLegacyCurveSamples] = {};
    float m_afTumbleTwist[c_nLegacyCurveSamples] = {};
    float m_afTumbleDirectionAdherence[c_nLegacyCurveSamples] = {};
    float m_afTwitchThrow[c_nLegacyCurveSamples] = {};
    float m_fTwitchSharpness = 20.0f;
    float m_fLeewardScalar = 1.0f;
};

struct SConfigLegacy
{
    SConfigCommon m_sCommon;
    float m_fAnchorOffset = 0.0f;
    float m_fAnchorDistanceScale = 1.0f;
    float m_aafOscillators[NUM_LEGACY_OSCILLATORS][c_nLegacyCurveSamples] = {};
    float m_fGlobalHeight = 50.0f;
    float m_fGlobalHeightExponent = 2.0f;
    float m_afGlobalDistance[c_nLegacyCurveSamples] = {};
    float m_afGlobalDirectionAdherence[c_nLegacyCurveSamples] = {};
    SConfigLegacyBranch m_asBranch[2];
    glm::vec3 m_vFrondStyleBranchAnchor = glm::vec3(0.0f);
    float m_fMaxBranchLength = 1.0f;
    SConfigLegacyLeaf m_asLeaf[2];
    float m_afFrondRippleDistance[c_nLegacyCurveSamples] = {};
    float m_fFrondRippleTile = 10.0f;
    float m_fFrondRippleLightingScalar = 1.0f;
    bool m_abOptions[NUM_LEGACY_WIND_OPTIONS] = {};
};

struct SConfigSdkBranch
{
    float m_afBend[c_nSdkCurveSamples] = {};
    float m_afOscillation[c_nSdkCurveSamples] = {};
    float m_afSpeed[c_nSdkCurveSamples] = {};
    float m_afTurbulence[c_nSdkCurveSamples] = {};
    float m_afFlexibility[c_nSdkCurveSamples] = {};
    float m_fIndependence = 1.0f;
};

struct SConfigSdkRipple
{
    float m_afPlanar[c_nSdkCurveSamples] = {};
    float m_afDirectional[c_nSdkCurveSamples] = {};
    float m_afSpeed[c_nSdkCurveSamples] = {};
    float m_afFlexibility[c_nSdkCurveSamples] = {};
    float m_fIndependence = 1.0f;
    float m_fShimmer = 0.0f;
};

struct SConfigSdk
{
    SConfigCommon m_sCommon;
    // Written by the model's wind-anchor computation; zero until then so a copy reads defined values.
    glm::vec3 m_vTreeMin = glm::vec3(0.0f);
    glm::vec3 m_vTreeMax = glm::vec3(0.0f);
    float m_fBranch1StretchLimit = 1.0f;
    float m_fBranch2StretchLimit = 1.0f;
    SConfigSdkBranch m_sShared;
    SConfigSdkBranch m_sBranch1;
    SConfigSdkBranch m_sBranch2;
    SConfigSdkRipple m_sRipple;
    float m_fHeightStart = 0.0f;
    bool m_bSharedEnabled = true;
    bool m_bBranch1Enabled = true;
    bool m_bBranch2Enabled = true;
    bool m_bRippleEnabled = true;
    bool m_bShimmerEnabled = true;
};

// Record 0 of the branches is the shared motion: its flexibility is the twist and its
// independence the start height fraction.
struct SConfigVfxBranch
{
    float m_afFrequency[c_nVfxCurveSamples] = {};
    float m_afBend[c_nVfxCurveSamples] = {};
    float m_afTurbulence[c_nVfxCurveSamples] = {};
    float m_afFlexibility[c_nVfxCurveSamples] = {};
    float m_fIndependence = 1.0f;
    float m_fChaos = 1.0f;
};

struct SConfigVfxLeaf
{
    float m_afBend[c_nVfxCurveSamples] = {};
    float m_afTurbulenceFrequency[c_nVfxCurveSamples] = {};
    float m_afTurbulenceAmount[c_nVfxCurveSamples] = {};
    float m_fTurbulenceIndependence = 1.0f;
    float m_afFlutterFrequency[c_nVfxCurveSamples] = {};
    float m_afFlutterAmount[c_nVfxCurveSamples] = {};
};

struct SConfigVfx
{
    SConfigCommon m_sCommon;
    float m_fGlobalHeight = 50.0f;
    float m_afMaxBranchLength[4] = {};
    SConfigVfxBranch m_asBranches[5];
    SConfigVfxLeaf m_asLeaves[2];
    float m_afFrondBend[c_nVfxCurveSamples] = {};
    float m_afFrondTurbulenceFrequency[c_nVfxCurveSamples] = {};
    float m_afFrondTurbulenceAmount[c_nVfxCurveSamples] = {};
    float m_fFrondIndependence = 1.0f;
    float m_fFrondRipple = 1.0f;
};

struct SConfigLumberyard
{
    SConfigCommon m_sCommon;
    float m_fBend = 5.0f;
    float m_fBranchAmplitude = -0.1f;
    float m_fLeafAmplitude = 0.1f;
    float m_fDetailFrequency = 5.0f;
    float m_fGlobalHeight = 50.0f;
};
} // namespace Verdelune
