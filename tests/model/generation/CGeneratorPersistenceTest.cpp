#include "tests/model/GraphBench.h"
#include "tests/model/document/TestTreeDocument.h"

#include "model/generation/CObjectManager.h"
#include "tests/support/ExternalTools.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace
{

// A batch node kind that counts its instances, so a replaced batch node is seen to go.
class CCountedBatchNode : public CBareNode
{
public:
    CCountedBatchNode() { ++s_nAlive; }
    CCountedBatchNode(const CCountedBatchNode& other) : CBareNode(other) { ++s_nAlive; }
    ~CCountedBatchNode() override { --s_nAlive; }
    std::string GetType() const override { return "CountedBatch"; }
    CNode* Clone() const override { return new CCountedBatchNode(*this); }
    bool Save(ZizXMLInterface* xml) override { return xml->WriteInt("Instances", m_nInstances); }
    bool Load(ZizXMLInterface* xml) override
    {
        m_nInstances = xml->ReadInt("Instances", -1);
        return true;
    }

    int m_nInstances = 0;
    static int s_nAlive;
};

int CCountedBatchNode::s_nAlive = 0;

// Saves the generator's "Extra" element into a fresh document and returns its text.
std::string SaveExtra(CGenerator* generator)
{
    ZizMasterXMLInterface cDocument;
    cDocument.NewData("Generator", "");
    cDocument.AddAndMoveToChildNode("Extra");
    generator->Save(&cDocument);
    return cDocument.SaveDataToString();
}

// Loads the "Extra" element of text into the generator.
void LoadExtra(CGenerator* generator, const std::string& text)
{
    ZizMasterXMLInterface cDocument;
    ASSERT_TRUE(cDocument.LoadDataFromString(text));
    ASSERT_TRUE(cDocument.MoveToChildNode("Extra"));
    generator->Load(&cDocument);
}

const char* const c_szExtraReader = R"PY(
import sys, xml.etree.ElementTree as ET
extra = ET.parse(sys.argv[1]).getroot().find('Extra')
print(' '.join('%s=%s' % (e.tag, e.text if len(e) == 0 else e.get('Type') + ':' + e[0].tag + ':' + e[0].text)
               for e in extra))
)PY";

const char* const c_szGraphReader = R"PY(
import sys, base64, gzip, xml.etree.ElementTree as ET
root = ET.parse(gzip.open(sys.argv[1])).getroot()
names = {}
out = []
for g in root.find('Generators').findall('Generator'):
    names[g.find('GUID').text] = g.find('Name').text
    props = {p.find('Name').text: p for p in g.find('Properties')}
    mode = props['Generation:Mode'].find('Value').text
    out.append('%s:%s:%s:level%s:mode%s:%s' % (g.get('Type'), g.find('Name').text, len(base64.b64decode(g.find('GUID').text)),
               g.find('Level').text, mode, g.find('Extra') is not None))
for l in root.find('Links').findall('Link'):
    out.append(names[l.find('SourceGUID').text] + '->' + names[l.find('TargetGUID').text])
print(' '.join(out))
)PY";

} // namespace

TEST(CGeneratorPersistenceTest, ExtraElementsInOrderWithTheirTexts)
{
    SGraphBench bench;
    CGenerator* pGenerator = bench.AddGenerator("Trunk");
    pGenerator->m_bHasDescendants = true;
    pGenerator->m_bCollapsed = true;
    pGenerator->m_eFadePolicy = 2;
    pGenerator->m_nOrderValue = -4;
    pGenerator->m_nMaPass = 3;
    pGenerator->m_bSetForegroundIconColor = true;
    pGenerator->m_vecForegroundIconColor = ZizVec4(0.25f, 0.5f, 0.75f, 1.0f);
    CCountedBatchNode cBatch;
    cBatch.m_nInstances = 12;
    pGenerator->m_pBatchNode = &cBatch;
    const std::string strText = SaveExtra(pGenerator);
    pGenerator->m_pBatchNode = nullptr;

    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("extra.xml").toStdString();
    {
        std::FILE* pFile = std::fopen(strPath.c_str(), "w");
        ASSERT_NE(nullptr, pFile);
        std::fputs(strText.c_str(), pFile);
        std::fclose(pFile);
    }
    EXPECT_EQ("m_bHasDescendants=true m_bHandDrawn=false m_bHandDrawnTarget=false m_bHandDrawnSource=true "
              "m_bEverBeenLinked=false m_bCollapsed=true m_bHiddenByCollapse=false m_eFadePolicy=2 "
              "m_nOrderValue=-4 m_nMaPass=3 m_bSetForegroundIconColor=true m_vecForegroundIconColor_r=0.25 "
              "m_vecForegroundIconColor_g=0.5 m_vecForegroundIconColor_b=0.75 m_vecForegroundIconColor_a=1 "
              "m_bSetBackgroundIconColor=false m_vecBackgroundIconColor_r=0 m_vecBackgroundIconColor_g=0 "
              "m_vecBackgroundIconColor_b=0 m_vecBackgroundIconColor_a=0 Batched=CountedBatch:Instances:12",
              PythonOutput(c_szExtraReader, {QString::fromStdString(strPath)}));
}

