#pragma once

class CClickSlider;
class CDirectoryView;
class CMenuButton;
class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSplitter;
class QToolButton;
class QTreeView;

// The widgets of the open dialog: a left column of bookmarks, recent folders and the folder
// tree beside a ribbon of navigation, view, sort and search controls over the directory view.
struct Ui_COpenDialog
{
    QSplitter* m_pMainSplitter = nullptr;
    QSplitter* m_pLeftSplitter = nullptr;
    QGroupBox* groupBox = nullptr;
    QToolButton* m_pAddBookmark = nullptr;
    QToolButton* m_pRemoveBookmark = nullptr;
    QListWidget* m_pBookmarks = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QListWidget* m_pRecent = nullptr;
    QGroupBox* groupBox_3 = nullptr;
    QLineEdit* m_pCustomPath = nullptr;
    QTreeView* m_pCurrent = nullptr;
    QGroupBox* Ribbon = nullptr;
    QToolButton* m_pBack = nullptr;
    QToolButton* m_pForward = nullptr;
    QToolButton* m_pUp = nullptr;
    QToolButton* m_pViewIcons = nullptr;
    QToolButton* m_pViewDetailed = nullptr;
    QToolButton* m_pViewBrowser = nullptr;
    QCheckBox* m_pAllFiles = nullptr;
    QToolButton* m_pSmall = nullptr;
    QToolButton* m_pLarge = nullptr;
    CClickSlider* m_pIconSize = nullptr;
    QComboBox* m_pSort = nullptr;
    CMenuButton* m_pSearch = nullptr;
    QLineEdit* m_pwUserFilter = nullptr;
    QScrollArea* m_pViewScroll = nullptr;
    CDirectoryView* m_pDirectoryView = nullptr;
    QPushButton* m_pUseNative = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* pDialog);
    void retranslateUi(QDialog* pDialog);
};
