#pragma once

#include "ui/filebrowser/EDirectorySort.h"

#include <QDateTime>
#include <QFileInfo>
#include <QString>

// What the file order reads of one listed path, taken once when the path is found so that
// re-sorting a growing list never asks the file system again.
struct SSortKey
{
    SSortKey() = default;
    explicit SSortKey(const QFileInfo& cInfo);

    QString m_strPath;
    QString m_strBaseName; // the file name up to its first dot
    bool m_bFolder = false;
    qint64 m_nSize = 0;
    QDateTime m_cModified;
};

// The order of a file browser: folders first, then by base name, size or modification time.
// Ties of size or time fall back to descending base names. Each user holds its own mode, so two
// views sorting at once in different orders never see each other's.
struct SSortByBaseName
{
    explicit SSortByBaseName(int nSort) : m_eSort(nSort) {}

    bool operator()(const SSortKey& a, const SSortKey& b) const;
    // Reads both paths from the file system; for occasional comparisons.
    bool operator()(const QString& a, const QString& b) const;

    int m_eSort;
};
