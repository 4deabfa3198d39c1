#include "ui/dialogs/VqfExportDialogForm.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

void Ui_VqfExportDialog::setupUi(QDialog* pDialog)
{
    pDialog->setObjectName("VqfExportDialog");
    pDialog->resize(275, 125);
    pDialog->setMaximumHeight(125);
    pDialog->setWindowTitle("World Building Export");
    auto* pLayout = new QVBoxLayout(pDialog);
    auto* pForm = new QFormLayout;
    m_pwObjectNameSource = new QComboBox(pDialog);
    m_pwObjectNameSource->setObjectName("m_pwObjectNameSource");
    m_pwObjectNameSource->addItems({"Mesh asset filename", "Mesh asset name", "Material name", "Generator name"});
    m_pwTile = new QSpinBox(pDialog);
    m_pwTile->setObjectName("m_pwTile");
    m_pwTile->setRange(1, 100000);
    m_pwFormat = new QComboBox(pDialog);
    m_pwFormat->setObjectName("m_pwFormat");
    m_pwFormat->addItems({"VWA (ascii v6.0)", "VQF (ascii v5.2)"});
    pForm->addRow("Object name source", m_pwObjectNameSource);
    pForm->addRow("Tile", m_pwTile);
    pForm->addRow("Format", m_pwFormat);
    pLayout->addLayout(pForm);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch(1);
    okButton = new QPushButton("OK", pDialog);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    cancelButton = new QPushButton("Cancel", pDialog);
    cancelButton->setObjectName("cancelButton");
    pButtons->addWidget(okButton);
    pButtons->addWidget(cancelButton);
    pLayout->addLayout(pButtons);
    QObject::connect(okButton, &QPushButton::clicked, pDialog, &QDialog::accept);
    QObject::connect(cancelButton, &QPushButton::clicked, pDialog, &QDialog::reject);
}
