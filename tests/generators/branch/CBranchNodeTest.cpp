#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/node/COffsetProperty.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "tests/support/ExternalTools.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <memory>

namespace
{

struct SBranchFixture : ::testing::Test
{
    SBranchFixture() { TestSysApp::Get(); }
    CNode* Template() const { return m_cModel.GetNodeTemplate("Branch"); }

    CTreeModel m_cModel;
};

std::string SaveSection(CNode& cNode)
{
    ZizMasterXMLInterface cXml;
    cXml.NewData("Node", "");
    cNode.Save(&cXml);
    return cXml.SaveDataToString();
}

bool LoadSection(CNode& cNode, const std::string& strText)
{
    ZizMasterXMLInterface cXml;
    return cXml.LoadDataFromString(strText) && cNode.Load(&cXml);
}

void AddDrop(CBranchNode& cNode, int nMaterial, int nUvArea, int nTile)
{
    CNode::SUvAwareMaterial sDrop;
    sDrop.m_uiMaterialId = static_cast<uint32_t>(nMaterial);
    sDrop.m_nUvArea = nUvArea;
    cNode.UvTiles().m_vDroppedMaterials.push_back(sDrop);
    cNode.UvTiles().m_vDroppedTiles.push_back(nTile);
}

} // namespace

TEST_F(SBranchFixture, IdentityMatchesTheKindsFileIdentities)
{
    CBranchNode cNode;
    const ZIZ_GUID sClass = cNode.GetClassID();
    EXPECT_EQ(sClass.m_auiWords[0], 0x496fb9f8u);
    EXPECT_EQ(sClass.m_auiWords[1], 0x4205cae7u);
    EXPECT_EQ(sClass.m_auiWords[2], 0xeceab0bau);
    EXPECT_EQ(sClass.m_auiWords[3], 0x3217904bu);
    const ZIZ_GUID sGenerator = cNode.GetGeneratorGuid();
    EXPECT_EQ(sGenerator.m_auiWords[0], 0x96fbd971u);
    EXPECT_EQ(sGenerator.m_auiWords[3], 0x93312e0bu);
    EXPECT_EQ(cNode.GetVersion(), 8);
    EXPECT_EQ(cNode.GetType(), "Branch");
    EXPECT_EQ(Template()->ZizBase::GetName(), "CBranchNode Template");
    EXPECT_TRUE(cNode.m_bUnstopped);
    EXPECT_FALSE(cNode.m_bWelded);
    EXPECT_EQ(cNode.m_nInheritedTile, -10);
    EXPECT_FLOAT_EQ(cNode.m_fBreakPercent, -1.0f);
}

TEST_F(SBranchFixture, ClonesAreFreshNodesAndNoCloneIsAnEmptyList)
{
    std::unique_ptr<CNode> pClone(Template()->Clone());
    EXPECT_TRUE(pClone->IsBranchNode());
    EXPECT_TRUE(Template()->CloneMultiple(0).empty());
    std::vector<CNode*> vNodes = Template()->CloneMultiple(3);
    ASSERT_EQ(vNodes.size(), 3u);
    for (CNode* pNode : vNodes)
    {
        EXPECT_EQ(pNode->GetType(), "Branch");
        delete pNode;
    }
}

TEST_F(SBranchFixture, EachNodeHasFiveStreamsOfItsOwn)
{
    CBranchNode cA, cB;
    std::set<CRandom*> setStreams;
    for (int i = 0; i < CBranchNode::c_nNumSeeds; ++i)
    {
        setStreams.insert(cA.GetRandom(i));
        setStreams.insert(cB.GetRandom(i));
    }
    EXPECT_EQ(setStreams.size(), 10u);
    EXPECT_EQ(cA.GetRandom(), cA.GetRandom(0));
}

TEST_F(SBranchFixture, OldEditIndicesMapPastTheFourRemovedRecords)
{
    CBranchNode cNode;
    const std::pair<int, int> aCases[] = {{0, 0},   {54, 54}, {55, -1}, {56, -1}, {57, 55},
                                          {60, 58}, {61, -1}, {62, -1}, {63, 59}, {283, 279}};
    for (const auto& [nStored, nExpected] : aCases)
        EXPECT_EQ(cNode.RecoverCorruptedNodeEditIndex(nStored), nExpected) << nStored;
}

