#include "ui/widgets/CColorButton.h"

#include "ui/widgets/ColorDrops.h"
#include "ui/widgets/ColorPacking.h"
#include "ziz/core/ZizSysApp.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace
{
// Two rows of dark squares, alternating column by column, so that translucency shows.
void PaintCheckerboard(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect, Qt::lightGray);
    const int nSide = rect.height() / 2;
    // A face under four pixels high has no room for squares; stepping by 0 would never end.
    if (nSide <= 0)
        return;
    int nColumn = 0;
    for (int x = rect.left(); x < rect.right(); x += nSide, ++nColumn)
    {
        const int nWidth = std::min(nSide, rect.right() - x + 1);
        painter.fillRect(QRect(x, rect.top() + (nColumn % 2) * nSide, nWidth, nSide), Qt::darkGray);
    }
}
} // namespace

CColorButton::CColorButton(QWidget* parent, QColor cColor) : QPushButton(parent), m_cColor(cColor)
{
    setAcceptDrops(true);
}

void CColorButton::SetColor(QColor cColor)
{
    m_cColor = cColor;
    update();
}

unsigned int CColorButton::GetColorABGR() const
{
    return PackColorABGR(m_cColor);
}

void CColorButton::SetColorABGR(unsigned int value)
{
    m_cColor = UnpackColorABGR(value);
    update();
}

void CColorButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect rect(QPoint(0, 1), QPoint(width() - 1, height() - 2));
        const float fScaling = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetDisplayScaling(false) : 1.0f;
        QPainterPath clip;
        clip.addRoundedRect(rect, 3.0 * fScaling, 3.0 * fScaling);
        painter.setClipPath(clip);
        if (m_cColor.alpha() < 255)
            PaintCheckerboard(painter, rect);
        painter.fillRect(rect, QBrush(m_cColor));
        if (!isEnabled())
            painter.fillRect(rect, QBrush(QColor(100, 100, 100), Qt::Dense4Pattern));
    }
    if (!icon().isNull())
        QPushButton::paintEvent(event);
}

void CColorButton::mousePressEvent(QMouseEvent* event)
{
    // Shared by every colour button of the process: a colour copied on one pastes on any other.
    static QColor cCopyColor;
    static bool bCopied = false;
    if (event->button() != Qt::RightButton)
    {
        QPushButton::mousePressEvent(event);
        return;
    }
    QMenu menu(this);
    QAction* pCopy = menu.addAction("Copy color");
    QAction* pPaste = menu.addAction("Paste color");
    pPaste->setEnabled(bCopied);
    QAction* pChosen = menu.exec(event->globalPosition().toPoint());
    if (pChosen == pCopy)
    {
        cCopyColor = m_cColor;
        bCopied = true;
    }
    else if (pChosen == pPaste)
    {
        m_cColor = cCopyColor;
        emit pasteColor(m_cColor);
        update();
    }
    event->accept();
}

void CColorButton::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptColorDrag(event);
}

void CColorButton::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasColor())
        return;
    m_cColor = DroppedColor(event);
    emit colorChanged(m_cColor);
    update();
}
