#include "export/usd/CTreeGeometryUSDGameExporter.h"

#include "export/geometry/CTreeGeometry.h"
#include "tests/export/usd/USDExportCheck.h"
#include "tests/export/usd/USDTestGeometry.h"
#include "tests/support/TestSysApp.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{

using Progress = std::vector<std::pair<std::string, float>>;

class USDGameExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_fnExportProgress = [this](const char* pText, float f)
        { m_vProgress.emplace_back(pText, f); };
        m_pExporter =
            dynamic_cast<CTreeGeometryUSDGameExporter*>(CTreeGeometryExporter::GetGameExporterForFilename("x.usd"));
        ASSERT_NE(m_pExporter, nullptr);
        m_pExporter->SetServices(&m_cServices);
    }
    void TearDown() override
    {
        if (m_pExporter)
            m_pExporter->SetServices(nullptr);
        TestSysApp::Get().Reset();
    }

    // A root "Tree" whose children are three levels of detail with a triangle each.
    std::unique_ptr<CTreeGeometry> MakeTree(SExportOptions sOptions)
    {
        sOptions.m_bGameExport = true;
        auto pTree = std::make_unique<CTreeGeometry>(nullptr, sOptions);
        pTree->m_sRootBatch.m_strName = "Tree";
        pTree->m_mapMaterials[1] = USDMaterial(1, "Bark", true);
        for (int nLod = 0; nLod < 3; ++nLod)
            AddTriangle(AddBatch(pTree->m_sRootBatch, "Tree_LOD" + std::to_string(nLod)), 1, ZizVec3(0, 0, 0),
                        ZizVec3(1, 0, 0), ZizVec3(0, 1, 0));
        pTree->RecomputeBatchCount();
        return pTree;
    }

    CTreeGeometryUSDGameExporter* m_pExporter = nullptr;
    CFixtureServices m_cServices;
    Progress m_vProgress;
    SUSDTempDir m_cDir;
};

std::string FileText(const std::string& strPath)
{
    std::ifstream file(strPath);
    std::stringstream ss;
    ss << file.rdbuf();
    return ss.str();
}

} // namespace

TEST_F(USDGameExport, PackedStreamsBecomePrimvarsOfTheirKind)
{
    // The packer sets positions, two coordinate streams (uv0 first) and two colour streams, one
    // with an alpha of 0.5, and no normals.
    m_cServices.m_fnPack = [](STreeGeometryBatch* pBatch, CUSDExportServices::SPackedData& sData)
    {
        sData.m_vTexCoordNames = {"uv0", "uv1"};
        sData.m_vColorNames = {"tint", "wind"};
        for (const SExportVertex& v : pBatch->m_vVertices)
        {
            sData.m_vPositions.emplace_back(v.GetPosition(), 1.0f);
            sData.m_mapTexCoords["uv0"].push_back(v.m_vecTexCoords);
            sData.m_mapTexCoords["uv1"].push_back(ZizVec2(0.5f, 0.5f));
            sData.m_mapColors["tint"].m_vValues.emplace_back(1.0f, 0.0f, 0.0f, 0.5f);
            sData.m_mapColors["wind"].m_vValues.emplace_back(0.0f, 1.0f, 0.0f, 1.0f);
        }
        sData.m_mapColors["tint"].m_bAlpha = true;
    };
    SExportOptions sOptions;
    sOptions.m_nGroupingLod = SExportOptions::LOD_HIGHEST_ONLY;
    auto pTree = MakeTree(sOptions);
    ASSERT_TRUE(m_pExporter->Export(pTree.get(), m_cDir.File("game.usd")));

    const QJsonObject layer = CheckUsdLayer(m_cDir.File("game.usd"));
    const std::string strMesh = "/Tree/Tree_LOD0";
    EXPECT_TRUE(UsdProperty(layer, strMesh, "normals").value("default").isUndefined());
    EXPECT_EQ(UsdProperty(layer, strMesh, "primvars:uv0").value("type").toString(), "texCoord2f[]");
    EXPECT_EQ(UsdProperty(layer, strMesh, "primvars:uv1").value("meta").toObject().value("interpolation"),
              "faceVarying");
    EXPECT_EQ(UsdProperty(layer, strMesh, "primvars:uv1:indices").value("default").toArray().size(), 3);
    EXPECT_EQ(UsdProperty(layer, strMesh, "primvars:tint").value("type").toString(), "color4f[]");
    EXPECT_EQ(UsdProperty(layer, strMesh, "primvars:tint").value("default").toArray().at(0).toArray().at(3).toDouble(),
              0.5);
    EXPECT_EQ(UsdProperty(layer, strMesh, "primvars:wind").value("type").toString(), "color3f[]");
    const std::string strText = FileText(m_cDir.File("game.usd"));
    EXPECT_LT(strText.find("primvars:uv0"), strText.find("primvars:uv1"));
    // One static pose: no time codes, no samples.
    const QJsonObject meta = layer.value("meta").toObject();
    EXPECT_EQ(meta.value("defaultPrim").toString(), "Tree");
    EXPECT_FALSE(meta.contains("timeCodesPerSecond") || meta.contains("endTimeCode"));
    EXPECT_EQ(strText.find("timeSamples"), std::string::npos);
    // The materials read the packer's first coordinate stream and wire every packed texture in use.
    EXPECT_EQ(UsdProperty(layer, "/Tree/Materials/Bark/stReader", "inputs:varname").value("default").toString(), "uv0");
    EXPECT_EQ(UsdProperty(layer, "/Tree/Materials/Bark/BarkShader", "inputs:Albedo").value("connect").toArray().at(0),
              "</Tree/Materials/Bark/BarkAlbedo.outputs:rgba>");
    EXPECT_FALSE(HasUsdPrim(layer, "/Tree/Materials/Bark/BarkSubsurface"));
    EXPECT_TRUE(std::filesystem::exists(m_cDir.File("game.vqgmat")));

    ExpectTinyUsdzLoads(m_cDir.File("game.usd"));
}