TEST_F(SBranchFixture, DropsSaveAsUvDropsThatAnIndependentReaderReadsBack)
{
    CBranchNode cNode;
    EXPECT_EQ(SaveSection(cNode).find("UvDrops"), std::string::npos);
    cNode.UvTiles();
    EXPECT_EQ(SaveSection(cNode).find("UvDrops"), std::string::npos); // a record without drops writes none
    AddDrop(cNode, 7, 2, 3);
    AddDrop(cNode, 11, -10, 0);
    const std::string strText = SaveSection(cNode);

    QTemporaryDir cDir;
    const QString strPath = cDir.filePath("node.xml");
    std::ofstream(strPath.toStdString()) << strText;
    const std::string strRead = PythonOutput("import sys, xml.etree.ElementTree as ET\n"
                                             "root = ET.parse(sys.argv[1]).getroot()\n"
                                             "drops = root.find('UvDrops')\n"
                                             "print(';'.join('%s,%s,%s' % (d.get('Material'), d.get('UvArea'), "
                                             "d.get('Index')) for d in drops.findall('Drop')))\n",
                                             {strPath});
    EXPECT_EQ(strRead, "7,2,3;11,-10,0");

    CBranchNode cLoaded;
    ASSERT_TRUE(LoadSection(cLoaded, strText));
    ASSERT_NE(cLoaded.m_pUvTiles, nullptr);
    ASSERT_EQ(cLoaded.m_pUvTiles->m_vDroppedTiles, (std::vector<int>{3, 0}));
    ASSERT_EQ(cLoaded.m_pUvTiles->m_vDroppedMaterials.size(), 2u);
    EXPECT_EQ(cLoaded.m_pUvTiles->m_vDroppedMaterials[0].m_uiMaterialId, 7u);
    EXPECT_EQ(cLoaded.m_pUvTiles->m_vDroppedMaterials[0].m_nUvArea, 2);
    EXPECT_EQ(cLoaded.m_pUvTiles->m_vDroppedMaterials[1].m_nUvArea, -10);
    EXPECT_FLOAT_EQ(cLoaded.m_pUvTiles->m_vDroppedMaterials[1].m_fWeight, 1.0f);
    EXPECT_EQ(SaveSection(cLoaded), strText);

    std::set<unsigned int> setMaterials, setOthers;
    cLoaded.ReportExtraAssets(setMaterials, setOthers, setOthers, setOthers);
    EXPECT_EQ(setMaterials, (std::set<unsigned int>{7, 11}));
    cLoaded.ClearNodeEditsExtra();
    EXPECT_NE(cLoaded.m_pUvTiles, nullptr);
    EXPECT_TRUE(cLoaded.m_pUvTiles->m_vDroppedTiles.empty());
    EXPECT_TRUE(cLoaded.m_pUvTiles->m_vDroppedMaterials.empty());
}

TEST_F(SBranchFixture, LoadingDropsSkipsUnusableOnesAndTakesDefaults)
{
    CBranchNode cNode;
    AddDrop(cNode, 5, 1, 9);
    ASSERT_TRUE(LoadSection(cNode, "<Node><UvDrops/></Node>"));
    ASSERT_NE(cNode.m_pUvTiles, nullptr);
    EXPECT_TRUE(cNode.m_pUvTiles->m_vDroppedTiles.empty());
    EXPECT_TRUE(cNode.m_pUvTiles->m_vDroppedMaterials.empty());

    CBranchNode cFresh;
    ASSERT_TRUE(LoadSection(cFresh, "<Node><UvDrops><Drop Material=\"4\" Index=\"-1\"/><Other Index=\"2\"/>"
                                    "<Drop Index=\"0\"/><Drop Material=\"6\"/></UvDrops></Node>"));
    ASSERT_NE(cFresh.m_pUvTiles, nullptr);
    ASSERT_EQ(cFresh.m_pUvTiles->m_vDroppedTiles, (std::vector<int>{0}));
    EXPECT_EQ(cFresh.m_pUvTiles->m_vDroppedMaterials[0].m_uiMaterialId, 0u);
    // A drop saved without its area has none, not area 0, which is a real area.
    EXPECT_EQ(cFresh.m_pUvTiles->m_vDroppedMaterials[0].m_nUvArea, -10);
}

