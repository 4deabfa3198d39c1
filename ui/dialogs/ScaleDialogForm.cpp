#include "ui/dialogs/ScaleDialogForm.h"

#include "ui/dialogs/FormButtonBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

void Ui_ScaleDialog::setupUi(QDialog* pDialog)
{
    pDialog->setObjectName("ScaleDialog");
    pDialog->resize(363, 187);
    pDialog->setWindowTitle("Scene Scale");
    auto* pLayout = new QVBoxLayout(pDialog);
    groupBox = new QGroupBox(QString(), pDialog);
    groupBox->setObjectName("groupBox");
    auto* pGroupLayout = new QVBoxLayout(groupBox);
    auto* pWarning = new QLabel("This operation affects the position and scale of forces, collision objects, and the "
                                "tree. As a result, the tree shape may subtly change. ",
                                groupBox);
    pWarning->setWordWrap(true);
    pGroupLayout->addWidget(pWarning);
    auto* pLine = new QFrame(groupBox);
    pLine->setFrameShape(QFrame::HLine);
    pGroupLayout->addWidget(pLine);
    auto* pGrid = new QGridLayout;
    auto* pValueLabel = new QLabel("Value", groupBox);
    pValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pwScale = new CDoubleSpinBox(groupBox);
    m_pwScale->setObjectName("m_pwScale");
    m_pwScale->setDecimals(5);
    m_pwScale->setRange(0.0, 10000.0);
    m_pwScale->setSingleStep(0.1);
    m_pwScale->setValue(1.0);
    m_pwKeepSizeScalars = new QCheckBox("Avoid size scalars", groupBox);
    m_pwKeepSizeScalars->setObjectName("m_pwKeepSizeScalars");
    m_pwKeepSizeScalars->setChecked(true);
    m_pwKeepSizeScalars->setToolTip("<html><head/><body><p>Enable this option to leave size scalars unmodified and "
                                    "scale each generator's relevant properties individually.</p></body></html>");
    pGrid->addWidget(pValueLabel, 0, 0);
    pGrid->addWidget(m_pwScale, 0, 1);
    pGrid->addWidget(m_pwKeepSizeScalars, 1, 1);
    pGroupLayout->addLayout(pGrid);
    pLayout->addWidget(groupBox);
    buttonBox = NewFormButtonBox(pDialog, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    pLayout->addWidget(buttonBox);
}
