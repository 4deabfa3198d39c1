#pragma once

#include "ziz/core/ZizSysApp.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// The host of the framework's tests: it captures console output, makes random identities and
// records undo requests. One instance serves a whole test binary (TestSysApp::Get()); it is
// installed before any test runs, so framework objects always find a host.
class TestSysApp : public ZizSysApp
{
public:
    struct SUndoCall
    {
        ZizSandboxIcon* m_pObject;
        std::string m_strDescription;
        // Whether the step made the object (undo deletes it) rather than changing it.
        bool m_bCreated = false;
    };

    static TestSysApp& Get();

    // The console text printed since the last call, which empties it.
    std::string TakeConsole();
    // Forgets console text, undo records and counters and removes every hook.
    void Reset();

    std::atomic<int> m_nCreateUuidCalls{0};
    std::vector<SUndoCall> m_vUndoCalls;
    // When set, sees every undo request as it is made, while the object is still whole.
    std::function<void(ZizSandboxIcon*, const std::string&)> m_fnAddToUndoBuffer;
    // The answer to the question whether node edits may be lost, and the counts asked about.
    bool m_bOkayToClearNodeEdits = true;
    std::vector<int> m_vNodeEditLossQuestions;
    // What the host answers while a real model file loads.
    bool m_bActualFileLoad = false;
    bool m_abMouseDown[3] = {false, false, false};
    // When set, answers CreateCustomProperty in place of the interface default.
    std::function<ZizProperty*(ZizDataType, ZizPropertyContainer*, const std::string&, bool)> m_fnCreateCustomProperty;
    // Rendering switches of the OpenGL tests. A failure report turns buffer objects off, as the
    // real host does; m_nVBOsActiveAnswers, when not negative, is how many more times VBOsActive
    // answers before buffer objects go off by themselves.
    bool m_bBrenvo = false;
    // The real host answers true while the host-integration mode is off; tests opt in.
    bool m_bFullExportMode = false;
    // The reduced export mode, in which panes show only a few settings.
    bool m_bExportMode = false;
    bool m_bVBOsActive = false;
    int m_nVBOsActiveAnswers = -1;
    bool m_bShadersInUse = true;
    bool m_bLoading = false;
    std::vector<std::string> m_vVBOFailures;
    // When set, answers ResizeImageData in place of the interface default.
    std::function<unsigned char*(int, int, int, const unsigned char*, int, int)> m_fnResizeImageData;
    // Path conversions of material files: a marker prefix is added and taken off, so a test
    // sees that both went through the host.
    bool m_bMarkConvertedPaths = false;
    // When set, paths are converted relative to this folder, as for a model saved there.
    std::string m_strModelFolder;
    // The files the host was asked to copy, as (source, destination); none is copied.
    mutable std::vector<std::pair<std::string, std::string>> m_vCopiedFiles;
    // The answer to every question box, and the questions asked.
    int m_nQuestionAnswer = 0;
    std::vector<std::string> m_vQuestions;
    // Property-bar redraw requests, as (rebuild, second flag).
    std::vector<std::pair<bool, bool>> m_vRedrawPropertyBars;
    // The wind mode the host answers (9, off, by default) and whether it hands out one Embree
    // device for ray casts (by default it answers null, as the interface does).
    int m_nWindMode = 9;
    bool m_bProvideEmbreeDevice = false;
    // Undo state the host reports (an undo record being prepared, or one being applied) and the
    // view it calls active (none by default).
    bool m_bPreparingForUndoRedo = false;
    bool m_bInUndoRedo = false;
    // When set, answer SaveRamChunkForUndo and FindRamChunkForUndo, as the active document's
    // record being prepared or applied does; unset, the interface defaults answer.
    std::function<int(const char*, unsigned int)> m_fnSaveRamChunkForUndo;
    std::function<const char*(int, unsigned int)> m_fnFindRamChunkForUndo;
    // When set, answer IsPreparingForUndoRedo and IsInUndoRedo, as the active document does.
    std::function<bool()> m_fnIsPreparingForUndoRedo;
    std::function<bool()> m_fnIsInUndoRedo;
    std::function<bool()> m_fnIsLoading;
    ZizDisplaySystem* m_pActiveDisplaySystem = nullptr;
    // The tree document the host calls active (none by default).
    CTreeDocument* m_pActiveTreeDocument = nullptr;
    // The edit mode answered (0 generator editing, 1 node editing, 2 freehand editing).
    int m_nEditMode = 0;
    // Selection traffic: the SelectAll requests (also handed to m_fnSelectAll, which a test sets
    // to reach its model as the real host does), the selection-change notices, the redraw
    // requests of the active view, and whether a save is under way.
    std::vector<std::pair<bool, bool>> m_vSelectAllCalls;
    std::function<void(bool, bool)> m_fnSelectAll;
    int m_nSelectionChangedCalls = 0;
    bool m_bSaving = false;
    // Whether the art-director view shows.
    bool m_bArtDirectorShowing = false;
    // Whether edit losses are asked about, and the redraw and tool-bar requests counted.
    bool m_bWarnAboutNodeEditLosses = true;
    int m_nRedrawGenerationEditorCalls = 0;
    std::atomic<int> m_nRedrawActiveDisplaySystemCalls{0};
    int m_nUpdateActiveToolBarCalls = 0;
    // The compute driver's questions: background computing (the preference), a batch run with
    // no GUI, a running export, and the redraws and progress dialogs it asked for.
    bool m_bUseQuantumComputing = false;
    bool m_bGuiSuppressed = false;
    bool m_bExporterRunning = false;
    int m_nProgressDialogs = 0;
    std::atomic<int> m_nProgressUpdates{0};
    int m_nProgressUpdatesBeforeCancel = -1;
    // Widgets that change faster with Shift held read it from the host.
    bool m_bShiftDown = false;
    bool m_bAltDown = false;
    // The action key (the space bar) held.
    bool m_bActionKeyDown = false;
    // The folder the host reports as holding the executable; empty, as the interface's default,
    // unless a test needs the data folders beside build/bin.
    std::string m_strExePath;
    // The web addresses and documentation pages the host was asked to open.
    mutable std::vector<std::string> m_vOpenedUrls;
    mutable std::vector<std::string> m_vOpenedDocPages;
    // The edit modes forced (each also becomes m_nEditMode), and the assets the panes were asked to show as (type, id).
    std::vector<int> m_vForcedEditModes;
    std::vector<std::pair<int, int>> m_vAssetsShown;
    // The drawing state the host reports: a screenshot or beauty render under way, the display
    // scaling and the time since start (seconds).
    bool m_bTakingScreenShot = false;
    bool m_bBeautyRender = false;
    float m_fDisplayScaling = 1.0f;
    double m_dTime = 0.0;
    std::atomic<bool> m_bRecordHintFlags{false};
    // The texts of the information boxes shown.
    std::vector<std::string> m_vInformationBoxes;
    // The filters the property pane was given.
    std::vector<std::string> m_vPropertyBarFilters;
    void SetPropertyBarFilter(const std::string& strFilter) override { m_vPropertyBarFilters.push_back(strFilter); }

