#include "export/usd/CTreeGeometryUSDExporter.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/usd/CUSDLeafPrototypes.h"
#include "model/tree/CTreeModel.h"
#include "tests/export/usd/USDExportCheck.h"
#include "tests/export/usd/USDTestGeometry.h"
#include "tests/support/TestSysApp.h"
#include "ziz/display/ZizDisplayObject.h"

#include <QJsonArray>

#include <omp.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{

using Progress = std::vector<std::pair<std::string, float>>;

// A scene object that hands over chunks of its own.
class CSceneObject : public ZizDisplayObject
{
public:
    ZIZ_GUID GetClassID() const override { return {}; }
    std::string GetType() const override { return "SceneObject"; }
};

QJsonArray Array(const QJsonObject& property, const char* pField = "default")
{
    return property.value(pField).toArray();
}

// Runs exports through the registered mesh exporter with the test's services, recording progress.
class USDMeshExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_fnExportProgress = [this](const char* pText, float f)
        { m_vProgress.emplace_back(pText, f); };
        m_pExporter = dynamic_cast<CTreeGeometryUSDExporter*>(CTreeGeometryExporter::GetExporterForFilename("x.usd"));
        ASSERT_NE(m_pExporter, nullptr);
        m_pExporter->SetServices(&m_cServices);
    }
    void TearDown() override
    {
        if (m_pExporter)
            m_pExporter->SetServices(nullptr);
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_fManHeight = 6.0f;
    }

    // A root scope "Old Oak" with a two-sided bark triangle (and a quad slot that is a triangle)
    // and a one-sided leaf triangle.
    std::unique_ptr<CTreeGeometry> MakeTree(const SExportOptions& sOptions, CTreeModel* pModel = nullptr)
    {
        auto pGeometry = std::make_unique<CTreeGeometry>(pModel, sOptions);
        pGeometry->m_sRootBatch.m_strName = "Old Oak";
        pGeometry->m_mapMaterials[3] = USDMaterial(3, "Bark-Dark", true, "/maps/bark.png");
        pGeometry->m_mapMaterials[5] = USDMaterial(5, "Leaf Card-A");
        STreeGeometryBatch& sTrunk = AddBatch(pGeometry->m_sRootBatch, "Trunk");
        sTrunk.m_vecAnchor = ZizVec3(1.0f, 0.0f, 0.0f);
        sTrunk.m_vecRelativeAnchor = ZizVec3(1.0f, 0.0f, 0.0f);
        AddTriangle(sTrunk, 3, ZizVec3(1, 0, 0), ZizVec3(2, 0, 0), ZizVec3(1, 1, 0));
        AddTriangle(sTrunk, 3, ZizVec3(1, 0, 1), ZizVec3(2, 0, 1), ZizVec3(1, 1, 1));
        sTrunk.m_mapPolygons[3].back().m_auiPoints[3] = 0; // fourth vertex slot empty: still a triangle
        AddTriangle(AddBatch(pGeometry->m_sRootBatch, "Leaves"), 5, ZizVec3(0, 0, 2), ZizVec3(1, 0, 2),
                    ZizVec3(0, 1, 2));
        return pGeometry;
    }

    CTreeGeometryUSDExporter* m_pExporter = nullptr;
    CFixtureServices m_cServices;
    Progress m_vProgress;
    SUSDTempDir m_cDir;
};

} // namespace

