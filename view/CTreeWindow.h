#pragma once

#include "model/document/CTreeDocument.h"
#include "view/C3dDisplaySystem.h"

#include "ui/dialogs/CErrorDialog.h"

#include "ziz/math/ZizLine.h"

#include <QPointer>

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
    bool ShouldIsolateDraw() override { return false; }
    float IsolateOpacity() override { return 0.0f; }
    void AddForce(EForceObjectType) override {}
    void SetSceneCameraForExporting(CSceneCamera*) override {}
    void RestoreViewAfterExporting() override {}
    void DrawSceneForOverlay(CSceneCamera*, CSceneCameraProjection*) override {}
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
    // The gust value a drag of the gust handle gives: at least 0.026 above the strength.
    static float GustStrengthFromDrag(float fPointerY, float fGrabOffset, float fGaugeBottom, float fGaugeTop,
                                      float fStrengthY);

    bool m_bHandDrawKeyPressed = false;
    bool m_bTargeting = false;
    bool m_bBlockMouseMotion = false;
    bool m_bUVClickTaken = false;
    ZizLine m_cPointerLine;
    static bool m_bContextMenuGuard;

private:
    std::vector<ZizDisplayObject*> m_vDisplayObjects;
    C3dDisplaySystem m_cDisplaySystem;
    QWidget* m_pWidget = nullptr;
    // Owned through its Qt parent when it has one, else here; a parent that goes first clears it.
    QPointer<CErrorDialog> m_pErrorDialog;
};
