#pragma once

#include <QColor>
#include <QPushButton>

// A push button whose face shows a colour, with copy and paste on a right click and colours
// accepted by drag and drop. Owners read m_cColor directly.
class CColorButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CColorButton(QWidget* parent = nullptr, QColor cColor = QColor(Qt::gray));

    void SetColor(QColor cColor);
    unsigned int GetColorABGR() const;
    void SetColorABGR(unsigned int value);

    QColor m_cColor;

signals:
    void colorChanged(QColor cColor);
    void pasteColor(QColor cColor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
