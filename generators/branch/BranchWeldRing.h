#pragma once

#include "data/MessageCatalogue.h"
#include "generators/branch/CBranchNode.h"

#include <cstdint>

// Helpers the weld kinds of a branch share (BranchWeldRing.cpp).

// The "Skin:Type" item of a branch that keeps only its spine.
constexpr int c_nSkinTypeSpineOnly = 3;
constexpr float c_fWeldPi = 3.14159265358979f;
constexpr float c_fWeldTwoPi = 2.0f * c_fWeldPi;
constexpr float c_fWeldDegToRad = c_fWeldPi / 180.0f;
// The parent's circumference is taken 18 % larger than its radius says, so the ring spreads in
// surface units rather than in chord units.
constexpr float c_fCircumferenceInflation = 1.18f;

// One weld ray into the node's weld parent: through the caster when given (its scene must be
// built), else the weld parent's own ray query with the given hints.
bool WeldRayHit(CBranchNode& cNode, CRayCast* pCaster, const ZizVec3& vecOrigin, const ZizVec3& vecDirection,
                CSkinVertex* pVertex, CSkinVertexExtra* pExtra, CNode::SWeldHints* pHints, ZizVec3& vecHit);
// The message of a weld whose ray found no parent surface, by the position p along the parent.
EMessage WeldFailureMessage(float p);
// The "Mesh weld failed" message.
EMessage MeshWeldFailureMessage();
// The ring vertex count of a weld: the master count, raised for two extension spots when asked,
// then rounded to the UV tiles when asked.
int WeldRingVertexCount(CBranchNode& cNode, bool bExtensionSpotRule, bool bTiling = true);
// The flare settings a weld ring reads; a flare with no height is off. The noise takes the seed.
void ReadWeldFlares(CBranchNode& cNode, CNoise& cNoise, float& fRadius, float& fAngle, float& fNoiseScale);
void EmptyWeldRings(SBranchWeldData& sWeld);
// Gives the three rings and the weld ring's companion records n entries each.
void ResizeWeldRings(SBranchWeldData& sWeld, int n);
// Makes the weld ring's U continuous across the parent's texture seam and moves the blend ring's
// U values into the weld ring's range.
void UnwrapWeldRingU(SBranchWeldData& sWeld);
// The weld ring loops start a team of their own only outside every parallel region.
bool WeldLoopInParallel(int64_t nWork);
