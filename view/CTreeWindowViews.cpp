// The tree window's drawing and resizing, handed on to its display system, and its file section.
#include "view/CTreeWindow.h"

#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <algorithm>

namespace
{

ZizSysApp* App()
{
    return ZizSysApp::m_pZizSysApp;
}

} // namespace

void CTreeWindow::WindowCreated()
{
    m_cDisplaySystem.InitOpenGL();
}

void CTreeWindow::WindowDestroyed()
{
    m_cDisplaySystem.WindowDestroyed();
}

void CTreeWindow::WindowResized(unsigned int uiWidth, unsigned int uiHeight)
{
    ZizDisplaySystem::WindowResized(uiWidth, uiHeight);
    m_uiWindowWidth = uiWidth;
    m_uiWindowHeight = uiHeight;
    m_cDisplaySystem.WindowResized(uiWidth, uiHeight);
}

void CTreeWindow::Draw()
{
    m_cModel.PrepareToDraw(m_cDisplaySystem.GetCurrentCameraDescription());
    m_cDisplaySystem.Draw();
    m_cDisplaySystem.m_bLightPicked = false;
}

void CTreeWindow::Zoom(EZoomTypes eType)
{
    if (eType == ZOOM_ALL)
        m_cDisplaySystem.ZoomAll(false);
    else
    {
        m_cDisplaySystem.ZoomSelected(false);
        App()->RedrawActiveDisplaySystem();
    }
}

bool CTreeWindow::Save(ZizXMLInterface* pXml)
{
    m_cModel.Save(pXml);
    m_cDisplaySystem.Save(pXml);
    return true;
}

bool CTreeWindow::Load(ZizXMLInterface* pXml)
{
    m_cModel.Load(pXml);
    m_cDisplaySystem.Load(pXml);
    return true;
}
