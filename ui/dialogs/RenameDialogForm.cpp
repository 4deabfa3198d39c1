#include "ui/dialogs/RenameDialogForm.h"

#include "ui/dialogs/FormButtonBox.h"

#include <QVBoxLayout>

void Ui_RenameDialog::setupUi(QDialog* pDialog)
{
    pDialog->setObjectName("RenameDialog");
    pDialog->resize(349, 75);
    pDialog->setWindowTitle("Rename");
    auto* pLayout = new QVBoxLayout(pDialog);
    m_pLabel = new QGroupBox(QString(), pDialog);
    m_pLabel->setObjectName("m_pLabel");
    auto* pGroupLayout = new QVBoxLayout(m_pLabel);
    m_pName = new QLineEdit(m_pLabel);
    m_pName->setObjectName("m_pName");
    pGroupLayout->addWidget(m_pName);
    pLayout->addWidget(m_pLabel);
    buttonBox = NewFormButtonBox(pDialog, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    pLayout->addWidget(buttonBox);
}
