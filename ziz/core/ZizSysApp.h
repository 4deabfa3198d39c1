#pragma once

#include "ziz/core/ZizDataType.h"
#include "ziz/core/ZizGuid.h"
#include "ziz/core/ZizMessageBox.h"
#include "ziz/core/ZizMouseState.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"

#include <embree3/rtcore_device.h>

#include <QString>
#include <string>
#include <vector>

class ZizSandboxIcon;
class ZizProperty;
class ZizPropertyContainer;
class ZizDisplaySystem;
class Ziz3dCamera;
class CNode;
class CTreeModel;
class CTreeDocument;
class CSceneCamera;
struct SExportOptions;
struct SControlSchemeInput;

// Enumerations whose members belong to the layers that use them; they are declared here with their
// fixed underlying type so the host interface can name them. Define them as `enum EEditMode : int`.
enum EEditMode : int;  // 0 generator editing, 1 node editing, 2 freehand editing
enum EAssetType : int; // 1 material, 2 mesh, 3 displacement, 4 mask
namespace Verdelune
{
enum EWindMode : int; // 0-5 legacy modes, 6 SDK, 7 VFX, 8 Lumberyard, 9 off
}

// The one interface through which the framework and the rest of the system reach the host
// application. The main window is the only implementation; everyone reaches it through
// ZizSysApp::m_pZizSysApp. Most operations have neutral defaults so the framework runs without a
// host service. The declaration order is the slot order and must not change.
class ZizSysApp
{
public:
    enum EFanVisibility
    {
        FAN_ALWAYS = 0,
        FAN_WHEN_WIND_ON = 1,
        FAN_NEVER = 2
    };

    enum EOneTimeWarning
    {
        WARN_CAMERA_FACING_EXPORT = 0,
        WARN_PROXY_EXPORT = 1,
        WARN_MARK_ONLY = 2,
        WARN_QUADS_EXPORT = 3
    };

    // The host constructs its ZizSysApp part with a pointer to that same part, before any
    // framework object exists.
    explicit ZizSysApp(ZizSysApp* host);
    ZizSysApp(const ZizSysApp&) = delete;
    ZizSysApp& operator=(const ZizSysApp&) = delete;
    virtual ~ZizSysApp();

