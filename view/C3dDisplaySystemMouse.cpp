// Mouse routing: which viewport an event belongs to and who takes it.
#include "view/C3dDisplaySystem.h"

#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "view/CTreeWindow.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizGrid.h"

#include <QWidget>

#include <cmath>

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

} // namespace

int C3dDisplaySystem::DetermineProjection(const ZizMouseState& cState) const
{
    const int x = cState.GetX(), y = cState.GetY();
    const int sx = static_cast<int>(m_uiWidth * m_fSplitX), sy = static_cast<int>(m_uiHeight * m_fSplitY);
    switch (m_eLayout)
    {
    case LO_ONE:
        return m_nSingleViewport;
    case LO_FOUR:
        return x < sx ? (y < sy ? 1 : 0) : (y < sy ? 3 : 2);
    case LO_TWO_HORIZONTAL:
        return y < sy ? 3 : 2;
    case LO_TWO_VERTICAL:
        return x >= sx ? 2 : 0;
    }
    PrintWindowError("Default reached in DetermineProjection( )\n");
    return 2;
}

void C3dDisplaySystem::ConvertMouseToProjectionCoordinates(const ZizMouseState& cState, int& nX, int& nY) const
{
    nX = cState.GetX();
    nY = cState.GetY();
    const int s = m_nSplitterHalfWidth;
    const int ox = static_cast<int>(m_uiWidth * m_fSplitX) + s + 1;
    const int oy = static_cast<int>(m_uiHeight * m_fSplitY) + s + 1;
    const int v = m_nCurrentViewport;
    switch (m_eLayout)
    {
    case LO_ONE:
        return;
    case LO_FOUR:
        if (v < 0 || v > 3)
            break;
        if (v == 0 || v == 2)
            nY -= oy;
        if (v == 2 || v == 3)
            nX -= ox;
        return;
    case LO_TWO_HORIZONTAL:
        if (v == 2)
            nY -= oy;
        else if (v != 3)
            PrintWindowError("Default reached in ConvertMouseToProjectionCoordinates( ) (LO_TWO_HORIZONTAL)\n");
        return;
    case LO_TWO_VERTICAL:
        if (v == 2)
            nX -= ox;
        else if (v != 0)
            PrintWindowError("Default reached in ConvertMouseToProjectionCoordinates( ) (LO_TWO_VERTICAL)\n");
        return;
    }
    PrintWindowError(m_eLayout == LO_FOUR ? "Default reached in ConvertMouseToProjectionCoordinates( ) (LO_FOUR)\n"
                                          : "Default reached in ConvertMouseToProjectionCoordinates( )\n");
}

