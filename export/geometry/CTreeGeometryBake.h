#pragma once

#include "scene/wind/CWindStateMgr.h"
#include "scene/wind/WindLegacy.h"
#include "scene/wind/WindVfx.h"
#include "ziz/math/ZizVec3.h"

struct SExportVertex;
struct SExportSpinePoint;

// Normal, binormal and tangent of one baked position.
struct SNBTs
{
    ZizVec3 m_vecNormal;
    ZizVec3 m_vecBinormal;
    ZizVec3 m_vecTangent;
};

// The processor forms of the wind shaders that the animation bake runs over export vertices. Each
// moves one vertex at rest to its position in the given wind block; all are reentrant and the bake
// calls them from parallel loops.
namespace TreeGeometryBake
{
// The legacy switches the per-vertex legacy wind reads, decoded once per pass from the state.
struct SLegacyOptions
{
    bool m_bGlobal = false;
    bool m_bPreserveShape = false;
    // Per branch level: simple, directional or frond-style motion, and the level's switches.
    bool m_abSimple[2] = {};
    bool m_abDirectional[2] = {};
    bool m_abDirectionalFrond[2] = {};
    Verdelune::SWindBranchOptionsLegacy m_asBranch[2];
    Verdelune::SWindLeafOptionsLegacy m_asLeaf[2];
    bool m_bFrondRippleOneSided = false;
    bool m_bFrondRippleTwoSided = false;
};

SLegacyOptions LegacyOptions(const Verdelune::CWindStateMgr& cState);

// The six legacy modes: global sway, two branch levels, frond ripple and leaf motion.
ZizVec3 WindLegacyVertex(const Verdelune::SWindStateLegacy& sBlock, const SLegacyOptions& sOptions,
                         const Verdelune::SWindInstance& sInstance, const SExportVertex& sVertex);
// The runtime-SDK mode: shimmer, second and first branch level, then global motion.
ZizVec3 WindSdkVertex(const Verdelune::SWindStateSdk& sBlock, const glm::vec3& vecInstance,
                      const SExportVertex& sVertex);
// The Lumberyard mode: detail bending and main bending in a space scaled by 0.3.
ZizVec3 WindLumberyardVertex(const Verdelune::SWindStateLumberyard& sBlock, const glm::vec3& vecInstance,
                             const SExportVertex& sVertex);
// Writes a vertex (or a spine point) into a VFX wind input whose state, instance and noise
// settings are already set; WindVfx then moves it.
void FillVfxInput(Verdelune::SWindInputVfx& sInput, const SExportVertex& sVertex);
void FillVfxInput(Verdelune::SWindInputVfx& sInput, const SExportSpinePoint& sPoint);
} // namespace TreeGeometryBake
