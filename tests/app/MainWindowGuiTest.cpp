#include "app/CConsoleView.h"
#include "app/MainWindow.h"
#include "model/generation/CGenerator.h"
#include "platform/docking/DockManager.h"
#include "view/CDisplaySystemGroupWidget.h"
#include "view/CDisplaySystemWidget.h"
#include "view/CTreeWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace
{

const QString c_strSample = QString(VERDELUNE_BUILD_DIR) + "/samples/Sample.vlm";

// Every test starts from empty settings of its own and no launch dialog at start or after the
// last tab; boxes answer through the window's hook.
struct MainWindowTest : ::testing::Test
{
    MainWindowTest()
    {
        QCoreApplication::setOrganizationName("VerdeluneTests");
        QCoreApplication::setApplicationName("MainWindowGuiTest");
        QSettings cSettings;
        cSettings.clear();
        cSettings.setValue("ShowNewOnStart", false);
        cSettings.setValue("preferences/m_bEnableAutosave", false);
    }

    std::unique_ptr<MainWindow> NewWindow()
    {
        auto pWindow = std::make_unique<MainWindow>(true, false, false, nullptr);
        pWindow->m_fnAnswerMessageBox = [this](const QString& strText, int)
        {
            m_vQuestions.append(strText);
            return m_vAnswers.isEmpty() ? 0 : m_vAnswers.takeFirst();
        };
        return pWindow;
    }

    // A copy of the sample in the test's folder.
    QString CopySample(const QString& strName)
    {
        const QString strPath = m_cFolder.filePath(strName);
        QFile::remove(strPath);
        EXPECT_TRUE(QFile::copy(c_strSample, strPath));
        QFile(strPath).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return strPath;
    }

    QTemporaryDir m_cFolder;
    QStringList m_vQuestions;
    QList<int> m_vAnswers;
};

QStringList WindowMenuDockEntries(const MainWindow& cWindow)
{
    QStringList vTexts;
    bool bBetween = false;
    for (QAction* pAction : cWindow.menuWindow->actions())
    {
        if (pAction == cWindow.m_pwMenuResetLayout)
            break;
        if (bBetween && !pAction->isSeparator())
            vTexts.append(pAction->text());
        if (pAction == cWindow.menuFullscreen->menuAction())
            bBetween = true;
    }
    return vTexts;
}

} // namespace

TEST_F(MainWindowTest, WindowMenuHasTheTenDockTogglesInOrderAndTheDefaultLayout)
{
    auto pWindow = NewWindow();
    EXPECT_EQ(WindowMenuDockEntries(*pWindow),
              QStringList({"Output", "Generation", "Properties", "Materials", "Material Sets", "Meshes", "Masks",
                           "Displacements", "Timeline", "Rules"}));
    EXPECT_EQ(pWindow->dockbars, nullptr);
    EXPECT_TRUE(pWindow->m_pMaskDock->isClosed());
    EXPECT_TRUE(pWindow->m_pRulesDock->isClosed());
    EXPECT_TRUE(pWindow->m_pTimelineDock->isClosed());
    EXPECT_FALSE(pWindow->m_pMaterialDock->isClosed());
    EXPECT_EQ(pWindow->m_pConsole->objectName(), "Console");
    EXPECT_EQ(pWindow->dockWidgetArea(pWindow->m_pGenerationDock), Qt::LeftDockWidgetArea);
    EXPECT_EQ(pWindow->dockWidgetArea(pWindow->m_pMeshDock), Qt::RightDockWidgetArea);
    EXPECT_TRUE(pWindow->m_pConsole->Html().find("Ready.") != std::string::npos);
}

