#include "ziz/gl/ZizOpenGL.h"

#include "ziz/display/ZizDisplaySystemDef.h"

int ZizDisplaySystemDef::m_nCurrentViewportX = 0;
int ZizDisplaySystemDef::m_nCurrentViewportY = 0;
int ZizDisplaySystemDef::m_nCurrentViewportWidth = 0;
int ZizDisplaySystemDef::m_nCurrentViewportHeight = 0;
unsigned int ZizDisplaySystemDef::m_uiCurrentWindowWidth = 0;
unsigned int ZizDisplaySystemDef::m_uiCurrentWindowHeight = 0;

void ZizDisplaySystemDef::SetCurrentViewportInfo(int nX, int nY, int nWidth, int nHeight, unsigned int uiWindowWidth,
                                                 unsigned int uiWindowHeight)
{
    m_nCurrentViewportX = nX;
    m_nCurrentViewportY = nY;
    m_nCurrentViewportWidth = nWidth;
    m_nCurrentViewportHeight = nHeight;
    m_uiCurrentWindowWidth = uiWindowWidth;
    m_uiCurrentWindowHeight = uiWindowHeight;
}

void ZizDisplaySystemDef::GetCurrentViewportInfo(int& nX, int& nY, int& nWidth, int& nHeight)
{
    nX = m_nCurrentViewportX;
    nY = m_nCurrentViewportY;
    nWidth = m_nCurrentViewportWidth;
    nHeight = m_nCurrentViewportHeight;
}

bool ZizDisplaySystemDef::HasWindow()
{
    return m_uiCurrentWindowWidth != 0 && m_uiCurrentWindowHeight != 0;
}

void ZizDisplaySystemDef::SetViewport(int nX, int nY, int nWidth, int nHeight)
{
    if (!HasWindow())
        return;
    glViewport(nX + m_nCurrentViewportX, nY + m_nCurrentViewportY, nWidth, nHeight);
    glScissor(nX + m_nCurrentViewportX, nY + m_nCurrentViewportY, nWidth, nHeight);
}

void ZizDisplaySystemDef::SetScissor(int nX, int nY, int nWidth, int nHeight)
{
    if (!HasWindow())
        return;
    glScissor(nX + m_nCurrentViewportX, nY + m_nCurrentViewportY, nWidth, nHeight);
}

void ZizDisplaySystemDef::GetScreenCoordinate(int nX, int nY, int& nScreenX, int& nScreenY)
{
    nScreenX = nX + m_nCurrentViewportX;
    nScreenY = nY + m_nCurrentViewportY;
}
