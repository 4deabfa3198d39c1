#pragma once

#include "scene/wind/WindStateBlocks.h"

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace Verdelune
{
// Geometry kinds of the VFX input, whole numbers held in a float.
constexpr float c_fVfxGeometryFrond = 3.0f;
constexpr float c_fVfxGeometryLeaf = 4.0f;
constexpr float c_fVfxGeometryFacingLeaf = 5.0f;
constexpr float c_fVfxGeometryStatic = 6.0f;

// One vertex call of the processor VFX wind. The bake keeps one per worker thread, copies the
// wind block in once per pass and rewrites the vertex fields per vertex.
struct SWindInputVfx
{
    glm::vec3 m_vecPosition = glm::vec3(0.0f);
    float m_fGeometryType = 0.0f;
    glm::vec3 m_vecAnchor = glm::vec3(0.0f);
    glm::vec3 m_vecNormal = glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 m_vecBinormal = glm::vec3(0.0f, 1.0f, 0.0f);
    glm::vec3 m_vecTangent = glm::vec3(1.0f, 0.0f, 0.0f);
    float m_afLevelAnchor[4] = {};
    float m_afLevelDirection[4] = {};
    float m_afLevelDistance[4] = {};
    // Frond: packed turbulence axis, signed ripple weight. Leaf: motion scale, packed normal.
    float m_afDetail[2] = {};
    float m_fLeafGroup = 0.0f;
    float m_fLeafRandom = 0.0f;
    glm::vec3 m_vecInstancePosition = glm::vec3(0.0f);
    bool m_bFastNoise = false;
    float m_fInstanceNoiseScale = 0.0f;
    SWindStateVfx m_sWindState = {};
};

// Moves one vertex and turns its frame as the VFX wind shader does.
void WindVfx(SWindInputVfx& sInput);

// One branch level's bend of the offset vecOffset about vecOrigin; concatenates the level's
// rotation into matFrame.
glm::vec3 WindBranchByLevelVfx(SWindInputVfx& sInput, SWindBranchStateVfx sState, glm::vec3 vecOffset,
                               glm::vec3 vecOrigin, glm::vec3 vecDirection, float fLength, float fDistance,
                               float fRandom, glm::mat3& matFrame);
} // namespace Verdelune
