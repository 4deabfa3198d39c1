#pragma once

#include "ui/dialogs/CClickAwayDialog.h"
#include "ui/filebrowser/CDirectoryView.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class QDrag;
class QFileSystemModel;
class QListWidgetItem;
class QModelIndex;
class QTimer;
struct Ui_COpenDialog;

// The program's own dialog for choosing files to open: bookmarks, recent folders and a folder
// tree on the left, and a thumbnail view of the current folder under a ribbon of navigation,
// view, sort and search controls. The static functions run it and keep the recent folders.
class COpenDialog : public CClickAwayDialog
{
    Q_OBJECT

public:
    static constexpr int c_nMaxRecents = 16;

    COpenDialog(QString caption, QString filter, QString start, QWidget* parent);
    ~COpenDialog() override;

    static QString GetFilename(QWidget* parent, QString caption, QString filter, QString start);
    static QStringList GetFilenames(QWidget* parent, QString caption, QString filter, QString start);
    // The stored recent folders with the folder of a chosen file moved to the front.
    static QStringList WithRecentFolder(QStringList aRecents, const QString& strChosenFile);

    QString GetCurrentDir() const;

    Ui_COpenDialog* m_pUi = nullptr;
    QString m_strFilter;
    QStringList m_aSelected;
    bool m_bMultiple = false;
    CDirectoryView::SUserFilter m_sUserFilter;
    QStringList m_aBack;
    QStringList m_aForward;
    QTimer* m_pReloadTimer = nullptr;

public slots:
    void SetMultiple(bool bAllow);
    void ChangeView();
    void CurrentClicked(const QModelIndex& cIndex);
    void CurrentClicked(QString strPaths);
    void CurrentClicked(QStringList aPaths);
    void ChangeDir(QString strPath);
    void ChangeDirUp();
    void IconSizeChanged(int iSize);
    void EnsureItemEditable(QListWidgetItem* pItem);
    void AddBookmark();
    void DeleteSelectedBookmark();
    void Back();
    void Forward();
    void Open();
    void UpdateGUI();
    void ChangeSort(int);
    void Native();
    void ScrollToCurrent(QString);
    void CustomPathChanged();
    void UserFilterEditingFinished(QString);
    void ReloadViewAgain(QString);
    void ReloadViewAgainTimer();
    void SearchOptions();

protected:
    void showEvent(QShowEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    void BuildForm(const QString& strCaption);
    void MakeShortcuts();
    void MakeConnections();
    void ReadStoredState();
    void LoadBookmarks();
    void SaveBookmarks() const;
    void AppendBookmark(const QString& strName, const QString& strPath);
    CDirectoryView::EType CheckedType() const;
    QString CurrentFilter() const;
    void SetUpViewScrolling();
    bool FilterBookmarkEvent(QEvent* pEvent);
    bool FilterViewEvent(QEvent* pEvent);
    void WatchBookmarkDrag();
    void StoreRunState() const;
    void RestoreRunState();

    QFileSystemModel* m_pFolderModel = nullptr;
    // The drag of bookmarks under way, while it is outside the list; its end removes them.
    QPointer<QDrag> m_pBookmarkDrag;
    bool m_bBookmarkDragOutside = false;
};
