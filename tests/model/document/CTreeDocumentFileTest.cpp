#include "model/document/CTreeDocument.h"

#include "assets/SAssetImportRemap.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>

namespace
{

std::string ReadXml(const std::string& strPath)
{
    ZizMasterXMLInterface cXml;
    EXPECT_TRUE(cXml.LoadDataFromFile(strPath));
    // Besides the date, a load gives the document its file's name, and the document's own objects,
    // forces and links new identities; node and generator identities are checked on their own.
    std::string strText = std::regex_replace(cXml.SaveDataToString(), std::regex("Key=\"Date\" Value=\"[^\"]*\""), "");
    // The root names the model as its parent, and each model has its own identity.
    strText = std::regex_replace(strText, std::regex("<(Parent)?GUID>[^<]*</(Parent)?GUID>"), "");
    return std::regex_replace(strText, std::regex("<Window>\\s*<Name>[^<]*</Name>"), "<Window>");
}

// A model with a branch generator under the root, linked, and one generated node.
void BuildModel(TestTreeDocument& cDocument)
{
    CTreeModel& cModel = cDocument.m_cModel;
    CGenerator* pBranch = CObjectManager::NewGenerator(&cModel, cModel.GetNodeTemplate("Branch"));
    ASSERT_NE(pBranch, nullptr);
    pBranch->SetName("Trunk");
    pBranch->SetLevel(1);
    ASSERT_NE(CObjectManager::NewLink(&cModel, cModel.GetStartGenerator(), pBranch), nullptr);
    CNode* pNode = cModel.GetNodeTemplate("Branch")->Clone();
    cModel.m_pStartNode->AddChild(pNode, true);
    pNode->SetGenerator(pBranch);
    pBranch->AddNode(pNode);
    CObjectManager::NewForceObject(&cModel, CForceObject::Direction);
    // Saved without embedded geometry, so that the smart save is what the round trip covers.
    cModel.GetStartGenerator()->GetProperty("File:Embed geometry")->SetAsBool(false);
    cModel.GetStartGenerator()->ComputeNodeValues(cModel.m_pStartNode, false, true);
}

} // namespace

TEST(CTreeDocumentFileTest, SavedModelLoadsBackToTheSameFile)
{
    TestSysApp::Get().Reset();
    QTemporaryDir cDir;
    const std::string strFirst = cDir.filePath("oak.vlm").toStdString();
    const std::string strSecond = cDir.filePath("again.vlm").toStdString();
    TestTreeDocument cSaved;
    BuildModel(cSaved);
    cSaved.m_vThumbnail = {'\xff', '\xd8', '\xff', '\xd9'};
    cSaved.m_bModified = true;
    ASSERT_TRUE(cSaved.SaveFile(strFirst, nullptr));
    EXPECT_EQ(cSaved.GetName(), "oak.vlm");
    EXPECT_FALSE(cSaved.m_bModified);
    EXPECT_EQ(std::system(("gzip -t '" + strFirst + "'").c_str()), 0);

    TestTreeDocument cLoaded;
    ASSERT_TRUE(cLoaded.LoadFile(strFirst, true));
    EXPECT_EQ(cLoaded.m_cModel.m_vGenerators.size(), cSaved.m_cModel.m_vGenerators.size());
    EXPECT_EQ(cLoaded.m_cModel.m_vLinks.size(), 1u);
    ASSERT_NE(cLoaded.m_cModel.m_pStartNode, nullptr);
    // Node and generator identities survive the round trip.
    EXPECT_EQ(cLoaded.m_cModel.m_pStartNode->GetGuid(), cSaved.m_cModel.m_pStartNode->GetGuid());
    EXPECT_NE(cLoaded.FindGenerator(cSaved.m_cModel.m_vGenerators.back()->GetGuid()), nullptr);
    // Smart save (geometry not embedded) stores no node below one whose subtree carries no edits.
    EXPECT_TRUE(cSaved.m_bSmartSave);
    EXPECT_TRUE(cLoaded.m_cModel.m_pStartNode->GetNodeChildren().empty());
    cLoaded.m_vThumbnail = cSaved.m_vThumbnail;
    // The first compute after loading gives the root its values again, as the first save had them.
    cLoaded.m_cModel.m_bComputePaused = false;
    cLoaded.m_cModel.GetStartGenerator()->ComputeNodeValues(cLoaded.m_cModel.m_pStartNode, false, true);
    ASSERT_TRUE(cLoaded.SaveFile(strSecond, nullptr));
    EXPECT_EQ(ReadXml(strSecond), ReadXml(strFirst));

    // A plain XML copy loads as well.
    const std::string strPlain = cDir.filePath("plain.vlm").toStdString();
    {
        ZizMasterXMLInterface cXml;
        ASSERT_TRUE(cXml.LoadDataFromFile(strFirst));
        ASSERT_TRUE(cXml.SaveDataToFile(strPlain, false));
    }
    TestTreeDocument cPlain;
    EXPECT_TRUE(cPlain.LoadFile(strPlain, true));
    EXPECT_EQ(cPlain.m_cModel.m_vLinks.size(), 1u);
}

