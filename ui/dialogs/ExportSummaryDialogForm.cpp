#include "ui/dialogs/ExportSummaryDialogForm.h"

#include "ui/dialogs/FormButtonBox.h"

#include <QVBoxLayout>

void Ui_ExportSummaryDialog::setupUi(QDialog* pDialog)
{
    pDialog->setObjectName("ExportSummaryDialog");
    pDialog->resize(551, 565);
    pDialog->setWindowTitle("Export Summary");
    auto* pLayout = new QVBoxLayout(pDialog);
    pLayout->setSpacing(5);
    pLayout->setContentsMargins(5, 5, 5, 5);
    m_pText = new QPlainTextEdit(pDialog);
    m_pText->setObjectName("m_pText");
    m_pText->setReadOnly(true);
    m_pText->setTabStopDistance(25.0);
    pLayout->addWidget(m_pText);
    buttonBox = NewFormButtonBox(pDialog, QDialogButtonBox::Ok);
    buttonBox->setOrientation(Qt::Horizontal);
    pLayout->addWidget(buttonBox);
}
