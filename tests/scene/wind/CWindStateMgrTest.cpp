#include "scene/wind/CWindStateMgr.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Verdelune;

namespace
{
void ExpectCommonDefaults(const SConfigCommon& c)
{
    const float afExpected[] = {5.0f, 2.5f, 0.0f, 0.5f, 1.0f, 1.0f, 4.0f, 1.0f, 1.0f};
    static_assert(sizeof(afExpected) == sizeof(SConfigCommon));
    EXPECT_EQ(std::memcmp(&c, afExpected, sizeof(afExpected)), 0);
}

void FillCurve(float* pCurve, int n, float fFirst, float fLast)
{
    for (int i = 0; i < n; ++i)
        pCurve[i] = fFirst + (fLast - fFirst) * i / (n - 1);
}
} // namespace

TEST(CWindStateMgr, EveryFamilyStartsFromTheCommonDefaults)
{
    for (EWindMode eMode : {LEGACY_BEST, SDK, VFX, LUMBERYARD, OFF})
    {
        const CWindStateMgr cMgr(eMode);
        ExpectCommonDefaults(cMgr.m_sConfigLegacy.m_sCommon);
        ExpectCommonDefaults(cMgr.m_sConfigSdk.m_sCommon);
        ExpectCommonDefaults(cMgr.m_sConfigVfx.m_sCommon);
        ExpectCommonDefaults(cMgr.m_sConfigLumberyard.m_sCommon);
        EXPECT_EQ(cMgr.m_pActiveConfig, nullptr);
        EXPECT_EQ(cMgr.m_uiRandomSeed, 137u);
        EXPECT_EQ(cMgr.m_fLastTime, -1.0f);
        // The box is only written later; a copy must still read defined values.
        EXPECT_EQ(cMgr.m_sConfigSdk.m_vTreeMin, glm::vec3(0.0f));
        EXPECT_EQ(cMgr.m_sConfigSdk.m_vTreeMax, glm::vec3(0.0f));
    }
}

TEST(CWindStateMgr, ACopyPointsIntoItsOwnConfiguration)
{
    struct SCase
    {
        EWindMode eMode;
        size_t uiOffset;
    };
    const SCase acCases[] = {{VFX, offsetof(CWindStateMgr, m_sConfigVfx)},
                             {LUMBERYARD, offsetof(CWindStateMgr, m_sConfigLumberyard)},
                             {SDK, offsetof(CWindStateMgr, m_sConfigSdk)},
                             {LEGACY_PALM, offsetof(CWindStateMgr, m_sConfigLegacy)},
                             {OFF, offsetof(CWindStateMgr, m_sConfigLegacy)}};
    for (const SCase& c : acCases)
    {
        CWindStateMgr cSource(c.eMode);
        cSource.ActivateConfig();
        cSource.m_sConfigVfx.m_fGlobalHeight = 12.0f;
        CWindStateMgr cCopy(LEGACY_BEST);
        cCopy = cSource;
        EXPECT_EQ(reinterpret_cast<char*>(cCopy.m_pActiveConfig) - reinterpret_cast<char*>(&cCopy), c.uiOffset);
        EXPECT_EQ(cCopy.m_sConfigVfx.m_fGlobalHeight, 12.0f);
        const CWindStateMgr cConstructed(cSource);
        EXPECT_EQ(reinterpret_cast<const char*>(cConstructed.m_pActiveConfig) -
                      reinterpret_cast<const char*>(&cConstructed),
                  c.uiOffset);
    }
}

