#pragma once

#include <QComboBox>

// A drop-down that leaves the mouse wheel to the surrounding pane unless it has the focus, and
// whose popup is wide enough for its longest entry.
class CNoWheelComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CNoWheelComboBox(QWidget* parent = nullptr);

    void SetIconOnly();
    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent* event) override;
};
