#pragma once

#include <QSlider>

// A slider that jumps to the clicked point instead of paging, and follows the pointer while
// the left button is held.
class CClickSlider : public QSlider
{
    Q_OBJECT

public:
    explicit CClickSlider(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
