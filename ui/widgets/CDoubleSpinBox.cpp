#include "ui/widgets/CDoubleSpinBox.h"

#include "ziz/core/ZizSysApp.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

namespace
{
// The largest single-precision magnitude: once the real range is captured the spin box
// accepts any number a float property can hold.
constexpr double c_dWideRange = 3.4028234663852886e38;

bool ShowsArrowsOn(QEvent::Type type)
{
    switch (type)
    {
    case QEvent::MouseMove:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Show:
    case QEvent::EnabledChange:
        return true;
    default:
        return false;
    }
}
} // namespace

CDoubleSpinBox::CDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover, true);
    lineEdit()->setValidator(nullptr);
    lineEdit()->installEventFilter(this);
    installEventFilter(this);
    setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
}

void CDoubleSpinBox::CaptureRange()
{
    if (m_bRangeCaptured)
        return;
    m_bRangeCaptured = true;
    m_dMin = minimum();
    m_dMax = maximum();
    setRange(-c_dWideRange, c_dWideRange);
}

void CDoubleSpinBox::GetMinMax(float& min, float& max)
{
    CaptureRange();
    min = static_cast<float>(m_dMin);
    max = static_cast<float>(m_dMax);
}

void CDoubleSpinBox::FixValue()
{
    CaptureRange();
    if (m_dValue < m_dMin)
    {
        m_dValue = m_dMax < m_dMin ? m_dMax : m_dMin;
        setValue(m_dValue);
    }
    else if (m_dValue > m_dMax)
    {
        m_dValue = m_dMax;
        setValue(m_dValue);
    }
}

void CDoubleSpinBox::FixShownValue()
{
    m_dValue = value();
    FixValue();
}

QString CDoubleSpinBox::textFromValue(double value) const
{
    const double dStep = singleStep();
    // A zero step has no multiples to round to; the value is shown as it is.
    if (!(dStep > 0.0))
        return QString::number(value, 'g', 6);
    const double dSteps = std::floor(value / dStep + 0.5);
    return QString::number(dStep * dSteps, 'g', 6);
}

double CDoubleSpinBox::valueFromText(const QString& text) const
{
    bool bOk = false;
    const double dValue = text.toDouble(&bOk);
    return bOk ? dValue : 0.0;
}

QValidator::State CDoubleSpinBox::validate(QString& text, int&) const
{
    bool bOk = false;
    text.toDouble(&bOk);
    return bOk ? QValidator::Acceptable : QValidator::Invalid;
}

void CDoubleSpinBox::UpdateArrows()
{
    const bool bShow = isEnabled() && (hasFocus() || underMouse());
    setButtonSymbols(bShow ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    update();
}

bool CDoubleSpinBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonDblClick)
    {
        lineEdit()->selectAll();
        return true;
    }
    if (ShowsArrowsOn(event->type()))
        UpdateArrows();
    return QDoubleSpinBox::eventFilter(watched, event);
}

void CDoubleSpinBox::wheelEvent(QWheelEvent* event)
{
    // The parent scrolls instead, so a pane full of fields can be scrolled over them.
    event->ignore();
}

void CDoubleSpinBox::focusInEvent(QFocusEvent* event)
{
    selectAll();
    FixShownValue();
    QDoubleSpinBox::focusInEvent(event);
}

void CDoubleSpinBox::focusOutEvent(QFocusEvent* event)
{
    lineEdit()->deselect();
    if (text().isEmpty())
        setValue(0.0);
    const double dCommitted = m_dValue;
    const double dCurrent = value();
    FixShownValue();
    // Leaving a field that was not changed must not look like an edit to the owner.
    const bool bUnchanged = dCommitted == dCurrent;
    const bool bWasBlocked = bUnchanged ? blockSignals(true) : signalsBlocked();
    QDoubleSpinBox::focusOutEvent(event);
    emit editingFinished();
    blockSignals(bWasBlocked);
}

void CDoubleSpinBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    {
        if (text().isEmpty())
            setValue(0.0);
        FixShownValue();
    }
    QDoubleSpinBox::keyPressEvent(event);
}

void CDoubleSpinBox::mousePressEvent(QMouseEvent* event)
{
    emit StartSpin();
    // The base sees the release at once, so an arrow steps once and never auto-repeats.
    QDoubleSpinBox::mousePressEvent(event);
    QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->globalPosition(), event->button(),
                        Qt::NoButton, event->modifiers());
    QDoubleSpinBox::mouseReleaseEvent(&release);
    FixShownValue();
    QApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    m_ptPress = event->position().toPoint();
    m_dValue = value();
    m_dDragValue = m_dValue;
}

void CDoubleSpinBox::mouseMoveEvent(QMouseEvent* event)
{
    lineEdit()->deselect();
    double dy = m_ptPress.y() - std::lround(event->position().y());
    if (ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->IsShiftDown())
        dy *= 10.0;
    // Quadratic in the speed: slow moves make fine changes, fast ones large changes.
    m_dDragValue += std::fabs(dy) * dy * singleStep() * 0.01;
    setValue(m_dDragValue);
    QCursor::setPos(mapToGlobal(m_ptPress));
    FixShownValue();
    update();
    event->accept();
}

void CDoubleSpinBox::mouseReleaseEvent(QMouseEvent*)
{
    setCursor(Qt::ArrowCursor);
    QApplication::restoreOverrideCursor();
    FixShownValue();
    emit EndSpin();
}
