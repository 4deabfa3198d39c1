#pragma once

#include "ui/dialogs/CClickAwayDialog.h"

#include <string>

class CCodeEdit;
class QDialogButtonBox;
class QGroupBox;
class QLabel;

// The widgets of the shader error dialog, by their object names.
struct SShaderErrorDialogUi
{
    QGroupBox* groupBox_2 = nullptr;
    QLabel* m_pError = nullptr;
    QGroupBox* m_pDetailsBox = nullptr;
    CCodeEdit* m_pDetails = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

// Shows a shader error with the failing source, scrolled to and selecting the line the error
// names; Retry accepts, Abort rejects.
class CShaderErrorDialog : public CClickAwayDialog
{
    Q_OBJECT

public:
    CShaderErrorDialog(QString strError, QString strSource, QWidget* pParent);
    ~CShaderErrorDialog() override;

    SShaderErrorDialogUi* m_pUi;

    // The line an error text names: its second integer, or its only integer when that is the
    // last word; 0 when it names none.
    static int ErrorLine(const QString& strError);

protected:
    void showEvent(QShowEvent* pEvent) override;
};

// Asks the user what to do about a shader error: 1 retry, 2 abort. A batch run shows nothing and
// answers abort, so a shader that keeps failing cannot hold a run in a retry loop.
int ReportShaderError(const std::string& strError, const std::string& strSource);
