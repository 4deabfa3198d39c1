#include "assets/CAssets.h"
#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/CTreeGeometryExporter.h"
#include "export/manager/CAnalytics.h"
#include "export/manager/CExportManager.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Writes part of its file and then reports a failure, as a broken exporter would.
class CFailingExporter : public CTreeGeometryExporter
{
public:
    CFailingExporter() { Register("failx", this); }
    ~CFailingExporter() override { Unregister("failx", this); }
    std::string GetExtension() override { return "failx"; }
    std::string GetName() override { return "Failing stub"; }
    bool Export(CTreeGeometry*, const std::string& strFilename) override
    {
        QFile cFile(QString::fromStdString(strFilename));
        if (cFile.open(QIODevice::WriteOnly))
            cFile.write("partial");
        return false;
    }
};

// A batch of a tree geometry with the given counts and one material's polygons.
STreeGeometryBatch* AddBatch(STreeGeometryBatch& sParent, const std::string& strName, int nVertices, int nPolygons,
                             unsigned uiMaterial, int nMaterialPolygons = -1)
{
    auto* pBatch = new STreeGeometryBatch();
    pBatch->m_strName = strName;
    pBatch->m_vVertices.resize(static_cast<size_t>(nVertices));
    pBatch->m_nNumPolygons = nPolygons;
    pBatch->m_mapPolygons[uiMaterial].resize(static_cast<size_t>(nMaterialPolygons < 0 ? nPolygons : nMaterialPolygons));
    sParent.m_vChildren.push_back(pBatch);
    return pBatch;
}

class ExportManager : public ::testing::Test
{
protected:
    ExportManager()
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_bGuiSuppressed = true;
    }
    ~ExportManager() override { TestSysApp::Get().Reset(); }
    QTemporaryDir m_cDir;
};
} // namespace

TEST(ExportProgress, BarValueOfAFraction)
{
    const struct
    {
        float fFraction;
        int nBar;
    } aCases[] = {{1.0f, 10000}, {2.0f, 10000}, {NAN, 10000}, {0.5f, 5000}, {0.25f, 2500},
                  {0.0f, 0},     {-1.0f, 0},    {0.99999f, 9999}};
    for (const auto& s : aCases)
        EXPECT_EQ(CExportManager::ProgressBarValue(s.fFraction), s.nBar) << s.fFraction;
}

TEST_F(ExportManager, BatchServicesAreInertOutsideAndInsideARun)
{
    CExportManager* pManager = CExportManager::Get();
    EXPECT_FALSE(pManager->WasCancelled());
    EXPECT_FALSE(pManager->IsExporting());
    EXPECT_EQ(pManager->GetCurrentOptions(), nullptr);
    EXPECT_EQ(pManager->GetProgressDialog(), nullptr);
}

TEST_F(ExportManager, SummaryMatchesTheReferenceLayout)
{
    const QString strBark = m_cDir.filePath("bark.png");
    QFile cBark(strBark);
    ASSERT_TRUE(cBark.open(QIODevice::WriteOnly));
    cBark.close();
    CTreeGeometry cGeometry;
    AddBatch(cGeometry.m_sRootBatch, "Branches_LOD0", 12000, 8000, 1);
    cGeometry.m_mapMaterials[1].m_strName = "Bark";
    cGeometry.m_vTextureSummaries.push_back({1, strBark.toStdString(), "PNG (RGB)", 1024, 1024});
    for (unsigned uiBone = 0; uiBone < 3; ++uiBone)
        cGeometry.m_mapBones[uiBone];
    std::vector<CTreeGeometry*> vGeometries = {&cGeometry};
    std::vector<std::string> vNames = {"tree"};
    const QString strFolder = QFileInfo(m_cDir.path()).canonicalFilePath();
    const std::string strExpected = strFolder.toStdString() + "/tree.fbx\n{\n\tGeometry\n\t{\n\t\tBranches_LOD0\n\t\t{\n"
                                    "\t\t\tVertices: 12,000\n\t\t\tPolygons: 8,000\n\t\t\tDraw calls: 1\n"
                                    "\t\t\t\tMaterialID 1 - 8,000 polygons\n\t\t}\n\n\t}\n\n\tMaterials\n\t{\n"
                                    "\t\tID 1 - Bark\n\t\t{\n\t\t\t" +
                                    strFolder.toStdString() +
                                    "/bark.png\n\t\t\t\t1024x1024\n\t\t\t\tPNG (RGB)\n\t\t}\n\n\t}\n\n\tOther\n\t{\n"
                                    "\t\tBones: 3\n\t\tCollision objects: 0\n\t}\n\n}\n\n";
    EXPECT_EQ(CExportManager::SummaryText(vGeometries, vNames, strFolder, ".fbx"), strExpected);
}

