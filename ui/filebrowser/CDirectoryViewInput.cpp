#include "ui/filebrowser/CDirectoryView.h"

#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>

#include <cmath>

namespace
{
QPoint EventPoint(const QMouseEvent* event)
{
    const QPointF cPos = event->position();
    return QPoint(int(std::round(cPos.x())), int(std::round(cPos.y())));
}
} // namespace

CDirectoryView::SItem* CDirectoryView::HitEntry(const QPoint& cPoint)
{
    for (SItem* pItem : m_vVisible)
        if (pItem->m_cRect.contains(cPoint))
            return pItem;
    return nullptr;
}

void CDirectoryView::mousePressEvent(QMouseEvent* event)
{
    const QPoint cPoint = EventPoint(event);
    const bool bToggle = m_bMultiple && (event->modifiers() & Qt::ControlModifier);
    for (SItem* pItem : m_vVisible)
    {
        const bool bHit = pItem->m_cRect.contains(cPoint);
        if (bHit)
            pItem->m_bSelected = bToggle ? !pItem->m_bSelected : true;
        else if (!bToggle)
            pItem->m_bSelected = false;
    }
    update();
    emit SelectionChanged();
}

void CDirectoryView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint cPoint = EventPoint(event);
    if (event->button() == Qt::RightButton)
    {
        // Entries do not overlap, so at most one is hit; its path is kept because opening may
        // rebuild the entries.
        const SItem* pItem = HitEntry(cPoint);
        if (!pItem)
            return;
        const QString strPath = pItem->m_strPath;
        QMenu cMenu;
        cMenu.addAction(tr("Open"))->setData(0);
        cMenu.addAction(tr("Go to directory"))->setData(1);
        const QAction* pChosen = cMenu.exec(mapToGlobal(cPoint));
        if (pChosen && pChosen->data().toInt() == 0)
            emit SetPath(strPath);
        else if (pChosen)
            emit SetPath(QFileInfo(strPath).absolutePath());
        return;
    }
    if (!m_bDoubleClickToOpen)
    {
        for (SItem* pItem : m_vVisible)
        {
            if (pItem->m_bSelected && pItem->m_cRect.contains(cPoint))
            {
                emit SetPath(pItem->m_strPath);
                update();
                return;
            }
            pItem->m_bSelected = false;
        }
    }
    update();
}

void CDirectoryView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_bDoubleClickToOpen)
        return;
    if (m_bMultiple && (event->modifiers() & Qt::ControlModifier))
    {
        mousePressEvent(event);
        return;
    }
    const QPoint cPoint = EventPoint(event);
    QList<QString> vOpened;
    for (SItem* pItem : m_vVisible)
    {
        pItem->m_bSelected = pItem->m_cRect.contains(cPoint);
        if (pItem->m_bSelected)
            vOpened.append(pItem->m_strPath);
    }
    update();
    // Opening may rebuild the entries, so the paths are emitted after the walk.
    for (const QString& strPath : vOpened)
        emit SetPath(strPath);
}

void CDirectoryView::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    setToolTip(QString());
    if (const SItem* pItem = HitEntry(EventPoint(event)))
        setToolTip(ToolTip(*pItem));
}

void CDirectoryView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RequestLayout();
}
