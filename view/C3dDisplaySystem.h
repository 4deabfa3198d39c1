#pragma once

#include "scene/ZizCameraDescription.h"
#include "view/CManipulator.h"
#include "view/CNodeManipulator.h"
#include "view/CProjection.h"
#include "ziz/core/ZizMouseState.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/gl/ZizTexture.h"
#include "ziz/gl/ZizTextureText.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizIVec2.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec4.h"

#include <cstdint>
#include <string>
#include <vector>

class CGenerator;
class CNode;
class CTreeModel;
class CTreeWindow;
class CVerdeluneBaseObject;
class QOpenGLFramebufferObject;
struct FIBITMAP;
class Ziz3dCamera;
class ZizDisplayObject;
class ZizGrid;
class ZizLine;
class ZizXMLInterface;

// The viewport engine of one tree window: four viewports (projection, grid and camera
// description each) shown one, two or four at a time with splitters between, the per-frame draw
// of the scene graph, the pick passes, mouse routing, selection, framing, projection switching
// and the view-setup section of the model file.
class C3dDisplaySystem
{
public:
    enum ELayout : int
    {
        LO_ONE = 0,
        LO_FOUR = 1,
        LO_TWO_HORIZONTAL = 2,
        LO_TWO_VERTICAL = 3
    };
    enum EProjectionType : int
    {
        PT_UPPER_LEFT = 0,
        PT_LOWER_LEFT = 1,
        PT_UPPER_RIGHT = 2,
        PT_LOWER_RIGHT = 3
    };
    enum ECameraAction : int
    {
        CA_COPY = 0,
        CA_PASTE = 1,
        CA_RESET = 2
    };
    struct SLight
    {
        ZizVec4 m_vecAmbient{0.1f, 0.1f, 0.1f, 1.0f};
        ZizVec4 m_vecDiffuse{1.0f, 1.0f, 1.0f, 1.0f};
        ZizVec4 m_vecSpecular{0.5f, 0.5f, 0.5f, 1.0f};
    };
    // A view rectangle in window pixels, y from the bottom.
    struct SRect
    {
        int x = 0, y = 0, w = 0, h = 0;
    };

    C3dDisplaySystem();
    C3dDisplaySystem(const C3dDisplaySystem&) = delete;
    C3dDisplaySystem& operator=(const C3dDisplaySystem&) = delete;
    virtual ~C3dDisplaySystem();

    // ---- Mouse routing (C3dDisplaySystemMouse.cpp).
    virtual void MouseButtonPress(const ZizMouseState& cState);
    virtual void MouseButtonDoublePress(const ZizMouseState& cState);
    virtual void MouseButtonRelease(const ZizMouseState& cState);
    virtual bool MouseMotion(const ZizMouseState& cState, ZizVec2 vecDelta, bool& bRedraw, float fMotionScale);
    virtual void MouseWheelMotion(const ZizMouseState& cState, short sDelta);
    // ---- Drawing (C3dDisplaySystemDraw.cpp, C3dDisplaySystemScene.cpp).
    virtual void Draw();
    virtual void DrawForShadow(unsigned int uiSize);
    virtual void WindowResized(unsigned int uiWidth, unsigned int uiHeight);
    virtual void WindowCreated() {}
    virtual void WindowDestroyed();
    virtual bool Advance();
    virtual void InitOpenGL();
    virtual void HandleChangeOfSelection() {}
    // ---- Scene objects and selection (C3dDisplaySystemObjects.cpp).
    virtual void HandleDisplayObjectDeletion(ZizDisplayObject* pObject);
    virtual void AddObject(ZizDisplayObject* pObject);
    virtual void RemoveObject(ZizDisplayObject* pObject);
    virtual void GetDisplayObjects(std::vector<ZizDisplayObject*>& vObjects) const;
    // ---- View-setup file section (C3dDisplaySystemSettings.cpp).
    virtual bool Save(ZizXMLInterface* pXml);
    virtual bool Load(ZizXMLInterface* pXml);

