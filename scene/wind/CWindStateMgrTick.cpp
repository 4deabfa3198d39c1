#include "scene/wind/CWindStateMgr.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Verdelune
{
namespace
{
// The ease values at the two ends of a transition (s = 0 and s = 1).
constexpr float c_fEaseStart = 0.002472623f;
constexpr float c_fEaseEnd = 0.99752736f;

// A transition eased in and out, with half of the linear fraction mixed in so it never stalls.
float BlendedEase(float s)
{
    const float fEase = static_cast<float>(WindEase(s));
    return fEase + 0.5f * (s - fEase);
}

// A configuration curve read at strength fStrength: linear between its evenly spaced samples.
template <int N> float Sample(const float (&afCurve)[N], float fStrength)
{
    constexpr int k = N - 1;
    const float x = k * fStrength;
    int i = static_cast<int>(x);
    int i1;
    float f;
    if (i + 1 > k)
    {
        i = i1 = k;
        f = 0.0f;
    }
    else if (i < 0)
    {
        i = i1 = 0;
        f = 0.0f;
    }
    else
    {
        i1 = i + 1;
        f = x - i;
    }
    return afCurve[i] + f * (afCurve[i1] - afCurve[i]);
}

float InverseOrOne(float fHeight)
{
    return fHeight == 0.0f ? 1.0f : 1.0f / fHeight;
}
} // namespace

double WindEase(double s)
{
    return 1.0 / (1.0 + std::exp(-(12.0 * s - 6.0)));
}

float CWindStateMgr::NextRandom()
{
    uint32_t x = m_uiRandomSeed;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    m_uiRandomSeed = x;
    return static_cast<float>(x * (1.0 / 4294967296.0));
}

void CWindStateMgr::Tick(float fTime, bool bWindOn)
{
    const float t = std::max(fTime, 0.0f);
    m_fElapsed = m_fLastTime == -1.0f ? 0.0f : t - m_fLastTime;
    m_fLastTime = t;

    if (!bWindOn)
    {
        WriteStillBlock();
        return;
    }
    AdvanceGust(t);
    AdvanceDirection(t);
    AdvanceStrength(t);

    if (IsLegacyWindMode(m_eMode))
        WriteLegacyBlock(t);
    else if (m_eMode == SDK)
        WriteSdkBlock();
    else if (m_eMode == VFX)
        WriteVfxBlock();
    else if (m_eMode == LUMBERYARD)
        WriteLumberyardBlock(t);
}

void CWindStateMgr::AdvanceGust(float t)
{
    // Without a configuration nothing can start a gust; the wind object always sets one first.
    if (!m_bGustingEnabled || m_eMode == LUMBERYARD || !m_pActiveConfig)
    {
        m_fGust = 0.0f;
        return;
    }
    const SConfigCommon& sConfig = *m_pActiveConfig;
    bool bStart = m_bGustNow;
    if (!bStart && (t > m_fGustFallEnd || (m_fGustRiseEnd < t && t < m_fGustFallStart)))
    {
        const float r = NextRandom();
        const float f = sConfig.m_fGustFrequency;
        bStart = m_fElapsed * 0.1f * f * f > r * m_fElapsed;
    }
    if (bStart)
        StartGust(t, sConfig);

    float g = m_fGust;
    if (t < m_fGustRiseEnd)
    {
        const float s = (t - m_fGustStart) / (m_fGustRiseEnd - m_fGustStart);
        g = m_fGustStartStrength + static_cast<float>(WindEase(s)) * (m_fGustTarget - m_fGustStartStrength);
    }
    else if (t > m_fGustFallStart && m_fGustFallEnd > 0.0f && m_fGustFallEnd > m_fGustFallStart)
    {
        const float s = (t - m_fGustFallStart) / (m_fGustFallEnd - m_fGustFallStart);
        g = m_fGustTarget * (1.0f - BlendedEase(s));
    }
    m_fGust = std::clamp(g, 0.0f, 1.0f);
    m_bGustNow = false;
}

void CWindStateMgr::StartGust(float t, const SConfigCommon& sConfig)
{
    const float r1 = NextRandom();
    const float r2 = NextRandom();
    const float r3 = NextRandom();
    const float r4 = NextRandom();
    m_fGustStart = t;
    m_fGustStartStrength = m_fGust;
    const float fTarget =
        std::min(sConfig.m_fGustStrengthMin + r1 * (sConfig.m_fGustStrengthMax - sConfig.m_fGustStrengthMin),
                 1.0f - m_fStrength);
    m_fGustTarget = fTarget;
    const float R = sConfig.m_fStrengthResponse;
    const float H = 0.5f * R + std::fabs(fTarget - m_fStrength) * 0.5f * R;
    const float k = fTarget > m_fGust ? sConfig.m_fGustRiseScalar : sConfig.m_fGustFallScalar;
    m_fGustRiseEnd = t + H * (1.0f + r2) * k;
    m_fGustFallStart =
        m_fGustRiseEnd + sConfig.m_fGustDurationMin + r3 * (sConfig.m_fGustDurationMax - sConfig.m_fGustDurationMin);
    m_fGustFallEnd = m_fGustFallStart + (2.0f * H + r4 * H) * sConfig.m_fGustFallScalar;
}

void CWindStateMgr::AdvanceDirection(float t)
{
    glm::vec3 v;
    if (m_fDirectionEndTime == m_fDirectionStartTime)
        v = glm::mix(m_vDirectionMid, m_vDirectionTarget, c_fEaseEnd);
    else
    {
        const float s = (t - m_fDirectionStartTime) / (m_fDirectionEndTime - m_fDirectionStartTime);
        if (s <= 0.0f)
            v = glm::mix(m_vDirectionStart, m_vDirectionMid, c_fEaseStart);
        else if (s >= 1.0f)
            v = glm::mix(m_vDirectionMid, m_vDirectionTarget, c_fEaseEnd);
        else
        {
            const float d = BlendedEase(s);
            v = d < 0.5f ? glm::mix(m_vDirectionStart, m_vDirectionMid, 2.0f * d)
                         : glm::mix(m_vDirectionMid, m_vDirectionTarget, 2.0f * (d - 0.5f));
        }
    }
    const float fLength = glm::length(v);
    m_vDirection = fLength > 0.0f ? v / fLength : glm::vec3(0.0f);
}

void CWindStateMgr::AdvanceStrength(float t)
{
    float w = c_fEaseStart;
    if (m_fStrengthStartTime != m_fStrengthEndTime)
    {
        const float s = (t - m_fStrengthStartTime) / (m_fStrengthEndTime - m_fStrengthStartTime);
        w = s <= 0.0f ? c_fEaseStart : s >= 1.0f ? c_fEaseEnd : static_cast<float>(WindEase(s));
    }
    m_fStrength = m_fStrengthStart + w * (m_fStrengthTarget - m_fStrengthStart);
    m_fFinalStrength = m_eMode == LUMBERYARD ? m_fStrength : std::clamp(m_fStrength + m_fGust, 0.0f, 1.0f);
}

void CWindStateMgr::WriteStillBlock()
{
    if (IsLegacyWindMode(m_eMode))
    {
        static const float c_aafStill[15][4] = {{1, 0, 0, 0}, {0, 0, 0, 0},   {0, 0, 1, 1},   {0, -1, -1, -1},
                                                {0, 0, 0, 0}, {0, 0, 0, -1},  {0, 0, 0, 0},   {0, 0, 0, -1},
                                                {0, 0, 1, 0}, {0, 0, 0, 0},   {1, 0, -1, -1}, {0, 0, 1, 0},
                                                {0, 0, 0, 0}, {1, 0, -1, -1}, {0, 0, 0, 1}};
        static_assert(sizeof(c_aafStill) == sizeof(SWindStateLegacy));
        m_sStateLegacy = reinterpret_cast<const SWindStateLegacy&>(c_aafStill);
    }
    else if (m_eMode == SDK)
    {
        m_sStateSdk = {};
        m_sStateSdk.m_vDirection = glm::vec3(1, 0, 0);
        m_sStateSdk.m_vTreeMin = glm::vec3(-0.5f);
        m_sStateSdk.m_vTreeMax = glm::vec3(0.5f);
    }
    else if (m_eMode == VFX)
    {
        m_sStateVfx = {};
        m_sStateVfx.m_vDirection = glm::vec3(1, 0, 0);
        m_sStateVfx.m_fInvGlobalHeight = 1.0f;
        for (int i = 0; i < 4; ++i)
            m_sStateVfx.m_afMaxBranchLength[i] = m_sConfigVfx.m_afMaxBranchLength[i];
    }
    else if (m_eMode == LUMBERYARD)
    {
        m_sStateLumberyard = {};
        m_sStateLumberyard.m_vDirection = glm::vec3(1, 0, 0);
    }
}

void CWindStateMgr::WriteLegacyBlock(float t)
{
    const SConfigLegacy& c = m_sConfigLegacy;
    SWindStateLegacy& b = m_sStateLegacy;
    const float S = m_fFinalStrength;
    const float fDelta = m_fElapsed;
    for (int j = 0; j < NUM_LEGACY_OSCILLATORS; ++j)
        m_afLegacyPhases[j] += fDelta * Sample(c.m_aafOscillators[j], S);

    const glm::vec3& D = m_vDirection;
    const float fReach = c.m_fMaxBranchLength * c.m_fAnchorDistanceScale;
    b.m_vDirection = D;
    b.m_fStrength = S;
    b.m_vAnchor = glm::vec3(D.x, D.y, D.z + c.m_fAnchorOffset) * fReach + c.m_vFrondStyleBranchAnchor;
    b.m_fTime = t;
    b.m_fGlobalPhase = m_afLegacyPhases[OSC_GLOBAL];
    b.m_fGlobalDistance = Sample(c.m_afGlobalDistance, S);
    b.m_fGlobalHeight = c.m_fGlobalHeight == 0.0f ? 1.0f : c.m_fGlobalHeight;
    b.m_fGlobalHeightExponent = c.m_fGlobalHeightExponent;
    b.m_fGlobalDirectionAdherence = Sample(c.m_afGlobalDirectionAdherence, S);

    static const int c_anDirectional[2] = {BRANCH_1_DIRECTIONAL, BRANCH_2_DIRECTIONAL};
    for (int i = 0; i < 2; ++i)
    {
        const SConfigLegacyBranch& cb = c.m_asBranch[i];
        SWindBranchStateLegacy& sb = b.m_asBranch[i];
        sb.m_fPhase = m_afLegacyPhases[OSC_BRANCH_1 + i];
        sb.m_fDistance = Sample(cb.m_afDistance, S);
        sb.m_fTwitch = cb.m_fTwitch;
        sb.m_fTwitchFreqScale = cb.m_fTwitchFreqScale;
        sb.m_fWhip = Sample(cb.m_afWhip, S);
        sb.m_fDirectionAdherence = Sample(cb.m_afDirectionAdherence, S);
        if (c.m_abOptions[c_anDirectional[i]])
            sb.m_fDirectionAdherence *= c.m_fMaxBranchLength;
        sb.m_fTurbulence = cb.m_fTurbulence;
    }
    for (int g = 0; g < 2; ++g)
    {
        const SConfigLegacyLeaf& cl = c.m_asLeaf[g];
        SWindLeafStateLegacy& sl = b.m_asLeaf[g];
        const int nFirst = OSC_LEAF_1_RIPPLE + 3 * g;
        sl.m_fRipplePhase = m_afLegacyPhases[nFirst];
        sl.m_fRippleDistance = Sample(cl.m_afRippleDistance, S);
        sl.m_fLeewardScalar = cl.m_fLeewardScalar;
        sl.m_fTumblePhase = m_afLegacyPhases[nFirst + 1];
        sl.m_fTumbleFlip = Sample(cl.m_afTumbleFlip, S);
        sl.m_fTumbleTwist = Sample(cl.m_afTumbleTwist, S);
        sl.m_fTumbleDirectionAdherence = Sample(cl.m_afTumbleDirectionAdherence, S);
        sl.m_fTwitchThrow = Sample(cl.m_afTwitchThrow, S);
        const float fTwitchFrequency = Sample(c.m_aafOscillators[nFirst + 2], S);
        sl.m_fTwitchSharpness = fTwitchFrequency < 0.001f ? 0.0f : cl.m_fTwitchSharpness * 10.0f / fTwitchFrequency;
        sl.m_fTwitchPhase = m_afLegacyPhases[nFirst + 2];
    }
    b.m_fFrondRipplePhase = m_afLegacyPhases[OSC_FROND_RIPPLE];
    b.m_fFrondRippleDistance = Sample(c.m_afFrondRippleDistance, S);
    b.m_fFrondRippleTile = c.m_fFrondRippleTile;
    b.m_fFrondRippleLightingScalar = c.m_fFrondRippleLightingScalar;
}

namespace
{
template <typename TState, typename TConfig>
void AdvanceSdkOffset(TState& sState, const TConfig& sConfig, const glm::vec3& D, float fDelta, float S)
{
    sState.m_vOffset -= D * (fDelta * 0.1f * Sample(sConfig.m_afSpeed, S));
    sState.m_fIndependence = sConfig.m_fIndependence;
}

void WriteSdkBranch(SWindBranchStateSdk& s, const SConfigSdkBranch& c, const glm::vec3& D, float fDelta, float S)
{
    AdvanceSdkOffset(s, c, D, fDelta, S);
    s.m_fBend = Sample(c.m_afBend, S);
    s.m_fOscillation = Sample(c.m_afOscillation, S);
    s.m_fTurbulence = Sample(c.m_afTurbulence, S);
    s.m_fFlexibility = Sample(c.m_afFlexibility, S);
}
} // namespace

void CWindStateMgr::WriteSdkBlock()
{
    const SConfigSdk& c = m_sConfigSdk;
    SWindStateSdk& b = m_sStateSdk;
    const float S = m_fFinalStrength;
    b.m_vDirection = m_vDirection;
    b.m_fStrength = S;
    b.m_vTreeMin = c.m_vTreeMin;
    b.m_fHeightStart = c.m_fHeightStart;
    b.m_vTreeMax = c.m_vTreeMax;
    b.m_fBranch1StretchLimit = c.m_fBranch1StretchLimit;
    WriteSdkBranch(b.m_sShared, c.m_sShared, m_vDirection, m_fElapsed, S);
    WriteSdkBranch(b.m_sBranch1, c.m_sBranch1, m_vDirection, m_fElapsed, S);
    WriteSdkBranch(b.m_sBranch2, c.m_sBranch2, m_vDirection, m_fElapsed, S);
    AdvanceSdkOffset(b.m_sRipple, c.m_sRipple, m_vDirection, m_fElapsed, S);
    b.m_sRipple.m_fPlanar = Sample(c.m_sRipple.m_afPlanar, S);
    b.m_sRipple.m_fDirectional = Sample(c.m_sRipple.m_afDirectional, S);
    b.m_sRipple.m_fFlexibility = Sample(c.m_sRipple.m_afFlexibility, S);
    b.m_sRipple.m_fShimmer = c.m_sRipple.m_fShimmer;
    b.m_fBranch2StretchLimit = c.m_fBranch2StretchLimit;
}

void CWindStateMgr::WriteVfxBlock()
{
    const SConfigVfx& c = m_sConfigVfx;
    SWindStateVfx& b = m_sStateVfx;
    const float S = m_fFinalStrength;
    const glm::vec3 vStep = m_vDirection * m_fElapsed;
    const float h = c.m_fGlobalHeight;
    auto Independence = [h](float v) { return h > 0.0f ? v / h : v * 0.05f; };

    b.m_vDirection = m_vDirection;
    b.m_fStrength = S;
    b.m_fInvGlobalHeight = InverseOrOne(h);
    for (int i = 0; i < 4; ++i)
        b.m_afMaxBranchLength[i] = c.m_afMaxBranchLength[i];
    for (int r = 0; r < 5; ++r)
    {
        const SConfigVfxBranch& cb = c.m_asBranches[r];
        SWindBranchStateVfx& sb = b.m_asBranches[r];
        sb.m_vOffset -= vStep * Sample(cb.m_afFrequency, S);
        sb.m_fIndependence = r == 0 ? cb.m_fIndependence : Independence(cb.m_fIndependence);
        sb.m_fBend = std::min(1.0f, Sample(cb.m_afBend, S));
        sb.m_fTurbulence = Sample(cb.m_afTurbulence, S);
        sb.m_fFlexibility = Sample(cb.m_afFlexibility, S);
        sb.m_fChaos = cb.m_fChaos;
    }
    b.m_sFrond.m_vOffset -= vStep * Sample(c.m_afFrondTurbulenceFrequency, S);
    b.m_sFrond.m_fIndependence = Independence(c.m_fFrondIndependence);
    b.m_sFrond.m_fBend = Sample(c.m_afFrondBend, S);
    b.m_sFrond.m_fTurbulenceAmount = Sample(c.m_afFrondTurbulenceAmount, S);
    b.m_sFrond.m_fRipple = c.m_fFrondRipple;
    for (int g = 0; g < 2; ++g)
    {
        const SConfigVfxLeaf& cl = c.m_asLeaves[g];
        SWindLeafStateVfx& sl = b.m_asLeaves[g];
        sl.m_vTurbulenceOffset -= vStep * Sample(cl.m_afTurbulenceFrequency, S);
        sl.m_fIndependence = Independence(cl.m_fTurbulenceIndependence);
        sl.m_vFlutterOffset -= vStep * Sample(cl.m_afFlutterFrequency, S);
        sl.m_fBend = Sample(cl.m_afBend, S);
        sl.m_fTurbulenceAmount = Sample(cl.m_afTurbulenceAmount, S);
        sl.m_fFlutterAmount = Sample(cl.m_afFlutterAmount, S);
    }
}

void CWindStateMgr::WriteLumberyardBlock(float t)
{
    const SConfigLumberyard& c = m_sConfigLumberyard;
    SWindStateLumberyard& b = m_sStateLumberyard;
    b.m_vDirection = m_vDirection;
    b.m_fBaseStrength = m_fStrength;
    b.m_fTime = t;
    b.m_fBend = c.m_fBend;
    b.m_fBranchAmplitude = c.m_fBranchAmplitude;
    b.m_fLeafAmplitude = c.m_fLeafAmplitude;
    b.m_fDetailFrequency = c.m_fDetailFrequency;
    b.m_fInvGlobalHeight = InverseOrOne(c.m_fGlobalHeight);
}
} // namespace Verdelune
