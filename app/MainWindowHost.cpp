// Host services: the active tree, the document's state, data folders and path conversion, input
// and time, selection, identities, custom properties, the console and the asset panes.
#include "app/MainWindow.h"

#include "app/CConsoleView.h"
#include "app/GeneratorCustomProperty.h"
#include "model/generation/CGenerator.h"
#include "ui/assets/CAssetDisplacementPane.h"
#include "ui/assets/CAssetMaskPane.h"
#include "ui/assets/CAssetMaterialPane.h"
#include "ui/assets/CAssetMaterialSetPane.h"
#include "ui/assets/CAssetMeshPane.h"
#include "ui/properties/CPropertyBar.h"
#include "ui/rules/CScriptPane.h"
#include "view/CDisplaySystemGroupWidget.h"
#include "view/CDisplaySystemWidget.h"
#include "view/CTreeWindow.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/CUvPatchProperty.h"

#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUuid>

#include <cstdio>
#include <cstring>

CDisplaySystemGroupWidget* MainWindow::CurrentGroupWidget() const
{
    if (m_bGuiSuppressed || mdiArea == nullptr || mdiArea->currentSubWindow() == nullptr)
        return nullptr;
    return qobject_cast<CDisplaySystemGroupWidget*>(mdiArea->currentSubWindow()->widget());
}

CTreeWindow* MainWindow::CurrentSubWindowTreeWindow() const
{
    CDisplaySystemGroupWidget* pGroup = CurrentGroupWidget();
    return pGroup != nullptr ? dynamic_cast<CTreeWindow*>(pGroup->DisplaySystem()) : nullptr;
}

CTreeWindow* MainWindow::GetActiveTreeWindow(bool bAllowOverride) const
{
    if (m_bGuiSuppressed)
        return m_pBatchTreeWindow;
    if (bAllowOverride && m_pOverrideTreeWindow != nullptr)
        return m_pOverrideTreeWindow;
    return CurrentSubWindowTreeWindow();
}

void MainWindow::SetOverrideTreeWindow(CTreeWindow* pWindow)
{
    m_pOverrideTreeWindow = pWindow;
    m_pBatchTreeWindow = pWindow;
}

CTreeModel* MainWindow::GetActiveTreeModel(bool bAllowOverride) const
{
    CTreeWindow* pWindow = GetActiveTreeWindow(bAllowOverride);
    return pWindow != nullptr ? pWindow->GetModel() : nullptr;
}

ZizDisplaySystem* MainWindow::GetActiveDisplaySystem()
{
    if (m_bGuiSuppressed)
        return nullptr;
    if (m_pOverrideTreeWindow != nullptr)
        return m_pOverrideTreeWindow;
    return CurrentSubWindowTreeWindow();
}

CTreeDocument* MainWindow::GetActiveTreeDocument()
{
    if (m_bBrenvo)
        return m_pBatchTreeWindow;
    return dynamic_cast<CTreeWindow*>(GetActiveDisplaySystem());
}

namespace
{

// The document whose state the four state queries report, as they all choose it.
template <typename F> bool DocumentFlag(const MainWindow& cWindow, F fnFlag)
{
    const CTreeWindow* pWindow = cWindow.m_bGuiSuppressed                   ? cWindow.m_pBatchTreeWindow
                                 : cWindow.m_pOverrideTreeWindow != nullptr ? cWindow.m_pOverrideTreeWindow
                                                                            : cWindow.CurrentSubWindowTreeWindow();
    return pWindow != nullptr && fnFlag(*pWindow);
}

} // namespace

bool MainWindow::IsLoading() const
{
    return DocumentFlag(*this, [](const CTreeWindow& c) { return c.m_bLoading; });
}

bool MainWindow::IsSaving() const
{
    return DocumentFlag(*this, [](const CTreeWindow& c) { return c.m_bSaving; });
}

bool MainWindow::IsInUndoRedo() const
{
    return DocumentFlag(*this, [](const CTreeWindow& c) { return c.m_bInUndoRedo; });
}

