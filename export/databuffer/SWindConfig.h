#pragma once

#include "ziz/math/ZizVec3.h"

#include <cstddef>
#include <cstdint>

namespace VerdeluneDataBuffer::GameEngine8
{

// The legacy wind settings of the older runtime file, stored as one 1308-byte value. Curves are
// ten samples from calm to stormy; lengths are in export units.
struct SWindConfig
{
    enum EQuality : int32_t
    {
        QUALITY_CUSTOM = 0,
        QUALITY_FASTEST = 1,
        QUALITY_FAST = 2,
        QUALITY_BETTER = 3,
        QUALITY_BEST = 4,
        QUALITY_PALM = 5
    };
    static constexpr int c_nCurve = 10;
    static constexpr int c_nOptions = 28;

    struct SBranchMotion
    {
        float m_afDistance[c_nCurve];
        float m_afDirectionAdherence[c_nCurve];
        float m_afWhip[c_nCurve];
        float m_fTurbulence;
        float m_fSwayBias;
        float m_fSwayFrequency;
    };

    struct SLeafMotion
    {
        float m_afRippleDistance[c_nCurve];
        float m_afTumbleFlip[c_nCurve];
        float m_afTumbleTwist[c_nCurve];
        float m_afTumbleDirectionAdherence[c_nCurve];
        float m_afTwitchThrow[c_nCurve];
        float m_fTwitchSharpness;
        float m_fLeewardScalar;
    };

    EQuality m_eQuality;
    float m_fStrengthResponse;
    float m_fDirectionResponse;
    float m_fAnchorOffset;
    float m_fAnchorDistanceScale;
    float m_fGustFrequency;
    float m_fGustStrengthMin;
    float m_fGustStrengthMax;
    float m_fGustDurationMin;
    float m_fGustDurationMax;
    float m_fGustRiseScalar;
    float m_fGustFallScalar;
    float m_afGlobalFrequency[c_nCurve];
    float m_afBranch1Frequency[c_nCurve];
    float m_afBranch2Frequency[c_nCurve];
    float m_afLeaf1RippleFrequency[c_nCurve];
    float m_afLeaf1TumbleFrequency[c_nCurve];
    float m_afLeaf1TwitchFrequency[c_nCurve];
    float m_afLeaf2RippleFrequency[c_nCurve];
    float m_afLeaf2TumbleFrequency[c_nCurve];
    float m_afLeaf2TwitchFrequency[c_nCurve];
    float m_afFrondRippleFrequency[c_nCurve];
    float m_fTreeHeight;
    float m_fGlobalHeightExponent;
    float m_afGlobalDistance[c_nCurve];
    float m_afGlobalDirectionAdherence[c_nCurve];
    SBranchMotion m_asBranch[2];
    ZizVec3 m_vecWindAnchor;
    float m_fBranchLength;
    SLeafMotion m_asLeaf[2];
    float m_afFrondRippleDistance[c_nCurve];
    float m_fFrondRippleTile;
    float m_fFrondRippleLightingScalar;
    uint8_t m_abOptions[c_nOptions];
};

static_assert(sizeof(SWindConfig::SBranchMotion) == 132);
static_assert(sizeof(SWindConfig::SLeafMotion) == 208);
static_assert(sizeof(SWindConfig) == 1308);
static_assert(offsetof(SWindConfig, m_afGlobalFrequency) == 48);
static_assert(offsetof(SWindConfig, m_fTreeHeight) == 448);
static_assert(offsetof(SWindConfig, m_asBranch) == 536);
static_assert(offsetof(SWindConfig, m_vecWindAnchor) == 800);
static_assert(offsetof(SWindConfig, m_asLeaf) == 816);
static_assert(offsetof(SWindConfig, m_afFrondRippleDistance) == 1232);
static_assert(offsetof(SWindConfig, m_abOptions) == 1280);

} // namespace VerdeluneDataBuffer::GameEngine8