    // Layouts, viewports and splitters.
    void SetLayout(ELayout eLayout);
    ELayout GetLayout() const { return m_eLayout; }
    float GetSplitterHeight() const;
    void ComputeSplitterDimensions(ZizIVec2& cSplit, ZizIVec2& cHigh, ZizIVec2& cLow) const;
    bool CheckForSplitterHit(const ZizMouseState& cState, bool bTestOnly);
    void AdjustSplitter(const ZizVec2& vecDelta);
    bool ClickedOnViewportLabel(const ZizMouseState* pState) const;
    void SetViewport(int nX, int nY, int nWidth, int nHeight, bool bLetterbox);
    void SetViewport(const SRect& cRect, bool bLetterbox)
    {
        SetViewport(cRect.x, cRect.y, cRect.w, cRect.h, bLetterbox);
    }
    // The rectangle of a viewport in the current layout; zero size when the layout hides it.
    SRect ViewRectangle(int nViewport) const;
    void FullScreenOrtho();
    void DrawSolidRectangle();
    void SetFocus(bool bFocus);
    void SetInterfaceColor(const ZizVec4& vecColor) { m_vecInterfaceColor = vecColor; }
    void SetBackgroundColor(const ZizVec4& vecColor);
    ZizCameraDescription* GetCurrentCameraDescription() const { return m_apCameraDescriptions[m_nCurrentViewport]; }
    CProjection* GetProjection(int nViewport) const { return m_apProjections[nViewport]; }
    CProjection* GetCurrentProjection() const { return m_apProjections[m_nCurrentViewport]; }
    ZizGrid* GetGrid(int nViewport) const { return m_apGrids[nViewport]; }
    ZizCameraDescription* GetCameraDescription(int nViewport) const { return m_apCameraDescriptions[nViewport]; }

    // Scene drawing and render state.
    void PrepareToRender();
    void ComputeTransforms(ZizDisplayObject* pObject, ZizMatrix4 matParent);
    void DrawSceneGraph(ZizDisplayObject* pObject, const ZizCameraDescription* pCamera, bool bDrawHelpers,
                        bool bSecondPass);
    void DrawScene();
    void DrawSceneForViewing(bool);
    void BasicDraw(const ZizCameraDescription* pCamera);
    void DrawOverlays();
    void DrawTargetLines();
    // The render state every view shares, compiled once into a display list.
    void BuildCommonRenderStateDisplayList();
    unsigned int BuildAllRenderStateDispalyList();
    // The wind anchor has no drawing of its own in the views.
    void DrawWindAnchor() {}
    // The model's height printed beside the top of the height ruler.
    void DrawHeightLabel(const ZizVec3& vecTop, float fHeight);
    // The force debugging's marks: a line along each mark's vector and a point at its origin.
    void DrawForceDebugMarks() const;
    bool ShouldDrawFan() const;
    unsigned int GetSizeInPixels(const ZizVec3& vecPoint, float fSize) const;
    void Set3dIconStates();
    void Set3dIconScale(float fScale);
    void SetRender3dIcons(ZizCameraDescription::E3dIconStyle eStyle);
    void SetInitialHeadlight(bool bOn, const SLight& sLight);
    void SetCaptureCameraData(bool bOn, float fLeftX, float fLeftY, float fMiddleX, float fMiddleY);

    // Background, ground and height indicator (C3dDisplaySystemBackground.cpp).
    void HandleBackgroundImage(const CProjection* pProjection);
    bool LoadBackgroundImage();
    void DrawAmbientBackground(const CProjection* pProjection);
    void SetupBackgroundRendering(const ZizCameraDescription* pCamera);
    void DrawBackgroundImage();
    void SetBackgroundAdjustments(float fContrast, float fBrightness, float fRotation);
    void ToggleActiveViewportBackgroundRendering();
    void DrawGroundPlane(const ZizCameraDescription* pCamera);
    void DrawHeightIndicator();
    // The image placement (sx, sy) of a background style for a viewport and image size.
    static ZizVec2 BackgroundPlacement(int nStyle, float fViewWidth, float fViewHeight, float fImageWidth,
                                       float fImageHeight);
    static float SrgbToLinear(float c);
    // Clamps every channel of a float RGB image to [0, 65000] and, unless it is linear already,
    // converts it from sRGB to linear, rows in parallel.
    static void ConvertBackgroundRows(FIBITMAP* pImage, bool bLinear);