void C3dDisplaySystem::MouseButtonPress(const ZizMouseState& cState)
{
    m_cMouseState = cState;
    m_bNavigating = false;
    m_cManipulator.ResetDrag();
    if (!CheckForSplitterHit(cState, false))
    {
        m_nCurrentViewport = DetermineProjection(cState);
        int x = 0, y = 0;
        ConvertMouseToProjectionCoordinates(cState, x, y);
        ZizCameraDescription* pCamera = GetCurrentCameraDescription();
        CProjection* pProjection = GetCurrentProjection();
        const int nTool = m_cNodeManipulator.GetFreeHandMode();
        const bool bAction = App()->IsActionKeyDown();
        const bool bHandDraw = m_pWindow != nullptr && m_pWindow->IsHandDrawKeyPressed();
        switch (cState.GetEventButton())
        {
        case ZizMouseState::LEFT_BUTTON:
            if (nTool == 1 && bAction)
            {
                m_cNodeManipulator.BeginPaint();
                m_cNodeManipulator.Manipulate(pCamera, x, y, ZizVec2(0.0f, 0.0f));
            }
            else if (nTool == 5 && bAction)
                m_cNodeManipulator.BeginTrim(x, y);
            else if (nTool == 2 && bAction)
                m_cNodeManipulator.BeginVertexBrush(pCamera, x, y);
            else if (!m_cNodeManipulator.Init(pCamera, x, y) &&
                     !m_cManipulator.InitManipulating(pCamera, cState, x, y))
            {
                const bool bMiddle = Held(ZizMouseState::MIDDLE_BUTTON);
                if (!bMiddle)
                    m_nPickState = bHandDraw ? 3 : 2;
                pProjection->LeftMouseDown(x, y, cState, true, bHandDraw);
                m_bClickPending = !(bMiddle && !App()->IsAltDown());
            }
            break;
        case ZizMouseState::MIDDLE_BUTTON:
            m_bClickPending = false;
            pProjection->MiddleMouseDown(x, y, cState, true);
            break;
        case ZizMouseState::RIGHT_BUTTON:
            if (nTool == 2 && bAction)
                m_cNodeManipulator.BeginVertexBrush(pCamera, x, y);
            else if (m_pTreeModel != nullptr && m_pTreeModel->GetHelperNode() != nullptr && nTool != 6 && bAction)
            {
                m_cNodeManipulator.BeginPaint();
                m_cNodeManipulator.Manipulate(pCamera, x, y, ZizVec2(0.0f, 0.0f));
            }
            break;
        default:
            break;
        }
    }
    App()->RedrawActiveDisplaySystem();
    UpdateSnapSettings();
    UpdateManipulatorStatus();
}

bool C3dDisplaySystem::MouseMotion(const ZizMouseState& cState, ZizVec2 vecDelta, bool& bRedraw, float fMotionScale)
{
    m_bClickPending = false;
    const bool bLeft = Held(ZizMouseState::LEFT_BUTTON), bMiddle = Held(ZizMouseState::MIDDLE_BUTTON);
    const bool bRight = Held(ZizMouseState::RIGHT_BUTTON);
    const bool bHandDraw = m_pWindow != nullptr && m_pWindow->IsHandDrawKeyPressed();
    if (!bLeft && !bHandDraw)
        m_bHandDrawing = false;
    if (std::fabs(vecDelta.x) > 300.0f)
    {
        bRedraw = true;
        return false;
    }
    m_cMouseState = cState;
    m_bNavigating = bLeft || bMiddle || (bRight && App()->IsRightClickNavigating());
    int x = 0, y = 0;
    ConvertMouseToProjectionCoordinates(cState, x, y);
    const int v = DetermineProjection(cState);
    bool bResult = false;
    CProjection* pProjection = GetCurrentProjection();
    ZizCameraDescription* pCamera = GetCurrentCameraDescription();
    const int dx = static_cast<int>(vecDelta.x), dy = static_cast<int>(vecDelta.y);
    if (m_nPickState >= 4 && m_nPickState <= 7)
    {
        pProjection->UpdateMousePosition(x, y);
        pProjection->MouseMotion(x, y, dx, dy, cState, true, bRedraw);
        bResult = true;
    }
    else if (bLeft && m_eSplitterDrag <= 2)
    {
        if (!pProjection->m_bLocked)
            AdjustSplitter(vecDelta);
    }
    else if (bLeft || bMiddle || bRight)
    {
        const bool bToolDrag = bLeft || bMiddle || (bRight && App()->IsRightClickNavigating()) ||
                               (bRight && m_cNodeManipulator.RightClickMeansToolManipulate());
        if (bToolDrag && m_cNodeManipulator.Manipulate(pCamera, x, y, vecDelta))
            App()->BreakQuantumCompute();
        else if (bToolDrag)
        {
            const bool bHide = m_cNodeManipulator.HideStandardGizmos();
            if (m_cManipulator.IsManipulating())
            {
                if (!bHide)
                    m_cManipulator.AdvanceManipulators(pCamera, cState, ZizVec3(vecDelta.x, vecDelta.y, 0.0f),
                                                       m_sSnapSettings);
                App()->RedrawActiveDisplaySystem();
            }
            else
            {
                if (!bHide)
                    m_cManipulator.PrepareHandles(pCamera);
                if (HandleFrozenCamera())
                {
                    pProjection = GetCurrentProjection();
                    if (!bHandDraw && !pProjection->m_bLocked)
                    {
                        pProjection->m_fMotionScale = fMotionScale;
                        pProjection->MouseMotion(x, y, dx, dy, cState, true, bRedraw);
                    }
                }
            }
        }
    }
    else
    {
        const bool bHover = m_cNodeManipulator.Hover(cState.GetX(), cState.GetY(), pCamera);
        if (m_pWindow != nullptr && m_pWindow->GetWidget() != nullptr)
            m_pWindow->GetWidget()->setCursor(Qt::ArrowCursor);
        if (v != m_nLastMotionViewport || m_bViewChanged)
            m_cManipulator.PrepareHandles(m_apCameraDescriptions[v]);
        if (v != m_nCurrentViewport)
        {
            m_nCurrentViewport = v;
            bResult = true;
            UpdateManipulatorStatus();
        }
        if (m_cManipulator.m_uiCommands != 0 && !bHover && !m_cNodeManipulator.HideStandardGizmos())
        {
            const int nHover = m_cManipulator.CheckHandles(cState.GetX(), cState.GetY(), false);
            if (nHover != m_cManipulator.m_eHoverMode)
                bResult = true;
        }
    }
    if (m_eSplitterDrag > 2 && !bLeft && !bMiddle)
        CheckForSplitterHit(cState, true);
    m_nLastMotionViewport = v;
    m_bViewChanged = false;
    return (bLeft || bMiddle) ? true : (bRight || bResult);
}