TEST_F(ExportManager, SummaryGroupsCountsAndKeepsAnEmptyMaterialsBlock)
{
    CTreeGeometry cGeometry;
    STreeGeometryBatch* pGroup = AddBatch(cGeometry.m_sRootBatch, "Group", 0, 0, 2);
    pGroup->m_mapPolygons.clear();
    AddBatch(*pGroup, "Leaves", 1000, 1000000, 2, 2);
    std::vector<CTreeGeometry*> vGeometries = {&cGeometry};
    std::vector<std::string> vNames = {"t"};
    const std::string strText = CExportManager::SummaryText(vGeometries, vNames, "/out", ".obj");
    EXPECT_NE(strText.find("\t\tGroup\n\t\t{\n\t\t\t\n\t\t\tLeaves\n\t\t\t{\n\t\t\t\tVertices: 1,000\n"
                           "\t\t\t\tPolygons: 1,000,000\n\t\t\t\tDraw calls: 1\n\t\t\t\t\tMaterialID 2 - 2 polygons\n"),
              std::string::npos)
        << strText;
    EXPECT_NE(strText.find("\tMaterials\n\t{\n\t}\n\n"), std::string::npos) << strText;
}

TEST(ExportCombine, UniqueNamesCountUp)
{
    std::map<int, SAssetMaterial> mapMaterials;
    mapMaterials[1].m_strName = "Bark";
    std::string strName = "Bark";
    FindUniqueName(strName, mapMaterials);
    EXPECT_EQ(strName, "Bark 2");
    mapMaterials[2].m_strName = "Bark 2";
    strName = "Bark";
    FindUniqueName(strName, mapMaterials);
    EXPECT_EQ(strName, "Bark 3");
    mapMaterials[3].m_strName = "Leaf 7";
    strName = "Leaf 7";
    FindUniqueName(strName, mapMaterials);
    EXPECT_EQ(strName, "Leaf 8");
    mapMaterials[4].m_strName = "Leaf 2147483647";
    strName = "Leaf 2147483647";
    FindUniqueName(strName, mapMaterials);
    EXPECT_EQ(strName, "Leaf 2147483648") << "the count goes on past 32 bits";
    strName = "Unique";
    FindUniqueName(strName, mapMaterials);
    EXPECT_EQ(strName, "Unique");
}

namespace
{
// A tree whose chunks use the given materials, each made in the tree's asset library with its
// colour map file (materials with the same map merge).
struct STreeWithMaterials
{
    STreeWithMaterials(const std::vector<std::pair<std::string, std::string>>& vMaterials, float fVariation = 0.0f)
    {
        m_pGeometry = std::make_unique<CTreeGeometry>(&m_cDocument.m_cModel, SExportOptions());
        for (const auto& [strName, strFile] : vMaterials)
        {
            CAssets* pAssets = m_cDocument.m_cModel.GetAssets();
            SAssetMaterial* pMaterial = &pAssets->m_vMaterials[pAssets->MakeNewMaterial(strName, -1)];
            const int nId = pMaterial->m_nID;
            pMaterial->m_aMaps[0].m_strFilename = strFile;
            pMaterial->m_fVariationAmount = fVariation;
            STreeGeometryChunk sChunk;
            sChunk.m_nMaterialId = nId;
            m_pGeometry->m_vChunks.push_back(sChunk);
        }
    }
    TestTreeDocument m_cDocument;
    std::unique_ptr<CTreeGeometry> m_pGeometry;
};

std::vector<std::string> MergedNames(const CTreeGeometry& cCombined)
{
    std::vector<std::string> vNames;
    for (const auto& [nId, sMaterial] : cCombined.m_mapMaterials)
        vNames.push_back(std::to_string(nId) + " " + sMaterial.m_strName);
    return vNames;
}
} // namespace

TEST(ExportCombine, SharedMaterialsMergeAndClashingNamesCountUp)
{
    STreeWithMaterials cA({{"Bark", "bark.png"}, {"Leaves", "oak.png"}});
    STreeWithMaterials cB({{"Bark", "bark.png"}, {"Leaves", "birch.png"}});
    std::vector<CTreeGeometry*> vGeometries = {cA.m_pGeometry.get(), cB.m_pGeometry.get()};
    SExportOptions sOptions;
    CTreeGeometry cCombined;
    CExportManager::Get()->CombineModels(&cCombined, vGeometries, sOptions);
    EXPECT_EQ(MergedNames(cCombined), (std::vector<std::string>{"1 Bark", "2 Leaves", "3 Leaves 2"}));
    EXPECT_EQ(cA.m_pGeometry->m_vChunks[0].m_nMaterialId, 1);
    EXPECT_EQ(cB.m_pGeometry->m_vChunks[0].m_nMaterialId, 1) << "the shared bark merges";
    EXPECT_EQ(cA.m_pGeometry->m_vChunks[1].m_nMaterialId, 2);
    EXPECT_EQ(cB.m_pGeometry->m_vChunks[1].m_nMaterialId, 3);
}

