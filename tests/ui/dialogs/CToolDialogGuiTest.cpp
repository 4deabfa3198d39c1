#include "ui/dialogs/CToolDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
class CProbeToolDialog : public CToolDialog
{
public:
    CProbeToolDialog() : CToolDialog(nullptr) {}
    using CToolDialog::m_bReturnHides;
    using CToolDialog::m_eDragZone;
    using CToolDialog::m_sizeInitial;
};

void Hover(QWidget* pWidget, QPoint pt)
{
    QMouseEvent move(QEvent::MouseMove, pt, pWidget->mapToGlobal(pt), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &move);
}

void Key(QWidget* pWidget, int nKey)
{
    QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &press);
}
} // namespace

TEST(CToolDialogTest, CornersReachTwoBorderWidths)
{
    CProbeToolDialog dialog;
    dialog.resize(200, 100);
    const struct
    {
        QPoint m_pt;
        int m_nZone;
    } aCases[] = {{{4, 3}, 2}, {{4, 4}, 0}, {{0, 7}, 2}, {{0, 8}, 1}, {{195, 99}, 6}, {{100, 50}, 0}};
    for (const auto& c : aCases)
    {
        Hover(&dialog, c.m_pt);
        EXPECT_EQ(dialog.m_eDragZone, c.m_nZone) << c.m_pt.x() << "," << c.m_pt.y();
    }
}

TEST(CToolDialogTest, DragsKeepTheFirstShownSizeAsTheLowerBound)
{
    CProbeToolDialog dialog;
    dialog.setGeometry(100, 100, 200, 150);
    dialog.show();
    ASSERT_EQ(dialog.m_sizeInitial, QSize(200, 150));
    dialog.m_eDragZone = 1;
    const QPoint ptLocal(1, 50);
    QMouseEvent press(QEvent::MouseButtonPress, ptLocal, dialog.mapToGlobal(ptLocal), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&dialog, &press);
    const QPoint ptFar = dialog.mapToGlobal(QPoint(150, 50));
    QMouseEvent move(QEvent::MouseMove, dialog.mapFromGlobal(ptFar), ptFar, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
    EXPECT_EQ(dialog.width(), 201);
}

TEST(CToolDialogTest, KeysAndTheCloseButtonHideAndDeactivationDoesNot)
{
    CProbeToolDialog dialog;
    dialog.resize(150, 80);
    dialog.show();
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&dialog, &deactivate);
    EXPECT_TRUE(dialog.isVisible());
    Key(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());

    dialog.show();
    dialog.m_bReturnHides = false;
    Key(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    dialog.m_bReturnHides = true;
    Key(&dialog, Qt::Key_Enter);
    EXPECT_FALSE(dialog.isVisible());

    dialog.show();
    const QRect rectBefore = dialog.geometry();
    auto* pClose = dialog.findChild<QToolButton*>("m_pCloseButton");
    ASSERT_NE(pClose, nullptr);
    EXPECT_EQ(pClose->geometry().right(), dialog.width() - 1);
    pClose->click();
    EXPECT_FALSE(dialog.isVisible());
    dialog.show();
    EXPECT_EQ(dialog.geometry(), rectBefore);
}
