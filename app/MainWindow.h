#pragma once

#include "app/Ui_MainWindow.h"
#include "data/VersionDetails.h"
#include "ui/preferences/CAppPreferences.h"
#include "ziz/core/ZizSysApp.h"

#include <QFileDialog>
#include <QMainWindow>
#include <QMutex>
#include <QSurfaceFormat>

#include <sys/time.h>

#include <functional>
#include <string>

class CAssetDisplacementPane;
class CAssetMaskPane;
class CAssetMaterialPane;
class CAssetMaterialSetPane;
class CAssetMeshPane;
class CConsoleView;
class CDisplaySystemGroupWidget;
class CGenerationEditorDockWidget;
class CPropertyBar;
class CScriptPane;
class CTimelineDockWidget;
class CTreeWindow;
class QMdiSubWindow;
class QTimer;
namespace ads
{
class CDockManager;
class CDockWidget;
} // namespace ads

// The application's main window and the one implementation of the host interface: the form with
// its menus, ten dock panes and the tabbed central area of tree windows; the idle and draw ticks;
// the console; and the file commands. A window built for a batch run has no user interface at
// all, but loads and serves the model the same way.
class MainWindow : public QMainWindow, public Ui_MainWindow, public ZizSysApp
{
    Q_OBJECT

public:
    enum ESaveAs
    {
        SAVE_AS_PLAIN = 0,
        SAVE_AS_PACKAGE = 1,
        SAVE_AS_SUPPORT_PACKAGE = 2
    };

    MainWindow(bool bInteractive, bool bShowLaunchDialog, bool bBrenvo, QWidget* pParent);
    ~MainWindow() override;

    QSurfaceFormat GetTreeWindowGLFormat() const;
    void setupWindowActions();

    // ---- Opening (MainWindowOpen.cpp).
    Q_INVOKABLE void LoadFile(QString strPath, bool bAsNew, bool bComputeDisabled);
    Q_INVOKABLE void SetCurrentFile(std::string strPath);
    void UpdateRecentFileMenu();
    QList<QAction*> RecentActions() const { return aRecentActions; }

    // ---- Saving (MainWindowSave.cpp).
    bool Save();
    bool SaveAs(ESaveAs eMode);
    void ClearSaveInfo();
    // The backup file autosave writes beside a model: folder + "~" + base name + ".vbk".
    static QString BackupPathOf(const std::string& strModelPath);

    // ---- Closing (MainWindowClose.cpp).
    bool AllowClose();

    // ---- Display widgets.
    CDisplaySystemGroupWidget* createTreeWindowWidget(CTreeWindow* pWindow);

    // ---- Menus (MainWindowMenus.cpp).
    void setupMenuActions();

    // ---- Host services of the active tree (MainWindowHost.cpp).
    CTreeWindow* GetActiveTreeWindow(bool bAllowOverride) const;
    CTreeWindow* CurrentSubWindowTreeWindow() const;
    CDisplaySystemGroupWidget* CurrentGroupWidget() const;
    void SetOverrideTreeWindow(CTreeWindow* pWindow);

    // ---- Services of the application shell (MainWindowServices.cpp).
    void ScheduleAutoSave();
    void CheckForBackupRecovery();
    void EnsureOutputShowing();
    QString GetOpenFilename(QWidget* pParent, const QString& strCaption, const QString& strFilter,
                            const QString& strFile, QFileDialog::Options eOptions);
    QStringList GetOpenFilenames(QWidget* pParent, const QString& strCaption, const QString& strFilter,
                                 const QString& strStartName, QFileDialog::Options eOptions);
    QString GetSaveFilename(QWidget* pParent, const QString& strCaption, const QString& strFilter,
                            const QString& strSuggestedName, QFileDialog::Options eOptions, QString* pSelectedFilter);
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

    // The file dialogs ask these when set, so the commands can be driven without a person.
    std::function<QStringList(const QString& strCaption, const QString& strFilter)> m_fnChooseFiles;
    std::function<int(const QString& strText, int nButtons)> m_fnAnswerMessageBox;

