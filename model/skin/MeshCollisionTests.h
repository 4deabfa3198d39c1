#pragma once

#include "model/skin/CSkinVertex.h"

// The second point a skin vertex carries for collision: where its leaf hangs from. Leaf kinds
// keep it in the anchor words and move it with the leaf.
inline const ZizVec3& CollisionPivot(const CSkinVertex& v)
{
    return v.m_vecAnchor;
}

// Whether an edge of either index range pierces a triangle of the other. Crossings within
// fTolerance of the edge's pivot are where a leaf meets its support and do not count. A branch
// range has no pivots of its own, so its edges use the pivot of the leaf triangle they meet.
bool MeshTrianglesIntersect(float fTolerance, CSkinVertex* pVertsA, unsigned* pIndicesA, unsigned uiStartA,
                            unsigned uiCountA, CSkinVertex* pVertsB, unsigned* pIndicesB, unsigned uiStartB,
                            unsigned uiCountB, bool bBIsBranch, bool bAFrond, bool bBFrond, bool bAQuads, bool bBQuads);

// Whether the bounding spheres of the two ranges, scaled by fScale, overlap.
bool MeshSpheresIntersect(float fScale, CSkinVertex* pVertsA, unsigned* pIndicesA, unsigned uiStartA, unsigned uiCountA,
                          CSkinVertex* pVertsB, unsigned* pIndicesB, unsigned uiStartB, unsigned uiCountB);

// The Moller-Trumbore crossing of the edge from vecP0 along the unit vecDir over fLength with the
// triangle; true with vecHit set when it lies on the edge, its far end excluded.
bool EdgeCrossesTriangle(const ZizVec3& vecP0, const ZizVec3& vecDir, float fLength, const ZizVec3& v0,
                         const ZizVec3& v1, const ZizVec3& v2, ZizVec3& vecHit);
