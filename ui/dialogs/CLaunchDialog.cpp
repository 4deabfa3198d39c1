#include "ui/dialogs/CLaunchDialog.h"

#include "ui/dialogs/CDescriptionButton.h"
#include "ui/dialogs/MainWindowWidget.h"
#include "ui/dialogs/Ui_CLaunchDialog.h"
#include "ui/filebrowser/CDirectoryView.h"
#include "ziz/core/ZizSysApp.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>

#include <string>

namespace
{
const QString c_strModelFilter = "Verdelune Model Files (*.vlm)";
// The maker's online pages the link buttons open.
const std::string c_strTreeLibraryUrl = "https://verdelune.example/store/trees";
const std::string c_strTutorialsUrl = "https://verdelune.example/videos";

const char* const c_pNewGamesText =
    "Start a new tree using a Games template, which will set up polygon count, lod, and "
    "wind effects for use in a real-time environment.";
const char* const c_pNewVFXText = "Start a new tree using a VFX template, which will set up polygon count, resolution, "
                                  "and wind effects for use in an offline rendering environment.";
const char* const c_pSamplesGamesText =
    "Explore an example Games tree, which has been created for use in a real-time environment.";
const char* const c_pSamplesLearningText = "Learn a particular technique for creating trees in the Verdelune Varirev.";
const char* const c_pSamplesVFXText =
    "Explore an example VFX tree, which has been created for use in an offline rendering environment.";

float LayoutScaling()
{
    return ZizSysApp::m_pZizSysApp != nullptr ? ZizSysApp::m_pZizSysApp->GetDisplayScaling(false) : 1.0f;
}

// The main window's commands are slots of the host's window; without one there is nothing to do.
template <typename... TArgs> void CallMainWindow(const char* pSlot, TArgs... args)
{
    if (QWidget* pWindow = GetMainWindowWidget())
        QMetaObject::invokeMethod(pWindow, pSlot, args...);
}
} // namespace

CLaunchDialog::CLaunchDialog(QWidget* parent) : CClickAwayDialog(parent)
{
    m_pUi = new Ui_CLaunchDialog;
    m_pUi->setupUi(this);
    setWindowTitle(QString());
    AddCloseButton();
    m_nMargin = 1;
    m_pUi->m_pNewGameFile->SetDescription(tr("Start with a file optimized for games"));
    m_pUi->m_pNewVFXFile->SetDescription(tr("Start with a file optimized for VFX"));

    m_pUi->m_pDirectoryView->m_bMultiple = false;
    m_pUi->m_pDirectoryView->m_bDoubleClickToOpen = false;
    m_pUi->m_pStartup->setChecked(QSettings().value("ShowNewOnStart", true).toBool());

    Ui_CLaunchDialog& ui = *m_pUi;
    connect(ui.m_pOpen, &QPushButton::clicked, this, &CLaunchDialog::OpenOther);
    connect(ui.m_pDirectoryView, &CDirectoryView::SetPath, this, &CLaunchDialog::OpenTree);
    for (QPushButton* pButton :
         {ui.m_pRecentButton, ui.m_pNewButton, ui.m_pSamplesButton, ui.m_pTypeGames, ui.m_pTypeVFX, ui.m_pTypeLearning})
        connect(pButton, &QPushButton::clicked, this, &CLaunchDialog::ChangeTab);
    for (QPushButton* pButton : {ui.m_pLibraryButton, ui.m_pTutorialsButton, ui.m_pDocumentationButton})
        connect(pButton, &QPushButton::clicked, this, &CLaunchDialog::URLButton);
    connect(ui.m_pNewGameFile, &QPushButton::clicked, this, &CLaunchDialog::ForceNewGames);
    connect(ui.m_pNewVFXFile, &QPushButton::clicked, this, &CLaunchDialog::ForceNewVFX);
    ChangeTab();
}

CLaunchDialog::~CLaunchDialog()
{
    delete m_pUi;
}

QString CLaunchDialog::DataFolder()
{
    const std::string strExe = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetExePath() : std::string();
    return QString::fromStdString(strExe) + "/../";
}

