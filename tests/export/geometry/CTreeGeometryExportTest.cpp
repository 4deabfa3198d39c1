#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/CTreeGeometryExporter.h"
#include "tests/generators/branch/BranchTestPlant.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/ExternalTools.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{

// Records each call; writes nothing.
class CRecordingExporter : public CTreeGeometryExporter
{
public:
    CRecordingExporter(std::string strKey, bool bGame) : m_strKey(std::move(strKey)), m_bGame(bGame) {}
    bool IsGameExporter() override { return m_bGame; }
    std::string GetExtension() override { return m_strKey; }
    std::string GetName() override { return "Recording"; }
    bool Export(CTreeGeometry* pGeometry, const std::string& strFilename) override
    {
        m_pGeometry = pGeometry;
        m_vCalls.push_back(strFilename);
        m_strRootName = pGeometry->m_sRootBatch.m_strName;
        return m_bAnswer;
    }

    std::string m_strKey;
    bool m_bGame;
    bool m_bAnswer = true;
    CTreeGeometry* m_pGeometry = nullptr;
    std::vector<std::string> m_vCalls;
    std::string m_strRootName;
};

// Each test runs with registries of its own exporters.
class SnapshotExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        std::swap(m_mapMesh, CTreeGeometryExporter::GetRegistry(false));
        std::swap(m_mapGame, CTreeGeometryExporter::GetRegistry(true));
        for (CRecordingExporter* p : {&m_cMeshFbx, &m_cGameFbx, &m_cMeshVqe})
            CTreeGeometryExporter::Register(p->GetExtension(), p);
    }
    void TearDown() override
    {
        TestSysApp::Get().m_pActiveTreeDocument = nullptr;
        std::swap(m_mapMesh, CTreeGeometryExporter::GetRegistry(false));
        std::swap(m_mapGame, CTreeGeometryExporter::GetRegistry(true));
    }

    std::string Path(const char* pszName) const { return m_cDir.filePath(pszName).toStdString(); }
    QStringList Files() const { return QDir(m_cDir.path()).entryList(QDir::Files, QDir::Name); }

    CTreeGeometryExporter::ExporterMap m_mapMesh;
    CTreeGeometryExporter::ExporterMap m_mapGame;
    CRecordingExporter m_cMeshFbx{"fbx", false};
    CRecordingExporter m_cGameFbx{"fbx", true};
    CRecordingExporter m_cMeshVqe{"vqe", false};
    QTemporaryDir m_cDir;
};

// A computed plant of one straight trunk, ready to gather.
void ComputeTrunk(CBranchTestPlant& cPlant)
{
    cPlant.StraightTrunk(10.0f, 6);
    cPlant.Compute();
    cPlant.m_pRoot->m_uiFlags.m_bValidPosition = true;
}

} // namespace

TEST_F(SnapshotExport, TheExporterOfTheChosenRegistryGetsTheSnapshot)
{
    for (const bool bGame : {false, true})
    {
        SExportOptions sOptions;
        sOptions.m_bGameExport = bGame;
        CTreeGeometry cGeometry(nullptr, sOptions);
        CRecordingExporter& cChosen = bGame ? m_cGameFbx : m_cMeshFbx;
        cChosen.m_bAnswer = !bGame; // the exporter's answer is the export's
        const std::string strTarget = "/out/My Tree.old.FBX";
        EXPECT_EQ(cGeometry.Export(strTarget, false), !bGame);
        EXPECT_EQ(cChosen.m_vCalls, std::vector<std::string>{strTarget});
        EXPECT_EQ(cChosen.m_pGeometry, &cGeometry);
        EXPECT_EQ(cChosen.m_strRootName, "My_Tree.old");
    }
    EXPECT_EQ(m_cMeshFbx.m_vCalls.size(), 1u);
    EXPECT_EQ(m_cGameFbx.m_vCalls.size(), 1u);
}

TEST_F(SnapshotExport, AnExtensionNoExporterClaimsFailsAndWritesNothing)
{
    for (const char* pszName : {"tree.xyz", "tree", "my.dir/tree"})
    {
        CTreeGeometry cGeometry;
        EXPECT_FALSE(cGeometry.Export(Path(pszName), false)) << pszName;
    }
    EXPECT_TRUE(Files().isEmpty()) << Files().join(",").toStdString();
    EXPECT_TRUE(m_cMeshFbx.m_vCalls.empty());
}

TEST_F(SnapshotExport, FramesFollowGrowthThenWindThenOne)
{
    CBranchTestPlant cPlant(1);
    cPlant.m_cModel.m_sTimelineData.m_uiEndFrame = 300;
    const struct
    {
        bool bGrowth, bWind;
        float fLength, fFps;
        int nFrames;
    } aCases[] = {
        {true, true, 5.0f, 30.0f, 300}, {false, true, 5.0f, 30.0f, 150}, {false, true, 0.1f, 25.0f, 2},
        {false, false, 5.0f, 30.0f, 1}, {false, true, 0.0f, 30.0f, 0},
    };
    for (const auto& c : aCases)
    {
        SExportOptions sOptions;
        sOptions.m_bInclude3dGeometry = false;
        sOptions.m_bAnimationGrowth = c.bGrowth;
        sOptions.m_bAnimationWind = c.bWind;
        sOptions.m_fAnimationLength = c.fLength;
        sOptions.m_fAnimationFPS = c.fFps;
        CTreeGeometry cGeometry(&cPlant.m_cModel, sOptions);
        EXPECT_TRUE(cGeometry.Export("/out/t.fbx", false));
        EXPECT_EQ(cGeometry.m_nExportState, c.nFrames) << c.bGrowth << c.bWind << " " << c.fLength << " s";
    }
}

