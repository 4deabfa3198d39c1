#include "ui/dialogs/CProgressDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CProgressDialog::CProgressDialog(QWidget* parent, int maximum, bool cancellable)
    : QDialog(parent, Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setWindowModality(Qt::WindowModal);
    setFixedSize(250, cancellable ? 110 : 75);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(6, 6, 6, 6);
    m_pMessage = new QLabel(this);
    m_pMessage->setAlignment(Qt::AlignCenter);
    pLayout->addWidget(m_pMessage);
    m_pProgress = new QProgressBar(this);
    // A range of 0..0 makes the bar show the busy animation.
    m_pProgress->setRange(0, std::max(0, maximum));
    m_pProgress->setTextVisible(false);
    pLayout->addWidget(m_pProgress);
    if (cancellable)
    {
        auto* pCancel = new QPushButton(tr("Cancel"), this);
        connect(pCancel, &QPushButton::clicked, this, &CProgressDialog::Cancel);
        pLayout->addWidget(pCancel);
    }
    m_bIndeterminate = maximum <= 0;
}

void CProgressDialog::SetCurrent(int value, QString message)
{
    if (!m_bIndeterminate)
        m_pProgress->setValue(value);
    m_pMessage->setText(message);
}

void CProgressDialog::Cancel()
{
    m_bCancelled = true;
}
