#pragma once

#include <QLineEdit>

class CMyLineEdit;

// Told when one of its line edits gets the focus.
class CCMyLineEditBuddy
{
public:
    virtual ~CCMyLineEditBuddy() = default;
    virtual void CMyLineEditFocusIn(CMyLineEdit* pEdit) = 0;
};

// A line edit that tells a partner when it gets the focus, and whose owner can report the end
// of an edit itself.
class CMyLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CMyLineEdit(QWidget* parent = nullptr);

    void SendEditingFinished();

    CCMyLineEditBuddy* m_pBuddy = nullptr;

protected:
    void focusInEvent(QFocusEvent* event) override;
};
