#include "assets/mesh/MeshLoading.h"
#include "export/raw/CRawExporterInner.h"
#include "export/raw/RawLists.h"
#include "model/skin/CSkin.h"
#include "model/tree/CTreeModel.h"
#include "tests/export/exporters/ExporterTestGeometry.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace
{

// Root "Tree" without geometry; "Trunk" a quad of material 1; under it the empty "Group" and
// under that "Twig", two triangles of material 2 at x = 2, with a spine and a leaf reference.
class RawExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        STreeGeometryBatch* pRoot = &m_cTest.m_cGeometry.m_sRootBatch;
        m_pTrunk = m_cTest.AddSquare(pRoot, "Trunk", ZizVec3(0, 0, 0), 1, true);
        m_pGroup = m_cTest.AddGroup(m_pTrunk, "Group");
        m_pTwig = m_cTest.AddSquare(m_pGroup, "Twig", ZizVec3(2, 0, 0), 2, false);
        m_pTwig->m_vVertices[1].m_uiBoneId = 3;
        m_pTwig->m_vSpine.resize(2);
        m_pTwig->m_vSpine[1].m_vecPosition = ZizVec3(2, 0, 4);
        m_pTwig->m_vSpine[1].m_fRadius = 0.25f;
        m_sLeaf.m_vecPosition = ZizVec3(3, 1, 0);
        m_sLeaf.m_vecRotationAxis = ZizVec3(0, 0, 1);
        m_sLeaf.m_fRotationAngle = 90.0f;
        m_sLeaf.m_fScale = 0.5f;
        m_sLeaf.m_nMeshId = 4;
        m_sLeaf.m_nMeshLod = 1;
        m_pTwig->m_mapLeafReferences[7].push_back(&m_sLeaf);
        m_cTest.Finish();
    }

    QJsonObject Export(const std::string& strName = "tree.xml")
    {
        const std::string strPath = m_cFolder.Path(strName);
        EXPECT_TRUE(CTreeGeometryExporter::GetExporterForFilename(strPath)->Export(&m_cTest.m_cGeometry, strPath));
        return ReadXmlWithPython(strPath);
    }

    static std::string Attribute(const QJsonObject& s, const char* szName)
    {
        return s["attrib"].toObject()[szName].toString().toStdString();
    }

    CExporterTestGeometry m_cTest;
    CExportFolder m_cFolder;
    STreeGeometryBatch* m_pTrunk = nullptr;
    STreeGeometryBatch* m_pGroup = nullptr;
    STreeGeometryBatch* m_pTwig = nullptr;
    STreeGeometryChunk m_sLeaf;
};

} // namespace

TEST(RawExporterRegistry, MeshAndGameExportersStandUnderXml)
{
    CTreeGeometryExporter* pMesh = CTreeGeometryExporter::GetExporterForFilename("tree.xml");
    CTreeGeometryExporter* pGame = CTreeGeometryExporter::GetGameExporterForFilename("tree.XML");
    ASSERT_NE(pMesh, nullptr);
    ASSERT_NE(pGame, nullptr);
    EXPECT_EQ(pMesh->GetName(), "Verdelune Raw XML");
    EXPECT_EQ(pGame->GetName(), "Verdelune Raw XML");
    EXPECT_FALSE(pMesh->RequiresFixedGrouping());
    EXPECT_TRUE(pGame->RequiresFixedGrouping());
    std::set<SExportOptions::EExportProperties> setMesh, setGame;
    pMesh->SetupCombinedDialog(setMesh);
    pGame->SetupCombinedDialog(setGame);
    EXPECT_EQ(setMesh.size(), 21u);
    EXPECT_EQ(setGame.size(), 28u);
    EXPECT_FALSE(setGame.count(SExportOptions::INCLUDE_3D_GEOMETRY));
}