TEST(CGeneratorPersistenceTest, LoadReadsFlagsLevelAndGuardsTheGraphFlags)
{
    SGraphBench bench;
    CGenerator* pGenerator = bench.AddGenerator("Trunk");
    const std::string strText =
        "<Generator><Extra><Level>3</Level><m_bCollapsed>True</m_bCollapsed>"
        "<m_bHandDrawn>1</m_bHandDrawn><m_bEverBeenLinked>true</m_bEverBeenLinked>"
        "<m_nMaPass>oops</m_nMaPass><m_vecBackgroundIconColor_g>0.5</m_vecBackgroundIconColor_g>"
        "</Extra></Generator>";
    pGenerator->m_bHandDrawn = true;
    pGenerator->m_nMaPass = 9;
    LoadExtra(pGenerator, strText);
    EXPECT_EQ(3, pGenerator->GetLevel());
    EXPECT_TRUE(pGenerator->m_bCollapsed) << "booleans ignore case";
    EXPECT_FALSE(pGenerator->m_bHandDrawn) << "only the text true is true";
    EXPECT_EQ(0, pGenerator->m_nMaPass) << "malformed integers read as 0";
    EXPECT_FLOAT_EQ(0.5f, pGenerator->m_vecBackgroundIconColor.y);
    EXPECT_FALSE(pGenerator->m_bEverBeenLinked) << "a template or paste keeps the graph flags";

    TestSysApp::Get().m_bActualFileLoad = true;
    LoadExtra(pGenerator, "<Generator><Extra><Level>-2</Level><m_bEverBeenLinked>true</m_bEverBeenLinked>"
                          "</Extra></Generator>");
    TestSysApp::Get().m_bActualFileLoad = false;
    EXPECT_TRUE(pGenerator->m_bEverBeenLinked);
    EXPECT_EQ(3, pGenerator->GetLevel()) << "a negative level is ignored";
}

// A tool or batch run without an application host loads generator sections as a template would.
TEST(CGeneratorPersistenceTest, LoadWithoutAHostKeepsTheGraphFlags)
{
    SGraphBench bench;
    CGenerator* pGenerator = bench.AddGenerator("Trunk");
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    ZizSysApp::m_pZizSysApp = nullptr;
    LoadExtra(pGenerator, "<Generator><Extra><Level>2</Level><m_bEverBeenLinked>true</m_bEverBeenLinked>"
                          "<m_nOrderValue>7</m_nOrderValue></Extra></Generator>");
    ZizSysApp::m_pZizSysApp = pHost;
    EXPECT_EQ(2, pGenerator->GetLevel());
    EXPECT_EQ(7, pGenerator->m_nOrderValue);
    EXPECT_FALSE(pGenerator->m_bEverBeenLinked) << "without a host nothing is a file load or an undo record";
}

TEST(CGeneratorPersistenceTest, BatchNodesLoadByTypeAndReplaceTheOldOne)
{
    SGraphBench bench;
    CCountedBatchNode cTemplate;
    bench.m_cModel.m_vNodeTemplates.push_back(&cTemplate);
    CGenerator* pGenerator = bench.AddGenerator("Leaves");
    const int nAliveBefore = CCountedBatchNode::s_nAlive;

    const std::string strBatch =
        "<Generator><Extra><Batched Type=\"CountedBatch\"><Instances>7</Instances></Batched></Extra></Generator>";
    LoadExtra(pGenerator, strBatch);
    ASSERT_NE(nullptr, pGenerator->m_pBatchNode);
    EXPECT_EQ(7, static_cast<CCountedBatchNode*>(pGenerator->m_pBatchNode)->m_nInstances);
    EXPECT_EQ(pGenerator, pGenerator->m_pBatchNode->GetGenerator());
    LoadExtra(pGenerator, strBatch);
    EXPECT_EQ(nAliveBefore + 1, CCountedBatchNode::s_nAlive) << "the batch node loaded over is freed";

    CNode* pKept = pGenerator->m_pBatchNode;
    LoadExtra(pGenerator, "<Generator><Extra><Batched><Instances>1</Instances></Batched></Extra></Generator>");
    LoadExtra(pGenerator, "<Generator><Extra><Batched Type=\"Nothing\"/></Extra></Generator>");
    EXPECT_EQ(pKept, pGenerator->m_pBatchNode) << "an unknown type makes no batch node";
    bench.m_cModel.Clear(true, false);
    bench.m_cModel.m_vNodeTemplates.pop_back();
}

