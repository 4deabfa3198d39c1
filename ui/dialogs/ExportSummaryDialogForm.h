#pragma once

#include <QDialogButtonBox>
#include <QPlainTextEdit>

class QDialog;

// The summary shown after an export: the read-only report and an OK button.
class Ui_ExportSummaryDialog
{
public:
    QPlainTextEdit* m_pText;
    QDialogButtonBox* buttonBox;

    void setupUi(QDialog* pDialog);
};
