#pragma once

#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <string>
#include <vector>

class CBranchNode;
class CSpineVertex;
class CTreeModel;

// The force-debug marks of one spine compute. They are on while the model's force debugging is
// on and the node, its generator or the model's helper node is the one being looked at; the
// debug step is the model's debug index when the node is the helper node, else -1.
struct SBranchForceDebug
{
    void Prepare(CBranchNode& cNode);
    bool IsStep(int i) const { return m_bOn && i == m_nStep; }

    // A force's pull at the debug step; it follows the spine to the step's final vertex.
    void AddForceMark(const std::string& strForce, float fStrength, const ZizVec3& vecArrow) const;
    void AddMark(const std::string& strLabel, const ZizVec3& vecPosition, const ZizVec3& vecArrow,
                 const ZizVec4& vecColor, const ZizVec4& vecLabelColor) const;
    // A removed branch: a mark at its start and its spine up to the step reached (-1 all of it).
    void AddRemoval(CBranchNode& cNode, const std::string& strLabel, const ZizVec3& vecArrow, int nLastStep) const;
    // Moves the marks that follow the spine to the debug step's vertex once the spine is final.
    void Reanchor(const std::vector<CSpineVertex>& vSpine) const;

    CTreeModel* m_pModel = nullptr;
    bool m_bOn = false;
    int m_nStep = -1;
};
