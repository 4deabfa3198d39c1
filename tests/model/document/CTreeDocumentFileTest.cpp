#include "model/document/CTreeDocument.h"

#include "assets/SAssetImportRemap.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/ExternalTools.h"
#include "tests/support/ScopedGermanLocale.h"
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

} // namespace

TEST(CTreeDocumentFileTest, SavedModelLoadsBackToTheSameFile)
{
    TestSysApp::Get().Reset();
    QTemporaryDir cDir;
    const std::string strFirst = cDir.filePath("oak.vlm").toStdString();
    const std::string strSecond = cDir.filePath("again.vlm").toStdString();
    TestTreeDocument cSaved;
    ASSERT_TRUE(BuildSmallModel(cSaved));
    cSaved.m_vThumbnail = {'\xff', '\xd8', '\xff', '\xd9'};
    cSaved.m_bModified = true;
    ASSERT_TRUE(cSaved.SaveFile(strFirst, nullptr));
    EXPECT_EQ(cSaved.GetName(), "oak.vlm");
    EXPECT_FALSE(cSaved.m_bModified);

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

namespace
{

// Reads a model file with Python's own gzip, XML and Base64 modules and prints what breaks the
// layout: root attributes, the order of the root's elements, pass contents, tree information order,
// the thumbnail and every identity (16 bytes as 24 Base64 characters). Prints "ok" when none does.
const char* c_szLayoutCheck = R"(
import base64, binascii, gzip, sys, xml.etree.ElementTree as ET
root = ET.fromstring(gzip.open(sys.argv[1]).read())
bad = []
if root.tag != 'Verdelune': bad.append('root ' + root.tag)
if list(root.attrib) != ['Version', 'VersionString', 'Title', 'BuildInfo', 'OS']: bad.append('attributes %s' % list(root.attrib))
if root.get('VersionString') != '10.1.0 ' or root.get('OS') != 'Linux' or root.get('BuildInfo') != '': bad.append('attribute values')
if root.get('Title') != ' Varirev 10.1.0 ': bad.append('title %r' % root.get('Title'))
float(root.get('Version'))
order = ['ThumbnailSize', 'Thumbnail', 'SmartSave', 'RecoverWindFromV8', 'SceneUnitScale', 'Statistics', 'TreeInfo',
         'CoreCollisionObjects', 'GenerateCollisionDialog8', 'DrawFlags8', 'QuickSaveSettings2', 'Window', 'Light', 'Fan',
         'Assets', 'RuleScript', 'Forces', 'Generators', 'Links', 'CollisionObjects', 'SceneCameras', 'Projectors',
         'GeoCaptures', 'VQE', 'Nodes']
tags = [e.tag for e in root]
if [t for t in order if t in tags] != tags: bad.append('root elements %s' % tags)
passes = {'Forces': 'Force', 'Generators': 'Generator', 'Links': 'Link', 'Nodes': 'Node', 'CollisionObjects': 'CollisionObject',
          'SceneCameras': 'SceneCamera', 'Projectors': 'Projector', 'GeoCaptures': 'GeoCapture'}
for name, kind in passes.items():
    for e in root.findall(name):
        if len(e) == 0 or any(c.tag != kind for c in e): bad.append('pass ' + name)
keys = [i.get('Key') for i in root.find('TreeInfo')]
if keys != sorted(keys, key=lambda k: k.encode()): bad.append('tree information order')
if root.find('Thumbnail') is not None and len(base64.b64decode(root.find('Thumbnail').text, validate=True)) != int(root.find('ThumbnailSize').text): bad.append('thumbnail size')
guids = [e for e in root.iter() if e.tag.endswith('GUID')]
for e in guids:
    try:
        if len(e.text) != 24 or len(base64.b64decode(e.text, validate=True)) != 16: bad.append('guid %s %r' % (e.tag, e.text))
    except (binascii.Error, TypeError): bad.append('guid %s %r' % (e.tag, e.text))
print(' '.join(tags))
print('%d guids' % len(guids))
print('; '.join(bad) if bad else 'ok')
)";

} // namespace