    // ---- ZizSysApp: identity, boxes, paths, state.
    ZIZ_GUID CreateUuid() override;
    bool IsBrenvo() const override { return m_bBrenvo; }
    bool IsExportMode() override { return m_bExportMode; }
    bool IsGuiSuppressed() const override { return m_bGuiSuppressed; }
    void SuppressGuiUpdates(bool bSuppress) override { m_bGuiSuppressed = bSuppress; }
    void PrintToConsole(const std::string& strText) const override;
    using ZizSysApp::PrintToConsole;
    int MessageBoxInformation(QString strText, int nButtons, ZizMessageBox::EButton eDefault) override;
    int MessageBoxQuestion(QString strText, int nButtons, ZizMessageBox::EButton eDefault) override;
    int MessageBoxWarning(QString strText, int nButtons, ZizMessageBox::EButton eDefault) override;
    int MessageBoxError(QString strText, int nButtons, ZizMessageBox::EButton eDefault) override;
    std::string GetExePath() const override { return m_strAppDir; }
    void SetBrenvoExportResourcePath(const std::string& strPath) override;
    const char* GetBrenvoExportResourcePath() override { return m_strBrenvoExportResourcePath.c_str(); }
    std::string GetAppDataPath() const override;
    std::string GetRenderModesPath() const override;
    std::string GetStandardShadersPath() const override;
    std::string GetTexturePackingPath() const override;
    std::string GetMeshPackingPath() const override;
    std::string GetVertexPackingPath() const override;
    std::string ConvertPathToAbsolute(const std::string& strPath) const override;
    std::string ConvertPathToRelative(const std::string& strPath) const override;
    bool IsAltDown() override;
    bool IsShiftDown() override;
    bool IsCtrlDown() override;
    bool IsMouseButtonDown(ZizMouseState::EMouseButtonType eButton) override;
    bool IsCharacterDown(char c) override;
    double GetTime() const override;
    bool IsLoading() const override;
    bool IsSaving() const override;
    bool IsInUndoRedo() const override;
    bool IsPreparingForUndoRedo() const override;
    bool IsAutoSaving() const override { return m_bAutoSaving; }
    int SaveRamChunkForUndo(const char* pData, unsigned int uiSize) override;
    const char* FindRamChunkForUndo(int nIndex, unsigned int uiSize) const override;
    ZizDisplaySystem* GetActiveDisplaySystem() override;
    CTreeModel* GetActiveTreeModel(bool bAllowOverride) const override;
    CTreeDocument* GetActiveTreeDocument() override;
    void SelectAll(bool bSelect, bool) override;
    void AddToUndoBuffer(ZizSandboxIcon* pObject, const std::string& strDescription, bool bCreated) override;
    void RestorePreviousUndoBuffer() override;
    bool IsActualFileLoad() override;
    ZizProperty* CreateCustomProperty(ZizDataType eType, ZizPropertyContainer* pContainer, const std::string& strName,
                                      bool) override;
    void RepopulateAssetBars() override;
    void RefreshAssetPanes() override { RepopulateAssetBars(); }
    void RepopulateMaterialSetBar();
    void ClearPropertyBar() override;
    void EnsureAssetShowing(EAssetType eType, int nId, bool) override;
    std::string GetOriginalFilename(CTreeModel* pModel) const override;
    float GetDisplayScaling(bool bActual) override;
    int ScaleForDisplayScaling(int nValue) override;
    float ScaleForDisplayScaling(float fValue) override;
    void MakeOpenGLCurrent() override;
    void MakeActiveWindowGlContextCurrent() override;
    RTCDevice GetEmbreeDevice() override { return m_pEmbreeDevice; }
    void EnableMultithreading(bool bOn) override;
    void BreakQuantumCompute() override;
    bool UseQuantumComputing() override { return m_cPreferences.m_bUseBackgroundComputing; }
    EEditMode GetEditMode() override;
    bool UseSlidersOnPropertyBars() override { return m_cPreferences.m_bUseSliders; }
    void ToggleSliders() override;
    bool IsWarningAboutNodeEditLosses() override { return m_cPreferences.m_bWarnAboutNodeEditLosses; }
    int GetNumShadowSamples() override { return m_cPreferences.m_nShadowSamples; }
    int GetControlScheme() override { return m_cPreferences.m_eControlScheme; }
    float GetManHeight() override { return m_cPreferences.m_fSizeIndicator; }
    int GetMaxTextureResolution() const override { return m_cPreferences.m_nMaxTextureResolution; }
    float GetTexelDensityTarget() const override { return m_cPreferences.m_fTexelDensityTarget; }
    void OpenURLInNativeBrowser(const std::string& strAddress) const override;
    void OpenDocsInNativeBrowser(const std::string& strPage) const override;
    bool RemovePolysFromExport() const override { return m_bRemovePolysFromExport; }
    void SetPropertyBarFilter(const std::string& strFilter) override;
    // Work of subsystems not in this build: exports, blends and tile textures answer nothing.
    void ComputeAmbientOcclusion() override;
    void ClearAmbientOcclusion() override;
    const SExportOptions* GetCurrentExportOptions() override { return nullptr; }
    std::string ExportBlendTexture(CNode*, ZizVec2) override { return {}; }
    std::string ExportBlendedMaterial(std::vector<CNode*>&, ZizVec2) override { return {}; }
    std::string ExportTileTexture(CNode*, ZizVec2, const std::string*) override { return {}; }
    bool ExporterManagerCancelled() const override { return false; }
    bool ExporterManagerRunning() const override { return false; }
    void ExporterManagerSetProgress(const char*, float) const override {}