    // Mouse helpers.
    int DetermineProjection(const ZizMouseState& cState) const;
    void ConvertMouseToProjectionCoordinates(const ZizMouseState& cState, int& nX, int& nY) const;
    void HandleNewNavPoint();

    // Picking (C3dDisplaySystemPick.cpp).
    void SetPickMode(CVerdeluneBaseObject* pRequester, EPickMode eMode);
    void CancelPickMode();
    bool IsActiveViewPicking() const;
    bool PickCheck() { return false; }
    void PickOneView();
    void PickTwoViewsVertical();
    void PickTwoViewsHorizontal();
    void PickFourViews();
    void DrawSceneForPicking();
    void PickSceneGraph(ZizDisplayObject* pObject);
    bool ComputePickPoint();
    bool ViewUnproject(const ZizMouseState& cState, float fDepth, ZizVec3& vecOut) const;
    bool ViewProject(const ZizVec3& vecPoint, ZizVec3& vecOut) const;
    void ComputeLineThroughPointer(ZizLine& cLine) const;
    void ComputeLineThroughScreenOffset(float fX, float fY, ZizLine& cLine) const;
    // Frees the shared pick buffer; the caller makes a context current first.
    static void ReleasePickBuffer();

    // Selection and visibility (C3dDisplaySystemSelection.cpp).
    void GetAllObjects(std::vector<ZizDisplayObject*>& vObjects, bool bSkipHidden) const;
    void GetSelectedObjects(std::vector<ZizDisplayObject*>& vObjects) const;
    void GetSelectedHelpers(std::vector<ZizPropertyContainer*>& vObjects) const;
    void SelectAll();
    void DeselectAll();
    void DeselectAllObjects();
    void SelectParent();
    void SelectDescendants();
    void SelectSiblings();
    void SelectLikeSiblings();
    void SelectAllLike();
    void ShowAll();
    void ShowSelected();
    void HideSelected();
    void HideUnselected();
    void ToggleVisibility();
    void ToggleUnselectedVisibility();
    void RectangularSelection(ZizBox3& cBox);
    void BoxSelect(ZizDisplayObject* pObject, ZizMatrix4 matParent, ZizBox3& cBox);
    void UpdateManipulatorStatus() {}

    // Framing (C3dDisplaySystemZoom.cpp).
    void ZoomAll(bool bAllViews);
    void ZoomSelected(bool bAllViews);
    void FollowSelected();

    // Projection switching (C3dDisplaySystemProjections.cpp).
    void ChangeProjection(EProjectionType eViewport, CProjection::EType eType);
    void SetCurrentProjectionType(CProjection::EType eType, Ziz3dCamera* pCamera, const char* szName);
    void SwitchCamera(int nStep, bool bSelectedOnly);
    void SetCameraByName(const std::string& strName);
    void FindCameras(ZizDisplayObject* pObject);
    void FindAllCameras();
    void GetCameras(std::vector<Ziz3dCamera*>& vCameras) const;
    void CameraAction(ECameraAction eAction);
    Ziz3dCamera* GetActiveViewportCamera() const;
    Ziz3dCamera* GetActiveViewportCameraIfPerspective() const;
    CProjection::EType GetCurrentProjectionType() const { return GetCurrentProjection()->GetType(); }
    bool IsActiveViewOrtho() const;
    bool IsCameraView() const;
    void LookAtCameraFocus();
    void SelectCameraFocus();
    bool HandleFrozenCamera();
    void ResetProjectionsForDeletedCamera(CSceneCamera* pCamera);

