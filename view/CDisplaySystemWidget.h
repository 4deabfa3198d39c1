#pragma once

#include "ziz/core/ZizMouseState.h"
#include "ziz/math/ZizVec2.h"

#include <QOpenGLWidget>
#include <QPoint>

class ZizDisplaySystem;

// The OpenGL widget that shows one display system (a tree window): it hands the system its
// context set-up, size, repaints and mouse events, the positions in device pixels with the
// origin at the bottom left.
class CDisplaySystemWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    explicit CDisplaySystemWidget(ZizDisplaySystem* pSystem, QWidget* pParent = nullptr);

    // A logical widget position as the display system sees it: each coordinate rounded (halves
    // away from zero), scaled to device pixels, y flipped by the height in device pixels.
    static ZizVec2 ToDevicePixels(const QPointF& cPosition, int nDeviceHeight);
    ZizMouseState MouseState(const QPointF& cPosition, Qt::MouseButton eButton) const;

protected:
    void initializeGL() override;
    void resizeGL(int nWidth, int nHeight) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;

private:
    ZizDisplaySystem* m_pSystem;
    ZizVec2 m_vecLastPosition;
    bool m_bHasLastPosition = false;
    int m_nDeviceHeight = 0;
};
