// Services of the application shell: autosave and backup recovery, file dialogs, message boxes,
// input tracking, OpenGL contexts, threads, theme, full screen, undo and the menu commands.
#include "app/MainWindow.h"

#include "app/CApplication.h"
#include "app/CConsoleView.h"
#include "platform/docking/DockManager.h"
#include "ui/dialogs/CMessageBox.h"
#include "ui/properties/CPropertyBar.h"
#include "view/CDisplaySystemGroupWidget.h"
#include "view/CDisplaySystemWidget.h"
#include "view/CTreeWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <omp.h>

namespace
{

constexpr const char* c_szManualAddress = "https://docs.verdelune.example/";

} // namespace

void MainWindow::ScheduleAutoSave()
{
    if (m_pAutoSaveTimer != nullptr)
        m_pAutoSaveTimer->stop();
    if (!m_cPreferences.m_bEnableAutosave)
        return;
    if (m_pAutoSaveTimer == nullptr)
    {
        m_pAutoSaveTimer = new QTimer(this);
        connect(m_pAutoSaveTimer, &QTimer::timeout, this, &MainWindow::SlotAutoSave);
    }
    m_pAutoSaveTimer->setSingleShot(true);
    m_pAutoSaveTimer->start(static_cast<int>(1000.0f * m_cPreferences.m_fAutosaveInterval * 60.0f));
}

void MainWindow::SlotAutoSave()
{
    CTreeWindow* pWindow = GetActiveTreeWindow(true);
    if (pWindow != nullptr && !pWindow->m_strCurrentFilename.empty())
    {
        const QString strBackup = BackupPathOf(pWindow->m_strCurrentFilename);
        if (m_cPreferences.m_bNotifyInConsole)
            PrintToConsole("Autosaving '%s' ... ", pWindow->m_strCurrentFilename.c_str());
        m_bAutoSaving = true;
        const bool bSaved = pWindow->SaveFile(strBackup.toStdString(), nullptr);
        m_bAutoSaving = false;
        if (m_cPreferences.m_bNotifyInConsole)
            PrintToConsole(bSaved ? "success.\n" : "failed.\n");
        QSettings().setValue("LastBackupFile", bSaved ? strBackup : QString());
    }
    ScheduleAutoSave();
}

void MainWindow::CheckForBackupRecovery()
{
    if (m_bExportMode)
        return;
    const QString strBackup = QSettings().value("LastBackupFile").toString();
    if (strBackup.isEmpty() || !QFileInfo::exists(strBackup))
        return;
    const QString strText = QString("The Verdelune Varirev has detected the presence of the following recovery "
                                    "file:\n\n%1\n\n")
                                .arg(strBackup) +
                            "Would you like to load this file now?";
    const int nButtons = ZizMessageBox::Yes | ZizMessageBox::No | ZizMessageBox::Discard;
    int nAnswer = 0;
    if (m_fnAnswerMessageBox)
        nAnswer = m_fnAnswerMessageBox(strText, nButtons);
    else
    {
        CMessageBox cBox(this, CMessageBox::TYPE_QUESTION, strText, nButtons, ZizMessageBox::Yes);
        cBox.SetButtonText(ZizMessageBox::Discard, "No (and delete the file)");
        nAnswer = cBox.Show();
    }
    // Only the answer that says so deletes the file; closing the box keeps it for the next start.
    if (nAnswer == ZizMessageBox::Yes)
        LoadFile(strBackup, false, false);
    else if (nAnswer == ZizMessageBox::Discard)
        QFile::remove(strBackup);
}

void MainWindow::EnsureOutputShowing()
{
    if (m_bExportMode || m_pConsoleDock == nullptr)
        return;
    m_pConsoleDock->toggleView(true);
    m_pConsoleDock->raise();
}

namespace
{

QString StartFolder(const QString& strFilter, const QString& strFile, const QString& strDefault)
{
    if (!strFile.isEmpty() && !QFileInfo(strFile).path().isEmpty() && QFileInfo(strFile).path() != ".")
        return QFileInfo(strFile).absolutePath();
    return QSettings().value("FilterDirectories/" + strFilter, strDefault).toString();
}

} // namespace

