#include "ui/widgets/CDoubleSpinBox.h"

#include "tests/support/TestSysApp.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace
{
// A shown, focused field in a window of its own, so that focus and key events behave as for a user.
class CDoubleSpinBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pointer is kept off the field (a drag leaves it there), and the other field comes
        // first in the focus chain, so the spin box starts neither hovered nor focused.
        QCursor::setPos(1270, 1010);
        m_pWindow = std::make_unique<QWidget>();
        m_pWindow->move(100, 100);
        m_pOther = new QLineEdit(m_pWindow.get());
        m_pSpin = new CDoubleSpinBox(m_pWindow.get());
        m_pSpin->move(0, 40);
        m_pSpin->setRange(0.0, 1.0);
        m_pSpin->setDecimals(3);
        m_pSpin->setSingleStep(0.001);
        m_pWindow->show();
        m_pWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pWindow.get()));
        Focus(m_pOther);
    }
    void TearDown() override { TestSysApp::Get().m_bShiftDown = false; }

    void Focus(QWidget* pWidget)
    {
        pWidget->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void Type(const QString& text)
    {
        m_pSpin->selectAll();
        QTest::keyClick(m_pSpin, Qt::Key_Backspace);
        QTest::keyClicks(m_pSpin, text);
    }
    void MoveWithLeftButton(QPoint pt)
    {
        QMouseEvent move(QEvent::MouseMove, pt, m_pSpin->mapToGlobal(pt), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_pSpin, &move);
    }

    std::unique_ptr<QWidget> m_pWindow;
    CDoubleSpinBox* m_pSpin = nullptr;
    QLineEdit* m_pOther = nullptr;
};
} // namespace

