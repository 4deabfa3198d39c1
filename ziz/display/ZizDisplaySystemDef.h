#pragma once

// The implementation object of a display system, and the process-wide record of the viewport
// being drawn: views set it before they draw or pick, so that viewport-relative pixels can be
// turned into window pixels for viewport, scissor and picking calls.
#include "ziz/display/ZizDisplaySystem.h"

class ZizDisplaySystemDef
{
public:
    // Names its owner "Display System Template".
    explicit ZizDisplaySystemDef(ZizDisplaySystem* pOwner);
    virtual ~ZizDisplaySystemDef() = default;

    virtual bool AllowFocusManipulation() { return true; }
    virtual bool AllowMultisampling() { return false; }
    virtual bool IsManagingScreenClears() { return false; }
    virtual void Zoom(ZizDisplaySystem::EZoomTypes) {}

    ZizDisplaySystem* m_pOwner;
    bool m_bRedraw = true;
    unsigned int m_uiWindowWidth = 0;
    unsigned int m_uiWindowHeight = 0;
    bool m_bOpenOnLoad = true;
    ZizDisplaySystem::STabletData m_cTabletData;

    static int m_nCurrentViewportX;
    static int m_nCurrentViewportY;
    static int m_nCurrentViewportWidth;
    static int m_nCurrentViewportHeight;
    // 0 means no window: viewport and scissor calls are skipped.
    static unsigned int m_uiCurrentWindowWidth;
    static unsigned int m_uiCurrentWindowHeight;

    static void SetCurrentViewportInfo(int nX, int nY, int nWidth, int nHeight, unsigned int uiWindowWidth,
                                       unsigned int uiWindowHeight);
    static void GetCurrentViewportInfo(int& nX, int& nY, int& nWidth, int& nHeight);
    // Viewport and scissor box at (x, y) inside the current viewport; nothing without a window.
    static void SetViewport(int nX, int nY, int nWidth, int nHeight);
    static void SetScissor(int nX, int nY, int nWidth, int nHeight);
    static void GetScreenCoordinate(int nX, int nY, int& nScreenX, int& nScreenY);
    static bool HasWindow();
};
