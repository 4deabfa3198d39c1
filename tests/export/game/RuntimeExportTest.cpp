#include "export/game/CTreeGeometryGameExporter.h"
#include "export/game/CTreeGeometryGameExporter9.h"
#include "export/sdk/CTreeGeometryCustomGameExporter.h"
#include "tests/export/exporters/ExporterTestGeometry.h"
#include "tests/support/TestSysApp.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

#include <omp.h>

#include <fstream>
#include <functional>
#include <set>

namespace
{

// The file as the independent Python reader sees it.
QJsonObject ReadRuntimeFile(const std::string& strPath)
{
    QProcess cProcess;
    cProcess.start("python3",
                   {QString(VERDELUNE_TEST_DATA_DIR) + "/export/runtime_reader.py", QString::fromStdString(strPath)});
    EXPECT_TRUE(cProcess.waitForFinished(120000));
    EXPECT_EQ(cProcess.exitCode(), 0) << cProcess.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(cProcess.readAllStandardOutput()).object();
}

const char* const c_pszPassThroughPacker =
    "<VerdeluneVertexPacker Program='pass.lua'>"
    "<Stream Name='Main'><Attribute Type='float' Count='3' Description='position'/>"
    "<Attribute Type='ubyte' Count='4'/></Stream>"
    "<Stream Name='Extra'><Attribute Type='half' Count='2'/></Stream></VerdeluneVertexPacker>";

// Positions, the blend as a ubyte and the texture coordinates as halves; batch type and
// priority from the vertex's ambient occlusion (type) and blend (priority); a vertex whose
// bone id is 99 is killed.
const char* const c_pszPassThroughProgram = "for i = 1, 3 do set_attribute(1, i, in_anchor[i] + in_offset[i]) end\n"
                                            "set_attribute(2, 1, in_vertex_alpha)\n"
                                            "set_attribute(3, 1, in_texcoord[1])\n"
                                            "set_attribute(3, 2, in_texcoord[2])\n"
                                            "set_batch_type(math.floor(in_ambient_occlusion))\n"
                                            "set_batch_priority(in_vertex_alpha)\n"
                                            "if in_bone_id == 99 then kill() end\n";

// A model of three LODs (LOD0 holds two batches of materials 1 and 2, the others one batch
// each), a leftover billboard material, a collision capsule and two bones; data folders with a
// texture packer and a vertex packer beside a pretend executable.
class RuntimeExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp& cApp = TestSysApp::Get();
        cApp.Reset();
        for (const char* pszFolder : {"bin", "vertex_packing", "texture_packing"})
            ASSERT_TRUE(QDir(m_cFolder.m_cDir.path()).mkpath(pszFolder));
        cApp.m_strExePath = m_cFolder.Path("bin");
        WriteData("texture_packing/_Packer.xml", "<VerdeluneTexturePacker Name='p'/>");
        WriteData("vertex_packing/Pass.xml", c_pszPassThroughPacker);
        WriteData("vertex_packing/pass.lua", c_pszPassThroughProgram);

