#include "ui/dialogs/COpenDialog.h"

#include "ui/dialogs/Ui_COpenDialog.h"
#include "ui/widgets/CClickSlider.h"
#include "ui/widgets/CMenuButton.h"
#include "ui/widgets/CSVGIconEngine.h"
#include "ziz/core/ZizSysApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <array>

namespace
{
float LayoutScaling()
{
    return ZizSysApp::m_pZizSysApp != nullptr ? ZizSysApp::m_pZizSysApp->GetDisplayScaling(false) : 1.0f;
}

void SetIcon(QAbstractButton* pButton, const char* pName)
{
    pButton->setIcon(SvgIcon(pName, QColor(Qt::transparent)));
}

// The splitter sizes kept between runs, with their defaults.
struct SSplitterKeys
{
    const char* m_apKeys[3];
    int m_anDefaults[3];
};
const SSplitterKeys c_sMainSplitterKeys = {{"OpenDialog/MainSplitter1", "OpenDialog/MainSplitter2", nullptr},
                                           {200, 500, 0}};
const SSplitterKeys c_sLeftSplitterKeys = {
    {"OpenDialog/LeftSplitter1", "OpenDialog/LeftSplitter2", "OpenDialog/LeftSplitter3"}, {200, 200, 600}};

QList<int> ReadSizes(const SSplitterKeys& sKeys)
{
    QSettings cSettings;
    QList<int> aSizes;
    for (int i = 0; i < 3 && sKeys.m_apKeys[i] != nullptr; ++i)
        aSizes.append(cSettings.value(sKeys.m_apKeys[i], sKeys.m_anDefaults[i]).toInt());
    return aSizes;
}

void WriteSizes(const SSplitterKeys& sKeys, const QList<int>& aSizes)
{
    QSettings cSettings;
    for (int i = 0; i < 3 && sKeys.m_apKeys[i] != nullptr; ++i)
        cSettings.setValue(sKeys.m_apKeys[i], i < aSizes.size() ? aSizes[i] : 0);
}

// The user filter's ten switches, in the order of the search options menu.
std::array<bool*, 10> Switches(CDirectoryView::SUserFilter& s)
{
    return {&s.m_bFilename,        &s.m_bNames,      &s.m_bScientificNames, &s.m_bSpeciesCategories,
            &s.m_bModelCategories, &s.m_bBiome,      &s.m_bHeight,          &s.m_bTags,
            &s.m_bAuthor,          &s.m_bDescription};
}
} // namespace

COpenDialog::COpenDialog(QString caption, QString filter, QString start, QWidget* parent)
    : CClickAwayDialog(parent), m_strFilter(filter)
{
    BuildForm(caption);
    m_pReloadTimer = new QTimer(this);
    m_pReloadTimer->setSingleShot(true);
    m_pReloadTimer->setInterval(500);
    connect(m_pReloadTimer, &QTimer::timeout, this, &COpenDialog::ReloadViewAgainTimer);

    m_pFolderModel = new QFileSystemModel(m_pUi->m_pCurrent);
    m_pFolderModel->setOption(QFileSystemModel::DontUseCustomDirectoryIcons);
    m_pFolderModel->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_pFolderModel->setRootPath("");
    m_pUi->m_pCurrent->setModel(m_pFolderModel);
    for (int nColumn : {1, 2, 3})
        m_pUi->m_pCurrent->hideColumn(nColumn);
    m_pUi->m_pCurrent->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_pUi->m_pCurrent->header()->setStretchLastSection(false);

    for (const char* pSort : {"Name Desc", "Name Asc", "Size Desc", "Size Asc", "Modified Desc", "Modified Asc"})
        m_pUi->m_pSort->addItem(tr(pSort));
    LoadBookmarks();
    MakeShortcuts();
    ReadStoredState();
    MakeConnections();
    IconSizeChanged(m_pUi->m_pIconSize->value());
    ChangeDir(start);
    raise();
    setStyleSheet(" ");
    setStyleSheet("");
    // The stored sort order is kept rather than reset at every opening; names ascending at first.
    m_pUi->m_pSort->setCurrentIndex(QSettings().value("OpenDialog/Sort", int(EDirectorySort::eNameAsc)).toInt());
}

COpenDialog::~COpenDialog()
{
    SaveBookmarks();
    QSettings cSettings;
    cSettings.setValue("OpenDialog/Type", int(CheckedType()));
    cSettings.setValue("OpenDialog/Sort", m_pUi->m_pSort->currentIndex());
    cSettings.setValue("OpenDialog/IconSize", m_pUi->m_pIconSize->value());
    delete m_pUi;
}