TEST_F(MainWindowTest, MenuStatesWithoutATree)
{
    auto pWindow = NewWindow();
    for (QAction* pAction : {pWindow->actionNew, pWindow->actionOpen, pWindow->actionExit, pWindow->actionPreferences,
                             pWindow->m_pwMenuResetLayout})
        EXPECT_TRUE(pAction->isEnabled()) << pAction->text().toStdString();
    for (QAction* pAction :
         {pWindow->actionClose, pWindow->actionRevert_to_saved, pWindow->actionSave, pWindow->actionSaveAs,
          pWindow->actionSaveIncremental, pWindow->actionImport_tree_parts, pWindow->actionExport,
          pWindow->actionRender_photo, pWindow->actionPackage, pWindow->actionUndo_selection, pWindow->actionTree_info,
          pWindow->actionEdit_Tree_Window_properties})
        EXPECT_FALSE(pAction->isEnabled()) << pAction->text().toStdString();
    EXPECT_EQ(pWindow->actionUndo->text(), "Nothing to undo");
    EXPECT_EQ(pWindow->actionRedo->text(), "Nothing to redo");
    EXPECT_FALSE(pWindow->menuTools->isEnabled());
    EXPECT_EQ(pWindow->actionRedo->shortcuts().size(), 2);
    EXPECT_FALSE(pWindow->actionExportSelected->isVisible());
}

TEST_F(MainWindowTest, MenuStatesWithATreeAndAnUndoRecord)
{
    auto pWindow = NewWindow();
    pWindow->LoadFile(CopySample("menus.vlm"), false, false);
    CTreeWindow* pTree = pWindow->GetActiveTreeWindow(false);
    ASSERT_NE(pTree, nullptr);
    pWindow->UpdateMenuStates();
    EXPECT_TRUE(pWindow->actionSave->isEnabled());
    EXPECT_TRUE(pWindow->actionSaveIncremental->isEnabled());
    EXPECT_TRUE(pWindow->actionRevert_to_saved->isEnabled());
    EXPECT_TRUE(pWindow->menuTools->isEnabled());
    pWindow->AddToUndoBuffer(pTree->GetModel()->GetStartGenerator(), "property change", false);
    pTree->EndUndoBufferRecord();
    pWindow->UpdateMenuStates();
    EXPECT_TRUE(pWindow->actionUndo->isEnabled());
    EXPECT_EQ(pWindow->actionUndo->text(), "Undo property change");
    pWindow->ClearSaveInfo();
    EXPECT_FALSE(pWindow->actionSaveIncremental->isEnabled());
    EXPECT_EQ(pWindow->mdiArea->currentSubWindow()->windowTitle(), "New Verdelune[*]");
}

TEST_F(MainWindowTest, DockLayoutAndGeometrySurviveARestart)
{
    {
        auto pWindow = NewWindow();
        pWindow->m_pMaskDock->toggleView(true);
        pWindow->m_pConsoleDock->closeDockWidget();
        EXPECT_TRUE(pWindow->close());
    }
    EXPECT_TRUE(QSettings().contains("MainWindow/Docks"));
    auto pWindow = NewWindow();
    EXPECT_FALSE(pWindow->m_pMaskDock->isClosed());
    EXPECT_TRUE(pWindow->m_pConsoleDock->isClosed());
    EXPECT_TRUE(pWindow->m_pRulesDock->isClosed());
}

TEST_F(MainWindowTest, RequestsCoalesceIntoOneTickOfTheFirstInterval)
{
    auto pWindow = NewWindow();
    QTest::qWait(50); // the ticks construction asked for
    QSignalSpy cTicks(pWindow->IdleTimer(), &QTimer::timeout);
    pWindow->ScheduleOnIdle(500);
    pWindow->ScheduleOnIdle(1);
    EXPECT_EQ(pWindow->IdleTimer()->interval(), 500);
    EXPECT_TRUE(pWindow->IdleTimer()->isSingleShot());
    QTest::qWait(300);
    EXPECT_EQ(cTicks.count(), 0);
    QTest::qWait(700);
    EXPECT_EQ(cTicks.count(), 1);

    const std::pair<float, int> aRounding[] = {{2.4f, 2}, {2.5f, 3}, {0.4f, 0}};
    for (const auto& [fMs, nInterval] : aRounding)
    {
        if (pWindow->PropertyBarTimer() != nullptr)
            pWindow->PropertyBarTimer()->stop();
        pWindow->ScheduleRedrawPropertyBar(fMs);
        EXPECT_EQ(pWindow->PropertyBarTimer()->interval(), nInterval) << fMs;
    }
}

