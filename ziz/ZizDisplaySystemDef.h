#pragma once

// The implementation object of a display system, and the process-wide record of the viewport
// being drawn: views set it before they draw or pick, so that viewport-relative pixels can be
// turned into window pixels for viewport, scissor and picking calls.
class ZizDisplaySystemDef
{
public:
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