void COpenDialog::BuildForm(const QString& strCaption)
{
    m_pUi = new Ui_COpenDialog;
    m_pUi->setupUi(this);
    setWindowTitle(strCaption);
    const std::pair<QAbstractButton*, const char*> aIcons[] = {{m_pUi->m_pAddBookmark, "plus-square"},
                                                               {m_pUi->m_pRemoveBookmark, "x-square"},
                                                               {m_pUi->m_pBack, "arrow-left"},
                                                               {m_pUi->m_pForward, "arrow-right"},
                                                               {m_pUi->m_pUp, "arrow-up"},
                                                               {m_pUi->m_pViewIcons, "squares-four"},
                                                               {m_pUi->m_pViewDetailed, "list-bullets"},
                                                               {m_pUi->m_pViewBrowser, "slideshow"},
                                                               {m_pUi->m_pSmall, "grid-four"},
                                                               {m_pUi->m_pLarge, "square"},
                                                               {m_pUi->m_pSearch, "magnifying-glass"}};
    for (const auto& [pButton, pName] : aIcons)
        SetIcon(pButton, pName);
    m_pUi->m_pViewIcons->setObjectName("LeftRibbon");
    m_pUi->m_pViewDetailed->setObjectName("MiddleRibbon");
    m_pUi->m_pViewBrowser->setObjectName("RightRibbon");
}

void COpenDialog::MakeShortcuts()
{
    for (QKeySequence cKey : {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)})
    {
        auto* pShortcut = new QShortcut(cKey, m_pUi->m_pBookmarks);
        pShortcut->setContext(Qt::WidgetShortcut);
        connect(pShortcut, &QShortcut::activated, this, &COpenDialog::DeleteSelectedBookmark);
    }
    auto* pBack = new QShortcut(QKeySequence(Qt::Key_Back), m_pUi->m_pBack);
    pBack->setContext(Qt::WindowShortcut);
    connect(pBack, &QShortcut::activated, this, &COpenDialog::Back);
    auto* pForward = new QShortcut(QKeySequence(Qt::Key_Forward), m_pUi->m_pForward);
    pForward->setContext(Qt::WindowShortcut);
    connect(pForward, &QShortcut::activated, this, &COpenDialog::Forward);
    m_pUi->m_pBookmarks->installEventFilter(this);
    m_pUi->m_pBookmarks->viewport()->installEventFilter(this);
    m_pUi->m_pDirectoryView->installEventFilter(this);
    m_pUi->m_pwUserFilter->setPlaceholderText(tr("Search / filter results"));
}

void COpenDialog::ReadStoredState()
{
    QSettings cSettings;
    for (const QString& strRecent : cSettings.value("OpenDialog/Recents").toStringList())
    {
        const QString strText = QFileInfo(strRecent).absoluteFilePath() + "/";
        auto* pItem = new QListWidgetItem(strText, m_pUi->m_pRecent);
        pItem->setData(Qt::UserRole, strText);
        pItem->setToolTip(strText);
    }
    const int nType = cSettings.value("OpenDialog/Type", 1).toInt();
    if (nType == 1)
        m_pUi->m_pViewIcons->setChecked(true);
    else if (nType == 2)
        m_pUi->m_pViewDetailed->setChecked(true);
    else if (nType == 0)
        m_pUi->m_pViewBrowser->setChecked(true);
    m_pUi->m_pDirectoryView->SetType(CheckedType());
    m_pUi->m_pDirectoryView->SetSort(
        CDirectoryView::ESort(cSettings.value("OpenDialog/Sort", int(EDirectorySort::eNameAsc)).toInt()));
    m_pUi->m_pIconSize->setValue(cSettings.value("OpenDialog/IconSize", m_pUi->m_pIconSize->value()).toInt());
}