TEST_F(MainWindowTest, BatchWindowDropsRequestsButKeepsTheRedrawAllFlag)
{
    MainWindow cWindow(false, false, false, nullptr);
    cWindow.ScheduleOnIdle(1);
    cWindow.RedrawActiveDisplaySystem();
    cWindow.RedrawAllDisplaySystems();
    EXPECT_FALSE(cWindow.IdleTimer()->isActive());
    EXPECT_FALSE(cWindow.DrawTimer()->isActive());
    EXPECT_TRUE(cWindow.m_bRedrawAll);
    EXPECT_FALSE(cWindow.m_bRedrawActive);
}

TEST_F(MainWindowTest, BatchRunLoadsItsModelWithoutMakingAWidget)
{
    const int nWidgetsBefore = static_cast<int>(QApplication::allWidgets().size());
    MainWindow cWindow(false, false, false, nullptr);
    cWindow.LoadFile(CopySample("batch.vlm"), false, false);
    EXPECT_EQ(static_cast<int>(QApplication::allWidgets().size()), nWidgetsBefore + 1); // the main window only
    EXPECT_EQ(cWindow.DockManager(), nullptr);
    ASSERT_NE(cWindow.GetActiveTreeModel(false), nullptr);
    EXPECT_EQ(cWindow.GetActiveDisplaySystem(), nullptr);
    EXPECT_EQ(cWindow.GetActiveTreeDocument(), nullptr);
    EXPECT_TRUE(QSettings().value("recentFileList").toStringList().isEmpty());
    EXPECT_EQ(QSettings().value("FilterDirectories/Verdelune Model Files (*.vlm)").toString(), m_cFolder.path());
}

TEST_F(MainWindowTest, PathsConvertAgainstTheDocumentFolder)
{
    auto pWindow = NewWindow();
    CTreeWindow cTree;
    pWindow->m_pOverrideTreeWindow = &cTree;
    cTree.m_strSerializationPath = "/models/oak/";
    const std::pair<const char*, const char*> aAbsolute[] = {
        {"*textures/bark.png", "textures/bark.png"}, {"../tex/bark.png", "/models/tex/bark.png"},
        {"C:/tex/bark.png", "C:/tex/bark.png"},      {"//server/tex.png", "//server/tex.png"},
        {"/home/tex.png", "/home/tex.png"},          {"./a//b.png", "/models/oak/a/b.png"},
    };
    for (const auto& [szIn, szOut] : aAbsolute)
        EXPECT_EQ(pWindow->ConvertPathToAbsolute(szIn), szOut) << szIn;
    EXPECT_EQ(pWindow->ConvertPathToRelative("/models/tex/bark.png"), "../tex/bark.png");
    EXPECT_EQ(pWindow->ConvertPathToRelative(""), "");
    cTree.m_strSerializationPath = "/models/oak";
    EXPECT_EQ(pWindow->ConvertPathToAbsolute("bark.png"), "/models/oakbark.png");
    pWindow->m_pOverrideTreeWindow = nullptr;
    EXPECT_EQ(pWindow->GetAppDataPath(), pWindow->GetExePath() + "/../app_data/");
}

TEST_F(MainWindowTest, TextPutIntoAConsoleMessageCannotEndTheProgram)
{
    auto pWindow = NewWindow();
    pWindow->PrintToConsole("<error>Object [%s] %d%%\n", "<fatal>", 5);
    EXPECT_NE(pWindow->m_pConsole->Html().find("&nbsp;Object [&lt;fatal>] 5%"), std::string::npos)
        << pWindow->m_pConsole->Html();
    EXPECT_FALSE(pWindow->m_pConsole->IsFatal());
}

