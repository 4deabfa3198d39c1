#pragma once

#include "ziz/math/ZizVec3.h"

#include <vector>

class ZizXMLInterface;

// One bone of the model's skeleton. The root bone lives in the model; the others live in the
// nodes that built them and are linked as children of the bones above them.
class CBone
{
public:
    // Sets the count of all descendants and returns the size of the subtree (this bone included).
    int ComputeNumChildren();
    // Gives this bone the depth and its children the next one, recursively.
    void ComputeDepth(int nDepth);
    // Sets the mass of this bone with all its descendants and returns it.
    float ComputeMassWithChildren();
    // Writes a "Bone" element below the cursor and returns the cursor to where it was.
    bool Save(ZizXMLInterface* pXml) const;

    // The next identifier handed to a new bone; the root bone is 0.
    static unsigned int m_uiNextID;

    unsigned int m_uiID = 0;
    unsigned int m_uiParentID = 0;
    ZizVec3 m_vecStart = ZizVec3(0.0f, 0.0f, 0.0f);
    ZizVec3 m_vecEnd = ZizVec3(0.0f, 0.0f, 0.0f);
    float m_fRadius = 0.0f;
    float m_fMass = 0.0f;
    float m_fMassWithChildren = 0.0f;
    int m_nDepth = 0;
    int m_nNumChildren = 0;
    bool m_bBreakable = true;
    // Where along the owning node's spine the bone starts, to find the bone a child attaches to.
    float m_fStartPercent = 0.0f;
    // Valid only while the compute that linked them runs: the bones live in their nodes' vectors.
    std::vector<CBone*> m_vChildren; // not owned
    // The lasting form of the links, which copies handed out of a node carry instead of pointers.
    std::vector<unsigned int> m_vChildIDs;
};
