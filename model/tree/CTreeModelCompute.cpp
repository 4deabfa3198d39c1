#include "model/tree/CTreeModel.h"

#include "model/generation/CForceGroup.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/node/CNode.h"
#include "scene/forces/CForceObject.h"
#include "scene/SBranchWindData.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizInput.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>
#include <cfloat>

namespace
{

// Whether the generator has a force property that is switched on and refers to the force.
bool HasEnabledForce(const CGenerator* pGenerator, const CForceObject* pForce)
{
    return std::any_of(pGenerator->m_vForceGroups.begin(), pGenerator->m_vForceGroups.end(),
                       [pForce](const CForceGroup* g)
                       { return g->m_pForce == pForce && g->m_pStrength && g->m_pStrength->m_bEnabled; });
}

bool IsButtonDown()
{
    return ZizSysApp::m_pZizSysApp->IsMouseButtonDown(ZizMouseState::LEFT_BUTTON) ||
           ZizSysApp::m_pZizSysApp->IsMouseButtonDown(ZizMouseState::MIDDLE_BUTTON);
}

} // namespace

float CTreeModel::GetQuantumTime() const
{
    if (m_bSingleQuantum)
        return FLT_MAX;
    if (IsButtonDown())
        return c_fQuantumButtonDown;
    if (m_bMouseOverOverlayText)
        return c_fQuantumOverText;
    return c_fQuantumDefault;
}

std::string CTreeModel::ComputeProgressText(const std::string& strName, float fProgress)
{
    std::string strBar(10, ' ');
    for (int k = 0; k < 10; ++k)
    {
        if (static_cast<float>(k) / 10.0f < fProgress)
            strBar[k] = '.';
    }
    return "Computing " + (strName.empty() ? std::string("undefined") : strName) + " [" + strBar + "]";
}

void CTreeModel::PrepareToDraw(const ZizCameraDescription* pCamera)
{
    // While a visibility lookup renders the model, the draw is only a view of the current
    // geometry: computing or rebuilding now would change what the lookup is measuring.
    if (m_bRenderingLookup)
    {
        SetLodValues(pCamera);
        return;
    }
    if (m_bQuantizedComputeActive)
    {
        bool bChanged = false;
        ComputeGeneralNewQuantized(bChanged);
        ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
    }
    if (IsButtonDown())
    {
        if (m_bNeedsRedraw)
            ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
    }
    else
        m_bNeedsRedraw = false;
    if (!m_bQuantizedComputeActive)
    {
        if (m_bNeedsCompleteInvalidation)
            CompleteInvalidation();
        if (m_bNeedsForceUpdate)
            UpdateForcesOnGenerators();
        if (!m_setChangedForces.empty())
            UpdateChangedForces();
        if (m_bNeedsCompute)
            m_bLodsDirty = true;
        SetLodValues(pCamera);
        if (!m_bNeedsCompute)
        {
            if (InLightmapRenderMode() && m_bLightmapUVsDirty)
                GenerateUnwrappedUVs(false);
        }
        else
        {
            if (!m_bComputeStarted)
            {
                m_fCurrentLodValue = 0.0f;
                m_eLodStyle = 0;
            }
            if (!Compute())
                return;
            if (InLightmapRenderMode())
            {
                AutoCompute(false);
                m_bLightmapUVsDirty = true;
                GenerateUnwrappedUVs(false);
            }
            else
                m_bLightmapUVsDirty = true;
        }
        for (CNode* pNode : m_vControlPointKillCandidates)
        {
            if (!pNode->IsSelected())
                KillControlPoints(pNode, false);
        }
        m_vControlPointKillCandidates.clear();
        if (m_bGrowControlPointSelection)
            GrowControlPointSelection();
        if (m_bShrinkControlPointSelection)
            ShrinkControlPointSelection();
        SetupDegradation();
        if (m_bClearDisplayListsPending)
        {
            ClearDisplayListsNow();
            m_bClearDisplayListsPending = false;
        }
    }
    if (m_bVertexBuffersDirty)
        CreateVertexBuffers(0, false);
    if (m_bNodePercentBuffersDirty)
        RebuildNodePercentBuffers();
    if (!InLightmapRenderMode())
        MakeLodsIfNecessary(false);
    // Texture streaming joins here once the asset library streams textures in the background.
}

