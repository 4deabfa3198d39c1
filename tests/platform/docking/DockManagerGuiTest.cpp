#include "platform/docking/DockManager.h"

#include <QLabel>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// A main window with a central widget, a left area of two docks one above the other and a right
// area of three tabbed docks, the last one closed.
struct SLayout
{
    QMainWindow m_cWindow;
    ads::CDockManager* m_pManager;
    ads::CDockWidget* m_apDocks[5];

    SLayout()
    {
        m_pManager = new ads::CDockManager(&m_cWindow);
        auto* pCentral = new ads::CDockWidget("Central");
        pCentral->setWidget(new QLabel("centre"), ads::CDockWidget::ForceNoScrollArea);
        m_pManager->setCentralWidget(pCentral);
        const char* aNames[] = {"Left", "Below", "Tab1", "Tab2", "Tab3"};
        for (int i = 0; i < 5; ++i)
        {
            m_apDocks[i] = new ads::CDockWidget(aNames[i], &m_cWindow);
            m_apDocks[i]->setWidget(new QLabel(aNames[i]), ads::CDockWidget::ForceNoScrollArea);
        }
        ads::CDockAreaWidget* pLeft = m_pManager->addDockWidget(ads::LeftDockWidgetArea, m_apDocks[0]);
        m_pManager->addDockWidget(ads::BottomDockWidgetArea, m_apDocks[1], pLeft);
        ads::CDockAreaWidget* pRight = m_pManager->addDockWidget(ads::RightDockWidgetArea, m_apDocks[2]);
        m_pManager->addDockWidgetTabToArea(m_apDocks[3], pRight);
        m_pManager->addDockWidgetTabToArea(m_apDocks[4], pRight);
        m_apDocks[4]->closeDockWidget();
        m_cWindow.resize(800, 600);
        m_cWindow.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_cWindow));
    }
};

} // namespace

TEST(DockManager, AreasPlaceDocksBesideBelowAndAsTabs)
{
    SLayout s;
    EXPECT_EQ(s.m_cWindow.dockWidgetArea(s.m_apDocks[0]), Qt::LeftDockWidgetArea);
    EXPECT_EQ(s.m_cWindow.dockWidgetArea(s.m_apDocks[1]), Qt::LeftDockWidgetArea);
    // One above the other: the same column, the second lower.
    EXPECT_EQ(s.m_apDocks[0]->x(), s.m_apDocks[1]->x());
    EXPECT_LT(s.m_apDocks[0]->y(), s.m_apDocks[1]->y());
    EXPECT_EQ(s.m_cWindow.tabifiedDockWidgets(s.m_apDocks[2]).size(), 2);
    EXPECT_TRUE(s.m_apDocks[4]->isClosed());
    EXPECT_EQ(s.m_apDocks[2]->dockAreaWidget()->dockWidgetsCount(), 3);
    EXPECT_EQ(s.m_apDocks[2]->toggleViewAction()->text(), "Tab1");
    EXPECT_FALSE(s.m_apDocks[4]->toggleViewAction()->isChecked());
}

TEST(DockManager, SavedStateRestoresWhatWasOpenAndClosed)
{
    QByteArray cState;
    {
        SLayout s;
        s.m_apDocks[4]->toggleView(true);
        s.m_apDocks[1]->closeDockWidget();
        cState = s.m_pManager->saveState(0);
    }
    SLayout s;
    EXPECT_TRUE(s.m_apDocks[4]->isClosed());
    ASSERT_TRUE(s.m_pManager->restoreState(cState, 0));
    EXPECT_FALSE(s.m_apDocks[4]->isClosed());
    EXPECT_TRUE(s.m_apDocks[1]->isClosed());
}

TEST(DockManager, AStateOfAnotherVersionOrOfNothingIsRefusedAndChangesNothing)
{
    SLayout s;
    const QByteArray cState = s.m_pManager->saveState(3);
    s.m_apDocks[4]->toggleView(true);
    EXPECT_FALSE(s.m_pManager->restoreState(cState, 0));
    EXPECT_FALSE(s.m_pManager->restoreState(QByteArray("not a layout"), 0));
    EXPECT_FALSE(s.m_pManager->restoreState(QByteArray(), 0));
    EXPECT_FALSE(s.m_apDocks[4]->isClosed());
}

TEST(DockManager, ConfigurationFlagsAreKept)
{
    ads::CDockManager::setConfigFlags(ads::CDockManager::DefaultBaseConfig);
    EXPECT_TRUE(ads::CDockManager::testConfigFlag(ads::CDockManager::ActiveTabHasCloseButton));
    ads::CDockManager::setConfigFlag(ads::CDockManager::ActiveTabHasCloseButton, false);
    ads::CDockManager::setConfigFlag(ads::CDockManager::OpaqueSplitterResize, true);
    EXPECT_FALSE(ads::CDockManager::testConfigFlag(ads::CDockManager::ActiveTabHasCloseButton));
    EXPECT_TRUE(ads::CDockManager::testConfigFlag(ads::CDockManager::OpaqueSplitterResize));
}

TEST(DockManager, RemovedDockLeavesTheManager)
{
    SLayout s;
    s.m_pManager->removeDockWidget(s.m_apDocks[3]);
    EXPECT_EQ(s.m_pManager->dockWidgets().size(), 4);
    EXPECT_EQ(s.m_pManager->findDockWidget("Tab3"), s.m_apDocks[4]);
    EXPECT_EQ(s.m_pManager->findDockWidget("Tab2"), nullptr);
    EXPECT_EQ(s.m_apDocks[2]->dockAreaWidget()->dockWidgetsCount(), 2);
}