    ZIZ_GUID CreateUuid() override;
    bool IsBrenvo() const override { return m_bBrenvo; }
    bool BrenvoFullExportMode() const override { return m_bFullExportMode; }
    bool IsExportMode() override { return m_bExportMode; }
    bool VBOsActive() override;
    void NotifyThatVBOsFailed(const std::string& reason) override;
    bool ShadersInUse() override { return m_bShadersInUse; }
    bool IsLoading() const override { return m_fnIsLoading ? m_fnIsLoading() : m_bLoading; }
    void RedrawPropertyBars(bool bRebuild, bool bSecond) override
    {
        m_vRedrawPropertyBars.push_back({bRebuild, bSecond});
    }
    std::string ConvertPathToRelative(const std::string& path) const override;
    std::string ConvertPathToAbsolute(const std::string& path) const override;
    bool CopyFileTo(const std::string& source, const std::string& destination) const override
    {
        m_vCopiedFiles.push_back({source, destination});
        return true;
    }
    Verdelune::EWindMode GetWindMode() override { return static_cast<Verdelune::EWindMode>(m_nWindMode); }
    RTCDevice GetEmbreeDevice() override;
    bool IsPreparingForUndoRedo() const override
    {
        return m_fnIsPreparingForUndoRedo ? m_fnIsPreparingForUndoRedo() : m_bPreparingForUndoRedo;
    }
    bool IsInUndoRedo() const override { return m_fnIsInUndoRedo ? m_fnIsInUndoRedo() : m_bInUndoRedo; }
    int SaveRamChunkForUndo(const char* data, unsigned int size) override;
    const char* FindRamChunkForUndo(int index, unsigned int size) const override;
    ZizDisplaySystem* GetActiveDisplaySystem() override { return m_pActiveDisplaySystem; }
    EEditMode GetEditMode() override { return static_cast<EEditMode>(m_nEditMode); }
    void SelectAll(bool bSelect, bool bModelFirst) override;
    void SelectionChanged(bool) override { ++m_nSelectionChangedCalls; }
    bool IsSaving() const override { return m_bSaving; }
    bool IsArtDirectorShowing() override { return m_bArtDirectorShowing; }
    bool IsWarningAboutNodeEditLosses() override { return m_bWarnAboutNodeEditLosses; }
    void RedrawGenerationEditor(bool, bool) override { ++m_nRedrawGenerationEditorCalls; }
    void RedrawActiveDisplaySystem() override { ++m_nRedrawActiveDisplaySystemCalls; }
    void UpdateActiveToolBar() override { ++m_nUpdateActiveToolBarCalls; }
    void ScheduleRedrawPropertyBar(float) override {}
    void ComputeAmbientOcclusion() override {}
    void ClearAmbientOcclusion() override {}
    const SExportOptions* GetCurrentExportOptions() override { return nullptr; }
    std::string ExportBlendTexture(CNode*, ZizVec2) override { return {}; }
    std::string ExportBlendedMaterial(std::vector<CNode*>&, ZizVec2) override { return {}; }
    std::string ExportTileTexture(CNode*, ZizVec2, const std::string*) override { return {}; }
    void PrintToConsole(const std::string& text) const override;
    using ZizSysApp::PrintToConsole;
    int MessageBoxInformation(QString text, int, ZizMessageBox::EButton) override
    {
        m_vInformationBoxes.push_back(text.toStdString());
        return 0;
    }
    bool IsTakingScreenShot() override { return m_bTakingScreenShot; }
    bool IsBeautyRender() override { return m_bBeautyRender; }
    float GetDisplayScaling(bool) override { return m_fDisplayScaling; }
    double GetTime() const override { return m_dTime; }
    // Records the announced property names while m_bRecordHintFlags is set (locked: curves may
    // announce from compute threads).
    void UpdateHintFlags(const std::string& strName) override;
    // The names recorded since the last call, which empties the record.
    std::vector<std::string> TakeHintFlagUpdates();
    void ForceGeneratorEditing() override { ForceEditMode(static_cast<EEditMode>(0)); }
    int MessageBoxQuestion(QString text, int, ZizMessageBox::EButton) override
    {
        m_vQuestions.push_back(text.toStdString());
        return m_nQuestionAnswer;
    }
    int MessageBoxWarning(QString, int, ZizMessageBox::EButton) override { return 0; }
    int MessageBoxError(QString, int, ZizMessageBox::EButton) override { return 0; }
    void AddToUndoBuffer(ZizSandboxIcon* object, const std::string& description, bool) override;
    bool OkayToClearNodeEdits(int count) override;
    bool IsActualFileLoad() override { return m_bActualFileLoad; }
    int GetMaxTextureResolution() const override { return 2048; }
    float GetTexelDensityTarget() const override { return 0.0f; }
    void ScheduleOnIdle(float) override {}
    void MakeOpenGLCurrent() override {}
    CTreeModel* GetActiveTreeModel(bool) const override { return m_pActiveTreeModel; }
    // The model the host reports as active; none unless a test sets one.
    CTreeModel* m_pActiveTreeModel = nullptr;
    CTreeDocument* GetActiveTreeDocument() override { return m_pActiveTreeDocument; }
    void OpenURLInNativeBrowser(const std::string& url) const override { m_vOpenedUrls.push_back(url); }
    void OpenDocsInNativeBrowser(const std::string& page) const override { m_vOpenedDocPages.push_back(page); }
    bool RemovePolysFromExport() const override { return false; }
    void RepopulateAssetBars() override {}
    void RefreshAssetPanes() override {}
    void ClearPropertyBar() override {}
    void EnsureAssetShowing(EAssetType type, int id, bool) override { m_vAssetsShown.push_back({type, id}); }
    void ForceEditMode(EEditMode mode) override
    {
        m_vForcedEditModes.push_back(mode);
        m_nEditMode = mode;
    }
    std::string GetOriginalFilename(CTreeModel*) const override { return {}; }
    ZizProperty* CreateCustomProperty(ZizDataType type, ZizPropertyContainer* container, const std::string& name,
                                      bool saved) override;
    bool IsMouseButtonDown(ZizMouseState::EMouseButtonType button) override;
    unsigned char* ResizeImageData(int width, int height, int depth, const unsigned char* pixels, int newWidth,
                                   int newHeight) const override;
    // Exporters' progress and cancel questions go to these hooks when they are set.
    std::function<void(const char*, float)> m_fnExportProgress;
    std::function<bool()> m_fnExportCancelled;
    // Without a hook, cancel questions answer false until m_nExportQuestionsBeforeCancel of them
    // were asked (-1: never cancel).
    bool ExporterManagerCancelled() const override
    {
        if (m_fnExportCancelled)
            return m_fnExportCancelled();
        const int nCall = m_nExportCancelQuestions++;
        return m_nExportQuestionsBeforeCancel >= 0 && nCall >= m_nExportQuestionsBeforeCancel;
    }
    mutable int m_nExportCancelQuestions = 0;
    int m_nExportQuestionsBeforeCancel = -1;
    bool ExporterManagerRunning() const override { return m_bExporterRunning; }
    bool UseQuantumComputing() override { return m_bUseQuantumComputing; }
    bool IsGuiSuppressed() const override { return m_bGuiSuppressed; }
    std::string GetExePath() const override { return m_strExePath; }
    // As the main window answers: the vertex_packing folder beside the executable's folder.
    std::string GetVertexPackingPath() const override
    {
        return m_strExePath.empty() ? std::string() : m_strExePath + "/../vertex_packing/";
    }
    bool StartProgressDialog(const std::string&, int, bool) override
    {
        ++m_nProgressDialogs;
        return true;
    }
    // Progress updates answer true until m_nProgressUpdatesBeforeCancel of them were made (-1: never cancel).
    bool UpdateProgressDialog(int, const std::string&) override
    {
        const int nCall = m_nProgressUpdates++;
        return m_nProgressUpdatesBeforeCancel < 0 || nCall < m_nProgressUpdatesBeforeCancel;
    }
    void ExporterManagerSetProgress(const char* text, float fraction) const override
    {
        if (m_fnExportProgress)
            m_fnExportProgress(text, fraction);
    }
    // The height of a human figure in scene units (feet unless a test says otherwise).
    float m_fManHeight = 6.0f;
    float GetManHeight() override { return m_fManHeight; }
    bool IsShiftDown() override { return m_bShiftDown; }
    bool IsAltDown() override { return m_bAltDown; }
    bool IsCtrlDown() override { return m_bCtrlDown; }
    // The control scheme preference (0 Default, 1 Maya, 2 3ds Max), Ctrl held, the time and
    // the look-through hooks of the view tests.
    int m_nControlScheme = 0;
    bool m_bCtrlDown = false;
    int GetControlScheme() override { return m_nControlScheme; }
    // Whether the right button navigates the views (a preference).
    bool m_bRightClickNavigating = false;
    bool IsRightClickNavigating() override { return m_bRightClickNavigating; }
    bool IsActionKeyDown() override { return m_bActionKeyDown; }

private:
    TestSysApp();

    mutable std::mutex m_mutex;
    mutable std::string m_strConsole;
    std::vector<std::string> m_vHintFlagUpdates;
    RTCDevice m_pEmbreeDevice = nullptr;
};