void COpenDialog::MakeConnections()
{
    Ui_COpenDialog& ui = *m_pUi;
    for (QAbstractButton* pButton :
         {static_cast<QAbstractButton*>(ui.m_pViewIcons), static_cast<QAbstractButton*>(ui.m_pViewDetailed),
          static_cast<QAbstractButton*>(ui.m_pViewBrowser), static_cast<QAbstractButton*>(ui.m_pAllFiles)})
        connect(pButton, &QAbstractButton::clicked, this, &COpenDialog::ChangeView);
    using FnIndex = void (COpenDialog::*)(const QModelIndex&);
    for (QAbstractItemView* pView :
         {static_cast<QAbstractItemView*>(ui.m_pCurrent), static_cast<QAbstractItemView*>(ui.m_pBookmarks),
          static_cast<QAbstractItemView*>(ui.m_pRecent)})
        connect(pView, &QAbstractItemView::clicked, this, static_cast<FnIndex>(&COpenDialog::CurrentClicked));
    connect(ui.m_pDirectoryView, &CDirectoryView::SetPath, this,
            static_cast<void (COpenDialog::*)(QString)>(&COpenDialog::CurrentClicked));
    connect(ui.m_pDirectoryView, &CDirectoryView::SelectionChanged, this, &COpenDialog::UpdateGUI);
    connect(ui.m_pUp, &QToolButton::clicked, this, &COpenDialog::ChangeDirUp);
    connect(ui.m_pBack, &QToolButton::clicked, this, &COpenDialog::Back);
    connect(ui.m_pForward, &QToolButton::clicked, this, &COpenDialog::Forward);
    connect(ui.m_pIconSize, &QSlider::valueChanged, this, &COpenDialog::IconSizeChanged);
    connect(ui.m_pBookmarks, &QListWidget::itemPressed, this, &COpenDialog::EnsureItemEditable);
    connect(ui.m_pAddBookmark, &QToolButton::clicked, this, &COpenDialog::AddBookmark);
    connect(ui.m_pRemoveBookmark, &QToolButton::clicked, this, &COpenDialog::DeleteSelectedBookmark);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &COpenDialog::Open);
    connect(ui.buttonBox, &QDialogButtonBox::rejected, this, &COpenDialog::reject);
    connect(ui.m_pSort, &QComboBox::currentIndexChanged, this, &COpenDialog::ChangeSort);
    connect(ui.m_pUseNative, &QPushButton::clicked, this, &COpenDialog::Native);
    connect(ui.m_pCustomPath, &QLineEdit::returnPressed, this, &COpenDialog::CustomPathChanged);
    connect(ui.m_pwUserFilter, &QLineEdit::textEdited, this, &COpenDialog::UserFilterEditingFinished);
    connect(m_pFolderModel, &QFileSystemModel::directoryLoaded, this, &COpenDialog::ReloadViewAgain);
    connect(ui.m_pSearch, &CMenuButton::clicked, this, &COpenDialog::SearchOptions);
}

QString COpenDialog::GetFilename(QWidget* parent, QString caption, QString filter, QString start)
{
    COpenDialog cDialog(caption, filter, start, parent);
    cDialog.RestoreRunState();
    const bool bChosen = cDialog.exec() == QDialog::Accepted && !cDialog.m_aSelected.isEmpty();
    const QString strResult = bChosen ? cDialog.m_aSelected.first() : QString();
    if (bChosen)
        QSettings().setValue("OpenDialog/Recents",
                             WithRecentFolder(QSettings().value("OpenDialog/Recents").toStringList(), strResult));
    cDialog.StoreRunState();
    return strResult;
}

QStringList COpenDialog::GetFilenames(QWidget* parent, QString caption, QString filter, QString start)
{
    COpenDialog cDialog(caption, filter, start, parent);
    cDialog.SetMultiple(true);
    cDialog.RestoreRunState();
    const bool bChosen = cDialog.exec() == QDialog::Accepted && !cDialog.m_aSelected.isEmpty();
    const QStringList aResult = bChosen ? cDialog.m_aSelected : QStringList();
    if (bChosen)
        QSettings().setValue("OpenDialog/Recents",
                             WithRecentFolder(QSettings().value("OpenDialog/Recents").toStringList(), aResult.first()));
    cDialog.StoreRunState();
    return aResult;
}

QStringList COpenDialog::WithRecentFolder(QStringList aRecents, const QString& strChosenFile)
{
    const QString strFolder = QFileInfo(strChosenFile).absolutePath();
    aRecents.removeAll(strFolder);
    aRecents.prepend(strFolder);
    while (aRecents.size() > c_nMaxRecents)
        aRecents.removeLast();
    return aRecents;
}

void COpenDialog::RestoreRunState()
{
    const QByteArray aGeometry = QSettings().value("OpenDialog/Geometry").toByteArray();
    if (!aGeometry.isEmpty())
        restoreGeometry(aGeometry);
    m_pUi->m_pMainSplitter->setSizes(ReadSizes(c_sMainSplitterKeys));
    m_pUi->m_pLeftSplitter->setSizes(ReadSizes(c_sLeftSplitterKeys));
}

void COpenDialog::StoreRunState() const
{
    QSettings().setValue("OpenDialog/Geometry", saveGeometry());
    WriteSizes(c_sMainSplitterKeys, m_pUi->m_pMainSplitter->sizes());
    WriteSizes(c_sLeftSplitterKeys, m_pUi->m_pLeftSplitter->sizes());
}

