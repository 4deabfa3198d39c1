#include "export/geometry/CTreeGeometryBake.h"

#include "export/geometry/STreeGeometryBatch.h"
#include "scene/wind/WindMath.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

using namespace Verdelune;

namespace
{
constexpr float c_fTwoPi = 6.2831855f;

glm::vec3 ToGlm(const ZizVec3& v)
{
    return glm::vec3(v.x, v.y, v.z);
}

ZizVec3 FromGlm(const glm::vec3& v)
{
    return ZizVec3(v.x, v.y, v.z);
}

float Noise(float x, float y)
{
    return QNoise(glm::vec2(x, y));
}

float Fract(float x)
{
    return x - std::floor(x);
}

// One branch level of the runtime-SDK wind: the vertex swings about its base on the level,
// w·c behind it, with noise read at the level's own coordinates (fNoiseX, fNoiseY). fLevel is
// the vertex's position along the level.
glm::vec3 SdkBranchLevel(const SWindStateSdk& s, const SWindBranchStateSdk& b, const glm::vec3& P, float w,
                         const glm::vec3& c, float fNoiseX, float fNoiseY, float fLevel, const glm::vec3& I)
{
    const glm::vec3& d = s.m_vDirection;
    const glm::vec3 vecBase = P - w * c;
    const float k = glm::dot(c, d) * glm::dot(c, d);
    const glm::vec3 e = glm::normalize(glm::vec3(d.x, d.y, d.z + k));
    const float nx = fNoiseX * b.m_fIndependence + I.x + b.m_vOffset.x + e.x * fLevel * b.m_fFlexibility;
    const float ny = fNoiseY * b.m_fIndependence + I.y + b.m_vOffset.y + e.y * fLevel * b.m_fFlexibility;
    const float r = Noise(20.0f * nx, 20.0f * ny) - 0.5f;
    const float q = Noise(10.0f * ny, 10.0f * nx);
    const glm::vec3 t =
        fLevel * (b.m_fBend * e + b.m_fOscillation * (r * e + glm::vec3(0.0f, 0.0f, q * b.m_fTurbulence))) +
        (P - vecBase);
    return vecBase + glm::normalize(t) * w;
}
} // namespace

