#include "tests/support/TestSysApp.h"
#include "tests/ui/dialogs/ThumbnailWait.h"
#include "ui/dialogs/CDescriptionButton.h"
#include "ui/dialogs/CLaunchDialog.h"
#include "ui/dialogs/MainWindowWidget.h"
#include "ui/dialogs/Ui_CLaunchDialog.h"
#include "ui/filebrowser/CDirectoryView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

// The main window's commands as the launch dialog calls them, recorded.
class CMainWindowStub : public QWidget
{
    Q_OBJECT

public:
    QStringList m_aCalls;

public slots:
    void fileOpen() { m_aCalls.append("fileOpen"); }
    bool LoadFile(QString strPath, bool bAsNew, bool bFlag)
    {
        m_aCalls.append(QString("LoadFile %1 %2 %3").arg(QFileInfo(strPath).fileName()).arg(bAsNew).arg(bFlag));
        return true;
    }
    void SetCurrentFile(std::string strName) { m_aCalls.append("SetCurrentFile " + QString::fromStdString(strName)); }
};

namespace
{
class CLaunchDialogGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cDir.isValid());
        // Test processes run side by side: each keeps its settings in its own folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_cDir.filePath("settings"));
        QSettings().clear();
        for (const char* pFolder :
             {"bin", "tree_templates/Games", "tree_templates/VFX", "samples/Games", "samples/VFX", "samples/Learning"})
            QDir(m_cDir.path()).mkpath(pFolder);
        TestSysApp::Get().m_strExePath = (m_cDir.path() + "/bin").toStdString();
        TestSysApp::Get().m_vOpenedUrls.clear();
        TestSysApp::Get().m_vOpenedDocPages.clear();
        SetMainWindowWidget(&m_cWindow);
    }

    void TearDown() override
    {
        SetMainWindowWidget(nullptr);
        TestSysApp::Get().m_strExePath.clear();
        QSettings().clear();
    }

    QString Touch(const QString& strRelative)
    {
        QFile cFile(m_cDir.filePath(strRelative));
        EXPECT_TRUE(cFile.open(QIODevice::WriteOnly));
        return cFile.fileName();
    }

    static QString Folder(const CLaunchDialog& cDialog)
    {
        return QDir::cleanPath(cDialog.m_pUi->m_pDirectoryView->m_strDirectory);
    }

    QString Expected(const char* pRelative) const { return QDir::cleanPath(m_cDir.filePath(pRelative)); }

    QTemporaryDir m_cDir;
    CMainWindowStub m_cWindow;
};
} // namespace

TEST_F(CLaunchDialogGuiTest, NewPageTypeFollowsTheStoredNewType)
{
    const struct
    {
        const char* m_pStored; // null: absent
        bool m_bVFX;
    } aCases[] = {{nullptr, false}, {"VFX", true}, {"Games", false}, {"vfx", false}, {"Films", false}};
    for (const auto& c : aCases)
    {
        if (c.m_pStored != nullptr)
            QSettings().setValue("NewType", c.m_pStored);
        else
            QSettings().remove("NewType");
        CLaunchDialog cDialog(nullptr);
        cDialog.SetToNew();
        const Ui_CLaunchDialog& ui = *cDialog.m_pUi;
        EXPECT_EQ(ui.m_pTypeVFX->isChecked(), c.m_bVFX) << (c.m_pStored ? c.m_pStored : "absent");
        EXPECT_EQ(ui.m_pTypeGames->isChecked(), !c.m_bVFX);
        EXPECT_EQ(Folder(cDialog), Expected(c.m_bVFX ? "tree_templates/VFX" : "tree_templates/Games"));
        EXPECT_EQ(ui.m_pVerdelune->text(), "Create a new tree");
        EXPECT_EQ(ui.m_pStack->currentIndex(), 1);
    }
}

TEST_F(CLaunchDialogGuiTest, PickingATemplateStoresItsTypeAndOpensAnUnnamedTree)
{
    const QString strTemplate = Touch("tree_templates/VFX/Oak.vlm");
    {
        CLaunchDialog cDialog(nullptr);
        cDialog.ForceNewVFX();
        cDialog.OpenTree(strTemplate);
        EXPECT_FALSE(cDialog.isVisible());
    }
    EXPECT_EQ(QSettings().value("NewType").toString(), "VFX");
    EXPECT_EQ(m_cWindow.m_aCalls, QStringList({"LoadFile Oak.vlm 1 0", "SetCurrentFile "}));

    // The next new-tree command opens on the stored type.
    CLaunchDialog cNext(nullptr);
    cNext.SetToNew();
    EXPECT_TRUE(cNext.m_pUi->m_pTypeVFX->isChecked());
}

TEST_F(CLaunchDialogGuiTest, SamplesAndRecentFilesOpenAsThemselvesAndLearningKeepsTheType)
{
    QSettings().setValue("NewType", "VFX");
    const QString strSample = Touch("samples/Learning/Bark.vlm");
    CLaunchDialog cDialog(nullptr);
    cDialog.SetToSamples();
    cDialog.m_pUi->m_pTypeLearning->click();
    EXPECT_EQ(Folder(cDialog), Expected("samples/Learning"));
    EXPECT_EQ(cDialog.m_pUi->m_pDirectoryView->m_eType, CDirectoryView::eDescriptions);
    EXPECT_EQ(cDialog.m_pUi->m_pDirectoryView->m_strExclude, "cluster");
    cDialog.OpenTree(strSample);
    EXPECT_EQ(QSettings().value("NewType").toString(), "VFX");
    EXPECT_EQ(m_cWindow.m_aCalls, QStringList({"LoadFile Bark.vlm 0 0"}));

    // On the recent page nothing about the type is stored.
    QSettings().remove("NewType");
    CLaunchDialog cRecent(nullptr);
    cRecent.OpenTree(strSample);
    EXPECT_FALSE(QSettings().contains("NewType"));
}