TEST_F(SnapshotExport, BonesAndCollisionObjectsLandInExportCoordinates)
{
    SExportOptions sOptions;
    sOptions.m_bTransformSwapYZ = true;
    sOptions.m_fTransformScale = 2.0f;
    CTreeGeometry cGeometry(nullptr, sOptions);
    const struct
    {
        unsigned uiID;
        int nParent;
    } aBones[] = {{1, 0}, {2, 1}, {5, 9}, {4, 1}, {3, 2}};
    for (const auto& b : aBones)
    {
        STreeGeometryBone& sBone = cGeometry.m_mapBones[b.uiID];
        sBone.m_uiID = b.uiID;
        sBone.m_nParentID = b.nParent;
        sBone.m_vecStart = ZizVec3(0.0f, 0.0f, 1.0f);
        sBone.m_vecEnd = ZizVec3(1.0f, 2.0f, 3.0f);
        sBone.m_fRadius = 0.5f;
    }
    STreeGeometryCollision sSphere;
    sSphere.m_vecPosition = ZizVec3(0.0f, 0.0f, 4.0f);
    sSphere.m_vecPosition2 = ZizVec3(0.0f, 1.0f, 0.0f);
    sSphere.m_fRadius = 1.5f;
    cGeometry.AddCollisionObject(sSphere);

    ASSERT_TRUE(cGeometry.Export("/out/t.fbx", false));
    // Swapping Y and Z turns the scene's up axis (+Z) into +Y; the scale doubles lengths.
    const auto ExpectNear = [](const ZizVec3& a, const ZizVec3& b)
    {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(a[i], b[i], 1e-5f) << i;
    };
    const STreeGeometryBone& sFirst = cGeometry.m_mapBones.at(1);
    ExpectNear(sFirst.m_vecStart, ZizVec3(0.0f, 2.0f, 0.0f));
    ExpectNear(sFirst.m_vecEnd, ZizVec3(2.0f, 6.0f, -4.0f));
    EXPECT_FLOAT_EQ(sFirst.m_fRadius, 1.0f);
    EXPECT_EQ(sFirst.m_vVertices, (std::vector<unsigned>{2, 4}));
    EXPECT_EQ(cGeometry.m_mapBones.at(2).m_vVertices, std::vector<unsigned>{3});
    EXPECT_EQ(cGeometry.m_mapBones.at(5).m_nParentID, 0) << "the parent 9 is no bone";
    EXPECT_TRUE(cGeometry.m_mapBones.at(5).m_vVertices.empty());
    EXPECT_EQ(cGeometry.m_mapBones.at(4).m_nParentID, 1);

    const STreeGeometryCollision& sMoved = cGeometry.m_vCollisionObjects.at(0);
    ExpectNear(sMoved.m_vecPosition, ZizVec3(0.0f, 8.0f, 0.0f));
    ExpectNear(sMoved.m_vecPosition2, ZizVec3(0.0f, 0.0f, -2.0f));
    EXPECT_FLOAT_EQ(sMoved.m_fRadius, 3.0f);
}

TEST_F(SnapshotExport, IncludeOptionsDecideWhetherTheGatheredModelIsBatched)
{
    CBranchTestPlant cPlant(1);
    ComputeTrunk(cPlant);
    for (const bool bInclude : {true, false})
    {
        SExportOptions sOptions;
        sOptions.m_bInclude3dGeometry = bInclude;
        CTreeGeometry cGeometry(&cPlant.m_cModel, sOptions);
        cPlant.m_cModel.GatherExportData(cGeometry);
        cGeometry.PreProcessMaterials(nullptr);
        ASSERT_FALSE(cGeometry.GetChunks().empty());
        m_cMeshFbx.m_vCalls.clear();
        EXPECT_TRUE(cGeometry.Export(Path("trunk.fbx"), false));
        EXPECT_EQ(m_cMeshFbx.m_vCalls.size(), 1u) << "the exporter runs either way";
        const bool bBatched =
            !cGeometry.m_sRootBatch.m_vChildren.empty() || !cGeometry.m_sRootBatch.m_vVertices.empty();
        EXPECT_EQ(bBatched, bInclude);
        EXPECT_EQ(cGeometry.m_nPolygonCount > 0, bInclude);
        if (!bInclude)
        {
            EXPECT_EQ(cGeometry.m_nBatchCount, 0);
        }
    }
}

