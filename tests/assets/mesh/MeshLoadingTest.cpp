#include "tests/assets/mesh/MeshTestFiles.h"

#include "assets/mesh/CVqmMeshFile.h"
#include "assets/mesh/MeshLoading.h"
#include "assets/mesh/MeshOrientation.h"
#include "assets/mesh/MeshTextFiles.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

namespace
{

const char* c_pTriangleObj = "v 5 0 0\nv 0 3 0\nv 0 0 1\nvt 0 0\nvt 1 0\nvt 0 1\nf 1/1 2/2 3/3\n";

TEST(MeshOrientationTest, OrientationThenFlip)
{
    const SMeshOrientation cYUp = SMeshOrientation::Make(7, 0);
    EXPECT_EQ(cYUp.m_matTransform * ZizVec3(1, 2, 3), ZizVec3(1, -3, 2));
    EXPECT_FALSE(cYUp.m_bMirrors);
    const SMeshOrientation cFlipped = SMeshOrientation::Make(7, 1);
    EXPECT_EQ(cFlipped.m_matTransform * ZizVec3(1, 2, 3), ZizVec3(-1, -3, 2));
    EXPECT_TRUE(cFlipped.m_bMirrors);
    const struct
    {
        int m_nOrient;
        ZizVec3 m_vecExpected;
        bool m_bMirrors;
    } aCases[] = {{0, {1, 2, 3}, false},   {1, {1, 3, 2}, true},  {2, {2, 1, 3}, true},  {3, {2, -3, -1}, false},
                  {4, {-3, 1, -2}, false}, {5, {3, 2, 1}, true},  {6, {1, 2, 3}, false}, {8, {1, 2, -3}, true},
                  {9, {1, 3, 2}, true},    {42, {1, 2, 3}, false}};
    for (const auto& c : aCases)
    {
        const SMeshOrientation cOrient = SMeshOrientation::Make(c.m_nOrient, 0);
        EXPECT_EQ(cOrient.m_matTransform * ZizVec3(1, 2, 3), c.m_vecExpected) << c.m_nOrient;
        EXPECT_EQ(cOrient.m_bMirrors, c.m_bMirrors) << c.m_nOrient;
    }
    // Two negations keep a mirroring orientation mirrored; three undo the mirror.
    EXPECT_TRUE(SMeshOrientation::Make(8, 4).m_bMirrors);
    EXPECT_FALSE(SMeshOrientation::Make(8, 7).m_bMirrors);
}

TEST(MeshLoadingTest, TheTriangleIsScaledToUnitSize)
{
    CMeshTestFolder cFolder;
    SMeshInfo cMesh;
    cMesh.m_vLods[0].m_strFilename = cFolder.Write("t.obj", c_pTriangleObj);
    ASSERT_TRUE(MeshLoading::LoadMesh(&cMesh, SMeshLoadSettings(), 0));
    const SMeshInfo::SLod& cLod = cMesh.m_vLods[0];
    EXPECT_EQ(cLod.m_fOrigScale, 5.0f);
    ASSERT_EQ(cLod.m_vVertices.size(), 3u);
    EXPECT_EQ(cLod.m_vVertices[0].m_vecPosition, ZizVec3(1, 0, 0));
    EXPECT_NEAR(cLod.m_vVertices[1].m_vecPosition.y, 0.6f, 1e-6f);
    EXPECT_NEAR(cLod.m_vVertices[2].m_vecPosition.z, 0.2f, 1e-6f);
    EXPECT_EQ(cLod.m_boxOrigExtents.m_vecMin, ZizVec3(0, 0, 0));
    EXPECT_EQ(cLod.m_boxOrigExtents.m_vecMax, ZizVec3(5, 3, 1));
    EXPECT_NEAR(cLod.m_boxExtents.m_vecMax.y, 0.6f, 1e-6f);
    EXPECT_EQ(cLod.m_vQuadIndices.size(), 4u) << "both face lists";
    EXPECT_EQ(cLod.m_vDistanceScales.size(), 3u) << "distance scales are ready after loading";
    EXPECT_EQ(cLod.m_vDistanceScales[0], 1.0f);
    for (const SMeshAssetVertex& v : cLod.m_vVertices)
    {
        EXPECT_NEAR(v.m_vecTangent.Length(), 1.0f, 1e-5f);
        EXPECT_NEAR(v.m_vecBinormal.Length(), 1.0f, 1e-5f);
    }
}

TEST(MeshLoadingTest, FlipReversesTheWindingUnlessNormalsAreFlippedToo)
{
    CMeshTestFolder cFolder;
    for (bool bFlipNormals : {false, true})
    {
        SMeshInfo cMesh;
        cMesh.m_nOrient = 7;
        cMesh.m_nFlip = 1;
        cMesh.m_vLods[0].m_strFilename = cFolder.Write("t.obj", c_pTriangleObj);
        SMeshLoadSettings cSettings;
        cSettings.m_bFlipNormals = bFlipNormals;
        ASSERT_TRUE(MeshLoading::LoadMesh(&cMesh, cSettings, 0));
        const SMeshInfo::SLod& cLod = cMesh.m_vLods[0];
        EXPECT_EQ(cLod.m_vVertices[0].m_vecPosition, ZizVec3(-1, 0, 0));
        const std::vector<uint32_t> vExpected =
            bFlipNormals ? std::vector<uint32_t>{0, 1, 2} : std::vector<uint32_t>{0, 2, 1};
        EXPECT_EQ(cLod.m_vIndices, vExpected) << bFlipNormals;
    }
}

TEST(MeshLoadingTest, DegenerateFacesAreRemoved)
{
    CMeshTestFolder cFolder;
    SMeshInfo cMesh;
    cMesh.m_vLods[0].m_strFilename =
        cFolder.Write("d.obj", "v 0 0 0\nv 1 0 0\nv 2 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 4\nf 1 1 4\n");
    ASSERT_TRUE(MeshLoading::LoadMesh(&cMesh, SMeshLoadSettings(), 0));
    EXPECT_EQ(cMesh.m_vLods[0].m_vIndices.size(), 3u);
}

TEST(MeshLoadingTest, AFailedLevelIsEmptiedAndNotLoaded)
{
    CMeshTestFolder cFolder;
    SMeshInfo cMesh;
    cMesh.m_vLods[0].m_strFilename = cFolder.Write("t.obj", c_pTriangleObj);
    ASSERT_TRUE(MeshLoading::LoadMesh(&cMesh, SMeshLoadSettings(), -1) == false) << "levels 1 and 2 have no file";
    EXPECT_TRUE(cMesh.m_vLods[0].m_bLoaded);
    EXPECT_EQ(cMesh.m_vLods[0].m_vVertices.size(), 3u);

    // A level that loaded once and then loses its file is no longer marked loaded.
    cMesh.m_vLods[0].m_strFilename = cFolder.Path("gone.obj");
    EXPECT_FALSE(MeshLoading::LoadMesh(&cMesh, SMeshLoadSettings(), 0));
    const SMeshInfo::SLod& cLod = cMesh.m_vLods[0];
    EXPECT_FALSE(cLod.m_bLoaded);
    EXPECT_TRUE(cLod.m_vVertices.empty() && cLod.m_vIndices.empty() && cLod.m_vQuadIndices.empty());
    EXPECT_EQ(cLod.m_boxExtents.m_vecMax, ZizVec3(0, 0, 0));
    EXPECT_EQ(cLod.m_fOrigScale, 5.0f);
}

TEST(MeshLoadingTest, SecondLevelFollowsTheFirstUnlessUnitized)
{
    CMeshTestFolder cFolder;
    for (bool bUnitized : {false, true})
    {
        SMeshInfo cMesh;
        cMesh.m_bUnitized = bUnitized;
        cMesh.m_vLods[0].m_strFilename = cFolder.Write("a.obj", "v 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 2 3\n");
        cMesh.m_vLods[1].m_strFilename = cFolder.Write("b.obj", "v 2 0 0\nv 0 2 0\nv 0 0 2\nf 1 2 3\n");
        MeshLoading::LoadMesh(&cMesh, SMeshLoadSettings(), -1);
        EXPECT_FLOAT_EQ(cMesh.m_vLods[1].m_vVertices[0].m_vecPosition.Length(), bUnitized ? 1.0f : 2.0f);
        // Reloading the first level keeps the second at its scale.
        MeshLoading::LoadMesh(&cMesh, SMeshLoadSettings(), 0);
        EXPECT_FLOAT_EQ(cMesh.m_vLods[1].m_vVertices[0].m_vecPosition.Length(), bUnitized ? 1.0f : 2.0f);
        MeshLoading::UnitizeLodMeshes(&cMesh, !bUnitized);
        EXPECT_FLOAT_EQ(cMesh.m_vLods[1].m_vVertices[0].m_vecPosition.Length(), bUnitized ? 2.0f : 1.0f);
    }
}

TEST(MeshLoadingTest, TangentRepairAndDistanceScales)
{
    const struct
    {
        ZizVec3 m_vecNormal;
        ZizVec3 m_vecBinormal;
        ZizVec3 m_vecTangent;
    } aCases[] = {{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}};
    for (const auto& c : aCases)
    {
        SMeshAssetVertex v;
        v.m_vecNormal = c.m_vecNormal;
        EXPECT_TRUE(MeshLoading::CorrectBinormalTangentProblems(&v));
        EXPECT_EQ(v.m_vecBinormal, c.m_vecBinormal);
        EXPECT_EQ(v.m_vecTangent, c.m_vecTangent);
        EXPECT_FALSE(MeshLoading::CorrectBinormalTangentProblems(&v));
    }
    SMeshInfo::SLod cLod;
    for (float f : {1.0f, 2.0f, 4.0f})
    {
        SMeshAssetVertex v;
        v.m_vecPosition = ZizVec3(0, f, 0);
        cLod.m_vVertices.push_back(v);
    }
    MeshLoading::ComputeMeshDistanceScales(&cLod);
    EXPECT_EQ(cLod.m_vDistanceScales, (std::vector<float>{0.25f, 0.5f, 1.0f}));
    EXPECT_EQ(cLod.m_nNearestVertex, 0);
}

TEST(MeshLoadingTest, ExtensionChoosesTheReader)
{
    CMeshTestFolder cFolder;
    const std::string strVqm = cFolder.Write("m.VQM", "1\n0 0 0 0 0 1 0 0\n1 0 0 0 0 1 1 0\n0 1 0 0 0 1 0 1\n");
    SMeshInfo::SLod cLod;
    cLod.m_strFilename = strVqm;
    EXPECT_TRUE(MeshLoading::LoadMeshSingle(&cLod));
    EXPECT_EQ(cLod.m_vIndices, (std::vector<uint32_t>{0, 1, 2}));
    // No FBX library in this build: other extensions give an empty level and a message.
    SMeshInfo cMesh;
    cMesh.m_vLods[0].m_strFilename = cFolder.Write("leaf.fbx", "anything");
    EXPECT_FALSE(MeshLoading::LoadMesh(&cMesh, SMeshLoadSettings(), 0));
    EXPECT_TRUE(cMesh.m_vLods[0].m_vVertices.empty());
}

TEST(VqmMeshFileTest, ReadsCornersAndWritesThemBack)
{
    CMeshTestFolder cFolder;
    SMeshInfo cInfo;
    ASSERT_TRUE(CVqmMeshFile::LoadForGenericUse(
        cFolder.Write("a.vqm", "2.9\n0 0 0 0 3 4 0 0 1 2 0.5 0.5 0.5\n1 0 0 0 0 1 1 0\n0 1 0 0 0 1 0\n"
                               "0 0 0 0 3 4 0 0 1 2 0.5 0.5 0.5\n1 0 0 0 0 1 1 0\n"),
        cInfo));
    const SMeshInfo::SLod& cLod = cInfo.m_vLods[0];
    ASSERT_EQ(cLod.m_vIndices, (std::vector<uint32_t>{0, 1, 2})) << "the incomplete second triangle is left out";
    EXPECT_EQ(cLod.m_vVertices[0].m_vecNormal, ZizVec3(0, 0.6f, 0.8f));
    EXPECT_EQ(cLod.m_vVertices[0].m_vecTexCoords2, ZizVec2(1, 2));
    EXPECT_EQ(cLod.m_vVertices[1].m_vecColor, ZizVec3(1, 1, 1));
    EXPECT_FALSE(CVqmMeshFile::LoadForGenericUse(cFolder.Path("none.vqm"), cInfo));

    SMeshInfo cWritten = cInfo;
    cWritten.m_vLods[0].m_fOrigScale = 2.0f;
    ASSERT_TRUE(CVqmMeshFile::Save(cWritten, 0, cFolder.Path("b.vqm")));
    SMeshInfo cBack;
    ASSERT_TRUE(CVqmMeshFile::LoadForGenericUse(cFolder.Path("b.vqm"), cBack));
    ASSERT_EQ(cBack.m_vLods[0].m_vVertices.size(), 3u);
    EXPECT_EQ(cBack.m_vLods[0].m_vVertices[1].m_vecPosition, ZizVec3(2, 0, 0));
    EXPECT_EQ(cBack.m_vLods[0].m_vVertices[0].m_vecColor, ZizVec3(0.5f, 0.5f, 0.5f));
}

} // namespace

