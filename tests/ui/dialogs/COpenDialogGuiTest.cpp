#include "tests/support/TestSysApp.h"
#include "tests/ui/dialogs/ThumbnailWait.h"
#include "ui/dialogs/COpenDialog.h"
#include "ui/dialogs/Ui_COpenDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDrag>
#include <QDragLeaveEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace
{
class COpenDialogGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cDir.isValid());
        // Test processes run side by side: each keeps its settings in its own folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_cDir.filePath("settings"));
        QSettings().clear();
        for (const char* pFolder : {"a/b/c", "d", "bin"})
            QDir(Root()).mkpath(pFolder);
        TestSysApp::Get().m_strExePath = (Root() + "/bin").toStdString();
    }

    void TearDown() override
    {
        TestSysApp::Get().m_strExePath.clear();
        QSettings().clear();
    }

    // The temporary folder as the folder tree names it (no symbolic links on the way).
    QString Root() const { return QFileInfo(m_cDir.path()).canonicalFilePath(); }
    QString Path(const char* pRelative) const { return Root() + "/" + pRelative; }

    QString Touch(const char* pRelative)
    {
        QFile cFile(Path(pRelative));
        EXPECT_TRUE(cFile.open(QIODevice::WriteOnly));
        return cFile.fileName();
    }

    static QStringList BookmarkNames(const COpenDialog& cDialog)
    {
        QStringList aNames;
        for (int i = 0; i < cDialog.m_pUi->m_pBookmarks->count(); ++i)
            aNames.append(cDialog.m_pUi->m_pBookmarks->item(i)->text());
        return aNames;
    }

    QTemporaryDir m_cDir;
};
} // namespace

TEST_F(COpenDialogGuiTest, BookmarksLoadWithTheBuiltInSamplesOnTopAndSaveInOrder)
{
    QSettings().setValue("OpenDialog/Bookmarks", QStringList({"Samples@@@/old", "Work@@@" + Path("a"), "broken",
                                                              "x@@@y@@@z", "My samples@@@/s", "@@@" + Path("d")}));
    {
        COpenDialog cDialog("Open", "", Root(), nullptr);
        EXPECT_EQ(BookmarkNames(cDialog), QStringList({"Samples", "Work", "My samples", ""}));
        const QListWidgetItem* pSamples = cDialog.m_pUi->m_pBookmarks->item(0);
        EXPECT_EQ(pSamples->data(Qt::UserRole).toString(), Root() + "/bin/../samples");
        EXPECT_EQ(pSamples->toolTip(), Root() + "/bin/../samples");
        // Renaming the built-in one keeps it under the new name at the next opening.
        cDialog.m_pUi->m_pBookmarks->item(0)->setText("Shipped");
    }
    EXPECT_EQ(QSettings().value("OpenDialog/Bookmarks").toStringList().first(),
              "Shipped@@@" + Root() + "/bin/../samples");
    COpenDialog cDialog("Open", "", Root(), nullptr);
    EXPECT_EQ(BookmarkNames(cDialog), QStringList({"Samples", "Shipped", "Work", "My samples", ""}));
}

TEST_F(COpenDialogGuiTest, AddedBookmarksAreNamedWithoutTheLastSuffix)
{
    QDir(Root()).mkpath("trees.v2.final");
    const struct
    {
        QString m_strFolder;
        QString m_strName;
    } aCases[] = {{Path("trees.v2.final"), "trees.v2"}, {Path("a"), "a"}, {"/", ""}};
    for (const auto& c : aCases)
    {
        COpenDialog cDialog("Open", "", c.m_strFolder, nullptr);
        cDialog.AddBookmark();
        const QListWidgetItem* pItem = cDialog.m_pUi->m_pBookmarks->item(cDialog.m_pUi->m_pBookmarks->count() - 1);
        EXPECT_EQ(pItem->text(), c.m_strName) << c.m_strFolder.toStdString();
        EXPECT_EQ(pItem->data(Qt::UserRole).toString(), c.m_strFolder);
        QSettings().remove("OpenDialog/Bookmarks");
    }
}