TEST_F(SBranchFixture, AReportOfAnUncomputedNodeHasNoRadiusAndLengthZero)
{
    CBranchNode cNode;
    TestSysApp::Get().TakeConsole();
    cNode.Report();
    const std::string strText = TestSysApp::Get().TakeConsole();
    EXPECT_NE(strText.find("{\n<t+>num children: 0\nlength = 0\n\nChildren: 0\n<t->}\n"), std::string::npos) << strText;
    EXPECT_EQ(strText.find("radius"), std::string::npos);
}

TEST_F(SBranchFixture, NodeLevelPropertiesAreFoundPerNodeWhateverItsOtherProperties)
{
    // Force properties come before the record copies, so nodes with different forces hold the
    // same record at different places in their lists.
    CForceObject cWind(&m_cModel), cGravity(&m_cModel);
    cWind.SetName("Wind");
    cGravity.SetName("Gravity");
    CBranchNode cWithForces, cPlain;
    cWithForces.m_vForceProperties.resize(2);
    cWithForces.m_vForceProperties[0].m_pForce = &cWind;
    cWithForces.m_vForceProperties[1].m_pForce = &cGravity;
    cWithForces.AddPropertiesFromRecs(CBranchNode::m_vPropertyRecs);
    cPlain.AddPropertiesFromRecs(CBranchNode::m_vPropertyRecs);
    const int nRecord = 207;
    for (CBranchNode* pNode : {&cWithForces, &cPlain})
    {
        ZizProperty* pProperty = pNode->GetNodeEditProperty(nRecord);
        ASSERT_NE(pProperty, nullptr);
        EXPECT_EQ(pProperty->GetName(), "Forces:Obstruction:Keep action");
    }
}

TEST_F(SBranchFixture, ANodesValuesFollowTheGeneratorAndItsOwnEdits)
{
    CGenerator cGenerator(&m_cModel, Template());
    CBranchNode cNode;
    cNode.SetGenerator(&cGenerator);
    const auto& mapIndices = CBranchNode::m_mapPropertyRecIndices;
    const unsigned int uiAccuracy = static_cast<unsigned int>(mapIndices.at("Segments:Accuracy"));
    const unsigned int uiLength = static_cast<unsigned int>(mapIndices.at("Spine:Length:Absolute"));
    const unsigned int uiGiveUp = static_cast<unsigned int>(mapIndices.at("Forces:Obstruction:Give up action"));
    for (unsigned int uiRecord : {uiAccuracy, uiLength, uiGiveUp})
        cGenerator.ComputeNewValuesForGeneratedNode(&cNode, uiRecord);
    const COffsetProperty* pValues = cNode.m_pOffsetProperties;
    EXPECT_EQ(pValues[uiAccuracy].GetAsInt(cNode.m_vNodeEdits), 50);
    EXPECT_FLOAT_EQ(pValues[uiLength].GetAsFloat(cNode.m_vNodeEdits), 20.0f);
    EXPECT_EQ(pValues[uiGiveUp].GetAsEnumeration(cNode.m_vNodeEdits, true), 4);

    cGenerator.GetDerivedProperty(uiAccuracy)->SetAsInt(77);
    cGenerator.ComputeNewValuesForGeneratedNode(&cNode, uiAccuracy);
    EXPECT_EQ(pValues[uiAccuracy].GetAsInt(cNode.m_vNodeEdits), 77);

    // A node edit is an offset on the generated value; an enumeration edit names the item's value.
    cNode.m_vNodeEdits.resize(2);
    cNode.m_vNodeEdits[0].m_Value = 5;
    cNode.m_vNodeEdits[1].m_Value = 2;
    cNode.m_pOffsetProperties[uiAccuracy].SetNodeEditIndex(0);
    cNode.m_pOffsetProperties[uiGiveUp].SetNodeEditIndex(1);
    EXPECT_EQ(pValues[uiAccuracy].GetAsInt(cNode.m_vNodeEdits), 82);
    EXPECT_EQ(pValues[uiGiveUp].GetAsEnumeration(cNode.m_vNodeEdits, true), 2);
    cNode.m_vNodeEdits[1].m_Value = -1;
    EXPECT_EQ(pValues[uiGiveUp].GetAsEnumeration(cNode.m_vNodeEdits, true), 4);
}