TEST(CTreeDocumentFileTest, SavedFilePassesGzipAndTheLayoutCheckWithPython)
{
    TestSysApp::Get().Reset();
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("oak.vlm").toStdString();
    TestTreeDocument cDocument;
    ASSERT_TRUE(BuildSmallModel(cDocument));
    cDocument.m_vThumbnail = {'\xff', '\xd8', '\xff', '\xd9', '\x00'};
    cDocument.m_mapTreeInfo = {{"author", "me"}, {"Zone", "z"}, {"_x", "y"}};
    ASSERT_TRUE(cDocument.SaveFile(strPath, nullptr));
    const SToolResult sGzip = RunTool("gzip", {"-t", QString::fromStdString(strPath)});
    ASSERT_TRUE(sGzip.m_bFound) << "gzip is not installed";
    EXPECT_EQ(sGzip.m_nExitCode, 0) << sGzip.m_aErrors.toStdString();
    const std::string strReport = PythonOutput(c_szLayoutCheck, {QString::fromStdString(strPath)});
    EXPECT_EQ(strReport.substr(strReport.rfind('\n') + 1), "ok") << strReport;
    // Every pass the small model fills is there, in writing order.
    EXPECT_NE(strReport.find("Window Light Fan Assets Forces Generators Links Nodes"), std::string::npos) << strReport;
}