TEST_F(COpenDialogGuiTest, RecentFoldersMoveToTheFrontAndKeepSixteen)
{
    QStringList aRecents;
    for (int i = 0; i < 16; ++i)
        aRecents.append(QString("/f%1").arg(i));
    const QStringList aMoved = COpenDialog::WithRecentFolder(aRecents, "/f5/tree.vlm");
    EXPECT_EQ(aMoved.size(), 16);
    EXPECT_EQ(aMoved.first(), "/f5");
    EXPECT_EQ(aMoved.count("/f5"), 1);
    const QStringList aNew = COpenDialog::WithRecentFolder(aRecents, "/g/tree.vlm");
    EXPECT_EQ(aNew.size(), 16);
    EXPECT_EQ(aNew.first(), "/g");
    EXPECT_FALSE(aNew.contains("/f15")); // the oldest goes
    EXPECT_EQ(COpenDialog::WithRecentFolder({}, "/h/x.vlm"), QStringList({"/h"}));
}

TEST_F(COpenDialogGuiTest, ChosenFilesComeBackAndTheirFolderBecomesRecent)
{
    const QString strFirst = Touch("d/one.vlm");
    const QString strSecond = Touch("d/two.vlm");
    QSettings().setValue("OpenDialog/Recents", QStringList({Path("a"), Path("d")}));
    QTimer::singleShot(0,
                       []
                       {
                           auto* pDialog = qobject_cast<COpenDialog*>(QApplication::activeModalWidget());
                           ASSERT_NE(pDialog, nullptr);
                           EXPECT_EQ(pDialog->m_pUi->m_pRecent->item(1)->text(),
                                     pDialog->m_pUi->m_pRecent->item(1)->data(Qt::UserRole));
                           pDialog->CurrentClicked(pDialog->m_pUi->m_pDirectoryView->m_strDirectory + "/one.vlm");
                       });
    EXPECT_EQ(COpenDialog::GetFilename(nullptr, "Pick", "Models (*.vlm)", Path("d")), strFirst);
    EXPECT_EQ(QSettings().value("OpenDialog/Recents").toStringList(), QStringList({Path("d"), Path("a")}));
    EXPECT_TRUE(QSettings().contains("OpenDialog/Geometry"));

    QTimer::singleShot(0,
                       [] {
                           QApplication::activeModalWidget()
                               ->findChild<QDialogButtonBox*>()
                               ->button(QDialogButtonBox::Cancel)
                               ->click();
                       });
    EXPECT_TRUE(COpenDialog::GetFilenames(nullptr, "Pick", "", Path("a")).isEmpty());
    EXPECT_EQ(QSettings().value("OpenDialog/Recents").toStringList(), QStringList({Path("d"), Path("a")}));
    (void)strSecond;
}

TEST_F(COpenDialogGuiTest, AListWithAFolderEntersItAndAListOfFilesIsChosen)
{
    const QString strFile = Touch("d/leaf.png");
    COpenDialog cDialog("Open", "", Root(), nullptr);
    cDialog.CurrentClicked(QStringList({strFile, Path("a"), Path("d")}));
    EXPECT_EQ(cDialog.GetCurrentDir(), Path("a"));
    EXPECT_EQ(cDialog.m_aBack, QStringList({Root()}));
    EXPECT_TRUE(cDialog.m_aSelected.isEmpty());
    cDialog.CurrentClicked(QStringList({strFile}));
    EXPECT_EQ(cDialog.m_aSelected, QStringList({strFile}));
    EXPECT_EQ(cDialog.result(), int(QDialog::Accepted));
}