TEST_F(CDoubleSpinBoxTest, TypedValuesOutsideTheRangeAreClampedOnEnterAndOnLeaving)
{
    Focus(m_pSpin);
    Type("5");
    QTest::keyClick(m_pSpin, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(m_pSpin->value(), 1.0);
    EXPECT_EQ(m_pSpin->text(), "1");

    Type("-3");
    Focus(m_pOther);
    EXPECT_DOUBLE_EQ(m_pSpin->value(), 0.0);

    Focus(m_pSpin);
    m_pSpin->setValue(0.5);
    Type("");
    QTest::keyClick(m_pSpin, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(m_pSpin->value(), 0.0);
}

TEST_F(CDoubleSpinBoxTest, TheFirstRangeIsCapturedOnceAndTheSpinBoxThenAcceptsAnyNumber)
{
    float fMin = -1.0f, fMax = -1.0f;
    m_pSpin->GetMinMax(fMin, fMax);
    EXPECT_EQ(fMin, 0.0f);
    EXPECT_EQ(fMax, 1.0f);
    EXPECT_NEAR(m_pSpin->maximum(), 3.4028234663852886e38, 1e31);
    EXPECT_NEAR(m_pSpin->minimum(), -3.4028234663852886e38, 1e31);

    m_pSpin->setRange(-10.0, 10.0);
    m_pSpin->setValue(7.0);
    m_pSpin->FixValue();
    m_pSpin->GetMinMax(fMin, fMax);
    EXPECT_EQ(fMax, 1.0f);
    Focus(m_pSpin);
    EXPECT_DOUBLE_EQ(m_pSpin->value(), 1.0);
}

TEST_F(CDoubleSpinBoxTest, ARangeWithEqualEndsStillClamps)
{
    CDoubleSpinBox spin;
    spin.setRange(0.25, 0.25);
    float fMin = 0.0f, fMax = 0.0f;
    spin.GetMinMax(fMin, fMax);
    spin.GetMinMax(fMin, fMax);
    EXPECT_EQ(fMin, 0.25f);
    EXPECT_EQ(fMax, 0.25f);
    spin.setValue(9.0);
    spin.FixValue(); // the committed value is still 0: clamped up to the only value
    EXPECT_DOUBLE_EQ(spin.value(), 0.25);
}

TEST(CDoubleSpinBoxText, ValuesShowAtTheNearestStepInTheShortestForm)
{
    struct SCase
    {
        double m_dStep;
        double m_dValue;
        const char* m_szText;
    };
    const SCase aCases[] = {
        {0.01, 1.234, "1.23"},
        {0.01, 2.0, "2"},
        {0.001, 1234567.0, "1.23457e+06"},
        {0.1, -0.26, "-0.3"},
        {0.5, 1.3, "1.5"},
        {1.0, 2.5, "3"},
        {0.001, 0.0005, "0.001"},
        // A zero step has nothing to divide by: the value shows as it is.
        {0.0, 0.125, "0.125"},
        {0.0, -3.0, "-3"},
    };
    CDoubleSpinBox spin;
    for (const SCase& c : aCases)
    {
        spin.setSingleStep(c.m_dStep);
        EXPECT_EQ(spin.textFromValue(c.m_dValue).toStdString(), c.m_szText) << c.m_dStep << " " << c.m_dValue;
    }
}

TEST(CDoubleSpinBoxText, OnlyWholeNumbersAreAcceptedAndOtherTextReadsAsZero)
{
    CDoubleSpinBox spin;
    int nPos = 0;
    for (QString text : {QString("1.5"), QString("-2e3"), QString("0")})
        EXPECT_EQ(spin.validate(text, nPos), QValidator::Acceptable) << text.toStdString();
    for (QString text : {QString("1.5x"), QString(""), QString("-"), QString("abc")})
        EXPECT_EQ(spin.validate(text, nPos), QValidator::Invalid) << text.toStdString();
    EXPECT_DOUBLE_EQ(spin.valueFromText("2.25"), 2.25);
    EXPECT_DOUBLE_EQ(spin.valueFromText("two"), 0.0);
}

TEST_F(CDoubleSpinBoxTest, ADragUpwardsChangesTheValueWithTheSquareOfTheSpeed)
{
    m_pSpin->setRange(-100.0, 100.0);
    m_pSpin->setSingleStep(0.1);
    m_pSpin->setDecimals(4);
    m_pSpin->setValue(1.0);
    QSignalSpy startSpy(m_pSpin, &CDoubleSpinBox::StartSpin);
    QSignalSpy endSpy(m_pSpin, &CDoubleSpinBox::EndSpin);
    const QPoint ptPress(10, 10);
    QTest::mousePress(m_pSpin, Qt::LeftButton, Qt::NoModifier, ptPress);
    EXPECT_EQ(startSpy.count(), 1);
    EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
              Qt::BlankCursor);

    MoveWithLeftButton(ptPress - QPoint(0, 3));
    EXPECT_NEAR(m_pSpin->value(), 1.009, 1e-9);
    TestSysApp::Get().m_bShiftDown = true;
    MoveWithLeftButton(ptPress - QPoint(0, 3));
    EXPECT_NEAR(m_pSpin->value(), 1.909, 1e-9);
    MoveWithLeftButton(ptPress + QPoint(0, 3)); // downwards lowers it again
    EXPECT_NEAR(m_pSpin->value(), 1.009, 1e-9);

    QTest::mouseRelease(m_pSpin, Qt::LeftButton, Qt::NoModifier, ptPress);
    EXPECT_EQ(endSpy.count(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CDoubleSpinBoxTest, DraggingPastAnEndKeepsCountingButShowsTheEnd)
{
    m_pSpin->setSingleStep(1.0);
    m_pSpin->setValue(0.5);
    const QPoint ptPress(10, 10);
    QTest::mousePress(m_pSpin, Qt::LeftButton, Qt::NoModifier, ptPress);
    MoveWithLeftButton(ptPress - QPoint(0, 10)); // +1
    EXPECT_DOUBLE_EQ(m_pSpin->value(), 1.0);
    MoveWithLeftButton(ptPress + QPoint(0, 5)); // -0.25: still beyond the end
    EXPECT_DOUBLE_EQ(m_pSpin->value(), 1.0);
    MoveWithLeftButton(ptPress + QPoint(0, 7)); // -0.49
    EXPECT_NEAR(m_pSpin->value(), 0.76, 1e-9);
    QTest::mouseRelease(m_pSpin, Qt::LeftButton, Qt::NoModifier, ptPress);
}

TEST_F(CDoubleSpinBoxTest, TheWheelNeverChangesTheValueAndGoesOnToTheParent)
{
    m_pSpin->setValue(0.5);
    for (bool bFocused : {false, true})
    {
        Focus(bFocused ? static_cast<QWidget*>(m_pSpin) : m_pOther);
        QWheelEvent wheel(QPointF(5, 5), m_pSpin->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_pSpin, &wheel);
        EXPECT_FALSE(wheel.isAccepted());
        EXPECT_DOUBLE_EQ(m_pSpin->value(), 0.5);
    }
}

TEST_F(CDoubleSpinBoxTest, LeavingAnUnchangedFieldEmitsNothingAndAChangedOneReportsTheEdit)
{
    m_pSpin->setValue(0.5);
    QSignalSpy finishedSpy(m_pSpin, &QDoubleSpinBox::editingFinished);
    Focus(m_pSpin);
    Focus(m_pOther);
    EXPECT_EQ(finishedSpy.count(), 0);

    Focus(m_pSpin);
    Type("0.25");
    Focus(m_pOther);
    EXPECT_DOUBLE_EQ(m_pSpin->value(), 0.25);
    EXPECT_EQ(finishedSpy.count(), 2);
}

TEST_F(CDoubleSpinBoxTest, AnArrowHeldDownStepsOnceAndArrowsShowOnlyWithFocusOrHover)
{
    Focus(m_pOther);
    EXPECT_EQ(m_pSpin->buttonSymbols(), QAbstractSpinBox::NoButtons);
    Focus(m_pSpin);
    EXPECT_EQ(m_pSpin->buttonSymbols(), QAbstractSpinBox::UpDownArrows);

    m_pSpin->setSingleStep(0.25);
    m_pSpin->setValue(0.25);
    QStyleOptionSpinBox option;
    option.initFrom(m_pSpin);
    option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect upRect = m_pSpin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, m_pSpin);
    QTest::mousePress(m_pSpin, Qt::LeftButton, Qt::NoModifier, upRect.center());
    QTest::qWait(700); // longer than the spin box's auto-repeat delay
    QTest::mouseRelease(m_pSpin, Qt::LeftButton, Qt::NoModifier, upRect.center());
    EXPECT_DOUBLE_EQ(m_pSpin->value(), 0.5);
}
