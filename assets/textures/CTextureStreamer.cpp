#include "assets/textures/CTextureStreamer.h"

#include "ziz/core/ZizSysApp.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstdint>

CTextureStreamer::CTextureStreamer()
{
    connect(this, &CTextureStreamer::TextureLoaded, this, &CTextureStreamer::TextureDone);
}

CTextureStreamer::~CTextureStreamer()
{
    {
        QMutexLocker cLock(&m_cPendingMutex);
        m_vPending.clear();
    }
    // A load in progress completes and lands in the finished list, which is freed below.
    wait();
    QMutexLocker cLock(&m_cFinishedMutex);
    for (STextureLoad& sLoad : m_vFinished)
        delete[] sLoad.m_pPixels;
    m_vFinished.clear();
}

bool CTextureStreamer::IsLoading(float* pProgress)
{
    if (pProgress)
    {
        float n;
        {
            QMutexLocker cLock(&m_cPendingMutex);
            n = static_cast<float>(m_vPending.size());
        }
        const float p = 1.0f - 2.0f * n / (n + 100.0f);
        *pProgress = p >= 1.0f ? 1.0f : std::max(p, 0.0f);
    }
    QMutexLocker cLock(&m_cPendingMutex);
    return m_bWorking;
}

void CTextureStreamer::MakePlaceholder(STextureLoad& sLoad)
{
    uint32_t uiTexel = 0xffffffff;
    if (sLoad.m_eGlTexture == GLTEX_NORMAL_GLOSS)
        uiTexel = 0xff8080ff;
    else if (sLoad.m_eGlTexture == GLTEX_CUSTOM2_HEIGHT)
        uiTexel = 0x80ffffff;
    // 342 texels cover every level of a 16 x 16 texture; only the first 256 are used.
    constexpr int c_nTexels = 342;
    sLoad.m_vecSize = ZizVec2(16.0f, 16.0f);
    sLoad.m_pPixels = new unsigned char[c_nTexels * 4];
    uint32_t* pTexels = reinterpret_cast<uint32_t*>(sLoad.m_pPixels);
#pragma omp parallel for
    for (int i = 0; i < c_nTexels; ++i)
        pTexels[i] = uiTexel;
}

void CTextureStreamer::Load(STextureLoad& sLoad, bool bImmediate)
{
    if (bImmediate)
    {
        ActualLoad(sLoad);
        return;
    }
    if (sLoad.HasSomethingToLoad())
    {
        bool bStart;
        {
            QMutexLocker cLock(&m_cPendingMutex);
            m_vPending.push_back(sLoad);
            bStart = !m_bWorking;
            m_bWorking = true;
        }
        if (bStart)
        {
            // A thread that has just decided to end may still be winding down.
            wait();
            start();
        }
        if (sLoad.m_pPixels)
            return;
    }
    else
    {
        delete[] sLoad.m_pPixels;
        sLoad.m_pPixels = nullptr;
    }
    MakePlaceholder(sLoad);
}

bool CTextureStreamer::CheckLoad(STextureLoad& sLoad)
{
    QMutexLocker cLock(&m_cFinishedMutex);
    if (m_vFinished.empty())
        return false;
    sLoad = m_vFinished.front();
    m_vFinished.pop_front();
    return true;
}

void CTextureStreamer::TextureDone()
{
    if (ZizSysApp* pApp = ZizSysApp::m_pZizSysApp)
    {
        pApp->RedrawActiveDisplaySystem();
        pApp->RedrawMaterialPreview();
    }
}

void CTextureStreamer::run()
{
    QThread::usleep(10);
    for (;;)
    {
        STextureLoad sLocal;
        {
            QMutexLocker cLock(&m_cPendingMutex);
            // Ending is decided under the same lock under which Load queues, so a request
            // queued at this moment either is seen here or starts the thread again.
            if (m_vPending.empty())
            {
                m_bWorking = false;
                return;
            }
            // std::list::sort is a stable merge sort: equal requests keep their order of arrival.
            if (m_vPending.size() > 1)
                m_vPending.sort();
            sLocal = m_vPending.front();
            m_vPending.pop_front();
        }
        ActualLoad(sLocal);
        {
            QMutexLocker cLock(&m_cFinishedMutex);
            m_vFinished.push_back(sLocal);
        }
        emit TextureLoaded();
    }
}