TEST(CWindStateMgrTick, FirstTickHasNoElapsedTimeAndStartsNoGust)
{
    CWindStateMgr cMgr(VFX);
    cMgr.ActivateConfig();
    cMgr.m_sConfigVfx.m_sCommon.m_fGustFrequency = 100.0f;
    for (float& f : cMgr.m_sConfigVfx.m_asBranches[1].m_afFrequency)
        f = 3.0f;
    cMgr.Tick(5.0f, true);
    EXPECT_EQ(cMgr.m_fElapsed, 0.0f);
    EXPECT_EQ(cMgr.m_fGust, 0.0f);
    EXPECT_EQ(cMgr.m_sStateVfx.m_asBranches[1].m_vOffset, glm::vec3(0.0f));
    cMgr.Tick(6.0f, true);
    EXPECT_EQ(cMgr.m_fElapsed, 1.0f);
    EXPECT_FLOAT_EQ(cMgr.m_sStateVfx.m_asBranches[1].m_vOffset.x, -3.0f);
    // Time running backwards runs the offsets backwards.
    cMgr.Tick(5.5f, true);
    EXPECT_EQ(cMgr.m_fElapsed, -0.5f);
    EXPECT_FLOAT_EQ(cMgr.m_sStateVfx.m_asBranches[1].m_vOffset.x, -1.5f);
}

TEST(CWindStateMgrTick, AForcedGustFollowsTheSeededSequence)
{
    CWindStateMgr cMgr(LEGACY_BEST);
    cMgr.ActivateConfig();
    cMgr.Tick(0.0f, true);
    cMgr.m_bGustNow = true;
    cMgr.Tick(1.0f, true);
    // xorshift32 from 137 gives 37040289, 537466001, 1375571548, ... (worked out by hand).
    const double r1 = 37040289 / 4294967296.0, r2 = 537466001 / 4294967296.0;
    const double fTarget = 0.5 + r1 * 0.5;
    const double H = 2.5 + fTarget * 2.5;
    EXPECT_NEAR(cMgr.m_fGustTarget, fTarget, 1e-6);
    EXPECT_NEAR(cMgr.m_fGustRiseEnd, 1.0 + H * (1.0 + r2), 1e-5);
    EXPECT_GT(cMgr.m_fGustFallEnd, cMgr.m_fGustFallStart);
    EXPECT_FALSE(cMgr.m_bGustNow);

    // Two managers given the same settings and times gust alike.
    CWindStateMgr a(VFX), b(VFX);
    for (CWindStateMgr* p : {&a, &b})
    {
        p->ActivateConfig();
        p->m_sConfigVfx.m_sCommon.m_fGustFrequency = 2.0f;
    }
    float fMaxGust = 0.0f;
    for (int i = 0; i < 600; ++i)
    {
        a.Tick(i * 0.05f, true);
        b.Tick(i * 0.05f, true);
        ASSERT_EQ(a.m_fGust, b.m_fGust);
        fMaxGust = std::max(fMaxGust, a.m_fGust);
    }
    EXPECT_GT(fMaxGust, 0.3f);
    EXPECT_EQ(a.m_uiRandomSeed, b.m_uiRandomSeed);
}

TEST(CWindStateMgrTick, StrengthEasesToSigmaSixAndTheLastSampleIsReadAtFullStrength)
{
    CWindStateMgr cMgr(VFX);
    cMgr.ActivateConfig();
    cMgr.m_bGustingEnabled = false;
    cMgr.m_fStrengthStart = 0.0f;
    cMgr.m_fStrengthTarget = 1.0f;
    cMgr.m_fStrengthStartTime = 0.0f;
    cMgr.m_fStrengthEndTime = 2.0f;
    FillCurve(cMgr.m_sConfigVfx.m_asBranches[2].m_afTurbulence, c_nVfxCurveSamples, 0.0f, 99.0f);
    cMgr.m_sConfigVfx.m_asBranches[2].m_afBend[c_nVfxCurveSamples - 1] = 5.0f;

    cMgr.Tick(1.0f, true);
    EXPECT_NEAR(cMgr.m_fStrength, 0.5f, 1e-6f);
    EXPECT_NEAR(cMgr.m_sStateVfx.m_asBranches[2].m_fTurbulence, 49.5f, 1e-4f);
    cMgr.Tick(3.0f, true);
    EXPECT_FLOAT_EQ(cMgr.m_fStrength, 0.99752736f);
    EXPECT_FLOAT_EQ(static_cast<float>(WindEase(1.0)), 0.99752736f);

    cMgr.m_fStrengthStart = cMgr.m_fStrengthTarget = 1.0f;
    cMgr.Tick(4.0f, true);
    EXPECT_EQ(cMgr.m_fFinalStrength, 1.0f);
    EXPECT_EQ(cMgr.m_sStateVfx.m_asBranches[2].m_fTurbulence, 99.0f);
    EXPECT_EQ(cMgr.m_sStateVfx.m_asBranches[2].m_fBend, 1.0f) << "bend is capped at 1";
}

