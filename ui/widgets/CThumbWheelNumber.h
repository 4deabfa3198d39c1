#pragma once

#include <QWidget>

class CDoubleSpinBox;
class CThumbWheel;
class QToolButton;

// A thumb wheel beside a number field and a reset button: each wheel step moves the number by
// 0.01 within the field's range, and the button restores the default.
class CThumbWheelNumber : public QWidget
{
    Q_OBJECT

public:
    // Stands for "no default": the reset button stays hidden.
    static constexpr float c_fNoDefault = 3.4028235e38f;

    explicit CThumbWheelNumber(QWidget* parent = nullptr);

    float GetValue() const;
    void SetValue(float value, bool bSetDefault);
    void SetDefault(float value);
    void SetMinMax(float min, float max);

    CThumbWheel* GetWheel() const { return m_pWheel; }
    CDoubleSpinBox* GetSpinBox() const { return m_pSpinBox; }
    QToolButton* GetResetButton() const { return m_pReset; }

public slots:
    void ThumbWheelChanged(int iSteps);
    void SpinBoxChanged(double);
    void Reset();

signals:
    void ValueChanged();

private:
    CThumbWheel* m_pWheel = nullptr;
    CDoubleSpinBox* m_pSpinBox = nullptr;
    QToolButton* m_pReset = nullptr;
    float m_fDefault = c_fNoDefault;
};
