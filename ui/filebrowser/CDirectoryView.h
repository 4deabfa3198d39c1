#pragma once

#include "ui/filebrowser/EDirectorySort.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <map>
#include <string>

struct FIBITMAP;
struct SIconLoad;
class CDriveScanner;
class CIconLoader;
class CStringValidator;
class QOpenGLFramebufferObject;
class QTextLayout;

// The program-wide format of file dates in the file browser.
extern const QString g_strDateFormat;

// The file browser widget: the entries of a folder (listed by a background scanner) or of a
// given list, as an icon grid, detail rows or described cells, with thumbnails from a background
// loader kept in a cache that outlives changes of folder. It never scrolls itself; its minimum
// height is the height of its content.
class CDirectoryView : public QWidget
{
    Q_OBJECT

public:
    enum EType : int
    {
        eBrowser = 0,
        eIcons = 1,
        eDetails = 2,
        eDescriptions = 3
    };
    using ESort = EDirectorySort;

    struct SItem
    {
        QString m_strPath;
        int m_nIcon = 0;
        FIBITMAP* m_pThumbnail = nullptr; // the cache's, not owned
        FIBITMAP* m_pScaled = nullptr;    // owned, made while painting
        QRect m_cRect;
        bool m_bPending = false;
        QTextLayout* m_pNameLayout = nullptr;
        QTextLayout* m_pDescriptionLayout = nullptr;
        bool m_bSelected = false;
        std::map<std::string, std::string> m_mapTreeInfo;
    };

    struct SCacheData
    {
        FIBITMAP* m_pThumbnail = nullptr; // owned by the cache
        std::map<std::string, std::string> m_mapTreeInfo;
    };

    struct SUserFilter
    {
        QString m_strText;
        bool m_bFilename = true;
        bool m_bNames = true;
        bool m_bScientificNames = true;
        bool m_bSpeciesCategories = false;
        bool m_bModelCategories = false;
        bool m_bBiome = false;
        bool m_bHeight = false;
        bool m_bTags = false;
        bool m_bAuthor = false;
        bool m_bDescription = false;
    };

    // Icon kinds of an entry.
    static constexpr int c_nIconFile = 0;
    static constexpr int c_nIconTree = 1;
    static constexpr int c_nIconImage = 2;
    static constexpr int c_nIconMesh = 3;
    static constexpr int c_nIconThumbnail = 4;
    static constexpr int c_nIconFolder = 5;

    explicit CDirectoryView(QWidget* parent);
    ~CDirectoryView() override;

    void SetDirectory(QString directory, QString filter);
    void SetFilenames(QList<QString> files);
    void SetUserFilter(const SUserFilter& filter);
    void SetItemSize(int size);
    void SetSort(ESort sort);
    void SetType(EType type);
    void SetMultiple(bool multiple);
    void Clear(bool cache);
    QList<QString> GetSelected() const;
    void RecomputeLayout();

    // "512.0B", "1.5kB", "3.0GB": bytes in the largest unit that leaves more than 1024.
    static QString HumanReadableSize(float bytes);
    // The HTML tool tip of an entry; texts from model files are escaped.
    static QString ToolTip(const SItem& sItem);

    QList<SItem> m_vItems;
    QList<SItem*> m_vVisible;
    EType m_eType = eIcons;
    ESort m_eSort = eNameAsc;
    QString m_strDirectory;
    int m_nItemSize = 32;
    int m_nSizeWidth = 0;
    int m_nDateWidth = 0;
    int m_nNameWidth = 0;
    int m_nRows = 0;
    bool m_bMultiple = false;
    bool m_bDoubleClickToOpen = true;
    SUserFilter m_sUserFilter;
    QString m_strExclude;
    QMap<QString, SCacheData> m_mapCache;
    CIconLoader* m_pIconLoader = nullptr;
    QOpenGLFramebufferObject* m_pFramebuffer = nullptr;
    CDriveScanner* m_pDriveScanner = nullptr;
    QImage m_cFolderIcon, m_cFileIcon, m_cTreeFileIcon, m_cImageFileIcon, m_cMeshFileIcon;
    QImage m_cFolderIconScaled, m_cFileIconScaled, m_cTreeFileIconScaled, m_cImageFileIconScaled, m_cMeshFileIconScaled;

signals:
    void SetPath(QString strPath);
    void SelectionChanged();

public slots:
    void IconLoaded();
    void DataReady();
    void RecomputeTimer();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RequestLayout();
    void MakeItem(const QString& strListed);
    bool IsShown(const SItem& sItem, const CStringValidator& cSearch) const;
    int LayoutDetails(int nWidth, int nMargin);
    int LayoutGrid(int nWidth, int nMargin);
    int LayoutDescriptions(int nWidth, int nMargin);
    void RequestThumbnails(const QRect& cExposed);
    void RescaleThumbnails(const QRect& cExposed);
    void PaintEntries(QPainter& cPainter, const QRect& cExposed);
    void PaintDetailColumns(QPainter& cPainter, const QRect& cExposed);
    QImage Picture(SItem& sItem, int nSide);
    bool TakeResult(SIconLoad& sResult);
    FIBITMAP* RenderMesh(SIconLoad& sResult);
    void StoreInCache(const QString& strPath, FIBITMAP* pBitmap, const std::map<std::string, std::string>& mapInfo);
    SItem* HitEntry(const QPoint& cPoint);
};