    // View settings (C3dDisplaySystemSettings.cpp).
    ZizBox3 ComputeExtents() const;
    void ComputeClippingPlanes();
    void UpdateClippingPlanes();
    void GlobalScale(float fScale);
    void SetApplyViewportSettingsToAllProjections(bool bApply) { m_bApplyToAllProjections = bApply; }
    bool GetApplyViewportSettingsToAllProjections() const { return m_bApplyToAllProjections; }
    void SetCurrentGridRendering(bool bOn);
    bool GetCurrentGridRendering() const;
    void SetGridLinesColor(const ZizVec4& vecColor);
    void SetCurrentSnapsPerTick(int nSpacing);
    int GetCurrentSnapsPerTick() const;
    void SetCurrentTransSnap(bool bOn);
    bool GetCurrentTransSnap() const;
    void SetCurrentTransSnapUnits(float fUnits);
    float GetCurrentTransSnapUnits() const;
    void SetCurrentRotSnap(bool bOn);
    bool GetCurrentRotSnap() const;
    void SetCurrentRotSnapUnits(float fUnits);
    float GetCurrentRotSnapUnits() const;
    void SetCurrentScaleSnap(bool bOn);
    bool GetCurrentScaleSnap() const;
    void SetCurrentScaleSnapUnits(float fUnits);
    float GetCurrentScaleSnapUnits() const;
    void UpdateSnapSettings();

    ZizBox3 m_cExtents;
    float m_fAutoNear = 0.1f, m_fAutoFar = 100.0f;
    bool m_bAutomaticClippingPlanes = true;
    float m_fManualNear = 0.1f, m_fManualFar = 100.0f;
    float m_fNearScale = 1.0f, m_fFarScale = 1.0f;
    ZizCameraDescription::E3dIconStyle m_e3dIconStyle = ZizCameraDescription::ICON_STYLE_ALL;
    float m_f3dIconScale = 1.0f;
    bool m_bFrustumCulling = true, m_bLevelOfDetail = true;
    int m_eInitialize = 0;
    unsigned int m_uiCommonStateList = 0;
    bool m_bLighting = false, m_bWireframe = false, m_bTextureMapping = true, m_bBlending = true;
    bool m_bBackfaceCulling = false;
    float m_fLineWidth = 1.0f;
    bool m_bLineSmooth = true, m_bAlphaTest = true;
    float m_fAlphaTestValue = 0.1f;
    float m_fPointSize = 2.0f;
    bool m_bPointSmooth = true;
    bool m_bHeadlight = true;
    SLight m_sHeadlight;
    bool m_bTwoSidedLighting = false;
    ZizVec4 m_vecGlobalAmbient{0.05f, 0.05f, 0.05f, 1.0f};
    bool m_bSeparateSpecular = false;
    bool m_bDrawingForShadow = false;
    bool m_bGroundAllowed = true, m_bShowGround = true;
    std::vector<ZizDisplayObject*> m_vObjects;
    unsigned int m_uiWidth = 1, m_uiHeight = 1;
    double m_dAspectRatio = 1.0;
    ZizMouseState m_cMouseState;
    bool m_bViewChanged = false;
    bool m_bPrintSceneGraph = false;
    bool m_bRecomputeExtents = true;
    float m_fZoomSelectedBias = 1.0f;
    CTreeWindow* m_pWindow = nullptr;
    bool m_bCheckGLErrors = false;
    bool m_bClickPending = false;
    int m_nPickState = 0;
    bool m_bNavigating = false;
    ZizDisplayObject* m_pLookThroughCamera = nullptr;
    CVerdeluneBaseObject* m_pPickRequester = nullptr;
    EPickMode m_ePickMode{};
    CManipulator m_cManipulator;
    CManipulator::SSnapSettings m_sSnapSettings;
    ELayout m_eLayout = LO_ONE;
    ELayout m_ePreviousLayout = LO_FOUR;
    float m_fSplitX = 0.5f, m_fSplitY = 0.5f;
    std::uint16_t m_nSplitterHalfWidth = 2;
    ZizVec4 m_vecInterfaceColor{0.5f, 0.5f, 0.5f, 1.0f};
    ZizVec4 m_vecBackgroundColor{0.2f, 0.3f, 0.4f, 1.0f};
    int m_eSplitterDrag = 4;
    bool m_bSplitterMoved = false;
    ZizGrid* m_apGrids[4] = {};
    ZizCameraDescription* m_apCameraDescriptions[4] = {};
    CProjection* m_apProjections[4] = {};
    int m_nCurrentViewport = 2;
    int m_nDrawingViewport = 2;
    int m_nLastMotionViewport = 2;
    int m_nSingleViewport = 2;
    bool m_bApplyToAllProjections = true;
    int m_eShowLabels = 0;
    ZizVec4 m_vecLabelColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool m_bShowOverlay = true;
    CTreeModel* m_pTreeModel = nullptr;
    ZizBox3 m_cShadowBox;
    bool m_bShowLight = false, m_bShowAxisIndicator = true;
    CNodeManipulator m_cNodeManipulator;
    bool m_bHandDrawing = false;
    bool m_bIgnoreNextClick = false;
    CNode* m_pDrawnNode = nullptr;
    bool m_bShowHeight = true;
    ZizTextureText m_cLabelText;
    ZizTexture m_cManTexture, m_cSquirrelTexture;
    float m_fLabelTop = 0.0f;
    unsigned int m_uiBackgroundTexture = 0;
    int m_nBackgroundImageWidth = 1, m_nBackgroundImageHeight = 1;
    int m_eBackgroundStyle = 0;
    std::string m_strBackgroundImage;
    float m_fFogStart = 1.0f, m_fFogExponent = 1.0f;
    bool m_bPickPointValid = false;
    ZizVec3 m_vecPickPoint{0.0f, 0.0f, 0.0f};
    bool m_bFocusPicked = false;
    CNode* m_pPickedNode = nullptr;
    unsigned int m_uiSolidTexture = 0;
    float m_fPanoramaBrightness = 0.0f, m_fPanoramaContrast = 0.0f, m_fPanoramaRotation = 0.0f;
    int m_nPickX = 0, m_nPickY = 0;
    ZizDisplayObject* m_pPickedObject = nullptr;
    float m_fPickedDepth = 1.0f;
    ZizDisplayObject* m_pPrimarySelection = nullptr;
    bool m_bNodePicked = false;
    bool m_bLightPicked = false;
    std::vector<Ziz3dCamera*> m_vCameras;
    // Counts of the OpenGL errors reported by the draw checks, for tests and the console.
    int m_nReportedGLErrors = 0;

