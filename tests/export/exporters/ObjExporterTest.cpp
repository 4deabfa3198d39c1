#include "export/obj/COBJExporterInner.h"
#include "export/obj/CTreeGeometryOBJExporter.h"
#include "tests/export/exporters/ExporterTestGeometry.h"
#include "tests/support/TestSysApp.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <map>

namespace
{

// Root "Tree" without geometry; "Trunk" a quad of Bark at the origin; under it the empty "Group"
// and under that "Twig", two triangles of Leaf at x = 2. "Plain" is used by no face.
class ObjExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        STreeGeometryBatch* pRoot = &m_cTest.m_cGeometry.m_sRootBatch;
        m_pTrunk = m_cTest.AddSquare(pRoot, "Trunk", ZizVec3(0, 0, 0), 1, true);
        STreeGeometryBatch* pGroup = m_cTest.AddGroup(m_pTrunk, "Group");
        m_pTwig = m_cTest.AddSquare(pGroup, "Twig", ZizVec3(2, 0, 0), 2, false);
        CAssets::SMaterial& sBark = m_cTest.AddMaterial(1, "Bark");
        sBark.m_aMaps[MAP_LAYER_COLOR].m_strFilename = "/source/bark.png";
        sBark.m_aMaps[MAP_LAYER_NORMAL].m_strFilename = "/source/bark_n.png";
        sBark.m_aMaps[MAP_LAYER_GLOSS].m_vecColor = ZizVec3(0.1f, 0.0f, 0.0f);
        CAssets::SMaterial& sLeaf = m_cTest.AddMaterial(2, "Leaf");
        sLeaf.m_aMaps[MAP_LAYER_COLOR].m_strFilename = "C:\\source\\leaf.png";
        sLeaf.m_aMaps[MAP_LAYER_OPACITY].m_strFilename = "/source/leaf_a.png";
        sLeaf.m_aMaps[MAP_LAYER_GLOSS].m_vecColor = ZizVec3(1.0f, 0.0f, 0.0f);
        m_cTest.AddMaterial(3, "Plain").m_aMaps[MAP_LAYER_GLOSS].m_vecColor = ZizVec3(0.0f, 0.0f, 0.0f);
        m_cTest.Finish();
    }

    bool Export(const std::string& strPath)
    {
        return CTreeGeometryExporter::GetExporterForFilename(strPath)->Export(&m_cTest.m_cGeometry, strPath);
    }

    CExporterTestGeometry m_cTest;
    CExportFolder m_cFolder;
    STreeGeometryBatch* m_pTrunk = nullptr;
    STreeGeometryBatch* m_pTwig = nullptr;
};

} // namespace

TEST(ObjExporterRegistry, MeshAndGameExportersStandUnderObj)
{
    CTreeGeometryExporter* pMesh = CTreeGeometryExporter::GetExporterForFilename("a/tree.OBJ");
    CTreeGeometryExporter* pGame = CTreeGeometryExporter::GetGameExporterForFilename("tree.obj");
    ASSERT_NE(pMesh, nullptr);
    ASSERT_NE(pGame, nullptr);
    EXPECT_EQ(pMesh->GetName(), "   Wavefront OBJ");
    EXPECT_EQ(pGame->GetName(), "  Wavefront OBJ");
    EXPECT_FALSE(pMesh->IsGameExporter());
    EXPECT_TRUE(pGame->IsGameExporter());
    for (CTreeGeometryExporter* p : {pMesh, pGame})
    {
        EXPECT_EQ(p->GetWantedWindAlgorithm(), 4);
        EXPECT_FALSE(p->RequiresFixedGrouping());
    }
    std::set<SExportOptions::EExportProperties> setMesh, setGame;
    pMesh->SetupCombinedDialog(setMesh);
    pGame->SetupCombinedDialog(setGame);
    EXPECT_EQ(setMesh.size(), 16u);
    EXPECT_EQ(setGame.size(), 23u);
    EXPECT_TRUE(setMesh.count(SExportOptions::GROUPING) && !setMesh.count(SExportOptions::GROUPING_LOD));
    EXPECT_TRUE(setGame.count(SExportOptions::GROUPING_LOD) && !setGame.count(SExportOptions::GROUPING));
}

