#include "view/CDisplaySystemWidget.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/gl/ZizOpenGLContext.h"
#include "ziz/math/ZizVec2.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

CDisplaySystemWidget::CDisplaySystemWidget(ZizDisplaySystem* pSystem, QWidget* pParent)
    : QOpenGLWidget(pParent), m_pSystem(pSystem)
{
    setFormat(ZizCompatibilitySurfaceFormat());
    setMouseTracking(true);
}

ZizVec2 CDisplaySystemWidget::ToDevicePixels(const QPointF& cPosition, int nDeviceHeight)
{
    // std::lround rounds halves away from zero.
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    const int x = pApp->ScaleForDisplayScaling(static_cast<int>(std::lround(cPosition.x())));
    const int y = pApp->ScaleForDisplayScaling(static_cast<int>(std::lround(cPosition.y())));
    return ZizVec2(static_cast<float>(x), static_cast<float>(nDeviceHeight - y));
}

namespace
{

ZizMouseState::EMouseButtonType ButtonCode(Qt::MouseButton eButton)
{
    switch (eButton)
    {
    case Qt::LeftButton:
        return ZizMouseState::LEFT_BUTTON;
    case Qt::MiddleButton:
        return ZizMouseState::MIDDLE_BUTTON;
    case Qt::RightButton:
        return ZizMouseState::RIGHT_BUTTON;
    default:
        return ZizMouseState::NO_BUTTON;
    }
}

} // namespace

ZizMouseState CDisplaySystemWidget::MouseState(const QPointF& cPosition, Qt::MouseButton eButton) const
{
    ZizMouseState cState;
    ZizVec2 vecPosition = ToDevicePixels(cPosition, m_nDeviceHeight);
    cState.SetCoords(vecPosition);
    cState.SetEventButton(ButtonCode(eButton));
    return cState;
}

void CDisplaySystemWidget::initializeGL()
{
    ZizLoadGLExtensions();
    m_pSystem->WindowCreated();
}

void CDisplaySystemWidget::resizeGL(int nWidth, int nHeight)
{
    const qreal dRatio = devicePixelRatioF();
    m_nDeviceHeight = static_cast<int>(std::lround(nHeight * dRatio));
    m_pSystem->WindowResized(static_cast<unsigned int>(std::lround(nWidth * dRatio)),
                             static_cast<unsigned int>(m_nDeviceHeight));
}

void CDisplaySystemWidget::paintGL()
{
    // Viewports and scissor boxes of the views are placed inside this widget's picture.
    const qreal dRatio = devicePixelRatioF();
    const int nWidth = static_cast<int>(std::lround(width() * dRatio));
    ZizDisplaySystem::SetCurrentViewportInfo(0, 0, nWidth, m_nDeviceHeight, static_cast<unsigned int>(nWidth),
                                             static_cast<unsigned int>(m_nDeviceHeight));
    m_pSystem->Draw();
}

void CDisplaySystemWidget::mousePressEvent(QMouseEvent* pEvent)
{
    const ZizMouseState cState = MouseState(pEvent->position(), pEvent->button());
    m_vecLastPosition = cState.GetCoords();
    m_bHasLastPosition = true;
    m_pSystem->MouseButtonPress(cState);
    update();
}

void CDisplaySystemWidget::mouseReleaseEvent(QMouseEvent* pEvent)
{
    m_pSystem->MouseButtonRelease(MouseState(pEvent->position(), pEvent->button()));
    update();
}

void CDisplaySystemWidget::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    m_pSystem->MouseButtonDoublePress(MouseState(pEvent->position(), pEvent->button()));
    update();
}

void CDisplaySystemWidget::mouseMoveEvent(QMouseEvent* pEvent)
{
    const ZizMouseState cState = MouseState(pEvent->position(), Qt::NoButton);
    const ZizVec2 vecPosition = cState.GetCoords();
    const ZizVec2 vecDelta = m_bHasLastPosition ? vecPosition - m_vecLastPosition : ZizVec2(0.0f, 0.0f);
    m_vecLastPosition = vecPosition;
    m_bHasLastPosition = true;
    bool bHandled = false;
    if (m_pSystem->MouseMotion(cState, vecDelta, bHandled))
        update();
}

void CDisplaySystemWidget::wheelEvent(QWheelEvent* pEvent)
{
    m_pSystem->MouseWheelMotion(MouseState(pEvent->position(), Qt::NoButton),
                                static_cast<short>(pEvent->angleDelta().y()));
    update();
}
