#include "model/document/CTreeDocument.h"

#include "assets/CAssets.h"
#include "assets/SAssetImportRemap.h"
#include "model/document/SImportOptions.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "scene/forces/CForceObject.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace
{

// A model file with a trunk under its root generator, a force "Wind" and a material "Bark".
std::string SaveSourceModel(const QTemporaryDir& cDir)
{
    const std::string strPath = cDir.filePath("source.vlm").toStdString();
    TestTreeDocument cSource;
    cSource.AddTrunk();
    CObjectManager::NewForceObject(&cSource.m_cModel, CForceObject::Direction)->SetName("Wind");
    cSource.m_cModel.GetAssets()->MakeNewMaterial("Bark", 7);
    EXPECT_TRUE(cSource.SaveFile(strPath, nullptr));
    return strPath;
}

std::string ForceNames(const CTreeModel& cModel)
{
    std::string strNames;
    for (const CForceObject* pForce : cModel.m_vForces)
        strNames += (strNames.empty() ? "" : ",") + pForce->GetName();
    return strNames;
}

// Each generator but the root as name<parent.
std::string Graph(const CTreeModel& cModel)
{
    std::string strGraph;
    for (CGenerator* pGenerator : cModel.m_vGenerators)
    {
        if (pGenerator == cModel.GetStartGenerator())
            continue;
        const CGenerator* pParent = cModel.GetParentOf(pGenerator);
        strGraph += (strGraph.empty() ? "" : " ") + pGenerator->GetName() + "<" + (pParent ? pParent->GetName() : "-");
    }
    return strGraph;
}

} // namespace

TEST(CTreeDocumentImportTest, ImportedObjectsTakeFreeNamesAndOnlyWhatTheOptionsChoose)
{
    struct SCase
    {
        SImportOptions m_sOptions;
        std::string m_strGraph;
        std::string m_strForces;
        size_t m_uiMaterials;
    };
    const SImportOptions sAll;
    SImportOptions sForcesOnly;
    sForcesOnly.m_bGenerators = sForcesOnly.m_bNodeEdits = sForcesOnly.m_bMaterials = false;
    SImportOptions sNoForces;
    sNoForces.m_bForces = false;
    const std::vector<SCase> vCases = {
        {sAll, "Trunk<Tree Trunk 2<Tree", "Wind,Wind 2", 2},
        {sForcesOnly, "Trunk<Tree", "Wind,Wind 2", 1},
        {sNoForces, "Trunk<Tree Trunk 2<Tree", "Wind", 2},
    };
    QTemporaryDir cDir;
    const std::string strPath = SaveSourceModel(cDir);
    for (const SCase& sCase : vCases)
    {
        TestSysApp::Get().Reset();
        TestTreeDocument cDocument;
        cDocument.BindHost();
        // Loaded forces keep their file names instead of taking their kinds' names.
        const CLoadingHook cHook(cDocument);
        cDocument.AddTrunk();
        CObjectManager::NewForceObject(&cDocument.m_cModel, CForceObject::Direction)->SetName("Wind");
        cDocument.m_cModel.GetAssets()->MakeNewMaterial("Bark", 7);
        ASSERT_TRUE(cDocument.ImportFile(strPath, sCase.m_sOptions)) << sCase.m_strGraph;
        EXPECT_EQ(cDocument.m_cModel.GetStartGenerator()->GetName(), "Tree");
        EXPECT_EQ(Graph(cDocument.m_cModel), sCase.m_strGraph) << "the file's root generator is the model's";
        EXPECT_EQ(ForceNames(cDocument.m_cModel), sCase.m_strForces);
        EXPECT_EQ(cDocument.m_cModel.GetAssets()->m_vMaterials.size(), sCase.m_uiMaterials);
        EXPECT_FALSE(cDocument.m_bLoading || cDocument.m_bActualFileLoad || cDocument.m_bWorkingLock);
        EXPECT_EQ(TestSysApp::Get().TakeConsole(), "");
    }
}

TEST(CTreeDocumentImportTest, ForceListsFollowTheNamesTheImportedForcesReceived)
{
    TestTreeDocument cDocument;
    ZizProperty* pList =
        cDocument.AddGenerator("Trunk")->GetProperty("Generation:Shared:Force Mesh Containers:Include");
    ASSERT_NE(pList, nullptr);
    const std::vector<std::pair<std::string, std::string>> vCases = {
        {"Wind Gust", "Wind 2 Gust"},
        {"  Wind   Wind  ", "Wind 2 Wind 2"},
        {"Gust", "Gust"},
        {"Wind\tGust", "Wind\tGust"},
    };
    for (const auto& [strSaved, strExpected] : vCases)
    {
        SAssetImportRemap sRemap;
        sRemap.m_mapForceNames["Wind"] = "Wind 2";
        sRemap.m_vForceListProperties.emplace_back(pList, strSaved);
        CTreeDocument::RewriteForceLists(sRemap);
        EXPECT_EQ(pList->GetAsString(), strExpected) << strSaved;
    }
}