TEST_F(MainWindowTest, RecentFilesKeepSixteenNewestFirst)
{
    auto pWindow = NewWindow();
    pWindow->LoadFile(CopySample("recent.vlm"), false, false);
    for (int i = 1; i <= 17; ++i)
        pWindow->SetCurrentFile(QString("C:\\trees\\tree%1.vlm").arg(i).toStdString());
    pWindow->SetCurrentFile("C:/trees/tree5.vlm");
    const QStringList vFiles = QSettings().value("recentFileList").toStringList();
    ASSERT_EQ(vFiles.size(), 16);
    EXPECT_EQ(vFiles.first(), "C:/trees/tree5.vlm");
    EXPECT_EQ(vFiles[1], "C:/trees/tree17.vlm");
    EXPECT_FALSE(vFiles.contains("C:/trees/tree1.vlm"));
    EXPECT_EQ(vFiles.count("C:/trees/tree5.vlm"), 1);
    const QList<QAction*> vActions = pWindow->RecentActions();
    ASSERT_EQ(vActions.size(), 16);
    EXPECT_TRUE(vActions[0]->text().startsWith("&1 "));
    EXPECT_TRUE(vActions[9]->text().startsWith("   "));
    EXPECT_FALSE(pWindow->actionRecentFiles->isVisible());
    EXPECT_EQ(pWindow->mdiArea->currentSubWindow()->windowTitle(), "tree5.vlm[*]");
}

TEST_F(MainWindowTest, ARecentFileThatIsGoneLeavesTheListAndOpensNoTab)
{
    auto pWindow = NewWindow();
    const QString strGone = m_cFolder.filePath("gone.vlm");
    QSettings().setValue("recentFileList", QStringList{strGone, "/other.vlm"});
    pWindow->LoadFile(strGone, false, false);
    EXPECT_EQ(QSettings().value("recentFileList").toStringList(), QStringList{"/other.vlm"});
    EXPECT_TRUE(pWindow->mdiArea->subWindowList().isEmpty());
    EXPECT_NE(pWindow->m_pConsole->Html().find("cannot be found"), std::string::npos);
}

TEST_F(MainWindowTest, SaveAsUnderANewNameReloadsEqual)
{
    auto pWindow = NewWindow();
    pWindow->LoadFile(CopySample("original.vlm"), false, false);
    const QString strTyped = m_cFolder.filePath("renamed.txt");
    pWindow->m_fnChooseFiles = [&](const QString&, const QString&) { return QStringList{strTyped}; };
    ASSERT_TRUE(pWindow->SaveAs(MainWindow::SAVE_AS_PLAIN));
    const QString strSaved = m_cFolder.filePath("renamed.vlm");
    EXPECT_TRUE(QFile::exists(strSaved));
    EXPECT_EQ(pWindow->GetActiveTreeWindow(false)->m_strCurrentFilename, strSaved.toStdString());
    const size_t uiGenerators = pWindow->GetActiveTreeModel(false)->m_vGenerators.size();
    pWindow->LoadFile(strSaved, false, false);
    ASSERT_EQ(pWindow->mdiArea->subWindowList().size(), 2);
    EXPECT_EQ(pWindow->GetActiveTreeModel(false)->m_vGenerators.size(), uiGenerators);
}

TEST_F(MainWindowTest, AFailedSaveKeepsThePreviousFileAndStopsThere)
{
    auto pWindow = NewWindow();
    const QString strPath = CopySample("kept.vlm");
    pWindow->LoadFile(strPath, false, false);
    QFile cBefore(strPath);
    ASSERT_TRUE(cBefore.open(QIODevice::ReadOnly));
    const QByteArray cBytes = cBefore.readAll();
    cBefore.close();
    CTreeWindow* pTree = pWindow->GetActiveTreeWindow(false);
    pTree->m_bWorkingLock = true; // another save holds the document
    pTree->m_bModified = true;
    EXPECT_FALSE(pWindow->Save());
    pTree->m_bWorkingLock = false;
    QFile cAfter(strPath);
    ASSERT_TRUE(cAfter.open(QIODevice::ReadOnly));
    EXPECT_EQ(cAfter.readAll(), cBytes);
    EXPECT_TRUE(pTree->m_bModified);
    // Save and exit after a failed save leaves the program running.
    pTree->m_bWorkingLock = true;
    pWindow->SaveAndExit();
    pWindow->OnIdle();
    pTree->m_bWorkingLock = false;
    EXPECT_FALSE(pWindow->m_bSaveAndExit);
}

