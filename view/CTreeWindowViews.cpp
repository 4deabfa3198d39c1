// The tree window's drawing, resizing and mouse input, handed on to its display system.
#include "view/CTreeWindow.h"

#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <algorithm>

bool CTreeWindow::m_bContextMenuGuard = true;

namespace
{

ZizSysApp* App()
{
    return ZizSysApp::m_pZizSysApp;
}

bool LeftOrMiddleHeld()
{
    return App()->IsMouseButtonDown(ZizMouseState::LEFT_BUTTON) ||
           App()->IsMouseButtonDown(ZizMouseState::MIDDLE_BUTTON);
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

float CTreeWindow::GustStrengthFromDrag(float fPointerY, float fGrabOffset, float fGaugeBottom, float fGaugeTop,
                                        float fStrengthY)
{
    const float H = fGaugeTop - fGaugeBottom;
    const float fValue = std::clamp((fPointerY - fGrabOffset - fGaugeBottom) / H, 0.0f, 1.0f);
    return std::max(0.026f, fValue - (fStrengthY - fGaugeBottom) / H);
}

void CTreeWindow::MouseButtonPress(const ZizMouseState& cState)
{
    m_bUVClickTaken = false;
    C3dDisplaySystem& d = m_cDisplaySystem;
    if (cState.GetEventButton() == ZizMouseState::LEFT_BUTTON && d.ClickedOnViewportLabel(&cState))
        return;
    if (m_bTargeting)
    {
        if (d.m_bPickPointValid)
            d.GetProjection(d.m_nDrawingViewport)->HandleNewNavPoint(d.m_vecPickPoint);
        d.m_bClickPending = false;
        m_bTargeting = false;
        return;
    }
    d.MouseButtonPress(cState);
    if (cState.GetEventButton() == ZizMouseState::RIGHT_BUTTON && !App()->IsRightClickNavigating())
    {
        if (d.m_cNodeManipulator.RightClickMeansToolManipulate())
            return;
        if (static_cast<int>(d.m_ePickMode) != 0)
            d.CancelPickMode();
        else if (m_bContextMenuGuard)
        {
            m_bContextMenuGuard = false;
            d.ComputeLineThroughPointer(m_cPointerLine);
            m_bContextMenuGuard = true;
        }
    }
    else
        SuspendSwap(true);
}

bool CTreeWindow::MouseMotion(const ZizMouseState& cState, ZizVec2 vecDelta, bool& bHandled)
{
    if (m_bBlockMouseMotion)
        return false;
    C3dDisplaySystem& d = m_cDisplaySystem;
    m_cModel.m_bNavigating = false;
    SuspendSwap(false);
    bool bResult = false;
    if (IsHandDrawKeyPressed() && !d.m_bHandDrawing)
    {
        d.m_nPickState = 4;
        bResult = d.MouseMotion(cState, vecDelta, bHandled, 1.0f);
    }
    else if (m_bTargeting)
    {
        d.m_nPickState = 6;
        d.MouseMotion(cState, vecDelta, bHandled, 1.0f);
        bResult = true;
    }
    else if (!m_bUVClickTaken)
    {
        const bool bLeft = App()->IsMouseButtonDown(ZizMouseState::LEFT_BUTTON);
        const bool bMiddle = App()->IsMouseButtonDown(ZizMouseState::MIDDLE_BUTTON);
        const bool bRight = App()->IsMouseButtonDown(ZizMouseState::RIGHT_BUTTON);
        bResult = d.MouseMotion(cState, vecDelta, bHandled, 1.0f);
        if ((bLeft || bMiddle || (bRight && App()->IsRightClickNavigating())) && !d.m_cNodeManipulator.IsPainting())
            m_cModel.m_bNavigating = true;
    }
    bHandled = false;
    return bResult;
}

void CTreeWindow::MouseButtonRelease(const ZizMouseState& cState)
{
    App()->SetPropertyBarHighlight("");
    if (m_bBlockMouseMotion)
    {
        m_bBlockMouseMotion = false;
        return;
    }
    if (!LeftOrMiddleHeld())
        m_cModel.m_bNavigating = false;
    if (m_bUVClickTaken)
        m_bUVClickTaken = false;
    else
        m_cDisplaySystem.MouseButtonRelease(cState);
    if (!App()->IsMouseButtonDown(ZizMouseState::LEFT_BUTTON))
    {
        m_cDisplaySystem.m_bHandDrawing = false;
        m_cDisplaySystem.m_pDrawnNode = nullptr;
        m_cModel.StopHandDrawing();
    }
    m_cModel.SetHoverObject(nullptr);
    App()->RedrawActiveDisplaySystem();
}

void CTreeWindow::MouseButtonDoublePress(const ZizMouseState& cState)
{
    m_bUVClickTaken = false;
    if (GetTabletData().m_bActive)
        return;
    m_cDisplaySystem.MouseButtonDoublePress(cState);
}

void CTreeWindow::MouseWheelMotion(const ZizMouseState& cState, short sDelta)
{
    m_cDisplaySystem.MouseWheelMotion(cState, sDelta);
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
