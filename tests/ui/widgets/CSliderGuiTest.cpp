#include "ui/widgets/CClickSlider.h"
#include "ui/widgets/CSmartSlider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
void PressAt(QWidget* pWidget, QPoint pt)
{
    QMouseEvent press(QEvent::MouseButtonPress, pt, pWidget->mapToGlobal(pt), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(pWidget, &press);
}
} // namespace

TEST(CClickSlider, AClickJumpsToThePointUnderThePointer)
{
    struct SCase
    {
        Qt::Orientation m_eOrientation;
        int m_nMin, m_nMax;
        QPoint m_pt;
        int m_nExpected;
    };
    // Width or height 100: the groove spans 101 pixels at scaling 1, so x = 50 is 50/101.
    const SCase aCases[] = {
        {Qt::Horizontal, 0, 1000, {50, 5}, 495},
        {Qt::Horizontal, 0, 1000, {0, 5}, 0},
        {Qt::Horizontal, 0, 1000, {99, 5}, 980},
        {Qt::Horizontal, -100, 100, {50, 5}, 0},
        {Qt::Horizontal, 0, 1000, {300, 5}, 1000},
        {Qt::Vertical, 0, 1000, {5, 50}, 505},
        {Qt::Vertical, 0, 1000, {5, 0}, 1000},
        // A single stop has nowhere else to go.
        {Qt::Horizontal, 7, 7, {50, 5}, 7},
    };
    for (const SCase& c : aCases)
    {
        CClickSlider slider;
        slider.setOrientation(c.m_eOrientation);
        slider.setRange(c.m_nMin, c.m_nMax);
        slider.resize(100, 100);
        QSignalSpy pressedSpy(&slider, &QSlider::sliderPressed);
        QSignalSpy movedSpy(&slider, &QSlider::sliderMoved);
        PressAt(&slider, c.m_pt);
        EXPECT_EQ(slider.value(), c.m_nExpected) << c.m_pt.x() << "," << c.m_pt.y();
        EXPECT_GE(pressedSpy.count(), 1);
        ASSERT_GE(movedSpy.count(), 1);
        EXPECT_EQ(movedSpy.last().at(0).toInt(), c.m_nExpected);
    }
}

TEST(CClickSlider, APressWithoutTheLeftButtonDoesNotJump)
{
    CClickSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 1000);
    slider.resize(100, 20);
    slider.setValue(10);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(80, 5), QPointF(80, 5), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&slider, &press);
    EXPECT_EQ(slider.value(), 10);
}

TEST(CSmartSlider, ASymmetricRangeAnswersWithASquareRoot)
{
    CSmartSlider slider;
    slider.SetMinMax(-1.0f, 1.0f);
    slider.SetValue(0.25f);
    EXPECT_EQ(slider.GetSlider()->value(), 75000);
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.25f);
    slider.SetValue(-0.25f);
    EXPECT_EQ(slider.GetSlider()->value(), 25000);
    EXPECT_FLOAT_EQ(slider.GetValue(), -0.25f);

    // The ends of [-4, 4] stand for -16 and 16, while values are clamped to the range itself.
    slider.SetMinMax(-4.0f, 4.0f);
    slider.GetSlider()->setValue(100000);
    EXPECT_FLOAT_EQ(slider.GetValue(), 16.0f);
    slider.GetSlider()->setValue(0);
    EXPECT_FLOAT_EQ(slider.GetValue(), -16.0f);
    slider.SetValue(10.0f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 4.0f);
}

TEST(CSmartSlider, AnAsymmetricRangeIsLinearAndKeepsTheValueWhenTheRangeChanges)
{
    CSmartSlider slider;
    QSignalSpy changedSpy(&slider, &CSmartSlider::SliderChanged);
    slider.SetMinMax(0.0f, 10.0f);
    slider.SetValue(2.5f);
    EXPECT_EQ(slider.GetSlider()->value(), 25000);
    slider.SetMinMax(0.0f, 5.0f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 2.5f);
    slider.SetMinMax(3.0f, 5.0f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 3.0f);
    EXPECT_EQ(changedSpy.count(), 0);

    slider.Reset(); // 0 lies below the range: the nearest end
    EXPECT_FLOAT_EQ(slider.GetValue(), 3.0f);
    EXPECT_EQ(changedSpy.count(), 1);
}

TEST(CSmartSlider, ARangeWithoutWidthStandsAtItsOnlyValue)
{
    for (float fEnd : {0.0f, 2.0f})
    {
        CSmartSlider slider;
        slider.SetMinMax(fEnd, fEnd);
        slider.SetValue(1.0f);
        EXPECT_EQ(slider.GetSlider()->value(), 0);
        EXPECT_FLOAT_EQ(slider.GetValue(), fEnd);
        slider.Reset();
        EXPECT_FLOAT_EQ(slider.GetValue(), fEnd);
    }
}
