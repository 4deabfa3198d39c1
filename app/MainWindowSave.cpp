// Saving the active tree: Save, Save As, packages (a folder, or a zip built in a temporary
// folder), incremental saves and revert.
#include "app/MainWindow.h"

#include "model/document/Zip.h"
#include "ui/dialogs/InputDialog.h"
#include "ui/dialogs/SaveAsDialogForm.h"
#include "view/CDisplaySystemGroupWidget.h"
#include "view/CTreeWindow.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

namespace
{

CTreeWindow* AsTreeWindow(ZizDisplaySystem* pSystem)
{
    return dynamic_cast<CTreeWindow*>(pSystem);
}

QString FolderWithSeparator(const std::string& strFile)
{
    return strFile.empty() ? QString() : QFileInfo(QString::fromStdString(strFile)).absolutePath() + "/";
}

// The package options as the options dialog sets them; false when it is cancelled.
bool AskPackageOptions(SAssetPackageOptions& sOptions)
{
    InputDialog<Ui_SaveAsDialog> cDialog(nullptr);
    if (cDialog.exec() != QDialog::Accepted)
        return false;
    sOptions.m_bCopyAssets = true;
    sOptions.m_bMakeZip = cDialog.m_pCompress->isChecked();
    sOptions.m_bBakeAdjustments = cDialog.m_pBake->isChecked();
    sOptions.m_bKeepSubfolders = cDialog.m_pMaintainSubdirectories->isChecked();
    sOptions.m_bClampTextureSize = cDialog.m_pClamp->isChecked();
    sOptions.m_nMaxTextureSize = static_cast<int>(cDialog.m_pClampSize->value());
    sOptions.m_bConvertTextureFormat = cDialog.m_pFormat->isChecked();
    sOptions.m_strTextureFormat = cDialog.m_pFormatType->currentText().toLower().toStdString();
    return true;
}

} // namespace

QString MainWindow::BackupPathOf(const std::string& strModelPath)
{
    const QFileInfo cInfo(QString::fromStdString(strModelPath));
    return cInfo.path() + "/~" + cInfo.completeBaseName() + ".vbk";
}

bool MainWindow::Save()
{
    CTreeWindow* pWindow = AsTreeWindow(GetActiveDisplaySystem());
    if (pWindow == nullptr)
        return false;
    const std::string strFile = pWindow->m_strCurrentFilename;
    const size_t uiSlash = strFile.find_last_of("/\\");
    const std::string strName = uiSlash == std::string::npos ? strFile : strFile.substr(uiSlash + 1);
    if (!strFile.empty() && strName.compare(0, 1, "~") != 0)
    {
        if (!pWindow->SaveFile(std::string(), nullptr))
            return false;
        SetCurrentFile(strFile);
        ScheduleAutoSave();
        return true;
    }
    if (!SaveAs(SAVE_AS_PLAIN))
        return false;
    ScheduleAutoSave();
    return true;
}

