#include "scene/CFan.h"

#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"

using namespace Verdelune;

namespace
{

// The switches and styles one fixed legacy style forces in its mode.
struct SStyleForcing
{
    EWindPresets m_ePreset;
    EWindMode m_eMode;
    CFan::SLegacySwitches m_sSwitches;
};

constexpr SStyleForcing c_asStyles[] = {
    {WIND_PRESET_BEST, LEGACY_BEST, {true, 1, true, true, 1, true, 0}},
    {WIND_PRESET_BETTER, LEGACY_BETTER, {true, 1, true, true, 1, false, 0}},
    {WIND_PRESET_FAST, LEGACY_FAST, {true, 0, false, true, 1, false, 0}},
    {WIND_PRESET_FASTEST, LEGACY_FASTEST, {true, 0, false, false, 0, false, 0}},
    {WIND_PRESET_PALM, LEGACY_PALM, {true, 3, false, true, 0, false, 1}},
};

const SStyleForcing* FindStyle(int nStyle)
{
    for (const SStyleForcing& sStyle : c_asStyles)
        if (sStyle.m_ePreset == nStyle)
            return &sStyle;
    return nullptr;
}

void SetCurveSwitch(CSplineProperty* pCurve, bool bOn)
{
    pCurve->m_bEnabled = bOn;
    pCurve->MarkAsDirty();
    pCurve->ValueChanged();
}

} // namespace

void CFan::WriteLegacySwitches(const SLegacySwitches& sSwitches)
{
    m_pGlobalEnabled->SetAsBool(sSwitches.m_bGlobalMotion);
    m_asBranches[0].m_pStyle->SetAsInt(sSwitches.m_nBranch1Style);
    if (sSwitches.m_bFineBranchCurves)
    {
        SBranchLevel& sLevel = m_asBranches[0];
        SetCurveSwitch(sLevel.m_pWhip, false);
        SetCurveSwitch(sLevel.m_pTurbulence, true);
        if (sLevel.m_pTurbulence->m_fValue != 0.7f)
        {
            sLevel.m_pTurbulence->m_fValue = 0.7f;
            sLevel.m_pTurbulence->MarkAsDirty();
            sLevel.m_pTurbulence->ValueChanged();
        }
    }
    m_asBranches[1].m_pStyle->SetAsInt(0);
    m_pLeafEnabled->SetAsBool(sSwitches.m_bLeafMotion);
    for (SLeafGroup& sGroup : m_asLeafGroups)
    {
        sGroup.m_pRippleStyle->SetAsInt(sSwitches.m_nRippleStyle);
        sGroup.m_pTumbleEnabled->SetAsBool(sSwitches.m_bTumbleAndTwitch);
        sGroup.m_pTwitchEnabled->SetAsBool(sSwitches.m_bTumbleAndTwitch);
        sGroup.m_pOcclusionEnabled->SetAsBool(false);
    }
    m_pFrondRippleStyle->SetAsInt(sSwitches.m_nFrondRippleStyle);
}

namespace
{

bool IsCurveOn(CSplineProperty* pCurve)
{
    return pCurve->m_bEnabled;
}

} // namespace

EWindMode CFan::ModeFromSettings()
{
    switch (m_pMode->GetAsInt())
    {
    case 0:
        return VFX;
    case 1:
        return SDK;
    case 3:
        return LUMBERYARD;
    case 2:
    {
        const SStyleForcing* pStyle = FindStyle(m_pPresetStyle->GetAsInt());
        return pStyle == nullptr ? OFF : pStyle->m_eMode;
    }
    default:
        return OFF;
    }
}

void CFan::ForceStyleSettings(int nStyle)
{
    WriteLegacySwitches(FindStyle(nStyle)->m_sSwitches);
}

void CFan::ComputeLegacyOptions(bool* pOptions)
{
    pOptions[GLOBAL_WIND] = m_pGlobalEnabled->GetAsBool();
    pOptions[GLOBAL_PRESERVE_SHAPE] = m_pGlobalPreserveShape->GetAsBool();
    for (int i = 0; i < 2; ++i)
    {
        SBranchLevel& sLevel = m_asBranches[i];
        const int nFirst = i == 0 ? BRANCH_1_SIMPLE : BRANCH_2_SIMPLE;
        const int nStyle = sLevel.m_pStyle->GetAsInt();
        pOptions[nFirst] = nStyle == 1;
        pOptions[nFirst + 1] = nStyle == 2;
        pOptions[nFirst + 2] = nStyle == 3;
        pOptions[nFirst + 3] = IsCurveOn(sLevel.m_pTurbulence);
        pOptions[nFirst + 4] = IsCurveOn(sLevel.m_pWhip);
        pOptions[nFirst + 5] = sLevel.m_pOscillationStyle->GetAsInt() == 1;
    }
    const bool bLeaves = m_pLeafEnabled->GetAsBool();
    for (int i = 0; i < 2; ++i)
    {
        SLeafGroup& sGroup = m_asLeafGroups[i];
        const int nFirst = i == 0 ? LEAF_RIPPLE_VERTEX_NORMAL_1 : LEAF_RIPPLE_VERTEX_NORMAL_2;
        const int nRipple = sGroup.m_pRippleStyle->GetAsInt();
        pOptions[nFirst] = bLeaves && nRipple == 1;
        pOptions[nFirst + 1] = bLeaves && nRipple == 2;
        pOptions[nFirst + 2] = bLeaves && sGroup.m_pTumbleEnabled->GetAsBool();
        pOptions[nFirst + 3] = bLeaves && sGroup.m_pTwitchEnabled->GetAsBool();
        pOptions[nFirst + 4] = bLeaves && sGroup.m_pOcclusionEnabled->GetAsBool();
    }
    const int nFrondStyle = m_pFrondRippleStyle->GetAsInt();
    pOptions[FROND_RIPPLE_ONE_SIDED] = nFrondStyle == 1;
    pOptions[FROND_RIPPLE_TWO_SIDED] = nFrondStyle == 2;
    pOptions[FROND_RIPPLE_ADJUST_LIGHTING] = m_pFrondAdjustLighting->GetAsBool();
    pOptions[ROLLING] = false;
    pOptions[VFX_OPTION] = false;
}

