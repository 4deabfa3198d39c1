#pragma once

#include "scene/forces/CForceObject.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizVec3.h"

#include <vector>

class CBranchNode;

// The collision pass of a procedural spine: after each step's tentative next position is known,
// the node's forces and its obstructing meshes may deflect, stop, prune or remove the branch.
struct SBranchSpineCollision
{
    void Prepare(CBranchNode& cNode, const std::vector<char>& vEnabled, CForceObject* pObstruct, int nCount,
                 float fStep);
    // Runs the passes of step i; false when the node was removed and the walk must end.
    bool Pass(CBranchNode& cNode, int i, const ZizVec3& vecStepStart, const ZizVec3& p, ZizMatrix3& F, ZizVec3& q);
    // The keep action and escapee checks after the walk; false when the node was removed.
    bool KeepAfterWalk(CBranchNode& cNode);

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
    int m_nEvaluations = 0;
    int m_nStrongForces = 0;

private:
    int Obstruct(CBranchNode& cNode, int i, float t, const ZizVec3& vecStepStart, const ZizVec3& p, ZizVec3& d,
                 float r0, float r1, bool& bHit, bool& bTooBent);
    bool Apply(CBranchNode& cNode, int i, int nKind, bool bTooBent, bool& bStopped);
};
