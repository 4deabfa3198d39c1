#include "ui/widgets/CDoubleSpinBox.h"
#include "ui/widgets/CThumbWheel.h"
#include "ui/widgets/CThumbWheelNumber.h"

#include "tests/support/TestSysApp.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
void SendMouse(QWidget* pWidget, QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF pt(x, 5);
    QMouseEvent event(type, pt, pWidget->mapToGlobal(pt), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

int SumOfSteps(const QSignalSpy& spy)
{
    int nSum = 0;
    for (const QList<QVariant>& args : spy)
        nSum += args.at(0).toInt();
    return nSum;
}

// Drags from x = 10 through the given points with the left button and releases.
void Drag(CThumbWheel& wheel, std::initializer_list<int> points)
{
    SendMouse(&wheel, QEvent::MouseButtonPress, 10, Qt::LeftButton, Qt::LeftButton);
    int nLast = 10;
    for (int x : points)
    {
        SendMouse(&wheel, QEvent::MouseMove, x, Qt::NoButton, Qt::LeftButton);
        nLast = x;
    }
    SendMouse(&wheel, QEvent::MouseButtonRelease, nLast, Qt::LeftButton, Qt::NoButton);
}
} // namespace

TEST(CThumbWheel, TheStepsOfADragAddUpToItsLengthTenfoldWithShift)
{
    for (bool bShift : {false, true})
    {
        TestSysApp::Get().m_bShiftDown = bShift;
        CThumbWheel wheel;
        wheel.resize(100, 20);
        QSignalSpy startSpy(&wheel, &CThumbWheel::SignalStartSpin);
        QSignalSpy endSpy(&wheel, &CThumbWheel::SignalEndSpin);
        QSignalSpy stepSpy(&wheel, &CThumbWheel::SignalValueChanged);
        Drag(wheel, {13, 13, 30, 25, 47}); // a move without horizontal movement still reports 0
        EXPECT_EQ(stepSpy.count(), 5);
        EXPECT_EQ(SumOfSteps(stepSpy), bShift ? 370 : 37);
        EXPECT_EQ(wheel.GetTotal(), bShift ? 370 : 37);
        EXPECT_EQ(startSpy.count(), 1);
        EXPECT_EQ(endSpy.count(), 1);
        wheel.Reset();
        EXPECT_EQ(wheel.GetTotal(), 0);
    }
    TestSysApp::Get().m_bShiftDown = false;
}

TEST(CThumbWheel, OnlyTheLeftButtonStartsAndEndsASpin)
{
    CThumbWheel wheel;
    wheel.resize(100, 20);
    QSignalSpy startSpy(&wheel, &CThumbWheel::SignalStartSpin);
    QSignalSpy endSpy(&wheel, &CThumbWheel::SignalEndSpin);
    QSignalSpy stepSpy(&wheel, &CThumbWheel::SignalValueChanged);
    SendMouse(&wheel, QEvent::MouseButtonPress, 10, Qt::RightButton, Qt::RightButton);
    SendMouse(&wheel, QEvent::MouseMove, 20, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(startSpy.count(), 0);
    EXPECT_EQ(stepSpy.count(), 0);

    SendMouse(&wheel, QEvent::MouseButtonPress, 10, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&wheel, QEvent::MouseButtonRelease, 10, Qt::RightButton, Qt::LeftButton);
    SendMouse(&wheel, QEvent::MouseMove, 15, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(endSpy.count(), 0);
    EXPECT_EQ(SumOfSteps(stepSpy), 5);
}

TEST(CThumbWheel, AHundredPixelDrumShowsAtMostEightOfItsSixteenTicks)
{
    CThumbWheel wheel;
    wheel.setStyleSheet("background: black");
    wheel.resize(100, 20);
    const QImage image = wheel.grab().toImage();
    // Count bright runs along the middle row: each is one tick.
    int nTicks = 0;
    bool bInTick = false;
    for (int x = 0; x < image.width(); ++x)
    {
        const bool bBright = qGray(image.pixel(x, 10)) > 20;
        nTicks += bBright && !bInTick;
        bInTick = bBright;
    }
    EXPECT_GE(nTicks, 6);
    EXPECT_LE(nTicks, 8);
}

TEST(CThumbWheelNumber, WheelStepsMoveTheNumberByHundredthsWithinTheRange)
{
    CThumbWheelNumber number;
    QSignalSpy changedSpy(&number, &CThumbWheelNumber::ValueChanged);
    number.SetMinMax(0.0f, 1.0f);
    number.SetValue(0.99f, false);
    number.ThumbWheelChanged(2);
    EXPECT_FLOAT_EQ(number.GetValue(), 1.0f);
    number.ThumbWheelChanged(-25);
    EXPECT_NEAR(number.GetValue(), 0.75f, 1e-6);
    number.ThumbWheelChanged(-500);
    EXPECT_FLOAT_EQ(number.GetValue(), 0.0f);
    EXPECT_EQ(changedSpy.count(), 4);
}

TEST(CThumbWheelNumber, TheResetButtonShowsOnlyWithADefaultAndRestoresIt)
{
    CThumbWheelNumber number;
    EXPECT_TRUE(number.GetResetButton()->isHidden());
    EXPECT_EQ(number.GetResetButton()->objectName(), "ThumbwheelReset");
    EXPECT_FALSE(number.GetResetButton()->icon().isNull());
    number.SetMinMax(-10.0f, 10.0f);
    number.SetValue(2.5f, true);
    EXPECT_FALSE(number.GetResetButton()->isHidden());
    number.ThumbWheelChanged(100);
    EXPECT_FLOAT_EQ(number.GetValue(), 3.5f);
    number.GetResetButton()->click();
    EXPECT_FLOAT_EQ(number.GetValue(), 2.5f);
    number.SetDefault(CThumbWheelNumber::c_fNoDefault);
    EXPECT_TRUE(number.GetResetButton()->isHidden());
}

TEST(CThumbWheelNumber, TheFieldKeepsTheSpinBoxDefaultRangeUntilOneIsSet)
{
    CThumbWheelNumber number;
    float fMin = 0.0f, fMax = 0.0f;
    number.GetSpinBox()->GetMinMax(fMin, fMax);
    EXPECT_FLOAT_EQ(fMin, 0.0f);
    EXPECT_FLOAT_EQ(fMax, 99.99f);
}
