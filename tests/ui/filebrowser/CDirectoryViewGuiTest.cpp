#include "tests/support/TestSysApp.h"
#include "ui/filebrowser/CDirectoryView.h"
#include "ui/filebrowser/CIconLoader.h"

#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <FreeImage.h>

namespace
{
class CDirectoryViewGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get();
        ASSERT_TRUE(m_cDir.isValid());
    }

    QString Touch(const QString& strName)
    {
        QFile cFile(m_cDir.filePath(strName));
        EXPECT_TRUE(cFile.open(QIODevice::WriteOnly));
        return cFile.fileName();
    }

    QString WritePng(const QString& strName, int nSide)
    {
        FIBITMAP* pImage = FreeImage_Allocate(nSide, nSide, 24);
        const QString strPath = m_cDir.filePath(strName);
        EXPECT_TRUE(FreeImage_Save(FIF_PNG, pImage, strPath.toUtf8().constData(), 0));
        FreeImage_Unload(pImage);
        return strPath;
    }

    // Loads the thumbnails of every path through the view's own loader and hands them over.
    void DeliverThumbnails(CDirectoryView& cView, const QStringList& vPaths)
    {
        for (const QString& strPath : vPaths)
        {
            SIconLoad sLoad;
            sLoad.m_strPath = strPath;
            cView.m_pIconLoader->Load(sLoad);
        }
        cView.m_pIconLoader->wait();
        cView.IconLoaded();
    }

    void Press(CDirectoryView& cView, QPoint cPoint, Qt::KeyboardModifiers eModifiers,
               QEvent::Type eType = QEvent::MouseButtonPress)
    {
        QMouseEvent cEvent(eType, cPoint, cView.mapToGlobal(cPoint), Qt::LeftButton, Qt::LeftButton, eModifiers);
        QCoreApplication::sendEvent(&cView, &cEvent);
    }

    QTemporaryDir m_cDir;
};
} // namespace

TEST_F(CDirectoryViewGuiTest, SizesReadInTheLargestUnitAndStayInTheLastOne)
{
    const std::pair<float, const char*> aCases[] = {
        {0.0f, "0.0B"},     {512.0f, "512.0B"},       {1024.0f, "1024.0B"},           {1025.0f, "1.0kB"},
        {1536.0f, "1.5kB"}, {3221225472.0f, "3.0GB"}, {2199023255552.0f, "2048.0GB"}, // beyond the table: still
                                                                                      // gigabytes
    };
    for (const auto& [fBytes, pText] : aCases)
        EXPECT_EQ(CDirectoryView::HumanReadableSize(fBytes).toStdString(), pText) << fBytes;
}

TEST_F(CDirectoryViewGuiTest, GridCellsAreClampedAndRowsCounted)
{
    struct SCase
    {
        int m_nWidth, m_nItemSize, m_nItems;
        int m_nCell, m_nColumns, m_nRows;
    };
    const SCase aCases[] = {
        {2000, 600, 4, 516, 3, 2}, // wide cells never exceed 516
        {20, 32, 2, 32, 1, 2},     // narrower than an item: one column of the smallest cell
        {640, 128, 5, 128, 5, 1},
    };
    for (const SCase& c : aCases)
    {
        CDirectoryView cView(nullptr);
        cView.resize(c.m_nWidth, 100);
        cView.m_nItemSize = c.m_nItemSize;
        QList<QString> vFiles;
        for (int i = 0; i < c.m_nItems; ++i)
            vFiles.append(QString("/nowhere/f%1.txt").arg(i));
        cView.SetFilenames(vFiles);
        cView.RecomputeLayout();
        ASSERT_EQ(cView.m_vVisible.size(), c.m_nItems);
        EXPECT_EQ(cView.m_nRows, c.m_nRows) << c.m_nWidth;
        for (int i = 0; i < c.m_nItems; ++i)
        {
            const QRect& r = cView.m_vVisible[i]->m_cRect;
            EXPECT_EQ(r.left(), 5 + (i % c.m_nColumns) * c.m_nCell) << c.m_nWidth << " item " << i;
            EXPECT_GE(r.width(), c.m_nCell - 10);
        }
        EXPECT_GT(cView.minimumHeight(), c.m_nCell * (c.m_nRows - 1));
    }
}

