#include "ui/dialogs/CToolDialog.h"

#include "ui/dialogs/DialogDrag.h"
#include "ziz/core/ZizSysApp.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace
{
float LayoutScaling()
{
    return ZizSysApp::m_pZizSysApp != nullptr ? ZizSysApp::m_pZizSysApp->GetDisplayScaling(false) : 1.0f;
}
} // namespace

CToolDialog::CToolDialog(QWidget* pParent) : QDialog(pParent, Qt::FramelessWindowHint)
{
    m_pCloseButton = new QToolButton(this);
    const std::string strExe = ZizSysApp::m_pZizSysApp != nullptr ? ZizSysApp::m_pZizSysApp->GetExePath() : "";
    m_pCloseButton->setIcon(QIcon(QString::fromStdString(strExe) + "/../app_data/FileDialog/delete.png"));
    m_pCloseButton->setCursor(Qt::ArrowCursor);
    m_pCloseButton->setObjectName("m_pCloseButton");
    connect(m_pCloseButton, &QToolButton::clicked, this, &QWidget::hide);
    hide();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MouseTracking);
    resize(0, 0);
}

void CToolDialog::PositionCloseButton()
{
    const int nSide = m_pCloseButton->width();
    m_pCloseButton->setGeometry(width() - nSide, 0, nSide, nSide);
}

void CToolDialog::AdjustPosition()
{
    move(pos() + OnScreenShift(frameGeometry()));
}

bool CToolDialog::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Leave || pEvent->type() == QEvent::HoverLeave)
        setCursor(Qt::ArrowCursor);
    return QDialog::event(pEvent);
}

void CToolDialog::mousePressEvent(QMouseEvent* pEvent)
{
    m_ptPress = pEvent->position().toPoint();
    m_rectPress = geometry();
    pEvent->accept();
}

void CToolDialog::mouseReleaseEvent(QMouseEvent* pEvent)
{
    m_ptPress = QPoint(-1, -1);
    setCursor(Qt::ArrowCursor);
    pEvent->accept();
}

void CToolDialog::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (!(pEvent->buttons() & Qt::LeftButton))
    {
        // Narrower corners than the click-away dialogs': the title band leaves less room.
        const int nBorder = static_cast<int>(4.0f * LayoutScaling());
        Qt::CursorShape eCursor = Qt::ArrowCursor;
        m_eDragZone = DragZoneAt(pEvent->position().toPoint(), size(), nBorder, 2 * nBorder, eCursor);
        setCursor(eCursor);
        return;
    }
    if (m_ptPress.x() < 0 || m_ptPress.y() < 0)
        return;
    setGeometry(
        DraggedGeometry(m_eDragZone, m_rectPress, m_sizeInitial, m_ptPress, pEvent->globalPosition().toPoint()));
    PositionCloseButton();
    pEvent->accept();
}

void CToolDialog::keyPressEvent(QKeyEvent* pEvent)
{
    const int nKey = pEvent->key();
    if (nKey == Qt::Key_Escape || ((nKey == Qt::Key_Return || nKey == Qt::Key_Enter) && m_bReturnHides))
        hide();
    else if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter)
        pEvent->ignore();
    else
        QWidget::keyPressEvent(pEvent);
}

void CToolDialog::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    const int f = fontMetrics().height();
    const int w = width();
    const int b = static_cast<int>(4.0f * LayoutScaling());
    const int u = (w - 1) - f;
    const int aY[3] = {static_cast<int>(0.2 * f + 1.25), static_cast<int>(0.5 * f + 1.25),
                       static_cast<int>(0.8 * f + 1.25)};
    const int m = u / 2;
    int nLeftEnd = m;
    int nRightStart = m;
    if (!windowTitle().isEmpty())
    {
        const int g = fontMetrics().boundingRect(windowTitle()).width() / 2 + 2 * b;
        nLeftEnd = m - g;
        nRightStart = m + g;
        painter.setPen(palette().color(QPalette::Active, QPalette::Text));
        painter.drawText(QRect(QPoint(0, 0), QPoint(u, f)), Qt::AlignCenter, windowTitle());
    }
    // Dark lines with light ones a pixel above them read as grooves.
    const QColor colWindow = palette().color(QPalette::Window);
    const QColor aColors[2] = {colWindow.darker(150), colWindow.lighter(150)};
    for (int nPass = 0; nPass < 2; ++nPass)
    {
        painter.setPen(QPen(aColors[nPass], f / 10, Qt::SolidLine));
        for (int y : aY)
        {
            painter.drawLine(b, y - nPass, nLeftEnd, y - nPass);
            painter.drawLine(nRightStart, y - nPass, (w - f) - b, y - nPass);
        }
    }
    pEvent->accept();
}

void CToolDialog::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    const int nMargin = static_cast<int>(2.0f * LayoutScaling());
    setContentsMargins(nMargin, fontMetrics().height(), nMargin, nMargin);
    if (m_sizeInitial == QSize(0, 0))
        m_sizeInitial = size();
    PositionCloseButton();
}
