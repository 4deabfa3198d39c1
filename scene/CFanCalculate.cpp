#include "scene/CFan.h"

#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <initializer_list>

namespace
{

bool AnyChanged(std::initializer_list<const ZizProperty*> lProperties)
{
    for (const ZizProperty* pProperty : lProperties)
        if (pProperty->HasChanged())
            return true;
    return false;
}

// A model read without a host (a batch tool) calculates too; the pane requests then go nowhere.
void RequestPane(bool bRebuild, bool bNow)
{
    if (ZizSysApp* pHost = ZizSysApp::m_pZizSysApp)
        pHost->RedrawPropertyBars(bRebuild, bNow);
}

void RequestPaneRefresh()
{
    RequestPane(false, false);
}

void RequestPaneRebuild()
{
    RequestPane(true, false);
}

} // namespace

void CFan::Calculate()
{
    ZizDisplayObject::Calculate();
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    // Settings restored from a file or an undo record are the user's own: the style's switch set
    // is written only when the style or the mode is chosen, not when it is read back.
    const bool bRestoring = pHost != nullptr && (pHost->IsLoading() || pHost->IsInUndoRedo());
    if (AnyChanged({m_pPresetStyle, m_pMode}) && !bRestoring)
        ActivatePreset();
    const bool bOptionsChanged = RefreshForChangedSwitches();
    RefreshForChangedGusting();
    if (AnyChanged({m_pLeafGroup, m_pPresetStyle}))
        RequestPaneRebuild();
    Verdelune::CWindStateMgr& cMgr = m_pTreeModel->m_cWindStateMgr;
    // A slider drag changes options on every step; the shaders are rebuilt once it ends.
    const bool bDragging = pHost != nullptr && pHost->IsMouseButtonDown(ZizMouseState::LEFT_BUTTON);
    if (bOptionsChanged && !bDragging)
    {
        RequestPane(true, true);
        SetWindOptions(cMgr, true);
    }
    if (m_pEnabled->HasChanged())
    {
        m_pEnabled->PullData();
        if (pHost != nullptr)
            pHost->UpdateActiveToolBar();
    }
    if (AnyChanged({m_pMode, m_pPresetStyle, m_pQuality}))
    {
        SetWindOptions(cMgr, true);
        m_pTreeModel->Invalidate();
        m_pTreeModel->m_bReloadShaders = true;
        m_pTreeModel->m_bClearDisplayListsPending = true;
        if (pHost != nullptr)
            pHost->RedrawActiveDisplaySystem();
    }
    m_pTreeModel->m_bWindAnchorDirty = true;
    SetWindParameters(cMgr);
}

bool CFan::RefreshForChangedSwitches()
{
    bool bOptionsChanged = AnyChanged({m_pLeafEnabled, m_pGlobalEnabled, m_pGlobalPreserveShape, m_pRollingEnabled});
    const auto refreshWhen = [&bOptionsChanged](bool bChanged)
    {
        if (!bChanged)
            return;
        RequestPaneRefresh();
        bOptionsChanged = true;
    };
    refreshWhen(AnyChanged({m_pFrondRippleStyle, m_pFrondAdjustLighting}));
    for (const SLeafGroup& sGroup : m_asLeafGroups)
        refreshWhen(AnyChanged(
            {sGroup.m_pRippleStyle, sGroup.m_pTumbleEnabled, sGroup.m_pOcclusionEnabled, sGroup.m_pTwitchEnabled}));
    for (const SBranchLevel& sLevel : m_asBranches)
        refreshWhen(AnyChanged({sLevel.m_pStyle, sLevel.m_pOscillationStyle, sLevel.m_pTurbulence, sLevel.m_pWhip}));
    for (const SVfxBranchLevel& sLevel : m_asVfxBranches)
        if (sLevel.m_pDisable->HasChanged())
            RequestPaneRebuild();
    if (AnyChanged({m_asSdkBranches[0].m_pEnabled, m_asSdkBranches[1].m_pEnabled, m_asSdkBranches[2].m_pEnabled,
                    m_pSdkRippleEnabled}))
        RequestPaneRebuild();
    return bOptionsChanged;
}

// The gust settings can be edited only while gusting is on.
void CFan::RefreshForChangedGusting()
{
    if (!m_pGustEnabled->HasChanged())
        return;
    m_pGustEnabled->PullData();
    const bool bGusting = m_pGustEnabled->GetAsBool();
    for (ZizProperty* pProperty : {m_pGustFrequency, static_cast<ZizProperty*>(m_pGustStrength),
                                   static_cast<ZizProperty*>(m_pGustDuration), m_pGustRise, m_pGustFall})
        pProperty->SetGuiEditable(bGusting);
    RequestPaneRebuild();
}
