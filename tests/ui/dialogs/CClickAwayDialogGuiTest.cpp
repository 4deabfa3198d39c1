#include "ui/dialogs/CClickAwayDialog.h"

#include "ui/dialogs/MainWindowWidget.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace
{
// Stands in for the main window: counts the undo and redo commands it receives.
class CFakeMainWindow : public QWidget
{
    Q_OBJECT
public:
    int m_nUndo = 0;
    int m_nRedo = 0;
public slots:
    void SlotUndo() { ++m_nUndo; }
    void SlotRedo() { ++m_nRedo; }
};

// Opens the protected state of the dialog to the tests.
class CProbeDialog : public CClickAwayDialog
{
public:
    CProbeDialog() : CClickAwayDialog(nullptr) {}
    using CClickAwayDialog::m_bAllowClose;
    using CClickAwayDialog::m_bAllowReturn;
    using CClickAwayDialog::m_bModal;
    using CClickAwayDialog::m_eDragZone;
    using CClickAwayDialog::m_nSwallowKeys;
    using CClickAwayDialog::m_pClose;
    using CClickAwayDialog::m_ptPress;
    using CClickAwayDialog::m_rectPress;
    using CClickAwayDialog::m_sizeInitial;
};

void SendKey(QWidget* pWidget, int nKey, Qt::KeyboardModifiers eMods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, nKey, eMods);
    QApplication::sendEvent(pWidget, &press);
}

void Deactivate(QWidget* pWidget)
{
    QEvent event(QEvent::WindowDeactivate);
    QApplication::sendEvent(pWidget, &event);
}

class CClickAwayDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { SetMainWindowWidget(&m_window); }
    void TearDown() override { SetMainWindowWidget(nullptr); }

    CFakeMainWindow m_window;
};
} // namespace

TEST_F(CClickAwayDialogTest, DragZonesAtScalingOne)
{
    CProbeDialog dialog;
    dialog.resize(200, 100);
    const struct
    {
        QPoint m_pt;
        int m_nZone;
        Qt::CursorShape m_eCursor;
    } aCases[] = {
        {{6, 5}, 2, Qt::SizeFDiagCursor},   // Manhattan distance 11 from the corner
        {{6, 6}, 0, Qt::ArrowCursor},       // 12: neither corner nor edge
        {{0, 11}, 2, Qt::SizeFDiagCursor},  //
        {{0, 12}, 1, Qt::SizeHorCursor},    // past the corner, on the left edge
        {{3, 50}, 1, Qt::SizeHorCursor},    //
        {{4, 50}, 0, Qt::ArrowCursor},      //
        {{199, 0}, 4, Qt::SizeBDiagCursor}, //
        {{199, 99}, 6, Qt::SizeFDiagCursor}, {{0, 99}, 8, Qt::SizeBDiagCursor}, {{196, 50}, 5, Qt::SizeHorCursor},
        {{100, 2}, 3, Qt::SizeVerCursor},    {{100, 97}, 7, Qt::SizeVerCursor}, {{100, 50}, 0, Qt::ArrowCursor},
    };
    for (const auto& c : aCases)
    {
        dialog.CheckHover(c.m_pt);
        EXPECT_EQ(dialog.m_eDragZone, c.m_nZone) << c.m_pt.x() << "," << c.m_pt.y();
        EXPECT_EQ(dialog.cursor().shape(), c.m_eCursor) << c.m_pt.x() << "," << c.m_pt.y();
    }
}

TEST_F(CClickAwayDialogTest, DragsMoveAndResizeWithinTheFirstShownSize)
{
    CProbeDialog dialog;
    dialog.setMinimumSize(10, 10);
    dialog.setGeometry(100, 100, 200, 150); // right 299, bottom 249
    dialog.m_sizeInitial = QSize(200, 150);
    dialog.m_rectPress = dialog.geometry();
    dialog.m_ptPress = QPoint(30, 40);

    dialog.m_eDragZone = CClickAwayDialog::DRAG_MOVE;
    dialog.HandleMove(QPoint(500, 400));
    EXPECT_EQ(dialog.geometry(), QRect(470, 360, 200, 150));

    // The left edge stops at right - W: one pixel wider than the first-shown width.
    dialog.m_eDragZone = CClickAwayDialog::DRAG_LEFT;
    dialog.HandleMove(QPoint(250, 120));
    EXPECT_EQ(dialog.geometry(), QRect(QPoint(99, 100), QPoint(299, 249)));
    dialog.HandleMove(QPoint(50, 120));
    EXPECT_EQ(dialog.geometry(), QRect(QPoint(50, 100), QPoint(299, 249)));

    dialog.m_eDragZone = CClickAwayDialog::DRAG_TOP_RIGHT;
    dialog.HandleMove(QPoint(400, 300));
    EXPECT_EQ(dialog.geometry(), QRect(QPoint(100, 99), QPoint(400, 249)));

    // The right and bottom edges are held only by the minimum size.
    dialog.m_eDragZone = CClickAwayDialog::DRAG_BOTTOM_RIGHT;
    dialog.HandleMove(QPoint(150, 160));
    EXPECT_EQ(dialog.geometry(), QRect(QPoint(100, 100), QPoint(150, 160)));

    // No press, no drag.
    dialog.m_ptPress = QPoint(-1, -1);
    dialog.HandleMove(QPoint(900, 900));
    EXPECT_EQ(dialog.geometry(), QRect(QPoint(100, 100), QPoint(150, 160)));
}

