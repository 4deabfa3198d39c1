#include "ui/widgets/CColorButton.h"
#include "ui/widgets/CColorSlider.h"
#include "ui/widgets/CColorSliderGroup.h"
#include "ui/widgets/CColorSliderWidget.h"
#include "ui/widgets/CColorSwatch.h"

#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace
{
void SendMouse(QWidget* pWidget, QEvent::Type type, QPoint pt, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pt, pWidget->mapToGlobal(pt), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

// Right-clicks the button and, once its menu is up, looks at it and picks the entry at nIndex
// (or none with -1).
void RunMenu(CColorButton* pButton, int nIndex, const std::function<void(QMenu*)>& inspect = {})
{
    QTimer::singleShot(50,
                       [=]
                       {
                           auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                           ASSERT_NE(pMenu, nullptr);
                           if (inspect)
                               inspect(pMenu);
                           if (nIndex < 0)
                               pMenu->close();
                           else
                           {
                               pMenu->setActiveAction(pMenu->actions().at(nIndex));
                               QTest::keyClick(pMenu, Qt::Key_Return);
                           }
                       });
    SendMouse(pButton, QEvent::MouseButtonPress, QPoint(3, 3), Qt::RightButton, Qt::RightButton);
}

void Drop(QWidget* pWidget, const QColor& colour)
{
    QMimeData data;
    data.setColorData(colour);
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &drop);
}
} // namespace

TEST(CColorButton, CopyAndPasteGoFromAnyButtonToAnyOtherAndOnlyPasteSignals)
{
    CColorButton source(nullptr, QColor(10, 20, 30));
    CColorButton target;
    source.show();
    target.show();
    QSignalSpy pasteSpy(&target, &CColorButton::pasteColor);
    QSignalSpy changedSpy(&target, &CColorButton::colorChanged);

    bool bPasteEnabled = true;
    RunMenu(&target, -1, [&](QMenu* pMenu) { bPasteEnabled = pMenu->actions().at(1)->isEnabled(); });
    EXPECT_FALSE(bPasteEnabled) << "nothing was copied yet";

    RunMenu(&source, 0);
    RunMenu(&target, 1, [&](QMenu* pMenu) { bPasteEnabled = pMenu->actions().at(1)->isEnabled(); });
    EXPECT_TRUE(bPasteEnabled);
    EXPECT_EQ(target.m_cColor, QColor(10, 20, 30));
    ASSERT_EQ(pasteSpy.count(), 1);
    EXPECT_EQ(pasteSpy.at(0).at(0).value<QColor>(), QColor(10, 20, 30));
    EXPECT_EQ(changedSpy.count(), 0);

    target.SetColor(Qt::blue);
    target.SetColorABGR(0x80FF0000u);
    EXPECT_EQ(pasteSpy.count(), 1);
    EXPECT_EQ(changedSpy.count(), 0);
}

