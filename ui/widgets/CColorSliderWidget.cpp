#include "ui/widgets/CColorSliderWidget.h"

#include "ui/widgets/GradientStops.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

CColorSliderWidget::CColorSliderWidget(QWidget* parent, QColor first, QColor second)
    : QFrame(parent), m_vColors{first, second}
{
}

void CColorSliderWidget::setValue(int value)
{
    if (value == m_nValue)
        return;
    m_nValue = value;
    update();
}

void CColorSliderWidget::setMinMaxValues(int min, int max)
{
    m_nMin = min;
    m_nMax = max;
    update();
}

void CColorSliderWidget::setColors(QList<QColor> colours)
{
    m_vColors = std::move(colours);
    repaint();
}

void CColorSliderWidget::drawGradient(QPainter& painter)
{
    const int w = width();
    const int h = height();
    QLinearGradient gradient(0, -h / 2.0, w, -h / 2.0);
    SetEvenStops(gradient, m_vColors);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRect(0, 0, w, h), gradient);
}

void CColorSliderWidget::drawMarker(QPainter& painter)
{
    const int w = width();
    const int h = height();
    // A range of one value puts the marker at the left end.
    const float fRange = static_cast<float>(m_nMax - m_nMin);
    const float x = fRange == 0.0f ? 0.0f : static_cast<float>(w) * static_cast<float>(m_nValue - m_nMin) / fRange;
    auto drawLine = [&](float fX, const QColor& colour)
    {
        painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawLine(QPointF(fX, 0), QPointF(fX, h));
    };
    drawLine(x, Qt::white);
    drawLine(x - 1.0f, Qt::darkGray);
    drawLine(x + 1.0f, Qt::darkGray);
}

void CColorSliderWidget::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        if (!isEnabled())
            painter.fillRect(rect(), Qt::gray);
        else
        {
            drawGradient(painter);
            drawMarker(painter);
        }
    }
    QFrame::paintEvent(event);
}

void CColorSliderWidget::SetValueUnderPointer(QMouseEvent* event)
{
    const int w = width();
    float t = w > 0 ? static_cast<float>(std::lround(event->position().x())) / static_cast<float>(w) : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    m_nValue = static_cast<int>(static_cast<float>(m_nMin) + static_cast<float>(m_nMax - m_nMin) * t);
    update();
    emit valueChanged(m_nValue);
}

void CColorSliderWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SetValueUnderPointer(event);
}

void CColorSliderWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::LeftButton)
        SetValueUnderPointer(event);
}

void CColorSliderWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setCursor(Qt::ArrowCursor);
    SetValueUnderPointer(event);
}
