#pragma once

#include <QDoubleSpinBox>
#include <QPoint>

// The program's number field. A vertical drag changes the value (the pointer stays hidden and
// in place), the wheel never does, and typed values outside the range are clamped instead of
// refused: the real range is kept in members while the spin box itself accepts any number.
class CDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit CDoubleSpinBox(QWidget* parent = nullptr);

    void GetMinMax(float& min, float& max);
    // Clamps the last committed value into the real range and shows it when it moved.
    void FixValue();

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;

signals:
    void StartSpin();
    void EndSpin();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void CaptureRange();
    void FixShownValue();
    void UpdateArrows();

    QPoint m_ptPress;
    double m_dValue = 0.0;
    double m_dDragValue = 0.0;
    double m_dMin = 0.0;
    double m_dMax = 0.0;
    // Kept apart from the two ends so that a range whose ends are equal is captured once too.
    bool m_bRangeCaptured = false;
};