TEST(CTreeDocumentImportTest, UndoAndRedoOfAnImportGiveTheModelFromBeforeAndAfter)
{
    TestSysApp::Get().Reset();
    QTemporaryDir cDir;
    const std::string strPath = SaveSourceModel(cDir);
    TestTreeDocument cDocument;
    cDocument.BindHost();
    cDocument.AddTrunk();
    const std::vector<std::string> vBefore = cDocument.SerialisedGraph();
    ASSERT_TRUE(cDocument.ImportFile(strPath, SImportOptions()));
    cDocument.EndUndoBufferRecord();
    const std::vector<std::string> vAfter = cDocument.SerialisedGraph();
    ASSERT_EQ(cDocument.m_cModel.m_vGenerators.size(), 3u);
    ASSERT_EQ(cDocument.m_cModel.GetAssets()->m_vMaterials.size(), 1u);
    ASSERT_EQ(cDocument.m_cUndoRedo.m_vUndoRecords.size(), 1u);
    EXPECT_EQ(cDocument.m_cUndoRedo.m_vUndoRecords[0].m_strName, "import file");

    for (int nRound = 0; nRound < 2; ++nRound)
    {
        cDocument.Undo();
        EXPECT_EQ(cDocument.SerialisedGraph(), vBefore) << "round " << nRound;
        EXPECT_TRUE(cDocument.m_cModel.GetAssets()->m_vMaterials.empty()) << "round " << nRound;
        cDocument.Redo();
        EXPECT_EQ(cDocument.SerialisedGraph(), vAfter) << "round " << nRound;
        EXPECT_EQ(cDocument.m_cModel.GetAssets()->m_vMaterials.size(), 1u) << "round " << nRound;
    }
}

TEST(CTreeDocumentImportTest, FilesThatCannotBeImportedChangeNothingAndSaySo)
{
    QTemporaryDir cDir;
    const std::string strCompiled = WriteTestFile(cDir, "tree.vrt", "<Verdelune/>");
    const std::string strUpper = WriteTestFile(cDir, "tree.VRT", "compiled bytes");
    const std::string strOther = WriteTestFile(cDir, "other.vlm", "<Other><Generators/></Other>");
    const std::string strNewer =
        WriteTestFile(cDir, "newer.vlm",
                      "<Verdelune VersionString=\"11.0.0\"><Generators><Generator Type=\"Branch\">"
                      "<Level>1</Level><Name>Late</Name></Generator></Generators></Verdelune>");
    const std::string strMissing = cDir.filePath("missing.vlm").toStdString();
    const std::string strNested = "<error>Serializer should not be used during another serialization.\n";
    struct SCase
    {
        std::string m_strPath;
        bool m_bLocked;
        bool m_bImported;
        std::string m_strConsoleStart;
    };
    const std::vector<SCase> vCases = {
        {strCompiled, false, false, "<alert> WARNING:  You have attempted to open a compiled Verdelune Model"},
        {strUpper, false, false, "<alert>File [" + strUpper + "] is not a valid Verdelune template file.\n"},
        {strOther, false, false, "<alert>File [" + strOther + "] is not a valid Verdelune template file.\n"},
        {strMissing, false, false, "<alert>File [" + strMissing + "] cannot be found.\n"},
        {strOther, true, false, strNested + "<alert>File [" + strOther + "] is invalid or corrupt.\n"},
        {strNewer, false, true,
         "<alert>File [" + strNewer + "] was created in a newer version of Verdelune and may not load correctly.\n"},
    };
    for (const SCase& sCase : vCases)
    {
        TestSysApp::Get().Reset();
        TestTreeDocument cDocument;
        cDocument.AddTrunk();
        const std::vector<std::string> vBefore = cDocument.SerialisedGraph();
        cDocument.m_bWorkingLock = sCase.m_bLocked;
        EXPECT_EQ(cDocument.ImportFile(sCase.m_strPath, SImportOptions()), sCase.m_bImported) << sCase.m_strPath;
        const std::string strConsole = TestSysApp::Get().TakeConsole();
        EXPECT_EQ(strConsole.substr(0, sCase.m_strConsoleStart.size()), sCase.m_strConsoleStart);
        EXPECT_EQ(cDocument.m_bWorkingLock, sCase.m_bLocked);
        cDocument.m_bWorkingLock = false;
        if (!sCase.m_bImported)
            EXPECT_EQ(cDocument.SerialisedGraph(), vBefore) << sCase.m_strPath;
        else
            EXPECT_EQ(Graph(cDocument.m_cModel), "Trunk<Tree Late<-");
        EXPECT_FALSE(cDocument.m_bLoading || cDocument.m_bActualFileLoad);
    }
}
