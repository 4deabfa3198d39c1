#include "ui/dialogs/CExportProgressDialog.h"

#include "ui/dialogs/FormButtonBox.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

CExportProgressDialog::CExportProgressDialog(QWidget* pParent) : CClickAwayDialog(pParent)
{
    setWindowTitle("Exporting");
    auto* pLayout = new QVBoxLayout(this);
    m_pText = new QLabel("Exporting mesh", this);
    m_pText->setObjectName("Text");
    pLayout->addWidget(m_pText);
    m_pBar = new QProgressBar(this);
    m_pBar->setRange(0, 10000);
    m_pBar->setTextVisible(false);
    pLayout->addWidget(m_pBar);
    QDialogButtonBox* pButtons = NewFormButtonBox(this, QDialogButtonBox::Cancel);
    pLayout->addWidget(pButtons);
    // The button box's rejection would close the dialog; it only raises the flag here.
    disconnect(pButtons, &QDialogButtonBox::rejected, nullptr, nullptr);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CExportProgressDialog::Cancel);
    m_bAllowClose = false;
}

void CExportProgressDialog::Cancel()
{
    m_bCancelled = true;
}

void CExportProgressDialog::ClearState()
{
    m_pText->setText("Exporting mesh");
    m_pBar->setValue(0);
    m_bCancelled = false;
    repaint();
}