TEST_F(SnapshotExport, PrepareOnlyGathersAndPreparesButWritesNoTarget)
{
    CBranchTestPlant cPlant(1);
    ComputeTrunk(cPlant);
    for (const char* pszName : {"TREE.VQE", "tree.fbx"})
    {
        CTreeGeometry cGeometry(&cPlant.m_cModel, SExportOptions());
        EXPECT_FALSE(cGeometry.Export(Path(pszName), true)) << pszName;
        EXPECT_FALSE(cGeometry.GetChunks().empty()) << "the model gathered itself";
        EXPECT_GT(cGeometry.m_nPolygonCount, 0) << "and was batched";
    }
    // The stub's materials are named but their file is written only by a real export.
    EXPECT_TRUE(Files().isEmpty()) << Files().join(",").toStdString();
    EXPECT_TRUE(m_cMeshFbx.m_vCalls.empty());
    EXPECT_TRUE(m_cMeshVqe.m_vCalls.empty());
}

namespace
{

// Reads the model copy with Python's own gzip and XML modules and prints the root element's name
// and the engine stub's texture format.
const char* c_szStubModelCheck = R"(
import gzip, sys, xml.etree.ElementTree as ET
root = ET.fromstring(gzip.open(sys.argv[1]).read())
print(root.tag, root.find('.//VQE/TextureSaveFormat').text)
)";

std::string ReadText(const std::string& strPath)
{
    std::ifstream cFile(strPath, std::ios::binary);
    std::ostringstream cText;
    cText << cFile.rdbuf();
    return cText.str();
}

// A rule of the model's rule script, as the rules pane shows it.
ZizProperty* AddRule(CRuleScript& cRules, const char* pszName, ZizDataType eType)
{
    ZizProperty* pRule = cRules.CreateProperty(pszName, eType, true);
    pRule->SetDisplayName(pszName);
    return pRule;
}

} // namespace

TEST_F(SnapshotExport, EngineStubWritesMaterialsAModelCopyAndAUsdLayer)
{
    TestTreeDocument cDocument;
    ASSERT_TRUE(BuildSmallModel(cDocument));
    cDocument.SetCurrentFilename("/models/oak.vlm");
    cDocument.m_bModified = true;
    AddRule(cDocument.m_cModel.m_cRuleScript, "Height", ZIZ_REAL)->SetAsDouble(2.5);
    AddRule(cDocument.m_cModel.m_cRuleScript, "Count", ZIZ_INT)->SetAsInt(3);
    TestSysApp::Get().m_pActiveTreeDocument = &cDocument;

    CTreeGeometry cGeometry(&cDocument.m_cModel, SExportOptions());
    const std::string strTarget = Path("TREE.VQE");
    EXPECT_TRUE(cGeometry.Export(strTarget, false));

    EXPECT_EQ(Files(), (QStringList{"TREE.usda", "TREE.vqe", "TREE.vqmat"}));
    EXPECT_NE(ReadText(Path("TREE.vqmat")).find("<Materials"), std::string::npos);
    EXPECT_TRUE(m_cMeshVqe.m_vCalls.empty()) << "the stub calls no exporter";
    EXPECT_EQ(PythonOutput(c_szStubModelCheck, {QString::fromStdString(Path("TREE.vqe"))}), "Verdelune PNG");
    EXPECT_EQ(ReadText(Path("TREE.usda")), ReadText(VERDELUNE_TEST_DATA_DIR "/export/engine_stub.usda"));
    // The open document still belongs to its own file and still has unsaved changes.
    EXPECT_EQ(cDocument.m_strCurrentFilename, "/models/oak.vlm");
    EXPECT_TRUE(cDocument.m_bModified);
}

TEST_F(SnapshotExport, EngineStubWithoutAnOpenDocumentWritesOnlyMaterials)
{
    CTreeGeometry cGeometry;
    EXPECT_TRUE(cGeometry.Export(Path("tree.vqe"), false));
    EXPECT_EQ(Files(), QStringList{"tree.vqmat"});
}

TEST_F(SnapshotExport, AnEngineStubFileThatCannotBeWrittenFailsTheExport)
{
    TestTreeDocument cDocument;
    ASSERT_TRUE(BuildSmallModel(cDocument));
    TestSysApp::Get().m_pActiveTreeDocument = &cDocument;
    const struct
    {
        const char* pszBlocked; // a folder where this file goes
        const char* pszMessage;
    } aCases[] = {
        {"tree.vqmat", "material file"},
        {"tree.vqe", "model file"},
        {"tree.usda", "USD layer"},
    };
    for (const auto& c : aCases)
    {
        QTemporaryDir cDir;
        ASSERT_TRUE(QDir(cDir.path()).mkdir(c.pszBlocked));
        CTreeGeometry cGeometry(&cDocument.m_cModel, SExportOptions());
        TestSysApp::Get().TakeConsole();
        EXPECT_FALSE(cGeometry.Export(cDir.filePath("tree.vqe").toStdString(), false)) << c.pszMessage;
        const std::string strConsole = TestSysApp::Get().TakeConsole();
        EXPECT_NE(strConsole.find("<error>"), std::string::npos) << strConsole;
        EXPECT_NE(strConsole.find(c.pszMessage), std::string::npos) << strConsole;
    }
}