void CLaunchDialog::CheckPage(bool bNew, bool bRecent, bool bSamples)
{
    // Auto-exclusive buttons refuse to uncheck the checked one, so exclusivity is lifted meanwhile.
    for (QPushButton* pButton : {m_pUi->m_pNewButton, m_pUi->m_pRecentButton, m_pUi->m_pSamplesButton})
        pButton->setAutoExclusive(false);
    m_pUi->m_pNewButton->setChecked(bNew);
    m_pUi->m_pRecentButton->setChecked(bRecent);
    m_pUi->m_pSamplesButton->setChecked(bSamples);
    for (QPushButton* pButton : {m_pUi->m_pNewButton, m_pUi->m_pRecentButton, m_pUi->m_pSamplesButton})
        pButton->setAutoExclusive(true);
}

void CLaunchDialog::CheckType(bool bGames, bool bVFX)
{
    for (QPushButton* pButton : {m_pUi->m_pTypeGames, m_pUi->m_pTypeVFX, m_pUi->m_pTypeLearning})
        pButton->setAutoExclusive(false);
    m_pUi->m_pTypeGames->setChecked(bGames);
    m_pUi->m_pTypeVFX->setChecked(bVFX);
    m_pUi->m_pTypeLearning->setChecked(false);
    for (QPushButton* pButton : {m_pUi->m_pTypeGames, m_pUi->m_pTypeVFX, m_pUi->m_pTypeLearning})
        pButton->setAutoExclusive(true);
}

void CLaunchDialog::CheckTypeFromSettings()
{
    const bool bVFX = QSettings().value("NewType").toString() == "VFX";
    CheckType(!bVFX, bVFX);
}

void CLaunchDialog::SetToNew()
{
    CheckPage(true, false, false);
    CheckTypeFromSettings();
    ChangeTab();
}

void CLaunchDialog::SetToSamples()
{
    CheckPage(false, false, true);
    CheckTypeFromSettings();
    ChangeTab();
}

void CLaunchDialog::SetToRecent()
{
    CheckPage(false, true, false);
    ChangeTab();
}

void CLaunchDialog::ForceRecent()
{
    SetToRecent();
}

void CLaunchDialog::ForceNewGames()
{
    CheckPage(true, false, false);
    CheckType(true, false);
    ChangeTab();
}

void CLaunchDialog::ForceNewVFX()
{
    CheckPage(true, false, false);
    CheckType(false, true);
    ChangeTab();
}

void CLaunchDialog::ForceSamplesGames()
{
    CheckPage(false, false, true);
    CheckType(true, false);
    ChangeTab();
}

void CLaunchDialog::ForceSamplesVFX()
{
    CheckPage(false, false, true);
    CheckType(false, true);
    ChangeTab();
}

bool CLaunchDialog::ShouldShowOnStart() const
{
    return m_pUi->m_pStartup->isChecked();
}

void CLaunchDialog::SetItemSizeAndRelayout(float fCells)
{
    m_pUi->m_pDirectoryView->m_nItemSize = int(LayoutScaling() * fCells);
    QTimer::singleShot(10, m_pUi->m_pDirectoryView, &CDirectoryView::RecomputeTimer);
}

QString CLaunchDialog::ShowNewPage()
{
    Ui_CLaunchDialog& ui = *m_pUi;
    ui.m_pDirectoryView->m_strExclude.clear();
    ui.m_pStack->setCurrentIndex(1);
    if (ui.m_pTypeLearning->isChecked())
        CheckType(true, false);
    ui.m_pTypeLearning->hide();
    ui.m_pVerdelune->setText(tr("Create a new tree"));
    const bool bGames = ui.m_pTypeGames->isChecked();
    ui.m_pTypeLabel->setText(tr(bGames ? c_pNewGamesText : c_pNewVFXText));
    ui.m_pDirectoryView->m_eType = CDirectoryView::eBrowser;
    return DataFolder() + "tree_templates/" + (bGames ? "Games/" : "VFX/");
}