QString MainWindow::GetOpenFilename(QWidget* pParent, const QString& strCaption, const QString& strFilter,
                                    const QString& strFile, QFileDialog::Options eOptions)
{
    if (m_fnChooseFiles)
    {
        const QStringList vChosen = m_fnChooseFiles(strCaption, strFilter);
        return vChosen.isEmpty() ? QString() : vChosen.first();
    }
    const QString strStart = StartFolder(strFilter, strFile, QString::fromStdString(GetExePath()) + "/../samples");
    m_bModalDialogOpen = true;
    const QString strChosen = QFileDialog::getOpenFileName(pParent, strCaption, strStart, strFilter, nullptr, eOptions);
    m_bModalDialogOpen = false;
    return strChosen;
}

QStringList MainWindow::GetOpenFilenames(QWidget* pParent, const QString& strCaption, const QString& strFilter,
                                         const QString&, QFileDialog::Options eOptions)
{
    if (m_fnChooseFiles)
        return m_fnChooseFiles(strCaption, strFilter);
    const QString strStart = StartFolder(strFilter, QString(), QDir::homePath());
    m_bModalDialogOpen = true;
    const QStringList vChosen =
        QFileDialog::getOpenFileNames(pParent, strCaption, strStart, strFilter, nullptr, eOptions);
    m_bModalDialogOpen = false;
    return vChosen;
}

QString MainWindow::GetSaveFilename(QWidget* pParent, const QString& strCaption, const QString& strFilter,
                                    const QString& strSuggestedName, QFileDialog::Options eOptions,
                                    QString* pSelectedFilter)
{
    QString strChosen;
    if (m_fnChooseFiles)
    {
        const QStringList vChosen = m_fnChooseFiles(strCaption, strFilter);
        strChosen = vChosen.isEmpty() ? QString() : vChosen.first();
    }
    else
    {
        const QString strStart =
            StartFolder(strFilter, strSuggestedName, QDir::homePath()) + "/" + QFileInfo(strSuggestedName).fileName();
        m_bModalDialogOpen = true;
        strChosen = QFileDialog::getSaveFileName(pParent, strCaption, strStart, strFilter, pSelectedFilter, eOptions);
        m_bModalDialogOpen = false;
    }
    if (strChosen.isEmpty())
        return strChosen;
    QSettings().setValue("FilterDirectories/" + strFilter, QFileInfo(strChosen).absolutePath());
    RedrawActiveDisplaySystem();
    QCoreApplication::processEvents();
    return strChosen;
}

namespace
{

int ShowBox(MainWindow& cWindow, CMessageBox::EType eType, const QString& strText, int nButtons,
            ZizMessageBox::EButton eDefault)
{
    if (cWindow.m_fnAnswerMessageBox)
        return cWindow.m_fnAnswerMessageBox(strText, nButtons);
    if (cWindow.m_bGuiSuppressed)
    {
        // No one to ask in a batch run: the text goes to the output and the default answers.
        cWindow.PrintToConsole("%s\n", strText.toUtf8().constData());
        return eDefault;
    }
    CMessageBox cBox(&cWindow, eType, strText, nButtons, eDefault);
    return cBox.Show();
}

} // namespace

int MainWindow::MessageBoxInformation(QString strText, int nButtons, ZizMessageBox::EButton eDefault)
{
    return ShowBox(*this, CMessageBox::TYPE_INFORMATION, strText, nButtons, eDefault);
}

int MainWindow::MessageBoxQuestion(QString strText, int nButtons, ZizMessageBox::EButton eDefault)
{
    return ShowBox(*this, CMessageBox::TYPE_QUESTION, strText, nButtons, eDefault);
}

int MainWindow::MessageBoxWarning(QString strText, int nButtons, ZizMessageBox::EButton eDefault)
{
    return ShowBox(*this, CMessageBox::TYPE_WARNING, strText, nButtons, eDefault);
}

int MainWindow::MessageBoxError(QString strText, int nButtons, ZizMessageBox::EButton eDefault)
{
    return ShowBox(*this, CMessageBox::TYPE_ERROR, strText, nButtons, eDefault);
}

