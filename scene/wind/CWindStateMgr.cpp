#include "scene/wind/CWindStateMgr.h"

namespace Verdelune
{
CWindStateMgr::CWindStateMgr(EWindMode eMode) : m_eMode(eMode) {}

CWindStateMgr& CWindStateMgr::operator=(const CWindStateMgr& cOther)
{
    if (this == &cOther)
        return *this;
    m_eMode = cOther.m_eMode;
    m_sConfigLegacy = cOther.m_sConfigLegacy;
    m_sConfigSdk = cOther.m_sConfigSdk;
    m_sConfigVfx = cOther.m_sConfigVfx;
    m_sConfigLumberyard = cOther.m_sConfigLumberyard;
    m_sStateLegacy = cOther.m_sStateLegacy;
    m_sStateSdk = cOther.m_sStateSdk;
    m_sStateVfx = cOther.m_sStateVfx;
    m_sStateLumberyard = cOther.m_sStateLumberyard;
    m_fLastTime = cOther.m_fLastTime;
    m_fElapsed = cOther.m_fElapsed;
    m_bGustingEnabled = cOther.m_bGustingEnabled;
    m_fGust = cOther.m_fGust;
    m_fGustTarget = cOther.m_fGustTarget;
    m_fGustRiseEnd = cOther.m_fGustRiseEnd;
    m_fGustFallEnd = cOther.m_fGustFallEnd;
    m_fGustStart = cOther.m_fGustStart;
    m_fGustStartStrength = cOther.m_fGustStartStrength;
    m_fGustFallStart = cOther.m_fGustFallStart;
    m_bGustNow = cOther.m_bGustNow;
    m_fStrength = cOther.m_fStrength;
    m_fStrengthTarget = cOther.m_fStrengthTarget;
    m_fFinalStrength = cOther.m_fFinalStrength;
    m_fStrengthStartTime = cOther.m_fStrengthStartTime;
    m_fStrengthEndTime = cOther.m_fStrengthEndTime;
    m_fStrengthStart = cOther.m_fStrengthStart;
    m_vDirection = cOther.m_vDirection;
    m_vDirectionTarget = cOther.m_vDirectionTarget;
    m_vDirectionStart = cOther.m_vDirectionStart;
    m_vDirectionMid = cOther.m_vDirectionMid;
    m_fDirectionStartTime = cOther.m_fDirectionStartTime;
    m_fDirectionEndTime = cOther.m_fDirectionEndTime;
    for (int i = 0; i < NUM_LEGACY_OSCILLATORS; ++i)
        m_afLegacyPhases[i] = cOther.m_afLegacyPhases[i];
    m_uiRandomSeed = cOther.m_uiRandomSeed;
    ActivateConfig();
    return *this;
}

void CWindStateMgr::ActivateConfig()
{
    switch (m_eMode)
    {
    case VFX:
        m_pActiveConfig = &m_sConfigVfx.m_sCommon;
        break;
    case LUMBERYARD:
        m_pActiveConfig = &m_sConfigLumberyard.m_sCommon;
        break;
    case SDK:
        m_pActiveConfig = &m_sConfigSdk.m_sCommon;
        break;
    default:
        m_pActiveConfig = &m_sConfigLegacy.m_sCommon;
        break;
    }
}
} // namespace Verdelune
