// The main window's construction and destruction, its surface format and the layout reset.
#include "app/MainWindow.h"

#include "app/CConsoleView.h"
#include "platform/docking/DockManager.h"
#include "ui/assets/CAssetDisplacementPane.h"
#include "ui/assets/CAssetMaskPane.h"
#include "ui/assets/CAssetMaterialPane.h"
#include "ui/assets/CAssetMaterialSetPane.h"
#include "ui/assets/CAssetMeshPane.h"
#include "ui/dialogs/CMessageBox.h"
#include "ui/generation/CGenerationEditorDockWidget.h"
#include "ui/properties/CPropertyBar.h"
#include "ui/rules/CScriptPane.h"
#include "ui/timeline/CTimelineDockWidget.h"
#include "view/C3dCamera.h"
#include "view/CTreeWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTimer>

#include <embree3/rtcore.h>
#include <omp.h>

namespace
{

void EmbreeError(void*, RTCError, const char*)
{
    // Device errors are not reported: a failed query answers nothing and the caller goes on.
}

constexpr Qt::WindowFlags c_eWindowFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                           Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;

} // namespace

MainWindow::MainWindow(bool bInteractive, bool bShowLaunchDialog, bool bBrenvo, QWidget* pParent)
    : QMainWindow(pParent, c_eWindowFlags), ZizSysApp(this), m_bBrenvo(bBrenvo), m_bGuiSuppressed(!bInteractive),
      m_bShowLaunchDialog(bShowLaunchDialog)
{
    if (const QList<QScreen*> vScreens = QGuiApplication::screens(); !vScreens.isEmpty())
        move(vScreens.first()->availableGeometry().topLeft());
    m_pEmbreeDevice = rtcNewDevice("");
    rtcSetDeviceErrorFunction(m_pEmbreeDevice, &EmbreeError, nullptr);
    setAcceptDrops(true);
    setUnifiedTitleAndToolBarOnMac(true);
    m_pIdleTimer = new QTimer(this);
    m_pDrawTimer = new QTimer(this);
    connect(m_pIdleTimer, &QTimer::timeout, this, &MainWindow::OnIdle);
    connect(m_pDrawTimer, &QTimer::timeout, this, &MainWindow::OnIdleDraw);
    gettimeofday(&m_tStartTime, nullptr);
    m_strAppDir = QCoreApplication::applicationDirPath().toStdString();
    if (bInteractive)
        BuildInterface(QGuiApplication::queryKeyboardModifiers() ==
                       (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
    else
        SlotChangeTheme(0);
    m_bConstructing = false;
    // Custom exporter descriptions are registered by their own subsystem, not part of this build.
    if (m_bGuiSuppressed)
        m_cPreferences.m_bUseBackgroundComputing = false;
}

void MainWindow::BuildInterface(bool bSettingsReset)
{
    setupUi(this);
    connect(actionExit, &QAction::triggered, this, &QWidget::close);
    ads::CDockManager::setConfigFlags(ads::CDockManager::DefaultBaseConfig);
    ads::CDockManager::setConfigFlag(ads::CDockManager::ActiveTabHasCloseButton, false);
    ads::CDockManager::setConfigFlag(ads::CDockManager::DockAreaHasUndockButton, false);
    ads::CDockManager::setConfigFlag(ads::CDockManager::DockAreaHasTabsMenuButton, false);
    ads::CDockManager::setConfigFlag(ads::CDockManager::DockAreaDynamicTabsMenuButtonVisibility, false);
    ads::CDockManager::setConfigFlag(ads::CDockManager::AlwaysShowTabs, false);
    ads::CDockManager::setConfigFlag(ads::CDockManager::DockAreaHasCloseButton, true);
    ads::CDockManager::setConfigFlag(ads::CDockManager::DockAreaCloseButtonClosesTab, true);
    ads::CDockManager::setConfigFlag(ads::CDockManager::OpaqueSplitterResize, true);
    m_pDockManager = new ads::CDockManager(this);
    m_pDockManager->setStyleSheet("");
    ConfigureMdiArea();
    if (bSettingsReset)
    {
        QSettings cSettings;
        cSettings.clear();
    }
    CreateDocks();
    PlaceDocks();
    SlotChangeTheme(0);
    m_pGenerationDock->show();
    showNormal();
    RestoreLayout();
    PrintBanner(bSettingsReset);
}

void MainWindow::ConfigureMdiArea()
{
    mdiArea->setFrameShape(QFrame::StyledPanel);
    mdiArea->setViewMode(QMdiArea::TabbedView);
    mdiArea->setDocumentMode(true);
    mdiArea->setTabShape(QTabWidget::Rounded);
    mdiArea->setTabPosition(QTabWidget::North);
    mdiArea->setBackground(QBrush(QColor("#292929")));
    if (QTabBar* pTabBar = mdiArea->findChild<QTabBar*>())
    {
        pTabBar->setTabsClosable(true);
        pTabBar->setExpanding(false);
        pTabBar->setDrawBase(false);
        connect(pTabBar, &QTabBar::tabCloseRequested, this, &MainWindow::SlotCloseTab);
    }
    auto* pMdiDock = new ads::CDockWidget("MDI");
    pMdiDock->setObjectName("MDI");
    pMdiDock->setWidget(Ui_MainWindow::centralWidget, ads::CDockWidget::AutoScrollArea);
    ads::CDockAreaWidget* pCentral = m_pDockManager->setCentralWidget(pMdiDock);
    pCentral->setObjectName("MDIArea");
    pCentral->setAllowedAreas(ads::OuterDockAreas);
}

ads::CDockWidget* MainWindow::AddPane(QWidget* pPane, const char* szDockName, const char* szPaneName)
{
    auto* pDock = new ads::CDockWidget(pPane->objectName(), this);
    pDock->setObjectName(szDockName);
    pDock->setWidget(pPane, ads::CDockWidget::ForceNoScrollArea);
    pDock->setMinimumSizeHintMode(ads::CDockWidget::MinimumSizeHintFromContentMinimumSize);
    menuWindow->insertAction(dockbars, pDock->toggleViewAction());
    connect(pDock, &QDockWidget::visibilityChanged, this, &MainWindow::DockingBarVisibilityChanged);
    pPane->setObjectName(szPaneName);
    return pDock;
}

void MainWindow::CreateDocks()
{
    m_pConsole = new CConsoleView(this);
    m_pConsoleDock = AddPane(m_pConsole, "ConsoleDockWidget", "Console");
    m_pGenerationDockWidget = new CGenerationEditorDockWidget(this);
    m_pGenerationDock = AddPane(m_pGenerationDockWidget, "GenerationDockWidget", "Generation");
    m_pPropertyBar = new CPropertyBar(this);
    m_pPropertiesDock = AddPane(m_pPropertyBar, "PropertiesDockWidget", "Properties");
    m_pMaterialPane = new CAssetMaterialPane(this);
    m_pMaterialDock = AddPane(m_pMaterialPane, "MaterialDockWidget", "Material");
    m_pMaterialSetPane = new CAssetMaterialSetPane(this);
    m_pMaterialSetDock = AddPane(m_pMaterialSetPane, "MaterialSetDockWidget", "MaterialSet");
    m_pMeshPane = new CAssetMeshPane(this);
    m_pMeshDock = AddPane(m_pMeshPane, "MeshDockWidget", "Mesh");
    m_pMaskPane = new CAssetMaskPane(this);
    m_pMaskDock = AddPane(m_pMaskPane, "MaskDockWidget", "Mask");
    m_pDisplacementPane = new CAssetDisplacementPane(this);
    m_pDisplacementDock = AddPane(m_pDisplacementPane, "DisplacementDockWidget", "Displacement");
    m_pTimeline = new CTimelineDockWidget(this);
    m_pTimelineDock = AddPane(m_pTimeline, "TimelineDockWidget", "Timeline");
    m_pScriptPane = new CScriptPane(this);
    m_pRulesDock = AddPane(m_pScriptPane, "RulesDockWidget", "Rules");
    m_pConsoleDock->setWindowTitle("Output");
    delete dockbars;
    dockbars = nullptr;
}

void MainWindow::PlaceDocks()
{
    ads::CDockAreaWidget* pLeft = m_pDockManager->addDockWidget(ads::LeftDockWidgetArea, m_pGenerationDock);
    m_pDockManager->addDockWidget(ads::BottomDockWidgetArea, m_pPropertiesDock, pLeft);
    ads::CDockAreaWidget* pRight = m_pDockManager->addDockWidget(ads::RightDockWidgetArea, m_pMaterialDock);
    for (ads::CDockWidget* pDock : {m_pMaterialSetDock, m_pMeshDock, m_pMaskDock, m_pDisplacementDock, m_pRulesDock})
        m_pDockManager->addDockWidgetTabToArea(pDock, pRight);
    m_pDockManager->addDockWidget(ads::BottomDockWidgetArea, m_pConsoleDock, pRight);
    m_pDockManager->addDockWidget(ads::BottomDockWidgetArea, m_pTimelineDock, m_pDockManager->centralWidget());
    for (ads::CDockWidget* pDock : {m_pTimelineDock, m_pMaskDock, m_pRulesDock})
        pDock->closeDockWidget();
    m_pGenerationDockWidget->Setup();
    m_pMaterialDock->raise();
}

void MainWindow::RestoreLayout()
{
    QSettings cSettings;
    if (cSettings.contains("MainWindow/Geometry"))
        restoreGeometry(cSettings.value("MainWindow/Geometry").toByteArray());
    if (cSettings.value("MainWindow/Maximized", true).toBool())
        showMaximized();
    if (cSettings.contains("MainWindow/Docks"))
        m_pDockManager->restoreState(cSettings.value("MainWindow/Docks").toByteArray(), 0);
    m_cPreferences.LoadPreferences();
    Ziz3dCameraDef::m_bReverseTranslate = m_cPreferences.m_bReversePanning;
    Ziz3dCameraDef::m_bReverseRotate = m_cPreferences.m_bReverseRotating;
    Ziz3dCameraDef::m_bReverseZoom = m_cPreferences.m_bReverseZooming;
    SlotChangeTheme(0);
    EnableMultithreading(true);
    ScheduleAutoSave();
}

void MainWindow::PrintBanner(bool bSettingsReset)
{
    std::string strFull, strTag;
    GetVersionDetails(m_strVersion, strFull, strTag);
    PrintToConsole("Verdelune&reg; %s\n", m_strVersion.c_str());
    setWindowTitle(QString::fromStdString("Verdelune " + m_strVersion));
    PrintToConsole("Verdelune is a procedural modeler of trees and plants.\n");
    PrintToConsole("All models you make with it are yours.\n\n");
    setupMenuActions();
    setupWindowActions();
    mdiArea->setActivationOrder(QMdiArea::StackingOrder);
    CheckForBackupRecovery();
    qApp->installEventFilter(this);
    PrintToConsole("\n"); // the generation editor's GPU description: none without the editor
    SlotChangeTheme(0);
    PrintToConsole("\n");
    if (bSettingsReset)
        PrintToConsole("\n<warning>Preferences reset.\n");
    setWindowTitle(QString::fromStdString("Verdelune " + m_strVersion));
    RepopulateAssetBars();
    UpdateRecentFileMenu();
    SelectionChanged(false);
    UpdateMenuStates();
    PrintToConsole("\nReady.\n<flush>");
    if (m_bShowLaunchDialog && QSettings().value("ShowNewOnStart", true).toBool())
    {
        QCoreApplication::processEvents();
        fileRecent();
    }
}

void MainWindow::setupWindowActions()
{
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::WindowActivated, Qt::UniqueConnection);
}

MainWindow::~MainWindow()
{
    if (!m_bGuiSuppressed)
    {
        m_pIdleTimer->stop();
        if (m_pPropertyBar != nullptr)
            m_pPropertyBar->SaveFavorites();
        qApp->removeEventFilter(this);
    }
    // A batch window's loaded tree has no tab to take it away; an interactive one's goes with its tab.
    if (m_bGuiSuppressed)
        delete m_pBatchTreeWindow;
    m_pBatchTreeWindow = nullptr;
    if (m_pEmbreeDevice != nullptr)
        rtcReleaseDevice(m_pEmbreeDevice);
    m_pEmbreeDevice = nullptr;
    ZizSysApp::m_pZizSysApp = nullptr;
}

QSurfaceFormat MainWindow::GetTreeWindowGLFormat() const
{
    QSurfaceFormat cFormat;
    const int nSamples = m_cPreferences.m_nSamples;
    cFormat.setSamples(nSamples == 1 ? 2 : nSamples == 2 ? 4 : nSamples == 3 ? 8 : 0);
    cFormat.setDepthBufferSize(24);
    cFormat.setStencilBufferSize(8);
    cFormat.setAlphaBufferSize(8);
    cFormat.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    cFormat.setSwapInterval(1);
    return cFormat;
}

void MainWindow::ResetLayout()
{
    if (MessageBoxQuestion("This will reset all docking bars to their original location. Are you sure you wish to "
                           "continue?",
                           ZizMessageBox::Yes | ZizMessageBox::No, ZizMessageBox::Yes) != ZizMessageBox::Yes)
        return;
    m_bLayoutReset = true;
    QSettings cSettings;
    for (const char* szKey :
         {"MainWindow/State", "MainWindow/Width", "MainWindow/Height", "MainWindow/Maximized", "MainWindow/Docks"})
        cSettings.remove(szKey);
    MessageBoxInformation("Restart the application for the changes to take effect.", ZizMessageBox::Ok,
                          ZizMessageBox::Ok);
}
