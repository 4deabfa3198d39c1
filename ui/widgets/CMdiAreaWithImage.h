#pragma once

#include <QMdiArea>

// A multi-document area that paints its background colour with one centred image; a double
// click on it opens the file dialog of the main window.
class CMdiAreaWithImage : public QMdiArea
{
    Q_OBJECT

public:
    explicit CMdiAreaWithImage(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
