#include "ui/filebrowser/CIconLoader.h"

#include <QMutexLocker>

#include <FreeImage.h>

#include <vector>

CIconLoader::~CIconLoader()
{
    Clear();
}

void CIconLoader::Load(const SIconLoad& sLoad)
{
    bool bStart = false;
    {
        QMutexLocker cLock(&m_cWaitingMutex);
        if (m_setLoading.contains(sLoad.m_strPath))
            return;
        SIconLoad sRequest;
        sRequest.m_strPath = sLoad.m_strPath;
        m_lWaiting.push_back(sRequest);
        bStart = !m_bWorking;
        m_bWorking = true;
    }
    if (bStart)
    {
        // A thread that has just declared itself done may still be on its way out.
        wait();
        start(QThread::HighPriority);
    }
}

void CIconLoader::ClearWaiting()
{
    QMutexLocker cLock(&m_cWaitingMutex);
    m_lWaiting.clear();
}

bool CIconLoader::CheckLoaded(SIconLoad& sLoad)
{
    QMutexLocker cLock(&m_cLoadedMutex);
    if (m_lLoaded.empty())
        return false;
    sLoad = m_lLoaded.front();
    m_lLoaded.pop_front();
    return true;
}

void CIconLoader::Clear()
{
    ClearWaiting();
    wait();
    QMutexLocker cLock(&m_cLoadedMutex);
    for (SIconLoad& sLoad : m_lLoaded)
        Release(sLoad);
    m_lLoaded.clear();
}

void CIconLoader::StopAndWait(unsigned long nPollMs)
{
    m_bStop = true;
    while (isRunning())
        wait(nPollMs);
}

void CIconLoader::Release(SIconLoad& sLoad)
{
    if (sLoad.m_pImage)
        FreeImage_Unload(sLoad.m_pImage);
    delete sLoad.m_pMeshLod;
    sLoad.m_pImage = nullptr;
    sLoad.m_pMeshLod = nullptr;
}

bool CIconLoader::TakeBatch(std::list<SIconLoad>& lBatch)
{
    QMutexLocker cLock(&m_cWaitingMutex);
    m_setLoading.clear();
    while (!m_lWaiting.empty() && !m_bStop && int(lBatch.size()) < c_nBatchSize)
    {
        m_setLoading.insert(m_lWaiting.front().m_strPath);
        lBatch.splice(lBatch.end(), m_lWaiting, m_lWaiting.begin());
    }
    if (m_bStop || lBatch.empty())
    {
        // Decided under the lock, so a Load that comes after this starts the thread again.
        m_bWorking = false;
        m_setLoading.clear();
        return false;
    }
    return true;
}

void CIconLoader::run()
{
    while (!m_bStop)
    {
        std::list<SIconLoad> lBatch;
        if (!TakeBatch(lBatch))
            return;
        std::vector<SIconLoad*> vRequests;
        for (SIconLoad& sLoad : lBatch)
            vRequests.push_back(&sLoad);
        const int nCount = int(vRequests.size());
#pragma omp parallel for schedule(static)
        for (int i = 0; i < nCount; ++i)
            ActualLoad(vRequests[size_t(i)]);
        {
            QMutexLocker cLock(&m_cLoadedMutex);
            m_lLoaded.splice(m_lLoaded.end(), lBatch);
        }
        emit IconLoaded();
    }
    QMutexLocker cLock(&m_cWaitingMutex);
    m_bWorking = false;
}
