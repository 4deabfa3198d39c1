#pragma once

#include "scene/forces/CForceObject.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizVec3.h"

#include <algorithm>
#include <vector>

class CBranchNode;
struct SBranchForceDebug;

// The collision pass of a procedural spine: after each step's tentative next position is known,
// the node's forces and its obstructing meshes may deflect, stop, prune or remove the branch.
struct SBranchSpineCollision
{
    // Fills the obstruction record and finds the obstructing force; false, with the node
    // destroyed, when a geometry force is not ready.
    bool FillObstruction(CBranchNode& cNode);
    // Releases the obstruction scene when one was built.
    void EndScene() { m_sRecord.EndSuperScene(); }
    void Prepare(CBranchNode& cNode, const std::vector<char>& vEnabled, CForceObject* pObstruct, int nCount,
                 float fStep);
    // Runs the passes of step i; false when the node was removed and the walk must end.
    bool Pass(CBranchNode& cNode, int i, const ZizVec3& vecStepStart, const ZizVec3& p, ZizMatrix3& F, ZizVec3& q);
    // The keep action and escapee checks after the walk; false when the node was removed.
    bool KeepAfterWalk(CBranchNode& cNode);
    // A bounce off a mesh wears off by its decay at every step.
    void DecayBounce()
    {
        if (m_sRecord.m_fBounce > 0.0f)
            m_sRecord.m_fBounce = std::max(0.0f, m_sRecord.m_fBounce - m_sRecord.m_fBounceDecay);
    }

    CForceObject::SObstruct m_sRecord;
    CForceObject* m_pObstruct = nullptr;
    std::vector<char> m_vEnabled;
    std::vector<char> m_vTouched;
    int m_nCount = 2;
    float m_fStep = 0.0f;
    int m_nFirstHit = -1;
    int m_nPruneIndex = -1;
    bool m_bPruned = false;
    bool m_bTouched = false;
    bool m_bInside = true;
    bool m_bCollisionRan = false;
    bool m_bObstructionRan = false;
    int m_nEvaluations = 0;
    int m_nStrongForces = 0;
    // Where the last obstruction pass touched a mesh.
    ZizVec3 m_vecHitPoint;
    const SBranchForceDebug* m_pDebug = nullptr;
    // A drawn spine's walk: both radii at the step, no look-ahead clamp, nip or escapee test, no
    // vertex flags or prune index, and a stop only records its fraction.
    bool m_bDrawn = false;

private:
    int Obstruct(CBranchNode& cNode, int i, float t, const ZizVec3& vecStepStart, const ZizVec3& p, ZizVec3& d,
                 float r0, float r1, bool& bHit, bool& bTooBent);
    bool Apply(CBranchNode& cNode, int i, int nKind, bool bTooBent, bool& bStopped);
    // The nip test of step 1: a welded branch whose way back to its unwelded start crosses the
    // force's geometry is removed; false then.
    bool SurvivesNip(CBranchNode& cNode, size_t k, const ZizVec3& p, float r1);
    void MarkRemoval(CBranchNode& cNode, const char* szLabel, const ZizVec3& vecArrow, int nLastStep) const;
};
