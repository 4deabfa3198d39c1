#pragma once

#include "ui/widgets/CDoubleSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>

class QDialog;

// The package options form of saving a model as a zip package.
class Ui_SaveAsDialog
{
public:
    QGroupBox* m_pCopy;
    QCheckBox* m_pCompress;
    QCheckBox* m_pBake;
    QCheckBox* m_pClamp;
    CDoubleSpinBox* m_pClampSize;
    QCheckBox* m_pFormat;
    QComboBox* m_pFormatType;
    QCheckBox* m_pMaintainSubdirectories;
    QDialogButtonBox* buttonBox;

    void setupUi(QDialog* pDialog);
};
