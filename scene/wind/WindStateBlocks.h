#pragma once

#include <glm/vec3.hpp>

#include <type_traits>

// The shader-state blocks of the four wind families. Their layout, a run of four-float vectors,
// is the contract with the tree shaders and the export bake: members are never reordered.
namespace Verdelune
{
struct SWindBranchStateLegacy
{
    float m_fPhase;
    float m_fDistance;
    float m_fTwitch;
    float m_fTwitchFreqScale;
    float m_fWhip;
    float m_fDirectionAdherence;
    float m_fTurbulence;
    float m_fSpare;
};

struct SWindLeafStateLegacy
{
    float m_fRipplePhase;
    float m_fRippleDistance;
    float m_fLeewardScalar;
    float m_fTumblePhase;
    float m_fTumbleFlip;
    float m_fTumbleTwist;
    float m_fTumbleDirectionAdherence;
    float m_fTwitchThrow;
    float m_fTwitchSharpness;
    float m_fTwitchPhase;
    float m_afSpare[2];
};

struct SWindStateLegacy
{
    glm::vec3 m_vDirection;
    float m_fStrength;
    glm::vec3 m_vAnchor;
    float m_fTime;
    float m_fGlobalPhase;
    float m_fGlobalDistance;
    float m_fGlobalHeight;
    float m_fGlobalHeightExponent;
    float m_fGlobalDirectionAdherence;
    float m_afSpare3[3];
    SWindBranchStateLegacy m_asBranch[2];
    SWindLeafStateLegacy m_asLeaf[2];
    float m_fFrondRipplePhase;
    float m_fFrondRippleDistance;
    float m_fFrondRippleTile;
    float m_fFrondRippleLightingScalar;
};

struct SWindBranchStateSdk
{
    glm::vec3 m_vOffset;
    float m_fIndependence;
    float m_fBend;
    float m_fOscillation;
    float m_fTurbulence;
    float m_fFlexibility;
};

struct SWindRippleStateSdk
{
    glm::vec3 m_vOffset;
    float m_fIndependence;
    float m_fPlanar;
    float m_fDirectional;
    float m_fFlexibility;
    float m_fShimmer;
};

struct SWindStateSdk
{
    glm::vec3 m_vDirection;
    float m_fStrength;
    glm::vec3 m_vTreeMin;
    float m_fHeightStart;
    glm::vec3 m_vTreeMax;
    float m_fBranch1StretchLimit;
    SWindBranchStateSdk m_sShared;
    SWindBranchStateSdk m_sBranch1;
    SWindBranchStateSdk m_sBranch2;
    SWindRippleStateSdk m_sRipple;
    // Vector 11 holds only this float; the rest pads it to a whole vector for the upload.
    float m_fBranch2StretchLimit;
    float m_afSpare11[3];
};

// For record 0 (shared motion) the independence slot holds the start and flexibility the twist.
struct SWindBranchStateVfx
{
    glm::vec3 m_vOffset;
    float m_fIndependence;
    float m_fBend;
    float m_fTurbulence;
    float m_fFlexibility;
    float m_fChaos;
};

struct SWindFrondStateVfx
{
    glm::vec3 m_vOffset;
    float m_fIndependence;
    float m_fBend;
    float m_fTurbulenceAmount;
    float m_fRipple;
    float m_fSpare;
};

struct SWindLeafStateVfx
{
    glm::vec3 m_vTurbulenceOffset;
    float m_fIndependence;
    glm::vec3 m_vFlutterOffset;
    float m_fBend;
    float m_fTurbulenceAmount;
    float m_fFlutterAmount;
    float m_afSpare[2];
};

struct SWindStateVfx
{
    glm::vec3 m_vDirection;
    float m_fStrength;
    float m_fInvGlobalHeight;
    float m_afUnused1[3];
    float m_afMaxBranchLength[4];
    SWindBranchStateVfx m_asBranches[5];
    SWindFrondStateVfx m_sFrond;
    SWindLeafStateVfx m_asLeaves[2];
};

struct SWindStateLumberyard
{
    glm::vec3 m_vDirection;
    float m_fBaseStrength;
    float m_fTime;
    float m_fBend;
    float m_fBranchAmplitude;
    float m_fLeafAmplitude;
    float m_fDetailFrequency;
    float m_fInvGlobalHeight;
    float m_afSpare[2];
};

static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vectors of the blocks are three packed floats");
static_assert(sizeof(SWindStateLegacy) == 15 * 4 * sizeof(float));
static_assert(sizeof(SWindStateSdk) == 12 * 4 * sizeof(float));
static_assert(sizeof(SWindStateVfx) == (3 * 4 + 5 * 8 + 8 + 2 * 12) * sizeof(float));
static_assert(sizeof(SWindStateLumberyard) == 3 * 4 * sizeof(float));
static_assert(std::is_trivially_copyable_v<SWindStateVfx> && std::is_standard_layout_v<SWindStateVfx>);
} // namespace Verdelune