void C3dDisplaySystem::MouseButtonRelease(const ZizMouseState& cState)
{
    if (m_pDrawnNode != nullptr)
    {
        m_pDrawnNode->UpdateControlPoints();
        m_pDrawnNode = nullptr;
    }
    m_cMouseState = cState;
    m_bNavigating = false;
    m_eSplitterDrag = 4;
    m_bSplitterMoved = false;
    ZizCameraDescription* pCamera = GetCurrentCameraDescription();
    m_cNodeManipulator.EndPaint();
    m_cNodeManipulator.EndTrim(pCamera);
    m_cNodeManipulator.EndBrushSelection();
    App()->RedrawPropertyBars(true, false);
    int x = 0, y = 0;
    ConvertMouseToProjectionCoordinates(cState, x, y);
    const bool bWasManipulating = m_cNodeManipulator.ReleaseHandle();
    if (bWasManipulating)
    {
        UpdateManipulatorStatus();
        App()->RedrawActiveDisplaySystem();
    }
    else if (m_cManipulator.IsManipulating())
    {
        m_bViewChanged = true;
        m_cManipulator.ResetDrag();
        UpdateManipulatorStatus();
    }
    else if (cState.GetEventButton() == ZizMouseState::LEFT_BUTTON)
    {
        const int nTool = m_cNodeManipulator.GetFreeHandMode();
        if (Held(ZizMouseState::MIDDLE_BUTTON) ||
            (m_cNodeManipulator.GetEditingMode() == CNodeManipulator::EDITING_FREEHAND &&
             (nTool == 1 || nTool == 3 || nTool == 4) && App()->IsActionKeyDown()))
            m_bClickPending = false;
        GetCurrentProjection()->LeftMouseUp(x, y, cState, true);
        if (m_bClickPending)
            m_nPickState = m_bIgnoreNextClick ? 0 : 1;
        m_bHandDrawing = false;
        ZizBox3 cBox;
        bool bCrossing = false;
        if (GetCurrentProjection()->QueryRectangularSelection(cBox, bCrossing))
        {
            GetCurrentProjection()->m_bSelectionBoxReady = false;
            RectangularSelection(cBox);
            UpdateManipulatorStatus();
        }
    }
    else if (cState.GetEventButton() == ZizMouseState::MIDDLE_BUTTON)
    {
        m_bClickPending = false;
        GetCurrentProjection()->MiddleMouseUp(x, y, cState, true);
    }
    App()->RedrawActiveDisplaySystem();
    if (m_cNodeManipulator.Hover(m_cMouseState.GetX(), m_cMouseState.GetY(), pCamera))
        App()->RedrawActiveDisplaySystem();
    m_bIgnoreNextClick = false;
}