bool CTreeModel::Compute()
{
    // Records made by the parallel stages default to this model's wind mode, read here once.
    const CComputeWindMode cWindMode(CurrentHostWindMode());
    m_bInCompute = true;
    if (!m_bComputeStarted)
    {
        m_bLodsComputed = false;
        m_bLodVisibilityValid = false;
    }
    if (m_pStartNode && (m_eCollisionQuality != 0 || m_bShadePruning))
    {
        bool bKnockOut = false;
        m_pStartNode->Preprocess(false, bKnockOut);
        if (bKnockOut)
        {
            if (m_pStartNode->CanBeKnockedOutByCollision())
                m_pStartNode->MarkFrameAsDirty();
            for (CNode* pChild : m_pStartNode->GetNodeChildren())
            {
                if (pChild)
                    pChild->FinishPreprocess(true);
            }
        }
    }
    bool bChanged = false;
    bool bResult = ComputeNormal(bChanged);
    if (m_bWindAnchorDirty)
        ComputeWindAnchor();
    if (m_sTimelineData.m_bGrowth && !m_bForcesPreventGrowth && !m_bCollisionPending)
        bResult = ComputeGrowth();
    m_bComputeStarted = true;
    ZizSysApp::m_pZizSysApp->UpdateMessages();
    if (bChanged)
    {
        ZizSysApp::m_pZizSysApp->ScheduleOnIdle(1.0f);
        ZizSysApp::m_pZizSysApp->RedrawGenerationEditor(false, false);
    }
    if (m_eComputeStyle == COMPUTE_STANDARD)
        m_bInCompute = false;
    return bResult;
}

bool CTreeModel::ComputeNormal(bool& bChanged)
{
    m_cComputeTimer.Start();
    m_bLodsDirty = true;
    m_bLightmapUVsDirty = true;
    m_nBatchedLeafPolysRemovedByCollision = 0;
    m_nFrondPolysRemovedByCollision = 0;
    StopCollisionThread();
    m_vDebugMarks.clear();
    ++m_nComputeCount;
    if (m_bComputePaused)
        return true;
    UpdateActiveGenerators();
    ComputeActiveGeneratorsStatus();
    m_bWindAnchorDirty = true;
    SetupDegradation();
    SetupGrowth();
    m_bForcesPreventGrowth = false;
    for (CForceObject* pForce : m_vForces)
        m_bForcesPreventGrowth = pForce->InitForCompute() || m_bForcesPreventGrowth;
    if (!m_mapControlPointInsertions.empty())
        ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
    for (const auto& [pNode, nIndex] : m_mapControlPointInsertions)
    {
        if (pNode->m_pHandDrawn)
            pNode->AddControlPointAfter(nIndex);
    }
    m_bProxyCullPending = true;
    m_bVertexBuffersDirty = true;
    m_bSelectionBuffersDirty = true;
    m_sDegradation.m_nLevelLimit = INT_MAX;
    m_sDegradation.m_bDegraded = false;
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->InitForCompute();
    if (!ZizSysApp::m_pZizSysApp->StartProgressDialog("Compute", 0, true))
        return false;
    if (!m_bComputedOnce || m_sTimelineData.m_bGrowth)
        m_bSingleQuantum = true;
    else
        m_bSingleQuantum = !ZizSysApp::m_pZizSysApp->UseQuantumComputing();
    SetupQuantizedCompute();
    ComputeSubD();
    ComputeGeneralNewQuantized(bChanged);
    if (bChanged)
        return true;
    return FinishCompute(false);
}

void CTreeModel::SetupQuantizedCompute()
{
    m_nQuantumPass = 0;
    m_nQuantumGeneratorCount = static_cast<int>(m_vActiveGenerators.size());
    for (int i = 0; i < m_nQuantumGeneratorCount; ++i)
    {
        CGenerator* pGenerator = m_vActiveGenerators[i];
        if (!pGenerator->HideForQuantizedCompute(false))
            continue;
        std::vector<CGenerator*> vBelow;
        GetAllDescendantsOf(pGenerator, vBelow);
        for (CGenerator* pBelow : vBelow)
        {
            pBelow->ForceThisGeneratorToComputeMidCompute();
            pBelow->m_bComputed = false;
            pBelow->m_bNeedsCompute = true;
            if (ZizSysApp::m_pZizSysApp->GetEditMode() != 0)
            {
                pBelow->m_cReporter.Clear();
                pBelow->MarkNodesAsDirty(false);
            }
        }
    }
    m_setDelayedGenerators.clear();
    // Without a start node nothing waits, and the first slice finishes the compute at once.
    if (m_pStartNode && m_pStartNode->GetGenerator() && !m_vActiveGenerators.empty())
        m_setDelayedGenerators.insert(m_pStartNode->GetGenerator());
    m_cExtents.Reset();
    m_vQuantumWave.clear();
    m_vQuantumPreviousWave.clear();
    m_vQuantumForces.clear();
    m_bQuantizedComputeActive = true;
    m_nDelayedGeneratorsPending = 1;
    m_nQuantumIndex = 0;
    m_bQuantumGeometryChanged = false;
    m_cQuantumTimer.Start();
}

