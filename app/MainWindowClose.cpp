// Closing trees and exiting: the questions before a tree goes, closing a tab, and the exit that
// closes every tab and stores the layout and preferences.
#include "app/MainWindow.h"

#include "platform/docking/DockManager.h"
#include "ui/properties/CPropertyBar.h"
#include "view/CTreeWindow.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTimer>

bool MainWindow::AllowClose()
{
    if (m_bExportMode)
        return true;
    if (isMinimized())
        showMaximized();
    auto* pWindow = dynamic_cast<CTreeWindow*>(GetActiveDisplaySystem());
    if (pWindow == nullptr)
        return true;
    std::vector<std::string> vUnreconciled;
    pWindow->GetModel()->GetAssets()->GetUnreconciledMeshes(vUnreconciled);
    if (!vUnreconciled.empty())
    {
        QString strText = "The following meshes were unembedded but their associated files have not been confirmed "
                          "via reloading or reassigning.\n\n";
        for (const std::string& strMesh : vUnreconciled)
            strText += QString::fromStdString(strMesh) + "\n";
        strText += "Close anyway?";
        if (MessageBoxWarning(strText, ZizMessageBox::Close | ZizMessageBox::Cancel, ZizMessageBox::Cancel) ==
            ZizMessageBox::Cancel)
            return false;
    }
    if (!pWindow->m_bModified)
        return true;
    const QString strFile = QString::fromStdString(pWindow->m_strCurrentFilename);
    QString strQuestion = strFile.isEmpty()
                              ? QString("This tree has been modified.")
                              : QString("The tree [%1] has been modified.").arg(QFileInfo(strFile).fileName());
    strQuestion += "\n\nDo you wish to save your changes?\n";
    const int nAnswer = MessageBoxWarning(strQuestion, ZizMessageBox::Yes | ZizMessageBox::No | ZizMessageBox::Cancel,
                                          ZizMessageBox::Cancel);
    if (nAnswer == ZizMessageBox::No)
        return true;
    if (nAnswer == ZizMessageBox::Cancel)
        return false;
    return Save();
}

void MainWindow::SlotClose()
{
    if (!AllowClose())
        return;
    m_bClosing = true;
    ClearPropertyBar();
    RedrawPropertyBars(true, false);
    DeleteBackupOf(GetActiveTreeWindow(true));
    CloseCurrentSubWindow();
    if (QMdiSubWindow* pSub = mdiArea->currentSubWindow())
        pSub->showMaximized();
    m_bClosing = false;
    RepopulateAssetBars();
    SelectionChanged(false);
    if (!mdiArea->subWindowList().isEmpty())
        return;
    if (m_bExportMode)
        fileOpen();
    else if (QSettings().value("ShowNewOnStart", true).toBool())
        fileRecent();
}

void MainWindow::SlotCloseTab(int nIndex)
{
    const QList<QMdiSubWindow*> vSubs = mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (nIndex < 0 || nIndex >= vSubs.size())
        return;
    mdiArea->setActiveSubWindow(vSubs[nIndex]);
    SlotClose();
}

void MainWindow::closeEvent(QCloseEvent* pEvent)
{
    ClearPropertyBar();
    RedrawPropertyBars(true, false);
    actionNormal->trigger();
    m_bClosing = true;
    m_pIdleTimer->stop();
    bool bCancelled = false;
    while (mdiArea->currentSubWindow() != nullptr)
    {
        if (!AllowClose())
        {
            bCancelled = true;
            break;
        }
        DeleteBackupOf(GetActiveTreeWindow(true));
        CloseCurrentSubWindow();
        if (QMdiSubWindow* pSub = mdiArea->currentSubWindow())
            pSub->showMaximized();
    }
    QSettings cSettings;
    if (!m_bLayoutReset)
    {
        cSettings.setValue("MainWindow/Maximized", isMaximized());
        cSettings.setValue("MainWindow/Geometry", saveGeometry());
        cSettings.setValue("MainWindow/Docks", m_pDockManager->saveState(0));
    }
    m_cPreferences.SavePreferences();
    if (bCancelled)
    {
        m_bClosing = false;
        pEvent->ignore();
        return;
    }
    // The texture and shader caches belong to the rendering layer; nothing of them is held here.
    m_pPropertyBar->SelectionChanged({}, true);
    pEvent->accept();
    for (ads::CDockWidget* pDock :
         {m_pConsoleDock, m_pGenerationDock, m_pPropertiesDock, m_pMaterialDock, m_pMaterialSetDock, m_pMeshDock,
          m_pMaskDock, m_pDisplacementDock, m_pTimelineDock, m_pRulesDock})
        m_pDockManager->removeDockWidget(pDock);
}