TEST_F(CDirectoryViewGuiTest, DetailRowsStackByTheirHeight)
{
    CDirectoryView cView(nullptr);
    cView.resize(400, 100);
    cView.m_eType = CDirectoryView::eDetails;
    cView.m_nItemSize = 128;
    cView.SetFilenames({Touch("a.vlm"), Touch("b.vlm"), Touch("c.vlm")});
    cView.RecomputeLayout();
    // Rows of 32 (128 / 4), each 5 below a running bottom that is the previous row's bottom + 4.
    const int aTops[] = {4, 44, 84};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(cView.m_vVisible[i]->m_cRect, QRect(QPoint(0, aTops[i]), QPoint(399, aTops[i] + 31)));
    }
    EXPECT_EQ(cView.m_nRows, 3);
    EXPECT_EQ(cView.minimumHeight(), 84 + 31 + 4);

    cView.SetFilenames({});
    cView.RecomputeLayout();
    EXPECT_EQ(cView.m_nRows, 0);
    EXPECT_EQ(cView.minimumHeight(), 0);
}

TEST_F(CDirectoryViewGuiTest, EntriesGetTheirNamesAndIconKinds)
{
    CDirectoryView cView(nullptr);
    cView.m_eType = CDirectoryView::eBrowser;
    const QList<QString> vFiles = {"/t/old_oak_tree.vlm", "/t/_.vlm",    "/t/BIG.VLM",
                                   "/t/archive.tar.gz",   "/t/leaf.PNG", "/t/bark.obj"};
    cView.SetFilenames(vFiles);
    ASSERT_EQ(cView.m_vItems.size(), vFiles.size());
    const char* apNames[] = {"old oak tree", "/t/_.vlm", "BIG", "archive.tar", "leaf", "bark"};
    const int anIcons[] = {1, 1, 1, 0, 2, 3};
    for (qsizetype i = 0; i < vFiles.size(); ++i)
    {
        EXPECT_EQ(cView.m_vItems[i].m_pNameLayout->text().toStdString(), apNames[i]);
        EXPECT_EQ(cView.m_vItems[i].m_nIcon, anIcons[i]) << apNames[i];
        EXPECT_TRUE(cView.m_vItems[i].m_bPending);
    }
    EXPECT_EQ(cView.m_vItems[0].m_strPath, "/t/old_oak_tree.vlm");
}

TEST_F(CDirectoryViewGuiTest, SearchLooksOnlyInSwitchedOnFields)
{
    CDirectoryView cView(nullptr);
    cView.resize(300, 100);
    cView.SetFilenames({"/t/pine.vlm", "/t/birch_temple.vlm", "/t/oak.vlm"});
    cView.m_vItems[2].m_mapTreeInfo["Biome"] = "temperate";
    struct SCase
    {
        QString m_strText;
        bool m_bFilename, m_bBiome;
        QStringList m_vShown;
    };
    const SCase aCases[] = {
        {"", false, false, {"/t/pine.vlm", "/t/birch_temple.vlm", "/t/oak.vlm"}},
        {"temp", true, false, {"/t/birch_temple.vlm"}},
        {"temp", true, true, {"/t/birch_temple.vlm", "/t/oak.vlm"}},
        {"temp", false, false, {}},
        {"BIRCH TEM", true, false, {"/t/birch_temple.vlm"}},
    };
    for (const SCase& c : aCases)
    {
        CDirectoryView::SUserFilter sFilter;
        sFilter.m_strText = c.m_strText;
        sFilter.m_bFilename = c.m_bFilename;
        sFilter.m_bNames = sFilter.m_bScientificNames = false;
        sFilter.m_bBiome = c.m_bBiome;
        cView.SetUserFilter(sFilter);
        cView.RecomputeLayout();
        QStringList vShown;
        for (const CDirectoryView::SItem* pItem : cView.m_vVisible)
            vShown.append(pItem->m_strPath);
        EXPECT_EQ(vShown, c.m_vShown) << c.m_strText.toStdString();
    }
}

