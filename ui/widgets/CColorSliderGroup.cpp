#include "ui/widgets/CColorSliderGroup.h"

#include "ui/widgets/CColorSliderWidget.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace
{
constexpr QSize c_labelSize(10, 8);
}

CColorSliderGroup::CColorSliderGroup(QWidget* parent, QString text, QColor first, QColor second, bool labelRight)
    : QWidget(parent)
{
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLabel = new QLabel(text, this);
    m_pLabel->setSizePolicy(QSizePolicy::Fixed, m_pLabel->sizePolicy().verticalPolicy());
    m_pLabel->setMaximumHeight(c_labelSize.height());
    m_pLabel->setMinimumSize(c_labelSize);
    m_pLabel->setIndent(2);
    m_pSlider = new CColorSliderWidget(this, first, second);
    m_pSlider->setMinimumHeight(10);
    m_pSlider->setMaximumHeight(10);
    m_pSlider->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setLabelRight(labelRight);
    connect(m_pSlider, &CColorSliderWidget::valueChanged, this, &CColorSliderGroup::setValue);
    connect(this, &CColorSliderGroup::valueChanged, m_pSlider, &CColorSliderWidget::setValue);
}

void CColorSliderGroup::setValue(int value)
{
    if (value == m_nValue)
        return;
    m_nValue = value;
    emit valueChanged(m_nValue);
}

void CColorSliderGroup::setMinMaxValues(int min, int max)
{
    m_pSlider->setMinMaxValues(min, max);
    m_nValue = std::min(std::max(m_nValue, min), max);
}

void CColorSliderGroup::setLabelRight(bool bRight)
{
    m_pLayout->removeWidget(m_pLabel);
    m_pLayout->removeWidget(m_pSlider);
    if (bRight)
    {
        m_pLayout->insertWidget(0, m_pSlider);
        m_pLayout->insertWidget(1, m_pLabel);
        m_pLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    else
    {
        m_pLayout->insertWidget(0, m_pLabel);
        m_pLayout->insertWidget(1, m_pSlider);
        m_pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void CColorSliderGroup::addMargin()
{
    auto* pMargin = new QLabel(this);
    pMargin->setFixedSize(c_labelSize);
    m_pLayout->addWidget(pMargin);
}