TEST(RawLists, PackNormalizedFloatSDKLevels)
{
    const struct
    {
        ZizVec3 m_vec;
        float m_fPacked;
    } aCases[] = {{{-1, -1, -1}, 0.0f},
                  {{1, 1, 1}, 16.0f + 15.0f / 16.0f + 15.0f / 256.0f},
                  {{0, 0, 0}, 8.0f + 7.0f / 16.0f + 7.0f / 256.0f},
                  {{1, -1, 0}, 16.0f + 7.0f / 256.0f},
                  {{3, 0, 0}, 32.0f + 7.0f / 16.0f + 7.0f / 256.0f}}; // not clamped
    for (const auto& c : aCases)
        EXPECT_EQ(PackNormalizedFloatSDK(c.m_vec), c.m_fPacked);
    std::string strList;
    AppendRawFloat(strList, 1.0f / 3.0f);
    AppendRawFloat(strList, 1e7f);
    AppendRawInt(strList, -1);
    EXPECT_EQ(strList, "0.3333333 1e+07 -1 ");
}

// One triangle in one batch under the root, one bone, no materials: the whole file.
TEST(RawExportGolden, OneTriangleMatchesTheReferenceText)
{
    CExporterTestGeometry cTest;
    STreeGeometryBatch* pLeaf =
        cTest.AddSquare(&cTest.m_cGeometry.m_sRootBatch, "Leaf & Co", ZizVec3(1, 2, 3), 5, false);
    pLeaf->m_mapPolygons[5].pop_back();
    pLeaf->m_vVertices.pop_back();
    pLeaf->m_vPoints.pop_back();
    pLeaf->m_vVertices[2].m_uiBoneId = 1;
    STreeGeometryBone& sBone = cTest.m_cGeometry.m_mapBones[1];
    sBone.m_uiID = 1;
    sBone.m_vecEnd = ZizVec3(0, 0, 2);
    sBone.m_fRadius = 0.5f;
    sBone.m_fMass = 1.5f;
    cTest.m_cGeometry.m_sOptions.m_bIncludeBones = true;
    cTest.Finish();
    CExportFolder cFolder;
    const std::string strPath = cFolder.Path("one.xml");
    ASSERT_TRUE(CTreeGeometryExporter::GetExporterForFilename(strPath)->Export(&cTest.m_cGeometry, strPath));
    EXPECT_EQ(ReadTextFile(strPath), ReadTextFile(VERDELUNE_TEST_DATA_DIR "/export/one_triangle_raw.xml"));
}

TEST_F(RawExport, ObjectsAreSiblingsInPreOrderWithTheirData)
{
    m_cTest.m_cGeometry.m_sOptions.m_bIncludeBones = true;
    m_cTest.m_cGeometry.m_sOptions.m_bIncludeBranchSpines = true;
    const QJsonObject sRoot = Export();
    EXPECT_EQ(sRoot["tag"].toString(), "VerdeluneRaw");
    EXPECT_EQ(Attribute(sRoot, "VersionMajor"), "10");
    EXPECT_TRUE(sRoot["attrib"].toObject().contains("UserData"));
    EXPECT_FALSE(sRoot["attrib"].toObject().contains("Source"));
    const QJsonObject sObjects = ChildElement(sRoot, "Objects");
    const std::vector<QJsonObject> vObjects = ChildElements(sObjects, "Object");
    ASSERT_EQ(vObjects.size(), 4u);
    EXPECT_EQ(Attribute(sObjects, "Count"), "4");
    EXPECT_EQ(Attribute(sObjects, "BoundsMaxX"), "3");
    std::set<std::string> setSeen;
    for (const QJsonObject& s : vObjects)
    {
        const std::string strParent = Attribute(s, "ParentID");
        EXPECT_TRUE(strParent.empty() ? setSeen.empty() : setSeen.count(strParent) == 1) << "parent before child";
        setSeen.insert(Attribute(s, "ID"));
    }
    EXPECT_EQ(Attribute(vObjects[3], "ParentID"), Attribute(vObjects[2], "ID"));
    EXPECT_EQ(Attribute(vObjects[3], "AbsX"), "2");
    EXPECT_EQ(Attribute(vObjects[3], "RelX"), "2");

    const QJsonObject& sGroup = vObjects[2];
    EXPECT_TRUE(sGroup["children"].toArray().isEmpty());
    EXPECT_FALSE(sGroup["attrib"].toObject().contains("BoundsMinX"));

    const QJsonObject& sTrunk = vObjects[1];
    EXPECT_TRUE(ChildElements(sTrunk, "Triangles").empty());
    EXPECT_EQ(Attribute(ChildElement(sTrunk, "Quads"), "Material"), "1");
    EXPECT_TRUE(ChildElements(sTrunk, "Spine").empty());

    const QJsonObject& sTwig = vObjects[3];
    EXPECT_TRUE(ChildElements(sTwig, "Quads").empty());
    const QJsonObject sTriangles = ChildElement(sTwig, "Triangles");
    EXPECT_EQ(Attribute(sTriangles, "Count"), "2");
    EXPECT_EQ(ListValues(ChildElement(sTriangles, "VertexIndices")), (std::vector<float>{0, 1, 2, 0, 2, 3}));
    const QJsonObject sVertices = ChildElement(sTwig, "Vertices");
    EXPECT_EQ(ListValues(ChildElement(sVertices, "BoneID")), (std::vector<float>{-1, 2, -1, -1}));
    EXPECT_EQ(ListValues(ChildElement(sVertices, "NormalY")), (std::vector<float>{-1, -1, -1, -1}));
    EXPECT_TRUE(ChildElement(sVertices, "BinormalX").isEmpty()) << "mesh exports are not extended";
    EXPECT_EQ(ListValues(ChildElement(ChildElement(sTwig, "Points"), "X")), (std::vector<float>{0, 1, 1, 0}))
        << "points are relative to the batch origin";
    const QJsonObject sSpine = ChildElement(sTwig, "Spine");
    EXPECT_EQ(ListValues(ChildElement(sSpine, "Z")), (std::vector<float>{0, 4}));
    EXPECT_EQ(ListValues(ChildElement(sSpine, "X")), (std::vector<float>{-2, 0}));
    EXPECT_TRUE(ChildElements(sTwig, "LeafReferences").empty());

    const QJsonObject sBones = ChildElement(sRoot, "Bones");
    EXPECT_EQ(Attribute(sBones, "Count"), "0");
}

