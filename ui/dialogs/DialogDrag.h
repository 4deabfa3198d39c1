#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

// The moving and resizing that the frameless dialogs share.

// The drag zone under a local point (0 move, 1-8 edges and corners from the left edge round
// clockwise) and its cursor. Corners are diamonds whose points reach nCorner along each edge.
int DragZoneAt(QPoint pt, QSize size, int nBorder, int nCorner, Qt::CursorShape& eCursor);

// The geometry a drag in eZone gives: the left and top edges stop where the dialog would become
// smaller than sizeInitial, the right and bottom edges follow the pointer.
QRect DraggedGeometry(int eZone, const QRect& rectPress, QSize sizeInitial, QPoint ptPress, QPoint ptGlobal);

// How far to move a frame so that it keeps 20 pixels inside the main window's screen.
QPoint OnScreenShift(const QRect& rectFrame);
