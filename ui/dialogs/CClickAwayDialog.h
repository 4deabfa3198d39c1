#pragma once

#include <QCursor>
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPushButton;

// The base of the system's dialogs and pop-up panels: a frameless, translucent window that paints
// its own rounded frame and title, moves when dragged by its background and resizes from its
// edges. Shown without exec it is a pop-up that closes when the user clicks away from it; run
// with exec it is an ordinary modal dialog with the same look.
class CClickAwayDialog : public QDialog
{
    Q_OBJECT

public:
    // Where a press on the dialog grabs it: 0 moves it, 1-8 resize it from the left edge round
    // clockwise through the corners (odd values edges, even values corners).
    enum EDragZone
    {
        DRAG_MOVE = 0,
        DRAG_LEFT = 1,
        DRAG_TOP_LEFT = 2,
        DRAG_TOP = 3,
        DRAG_TOP_RIGHT = 4,
        DRAG_RIGHT = 5,
        DRAG_BOTTOM_RIGHT = 6,
        DRAG_BOTTOM = 7,
        DRAG_BOTTOM_LEFT = 8
    };

    explicit CClickAwayDialog(QWidget* pParent);

    int exec() override;

    // Moves the dialog so that it keeps 20 pixels inside the available area of the main
    // window's screen; derived dialogs call it after placing themselves.
    void AdjustPosition();
    void AddCloseButton();
    void UpdateCloseButton();
    // Sets the cursor on the dialog and on its parent, so the cursor does not flicker back.
    void SetCursor(const QCursor& cursor);
    void HandleMove(QPoint ptGlobal);
    void CheckHover(QPoint ptLocal);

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
    int m_eDragZone = DRAG_MOVE;
    // False while the dialog has a child window open: activation moving to it must not close it.
    bool m_bAllowClose = true;
    bool m_bAllowReturn = true;
    // Closing key presses a pop-up still ignores, after an edit that itself used Return.
    int m_nSwallowKeys = 0;
    QPushButton* m_pClose = nullptr;
    bool m_bMouseDown = false;
    int m_nMargin = 2;
    bool m_bModal = false;

private:
    bool HandleNonModalEvent(QEvent* pEvent);
};
