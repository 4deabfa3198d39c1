#pragma once

class CNode;

// One quad face a subdivision-capable node hands to the tree's cage. Each corner holds 23 floats:
// 0-2 position, 3-8 unused by the cage, 9-11 an offset added after relaxing, 12-14 an offset added
// before relaxing, 15 the relax weight, 16-22 face-varying values (u, v, four wind weights, extra).
struct SFace
{
    static constexpr int c_nCornerFloats = 23;

    CNode* m_pOwner = nullptr;
    int m_nSkinIndex = 0;
    bool m_bActive = true;
    // Whether a subdivision child may take this face out of its owner's contribution.
    bool m_bTakeable = true;
    float m_aafCorners[4][c_nCornerFloats] = {};
};
