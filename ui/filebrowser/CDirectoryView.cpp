#include "ziz/gl/ZizOpenGL.h"

#include "ui/widgets/CStringValidator.h"
#include "ui/filebrowser/CDirectoryView.h"
#include "ui/filebrowser/CDriveScanner.h"
#include "ui/filebrowser/CIconLoader.h"
#include "ziz/core/ZizSysApp.h"

#include <QDateTime>
#include <QFileInfo>
#include <QOpenGLFramebufferObject>
#include <QTextLayout>
#include <QTimer>

#include <FreeImage.h>

const QString g_strDateFormat = QStringLiteral("h:mmA  d MMM yyyy");

namespace
{
const char* const c_apTreeInfoKeys[] = {
    "Names", "ScientificNames", "SpeciesCategories", "ModelCategories", "Biome", "Height",
    "Tags",  "Author",          "Description"};

QString InfoText(const std::map<std::string, std::string>& mapInfo, const char* pKey)
{
    const auto it = mapInfo.find(pKey);
    return it == mapInfo.end() ? QString() : QString::fromStdString(it->second);
}

int IconKind(const QFileInfo& cInfo)
{
    if (cInfo.isDir())
        return CDirectoryView::c_nIconFolder;
    const QString strSuffix = cInfo.suffix().toLower();
    static const QStringList c_vImages = {"tga",  "png", "tif", "tiff", "bmp", "jpg",
                                          "jpeg", "gif", "dds", "exr",  "hdr"};
    static const QStringList c_vMeshes = {"vqm", "obj", "fbx", "xml"};
    if (strSuffix == "vlm")
        return CDirectoryView::c_nIconTree;
    if (c_vImages.contains(strSuffix))
        return CDirectoryView::c_nIconImage;
    if (c_vMeshes.contains(strSuffix))
        return CDirectoryView::c_nIconMesh;
    return CDirectoryView::c_nIconFile;
}

QString SpacedBaseName(const QFileInfo& cInfo)
{
    return cInfo.completeBaseName().replace('_', ' ').trimmed();
}
} // namespace

CDirectoryView::CDirectoryView(QWidget* parent) : QWidget(parent)
{
    m_pIconLoader = new CIconLoader;
    m_pDriveScanner = new CDriveScanner;
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_pIconLoader, &CIconLoader::IconLoaded, this, &CDirectoryView::IconLoaded);
    connect(m_pDriveScanner, &CDriveScanner::FilesReady, this, &CDirectoryView::DataReady);
    const QString strFolder =
        QString::fromStdString(ZizSysApp::m_pZizSysApp->GetExePath()) + "/../app_data/FileDialog/";
    m_cFolderIcon.load(strFolder + "folder.png");
    m_cFileIcon.load(strFolder + "file.png");
    m_cTreeFileIcon.load(strFolder + "tree_file.png");
    m_cImageFileIcon.load(strFolder + "image_file.png");
    m_cMeshFileIcon.load(strFolder + "mesh_file.png");
}

CDirectoryView::~CDirectoryView()
{
    Clear(true);
    m_pDriveScanner->StopAndWait(100);
    m_pIconLoader->StopAndWait(100);
    delete m_pDriveScanner;
    delete m_pIconLoader;
    // The framebuffer belongs to the shared context, which must be current to release it.
    if (m_pFramebuffer)
    {
        ZizSysApp::m_pZizSysApp->MakeOpenGLCurrent();
        delete m_pFramebuffer;
    }
}

void CDirectoryView::SetDirectory(QString directory, QString filter)
{
    Clear(false);
    m_strDirectory = directory;
    const bool bRecursive = m_eType == eBrowser || m_eType == eDescriptions;
    m_pDriveScanner->Scan(directory, filter, bRecursive, m_eSort, m_strExclude);
}

void CDirectoryView::SetFilenames(QList<QString> files)
{
    Clear(false);
    m_pDriveScanner->StopAndWait(100);
    m_pDriveScanner->SetFiles(files);
    DataReady();
}

void CDirectoryView::SetUserFilter(const SUserFilter& filter)
{
    m_sUserFilter = filter;
    RequestLayout();
}

void CDirectoryView::SetItemSize(int size)
{
    m_nItemSize = size;
    RequestLayout();
}

void CDirectoryView::SetSort(ESort sort)
{
    m_eSort = sort;
}

void CDirectoryView::SetType(EType type)
{
    m_eType = type;
}

void CDirectoryView::SetMultiple(bool multiple)
{
    m_bMultiple = multiple;
}

void CDirectoryView::Clear(bool cache)
{
    for (SItem& sItem : m_vItems)
    {
        if (sItem.m_pNameLayout)
            sItem.m_pNameLayout->clearLayout();
        delete sItem.m_pNameLayout;
        delete sItem.m_pDescriptionLayout;
        if (sItem.m_pScaled)
            FreeImage_Unload(sItem.m_pScaled);
    }
    m_vVisible.clear();
    m_vItems.clear();
    if (!cache)
        return;
    for (SCacheData& sData : m_mapCache)
        if (sData.m_pThumbnail)
            FreeImage_Unload(sData.m_pThumbnail);
    m_mapCache.clear();
}