TEST_F(COpenDialogGuiTest, TypedPathsChooseFilesEnterFoldersAndIgnoreTheMissing)
{
    const QString strFile = Touch("a/b/bark.vlm");
    COpenDialog cDialog("Open", "", Root(), nullptr);
    QLineEdit* pPath = cDialog.m_pUi->m_pCustomPath;
    pPath->setText(Path("nowhere"));
    emit pPath->returnPressed();
    EXPECT_EQ(cDialog.GetCurrentDir(), Root());
    pPath->setText(Path("a/b"));
    emit pPath->returnPressed();
    EXPECT_EQ(cDialog.GetCurrentDir(), Path("a/b"));
    EXPECT_TRUE(cDialog.m_aSelected.isEmpty());
    pPath->setText(strFile);
    emit pPath->returnPressed();
    EXPECT_EQ(cDialog.m_aSelected, QStringList({strFile}));
}

TEST_F(COpenDialogGuiTest, BackForwardAndUpKeepTheirHistories)
{
    COpenDialog cDialog("Open", "", Path("a/b/c"), nullptr);
    const Ui_COpenDialog& ui = *cDialog.m_pUi;
    EXPECT_FALSE(ui.m_pBack->isEnabled());
    EXPECT_FALSE(ui.m_pForward->isEnabled());
    EXPECT_TRUE(ui.m_pUp->isEnabled());
    cDialog.ChangeDirUp();
    EXPECT_EQ(cDialog.GetCurrentDir(), Path("a/b"));
    cDialog.ChangeDirUp();
    EXPECT_EQ(cDialog.GetCurrentDir(), Path("a"));
    cDialog.Back();
    EXPECT_EQ(cDialog.GetCurrentDir(), Path("a/b"));
    EXPECT_TRUE(ui.m_pForward->isEnabled());
    // A click elsewhere keeps Forward: it still leads to the folder Back left.
    cDialog.CurrentClicked(QStringList({Path("d")}));
    cDialog.Forward();
    EXPECT_EQ(cDialog.GetCurrentDir(), Path("a"));
    EXPECT_EQ(cDialog.m_aBack, QStringList({Path("a/b/c"), Path("a/b"), Path("d")}));
    EXPECT_TRUE(cDialog.m_aForward.isEmpty());
    cDialog.Forward(); // nothing left: nothing happens
    EXPECT_EQ(cDialog.GetCurrentDir(), Path("a"));

    COpenDialog cAtRoot("Open", "", "/", nullptr);
    EXPECT_FALSE(cAtRoot.m_pUi->m_pUp->isEnabled());
    cAtRoot.ChangeDirUp();
    cAtRoot.Back();
    EXPECT_EQ(cAtRoot.GetCurrentDir(), "/");
    EXPECT_TRUE(cAtRoot.m_aBack.isEmpty());
}

