#pragma once

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>

class QDialog;

// The rename form: one line edit for the new name of the selected objects.
class Ui_RenameDialog
{
public:
    QGroupBox* m_pLabel;
    QLineEdit* m_pName;
    QDialogButtonBox* buttonBox;

    void setupUi(QDialog* pDialog);
};