TEST(CWindStateMgrTick, WindOffWritesTheStillBlockAndKeepsTheState)
{
    CWindStateMgr cMgr(LEGACY_FAST);
    cMgr.ActivateConfig();
    for (float& f : cMgr.m_sConfigLegacy.m_aafOscillators[OSC_GLOBAL])
        f = 2.0f;
    cMgr.Tick(1.0f, true);
    cMgr.Tick(2.0f, true);
    const float fPhase = cMgr.m_afLegacyPhases[OSC_GLOBAL];
    EXPECT_FLOAT_EQ(fPhase, 2.0f);
    cMgr.Tick(3.0f, false);
    EXPECT_EQ(cMgr.m_afLegacyPhases[OSC_GLOBAL], fPhase);
    EXPECT_EQ(cMgr.m_fLastTime, 3.0f);
    const float afStill[15][4] = {{1, 0, 0, 0},   {0, 0, 0, 0}, {0, 0, 1, 1},  {0, -1, -1, -1}, {0, 0, 0, 0},
                                  {0, 0, 0, -1},  {0, 0, 0, 0}, {0, 0, 0, -1}, {0, 0, 1, 0},    {0, 0, 0, 0},
                                  {1, 0, -1, -1}, {0, 0, 1, 0}, {0, 0, 0, 0},  {1, 0, -1, -1},  {0, 0, 0, 1}};
    EXPECT_EQ(std::memcmp(&cMgr.m_sStateLegacy, afStill, sizeof(afStill)), 0);

    CWindStateMgr cSdk(SDK);
    cSdk.Tick(0.0f, false);
    EXPECT_EQ(cSdk.m_sStateSdk.m_vTreeMin, glm::vec3(-0.5f));
    EXPECT_EQ(cSdk.m_sStateSdk.m_vTreeMax, glm::vec3(0.5f));
}

TEST(CWindStateMgrTick, LegacyBlockCarriesAnchorPhasesAndTwitchSharpness)
{
    CWindStateMgr cMgr(LEGACY_BEST);
    cMgr.ActivateConfig();
    SConfigLegacy& c = cMgr.m_sConfigLegacy;
    c.m_fMaxBranchLength = 2.0f;
    c.m_fAnchorDistanceScale = 3.0f;
    c.m_fAnchorOffset = 1.0f;
    c.m_vFrondStyleBranchAnchor = glm::vec3(10, 20, 30);
    c.m_abOptions[BRANCH_2_DIRECTIONAL] = true;
    for (int i = 0; i < c_nLegacyCurveSamples; ++i)
    {
        c.m_asBranch[1].m_afDirectionAdherence[i] = 0.25f;
        c.m_aafOscillators[OSC_LEAF_2_TWITCH][i] = 4.0f;
    }
    cMgr.Tick(0.0f, true);
    cMgr.Tick(0.5f, true);
    const SWindStateLegacy& b = cMgr.m_sStateLegacy;
    EXPECT_EQ(b.m_vAnchor, glm::vec3(1 * 6 + 10, 0 + 20, 1 * 6 + 30));
    EXPECT_EQ(b.m_fTime, 0.5f);
    EXPECT_EQ(b.m_asBranch[1].m_fDirectionAdherence, 0.5f);
    EXPECT_EQ(b.m_asLeaf[1].m_fTwitchSharpness, 20.0f * 10.0f / 4.0f);
    EXPECT_EQ(b.m_asLeaf[0].m_fTwitchSharpness, 0.0f) << "a still twitch oscillator gives no sharpness";
    EXPECT_FLOAT_EQ(b.m_asLeaf[1].m_fTwitchPhase, 2.0f);
}