TEST_F(COpenDialogGuiTest, WheelAndKeysScrollTheViewByItsSteps)
{
    COpenDialog cDialog("Open", "", Root(), nullptr);
    QScrollBar* pBar = cDialog.m_pUi->m_pViewScroll->verticalScrollBar();
    pBar->setRange(0, 1000);
    pBar->setSingleStep(37);
    pBar->setValue(500);
    QWidget* pView = cDialog.m_pUi->m_pDirectoryView;
    QWheelEvent cDown(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(pView, &cDown);
    EXPECT_EQ(pBar->value(), 537);
    QWheelEvent cHalfUp(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 60), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    QApplication::sendEvent(pView, &cHalfUp);
    EXPECT_EQ(pBar->value(), 519); // 37 * 60 / 120 truncates to 18
    for (const auto& [nKey, nValue] : {std::pair{Qt::Key_End, 1000}, {Qt::Key_Home, 0}})
    {
        QKeyEvent cKey(QEvent::KeyPress, nKey, Qt::NoModifier);
        QApplication::sendEvent(pView, &cKey);
        EXPECT_EQ(pBar->value(), nValue);
    }
}

TEST_F(COpenDialogGuiTest, OnlyABookmarkDragEndingOutsideTheListDeletesBookmarks)
{
    QSettings().setValue("OpenDialog/Bookmarks", QStringList({"Work@@@" + Path("a")}));
    COpenDialog cDialog("Open", "", Root(), nullptr);
    QListWidget* pList = cDialog.m_pUi->m_pBookmarks;
    pList->item(1)->setSelected(true);
    // The application delivers a leave only while a real drag runs, so it goes to the filter directly.
    auto leave = [pList, &cDialog]
    {
        QDragLeaveEvent cLeave;
        static_cast<QObject&>(cDialog).eventFilter(pList->viewport(), &cLeave);
    };

    // A folder dragged in from the tree and out again.
    {
        QDrag* pTreeDrag = new QDrag(cDialog.m_pUi->m_pCurrent);
        pTreeDrag->setMimeData(new QMimeData);
        leave();
        delete pTreeDrag;
    }
    QApplication::processEvents();
    EXPECT_EQ(BookmarkNames(cDialog), QStringList({"Samples", "Work"}));

    // A bookmark dragged out and back in before the drag ends.
    {
        QDrag* pDrag = new QDrag(pList);
        leave();
        QMimeData cData;
        QDragEnterEvent cEnter(QPoint(5, 5), Qt::MoveAction, &cData, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pList->viewport(), &cEnter);
        delete pDrag;
    }
    EXPECT_EQ(BookmarkNames(cDialog), QStringList({"Samples", "Work"}));

    // A bookmark dragged out that ends outside.
    {
        QDrag* pDrag = new QDrag(pList);
        leave();
        delete pDrag;
    }
    EXPECT_EQ(BookmarkNames(cDialog), QStringList({"Samples"}));
}

TEST_F(COpenDialogGuiTest, TheViewTypeSortAndIconSizeAreKept)
{
    {
        COpenDialog cDialog("Open", "", Root(), nullptr);
        EXPECT_TRUE(cDialog.m_pUi->m_pViewIcons->isChecked()); // stored default 1
        EXPECT_EQ(cDialog.m_pUi->m_pDirectoryView->m_eType, CDirectoryView::eIcons);
        cDialog.m_pUi->m_pViewDetailed->click();
        EXPECT_EQ(cDialog.m_pUi->m_pDirectoryView->m_eType, CDirectoryView::eDetails);
        cDialog.m_pUi->m_pSort->setCurrentIndex(4);
        EXPECT_EQ(cDialog.m_pUi->m_pDirectoryView->m_eSort, EDirectorySort::eModifiedDesc);
    }
    EXPECT_EQ(QSettings().value("OpenDialog/Type").toInt(), 2);
    EXPECT_EQ(QSettings().value("OpenDialog/Sort").toInt(), 4);
    COpenDialog cDialog("Open", "", Root(), nullptr);
    EXPECT_TRUE(cDialog.m_pUi->m_pViewDetailed->isChecked());
    EXPECT_EQ(cDialog.m_pUi->m_pSort->currentIndex(), 4);
}

TEST_F(COpenDialogGuiTest, ScreenshotOfTheShippedTemplates)
{
    TestSysApp::Get().m_strExePath = VERDELUNE_BUILD_DIR "/bin";
    const QString strTemplates = QDir::cleanPath(VERDELUNE_BUILD_DIR "/tree_templates/Games");
    COpenDialog cDialog("Open model", "Verdelune Model Files (*.vlm)", strTemplates, nullptr);
    cDialog.AddBookmark();
    cDialog.show();
    const CDirectoryView& cView = *cDialog.m_pUi->m_pDirectoryView;
    const bool bThumbnails = WaitForThumbnails(cView);
    EXPECT_EQ(cView.m_vItems.size(), 2);
    EXPECT_TRUE(bThumbnails);
    QDir().mkpath(VERDELUNE_BUILD_DIR "/test-output");
    EXPECT_TRUE(cDialog.grab().save(VERDELUNE_BUILD_DIR "/test-output/open-dialog.png"));
}
