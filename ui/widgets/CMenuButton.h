#pragma once

#include <QPushButton>

// A push button that opens a menu: the ordinary button with a small corner mark at its bottom
// right, so the user sees that it leads to more choices. Whoever uses it connects clicked().
class CMenuButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CMenuButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