TEST_F(USDMeshExport, AStaticExportWritesOneFrameWithMeshesSubsetsAndMaterials)
{
    auto pTree = MakeTree(SExportOptions());
    ASSERT_TRUE(m_pExporter->Export(pTree.get(), m_cDir.File("Old-Oak.final.usd")));
    const std::string strFile = m_cDir.File("Old_Oak.final.usd");
    ASSERT_TRUE(std::filesystem::exists(strFile));
    EXPECT_TRUE(std::filesystem::exists(m_cDir.File("Old_Oak.final.vqmat")));
    // The material description reports each of its two materials, then its end.
    EXPECT_EQ(m_vProgress, (Progress{{"Exporting materials", 0.0f},
                                     {"Exporting materials", 0.5f},
                                     {"Exporting materials", 1.0f},
                                     {"Exporting geometry", 0.0f},
                                     {"Exporting geometry", 0.0f},
                                     {"Exporting geometry", 1.0f}}));

    const QJsonObject layer = CheckUsdLayer(strFile);
    const QJsonObject meta = layer.value("meta").toObject();
    EXPECT_EQ(meta.value("defaultPrim").toString(), "Old_Oak");
    EXPECT_EQ(meta.value("upAxis").toString(), "Z");
    EXPECT_EQ(meta.value("metersPerUnit").toDouble(), static_cast<double>(0.3048f));
    EXPECT_FALSE(meta.contains("timeCodesPerSecond") || meta.contains("startTimeCode") || meta.contains("endTimeCode"));

    const QJsonObject prims = layer.value("prims").toObject();
    EXPECT_EQ(prims.value("/Old_Oak").toObject().value("type").toString(), "Scope");
    EXPECT_EQ(prims.value("/Old_Oak/Trunk").toObject().value("type").toString(), "Mesh");
    EXPECT_TRUE(UsdProperty(layer, "/Old_Oak/Trunk", "doubleSided").value("default").toBool());
    EXPECT_FALSE(UsdProperty(layer, "/Old_Oak/Leaves", "doubleSided").value("default").toBool());
    EXPECT_EQ(UsdNumbers(Array(UsdProperty(layer, "/Old_Oak/Trunk", "faceVertexCounts"))), (std::vector<double>{3, 3}));
    EXPECT_EQ(UsdNumbers(Array(UsdProperty(layer, "/Old_Oak/Trunk", "xformOp:translate"))),
              (std::vector<double>{1, 0, 0}));
    // Points are relative to the batch, normals unit length, texture coordinates indexed by vertex record.
    EXPECT_EQ(UsdNumbers(Array(UsdProperty(layer, "/Old_Oak/Trunk", "points")).at(1).toArray()),
              (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(UsdNumbers(Array(UsdProperty(layer, "/Old_Oak/Trunk", "normals")).at(0).toArray()),
              (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(UsdProperty(layer, "/Old_Oak/Trunk", "primvars:st").value("meta").toObject().value("interpolation"),
              "faceVarying");
    EXPECT_EQ(UsdNumbers(Array(UsdProperty(layer, "/Old_Oak/Trunk", "primvars:st:indices"))),
              (std::vector<double>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(UsdNumbers(Array(UsdProperty(layer, "/Old_Oak/Trunk", "primvars:blend_ao")).at(0).toArray()),
              (std::vector<double>{0.25, 0.75, 0}));

    const QJsonObject subsetFamily = UsdProperty(layer, "/Old_Oak/Trunk/Bark_DarkSG", "familyName");
    EXPECT_EQ(subsetFamily.value("default").toString(), "materialBind");
    EXPECT_EQ(UsdNumbers(Array(UsdProperty(layer, "/Old_Oak/Trunk/Bark_DarkSG", "indices"))),
              (std::vector<double>{0, 1}));
    EXPECT_EQ(Array(UsdProperty(layer, "/Old_Oak/Trunk/Bark_DarkSG", "material:binding"), "targets").at(0).toString(),
              "</Old_Oak/Materials/Bark_Dark>");
    EXPECT_EQ(Array(UsdProperty(layer, "/Old_Oak/Trunk", "material:binding"), "targets").at(0).toString(),
              "</Old_Oak/Materials/Bark_Dark>");

    // A colour map becomes a texture; a material without maps gets constants of the preview surface's types.
    const std::string strBark = "/Old_Oak/Materials/Bark_Dark";
    EXPECT_EQ(UsdProperty(layer, strBark + "/diffuseColorTexture", "inputs:file").value("default").toString(),
              "@bark.png@");
    EXPECT_EQ(Array(UsdProperty(layer, strBark + "/diffuseColorTexture", "inputs:st"), "connect").at(0).toString(),
              "<" + QString::fromStdString(strBark) + "/stReader.outputs:result>");
    EXPECT_EQ(
        Array(UsdProperty(layer, strBark + "/Bark_DarkShader", "inputs:diffuseColor"), "connect").at(0).toString(),
        "<" + QString::fromStdString(strBark) + "/diffuseColorTexture.outputs:rgb>");
    EXPECT_FLOAT_EQ(
        UsdProperty(layer, strBark + "/Bark_DarkShader", "inputs:opacityThreshold").value("default").toDouble(), 0.1);
    EXPECT_EQ(UsdProperty(layer, strBark + "/stReader", "inputs:varname").value("default").toString(), "st");
    const std::string strLeafShader = "/Old_Oak/Materials/Leaf_Card_A/Leaf_Card_AShader";
    EXPECT_FALSE(HasUsdPrim(layer, "/Old_Oak/Materials/Leaf_Card_A/diffuseColorTexture"));
    EXPECT_TRUE(UsdProperty(layer, strLeafShader, "inputs:opacityThreshold").isEmpty());
    EXPECT_EQ(UsdProperty(layer, strLeafShader, "inputs:diffuseColor").value("type").toString(), "color3f");
    EXPECT_EQ(UsdNumbers(Array(UsdProperty(layer, strLeafShader, "inputs:diffuseColor"))),
              (std::vector<double>{0.25, 0.5, 0.75}));
    EXPECT_EQ(UsdProperty(layer, strLeafShader, "inputs:normal").value("type").toString(), "normal3f");
    EXPECT_EQ(UsdProperty(layer, strLeafShader, "inputs:opacity").value("default").toDouble(), 0.5);
    EXPECT_EQ(UsdProperty(layer, strLeafShader, "inputs:roughness").value("type").toString(), "float");

    ExpectTinyUsdzLoads(strFile, 2);
}

TEST_F(USDMeshExport, UpAxisAndMetersPerUnitFollowTheOptions)
{
    const struct
    {
        bool bSwapYZ;
        int nConvertUnit;
        float fManHeight;
        const char* szUpAxis;
        double dMetersPerUnit;
    } aCases[] = {
        {false, 0, 6.0f, "Z", static_cast<double>(0.3048f)}, // the scene's feet
        {true, 0, 1.8288f, "Y", 1.0},                        // the scene's metres
        {false, 3, 6.0f, "Z", static_cast<double>(0.01f)},   // converted to centimetres
        {false, 4, 6.0f, "Z", static_cast<double>(1609.344f)},
    };
    for (const auto& c : aCases)
    {
        TestSysApp::Get().m_fManHeight = c.fManHeight;
        SExportOptions sOptions;
        sOptions.m_bTransformSwapYZ = c.bSwapYZ;
        sOptions.m_nTransformConvertUnit = c.nConvertUnit;
        auto pTree = MakeTree(sOptions);
        ASSERT_TRUE(m_pExporter->Export(pTree.get(), m_cDir.File("units.usd")));
        const QJsonObject meta = CheckUsdLayer(m_cDir.File("units.usd")).value("meta").toObject();
        EXPECT_EQ(meta.value("upAxis").toString(), c.szUpAxis) << c.nConvertUnit;
        EXPECT_EQ(meta.value("metersPerUnit").toDouble(), c.dMetersPerUnit) << c.nConvertUnit;
    }
}

TEST_F(USDMeshExport, AWindExportSamplesPointsPerFrameAndWritesTopologyOnce)
{
    SExportOptions sOptions;
    sOptions.m_bAnimationWind = true;
    sOptions.m_fAnimationFPS = 30.0f;
    sOptions.m_fAnimationLength = 2.0f;
    auto pTree = MakeTree(sOptions);
    ASSERT_TRUE(m_pExporter->Export(pTree.get(), m_cDir.File("wind.usd")));

    const QJsonObject layer = CheckUsdLayer(m_cDir.File("wind.usd"));
    const QJsonObject meta = layer.value("meta").toObject();
    EXPECT_EQ(meta.value("timeCodesPerSecond").toDouble(), 30.0);
    EXPECT_EQ(meta.value("startTimeCode").toDouble(), 0.0);
    EXPECT_EQ(meta.value("endTimeCode").toDouble(), 60.0);
    const QJsonObject points = UsdProperty(layer, "/Old_Oak/Trunk", "points");
    const QJsonObject samples = points.value("samples").toObject();
    EXPECT_EQ(samples.size(), 60);
    EXPECT_TRUE(samples.contains("0.0") && samples.contains("1.0") && samples.contains("2.0") &&
                samples.contains("59.0"));
    const QJsonObject indices = UsdProperty(layer, "/Old_Oak/Trunk", "faceVertexIndices");
    EXPECT_TRUE(indices.value("samples").toObject().isEmpty());
    EXPECT_EQ(indices.value("default").toArray().size(), 6);

    // Three material steps come first.
    ASSERT_EQ(m_vProgress.size(), 65u);
    EXPECT_EQ(m_vProgress[4], std::make_pair(std::string("Exporting geometry"), 0.0f));
    EXPECT_EQ(m_vProgress[5].first, "Exporting animation");
    EXPECT_FLOAT_EQ(m_vProgress[5].second, 1.0f / 60.0f);

    ExpectTinyUsdzLoads(m_cDir.File("wind.usd"));
}

TEST_F(USDMeshExport, AGrowthBatchThatAppearsLateIsEmptyBeforeItsFrame)
{
    SExportOptions sOptions;
    sOptions.m_bAnimationGrowth = true;
    sOptions.m_fAnimationFPS = 1.0f;
    sOptions.m_fAnimationLength = 3.0f;
    auto pTree = MakeTree(sOptions);
    // The third step rebuilds the geometry that frame 2 writes.
    m_cServices.m_fnOnStep = [](CTreeGeometry& cGeometry, int nStep)
    {
        if (nStep == 3)
            AddTriangle(AddBatch(cGeometry.m_sRootBatch, "Late"), 5, ZizVec3(0, 0, 0), ZizVec3(1, 0, 0),
                        ZizVec3(0, 1, 0));
    };
    ASSERT_TRUE(m_pExporter->Export(pTree.get(), m_cDir.File("growth.usd")));

    const QJsonObject layer = CheckUsdLayer(m_cDir.File("growth.usd"));
    for (const char* pName : {"points", "faceVertexCounts", "faceVertexIndices"})
    {
        const QJsonObject samples = UsdProperty(layer, "/Old_Oak/Late", pName).value("samples").toObject();
        EXPECT_EQ(samples.value("0.0").toArray().size(), 0) << pName;
        EXPECT_EQ(samples.value("1.0").toArray().size(), 0) << pName;
        EXPECT_GT(samples.value("2.0").toArray().size(), 0) << pName;
    }
    EXPECT_EQ(UsdNumbers(UsdProperty(layer, "/Old_Oak/Late", "xformOp:translate")
                             .value("samples")
                             .toObject()
                             .value("1.0")
                             .toArray()),
              (std::vector<double>{0, 0, 0}));
    // Growth writes topology at every frame; the subset of a late batch is empty before it.
    EXPECT_EQ(UsdProperty(layer, "/Old_Oak/Trunk", "faceVertexIndices").value("samples").toObject().size(), 3);
    EXPECT_EQ(UsdProperty(layer, "/Old_Oak/Late/Leaf_Card_ASG", "indices").value("samples").toObject().value("0.0"),
              QJsonArray());
}

TEST_F(USDMeshExport, SpinesWriteDiametersAndBatchesWithoutVerticesBecomeScopes)
{
    SExportOptions sOptions;
    sOptions.m_bIncludeBranchSpines = true;
    sOptions.m_fTransformScale = 2.0f;
    auto pTree = MakeTree(sOptions);
    STreeGeometryBatch& sBranch = AddBatch(pTree->m_sRootBatch, "Branch");
    for (const ZizVec3& p : {ZizVec3(1, 2, 3), ZizVec3(4, 5, 6)})
    {
        SExportSpinePoint sPoint;
        sPoint.m_vecPosition = p;
        sPoint.m_fRadius = 0.5f;
        sBranch.m_vSpine.push_back(sPoint);
    }
    ASSERT_TRUE(m_pExporter->Export(pTree.get(), m_cDir.File("spine.usd")));

    const QJsonObject layer = CheckUsdLayer(m_cDir.File("spine.usd"));
    EXPECT_EQ(layer.value("prims").toObject().value("/Old_Oak/Branch").toObject().value("type").toString(), "Scope");
    const std::string strSpine = "/Old_Oak/Branch/Spine";
    EXPECT_EQ(UsdNumbers(Array(UsdProperty(layer, strSpine, "widths"))), (std::vector<double>{2, 2}));
    EXPECT_EQ(UsdProperty(layer, strSpine, "type").value("default").toString(), "linear");
    EXPECT_EQ(UsdNumbers(Array(UsdProperty(layer, strSpine, "curveVertexCounts"))), (std::vector<double>{2}));
    EXPECT_EQ(UsdNumbers(Array(UsdProperty(layer, strSpine, "points")).at(1).toArray()),
              (std::vector<double>{8, 10, 12}));
}

TEST_F(USDMeshExport, TheSpineOfAScopeKeepsTheSamplesOfEarlierFrames)
{
    SExportOptions sOptions;
    sOptions.m_bIncludeBranchSpines = true;
    sOptions.m_bAnimationWind = true;
    sOptions.m_fAnimationFPS = 3.0f;
    sOptions.m_fAnimationLength = 1.0f;
    auto pTree = MakeTree(sOptions);
    STreeGeometryBatch& sBranch = AddBatch(pTree->m_sRootBatch, "Branch");
    sBranch.m_vSpine.resize(2);
    sBranch.m_vSpine[1].m_vecPosition = ZizVec3(0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(m_pExporter->Export(pTree.get(), m_cDir.File("scope.usd")));

    const QJsonObject layer = CheckUsdLayer(m_cDir.File("scope.usd"));
    const QJsonObject samples = UsdProperty(layer, "/Old_Oak/Branch/Spine", "points").value("samples").toObject();
    ASSERT_EQ(samples.size(), 3);
    for (const QString& strTime : samples.keys())
        EXPECT_EQ(samples.value(strTime).toArray().size(), 2) << strTime.toStdString();
    ExpectTinyUsdzLoads(m_cDir.File("scope.usd"), 2);
}

TEST_F(USDMeshExport, ExtraAttributesNameEveryContributorUniquely)
{
    SExportOptions sOptions;
    sOptions.m_bCacheExtraAttributes = true;
    auto pTree = MakeTree(sOptions);
    CSceneObject aObjects[4];
    const char* const apNames[4] = {"Leaves", "Leaves", "Big Branch", "Leaves"};
    STreeGeometryBatch& sBatch = AddBatch(pTree->m_sRootBatch, "Objects");
    for (int i = 0; i < 4; ++i)
    {
        aObjects[i].SetName(apNames[i]);
        STreeGeometryChunk sChunk;
        sChunk.m_pSourceObject = &aObjects[i];
        pTree->m_vChunks.push_back(sChunk);
        AddTriangle(sBatch, 5, ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), ZizVec3(0, 1, 0));
        for (size_t v = sBatch.m_vVertices.size() - 3; v < sBatch.m_vVertices.size(); ++v)
        {
            sBatch.m_vVertices[v].m_nWeldOwner = reinterpret_cast<uint64_t>(&aObjects[i]);
            sBatch.m_vVertices[v].m_eGeometryType = EXPORT_GEOMETRY_LEAVES;
        }
    }
    for (STreeGeometryBatch* pOther : {pTree->m_sRootBatch.m_vChildren[0], pTree->m_sRootBatch.m_vChildren[1]})
        for (SExportVertex& v : pOther->m_vVertices)
            v.m_nWeldOwner = reinterpret_cast<uint64_t>(&aObjects[0]);
    ASSERT_TRUE(m_pExporter->Export(pTree.get(), m_cDir.File("extra.usd")));

    const QJsonObject layer = CheckUsdLayer(m_cDir.File("extra.usd"));
    const QJsonArray names = Array(UsdProperty(layer, "/Old_Oak/Objects", "primvars:hierarchy"));
    std::set<QString> setNames;
    for (const QJsonValue& name : names)
        setNames.insert(name.toString());
    EXPECT_EQ(setNames, (std::set<QString>{"Leaves", "Leaves_2", "Leaves_3", "Big_Branch"}));
    // Each face points at the entry of the object that made it.
    const QJsonArray faces = Array(UsdProperty(layer, "/Old_Oak/Objects", "primvars:hierarchy:indices"));
    ASSERT_EQ(faces.size(), 4);
    EXPECT_EQ(names[faces[2].toInt()].toString(), "Big_Branch");
    EXPECT_EQ(UsdNumbers(Array(UsdProperty(layer, "/Old_Oak/Objects", "primvars:hierarchy_level"))),
              (std::vector<double>{1, 1, 1, 1}));
    EXPECT_EQ(Array(UsdProperty(layer, "/Old_Oak/Objects", "primvars:geom_type")).at(4).toString(), "Leaf");
    EXPECT_EQ(UsdNumbers(Array(UsdProperty(layer, "/Old_Oak/Objects", "primvars:geom_type:indices"))),
              (std::vector<double>{4, 4, 4, 4}));
}

TEST_F(USDMeshExport, InvalidBatchAndMaterialNamesStillGiveEveryPrim)
{
    auto pTree = MakeTree(SExportOptions());
    pTree->m_mapMaterials[7] = USDMaterial(7, "Leaf.Card");
    pTree->m_mapMaterials[8] = USDMaterial(8, "Leaf-Card");
    AddTriangle(AddBatch(pTree->m_sRootBatch, "1st.branch"), 7, ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), ZizVec3(0, 1, 0));
    AddTriangle(AddBatch(pTree->m_sRootBatch, "1st-branch"), 8, ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), ZizVec3(0, 1, 0));
    AddBatch(pTree->m_sRootBatch, "Materials");
    ASSERT_TRUE(m_pExporter->Export(pTree.get(), m_cDir.File("names.usd")));

    const QJsonObject layer = CheckUsdLayer(m_cDir.File("names.usd"));
    EXPECT_TRUE(HasUsdPrim(layer, "/Old_Oak/_1st_branch"));
    EXPECT_TRUE(HasUsdPrim(layer, "/Old_Oak/_1st_branch_2"));
    EXPECT_TRUE(HasUsdPrim(layer, "/Old_Oak/Materials_2"));
    EXPECT_EQ(Array(UsdProperty(layer, "/Old_Oak/_1st_branch_2/Leaf_Card_2SG", "material:binding"), "targets").at(0),
              "</Old_Oak/Materials/Leaf_Card_2>");
    ExpectTinyUsdzLoads(m_cDir.File("names.usd"), 4);
}

TEST_F(USDMeshExport, ACancelBeforeTheFirstFrameLeavesAnEmptyStageAndSucceeds)
{
    TestSysApp::Get().m_fnExportCancelled = [] { return true; };
    auto pTree = MakeTree(SExportOptions());
    EXPECT_TRUE(m_pExporter->Export(pTree.get(), m_cDir.File("cancel.usd")));
    const QJsonObject layer = CheckUsdLayer(m_cDir.File("cancel.usd"));
    EXPECT_TRUE(layer.value("prims").toObject().isEmpty());
    EXPECT_EQ(layer.value("meta").toObject().value("upAxis").toString(), "Z");
    EXPECT_FALSE(layer.value("meta").toObject().contains("defaultPrim"));
}

TEST_F(USDMeshExport, AFailedMaterialFileStopsBeforeTheStage)
{
    m_cServices.m_bMaterialsFail = true;
    auto pTree = MakeTree(SExportOptions());
    EXPECT_FALSE(m_pExporter->Export(pTree.get(), m_cDir.File("fail.usd")));
    EXPECT_FALSE(std::filesystem::exists(m_cDir.File("fail.usd")));
    EXPECT_TRUE(m_vProgress.empty());
}

TEST_F(USDMeshExport, TheFileIsTheSameAtAnyThreadCount)
{
    SExportOptions sOptions;
    sOptions.m_bAnimationWind = true;
    sOptions.m_bCacheVelocities = true;
    sOptions.m_fAnimationFPS = 3.0f;
    sOptions.m_fAnimationLength = 1.0f;
    std::string astrText[2];
    const int anThreads[2] = {1, 5};
    const int nKept = omp_get_max_threads();
    for (int i = 0; i < 2; ++i)
    {
        omp_set_num_threads(anThreads[i]);
        auto pTree = MakeTree(sOptions);
        for (int n = 0; n < 40; ++n)
            AddTriangle(*pTree->m_sRootBatch.m_vChildren[0], 3, ZizVec3(float(n), 0, 0), ZizVec3(float(n), 1, 0),
                        ZizVec3(float(n), 0, 1));
        ASSERT_TRUE(m_pExporter->Export(pTree.get(), m_cDir.File("threads.usd")));
        std::ifstream file(m_cDir.File("threads.usd"));
        std::stringstream ss;
        ss << file.rdbuf();
        astrText[i] = ss.str();
    }
    omp_set_num_threads(nKept);
    EXPECT_FALSE(astrText[0].empty());
    EXPECT_EQ(astrText[0], astrText[1]);
}