TEST_F(MainWindowTest, SupportPackageIsAZipBuiltInAFolderOfItsOwn)
{
    auto pWindow = NewWindow();
    pWindow->LoadFile(CopySample("packed.vlm"), false, false);
    // A folder of the user's with the package's name is neither filled nor removed.
    ASSERT_TRUE(QDir(m_cFolder.path()).mkdir("pkg"));
    QFile cMine(m_cFolder.filePath("pkg/mine.txt"));
    ASSERT_TRUE(cMine.open(QIODevice::WriteOnly));
    cMine.write("keep");
    cMine.close();
    QString strCaption;
    pWindow->m_fnChooseFiles = [&](const QString& strAsked, const QString&)
    {
        strCaption = strAsked;
        return QStringList{m_cFolder.filePath("pkg.v2.zip")};
    };
    EXPECT_TRUE(pWindow->SaveAs(MainWindow::SAVE_AS_SUPPORT_PACKAGE));
    EXPECT_EQ(strCaption, "Save Verdelune Package");
    const QString strArchive = m_cFolder.filePath("pkg.zip");
    ASSERT_TRUE(QFile::exists(strArchive));
    QProcess cPython;
    cPython.start("python3", {"-c", "import sys, zipfile; print('\\n'.join(zipfile.ZipFile(sys.argv[1]).namelist()))",
                              strArchive});
    ASSERT_TRUE(cPython.waitForFinished(30000));
    EXPECT_EQ(cPython.exitCode(), 0) << cPython.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(cPython.readAllStandardOutput()).trimmed(), "pkg.v2.vlm");
    EXPECT_TRUE(QFile::exists(m_cFolder.filePath("pkg/mine.txt")));
    EXPECT_EQ(QDir(m_cFolder.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"pkg"});
    // The tree still lives at its own file.
    EXPECT_EQ(pWindow->GetActiveTreeWindow(false)->m_strCurrentFilename,
              m_cFolder.filePath("packed.vlm").toStdString());
}

TEST_F(MainWindowTest, ExitWithThreeModifiedTreesStopsAtTheCancelledOne)
{
    auto pWindow = NewWindow();
    for (const char* szName : {"one.vlm", "two.vlm", "three.vlm"})
    {
        pWindow->LoadFile(CopySample(szName), false, false);
        pWindow->GetActiveTreeWindow(false)->m_bModified = true;
    }
    ASSERT_EQ(pWindow->mdiArea->subWindowList().size(), 3);
    m_vAnswers = {ZizMessageBox::No, ZizMessageBox::Cancel};
    EXPECT_FALSE(pWindow->close());
    EXPECT_EQ(m_vQuestions.size(), 2);
    EXPECT_EQ(pWindow->mdiArea->subWindowList().size(), 2);
    EXPECT_TRUE(m_vQuestions.first().startsWith("The tree [")) << m_vQuestions.first().toStdString();
    EXPECT_TRUE(QSettings().contains("MainWindow/Docks"));
    EXPECT_FALSE(pWindow->m_bClosing);
    m_vAnswers = {ZizMessageBox::No, ZizMessageBox::No};
    EXPECT_TRUE(pWindow->close());
}

