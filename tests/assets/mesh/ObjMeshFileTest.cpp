#include "tests/assets/mesh/MeshTestFiles.h"

#include "assets/mesh/CObjMeshFile.h"
#include "assets/mesh/MeshVertexWeldOrder.h"
#include "assets/mesh/ZizAtof.h"

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace
{

using Indices = std::vector<uint32_t>;

TEST(ZizAtofTest, ReadsTheTextMeshNumberForms)
{
    const struct
    {
        const char* m_pText;
        float m_fExpected;
    } aCases[] = {{"", 0.0f},      {"  -12.5e1", -125.0f}, {"+.25", 0.25f},   {"3.", 3.0f},  {"e5", 0.0f},
                  {"1e", 1.0f},    {"1.5abc", 1.5f},       {"7/8/9", 7.0f},   {"inf", 0.0f}, {"0x10", 0.0f},
                  {"2E2", 200.0f}, {"1e+07", 1e7f},        {"1e39", INFINITY}};
    for (const auto& c : aCases)
        EXPECT_EQ(ZizAtof<float>(c.m_pText), c.m_fExpected) << c.m_pText;
    EXPECT_TRUE(std::signbit(ZizAtof<float>("-")));
    EXPECT_TRUE(std::signbit(ZizAtof<float>("-0")));
}

TEST(MeshVertexWeldOrderTest, ComparesOnlyTheWeldedValues)
{
    SMeshAssetVertex a, b;
    b.m_vecBinormal = ZizVec3(1, 2, 3);
    b.m_vecTangent = ZizVec3(4, 5, 6);
    b.m_afExtra[3] = 9.0f;
    a.m_vecPosition.x = 0.0f;
    b.m_vecPosition.x = -0.0f;
    const SMeshVertexWeldLess less;
    EXPECT_FALSE(less(a, b));
    EXPECT_FALSE(less(b, a));
    b.m_vecColor.z = 0.5f;
    EXPECT_TRUE(less(b, a));
    EXPECT_FALSE(less(a, b));
    SMeshAssetVertex c = a;
    c.m_vecNormal.y = std::nanf("");
    CleanMeshVertex(c);
    EXPECT_FALSE(less(a, c) || less(c, a)) << "a cleaned NaN welds like 0";
}

TEST(ObjMeshFileTest, FacesBecomeQuadsFansOrNothing)
{
    CMeshTestFolder cFolder;
    const SMeshInfo::SLod cLod = ReadMeshFile(cFolder.Write("f.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv -1 1 0\n"
                                                                     "f 1 2 3 4\nf 1 2 3 4 5\nf 1 2\n"));
    EXPECT_EQ(cLod.m_vQuadIndices, (Indices{0, 1, 2, 3}));
    EXPECT_EQ(cLod.m_vIndices, (Indices{0, 1, 2, 0, 2, 3, 0, 3, 4}));
    ASSERT_EQ(cLod.m_vVertices.size(), 5u);
    for (const SMeshAssetVertex& v : cLod.m_vVertices)
    {
        EXPECT_NEAR(v.m_vecNormal.z, 1.0f, 1e-6f) << "smooth normals from the faces";
        EXPECT_EQ(v.m_vecTexCoords, ZizVec2(0, 0));
    }
    EXPECT_EQ(cLod.m_boxOrigExtents.m_vecMin, ZizVec3(-1, 0, 0));
}

TEST(ObjMeshFileTest, CornersWeldByPositionAndTextureCoordinate)
{
    CMeshTestFolder cFolder;
    const SMeshInfo::SLod cLod =
        ReadMeshFile(cFolder.Write("w.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0 0\nvt 1 1\nvt 0.5 0.5\n"
                                            "vn 0 0 2\n"
                                            "f 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/4/1\nf -4/4 -3/2 -2/3\n"));
    // The third face uses position 1 with another coordinate, and no normal reference: its other
    // corners get the default normal, which equals the file's, so they weld with the first faces'.
    ASSERT_EQ(cLod.m_vIndices.size(), 9u);
    EXPECT_EQ(cLod.m_vIndices[3], 0u);
    EXPECT_EQ(cLod.m_vIndices[4], 2u);
    EXPECT_EQ(cLod.m_vVertices.size(), 5u);
    EXPECT_EQ(cLod.m_vIndices[6], 4u);
    EXPECT_EQ(cLod.m_vIndices[7], 1u);
    EXPECT_EQ(cLod.m_vVertices[0].m_vecNormal, ZizVec3(0, 0, 1));
    EXPECT_EQ(cLod.m_vVertices[1].m_vecTexCoords, ZizVec2(1, 0));
    EXPECT_EQ(cLod.m_vVertices[4].m_vecTexCoords, ZizVec2(0.5f, 0.5f));
    EXPECT_EQ(cLod.m_vVertices[4].m_vecPosition, ZizVec3(0, 0, 0));
}

TEST(ObjMeshFileTest, NonFiniteCornersStillWeld)
{
    CMeshTestFolder cFolder;
    // An overflowing coordinate gives infinite positions and NaN face normals; cleaned to 0 they
    // weld into one shared corner instead of one vertex per use.
    const SMeshInfo::SLod cLod =
        ReadMeshFile(cFolder.Write("n.obj", "v 1e39 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3\nf 1 3 4\n"));
    ASSERT_EQ(cLod.m_vIndices.size(), 6u);
    EXPECT_EQ(cLod.m_vIndices[0], cLod.m_vIndices[3]);
    for (const SMeshAssetVertex& v : cLod.m_vVertices)
        EXPECT_TRUE(std::isfinite(v.m_vecPosition.LengthSquared()) && std::isfinite(v.m_vecNormal.LengthSquared()));
}

TEST(ObjMeshFileTest, GroupSelectionAfterTheHash)
{
    CMeshTestFolder cFolder;
    const std::string strPath = cFolder.Write("g.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 2 3\ng Stem\nf 1 2 4\n"
                                                       "g leaves other\nf 1 3 4\n");
    const SMeshInfo::SLod cLod = ReadMeshFile(strPath + "#Leaves");
    ASSERT_EQ(cLod.m_vIndices.size(), 3u);
    EXPECT_EQ(cLod.m_vVertices[cLod.m_vIndices[2]].m_vecPosition, ZizVec3(0, 0, 1));
    EXPECT_EQ(ReadMeshFile(strPath).m_vIndices.size(), 9u);
}

// Damaged files: the reader keeps what it can use and never reads outside its lists.
TEST(ObjMeshFileTest, DamagedFilesLoadWhatTheyCan)
{
    const struct
    {
        const char* m_pText;
        size_t m_uiVertices;
        size_t m_uiIndices;
    } aCases[] = {
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n", 0, 0},             // position index beyond the file
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\nf 1 2 3\n", 3, 3},    // index 0 names nothing
        {"v 0 0 1\nv 1\nv\nf 1 2 3\n", 3, 3},                       // short lines read 0
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/7/9 2/-9 3//-1\n", 3, 3},  // bad texture and normal indices
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\n\xc3\xa9 x\nf 1 2 3\n", 0, 0}, // a non-text first word ends it
        {"f 1 2 3\n", 0, 0},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf -9 -8 -7\n", 1, 3}, // relative indices clamp to the first
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 1e30\n", 0, 0},      // an index past any integer names nothing
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3/7777777777777777777777777777777777777777/1\n", 3, 3},
        {"", 0, 0},
    };
    CMeshTestFolder cFolder;
    for (const auto& c : aCases)
    {
        const SMeshInfo::SLod cLod = ReadMeshFile(cFolder.Write("d.obj", c.m_pText));
        EXPECT_EQ(cLod.m_vVertices.size(), c.m_uiVertices) << c.m_pText;
        EXPECT_EQ(cLod.m_vIndices.size(), c.m_uiIndices) << c.m_pText;
        for (uint32_t i : cLod.m_vIndices)
            EXPECT_LT(i, cLod.m_vVertices.size());
    }
    const SMeshInfo::SLod cShort = ReadMeshFile(cFolder.Write("s.obj", "v 0 0 1\nv 1\nv\nf 1 2 3\n"));
    ASSERT_EQ(cShort.m_vVertices.size(), 3u);
    EXPECT_EQ(cShort.m_vVertices[1].m_vecPosition, ZizVec3(1, 0, 0));
}

SMeshInfo TwoQuadMesh()
{
    SMeshInfo cMesh;
    SMeshInfo::SLod& cLod = cMesh.m_vLods[0];
    const ZizVec3 aPositions[6] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
    for (int i = 0; i < 6; ++i)
    {
        SMeshAssetVertex v;
        v.m_vecPosition = aPositions[i] * 0.5f;
        v.m_vecNormal = ZizVec3(0, 0, 1);
        v.m_vecTexCoords = ZizVec2(aPositions[i].x / 2, aPositions[i].y);
        cLod.m_vVertices.push_back(v);
    }
    cLod.m_vIndices = {0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4};
    cLod.m_vQuadIndices = {0, 1, 4, 3, 1, 2, 5, 5};
    cLod.m_fOrigScale = 2.0f;
    return cMesh;
}

TEST(ObjMeshFileTest, AssimpReadsTheFilesWeWrite)
{
    CMeshTestFolder cFolder;
    const SMeshInfo cMesh = TwoQuadMesh();
    for (bool bQuads : {false, true})
    {
        const std::string strPath = cFolder.Path(bQuads ? "q.obj" : "t.obj");
        ASSERT_TRUE(CObjMeshFile::Save(cMesh, 0, strPath, bQuads));
        Assimp::Importer cImporter;
        const aiScene* pScene = cImporter.ReadFile(strPath, 0);
        ASSERT_NE(pScene, nullptr) << cImporter.GetErrorString();
        ASSERT_EQ(pScene->mNumMeshes, 1u);
        const aiMesh* pMesh = pScene->mMeshes[0];
        EXPECT_EQ(pMesh->mNumFaces, bQuads ? 2u : 4u);
        EXPECT_EQ(pMesh->mFaces[0].mNumIndices, bQuads ? 4u : 3u);
        EXPECT_EQ(pMesh->mFaces[1].mNumIndices, 3u) << "a degenerate quad is written as its triangle";
        ASSERT_TRUE(pMesh->HasNormals() && pMesh->HasTextureCoords(0));
        // Positions come back at their unscaled size (times the first level's radius).
        float fMaxX = 0.0f;
        for (unsigned i = 0; i < pMesh->mNumVertices; ++i)
        {
            fMaxX = std::max(fMaxX, pMesh->mVertices[i].x);
            EXPECT_EQ(pMesh->mNormals[i].z, 1.0f);
        }
        EXPECT_FLOAT_EQ(fMaxX, 2.0f);
    }
}

TEST(ObjMeshFileTest, AnObjFromAssimpsExporterLoads)
{
    aiScene cScene;
    cScene.mRootNode = new aiNode();
    cScene.mRootNode->mNumMeshes = 1;
    cScene.mRootNode->mMeshes = new unsigned[1]{0};
    cScene.mNumMaterials = 1;
    cScene.mMaterials = new aiMaterial* [1] { new aiMaterial() };
    cScene.mNumMeshes = 1;
    aiMesh* pMesh = new aiMesh();
    cScene.mMeshes = new aiMesh* [1] { pMesh };
    pMesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    pMesh->mNumVertices = 4;
    pMesh->mVertices = new aiVector3D[4]{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {0, 4, 0}};
    pMesh->mNormals = new aiVector3D[4]{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    pMesh->mTextureCoords[0] = new aiVector3D[4]{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    pMesh->mNumUVComponents[0] = 2;
    pMesh->mNumFaces = 2;
    pMesh->mFaces = new aiFace[2];
    for (unsigned f = 0; f < 2; ++f)
    {
        pMesh->mFaces[f].mNumIndices = 3;
        pMesh->mFaces[f].mIndices = f == 0 ? new unsigned[3]{0, 1, 2} : new unsigned[3]{0, 2, 3};
    }
    CMeshTestFolder cFolder;
    const std::string strPath = cFolder.Path("assimp.obj");
    Assimp::Exporter cExporter;
    ASSERT_EQ(cExporter.Export(&cScene, "obj", strPath), aiReturn_SUCCESS) << cExporter.GetErrorString();

    const SMeshInfo::SLod cLod = ReadMeshFile(strPath);
    EXPECT_EQ(cLod.m_vVertices.size(), 4u);
    ASSERT_EQ(cLod.m_vIndices.size(), 6u);
    for (const SMeshAssetVertex& v : cLod.m_vVertices)
    {
        EXPECT_EQ(v.m_vecNormal, ZizVec3(0, 0, 1));
        EXPECT_EQ(v.m_vecTexCoords, ZizVec2(v.m_vecPosition.x / 3, v.m_vecPosition.y / 4));
    }
}

std::string ReadText(const std::string& strPath)
{
    std::ifstream cFile(strPath);
    std::stringstream cText;
    cText << cFile.rdbuf();
    return cText.str();
}

TEST(ObjMeshFileTest, WritesEachLevelAtItsOwnSize)
{
    CMeshTestFolder cFolder;
    SMeshInfo cMesh = TwoQuadMesh();
    cMesh.m_vLods[1] = cMesh.m_vLods[0];
    cMesh.m_vLods[1].m_fOrigScale = 4.0f;
    cMesh.m_vLods[0].m_vQuadIndices = {3, 4, 5, 5};
    ASSERT_TRUE(CObjMeshFile::Save(cMesh, 0, cFolder.Path("a.obj"), true));
    EXPECT_NE(ReadText(cFolder.Path("a.obj")).find("\nf 4/4/4 5/5/5 6/6/6\n"), std::string::npos);
    CObjMeshFile::Save(cMesh, 1, cFolder.Path("b.obj"), false);
    EXPECT_NE(ReadText(cFolder.Path("b.obj")).find("v 2 1 0\n"), std::string::npos) << "like the first level";
    cMesh.m_bUnitized = true;
    CObjMeshFile::Save(cMesh, 1, cFolder.Path("c.obj"), false);
    EXPECT_NE(ReadText(cFolder.Path("c.obj")).find("v 4 2 0\n"), std::string::npos) << "by its own radius";
    EXPECT_FALSE(CObjMeshFile::Save(cMesh, 0, cFolder.Path("missing/x.obj"), false));
}

} // namespace
