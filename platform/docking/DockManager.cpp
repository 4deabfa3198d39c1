#include "platform/docking/DockManager.h"

#include <QDataStream>
#include <QIODevice>
#include <QMainWindow>
#include <QScrollArea>

namespace ads
{

namespace
{

CDockManager::ConfigFlags g_eConfigFlags = CDockManager::DefaultBaseConfig;

// The state's own header, so a byte array of anything else is refused before Qt reads it.
constexpr quint32 c_uiStateMagic = 0x564c444bu; // "VLDK"

} // namespace

void CDockManager::setConfigFlags(ConfigFlags eFlags)
{
    g_eConfigFlags = eFlags;
}

void CDockManager::setConfigFlag(eConfigFlag eFlag, bool bOn)
{
    g_eConfigFlags.setFlag(eFlag, bOn);
}

bool CDockManager::testConfigFlag(eConfigFlag eFlag)
{
    return g_eConfigFlags.testFlag(eFlag);
}

CDockManager::ConfigFlags CDockManager::configFlags()
{
    return g_eConfigFlags;
}

CDockManager::CDockManager(QMainWindow* pMainWindow) : QObject(pMainWindow), m_pMainWindow(pMainWindow)
{
    setObjectName("DockManager");
    m_pMainWindow->setDockNestingEnabled(true);
}

CDockManager::~CDockManager()
{
    for (CDockWidget* pDock : m_vDocks)
        pDock->m_pManager = nullptr, pDock->m_pArea = nullptr;
}

CDockAreaWidget* CDockManager::setCentralWidget(CDockWidget* pDock)
{
    m_pCentralDock = pDock;
    pDock->m_pManager = this;
    // The pane leaves any scroll area the dock gave it: the main window lays it out itself.
    QWidget* pContent = pDock->widget();
    if (auto* pScroll = qobject_cast<QScrollArea*>(pDock->QDockWidget::widget()))
        pScroll->takeWidget();
    m_pMainWindow->setCentralWidget(pContent);
    // The dock only stands for the central area; it stays hidden, owned by the main window.
    pDock->setParent(m_pMainWindow);
    pDock->hide();
    m_pCentralArea = new CDockAreaWidget(this, Qt::NoDockWidgetArea);
    m_pCentralArea->m_vDocks.append(pDock);
    pDock->m_pArea = m_pCentralArea;
    return m_pCentralArea;
}

Qt::DockWidgetArea CDockManager::SideOf(DockWidgetArea eArea) const
{
    switch (eArea)
    {
    case LeftDockWidgetArea:
        return Qt::LeftDockWidgetArea;
    case TopDockWidgetArea:
        return Qt::TopDockWidgetArea;
    case BottomDockWidgetArea:
        return Qt::BottomDockWidgetArea;
    default:
        return Qt::RightDockWidgetArea;
    }
}

CDockAreaWidget* CDockManager::NewArea(CDockWidget* pDock, Qt::DockWidgetArea eSide)
{
    auto* pArea = new CDockAreaWidget(this, eSide);
    pArea->m_vDocks.append(pDock);
    pDock->m_pArea = pArea;
    pDock->m_pManager = this;
    m_vAreas.append(pArea);
    if (!m_vDocks.contains(pDock))
        m_vDocks.append(pDock);
    return pArea;
}

CDockAreaWidget* CDockManager::addDockWidget(DockWidgetArea eArea, CDockWidget* pDock, CDockAreaWidget* pArea)
{
    if (pArea != nullptr && eArea == CenterDockWidgetArea)
        return addDockWidgetTabToArea(pDock, pArea);
    // Against the central area, or with no area, the dock opens a new area on that side of the window.
    if (pArea == nullptr || pArea == m_pCentralArea || pArea->m_vDocks.isEmpty())
    {
        CDockAreaWidget* pNew = NewArea(pDock, SideOf(eArea));
        m_pMainWindow->addDockWidget(pNew->side(), pDock);
        return pNew;
    }
    CDockWidget* pLead = pArea->m_vDocks.first();
    CDockAreaWidget* pNew = NewArea(pDock, pArea->side());
    const Qt::Orientation eOrientation =
        (eArea == LeftDockWidgetArea || eArea == RightDockWidgetArea) ? Qt::Horizontal : Qt::Vertical;
    // Qt splits a dock that is one of several tabs by adding a tab; the lead dock of a tab group
    // is split from a lone dock and the tabs are put back on it.
    QList<CDockWidget*> vTabs = pArea->m_vDocks.mid(1);
    QList<bool> vVisible;
    for (CDockWidget* pTab : vTabs)
    {
        vVisible.append(!pTab->isHidden());
        m_pMainWindow->removeDockWidget(pTab);
    }
    m_pMainWindow->addDockWidget(pArea->side(), pDock);
    m_pMainWindow->splitDockWidget(pLead, pDock, eOrientation);
    if (eArea == TopDockWidgetArea || eArea == LeftDockWidgetArea)
        m_pMainWindow->splitDockWidget(pDock, pLead, eOrientation);
    for (qsizetype i = 0; i < vTabs.size(); ++i)
    {
        m_pMainWindow->tabifyDockWidget(pLead, vTabs[i]);
        vTabs[i]->setVisible(vVisible[i]);
    }
    if (!vTabs.isEmpty())
        pLead->raise();
    return pNew;
}

CDockAreaWidget* CDockManager::addDockWidgetTabToArea(CDockWidget* pDock, CDockAreaWidget* pArea)
{
    if (pArea == nullptr || pArea == m_pCentralArea || pArea->m_vDocks.isEmpty())
        return addDockWidget(RightDockWidgetArea, pDock, nullptr);
    pArea->m_vDocks.append(pDock);
    pDock->m_pArea = pArea;
    pDock->m_pManager = this;
    if (!m_vDocks.contains(pDock))
        m_vDocks.append(pDock);
    m_pMainWindow->tabifyDockWidget(pArea->m_vDocks.first(), pDock);
    return pArea;
}

void CDockManager::removeDockWidget(CDockWidget* pDock)
{
    if (pDock == nullptr || !m_vDocks.removeOne(pDock))
        return;
    if (pDock->m_pArea != nullptr)
        pDock->m_pArea->m_vDocks.removeOne(pDock);
    pDock->m_pArea = nullptr;
    pDock->m_pManager = nullptr;
    m_pMainWindow->removeDockWidget(pDock);
}

CDockWidget* CDockManager::findDockWidget(const QString& strObjectName) const
{
    for (CDockWidget* pDock : m_vDocks)
        if (pDock->objectName() == strObjectName)
            return pDock;
    return nullptr;
}

QByteArray CDockManager::saveState(int nVersion) const
{
    QByteArray cState;
    QDataStream cStream(&cState, QIODevice::WriteOnly);
    cStream << c_uiStateMagic << static_cast<qint32>(nVersion) << m_pMainWindow->saveState(nVersion);
    return cState;
}

bool CDockManager::restoreState(const QByteArray& cState, int nVersion)
{
    QDataStream cStream(cState);
    quint32 uiMagic = 0;
    qint32 nStoredVersion = -1;
    QByteArray cLayout;
    cStream >> uiMagic >> nStoredVersion >> cLayout;
    if (cStream.status() != QDataStream::Ok || uiMagic != c_uiStateMagic || nStoredVersion != nVersion)
        return false;
    return m_pMainWindow->restoreState(cLayout, nVersion);
}

} // namespace ads