TEST_F(MainWindowTest, AutosaveWritesTheBackupBesideTheModelAndRecoveryKeepsItUnlessToldToDelete)
{
    QString strBackup;
    {
        auto pWindow = NewWindow();
        pWindow->LoadFile(CopySample("auto.vlm"), false, false);
        pWindow->SlotAutoSave();
        strBackup = m_cFolder.filePath("~auto.vbk");
        EXPECT_TRUE(QFile::exists(strBackup));
        EXPECT_EQ(QSettings().value("LastBackupFile").toString(), strBackup);
        EXPECT_EQ(pWindow->GetActiveTreeWindow(false)->m_strCurrentFilename,
                  m_cFolder.filePath("auto.vlm").toStdString());
        pWindow->m_fnAnswerMessageBox = nullptr;
    }
    for (int nAnswer : {0, static_cast<int>(ZizMessageBox::No), static_cast<int>(ZizMessageBox::Discard)})
    {
        auto pWindow = std::make_unique<MainWindow>(false, false, false, nullptr);
        pWindow->m_bGuiSuppressed = false; // the recovery question is asked of a person
        pWindow->m_fnAnswerMessageBox = [nAnswer](const QString&, int) { return nAnswer; };
        pWindow->CheckForBackupRecovery();
        pWindow->m_bGuiSuppressed = true;
        EXPECT_EQ(QFile::exists(strBackup), nAnswer != ZizMessageBox::Discard) << nAnswer;
    }
}

TEST_F(MainWindowTest, TheSampleShowsInItsTab)
{
    auto pWindow = NewWindow();
    pWindow->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow.get()));
    pWindow->LoadFile(CopySample("shown.vlm"), false, false);
    auto* pGroup = qobject_cast<CDisplaySystemGroupWidget*>(pWindow->mdiArea->currentSubWindow()->widget());
    ASSERT_NE(pGroup, nullptr);
    CTreeWindow* pTree = pWindow->GetActiveTreeWindow(false);
    pTree->Zoom(ZizDisplaySystem::ZOOM_ALL);
    QImage cImage;
    for (int i = 0; i < 40; ++i)
    {
        pGroup->m_pDisplayWidget->update();
        QTest::qWait(50);
    }
    cImage = pGroup->m_pDisplayWidget->grabFramebuffer();
    EXPECT_GT(cImage.height(), 200) << "view " << cImage.width() << "x" << cImage.height() << ", MDI area "
                                    << pWindow->mdiArea->width() << "x" << pWindow->mdiArea->height();
    QDir().mkpath(QString(VERDELUNE_BUILD_DIR) + "/test-output");
    cImage.save(QString(VERDELUNE_BUILD_DIR) + "/test-output/MainWindowSample.png");
    ASSERT_FALSE(cImage.isNull());
    ASSERT_FALSE(cImage.isNull());
    if (!pTree->GetModel()->CanDraw3D())
        GTEST_SKIP() << "the model has no 3D drawing in this build; the view shows only its background";
    // The plant is what differs from the background at the corner.
    const QRgb uBackground = cImage.pixel(2, 2);
    int nPlant = 0;
    for (int y = 0; y < cImage.height(); y += 2)
        for (int x = 0; x < cImage.width(); x += 2)
        {
            const QRgb u = cImage.pixel(x, y);
            if (std::abs(qRed(u) - qRed(uBackground)) + std::abs(qGreen(u) - qGreen(uBackground)) +
                    std::abs(qBlue(u) - qBlue(uBackground)) >
                60)
                ++nPlant;
        }
    EXPECT_GT(nPlant, 50) << "see build/test-output/MainWindowSample.png";
}

TEST_F(MainWindowTest, WorkerThreadsPrintWholeLinesAndTheGuiThreadShowsThem)
{
    auto pWindow = NewWindow();
    pWindow->m_pConsole->Reset();
#pragma omp parallel for num_threads(4)
    for (int i = 0; i < 400; ++i)
        pWindow->PrintToConsole("worker line %03d end\n", i);
    pWindow->m_pConsole->UpdateConsole();
    const std::string& strHtml = pWindow->m_pConsole->Html();
    for (int i = 0; i < 400; ++i)
    {
        char acLine[32];
        std::snprintf(acLine, sizeof(acLine), "worker line %03d end", i);
        EXPECT_NE(strHtml.find(acLine), std::string::npos) << acLine;
    }
    EXPECT_EQ(pWindow->m_pConsole->toPlainText().count("worker line"), 400);
}
