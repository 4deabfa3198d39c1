#pragma once

#include <QWidget>

// A horizontal thumb wheel: a drum of light ticks that turns as the user drags across it. It
// holds no value; each drag step is reported as a signed pixel count (ten times with Shift).
class CThumbWheel : public QWidget
{
    Q_OBJECT

public:
    explicit CThumbWheel(QWidget* parent = nullptr);

    // Puts the drum at rest; the next repaint shows it.
    void Reset();
    int GetTotal() const { return m_nTotal; }

signals:
    void SignalStartSpin();
    void SignalEndSpin();
    void SignalValueChanged(int nValue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_nTotal = 0;
    int m_nDelta = 0;
    int m_nX = 0;
    int m_nLastX = 0;
    bool m_bSpinning = false;
};