void CFan::SetWindOptions(CWindStateMgr& cMgr, bool bForceRefresh)
{
    cMgr.m_eMode = ModeFromSettings();
    bool bChanged = false;
    if (IsLegacyWindMode(cMgr.m_eMode))
    {
        if (cMgr.m_pActiveConfig != nullptr)
            cMgr.Tick(cMgr.m_fLastTime, true);
        if (m_bCacheCustomSettings)
        {
            CacheCustomSettings();
            m_bCacheCustomSettings = false;
        }
        ForceStyleSettings(m_pPresetStyle->GetAsInt());
        bool abOptions[NUM_LEGACY_WIND_OPTIONS] = {};
        ComputeLegacyOptions(abOptions);
        for (int i = 0; i < NUM_LEGACY_WIND_OPTIONS; ++i)
        {
            bChanged = bChanged || abOptions[i] != cMgr.m_sConfigLegacy.m_abOptions[i];
            cMgr.m_sConfigLegacy.m_abOptions[i] = abOptions[i];
        }
    }
    else if (cMgr.m_pActiveConfig != nullptr)
        cMgr.Tick(cMgr.m_fLastTime, true);
    if (!bChanged && !bForceRefresh)
        return;
    m_pTreeModel->m_bReloadShaders = true;
    m_pTreeModel->m_bNeedsRedraw = true;
    if (ZizSysApp::m_pZizSysApp != nullptr)
        ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CFan::CacheCustomSettings()
{
    m_sCustomSettings.m_bGlobalMotion = m_pGlobalEnabled->GetAsBool();
    m_sCustomSettings.m_anBranchStyle[0] = m_asBranches[0].m_pStyle->GetAsInt();
    m_sCustomSettings.m_anBranchStyle[1] = m_asBranches[1].m_pStyle->GetAsInt();
    m_sCustomSettings.m_bLeafMotion = m_pLeafEnabled->GetAsBool();
    for (int i = 0; i < 2; ++i)
    {
        SCustomWindSettings::SLeafGroup& sCache = m_sCustomSettings.m_asLeafGroups[i];
        sCache.m_nRippleStyle = m_asLeafGroups[i].m_pRippleStyle->GetAsInt();
        sCache.m_bTumble = m_asLeafGroups[i].m_pTumbleEnabled->GetAsBool();
        sCache.m_bTwitch = m_asLeafGroups[i].m_pTwitchEnabled->GetAsBool();
        sCache.m_bOcclusion = m_asLeafGroups[i].m_pOcclusionEnabled->GetAsBool();
    }
    m_sCustomSettings.m_nFrondRippleStyle = m_pFrondRippleStyle->GetAsInt();
}

void CFan::RestoreCustomSettings()
{
    m_pGlobalEnabled->SetAsBool(m_sCustomSettings.m_bGlobalMotion);
    m_asBranches[0].m_pStyle->SetAsInt(m_sCustomSettings.m_anBranchStyle[0]);
    m_asBranches[1].m_pStyle->SetAsInt(m_sCustomSettings.m_anBranchStyle[1]);
    m_pLeafEnabled->SetAsBool(m_sCustomSettings.m_bLeafMotion);
    for (int i = 0; i < 2; ++i)
    {
        const SCustomWindSettings::SLeafGroup& sCache = m_sCustomSettings.m_asLeafGroups[i];
        m_asLeafGroups[i].m_pRippleStyle->SetAsInt(sCache.m_nRippleStyle);
        m_asLeafGroups[i].m_pTumbleEnabled->SetAsBool(sCache.m_bTumble);
        m_asLeafGroups[i].m_pTwitchEnabled->SetAsBool(sCache.m_bTwitch);
        m_asLeafGroups[i].m_pOcclusionEnabled->SetAsBool(sCache.m_bOcclusion);
    }
    m_pFrondRippleStyle->SetAsInt(m_sCustomSettings.m_nFrondRippleStyle);
}
