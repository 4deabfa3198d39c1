#pragma once

#include <QList>
#include <QObject>

#include <Qt>

namespace ads
{

class CDockWidget;

// A group of docks that share one place of the main window as tabs, the first one leading.
class CDockAreaWidget : public QObject
{

public:
    explicit CDockAreaWidget(QObject* pParent, Qt::DockWidgetArea eSide) : QObject(pParent), m_eSide(eSide) {}

    QList<CDockWidget*> dockWidgets() const { return m_vDocks; }
    int dockWidgetsCount() const { return static_cast<int>(m_vDocks.size()); }
    CDockWidget* dockWidget(int nIndex) const { return m_vDocks.value(nIndex); }
    Qt::DockWidgetArea side() const { return m_eSide; }

    // The sides on which further areas may be docked against this one.
    void setAllowedAreas(int nAreas) { m_nAllowedAreas = nAreas; }
    int allowedAreas() const { return m_nAllowedAreas; }

private:
    friend class CDockManager;

    QList<CDockWidget*> m_vDocks;
    Qt::DockWidgetArea m_eSide;
    int m_nAllowedAreas = 0x1f;
};

} // namespace ads