QString CLaunchDialog::ShowSamplesPage()
{
    Ui_CLaunchDialog& ui = *m_pUi;
    ui.m_pDirectoryView->m_strExclude = "cluster";
    ui.m_pStack->setCurrentIndex(1);
    ui.m_pTypeLearning->show();
    ui.m_pVerdelune->setText(tr("Samples"));
    QString strType = "VFX/";
    const char* pText = c_pSamplesVFXText;
    if (ui.m_pTypeGames->isChecked())
    {
        strType = "Games/";
        pText = c_pSamplesGamesText;
    }
    else if (ui.m_pTypeLearning->isChecked())
    {
        strType = "Learning/";
        pText = c_pSamplesLearningText;
    }
    ui.m_pTypeLabel->setText(tr(pText));
    ui.m_pDirectoryView->m_eType = CDirectoryView::eDescriptions;
    SetItemSizeAndRelayout(80.0f);
    return DataFolder() + "samples/" + strType;
}

QStringList CLaunchDialog::ShowRecentPage(QString& strFolder)
{
    Ui_CLaunchDialog& ui = *m_pUi;
    ui.m_pDirectoryView->m_strExclude.clear();
    ui.m_pStack->setCurrentIndex(0);
    ui.m_pVerdelune->setText(tr("Recent files"));
    QStringList aRecent;
    for (const QString& strFile : QSettings().value("recentFileList").toStringList())
        if (QFileInfo::exists(strFile))
            aRecent.append(strFile);
    if (aRecent.isEmpty())
        strFolder = DataFolder() + "samples/Learning/";
    ui.m_pDirectoryView->m_eType = CDirectoryView::eBrowser;
    return aRecent;
}

void CLaunchDialog::ChangeTab()
{
    SetItemSizeAndRelayout(110.0f);
    QString strFolder;
    QStringList aRecent;
    if (m_pUi->m_pNewButton->isChecked())
        strFolder = ShowNewPage();
    else if (m_pUi->m_pSamplesButton->isChecked())
        strFolder = ShowSamplesPage();
    else
        aRecent = ShowRecentPage(strFolder);

    if (!aRecent.isEmpty())
        m_pUi->m_pDirectoryView->SetFilenames(aRecent);
    else if (!strFolder.isEmpty())
        m_pUi->m_pDirectoryView->SetDirectory(strFolder, c_strModelFilter);
    else
        m_pUi->m_pDirectoryView->SetFilenames({});
}

void CLaunchDialog::URLButton()
{
    if (ZizSysApp::m_pZizSysApp == nullptr)
        return;
    const QObject* pSender = sender();
    if (pSender == m_pUi->m_pLibraryButton)
        ZizSysApp::m_pZizSysApp->OpenURLInNativeBrowser(c_strTreeLibraryUrl);
    else if (pSender == m_pUi->m_pTutorialsButton)
        ZizSysApp::m_pZizSysApp->OpenURLInNativeBrowser(c_strTutorialsUrl);
    else if (pSender == m_pUi->m_pDocumentationButton)
        ZizSysApp::m_pZizSysApp->OpenDocsInNativeBrowser("");
}

void CLaunchDialog::OpenOther()
{
    close();
    QCoreApplication::processEvents();
    CallMainWindow("fileOpen");
}

void CLaunchDialog::OpenTree(QString strPath)
{
    const bool bNew = m_pUi->m_pNewButton->isChecked();
    if (bNew || m_pUi->m_pSamplesButton->isChecked())
    {
        if (m_pUi->m_pTypeGames->isChecked())
            QSettings().setValue("NewType", "Games");
        else if (m_pUi->m_pTypeVFX->isChecked())
            QSettings().setValue("NewType", "VFX");
    }
    close();
    QCoreApplication::processEvents();
    CallMainWindow("LoadFile", Q_ARG(QString, strPath), Q_ARG(bool, bNew), Q_ARG(bool, false));
    // A template opens as an unnamed document: the first save asks for a name.
    if (bNew)
        CallMainWindow("SetCurrentFile", Q_ARG(std::string, std::string()));
}
