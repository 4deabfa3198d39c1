#pragma once

#include "model/skin/CSkin.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// Small meshes the model tests build skins from.
CSkinVertex MakeVertex(const ZizVec3& vecPosition, const ZizVec2& vecUv = ZizVec2(0, 0));
// A skin from positions (texture coordinates zero unless given) and triangle indices.
void FillSkin(CSkin& cSkin, const std::vector<ZizVec3>& vPositions, const std::vector<uint32_t>& vIndices,
              const std::vector<ZizVec2>& vUvs = {});
// A closed, outward-facing sphere made by subdividing an octahedron; shared vertices only.
void MakeClosedSphere(CSkin& cSkin, int nSubdivisions, float fJitter = 0.0f, uint32_t uiSeed = 1);
// Unconnected random triangles inside a box of the given half size.
void MakeRandomTriangles(CSkin& cSkin, int nTriangles, float fHalfSize, uint32_t uiSeed);
// A flat grid in the z = 0 plane facing +z, with texture coordinates spanning [0, uvScale].
void MakeGrid(CSkin& cSkin, int nCells, float fSize, float fUvScale);
// Undirected edge (lower index first) -> number of triangles using it.
std::map<std::pair<uint32_t, uint32_t>, int> EdgeUses(const CSkin& cSkin);