TEST(CTreeDocumentFileTest, DamagedFilesLoadWithAMessageOrAreRefused)
{
    struct SCase
    {
        const char* m_szName;
        std::string m_strContent;
        bool m_bLoads;
        const char* m_szMessage;
    };
    const std::string strHead = "<Verdelune VersionString=\"10.1.0 \"><Window/>";
    const std::string strBranch =
        "<Generators><Generator Type=\"Tree\"><GUID>AAAAAAAAAAAAAAAAAAAAAQ==</GUID></Generator></Generators>";
    const std::vector<SCase> vCases = {
        {"not xml", "this is no model", false, "is invalid or corrupt"},
        {"truncated gzip", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xb3\x09", 12), false,
         "is invalid or corrupt"},
        {"wrong root", "<Tree><Window/></Tree>", false, "is not a valid Verdelune file"},
        {"no window", "<Verdelune/>", false, "is not a valid Verdelune file"},
        {"no passes", strHead + "</Verdelune>", true, ""},
        {"unknown kind", strHead + "<Generators><Gadget/></Generators></Verdelune>", true, ""},
        {"unknown generator type", strHead + "<Generators><Generator Type=\"Gadget\"/></Generators></Verdelune>", true,
         ""},
        {"orphan node",
         strHead + strBranch +
             "<Nodes><Node Type=\"Branch\"><ParentGUID>AAAAAAAAAAAAAAAAAAAAAg==</ParentGUID>"
             "<GeneratorGUID>AAAAAAAAAAAAAAAAAAAAAQ==</GeneratorGUID></Node></Nodes></Verdelune>",
         true, ""},
        {"bad numbers",
         strHead + "<DrawFlags8><DrawFlags>lots</DrawFlags></DrawFlags8>" + strBranch +
             "<Generators><Generator Type=\"Branch\"><Level>9999999999999</Level><Properties><Property>"
             "<Name>Spine:Length:Absolute</Name><MultiPropertyChildren>2000000000</MultiPropertyChildren>"
             "<Value>1e999x</Value></Property></Properties></Generator></Generators></Verdelune>",
         true, ""},
        {"bad guids", strHead + "<Links><Link><SourceGUID>@@</SourceGUID><TargetGUID/></Link></Links></Verdelune>",
         true, ""},
    };
    QTemporaryDir cDir;
    for (const SCase& sCase : vCases)
    {
        TestSysApp::Get().Reset();
        const std::string strPath = cDir.filePath("damaged.vlm").toStdString();
        std::ofstream(strPath, std::ios::binary) << sCase.m_strContent;
        TestTreeDocument cDocument;
        EXPECT_EQ(cDocument.LoadFile(strPath, true), sCase.m_bLoads) << sCase.m_szName;
        EXPECT_NE(TestSysApp::Get().TakeConsole().find(sCase.m_szMessage), std::string::npos) << sCase.m_szName;
        EXPECT_FALSE(cDocument.m_bWorkingLock) << sCase.m_szName;
    }
}

TEST(CTreeDocumentFileTest, DrawFlagsWithoutTheirValueTakeTheDefaultOfOldFiles)
{
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("old.vlm").toStdString();
    for (const auto& [strElement, uiFlags] : std::vector<std::pair<std::string, unsigned int>>{
             {"<DrawFlags8/>", 6687u}, {"<DrawFlags8><DrawFlags>5</DrawFlags></DrawFlags8>", 5u}, {"", 77u}})
    {
        std::ofstream(strPath) << "<Verdelune><Window/>" << strElement << "</Verdelune>";
        TestTreeDocument cDocument;
        cDocument.m_cModel.m_uiDrawFlags = 77u;
        ASSERT_TRUE(cDocument.LoadFile(strPath, true));
        EXPECT_EQ(cDocument.m_cModel.m_uiDrawFlags, uiFlags) << strElement;
    }
}

