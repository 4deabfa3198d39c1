#pragma once

#include "ui/dialogs/CClickAwayDialog.h"

#include <QLineEdit>
#include <QShowEvent>

// Joins a form (a class with one pointer per widget and setupUi) to the dialog base. A caller
// creates it on the stack, fills the form's widgets, runs exec and reads them back when accepted.
// The form's set-up connects its buttons to accept and reject.
template <typename TForm> class InputDialog : public CClickAwayDialog, public TForm
{
public:
    explicit InputDialog(QWidget* pParent) : CClickAwayDialog(pParent) { this->setupUi(this); }

protected:
    // The base gives the focus to the dialog itself; it goes back to the field that had it (or
    // the first field of the tab order), and a line edit's text is selected, ready to be overwritten.
    void showEvent(QShowEvent* pEvent) override
    {
        QWidget* pFocus = focusWidget();
        if (pFocus == nullptr || pFocus == this)
            pFocus = FirstTabField();
        CClickAwayDialog::showEvent(pEvent);
        if (pFocus == nullptr)
            return;
        pFocus->setFocus(Qt::OtherFocusReason);
        if (auto* pEdit = qobject_cast<QLineEdit*>(pFocus))
            pEdit->selectAll();
    }

private:
    QWidget* FirstTabField()
    {
        for (QWidget* pWidget = nextInFocusChain(); pWidget != nullptr && pWidget != this;
             pWidget = pWidget->nextInFocusChain())
            if ((pWidget->focusPolicy() & Qt::TabFocus) && pWidget->isEnabled() && !pWidget->isHidden())
                return pWidget;
        return nullptr;
    }
};