namespace
{

SMeshInfo EmbeddedSquare(std::vector<uint32_t> vTriangles, std::vector<uint32_t> vQuads)
{
    SMeshInfo cMesh;
    for (SMeshInfo::SLod& cLod : cMesh.m_vLods)
    {
        for (const ZizVec3& p : {ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), ZizVec3(1, 1, 0), ZizVec3(0, 1, 0)})
        {
            SMeshAssetVertex v;
            v.m_vecPosition = p;
            v.m_vecTexCoords = ZizVec2(p.x, p.y);
            cLod.m_vVertices.push_back(v);
        }
        cLod.m_vIndices = vTriangles;
        cLod.m_vQuadIndices = vQuads;
    }
    return cMesh;
}

TEST(MeshLoadingTest, EmbeddedLevelsKeepTheirFacesInBothLists)
{
    SMeshLoadSettings cCutout;
    cCutout.m_bEmbedded = true;
    cCutout.m_nCutoutMaterialId = 3;

    // Quads that describe fewer triangles than the list are rebuilt from the triangles.
    SMeshInfo cShort = EmbeddedSquare({0, 1, 2, 0, 2, 3}, {0, 1, 2, 2});
    ASSERT_TRUE(MeshLoading::LoadMesh(&cShort, cCutout, 0));
    EXPECT_EQ(cShort.m_vLods[0].m_vQuadIndices, (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(cShort.m_vLods[0].m_vDistanceScales.size(), 4u);

    // A level saved with quads only keeps them and gains their triangles.
    SMeshInfo cQuadsOnly = EmbeddedSquare({}, {0, 1, 2, 3});
    ASSERT_TRUE(MeshLoading::LoadMesh(&cQuadsOnly, cCutout, -1));
    for (const SMeshInfo::SLod& cLod : cQuadsOnly.m_vLods)
    {
        EXPECT_EQ(cLod.m_vQuadIndices, (std::vector<uint32_t>{0, 1, 2, 3}));
        EXPECT_EQ(cLod.m_vIndices, (std::vector<uint32_t>{0, 1, 3, 1, 2, 3}));
    }
}

} // namespace

namespace
{

TEST(MeshLoadingTest, MessagesNameTheFileAndTheLine)
{
    CMeshTestFolder cFolder;
    TestSysApp::Get().TakeConsole();
    SMeshInfo cInfo;
    CVqmMeshFile::LoadForGenericUse(cFolder.Write("short.vqm", "1\n0 0 0 0 0 1 0 0\n1 0 0 0 0 1 1\n0 1 0 0 0 1 0 1\n"),
                                    cInfo);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<error> Invalid mesh vertex data on line 3\n");
    EXPECT_EQ(cInfo.m_vLods[0].m_vVertices[1].m_vecTexCoords, ZizVec2(1, 0)) << "the corner is still used";

    SMeshInfo cMesh;
    cMesh.m_vLods[0].m_strFilename = cFolder.Path("gone.obj") + "#Leaves";
    MeshLoading::LoadMesh(&cMesh, SMeshLoadSettings(), 0);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<warning>Mesh [" + cFolder.Path("gone.obj") + "] failed to load.\n");
    cMesh.m_vLods[0].m_strFilename = "";
    MeshLoading::LoadMesh(&cMesh, SMeshLoadSettings(), 0);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "") << "an empty name is no failure worth a message";
    cMesh.m_vLods[0].m_strFilename = cFolder.Write("tree.fbx", "x");
    MeshLoading::LoadMesh(&cMesh, SMeshLoadSettings(), 0);
    const std::string strConsole = TestSysApp::Get().TakeConsole();
    EXPECT_NE(strConsole.find("<warning>FBX file [" + cFolder.Path("tree.fbx") + "]: "), std::string::npos)
        << strConsole;
    EXPECT_NE(strConsole.find("failed to load"), std::string::npos) << strConsole;
}

TEST(MeshLoadingTest, SavingChoosesTheFormatByExtension)
{
    CMeshTestFolder cFolder;
    SMeshInfo cMesh;
    cMesh.m_vLods[0].m_strFilename = cFolder.Write("t.obj", c_pTriangleObj);
    ASSERT_TRUE(MeshLoading::LoadMesh(&cMesh, SMeshLoadSettings(), 0));
    ASSERT_TRUE(MeshTextFiles::SaveMesh(cMesh, 0, cFolder.Path("out.VqM"), false));
    ASSERT_TRUE(MeshTextFiles::SaveMesh(cMesh, 0, cFolder.Path("out.obj"), false));
    EXPECT_TRUE(MeshTextFiles::SaveMesh(cMesh, 0, "", false));
    for (const char* pName : {"out.VqM", "out.obj"})
    {
        SMeshInfo cBack;
        cBack.m_vLods[0].m_strFilename = cFolder.Path(pName);
        ASSERT_TRUE(MeshLoading::LoadMesh(&cBack, SMeshLoadSettings(), 0)) << pName;
        EXPECT_FLOAT_EQ(cBack.m_vLods[0].m_fOrigScale, 5.0f) << pName << ": written at file size";
        EXPECT_EQ(cBack.m_vLods[0].m_vVertices.size(), 3u) << pName;
    }
}

} // namespace

namespace
{

TEST(MeshLoadingTest, FixWindingTurnsFacesAgainstTheirNormals)
{
    const struct
    {
        const char* m_pNormal;
        std::vector<uint32_t> m_vExpected;
    } aCases[] = {{"vn 0 0 -1\n", {0, 2, 1}}, {"vn 1 0 0\n", {0, 1, 2}}, {"vn 0 0.1 1\n", {0, 1, 2}}};
    CMeshTestFolder cFolder;
    for (const auto& c : aCases)
    {
        SMeshInfo cMesh;
        cMesh.m_vLods[0].m_strFilename =
            cFolder.Write("w.obj", std::string("v 0 0 0\nv 1 0 0\nv 0 1 0\n") + c.m_pNormal + "f 1//1 2//1 3//1\n");
        SMeshLoadSettings cSettings;
        cSettings.m_bFixWinding = true;
        ASSERT_TRUE(MeshLoading::LoadMesh(&cMesh, cSettings, 0));
        EXPECT_EQ(cMesh.m_vLods[0].m_vIndices, c.m_vExpected) << c.m_pNormal;
    }
}

} // namespace
