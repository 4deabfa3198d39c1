#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;

// A fixed-size, window-modal progress dialog with a message line, a bar and an optional Cancel
// button. A long operation on the GUI thread shows it, calls SetCurrent between its steps, lets
// events run and polls WasCancelled.
class CProgressDialog : public QDialog
{
    Q_OBJECT

public:
    // A maximum of 0 or less gives a busy bar that ignores the values of SetCurrent.
    CProgressDialog(QWidget* parent, int maximum, bool cancellable);

    void SetCurrent(int value, QString message);
    bool WasCancelled() const { return m_bCancelled; }

    QProgressBar* m_pProgress = nullptr;
    QLabel* m_pMessage = nullptr;
    bool m_bCancelled = false;
    bool m_bIndeterminate = false;

public slots:
    void Cancel();
};
