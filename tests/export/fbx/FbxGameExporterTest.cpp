// FBX game exports with a packer written for the test, read back by Assimp and the Python reader.
#include "export/fbx/CTreeGeometryFBXGameExporter.h"
#include "tests/export/exporters/ExporterTestGeometry.h"
#include "tests/export/fbx/FbxExportCheck.h"
#include "tests/support/TestSysApp.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Two levels of detail of one Bark square each under the polygon-free root "Tree"; a packer with
// two texture-coordinate sets and one colour set.
class FbxGameExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        ASSERT_TRUE(QDir(m_cDir.path()).mkpath("bin") && QDir(m_cDir.path()).mkpath("mesh_packing"));
        TestSysApp::Get().m_strExePath = m_cDir.filePath("bin").toStdString();
        std::ofstream(m_cDir.filePath("mesh_packing/TwoSets.lua").toStdString())
            << "set_position(in_anchor[1] + in_offset[1], in_anchor[2] + in_offset[2], in_anchor[3] + in_offset[3])\n"
               "set_normal(in_normal[1], in_normal[2], in_normal[3])\n"
               "set_uv(\"uv0\", in_texcoord[1], in_texcoord[2])\n"
               "set_uv(\"uv1\", 0.5, 0.25)\n"
               "set_color(\"tint\", 1, 0.5, 0.25, 1)\n";
        for (const char* szLevel : {"Tree_LOD0", "Tree_LOD1"})
            m_cTest.AddSquare(&m_cTest.m_cGeometry.m_sRootBatch, szLevel, ZizVec3(1, 0, 0), 1, true);
        m_cTest.AddMaterial(1, "Bark");
        m_cTest.Finish();
        SExportOptions& s = m_cTest.m_cGeometry.m_sOptions;
        s.m_bGameExport = true;
        s.m_strMeshPacking = "TwoSets";
        s.m_nGroupingLod = SExportOptions::LOD_ALL;
    }
    void TearDown() override { TestSysApp::Get().Reset(); }

    bool Export()
    {
        m_strPath = m_cFolder.Path("tree.fbx");
        return STATIC_CTreeGeometryFBXGameExporter.Export(&m_cTest.m_cGeometry, m_strPath);
    }

    QTemporaryDir m_cDir;
    CExporterTestGeometry m_cTest;
    CExportFolder m_cFolder;
    std::string m_strPath;
};
} // namespace

TEST(FbxGameExporterRegistry, TheGameExporterStandsUnderFbx)
{
    CTreeGeometryExporter* p = CTreeGeometryExporter::GetGameExporterForFilename("tree.fbx");
    EXPECT_EQ(p, &STATIC_CTreeGeometryFBXGameExporter);
    EXPECT_EQ(p->GetName(), "  Autodesk FBX");
    EXPECT_TRUE(p->IsGameExporter());
}

TEST_F(FbxGameExport, PackedSetsBecomeLayersAndTheRootALodGroup)
{
    m_cTest.m_cGeometry.m_sOptions.m_nFBXRootObject = SExportOptions::FBX_ROOT_LOD_GROUP;
    ASSERT_TRUE(Export());
    Assimp::Importer cImporter;
    const aiScene* pScene = cImporter.ReadFile(m_strPath, 0);
    ASSERT_NE(pScene, nullptr) << cImporter.GetErrorString();
    const aiNode* pTree = FindNode(pScene->mRootNode, "Tree");
    ASSERT_NE(pTree, nullptr);
    ASSERT_NE(FindNode(pTree, "Tree_LOD1"), nullptr);
    ASSERT_EQ(pScene->mNumMeshes, 2u);
    const aiMesh* pMesh = pScene->mMeshes[0];
    EXPECT_TRUE(pMesh->HasTextureCoords(0) && pMesh->HasTextureCoords(1));
    EXPECT_FALSE(pMesh->HasTextureCoords(2));
    ASSERT_TRUE(pMesh->HasVertexColors(0));
    EXPECT_FALSE(pMesh->HasVertexColors(1));
    EXPECT_FLOAT_EQ(pMesh->mTextureCoords[1][0].y, 0.25f);
    EXPECT_FLOAT_EQ(pMesh->mColors[0][0].g, 0.5f);
    // Without bones the control points are relative to the batch at x = 1.
    for (unsigned v = 0; v < pMesh->mNumVertices; ++v)
        EXPECT_TRUE(pMesh->mVertices[v].x == 0.0f || pMesh->mVertices[v].x == 1.0f);

    const QJsonObject sFile = DumpFbx(m_strPath);
    EXPECT_EQ(sFile["version"].toInt(), 7300) << "game files are always written as FBX 2013";
    int nLodGroups = 0;
    for (const QJsonObject& s : ObjectRecords(sFile, "NodeAttribute"))
        nLodGroups += s["props"].toArray()[2].toString() == "LodGroup";
    EXPECT_EQ(nLodGroups, 1);
    for (const QJsonObject& s : ObjectRecords(sFile, "Geometry"))
    {
        int nLayers = 0;
        for (const QJsonValue& v : s["children"].toArray())
            nLayers += v.toObject()["name"].toString() == "Layer";
        EXPECT_EQ(nLayers, 2);
    }
    EXPECT_TRUE(QFile::exists(QString::fromStdString(m_cFolder.Path("tree.vqgmat"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(m_cFolder.Path("tree.vqmat"))));
}

TEST_F(FbxGameExport, WithoutARootObjectTheLevelsHangAtTheSceneRoot)
{
    m_cTest.m_cGeometry.m_sOptions.m_nFBXRootObject = SExportOptions::FBX_ROOT_NONE;
    ASSERT_TRUE(Export());
    Assimp::Importer cImporter;
    const aiScene* pScene = cImporter.ReadFile(m_strPath, 0);
    ASSERT_NE(pScene, nullptr) << cImporter.GetErrorString();
    EXPECT_EQ(FindNode(pScene->mRootNode, "Tree"), nullptr);
    const aiNode* pLod = FindNode(pScene->mRootNode, "Tree_LOD0");
    ASSERT_NE(pLod, nullptr);
    EXPECT_EQ(pLod->mParent, pScene->mRootNode);
}

TEST_F(FbxGameExport, AMissingPackerWritesNothing)
{
    m_cTest.m_cGeometry.m_sOptions.m_strMeshPacking = "Gone";
    EXPECT_FALSE(Export());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(m_strPath)));
    TestSysApp::Get().TakeConsole();
}