void CTreeModel::ProcessQuantumDelayedGenerators()
{
    if (m_nDelayedGeneratorsPending == 0)
        return;
    m_vQuantumWave.clear();
    while (m_vQuantumWave.empty() && !m_setDelayedGenerators.empty())
    {
        for (auto it = m_setDelayedGenerators.begin(); it != m_setDelayedGenerators.end();)
        {
            if ((*it)->MaOkayForPass(m_nQuantumPass))
            {
                m_vQuantumWave.push_back(*it);
                it = m_setDelayedGenerators.erase(it);
            }
            else
                ++it;
        }
        if (m_vQuantumWave.empty())
            ++m_nQuantumPass;
    }
    m_nDelayedGeneratorsPending = 0;
}

bool CTreeModel::TimeIsUp(const ZizTimer& cSlice) const
{
    if (m_eComputeStyle == COMPUTE_STANDARD)
        return m_cComputeTimer.ReportMilliSec() > c_fStandardLimit;
    return cSlice.ReportMilliSec() > GetQuantumTime();
}

void CTreeModel::StartGenerator(CGenerator* pGenerator)
{
    for (CLink* pLink : m_vLinks)
    {
        if (pLink->GetTargetGenerator() != pGenerator)
            continue;
        if (CGenerator* pSource = pLink->GetSourceGenerator())
        {
            for (CNode* pNode : pSource->GetGeneratedNodes())
            {
                if (pNode)
                    pNode->ComputeChildren(m_nQuantumPass);
            }
        }
        break;
    }
    for (CForceObject* pForce : m_vForces)
    {
        const bool bActsOn = pForce->MaUsesGenerator(pGenerator);
        if (bActsOn && HasEnabledForce(pGenerator, pForce))
            m_vQuantumForces.push_back(pForce);
    }
}

CTreeModel::EQuantumStep CTreeModel::ComputeWave(bool& bChanged, ZizTimer& cSlice, bool& bContinue)
{
    bool bWaveComplete = false;
    for (int i = m_nQuantumIndex; i < m_nQuantumWaveSize; ++i)
    {
        CGenerator* pGenerator = m_vQuantumWave[i];
        if (pGenerator->m_nNextNode == 0)
            StartGenerator(pGenerator);
        bool bFinished = false;
        pGenerator->ComputeNodesQuantized(m_cExtents, m_vQuantumForces, bChanged, cSlice, bFinished, m_cComputeTimer,
                                          m_eComputeStyle == COMPUTE_QUANTIZED);
        m_strComputeProgress = ComputeProgressText(pGenerator->GetName(), pGenerator->m_fComputeProgress);
        m_bQuantumGeometryChanged = m_bQuantumGeometryChanged || bChanged;
        if (bFinished)
        {
            m_nQuantumIndex = i + 1;
            pGenerator->m_nAcceptedPass = m_nQuantumPass;
        }
        bWaveComplete = bWaveComplete || m_nQuantumIndex == m_nQuantumWaveSize;
        if (bChanged && TimeIsUp(cSlice))
        {
            bContinue = false;
            m_eComputeStyle = COMPUTE_QUANTIZED;
            return bWaveComplete ? STEP_NEXT_WAVE : STEP_AFTER_WAVE;
        }
        if (i + 1 == m_nQuantumWaveSize)
        {
            bContinue = true;
            return bWaveComplete ? STEP_NEXT_WAVE : STEP_AFTER_WAVE;
        }
    }
    return STEP_AFTER_WAVE;
}

void CTreeModel::NextWave(bool& bContinue, bool& bAllDone)
{
    m_vQuantumPreviousWave = m_vQuantumWave;
    m_vQuantumWave.clear();
    const int nPrevious = std::min(m_nQuantumWaveSize, static_cast<int>(m_vQuantumPreviousWave.size()));
    for (int i = 0; i < nPrevious; ++i)
    {
        CGenerator* pGenerator = m_vQuantumPreviousWave[i];
        if (pGenerator->m_bBranchHidden && !pGenerator->m_bComputeHiddenNodes)
            continue;
        std::vector<CGenerator*> vChildren;
        GetAllGeneratorsLinkedFrom(pGenerator, vChildren);
        for (CGenerator* pChild : vChildren)
        {
            if (pChild->MaOkayForPass(m_nQuantumPass))
                m_vQuantumWave.push_back(pChild);
            else
                m_setDelayedGenerators.insert(pChild);
        }
    }
    if (!m_vQuantumWave.empty())
        m_nQuantumIndex = 0;
    else if (m_setDelayedGenerators.empty())
    {
        bContinue = false;
        bAllDone = true;
    }
    else
    {
        ++m_nQuantumPass;
        m_nDelayedGeneratorsPending = 1;
        m_nQuantumIndex = 0;
    }
}

