#include "ui/dialogs/CMessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace
{
using B = ZizMessageBox::EButton;

// Runs the box modally and, once its loop runs, does what a user would do.
int RunWith(CMessageBox& box, std::function<void()> fnUser)
{
    QTimer::singleShot(0, &box, fnUser);
    return box.Show();
}

int RunWithKey(CMessageBox& box, int nKey)
{
    return RunWith(box,
                   [&box, nKey]
                   {
                       QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier);
                       QApplication::sendEvent(&box, &press);
                   });
}
} // namespace

TEST(CMessageBoxTest, EscapeAndReturnAnswers)
{
    const struct
    {
        int m_nButtons;
        B m_eDefault;
        int m_nKey;
        int m_nExpected;
    } aCases[] = {
        {B::Yes | B::No, B::Yes, Qt::Key_Escape, 64},
        {B::Yes | B::No, B::Yes, Qt::Key_Return, 16},
        {B::Yes | B::No, B::No, Qt::Key_Enter, 64},
        {B::Yes | B::No | B::NoToAll, B::Yes, Qt::Key_Escape, 0}, // two buttons with the no role
        {B::Ok, B::Ok, Qt::Key_Escape, 1},
        {B::Save | B::Discard | B::Cancel, B::Save, Qt::Key_Escape, 4096},
        {B::Yes | B::No, B::Cancel, Qt::Key_Return, 0}, // default not in the set
        {B::Abort | B::Retry | B::Ignore, B::Retry, Qt::Key_Escape, 256},
    };
    for (const auto& c : aCases)
    {
        CMessageBox box(nullptr, CMessageBox::TYPE_QUESTION, "Go on?", c.m_nButtons, c.m_eDefault);
        EXPECT_EQ(RunWithKey(box, c.m_nKey), c.m_nExpected) << c.m_nButtons << " key " << c.m_nKey;
    }
}

TEST(CMessageBoxTest, ClickedButtonAndRenamedButtons)
{
    CMessageBox box(nullptr, CMessageBox::TYPE_WARNING, "Lose edits?", B::Yes | B::YesToAll | B::No, B::No);
    box.SetButtonText(B::YesToAll, "Always Yes");
    box.SetButtonText(B::Cancel, "Not here"); // not in the set: nothing changes
    auto* pButtons = box.findChild<QDialogButtonBox*>();
    ASSERT_NE(pButtons, nullptr);
    EXPECT_EQ(pButtons->button(QDialogButtonBox::YesToAll)->text(), "Always Yes");
    EXPECT_EQ(pButtons->buttons().size(), 3);
    EXPECT_EQ(box.windowTitle(), "Warning");
    EXPECT_EQ(RunWith(box, [pButtons] { pButtons->button(QDialogButtonBox::YesToAll)->click(); }), 32);
}

TEST(CMessageBoxTest, ButtonSetsKeepTheLowSeventeenBits)
{
    CMessageBox box(nullptr, CMessageBox::TYPE_ERROR, "x", 0x20000 | B::Ok, B::Ok);
    auto* pButtons = box.findChild<QDialogButtonBox*>();
    EXPECT_EQ(pButtons->buttons().size(), 1);
    box.SetButtons(0x1FFFF);
    EXPECT_EQ(pButtons->buttons().size(), 17);
    EXPECT_EQ(CMessageBox::MapButton(QDialogButtonBox::RestoreDefaults), 0);
    EXPECT_EQ(CMessageBox::MapButton(QDialogButtonBox::Reset), 65536);
    EXPECT_EQ(CMessageBox::MapButton(QDialogButtonBox::Ok), 1);
    EXPECT_EQ(CMessageBox::MapButton(QDialogButtonBox::NoButton), 0);
}

TEST(CMessageBoxTest, LongTextWrapsAndTheBoxStaysOnScreen)
{
    const QRect rectAvail = QGuiApplication::primaryScreen()->availableGeometry();
    QCursor::setPos(rectAvail.bottomRight());
    CMessageBox shortBox(nullptr, CMessageBox::TYPE_INFORMATION, "Short.", B::Ok, B::Ok);
    CMessageBox longBox(nullptr, CMessageBox::TYPE_INFORMATION, QString("A long sentence of text. ").repeated(40),
                        B::Ok, B::Ok);
    int nShortHeight = 0;
    QRect rectLong;
    RunWith(shortBox, [&] { nShortHeight = shortBox.height(), shortBox.accept(); });
    RunWith(longBox, [&] { rectLong = longBox.frameGeometry(), longBox.accept(); });
    EXPECT_GT(rectLong.height(), nShortHeight);
    EXPECT_TRUE(longBox.findChild<QLabel*>("Text")->wordWrap());
    EXPECT_LE(rectLong.right(), rectAvail.right() - 20);
    EXPECT_LE(rectLong.bottom(), rectAvail.bottom() - 20);
}
