// The life of the generators' tree buffers: rebuild requests, the rebuild after a compute (which
// then starts the background collision work), freeing them, and the draw flags.
#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "render/CShader.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"

#include <algorithm>

void CTreeModel::CreateVertexBuffers(int nLod, bool bAllLods)
{
    // While a time-sliced compute runs and the pointer rests on the overlay texts, the request
    // waits for the next draw.
    if (m_bQuantizedComputeActive && m_bMouseOverOverlayText)
        return;
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    const bool bGl = glUseProgram != nullptr;
    if (bGl)
        CShader::UnBind();
    int nLodCount = 1;
    if (bAllLods || (m_fCurrentLodValue > 0.0f && m_bLodsDirty && m_bLodsEnabled && m_nNumLods > 1))
        nLodCount = m_nNumLods;
    // A running collision pass cuts the branch skins out of these buffers: it ends before any
    // generator empties and refills them.
    const auto Rebuilds = [this](const CGenerator* p)
    { return p->GetLevel() <= m_nMaxLevel && (m_bGrowthEnabled || p->m_bBuffersChanged) && !p->IsHidden(); };
    if (std::any_of(m_vActiveGenerators.begin(), m_vActiveGenerators.end(), Rebuilds))
        StopCollisionThread();
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        if (pGenerator->GetLevel() > m_nMaxLevel)
            continue;
        if (m_bGrowthEnabled)
            pGenerator->m_bBuffersChanged = true;
        pGenerator->CreateVertexBuffers(nLod, nLodCount, m_eComputeStyle == 1);
    }
    m_bVertexBuffersDirty = false;
    m_bStatsDirty = true;
    m_bNodePercentBuffersDirty = true;
    UpdateStats();
    if (!pHost || pHost->IsGuiSuppressed() || bAllLods || pHost->ExporterManagerRunning() || m_bLodsDirty || nLod != 0)
        return;
    if (!m_bCollisionPending || (m_eCollisionQuality == 0 && !m_bShadePruning && !m_bVisibilityCulling))
        return;
    if (m_cCollisionThread.isRunning() || pHost->IsUserCausingComputes())
        return;
    if (bGl)
        glFlush();
    StartCollisionThreadIfWanted();
}

void CTreeModel::ClearDisplayListsNow()
{
    if (glUseProgram == nullptr)
        return;
    CShader::UnBind();
    for (CForceObject* pForce : m_vForces)
        pForce->m_bRebuildMeshList = true;
    m_bVertexBuffersDirty = true;
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->ClearVertexBuffers(m_nNumLods);
    m_bSelectionBuffersDirty = true;
}

void CTreeModel::ClearTreeBuffers()
{
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->MakeActiveWindowGlContextCurrent();
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->ClearTreeBuffers();
}

void CTreeModel::SetDrawFlags(unsigned int uiFlags)
{
    m_uiDrawFlags = uiFlags;
    if (ZizSysApp* pHost = ZizSysApp::m_pZizSysApp)
    {
        pHost->RedrawActiveDisplaySystem();
        pHost->UpdateMenuStates();
    }
}
