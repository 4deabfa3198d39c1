#include "ui/widgets/CNoWheelComboBox.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

CNoWheelComboBox::CNoWheelComboBox(QWidget* parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMaxVisibleItems(100);
}

void CNoWheelComboBox::SetIconOnly()
{
    setEditable(false);
}

void CNoWheelComboBox::wheelEvent(QWheelEvent* event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

void CNoWheelComboBox::showPopup()
{
    if (QAbstractItemView* pView = view())
    {
        const QFontMetrics metrics(font());
        int nWidest = 0;
        for (int i = 0; i < count(); ++i)
            nWidest = std::max(nWidest, metrics.boundingRect(itemText(i)).width());
        const QMargins margins = contentsMargins();
        const int nWidth = nWidest + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + pView->autoScrollMargin() +
                           margins.left() + margins.right() + 2 * metrics.averageCharWidth();
        pView->setMinimumWidth(nWidth);
        pView->setSizePolicy(QSizePolicy::MinimumExpanding, pView->sizePolicy().verticalPolicy());
    }
    if (isEditable() && lineEdit())
        lineEdit()->deselect();
    QComboBox::showPopup();
}
