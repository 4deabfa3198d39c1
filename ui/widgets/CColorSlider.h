#pragma once

#include <QColor>
#include <QSlider>

#include <vector>

// A slider whose track is a gradient through a list of colours, first colour at the minimum end.
// Owners fill m_vColors directly.
class CColorSlider : public QSlider
{
    Q_OBJECT

public:
    using QSlider::QSlider;

    std::vector<QColor> m_vColors;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void SetValueUnderPointer(QMouseEvent* event);
};