bool MainWindow::eventFilter(QObject* pObject, QEvent* pEvent)
{
    switch (pEvent->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    {
        const Qt::MouseButtons eButtons = static_cast<QMouseEvent*>(pEvent)->buttons();
        m_bLeftButtonDown = eButtons.testFlag(Qt::LeftButton);
        m_bRightButtonDown = eButtons.testFlag(Qt::RightButton);
        m_bOtherButtonDown = (eButtons & ~(Qt::LeftButton | Qt::RightButton)) != Qt::NoButton;
        if (pEvent->type() == QEvent::MouseButtonRelease)
            ScheduleOnIdle(1);
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    {
        const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
        if (nKey >= 32 && nKey <= 126)
            m_abKeyDown[nKey] = pEvent->type() == QEvent::KeyPress;
        break;
    }
    case QEvent::DragLeave:
        m_bLeftButtonDown = m_bRightButtonDown = m_bOtherButtonDown = false;
        break;
    case QEvent::Drop:
    {
        m_bLeftButtonDown = m_bRightButtonDown = m_bOtherButtonDown = false;
        // Model files dropped anywhere on the program open in tabs of their own.
        const QMimeData* pData = static_cast<QDropEvent*>(pEvent)->mimeData();
        bool bOpened = false;
        for (const QUrl& cUrl : pData != nullptr ? pData->urls() : QList<QUrl>())
            if (cUrl.isLocalFile() && cUrl.toLocalFile().endsWith(".vlm", Qt::CaseInsensitive))
                LoadFile(cUrl.toLocalFile(), false, false), bOpened = true;
        if (bOpened)
            return true;
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(pObject, pEvent);
}

bool MainWindow::IsMouseButtonDown(ZizMouseState::EMouseButtonType eButton)
{
    const Qt::MouseButtons eHeld = QGuiApplication::mouseButtons();
    switch (eButton)
    {
    case ZizMouseState::LEFT_BUTTON:
        return m_bLeftButtonDown || eHeld.testFlag(Qt::LeftButton);
    case ZizMouseState::RIGHT_BUTTON:
        return m_bRightButtonDown || eHeld.testFlag(Qt::RightButton);
    case ZizMouseState::MIDDLE_BUTTON:
        return m_bOtherButtonDown || eHeld.testFlag(Qt::MiddleButton);
    default:
        return false;
    }
}

void MainWindow::MakeActiveWindowGlContextCurrent()
{
    if (CDisplaySystemGroupWidget* pGroup = CurrentGroupWidget())
        pGroup->m_pDisplayWidget->makeCurrent();
}

void MainWindow::MakeOpenGLCurrent()
{
    if (!m_bGuiSuppressed)
    {
        MakeActiveWindowGlContextCurrent();
        return;
    }
    // A batch run has no window: a private off-screen context serves it.
    QMutexLocker cLock(&m_mutexGL);
    static QOpenGLContext* pContext = nullptr;
    static QOffscreenSurface* pSurface = nullptr;
    if (pContext == nullptr)
    {
        pSurface = new QOffscreenSurface();
        pSurface->create();
        pContext = new QOpenGLContext();
        if (!pContext->create())
            return;
    }
    pContext->makeCurrent(pSurface);
}

void MainWindow::EnableMultithreading(bool bOn)
{
    if (m_bBrenvo)
        return;
    omp_set_num_threads(bOn && m_cPreferences.m_bMultithreading ? std::max(1, omp_get_num_procs()) : 1);
}

void MainWindow::BreakQuantumCompute()
{
    if (CTreeModel* pModel = GetActiveTreeModel(true))
    {
        pModel->NeedsCompute();
        RedrawActiveDisplaySystem();
    }
}

EEditMode MainWindow::GetEditMode()
{
    return static_cast<EEditMode>(0);
}

void MainWindow::ToggleSliders()
{
    m_cPreferences.m_bUseSliders = !m_cPreferences.m_bUseSliders;
    RedrawPropertyBars(true, false);
}

void MainWindow::OpenURLInNativeBrowser(const std::string& strAddress) const
{
    QDesktopServices::openUrl(QUrl(QString::fromStdString(strAddress)));
}

void MainWindow::OpenDocsInNativeBrowser(const std::string& strPage) const
{
    OpenURLInNativeBrowser(c_szManualAddress + strPage);
}

void MainWindow::Help()
{
    OpenDocsInNativeBrowser(std::string());
}

void MainWindow::SlotChangeTheme(int)
{
    if (m_bBrenvo)
        return;
    qApp->setStyleSheet(QString());
    qApp->setFont(ApplicationFont());
    setFont(ApplicationFont());
    QFile cStyle(QString::fromStdString(m_strAppDir) + "/../app_data/style.css");
    if (cStyle.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        QString strSheet = QString::fromUtf8(cStyle.readAll());
        strSheet.replace(" :", ":").replace(": ", ":");
        qApp->setStyleSheet(strSheet);
        qApp->setFont(ApplicationFont());
    }
    UpdateMenuStates();
    if (!m_bGuiSuppressed)
    {
        m_bRefreshPropertyBar = m_bRefillPropertyBar = true;
        ScheduleOnIdle(1);
    }
    RepopulateAssetBars();
}

void MainWindow::ToggleFullscreen()
{
    auto* pAction = qobject_cast<QAction*>(sender());
    const int nMode =
        pAction != nullptr && pAction->data().isValid() ? pAction->data().toInt() : (m_nFullscreenMode + 1) % 3;
    if (nMode == m_nFullscreenMode)
    {
        UpdateMenuStates();
        return;
    }
    QSettings cSettings;
    if (m_nFullscreenMode == 2)
    {
        restoreGeometry(cSettings.value("MainWindow/Geometry").toByteArray());
        m_pDockManager->restoreState(cSettings.value("MainWindow/Docks").toByteArray(), 0);
    }
    if (nMode == 2)
    {
        cSettings.setValue("MainWindow/Geometry", saveGeometry());
        cSettings.setValue("MainWindow/Docks", m_pDockManager->saveState(0));
        for (ads::CDockWidget* pDock : m_pDockManager->dockWidgets())
            pDock->closeDockWidget();
    }
    if (nMode == 0)
    {
        setWindowFlags(windowFlags() & ~(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
        showMaximized();
    }
    else
        showFullScreen();
    m_nFullscreenMode = nMode;
    UpdateMenuStates();
}

void MainWindow::DockingBarVisibilityChanged(bool bVisible)
{
    auto* pDock = qobject_cast<QWidget*>(sender());
    if (bVisible && pDock != nullptr)
        QTimer::singleShot(1, pDock, [pDock] { pDock->update(); });
}

void MainWindow::SlotUndo()
{
    if (CTreeWindow* pWindow = GetActiveTreeWindow(true))
        pWindow->Undo();
    SelectionChanged(true);
    RepopulateAssetBars();
    UpdateMenuStates();
}

void MainWindow::SlotRedo()
{
    if (CTreeWindow* pWindow = GetActiveTreeWindow(true))
        pWindow->Redo();
    SelectionChanged(true);
    RepopulateAssetBars();
    UpdateMenuStates();
}

void MainWindow::UndoSelection()
{
    if (CTreeWindow* pWindow = GetActiveTreeWindow(true))
        pWindow->UndoSelection();
    SelectionChanged(false);
}

void MainWindow::RedoSelection()
{
    if (CTreeWindow* pWindow = GetActiveTreeWindow(true))
        pWindow->RedoSelection();
    SelectionChanged(false);
}

void MainWindow::SlotShowWindowProperties()
{
    if (CTreeWindow* pWindow = CurrentSubWindowTreeWindow())
    {
        pWindow->SelectAll(false);
        pWindow->Select(true);
        SelectionChanged(false);
    }
    m_pPropertiesDock->toggleView(true);
    m_pPropertiesDock->raise();
}

void MainWindow::ComputeAmbientOcclusion()
{
    // Ambient occlusion is rendered by a subsystem not in this build; the model keeps none.
}

void MainWindow::ClearAmbientOcclusion() {}

void MainWindow::SlotComputeAmbientOcclusion()
{
    PrintToConsole("<warning>Rendering ambient occlusion is not available yet.\n");
}

void MainWindow::SlotClearAmbientOcclusion()
{
    ClearAmbientOcclusion();
}

void MainWindow::SlotRemoveUnusedAssets()
{
    SlotNotAvailable();
}

void MainWindow::SlotResetLightmapScalars()
{
    SlotNotAvailable();
}

void MainWindow::SlotProcessTreeTemplates()
{
    PrintToConsole("<error>INTERNAL: Nothing defined in CMainWindow::SlotProcessTreeTemplates( )\n");
}

void MainWindow::SlotNotAvailable()
{
    auto* pAction = qobject_cast<QAction*>(sender());
    const QString strName = pAction != nullptr ? pAction->text().remove('&') : QString("This command");
    PrintToConsole("<warning>%s is not available yet.\n", strName.toUtf8().constData());
}

void MainWindow::SlotAbout()
{
    MessageBoxInformation(QString::fromStdString("Verdelune " + m_strVersion), ZizMessageBox::Ok, ZizMessageBox::Ok);
}
