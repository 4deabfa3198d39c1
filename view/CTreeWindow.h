#pragma once

#include "model/document/CTreeDocument.h"
#include "view/C3dDisplaySystem.h"

#include "ui/dialogs/CErrorDialog.h"

#include "ziz/math/ZizBox2.h"
#include "ziz/math/ZizLine.h"

#include <QPointer>

#include <array>
#include <string>
#include <vector>

class QWidget;

// The view of one open model: the document itself plus its display system. The views, tool bar
// and drawing are not built yet, so the display-system operations do nothing; selection, the
// display objects and the messages dialog are real.
class CTreeWindow : public CTreeDocument
{
public:
    CTreeWindow();
    ~CTreeWindow() override;

    // The user-interface set-up: the messages dialog is made here, on the view group widget.
    void InitializeGui(QWidget* pViewGroup);

    // False deselects everything in the window: the model's objects and the display objects.
    void SelectAll(bool bSelect);
    std::vector<ZizDisplayObject*>* GetDisplayObjects() override { return &m_vDisplayObjects; }
    using CTreeDocument::GetDisplayObjects;
    void AddObject(const ZizDisplayObject* pObject) override;
    void RemoveObject(const ZizDisplayObject* pObject) override;

    // Both refresh the messages dialog; the pop-up then shows it centred on the pointer.
    void UpdateMessages();
    void PopupErrorDialog();
    CErrorDialog* GetErrorDialog() const { return m_pErrorDialog.data(); }

    ZIZ_GUID GetClassID() const override { return {}; }
    std::string GetType() const override { return "TreeWindow"; }
    int GetTransparencyStyle() const override { return 0; }
    bool IsHandDrawKeyPressed() override { return m_bHandDrawKeyPressed; }
    void ShadowQualityChanged(int) override {}
    void UpdateBackground(const std::string&) override {}
    void ForceAmbientBackgroundRendering() override {}
    void RenderThumbnail(std::vector<char>& vBytes) override { vBytes.clear(); }
    // While a node handle is dragged or hovered the model draws isolated, fading by the opacity.
    bool ShouldIsolateDraw() override;
    float IsolateOpacity() override { return m_fIsolateOpacity; }
    void AddForce(EForceObjectType) override {}
    void SetSceneCameraForExporting(CSceneCamera*) override {}
    void RestoreViewAfterExporting() override {}
    // Draws the scene through a scene camera's inset projection: its background, then the
    // scene without helpers (CTreeWindowDisplay.cpp).
    void DrawSceneForOverlay(CSceneCamera*, CSceneCameraProjection* pProjection) override;
    // Hands the light's ambient colours, in linear light, and its intensity to the shaders.
    void SetLightAmbient();
    // Adds a scene camera that follows the first camera of an FBX file (CTreeWindowCameras.cpp).
    void AddFbxCamera(const std::string& strPath);
    void SetIsTakingScreenshot(bool) override {}
    int GetFreeHandMode() override { return 0; }
    void AskForPickedNode(CVerdeluneBaseObject*, EPickMode) override {}
    CNodeManipulator* GetNodeManipulator() override { return &m_cDisplaySystem.m_cNodeManipulator; }
    void UpdateNodeManipulatorDialogs() override {}
    ZizVec3 GetPickPoint() override { return m_cDisplaySystem.m_vecPickPoint; }
    void HelperChanged() override { m_cDisplaySystem.UpdateManipulatorStatus(); }
    void UpdateAnchorsNextDraw() override {}
    void HandleAnchorForNode(CNode*, bool) override {}
    void RemoveAnchorForNode(CNode*) override {}

    // ---- Views (CTreeWindowViews.cpp): drawing, resizing and the mouse, which the window hands to
    // its display system after its own tools; and the view part of its file section.
    void Draw() override;
    void WindowResized(unsigned int uiWidth, unsigned int uiHeight) override;
    void WindowCreated() override;
    void WindowDestroyed() override;
    void MouseButtonPress(const ZizMouseState& cState) override;
    void MouseButtonDoublePress(const ZizMouseState& cState) override;
    void MouseButtonRelease(const ZizMouseState& cState) override;
    void MouseWheelMotion(const ZizMouseState& cState, short sDelta) override;
    bool MouseMotion(const ZizMouseState& cState, ZizVec2 vecDelta, bool& bHandled) override;
    bool Targeting() override { return m_bTargeting; }
    bool Save(ZizXMLInterface* pXml) override;
    bool Load(ZizXMLInterface* pXml) override;
    bool Advance() override { return m_cDisplaySystem.Advance(); }
    void Zoom(EZoomTypes eType) override;

