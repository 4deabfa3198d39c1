#include "ui/dialogs/UnitConversionDialogForm.h"

#include "ui/dialogs/FormButtonBox.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace
{
QComboBox* NewUnitList(QWidget* pParent, const char* pName)
{
    auto* pCombo = new QComboBox(pParent);
    pCombo->setObjectName(pName);
    pCombo->addItems({"Kilometers", "Meters", "Centimeters", "Miles", "Yards", "Feet", "Inches"});
    return pCombo;
}
} // namespace

void Ui_UnitConversionDialog::setupUi(QDialog* pDialog)
{
    pDialog->setObjectName("UnitConversionDialog");
    pDialog->resize(333, 203);
    pDialog->setWindowTitle("Scene Unit Conversion");
    auto* pLayout = new QVBoxLayout(pDialog);
    groupBox = new QGroupBox(QString(), pDialog);
    groupBox->setObjectName("groupBox");
    auto* pForm = new QFormLayout(groupBox);
    m_pwConvertFrom = NewUnitList(groupBox, "m_pwConvertFrom");
    m_pwConvertTo = NewUnitList(groupBox, "m_pwConvertTo");
    pForm->addRow("Convert from", m_pwConvertFrom);
    pForm->addRow("To", m_pwConvertTo);
    auto* pWarning = new QLabel("This operation affects the position and scale of forces, collision objects, and the "
                                "tree. As a result, the tree shape may subtly change.",
                                groupBox);
    pWarning->setWordWrap(true);
    pForm->addRow(pWarning);
    m_pCurrentUnit = new QLabel(groupBox);
    m_pCurrentUnit->setObjectName("m_pCurrentUnit");
    pForm->addRow("Current unit:", m_pCurrentUnit);
    pLayout->addWidget(groupBox);
    buttonBox = NewFormButtonBox(pDialog, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    pLayout->addWidget(buttonBox);
}
