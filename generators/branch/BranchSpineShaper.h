#pragma once

#include "scene/CQuickNoise.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizVec3.h"

#include <vector>

class CBranchNode;
class CSpineVertex;
struct SBranchSpineForces;
struct SBranchSpineCollision;

// The length-compensation factor: 1 for a branch no longer than b = 2 r c, falling linearly to 0
// at 6 b, and 0 when b is not positive.
float BranchLengthCompensation(float fLength, float fRadius, float fCompensation);

// The per-step shaping of a procedural spine: the values prepared once before the walk, and the
// turtle walk that turns the frame step by step (twist, spread, path, early noise, ancestor pull,
// zigzag, parent curls, gravity).
struct SBranchSpineShaper
{
    // Reads the shaping properties of the node for a spine of length L and N vertices.
    void Prepare(CBranchNode& cNode, float fLength, int nCount);
    // Fills vSpine (already sized to N) with positions and frames from the start p and frame F;
    // false when a geometry force removed the node during the walk.
    bool Walk(CBranchNode& cNode, ZizVec3 p, ZizMatrix3 F, std::vector<CSpineVertex>& vSpine);

    // One shaping operation each; t is the fraction of the step along the spine.
    void Twist(ZizMatrix3& F, int i) const;
    void Spread(CBranchNode& cNode, ZizMatrix3& F, float t) const;
    void Path(CBranchNode& cNode, ZizMatrix3& F, int i) const;
    void EarlyNoise(CBranchNode& cNode, ZizMatrix3& F, float t);
    bool AncestorPull(CBranchNode& cNode, ZizMatrix3& F, float t) const;
    bool Zigzag(CBranchNode& cNode, ZizMatrix3& F, float t);
    bool ParentCurls(CBranchNode& cNode, ZizMatrix3& F, float t) const;
    bool Gravity(CBranchNode& cNode, ZizMatrix3& F, float t) const;

    // The forces that turn the direction before each vertex takes its frame; none when null.
    SBranchSpineForces* m_pForces = nullptr;
    // The collision pass after each step's next position is known; none when null.
    SBranchSpineCollision* m_pCollision = nullptr;

    int m_nCount = 2;
    float m_fLength = 0.0f;
    float m_fStep = 0.0f;
    float m_fInfluence = 1.0f;
    bool m_bExtension = false;
    bool m_bGroundPruning = false;
    bool m_bGroundReported = false;

    ZizVec3 m_vecAnchorZ = ZizVec3::kUnitZ;
    ZizVec3 m_vecAnchorX = ZizVec3::kUnitX;
    ZizVec3 m_vecAnchorY = ZizVec3::kUnitY;

    CQuickNoise m_cYawNoise;
    CQuickNoise m_cPitchNoise;
    float m_fNoiseGain = 0.0f;
    float m_fTurbulence = 0.0f;
    float m_fThreshold = 0.0f;
    float m_fYaw = 0.0f;

    float m_fPathAmount = 0.0f;
    float m_fPathLength = 0.0f;
    float m_fPathOffset = 0.0f;
    float m_fPathTwist = 0.0f;

    float m_fTwistRate = 0.0f;
    float m_fAncestorLength = 0.0f;
    float m_fAncestorPull = 0.0f;
    float m_fCurlUp = 0.0f;
    float m_fCurlRight = 0.0f;
    float m_fCurlOut = 0.0f;
    float m_fZigzagSpacing = 0.0f;
    float m_fZigzagAngle = 0.0f;
    float m_fNextZigzag = -1.0f;
    int m_nZigzagCount = 0;
    float m_fGravity = 0.0f;
    float m_fSpread = 0.0f;
    ZizVec3 m_vecSpreadAxis = ZizVec3::kUnitX;
};
