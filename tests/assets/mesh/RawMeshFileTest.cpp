#include "tests/assets/mesh/MeshTestFiles.h"

#include "assets/mesh/RawMeshArrays.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using Indices = std::vector<uint32_t>;

// One object with a unit square of points, four vertices and the given faces and extras.
std::string Object(const char* pAttributes, const char* pChildren)
{
    return std::string("<Object ") + pAttributes +
           ">"
           "<Points Count=\"4\"><X>0 1 1 0 </X><Y>0 0 1 1 </Y><Z>0 0 0 0 </Z></Points>"
           "<Vertices Count=\"4\"><NormalZ>1 1 1 1 </NormalZ><TexcoordU>0 1 1 0 </TexcoordU></Vertices>" +
           pChildren + "</Object>";
}

std::string RawFile(const std::string& strObjects)
{
    return "<VerdeluneRaw VersionMajor=\"10\"><Objects>" + strObjects + "</Objects></VerdeluneRaw>";
}

const char* c_pTriangles = "<Triangles Count=\"1\"><PointIndices>0 1 2 </PointIndices>"
                           "<VertexIndices>0 1 2 </VertexIndices></Triangles>";

TEST(RawMeshFileTest, SelectsAnObjectWithItsDescendants)
{
    CMeshTestFolder cFolder;
    const std::string strPath = cFolder.Write(
        "tree.xml",
        RawFile(Object("ID=\"1\" Name=\"Trunk\"", c_pTriangles) +
                Object("ID=\"2\" ParentID=\"1\" Name=\"Branch\" AbsX=\"1\" AbsY=\"2\" AbsZ=\"3\"", c_pTriangles) +
                Object("ID=\"3\" ParentID=\"2\" Name=\"Leaf\"", c_pTriangles) +
                Object("ID=\"4\" Name=\"Other\"", c_pTriangles)));
    const SMeshInfo::SLod cTrunk = ReadMeshFile(strPath + "#trunk");
    EXPECT_EQ(cTrunk.m_vVertices.size(), 12u);
    EXPECT_EQ(cTrunk.m_vIndices, (Indices{0, 1, 2, 4, 5, 6, 8, 9, 10}));
    EXPECT_EQ(cTrunk.m_vVertices[6].m_vecPosition, ZizVec3(2, 3, 3)) << "point plus the object offset";
    EXPECT_EQ(cTrunk.m_vVertices[3].m_vecPosition, ZizVec3(0, 0, 0)) << "used by no face";
    EXPECT_EQ(cTrunk.m_vVertices[1].m_vecNormal, ZizVec3(0, 0, 1));
    EXPECT_EQ(cTrunk.m_vVertices[1].m_vecTexCoords, ZizVec2(1, 0));
    EXPECT_EQ(cTrunk.m_vVertices[1].m_vecColor, ZizVec3(1, 1, 1));
    EXPECT_EQ(ReadMeshFile(strPath).m_vVertices.size(), 16u);
}

TEST(RawMeshFileTest, QuadsAndLeafReferences)
{
    CMeshTestFolder cFolder;
    const char* pChildren =
        "<quads Count=\"1\"><PointIndices>0 1 2 3</PointIndices><VertexIndices>0 1 2 3</VertexIndices></quads>"
        "<Quads Count=\"1\"><PointIndices>3 2 1 0</PointIndices><VertexIndices>3,2,1,0</VertexIndices></Quads>"
        "<LeafReferences Count=\"2\" Material=\"7\"><X>1 2 </X><RotAxisZ>1 1 </RotAxisZ><RotAngle>0 90 "
        "</RotAngle></LeafReferences>"
        "<LeafReferences Count=\"1\" Material=\"3\"><X>5e+07 </X></LeafReferences>";
    const SMeshInfo::SLod cLod = ReadMeshFile(cFolder.Write("q.xml", RawFile(Object("ID=\"1\"", pChildren))));
    EXPECT_EQ(cLod.m_vQuadIndices, (Indices{0, 1, 2, 3, 3, 2, 1, 0}));
    ASSERT_EQ(cLod.m_v3dAnchors.size(), 3u);
    EXPECT_EQ(cLod.m_v3dAnchors[0].m_nGroup, 1);
    EXPECT_EQ(cLod.m_v3dAnchors[2].m_nGroup, 2);
    EXPECT_EQ(cLod.m_v3dAnchors[0].m_matOrientation, ZizMatrix3());
    EXPECT_NEAR((cLod.m_v3dAnchors[1].m_matOrientation * ZizVec3(1, 0, 0)).y, 1.0f, 1e-6f);
    EXPECT_EQ(cLod.m_v3dAnchors[2].m_vecPoint.x, 5e7f) << "the exponent's '+' belongs to the number";
}