        // SetUp also starts a case over inside a test: the model is built anew.
        CTreeGeometry& g = m_cTest.m_cGeometry;
        g.m_sRootBatch.Clear();
        g.m_mapMaterials.clear();
        g.m_mapMaterialsByName.clear();
        g.m_vCollisionObjects.clear();
        g.m_mapBones.clear();
        g.m_sOptions = SExportOptions();
        m_cTest.m_nNextId = 1;
        g.m_sOptions.m_strTexturePacking = "_Packer";
        g.m_sOptions.m_strSDKVertexPacking = "Pass";
        g.m_sOptions.m_strSDKBillboardVertexPacking = "Pass";
        m_cTest.AddMaterial(1, "Bark").m_bTwoSided = true;
        m_cTest.AddMaterial(2, "Leaf");
        m_cTest.AddMaterial(3, "Old_Billboard_Mat");
        STreeGeometryBatch* pLod0 = m_cTest.AddGroup(&g.m_sRootBatch, "LOD0");
        m_cTest.AddSquare(pLod0, "Leaves", ZizVec3(0, 0, 0), 2, false);
        m_cTest.AddSquare(pLod0, "Bark", ZizVec3(2, 0, 0), 1, true)->m_nWindGeometryType = 0;
        m_cTest.AddSquare(m_cTest.AddGroup(&g.m_sRootBatch, "LOD1"), "Both", ZizVec3(0, 0, 0), 1, false);
        m_cTest.AddSquare(m_cTest.AddGroup(&g.m_sRootBatch, "LOD2"), "Both", ZizVec3(0, 0, 0), 2, false);
        g.m_vCollisionObjects.push_back({ZizVec3(1, 2, 3), ZizVec3(1, 5, 3), 0.5f, "capsule"});
        g.m_mapBones[2] = {2, 1, nullptr, ZizVec3(0, 1, 0), ZizVec3(0, 2, 0), 0.25f, 3.0f, {}};
        g.m_mapBones[1] = {1, 0, nullptr, ZizVec3(0, 0, 0), ZizVec3(0, 1, 0), 0.5f, 6.0f, {}};
        m_cTest.Finish();
    }
    void TearDown() override { TestSysApp::Get().Reset(); }

    void WriteData(const std::string& strName, const std::string& strText)
    {
        std::ofstream(m_cFolder.Path(strName)) << strText;
    }

    QJsonObject ExportAndRead(CTreeGeometryExporter& cExporter, const std::string& strName)
    {
        const std::string strPath = m_cFolder.Path(strName);
        EXPECT_TRUE(cExporter.Export(&m_cTest.m_cGeometry, strPath)) << TestSysApp::Get().TakeConsole();
        return ReadRuntimeFile(strPath);
    }

    CExporterTestGeometry m_cTest;
    CExportFolder m_cFolder;
};

QStringList Strings(const QJsonArray& a, const char* pszKey)
{
    QStringList l;
    for (const QJsonValue& v : a)
        l << v.toObject()[pszKey].toString();
    return l;
}

// Every LOD's draw calls cover its index list from 0 without gaps.
void ExpectContiguousDrawCalls(const QJsonArray& aLods)
{
    for (const QJsonValue& vLod : aLods)
    {
        int nNext = 0;
        for (const QJsonValue& vCall : vLod.toObject()["draw_calls"].toArray())
        {
            EXPECT_EQ(vCall.toObject()["first"].toInt(), nNext);
            nNext += vCall.toObject()["count"].toInt();
            EXPECT_EQ(vCall.toObject()["count"].toInt() % 3, 0);
        }
        EXPECT_EQ(nNext, vLod.toObject()["indices"].toArray().size());
    }
}

} // namespace

