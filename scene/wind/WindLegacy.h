#pragma once

#include "scene/wind/WindStateBlocks.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Verdelune
{
// The tree instance the bake animates; only its position moves the wind, the rest is carried.
struct SWindInstance
{
    glm::vec3 m_vecPosition = glm::vec3(0.0f);
    float m_afCarried[9] = {};
    // The eleventh float: the share of the turned leaf frame when frame blending is on.
    float FrameBlend() const { return m_afCarried[7]; }
};

struct SWindBranchOptionsLegacy
{
    bool m_bTurbulence = false;
    bool m_bWhip = false;
    bool m_bOscComplex = false;
};

// One vertex's values on one branch level, decoded by the bake from its branch wind data.
struct SWindBranchVertexLegacy
{
    float m_fWeight = 0.0f;
    glm::vec3 m_vecDirection = glm::vec3(0.0f);
    float m_fOscillationOffset = 0.0f;
    float m_fTurbulenceOffset = 0.0f;
};

struct SWindLeafOptionsLegacy
{
    bool m_bRippleVertexNormal = false;
    bool m_bRippleComputed = false;
    bool m_bTumble = false;
    bool m_bTwitch = false;
    bool m_bOcclusion = false;
};

// One vertex call of the processor legacy wind; one record per worker thread.
struct SWindInputLegacy
{
    glm::vec3 m_vecPosition = glm::vec3(0.0f);
    glm::vec3 m_vecNormal = glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 m_vecTangent = glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 m_vecAnchor = glm::vec3(0.0f);
    float m_fLeafScale = 1.0f;
    glm::vec3 m_vecTumbleAxis = glm::vec3(0.0f);
    glm::vec3 m_vecRippleDirection = glm::vec3(0.0f);
    SWindInstance m_sInstance;
    bool m_bFrameBlend = false;
    SWindStateLegacy m_sWindState = {};
};

// The level's oscillation value; the four oscillator values go to vecOscillators. The caller
// moves the vertex by normalize(direction) * weight * distance * value.
float WindOscillateBranchLegacy(SWindBranchStateLegacy sState, SWindBranchVertexLegacy sVertex,
                                SWindBranchOptionsLegacy sOptions, float fStrength, glm::vec4& vecOscillators);
// Offset of a vertex that swings and leans with the wind.
glm::vec3 WindDirectionalBranchLegacy(const SWindInputLegacy& sInput, SWindBranchStateLegacy sState,
                                      SWindBranchOptionsLegacy sOptions, SWindBranchVertexLegacy sVertex);
// Offset of a vertex that swings and is pulled towards the wind anchor.
glm::vec3 WindDirectionalBranchFrondStyleLegacy(const SWindInputLegacy& sInput, SWindBranchStateLegacy sState,
                                                SWindBranchOptionsLegacy sOptions, SWindBranchVertexLegacy sVertex);
// Offset of a leaf vertex that ripples, tumbles and twitches about vecPivot; turns the frame.
glm::vec3 WindLeafLegacy(const SWindInputLegacy& sInput, glm::vec3& vecNormal, glm::vec3& vecTangent,
                         SWindLeafStateLegacy sState, SWindLeafOptionsLegacy sOptions, glm::vec3 vecPivot);
} // namespace Verdelune