TEST(CColorButton, ADroppedColourIsTakenAndReported)
{
    CColorButton button;
    QSignalSpy pasteSpy(&button, &CColorButton::pasteColor);
    QSignalSpy changedSpy(&button, &CColorButton::colorChanged);
    Drop(&button, QColor(1, 2, 3));
    EXPECT_EQ(button.m_cColor, QColor(1, 2, 3));
    EXPECT_EQ(changedSpy.count(), 1);
    EXPECT_EQ(pasteSpy.count(), 0);

    QMimeData text;
    text.setText("red");
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST(CColorButton, PackedColoursHoldRedInTheLowestByte)
{
    CColorButton button;
    button.SetColorABGR(0x80FF0000u); // bytes low to high: 0, 0, 255, 128
    EXPECT_EQ(button.m_cColor, QColor(0, 0, 255, 128));
    EXPECT_EQ(button.GetColorABGR(), 0x80FF0000u);
    button.SetColor(QColor(255, 128, 0));
    EXPECT_EQ(button.GetColorABGR(), 0xFF0080FFu);
}

TEST(CColorButton, ATranslucentColourShowsTheCheckerboardThroughAndAnOpaqueOneDoesNot)
{
    CColorButton button;
    button.resize(40, 22);
    auto distinctShades = [&](const QColor& colour)
    {
        button.SetColor(colour);
        const QImage image = button.grab().toImage();
        // Along the top row of squares, light and dark squares alternate under the colour.
        QSet<QRgb> shades;
        for (int x = 4; x < 36; ++x)
            shades.insert(image.pixel(x, 6));
        return shades.size();
    };
    EXPECT_EQ(distinctShades(QColor(200, 0, 0)), 1);
    EXPECT_GE(distinctShades(QColor(200, 0, 0, 128)), 2);
}

TEST(CColorButton, AFaceTooLowForSquaresStillPaints)
{
    CColorButton button(nullptr, QColor(0, 0, 255, 100));
    button.resize(30, 3);
    const QImage image = button.grab().toImage(); // a square side of 0 must not loop forever
    EXPECT_EQ(image.width(), 30);
}

TEST(CColorSwatch, TheStyleSheetShowsTheColourWithoutAlpha)
{
    CColorSwatch swatch;
    EXPECT_TRUE(swatch.styleSheet().isEmpty());
    EXPECT_EQ(swatch.property("color").value<QColor>(), QColor(250, 0, 0));
    swatch.setProperty("color", QColor(255, 0, 0, 128));
    EXPECT_TRUE(swatch.styleSheet().endsWith("background-color: #ff0000")) << swatch.styleSheet().toStdString();
    Drop(&swatch, QColor(0, 16, 255));
    EXPECT_EQ(swatch.color(), QColor(0, 16, 255));
    EXPECT_TRUE(swatch.styleSheet().endsWith("#0010ff"));
}

TEST(CColorSlider, ThePointerSetsTheValueUnderItAndTheMinimumIsAtTheStart)
{
    struct SCase
    {
        Qt::Orientation m_eOrientation;
        QPoint m_pt;
        int m_nExpected;
    };
    const SCase aCases[] = {
        {Qt::Horizontal, {50, 5}, 179}, {Qt::Horizontal, {-20, 5}, 0}, {Qt::Horizontal, {500, 5}, 359},
        {Qt::Vertical, {5, 100}, 0},    {Qt::Vertical, {5, 0}, 359},   {Qt::Vertical, {5, 25}, 269},
    };
    for (const SCase& c : aCases)
    {
        CColorSlider slider(c.m_eOrientation);
        slider.setRange(0, 359);
        slider.resize(100, 100);
        SendMouse(&slider, QEvent::MouseButtonPress, c.m_pt, Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(slider.value(), c.m_nExpected) << c.m_pt.x() << "," << c.m_pt.y();
    }
}

TEST(CColorSlider, AHorizontalTrackRunsThroughItsStopsFromTheMinimumEnd)
{
    CColorSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setValue(100);
    slider.m_vColors = {QColor(255, 0, 0), QColor(0, 0, 255)};
    slider.resize(201, 20);
    QImage image = slider.grab().toImage();
    EXPECT_GT(image.pixelColor(3, 10).red(), 240);
    EXPECT_GT(image.pixelColor(190, 10).blue(), 230);

    // Degenerate cases draw without dividing by zero: one stop, one value, a sliver of a track.
    slider.m_vColors = {QColor(0, 255, 0, 100)};
    slider.setRange(5, 5);
    image = slider.grab().toImage();
    EXPECT_GT(image.pixelColor(100, 10).green(), 100);
    slider.resize(2, 20);
    EXPECT_EQ(slider.grab().toImage().width(), 2);
}

TEST(CColorSliderWidget, EveryDragStepReportsAndTwoButtonsDoNothing)
{
    CColorSliderWidget bar;
    bar.resize(100, 10);
    bar.setMinMaxValues(0, 200);
    QSignalSpy spy(&bar, &CColorSliderWidget::valueChanged);
    SendMouse(&bar, QEvent::MouseButtonPress, {25, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(bar.value(), 50);
    SendMouse(&bar, QEvent::MouseMove, {25, 5}, Qt::NoButton, Qt::LeftButton);
    SendMouse(&bar, QEvent::MouseMove, {250, 5}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(bar.value(), 200);
    SendMouse(&bar, QEvent::MouseMove, {10, 5}, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(bar.value(), 200);
    SendMouse(&bar, QEvent::MouseButtonRelease, {-5, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(spy.count(), 4);

    // An empty range paints its marker at the left end instead of dividing by zero.
    bar.setMinMaxValues(7, 7);
    bar.setColors({QColor(Qt::blue)});
    const QImage image = bar.grab().toImage();
    EXPECT_EQ(image.width(), 100);
}

TEST(CColorSliderGroup, TheValueFollowsTheBarOnceAndTheRangeClampsSilently)
{
    CColorSliderGroup group(nullptr, "R");
    group.resize(120, 12);
    QSignalSpy spy(&group, &CColorSliderGroup::valueChanged);
    group.setValue(5);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(group.GetSlider()->value(), 5);
    group.setMinMaxValues(10, 20);
    EXPECT_EQ(group.value(), 10);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(group.GetSlider()->value(), 5);

    group.GetSlider()->resize(100, 10);
    SendMouse(group.GetSlider(), QEvent::MouseButtonPress, {50, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(group.value(), 15);
    EXPECT_EQ(spy.count(), 2);
}
