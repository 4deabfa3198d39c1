#include "ui/widgets/CHistogramControl.h"

#include <QPainter>

CHistogramControl::CHistogramControl(QWidget* parent) : QWidget(parent) {}

void CHistogramControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(200, 200, 200));
    if (!m_pHistogram)
        return;
    const int nInnerWidth = width() - 4;
    const int nInnerHeight = height() - 4;
    const int nInnerBottom = height() - 3;
    painter.setPen(Qt::black);
    for (int i = 0; i < nInnerWidth; ++i)
    {
        const float fBin = m_pHistogram[i * 256 / nInnerWidth];
        const int nTop = static_cast<int>(static_cast<float>(nInnerBottom) - static_cast<float>(nInnerHeight) * fBin);
        painter.drawLine(i + 2, nInnerBottom, i + 2, nTop);
    }
}
