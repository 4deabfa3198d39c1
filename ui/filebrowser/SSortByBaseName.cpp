#include "ui/filebrowser/SSortByBaseName.h"

SSortKey::SSortKey(const QFileInfo& cInfo)
    : m_strPath(cInfo.filePath()), m_strBaseName(cInfo.baseName()), m_bFolder(cInfo.isDir()), m_nSize(cInfo.size()),
      m_cModified(cInfo.fileTime(QFileDevice::FileModificationTime))
{
}

namespace
{
bool NameDescending(const SSortKey& a, const SSortKey& b)
{
    return QString::compare(a.m_strBaseName, b.m_strBaseName, Qt::CaseInsensitive) > 0;
}

template <typename T> bool ByValue(const T& a, const T& b, bool bDescending, const SSortKey& ka, const SSortKey& kb)
{
    if (a != b)
        return bDescending ? b < a : a < b;
    return NameDescending(ka, kb);
}
} // namespace

bool SSortByBaseName::operator()(const SSortKey& a, const SSortKey& b) const
{
    if (a.m_bFolder != b.m_bFolder)
        return a.m_bFolder;
    switch (m_eSort)
    {
    case eNameAsc:
        return QString::compare(a.m_strBaseName, b.m_strBaseName, Qt::CaseInsensitive) < 0;
    case eSizeDesc:
    case eSizeAsc:
        return ByValue(a.m_nSize, b.m_nSize, m_eSort == eSizeDesc, a, b);
    case eModifiedDesc:
    case eModifiedAsc:
        return ByValue(a.m_cModified, b.m_cModified, m_eSort == eModifiedDesc, a, b);
    default:
        return NameDescending(a, b);
    }
}

bool SSortByBaseName::operator()(const QString& a, const QString& b) const
{
    return (*this)(SSortKey(QFileInfo(a)), SSortKey(QFileInfo(b)));
}