void C3dDisplaySystem::MouseWheelMotion(const ZizMouseState& cState, short sDelta)
{
    m_cMouseState = cState;
    const bool bVertexEditing =
        m_cNodeManipulator.GetEditingMode() == CNodeManipulator::EDITING_FREEHAND && m_cNodeManipulator.GetFreeHandMode() == 2;
    if (bVertexEditing && App()->IsActionKeyDown())
    {
        if (App()->IsShiftDown())
            m_cNodeManipulator.AdjustVertexFalloff(sDelta, m_cManipulator.m_eMode != 0);
        else
            m_cNodeManipulator.AdjustVertexBrushStrength(sDelta / 2000.0f);
        App()->RedrawPropertyBars(true, false);
        return;
    }
    if (m_cNodeManipulator.GetEditingMode() == CNodeManipulator::EDITING_FREEHAND &&
        m_cNodeManipulator.GetFreeHandMode() == 0 && App()->IsCtrlDown())
    {
        m_cNodeManipulator.AdjustBrushRadius(sDelta * 0.02f * 0.01f);
        App()->RedrawActiveDisplaySystem();
        return;
    }
    if (m_pWindow != nullptr && m_pWindow->IsHandDrawKeyPressed())
        return;
    if (!HandleFrozenCamera() || GetCurrentProjection()->m_bLocked)
        return;
    int x = 0, y = 0;
    ConvertMouseToProjectionCoordinates(cState, x, y);
    GetCurrentProjection()->MouseWheelMotion(x, y, sDelta, cState, true);
    m_bViewChanged = true;
    App()->RedrawActiveDisplaySystem();
}

void C3dDisplaySystem::MouseButtonDoublePress(const ZizMouseState& cState)
{
    m_cMouseState = cState;
    m_bNavigating = false;
    const bool bLocked = GetCurrentProjection()->m_bLocked;
    if (cState.GetEventButton() == ZizMouseState::LEFT_BUTTON && !bLocked)
    {
        if (m_bPickPointValid)
        {
            if (App()->IsAltDown())
            {
                if (m_pTreeModel != nullptr && m_pTreeModel->GetHelperNode() != nullptr)
                {
                    std::vector<CNode*> vNodes{m_pTreeModel->GetHelperNode()};
                    m_pTreeModel->FocusOnNodes(vNodes, static_cast<CTreeModel::EFocusStyle>(0));
                }
            }
            else
                HandleNewNavPoint();
        }
        else
            ZoomAll(false);
        App()->RedrawActiveDisplaySystem();
    }
    else if (cState.GetEventButton() == ZizMouseState::MIDDLE_BUTTON && !bLocked)
    {
        const int v = DetermineProjection(cState);
        m_nCurrentViewport = v;
        if (m_eLayout != LO_ONE)
        {
            m_ePreviousLayout = m_eLayout;
            m_eLayout = LO_ONE;
            m_nSingleViewport = v;
        }
        else
        {
            m_eLayout = m_ePreviousLayout;
            const ELayout eRestored = m_ePreviousLayout;
            m_ePreviousLayout = LO_ONE;
            if (eRestored != LO_ONE)
                m_nCurrentViewport = 2;
            else
            {
                m_ePreviousLayout = LO_FOUR;
                m_nSingleViewport = v;
            }
        }
        m_bViewChanged = true;
        App()->RedrawActiveDisplaySystem();
    }
}

void C3dDisplaySystem::HandleNewNavPoint()
{
    m_apProjections[m_nDrawingViewport]->HandleNewNavPoint(m_vecPickPoint);
}