TEST(CTreeDocumentFileTest, CompiledModelsAreRefusedByTheirLowerCaseExtension)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    EXPECT_FALSE(cDocument.LoadFile("/nowhere/tree.vrt", true));
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("compiled Verdelune Model"), std::string::npos);
    EXPECT_FALSE(cDocument.LoadFile("/nowhere/tree.VRT", true));
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("cannot be found"), std::string::npos);
}

TEST(CTreeDocumentFileTest, TextTables)
{
    for (const auto& [nCount, szText] : std::vector<std::pair<int, const char*>>{{850, "850"},
                                                                                 {851, "1k"},
                                                                                 {849999, "850k"},
                                                                                 {850001, "1M"},
                                                                                 {2500000, "3M"},
                                                                                 {1234567890, "1B"},
                                                                                 {-1200, "-1k"},
                                                                                 {0, "0"}})
        EXPECT_EQ(CTreeDocument::ReadablePolygonCount(nCount), szText) << nCount;
    for (const auto& [szIn, szOut] :
         std::vector<std::pair<const char*, const char*>>{{"oak.vlm", "oak_001.vlm"},
                                                          {"oak_001.vlm", "oak_002.vlm"},
                                                          {"oak_12.vlm", "oak_013.vlm"},
                                                          {"tree_999.vlm", "tree_1000.vlm"},
                                                          {"tree_v2.vlm", "tree_v2_001.vlm"},
                                                          {"/a/b_/t.x/oak", "/a/b_/t_001.x/oak"},
                                                          {"oak_.vlm", "oak_001.vlm"},
                                                          {"noext", "noext_001."}})
        EXPECT_EQ(CTreeDocument::IncrementedFilename(szIn), szOut) << szIn;
}

TEST(CTreeDocumentFileTest, VersionRules)
{
    struct SCase
    {
        const char* m_szVersion;
        bool m_bNewer, m_bFrond, m_bTranspose;
    };
    for (const SCase& s : std::vector<SCase>{{"10.1.1", true, false, false},
                                             {"10.2", true, false, false},
                                             {"11", true, false, false},
                                             {"10.1", false, false, false},
                                             {"10.1.0 ", false, false, false},
                                             {"10.0.9", false, false, false},
                                             {"10.0.2", false, false, false},
                                             {"10.0.1", false, false, true},
                                             {"10.0", false, false, true},
                                             {"10", false, false, true},
                                             {"9.9.9", false, false, true},
                                             {"8.1.4", false, true, true},
                                             {"8.0.3", false, true, true},
                                             {"8.2.0", false, false, true},
                                             {"8", false, false, true},
                                             {"", false, false, false}})
    {
        EXPECT_EQ(CTreeDocument::FileVersionIsNewer(s.m_szVersion), s.m_bNewer) << s.m_szVersion;
        EXPECT_EQ(CTreeDocument::NeedToFixFrondCollision820(s.m_szVersion), s.m_bFrond) << s.m_szVersion;
        EXPECT_EQ(CTreeDocument::NeedToTransposePaint(s.m_szVersion), s.m_bTranspose) << s.m_szVersion;
    }
}

TEST(CTreeDocumentFileTest, ImportRemapRulesInOrder)
{
    SAssetImportRemap sRemap;
    sRemap.m_mapMaterials = {{3, 7}};
    sRemap.m_mapMeshes = {{3, 8}};
    sRemap.m_mapRoughness = {{3, 9}};
    sRemap.m_mapMasks = {{3, 10}};
    for (const auto& [szName, uiExpected] : std::vector<std::pair<const char*, unsigned int>>{
             {"Materials:Branch:Bark:Material", 7},
             {"Geometry:Mesh:Leaf:Geometry", 8}, // the mesh rule, though the material rule's prefix matches
             {"Geometry:Mesh:Leaf:Material", 7},
             {"Leaves:Type:One:Mesh", 8},
             {"Masks:Spine:Mask", 10},
             {"Displacement:Bark:Source", 9},
             {"Mesh:Material:Material", 7},
             {"Materials:Branch:Bark", 3},
             {"Spine:Length", 3}})
        EXPECT_EQ(CTreeDocument::RemapAssetId(szName, 3, sRemap), uiExpected) << szName;
    EXPECT_EQ(CTreeDocument::RemapAssetId("Materials:Branch:Bark:Material", 4, sRemap), 4u);
    EXPECT_EQ(CTreeDocument::RemapAssetId("Materials:Branch:Bark:Material", 3, SAssetImportRemap()), 3u);
}
