#include "ui/widgets/CColorSwatch.h"

#include "ui/widgets/ColorDrops.h"

CColorSwatch::CColorSwatch(QWidget* parent) : QToolButton(parent)
{
    setAcceptDrops(true);
}

void CColorSwatch::setColor(QColor cColor)
{
    m_cColor = cColor;
    setStyleSheet("margin-right: 2px; padding: 0; height: 10px; width: 10px; border: 1px solid #909090; "
                  "border-radius: 3px; background-color: " +
                  cColor.name(QColor::HexRgb));
}

void CColorSwatch::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptColorDrag(event);
}

void CColorSwatch::dropEvent(QDropEvent* event)
{
    if (event->mimeData()->hasColor())
        setColor(DroppedColor(event));
}
