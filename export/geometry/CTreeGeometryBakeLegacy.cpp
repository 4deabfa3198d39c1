#include "export/geometry/CTreeGeometryBake.h"

#include "export/geometry/STreeGeometryBatch.h"
#include "scene/wind/WindMath.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

using namespace Verdelune;

namespace
{
constexpr float c_fTwoTo23 = 8388608.0f;

glm::vec3 ToGlm(const ZizVec3& v)
{
    return glm::vec3(v.x, v.y, v.z);
}

// The largest whole number not above a; floats from 2^23 on are whole already.
float Floor(float a)
{
    return std::fabs(a) < c_fTwoTo23 ? std::floor(a) : a;
}

// The fractional part of a with the sign of a, taken in double as the shader's packing expects.
double SignedFraction(double a)
{
    return std::fmod(a, 1.0);
}

glm::vec3 NormalizeOrKeep(const glm::vec3& v)
{
    const float fLength = glm::length(v);
    return fLength > 0.0f ? v / fLength : v;
}

// One branch level's values of a vertex, from the level's two packed floats.
SWindBranchVertexLegacy BranchVertex(float fPacked, float fDirection)
{
    SWindBranchVertexLegacy s;
    const float fWhole = Floor(fPacked);
    s.m_fWeight = fWhole / 1000.0f;
    s.m_fOscillationOffset = (fPacked - fWhole) * 100.0f;
    const double d = fDirection;
    const glm::vec3 v(static_cast<float>(2.0 * (SignedFraction(d * 0.01) - 0.5)),
                      static_cast<float>(2.0 * (SignedFraction(d) - 0.5)),
                      static_cast<float>(2.0 * (SignedFraction(d * 100.0) - 0.5)));
    s.m_vecDirection = NormalizeOrKeep(v);
    s.m_fTurbulenceOffset = fDirection;
    return s;
}

glm::vec3 GlobalOffset(const SWindStateLegacy& b, const TreeGeometryBake::SLegacyOptions& o, const glm::vec3& I,
                       const glm::vec3& P)
{
    if (!o.m_bGlobal)
        return glm::vec3(0.0f);
    const glm::vec4 t =
        WindUtil_TrigApproximate(glm::vec4(I.x + b.m_fGlobalPhase, 0.8f * b.m_fGlobalPhase + I.y, 0, 0));
    const float fHeight = b.m_fGlobalHeight;
    float g = (t.y * t.y + t.x) * b.m_fGlobalDistance + fHeight * b.m_fGlobalDirectionAdherence;
    g *= std::pow(std::min(1.0f, std::max(P.z - 0.25f * fHeight, 0.0f) / fHeight), b.m_fGlobalHeightExponent);
    glm::vec3 P1(P.x + b.m_vDirection.x * g, P.y + b.m_vDirection.y * g, P.z);
    if (o.m_bPreserveShape)
        P1 = NormalizeOrKeep(P1) * glm::length(P);
    return P1 - P;
}

glm::vec3 BranchLevelOffset(const SWindInputLegacy& sInput, const TreeGeometryBake::SLegacyOptions& o, int nLevel,
                            const SWindBranchVertexLegacy& sVertex)
{
    const SWindStateLegacy& b = sInput.m_sWindState;
    const SWindBranchStateLegacy& sState = b.m_asBranch[nLevel];
    const SWindBranchOptionsLegacy& sOptions = o.m_asBranch[nLevel];
    if (o.m_abSimple[nLevel])
    {
        glm::vec4 vecOscillators;
        const float s = WindOscillateBranchLegacy(sState, sVertex, sOptions, b.m_fStrength, vecOscillators);
        return NormalizeOrKeep(sVertex.m_vecDirection) * sVertex.m_fWeight * s * sState.m_fDistance;
    }
    if (o.m_abDirectional[nLevel])
        return WindDirectionalBranchLegacy(sInput, sState, sOptions, sVertex);
    if (o.m_abDirectionalFrond[nLevel])
        return WindDirectionalBranchFrondStyleLegacy(sInput, sState, sOptions, sVertex);
    return glm::vec3(0.0f);
}

glm::vec3 FrondRippleOffset(const SWindStateLegacy& b, const TreeGeometryBake::SLegacyOptions& o,
                            const SExportVertex& v)
{
    const float* W = v.m_afWindData;
    float fArgument;
    glm::vec3 vecDirection;
    if (o.m_bFrondRippleOneSided)
    {
        fArgument = b.m_fFrondRipplePhase * v.m_vecTexCoords.y * b.m_fFrondRippleTile +
                    (v.m_vecTexCoords.x < 0.5f ? 0.75f : 0.0f);
        vecDirection = ToGlm(v.m_vecNormal);
    }
    else if (o.m_bFrondRippleTwoSided)
    {
        fArgument = W[8] * b.m_fFrondRipplePhase * b.m_fFrondRippleTile;
        vecDirection = glm::vec3(W[4], W[5], W[6]);
    }
    else
        return glm::vec3(0.0f);
    return vecDirection * (WindUtil_TrigApproximate(glm::vec4(fArgument)).x * W[7] * b.m_fFrondRippleDistance);
}

bool IsLeaf(int eType)
{
    return eType >= EXPORT_GEOMETRY_LEAVES && eType <= EXPORT_GEOMETRY_MESHES;
}
} // namespace

