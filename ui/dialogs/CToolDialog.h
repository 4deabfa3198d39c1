#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>

class QToolButton;

// A small opaque frameless tool window with an engraved title band and a close button. It moves
// and resizes by dragging like the click-away dialogs, hides instead of closing and stays open
// when it loses activation.
class CToolDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CToolDialog(QWidget* pParent);

    void PositionCloseButton();
    void AdjustPosition();

protected:
    bool event(QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

    QPoint m_ptPress{-1, -1};
    QRect m_rectPress;
    QSize m_sizeInitial{0, 0};
    int m_eDragZone = 0;
    bool m_bReturnHides = true;
    QToolButton* m_pCloseButton = nullptr;
};
