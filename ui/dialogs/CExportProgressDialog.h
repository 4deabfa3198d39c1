#pragma once

#include "ui/dialogs/CClickAwayDialog.h"

class QLabel;
class QProgressBar;

// The progress of a running export: a message, a bar from 0 to 10000 and a Cancel button. Close
// requests are refused until the export manager allows them, so only Cancel acts.
class CExportProgressDialog : public CClickAwayDialog
{
    Q_OBJECT

public:
    explicit CExportProgressDialog(QWidget* pParent);

    void ClearState();
    void AllowClose(bool bAllow) { m_bAllowClose = bAllow; }
    bool WasCancelled() const { return m_bCancelled; }

    QLabel* m_pText = nullptr;
    QProgressBar* m_pBar = nullptr;

public slots:
    void Cancel();

private:
    bool m_bCancelled = false;
};