bool MainWindow::IsPreparingForUndoRedo() const
{
    return DocumentFlag(*this, [](const CTreeWindow& c) { return c.m_bPreparingForUndo; });
}

bool MainWindow::IsActualFileLoad()
{
    return DocumentFlag(*this, [](const CTreeWindow& c) { return c.m_bActualFileLoad; });
}

int MainWindow::SaveRamChunkForUndo(const char* pData, unsigned int uiSize)
{
    CTreeWindow* pWindow = GetActiveTreeWindow(true);
    return pWindow != nullptr ? pWindow->SaveRamChunkForUndo(pData, uiSize) : -1;
}

const char* MainWindow::FindRamChunkForUndo(int nIndex, unsigned int uiSize) const
{
    const CTreeWindow* pWindow = GetActiveTreeWindow(true);
    return pWindow != nullptr ? pWindow->FindRamChunkForUndo(nIndex, uiSize) : nullptr;
}

std::string MainWindow::DataFolder(const char* szFolder) const
{
    if (!m_strBrenvoExportResourcePath.empty())
        return m_strBrenvoExportResourcePath + "/" + szFolder + "/";
    return GetExePath() + "/../" + szFolder + "/";
}

std::string MainWindow::GetAppDataPath() const
{
    return DataFolder("app_data");
}

std::string MainWindow::GetRenderModesPath() const
{
    return DataFolder("render_modes");
}

std::string MainWindow::GetStandardShadersPath() const
{
    return DataFolder("standard_shaders");
}

std::string MainWindow::GetTexturePackingPath() const
{
    return DataFolder("texture_packing");
}

std::string MainWindow::GetMeshPackingPath() const
{
    return DataFolder("mesh_packing");
}

std::string MainWindow::GetVertexPackingPath() const
{
    return DataFolder("vertex_packing");
}

void MainWindow::SetBrenvoExportResourcePath(const std::string& strPath)
{
    m_strBrenvoExportResourcePath = QDir(QString::fromStdString(strPath)).absolutePath().toStdString();
}

std::string MainWindow::BaseFolder() const
{
    const CTreeWindow* pWindow = GetActiveTreeWindow(true);
    return pWindow != nullptr ? pWindow->m_strSerializationPath : GetExePath();
}

std::string MainWindow::ConvertPathToAbsolute(const std::string& strPath) const
{
    if (!strPath.empty() && strPath[0] == '*')
        return strPath.substr(1);
    if (strPath.find(':') != std::string::npos || (!strPath.empty() && strPath[0] == '/'))
        return strPath;
    return QDir(QString::fromStdString(BaseFolder() + strPath)).absolutePath().toStdString();
}

std::string MainWindow::ConvertPathToRelative(const std::string& strPath) const
{
    if (strPath.empty())
        return {};
    return QDir(QString::fromStdString(BaseFolder())).relativeFilePath(QString::fromStdString(strPath)).toStdString();
}

bool MainWindow::IsAltDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

bool MainWindow::IsShiftDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool MainWindow::IsCtrlDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

bool MainWindow::IsCharacterDown(char c)
{
    const int n = static_cast<unsigned char>(c);
    return n < 128 && m_abKeyDown[n];
}

double MainWindow::GetTime() const
{
    timeval tNow;
    gettimeofday(&tNow, nullptr);
    const float fSeconds = static_cast<float>(tNow.tv_sec - m_tStartTime.tv_sec) +
                           static_cast<float>(tNow.tv_usec - m_tStartTime.tv_usec) / 1000000.0f;
    return fSeconds;
}

void MainWindow::SelectAll(bool bSelect, bool)
{
    if (m_bGuiSuppressed)
        return;
    if (CTreeWindow* pWindow = CurrentSubWindowTreeWindow())
    {
        pWindow->SelectAll(bSelect);
        pWindow->Select(false);
    }
    SelectionChanged(false);
}