namespace TreeGeometryBake
{
ZizVec3 WindSdkVertex(const SWindStateSdk& s, const glm::vec3& I, const SExportVertex& sVertex)
{
    const float* W = sVertex.m_afWindData;
    const glm::vec3& d = s.m_vDirection;
    glm::vec3 P = ToGlm(sVertex.GetPosition());

    // Shimmer of the leaves.
    const SWindRippleStateSdk& sRipple = s.m_sRipple;
    const float fShimmer = W[14];
    const float nx =
        I.x + sRipple.m_vOffset.x + sRipple.m_fIndependence * P.x + fShimmer * sRipple.m_fFlexibility * d.x;
    const float ny =
        I.y + sRipple.m_vOffset.y + sRipple.m_fIndependence * P.y + fShimmer * sRipple.m_fFlexibility * d.y;
    const float a = Noise(10.0f * ny, 10.0f * nx) * sRipple.m_fPlanar;
    const float b = (Noise(20.0f * nx, 20.0f * ny) - 0.25f) * sRipple.m_fDirectional;
    P += fShimmer * glm::vec3(b * d.x, b * d.y, b * d.z + a);

    // The second branch level, then the first.
    const float w2 = s.m_fBranch2StretchLimit * W[13];
    if (w2 > 0.0f)
        P = SdkBranchLevel(s, s.m_sBranch2, P, w2, glm::vec3(W[10], W[11], W[12]), W[7], W[8], W[13], I);
    const float w1 = s.m_fBranch1StretchLimit * W[6];
    if (w1 > 0.0f)
        P = SdkBranchLevel(s, s.m_sBranch1, P, w1, glm::vec3(W[3], W[4], W[5]), W[0], W[1], W[6], I);

    // The whole plant sways above the start height, keeping every point's distance from the base.
    const float L = glm::length(P);
    const float fHeight = s.m_vTreeMax.z;
    if (L > 0.0f && fHeight != 0.0f)
    {
        const SWindBranchStateSdk& g = s.m_sShared;
        const float fAbove = std::max(P.z - s.m_fHeightStart * fHeight, 0.0f) / fHeight;
        const float h = fAbove * fAbove;
        const float gx = I.x + g.m_vOffset.x + h * g.m_fFlexibility * d.x;
        const float gy = I.y + g.m_vOffset.y + h * g.m_fFlexibility * d.y;
        const float r = Noise(20.0f * gx, 20.0f * gy) - 0.5f;
        const float q = Noise(10.0f * gy, 10.0f * gx);
        P += h * (g.m_fBend * d + g.m_fOscillation * (r * d + g.m_fTurbulence * q * glm::vec3(d.y, -d.x, 0.0f)));
        P = glm::normalize(P) * L;
    }
    return FromGlm(P);
}

ZizVec3 WindLumberyardVertex(const SWindStateLumberyard& s, const glm::vec3& I, const SExportVertex& sVertex)
{
    const glm::vec3 P = ToGlm(sVertex.GetPosition());
    const ZizVec3& n = sVertex.m_vecNormal;
    const ZizVec4& c = sVertex.m_vecColor;
    const float fTime = s.m_fTime;

    // The wind in the ground plane, with a slow wobble of the detail frequency.
    glm::vec2 vecWind = 0.25f * s.m_fBaseStrength * glm::vec2(s.m_vDirection.x, s.m_vDirection.y);
    vecWind *= 2.0f / (glm::length(vecWind) + 2.0f);
    const float m = glm::length(vecWind);
    const float f = s.m_fInvGlobalHeight > 0.0f ? 0.3f / s.m_fInvGlobalHeight : s.m_fInvGlobalHeight;
    const float fPhi = 0.4f / (f + 1.0f) + 0.2f;
    const float s1 = std::sin(c_fTwoPi * (0.125f * I.x + fPhi * fTime));
    const float s2 = std::sin(c_fTwoPi * (1.125f * fPhi * fTime + 0.125f * I.y));
    const glm::vec2 e((0.008f * vecWind.x + 0.002f * vecWind.y) * s1, (0.008f * vecWind.y - 0.002f * vecWind.x) * s2);
    const float A = 0.6f * glm::length(vecWind + e);

    // Detail bending: edges flutter along the normal, branches bob vertically.
    const float p = 2.0f * (I.x + I.y + I.z) + c.y;
    const float R = 0.3f * p * (P.x + P.y + P.z) + fTime;
    const glm::vec4 vecPhase(1.975f * R, 0.793f * R, 0.375f * (fTime + p), 0.193f * (fTime + p));
    const glm::vec4 T = WindUtil_TriangleWave(
        (2.0f * glm::vec4(Fract(vecPhase.x), Fract(vecPhase.y), Fract(vecPhase.z), Fract(vecPhase.w)) - 1.0f) *
        s.m_fDetailFrequency * A);
    const float fEdge = c.x * s.m_fLeafAmplitude * (T.x + T.y);
    glm::vec3 Q(0.3f * P.x + n.x * fEdge, 0.3f * P.y + n.y * fEdge,
                0.3f * P.z + s.m_fBranchAmplitude * (1.0f - c.z) * (T.z + T.w));
    const float fLength = glm::length(Q);
    if (fLength == 0.0f)
        return ZizVec3::kZero;

    // Main bending turns the point about the origin without changing its distance.
    const float k = 0.1f * s.m_fBend;
    const float fBeta = (2.0f * m * k * Q.z) * (2.0f * m * k * Q.z);
    Q.x += (vecWind.x + 50.0f * e.x) * k * fBeta;
    Q.y += (vecWind.y + 50.0f * e.y) * k * fBeta;
    return FromGlm(glm::normalize(Q) * fLength / 0.3f);
}

void FillVfxInput(SWindInputVfx& sInput, const SExportVertex& v)
{
    sInput.m_vecPosition = ToGlm(v.GetPosition());
    sInput.m_fGeometryType = static_cast<float>(v.m_eGeometryType);
    sInput.m_vecAnchor = ToGlm(v.m_vecAnchor);
    sInput.m_vecNormal = ToGlm(v.m_vecNormal);
    sInput.m_vecBinormal = ToGlm(v.m_vecBinormal);
    sInput.m_vecTangent = ToGlm(v.m_vecTangent);
    const float* W = v.m_afWindData;
    std::copy(W, W + 4, sInput.m_afLevelAnchor);
    std::copy(W + 4, W + 8, sInput.m_afLevelDirection);
    std::copy(W + 8, W + 12, sInput.m_afLevelDistance);
    std::copy(W + 12, W + 14, sInput.m_afDetail);
    sInput.m_fLeafGroup = v.m_bChunkFlag ? 1.0f : 0.0f;
    sInput.m_fLeafRandom = W[15];
}

void FillVfxInput(SWindInputVfx& sInput, const SExportSpinePoint& sPoint)
{
    sInput.m_vecPosition = ToGlm(sPoint.m_vecPosition);
    sInput.m_fGeometryType = 0.0f;
    sInput.m_vecAnchor = sInput.m_vecNormal = sInput.m_vecBinormal = sInput.m_vecTangent = glm::vec3(0.0f);
    std::copy(sPoint.m_afWind[0], sPoint.m_afWind[0] + 4, sInput.m_afLevelAnchor);
    std::copy(sPoint.m_afWind[1], sPoint.m_afWind[1] + 4, sInput.m_afLevelDirection);
    std::copy(sPoint.m_afWind[2], sPoint.m_afWind[2] + 4, sInput.m_afLevelDistance);
    sInput.m_afDetail[0] = sInput.m_afDetail[1] = 0.0f;
    sInput.m_fLeafGroup = sInput.m_fLeafRandom = 0.0f;
}
} // namespace TreeGeometryBake
