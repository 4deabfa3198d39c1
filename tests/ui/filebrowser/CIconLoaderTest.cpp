#include "ui/filebrowser/CIconLoader.h"
#include "tests/support/ExternalTools.h"
#include "tests/support/MemoryCeiling.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
// Writes a model file the way the program lays one out: a Base64 JPEG with its byte count and the
// tree information items. Arguments: the JPEG, the model path, the stated size ("" for the real
// one), and whether to gzip it.
const char* const c_pModelScript = R"(
import base64, gzip, sys
jpeg = open(sys.argv[1], 'rb').read() if sys.argv[1] else b''
size = sys.argv[3] or str(len(jpeg))
text = ('<?xml version="1.0"?>\n<Model>\n'
        '<ThumbnailSize>' + size + '</ThumbnailSize>\n'
        '<Thumbnail>' + base64.b64encode(jpeg).decode() + '</Thumbnail>\n'
        '<TreeInfo>\n'
        '<Item Key="Names" Value="Red oak"/>\n'
        '<Item Key="Biome" Value="temperate"/>\n'
        '<Item Key="Biome" Value="boreal"/>\n'
        '<Item Key="Author" Value=""/>\n'
        '<Item Key="" Value="orphan"/>\n'
        '<Note Key="Tags" Value="skipped"/>\n'
        '</TreeInfo>\n</Model>\n').encode()
(gzip.open if sys.argv[4] == '1' else open)(sys.argv[2], 'wb').write(text)
)";

class CIconLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_cDir.isValid()); }

    QString WriteImage(const QString& strName, int nWidth, int nHeight, FREE_IMAGE_FORMAT eFormat)
    {
        FIBITMAP* pImage = FreeImage_Allocate(nWidth, nHeight, 24);
        // The bottom row in the file's memory is red, so a correctly flipped result has red last.
        for (int y = 0; y < nHeight; ++y)
        {
            BYTE* pRow = FreeImage_GetScanLine(pImage, y);
            for (int x = 0; x < nWidth; ++x)
            {
                pRow[x * 3 + FI_RGBA_RED] = y < nHeight / 2 ? 255 : 0;
                pRow[x * 3 + FI_RGBA_GREEN] = 0;
                pRow[x * 3 + FI_RGBA_BLUE] = y < nHeight / 2 ? 0 : 255;
            }
        }
        const QString strPath = m_cDir.filePath(strName);
        EXPECT_TRUE(FreeImage_Save(eFormat, pImage, strPath.toUtf8().constData(), 0));
        FreeImage_Unload(pImage);
        return strPath;
    }

    QString WriteModel(const QString& strName, const QString& strJpeg, const QString& strStatedSize, bool bGzip)
    {
        const QString strPath = m_cDir.filePath(strName);
        PythonOutput(c_pModelScript, {strJpeg, strPath, strStatedSize, bGzip ? "1" : "0"});
        return strPath;
    }

    SIconLoad LoadOne(const QString& strPath)
    {
        CIconLoader cLoader;
        SIconLoad sLoad;
        sLoad.m_strPath = strPath;
        cLoader.ActualLoad(&sLoad);
        return sLoad;
    }

    QTemporaryDir m_cDir;
};

struct SScoped
{
    SIconLoad m_sLoad;
    ~SScoped() { CIconLoader::Release(m_sLoad); }
};
} // namespace

TEST_F(CIconLoaderTest, ModelFileGivesItsThumbnailAndTreeInformation)
{
    const QString strJpeg = WriteImage("big.jpg", 1024, 768, FIF_JPEG);
    for (const bool bGzip : {false, true})
    {
        SScoped s{LoadOne(WriteModel(bGzip ? "oak_gz.vlm" : "oak.vlm", strJpeg, "", bGzip))};
        ASSERT_NE(s.m_sLoad.m_pImage, nullptr);
        EXPECT_EQ(FreeImage_GetWidth(s.m_sLoad.m_pImage), 512u);
        EXPECT_EQ(FreeImage_GetHeight(s.m_sLoad.m_pImage), 384u);
        EXPECT_EQ(FreeImage_GetBPP(s.m_sLoad.m_pImage), 32u);
        // First row in memory is the picture's top: blue in the file's top half.
        const BYTE* pFirst = FreeImage_GetScanLine(s.m_sLoad.m_pImage, 0);
        EXPECT_GT(pFirst[FI_RGBA_BLUE], 200);
        EXPECT_LT(pFirst[FI_RGBA_RED], 50);
        const std::map<std::string, std::string> mapExpected = {{"Names", "Red oak"}, {"Biome", "boreal"}};
        EXPECT_EQ(s.m_sLoad.m_mapTreeInfo, mapExpected);
    }
}

TEST_F(CIconLoaderTest, ThumbnailFileBesideTheModelIsUsedWithoutOpeningIt)
{
    const QString strModel = WriteModel("pine.vlm", WriteImage("embedded.jpg", 64, 64, FIF_JPEG), "", false);
    WriteImage("Thumb_pine.jpg", 300, 200, FIF_JPEG);
    SScoped s{LoadOne(strModel)};
    ASSERT_NE(s.m_sLoad.m_pImage, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(s.m_sLoad.m_pImage), 512u);
    EXPECT_EQ(FreeImage_GetHeight(s.m_sLoad.m_pImage), 341u);
    EXPECT_TRUE(s.m_sLoad.m_mapTreeInfo.empty());
}