// Damaged raw files: nothing is read outside the lists, and a huge count costs no memory.
TEST(RawMeshFileTest, DamagedFilesLeaveTheLevelUsableOrEmpty)
{
    const struct
    {
        std::string m_strText;
        size_t m_uiIndices;
    } aCases[] = {
        {"<verdeluneraw><Objects>" + Object("", c_pTriangles) + "</Objects></verdeluneraw>", 0},
        {RawFile(Object("", "<Triangles Count=\"1\"><PointIndices>0 1 9</PointIndices><VertexIndices>0 1 "
                            "2</VertexIndices></Triangles>")),
         0},
        {RawFile(Object("", "<Triangles Count=\"1\"><PointIndices>0 1 2</PointIndices><VertexIndices>0 1 "
                            "-2</VertexIndices></Triangles>")),
         0},
        {RawFile(Object("", "<Triangles Count=\"1\"><PointIndices>0 1 2</PointIndices><VertexIndices>0 1 "
                            "99999999999</VertexIndices></Triangles>")),
         0},
        {RawFile(Object("", "<Triangles Count=\"2000000000\"><PointIndices>0 1 2</PointIndices><VertexIndices>0 1 "
                            "2</VertexIndices></Triangles>")),
         3},
        {RawFile(Object("", "<Triangles Count=\"0\"><PointIndices>0 1 2</PointIndices></Triangles>")), 0},
        {RawFile("<Object><Points Count=\"2000000000\"><X>1</X></Points><Vertices Count=\"2000000000\"/>" +
                 std::string(c_pTriangles) + "</Object>"),
         0},
        {RawFile(Object("", c_pTriangles)), 3},
        {"<VerdeluneRaw><Objects>", 0},
    };
    CMeshTestFolder cFolder;
    for (const auto& c : aCases)
    {
        const SMeshInfo::SLod cLod = ReadMeshFile(cFolder.Write("d.xml", c.m_strText));
        EXPECT_EQ(cLod.m_vIndices.size(), c.m_uiIndices) << c.m_strText;
        EXPECT_LT(cLod.m_vVertices.size(), 100u) << c.m_strText;
        for (uint32_t i : cLod.m_vIndices)
            EXPECT_LT(i, cLod.m_vVertices.size());
    }
}

TEST(RawMeshArraysTest, FloatAndIndexTexts)
{
    const struct
    {
        const char* m_pText;
        std::vector<float> m_vExpected;
    } aFloats[] = {{"1.5e-3", {0.0015f}}, {"2E2", {200.0f}},           {"1e 2", {100.0f}},
                   {"-.5", {-0.5f}},      {"1e5", {100000.0f}},        {"1e+07 3", {1e7f, 3.0f}},
                   {"1,2,3", {1, 0, 0}},  {"1 2 3 ", {1, 2, 3, 0, 42}}};
    for (const auto& c : aFloats)
    {
        std::vector<float> vValues(c.m_vExpected.size(), 42.0f);
        RawMeshArrays::LoadFloats(c.m_pText, vValues.data(), unsigned(vValues.size()), sizeof(float));
        for (size_t i = 0; i < vValues.size(); ++i)
            EXPECT_NEAR(vValues[i], c.m_vExpected[i], 1e-6f * std::abs(c.m_vExpected[i])) << c.m_pText << " " << i;
    }
    float fZero = 1.0f;
    RawMeshArrays::LoadFloats("-0", &fZero, 1, sizeof(float));
    EXPECT_TRUE(std::signbit(fZero) && fZero == 0.0f);

    const struct
    {
        const char* m_pText;
        std::vector<int> m_vExpected;
    } aIndices[] = {{"0 1 12", {0, 1, 12}}, {"+5", {0, 5}}, {"0,1,2", {0, 1, 2}}, {"-3 4", {-3, 4}}};
    for (const auto& c : aIndices)
    {
        std::vector<int> vValues(c.m_vExpected.size(), 7);
        RawMeshArrays::LoadIndices(c.m_pText, vValues.data(), unsigned(vValues.size()));
        EXPECT_EQ(vValues, c.m_vExpected) << c.m_pText;
    }
}

} // namespace