TEST_F(RawExport, LeafReferencesWithoutSkinOrMesh)
{
    m_cTest.m_cGeometry.m_sOptions.m_bIncludeLeafReferences = true;
    m_cTest.m_cGeometry.m_sOptions.m_bIncludeBones = true;
    m_cTest.m_cGeometry.m_sOptions.m_fTransformScale = 2.0f;
    const QJsonObject sRoot = Export();
    EXPECT_TRUE(ChildElement(sRoot, "Meshes").isEmpty()) << "no leaf-reference chunks were gathered";
    const QJsonObject sRefs =
        ChildElement(ChildElements(ChildElement(sRoot, "Objects"), "Object")[3], "LeafReferences");
    EXPECT_EQ(Attribute(sRefs, "Material"), "7");
    const struct
    {
        const char* m_szList;
        float m_fValue;
    } aCases[] = {{"X", 1},         {"Y", 1},      {"Z", 0},       {"Scale", 1},        {"RotAxisZ", 1},
                  {"RotAngle", 90}, {"MeshID", 0}, {"MeshLOD", 1}, {"VertexColorR", 0}, {"BoneID", -1}};
    for (const auto& c : aCases)
    {
        const std::vector<float> v = ListValues(ChildElement(sRefs, c.m_szList));
        ASSERT_EQ(v.size(), 1u) << c.m_szList;
        EXPECT_NEAR(v[0], c.m_fValue, 1e-5f) << c.m_szList;
    }
}

