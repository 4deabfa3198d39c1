#include "ui/filebrowser/CDriveScanner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <deque>

namespace
{
constexpr qint64 c_nReportIntervalMs = 200;

bool IsThumbnailName(const QFileInfo& cInfo)
{
    return cInfo.completeBaseName().startsWith(QStringLiteral("Thumb_"), Qt::CaseInsensitive);
}
} // namespace

void CDriveScanner::Scan(QString strDirectory, QString strFilter, bool bRecursive, int nSort, QString strExclude)
{
    StopAndWait(10);
    m_bStop = false;
    m_strDirectory = strDirectory;
    m_strFilter = strFilter;
    m_bRecursive = bRecursive;
    m_nSort = nSort;
    m_strExclude = strExclude;
    {
        QMutexLocker cLock(&m_cMutex);
        m_vFiles.clear();
        m_vKeys.clear();
    }
    start(QThread::InheritPriority);
}

void CDriveScanner::StopAndWait(unsigned long nPollMs)
{
    m_bStop = true;
    while (isRunning())
        wait(nPollMs);
}

void CDriveScanner::SetFiles(const QList<QString>& vFiles)
{
    QMutexLocker cLock(&m_cMutex);
    m_vFiles = vFiles;
    m_vKeys.clear();
}

QList<QString> CDriveScanner::TakeCopy()
{
    QMutexLocker cLock(&m_cMutex);
    return m_vFiles;
}

QStringList CDriveScanner::NameFilters(const QString& strFilter)
{
    static const QRegularExpression c_cBlanks(QStringLiteral("\\s+"));
    QSet<QString> setPatterns;
    for (QString strPart : strFilter.split(QStringLiteral(";;"), Qt::SkipEmptyParts))
    {
        const qsizetype nOpen = strPart.indexOf('(');
        if (nOpen >= 0)
        {
            const qsizetype nClose = strPart.indexOf(')', nOpen + 1);
            strPart = nClose >= 0 ? strPart.mid(nOpen + 1, nClose - nOpen - 1) : QString();
        }
        for (const QString& strPiece : strPart.split(c_cBlanks, Qt::SkipEmptyParts))
            setPatterns.insert(strPiece);
    }
    setPatterns.remove(QStringLiteral("*.*"));
    return QStringList(setPatterns.begin(), setPatterns.end());
}

void CDriveScanner::run()
{
    if (m_strDirectory.isEmpty())
        ListRoots();
    else
        Walk();
}

void CDriveScanner::ListRoots()
{
    std::vector<SSortKey> vBatch;
    for (const QFileInfo& cRoot : QDir::drives())
    {
        SSortKey sKey(cRoot);
        sKey.m_strPath = cRoot.absoluteFilePath();
        vBatch.push_back(sKey);
    }
    Report(vBatch);
}

void CDriveScanner::Walk()
{
    const QStringList vPatterns = NameFilters(m_strFilter);
    // Hidden entries and symbolic links are left out, so hidden folders are never entered.
    const QDir::Filters eFilters = QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    QElapsedTimer cClock;
    cClock.start();
    std::deque<QString> dQueue{m_strDirectory};
    std::vector<SSortKey> vBatch;
    while (!m_bStop && !dQueue.empty())
    {
        const QString strFolder = dQueue.front();
        dQueue.pop_front();
        const QFileInfoList vEntries = QDir(strFolder, QString(), QDir::Unsorted, eFilters).entryInfoList(vPatterns);
        for (const QFileInfo& cEntry : vEntries)
        {
            if (m_bStop)
                break;
            const QString strPath = strFolder + '/' + cEntry.fileName();
            if (m_bRecursive && cEntry.isDir())
                dQueue.push_back(strPath);
            else if (!IsThumbnailName(cEntry) &&
                     (m_strExclude.isEmpty() || !strPath.contains(m_strExclude, Qt::CaseInsensitive)))
            {
                SSortKey sKey(cEntry);
                sKey.m_strPath = strPath;
                vBatch.push_back(std::move(sKey));
            }
            if (cClock.elapsed() > c_nReportIntervalMs)
            {
                Report(vBatch);
                cClock.start();
            }
        }
    }
    Report(vBatch);
}

void CDriveScanner::Report(std::vector<SSortKey>& vBatch)
{
    if (vBatch.empty())
        return;
    {
        QMutexLocker cLock(&m_cMutex);
        // The list is already in order, so only the batch is sorted and then merged in.
        const SSortByBaseName sOrder(m_nSort);
        std::sort(vBatch.begin(), vBatch.end(), sOrder);
        std::vector<SSortKey> vMerged;
        vMerged.reserve(m_vKeys.size() + vBatch.size());
        std::merge(std::make_move_iterator(m_vKeys.begin()), std::make_move_iterator(m_vKeys.end()),
                   std::make_move_iterator(vBatch.begin()), std::make_move_iterator(vBatch.end()),
                   std::back_inserter(vMerged), sOrder);
        m_vKeys = std::move(vMerged);
        m_vFiles.clear();
        m_vFiles.reserve(qsizetype(m_vKeys.size()));
        for (const SSortKey& sKey : m_vKeys)
            m_vFiles.append(sKey.m_strPath);
    }
    vBatch.clear();
    emit FilesReady();
}
