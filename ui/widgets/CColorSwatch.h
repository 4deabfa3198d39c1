#pragma once

#include <QColor>
#include <QToolButton>

// A small square button painted in a colour through its style sheet; it accepts dropped colours.
class CColorSwatch : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit CColorSwatch(QWidget* parent = nullptr);

    QColor color() const { return m_cColor; }
    void setColor(QColor cColor);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QColor m_cColor = QColor(250, 0, 0);
};