TEST_F(ObjExport, AssimpReadsGeometryMaterialsAndTextures)
{
    const std::string strPath = m_cFolder.Path("tree.obj");
    ASSERT_TRUE(Export(strPath));

    Assimp::Importer cImporter;
    const aiScene* pScene = cImporter.ReadFile(strPath, 0);
    ASSERT_NE(pScene, nullptr) << cImporter.GetErrorString();
    unsigned uiFaces = 0, uiCorners = 0;
    std::map<std::string, const aiMesh*> mapByMaterial;
    for (unsigned i = 0; i < pScene->mNumMeshes; ++i)
    {
        const aiMesh* pMesh = pScene->mMeshes[i];
        uiFaces += pMesh->mNumFaces;
        uiCorners += pMesh->mNumVertices;
        mapByMaterial[pScene->mMaterials[pMesh->mMaterialIndex]->GetName().C_Str()] = pMesh;
    }
    EXPECT_EQ(uiFaces, 3u);
    EXPECT_EQ(uiCorners, 10u);
    ASSERT_EQ(mapByMaterial.count("Leaf"), 1u);
    // The twig's faces must reach its own positions and normals, past the trunk's.
    const aiMesh* pTwig = mapByMaterial["Leaf"];
    for (unsigned k = 0; k < pTwig->mNumVertices; ++k)
    {
        EXPECT_GE(pTwig->mVertices[k].x, 2.0f);
        EXPECT_NEAR(pTwig->mNormals[k].y, -1.0f, 1e-6f) << "normals are written at unit length";
    }
    EXPECT_EQ(mapByMaterial["Bark"]->mFaces[0].mNumIndices, 4u);
    EXPECT_EQ(pTwig->mFaces[0].mNumIndices, 3u);

    struct SMaterialCase
    {
        const char* m_szName;
        aiTextureType m_eType;
        const char* m_szFile; // empty: no texture of that type
        float m_fShininess;
    } aCases[] = {
        {"Bark", aiTextureType_DIFFUSE, "bark.png", 60.1111f}, {"Bark", aiTextureType_HEIGHT, "bark_n.png", 60.1111f},
        {"Bark", aiTextureType_OPACITY, "", 60.1111f},         {"Leaf", aiTextureType_DIFFUSE, "leaf.png", 128.0f},
        {"Leaf", aiTextureType_OPACITY, "leaf_a.png", 128.0f}, {"Plain", aiTextureType_DIFFUSE, "", 1.0f}};
    for (const SMaterialCase& c : aCases)
    {
        const aiMaterial* pMaterial = nullptr;
        for (unsigned i = 0; i < pScene->mNumMaterials; ++i)
            if (pScene->mMaterials[i]->GetName() == aiString(c.m_szName))
                pMaterial = pScene->mMaterials[i];
        ASSERT_NE(pMaterial, nullptr) << c.m_szName;
        aiString strFile;
        const bool bHas = pMaterial->GetTexture(c.m_eType, 0, &strFile) == aiReturn_SUCCESS;
        EXPECT_EQ(bHas, *c.m_szFile != 0) << c.m_szName << " " << c.m_eType;
        if (bHas)
        {
            // The "bump" statement carries its option after the file name, which Assimp keeps as part of it.
            EXPECT_EQ(std::string(strFile.C_Str()).rfind(c.m_szFile, 0), 0u) << strFile.C_Str();
        }
        float fShininess = 0.0f;
        EXPECT_EQ(pMaterial->Get(AI_MATKEY_SHININESS, fShininess), aiReturn_SUCCESS);
        EXPECT_NEAR(fShininess, c.m_fShininess, 1e-3f) << c.m_szName;
    }
}

