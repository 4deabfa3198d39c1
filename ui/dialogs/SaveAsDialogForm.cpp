#include "ui/dialogs/SaveAsDialogForm.h"

#include "ui/dialogs/FormButtonBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{
QCheckBox* NewCheck(QWidget* pParent, const char* pName)
{
    auto* pCheck = new QCheckBox(pParent);
    pCheck->setObjectName(pName);
    return pCheck;
}

// A check box that switches the field beside it on and off.
QHBoxLayout* Switched(QCheckBox* pCheck, QWidget* pField)
{
    pField->setEnabled(false);
    QObject::connect(pCheck, &QCheckBox::toggled, pField, &QWidget::setEnabled);
    auto* pRow = new QHBoxLayout;
    pRow->addWidget(pCheck);
    pRow->addWidget(pField, 1);
    return pRow;
}
} // namespace

void Ui_SaveAsDialog::setupUi(QDialog* pDialog)
{
    pDialog->setObjectName("SaveAsDialog");
    pDialog->resize(387, 159);
    pDialog->setWindowTitle("Package Options");
    auto* pLayout = new QVBoxLayout(pDialog);
    m_pCopy = new QGroupBox(QString(), pDialog);
    m_pCopy->setObjectName("m_pCopy");
    auto* pForm = new QFormLayout(m_pCopy);
    m_pCompress = NewCheck(m_pCopy, "m_pCompress");
    m_pBake = NewCheck(m_pCopy, "m_pBake");
    m_pClamp = NewCheck(m_pCopy, "m_pClamp");
    m_pClampSize = new CDoubleSpinBox(m_pCopy);
    m_pClampSize->setObjectName("m_pClampSize");
    m_pClampSize->setDecimals(0);
    m_pClampSize->setRange(128.0, 8192.0);
    m_pClampSize->setValue(1024.0);
    m_pFormat = NewCheck(m_pCopy, "m_pFormat");
    m_pFormatType = new QComboBox(m_pCopy);
    m_pFormatType->setObjectName("m_pFormatType");
    m_pFormatType->addItems({"BMP", "EXR", "JPEG", "PNG", "TGA", "TIFF"});
    m_pFormatType->setCurrentText("PNG");
    m_pMaintainSubdirectories = NewCheck(m_pCopy, "m_pMaintainSubdirectories");
    m_pMaintainSubdirectories->setChecked(true);
    pForm->addRow("Compress", m_pCompress);
    pForm->addRow("Bake texture adjustments", m_pBake);
    pForm->addRow("Clamp texture size", Switched(m_pClamp, m_pClampSize));
    pForm->addRow("Change texture format", Switched(m_pFormat, m_pFormatType));
    pForm->addRow("Maintain subdirectories", m_pMaintainSubdirectories);
    pLayout->addWidget(m_pCopy);
    buttonBox = NewFormButtonBox(pDialog, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    pLayout->addWidget(buttonBox);
}
