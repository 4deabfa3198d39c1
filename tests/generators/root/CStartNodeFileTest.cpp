#include "generators/root/CStartNode.h"
#include "model/generation/CGenerator.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>

namespace
{

CStartNode* Root(TestTreeDocument& cDocument)
{
    return static_cast<CStartNode*>(cDocument.m_cModel.m_pStartNode);
}

// The model file's XML without what differs between two saves of one model (date, identities).
std::string ReadXml(const std::string& strPath)
{
    ZizMasterXMLInterface cXml;
    EXPECT_TRUE(cXml.LoadDataFromFile(strPath));
    std::string strText = std::regex_replace(cXml.SaveDataToString(), std::regex("Key=\"Date\" Value=\"[^\"]*\""), "");
    strText = std::regex_replace(strText, std::regex("<(Parent)?GUID>[^<]*</(Parent)?GUID>"), "");
    return std::regex_replace(strText, std::regex("<Window>\\s*<Name>[^<]*</Name>"), "<Window>");
}

// Python's own gzip and XML readers list the root's tree information and radius.
std::string ReadWithPython(const std::string& strPath)
{
    const std::string strScript = strPath + ".py";
    std::ofstream(strScript) << "import gzip, sys, xml.etree.ElementTree as ET\n"
                                "root = ET.fromstring(gzip.open(sys.argv[1]).read())\n"
                                "for info in root.find('Nodes').iter('TreeInfo'):\n"
                                "    for item in info:\n"
                                "        print(item.tag, item.get('Key'), item.get('Value'))\n"
                                "for r in root.iter('m_fRadius'):\n"
                                "    print('radius', r.text)\n"
                                "for r in root.iter('LOD_enabled'):\n"
                                "    print('lod', r.text)\n";
    const std::string strOut = strPath + ".txt";
    EXPECT_EQ(std::system(("python3 '" + strScript + "' '" + strPath + "' > '" + strOut + "'").c_str()), 0);
    std::ifstream cIn(strOut);
    return std::string(std::istreambuf_iterator<char>(cIn), std::istreambuf_iterator<char>());
}

} // namespace

TEST(CStartNodeFileTest, TheRootSavesItsRadiusAndTreeInformationAndLoadsThemBack)
{
    TestSysApp::Get().Reset();
    QTemporaryDir cDir;
    const std::string strFirst = cDir.filePath("root.vlm").toStdString();
    const std::string strSecond = cDir.filePath("again.vlm").toStdString();
    TestTreeDocument cSaved;
    CStartNode* pRoot = Root(cSaved);
    pRoot->ComputeFrame();
    pRoot->m_mapTreeInfo = {{"Species", "Oak"}, {"Notes", ""}, {"Author", "Ann & Bo"}};
    ASSERT_TRUE(cSaved.SaveFile(strFirst, nullptr));
    EXPECT_EQ(ReadWithPython(strFirst), "Item Author Ann & Bo\nItem Notes \nItem Species Oak\nradius 10\nlod false\n");

    TestTreeDocument cLoaded;
    ASSERT_TRUE(cLoaded.LoadFile(strFirst, true));
    // An item without a value is not kept.
    EXPECT_EQ(Root(cLoaded)->m_mapTreeInfo,
              (std::map<std::string, std::string>{{"Author", "Ann & Bo"}, {"Species", "Oak"}}));
    EXPECT_FLOAT_EQ(Root(cLoaded)->m_fRadius, 10.0f);
    Root(cLoaded)->m_mapTreeInfo["Notes"] = "";
    // The first compute after loading gives the root its values again, as the first save had them.
    cLoaded.m_cModel.m_bComputePaused = false;
    cLoaded.m_cModel.GetStartGenerator()->ComputeNodeValues(Root(cLoaded), false, true);
    Root(cLoaded)->ComputeFrame();
    ASSERT_TRUE(cLoaded.SaveFile(strSecond, nullptr));
    const std::string strFirstXml = ReadXml(strFirst);
    const std::string strSecondXml = ReadXml(strSecond);
    EXPECT_TRUE(strSecondXml == strFirstXml);
    if (strSecondXml != strFirstXml)
    {
        std::ofstream(strFirst + ".a.xml") << strFirstXml;
        std::ofstream(strFirst + ".b.xml") << strSecondXml;
        std::system(("diff '" + strFirst + ".a.xml' '" + strFirst + ".b.xml'").c_str());
    }
}

TEST(CStartNodeFileTest, TreeInformationItemsAreMatchedIgnoringCase)
{
    TestSysApp::Get();
    ZizMasterXMLInterface cXml;
    ASSERT_TRUE(cXml.LoadDataFromString("<Extra><m_fRadius>4.5</m_fRadius><TreeInfo>"
                                        "<ITEM Key=\"a\" Value=\"1\"/><item Key=\"b\" Value=\"2\"/>"
                                        "<Other Key=\"c\" Value=\"3\"/><Item Key=\"\" Value=\"4\"/>"
                                        "<Item Key=\"a\" Value=\"5\"/></TreeInfo></Extra>"));
    cXml.MoveToRootNode();
    CStartNode cRoot;
    cRoot.m_mapTreeInfo["stale"] = "x";
    cRoot.Load(&cXml);
    EXPECT_FLOAT_EQ(cRoot.m_fRadius, 4.5f);
    EXPECT_EQ(cRoot.m_mapTreeInfo, (std::map<std::string, std::string>{{"a", "5"}, {"b", "2"}}));
}