namespace TreeGeometryBake
{
SLegacyOptions LegacyOptions(const CWindStateMgr& cState)
{
    const bool* b = cState.m_sConfigLegacy.m_abOptions;
    SLegacyOptions o;
    o.m_bGlobal = b[GLOBAL_WIND];
    o.m_bPreserveShape = b[GLOBAL_PRESERVE_SHAPE];
    // The six switches of level 2 follow level 1's in the same order.
    constexpr int c_nLevelStride = BRANCH_2_SIMPLE - BRANCH_1_SIMPLE;
    for (int i = 0; i < 2; ++i)
    {
        const int k = i * c_nLevelStride;
        o.m_abSimple[i] = b[BRANCH_1_SIMPLE + k];
        o.m_abDirectional[i] = b[BRANCH_1_DIRECTIONAL + k];
        o.m_abDirectionalFrond[i] = b[BRANCH_1_DIRECTIONAL_FROND + k];
        o.m_asBranch[i].m_bTurbulence = b[BRANCH_1_TURBULENCE + k];
        o.m_asBranch[i].m_bWhip = b[BRANCH_1_WHIP + k];
        o.m_asBranch[i].m_bOscComplex = b[BRANCH_1_OSC_COMPLEX + k];
    }
    constexpr int c_nGroupStride = LEAF_RIPPLE_VERTEX_NORMAL_2 - LEAF_RIPPLE_VERTEX_NORMAL_1;
    for (int g = 0; g < 2; ++g)
    {
        const int k = g * c_nGroupStride;
        o.m_asLeaf[g].m_bRippleVertexNormal = b[LEAF_RIPPLE_VERTEX_NORMAL_1 + k];
        o.m_asLeaf[g].m_bRippleComputed = b[LEAF_RIPPLE_COMPUTED_1 + k];
        o.m_asLeaf[g].m_bTumble = b[LEAF_TUMBLE_1 + k];
        o.m_asLeaf[g].m_bTwitch = b[LEAF_TWITCH_1 + k];
        o.m_asLeaf[g].m_bOcclusion = b[LEAF_OCCLUSION_1 + k];
    }
    o.m_bFrondRippleOneSided = b[FROND_RIPPLE_ONE_SIDED];
    o.m_bFrondRippleTwoSided = b[FROND_RIPPLE_TWO_SIDED];
    return o;
}

ZizVec3 WindLegacyVertex(const SWindStateLegacy& b, const SLegacyOptions& o, const SWindInstance& sInstance,
                         const SExportVertex& v)
{
    const float* W = v.m_afWindData;
    SWindInputLegacy sInput;
    sInput.m_vecPosition = ToGlm(v.GetPosition());
    sInput.m_vecNormal = ToGlm(v.m_vecNormal);
    sInput.m_vecTangent = ToGlm(v.m_vecTangent);
    sInput.m_vecAnchor = ToGlm(v.m_vecAnchor);
    sInput.m_fLeafScale = W[9];
    sInput.m_vecTumbleAxis = glm::vec3(W[10], W[11], W[12]);
    sInput.m_vecRippleDirection = glm::vec3(W[13], W[14], W[15]);
    sInput.m_sInstance = sInstance;
    sInput.m_sWindState = b;
    const glm::vec3 P = sInput.m_vecPosition;

    const glm::vec3 vecGlobal = GlobalOffset(b, o, sInstance.m_vecPosition, P);
    const glm::vec3 vecLevel1 = BranchLevelOffset(sInput, o, 0, BranchVertex(W[0], W[1]));
    // The frond-style swing of the second level starts where the first level left the vertex.
    sInput.m_vecPosition = P + vecLevel1;
    const glm::vec3 vecLevel2 = BranchLevelOffset(sInput, o, 1, BranchVertex(W[2], W[3]));
    sInput.m_vecPosition = P;

    glm::vec3 vecDetail(0.0f);
    if (v.m_eGeometryType == EXPORT_GEOMETRY_FRONDS)
        vecDetail = FrondRippleOffset(b, o, v);
    else if (IsLeaf(v.m_eGeometryType))
    {
        const int nGroup = v.m_bChunkFlag ? 1 : 0;
        glm::vec3 vecNormal, vecTangent;
        vecDetail =
            WindLeafLegacy(sInput, vecNormal, vecTangent, b.m_asLeaf[nGroup], o.m_asLeaf[nGroup], sInput.m_vecAnchor);
    }
    const glm::vec3 vecResult = P + vecGlobal + vecLevel1 + vecLevel2 + vecDetail;
    return ZizVec3(vecResult.x, vecResult.y, vecResult.z);
}
} // namespace TreeGeometryBake
