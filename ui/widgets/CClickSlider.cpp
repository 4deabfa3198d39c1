#include "ui/widgets/CClickSlider.h"

#include "ziz/core/ZizSysApp.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

CClickSlider::CClickSlider(QWidget* parent) : QSlider(parent) {}

void CClickSlider::mousePressEvent(QMouseEvent* event)
{
    emit sliderPressed();
    QSlider::mousePressEvent(event);
    if (event->buttons() & Qt::LeftButton)
        mouseMoveEvent(event);
}

void CClickSlider::mouseMoveEvent(QMouseEvent* event)
{
    QSlider::mouseMoveEvent(event);
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const float fScaling = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetDisplayScaling(false) : 1.0f;
    const int nMargin = static_cast<int>(fScaling);
    // The groove reaches past both ends of the widget by the margin; a tiny widget still spans
    // at least one pixel, so the fraction never divides by zero.
    float fFraction = 0.0f;
    if (orientation() == Qt::Horizontal)
    {
        const int nSpan = std::max(1, width() - 1 + 2 * nMargin);
        fFraction = static_cast<float>(std::lround(event->position().x())) / static_cast<float>(nSpan);
    }
    else
    {
        const int nSpan = std::max(1, height() - 1 + 2 * nMargin);
        fFraction = 1.0f - static_cast<float>(std::lround(event->position().y())) / static_cast<float>(nSpan);
    }
    const float fRange = static_cast<float>(maximum() - minimum());
    setValue(static_cast<int>(static_cast<float>(minimum()) + fRange * fFraction + 0.5f));
    event->accept();
    emit sliderMoved(value());
}
