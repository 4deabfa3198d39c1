#include "ui/dialogs/DialogDrag.h"

#include "ui/dialogs/MainWindowWidget.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

int DragZoneAt(QPoint pt, QSize size, int nBorder, int nCorner, Qt::CursorShape& eCursor)
{
    const int x = pt.x();
    const int y = pt.y();
    const int r = size.width() - 1;
    const int b = size.height() - 1;
    struct SZone
    {
        bool m_bHit;
        int m_nZone;
        Qt::CursorShape m_eCursor;
    };
    // The first test that holds decides.
    const SZone aZones[] = {
        {std::abs(x) + std::abs(y) < nCorner, 2, Qt::SizeFDiagCursor},
        {std::abs(x - r) + std::abs(y) < nCorner, 4, Qt::SizeBDiagCursor},
        {std::abs(x - r) + std::abs(y - b) < nCorner, 6, Qt::SizeFDiagCursor},
        {std::abs(x) + std::abs(y - b) < nCorner, 8, Qt::SizeBDiagCursor},
        {std::abs(x) < nBorder, 1, Qt::SizeHorCursor},
        {std::abs(x - r) < nBorder, 5, Qt::SizeHorCursor},
        {std::abs(y) < nBorder, 3, Qt::SizeVerCursor},
        {std::abs(y - b) < nBorder, 7, Qt::SizeVerCursor},
    };
    for (const SZone& zone : aZones)
    {
        if (zone.m_bHit)
        {
            eCursor = zone.m_eCursor;
            return zone.m_nZone;
        }
    }
    eCursor = Qt::ArrowCursor;
    return 0;
}

QRect DraggedGeometry(int eZone, const QRect& rectPress, QSize sizeInitial, QPoint ptPress, QPoint ptGlobal)
{
    const int gx = ptGlobal.x();
    const int gy = ptGlobal.y();
    QRect rect = rectPress;
    if (eZone == 0)
    {
        rect.moveTopLeft(ptGlobal - ptPress);
        return rect;
    }
    if (eZone == 1 || eZone == 2 || eZone == 8)
        rect.setLeft(std::min(gx, rectPress.right() - sizeInitial.width()));
    if (eZone == 2 || eZone == 3 || eZone == 4)
        rect.setTop(std::min(gy, rectPress.bottom() - sizeInitial.height()));
    if (eZone == 4 || eZone == 5 || eZone == 6)
        rect.setRight(gx);
    if (eZone == 6 || eZone == 7 || eZone == 8)
        rect.setBottom(gy);
    return rect;
}

QPoint OnScreenShift(const QRect& rectFrame)
{
    QWidget* pWindow = GetMainWindowWidget();
    QScreen* pScreen = pWindow != nullptr ? pWindow->screen() : QGuiApplication::primaryScreen();
    if (pScreen == nullptr)
        return {};
    const QRect rectAvail = pScreen->availableGeometry();
    const int nOverRight = std::max(0, rectFrame.right() - (rectAvail.right() - 20));
    const int nOverBottom = std::max(0, rectFrame.bottom() - (rectAvail.bottom() - 20));
    const int nUnderLeft = std::max(0, (rectAvail.left() + 20) - rectFrame.left());
    const int nUnderTop = std::max(0, (rectAvail.top() + 20) - rectFrame.top());
    return {nUnderLeft - nOverRight, nUnderTop - nOverBottom};
}
