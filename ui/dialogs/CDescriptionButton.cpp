#include "ui/dialogs/CDescriptionButton.h"

#include <QLabel>
#include <QVBoxLayout>

CDescriptionButton::CDescriptionButton(QWidget* parent) : QPushButton(parent)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(3);
    m_pTextLabel = new QLabel(this);
    m_pTextLabel->setObjectName("text");
    m_pTextLabel->setWordWrap(false);
    m_pDescriptionLabel = new QLabel(this);
    m_pDescriptionLabel->setObjectName("description");
    m_pDescriptionLabel->setWordWrap(true);
    pLayout->addWidget(m_pTextLabel);
    pLayout->addWidget(m_pDescriptionLabel);
    pLayout->setSizeConstraint(QLayout::SetMinimumSize);
}

void CDescriptionButton::SetDescription(QString description)
{
    if (!text().isEmpty())
    {
        m_pTextLabel->setText(text());
        setText(QString());
    }
    m_pDescriptionLabel->setText(description);
}

void CDescriptionButton::resizeEvent(QResizeEvent* event)
{
    setContentsMargins(5, 5, 5, 5);
    layout()->setContentsMargins(0, 5, 5, 5);
    QPushButton::resizeEvent(event);
}
