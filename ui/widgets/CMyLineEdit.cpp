#include "ui/widgets/CMyLineEdit.h"

CMyLineEdit::CMyLineEdit(QWidget* parent) : QLineEdit(parent) {}

void CMyLineEdit::SendEditingFinished()
{
    emit editingFinished();
}

void CMyLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (m_pBuddy)
        m_pBuddy->CMyLineEditFocusIn(this);
}
