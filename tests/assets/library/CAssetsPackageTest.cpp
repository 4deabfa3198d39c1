#include "assets/CAssets.h"
#include "assets/SAssetPackageOptions.h"
#include "tests/support/TestSysApp.h"
#include "ziz/core/ZizMessageBox.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

class CAssetsPackageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        m_strModel = m_cDir.filePath("model").toStdString();
        QDir().mkpath(QString::fromStdString(m_strModel));
        TestSysApp::Get().m_strModelFolder = m_strModel;
        m_sOptions.m_bCopyAssets = true;
        m_sOptions.m_strSourceFolder = m_strModel;
    }
    void TearDown() override { TestSysApp::Get().Reset(); }

    std::string MakeFile(const std::string& strRelative, const std::string& strContents)
    {
        const QString qPath = m_cDir.filePath(QString::fromStdString(strRelative));
        QDir().mkpath(QFileInfo(qPath).path());
        QFile cFile(qPath);
        EXPECT_TRUE(cFile.open(QIODevice::WriteOnly));
        cFile.write(strContents.c_str());
        return qPath.toStdString();
    }

    std::string Contents(const std::string& strRelativeToModel) const
    {
        QFile cFile(QDir(QString::fromStdString(m_strModel)).filePath(QString::fromStdString(strRelativeToModel)));
        return cFile.open(QIODevice::ReadOnly) ? cFile.readAll().toStdString() : "<missing>";
    }

    // Saves a material whose maps name the files, and returns the names written, map by map.
    std::vector<std::string> Package(const std::vector<std::string>& vFiles)
    {
        CAssets cAssets(nullptr);
        CAssets::SMaterial& sMaterial = cAssets.m_vMaterials[cAssets.MakeNewMaterial("m", 1)];
        for (size_t i = 0; i < vFiles.size(); ++i)
            sMaterial.m_aMaps[i].m_strFilename = vFiles[i];
        ZizMasterXMLInterface cXml;
        cXml.NewData("Assets", "");
        cAssets.SaveSpecial(&cXml, m_sOptions);
        std::vector<std::string> vNames;
        cXml.MoveToChildNode("Material_v8");
        cXml.MoveToFirstChildNode();
        do
            if (cXml.IsNodeNamed("Map") && vNames.size() < vFiles.size())
                vNames.push_back(cXml.ReadString("TexFilename", "?"));
        while (cXml.MoveToNextSibling());
        return vNames;
    }

    QTemporaryDir m_cDir;
    std::string m_strModel;
    SAssetPackageOptions m_sOptions;
};

} // namespace

TEST_F(CAssetsPackageTest, SameNamedFilesGetSuffixesAndOneFileIsCopiedOnce)
{
    TestSysApp::Get().m_nQuestionAnswer = ZizMessageBox::Yes;
    const std::string strA = MakeFile("a/bark.png", "A"), strB = MakeFile("b/bark.png", "B"),
                      strC = MakeFile("c/bark.png", "C");
    EXPECT_EQ(Package({strA, strB, strC, strA}), (std::vector<std::string>{"Assets/bark.png", "Assets/bark_2.png",
                                                                           "Assets/bark_3.png", "Assets/bark.png"}));
    EXPECT_EQ(Contents("Assets/bark_2.png"), "B");
    ASSERT_EQ(TestSysApp::Get().m_vQuestions.size(), 1u);
    EXPECT_NE(TestSysApp::Get().m_vQuestions[0].find(strC), std::string::npos);

    // Without subfolders the names are told apart the same way.
    m_sOptions.m_bKeepSubfolders = false;
    EXPECT_EQ(Package({strA, strB}), (std::vector<std::string>{"bark.png", "bark_2.png"}));
    EXPECT_EQ(Contents("bark_2.png"), "B");
}

TEST_F(CAssetsPackageTest, AnExistingFileIsNeverOverwritten)
{
    TestSysApp::Get().m_nQuestionAnswer = ZizMessageBox::Yes;
    MakeFile("model/Assets/bark.png", "already here");
    const std::string strA = MakeFile("a/bark.png", "A");
    EXPECT_EQ(Package({strA}), (std::vector<std::string>{"Assets/bark_2.png"}));
    EXPECT_EQ(Contents("Assets/bark.png"), "already here");
    // Packaging again reuses the identical copy instead of making a third.
    EXPECT_EQ(Package({strA}), (std::vector<std::string>{"Assets/bark_2.png"}));
    // A file inside the model's folder keeps its place and is not copied over itself.
    const std::string strInside = MakeFile("model/maps/leaf.png", "L");
    EXPECT_EQ(Package({strInside}), (std::vector<std::string>{"maps/leaf.png"}));
    EXPECT_EQ(Contents("maps/leaf.png"), "L");
}

TEST_F(CAssetsPackageTest, NothingIsCopiedWithoutConsent)
{
    const std::string strA = MakeFile("a/bark.png", "A");
    const std::string strInside = MakeFile("model/maps/leaf.png", "L");
    TestSysApp::Get().m_nQuestionAnswer = ZizMessageBox::No;
    EXPECT_EQ(Package({strA}), (std::vector<std::string>{"../a/bark.png"}));
    EXPECT_EQ(Contents("Assets/bark.png"), "<missing>");

    // With no one to ask, only files of the model's own folder are packaged; the rest are named.
    TestSysApp::Get().m_bGuiSuppressed = true;
    TestSysApp::Get().TakeConsole();
    EXPECT_EQ(Package({strA, strInside}), (std::vector<std::string>{"../a/bark.png", "maps/leaf.png"}));
    EXPECT_EQ(Contents("Assets/bark.png"), "<missing>");
    EXPECT_NE(TestSysApp::Get().TakeConsole().find(strA), std::string::npos);
}

TEST_F(CAssetsPackageTest, ImagesAreClampedAndConverted)
{
    const int aCases[][4] = {
        {2048, 1024, 1024, 512}, {1024, 2048, 512, 1024}, {1000, 800, 1000, 800}, {1500, 1500, 1024, 1024}};
    for (const auto& c : aCases)
    {
        int nWidth = 0, nHeight = 0;
        CAssets::ClampedTextureSize(c[0], c[1], 1024, nWidth, nHeight);
        EXPECT_EQ(nWidth, c[2]);
        EXPECT_EQ(nHeight, c[3]);
    }
    TestSysApp::Get().m_nQuestionAnswer = ZizMessageBox::Yes;
    QImage cImage(64, 32, QImage::Format_RGB32);
    cImage.fill(Qt::red);
    const std::string strSource = m_cDir.filePath("a/big.png").toStdString();
    QDir().mkpath(m_cDir.filePath("a"));
    ASSERT_TRUE(cImage.save(QString::fromStdString(strSource)));
    m_sOptions.m_bClampTextureSize = true;
    m_sOptions.m_nMaxTextureSize = 16;
    m_sOptions.m_bConvertTextureFormat = true;
    m_sOptions.m_strTextureFormat = "BMP";
    EXPECT_EQ(Package({strSource}), (std::vector<std::string>{"Assets/big.bmp"}));
    const QImage cRead(QDir(QString::fromStdString(m_strModel)).filePath("Assets/big.bmp"));
    EXPECT_EQ(cRead.width(), 16);
    EXPECT_EQ(cRead.height(), 8);
}
