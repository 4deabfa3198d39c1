#pragma once

#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizVec3.h"

#include <map>
#include <vector>

class CNode;
class CSkinVertex;

// How a node kind lets its pieces take part in the collision pass.
enum ECollisionStyle
{
    COLLISION_EVERYTHING = 0,
    COLLISION_IGNORE_SIBLINGS = 1,
    COLLISION_KNOCK_OUT_OTHERS_ONLY = 2,
    COLLISION_NOTHING = 3
};

// One candidate piece of the collision pass: an index range of a skin, with the rules that decide
// what it meets and who loses.
struct SDrop
{
    ZizBox3 m_cExtents;
    unsigned m_uiStartIndex = 0;
    float m_fWeight = 1.0f;
    bool m_bCulled = false;
    bool m_bCulledAcross = false;
    float m_fTolerance = 0.0f;
    bool m_bIgnoreSiblings = false;
    CNode* m_pParent = nullptr;
    CNode* m_pNode = nullptr; // null for batched leaves, whose geometry lives in a shared batch skin
    unsigned m_uiNumIndices = 0;
    bool m_bFrond = false;
    bool m_bKnockOutOthersOnly = false;
    bool m_bTakeParent = false;
    float m_fSphereScale = 1.0f;
    bool m_bSphereTest = false;
    bool m_bIgnoreParent = false;
    CSkinVertex* m_pVertices = nullptr;
    unsigned* m_pIndices = nullptr;
    bool m_bQuads = false;
    float m_fShadeThreshold = 0.0f; // 0 disables; negative inverts the test

    bool IsCulled() const { return m_bCulled || m_bCulledAcross; }
};

// A run of branch surface that drops are tested against.
struct SSkinChunk
{
    unsigned m_uiStartIndex = 0;
    unsigned m_uiEndIndex = 0; // one past the last index
    ZizBox3 m_cExtents;
    CSkinVertex* m_pVertices = nullptr;
    unsigned* m_pIndices = nullptr;
    bool m_bQuads = false;
    CNode* m_pNode = nullptr;
};

// The drops that share one key meet in the cheap in-bucket pass.
struct SBucket
{
    ZizBox3 m_cExtents;
    std::vector<SDrop> m_vDrops;
    std::vector<SSkinChunk> m_vChunks;
    std::vector<SDrop> m_vShadeOnlyDrops;

    // uiExpected sizes the first reservation of the target list; 0 or more than 1024 reserve 1024.
    void AddDrop(const SDrop& sDrop, ECollisionStyle eStyle, unsigned long uiExpected);
    void AddSkinChunk(const SSkinChunk& sChunk);
};

using CCollisionBucketMap = std::map<ZizVec3, SBucket, ZizVec3Comparator>;

// Heaviest first; on equal weights the drop whose first vertex hangs higher comes first.
struct CDropSortFunctor
{
    bool operator()(const SDrop& a, const SDrop& b) const;
};

// Boxes that touch count as overlapping; an empty box overlaps nothing. Inline: the collision
// pass asks it for every pair of drops.
inline bool CollisionBoxesOverlap(const ZizBox3& a, const ZizBox3& b)
{
    if (!a.IsValid() || !b.IsValid())
        return false;
    return a.m_vecMin.x <= b.m_vecMax.x && b.m_vecMin.x <= a.m_vecMax.x && a.m_vecMin.y <= b.m_vecMax.y &&
           b.m_vecMin.y <= a.m_vecMax.y && a.m_vecMin.z <= b.m_vecMax.z && b.m_vecMin.z <= a.m_vecMax.z;
}
