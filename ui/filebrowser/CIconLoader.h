#pragma once

#include "ui/filebrowser/SIconLoad.h"

#include <QMutex>
#include <QSet>
#include <QString>
#include <QThread>

#include <atomic>
#include <list>

// The background thread that makes the thumbnails of a file browser: images for models, their
// thumbnail files and image files, meshes for mesh files, and the tree information of models.
// Requests load five at a time in parallel; each batch ends with IconLoaded().
class CIconLoader : public QThread
{
    Q_OBJECT

public:
    static constexpr int c_nBatchSize = 5;
    static constexpr int c_nThumbnailSide = 512;
    static constexpr qint64 c_nLargestMeshBytes = 32ll << 20;

    CIconLoader() = default;
    ~CIconLoader() override;

    // Queues a request unless its path is in the batch now loading; only the path is read.
    void Load(const SIconLoad& sLoad);
    // Drops the requests not yet taken into a batch.
    void ClearWaiting();
    // Hands over the oldest finished result, with ownership of its image and mesh.
    bool CheckLoaded(SIconLoad& sLoad);
    // Drops waiting requests, waits for the batch in progress, then releases uncollected results.
    void Clear();
    // Sets the stop flag and waits for the thread, polling every nPollMs.
    void StopAndWait(unsigned long nPollMs);

    // Fills one request in place; touches nothing shared but the FBX lock.
    void ActualLoad(SIconLoad* pLoad);
    // Releases what a result owns and leaves it empty.
    static void Release(SIconLoad& sLoad);

    // Written by the owner while the thread runs, so it must be seen across threads.
    std::atomic<bool> m_bStop{false};

signals:
    void IconLoaded();

protected:
    void run() override;

private:
    bool TakeBatch(std::list<SIconLoad>& lBatch);

    QMutex m_cWaitingMutex;
    QMutex m_cLoadedMutex;
    QMutex m_cFbxMutex;
    std::list<SIconLoad> m_lWaiting;
    QSet<QString> m_setLoading;
    std::list<SIconLoad> m_lLoaded;
    // Whether the thread will look at the waiting list again; guarded by m_cWaitingMutex, so a
    // request queued while the thread decides to end is never left waiting.
    bool m_bWorking = false;
};
