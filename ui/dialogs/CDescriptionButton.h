#pragma once

#include <QPushButton>

class QLabel;

// A push button that shows its caption on a first line and a word-wrapped description below
// it, as two labels, and grows to fit both.
class CDescriptionButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CDescriptionButton(QWidget* parent = nullptr);

    // Call after the text is set: the caption moves from the button into the first label.
    void SetDescription(QString description);

    QLabel* m_pTextLabel = nullptr;
    QLabel* m_pDescriptionLabel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
