// The tree window's mouse input: its own overlay controls and tools first, the rest handed to its
// display system, which navigates, picks and drives the gizmos.
#include "view/CTreeWindow.h"

#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"

#include <QWidget>

#include <algorithm>

bool CTreeWindow::m_bContextMenuGuard = true;

namespace
{

ZizSysApp* App()
{
    return ZizSysApp::m_pZizSysApp;
}

bool Held(ZizMouseState::EMouseButtonType eButton)
{
    return App()->IsMouseButtonDown(eButton);
}

bool LeftOrMiddleHeld()
{
    return Held(ZizMouseState::LEFT_BUTTON) || Held(ZizMouseState::MIDDLE_BUTTON);
}

} // namespace

void CTreeWindow::MouseButtonPress(const ZizMouseState& cState)
{
    m_bUVClickTaken = false;
    C3dDisplaySystem& d = m_cDisplaySystem;
    // The view label's context menu has no pop-up here yet; the press ends on the label.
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
    if (PressOverlayControls(cState))
        return;
    m_sLodSlider.m_bDragging = false;
    std::fill(std::begin(m_sWindGauge.m_abDragging), std::end(m_sWindGauge.m_abDragging), false);
    d.MouseButtonPress(cState);
    if (cState.GetEventButton() == ZizMouseState::RIGHT_BUTTON && !App()->IsRightClickNavigating())
        PressRightInView();
    else
        SuspendSwap(true);
}

void CTreeWindow::PressRightInView()
{
    C3dDisplaySystem& d = m_cDisplaySystem;
    if (d.m_cNodeManipulator.RightClickMeansToolManipulate())
        return;
    if (static_cast<int>(d.m_ePickMode) != 0)
        d.CancelPickMode();
    else if (m_bContextMenuGuard)
    {
        // The pointer line places what the context menu's commands create; the menu itself has
        // no pop-up here yet.
        m_bContextMenuGuard = false;
        d.ComputeLineThroughPointer(m_cPointerLine);
        m_bContextMenuGuard = true;
    }
}

bool CTreeWindow::MouseMotion(const ZizMouseState& cState, ZizVec2 vecDelta, bool& bHandled)
{
    if (m_bBlockMouseMotion)
        return false;
    C3dDisplaySystem& d = m_cDisplaySystem;
    m_cModel.m_bNavigating = false;
    const std::array<bool, 7> abHoveredBefore = OverlayHoverFlags();
    m_bErrorRowHovered = false;
    SuspendSwap(false);
    m_cModel.m_bMouseOverOverlayText = StrictlyInside(m_cTextBlock, cState);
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
    else
    {
        if (!MoveOverOverlayControls(cState, vecDelta))
        {
            ClearOverlayHovers();
            bResult = MoveInView(cState, vecDelta, bHandled);
        }
        bResult = bResult || OverlayHoverFlags() != abHoveredBefore;
        SetOverlayCursor();
    }
    bHandled = false;
    return bResult;
}

bool CTreeWindow::MoveInView(const ZizMouseState& cState, const ZizVec2& vecDelta, bool& bHandled)
{
    C3dDisplaySystem& d = m_cDisplaySystem;
    CNodeManipulator& n = d.m_cNodeManipulator;
    const STabletData& sTablet = GetTabletData();
    // A pen moves the view less the harder it presses.
    const float fScale = sTablet.m_bActive ? 2.5f * (1.0f - sTablet.m_afValues[0]) : 1.0f;
    const bool bWasValid = n.GetHoveredHandle() != nullptr && !n.IsManipulating() && n.ValidHover();
    const bool bResult = d.MouseMotion(cState, vecDelta, bHandled, fScale);
    const bool bNavigatingButton =
        LeftOrMiddleHeld() || (Held(ZizMouseState::RIGHT_BUTTON) && App()->IsRightClickNavigating());
    if (bNavigatingButton && !n.IsManipulating())
        m_cModel.m_bNavigating = true;
    if (n.GetHoveredHandle() != nullptr && !n.IsManipulating())
    {
        if (n.ValidHover() != bWasValid)
            RestartHighlightFade(n.ValidHover());
    }
    else if (bWasValid)
        RestartHighlightFade(false);
    if (n.m_bRefreshPropertyPane)
    {
        n.m_bRefreshPropertyPane = false;
        App()->RedrawPropertyBars(true, false);
    }
    return bResult;
}

void CTreeWindow::SetOverlayCursor()
{
    const SWindGauge& g = m_sWindGauge;
    const bool bWind =
        std::any_of(std::begin(g.m_abHovered), std::end(g.m_abHovered), [](bool b) { return b; }) || g.AnyDragging();
    const bool bLod = m_sLodSlider.m_bHandleHovered || m_sLodSlider.m_bButtonHovered || m_sLodSlider.m_bDragging;
    if ((bWind || bLod) && m_pWidget != nullptr && !m_cDisplaySystem.m_bHandDrawing && !IsHandDrawKeyPressed())
        m_pWidget->setCursor(Qt::PointingHandCursor);
}

void CTreeWindow::MouseButtonRelease(const ZizMouseState& cState)
{
    if (m_bErrorRowHovered && IsInErrorSection(cState))
        PopupErrorDialog();
    App()->SetPropertyBarHighlight("");
    if (m_bBlockMouseMotion)
    {
        m_bBlockMouseMotion = false;
        return;
    }
    if (!LeftOrMiddleHeld())
        m_cModel.m_bNavigating = false;
    if (!EndOverlayDrag())
    {
        if (m_bUVClickTaken)
            m_bUVClickTaken = false;
        else
            m_cDisplaySystem.MouseButtonRelease(cState);
    }
    if (!Held(ZizMouseState::LEFT_BUTTON))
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
    // A double click on the wind section belongs to the gauge; the model has no gust trigger yet.
    if (m_cModel.IsWindEnabled() && IsInWindSection(cState))
        return;
    if (m_bErrorRowHovered)
        return;
    m_sLodSlider.m_bDragging = false;
    for (int i = WIND_STRENGTH; i <= WIND_GUST_FREQUENCY; ++i)
        m_sWindGauge.m_abDragging[i] = false;
    m_bUVClickTaken = false;
    if (GetTabletData().m_bActive)
        return;
    m_cDisplaySystem.MouseButtonDoublePress(cState);
}

void CTreeWindow::MouseWheelMotion(const ZizMouseState& cState, short sDelta)
{
    m_cDisplaySystem.MouseWheelMotion(cState, sDelta);
}
