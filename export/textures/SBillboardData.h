#pragma once

#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"

#include <vector>

// One view of the plant and the quad that shows it in the billboard level.
struct SBillboardData
{
    ZizVec3 m_vecCenter;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    bool m_bTopDown = false;
    // The view's picture in the billboard atlas, 0 to 1, v upward.
    ZizVec2 m_vecAtlasPos;
    ZizVec2 m_vecAtlasSize;
    // The outline in the picture's own space ((0, 0) lower left) and its triangles.
    std::vector<ZizVec2> m_vCutoutPoints;
    std::vector<int> m_vCutoutIndices;
    ZizVec3 m_vecViewDirection;
    ZizVec3 m_vecRight;
    ZizVec3 m_vecUp;
    float m_fCaptureDistance = 0.0f;
};

// The outline of a view from its opacity picture: a cells x cells grid where solid(c, r) tells
// whether the cell at column c and row r (row 0 at the bottom) is covered. Six points, three on
// each side, pulled in while the outline touches no solid cell, and four triangles; nothing when
// no cell is solid.
void ComputeBillboardCutout(const std::vector<unsigned char>& vSolid, int nCells, SBillboardData& sView);
