#include "export/geometry/CTreeGeometryDataPacking.h"
#include "export/geometry/CTreeGeometry.h"
#include "tests/support/TestSysApp.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace
{

// Packers are written into a mesh_packing folder beside a pretend executable folder.
class MeshPacker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        ASSERT_TRUE(QDir(m_cDir.path()).mkpath("bin"));
        ASSERT_TRUE(QDir(m_cDir.path()).mkpath("mesh_packing"));
        TestSysApp::Get().m_strExePath = m_cDir.filePath("bin").toStdString();
    }
    void TearDown() override { TestSysApp::Get().Reset(); }

    void WritePacker(const std::string& strName, const std::string& strBody)
    {
        std::ofstream(m_cDir.filePath(QString::fromStdString("mesh_packing/" + strName + ".lua")).toStdString())
            << strBody;
    }

    // A geometry whose root batch holds nVertices vertices at (i, 0, 0) inside the box
    // (0, -1, -2) to (4, 1, 2), and no transform.
    static void Fill(CTreeGeometry& cGeometry, int nVertices)
    {
        STreeGeometryBatch& sRoot = cGeometry.m_sRootBatch;
        for (int i = 0; i < nVertices; ++i)
        {
            SExportVertex sVertex;
            sVertex.m_vecAnchor = ZizVec3(static_cast<float>(i), 0.0f, 0.0f);
            sRoot.m_vVertices.push_back(sVertex);
        }
        sRoot.m_cExtents = ZizBox3(ZizVec3(0.0f, -1.0f, -2.0f), ZizVec3(4.0f, 1.0f, 2.0f));
    }

    struct SRun
    {
        bool m_bLoaded = false;
        bool m_bPacked = false;
        SPackedData m_sData;
        std::string m_strConsole;
    };

    // Loads the body as packer "Test" and packs a root batch of nVertices vertices.
    SRun Pack(const std::string& strBody, int nVertices)
    {
        WritePacker("Test", strBody);
        SExportOptions sOptions;
        sOptions.m_strMeshPacking = "Test";
        CTreeGeometry cGeometry(nullptr, sOptions);
        Fill(cGeometry, nVertices);
        CTreeGeometryDataPacking cPacker;
        SRun sRun;
        sRun.m_bLoaded = cPacker.Load(&cGeometry);
        if (sRun.m_bLoaded)
            sRun.m_bPacked = cPacker.PackBatch(&cGeometry.m_sRootBatch, sRun.m_sData);
        sRun.m_strConsole = TestSysApp::Get().TakeConsole();
        return sRun;
    }

    QTemporaryDir m_cDir;
};

std::string LuaError(const std::string& strMessage)
{
    return "<error> Lua error: \"" + strMessage + "\"\n";
}

const ZizVec4 c_vecZero(0.0f, 0.0f, 0.0f, 0.0f);

} // namespace

