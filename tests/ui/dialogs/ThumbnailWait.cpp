#include "tests/ui/dialogs/ThumbnailWait.h"

#include "ui/filebrowser/CDirectoryView.h"

#include <QApplication>
#include <QElapsedTimer>

namespace
{
bool AllThumbnails(const CDirectoryView& cView)
{
    for (const CDirectoryView::SItem& sItem : cView.m_vItems)
        if (sItem.m_pThumbnail == nullptr)
            return false;
    return !cView.m_vItems.isEmpty();
}
} // namespace

bool WaitForThumbnails(const CDirectoryView& cView)
{
    QElapsedTimer cClock;
    cClock.start();
    while (!AllThumbnails(cView) && cClock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return AllThumbnails(cView);
}
