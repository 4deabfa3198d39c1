#include "ui/widgets/CSmartSlider.h"

#include "ui/widgets/CClickSlider.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <algorithm>

#include <cmath>

namespace
{
constexpr int c_nSteps = 100000;

float SignedSquareRoot(float value)
{
    return value < 0.0f ? -std::sqrt(-value) : std::sqrt(value);
}
} // namespace

CSmartSlider::CSmartSlider(QWidget* parent) : QWidget(parent)
{
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pSlider = new CClickSlider(this);
    m_pSlider->setOrientation(Qt::Horizontal);
    m_pSlider->setRange(0, c_nSteps);
    m_pSlider->setSingleStep(1);
    m_pSlider->setValue(0);
    auto* pReset = new QToolButton(this);
    pReset->setText("R");
    pLayout->addWidget(m_pSlider);
    pLayout->addWidget(pReset);
    connect(m_pSlider, &QSlider::sliderMoved, this, &CSmartSlider::SliderMoved);
    connect(pReset, &QToolButton::clicked, this, &CSmartSlider::Reset);
}

int CSmartSlider::ToPosition(float value) const
{
    // A range without width has one place to stand: the start.
    if (m_fMax == m_fMin)
        return 0;
    value = std::max(value, m_fMin);
    value = std::min(value, m_fMax);
    const float fMapped = IsSquareMode() ? SignedSquareRoot(value) : value;
    return static_cast<int>((fMapped - m_fMin) / (m_fMax - m_fMin) * static_cast<float>(c_nSteps));
}

float CSmartSlider::ToValue(int position) const
{
    const float fMapped = (m_fMax - m_fMin) * (static_cast<float>(position) / static_cast<float>(c_nSteps)) + m_fMin;
    if (IsSquareMode())
        return fMapped < 0.0f ? -fMapped * fMapped : fMapped * fMapped;
    return fMapped;
}

void CSmartSlider::SetValue(float value)
{
    const QSignalBlocker blocker(m_pSlider);
    m_pSlider->setValue(ToPosition(value));
}

float CSmartSlider::GetValue() const
{
    return ToValue(m_pSlider->value());
}

void CSmartSlider::SetMinMax(float min, float max)
{
    const float fValue = GetValue();
    m_fMin = min;
    m_fMax = max;
    SetValue(fValue);
}

void CSmartSlider::SliderMoved(int)
{
    emit SliderChanged();
}

void CSmartSlider::Reset()
{
    SetValue(0.0f);
    emit SliderChanged();
}
