#include "export/obj/CTreeGeometryOBJGameExporter.h"
#include "tests/export/exporters/ExporterTestGeometry.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <QDir>

namespace
{

// Three levels of detail, each one square of Bark, under the root "Tree".
class CObjGameCase
{
public:
    CObjGameCase()
    {
        for (const char* szLevel : {"Tree_LOD0", "Tree_LOD1", "Tree_LOD2"})
            m_cTest.AddSquare(&m_cTest.m_cGeometry.m_sRootBatch, szLevel, ZizVec3(0, 0, 0), 1, true);
        m_cTest.AddMaterial(1, "Bark").m_aMaps[MAP_LAYER_COLOR].m_strFilename = "/source/bark.png";
        m_cTest.Finish();
    }

    bool Export(const std::string& strName, int nGroupingLod)
    {
        m_cTest.m_cGeometry.m_sOptions.m_nGroupingLod = nGroupingLod;
        const std::string strPath = m_cFolder.Path(strName);
        return CTreeGeometryExporter::GetGameExporterForFilename(strPath)->Export(&m_cTest.m_cGeometry, strPath);
    }

    std::vector<std::string> ObjFiles() const
    {
        std::vector<std::string> v;
        for (const QString& s : QDir(m_cFolder.m_cDir.path()).entryList({"*.obj", "*.OBJ"}, QDir::Files, QDir::Name))
            v.push_back(s.toStdString());
        return v;
    }

    CExporterTestGeometry m_cTest;
    CExportFolder m_cFolder;
};

class ObjGameExport : public ::testing::Test, public CObjGameCase
{
};

using Names = std::vector<std::string>;

} // namespace

TEST(ObjGameExportLevels, LevelFilesFollowTheLodChoice)
{
    const struct
    {
        int m_nLod;
        Names m_vFiles;
        Names m_vGroups; // the group of each file, in file order
        bool m_bBark;
        bool m_bBillboard;
    } aCases[] = {
        {SExportOptions::LOD_HIGHEST_ONLY, {"tree.obj"}, {"Tree_LOD0"}, true, false},
        {SExportOptions::LOD_ALL,
         {"tree.obj", "tree_LOD1.obj", "tree_LOD2.obj"},
         {"Tree_LOD0", "Tree_LOD1", "Tree_LOD2"},
         true,
         false},
        {SExportOptions::LOD_ALL_AND_BILLBOARD,
         {"tree.obj", "tree_LOD1.obj", "tree_LOD2.obj", "tree_LOD3.obj"},
         {"Tree_LOD0", "Tree_LOD1", "Tree_LOD2", "Tree_Billboard_LOD3"},
         true,
         true},
        {SExportOptions::LOD_BILLBOARD_ONLY, {"tree.obj"}, {"Tree_Billboard_LOD3"}, false, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.m_nLod);
        CObjGameCase cCase;
        const CExportFolder& m_cFolder = cCase.m_cFolder;
        ASSERT_TRUE(cCase.Export("tree.obj", c.m_nLod));
        ASSERT_EQ(cCase.ObjFiles(), c.m_vFiles);
        for (size_t i = 0; i < c.m_vFiles.size(); ++i)
        {
            const std::string strPath = m_cFolder.Path(c.m_vFiles[i]);
            const std::string strText = ReadTextFile(strPath);
            EXPECT_NE(strText.find("mtllib tree.mtl\n"), std::string::npos);
            EXPECT_NE(strText.find("g " + c.m_vGroups[i] + "SG\n"), std::string::npos) << c.m_vFiles[i];
            // Levels hold the fixture's quads, the billboard level the outline triangles of its views.
            const bool bBillboard = c.m_vGroups[i].find("Billboard") != std::string::npos;
            EXPECT_NE(strText.find(bBillboard ? "f 1/1/1 4/4/4 2/2/2 \n" : "f 1/1/1 2/2/2 3/3/3 4/4/4 \n"),
                      std::string::npos)
                << "indices restart per file";
            Assimp::Importer cImporter;
            const aiScene* pScene = cImporter.ReadFile(strPath, 0);
            ASSERT_NE(pScene, nullptr) << cImporter.GetErrorString();
            EXPECT_EQ(pScene->mNumMeshes, 1u);
        }
        const std::string strMtl = ReadTextFile(m_cFolder.Path("tree.mtl"));
        // No texture packer is installed here: materials are listed without packed maps.
        EXPECT_EQ(strMtl.find("newmtl Bark\n\n\n") != std::string::npos, c.m_bBark) << strMtl;
        EXPECT_EQ(strMtl.find("newmtl tree_Billboard_Mat\n") != std::string::npos, c.m_bBillboard) << strMtl;
        EXPECT_EQ(strMtl.find("Ns "), std::string::npos) << "game blocks have no exponent";
        EXPECT_EQ(ReadTextFile(m_cFolder.Path("tree.vqgmat")).find("<Material "), std::string::npos);
    }
}

TEST_F(ObjGameExport, LevelNamesEndInLowerCaseObj)
{
    ASSERT_TRUE(Export("TREE.OBJ", SExportOptions::LOD_ALL));
    EXPECT_EQ(ObjFiles(), (Names{"TREE.OBJ", "TREE_LOD1.obj", "TREE_LOD2.obj"}));
    EXPECT_NE(ReadTextFile(m_cFolder.Path("TREE_LOD2.obj")).find("mtllib TREE.mtl\n"), std::string::npos);
}

// A material whose maps could not be packed has no map statements, not empty ones.
TEST_F(ObjGameExport, UnpackedMaterialsWriteNoEmptyMapLines)
{
    m_cTest.AddMaterial(2, "Plain");
    ASSERT_TRUE(Export("tree.obj", SExportOptions::LOD_HIGHEST_ONLY));
    const std::string strMtl = ReadTextFile(m_cFolder.Path("tree.mtl"));
    EXPECT_NE(strMtl.find("newmtl Plain\n\n\n"), std::string::npos) << strMtl;
    EXPECT_EQ(strMtl.find("map_Kd \n"), std::string::npos);
    EXPECT_EQ(strMtl.find("map_bump \n"), std::string::npos);
}

TEST_F(ObjGameExport, NoLevelsWritesMaterialsOnly)
{
    m_cTest.m_cGeometry.m_sRootBatch.Clear();
    m_cTest.Finish();
    ASSERT_TRUE(Export("tree.obj", SExportOptions::LOD_ALL));
    EXPECT_TRUE(ObjFiles().empty());
    EXPECT_TRUE(FileExists(m_cFolder.Path("tree.mtl")));
    EXPECT_TRUE(FileExists(m_cFolder.Path("tree.vqgmat")));
}

TEST_F(ObjGameExport, AnUnwritableLibraryFails)
{
    m_cTest.m_cGeometry.m_sOptions.m_nGroupingLod = SExportOptions::LOD_ALL;
    const std::string strPath = m_cFolder.Path("missing/tree.obj");
    EXPECT_FALSE(CTreeGeometryExporter::GetGameExporterForFilename(strPath)->Export(&m_cTest.m_cGeometry, strPath));
}
