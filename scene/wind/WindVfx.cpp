#include "scene/wind/WindVfx.h"

#include "scene/wind/WindMath.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Verdelune
{
namespace
{
constexpr float c_fPi = 3.14159265f;

float Noise(const SWindInputVfx& sInput, const glm::vec3& p)
{
    return sInput.m_bFastNoise ? VfxUtil_FastNoise(p) : VfxUtil_SimplexNoise(p);
}

// v scaled to fLength; a zero v has no direction and stays as it is.
glm::vec3 WithLength(const glm::vec3& v, float fLength)
{
    const float fOwn = glm::length(v);
    return fOwn > 0.0f ? v * (1.0f / fOwn) * fLength : v;
}

void TurnFrame(SWindInputVfx& sInput, const glm::mat3& M)
{
    sInput.m_vecNormal = M * sInput.m_vecNormal;
    sInput.m_vecBinormal = M * sInput.m_vecBinormal;
    sInput.m_vecTangent = M * sInput.m_vecTangent;
}

float SafeAcos(float x)
{
    return std::acos(std::clamp(x, -1.0f, 1.0f));
}

// Ripples a frond vertex about its anchor; returns the rippled position.
glm::vec3 FrondRipple(SWindInputVfx& sInput)
{
    const SWindFrondStateVfx& sFrond = sInput.m_sWindState.m_sFrond;
    const glm::vec3& W = sInput.m_sWindState.m_vDirection;
    const glm::vec3& vecAnchor = sInput.m_vecAnchor;
    const float w = sInput.m_afDetail[1];
    const glm::vec3 e = VfxUtil_UnpackNormalizedFloat(sInput.m_afDetail[0]);
    const glm::vec3 A1 = VfxUtil_UnpackVector(sInput.m_afLevelAnchor[0]);

    const glm::vec3 q = sInput.m_vecPosition - vecAnchor;
    const float l = glm::length(q);
    if (l <= 0.001f)
        return sInput.m_vecPosition;
    const glm::vec3 u = q / l;
    const float fGamma = SafeAcos(glm::dot(u, W));
    const glm::vec3 c = glm::cross(W, u);
    glm::mat3 R1(1.0f);
    if (glm::length(c) >= 0.1f)
        R1 = WindUtil_RotationMatrix(c / l, std::fabs(w) * (-fGamma) * sFrond.m_fBend);
    const float n1 = Noise(sInput, A1 * (1.0f - sFrond.m_fRipple) + q * sFrond.m_fRipple + sFrond.m_vOffset);
    const glm::mat3 R2 = WindUtil_RotationMatrix(e, (2.0f * n1 - 1.0f) * sFrond.m_fTurbulenceAmount * w);
    const glm::vec3 vecNew = vecAnchor + WithLength(R1 * R2 * q, l);
    const float n2 = Noise(sInput, (vecAnchor - e * l * 0.1f) * sFrond.m_fIndependence + sFrond.m_vOffset);
    const float n3 = Noise(sInput, (vecAnchor + e * l * 0.1f) * sFrond.m_fIndependence + sFrond.m_vOffset);
    const glm::mat3 R3 = WindUtil_RotationMatrix(u, 2.0f * (n2 - n3) * sFrond.m_fTurbulenceAmount * w);
    TurnFrame(sInput, R1 * R3 * R1 * R2);
    return vecNew;
}

float LevelRandom(const glm::vec3& A)
{
    const float x = static_cast<float>(static_cast<double>(A.x) * 1346.3 * A.y + A.z);
    return x - std::floor(x);
}

// Bends the point through the four branch levels; N collects the levels' rotations.
glm::vec3 BranchLevels(SWindInputVfx& sInput, const glm::vec3& vecPoint, glm::mat3& N)
{
    const SWindStateVfx& sState = sInput.m_sWindState;
    glm::vec3 A[4], D[4];
    float fDelta[4], fRandom[4];
    for (int i = 0; i < 4; ++i)
    {
        A[i] = VfxUtil_UnpackVector(sInput.m_afLevelAnchor[i]);
        D[i] = VfxUtil_UnpackNormalizedFloat(sInput.m_afLevelDirection[i]);
        fDelta[i] = sInput.m_afLevelDistance[i] / sState.m_afMaxBranchLength[i];
        fRandom[i] = LevelRandom(A[i]);
    }
    N = glm::mat3(1.0f);
    glm::vec3 vecBase = A[0];
    int nCurrent = 0;
    glm::vec3 vecDirection = D[0];
    for (int i = 0; i < 3; ++i)
    {
        if (fDelta[i + 1] == 0.0f || A[i] == A[i + 1])
            continue;
        vecBase += WindBranchByLevelVfx(sInput, sState.m_asBranches[i + 1], N * (A[i + 1] - A[i]), vecBase,
                                        vecDirection, sState.m_afMaxBranchLength[i], fDelta[i], fRandom[i], N);
        nCurrent = i + 1;
        vecDirection = i == 0 ? D[1] : N * D[i + 1];
    }
    if (fDelta[nCurrent] == 0.0f)
        return vecPoint;
    return vecBase + WindBranchByLevelVfx(sInput, sState.m_asBranches[nCurrent + 1], N * (vecPoint - A[nCurrent]),
                                          vecBase, vecDirection, sState.m_afMaxBranchLength[nCurrent], fDelta[nCurrent],
                                          fRandom[nCurrent], N);
}

// Sways and twists the whole plant about its base; turns the frame by the sway and N.
glm::vec3 SharedMotion(SWindInputVfx& sInput, const glm::vec3& Pb, const glm::mat3& N)
{
    const SWindStateVfx& sState = sInput.m_sWindState;
    const SWindBranchStateVfx& s0 = sState.m_asBranches[0];
    const glm::vec3& W = sState.m_vDirection;
    const float H = sState.m_fInvGlobalHeight;
    const glm::vec3 G = sInput.m_fInstanceNoiseScale * sInput.m_vecInstancePosition + s0.m_vOffset;
    const float n1 = Noise(sInput, G);
    const float n2 = Noise(sInput, 0.5f * G + glm::vec3(150.0f, 100.0f, -300.0f));
    const float F = H * std::max(0.0f, Pb.z - s0.m_fIndependence / H);
    const float fLength = glm::length(Pb);
    if (!(fLength > 0.0f))
    {
        TurnFrame(sInput, N);
        return Pb;
    }
    const glm::mat3 RT = WindUtil_RotationMatrix(glm::vec3(0, 0, 1), s0.m_fFlexibility * (2.0f * n2 - 1.0f) * F);
    const glm::mat3 RS = WindUtil_RotationMatrix(glm::vec3(W.y, -W.x, 0.0f),
                                                 -SafeAcos(W.z) * s0.m_fBend * F * std::sqrt(1.0f - std::fabs(W.z)) +
                                                     (2.0f * n1 - 1.0f) * F * s0.m_fTurbulence);
    TurnFrame(sInput, RS * RS * N);
    return WithLength(RT * RS * Pb, fLength);
}

float ShapeFlutter(float m, float e)
{
    const float t = 2.0f * (m - 0.5f);
    return t < 0.0f ? -std::pow(-t, e) : std::pow(t, e);
}

// Bends, shakes and flutters a leaf about its travelled anchor Pg.
glm::vec3 LeafMotion(SWindInputVfx& sInput, const glm::vec3& vecIncoming, const glm::vec3& Pg)
{
    const SWindStateVfx& sState = sInput.m_sWindState;
    const SWindLeafStateVfx& sLeaf = sState.m_asLeaves[sInput.m_fLeafGroup > 0.5f ? 1 : 0];
    const glm::vec3& W = sState.m_vDirection;
    const float S = sState.m_fStrength;
    const glm::vec3& vecAnchor = sInput.m_vecAnchor;
    const float s = sInput.m_afDetail[0];
    const glm::vec3 n = VfxUtil_UnpackNormalizedFloat(sInput.m_afDetail[1]);
    const float fRandom = sInput.m_fLeafRandom;

    const glm::vec3 q = vecIncoming - vecAnchor;
    const float l = glm::length(q);
    const float fAlpha = std::acos(std::clamp(glm::dot(n, W), 0.0f, 1.0f));
    const glm::vec3 c = glm::cross(W, n);
    const float n1 =
        Noise(sInput, vecAnchor * sLeaf.m_fIndependence + sLeaf.m_vTurbulenceOffset - glm::vec3(0, 0, fRandom));
    const float fThetaA = n1 * 2.0f * sLeaf.m_fTurbulenceAmount * (2.0f * n1 - 1.0f) * s - fAlpha * sLeaf.m_fBend * s;
    const glm::mat3 Ra = WindUtil_RotationMatrix(c, fThetaA);
    const float e = (1.0f - S) * 1.75f + S;
    const float fFlutter = 2.0f * sLeaf.m_fFlutterAmount * s * (fRandom + 0.5f);
    const float t2 = ShapeFlutter(Noise(sInput, vecAnchor + sLeaf.m_vFlutterOffset + glm::vec3(0, 0, fRandom)), e);
    const glm::mat3 Rb = WindUtil_RotationMatrix(n, fFlutter * (2.0f * t2 - 1.0f));
    const float t3 = ShapeFlutter(Noise(sInput, vecAnchor + sLeaf.m_vFlutterOffset + glm::vec3(0, fRandom, 0)), e);
    const glm::mat3 Rc = WindUtil_RotationMatrix(glm::vec3(-n.y, n.x, 0.0f), fFlutter * (2.0f * t3 - 1.0f));
    const glm::mat3 T = Rc * Rb * Ra;
    TurnFrame(sInput, T);
    return Pg + WithLength(T * q, l);
}

bool IsLeaf(float fType)
{
    return fType == c_fVfxGeometryLeaf || fType == c_fVfxGeometryFacingLeaf;
}
} // namespace

glm::vec3 WindBranchByLevelVfx(SWindInputVfx& sInput, SWindBranchStateVfx sState, glm::vec3 v, glm::vec3 p, glm::vec3 d,
                               float fLength, float fDistance, float r, glm::mat3& N)
{
    const glm::vec3& W = sInput.m_sWindState.m_vDirection;
    const float B = glm::dot(d, W);
    const float fAlpha = SafeAcos(B);
    const float fSigma = std::sqrt(1.0f - std::fabs(B));
    const float fLift = (B + 1.0f) * 0.5f;
    const glm::vec3 P =
        (sInput.m_fInstanceNoiseScale * sInput.m_vecInstancePosition + p + fLength * d) * sState.m_fIndependence +
        (sState.m_vOffset + glm::vec3(100.0f, -100.0f, 55.0f)) +
        W * (sState.m_fFlexibility * fDistance * fLift * fLift);
    const float n = Noise(sInput, P);
    const float l = glm::length(v);
    const glm::vec3 c = glm::cross(W, d);
    const float rc = r * sState.m_fChaos;
    const float fOneMinusBend = 1.0f - sState.m_fBend;
    const float fTheta1 =
        (rc * c_fPi + (1.0f - rc) * (-c_fPi)) * (fOneMinusBend * fOneMinusBend * fOneMinusBend * fOneMinusBend);
    const glm::mat3 R1 = WindUtil_RotationMatrix(d, fTheta1);
    const glm::vec3 a = glm::transpose(R1) * c;
    const float fTheta2 =
        sState.m_fBend * fDistance * (-fAlpha) * fSigma + sState.m_fTurbulence * (2.0f * n - 1.0f) * fDistance;
    const glm::mat3 R2 = WindUtil_RotationMatrix(a, fTheta2);
    glm::vec3 u = R2 * v;
    const float fTurn = std::fabs(fTheta2);
    const float g = fTurn > 1.0f ? 0.9f : 0.9f * fTurn + (1.0f - fTurn);
    if (l * g > 0.0f)
        u = glm::normalize(u) * l * g;
    N = R2 * R2 * N;
    return u;
}

void WindVfx(SWindInputVfx& sInput)
{
    const float fType = sInput.m_fGeometryType;
    if (fType == c_fVfxGeometryStatic)
        return;
    const glm::vec3 vecIncoming = sInput.m_vecPosition;
    glm::vec3 vecPoint = IsLeaf(fType) ? sInput.m_vecAnchor : vecIncoming;
    if (fType == c_fVfxGeometryFrond)
        vecPoint = FrondRipple(sInput);
    glm::mat3 N;
    const glm::vec3 Pb = BranchLevels(sInput, vecPoint, N);
    const glm::vec3 Pg = SharedMotion(sInput, Pb, N);
    sInput.m_vecPosition = IsLeaf(fType) ? LeafMotion(sInput, vecIncoming, Pg) : Pg;
}
} // namespace Verdelune
