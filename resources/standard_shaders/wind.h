// Wind for the tree geometry: the mode define lines choose one family, the geometry define
// chooses what moves as a leaf or a frond, and ApplyWind moves the vertex. The wind state of the
// frame is the block of wind floats at the end of the constants block (float 578 on), laid out as
// the wind state manager writes the block of its mode.

// Wind vector n: wind floats 4n to 4n+3, which straddle two registers.
#define WIND_VEC(n) vec4(CB[144 + (n)].zw, CB[145 + (n)].xy)

#ifdef VQ_WIND_SHADER_MODE_VFX
#if VQ_WIND_SHADER_MODE_VFX
#define WIND_VFX
#endif
#endif
#ifdef VQ_WIND_SHADER_MODE_SDK
#if VQ_WIND_SHADER_MODE_SDK
#define WIND_SDK
#endif
#endif
#ifdef VQ_WIND_SHADER_MODE_LUMBERYARD
#if VQ_WIND_SHADER_MODE_LUMBERYARD
#define WIND_LUMBERYARD
#endif
#endif
#if defined(VQ_WIND_SHADER_MODE_LEGACY_CUSTOM) && defined(VQ_WIND_SHADER_MODE_LEGACY_BEST) && defined(VQ_WIND_SHADER_MODE_LEGACY_BETTER) && defined(VQ_WIND_SHADER_MODE_LEGACY_FAST) && defined(VQ_WIND_SHADER_MODE_LEGACY_FASTEST) && defined(VQ_WIND_SHADER_MODE_LEGACY_PALM)
#if VQ_WIND_SHADER_MODE_LEGACY_CUSTOM || VQ_WIND_SHADER_MODE_LEGACY_BEST || VQ_WIND_SHADER_MODE_LEGACY_BETTER || VQ_WIND_SHADER_MODE_LEGACY_FAST || VQ_WIND_SHADER_MODE_LEGACY_FASTEST || VQ_WIND_SHADER_MODE_LEGACY_PALM
#define WIND_LEGACY
#endif
#endif

// What the geometry is to the wind; meshes, zones and the environment never move.
#if defined(TREE_GEOM_LEAF1) || defined(TREE_GEOM_LEAF2) || defined(TREE_GEOM_FACINGLEAF1) || defined(TREE_GEOM_FACINGLEAF2)
#define WIND_GEOMETRY_LEAF
#elif defined(TREE_GEOM_FROND)
#define WIND_GEOMETRY_FROND
#endif
#if defined(TREE_GEOM_LEAF2) || defined(TREE_GEOM_FACINGLEAF2)
#define WIND_LEAF_GROUP 1
#else
#define WIND_LEAF_GROUP 0
#endif
#if defined(TREE_GEOM_BRANCH) || defined(TREE_GEOM_FROND) || defined(WIND_GEOMETRY_LEAF)
#if defined(WIND_VFX) || defined(WIND_SDK) || defined(WIND_LUMBERYARD) || defined(WIND_LEGACY)
#define WIND_MOVES_GEOMETRY
#endif
#endif

#if defined(WIND_MOVES_GEOMETRY)
#include "wind_math.h"
#endif
#if defined(WIND_MOVES_GEOMETRY) && defined(WIND_VFX)
#include "wind_vfx.h"
#endif
#if defined(WIND_MOVES_GEOMETRY) && defined(WIND_LEGACY)
#include "wind_legacy.h"
#endif
#if defined(WIND_MOVES_GEOMETRY) && defined(WIND_SDK)
#include "wind_sdk.h"
#endif
#if defined(WIND_MOVES_GEOMETRY) && defined(WIND_LUMBERYARD)
#include "wind_lumberyard.h"
#endif

// Moves a vertex at rest (and turns its normal) by the wind of the frame. The vertex's wind
// values: its anchor, the twelve branch wind floats, the three wind extras (texture z and w,
// anchor w), its texture coordinates, its wind random (binormal w) and its colour.
void ApplyWind(inout vec3 vecPosition, inout vec3 vecNormal, vec3 vecAnchor, vec4 vecWindA, vec4 vecWindB,
               vec4 vecWindC, vec3 vecExtra, vec2 vecTexCoord, float fRandom, vec3 vecColor)
{
#if defined(WIND_MOVES_GEOMETRY) && defined(WIND_VFX)
    WindVfx(vecPosition, vecNormal, vecAnchor, vecWindA, vecWindB, vecWindC, vecExtra.xy, fRandom);
#elif defined(WIND_MOVES_GEOMETRY) && defined(WIND_LEGACY)
    WindLegacy(vecPosition, vecNormal, vecAnchor, vecWindA, vecTexCoord, vecExtra);
#elif defined(WIND_MOVES_GEOMETRY) && defined(WIND_SDK)
    WindSdk(vecPosition, vecWindA, vecWindB, vecWindC, vecExtra.x);
#elif defined(WIND_MOVES_GEOMETRY) && defined(WIND_LUMBERYARD)
    WindLumberyard(vecPosition, vecNormal, vecColor);
#endif
}
