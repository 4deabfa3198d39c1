#pragma once

#include <QWidget>

class CClickSlider;

// A float slider with a reset button. A range symmetric about zero answers with a square-root
// response, so that values near zero can be set finely.
class CSmartSlider : public QWidget
{
    Q_OBJECT

public:
    explicit CSmartSlider(QWidget* parent = nullptr);

    void SetValue(float value);
    float GetValue() const;
    void SetMinMax(float min, float max);

    CClickSlider* GetSlider() const { return m_pSlider; }

public slots:
    void SliderMoved(int position);
    void Reset();

signals:
    void SliderChanged();

private:
    bool IsSquareMode() const { return m_fMin == -m_fMax; }
    int ToPosition(float value) const;
    float ToValue(int position) const;

    CClickSlider* m_pSlider = nullptr;
    float m_fMin = 0.0f;
    float m_fMax = 1.0f;
};