TEST_F(USDGameExport, AMissingPackerWritesNothing)
{
    m_cServices.m_bPackerMissing = true;
    auto pTree = MakeTree(SExportOptions());
    EXPECT_FALSE(m_pExporter->Export(pTree.get(), m_cDir.File("none.usd")));
    EXPECT_TRUE(std::filesystem::is_empty(m_cDir.m_path));
    EXPECT_TRUE(m_vProgress.empty());
}

TEST_F(USDGameExport, GroupingLodChoosesTheLevelsAndTheMaterials)
{
    const struct
    {
        int nLod;
        std::vector<std::string> vLevels;
        bool bBark, bBillboard;
    } aCases[] = {
        {SExportOptions::LOD_HIGHEST_ONLY, {"Tree_LOD0"}, true, false},
        {SExportOptions::LOD_ALL, {"Tree_LOD0", "Tree_LOD1", "Tree_LOD2"}, true, false},
        {SExportOptions::LOD_ALL_AND_BILLBOARD,
         {"Tree_LOD0", "Tree_LOD1", "Tree_LOD2", "Tree_Billboard_LOD3"},
         true,
         true},
        {SExportOptions::LOD_BILLBOARD_ONLY, {"Tree_Billboard_LOD3"}, false, true},
    };
    for (const auto& c : aCases)
    {
        SExportOptions sOptions;
        sOptions.m_nGroupingLod = c.nLod;
        auto pTree = MakeTree(sOptions);
        ASSERT_TRUE(m_pExporter->Export(pTree.get(), m_cDir.File("lod.usd")));
        const QJsonObject layer = CheckUsdLayer(m_cDir.File("lod.usd"));
        std::vector<std::string> vLevels;
        for (const QJsonValue& child :
             layer.value("prims").toObject().value("/Tree").toObject().value("children").toArray())
            if (child.toString() != "/Tree/Materials")
                vLevels.push_back(child.toString().mid(6).toStdString());
        EXPECT_EQ(vLevels, c.vLevels) << c.nLod;
        EXPECT_EQ(HasUsdPrim(layer, "/Tree/Materials/Bark"), c.bBark) << c.nLod;
        EXPECT_EQ(HasUsdPrim(layer, "/Tree/Materials/lod_Billboard_Mat"), c.bBillboard) << c.nLod;
        EXPECT_EQ(pTree->m_nBatchCount, static_cast<int>(c.vLevels.size()) + 1);
    }
}

TEST_F(USDGameExport, TexturePackingReportsItsProgressPerMaterial)
{
    SExportOptions sOptions;
    sOptions.m_nGroupingLod = SExportOptions::LOD_HIGHEST_ONLY;
    auto pTree = MakeTree(sOptions);
    for (int nId = 2; nId <= 4; ++nId)
        pTree->m_mapMaterials[nId] = USDMaterial(nId, "M" + std::to_string(nId));
    ASSERT_TRUE(m_pExporter->Export(pTree.get(), m_cDir.File("progress.usd")));
    Progress vPacking, vGeometry;
    for (const auto& p : m_vProgress)
        (p.first == "Packing textures" ? vPacking : vGeometry).push_back(p);
    EXPECT_EQ(vPacking, (Progress{{"Packing textures", 0.0f},
                                  {"Packing textures", 0.0f},
                                  {"Packing textures", 0.25f},
                                  {"Packing textures", 0.5f},
                                  {"Packing textures", 0.75f},
                                  {"Packing textures", 1.0f}}));
    EXPECT_EQ(vGeometry, (Progress{{"Exporting geometry", 0.0f}, {"Exporting geometry", 0.5f}}));
}
