#pragma once

#include "scene/EWindMode.h"
#include "scene/wind/WindConfig.h"
#include "scene/wind/WindStateBlocks.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace Verdelune
{
// Everything wind animation needs at run time: the mode, one configuration per family, one
// shader-state block per family and the evolving gust, strength and direction. Plain data: the
// export bake copies it and ticks the copy, so a copy must never point into its source.
class CWindStateMgr
{
public:
    explicit CWindStateMgr(EWindMode eMode = LUMBERYARD);
    CWindStateMgr(const CWindStateMgr& cOther) { *this = cOther; }
    CWindStateMgr& operator=(const CWindStateMgr& cOther);

    // Points the active configuration at this manager's own record of the mode's family.
    void ActivateConfig();

    // Moves the state to the absolute time fTime and writes the active family's block; with
    // bWindOn false the block is the family's still state.
    void Tick(float fTime, bool bWindOn);

    EWindMode m_eMode;
    SConfigLegacy m_sConfigLegacy;
    SConfigSdk m_sConfigSdk;
    SConfigVfx m_sConfigVfx;
    SConfigLumberyard m_sConfigLumberyard;
    SConfigCommon* m_pActiveConfig = nullptr;

    SWindStateLegacy m_sStateLegacy = {};
    SWindStateSdk m_sStateSdk = {};
    SWindStateVfx m_sStateVfx = {};
    SWindStateLumberyard m_sStateLumberyard = {};

    float m_fLastTime = -1.0f;
    float m_fElapsed = 0.0f;
    bool m_bGustingEnabled = true;
    float m_fGust = 0.0f;
    float m_fGustTarget = 0.0f;
    float m_fGustRiseEnd = 0.0f;
    float m_fGustFallEnd = 0.0f;
    float m_fGustStart = 0.0f;
    float m_fGustStartStrength = 1.0f;
    float m_fGustFallStart = 0.0f;
    bool m_bGustNow = false;
    float m_fStrength = 0.0f;
    float m_fStrengthTarget = 0.0f;
    float m_fFinalStrength = 0.0f;
    float m_fStrengthStartTime = 0.0f;
    float m_fStrengthEndTime = 0.0f;
    float m_fStrengthStart = 0.0f;
    glm::vec3 m_vDirection = glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 m_vDirectionTarget = glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 m_vDirectionStart = glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 m_vDirectionMid = glm::vec3(1.0f, 0.0f, 0.0f);
    float m_fDirectionStartTime = 0.0f;
    float m_fDirectionEndTime = 0.0f;
    float m_afLegacyPhases[NUM_LEGACY_OSCILLATORS] = {};
    uint32_t m_uiRandomSeed = 137u;

private:
    float NextRandom();
    void AdvanceGust(float t);
    void StartGust(float t, const SConfigCommon& sConfig);
    void AdvanceDirection(float t);
    void AdvanceStrength(float t);
    void WriteStillBlock();
    void WriteLegacyBlock(float t);
    void WriteSdkBlock();
    void WriteVfxBlock();
    void WriteLumberyardBlock(float t);
};

// The easing of every wind transition: the logistic curve at 12s - 6 for a transition fraction s.
double WindEase(double s);
} // namespace Verdelune