void CTreeModel::ReportCompletedGenerators()
{
    const int nCount = std::min(m_nQuantumGeneratorCount, static_cast<int>(m_vActiveGenerators.size()));
    for (int i = 0; i < nCount; ++i)
    {
        CGenerator* pGenerator = m_vActiveGenerators[i];
        if (!pGenerator->MaOkayToReport() || !pGenerator->m_bComputeHiddenNodes)
            continue;
        for (CForceObject* pForce : m_vForces)
            pForce->MaHandleComputedGenerator(pGenerator);
    }
    UpdateChangedForces();
}

bool CTreeModel::ComputeGeneralNewQuantized(bool& bChanged)
{
    bool bContinue = false;
    bool bAllDone = false;
    // A Standard compute that ran out of time has already taken its slice in this draw.
    const bool bStartedStandard = m_eComputeStyle == COMPUTE_STANDARD;
    ZizTimer cSlice;
    EQuantumStep eStep = STEP_LOOP_START;
    for (;;)
    {
        switch (eStep)
        {
        case STEP_LOOP_START:
            ProcessQuantumDelayedGenerators();
            cSlice.Start();
            eStep = STEP_WAVE;
            break;
        case STEP_WAVE:
            if (m_vQuantumWave.empty())
            {
                // Nothing computing and nothing waiting: the pass is over.
                bAllDone = bAllDone || m_setDelayedGenerators.empty();
                eStep = STEP_END_OF_LOOP;
                break;
            }
            if (m_nQuantumIndex == 0)
                m_nQuantumWaveSize = static_cast<int>(m_vQuantumWave.size());
            if (m_nQuantumIndex >= m_nQuantumWaveSize)
                eStep = STEP_NEXT_WAVE;
            else
                eStep = ComputeWave(bChanged, cSlice, bContinue);
            break;
        case STEP_NEXT_WAVE:
            NextWave(bContinue, bAllDone);
            eStep = STEP_AFTER_WAVE;
            break;
        case STEP_AFTER_WAVE:
            ReportCompletedGenerators();
            if (!bChanged)
                ProcessQuantumDelayedGenerators();
            else if (TimeIsUp(cSlice))
            {
                m_eComputeStyle = COMPUTE_QUANTIZED;
                eStep = m_setDelayedGenerators.empty() && bAllDone ? STEP_FINISH : STEP_END_OF_SLICE;
                break;
            }
            eStep = !m_vQuantumWave.empty() && bContinue ? STEP_WAVE : STEP_END_OF_LOOP;
            break;
        case STEP_END_OF_LOOP:
            if (m_setDelayedGenerators.empty() && bAllDone)
                eStep = STEP_FINISH;
            else if (m_eComputeStyle == COMPUTE_QUANTIZED)
                eStep = STEP_END_OF_SLICE;
            else
                eStep = STEP_LOOP_START;
            break;
        case STEP_END_OF_SLICE:
            if (bStartedStandard || cSlice.ReportMilliSec() > GetQuantumTime())
            {
                FinishQuantum();
                return true;
            }
            eStep = STEP_LOOP_START;
            break;
        case STEP_FINISH:
            FinishQuantizedCompute(bChanged);
            return true;
        }
    }
}

void CTreeModel::FinishQuantum()
{
    CGenerator* pStart = m_pStartNode ? m_pStartNode->GetGenerator() : nullptr;
    if (m_pStartNode && !(pStart && pStart->m_bBranchHidden))
        m_pStartNode->PropagateHierachyValid(true, false);
    m_bVertexBuffersDirty = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
    ZizSysApp::m_pZizSysApp->RedrawGenerationEditor(false, false);
}

