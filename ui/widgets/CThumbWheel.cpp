#include "ui/widgets/CThumbWheel.h"

#include "ziz/core/ZizSysApp.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace
{
float DisplayScaling()
{
    return ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetDisplayScaling(false) : 1.0f;
}

int PointerX(const QMouseEvent* event)
{
    return static_cast<int>(std::lround(event->position().x()));
}
} // namespace

CThumbWheel::CThumbWheel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

void CThumbWheel::Reset()
{
    m_nTotal = 0;
    m_nDelta = 0;
    m_nX = 0;
    m_nLastX = 0;
    m_bSpinning = false;
}

void CThumbWheel::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_bSpinning = true;
    m_nX = m_nLastX = PointerX(event);
    m_nDelta = 0;
    emit SignalStartSpin();
}

void CThumbWheel::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (!m_bSpinning)
        return;
    const int x = PointerX(event);
    m_nX = x;
    m_nDelta = x - m_nLastX;
    if (ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->IsShiftDown())
        m_nDelta *= 10;
    m_nTotal += m_nDelta;
    m_nLastX = x;
    emit SignalValueChanged(m_nDelta);
    event->accept();
    update();
}

void CThumbWheel::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_bSpinning = false;
    m_nX = m_nLastX = PointerX(event);
    m_nDelta = 0;
    emit SignalEndSpin();
}

void CThumbWheel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);

    const float s = DisplayScaling();
    QColor tickColour(255, 255, 255, isEnabled() ? 178 : 128);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const QRect box = contentsRect();
    const int cx = (box.left() + box.right()) / 2;
    const float fRadius = static_cast<float>(box.right() - box.left() + 1) * 0.5f;
    const float fTickWidth = 1.5f * s;
    const int nTickTop = static_cast<int>(static_cast<float>(box.top()) + 2.0f * s);
    const int nTickBottom = static_cast<int>(static_cast<float>(box.bottom()) - s);
    const float fCorner = std::ceil(fTickWidth * 0.25f);
    const float rx = std::max(fCorner, 1.0f);
    const float ry = std::max(fCorner / 2.0f, 1.0f);

    const int nTicks = 2 * static_cast<int>(std::sqrt(std::max(fRadius, 0.0f))) + 2;
    const int nBaseAlpha = tickColour.alpha();
    for (int i = 0; i < nTicks; ++i)
    {
        const float fAngle =
            static_cast<float>(i) * 6.2831855f / static_cast<float>(nTicks) - static_cast<float>(m_nTotal) * 0.01f / s;
        const float fSin = std::sin(fAngle);
        // Only the front half of the drum is seen; ticks fade towards its sides.
        if (fSin <= 0.0f)
            continue;
        const float x = std::cos(fAngle) * fRadius + static_cast<float>(cx) + 0.5f;
        tickColour.setAlpha(static_cast<int>(static_cast<float>(nBaseAlpha) * fSin * fSin));
        painter.setBrush(tickColour);
        painter.drawRoundedRect(QRectF(x - fTickWidth / 2.0f, nTickTop, fTickWidth, nTickBottom - nTickTop), rx, ry,
                                Qt::AbsoluteSize);
    }
}
