#pragma once

#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <vector>

// One orthographic view of a visibility lookup: its camera, its depth range over the grown box
// and its matrices.
struct SLookupView
{
    float m_fNear = 0.0f;
    float m_fFar = 0.0f;
    ZizVec3 m_vecPosition;
    ZizVec3 m_vecDirection;
    ZizMatrix4 m_matView;
    ZizMatrix4 m_matProjection;
    ZizMatrix4 m_matViewProjection;
};

// The arithmetic of a visibility lookup, apart from the rendering: a cubic grid of N³ cells
// (arrival direction in xyz, openness in w) over the model box grown by one cell per side, fed
// by a depth atlas of 8 × 8 square tiles of a texels, one tile per view.
namespace VisibilityGrid
{
constexpr int c_nNumViews = 64;
constexpr int c_nTilesPerRow = 8;

// Grid resolution, atlas size, tile size and smoothing passes of a lookup type.
struct SSpec
{
    int m_nResolution;
    int m_nAtlasSize;
    int m_nTileSize;
    int m_nSmoothingPasses;
};
SSpec SpecFor(int eType);

// The grid box of extents for resolution N: false when it is invalid or degenerate.
bool GrowBox(const ZizBox3& cExtents, int nResolution, ZizVec3& vecMin, ZizVec3& vecSize);
void BuildViews(int eType, const ZizVec3& vecMin, const ZizVec3& vecSize, SLookupView* pViews);
// The linearised depth that atlas texels and grid points are compared by.
inline float LinearDepth(float z, float fNear, float fFar)
{
    return 2.0f * fNear / (fFar + fNear - (fFar - fNear) * z);
}
void ConvertDepths(std::vector<float>& vAtlas, const SSpec& sSpec, const SLookupView* pViews);
// Empty texels take the nearest depth of their 3 × 3 neighbourhood, across tile borders.
void Dilate(std::vector<float>& vAtlas, int nAtlasSize);
// The openness of a point seen in nVisible of the nCovered views that have geometry at it.
float Openness(int nVisible, int nCovered);
void FillGrid(std::vector<ZizVec4>& vGrid, const SSpec& sSpec, const ZizVec3& vecMin, const ZizVec3& vecSize,
              const std::vector<float>& vAtlas, const SLookupView* pViews);
void Smooth(std::vector<ZizVec4>& vGrid, int nResolution, int nPasses);
// The trilinear blend at a position: openness in w, arrival direction (normalised unless zero)
// in xyz.
ZizVec4 Sample(const std::vector<ZizVec4>& vGrid, int nResolution, const ZizVec3& vecMin, const ZizVec3& vecSize,
               const ZizVec3& vecPosition);
} // namespace VisibilityGrid
