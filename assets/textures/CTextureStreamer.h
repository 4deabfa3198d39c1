#pragma once

#include "assets/textures/CTextureStreamerAPI.h"

#include <QMutex>
#include <QThread>

#include <list>

// The background texture loader of one tree window. Two mutexes guard the pending and the
// finished list, one each; no code holds both, and no lock is held while a request loads.
class CTextureStreamer : public QThread, public CTextureStreamerAPI
{
    Q_OBJECT

public:
    CTextureStreamer();
    ~CTextureStreamer() override;

    bool IsLoading(float* pProgress) override;
    void Load(STextureLoad& sLoad, bool bImmediate) override;
    bool CheckLoad(STextureLoad& sLoad) override;

    // The 16 x 16 stand-in texture of a kind, shown until the real one arrives.
    static void MakePlaceholder(STextureLoad& sLoad);

signals:
    void TextureLoaded();

public slots:
    void TextureDone();

protected:
    void run() override;

private:
    QMutex m_cPendingMutex;
    QMutex m_cFinishedMutex;
    std::list<STextureLoad> m_vPending;
    std::list<STextureLoad> m_vFinished;
    // Whether the thread has work or is about to start; guarded by m_cPendingMutex.
    bool m_bWorking = false;
};