    // ---- ZizSysApp: scheduling (MainWindowScheduling.cpp).
    void ScheduleOnIdle(float fMs) override;
    void ScheduleOnIdleDraw(float fMs);
    void RedrawActiveDisplaySystem() override;
    void RedrawAllDisplaySystems() override;
    void RedrawGenerationEditor(bool bAlsoActive, bool bLayout) override;
    void RedrawPropertyBars(bool bRefill, bool bNow) override;
    void ScheduleRedrawPropertyBar(float fMs) override;
    void UpdateActiveToolBar() override;
    void RedrawMaterialPreview() override;
    void RedrawMeshPreview(bool bChanged) override;
    void HideNextSwap() override;
    void HideBadSwap() override;
    void SelectionChanged(bool bNow) override;
    void UpdateMenuStates() override;
    void StartInteractiveDegradationCompute() override;

    QTimer* IdleTimer() const { return m_pIdleTimer; }
    QTimer* DrawTimer() const { return m_pDrawTimer; }
    QTimer* PropertyBarTimer() const { return m_pPropertyBarTimer; }
    QTimer* AutoSaveTimer() const { return m_pAutoSaveTimer; }
    CConsoleView* Console() const { return m_pConsole; }
    ads::CDockManager* DockManager() const { return m_pDockManager; }
    CAppPreferences& Preferences() { return m_cPreferences; }

public slots:
    void OnIdle();
    void OnIdleDraw();
    void ScheduledPropertyBarRedraw();
    void WindowActivated();
    void SlotAutoSave();
    void SlotRecoverFromInteractiveDegradation();
    void SaveAndExit() { m_bSaveAndExit = true; }
    void ResetLayout();
    void SlotChangeTheme(int);
    void ToggleFullscreen();
    void DockingBarVisibilityChanged(bool bVisible);
    void SlotRecentFile();
    void fileOpen();
    void fileOpenComputeDisabled();
    void fileImport();
    void fileNew();
    void fileRecent();
    void OpenSampleTree();
    void SlotSave() { Save(); }
    void SlotSaveAs() { SaveAs(SAVE_AS_PLAIN); }
    void SlotPackage() { SaveAs(SAVE_AS_PACKAGE); }
    void SlotSupportPackage() { SaveAs(SAVE_AS_SUPPORT_PACKAGE); }
    void SlotSaveIncremental();
    void SlotRevert();
    void SlotClose();
    void SlotCloseTab(int nIndex);
    void SlotUndo();
    void SlotRedo();
    void UndoSelection();
    void RedoSelection();
    void SlotShowWindowProperties();
    void SlotClearAmbientOcclusion();
    void SlotComputeAmbientOcclusion();
    void SlotRemoveUnusedAssets();
    void SlotResetLightmapScalars();
    void SlotProcessTreeTemplates();
    void SlotNotAvailable();
    void Help();
    void SlotAbout();
    void CheckForUpdates(bool) {}

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void BuildInterface(bool bSettingsReset);
    void ConfigureMdiArea();
    void CreateDocks();
    ads::CDockWidget* AddPane(QWidget* pPane, const char* szDockName, const char* szPaneName);
    void PlaceDocks();
    void RestoreLayout();
    void PrintBanner(bool bSettingsReset);
    // Closes the current sub-window and its tree, deleting the tree's backup file first.
    void CloseCurrentSubWindow();
    void DeleteBackupOf(CTreeWindow* pWindow);
    void ShowLaunchDialog(int nPage);
    QList<CTreeWindow*> AllTreeWindows() const;
    QMdiSubWindow* ActiveSubWindow() const;
    std::string DataFolder(const char* szFolder) const;
    std::string BaseFolder() const;
    static bool OnWorkerThread();

public:
    // ---- Members (in the order the window declares them).
    void* m_pGenerationEditor = nullptr; // the generation editor is not part of this build
    std::string m_strAppDir;
    QTimer* m_pIdleTimer = nullptr;
    QTimer* m_pDrawTimer = nullptr;
    QTimer* m_pAutoSaveTimer = nullptr;
    QTimer* m_pDegradationTimer = nullptr;
    QTimer* m_pPropertyBarTimer = nullptr;
    bool m_bSelectionChanged = false;
    bool m_bRedrawAll = false;
    CAppPreferences m_cPreferences;
    bool m_bRedrawActive = false;
    bool m_bRedrawGenerationEditor = false;
    timeval m_tStartTime{};
    bool m_bRefreshPropertyBar = false;
    bool m_bRefillPropertyBar = false;
    bool m_bUpdateToolBar = false;
    QMdiSubWindow* m_pLastActiveSubWindow = nullptr;
    bool m_bLayoutReset = false;
    bool m_bAutoSaving = false;
    int m_nFullscreenMode = 0;
    bool m_bModalDialogOpen = false;
    bool m_bRedrawMeshPreview = false;
    bool m_bMeshPreviewChanged = false;
    std::string m_strBrenvoExportResourcePath;
    bool m_bBrenvoFullExportMode = false;
    bool m_bBrenvo = false;
    CTreeWindow* m_pOverrideTreeWindow = nullptr;
    CTreeWindow* m_pBatchTreeWindow = nullptr;
    bool m_bRepaintAfterLoad = false;
    ads::CDockManager* m_pDockManager = nullptr;
    CConsoleView* m_pConsole = nullptr;
    ads::CDockWidget* m_pConsoleDock = nullptr;
    CGenerationEditorDockWidget* m_pGenerationDockWidget = nullptr;
    ads::CDockWidget* m_pGenerationDock = nullptr;
    CPropertyBar* m_pPropertyBar = nullptr;
    ads::CDockWidget* m_pPropertiesDock = nullptr;
    CAssetMaterialPane* m_pMaterialPane = nullptr;
    ads::CDockWidget* m_pMaterialDock = nullptr;
    CAssetMaterialSetPane* m_pMaterialSetPane = nullptr;
    ads::CDockWidget* m_pMaterialSetDock = nullptr;
    CAssetMeshPane* m_pMeshPane = nullptr;
    ads::CDockWidget* m_pMeshDock = nullptr;
    CAssetMaskPane* m_pMaskPane = nullptr;
    ads::CDockWidget* m_pMaskDock = nullptr;
    CAssetDisplacementPane* m_pDisplacementPane = nullptr;
    ads::CDockWidget* m_pDisplacementDock = nullptr;
    CTimelineDockWidget* m_pTimeline = nullptr;
    ads::CDockWidget* m_pTimelineDock = nullptr;
    CScriptPane* m_pScriptPane = nullptr;
    ads::CDockWidget* m_pRulesDock = nullptr;
    bool m_bRepopulateAssetBars = false;
    std::string m_strPendingPropertyFilter;
    bool m_bClosing = false;
    std::string m_strVersion;
    bool m_abKeyDown[128] = {};
    bool m_bLeftButtonDown = false;
    bool m_bRightButtonDown = false;
    bool m_bOtherButtonDown = false;
    bool m_bVBOsFailed = false;
    bool m_bGuiSuppressed = false;
    bool m_bConstructing = true;
    bool m_bSaveAndExit = false;
    bool m_bExportMode = false;
    bool m_bShowLaunchDialog = false;
    bool m_bRemovePolysFromExport = false;
    bool m_bClearShaderCache = false;
    QMutex m_mutexGL;
    RTCDevice m_pEmbreeDevice = nullptr;

private:
    QList<QAction*> aRecentActions;
};