ZIZ_GUID MainWindow::CreateUuid()
{
    const QByteArray cBytes = QUuid::createUuid().toRfc4122();
    ZIZ_GUID cGuid;
    static_assert(sizeof(ZIZ_GUID) == 16, "an identifier is 16 bytes");
    std::memcpy(&cGuid, cBytes.constData(), sizeof(cGuid));
    return cGuid;
}

void MainWindow::PrintToConsole(const std::string& strText) const
{
    if (m_bGuiSuppressed || m_pConsole == nullptr)
    {
        // Worker threads print too; one whole text at a time.
#pragma omp critical(PrintToStandardOutput)
        {
            std::fwrite(strText.data(), 1, strText.size(), stdout);
            std::fflush(stdout);
        }
        return;
    }
    m_pConsole->AddString(strText);
}

void MainWindow::RepopulateMaterialSetBar()
{
    if (m_bGuiSuppressed)
        return;
    m_pMaterialSetPane->SelectionChanged(GetActiveTreeModel(true));
}

void MainWindow::RepopulateAssetBars()
{
    if (m_bGuiSuppressed)
        return;
    CTreeModel* pModel = GetActiveTreeModel(true);
    m_pMeshPane->SelectionChanged(pModel);
    m_pMaterialPane->SelectionChanged(pModel);
    m_pMaterialSetPane->SelectionChanged(pModel);
    m_pMaskPane->m_pAssets = pModel != nullptr ? pModel->GetAssets() : nullptr;
    m_pMaskPane->UpdateControls();
    m_pDisplacementPane->m_pAssets = pModel != nullptr ? pModel->GetAssets() : nullptr;
    m_pDisplacementPane->UpdateControls();
    m_pScriptPane->SetTreeModel(pModel);
}

ZizProperty* MainWindow::CreateCustomProperty(ZizDataType eType, ZizPropertyContainer* pContainer,
                                              const std::string& strName, bool)
{
    return CreateGeneratorCustomProperty(eType, pContainer, strName);
}

void MainWindow::ClearPropertyBar()
{
    if (!m_bGuiSuppressed && m_pPropertyBar != nullptr)
        m_pPropertyBar->SelectionChanged({}, false);
}

void MainWindow::SetPropertyBarFilter(const std::string& strFilter)
{
    m_strPendingPropertyFilter = strFilter;
    ScheduleOnIdle(1);
}

void MainWindow::EnsureAssetShowing(EAssetType, int, bool)
{
    // The asset panes list nothing in this build, so there is no entry to select.
}

std::string MainWindow::GetOriginalFilename(CTreeModel* pModel) const
{
    for (CTreeWindow* pWindow : AllTreeWindows())
        if (pWindow->GetModel() == pModel)
            return pWindow->m_strCurrentFilename;
    return m_pBatchTreeWindow != nullptr && m_pBatchTreeWindow->GetModel() == pModel
               ? m_pBatchTreeWindow->m_strCurrentFilename
               : std::string();
}

float MainWindow::GetDisplayScaling(bool bActual)
{
    return bActual ? static_cast<float>(devicePixelRatioF()) : 1.0f;
}

int MainWindow::ScaleForDisplayScaling(int nValue)
{
    return static_cast<int>(nValue * devicePixelRatioF() + 0.5);
}

float MainWindow::ScaleForDisplayScaling(float fValue)
{
    return fValue * static_cast<float>(devicePixelRatioF());
}

void MainWindow::AddToUndoBuffer(ZizSandboxIcon* pObject, const std::string& strDescription, bool bCreated)
{
    if (m_bGuiSuppressed)
        return;
    if (auto* pWindow = dynamic_cast<CTreeWindow*>(GetActiveDisplaySystem()))
        pWindow->AddToUndoBuffer(dynamic_cast<ZizPropertyContainer*>(pObject), strDescription, bCreated);
}

void MainWindow::RestorePreviousUndoBuffer()
{
    if (CTreeWindow* pWindow = GetActiveTreeWindow(true))
        pWindow->RestorePreviousUndoBuffer();
}