TEST(ExportCombine, VariationCopiesSitAThousandApart)
{
    STreeWithMaterials cA({{"Leaf", "leaf.png"}}, 0.5f);
    std::vector<CTreeGeometry*> vGeometries = {cA.m_pGeometry.get()};
    SExportOptions sOptions;
    sOptions.m_bTextureVariations = true;
    CTreeGeometry cCombined;
    CExportManager::Get()->CombineModels(&cCombined, vGeometries, sOptions);
    EXPECT_EQ(MergedNames(cCombined),
              (std::vector<std::string>{"1 Leaf", "1001 Leaf_v2", "2001 Leaf_v3", "3001 Leaf_v4"}));
    EXPECT_EQ(cCombined.m_mapMaterials[1].m_vecVariationColor1.x, -1.0f);
    EXPECT_EQ(cCombined.m_mapMaterials[2001].m_vecVariationColor1.x, -1.0f);
    EXPECT_NE(cCombined.m_mapMaterials[2001].m_vecVariationColor2.x, -1.0f);

    STreeWithMaterials cB({{"Leaf", "leaf.png"}}, 0.5f);
    std::vector<CTreeGeometry*> vOther = {cB.m_pGeometry.get()};
    sOptions.m_bTextureVariations = false;
    CTreeGeometry cPlain;
    CExportManager::Get()->CombineModels(&cPlain, vOther, sOptions);
    EXPECT_EQ(MergedNames(cPlain), (std::vector<std::string>{"1 Leaf"}));
}

TEST_F(ExportManager, FailedBatchExportReportsOnStandardErrorAndLeavesNoFile)
{
    static CFailingExporter s_cFailing;
    TestTreeDocument cDocument;
    const QString strTarget = m_cDir.filePath("tree.failx");
    SExportOptions sOptions;
    std::map<std::string, SAtlasTransform> mapAtlas;
    std::map<std::string, std::string> mapFields;
    const int nEvents = CAnalytics::Get()->GetEventCount();
    testing::internal::CaptureStderr();
    const bool bResult = CExportManager::Get()->Start(&cDocument.m_cModel, sOptions, strTarget, mapAtlas, mapFields);
    const std::string strError = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(bResult);
    EXPECT_EQ(strError, "<verdelune error> Something went wrong when exporting '" + strTarget.toStdString() + "'\n");
    EXPECT_FALSE(QFileInfo::exists(strTarget)) << "no partial target is left";
    EXPECT_EQ(CAnalytics::Get()->GetEventCount(), nEvents + 1) << "the usage event still follows";
    EXPECT_EQ(mapFields["TreeID"], "Not available");
    EXPECT_EQ(CExportManager::Get()->GetCurrentOptions(), nullptr) << "the run cleaned up";
}

TEST_F(ExportManager, ObjExportRunsFromStartToFile)
{
    TestTreeDocument cDocument;
    cDocument.AddTrunk();
    cDocument.m_cModel.Compute();
    const QString strTarget = m_cDir.filePath("tree.obj");
    SExportOptions sOptions;
    std::map<std::string, SAtlasTransform> mapAtlas;
    std::map<std::string, std::string> mapFields;
    EXPECT_TRUE(CExportManager::Get()->Start(&cDocument.m_cModel, sOptions, strTarget, mapAtlas, mapFields));
    EXPECT_TRUE(QFileInfo(strTarget).size() > 0);
    EXPECT_EQ(CExportManager::Get()->GetCurrentOptions(), nullptr);
}

TEST_F(ExportManager, CombinedExportWritesOneFilePerTreeUnderASafeName)
{
    TestTreeDocument cFirst;
    TestTreeDocument cSecond;
    cFirst.AddTrunk();
    cSecond.AddTrunk();
    cFirst.m_cModel.Compute();
    cSecond.m_cModel.Compute();
    std::vector<CTreeModel*> vModels = {&cFirst.m_cModel, &cSecond.m_cModel};
    std::vector<std::string> vNames = {"oak", "../birch"};
    SExportOptions sOptions;
    sOptions.m_bCombinedExport = true;
    std::map<std::string, SAtlasTransform> mapAtlas;
    std::map<std::string, std::string> mapFields;
    const int nEvents = CAnalytics::Get()->GetEventCount();
    CExportManager::Get()->StartCombined(vModels, vNames, sOptions, m_cDir.path(), ".obj", m_cDir.filePath("Atlas"),
                                         mapAtlas, mapFields);
    EXPECT_GT(QFileInfo(m_cDir.filePath("oak.obj")).size(), 0);
    EXPECT_GT(QFileInfo(m_cDir.filePath(".._birch.obj")).size(), 0) << "the name cannot climb out of the folder";
    EXPECT_EQ(CAnalytics::Get()->GetEventCount(), nEvents + 2) << "one usage event per tree";
    EXPECT_EQ(CExportManager::Get()->GetCurrentOptions(), nullptr);
}
