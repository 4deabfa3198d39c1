#pragma once

#include "scene/forces/CForceObject.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizVec3.h"

#include <vector>

class CBranchNode;
struct SBranchForceDebug;

// The force step of a procedural spine: the forces acting on the node turn its growth direction
// at every step, either once or averaged over jittered sample frames.
struct SBranchSpineForces
{
    // Records which of the node's force entries act, and reads the sample count n (n < 2: one sample).
    void Prepare(CBranchNode& cNode, int nSampleCount);
    bool Active() const { return m_nEnabled > 0; }
    // Turns F towards the summed force effect at step t with the spine at p; the start position,
    // initial frame, initial direction and anchor Z axis are the spine's own.
    // At the debug step each force's pull is marked (single-sample mode only).
    void Step(CBranchNode& cNode, float t, const ZizVec3& p, ZizMatrix3& F, bool bDebugStep);

    std::vector<char> m_vEnabled;
    int m_nEnabled = 0;
    int m_nSampleCount = 0;
    float m_fInfluence = 1.0f;
    ZizVec3 m_vecStart;
    ZizMatrix3 m_matInitial;
    ZizVec3 m_vecInitialDirection;
    ZizVec3 m_vecAnchorZ;
    // For the "Strong forces influencing the branch" report at the end of the spine.
    int m_nEvaluations = 0;
    int m_nStrongForces = 0;
    const SBranchForceDebug* m_pDebug = nullptr;
    // The obstruction record whose bounce weakens geometry forces; none when null.
    const CForceObject::SObstruct* m_pObstruct = nullptr;

private:
    ZizVec3 Sum(CBranchNode& cNode, float t, const ZizVec3& p, const ZizMatrix3& F, bool bCount, bool bMark);
};
