#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "ziz/core/ZizSysApp.h"

namespace
{
// Any difference counts, an undefined season included, so the comparison is on the bits.
bool SeasonChanged(const STimelineData& sOld, const STimelineData& sNew)
{
    const bool bSame =
        sOld.m_fSeason == sNew.m_fSeason || (sOld.m_fSeason != sOld.m_fSeason && sNew.m_fSeason != sNew.m_fSeason);
    return !bSame || sOld.m_bSeasonShowDroppedLeaves != sNew.m_bSeasonShowDroppedLeaves;
}

// Four seconds of wind ticked at 30 frames per second before a recording starts.
constexpr int c_nWarmUpTicks = 120;
constexpr float c_fWarmUpStep = 1.0f / 30.0f;
} // namespace

void CTreeModel::SetTimelineData(const STimelineData& sData)
{
    const bool bSeasonChanged = SeasonChanged(m_sTimelineData, sData);
    m_sTimelineData = sData;
    // Forces on the timeline are not played back by the model.
    m_sTimelineData.m_bForces = false;
    // Both rates follow the branch value; the leaf value is only kept for the timeline.
    m_sTimelineData.m_fBranchRate = m_sTimelineData.m_fBranchRateGUI / 10.0f;
    m_sTimelineData.m_fLeafRate = m_sTimelineData.m_fBranchRateGUI / 100.0f;
    if (m_sTimelineData.m_bGrowth)
    {
        BreakQuantizedCompute();
        m_bNeedsCompleteInvalidation = true;
        ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
        return;
    }
    if (!bSeasonChanged)
        return;
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        const CNode* pTemplate = pGenerator->GetTemplateNode();
        if (!pTemplate || !pTemplate->AffectsSeason())
            continue;
        pGenerator->m_cReporter.Clear();
        pGenerator->m_bNeedsCompute = true;
        for (CNode* pNode : pGenerator->GetNodes())
        {
            if (pNode)
                pNode->MarkFrameAsDirty();
        }
    }
    BreakQuantizedCompute();
    m_bNeedsCompute = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::SetTimelineCurrentFrame(unsigned int uiFrame)
{
    m_sTimelineData.m_uiCurrentFrame = static_cast<int>(uiFrame);
    if (m_sTimelineData.m_bGrowth && !m_bForcesPreventGrowth)
    {
        m_bNeedsCompute = true;
        m_bClearDisplayListsPending = true;
    }
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::RecordBegin()
{
    m_cWindStateMgr.m_fLastTime = -1.0f;
    m_cWindStateMgr.m_fElapsed = 0.0f;
    m_cWindStateMgr.m_sStateLegacy = {};
    m_cWindStateMgr.m_sStateSdk = {};
    m_cWindStateMgr.m_sStateVfx = {};
    m_cWindStateMgr.m_sStateLumberyard = {};
    float fTime = 0.0f;
    m_cWindStateMgr.Tick(fTime, true);
    for (int i = 0; i < c_nWarmUpTicks; ++i)
    {
        fTime += c_fWarmUpStep;
        m_cWindStateMgr.Tick(fTime, true);
    }
    m_bRecording = true;
    m_bRecordingWind = true;
    m_fRecordTime = m_cWindStateMgr.m_fLastTime;
}

void CTreeModel::RecordEnd()
{
    m_bRecording = false;
    m_bRecordingWind = false;
}
