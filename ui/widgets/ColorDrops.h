#pragma once

#include <QColor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

// Colour widgets take drags that carry a colour and refuse all others.
inline void AcceptColorDrag(QDragEnterEvent* event)
{
    if (event->mimeData()->hasColor())
        event->acceptProposedAction();
    else
        event->ignore();
}

inline QColor DroppedColor(const QDropEvent* event)
{
    return qvariant_cast<QColor>(event->mimeData()->colorData());
}
