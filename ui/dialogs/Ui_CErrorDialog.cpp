#include "ui/dialogs/Ui_CErrorDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace
{
QGroupBox* MakeGroup(QWidget* pParent, const char* pName, const char* pTitle)
{
    auto* pGroup = new QGroupBox(pTitle, pParent);
    pGroup->setObjectName(pName);
    return pGroup;
}

template <class TWidget> TWidget* Named(TWidget* pWidget, const char* pName)
{
    pWidget->setObjectName(pName);
    return pWidget;
}

QLabel* RightLabel(QWidget* pParent, const char* pName, const char* pText)
{
    auto* pLabel = Named(new QLabel(pText, pParent), pName);
    pLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return pLabel;
}

// The overlay settings: what the tree window shows of its messages, and in which form.
QGroupBox* BuildDisplayGroup(Ui_CErrorDialog& ui, QWidget* pParent)
{
    ui.m_pTreeWindowDisplay = MakeGroup(pParent, "m_pTreeWindowDisplay", "Tree Window Display");
    auto* pGrid = new QGridLayout(ui.m_pTreeWindowDisplay);
    ui.label_5 = RightLabel(ui.m_pTreeWindowDisplay, "label_5", "Show me:");
    ui.m_pwWindowStyle = Named(new QComboBox(ui.m_pTreeWindowDisplay), "m_pwWindowStyle");
    ui.m_pwWindowStyle->addItems({"Errors, warnings, and notes", "Errors and warnings", "Errors only", "Nothing"});
    ui.label_4 = RightLabel(ui.m_pTreeWindowDisplay, "label_4", "As:");
    ui.m_pwFullMessage = Named(new QRadioButton("Full message", ui.m_pTreeWindowDisplay), "m_pwFullMessage");
    ui.m_pwIconOnly = Named(new QRadioButton("Icon only", ui.m_pTreeWindowDisplay), "m_pwIconOnly");
    auto* pRadios = new QHBoxLayout;
    pRadios->addWidget(ui.m_pwFullMessage);
    pRadios->addWidget(ui.m_pwIconOnly);
    pGrid->addWidget(ui.label_5, 0, 0);
    pGrid->addWidget(ui.m_pwWindowStyle, 0, 1);
    pGrid->addWidget(ui.label_4, 1, 0);
    pGrid->addLayout(pRadios, 1, 1);
    pGrid->setColumnStretch(1, 1);
    return ui.m_pTreeWindowDisplay;
}
} // namespace

void Ui_CErrorDialog::setupUi(QDialog* pDialog)
{
    if (pDialog->objectName().isEmpty())
        pDialog->setObjectName("CErrorDialog");
    pDialog->resize(386, 426);
    pDialog->setWindowTitle("Messages");
    auto* pLayout = new QVBoxLayout(pDialog);

    groupBox_3 = MakeGroup(pDialog, "groupBox_3", "Messages");
    m_pwList = Named(new QListWidget(groupBox_3), "m_pwList");
    m_pwList->setWordWrap(true);
    (new QVBoxLayout(groupBox_3))->addWidget(m_pwList);
    pLayout->addWidget(groupBox_3, 1);

    groupBox = MakeGroup(pDialog, "groupBox", "Details");
    m_pwHint = Named(new QTextBrowser(groupBox), "m_pwHint");
    (new QVBoxLayout(groupBox))->addWidget(m_pwHint);
    pLayout->addWidget(groupBox, 1);

    groupBox_2 = MakeGroup(pDialog, "groupBox_2", "Select");
    m_pSelectFirst = Named(new QPushButton("First", groupBox_2), "m_pSelectFirst");
    m_pSelectAll = Named(new QPushButton("All", groupBox_2), "m_pSelectAll");
    m_pSelectGenerator = Named(new QPushButton("Generator", groupBox_2), "m_pSelectGenerator");
    auto* pButtons = new QHBoxLayout(groupBox_2);
    pButtons->addWidget(m_pSelectFirst);
    pButtons->addWidget(m_pSelectAll);
    pButtons->addWidget(m_pSelectGenerator);
    pLayout->addWidget(groupBox_2);

    pLayout->addWidget(BuildDisplayGroup(*this, pDialog));
}
