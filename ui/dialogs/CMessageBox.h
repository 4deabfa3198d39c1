#pragma once

#include "ui/dialogs/CClickAwayDialog.h"
#include "ziz/core/ZizMessageBox.h"

#include <QDialogButtonBox>

class QAbstractButton;
class QGroupBox;
class QLabel;

// The system's modal message box: a type icon, a word-wrapped text and standard buttons, in the
// click-away dialogs' look. Results are button codes, the standard button's value shifted right
// by 10 bits, so that a set of buttons is a bitwise or of codes.
class CMessageBox : public CClickAwayDialog, public ZizMessageBox
{
    Q_OBJECT

public:
    enum EType
    {
        TYPE_INFORMATION = 0,
        TYPE_QUESTION = 1,
        TYPE_WARNING = 2,
        TYPE_ERROR = 3
    };

    // The box's parent is always the main window; pCenterOn only places it.
    CMessageBox(QWidget* pCenterOn, EType eType, QString strText, int nButtons, EButton eDefaultButton);

    void SetType(EType eType);
    void SetText(QString strText);
    void SetButtons(int nButtons);
    void SetDefaultButton(EButton eButton);
    void SetButtonText(EButton eButton, QString strText);
    // Runs the box modally; the code of the button that ended it, 0 when none.
    int Show();

    static int Information(QWidget* pCenterOn, QString strText, int nButtons, EButton eDefaultButton);
    static int Question(QWidget* pCenterOn, QString strText, int nButtons, EButton eDefaultButton);
    static int Warning(QWidget* pCenterOn, QString strText, int nButtons, EButton eDefaultButton);
    static int Error(QWidget* pCenterOn, QString strText, int nButtons, EButton eDefaultButton);

    static int MapButton(QDialogButtonBox::StandardButton eButton);

public slots:
    void ButtonClicked(QAbstractButton* pButton);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

    QGroupBox* m_pGroup = nullptr;
    QPushButton* m_pIcon = nullptr;
    QLabel* m_pTextLabel = nullptr;
    QDialogButtonBox* m_pButtonBox = nullptr;
    QAbstractButton* m_pDefaultButton = nullptr;
    QAbstractButton* m_pClickedButton = nullptr;
    QWidget* m_pCenterOn = nullptr;

private:
    QAbstractButton* CancellingButton() const;
};