void COpenDialog::showEvent(QShowEvent* pEvent)
{
    // The main splitter is sized here only when no run restored it, so stored sizes last.
    const bool bRestored = QSettings().contains("OpenDialog/MainSplitter1");
    CClickAwayDialog::showEvent(pEvent);
    if (!bRestored)
        m_pUi->m_pMainSplitter->setSizes({200});
    m_pUi->m_pMainSplitter->setStretchFactor(0, 1);
    m_pUi->m_pMainSplitter->setStretchFactor(1, 3);
    m_pUi->m_pLeftSplitter->setStretchFactor(0, 1);
    m_pUi->m_pLeftSplitter->setStretchFactor(1, 1);
    m_pUi->m_pLeftSplitter->setStretchFactor(2, 3);
}

void COpenDialog::resizeEvent(QResizeEvent* pEvent)
{
    CClickAwayDialog::resizeEvent(pEvent);
    IconSizeChanged(m_pUi->m_pIconSize->value());
}

void COpenDialog::SetMultiple(bool bAllow)
{
    m_bMultiple = bAllow;
    m_pUi->m_pDirectoryView->SetMultiple(bAllow);
}

CDirectoryView::EType COpenDialog::CheckedType() const
{
    if (m_pUi->m_pViewBrowser->isChecked())
        return CDirectoryView::eBrowser;
    return m_pUi->m_pViewDetailed->isChecked() ? CDirectoryView::eDetails : CDirectoryView::eIcons;
}

QString COpenDialog::CurrentFilter() const
{
    return m_pUi->m_pAllFiles->isChecked() ? QString() : m_strFilter;
}

void COpenDialog::ChangeView()
{
    m_pUi->m_pDirectoryView->SetType(CheckedType());
    ChangeDir(GetCurrentDir());
}

void COpenDialog::ReloadViewAgain(QString)
{
    if (!m_pReloadTimer->isActive())
        m_pReloadTimer->start();
}

void COpenDialog::ReloadViewAgainTimer()
{
    ChangeView();
}

void COpenDialog::ChangeSort(int)
{
    m_pUi->m_pDirectoryView->SetSort(CDirectoryView::ESort(m_pUi->m_pSort->currentIndex()));
    m_pUi->m_pDirectoryView->SetDirectory(GetCurrentDir(), CurrentFilter());
}

void COpenDialog::IconSizeChanged(int iSize)
{
    m_pUi->m_pDirectoryView->SetItemSize(int(float(iSize) * LayoutScaling()));
}

void COpenDialog::UserFilterEditingFinished(QString)
{
    m_sUserFilter.m_strText = m_pUi->m_pwUserFilter->text();
    m_pUi->m_pDirectoryView->SetUserFilter(m_sUserFilter);
}

void COpenDialog::SearchOptions()
{
    QMenu cMenu(this);
    QAction* pAll = cMenu.addAction(tr("All"));
    QAction* pNone = cMenu.addAction(tr("None"));
    cMenu.addSeparator();
    const char* const apNames[] = {"Filename",         "Names",      "Scientific names", "Species categories",
                                   "Model categories", "Biome",      "Height",           "Tags",
                                   "Author",           "Description"};
    const std::array<bool*, 10> apSwitches = Switches(m_sUserFilter);
    QAction* apActions[10] = {};
    for (int i = 0; i < 10; ++i)
    {
        apActions[i] = cMenu.addAction(tr(apNames[i]));
        apActions[i]->setCheckable(true);
        apActions[i]->setChecked(*apSwitches[i]);
        if (i == 0)
            cMenu.addSeparator();
    }
    QAction* pChosen = cMenu.exec(QCursor::pos());
    for (int i = 0; i < 10; ++i)
    {
        if (pChosen == pAll || pChosen == pNone)
            *apSwitches[i] = pChosen == pAll;
        else if (pChosen == apActions[i])
            *apSwitches[i] = !*apSwitches[i];
    }
    UserFilterEditingFinished(QString());
}

void COpenDialog::Native()
{
    const QString strStart = m_pUi->m_pDirectoryView->m_strDirectory;
    if (m_bMultiple)
        m_aSelected = QFileDialog::getOpenFileNames(this, windowTitle(), strStart, m_strFilter);
    else
    {
        const QString strFile = QFileDialog::getOpenFileName(this, windowTitle(), strStart, m_strFilter);
        if (!strFile.isEmpty())
            m_aSelected.append(strFile);
    }
    if (m_aSelected.isEmpty())
        reject();
    else
        accept();
}