TEST_F(RuntimeExport, TheOlderFileHoldsTheModelAsItsLayoutSays)
{
    m_cTest.m_cGeometry.m_sOptions.m_bTransformSwapYZ = true;
    m_cTest.m_cGeometry.m_matTransform = ZizMatrix3(1, 0, 0, 0, 0, 1, 0, 1, 0);
    const QJsonObject f = ExportAndRead(STATIC_CTreeGeometryGameExporter, "tree.vq");
    EXPECT_EQ(f["dialect"].toString(), "vq");
    EXPECT_EQ(f["version"].toArray(), QJsonArray({10, 1}));
    EXPECT_EQ(f["offsets"].toArray()[3].toInt(), 56);
    EXPECT_FALSE(f["has_billboard"].toBool());
    const QJsonArray aLods = f["lods"].toArray();
    ASSERT_EQ(aLods.size(), 3);
    ExpectContiguousDrawCalls(aLods);
    // LOD0: the two-triangle leaves batch (material 2, index 1), then the bark quad as two
    // triangles (material 1, index 0), in batch order.
    const QJsonArray aCalls = aLods[0].toObject()["draw_calls"].toArray();
    ASSERT_EQ(aCalls.size(), 2);
    EXPECT_EQ(aCalls[0].toObject()["material"].toInt(), 1);
    EXPECT_EQ(aCalls[0].toObject()["batch_type"].toInt(), 5);
    EXPECT_EQ(aCalls[1].toObject()["material"].toInt(), 0);
    EXPECT_EQ(aCalls[1].toObject()["batch_type"].toInt(), 0);
    EXPECT_EQ(aCalls[1].toObject()["count"].toInt(), 6);
    EXPECT_EQ(Strings(f["materials"].toArray(), "name"), QStringList({"Bark", "Leaf"}));
    EXPECT_TRUE(f["materials"].toArray()[0].toObject()["two_sided"].toBool());
    // Without a texture packer description no packed map is made.
    EXPECT_EQ(f["materials"].toArray()[0].toObject()["maps"].toArray().size(), 0);
    // Swapped axes: the corner (1, 0, 1) of the bark square is (1, 1, 0) in the file, its normal
    // (0, -2, 0) becomes (0, 0, -1).
    const QJsonObject v = aLods[0].toObject()["vertices"].toArray()[6].toObject();
    EXPECT_EQ(v["anchor"].toArray(), QJsonArray({2.0, 0.0, 0.0}));
    EXPECT_EQ(v["offset"].toArray(), QJsonArray({1.0, 1.0, 0.0}));
    EXPECT_EQ(v["normal"].toArray(), QJsonArray({0.0, 0.0, -1.0}));
    EXPECT_EQ(v["reserved"].toInt(), 0);
    // Collision objects and bones as the snapshot holds them, in id order.
    EXPECT_EQ(f["collision"].toArray()[0].toObject()["position2"].toArray(), QJsonArray({1.0, 5.0, 3.0}));
    EXPECT_EQ(f["bones"].toArray()[0].toArray()[0].toInt(), 1);
    EXPECT_EQ(f["bones"].toArray()[1].toArray(), QJsonArray({2, 1, 0.0, 1.0, 0.0, 0.0, 2.0, 0.0, 0.25}));
    const QJsonObject sInfo = f["tree_info"].toObject();
    EXPECT_EQ(sInfo["swap_yz"].toInt(), 1);
    EXPECT_FLOAT_EQ(sInfo["meters_per_unit"].toDouble(), 0.3048f);
}

TEST_F(RuntimeExport, GroupingLodChoosesLodsAndMaterialsInEveryDialect)
{
    struct SCase
    {
        int m_nGrouping;
        int m_nLods;
        QStringList m_lMaterials;
    };
    const SCase aCases[] = {{0, 1, {"Bark", "Leaf"}},
                            {1, 3, {"Bark", "Leaf"}},
                            {2, 4, {"Bark", "Leaf", "Old_Billboard_Mat", "tree_Billboard_Mat"}},
                            {3, 1, {"Old_Billboard_Mat", "tree_Billboard_Mat"}}};
    CTreeGeometryExporter* apExporters[] = {&STATIC_CTreeGeometryGameExporter, &STATIC_CTreeGeometryGameExporter9,
                                            &STATIC_CTreeGeometryCustomGameExporter};
    for (CTreeGeometryExporter* pExporter : apExporters)
        for (const SCase& s : aCases)
        {
            SCOPED_TRACE(pExporter->GetExtension() + " grouping " + std::to_string(s.m_nGrouping));
            SetUp();
            m_cTest.m_cGeometry.m_sOptions.m_nGroupingLod = s.m_nGrouping;
            const QJsonObject f = ExportAndRead(*pExporter, "tree." + pExporter->GetExtension());
            EXPECT_EQ(f["lods"].toArray().size(), s.m_nLods);
            EXPECT_EQ(Strings(f["materials"].toArray(), "name"), s.m_lMaterials);
            const bool bBillboard = s.m_nGrouping >= 2;
            if (f["dialect"] == "vq")
                EXPECT_EQ(f["has_billboard"].toBool(), bBillboard);
            else
                EXPECT_EQ(f["billboard"].toObject()["present"].toBool(), bBillboard);
            if (f["dialect"] != "vqsdk")
                ExpectContiguousDrawCalls(f["lods"].toArray());
            TearDown();
        }
}

