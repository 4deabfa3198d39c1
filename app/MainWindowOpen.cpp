// Opening models: the one load routine, the current file with the recent-file list, and the
// commands that choose what to open.
#include "app/MainWindow.h"

#include "platform/docking/DockManager.h"
#include "ui/dialogs/CLaunchDialog.h"
#include "view/CDisplaySystemGroupWidget.h"
#include "view/CDisplaySystemWidget.h"
#include "view/CTreeWindow.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTabBar>

namespace
{

constexpr int c_nMaxRecentFiles = 16;
constexpr const char* c_szModelFilter = "Verdelune Model Files (*.vlm)";

QString RecentLabel(int nIndex, const QString& strPath)
{
    return nIndex < 9 ? QString("&%1 %2").arg(nIndex + 1).arg(strPath) : QString("   %1").arg(strPath);
}

// The label elided in its middle until it is narrower than the limit; whole when it fits or never does.
QString ElideMiddle(const QString& strLabel, const QFontMetrics& cMetrics, int nLimit)
{
    if (cMetrics.boundingRect(strLabel).width() <= nLimit)
        return strLabel;
    const qsizetype nHalf = strLabel.size() / 2;
    QString strLeft = strLabel.left(nHalf);
    QString strRight = strLabel.mid(nHalf + 1);
    while (!strLeft.isEmpty() && !strRight.isEmpty())
    {
        strLeft.chop(1);
        if (cMetrics.boundingRect(strLeft + "..." + strRight).width() < nLimit)
            return strLeft + "..." + strRight;
        strRight.remove(0, 1);
        if (cMetrics.boundingRect(strLeft + "..." + strRight).width() < nLimit)
            return strLeft + "..." + strRight;
    }
    return strLabel;
}

} // namespace

void MainWindow::LoadFile(QString strPath, bool bAsNew, bool bComputeDisabled)
{
    if (m_bGuiSuppressed)
    {
        // A batch window holds one model: a new load replaces the one before.
        delete m_pBatchTreeWindow;
        m_pBatchTreeWindow = nullptr;
    }
    auto* pWindow = new CTreeWindow();
    if (!m_bGuiSuppressed)
        m_pGenerationDock->raise();
    SetOverrideTreeWindow(pWindow);
    // The window put its model among its display objects when it was made.
    if (pWindow->LoadFile(strPath.toStdString(), bComputeDisabled))
    {
        if (!m_bGuiSuppressed)
            createTreeWindowWidget(pWindow);
        if (bAsNew)
        {
            pWindow->m_strCurrentFilename.clear();
            pWindow->SetName("New Verdelune");
        }
        else
            SetCurrentFile(strPath.toStdString());
        m_bRepaintAfterLoad = true;
        if (!bAsNew)
            QSettings().setValue(QString("FilterDirectories/") + c_szModelFilter, QFileInfo(strPath).absolutePath());
        m_bRepopulateAssetBars = true;
    }
    else
    {
        SetOverrideTreeWindow(nullptr);
        QSettings cSettings;
        QStringList vFiles = cSettings.value("recentFileList").toStringList();
        vFiles.removeAll(strPath);
        cSettings.setValue("recentFileList", vFiles);
        UpdateRecentFileMenu();
        delete pWindow;
        SelectionChanged(false);
    }
    m_pOverrideTreeWindow = nullptr;
    RepopulateAssetBars();
    UpdateMenuStates();
    RedrawActiveDisplaySystem();
}

CDisplaySystemGroupWidget* MainWindow::createTreeWindowWidget(CTreeWindow* pWindow)
{
    auto* pGroup = new CDisplaySystemGroupWidget(pWindow, this);
    // The view keeps its compatibility profile and takes the window's buffers and samples.
    QSurfaceFormat cFormat = pGroup->m_pDisplayWidget->format();
    const QSurfaceFormat cWanted = GetTreeWindowGLFormat();
    cFormat.setSamples(cWanted.samples());
    cFormat.setDepthBufferSize(cWanted.depthBufferSize());
    cFormat.setStencilBufferSize(cWanted.stencilBufferSize());
    cFormat.setAlphaBufferSize(cWanted.alphaBufferSize());
    pGroup->m_pDisplayWidget->setFormat(cFormat);
    pWindow->InitializeGui(pGroup);
    pWindow->SetWidget(pGroup->m_pDisplayWidget);
    QMdiSubWindow* pSub = mdiArea->addSubWindow(pGroup);
    pSub->showMaximized();
    pWindow->OnCreate();
    pGroup->update();
    pGroup->setFocus(Qt::OtherFocusReason);
    return pGroup;
}

