#include "export/usd/CUSDLeafPrototypes.h"
#include "export/usd/CTreeGeometryUSDExporter.h"

#include "export/geometry/CTreeGeometry.h"
#include "generators/root/CStartNode.h"
#include "model/tree/CTreeModel.h"
#include "tests/export/usd/USDExportCheck.h"
#include "tests/export/usd/USDTestGeometry.h"
#include "tests/support/TestSysApp.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

// A model whose asset library holds "pine needle" as mesh 7 and "oak leaf" as mesh 9, each level two triangles.
class USDLeafPrototypes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        m_pExporter = dynamic_cast<CTreeGeometryUSDExporter*>(CTreeGeometryExporter::GetExporterForFilename("x.usd"));
        ASSERT_NE(m_pExporter, nullptr);
        m_pExporter->SetServices(&m_cServices);
        m_cModel.m_bComputeVertexColors = true;
        for (const auto& [nId, pName] : {std::pair<int, const char*>{7, "pine needle"}, {9, "oak leaf"}})
        {
            CAssets::SMesh& sMesh =
                m_cModel.GetAssets()->m_vMeshes[size_t(m_cModel.GetAssets()->MakeNewMesh(pName, nId))];
            ASSERT_EQ(sMesh.m_nId, nId);
            for (SMeshInfo::SLod& sLod : sMesh.m_vLods)
            {
                sLod.m_vVertices.resize(4);
                for (int i = 0; i < 4; ++i)
                {
                    sLod.m_vVertices[i].m_vecPosition = ZizVec3(float(i & 1), float(i >> 1), 0.0f);
                    sLod.m_vVertices[i].m_vecTexCoords = ZizVec2(float(i & 1), float(i >> 1));
                }
                sLod.m_vIndices = {0, 1, 2, 2, 1, 3};
            }
        }
    }
    void TearDown() override
    {
        if (m_pExporter)
            m_pExporter->SetServices(nullptr);
    }

    // A tree whose batch "Crown" places one leaf reference per key, the last one of a mesh the
    // library does not hold.
    std::unique_ptr<CTreeGeometry> MakeTree(const SExportOptions& sOptions)
    {
        auto pTree = std::make_unique<CTreeGeometry>(&m_cModel, sOptions);
        pTree->m_sRootBatch.m_strName = "Tree";
        pTree->m_mapMaterials[1] = USDMaterial(1, "Leaves");
        pTree->m_mapMaterials[2] = USDMaterial(2, "Needles");
        const int aKeys[][3] = {{2, 7, 0}, {1, 9, 1}, {1, 9, 0}, {1, 9, 1}, {1, 11, 0}};
        for (const auto& k : aKeys)
        {
            STreeGeometryChunk sChunk;
            sChunk.m_eGeometryType = EXPORT_GEOMETRY_LEAVES;
            sChunk.m_nMaterialId = k[0];
            sChunk.m_nMeshId = k[1];
            sChunk.m_nMeshLod = k[2];
            sChunk.m_vecPosition = ZizVec3(1.0f, 2.0f, 3.0f);
            sChunk.m_vecRotationAxis = ZizVec3(0.0f, 0.0f, 1.0f);
            sChunk.m_fRotationAngle = 90.0f;
            sChunk.m_fScale = 0.5f;
            pTree->m_vChunks.push_back(sChunk);
        }
        STreeGeometryBatch& sCrown = AddBatch(pTree->m_sRootBatch, "Crown");
        for (STreeGeometryChunk& sChunk : pTree->m_vChunks)
            sCrown.m_mapLeafReferences[unsigned(sChunk.m_nMaterialId)].push_back(&sChunk);
        return pTree;
    }

    CTreeModel m_cModel;
    CTreeGeometryUSDExporter* m_pExporter = nullptr;
    CFixtureServices m_cServices;
    SUSDTempDir m_cDir;
};

} // namespace

TEST(USDLeafPrototypeKeys, OrderByMaterialThenMeshThenLevel)
{
    using SRefKey = CTreeGeometryUSDExporter::SRefKey;
    EXPECT_TRUE((SRefKey{1, 9, 0} < SRefKey{1, 9, 1}));
    EXPECT_TRUE((SRefKey{1, 9, 1} < SRefKey{2, 7, 0}));
    EXPECT_TRUE((SRefKey{-1, 9, 1} < SRefKey{1, 0, 0}));
    EXPECT_FALSE((SRefKey{1, 9, 0} < SRefKey{1, 9, 0}));
}

