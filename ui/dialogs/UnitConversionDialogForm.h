#pragma once

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>

class QDialog;

// The scene unit conversion form: the unit to convert from and the one to convert to.
class Ui_UnitConversionDialog
{
public:
    QGroupBox* groupBox;
    QComboBox* m_pwConvertFrom;
    QComboBox* m_pwConvertTo;
    QLabel* m_pCurrentUnit;
    QDialogButtonBox* buttonBox;

    void setupUi(QDialog* pDialog);
};
