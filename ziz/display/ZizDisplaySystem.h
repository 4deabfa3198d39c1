#pragma once

#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"
#include "ziz/properties/ZizPropertyContainer.h"

#include <string>
#include <vector>

class CNode;
class CNodeManipulator;
class CSceneCamera;
class CSceneCameraProjection;
class CVerdeluneBaseObject;
class ZizDisplayObject;
class ZizDisplaySystemDef;
class ZizKeyState;
class ZizMouseState;

// Enumerations of higher layers, declared with their fixed underlying type so that views can
// name them: the forces layer defines `enum EForceObjectType : int` (0 Direction to 10 Knockout)
// as CForceObject::EType; EPickMode is what a view is asked to pick (1 a node, 2 a point sequence).
enum EForceObjectType : int;
enum EPickMode : int;

inline constexpr ZizVec4 c_vecDisplaySystemIconColor{0.85f, 0.5f, 0.9f, 1.0f};

// The window-side interface every view implements (tree windows, the generation editor). The
// window layer calls it for creation, resizing, drawing and input; the application for redraw
// requests, tool bars, zooming, exports and picking. The base keeps no list of display objects.
class ZizDisplaySystem : public ZizPropertyContainer
{
public:
    enum EZoomTypes : int
    {
        ZOOM_ALL = 0,
        ZOOM_SELECTION = 1
    };
    // The values belong to the views that place a tool bar.
    enum EToolbarDock : int
    {
        TOOLBAR_DOCK_TOP = 0,
        TOOLBAR_DOCK_BOTTOM = 1,
        TOOLBAR_DOCK_LEFT = 2,
        TOOLBAR_DOCK_RIGHT = 3
    };
    struct STabletData
    {
        bool m_bActive = false;
        float m_afValues[6] = {};
    };

    ZizDisplaySystem();
    ZizDisplaySystem(const ZizDisplaySystem& cOther);
    ZizDisplaySystem& operator=(const ZizDisplaySystem& cOther);
    ~ZizDisplaySystem() override;

    const ZizVec4& GetIconColor() const override { return c_vecDisplaySystemIconColor; }

    virtual void OnCreate() {}
    virtual void WindowCreated() {}
    virtual void WindowDestroyed() {}
    virtual void MouseButtonPress(const ZizMouseState&) {}
    virtual void MouseButtonDoublePress(const ZizMouseState&) {}
    virtual void MouseButtonRelease(const ZizMouseState&) {}
    virtual void MouseWheelMotion(const ZizMouseState&, short) {}
    // True asks for a redraw; setting the bool makes the next pointer position a fresh start.
    virtual bool MouseMotion(const ZizMouseState&, ZizVec2, bool&) { return false; }
    virtual void PostSwap() {}
    virtual void Draw() {}
    virtual void WindowResized(unsigned int uiWidth, unsigned int uiHeight);
    virtual void KeyPressed(const ZizKeyState&) {}
    virtual void KeyReleased(const ZizKeyState&) {}
    virtual void CharacterPressed(const ZizKeyState&) {}
    virtual bool IsHandDrawKeyPressed() = 0;
    virtual void Redraw();
    virtual bool AllowFocusManipulation();
    virtual bool AllowMultisampling();
    virtual void HandleChangeOfSelection() {}
    virtual void SuspendSwap(bool) {}
    virtual bool IsSwapSuspended() const { return false; }
    virtual bool BailOutIfProgressDialogIsUp() { return true; }
    virtual void ShadowQualityChanged(int) = 0;
    virtual void UpdateBackground(const std::string&) = 0;
    virtual void ForceAmbientBackgroundRendering() = 0;
    virtual void RenderThumbnail(std::vector<char>&) = 0;
    virtual bool ShouldIsolateDraw() = 0;
    virtual float IsolateOpacity() = 0;
    virtual void GetDisplayObjects(std::vector<ZizDisplayObject*>&) const {}
    virtual std::vector<ZizDisplayObject*>* GetDisplayObjects() { return nullptr; }
    virtual void AddObject(const ZizDisplayObject*) {}
    virtual void RemoveObject(const ZizDisplayObject*) {}
    virtual void AddForce(EForceObjectType) = 0;
    // Shows a pop-up menu of the entries at the pointer; the chosen entry's index, or -1. A view
    // without menus chooses nothing.
    virtual int ChoosePopupMenuEntry(const std::vector<std::string>&) { return -1; }
    // The stored window size; the bool is not used.
    virtual void GetWindowSize(unsigned int& uiWidth, unsigned int& uiHeight, bool);
    virtual ZizVec4 GetClearColor() { return ZizVec4(0.0f, 0.0f, 0.0f, 0.0f); }
    // Colour, depth and stencil buffer bits.
    virtual unsigned int GetClearBit() { return 0x4500u; }
    virtual bool IsManagingScreenClears();
    virtual void SetSceneCameraForExporting(CSceneCamera*) = 0;
    virtual void RestoreViewAfterExporting() = 0;
    virtual void DrawSceneForOverlay(CSceneCamera*, CSceneCameraProjection*) = 0;
    virtual void SetIsTakingScreenshot(bool) = 0;
    virtual int GetFreeHandMode() = 0;
    virtual void AskForPickedNode(CVerdeluneBaseObject*, EPickMode) = 0;
    virtual bool Targeting() { return false; }
    virtual CNodeManipulator* GetNodeManipulator() = 0;
    virtual void UpdateNodeManipulatorDialogs() = 0;
    virtual ZizVec3 GetPickPoint() = 0;
    virtual void HelperChanged() = 0;
    virtual void UpdateAnchorsNextDraw() = 0;
    virtual void HandleAnchorForNode(CNode*, bool) = 0;
    virtual void RemoveAnchorForNode(CNode*) = 0;
    // False and the outputs untouched unless a view has a tool bar.
    virtual bool GetToolbarInfo(void*&, unsigned int&, EToolbarDock&) { return false; }
    virtual void UpdateToolbarButton(unsigned int, bool&, bool&) {}
    virtual void ToolbarButtonPress(unsigned int) {}
    virtual void UpdateToolBar() {}
    virtual void Zoom(EZoomTypes eType);
    virtual void SetTabletData(const STabletData& cData);
    virtual const STabletData& GetTabletData() const;
    virtual bool NeedsRedraw();
    virtual void ResetRedrawFlag();
    virtual void SetAllowOpenOnLoad(bool bAllow);
    virtual bool IsAllowedOpenOnLoad();
    virtual void EndManipulation() {}
    virtual int GetCategory() const { return 5; }

    // The process-wide record of the viewport being drawn (see ZizDisplaySystemDef).
    static void SetCurrentViewportInfo(int nX, int nY, int nWidth, int nHeight, unsigned int uiWindowWidth,
                                       unsigned int uiWindowHeight);
    static void GetCurrentViewportInfo(int& nX, int& nY, int& nWidth, int& nHeight);
    static void SetViewport(int nX, int nY, int nWidth, int nHeight);
    static void SetScissor(int nX, int nY, int nWidth, int nHeight);
    static void GetScreenCoordinate(int nX, int nY, int& nScreenX, int& nScreenY);

protected:
    ZizDisplaySystemDef* m_pDisplayDef;
};
