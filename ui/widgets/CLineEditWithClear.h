#pragma once

#include <QLineEdit>

class QToolButton;

// A line edit with a clear button inside its right end; both the button and a highlight show
// only while there is text.
class CLineEditWithClear : public QLineEdit
{
    Q_OBJECT

public:
    explicit CLineEditWithClear(QWidget* parent = nullptr);

    QToolButton* GetClearButton() const { return m_pClearButton; }

public slots:
    void UpdateCloseButton(const QString& strText);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString PaddingRule() const;

    QToolButton* m_pClearButton = nullptr;
};
