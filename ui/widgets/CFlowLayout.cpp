#include "ui/widgets/CFlowLayout.h"

#include <QWidget>

#include <algorithm>

CFlowLayout::CFlowLayout(QWidget* pParent, int nMargin, int nHSpacing, int nVSpacing)
    : QLayout(pParent), m_nHSpacing(nHSpacing), m_nVSpacing(nVSpacing)
{
    setContentsMargins(nMargin, nMargin, nMargin, nMargin);
}

CFlowLayout::CFlowLayout(int nMargin, int nHSpacing, int nVSpacing) : m_nHSpacing(nHSpacing), m_nVSpacing(nVSpacing)
{
    setContentsMargins(nMargin, nMargin, nMargin, nMargin);
}

CFlowLayout::~CFlowLayout()
{
    while (QLayoutItem* pItem = takeAt(0))
        delete pItem;
}

void CFlowLayout::addItem(QLayoutItem* pItem)
{
    m_vItems.append(pItem);
}

Qt::Orientations CFlowLayout::expandingDirections() const
{
    return {};
}

QSize CFlowLayout::minimumSize() const
{
    QSize size(-1, -1);
    for (const QLayoutItem* pItem : m_vItems)
        size = size.expandedTo(pItem->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void CFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    DoLayout(rect, false);
}

QLayoutItem* CFlowLayout::itemAt(int nIndex) const
{
    return m_vItems.value(nIndex);
}

QLayoutItem* CFlowLayout::takeAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_vItems.size())
        return nullptr;
    return m_vItems.takeAt(nIndex);
}

int CFlowLayout::count() const
{
    return static_cast<int>(m_vItems.size());
}

bool CFlowLayout::hasHeightForWidth() const
{
    return true;
}

int CFlowLayout::heightForWidth(int nWidth) const
{
    return DoLayout(QRect(0, 0, nWidth, 0), true);
}

QSize CFlowLayout::sizeHint() const
{
    return minimumSize();
}

int CFlowLayout::horizontalSpacing() const
{
    return m_nHSpacing >= 0 ? m_nHSpacing : SmartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int CFlowLayout::verticalSpacing() const
{
    return m_nVSpacing >= 0 ? m_nVSpacing : SmartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

int CFlowLayout::SmartSpacing(QStyle::PixelMetric eMetric) const
{
    QObject* pParent = parent();
    if (pParent == nullptr)
        return -1;
    if (pParent->isWidgetType())
    {
        auto* pWidget = static_cast<QWidget*>(pParent);
        return pWidget->style()->pixelMetric(eMetric, nullptr, pWidget);
    }
    return static_cast<QLayout*>(pParent)->spacing();
}

int CFlowLayout::DoLayout(const QRect& rect, bool bTestOnly) const
{
    const QMargins margins = contentsMargins();
    const QRect rectInner = rect.adjusted(margins.left(), margins.top(), -margins.right(), -margins.bottom());
    int x = rectInner.x();
    int y = rectInner.y();
    int nRowHeight = 0;
    for (QLayoutItem* pItem : m_vItems)
    {
        const QWidget* pWidget = pItem->widget();
        int nSpaceX = horizontalSpacing();
        int nSpaceY = verticalSpacing();
        if (nSpaceX == -1 && pWidget != nullptr)
            nSpaceX = pWidget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
        if (nSpaceY == -1 && pWidget != nullptr)
            nSpaceY = pWidget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Vertical);
        const QSize size = pItem->sizeHint();
        // An item wider than the row still gets a row of its own at its preferred width.
        if (x + size.width() > rectInner.right() && nRowHeight > 0)
        {
            x = rectInner.x();
            y += nRowHeight + nSpaceY;
            nRowHeight = 0;
        }
        if (!bTestOnly)
            pItem->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + nSpaceX;
        nRowHeight = std::max(nRowHeight, size.height());
    }
    return y + nRowHeight - rect.y() + margins.bottom();
}
