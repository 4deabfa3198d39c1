#include "scene/wind/WindLegacy.h"

#include "scene/wind/WindMath.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace Verdelune
{
namespace
{
glm::vec4 Trig(float a, float b, float c, float d)
{
    return WindUtil_TrigApproximate(glm::vec4(a, b, c, d));
}

// Turbulence and whip scale of the lean; fTurbulencePhase is where the two styles differ.
float LeanFactor(const SWindInputLegacy& sInput, const SWindBranchStateLegacy& sState,
                 const SWindBranchOptionsLegacy& sOptions, const SWindBranchVertexLegacy& sVertex,
                 float fTurbulencePhase, const glm::vec4& o)
{
    float k = 1.0f;
    if (sOptions.m_bTurbulence)
    {
        const float fTime = sInput.m_sWindState.m_fTime;
        const float s1 = std::sin(fTime * sState.m_fTurbulence * 0.1f + sVertex.m_fTurbulenceOffset);
        const float s2 = std::sin(fTurbulencePhase * 0.1f + sVertex.m_fTurbulenceOffset);
        k = 1.0f - s1 * s2 * s2 * s1 * sState.m_fTurbulence;
    }
    if (sOptions.m_bWhip)
        k = k + o.w * sInput.m_sWindState.m_fStrength * sState.m_fWhip;
    return k;
}

glm::vec3 WithLength(const glm::vec3& v, float fLength)
{
    const float fOwn = glm::length(v);
    return fOwn > 0.0f ? v * (1.0f / fOwn) * fLength : v;
}
} // namespace

float WindOscillateBranchLegacy(SWindBranchStateLegacy sState, SWindBranchVertexLegacy sVertex,
                                SWindBranchOptionsLegacy sOptions, float fStrength, glm::vec4& o)
{
    const float t = sState.m_fPhase + sVertex.m_fOscillationOffset;
    const double dWhipPhase = 1.0 - static_cast<double>(sVertex.m_fWeight) + t;
    float fValue;
    if (sOptions.m_bOscComplex)
    {
        const float kt = sState.m_fTwitchFreqScale * t;
        o = Trig(t, kt, static_cast<float>(kt * 0.5), sOptions.m_bWhip ? static_cast<float>(dWhipPhase) : 0.0f);
        const float m = o.y * o.z;
        const float u = 1.0f - std::fabs(m);
        const float g = m * (1.0f + u + u * u);
        const float fTwitch = sState.m_fTwitch;
        fValue = g * fTwitch * (1.0f - fStrength) + o.x * (1.0f - fTwitch);
    }
    else
    {
        o = Trig(t, static_cast<float>(0.689 * t), 0.0f, static_cast<float>(dWhipPhase));
        fValue = o.x + o.y * o.x;
    }
    if (sOptions.m_bWhip)
        fValue = fValue * (1.0f + sVertex.m_fWeight * sState.m_fWhip * o.w);
    return fValue;
}

glm::vec3 WindDirectionalBranchLegacy(const SWindInputLegacy& sInput, SWindBranchStateLegacy sState,
                                      SWindBranchOptionsLegacy sOptions, SWindBranchVertexLegacy sVertex)
{
    const SWindStateLegacy& sWind = sInput.m_sWindState;
    glm::vec4 o;
    const float fValue = WindOscillateBranchLegacy(sState, sVertex, sOptions, sWind.m_fStrength, o);
    const glm::vec3& I = sInput.m_sInstance.m_vecPosition;
    const float k = LeanFactor(sInput, sState, sOptions, sVertex, sState.m_fPhase + I.x + I.y, o);
    const float w = sVertex.m_fWeight;
    return sState.m_fDistance * fValue * w * sVertex.m_vecDirection +
           sState.m_fDirectionAdherence * k * w * sWind.m_vDirection;
}

glm::vec3 WindDirectionalBranchFrondStyleLegacy(const SWindInputLegacy& sInput, SWindBranchStateLegacy sState,
                                                SWindBranchOptionsLegacy sOptions, SWindBranchVertexLegacy sVertex)
{
    const SWindStateLegacy& sWind = sInput.m_sWindState;
    glm::vec4 o;
    const float fValue = WindOscillateBranchLegacy(sState, sVertex, sOptions, sWind.m_fStrength, o);
    const float t = sState.m_fPhase + sVertex.m_fOscillationOffset;
    const float k = LeanFactor(sInput, sState, sOptions, sVertex, sVertex.m_fOscillationOffset + t, o);
    const float w = sVertex.m_fWeight;
    const glm::vec3& P = sInput.m_vecPosition;
    const glm::vec3 Q = P + sState.m_fDistance * fValue * w * sVertex.m_vecDirection;
    return (sWind.m_vAnchor - Q) * (sState.m_fDirectionAdherence * k * w) + Q - P;
}

glm::vec3 WindLeafLegacy(const SWindInputLegacy& sInput, glm::vec3& vecNormal, glm::vec3& vecTangent,
                         SWindLeafStateLegacy sState, SWindLeafOptionsLegacy sOptions, glm::vec3 c)
{
    const glm::vec3& W = sInput.m_sWindState.m_vDirection;
    const glm::vec3& P = sInput.m_vecPosition;
    const glm::vec3& A = sInput.m_vecAnchor;
    const glm::vec3& I = sInput.m_sInstance.m_vecPosition;
    float s = sInput.m_fLeafScale;

    if (sOptions.m_bOcclusion)
    {
        // A pivot on the trunk's axis has no windward side; it takes the full motion.
        const float D = std::sqrt(c.x * c.x + c.y * c.y);
        const float E = D > 0.0f ? (W.x * (-c.x / D) - (c.y / D) * W.y + 1.0f) * 0.5f : 1.0f;
        s = s * (E + sState.m_fLeewardScalar * (1.0f - E));
    }
    glm::vec3 vecRipple(0.0f);
    if (sOptions.m_bRippleVertexNormal || sOptions.m_bRippleComputed)
    {
        const float x =
            (A.y + I.y + P.y) * 10.0f + (A.x + I.x + P.x) * 10.0f + (A.z + I.z + P.z) * 10.0f + sState.m_fRipplePhase;
        const glm::vec3& d = sOptions.m_bRippleVertexNormal ? sInput.m_vecNormal : sInput.m_vecRippleDirection;
        vecRipple = d * (Trig(x, x, x, x).x * sState.m_fRippleDistance * s);
    }
    if (!sOptions.m_bTumble)
    {
        vecNormal = sInput.m_vecNormal;
        vecTangent = sInput.m_vecTangent;
        return vecRipple;
    }
    const float DT = (A.x + I.x) * 10.0f + (A.y + I.y) * 10.0f + (A.z + I.z) * 10.0f;
    const float C = sState.m_fTumblePhase;
    const glm::vec4 o = Trig(DT + C, static_cast<float>(0.75 * C - DT), static_cast<float>(C * 0.01 + DT), DT + C);
    const glm::vec3 q = P - c;
    const glm::vec3& aT = sInput.m_vecTumbleAxis;
    const glm::mat3 R1 = WindUtil_RotationMatrix(aT, (o.y * o.y + o.x) * sState.m_fTumbleTwist * s);
    const float e = std::clamp(glm::dot(W, aT), -1.0f, 1.0f);
    const glm::vec3 a2 = glm::normalize(glm::cross(aT, W) + glm::vec3(0.0f, 0.0f, e));
    const double de = e;
    const float fBeta =
        static_cast<float>((-0.6981317007977321 * de * de - 0.8726646259971648) * de + 1.5707963267948966);
    float f = 0.0f;
    if (sOptions.m_bTwitch)
    {
        const float fPhase = sState.m_fTwitchPhase;
        const glm::vec4 X = Trig(fPhase + DT + DT * DT, (fPhase + DT) * 0.87f + DT, 0.0f, 0.0f);
        const float fBase = std::min(std::max((X.x * X.y * X.y + 1.0f) * 0.5f, 1e-9f), 1.0f);
        f = std::pow(fBase, sState.m_fTwitchSharpness) * sState.m_fTwitchThrow;
    }
    const glm::mat3 R2 = WindUtil_RotationMatrix(
        a2, (sState.m_fTumbleFlip * (o.y - o.x * o.x) + fBeta * sState.m_fTumbleDirectionAdherence + f) * s);
    const glm::mat3 T = R2 * R1;
    vecNormal = T * sInput.m_vecNormal;
    vecTangent = T * sInput.m_vecTangent;
    if (sInput.m_bFrameBlend)
    {
        const float g = sInput.m_sInstance.FrameBlend();
        vecNormal = g * vecNormal + (1.0f - g) * sInput.m_vecNormal;
        vecTangent = g * vecTangent + (1.0f - g) * sInput.m_vecTangent;
    }
    return WithLength(T * q, glm::length(q)) + c - P + vecRipple;
}
} // namespace Verdelune