TEST_F(ObjExport, WritesTheDocumentedTextLayout)
{
    m_pTwig->m_vVertices[0].m_vecNormal = ZizVec3(0.0f, 0.0f, 0.0f);
    const std::string strPath = m_cFolder.Path("tree.obj");
    ASSERT_TRUE(Export(strPath));
    const std::string strObj = ReadTextFile(strPath);
    const std::string strTrunk = "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\n"
                                 "vn 0 -1 0\nvt 0 0\nvn 0 -1 0\nvt 1 0\nvn 0 -1 0\nvt 1 1\nvn 0 -1 0\nvt 0 1\n"
                                 "g TrunkSG\nusemtl Bark\ns 1\n\nf 1/1/1 2/2/2 3/3/3 4/4/4 \n\n\n\n";
    // The empty group writes nothing and leaves the indices where they were.
    const std::string strTwig = "v 2 0 0\nv 3 0 0\nv 3 0 1\nv 2 0 1\n"
                                "vn 0 0 0\nvt 0 0\nvn 0 -1 0\nvt 1 0\nvn 0 -1 0\nvt 1 1\nvn 0 -1 0\nvt 0 1\n"
                                "g TwigSG\nusemtl Leaf\ns 1\n\nf 5/5/5 6/6/6 7/7/7 \nf 5/5/5 7/7/7 8/8/8 \n\n\n\n";
    EXPECT_EQ(strObj,
              "# Wavefront Object File\n# Generated using Verdelune tools\n\nmtllib tree.mtl\n\n" + strTrunk + strTwig);

    const std::string strMtl = ReadTextFile(m_cFolder.Path("tree.mtl"));
    EXPECT_EQ(strMtl,
              "# Wavefront Object Material File\n# Generated using Verdelune tools\n\n"
              "newmtl Bark\nmap_Kd bark.png\nmap_bump bark_n.png\nbump bark_n.png -bm 1\nNs 60.1111\nillum 2\n\n\n"
              "newmtl Leaf\nmap_Kd leaf.png\nmap_d leaf_a.png\nNs 128\nillum 2\n\n\n"
              "newmtl Plain\nNs 1\nillum 2\n\n\n");
    EXPECT_TRUE(FileExists(m_cFolder.Path("tree.vqmat")));
}

TEST(ObjSpecularExponent, FollowsTheGlossTable)
{
    const struct
    {
        float m_fGloss;
        float m_fExponent;
    } aCases[] = {{1.0f, 128.0f},   {0.9995f, 128.0f}, {0.0f, 1.0f},     {-1.0f, 1.0f},
                  {0.1f, 60.1111f}, {0.5f, 128.0f},    {0.05f, 28.2244f}};
    for (const auto& c : aCases)
        EXPECT_NEAR(ObjSpecularExponent(c.m_fGloss), c.m_fExponent, 1e-3f) << c.m_fGloss;
}

TEST_F(ObjExport, CompanionFilesOfAPathWithoutExtension)
{
    const std::string strPath = m_cFolder.Path("tree");
    CTreeGeometryExporter* pExporter = CTreeGeometryExporter::GetExporterForFilename("x.obj");
    ASSERT_TRUE(pExporter->Export(&m_cTest.m_cGeometry, strPath));
    EXPECT_TRUE(FileExists(strPath + ".mtl"));
    EXPECT_TRUE(FileExists(strPath + ".vqmat"));
    EXPECT_NE(ReadTextFile(strPath).find("mtllib tree.mtl\n"), std::string::npos);
}

TEST_F(ObjExport, AnUnwritableFolderFailsWithoutFiles)
{
    const std::string strPath = m_cFolder.Path("missing/tree.obj");
    EXPECT_FALSE(Export(strPath));
    EXPECT_FALSE(FileExists(m_cFolder.Path("missing/tree.mtl")));
}

// Whenever the cancel comes, every line written is whole, and the export fails exactly when
// the geometry file was not begun.
TEST_F(ObjExport, ACancelLeavesWholeLines)
{
    TestSysApp& cHost = TestSysApp::Get();
    for (int nQuestions = 0; nQuestions < 16; ++nQuestions)
    {
        SCOPED_TRACE(nQuestions);
        const std::string strPath = m_cFolder.Path("cancel" + std::to_string(nQuestions) + ".obj");
        cHost.m_nExportCancelQuestions = 0;
        cHost.m_nExportQuestionsBeforeCancel = nQuestions;
        const bool bResult = Export(strPath);
        cHost.m_nExportQuestionsBeforeCancel = -1;
        EXPECT_EQ(bResult, FileExists(strPath));
        const std::string strObj = bResult ? ReadTextFile(strPath) : std::string();
        EXPECT_TRUE(strObj.empty() || strObj.back() == '\n');
        for (size_t nFace = strObj.find("\nf "); nFace != std::string::npos; nFace = strObj.find("\nf ", nFace + 1))
            EXPECT_EQ(strObj.substr(strObj.find('\n', nFace + 1) - 1, 2), " \n");
    }
}