TEST_F(CLaunchDialogGuiTest, LearningHidesOnTheNewPageAndReturnsOnSamples)
{
    CLaunchDialog cDialog(nullptr);
    cDialog.show();
    const Ui_CLaunchDialog& ui = *cDialog.m_pUi;
    ui.m_pSamplesButton->click();
    ui.m_pTypeLearning->click();
    EXPECT_TRUE(ui.m_pTypeLearning->isVisible());
    ui.m_pNewButton->click();
    EXPECT_TRUE(ui.m_pTypeGames->isChecked());
    EXPECT_FALSE(ui.m_pTypeLearning->isChecked());
    EXPECT_FALSE(ui.m_pTypeLearning->isVisible());
    EXPECT_EQ(Folder(cDialog), Expected("tree_templates/Games"));
    ui.m_pSamplesButton->click();
    EXPECT_TRUE(ui.m_pTypeLearning->isVisible());
    EXPECT_EQ(Folder(cDialog), Expected("samples/Games"));
    // Exactly one page button is checked at any time.
    EXPECT_EQ(int(ui.m_pNewButton->isChecked()) + int(ui.m_pRecentButton->isChecked()) +
                  int(ui.m_pSamplesButton->isChecked()),
              1);
}

TEST_F(CLaunchDialogGuiTest, RecentPageListsExistingFilesOrTheLearningSamples)
{
    const QString strKept = Touch("kept.vlm");
    QSettings().setValue("recentFileList", QStringList({m_cDir.filePath("gone.vlm"), strKept}));
    {
        CLaunchDialog cDialog(nullptr);
        ASSERT_EQ(cDialog.m_pUi->m_pDirectoryView->m_vItems.size(), 1);
        EXPECT_EQ(cDialog.m_pUi->m_pDirectoryView->m_vItems[0].m_strPath, strKept);
        EXPECT_EQ(QSettings().value("recentFileList").toStringList().size(), 2); // the stored list stays
    }
    QFile::remove(strKept);
    CLaunchDialog cDialog(nullptr);
    EXPECT_EQ(cDialog.m_pUi->m_pVerdelune->text(), "Recent files");
    EXPECT_EQ(Folder(cDialog), Expected("samples/Learning"));
    EXPECT_EQ(cDialog.m_pUi->m_pStack->currentIndex(), 0);

    // "New VFX file" on the recent page lists the VFX templates.
    cDialog.m_pUi->m_pNewVFXFile->click();
    EXPECT_TRUE(cDialog.m_pUi->m_pNewButton->isChecked());
    EXPECT_TRUE(cDialog.m_pUi->m_pTypeVFX->isChecked());
    EXPECT_EQ(Folder(cDialog), Expected("tree_templates/VFX"));
}

TEST_F(CLaunchDialogGuiTest, LinksKeepTheDialogOpenAndOpenCloseItFirst)
{
    CLaunchDialog cDialog(nullptr);
    cDialog.show();
    cDialog.m_pUi->m_pLibraryButton->click();
    cDialog.m_pUi->m_pTutorialsButton->click();
    cDialog.m_pUi->m_pDocumentationButton->click();
    EXPECT_TRUE(cDialog.isVisible());
    EXPECT_EQ(TestSysApp::Get().m_vOpenedUrls.size(), 2u);
    EXPECT_EQ(TestSysApp::Get().m_vOpenedDocPages, std::vector<std::string>{""});
    EXPECT_TRUE(m_cWindow.m_aCalls.isEmpty());

    cDialog.m_pUi->m_pOpen->click();
    EXPECT_FALSE(cDialog.isVisible());
    EXPECT_EQ(m_cWindow.m_aCalls, QStringList({"fileOpen"}));
}

TEST_F(CLaunchDialogGuiTest, StartupBoxReadsShowNewOnStartAndDescriptionButtonsUseLabels)
{
    QSettings().setValue("ShowNewOnStart", false);
    CLaunchDialog cDialog(nullptr);
    EXPECT_FALSE(cDialog.ShouldShowOnStart());
    EXPECT_TRUE(cDialog.windowTitle().isEmpty());
    EXPECT_TRUE(cDialog.m_pUi->m_pNewGameFile->text().isEmpty());
    EXPECT_EQ(cDialog.m_pUi->m_pNewGameFile->m_pTextLabel->text(), "New Games file");
    EXPECT_EQ(cDialog.m_pUi->m_pNewGameFile->m_pDescriptionLabel->text(), "Start with a file optimized for games");
}

#include "CLaunchDialogGuiTest.moc"

TEST_F(CLaunchDialogGuiTest, ScreenshotOfTheNewTreePage)
{
    TestSysApp::Get().m_strExePath = VERDELUNE_BUILD_DIR "/bin";
    CLaunchDialog cDialog(nullptr);
    cDialog.SetToNew();
    cDialog.show();
    const CDirectoryView& cView = *cDialog.m_pUi->m_pDirectoryView;
    const bool bThumbnails = WaitForThumbnails(cView);
    EXPECT_EQ(cView.m_vItems.size(), 2); // the shipped Games templates
    EXPECT_TRUE(bThumbnails);
    QDir().mkpath(VERDELUNE_BUILD_DIR "/test-output");
    EXPECT_TRUE(cDialog.grab().save(VERDELUNE_BUILD_DIR "/test-output/launch-dialog.png"));
}