TEST_F(MeshPacker, SetFunctionsFillThePackedData)
{
    // An empty body packs zero positions and nothing else.
    SRun sEmpty = Pack("", 3);
    ASSERT_TRUE(sEmpty.m_bPacked) << sEmpty.m_strConsole;
    EXPECT_EQ(sEmpty.m_sData.m_vPositions, std::vector<ZizVec4>(3, c_vecZero));
    EXPECT_TRUE(sEmpty.m_sData.m_vNormals.empty() && sEmpty.m_sData.m_vBinormals.empty() &&
                sEmpty.m_sData.m_vTangents.empty() && sEmpty.m_sData.m_mapColors.empty() &&
                sEmpty.m_sData.m_mapUVs.empty());

    // Missing components are 0; numeric strings count as numbers.
    SRun sVectors = Pack("set_position(1, 2)\nset_normal('0.5', 1)\nset_tangent(1, 2, 3, 4)\n", 2);
    ASSERT_TRUE(sVectors.m_bPacked) << sVectors.m_strConsole;
    EXPECT_EQ(sVectors.m_sData.m_vPositions, std::vector<ZizVec4>(2, ZizVec4(1.0f, 2.0f, 0.0f, 0.0f)));
    EXPECT_EQ(sVectors.m_sData.m_vNormals, std::vector<ZizVec4>(2, ZizVec4(0.5f, 1.0f, 0.0f, 0.0f)));
    EXPECT_EQ(sVectors.m_sData.m_vTangents, std::vector<ZizVec4>(2, ZizVec4(1.0f, 2.0f, 3.0f, 4.0f)));
    EXPECT_TRUE(sVectors.m_sData.m_vBinormals.empty());

    // Colour sets: flags per set, zeros before the first use, names in order of first use.
    SRun sColors =
        Pack("local i = in_anchor[1]\n"
             "set_color('c', 0.2, 0.4, 0.6)\n"
             "if i == 3 then set_color('wide', 1.5, 0, 0) elseif i == 11 then set_color('wide', 0, 0, 0) end\n"
             "if i == 5 then set_color('faded', 1, 1, 1, 0.5) end\n"
             "if i >= 10 then set_color('late', i, 0, 0, 1) end\n"
             "if i >= 1 then set_uv('uv', i, 2 * i) end\n"
             "set_uv(7, 0.25, 0.5)\n",
             12);
    ASSERT_TRUE(sColors.m_bPacked) << sColors.m_strConsole;
    const SPackedData& s = sColors.m_sData;
    EXPECT_EQ(s.m_vColorNames, (std::vector<std::string>{"c", "wide", "faded", "late"}));
    const SPackedData::SColor& sC = s.m_mapColors.at("c");
    EXPECT_EQ(sC.m_vValues, std::vector<ZizVec4>(12, ZizVec4(0.2f, 0.4f, 0.6f, 1.0f)));
    EXPECT_TRUE(sC.m_bNormalized);
    EXPECT_FALSE(sC.m_bHasAlpha);
    EXPECT_FALSE(s.m_mapColors.at("wide").m_bNormalized) << "one value above 1 marks the whole set";
    EXPECT_FALSE(s.m_mapColors.at("wide").m_bHasAlpha);
    EXPECT_TRUE(s.m_mapColors.at("faded").m_bHasAlpha);
    EXPECT_TRUE(s.m_mapColors.at("faded").m_bNormalized);
    const std::vector<ZizVec4>& vLate = s.m_mapColors.at("late").m_vValues;
    ASSERT_EQ(vLate.size(), 12u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(vLate[i], c_vecZero) << i;
    EXPECT_EQ(vLate[10], ZizVec4(10.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(s.m_vUVNames, (std::vector<std::string>{"7", "uv"}));
    EXPECT_EQ(s.m_mapUVs.at("uv")[0], ZizVec2(0.0f, 0.0f));
    EXPECT_EQ(s.m_mapUVs.at("uv")[4], ZizVec2(4.0f, 8.0f));
    EXPECT_EQ(s.m_mapUVs.at("7")[11], ZizVec2(0.25f, 0.5f));
}

TEST_F(MeshPacker, ScriptFailuresAreReportedWithTheLineOfTheFile)
{
    const struct
    {
        const char* pszBody;
        bool bLoads;
        std::string strConsole;
    } aCases[] = {
        {"local a = 1\nlocal b = 2\nset_uv('u', 1)\n", true,
         LuaError("[]:3: set_uv usage: set_uv(name<string>, u<value>, v<value>)")},
        {"set_color('c', 1, 2, 3, 4, 5)", true,
         LuaError("[]:1: set_color usage: set_color(name<string>, r<value>, g<value>, b<value>[, a<value>])")},
        {"\nset_position(1)", true,
         LuaError("[]:2: set_position usage: set_position(x<value>, y<value>[, z<value>][, w<value>])")},
        {"\n\nset_binormal(1, 2, 3, 4, 5)", true,
         LuaError("[]:3: set_binormal usage: set_binormal(x<value>, y<value>[, z<value>][, w<value>])")},
        {"set_normal('x', 1)", true,
         LuaError("[]:1: set_normal usage: set_normal(x<value>, y<value>[, z<value>][, w<value>])")},
        {"error('stop')", true, LuaError("[]:1: stop")},
        {"\nlocal x = = 1", false, LuaError("[]:2: unexpected symbol near '='")},
        {"end\nfunction process_vertex() error('replaced') end\nif true then", true, LuaError("[]:2: replaced")},
        {"end\nprocess_vertex = nil\nif true then", true, LuaError("attempt to call a nil value")},
    };
    for (const auto& c : aCases)
    {
        const SRun sRun = Pack(c.pszBody, 2);
        EXPECT_EQ(sRun.m_bLoaded, c.bLoads) << c.pszBody;
        EXPECT_FALSE(sRun.m_bPacked) << c.pszBody;
        if (c.strConsole.rfind("<error>", 0) == 0)
            EXPECT_EQ(sRun.m_strConsole, c.strConsole) << c.pszBody;
        else
            EXPECT_NE(sRun.m_strConsole.find(c.strConsole), std::string::npos) << sRun.m_strConsole;
    }
}

TEST_F(MeshPacker, PrintWritesOneConsoleLineByArgumentType)
{
    const SRun sRun = Pack("if in_anchor[1] == 0 then print('a', 1, 2.5, true, {}) end", 2);
    ASSERT_TRUE(sRun.m_bPacked);
    EXPECT_EQ(sRun.m_strConsole, "[lua] a 1 2.5 true <unknown> \n");
}

TEST_F(MeshPacker, ABatchWithoutVerticesRunsNoScript)
{
    const SRun sRun = Pack("print('ran')", 0);
    EXPECT_TRUE(sRun.m_bPacked);
    EXPECT_TRUE(sRun.m_sData.m_vPositions.empty());
    EXPECT_EQ(sRun.m_strConsole, "");
}

TEST_F(MeshPacker, PackerNamesMustNameAFileOfTheFolder)
{
    // A packer beside the folder, reachable only by climbing out of it.
    std::ofstream(m_cDir.filePath("x.lua").toStdString()) << "set_position(1, 1)";
    const struct
    {
        const char* pszName;
        const char* pszConsole;
    } aCases[] = {
        {"Missing", "<error> Could not open mesh packer \"Missing\"\n"},
        {"../x", "<error> Refused mesh packer \"../x\""},
        {"..\\x", "<error> Refused mesh packer \"..\\x\""},
        {"sub/x", "<error> Refused mesh packer \"sub/x\""},
        {"", "<error> Refused mesh packer \"\""},
    };
    for (const auto& c : aCases)
    {
        SExportOptions sOptions;
        sOptions.m_strMeshPacking = c.pszName;
        CTreeGeometry cGeometry(nullptr, sOptions);
        CTreeGeometryDataPacking cPacker;
        EXPECT_FALSE(cPacker.Load(&cGeometry)) << c.pszName;
        EXPECT_EQ(TestSysApp::Get().TakeConsole().rfind(c.pszConsole, 0), 0u) << c.pszName;
    }
    CTreeGeometryDataPacking cPacker;
    EXPECT_FALSE(cPacker.Load(nullptr));
}

TEST_F(MeshPacker, ScriptsCannotReachFilesOrRunForever)
{
    std::ofstream(m_cDir.filePath("secret.lua").toStdString()) << "set_position(9, 9)";
    const SRun sSandbox = Pack("if io or os or package or require or dofile or loadfile then set_position(1, 1) end\n"
                               "if load(string.dump(function() end)) then set_position(2, 2) end\n"
                               "if load('return 5')() == 5 then set_normal(1, 0) end\n",
                               1);
    ASSERT_TRUE(sSandbox.m_bPacked) << sSandbox.m_strConsole;
    EXPECT_EQ(sSandbox.m_sData.m_vPositions[0], c_vecZero) << "no file access, no binary chunks";
    EXPECT_EQ(sSandbox.m_sData.m_vNormals.at(0), ZizVec4(1.0f, 0.0f, 0.0f, 0.0f)) << "text chunks still load";

    const SRun sLoop = Pack("while true do end", 3);
    EXPECT_FALSE(sLoop.m_bPacked);
    EXPECT_NE(sLoop.m_strConsole.find("instruction budget"), std::string::npos) << sLoop.m_strConsole;
    const SRun sLoadLoop = Pack("end\nwhile true do end\nif true then", 1);
    EXPECT_FALSE(sLoadLoop.m_bLoaded);
}

TEST_F(MeshPacker, ArgumentsAreInExportCoordinates)
{
    WritePacker("Args", "set_position(in_anchor[1], in_anchor[2], in_anchor[3], in_bone_id)\n"
                        "set_normal(in_normal[1], in_normal[2], in_normal[3], in_vertex_alpha)\n"
                        "set_binormal(in_wind_branch1_direction[1], in_wind_branch1_direction[2], "
                        "in_wind_branch1_direction[3], in_wind_branch1_weight)\n"
                        "set_tangent(in_wind_branch2_origin[1], in_wind_branch2_origin[2], "
                        "in_wind_branch2_origin[3], in_wind_ripple)\n"
                        "set_color('lo', in_tree_extents[1], in_tree_extents[2], in_tree_extents[3])\n"
                        "set_color('hi', in_tree_extents[4], in_tree_extents[5], in_tree_extents[6])\n"
                        "set_color('kind', in_geometry_type, in_original_geometry_type, in_two_sided and 1 or 0)\n"
                        "set_uv('uv', in_texcoord[1], in_lightmap_texcoord[2])\n");
    SExportOptions sOptions;
    sOptions.m_strMeshPacking = "Args";
    sOptions.m_bTransformSwapYZ = true;
    sOptions.m_fTransformScale = 2.0f;
    CTreeGeometry cGeometry(nullptr, sOptions);
    // The scene's up axis (+Z) becomes +Y.
    SExportVertex sVertex;
    sVertex.m_vecAnchor = ZizVec3(1.0f, 2.0f, 3.0f);
    sVertex.m_vecNormal = ZizVec3(0.0f, 0.0f, 5.0f);
    sVertex.m_fBlend = 0.25f;
    sVertex.m_uiBoneId = 7;
    const float afWind[16] = {0, 0, 0, 0, 3, 4, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0.75f, 9};
    std::copy(afWind, afWind + 16, sVertex.m_afWindData);
    sVertex.m_aChunkData[3] = 1.0f;
    sVertex.m_aChunkData[5] = 1.0f;
    sVertex.m_nMaterialFlag = 0x100; // only the low byte marks two-sided
    sVertex.m_eGeometryType = 3;
    sVertex.m_vecTexCoords = ZizVec2(0.1f, 0.2f);
    sVertex.m_vecTexCoords2 = ZizVec2(0.3f, 0.4f);
    STreeGeometryBatch* pChild = new STreeGeometryBatch;
    pChild->m_vVertices.push_back(sVertex);
    pChild->m_cExtents = ZizBox3(ZizVec3(-1.0f, -2.0f, 0.0f), ZizVec3(1.0f, 2.0f, 10.0f));
    pChild->m_nWindGeometryType = 2;
    cGeometry.m_sRootBatch.m_vChildren.push_back(pChild);
    // The root batch has no vertices, so its box does not count.
    cGeometry.m_sRootBatch.m_cExtents = ZizBox3(ZizVec3(-50.0f, -50.0f, -50.0f), ZizVec3(50.0f, 50.0f, 50.0f));

    CTreeGeometryDataPacking cPacker;
    ASSERT_TRUE(cPacker.Load(&cGeometry)) << TestSysApp::Get().TakeConsole();
    SPackedData sData;
    ASSERT_TRUE(cPacker.PackBatch(pChild, sData)) << TestSysApp::Get().TakeConsole();

    const auto ExpectNear = [](const ZizVec4& a, const ZizVec4& b)
    {
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(a[i], b[i], 1e-5f) << i;
    };
    ExpectNear(sData.m_vPositions[0], ZizVec4(2.0f, 6.0f, -4.0f, 7.0f));
    ExpectNear(sData.m_vNormals[0], ZizVec4(0.0f, 1.0f, 0.0f, 0.25f));
    ExpectNear(sData.m_vBinormals[0], ZizVec4(0.0f, 0.8f, -0.6f, 0.5f));
    ExpectNear(sData.m_vTangents[0], ZizVec4(2.0f, 2.0f, 0.0f, 0.75f));
    // The child's box, turned and scaled: y from 2 * z, z from -2 * y.
    ExpectNear(sData.m_mapColors.at("lo").m_vValues[0], ZizVec4(-2.0f, 0.0f, -4.0f, 1.0f));
    ExpectNear(sData.m_mapColors.at("hi").m_vValues[0], ZizVec4(2.0f, 20.0f, 4.0f, 1.0f));
    ExpectNear(sData.m_mapColors.at("kind").m_vValues[0], ZizVec4(2.0f, 3.0f, 0.0f, 1.0f));
    EXPECT_EQ(sData.m_mapUVs.at("uv")[0], ZizVec2(0.1f, 0.4f));
}

TEST_F(MeshPacker, GlobalsLastForOneExport)
{
    WritePacker("Count", "n = (n or 0) + 1\nset_position(n, 0)");
    SExportOptions sOptions;
    sOptions.m_strMeshPacking = "Count";
    CTreeGeometry cGeometry(nullptr, sOptions);
    Fill(cGeometry, 2);
    CTreeGeometryDataPacking cPacker;
    SPackedData sData;
    for (int nExport = 0; nExport < 2; ++nExport)
    {
        ASSERT_TRUE(cPacker.Load(&cGeometry));
        ASSERT_TRUE(cPacker.PackBatch(&cGeometry.m_sRootBatch, sData));
        ASSERT_TRUE(cPacker.PackBatch(&cGeometry.m_sRootBatch, sData));
        EXPECT_EQ(sData.m_vPositions[1].x, 4.0f) << "the second batch of export " << nExport;
    }
}

TEST_F(MeshPacker, TheShippedDefaultPackerPacksPositionsAndFrames)
{
    TestSysApp::Get().m_strExePath = std::string(VERDELUNE_BUILD_DIR) + "/bin";
    SExportOptions sOptions;
    CTreeGeometry cGeometry(nullptr, sOptions);
    Fill(cGeometry, 3);
    CTreeGeometryDataPacking cPacker;
    ASSERT_TRUE(cPacker.Load(&cGeometry)) << TestSysApp::Get().TakeConsole();
    SPackedData sData;
    ASSERT_TRUE(cPacker.PackBatch(&cGeometry.m_sRootBatch, sData)) << TestSysApp::Get().TakeConsole();
    EXPECT_EQ(sData.m_vPositions[2], ZizVec4(2.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(sData.m_vNormals.size(), 3u);
    EXPECT_EQ(sData.m_vUVNames.size(), 1u);
    EXPECT_EQ(sData.m_vColorNames.size(), 1u);
}