TEST(CGeneratorPersistenceTest, SnapshotAndReportLines)
{
    SGraphBench bench;
    CGenerator* pGenerator = bench.AddGenerator("Trunk");
    std::vector<CNode*> vNodes;
    for (int i = 0; i < 5; ++i)
    {
        vNodes.push_back(bench.AddNode(pGenerator, nullptr));
    }
    pGenerator->RemoveNode(vNodes[1]);
    pGenerator->RemoveNode(vNodes[3]);
    pGenerator->m_bNeedsCompute = true;
    std::ostringstream cReport;
    pGenerator->PrintReport(cReport);
    EXPECT_EQ("\tTrunk,\t3 nodes (3 visible)\n", cReport.str());

    char acBuffer[128] = {};
    std::FILE* pFile = fmemopen(acBuffer, sizeof(acBuffer), "w");
    int nIndent = 3;
    pGenerator->Snapshot(pFile, nIndent);
    std::fclose(pFile);
    EXPECT_STREQ("      Trunk: 3 nodes, [1] dirty\n", acBuffer);
    delete vNodes[1];
    delete vNodes[3];
}

// A graph of three generators with their algorithms and settings goes through a model file and
// comes back with the same links, modes, curves and own state; Python reads the file as well.
TEST(CGeneratorPersistenceTest, AGraphSavedAndLoadedKeepsLinksAlgorithmsAndProperties)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cSaved;
    CGenerator* pTrunk = cSaved.AddTrunk();
    CGenerator* pBranches = cSaved.AddGenerator("Branches");
    CGenerator* pLeaves = cSaved.AddGenerator("Leaves");
    pBranches->SetLevel(2);
    pLeaves->SetLevel(3);
    CObjectManager::NewLink(&cSaved.m_cModel, pTrunk, pBranches);
    CObjectManager::NewLink(&cSaved.m_cModel, pBranches, pLeaves);
    pBranches->m_pMode->SetAsInt(5);
    static_cast<CSplineProperty*>(pBranches->GetProperty("Generation:Phyllotaxy:Nodes:Internode length"))->m_fValue =
        0.75f;
    pBranches->GetProperty("Generation:Phyllotaxy:Arrangement:Style")->SetAsInt(4);
    pLeaves->m_pMode->SetAsInt(8);
    static_cast<CSplineProperty*>(pLeaves->GetProperty("Generation:Flood:+ Relative"))->m_fValue = 2.5f;
    pLeaves->m_nOrderValue = 6;

    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("graph.vlm").toStdString();
    ASSERT_TRUE(cSaved.SaveFile(strPath, nullptr));
    EXPECT_EQ("Tree:Tree:16:level0:mode0:True Branch:Trunk:16:level1:mode0:True Branch:Branches:16:level2:mode5:True "
              "Branch:Leaves:16:level3:mode8:True Tree->Trunk Trunk->Branches Branches->Leaves",
              PythonOutput(c_szGraphReader, {QString::fromStdString(strPath)}));

    TestTreeDocument cLoaded;
    ASSERT_TRUE(cLoaded.LoadFile(strPath, true));
    CTreeModel& cModel = cLoaded.m_cModel;
    ASSERT_EQ(4u, cModel.m_vGenerators.size());
    ASSERT_EQ(3u, cModel.m_vLinks.size());
    EXPECT_EQ("Trunk->Branches", cModel.m_vLinks[1]->GetName());
    EXPECT_EQ("Branches->Leaves", cModel.m_vLinks[2]->GetName());
    CGenerator* pBranchesBack = cLoaded.FindGenerator(pBranches->GetGuid());
    CGenerator* pLeavesBack = cLoaded.FindGenerator(pLeaves->GetGuid());
    ASSERT_NE(pBranchesBack, nullptr);
    ASSERT_NE(pLeavesBack, nullptr);
    EXPECT_EQ(5, pBranchesBack->m_pMode->GetAsInt());
    EXPECT_EQ(5, pBranchesBack->GetCurrentAlgorithmIndex()) << "the edit reaction follows the loaded mode";
    EXPECT_EQ(2, pBranchesBack->GetLevel());
    EXPECT_FLOAT_EQ(
        0.75f, static_cast<CSplineProperty*>(pBranchesBack->GetProperty("Generation:Phyllotaxy:Nodes:Internode length"))
                   ->m_fValue);
    EXPECT_EQ(4, pBranchesBack->GetProperty("Generation:Phyllotaxy:Arrangement:Style")->GetAsInt());
    EXPECT_EQ(8, pLeavesBack->m_pMode->GetAsInt());
    EXPECT_FLOAT_EQ(2.5f,
                    static_cast<CSplineProperty*>(pLeavesBack->GetProperty("Generation:Flood:+ Relative"))->m_fValue);
    EXPECT_EQ(6, pLeavesBack->m_nOrderValue);
    EXPECT_TRUE(pBranchesBack->m_bEverBeenLinked == pBranches->m_bEverBeenLinked);
}
