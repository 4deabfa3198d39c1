#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"

#include <QMutexLocker>

void CTreeModel::StopCollisionThread()
{
    // Whatever the mode, a running pass reads the model, so the caller must not go on before it ends.
    if (!m_cCollisionThread.isRunning())
        return;
    {
        QMutexLocker cLock(&m_cCollisionMutex);
        m_bStopCollision = true;
    }
    m_cCollisionThread.wait();
}

void CTreeModel::StartCollisionThreadIfWanted()
{
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    if (m_cCollisionThread.isRunning())
        return;
    // An earlier pass whose completion is still queued finishes first, so it cannot land on a newer one.
    CompleteThreadedCollision();
    if (!m_bCollisionPending || (m_eCollisionQuality == 0 && !m_bShadePruning))
        return;
    // Batch and host-integration runs compute their collision inline, on the calling thread.
    if (pApp->IsBrenvo() || pApp->IsGuiSuppressed())
        return;
    if (m_bShadePruning)
        RenderVisibilityLookup(VISIBILITY_SHADE_PRUNING);
    {
        // Cleared here rather than in the pass, so a stop asked for before its first checkpoint holds.
        QMutexLocker cLock(&m_cCollisionMutex);
        m_bStopCollision = false;
    }
    m_bCollisionCompletionOwed = true;
    m_cCollisionThread.start(QThread::InheritPriority);
}

void CTreeModel::ThreadedCollision()
{
    {
        QMutexLocker cLock(&m_cCollisionMutex);
        m_bStopCollision = false;
    }
    NewCollision();
}

bool CTreeModel::CollisionStopRequested()
{
    if (ZizSysApp::m_pZizSysApp->IsBrenvo())
        return false;
    QMutexLocker cLock(&m_cCollisionMutex);
    return m_bStopCollision;
}

void CTreeModel::RequestCollision()
{
    m_bCollisionPending = true;
    ++m_uiCollisionRequest;
}

void CTreeModel::CompleteThreadedCollision()
{
    if (!m_bCollisionCompletionOwed)
        return;
    m_bCollisionCompletionOwed = false;
    FinishNewCollision();
}

void CTreeModel::FinishNewCollision()
{
    // A request raised after this pass began (a compute that stopped it) waits for the next pass.
    if (m_uiCollisionPassRequest == m_uiCollisionRequest)
        m_bCollisionPending = false;
    m_bLightmapUVsDirty = true;
    if (m_sTimelineData.m_bGrowth)
        m_bNeedsCompute = true;
    m_nBatchedLeafPolysRemovedByCollision = m_nCollisionLeafPolys;
    m_nFrondPolysRemovedByCollision = m_nCollisionFrondPolys;
    for (CGenerator* pGenerator : m_vActiveGenerators)
        pGenerator->MarkNodeGeometryAsUnreported();
    m_bClearDisplayListsPending = true;
    m_bLodsDirty = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

int CTreeModel::GetNumBatchedLeafPolysRemovedByCollision() const
{
    if (m_bLodsEnabled && m_nNumLods >= 2 && m_bLodsComputed)
        return 0;
    return m_nBatchedLeafPolysRemovedByCollision;
}

int CTreeModel::GetNumFrondPolysRemovedByCollision() const
{
    if (m_bLodsEnabled && m_nNumLods >= 2 && m_nCurrentLod > 0)
        return 0;
    return m_nFrondPolysRemovedByCollision;
}
