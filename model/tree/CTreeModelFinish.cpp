#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"

#include <QMutexLocker>

#include <algorithm>

void CTreeModel::SStats::Clear()
{
    for (int i = 0; i < c_nNumStages; ++i)
    {
        m_auiPolygons[i] = 0;
        m_aePrimitives[i] = 4;
    }
    m_uiProxies = 0;
    m_uiGeometryForcePolygons = 0;
    m_eGeometryForcePrimitive = 4;
    m_uiBones = 0;
    m_uiCageQuads = 0;
    m_cExtents.Reset();
}

bool CTreeModel::FinishCompute(bool bChanged)
{
    ComputeExtra();
    const int nGenerators = static_cast<int>(m_vGenerators.size());
#pragma omp parallel for
    for (int i = 0; i < nGenerators; ++i)
        m_vGenerators[i]->FinishCompute();
    ZizSysApp::m_pZizSysApp->StopProgressDialog();
    ZizSysApp::m_pZizSysApp->EnableMultithreading(true);
    m_cComputeTimer.Stop();
    m_fLastComputeTime = m_cComputeTimer.GetMilliSec();
    m_bNeedsCompute = false;
    m_bNeedsRedraw = true;
    m_bSelectionBuffersDirty = true;
    if (m_bWindAnchorDirty)
        ComputeWindAnchor();
    m_bWindAnchorDirty = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
    if (m_bFullComputeAfterInteractive && !m_sDegradation.m_bDegraded)
        m_bFullComputeAfterInteractive = false;
    for (const auto& [pNode, nIndex] : m_mapControlPointInsertions)
        pNode->Select(true);
    m_mapControlPointInsertions.clear();
#pragma omp parallel for
    for (int i = 0; i < nGenerators; ++i)
        m_vGenerators[i]->m_cReporter.ConsolidateMessages();
    if (!ZizSysApp::m_pZizSysApp->IsSaving())
        StopHighlighting();
    m_bComputedOnce = true;
    m_bLodsDirty = true;
    if (bChanged && (m_eCollisionQuality != 0 || m_bShadePruning))
        RequestCollision();
    ZizSysApp::m_pZizSysApp->EnableMultithreading(true);
    if (!ZizSysApp::m_pZizSysApp->IsUserCausingComputes())
        m_bRestoreHighlight = true;
    return true;
}

bool CTreeModel::ComputeBatches()
{
    bool bAny = false;
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        CNode* pTemplate = pGenerator->GetTemplateNode();
        if (!pTemplate || !pTemplate->IsBatched())
            continue;
        bool bRecompute = pGenerator->m_bBatchDirty;
        if (!bRecompute)
        {
            std::vector<CGenerator*> vAbove;
            GetAllGeneratorsLinkedTo(pGenerator, vAbove);
            const size_t uiParents = vAbove.size();
            for (size_t i = 0; i < uiParents; ++i)
                GetAllAncestorsOf(vAbove[i], vAbove);
            bRecompute =
                std::any_of(vAbove.begin(), vAbove.end(), [](const CGenerator* g) { return g->m_bBatchDirty.load(); });
        }
        if (bRecompute)
        {
            pGenerator->ComputeBatch();
            bAny = true;
        }
    }
    return bAny;
}

void CTreeModel::ComputeExtra()
{
    if (m_sDegradation.m_bDegraded)
        return;
    m_vBones.assign(1, CBone());
    CBone::m_uiNextID = 1;
    CBone& cRoot = m_vBones.front();
    if (m_pStartNode)
        m_pStartNode->ComputeExtra(&cRoot, m_cExtents.m_vecMax.z, false);
    cRoot.m_fMassWithChildren = cRoot.m_fMass;
    cRoot.m_nNumChildren = 0;
    for (CBone* pChild : cRoot.m_vChildren)
    {
        cRoot.m_fMassWithChildren += pChild->ComputeMassWithChildren();
        cRoot.m_nNumChildren += pChild->ComputeNumChildren();
    }
    cRoot.m_nDepth = 0;
    for (CBone* pChild : cRoot.m_vChildren)
        pChild->ComputeDepth(1);
}

void CTreeModel::UpdateStats()
{
    if (m_sDegradation.m_bDegradedDrawing && m_sDegradation.m_bOnlyWhileDragging)
        return;
    m_sStats.Clear();
    m_sSelectedStats.Clear();
    // The per-generator counts come from the tree buffers, which the renderer has not built yet:
    // those stay cleared until it does. Geometry forces count their own meshes.
    for (CForceObject* pForce : m_vForces)
        pForce->UpdateStats(m_sStats, m_sSelectedStats);
    m_bStatsDirty = false;
}

bool CTreeModel::GenerateUnwrappedUVs(bool)
{
    // The lightmap unwrap belongs to the export snapshot, which is not built yet; the flags
    // still move as they will once it is.
    m_bLightmapUVsDirty = false;
    m_bClearDisplayListsPending = true;
    return true;
}

void CTreeModel::StopHighlighting()
{
    m_bHighlighting = false;
}

void CTreeModel::ResetCages(CGenerator* pGenerator)
{
    std::vector<CGenerator*> vCages;
    if (!pGenerator)
        vCages = m_vGenerators;
    else if (pGenerator->AffectsSubD())
        GetAllAncestorsOf(pGenerator, vCages);
    for (CGenerator* pCage : vCages)
    {
        CNode* pTemplate = pCage->GetTemplateNode();
        if (!pTemplate || !pTemplate->IsSubDivCage())
            continue;
        if (pGenerator)
        {
            pCage->MarkNodesAsDirty(false);
            continue;
        }
        pCage->m_cReporter.Clear();
        pCage->m_bNeedsCompute = true;
        for (CNode* pNode : pCage->GetGeneratedNodes())
        {
            if (pNode)
                pNode->MarkFrameAsDirty();
        }
    }
}

void CTreeModel::CreateVertexBuffers(int nLod, bool bNoCollision)
{
    m_bVertexBuffersDirty = false;
    // Until the levels of detail are built only level 0 has skins to fill.
    const int nLodCount = !m_bLodsDirty && m_bDynamicLodEnabled && m_nNumDynamicLods > 1 ? m_nNumDynamicLods : 1;
    // A running collision pass cuts the branch skins out of these buffers: it ends before any
    // generator empties and refills them.
    const auto Rebuilds = [](const CGenerator* p) { return p && p->m_bBuffersChanged && !p->IsHidden(); };
    if (std::any_of(m_vGenerators.begin(), m_vGenerators.end(), Rebuilds))
        StopCollisionThread();
    for (CGenerator* pGenerator : m_vGenerators)
        if (pGenerator)
            pGenerator->CreateVertexBuffers(nLod, nLodCount, m_bQuantizedComputeActive);
    m_bStatsDirty = true;
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    if (pApp->IsBrenvo() || pApp->IsGuiSuppressed() || bNoCollision || pApp->ExporterManagerRunning())
        return;
    if (m_bLodsDirty || nLod != 0 || pApp->IsUserCausingComputes())
        return;
    StartCollisionThreadIfWanted();
}