    C3dDisplaySystem& GetDisplaySystem() { return m_cDisplaySystem; }
    // The OpenGL widget that shows the window (null until placed); cursors are set on it.
    QWidget* GetWidget() const { return m_pWidget; }
    void SetWidget(QWidget* pWidget) { m_pWidget = pWidget; }
    // ---- Overlay controls under the mouse (CTreeWindowOverlayControls.cpp). The overlay draw
    // records their rectangles; an empty rectangle never hits.
    struct SLodSlider
    {
        ZizBox2 m_cSection, m_cHandle, m_cButton;
        float m_fScaleBottom = 0.0f, m_fScaleTop = 0.0f, m_fSliderPosition = 0.0f;
        bool m_bHandleHovered = false, m_bButtonHovered = false, m_bDragging = false;
        float m_fGrabOffset = 0.0f;
    };
    enum EWindPart : int
    {
        WIND_STRENGTH = 0,
        WIND_GUST_STRENGTH = 1,
        WIND_GUST_FREQUENCY = 2,
        WIND_VARIANCE = 3
    };
    // The wind gauge: its rectangle, scale and handle heights, and per part (EWindPart) its
    // rectangle and hover and drag state; the three handles keep the offset they were grabbed at.
    struct SWindGauge
    {
        ZizBox2 m_cGauge;
        float m_fBottom = 0.0f, m_fTop = 0.0f, m_fStrengthY = 0.0f, m_fGustY = 0.0f, m_fGustFrequencyY = 0.0f;
        ZizBox2 m_acParts[4];
        bool m_abHovered[4] = {false, false, false, false};
        bool m_abDragging[4] = {false, false, false, false};
        float m_afGrabOffset[3] = {0.0f, 0.0f, 0.0f};
        bool AnyDragging() const;
    };
    static bool StrictlyInside(const ZizBox2& cBox, const ZizMouseState& cState);
    bool IsInLodSection(const ZizMouseState& cState) const;
    bool IsInWindOverlaySection(const ZizMouseState& cState) const;
    bool IsInWindSection(const ZizMouseState& cState) const;
    bool IsInLightSection(const ZizMouseState& cState) const;
    bool IsInErrorSection(const ZizMouseState& cState) const;
    // The level shown (0 highest detail, 1 lowest) for the slider handle dragged to the pointer.
    static float LodFromSlider(float fPointerY, float fGrabOffset, float fScaleBottom, float fScaleTop);
    // The gust value a drag of the gust handle gives: at least 0.026 above the strength.
    static float GustStrengthFromDrag(float fPointerY, float fGrabOffset, float fGaugeBottom, float fGaugeTop,
                                      float fStrengthY);
    SLodSlider m_sLodSlider;
    SWindGauge m_sWindGauge;
    ZizBox2 m_cErrorRow;
    bool m_bErrorRowHovered = false;
    // The block of overlay texts the last overlay draw enclosed.
    ZizBox2 m_cTextBlock;
    // The node-gizmo highlight: its opacity and its fade's start, target and end time (seconds).
    float m_fIsolateOpacity = 1.0f, m_fIsolateStart = 1.0f, m_fIsolateTarget = 1.0f, m_fIsolateEndTime = -1.0f;

    bool m_bHandDrawKeyPressed = false;
    bool m_bTargeting = false;
    bool m_bBlockMouseMotion = false;
    bool m_bUVClickTaken = false;
    ZizLine m_cPointerLine;
    static bool m_bContextMenuGuard;

private:
    // Mouse steps (CTreeWindowMouse.cpp, CTreeWindowOverlayControls.cpp).
    void PressRightInView();
    bool MoveInView(const ZizMouseState& cState, const ZizVec2& vecDelta, bool& bHandled);
    void SetOverlayCursor();
    int CornerButtonSize() const;
    bool PressLodSection(const ZizMouseState& cState);
    bool PressWindSection(const ZizMouseState& cState);
    // True when a control took the press.
    bool PressOverlayControls(const ZizMouseState& cState);
    // False when the motion belongs to the view.
    bool MoveOverOverlayControls(const ZizMouseState& cState, const ZizVec2& vecDelta);
    void HoverLodSection(const ZizMouseState& cState);
    void DragLodSlider(const ZizMouseState& cState);
    void HoverWindGauge(const ZizMouseState& cState);
    void DragWindGauge(const ZizMouseState& cState, const ZizVec2& vecDelta);
    std::array<bool, 7> OverlayHoverFlags() const;
    void ClearOverlayHovers();
    // Ends a drag of a control; true when one was under way.
    bool EndOverlayDrag();
    void RestartHighlightFade(bool bValidHover);

    std::vector<ZizDisplayObject*> m_vDisplayObjects;
    unsigned int m_uiWindowWidth = 0, m_uiWindowHeight = 0;
    C3dDisplaySystem m_cDisplaySystem;
    QWidget* m_pWidget = nullptr;
    // Owned through its Qt parent when it has one, else here; a parent that goes first clears it.
    QPointer<CErrorDialog> m_pErrorDialog;
};