// A German desktop writes the same file as any other and reads files written elsewhere.
TEST(CTreeDocumentFileTest, ModelFilesKeepTheirNumbersUnderGermanLocale)
{
    TestSysApp::Get().Reset();
    QTemporaryDir cDir;
    const std::string strPlain = cDir.filePath("plain.vlm").toStdString();
    const std::string strGerman = cDir.filePath("german.vlm").toStdString();
    TestTreeDocument cSaved;
    ASSERT_TRUE(BuildSmallModel(cSaved));
    CGenerator* pTrunk = cSaved.m_cModel.m_vGenerators.back();
    const ZizVec4 vecColor(0.25f, 0.5f, 0.75f, 1.0f);
    pTrunk->m_vecForegroundIconColor = vecColor;
    ASSERT_TRUE(cSaved.SaveFile(strPlain, nullptr));
    const auto ExpectColor = [&](const std::string& strPath)
    {
        TestTreeDocument cLoaded;
        ASSERT_TRUE(cLoaded.LoadFile(strPath, true)) << strPath;
        const CGenerator* pLoaded = cLoaded.FindGenerator(pTrunk->GetGuid());
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(pLoaded->m_vecForegroundIconColor.x, vecColor.x) << strPath;
        EXPECT_EQ(pLoaded->m_vecForegroundIconColor.z, vecColor.z) << strPath;
    };
    {
        ScopedGermanLocale cLocale;
        if (!cLocale.IsActive())
            GTEST_SKIP() << cLocale.Reason();
        ASSERT_TRUE(cSaved.SaveFile(strGerman, nullptr));
        ExpectColor(strPlain);
    }
    EXPECT_EQ(ReadXml(strGerman), ReadXml(strPlain));
    ExpectColor(strGerman);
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

// A saved model whose generated node's own section is damaged: counts that its data do not hold,
// sizes out of reach, references to undo memory a file cannot have.
TEST(CTreeDocumentFileTest, DamagedNodeSectionsLoadWithAMessage)
{
    TestSysApp::Get().Reset();
    QTemporaryDir cDir;
    const std::string strSaved = cDir.filePath("saved.vlm").toStdString();
    TestTreeDocument cSaved;
    ASSERT_TRUE(BuildSmallModel(cSaved));
    cSaved.m_cModel.m_bLeafCollisionEnabled = true; // every node is stored
    ASSERT_TRUE(cSaved.SaveFile(strSaved, nullptr));
    ZizMasterXMLInterface cXml;
    ASSERT_TRUE(cXml.LoadDataFromFile(strSaved));
    const std::string strText = cXml.SaveDataToString();
    const size_t uiLastExtra = strText.rfind("</Extra>");
    ASSERT_NE(uiLastExtra, std::string::npos);
    const auto Paint = [](const char* szSize, const char* szData)
    {
        return std::string("<FreeHand><PaintRed><m_nWidth>") + szSize + "</m_nWidth><m_nHeight>" + szSize +
               "</m_nHeight>" + szData + "</PaintRed></FreeHand>";
    };
    struct SCase
    {
        const char* m_szName;
        std::string m_strSection;
        const char* m_szMessage;
    };
    const std::vector<SCase> vCases = {
        {"lying count",
         "<HandDrawn><NumHandDrawnPoints>1000000</NumHandDrawnPoints><HandDrawnPoints>AAAAAA==</HandDrawnPoints>"
         "</HandDrawn>",
         "has a count that its data does not hold"},
        {"negative count",
         "<HandDrawn><NumControlPointOffsets>-3</NumControlPointOffsets><ControlPointOffsets>AAAAAA==</"
         "ControlPointOffsets>"
         "</HandDrawn>",
         "has a count that its data does not hold"},
        {"undo chunk in a file", Paint("1024", "<RamChunk><pData>AAAAAAAAAAA=</pData></RamChunk>"),
         "refers to undo memory"},
        {"undo chunk of a bad size", Paint("1024", "<RamChunk><pData>////////</pData></RamChunk>"),
         "refers to undo memory"},
        {"paint size out of reach", Paint("1000000000", "<m_pData>AAAA</m_pData>"), "is not a paint map size"},
        {"truncated texels", Paint("1024", "<m_pData>AAAA</m_pData>"), "damaged or truncated"},
    };
    const std::string strDamaged = cDir.filePath("damaged.vlm").toStdString();
    for (const SCase& sCase : vCases)
    {
        std::string strFile = strText;
        strFile.insert(uiLastExtra, sCase.m_strSection);
        std::ofstream(strDamaged, std::ios::binary) << strFile;
        TestTreeDocument cDocument;
        EXPECT_TRUE(cDocument.LoadFile(strDamaged, true)) << sCase.m_szName;
        const std::string strConsole = TestSysApp::Get().TakeConsole();
        EXPECT_NE(strConsole.find(sCase.m_szMessage), std::string::npos)
            << sCase.m_szName << ": " << strConsole.substr(0, 400);
    }
}

// Copying the referenced files next to the model gives two different files of one name two
// names, and copies a file referenced twice once.
TEST(CTreeDocumentFileTest, CopiedReferencedFilesOfOneNameStayApart)
{
    TestSysApp& cHost = TestSysApp::Get();
    cHost.Reset();
    QTemporaryDir cDir;
    cHost.m_strModelFolder = cDir.path().toStdString();
    TestTreeDocument cDocument;
    const std::vector<std::pair<const char*, const char*>> vFiles = {{"Test:First", "/a/bark.png"},
                                                                     {"Test:Second", "/b/bark.png"},
                                                                     {"Test:Again", "/a/bark.png"},
                                                                     {"Test:Plain", "/b/x"}};
    for (const auto& [szName, szPath] : vFiles)
    {
        ZizProperty* pProperty = new ZizProperty(szName, &cDocument, ZIZ_FILENAME, true);
        pProperty->SetAsString(szPath);
        ASSERT_TRUE(cDocument.AddProperty(pProperty));
    }
    SAssetPackageOptions sOptions;
    sOptions.m_bCopyAssets = true;
    const std::string strPath = cDir.filePath("oak.vlm").toStdString();
    ASSERT_TRUE(cDocument.SaveFile(strPath, &sOptions));
    const std::string strFolder = cHost.m_strModelFolder + "/";
    const std::vector<std::pair<std::string, std::string>> vExpected = {
        {"/a/bark.png", strFolder + "bark.png"}, {"/b/bark.png", strFolder + "bark_2.png"}, {"/b/x", strFolder + "x"}};
    EXPECT_EQ(cHost.m_vCopiedFiles, vExpected);
    ZizMasterXMLInterface cXml;
    ASSERT_TRUE(cXml.LoadDataFromFile(strPath));
    const std::string strText = cXml.SaveDataToString();
    std::vector<std::string> vValues;
    const std::regex cValue("<Name>Test:[A-Za-z]+</Name>\\s*<Value>([^<]*)</Value>");
    for (auto it = std::sregex_iterator(strText.begin(), strText.end(), cValue); it != std::sregex_iterator(); ++it)
        vValues.push_back((*it)[1]);
    EXPECT_EQ(vValues, (std::vector<std::string>{"bark.png", "bark_2.png", "bark.png", "x"})) << strText;
    // A later save starts afresh.
    cHost.m_vCopiedFiles.clear();
    ASSERT_TRUE(cDocument.SaveFile(strPath, &sOptions));
    EXPECT_EQ(cHost.m_vCopiedFiles, vExpected);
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