QList<QString> CDirectoryView::GetSelected() const
{
    QList<QString> vSelected;
    for (const SItem* pItem : m_vVisible)
        if (pItem->m_bSelected)
            vSelected.append(pItem->m_strPath);
    return vSelected;
}

void CDirectoryView::RecomputeTimer()
{
    RecomputeLayout();
}

void CDirectoryView::RequestLayout()
{
    QTimer::singleShot(10, this, &CDirectoryView::RecomputeTimer);
}

void CDirectoryView::DataReady()
{
    const QList<QString> vFiles = m_pDriveScanner->TakeCopy();
    Clear(false);
    // Items are reached through pointers in m_vVisible, so the list must not grow in place later.
    m_vItems.reserve(vFiles.size());
    for (const QString& strPath : vFiles)
        MakeItem(strPath);
    RequestLayout();
}

void CDirectoryView::MakeItem(const QString& strListed)
{
    const QFileInfo cInfo(strListed);
    SItem sItem;
    sItem.m_strPath = cInfo.absoluteFilePath();
    QString strName = (m_eType == eBrowser || m_eType == eDescriptions) ? SpacedBaseName(cInfo) : cInfo.fileName();
    if (strName.isEmpty())
        strName = strListed;
    QTextOption cOption(m_eType == eDescriptions ? Qt::AlignLeft : Qt::AlignCenter);
    cOption.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    sItem.m_pNameLayout = new QTextLayout(strName);
    sItem.m_pNameLayout->setTextOption(cOption);
    sItem.m_nIcon = IconKind(cInfo);
    const auto it = m_mapCache.constFind(sItem.m_strPath);
    if (it == m_mapCache.constEnd())
        sItem.m_bPending = true;
    else
    {
        sItem.m_pThumbnail = it->m_pThumbnail;
        sItem.m_mapTreeInfo = it->m_mapTreeInfo;
        sItem.m_nIcon = c_nIconThumbnail;
        if (m_eType == eDescriptions)
        {
            QTextOption cLeft(Qt::AlignLeft);
            cLeft.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            sItem.m_pDescriptionLayout = new QTextLayout(InfoText(sItem.m_mapTreeInfo, "Description"));
            sItem.m_pDescriptionLayout->setTextOption(cLeft);
        }
    }
    m_vItems.append(sItem);
}

bool CDirectoryView::IsShown(const SItem& sItem, const CStringValidator& cSearch) const
{
    const SUserFilter& s = m_sUserFilter;
    if (s.m_strText.isEmpty())
        return true;
    if (s.m_bFilename && cSearch.match(SpacedBaseName(QFileInfo(sItem.m_strPath))).hasMatch())
        return true;
    const bool abSwitches[] = {
        s.m_bNames, s.m_bScientificNames, s.m_bSpeciesCategories, s.m_bModelCategories, s.m_bBiome, s.m_bHeight,
        s.m_bTags,  s.m_bAuthor,          s.m_bDescription};
    for (size_t i = 0; i < std::size(abSwitches); ++i)
        if (abSwitches[i] && cSearch.match(InfoText(sItem.m_mapTreeInfo, c_apTreeInfoKeys[i])).hasMatch())
            return true;
    return false;
}

QString CDirectoryView::HumanReadableSize(float bytes)
{
    static const char* const c_apUnits[] = {"B", "kB", "MB", "GB"};
    size_t nUnit = 0;
    // Sizes past the table stay in its last unit rather than reading beyond it.
    while (bytes > 1024.0f && nUnit + 1 < std::size(c_apUnits))
    {
        bytes /= 1024.0f;
        ++nUnit;
    }
    return QString::number(bytes, 'f', 1) + c_apUnits[nUnit];
}

QString CDirectoryView::ToolTip(const SItem& sItem)
{
    const QFileInfo cInfo(sItem.m_strPath);
    QString strTip = "<p style='white-space:pre'>" + cInfo.fileName().toHtmlEscaped() + "<br/>" +
                     sItem.m_strPath.toHtmlEscaped() + "<br/>" +
                     cInfo.fileTime(QFileDevice::FileModificationTime).toString(g_strDateFormat) + "<br/>" +
                     HumanReadableSize(float(cInfo.size())) + "<br/>";
    // Keys and values come from model files: escaped, so a file cannot inject markup or links.
    for (size_t i = 0; i + 1 < std::size(c_apTreeInfoKeys); ++i)
    {
        const QString strValue = InfoText(sItem.m_mapTreeInfo, c_apTreeInfoKeys[i]);
        if (!strValue.isEmpty())
            strTip += QString("<br/>") + c_apTreeInfoKeys[i] + ": " + strValue.toHtmlEscaped();
    }
    strTip += "</p>";
    const QString strDescription = InfoText(sItem.m_mapTreeInfo, "Description");
    if (!strDescription.isEmpty())
        strTip += "<p>Description: " + strDescription.toHtmlEscaped() + "</p>";
    return strTip;
}
