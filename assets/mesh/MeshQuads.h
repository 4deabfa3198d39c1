#pragma once

#include "assets/SMeshInfo.h"

// Every mesh level of detail keeps its faces both as triangles and as quads (four indices, a
// triangle stored as (a, b, c, c)); these build one list from the other.
namespace MeshQuads
{
// Appends the triangles of every quad, cut along its q1-q3 diagonal, to vTriangles.
void SplitQuads(const std::vector<uint32_t>& vQuads, std::vector<uint32_t>& vTriangles);
// Fills a missing list; without bFillMissingOnly, lists that are both present are merged so that
// each describes every face.
void EnsureBothKindsOfIndices(SMeshInfo::SLod* pLod, bool bFillMissingOnly);
// Replaces the quad list by pairs of neighbouring triangles, best-shaped first, and the leftovers.
void QuadifyMesh(SMeshInfo::SLod* pLod);
// Copies each vertex's texture coordinates to its unwrap pair, and clears the mesh's unwrapped flag
// when a vertex lies inside another triangle's texture-space footprint.
void HandleUnwrappedUVs(SMeshInfo* pMesh, SMeshInfo::SLod* pLod);
} // namespace MeshQuads