TEST_F(RuntimeExport, TheNewerFileQuantisesBranchPositionsOverTheExtentsAndFlagsCameraFacingBatches)
{
    CTreeGeometry& g = m_cTest.m_cGeometry;
    STreeGeometryBatch* pLeaves = g.m_sRootBatch.m_vChildren[0]->m_vChildren[0];
    pLeaves->m_cExtents = ZizBox3(ZizVec3(0, 0, 0), ZizVec3(10, 10, 10));
    const ZizVec3 avecPositions[4] = {{10, 10, 10}, {5, 5, 5}, {0, 0, 0}, {10, 0, 0}};
    for (int k = 0; k < 4; ++k)
    {
        float* w = pLeaves->m_vVertices[k].m_afWindData;
        w[0] = avecPositions[k].x;
        w[1] = avecPositions[k].y;
        w[2] = avecPositions[k].z;
        w[3] = 1.0f;
    }
    pLeaves->m_vVertices[3].m_eGeometryType = EXPORT_GEOMETRY_CAMERA_FACING_LEAVES;
    g.m_sOptions.m_strTexturePacking = "__Two";
    const QJsonObject f = ExportAndRead(STATIC_CTreeGeometryGameExporter9, "tree.vq9");
    const QJsonArray aOffsets = f["offsets"].toArray();
    EXPECT_EQ(QJsonArray({aOffsets[0], aOffsets[1], aOffsets[2], aOffsets[3]}), QJsonArray({88, 92, 96, 120}));
    EXPECT_EQ(f["extents"].toArray(), QJsonArray({0.0, 0.0, 0.0, 10.0, 10.0, 10.0}));
    EXPECT_EQ(f["texture_packer"].toString(), "Two");
    EXPECT_EQ(f["billboard"].toObject(), QJsonObject({{"present", false}, {"top_down", false}, {"count", 0}}));
    const QJsonArray aVertices = f["lods"].toArray()[0].toObject()["vertices"].toArray();
    const double adCells[4] = {251.0 / 256.0, 129.0 / 256.0, 0.0, 5.0 / 256.0};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(aVertices[k].toObject()["branch1_position"].toDouble(), adCells[k]) << k;
        EXPECT_EQ(aVertices[k].toObject()["branch1_direction"].toDouble(), 16.46484375) << k;
        EXPECT_EQ(aVertices[k].toObject()["camera_facing"].toInt(), k == 3 ? 1 : 0);
    }
    const QJsonArray aCalls = f["lods"].toArray()[0].toObject()["draw_calls"].toArray();
    EXPECT_EQ(aCalls[0].toObject()["camera_facing"].toInt(), 1);
    EXPECT_EQ(aCalls[1].toObject()["camera_facing"].toInt(), 0);
    EXPECT_EQ(f["wind"].toObject()["groups"].toArray().size(), 4);
}

TEST_F(RuntimeExport, AFlatTreeGetsCellZeroAlongItsFlatAxis)
{
    // The unit squares lie in the XZ plane: the extents have no height.
    STreeGeometryBatch* pLeaves = m_cTest.m_cGeometry.m_sRootBatch.m_vChildren[0]->m_vChildren[0];
    pLeaves->m_vVertices[2].m_afWindData[0] = 3.0f;
    pLeaves->m_vVertices[2].m_afWindData[2] = 1.0f;
    const QJsonObject f = ExportAndRead(STATIC_CTreeGeometryGameExporter9, "flat.vq9");
    const QJsonArray aExtents = f["extents"].toArray();
    EXPECT_EQ(aExtents[1].toDouble(), aExtents[4].toDouble());
    // x 3 of 0..3 is cell 5, z 1 of 0..1 cell 6: 5 + 6 * 36.
    EXPECT_EQ(f["lods"].toArray()[0].toObject()["vertices"].toArray()[2].toObject()["branch1_position"].toDouble(),
              221.0 / 256.0);
}