bool MainWindow::SaveAs(ESaveAs eMode)
{
    CTreeWindow* pWindow = AsTreeWindow(GetActiveDisplaySystem());
    if (pWindow == nullptr)
        return false;
    SAssetPackageOptions sOptions;
    const std::string strKeptFile = pWindow->m_strCurrentFilename;
    sOptions.m_strSourceFolder = FolderWithSeparator(strKeptFile).toStdString();
    if (eMode == SAVE_AS_PACKAGE && !AskPackageOptions(sOptions))
        return false;
    if (eMode == SAVE_AS_SUPPORT_PACKAGE)
    {
        sOptions.m_bCopyAssets = sOptions.m_bMakeZip = sOptions.m_bKeepSubfolders = true;
        sOptions.m_bClampTextureSize = true;
        sOptions.m_nMaxTextureSize = 128;
    }
    const QString strCurrent = QString::fromStdString(strKeptFile);
    const QString strStem = strCurrent.isEmpty()
                                ? QString()
                                : QFileInfo(strCurrent).path() + "/" + QFileInfo(strCurrent).completeBaseName();
    QString strTarget;
    QString strArchive;
    std::unique_ptr<QTemporaryDir> pPackageFolder;
    if (sOptions.m_bMakeZip)
    {
        QString strName = QFileInfo(strStem).baseName();
        if (strName.isEmpty())
            strName = "TreePackage";
        if (eMode == SAVE_AS_SUPPORT_PACKAGE)
        {
            strName += "_" + QDate::currentDate().toString("dd-MM-yyyy");
            strName.replace(' ', '_');
        }
        const QString strChosen = GetSaveFilename(this, "Save Verdelune Package", "Verdelune Package (*.zip)", strName,
                                                  QFileDialog::Options(), nullptr);
        if (strChosen.isEmpty())
            return false;
        const QFileInfo cChosen(strChosen);
        strArchive = cChosen.absolutePath() + "/" + cChosen.baseName() + ".zip";
        // The package is gathered in a folder of its own making, so no folder of the user's is
        // filled or removed; only the archive appears beside the chosen name.
        pPackageFolder = std::make_unique<QTemporaryDir>(cChosen.absolutePath() + "/.verdelune-package-XXXXXX");
        if (!pPackageFolder->isValid())
        {
            MessageBoxError("There was an error compressing the tree package", ZizMessageBox::Ok, ZizMessageBox::Ok);
            return false;
        }
        strTarget = pPackageFolder->path() + "/" + cChosen.completeBaseName() + ".vlm";
    }
    else
    {
        const bool bSuggest = !strStem.isEmpty() && !QFileInfo(strStem).fileName().startsWith('~');
        strTarget = GetSaveFilename(this, "Save Verdelune Model File", "Verdelune Model Files (*.vlm)",
                                    bSuggest ? strStem : QString(), QFileDialog::Options(), nullptr);
        if (strTarget.isEmpty())
            return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (sOptions.m_bBakeAdjustments)
    {
        PrintToConsole("<warning>Baking texture adjustments is not available yet; the package keeps the "
                       "original textures.\n");
        sOptions.m_bBakeAdjustments = false;
    }
    const QFileInfo cTarget(strTarget);
    strTarget = cTarget.absolutePath() + "/" + cTarget.completeBaseName() + ".vlm";
    const bool bSaved = pWindow->SaveFile(strTarget.toStdString(), &sOptions);
    if (bSaved && eMode == SAVE_AS_PLAIN)
        SetCurrentFile(strTarget.toStdString());
    else if (bSaved)
    {
        pWindow->m_strCurrentFilename = strKeptFile;
        pWindow->SetName(strKeptFile);
    }
    if (bSaved && sOptions.m_bMakeZip &&
        !Zip::ZipDirectory(pPackageFolder->path().toStdString(), strArchive.toStdString()))
        MessageBoxError("There was an error compressing the tree package", ZizMessageBox::Ok, ZizMessageBox::Ok);
    pPackageFolder.reset();
    QApplication::restoreOverrideCursor();
    if (bSaved && sOptions.m_bCopyAssets && !sOptions.m_bMakeZip &&
        MessageBoxQuestion("Do you wish to open the packaged tree now?", ZizMessageBox::Yes | ZizMessageBox::No,
                           ZizMessageBox::No) == ZizMessageBox::Yes)
        LoadFile(strTarget, false, false);
    return bSaved;
}

void MainWindow::SlotSaveIncremental()
{
    if (!m_bGuiSuppressed)
        if (CTreeWindow* pWindow = AsTreeWindow(GetActiveDisplaySystem());
            pWindow != nullptr && pWindow->SaveIncremental())
            SetCurrentFile(pWindow->m_strCurrentFilename);
    UpdateMenuStates();
}

void MainWindow::ClearSaveInfo()
{
    if (CTreeWindow* pWindow = GetActiveTreeWindow(true))
        pWindow->m_strCurrentFilename.clear();
    SetCurrentFile(std::string());
}

void MainWindow::DeleteBackupOf(CTreeWindow* pWindow)
{
    if (pWindow != nullptr && !pWindow->m_strCurrentFilename.empty())
        QFile::remove(BackupPathOf(pWindow->m_strCurrentFilename));
}

void MainWindow::CloseCurrentSubWindow()
{
    QMdiSubWindow* pSub = mdiArea->currentSubWindow();
    if (pSub == nullptr)
        return;
    pSub->setFocus(Qt::OtherFocusReason);
    mdiArea->setActiveSubWindow(pSub);
    if (auto* pGroup = qobject_cast<CDisplaySystemGroupWidget*>(pSub->widget()))
        pGroup->SetClosing();
    if (m_pLastActiveSubWindow == pSub)
        m_pLastActiveSubWindow = nullptr;
    delete pSub;
}

void MainWindow::SlotRevert()
{
    CTreeWindow* pWindow = AsTreeWindow(GetActiveDisplaySystem());
    if (pWindow == nullptr || pWindow->m_strCurrentFilename.empty())
        return;
    if (MessageBoxWarning("All changes to this tree will be lost if you revert.\n\nDo you wish to revert the tree "
                          "to the last saved state?\n",
                          ZizMessageBox::Yes | ZizMessageBox::No, ZizMessageBox::NoButton) == ZizMessageBox::No)
        return;
    const std::string strFile = pWindow->m_strCurrentFilename;
    m_bClosing = true;
    ClearPropertyBar();
    RedrawPropertyBars(true, false);
    DeleteBackupOf(pWindow);
    CloseCurrentSubWindow();
    m_bClosing = false;
    RepopulateAssetBars();
    SelectionChanged(false);
    LoadFile(QString::fromStdString(strFile), false, false);
}
