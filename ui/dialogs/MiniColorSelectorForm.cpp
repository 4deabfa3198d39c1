#include "ui/dialogs/MiniColorSelectorForm.h"

namespace
{
CColorSlider* NewSlider(QWidget* pParent, const char* pName, int nMax)
{
    auto* pSlider = new CColorSlider(Qt::Horizontal, pParent);
    pSlider->setObjectName(pName);
    pSlider->setRange(0, nMax);
    return pSlider;
}

CColorButton* NewSwatch(QWidget* pParent, const char* pName)
{
    auto* pButton = new CColorButton(pParent);
    pButton->setObjectName(pName);
    pButton->setText(QString());
    return pButton;
}

// One channel row of the lower grid: label, slider and number field.
void AddChannelRow(QGridLayout* pGrid, int nRow, QLabel*& pLabel, const char* pLabelName, const char* pText,
                   CColorSlider*& pSlider, const char* pSliderName, int nMax, QLineEdit*& pField,
                   const char* pFieldName, int nFieldMinWidth)
{
    QWidget* pParent = pGrid->parentWidget();
    pLabel = new QLabel(pText, pParent);
    pLabel->setObjectName(pLabelName);
    pSlider = NewSlider(pParent, pSliderName, nMax);
    pSlider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pSlider->setMinimumSize(0, 0);
    pField = new QLineEdit(pParent);
    pField->setObjectName(pFieldName);
    pField->setMinimumWidth(nFieldMinWidth);
    pField->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    pGrid->addWidget(pLabel, nRow, 0);
    pGrid->addWidget(pSlider, nRow, 1);
    pGrid->addWidget(pField, nRow, 2);
}
} // namespace

void Ui_MiniColorSelector::setupUi(QDialog* pDialog)
{
    if (pDialog->objectName().isEmpty())
        pDialog->setObjectName("MiniColorSelector");
    pDialog->resize(300, 175);
    pDialog->setMinimumSize(300, 175);
    pDialog->setWindowTitle("Edit Color");

    verticalLayout_2 = new QVBoxLayout(pDialog);
    verticalLayout_2->setObjectName("verticalLayout_2");
    verticalLayout_2->setSpacing(4);
    verticalLayout_2->setContentsMargins(4, 4, 4, 4);
    groupBox = new QGroupBox(QString(), pDialog);
    groupBox->setObjectName("groupBox");
    verticalLayout_2->addWidget(groupBox);
    verticalLayout = new QVBoxLayout(groupBox);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setSpacing(8);
    verticalLayout->setContentsMargins(4, 4, 4, 4);

    gridLayout_2 = new QGridLayout;
    gridLayout_2->setObjectName("gridLayout_2");
    gridLayout_2->setSpacing(4);
    // -1 keeps the style's margin on those sides.
    gridLayout_2->setContentsMargins(0, -1, -1, -1);
    m_pwBrightHue = NewSlider(groupBox, "m_pwBrightHue", 359);
    m_pwLast = NewSwatch(groupBox, "m_pwLast");
    m_pwLast->setStyleSheet(QString());
    m_pwLast->setAutoDefault(false);
    m_pwLast->setMinimumSize(0, 0);
    m_pwLast->setToolTip("Reset color");
    m_pwGray = NewSlider(groupBox, "m_pwGray", 255);
    m_pColorSpace = NewSwatch(groupBox, "m_pColorSpace");
    gridLayout_2->addWidget(m_pColorSpace, 0, 0, 2, 1);
    gridLayout_2->addWidget(m_pwLast, 0, 1, 2, 1);
    gridLayout_2->addWidget(m_pwBrightHue, 0, 2);
    gridLayout_2->addWidget(m_pwGray, 1, 2);
    gridLayout_2->setRowStretch(0, 1);
    gridLayout_2->setColumnStretch(2, 1);
    verticalLayout->addLayout(gridLayout_2);

    gridLayout = new QGridLayout;
    gridLayout->setObjectName("gridLayout");
    gridLayout->setSpacing(4);
    verticalLayout->addLayout(gridLayout, 1);
    // The rows find the group box through the grid, so the grid goes into its layout first.
    AddChannelRow(gridLayout, 0, label, "label", "H", m_pwHue, "m_pwHue", 359, m_pwHueEdit, "m_pwHueEdit", 20);
    AddChannelRow(gridLayout, 1, label_2, "label_2", "S", m_pwSaturation, "m_pwSaturation", 255, m_pwSaturationEdit,
                  "m_pwSaturationEdit", 50);
    AddChannelRow(gridLayout, 2, label_3, "label_3", "V", m_pwValue, "m_pwValue", 255, m_pwValueEdit, "m_pwValueEdit",
                  50);
    AddChannelRow(gridLayout, 3, label_4, "label_4", "R", m_pwRed, "m_pwRed", 255, m_pwRedEdit, "m_pwRedEdit", 50);
    AddChannelRow(gridLayout, 4, label_5, "label_5", "G", m_pwGreen, "m_pwGreen", 255, m_pwGreenEdit, "m_pwGreenEdit",
                  50);
    AddChannelRow(gridLayout, 5, label_6, "label_6", "B", m_pwBlue, "m_pwBlue", 255, m_pwBlueEdit, "m_pwBlueEdit", 50);
    gridLayout->setColumnStretch(1, 100);
    gridLayout->setColumnStretch(2, 1);
}
