#include "ui/widgets/CMenuButton.h"

#include "ziz/core/ZizSysApp.h"

#include <QPainter>

CMenuButton::CMenuButton(QWidget* parent) : QPushButton(parent) {}

void CMenuButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    const float fScaling = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetDisplayScaling(false) : 1.0f;
    const QPointF ptCorner(width() - fScaling, height() - fScaling);
    const qreal fLength = height() / 6.0;
    QPainter painter(this);
    painter.setPen(QColor(isEnabled() ? "#7b7b7b" : "#6b6b6b"));
    painter.drawLine(ptCorner, ptCorner - QPointF(fLength, 0.0));
    painter.drawLine(ptCorner, ptCorner - QPointF(0.0, fLength));
}
