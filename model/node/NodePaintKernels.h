#pragma once

#include "model/node/NodePaintTypes.h"
#include "model/node/SNodePaintMap.h"
#include "ziz/math/ZizIVec2.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <cstdint>
#include <vector>

class CSkin;

// The texel work of painting on nodes, apart from the node that owns the maps. The nine maps of a
// node are passed as an array in their memory order.
enum EPaintMap : int
{
    PAINT_MAP_DISPLACEMENT = 0,
    PAINT_MAP_VERTICES = 1,
    PAINT_MAP_RED = 2,
    PAINT_MAP_GREEN = 3,
    PAINT_MAP_BLUE = 4,
    PAINT_MAP_RED_PAINT = 5,
    PAINT_MAP_GREEN_PAINT = 6,
    PAINT_MAP_BLUE_PAINT = 7,
    PAINT_MAP_ALPHA = 8,
    PAINT_MAP_COUNT = 9
};

using SNodePaintMaps = SNodePaintMap* [PAINT_MAP_COUNT];

// The brush of one dab.
struct SPaintDab
{
    float m_fFalloff = 0.0f;     // tiled: fraction of the radius over which the weight falls to 0
    float m_fOuterRadius = 0.0f; // unwrapped: world radius of the brush
    float m_fInnerRadius = 0.0f; // unwrapped: full weight inside this radius
    float m_fStrength = 0.0f;    // magnitude scales the dab; zero or negative subtracts
    float m_fSetValue = 0.0f;    // target value of set on displacement and feature maps
    ZizVec3 m_vecColor;          // the set colour of vertex-colour painting
    int m_nChannels = PAINT_CHANNEL_RED | PAINT_CHANNEL_GREEN | PAINT_CHANNEL_BLUE;
    EPaintTarget m_eTarget = PAINT_TARGET_DISPLACEMENT;
    EPaintOps m_eOp = PAINT_OP_ADD;
};

// Bresenham line with both end points; appends only texels inside 0..nSize-1.
void drawLine(ZizIVec2 a, ZizIVec2 b, std::vector<ZizIVec2>& vTexels, int nSize);
// Appends the texels covered by a texture-space triangle, its corners pushed out by three quarters
// of a texel; never clears the list and never appends a texel outside the map.
void rasterizeTriangle(std::vector<ZizIVec2>& vTexels, ZizVec2 a, ZizVec2 b, ZizVec2 c, int nSize);

// Allocates the maps a target paints (stroke buffers where the target uses them).
void AllocatePaintTarget(SNodePaintMap* const* apMaps, EPaintTarget eTarget);

// One dab on a map that covers the node's texture square directly: an ellipse of fRadius (in
// texture units along u) around uv, ry = rx / aspect, optionally wrapping across the edges.
void PaintTiledTexels(SNodePaintMap* const* apMaps, const ZizVec2& vecUV, float fAspect, float fRadius, bool bWrapU,
                      bool bWrapV, const SPaintDab& sDab);

// One dab on unwrapped geometry: every listed triangle (entries are the position of its first
// index) is rasterised into texel space and each texel weighted by the world distance of its
// surface point from the hit. Runs its passes in parallel; the result does not depend on the
// number of threads.
void PaintUnwrappedTexels(SNodePaintMap* const* apMaps, const CSkin& cSkin, const std::vector<uint32_t>& vTriangles,
                          const ZizVec3& vecHit, const SPaintDab& sDab);

// Applies the vertex-colour maps at (u, v) to a colour; the fourth component is left alone.
void PaintVertexColorFromMaps(const SNodePaintMap* const* apMaps, ZizVec4& vecColor, float u, float v);