void CTreeModel::FinishQuantizedCompute(bool& bChanged)
{
    m_bWindAnchorDirty = true;
    CGenerator* pStart = m_pStartNode ? m_pStartNode->GetGenerator() : nullptr;
    if (m_pStartNode && !(pStart && pStart->m_bBranchHidden))
        m_pStartNode->PropagateHierachyValid(true, false);
    m_bNeedsCompute = false;
    m_bVertexBuffersDirty = true;
    bChanged = ComputeBatches() || bChanged;
    m_bQuantumGeometryChanged = m_bQuantumGeometryChanged || bChanged;
    FinishCompute(m_bQuantumGeometryChanged);
    m_bQuantizedComputeActive = false;
    m_cQuantumTimer.Stop();
    m_bInCompute = false;
    float fTotal = 0.0f;
    for (CGenerator* pGenerator : m_vActiveGenerators)
        fTotal += pGenerator->m_fComputeTime;
    if (m_eComputeStyle == COMPUTE_QUANTIZED && (fTotal < c_fStandardLimit || m_vActiveGenerators.empty()))
        m_eComputeStyle = COMPUTE_STANDARD;
    m_nQuantumPass = 0;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::BreakQuantizedCompute()
{
    if (!m_bQuantizedComputeActive)
        return;
    m_bQuantizedComputeActive = false;
    m_bNeedsCompute = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::GenerationOrderValuesChanged()
{
    m_bNeedsCompleteInvalidation = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::CompleteInvalidation()
{
    m_bNeedsCompleteInvalidation = false;
    if (m_pStartNode)
    {
        m_pStartNode->MarkFrameAsDirty();
        CGenerator* pStart = m_pStartNode->GetGenerator();
        if (!(pStart && pStart->m_bBranchHidden))
            m_pStartNode->PropagateHierachyValid(false, false);
    }
    ResetCages(nullptr);
    m_bClearDisplayListsPending = true;
    BreakQuantizedCompute();
    ResetGeneratorsForQuantumCompute();
    m_bNeedsCompute = true;
}

void CTreeModel::ResetGeneratorsForQuantumCompute()
{
    for (CGenerator* pGenerator : m_vGenerators)
    {
        pGenerator->m_cReporter.Clear();
        pGenerator->m_bNeedsCompute = true;
        for (CNode* pNode : pGenerator->GetGeneratedNodes())
        {
            if (pNode)
                pNode->MarkFrameAsDirty();
        }
    }
}

void CTreeModel::ToggleCompute()
{
    m_bComputePaused = !m_bComputePaused;
    if (!m_bComputePaused)
        m_bNeedsCompleteInvalidation = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::ToggleComputeStyle()
{
    if (m_eComputeStyle == COMPUTE_QUANTIZED)
    {
        BreakQuantizedCompute();
        m_eComputeStyle = COMPUTE_STANDARD;
    }
    else
        m_eComputeStyle = COMPUTE_QUANTIZED;
    m_bNeedsCompleteInvalidation = true;
    // The program unbinding and buffer clearing belong to the renderer, which drops stale
    // buffers itself once m_bVertexBuffersDirty is set.
    m_bVertexBuffersDirty = true;
    m_bSelectionBuffersDirty = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::Preprocess()
{
    if (!m_pStartNode)
        return;
    bool bKnockOut = false;
    m_pStartNode->Preprocess(false, bKnockOut);
    for (CNode* pChild : m_pStartNode->GetNodeChildren())
    {
        if (pChild)
            pChild->FinishPreprocess(bKnockOut);
    }
}

void CTreeModel::AutoCompute(bool bCullProxies)
{
    if (m_bNeedsCompute)
    {
        ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
        return;
    }
    if (m_bProxyCullPending || bCullProxies)
    {
        if (m_bAutoCullProxies)
            CullProxies();
        m_bProxyCullPending = false;
    }
    if (!m_bLodsDirty || ZizSysApp::m_pZizSysApp->ExporterManagerRunning())
        return;
    StartCollisionThreadIfWanted();
}

bool CTreeModel::ExportCompute(int eTransparencyStyle)
{
    m_eTransparencyStyle = eTransparencyStyle;
    const bool bResult = true;
    const bool bFullExport = ZizSysApp::m_pZizSysApp->BrenvoFullExportMode();
    if (bFullExport)
        ZizSysApp::m_pZizSysApp->MakeOpenGLCurrent();
    Compute();
    if (!m_sDegradation.m_bDegraded)
        ComputeExtra();
    if (bFullExport)
    {
        m_bVertexBuffersDirty = true;
        m_bSelectionBuffersDirty = true;
        CreateVertexBuffers(0, false);
    }
    if (m_eCollisionQuality != 0)
    {
        m_bStopCollision = false;
        m_nBatchedLeafPolysRemovedByCollision = 0;
        m_nFrondPolysRemovedByCollision = 0;
        NewCollision();
        FinishNewCollision();
    }
    if (bFullExport)
    {
        UpdateStats();
        if (!ZizSysApp::m_pZizSysApp->IsBrenvo())
        {
            RenderVisibilityLookup(VISIBILITY_LOD);
            ComputeAmbientOcclusion();
        }
    }
    return bResult;
}
