#include "ui/dialogs/COpenDialog.h"

#include "ui/dialogs/Ui_COpenDialog.h"
#include "ziz/core/ZizSysApp.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTreeView>
#include <QUrl>
#include <QWheelEvent>

namespace
{
const QString c_strSeparator = "@@@";
const QString c_strSamples = "Samples";
} // namespace

void COpenDialog::LoadBookmarks()
{
    for (const QString& strEntry : QSettings().value("OpenDialog/Bookmarks").toStringList())
    {
        const QStringList aParts = strEntry.split(c_strSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
        if (aParts.size() == 2 && aParts[0] != c_strSamples)
            AppendBookmark(aParts[0], aParts[1]);
    }
    const QString strSamples =
        QString::fromStdString(ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetExePath() : std::string()) +
        "/../samples";
    auto* pSamples = new QListWidgetItem(c_strSamples);
    pSamples->setData(Qt::UserRole, strSamples);
    pSamples->setToolTip(strSamples);
    m_pUi->m_pBookmarks->insertItem(0, pSamples);
}

void COpenDialog::SaveBookmarks() const
{
    QStringList aEntries;
    for (int i = 0; i < m_pUi->m_pBookmarks->count(); ++i)
    {
        const QListWidgetItem* pItem = m_pUi->m_pBookmarks->item(i);
        aEntries.append(pItem->text() + c_strSeparator + pItem->data(Qt::UserRole).toString());
    }
    QSettings().setValue("OpenDialog/Bookmarks", aEntries);
}

void COpenDialog::AppendBookmark(const QString& strName, const QString& strPath)
{
    auto* pItem = new QListWidgetItem(strName, m_pUi->m_pBookmarks);
    pItem->setData(Qt::UserRole, strPath);
    pItem->setToolTip(strPath);
}

void COpenDialog::AddBookmark()
{
    const QFileInfo cFolder(GetCurrentDir());
    AppendBookmark(cFolder.completeBaseName(), cFolder.absoluteFilePath());
}

void COpenDialog::DeleteSelectedBookmark()
{
    qDeleteAll(m_pUi->m_pBookmarks->selectedItems());
}

void COpenDialog::EnsureItemEditable(QListWidgetItem* pItem)
{
    pItem->setFlags(pItem->flags() | Qt::ItemIsEditable);
}

bool COpenDialog::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pObject == m_pUi->m_pBookmarks || pObject == m_pUi->m_pBookmarks->viewport())
        return FilterBookmarkEvent(pEvent) || CClickAwayDialog::eventFilter(pObject, pEvent);
    if (pObject == m_pUi->m_pDirectoryView)
        return FilterViewEvent(pEvent) || CClickAwayDialog::eventFilter(pObject, pEvent);
    return CClickAwayDialog::eventFilter(pObject, pEvent);
}

bool COpenDialog::FilterBookmarkEvent(QEvent* pEvent)
{
    switch (pEvent->type())
    {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    {
        auto* pDrag = static_cast<QDragMoveEvent*>(pEvent);
        m_bBookmarkDragOutside = false;
        if (pDrag->source() != m_pUi->m_pCurrent)
            return false;
        pDrag->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        // The list still sees the leave, so its auto-scroll and drop indicator stop.
        WatchBookmarkDrag();
        pEvent->accept();
        return false;
    case QEvent::Drop:
    {
        auto* pDrop = static_cast<QDropEvent*>(pEvent);
        if (pDrop->source() != m_pUi->m_pCurrent)
            return false;
        pDrop->acceptProposedAction();
        const QList<QUrl> aUrls = pDrop->mimeData()->urls();
        if (!aUrls.isEmpty())
        {
            const QFileInfo cFolder(aUrls.first().toLocalFile());
            AppendBookmark(cFolder.completeBaseName(), cFolder.absoluteFilePath());
        }
        return true;
    }
    default:
        return false;
    }
}

// Bookmarks are removed by dragging them out of the list, but only a drag that started in the
// list and ends outside it does so: a folder dragged in from the tree and out again, or a
// bookmark dragged out and brought back, leaves the list as it was.
void COpenDialog::WatchBookmarkDrag()
{
    QDrag* pDrag = m_pUi->m_pBookmarks->findChild<QDrag*>(QString(), Qt::FindDirectChildrenOnly);
    if (pDrag == nullptr)
        return;
    m_bBookmarkDragOutside = true;
    if (m_pBookmarkDrag == pDrag)
        return;
    m_pBookmarkDrag = pDrag;
    connect(pDrag, &QObject::destroyed, this,
            [this]
            {
                if (m_bBookmarkDragOutside)
                    DeleteSelectedBookmark();
                m_bBookmarkDragOutside = false;
            });
}

bool COpenDialog::FilterViewEvent(QEvent* pEvent)
{
    QScrollBar* pBar = m_pUi->m_pViewScroll->verticalScrollBar();
    if (pEvent->type() == QEvent::Wheel)
    {
        const int nDelta = static_cast<QWheelEvent*>(pEvent)->angleDelta().y();
        pBar->setValue(pBar->value() - (pBar->singleStep() * nDelta) / 120);
        return true;
    }
    if (pEvent->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent*>(pEvent)->key())
    {
    case Qt::Key_Home:
        pBar->setValue(0);
        return true;
    case Qt::Key_End:
        pBar->setValue(pBar->maximum());
        return true;
    case Qt::Key_PageUp:
        pBar->setValue(pBar->value() - pBar->pageStep());
        return true;
    case Qt::Key_PageDown:
        pBar->setValue(pBar->value() + pBar->pageStep());
        return true;
    default:
        return false;
    }
}
