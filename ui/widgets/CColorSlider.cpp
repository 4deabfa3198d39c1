#include "ui/widgets/CColorSlider.h"

#include "ui/widgets/GradientStops.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{
// Grey squares climbing the track from the bottom, alternately at the left edge and one side in.
void PaintCheckerboard(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect, Qt::white);
    const int nSide = rect.width() / 2;
    // A track under three pixels wide has no room for squares.
    if (nSide <= 0)
        return;
    const int nRows = rect.height() / nSide;
    for (int k = 0; k <= nRows; ++k)
    {
        const int x = rect.left() + (k % 2 == 0 ? 0 : nSide);
        const QPoint topLeft(x, rect.bottom() - (k + 1) * nSide);
        painter.fillRect(QRect(topLeft, QPoint(x + nSide, rect.bottom() - k * nSide)), Qt::gray);
    }
}

void DrawMarkerLine(QPainter& painter, QPoint from, QPoint to)
{
    painter.setPen(QPen(Qt::darkGray, 3));
    painter.drawLine(from, to);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(from, to);
}
} // namespace

void CColorSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect rect(QPoint(0, 0), QPoint(width() - 2, height() - 2));
    if (!m_vColors.empty() && m_vColors.front().alpha() < 255)
        PaintCheckerboard(painter, rect);

    const bool bHorizontal = orientation() == Qt::Horizontal;
    QLinearGradient gradient = bHorizontal ? QLinearGradient(rect.left(), rect.bottom(), rect.right(), rect.bottom())
                                           : QLinearGradient(rect.left(), rect.bottom(), rect.left(), rect.top());
    SetEvenStops(gradient, m_vColors);
    painter.setPen(Qt::darkGray);
    painter.setBrush(gradient);
    painter.drawRect(rect);

    const QRect inner = rect.adjusted(1, 1, 0, 0);
    const int nSpan = bHorizontal ? rect.right() - rect.left() : rect.bottom() - rect.top();
    // A range of one value puts the marker at the minimum end.
    const int nRange = maximum() - minimum();
    const int nOffset =
        nRange == 0 ? 0 : static_cast<int>(static_cast<long long>(nSpan) * (value() - minimum()) / nRange);
    if (bHorizontal)
    {
        const int x = nOffset <= 0 ? 1 : nOffset;
        DrawMarkerLine(painter, QPoint(x, rect.bottom()), QPoint(x, inner.top()));
    }
    else
    {
        int y = rect.bottom() - rect.top() - nOffset;
        y = y <= 0 ? 1 : y;
        DrawMarkerLine(painter, QPoint(inner.left(), y), QPoint(rect.right(), y));
    }
}

void CColorSlider::SetValueUnderPointer(QMouseEvent* event)
{
    const long long nRange = maximum() - minimum();
    long long nOffset = 0;
    if (orientation() == Qt::Horizontal)
        nOffset = width() > 0 ? nRange * std::lround(event->position().x()) / width() : 0;
    else
        nOffset = height() > 0 ? nRange * (height() - std::lround(event->position().y())) / height() : 0;
    // Clamped here too, so that a pointer far outside cannot overflow the int the slider takes.
    const long long nValue = std::clamp<long long>(minimum() + nOffset, minimum(), maximum());
    setValue(static_cast<int>(nValue));
    event->accept();
}

void CColorSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        SetValueUnderPointer(event);
    else
        QSlider::mousePressEvent(event);
}

void CColorSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        SetValueUnderPointer(event);
    else
        QSlider::mouseMoveEvent(event);
}