    // Formats printf-style, of any length, and hands the text to the virtual PrintToConsole.
    // Callers that already hold finished text must call the std::string form, never this one.
    void PrintToConsole(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    static ZizSysApp* m_pZizSysApp;

    virtual ZIZ_GUID CreateUuid() = 0;
    virtual bool IsBrenvo() const = 0;
    virtual void SelectionChanged(bool);
    virtual void SelectAll(bool, bool);
    virtual int GetNumSelectedObjects();
    virtual void RedrawPropertyBars(bool, bool);
    virtual void ScheduleRedrawPropertyBar(float delay) = 0;
    virtual void RedrawAllDisplaySystems();
    virtual void RedrawActiveDisplaySystem();
    virtual void RedrawGenerationEditor(bool, bool);
    virtual void HideBadSwap();
    virtual void HideNextSwap();
    virtual void RecoverFromBadSwap(bool);
    virtual void UpdateActiveToolBar();
    virtual void MakeActiveWindowGlContextCurrent();
    virtual void MakeInactiveWindowGlContextCurrent();
    virtual void RedrawMaterialPreview();
    virtual void RedrawMeshPreview(bool);
    virtual void UpdateTimeline();
    virtual bool VBOsActive();
    virtual void NotifyThatVBOsFailed(const std::string& reason);
    virtual void ComputeAmbientOcclusion() = 0;
    virtual void ClearAmbientOcclusion() = 0;
    virtual void ShowActiveWindowProperties();
    virtual void SetPropertyBarFilter(const std::string& filter);
    virtual void SetPropertyBarHighlight(const std::string& highlight);
    virtual ZizDisplaySystem* GetActiveDisplaySystem();
    virtual void SuppressGuiUpdates(bool);
    virtual void OpenRenameDialogForSelectedObjects();
    virtual void OrganizeSandbox(bool);
    virtual void UpdateMenuStates();
    virtual float GetManHeight();
    virtual void StartInteractiveDegradationCompute();
    virtual int GetNumShadowSamples();
    virtual void BeginWaitCursor();
    virtual void EndWaitCursor();
    virtual bool IsWarningAboutNodeEditLosses();
    virtual bool HideSelectionOnEdit();
    virtual bool UseSlidersOnPropertyBars();
    virtual void ToggleSliders();
    virtual bool IsUserCausingComputes();
    virtual bool ShadersInUse();
    virtual bool ConserveGraphicsMemory();
    virtual void UpdateNodeManipulators();
    virtual bool IsTakingScreenShot();
    virtual void EnableMultithreading(bool);
    virtual bool UseBackgroundGradient();
    virtual float GetControlPointSizeScalar();
    virtual EEditMode GetEditMode();
    virtual void ForceEditMode(EEditMode);
    virtual void ForceGeneratorEditing();
    virtual void ForceNodeEditing();
    virtual bool IsArtDirectorShowing();
    virtual bool IsBeautyRender();
    virtual void UpdateHintFlags(const std::string& propertyName);
    virtual void KillAllControlPoints();
    virtual float GetDisplayScaling(bool);
    virtual int ScaleForDisplayScaling(int value);
    virtual float ScaleForDisplayScaling(float value);
    virtual int GetFreeHandMode();
    virtual void UpdateMessages();
    virtual void ExportMaterialFromSceneCamera(CSceneCamera*);
    virtual void ExportImageFromSceneCamera(CSceneCamera*);
    virtual void RenderPhotoFromSceneCamera(CSceneCamera*);
    virtual const SExportOptions* GetCurrentExportOptions() = 0;
    virtual std::string ExportBlendTexture(CNode* node, ZizVec2 size) = 0;
    virtual std::string ExportBlendedMaterial(std::vector<CNode*>& nodes, ZizVec2 size) = 0;
    virtual std::string ExportTileTexture(CNode* node, ZizVec2 size, const std::string* path) = 0;
    virtual int ResolveNodeGeneratorConflict(const std::string&, const std::string&);
    virtual bool OkayToClearNodeEdits(int count);
    virtual EFanVisibility GetFanVisibility();
    virtual void SetFanVisibility(EFanVisibility);
    virtual int OneTimeWarning(EOneTimeWarning);
    virtual int GetControlScheme();
    // The gestures follow the control-scheme table from the held buttons and modifiers.
    virtual bool ShouldBeRotating();
    virtual bool ShouldBePanning(bool);
    virtual bool ShouldBeZooming(bool);
    virtual bool IsRightClickNavigating();
    virtual bool ShouldReverseWheelZoom();
    virtual bool ShouldReverseZoom();
    // The control scheme, the held buttons and the modifiers as the gesture table reads them.
    SControlSchemeInput CurrentControlInput();
    // Must accept calls from worker threads.
    virtual void PrintToConsole(const std::string& text) const;
    virtual bool IsGuiSuppressed() const;
    virtual int MessageBoxInformation(QString text, int buttons, ZizMessageBox::EButton defaultButton) = 0;
    virtual int MessageBoxQuestion(QString text, int buttons, ZizMessageBox::EButton defaultButton) = 0;
    virtual int MessageBoxWarning(QString text, int buttons, ZizMessageBox::EButton defaultButton) = 0;
    virtual int MessageBoxError(QString text, int buttons, ZizMessageBox::EButton defaultButton) = 0;
    virtual void AddPropertyToFavorites(std::string, std::string);
    virtual void RemovePropertyFromFavorites(std::string, std::string);
    virtual void ClearFavorites(std::string);
    virtual std::string GetPropertyTab();
    // Records the object's current state as an undoable step, before the caller changes it.
    virtual void AddToUndoBuffer(ZizSandboxIcon* object, const std::string& description, bool);
    virtual void RestorePreviousUndoBuffer();
    virtual bool IsActualFileLoad();
    // Keeps a copy of size bytes with the undo record being prepared, so the record's XML names
    // the block by its index instead of holding the bytes; -1 when no record is being prepared.
    virtual int SaveRamChunkForUndo(const char* data, unsigned int size);
    // The block at index of the undo record being applied when it holds exactly size bytes;
    // null for any other index or size, and outside the application of a record.
    virtual const char* FindRamChunkForUndo(int index, unsigned int size) const;
    virtual bool IsSaving() const;
    virtual bool IsLoading() const;
    virtual bool IsInUndoRedo() const;
    virtual bool IsPreparingForUndoRedo() const;
    virtual bool IsAutoSaving() const;
    virtual std::string GetExePath() const;
    virtual void SetBrenvoExportResourcePath(const std::string&);
    virtual const char* GetBrenvoExportResourcePath();
    virtual std::string GetVertexPackingPath() const;
    virtual std::string GetMeshPackingPath() const;
    virtual std::string GetTexturePackingPath() const;
    virtual int GetMaxTextureResolution() const = 0;
    virtual float GetTexelDensityTarget() const = 0;
    virtual std::string GetStandardShadersPath() const;
    virtual std::string GetRenderModesPath() const;
    virtual std::string GetAppDataPath() const;
    virtual std::string ConvertPathToRelative(const std::string& path) const;
    virtual std::string ConvertPathToAbsolute(const std::string& path) const;
    virtual bool CopyFileTo(const std::string& from, const std::string& to) const;
    virtual bool LoadImageData(const std::string& path, bool, int& width, int& height, int& depth,
                               unsigned char*& pixels) const;
    // A newly allocated block with the image resampled, or null.
    virtual unsigned char* ResizeImageData(int width, int height, int depth, const unsigned char* pixels, int newWidth,
                                           int newHeight) const;
    virtual bool BrenvoFullExportMode() const;
    virtual void SetBrenvoFullExportMode(bool);
    virtual double GetTime() const;
    virtual float GetNormalSize();
    virtual void ScheduleOnIdle(float delay) = 0;
    virtual void MakeOpenGLCurrent() = 0;
    virtual CTreeModel* GetActiveTreeModel(bool allowOverride) const = 0;
    virtual CTreeDocument* GetActiveTreeDocument() = 0;
    virtual void OpenURLInNativeBrowser(const std::string& url) const = 0;
    virtual void OpenDocsInNativeBrowser(const std::string& page) const = 0;
    virtual bool RemovePolysFromExport() const = 0;
    virtual void RepopulateAssetBars() = 0;
    virtual void RefreshAssetPanes() = 0;
    virtual void ClearPropertyBar() = 0;
    virtual void EnsureAssetShowing(EAssetType type, int id, bool isIndex) = 0;
    virtual std::string GetOriginalFilename(CTreeModel* model) const = 0;
    virtual bool ShouldRuleScriptBeStopped() const;
    virtual void GetCameras(std::vector<Ziz3dCamera*>& cameras) const;
    // Types 22 (curve) and 23 (UV patch) for multi-property groups of generators; null otherwise.
    virtual ZizProperty* CreateCustomProperty(ZizDataType type, ZizPropertyContainer* container,
                                              const std::string& name, bool saved);
    virtual bool IsCtrlDown();
    virtual bool IsShiftDown();
    virtual bool IsAltDown();
    virtual bool IsMouseButtonDown(ZizMouseState::EMouseButtonType button);
    virtual bool IsCharacterDown(char);
    virtual bool StartProgressDialog(const std::string& title, int, bool);
    virtual bool UpdateProgressDialog(int, const std::string&);
    virtual void StopProgressDialog();
    virtual bool IsExportMode();
    virtual bool ExporterManagerCancelled() const = 0;
    virtual bool ExporterManagerRunning() const = 0;
    virtual void ExporterManagerSetProgress(const char* text, float fraction) const = 0;
    virtual ZizVec3 GetLookVector();
    virtual ZizVec3 GetClickPoint();
    virtual void ShowScriptEditor();
    virtual bool IsUsingLocalCoordinates();
    virtual void UpdateFreeHand();
    virtual bool IsActionKeyDown();
    virtual void UpdateFreeHandGUI();
    virtual RTCDevice GetEmbreeDevice();
    virtual Verdelune::EWindMode GetWindMode();
    virtual void BreakQuantumCompute();
    virtual bool UseQuantumComputing();
    virtual void ImportFbxCamera();
};

// Prints through the host when one is installed; framework code that may run before the host
// exists (tools, static set-up) uses it in place of m_pZizSysApp->PrintToConsole.
void ZizPrintToConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