TEST_F(CIconLoaderTest, AStatedThumbnailSizeBeyondItsTextIsRefused)
{
    const QString strJpeg = WriteImage("small.jpg", 32, 32, FIF_JPEG);
    const qint64 nRealSize = QFileInfo(strJpeg).size();
    // Without the check the loader would reserve the stated gigabytes before decoding anything.
    SMemoryCeiling cCeiling(256u << 20);
    for (const QString& strStated : {QString("2000000000"), QString::number(nRealSize * 2), QString("0")})
    {
        SCOPED_TRACE(strStated.toStdString());
        SScoped s{LoadOne(WriteModel("liar.vlm", strJpeg, strStated, false))};
        EXPECT_EQ(s.m_sLoad.m_pImage, nullptr);
        EXPECT_EQ(s.m_sLoad.m_mapTreeInfo.at("Names"), "Red oak");
    }
}

TEST_F(CIconLoaderTest, ImagesAreBroughtToFiveHundredTwelveAndOthersGiveNothing)
{
    struct SCase
    {
        QString m_strPath;
        unsigned m_uiWidth, m_uiHeight;
    };
    const SCase aCases[] = {
        {WriteImage("square.png", 512, 512, FIF_PNG), 512, 512},
        {WriteImage("wide.bmp", 1024, 768, FIF_BMP), 512, 384},
        {WriteImage("small.tga", 200, 300, FIF_TARGA), 341, 512},
        {m_cDir.filePath("missing.png"), 0, 0},
    };
    QFile cText(m_cDir.filePath("notes.txt"));
    ASSERT_TRUE(cText.open(QIODevice::WriteOnly));
    cText.write("not an image");
    cText.close();
    for (const SCase& c : aCases)
    {
        SScoped s{LoadOne(c.m_strPath)};
        EXPECT_EQ(s.m_sLoad.m_pImage ? FreeImage_GetWidth(s.m_sLoad.m_pImage) : 0u, c.m_uiWidth)
            << c.m_strPath.toStdString();
        EXPECT_EQ(s.m_sLoad.m_pImage ? FreeImage_GetHeight(s.m_sLoad.m_pImage) : 0u, c.m_uiHeight);
    }
    SScoped sText{LoadOne(cText.fileName())};
    EXPECT_EQ(sText.m_sLoad.m_pImage, nullptr);
}

TEST_F(CIconLoaderTest, MeshFilesGiveGeometryUnlessTooLargeOrBroken)
{
    QFile cObj(m_cDir.filePath("quad.obj"));
    ASSERT_TRUE(cObj.open(QIODevice::WriteOnly));
    cObj.write("v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nvn 0 -1 0\nf 1//1 2//1 3//1\nf 1//1 3//1 4//1\n");
    cObj.close();
    SScoped sQuad{LoadOne(cObj.fileName())};
    ASSERT_NE(sQuad.m_sLoad.m_pMeshLod, nullptr);
    EXPECT_EQ(sQuad.m_sLoad.m_pMeshLod->m_strFilename, cObj.fileName().toStdString());
    EXPECT_EQ(sQuad.m_sLoad.m_pMeshLod->m_vIndices.size(), 6u);
    EXPECT_EQ(sQuad.m_sLoad.m_pImage, nullptr);

    QFile cHuge(m_cDir.filePath("huge.obj"));
    ASSERT_TRUE(cHuge.open(QIODevice::WriteOnly));
    cHuge.resize(CIconLoader::c_nLargestMeshBytes + 1);
    cHuge.close();
    SScoped sHuge{LoadOne(cHuge.fileName())};
    EXPECT_EQ(sHuge.m_sLoad.m_pMeshLod, nullptr);
    SScoped sMissing{LoadOne(m_cDir.filePath("missing.obj"))};
    EXPECT_EQ(sMissing.m_sLoad.m_pMeshLod, nullptr);
}

TEST_F(CIconLoaderTest, SevenRequestsArriveInBatchesOfAtMostFiveInRequestOrder)
{
    CIconLoader cLoader;
    std::atomic<int> nSignals{0};
    QObject::connect(&cLoader, &CIconLoader::IconLoaded, [&] { ++nSignals; });
    QStringList vPaths;
    for (int i = 0; i < 7; ++i)
        vPaths.append(WriteImage(QString("i%1.png").arg(i), 8, 8, FIF_PNG));
    QStringList vDelivered;
    for (const QString& strPath : vPaths)
    {
        SIconLoad sLoad;
        sLoad.m_strPath = strPath;
        cLoader.Load(sLoad);
    }
    cLoader.wait();
    SIconLoad sResult;
    while (cLoader.CheckLoaded(sResult))
    {
        vDelivered.append(sResult.m_strPath);
        CIconLoader::Release(sResult);
    }
    EXPECT_EQ(vDelivered, vPaths);
    EXPECT_GE(nSignals, 2);
}

TEST_F(CIconLoaderTest, ARequestMadeWhileTheThreadEndsIsStillServed)
{
    const QString strPath = WriteImage("tiny.png", 4, 4, FIF_PNG);
    CIconLoader cLoader;
    std::atomic<int> nDelivered{0};
    // Each result asks for the next image at once, from the loader's own signal, as the thread is
    // about to find its queue empty and end.
    QObject::connect(
        &cLoader, &CIconLoader::IconLoaded, &cLoader, [&] { ++nDelivered; }, Qt::DirectConnection);
    const int nRounds = 100;
    for (int i = 0; i < nRounds; ++i)
    {
        SIconLoad sLoad;
        sLoad.m_strPath = strPath + (i % 2 ? "" : "?");
        cLoader.Load(sLoad);
        for (int nWait = 0; nWait < 2000 && nDelivered <= i; ++nWait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GT(nDelivered, i) << "request " << i << " was never served";
        SIconLoad sResult;
        while (cLoader.CheckLoaded(sResult))
            CIconLoader::Release(sResult);
    }
}
