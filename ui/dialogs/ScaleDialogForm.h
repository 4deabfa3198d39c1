#pragma once

#include "ui/widgets/CDoubleSpinBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>

class QDialog;

// The scene scale form: the factor and whether size scalars are kept.
class Ui_ScaleDialog
{
public:
    QGroupBox* groupBox;
    CDoubleSpinBox* m_pwScale;
    QCheckBox* m_pwKeepSizeScalars;
    QDialogButtonBox* buttonBox;

    void setupUi(QDialog* pDialog);
};