TEST(USDLeafPrototypeKeys, TextureCoordinatesMoveIntoTheirUnwrapGroup)
{
    SChunkGroup g;
    g.m_vecUvMin = ZizVec2(0.0f, 0.0f);
    g.m_vecUvMax = ZizVec2(1.0f, 1.0f);
    g.m_vecAtlasPos = ZizVec2(0.5f, 0.0f);
    g.m_vecAtlasSize = ZizVec2(0.5f, 0.5f);
    const ZizVec2 a = RemapUSDTexCoord(ZizVec2(1.0f, 1.0f), ZizVec2(0.0f, 0.0f), g);
    EXPECT_FLOAT_EQ(a.x, 1.0f);
    EXPECT_FLOAT_EQ(a.y, 0.5f);
    g.m_nTile = 1012;
    const ZizVec2 b = RemapUSDTexCoord(ZizVec2(0.25f, 0.5f), ZizVec2(0.0f, 0.0f), g);
    EXPECT_FLOAT_EQ(b.x, 1.25f);
    EXPECT_FLOAT_EQ(b.y, 1.5f);
    // A quarter turn and the chunk's offset come first.
    g.m_nTile = 0;
    g.m_fUvRotation = static_cast<float>(M_PI / 2.0);
    g.m_vecUvMin = ZizVec2(-1.0f, 0.0f);
    g.m_vecUvMax = ZizVec2(0.0f, 1.0f);
    const ZizVec2 c = RemapUSDTexCoord(ZizVec2(0.0f, 0.5f), ZizVec2(0.0f, 0.5f), g);
    EXPECT_NEAR(c.x, 0.5f, 1e-6f);
    EXPECT_NEAR(c.y, 0.0f, 1e-6f);
}

TEST_F(USDLeafPrototypes, EachKeyGetsOneHiddenInstanceablePrototypeIndexedInKeyOrder)
{
    SExportOptions sOptions;
    sOptions.m_bIncludeLeafReferences = true;
    auto pTree = MakeTree(sOptions);
    ASSERT_TRUE(m_pExporter->Export(pTree.get(), m_cDir.File("leaves.usd")));

    const QJsonObject layer = CheckUsdLayer(m_cDir.File("leaves.usd"));
    const QJsonObject prims = layer.value("prims").toObject();
    const QJsonArray protos = prims.value("/Tree/LeafMeshes").toObject().value("children").toArray();
    EXPECT_EQ(protos, (QJsonArray{"/Tree/LeafMeshes/Needles_pine_needle_lod0", "/Tree/LeafMeshes/Leaves_oak_leaf_lod1",
                                  "/Tree/LeafMeshes/Leaves_oak_leaf_lod0"}));
    const std::string strProto = "/Tree/LeafMeshes/Leaves_oak_leaf_lod1";
    const QJsonObject protoMeta = prims.value(QString::fromStdString(strProto)).toObject().value("meta").toObject();
    EXPECT_TRUE(protoMeta.value("instanceable").toBool());
    EXPECT_TRUE(protoMeta.value("hidden").toBool());
    EXPECT_EQ(UsdNumbers(UsdProperty(layer, strProto, "faceVertexCounts").value("default").toArray()),
              (std::vector<double>{3, 3}));
    EXPECT_EQ(UsdNumbers(UsdProperty(layer, strProto + "/LeavesSG", "indices").value("default").toArray()),
              (std::vector<double>{0, 1}));
    EXPECT_EQ(UsdProperty(layer, strProto + "/LeavesSG", "material:binding").value("targets").toArray().at(0),
              "</Tree/Materials/Leaves>");
    // The model computes vertex colours: the prototypes carry them.
    EXPECT_FALSE(UsdProperty(layer, strProto, "primvars:color").isEmpty());

    const std::string strInstancer = "/Tree/Crown/LeafReferences";
    EXPECT_EQ(UsdProperty(layer, strInstancer, "prototypes").value("targets").toArray(),
              (QJsonArray{"</Tree/LeafMeshes/Leaves_oak_leaf_lod0>", "</Tree/LeafMeshes/Leaves_oak_leaf_lod1>",
                          "</Tree/LeafMeshes/Needles_pine_needle_lod0>"}));
    // Instances by material (1 then 2): (1,9,1), (1,9,0), (1,9,1), the missing mesh (index 0), then (2,7,0).
    EXPECT_EQ(UsdNumbers(UsdProperty(layer, strInstancer, "protoIndices").value("default").toArray()),
              (std::vector<double>{1, 0, 1, 0, 2}));
    const QJsonArray q = UsdProperty(layer, strInstancer, "orientations").value("default").toArray().at(0).toArray();
    EXPECT_NEAR(q[0].toDouble(), std::sqrt(0.5), 1e-3); // real part first
    EXPECT_NEAR(q[3].toDouble(), std::sqrt(0.5), 1e-3);
    EXPECT_EQ(UsdNumbers(UsdProperty(layer, strInstancer, "scales").value("default").toArray().at(0).toArray()),
              (std::vector<double>{0.5, 0.5, 0.5}));

    ExpectTinyUsdzLoads(m_cDir.File("leaves.usd"));
}

