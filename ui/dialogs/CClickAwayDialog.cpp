#include "ui/dialogs/CClickAwayDialog.h"

#include "ui/dialogs/DialogDrag.h"
#include "ui/dialogs/MainWindowWidget.h"
#include "ui/widgets/CSVGIconEngine.h"
#include "ziz/core/ZizSysApp.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace
{
float LayoutScaling()
{
    return ZizSysApp::m_pZizSysApp != nullptr ? ZizSysApp::m_pZizSysApp->GetDisplayScaling(false) : 1.0f;
}

// The main window's commands are slots of the host's window; a host without them ignores the keys.
void CallMainWindowSlot(const char* pSlot)
{
    if (QWidget* pWindow = GetMainWindowWidget())
        QMetaObject::invokeMethod(pWindow, pSlot);
}

bool IsClosingKey(int nKey)
{
    return nKey == Qt::Key_Space || nKey == Qt::Key_Escape || nKey == Qt::Key_Enter;
}
} // namespace

CClickAwayDialog::CClickAwayDialog(QWidget* pParent) : QDialog(pParent)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_MouseTracking);
    setContentsMargins(2, 0, 2, 2);
    hide();
    setFocusPolicy(Qt::StrongFocus);
    resize(0, 0);
}

int CClickAwayDialog::exec()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setModal(true);
    m_bModal = true;
    return QDialog::exec();
}

void CClickAwayDialog::AdjustPosition()
{
    move(pos() + OnScreenShift(frameGeometry()));
}

void CClickAwayDialog::AddCloseButton()
{
    if (m_pClose != nullptr)
        return;
    m_pClose = new QPushButton(this);
    m_pClose->setObjectName("m_pClose");
    m_pClose->setIcon(SvgIcon("x", QColor(Qt::transparent)));
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
    UpdateCloseButton();
}

void CClickAwayDialog::UpdateCloseButton()
{
    if (m_pClose == nullptr)
        return;
    const int nSide = static_cast<int>(fontMetrics().height() + 8.0f * LayoutScaling() + 0.5f);
    m_pClose->setGeometry(width() - 1 - nSide, 0, nSide, nSide);
}

void CClickAwayDialog::SetCursor(const QCursor& cursor)
{
    setCursor(cursor);
    if (parentWidget() != nullptr)
        parentWidget()->setCursor(cursor);
}

void CClickAwayDialog::HandleMove(QPoint ptGlobal)
{
    if (m_ptPress.x() < 0 || m_ptPress.y() < 0)
        return;
    setGeometry(DraggedGeometry(m_eDragZone, m_rectPress, m_sizeInitial, m_ptPress, ptGlobal));
}

void CClickAwayDialog::CheckHover(QPoint ptLocal)
{
    const int nBorder = static_cast<int>(4.0f * LayoutScaling());
    Qt::CursorShape eCursor = Qt::ArrowCursor;
    m_eDragZone = DragZoneAt(ptLocal, size(), nBorder, 3 * nBorder, eCursor);
    SetCursor(QCursor(eCursor));
}

bool CClickAwayDialog::HandleNonModalEvent(QEvent* pEvent)
{
    switch (pEvent->type())
    {
    case QEvent::Close:
        if (!m_bAllowClose)
        {
            pEvent->ignore();
            return true;
        }
        break;
    case QEvent::WindowDeactivate:
        if (!m_bAllowClose)
        {
            pEvent->ignore();
            return true;
        }
        close();
        break;
    case QEvent::KeyPress:
    {
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->modifiers() & Qt::ControlModifier)
        {
            const bool bShift = pKey->modifiers() & Qt::ShiftModifier;
            if (pKey->key() == Qt::Key_Y || (pKey->key() == Qt::Key_Z && bShift))
                CallMainWindowSlot("SlotRedo");
            else if (pKey->key() == Qt::Key_Z)
                CallMainWindowSlot("SlotUndo");
            pEvent->accept();
        }
        break;
    }
    default:
        break;
    }
    return false;
}

bool CClickAwayDialog::event(QEvent* pEvent)
{
    switch (pEvent->type())
    {
    case QEvent::Leave:
    case QEvent::HoverLeave:
        SetCursor(QCursor(Qt::ArrowCursor));
        break;
    case QEvent::HoverMove:
        if (!m_bMouseDown && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
            CheckHover(static_cast<QHoverEvent*>(pEvent)->position().toPoint());
        break;
    default:
        break;
    }
    if (!m_bModal && HandleNonModalEvent(pEvent))
        return true;
    const bool bResult = QDialog::event(pEvent);
    if (pEvent->type() == QEvent::Resize)
        UpdateCloseButton();
    return bResult;
}

void CClickAwayDialog::mousePressEvent(QMouseEvent* pEvent)
{
    m_bMouseDown = true;
    m_ptPress = pEvent->position().toPoint();
    m_rectPress = geometry();
    QDialog::mousePressEvent(pEvent);
}

void CClickAwayDialog::mouseReleaseEvent(QMouseEvent* pEvent)
{
    m_bMouseDown = false;
    m_ptPress = QPoint(-1, -1);
    SetCursor(QCursor(Qt::ArrowCursor));
    QDialog::mouseReleaseEvent(pEvent);
}

void CClickAwayDialog::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (pEvent->buttons() & Qt::LeftButton)
    {
        HandleMove(pEvent->globalPosition().toPoint());
        pEvent->accept();
    }
    else
        CheckHover(pEvent->position().toPoint());
    QDialog::mouseMoveEvent(pEvent);
}

void CClickAwayDialog::keyPressEvent(QKeyEvent* pEvent)
{
    const int nKey = pEvent->key();
    if (nKey == Qt::Key_Return && !m_bAllowReturn)
        return;
    if (m_bModal || (!IsClosingKey(nKey) && nKey != Qt::Key_Return))
    {
        QDialog::keyPressEvent(pEvent);
        return;
    }
    if (m_nSwallowKeys > 0)
    {
        --m_nSwallowKeys;
        return;
    }
    close();
}

void CClickAwayDialog::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Half-pixel offsets put the one-pixel outline on pixel centres.
    const QRectF rectFrame(0.5, 0.5, width() - 1, height() - 1);
    QPainterPath path;
    path.addRoundedRect(rectFrame, 8.0, 8.0, Qt::AbsoluteSize);
    painter.fillPath(path, QColor::fromString("#292929"));
    painter.setPen(QPen(QColor::fromString("#474747"), 1.0, Qt::SolidLine));
    painter.drawPath(path);
    if (!windowTitle().isEmpty())
    {
        const double dBandBottom = fontMetrics().height() + 8.0;
        const QRectF rectTitle(0.5, 0.5, width() - 1, dBandBottom - 0.5);
        painter.setPen(palette().color(QPalette::Active, QPalette::Text));
        painter.setFont(font());
        painter.drawText(rectTitle, Qt::AlignCenter, windowTitle());
    }
    pEvent->accept();
}

void CClickAwayDialog::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    const float fScaling = LayoutScaling();
    const int m = static_cast<int>(m_nMargin * fScaling);
    if (windowTitle().isEmpty())
        setContentsMargins(m, m, m, m);
    else
        setContentsMargins(m, m + static_cast<int>(fontMetrics().height() + 4.0f * fScaling), m, m);
    if (m_sizeInitial == QSize(0, 0))
        m_sizeInitial = size();
    m_bMouseDown = false;
    UpdateCloseButton();
    setFocus(Qt::OtherFocusReason);
}