    static QOpenGLFramebufferObject* m_pPickBuffer;
    static C3dDisplaySystem* m_pPickObject;
    static bool m_bForcePickRebuild;

private:
    // Draws one viewport of a layout at its position in the drawing order.
    void DrawView(int nViewport, const SRect& cRect, int nOrder, int nCount);
    void DrawOneView();
    void DrawTwoViewsHorizontal();
    void DrawTwoViewsVertical();
    void DrawFourViews();
    void FinishSplitter();
    void DrawTwoWaySplitterHorizontal(const ZizIVec2& cHigh, const ZizIVec2& cLow);
    void DrawTwoWaySplitterVertical(const ZizIVec2& cHigh, const ZizIVec2& cLow);
    void DrawFourWaySplitter(const ZizIVec2& cHigh, const ZizIVec2& cLow);
    // Drains glGetError, reporting each error with the text unless this is the first check.
    void CheckGLErrors(const char* szWhere, bool& bFirstCheck);
    void PickView(int nViewport, int nOrder, int nCount);
    void ModelPick(CGenerator*& pGenerator, CNode*& pNode, float& fDepth, bool bPickNode);
    void ScenePick(bool bWithAssembledNodes);
    void ClickPick();
    void DeliverClick();
    void PrintWindowError(const char* szText) const;
    void SetAllInvalidationFlags();
    // Each selected top-level object, then the selected descendants of its children.
    void CollectSelection(std::vector<ZizDisplayObject*>& vSelection) const;
    CProjection* NewProjection(int nViewport, CProjection::EType eType, Ziz3dCamera* pCamera);
    void ReplaceProjection(int nViewport, CProjection* pProjection);

    bool m_bFirstEnterCheck = true;
    bool m_bFirstExitCheck = true;
    bool m_bFirstObjectCheck = true;
};