TEST_F(USDLeafPrototypes, AMirroringExportMovesTheMirrorIntoTheScales)
{
    SExportOptions sOptions;
    sOptions.m_bIncludeLeafReferences = true;
    sOptions.m_bTransformFlipX = true;
    sOptions.m_fTransformScale = 2.0f;
    m_cModel.m_bComputeVertexColors = false;
    auto pTree = MakeTree(sOptions);
    ASSERT_TRUE(m_pExporter->Export(pTree.get(), m_cDir.File("mirror.usd")));

    const QJsonObject layer = CheckUsdLayer(m_cDir.File("mirror.usd"));
    EXPECT_TRUE(UsdProperty(layer, "/Tree/LeafMeshes/Leaves_oak_leaf_lod1", "primvars:color").isEmpty());
    const std::string strInstancer = "/Tree/Crown/LeafReferences";
    EXPECT_EQ(UsdNumbers(UsdProperty(layer, strInstancer, "scales").value("default").toArray().at(0).toArray()),
              (std::vector<double>{-1, 1, 1}));
    EXPECT_EQ(UsdNumbers(UsdProperty(layer, strInstancer, "positions").value("default").toArray().at(0).toArray()),
              (std::vector<double>{-2, 4, 6}));
    // The orientation is a unit rotation; with the x mirror it maps local x, y, z as the flip does.
    const std::vector<double> q =
        UsdNumbers(UsdProperty(layer, strInstancer, "orientations").value("default").toArray().at(0).toArray());
    EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0, 2e-3);
}

TEST_F(USDLeafPrototypes, WithoutLeafReferencesTheLeafMeshesPrimIsEmpty)
{
    SExportOptions sOptions;
    sOptions.m_bIncludeLeafReferences = true;
    auto pTree = MakeTree(sOptions);
    pTree->m_vChunks.clear();
    pTree->m_sRootBatch.m_vChildren[0]->m_mapLeafReferences.clear();
    ASSERT_TRUE(m_pExporter->Export(pTree.get(), m_cDir.File("none.usd")));
    const QJsonObject layer = CheckUsdLayer(m_cDir.File("none.usd"));
    EXPECT_TRUE(HasUsdPrim(layer, "/Tree/LeafMeshes"));
    EXPECT_TRUE(
        layer.value("prims").toObject().value("/Tree/LeafMeshes").toObject().value("children").toArray().isEmpty());
    EXPECT_FALSE(HasUsdPrim(layer, "/Tree/Crown/LeafReferences"));
}

TEST_F(USDLeafPrototypes, CustomLayerDataCopiesOnlyTheKnownTreeInformation)
{
    CStartNode* pStart = dynamic_cast<CStartNode*>(m_cModel.m_pStartNode);
    ASSERT_NE(pStart, nullptr);
    pStart->m_mapTreeInfo = {{"Names", "Oak"}, {"Tags", "tree, broadleaf"}, {"Notes", "not exported"}};
    auto pTree = MakeTree(SExportOptions());
    ASSERT_TRUE(m_pExporter->Export(pTree.get(), m_cDir.File("info.usd")));
    const QJsonObject data =
        CheckUsdLayer(m_cDir.File("info.usd")).value("meta").toObject().value("customLayerData").toObject();
    EXPECT_EQ(data.keys(), (QStringList{"Names", "Tags"}));
    EXPECT_EQ(data.value("Tags").toString(), "tree, broadleaf");
}