TEST_F(RawExport, LeafReferenceTakesColourAndBoneOfItsSkinVertex)
{
    CSkin cSkin;
    std::vector<CSkinVertex> vVertices(3);
    vVertices[2].m_uiColor = 0x00FF8000u;
    cSkin.CopyVertices(vVertices);
    cSkin.CopyIndices({0, 1, 2});
    cSkin.m_pVertexExtras[2].m_uiBoneId = 5;
    m_sLeaf.m_pSkin = &cSkin;
    m_sLeaf.m_nTriangleStart = 2;
    m_cTest.m_cGeometry.m_sOptions.m_bIncludeLeafReferences = true;
    m_cTest.m_cGeometry.m_sOptions.m_bIncludeBones = true;
    const QJsonObject sRefs =
        ChildElement(ChildElements(ChildElement(Export(), "Objects"), "Object")[3], "LeafReferences");
    EXPECT_EQ(ListValues(ChildElement(sRefs, "VertexColorR")), std::vector<float>{0.0f});
    EXPECT_NEAR(ListValues(ChildElement(sRefs, "VertexColorG"))[0], 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(ListValues(ChildElement(sRefs, "VertexColorB")), std::vector<float>{1.0f});
    EXPECT_EQ(ListValues(ChildElement(sRefs, "BoneID")), std::vector<float>{4.0f});
}

TEST_F(RawExport, WithoutGeometryObjectsKeepOnlyTheirPlacement)
{
    m_cTest.m_cGeometry.m_sOptions.m_bInclude3dGeometry = false;
    const std::vector<QJsonObject> vObjects = ChildElements(ChildElement(Export(), "Objects"), "Object");
    ASSERT_EQ(vObjects.size(), 4u);
    for (const QJsonObject& s : vObjects)
    {
        EXPECT_TRUE(s["children"].toArray().isEmpty());
        EXPECT_FALSE(s["attrib"].toObject().contains("BoundsMinX"));
    }
}

// The asset library reads a mesh export back as one level of detail.
TEST_F(RawExport, TheMeshLoaderReadsTheExportBack)
{
    Export();
    SMeshInfo::SLod cLod;
    cLod.m_strFilename = m_cFolder.Path("tree.xml");
    MeshLoading::ReadLevelFile(&cLod);
    EXPECT_EQ(cLod.m_vQuadIndices.size(), 4u);
    EXPECT_EQ(cLod.m_vIndices.size(), 6u);
    ASSERT_EQ(cLod.m_vVertices.size(), 8u);
    for (uint32_t i : cLod.m_vIndices)
    {
        EXPECT_GE(cLod.m_vVertices[i].m_vecPosition.x, 2.0f) << "twig corners land at their absolute place";
        EXPECT_EQ(cLod.m_vVertices[i].m_vecNormal, ZizVec3(0, -1, 0));
    }
    EXPECT_EQ(cLod.m_vVertices[6].m_vecTexCoords, ZizVec2(1, 1));
}

// A cancel before the objects fails the export; one while they are written still closes a
// well-formed file with fewer objects.
TEST_F(RawExport, ACancelEitherFailsOrClosesAWholeFile)
{
    TestSysApp& cHost = TestSysApp::Get();
    int nTrueResults = 0;
    for (int nQuestions = 0; nQuestions < 12; ++nQuestions)
    {
        SCOPED_TRACE(nQuestions);
        const std::string strPath = m_cFolder.Path("cancel" + std::to_string(nQuestions) + ".xml");
        cHost.m_nExportCancelQuestions = 0;
        cHost.m_nExportQuestionsBeforeCancel = nQuestions;
        const bool bResult =
            CTreeGeometryExporter::GetExporterForFilename(strPath)->Export(&m_cTest.m_cGeometry, strPath);
        cHost.m_nExportQuestionsBeforeCancel = -1;
        if (!bResult)
            continue;
        ++nTrueResults;
        const QJsonObject sObjects = ChildElement(ReadXmlWithPython(strPath), "Objects");
        EXPECT_LE(ChildElements(sObjects, "Object").size(), 4u);
    }
    EXPECT_GT(nTrueResults, 0);
}

// Leaf-reference meshes come from the model's asset library, each mesh and material pair once,
// with texture coordinates moved into the chunk's UDIM tile.
TEST_F(RawExport, LeafReferenceMeshesFromTheAssetLibrary)
{
    CTreeModel cModel;
    CAssets* pAssets = cModel.GetAssets();
    CAssets::SMesh& sMesh = pAssets->m_vMeshes[static_cast<size_t>(pAssets->MakeNewMesh("Oak leaf", 4))];
    sMesh.m_nOrient = 6;
    sMesh.m_nFlip = 4;
    sMesh.m_bFlipNormals = true;
    SMeshInfo::SLod& sNear = sMesh.m_vLods[0];
    sNear.m_strFilename = "leaf.obj";
    sNear.m_fOrigScale = 2.0f;
    sNear.m_vVertices.resize(3);
    sNear.m_vVertices[1].m_vecPosition = ZizVec3(1, 0, 0);
    sNear.m_vVertices[2].m_vecTexCoords = ZizVec2(0.5f, 0.25f);
    sNear.m_vIndices = {0, 1, 2};
    sMesh.m_vLods[1].m_strFilename.clear();
    sMesh.m_vLods[2].m_strFilename = "far.obj";

    CTreeGeometry& g = m_cTest.m_cGeometry;
    g.m_pModel = &cModel;
    g.m_sOptions.m_bIncludeLeafReferences = true;
    g.m_sOptions.m_bTextureUnwrapUVs = true;
    const int aaChunks[4][3] = {{EXPORT_GEOMETRY_BRANCHES, 4, 7},
                                {EXPORT_GEOMETRY_LEAVES, 4, 7},
                                {EXPORT_GEOMETRY_CAMERA_FACING_LEAVES, 4, 7},
                                {EXPORT_GEOMETRY_LEAVES, 9, 7}};
    for (const auto& a : aaChunks)
    {
        STreeGeometryChunk s;
        s.m_eGeometryType = a[0];
        s.m_nMeshId = a[1];
        s.m_nMaterialId = a[2];
        s.m_vecTexCoordOffset = ZizVec2(0.25f, 0.0f);
        g.m_vChunks.push_back(s);
    }
    SChunkGroup& sGroup = g.m_mapUnwrapGroups[g.GetUnwrapKey(&g.m_vChunks[1], false, false, 0)];
    sGroup.m_vecUvMin = ZizVec2(0.0f, 0.0f);
    sGroup.m_vecUvMax = ZizVec2(1.0f, 1.0f);
    sGroup.m_nTile = 1012;
    m_pTwig->m_mapLeafReferences[7] = {&g.m_vChunks[1]};

    const QJsonObject sRoot = Export();
    const QJsonObject sMeshes = ChildElement(sRoot, "Meshes");
    EXPECT_EQ(Attribute(sMeshes, "Count"), "2");
    const std::vector<QJsonObject> vMeshes = ChildElements(sMeshes, "Mesh");
    ASSERT_EQ(vMeshes.size(), 2u);
    EXPECT_EQ(Attribute(vMeshes[0], "Name"), "Oak leaf");
    EXPECT_EQ(Attribute(vMeshes[0], "Orient"), "RHZ");
    EXPECT_EQ(Attribute(vMeshes[0], "Flip"), "XY");
    EXPECT_EQ(Attribute(vMeshes[0], "FlipNormals"), "1");
    EXPECT_EQ(Attribute(vMeshes[1], "ID"), "2");
    EXPECT_TRUE(vMeshes[1]["children"].toArray().isEmpty()) << "a mesh the library lacks has no levels";

    const std::vector<QJsonObject> vLods = ChildElements(vMeshes[0], "LOD");
    ASSERT_EQ(vLods.size(), 3u);
    EXPECT_EQ(Attribute(vLods[0], "OriginalScale"), "2");
    EXPECT_EQ(Attribute(vLods[0], "Filename"), "leaf.obj");
    const QJsonObject sVertices = ChildElement(vLods[0], "Vertices");
    EXPECT_EQ(ListValues(ChildElement(sVertices, "X")), (std::vector<float>{0, 1, 0}));
    EXPECT_FALSE(ChildElement(sVertices, "TangentZ").isEmpty());
    // (0.5, 0.25) moved by the chunk's offset, then into tile 1012: one column and one row on.
    EXPECT_EQ(ListValues(ChildElement(sVertices, "TexcoordU"))[2], 1.75f);
    EXPECT_EQ(ListValues(ChildElement(sVertices, "TexcoordV"))[2], 1.25f);
    EXPECT_EQ(ListValues(ChildElement(vLods[0], "TriangleIndices")), (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(ChildElement(vLods[0], "QuadIndices")["text"].toString(), "");
    EXPECT_EQ(vLods[1]["attrib"].toObject().keys(), QStringList{"Level"});
    EXPECT_EQ(Attribute(vLods[2], "Filename"), "far.obj");
    EXPECT_TRUE(vLods[2]["children"].toArray().isEmpty());

    const QJsonObject sRefs =
        ChildElement(ChildElements(ChildElement(sRoot, "Objects"), "Object")[3], "LeafReferences");
    EXPECT_EQ(ListValues(ChildElement(sRefs, "MeshID")), std::vector<float>{1.0f});
}