void MainWindow::SetCurrentFile(std::string strPath)
{
    if (m_bGuiSuppressed)
        return;
    QString strFile = QString::fromStdString(strPath);
    if (!strFile.isEmpty())
    {
        strFile.replace('\\', '/');
        QSettings cSettings;
        QStringList vFiles = cSettings.value("recentFileList").toStringList();
        vFiles.removeAll(strFile);
        vFiles.prepend(strFile);
        while (vFiles.size() > c_nMaxRecentFiles)
            vFiles.removeLast();
        cSettings.setValue("recentFileList", vFiles);
        UpdateRecentFileMenu();
    }
    if (QMdiSubWindow* pSub = mdiArea->currentSubWindow())
    {
        if (strFile.isEmpty())
            pSub->setWindowTitle("New Verdelune[*]");
        else
        {
            pSub->setWindowTitle(strFile.mid(strFile.lastIndexOf('/') + 1) + "[*]");
            const QList<QTabBar*> vTabBars = mdiArea->findChildren<QTabBar*>();
            if (vTabBars.size() == 1)
                vTabBars.first()->setTabToolTip(vTabBars.first()->currentIndex(), strFile);
        }
    }
    UpdateMenuStates();
}

void MainWindow::UpdateRecentFileMenu()
{
    if (m_bGuiSuppressed)
        return;
    const QStringList vFiles = QSettings().value("recentFileList").toStringList();
    QList<QAction*> vNew;
    const QFontMetrics cMetrics(menuFile->font());
    const int nLimit = static_cast<int>(400 * GetDisplayScaling(false));
    for (int i = 0; i < std::min<int>(static_cast<int>(vFiles.size()), c_nMaxRecentFiles); ++i)
    {
        auto* pAction = new QAction(ElideMiddle(RecentLabel(i, vFiles[i]), cMetrics, nLimit), this);
        pAction->setData(vFiles[i]);
        connect(pAction, &QAction::triggered, this, &MainWindow::SlotRecentFile);
        menuRecents->insertAction(actionRecentFiles, pAction);
        vNew.append(pAction);
    }
    qDeleteAll(aRecentActions);
    aRecentActions = vNew;
    actionRecentFiles->setVisible(vNew.isEmpty());
    actionRecentFiles->setEnabled(false);
}

void MainWindow::SlotRecentFile()
{
    if (auto* pAction = qobject_cast<QAction*>(sender()))
        LoadFile(pAction->data().toString(), false, false);
}

void MainWindow::fileOpen()
{
    for (const QString& strPath :
         GetOpenFilenames(this, "Open Verdelune Model File", c_szModelFilter, QString(), QFileDialog::Options()))
        LoadFile(strPath, false, false);
}

void MainWindow::fileOpenComputeDisabled()
{
    for (const QString& strPath :
         GetOpenFilenames(this, "Open Verdelune Model File", c_szModelFilter, QString(), QFileDialog::Options()))
        LoadFile(strPath, false, true);
}

void MainWindow::fileImport()
{
    // Importing parts needs the import dialog, which is not part of this build.
    if (GetActiveTreeWindow(true) == nullptr)
        return;
    PrintToConsole("<warning>Importing tree parts is not available yet.\n");
}

void MainWindow::ShowLaunchDialog(int nPage)
{
    CLaunchDialog cDialog(this);
    if (nPage == 0)
        cDialog.SetToNew();
    else if (nPage == 1)
        cDialog.SetToSamples();
    else
        cDialog.SetToRecent();
    cDialog.exec();
    QSettings().setValue("ShowNewOnStart", cDialog.ShouldShowOnStart());
}

void MainWindow::fileNew()
{
    ShowLaunchDialog(0);
}

void MainWindow::OpenSampleTree()
{
    ShowLaunchDialog(1);
}

void MainWindow::fileRecent()
{
    ShowLaunchDialog(2);
}
