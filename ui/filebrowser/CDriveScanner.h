#pragma once

#include "ui/filebrowser/SSortByBaseName.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <vector>

// The background thread that lists a folder (optionally its whole subtree) for a file browser
// and hands the paths over in growing, sorted batches, at most every 200 ms and once at the end.
class CDriveScanner : public QThread
{
    Q_OBJECT

public:
    CDriveScanner() = default;

    // Stops a running scan (its last batch is still reported), empties the list and starts anew.
    void Scan(QString strDirectory, QString strFilter, bool bRecursive, int nSort, QString strExclude);
    // Sets the stop flag and waits for the thread, polling every nPollMs.
    void StopAndWait(unsigned long nPollMs);
    // Replaces the list while the thread is not running; the order is kept as given.
    void SetFiles(const QList<QString>& vFiles);
    // A copy of every path reported since the scan began, taken under the lock.
    QList<QString> TakeCopy();

    // Name patterns of file-dialog filter text ("Models (*.vlm);;Images (*.png *.jpg)"); "*.*" and
    // a part missing its ")" give none.
    static QStringList NameFilters(const QString& strFilter);

    QString m_strDirectory;
    QString m_strFilter;
    QString m_strExclude;
    bool m_bRecursive = false;
    int m_nSort = 0;
    // Written by the owner while the thread runs, so it must be seen across threads.
    std::atomic<bool> m_bStop{false};
    QMutex m_cMutex;
    QList<QString> m_vFiles;

signals:
    void FilesReady();

protected:
    void run() override;

private:
    void Report(std::vector<SSortKey>& vBatch);
    void ListRoots();
    void Walk();

    // The sort keys of m_vFiles, in the same order; guarded by m_cMutex.
    std::vector<SSortKey> m_vKeys;
};