TEST_F(CDirectoryViewGuiTest, ToolTipEscapesWhatModelFilesSay)
{
    CDirectoryView::SItem sItem;
    sItem.m_strPath = Touch("a<b>.vlm");
    sItem.m_mapTreeInfo = {{"Names", "<img src=x>"}, {"Author", "A & B"}, {"Description", "<a href='x'>y</a>"}};
    const QString strTip = CDirectoryView::ToolTip(sItem);
    EXPECT_FALSE(strTip.contains("<img")) << strTip.toStdString();
    EXPECT_FALSE(strTip.contains("<a href")) << strTip.toStdString();
    EXPECT_TRUE(strTip.contains("Names: &lt;img src=x&gt;"));
    EXPECT_TRUE(strTip.contains("Author: A &amp; B"));
    EXPECT_TRUE(strTip.contains("a&lt;b&gt;.vlm"));
    EXPECT_TRUE(strTip.endsWith("<p>Description: &lt;a href=&#x27;x&#x27;&gt;y&lt;/a&gt;</p>") ||
                strTip.endsWith("<p>Description: &lt;a href='x'&gt;y&lt;/a&gt;</p>"))
        << strTip.toStdString();

    CDirectoryView::SItem sPlain;
    sPlain.m_strPath = Touch("plain.png");
    EXPECT_EQ(CDirectoryView::ToolTip(sPlain).count("<br/>"), 4);
}

TEST_F(CDirectoryViewGuiTest, AReplacedThumbnailMovesEveryEntryAlong)
{
    const QString strPath = WritePng("leaf.png", 64);
    CDirectoryView cView(nullptr);
    cView.resize(300, 100);
    cView.SetFilenames({strPath});
    cView.RecomputeLayout();
    DeliverThumbnails(cView, {strPath});
    ASSERT_EQ(cView.m_vItems[0].m_nIcon, CDirectoryView::c_nIconThumbnail);
    ASSERT_FALSE(cView.m_vItems[0].m_bPending);

    // Hidden by the search, the entry still holds the first thumbnail when the second arrives.
    CDirectoryView::SUserFilter sFilter;
    sFilter.m_strText = "nothing like it";
    cView.SetUserFilter(sFilter);
    cView.RecomputeLayout();
    ASSERT_TRUE(cView.m_vVisible.isEmpty());
    WritePng("leaf.png", 128);
    DeliverThumbnails(cView, {strPath});
    FIBITMAP* pCached = cView.m_mapCache.value(strPath).m_pThumbnail;
    ASSERT_NE(pCached, nullptr);
    EXPECT_EQ(cView.m_vItems[0].m_pThumbnail, pCached);
    EXPECT_EQ(cView.m_mapCache.size(), 1);
}

TEST_F(CDirectoryViewGuiTest, PressesSelectAndDoubleClicksOpen)
{
    CDirectoryView cView(nullptr);
    cView.resize(300, 100);
    cView.m_nItemSize = 100;
    cView.SetFilenames({"/t/a.vlm", "/t/b.vlm", "/t/c.vlm"});
    cView.RecomputeLayout();
    QSignalSpy cSelection(&cView, &CDirectoryView::SelectionChanged);
    QSignalSpy cOpened(&cView, &CDirectoryView::SetPath);
    const QPoint cA = cView.m_vVisible[0]->m_cRect.center(), cC = cView.m_vVisible[2]->m_cRect.center();

    Press(cView, cA, Qt::NoModifier);
    Press(cView, cC, Qt::ControlModifier); // not multiple: Ctrl selects only the clicked entry
    EXPECT_EQ(cView.GetSelected(), QList<QString>{"/t/c.vlm"});
    cView.m_bMultiple = true;
    Press(cView, cA, Qt::ControlModifier);
    EXPECT_EQ(cView.GetSelected(), (QList<QString>{"/t/a.vlm", "/t/c.vlm"}));
    Press(cView, cC, Qt::ControlModifier);
    EXPECT_EQ(cView.GetSelected(), QList<QString>{"/t/a.vlm"});
    Press(cView, QPoint(299, 99), Qt::NoModifier);
    EXPECT_TRUE(cView.GetSelected().isEmpty());
    EXPECT_EQ(cSelection.count(), 5);

    Press(cView, cC, Qt::NoModifier, QEvent::MouseButtonDblClick);
    ASSERT_EQ(cOpened.count(), 1);
    EXPECT_EQ(cOpened.at(0).at(0).toString(), "/t/c.vlm");
    EXPECT_EQ(cSelection.count(), 5);
}
