#pragma once

// Our own small docking layer over QMainWindow and QDockWidget, shaped after the calls the main
// window makes of a docking system: a manager on the main window, dock widgets that wrap one pane,
// dock areas that group docks as tabs, and the layout saved and restored as a byte array.
#include "platform/docking/DockAreaWidget.h"
#include "platform/docking/DockWidget.h"

#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QObject>

class QMainWindow;

namespace ads
{

enum DockWidgetArea
{
    NoDockWidgetArea = 0x00,
    LeftDockWidgetArea = 0x01,
    RightDockWidgetArea = 0x02,
    TopDockWidgetArea = 0x04,
    BottomDockWidgetArea = 0x08,
    CenterDockWidgetArea = 0x10,
    OuterDockAreas = TopDockWidgetArea | LeftDockWidgetArea | RightDockWidgetArea | BottomDockWidgetArea,
    AllDockAreas = OuterDockAreas | CenterDockWidgetArea
};
Q_DECLARE_FLAGS(DockWidgetAreas, DockWidgetArea)

class CDockManager : public QObject
{
    Q_OBJECT

public:
    // The configuration the manager reads when it is created. Tab, button and floating-title
    // details have no counterpart in Qt's own docks; they are kept so a caller can set and read them.
    enum eConfigFlag
    {
        ActiveTabHasCloseButton = 0x0001,
        DockAreaHasCloseButton = 0x0002,
        DockAreaCloseButtonClosesTab = 0x0004,
        OpaqueSplitterResize = 0x0008,
        XmlAutoFormattingEnabled = 0x0010,
        XmlCompressionEnabled = 0x0020,
        TabCloseButtonIsToolButton = 0x0040,
        AllTabsHaveCloseButton = 0x0080,
        RetainTabSizeWhenCloseButtonHidden = 0x0100,
        DragPreviewIsDynamic = 0x0400,
        DragPreviewShowsContentPixmap = 0x0800,
        DragPreviewHasWindowFrame = 0x1000,
        AlwaysShowTabs = 0x2000,
        DockAreaHasUndockButton = 0x4000,
        DockAreaHasTabsMenuButton = 0x8000,
        DockAreaHideDisabledButtons = 0x10000,
        DockAreaDynamicTabsMenuButtonVisibility = 0x20000,
        FloatingContainerHasWidgetTitle = 0x40000,
        FloatingContainerHasWidgetIcon = 0x80000,
        DefaultBaseConfig = ActiveTabHasCloseButton | DockAreaHasCloseButton | DockAreaHasUndockButton |
                            DockAreaHasTabsMenuButton | XmlCompressionEnabled | FloatingContainerHasWidgetTitle
    };
    Q_DECLARE_FLAGS(ConfigFlags, eConfigFlag)

    static void setConfigFlags(ConfigFlags eFlags);
    static void setConfigFlag(eConfigFlag eFlag, bool bOn = true);
    static bool testConfigFlag(eConfigFlag eFlag);
    static ConfigFlags configFlags();

    // The manager lays its docks out on the main window it is created on.
    explicit CDockManager(QMainWindow* pMainWindow);
    ~CDockManager() override;

    // The dock's pane becomes the main window's central widget; the returned area stands for it.
    CDockAreaWidget* setCentralWidget(CDockWidget* pDock);
    CDockAreaWidget* centralWidget() const { return m_pCentralArea; }
    // A new area on a side of the main window, or, with pArea, a split of that area: the dock is
    // placed beside (left or right) or below and above (bottom or top) the area's docks. The
    // centre of an area adds the dock as a tab.
    CDockAreaWidget* addDockWidget(DockWidgetArea eArea, CDockWidget* pDock, CDockAreaWidget* pArea = nullptr);
    CDockAreaWidget* addDockWidgetTabToArea(CDockWidget* pDock, CDockAreaWidget* pArea);
    void removeDockWidget(CDockWidget* pDock);
    QList<CDockWidget*> dockWidgets() const { return m_vDocks; }
    CDockWidget* findDockWidget(const QString& strObjectName) const;

    // The layout of every dock (place, tab order, size, open or closed) as a byte array, and its
    // restoration; false, with the layout unchanged, for a state of another version or a broken one.
    QByteArray saveState(int nVersion = 0) const;
    bool restoreState(const QByteArray& cState, int nVersion = 0);

    void setStyleSheet(const QString& strStyleSheet) { m_strStyleSheet = strStyleSheet; }
    QString styleSheet() const { return m_strStyleSheet; }

private:
    Qt::DockWidgetArea SideOf(DockWidgetArea eArea) const;
    CDockAreaWidget* NewArea(CDockWidget* pDock, Qt::DockWidgetArea eSide);

    QMainWindow* m_pMainWindow;
    CDockAreaWidget* m_pCentralArea = nullptr;
    CDockWidget* m_pCentralDock = nullptr;
    QList<CDockWidget*> m_vDocks;
    QList<CDockAreaWidget*> m_vAreas;
    QString m_strStyleSheet;
};

} // namespace ads

Q_DECLARE_OPERATORS_FOR_FLAGS(ads::CDockManager::ConfigFlags)