TEST_F(CClickAwayDialogTest, PopupClosesOnDeactivationUnlessClosingIsOff)
{
    CProbeDialog dialog;
    dialog.show();
    Deactivate(&dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.show();
    dialog.m_bAllowClose = false;
    Deactivate(&dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(CClickAwayDialogTest, PopupClosingKeysAndSwallowedPresses)
{
    CProbeDialog dialog;
    dialog.show();
    dialog.m_nSwallowKeys = 2;
    SendKey(&dialog, Qt::Key_Escape);
    SendKey(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    SendKey(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());

    for (int nKey : {Qt::Key_Space, Qt::Key_Enter, Qt::Key_Return})
    {
        dialog.show();
        SendKey(&dialog, nKey);
        EXPECT_FALSE(dialog.isVisible()) << nKey;
    }
    dialog.show();
    dialog.m_bAllowReturn = false;
    SendKey(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    SendKey(&dialog, Qt::Key_A);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(CClickAwayDialogTest, PopupPassesUndoAndRedoToTheMainWindowButModalDoesNot)
{
    CProbeDialog dialog;
    dialog.show();
    SendKey(&dialog, Qt::Key_Z, Qt::ControlModifier);
    SendKey(&dialog, Qt::Key_Y, Qt::ControlModifier);
    SendKey(&dialog, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m_window.m_nUndo, 1);
    EXPECT_EQ(m_window.m_nRedo, 2);

    dialog.m_bModal = true;
    SendKey(&dialog, Qt::Key_Z, Qt::ControlModifier);
    SendKey(&dialog, Qt::Key_Y, Qt::ControlModifier);
    Deactivate(&dialog);
    EXPECT_EQ(m_window.m_nUndo, 1);
    EXPECT_EQ(m_window.m_nRedo, 2);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(CClickAwayDialogTest, MarginsFollowTheTitle)
{
    CProbeDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.contentsMargins(), QMargins(2, 2, 2, 2));
    dialog.hide();
    dialog.setWindowTitle("Title");
    dialog.show();
    EXPECT_EQ(dialog.contentsMargins(), QMargins(2, 2 + QFontMetrics(dialog.font()).height() + 4, 2, 2));
}

TEST_F(CClickAwayDialogTest, CloseButtonIsMadeOnceSitsTopRightAndRejects)
{
    CProbeDialog dialog;
    dialog.resize(300, 200);
    dialog.show();
    dialog.AddCloseButton();
    QPushButton* pFirst = dialog.m_pClose;
    dialog.AddCloseButton();
    EXPECT_EQ(dialog.m_pClose, pFirst);
    EXPECT_EQ(dialog.findChildren<QPushButton*>("m_pClose").size(), 1);

    const int H = QFontMetrics(dialog.font()).height() + 8;
    dialog.resize(400, 250);
    QApplication::processEvents();
    EXPECT_EQ(pFirst->geometry(), QRect(400 - 1 - H, 0, H, H));

    pFirst->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(CClickAwayDialogTest, AdjustPositionKeepsTwentyPixelsInsideTheScreen)
{
    const QRect rectAvail = m_window.screen()->availableGeometry();
    CProbeDialog dialog;
    dialog.setGeometry(rectAvail.left() - 50, rectAvail.bottom() - 30, 200, 100);
    dialog.AdjustPosition();
    EXPECT_EQ(dialog.frameGeometry().left(), rectAvail.left() + 20);
    EXPECT_EQ(dialog.frameGeometry().bottom(), rectAvail.bottom() - 20);

    dialog.setGeometry(rectAvail.left() + 100, rectAvail.top() + 100, 200, 100);
    dialog.AdjustPosition();
    EXPECT_EQ(dialog.geometry().topLeft(), rectAvail.topLeft() + QPoint(100, 100));
}

#include "CClickAwayDialogGuiTest.moc"