TEST_F(RuntimeExport, TheSdkFileRegroupsByMaterialAndBatchTypeAndDropsKilledTriangles)
{
    CTreeGeometry& g = m_cTest.m_cGeometry;
    std::vector<STreeGeometryBatch*>& vLod0 = g.m_sRootBatch.m_vChildren[0]->m_vChildren;
    // Leaves (material 2): corner types 1, 0, 0 with priorities 0.5, 0, 0 -> the first triangle
    // (0, 1, 2) takes type 1, the second (0, 2, 3) too; bark (material 1) stays type 0.
    vLod0[0]->m_vVertices[0].m_fAmbientOcclusion = 1.0f;
    vLod0[0]->m_vVertices[0].m_fBlend = 0.5f;
    for (int k = 1; k < 4; ++k)
        vLod0[0]->m_vVertices[k].m_fAmbientOcclusion = 0.0f;
    for (SExportVertex& v : vLod0[1]->m_vVertices)
        v.m_fAmbientOcclusion = 0.0f;
    // LOD1's vertices are all killed.
    for (SExportVertex& v : g.m_sRootBatch.m_vChildren[1]->m_vChildren[0]->m_vVertices)
        v.m_uiBoneId = 99;
    g.m_pModel = nullptr;
    const QJsonObject f = ExportAndRead(STATIC_CTreeGeometryCustomGameExporter, "tree.vqsdk");
    EXPECT_EQ(f["vertex_packer"].toString(), "Pass");
    EXPECT_EQ(f["texture_packer"].toString(), "Packer");
    EXPECT_NE(f["texture_packer_xml"].toString().indexOf("VerdeluneTexturePacker"), -1);
    const QJsonArray aAttributes = f["attributes"].toArray();
    ASSERT_EQ(aAttributes.size(), 3);
    EXPECT_EQ(aAttributes[1].toObject()["type"].toInt(), 1);
    EXPECT_EQ(aAttributes[2].toObject()["stream"].toInt(), 1);
    EXPECT_EQ(aAttributes[2].toObject()["stream_name"].toString(), "Extra");

    const QJsonObject sLod0 = f["lods"].toArray()[0].toObject();
    const QJsonArray aCalls = sLod0["draw_calls"].toArray();
    ASSERT_EQ(aCalls.size(), 2);
    EXPECT_EQ(aCalls[0].toObject(), QJsonObject({{"material", 0}, {"batch_type", 0}, {"first", 0}, {"count", 6}}));
    EXPECT_EQ(aCalls[1].toObject(), QJsonObject({{"material", 1}, {"batch_type", 1}, {"first", 6}, {"count", 6}}));
    EXPECT_EQ(sLod0["index_size"].toInt(), 2);
    // Compacted in the order the regrouped indices first use them: the bark's four, then the leaves'.
    EXPECT_EQ(sLod0["indices"].toArray(), QJsonArray({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    const QJsonObject sMain = sLod0["streams"].toArray()[0].toObject();
    EXPECT_EQ(sMain["vertex_size"].toInt(), 16);
    EXPECT_EQ(sMain["vertices"].toInt(), 8);
    // The first vertex is the bark square's corner (2, 0, 0): three floats, then the blend ubyte.
    EXPECT_EQ(sMain["bytes"].toString().left(32), "00000040000000000000000000000000");

    const QJsonObject sLod1 = f["lods"].toArray()[1].toObject();
    EXPECT_TRUE(sLod1["draw_calls"].toArray().isEmpty());
    EXPECT_TRUE(sLod1["indices"].toArray().isEmpty());
    EXPECT_EQ(sLod1["streams"].toArray()[0].toObject()["vertices"].toInt(), 0);
}

TEST_F(RuntimeExport, SdkIndicesAre16BitUpTo65534Vertices)
{
    for (const int nVertices : {65534, 65535})
    {
        SetUp();
        CTreeGeometry& g = m_cTest.m_cGeometry;
        STreeGeometryBatch* pBatch = g.m_sRootBatch.m_vChildren[2]->m_vChildren[0];
        pBatch->m_vVertices.resize(static_cast<size_t>(nVertices), pBatch->m_vVertices[0]);
        std::vector<STreeGeometryBatch::SPolygon>& vPolygons = pBatch->m_mapPolygons.begin()->second;
        vPolygons.clear();
        for (unsigned k = 0; k + 2 < static_cast<unsigned>(nVertices); ++k)
        {
            STreeGeometryBatch::SPolygon s;
            for (unsigned c = 0; c < 3; ++c)
                s.m_auiPoints[c] = s.m_auiVertices[c] = k + c;
            vPolygons.push_back(s);
        }
        const QJsonObject f = ExportAndRead(STATIC_CTreeGeometryCustomGameExporter, "big.vqsdk");
        const QJsonObject sLod = f["lods"].toArray()[2].toObject();
        EXPECT_EQ(sLod["streams"].toArray()[0].toObject()["vertices"].toInt(), nVertices);
        EXPECT_EQ(sLod["index_size"].toInt(), nVertices == 65534 ? 2 : 4);
        EXPECT_EQ(sLod["indices"].toArray().last().toInt(), nVertices - 1);
        TearDown();
    }
}

TEST_F(RuntimeExport, SavingTheSameModelTwiceGivesTheSameBytes)
{
    CTreeGeometryExporter* apExporters[] = {&STATIC_CTreeGeometryGameExporter, &STATIC_CTreeGeometryGameExporter9,
                                            &STATIC_CTreeGeometryCustomGameExporter};
    for (CTreeGeometryExporter* pExporter : apExporters)
    {
        const std::string strA = m_cFolder.Path("a." + pExporter->GetExtension());
        const std::string strB = m_cFolder.Path("b." + pExporter->GetExtension());
        ASSERT_TRUE(pExporter->Export(&m_cTest.m_cGeometry, strA));
        ASSERT_TRUE(pExporter->Export(&m_cTest.m_cGeometry, strB));
        EXPECT_EQ(ReadTextFile(strA), ReadTextFile(strB)) << pExporter->GetExtension();
    }
}

TEST_F(RuntimeExport, AFailedExportKeepsThePreviousFile)
{
    TestSysApp& cApp = TestSysApp::Get();
    const std::string strOld = "previous contents";
    struct SCase
    {
        const char* m_pszName;
        CTreeGeometryExporter* m_pExporter;
        std::function<void()> m_fnBreak;
        const char* m_pszConsole;
    };
    const SCase aCases[] = {
        {"cancelled", &STATIC_CTreeGeometryGameExporter, [&] { cApp.m_nExportQuestionsBeforeCancel = 0; }, ""},
        {"cancelled", &STATIC_CTreeGeometryGameExporter9, [&] { cApp.m_nExportQuestionsBeforeCancel = 0; }, ""},
        {"script error", &STATIC_CTreeGeometryCustomGameExporter,
         [&] { WriteData("vertex_packing/pass.lua", "if in_bone_id == 0 then error('bad vertex') end"); },
         "<error> LUA: "},
        {"bad call on line 3 of the program", &STATIC_CTreeGeometryCustomGameExporter,
         [&] { WriteData("vertex_packing/pass.lua", "local a = 1\r\nlocal b = 2\r\nset_attribute(17, 1, 0)\r\n"); },
         "<error> LUA: line 3: Attribute index out of bounds\n"},
        {"packer outside its folder", &STATIC_CTreeGeometryCustomGameExporter,
         [&] { m_cTest.m_cGeometry.m_sOptions.m_strSDKVertexPacking = "../vertex_packing/Pass"; },
         "<error> Refused vertex packer \"../vertex_packing/Pass\""},
        {"texture packer outside its folder", &STATIC_CTreeGeometryCustomGameExporter,
         [&] { m_cTest.m_cGeometry.m_sOptions.m_strTexturePacking = "../x"; }, "<error> Refused texture packer"},
        {"texture packer of another kind", &STATIC_CTreeGeometryCustomGameExporter,
         [&] { WriteData("texture_packing/_Packer.xml", "<VerdeluneVertexPacker/>"); },
         "Could not load texture packer _Packer\n"},
    };
    for (const SCase& s : aCases)
    {
        SCOPED_TRACE(s.m_pszName);
        SetUp();
        const std::string strPath = m_cFolder.Path("tree." + s.m_pExporter->GetExtension());
        WriteData("tree." + s.m_pExporter->GetExtension(), strOld);
        s.m_fnBreak();
        EXPECT_FALSE(s.m_pExporter->Export(&m_cTest.m_cGeometry, strPath));
        EXPECT_EQ(ReadTextFile(strPath), strOld);
        EXPECT_NE(cApp.TakeConsole().find(s.m_pszConsole), std::string::npos);
        // No temporary file is left beside the target.
        EXPECT_TRUE(QDir(m_cFolder.m_cDir.path()).entryList({".*"}, QDir::Files | QDir::Hidden).isEmpty());
        TearDown();
    }
    // A folder that does not exist cannot be written to.
    EXPECT_FALSE(STATIC_CTreeGeometryGameExporter.Export(&m_cTest.m_cGeometry, m_cFolder.Path("none/tree.vq")));
}

TEST_F(RuntimeExport, PackingOnManyThreadsWritesTheBytesOfOne)
{
    STreeGeometryBatch* pLeaves = m_cTest.m_cGeometry.m_sRootBatch.m_vChildren[0]->m_vChildren[0];
    for (unsigned i = 0; i < 5000; ++i)
    {
        SExportVertex v = pLeaves->m_vVertices[i % 4];
        v.m_vecOffset = ZizVec3(0.001f * i, 0.5f, 0.25f);
        v.m_afWindData[0] = 0.002f * i;
        v.m_eGeometryType = i == 4321 ? EXPORT_GEOMETRY_CAMERA_FACING_LEAVES : EXPORT_GEOMETRY_LEAVES;
        pLeaves->m_vVertices.push_back(v);
    }
    for (CTreeGeometryExporter* pExporter : {static_cast<CTreeGeometryExporter*>(&STATIC_CTreeGeometryGameExporter),
                                             static_cast<CTreeGeometryExporter*>(&STATIC_CTreeGeometryGameExporter9)})
    {
        const int nThreads = omp_get_max_threads();
        omp_set_num_threads(1);
        const std::string strOne = m_cFolder.Path("one." + pExporter->GetExtension());
        ASSERT_TRUE(pExporter->Export(&m_cTest.m_cGeometry, strOne));
        omp_set_num_threads(4);
        const std::string strFour = m_cFolder.Path("four." + pExporter->GetExtension());
        ASSERT_TRUE(pExporter->Export(&m_cTest.m_cGeometry, strFour));
        omp_set_num_threads(nThreads);
        EXPECT_EQ(ReadTextFile(strOne), ReadTextFile(strFour)) << pExporter->GetExtension();
    }
}

TEST(RuntimeExporters, OfferTheRuntimeOptionsInTheExportDialog)
{
    std::set<SExportOptions::EExportProperties> setGame, setGame9, setSdk;
    STATIC_CTreeGeometryGameExporter.SetupCombinedDialog(setGame);
    STATIC_CTreeGeometryGameExporter9.SetupCombinedDialog(setGame9);
    STATIC_CTreeGeometryCustomGameExporter.SetupCombinedDialog(setSdk);
    std::set<SExportOptions::EExportProperties> setExpected;
    for (int i :
         {5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 31, 32, 33, 34, 35, 36, 37, 38})
        setExpected.insert(static_cast<SExportOptions::EExportProperties>(i));
    EXPECT_EQ(setGame, setExpected);
    EXPECT_EQ(setGame9, setExpected);
    setExpected.insert(SExportOptions::SDK_VERTEX_PACKING);
    setExpected.insert(SExportOptions::SDK_BILLBOARD_VERTEX_PACKING);
    EXPECT_EQ(setSdk, setExpected);
    EXPECT_EQ(SExportOptions::SDK_VERTEX_PACKING, 57);
}
