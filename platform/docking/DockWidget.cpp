#include "platform/docking/DockWidget.h"

#include <QAbstractScrollArea>
#include <QScrollArea>

namespace ads
{

CDockWidget::CDockWidget(const QString& strTitle, QWidget* pParent) : QDockWidget(strTitle, pParent)
{
    // Qt's docks restore by object name; a dock that names nothing else is named after its title.
    setObjectName(strTitle);
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
}

void CDockWidget::setWidget(QWidget* pWidget, eInsertMode eMode)
{
    m_pContent = pWidget;
    const bool bScrolls = qobject_cast<QAbstractScrollArea*>(pWidget) != nullptr;
    if (eMode == ForceNoScrollArea || (eMode == AutoScrollArea && bScrolls))
    {
        QDockWidget::setWidget(pWidget);
        return;
    }
    auto* pScrollArea = new QScrollArea(this);
    pScrollArea->setWidgetResizable(true);
    pScrollArea->setWidget(pWidget);
    QDockWidget::setWidget(pScrollArea);
}

void CDockWidget::setMinimumSizeHintMode(eMinimumSizeHintMode eMode)
{
    m_eMinimumSizeHintMode = eMode;
    updateGeometry();
}

QSize CDockWidget::minimumSizeHint() const
{
    if (m_pContent == nullptr || m_eMinimumSizeHintMode == MinimumSizeHintFromDockWidget)
        return QDockWidget::minimumSizeHint();
    return m_eMinimumSizeHintMode == MinimumSizeHintFromContent ? m_pContent->minimumSizeHint()
                                                                : m_pContent->minimumSize();
}

void CDockWidget::toggleView(bool bOpen)
{
    setVisible(bOpen);
    if (bOpen)
        setAsCurrentTab();
}

void CDockWidget::setAsCurrentTab()
{
    QDockWidget::raise();
}

void CDockWidget::raise()
{
    setAsCurrentTab();
}

} // namespace ads
