#include "ui/widgets/CThumbWheelNumber.h"

#include "ui/widgets/CDoubleSpinBox.h"
#include "ui/widgets/CSVGIconEngine.h"
#include "ui/widgets/CThumbWheel.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <algorithm>

CThumbWheelNumber::CThumbWheelNumber(QWidget* parent) : QWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(5);
    m_pWheel = new CThumbWheel(this);
    m_pSpinBox = new CDoubleSpinBox(this);
    m_pSpinBox->setDecimals(3);
    m_pSpinBox->setSingleStep(0.001);
    m_pReset = new QToolButton(this);
    m_pReset->setObjectName("ThumbwheelReset");
    m_pReset->setIcon(SvgIcon("clock-counter-clockwise", QColor(0, 0, 0, 0)));
    m_pReset->hide();
    pLayout->addWidget(m_pWheel);
    pLayout->addWidget(m_pSpinBox);
    pLayout->addWidget(m_pReset);
    connect(m_pWheel, &CThumbWheel::SignalValueChanged, this, &CThumbWheelNumber::ThumbWheelChanged);
    connect(m_pSpinBox, &QDoubleSpinBox::valueChanged, this, &CThumbWheelNumber::SpinBoxChanged);
    connect(m_pReset, &QToolButton::clicked, this, &CThumbWheelNumber::Reset);
}

float CThumbWheelNumber::GetValue() const
{
    return static_cast<float>(m_pSpinBox->value());
}

void CThumbWheelNumber::SetValue(float value, bool bSetDefault)
{
    m_pSpinBox->setValue(value);
    if (bSetDefault)
        SetDefault(value);
    m_pWheel->Reset();
}

void CThumbWheelNumber::SetDefault(float value)
{
    m_fDefault = value;
    m_pReset->setVisible(value != c_fNoDefault);
}

void CThumbWheelNumber::SetMinMax(float min, float max)
{
    m_pSpinBox->setRange(min, max);
}

void CThumbWheelNumber::ThumbWheelChanged(int iSteps)
{
    const float fValue = static_cast<float>(m_pSpinBox->value());
    float fMin = 0.0f, fMax = 0.0f;
    m_pSpinBox->GetMinMax(fMin, fMax);
    float fNew = static_cast<float>(iSteps) / 100.0f + fValue;
    fNew = std::min(fNew, fMax);
    fNew = std::max(fNew, fMin);
    m_pSpinBox->setValue(fNew);
}

void CThumbWheelNumber::SpinBoxChanged(double)
{
    emit ValueChanged();
}

void CThumbWheelNumber::Reset()
{
    m_pSpinBox->setValue(m_fDefault);
}
