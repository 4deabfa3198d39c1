#include "export/geometry/CTreeGeometry.h"
#include "generators/root/CStartNode.h"
#include "generators/root/CZoneNode.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CObjectManager.h"
#include "tests/generators/zone/ZoneTestPlant.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace
{

using Z = CZoneNode;

// A zone generator under the root of a document, with one mesh zone node on the root node whose
// three levels of detail hold 1, 2 and 3 copies of a triangle.
struct SZoneDocument
{
    SZoneDocument()
    {
        TestSysApp::Get().Reset();
        m_pGenerator = m_cDocument.AddGenerator("Zone", "Zone");
        m_pGenerator->SetLevel(1);
        CObjectManager::NewLink(&m_cDocument.m_cModel, m_cDocument.m_cModel.GetStartGenerator(), m_pGenerator);
        // A new generator's pending reaction would replace the node made below.
        m_pGenerator->InvokeCalculate();
        m_pZone = static_cast<CZoneNode*>(m_cDocument.m_cModel.GetNodeTemplate("Zone")->Clone());
        m_cDocument.m_cModel.m_pStartNode->AddChild(m_pZone, true);
        m_pZone->SetGenerator(m_pGenerator);
        m_pGenerator->AddNode(m_pZone);
        m_cDocument.m_cModel.UpdateActiveGenerators();
        m_cDocument.m_cModel.m_pStartNode->ComputeFrame();
        m_pGenerator->ComputeNodeValues(m_pZone, false, true);
    }
    void MakeMeshZone()
    {
        CAssets& cAssets = *m_cDocument.m_cModel.GetAssets();
        const int nId = 321;
        cAssets.MakeNewMesh("ground", nId);
        SMeshInfo* pMesh = cAssets.GetMesh(static_cast<unsigned int>(nId));
        for (const SMeshCorner& sCorner : TwoTriangles())
        {
            SMeshAssetVertex v;
            v.m_vecPosition = sCorner.m_vecPosition;
            v.m_vecNormal = sCorner.m_vecNormal;
            v.m_vecTexCoords = sCorner.m_vecUv;
            pMesh->m_vLods[0].m_vIndices.push_back(static_cast<uint32_t>(pMesh->m_vLods[0].m_vVertices.size()));
            pMesh->m_vLods[0].m_vVertices.push_back(v);
        }
        ZizVariant cOn, cId;
        cOn = true;
        cId = static_cast<unsigned int>(nId);
        m_pZone->m_aOffsetProperties[Z::REC_MESH_ENABLE].SetValue(cOn);
        m_pZone->SetAltOffsetValue(0, cId);
        m_pZone->ComputeFrame();
        ASSERT_TRUE(m_pZone->m_bUseMesh);
        ASSERT_EQ(m_pZone->m_vMeshSkins[0].m_uiNumIndices, 6u);
        // Two further levels: the first triangle alone, then the second alone.
        m_pZone->m_vMeshSkins.resize(3, m_pZone->m_vMeshSkins[0]);
        m_pZone->m_vMeshSkins[1].SetNumIndices(3);
        m_pZone->m_vMeshSkins[2].SetNumIndices(3);
        for (uint32_t i = 0; i < 3; ++i)
            m_pZone->m_vMeshSkins[2].m_pIndices[i] = 3 + i;
    }

    TestTreeDocument m_cDocument;
    CGenerator* m_pGenerator = nullptr;
    CZoneNode* m_pZone = nullptr;
};

CZoneNode* FirstZone(TestTreeDocument& cDocument)
{
    for (CNode* pNode : cDocument.m_cModel.m_pStartNode->GetNodeChildren())
        if (auto* pZone = dynamic_cast<CZoneNode*>(pNode))
            return pZone;
    return nullptr;
}

std::string Run(const std::string& strCommand, const std::string& strOut)
{
    EXPECT_EQ(std::system((strCommand + " > '" + strOut + "'").c_str()), 0);
    std::ifstream cIn(strOut);
    return std::string(std::istreambuf_iterator<char>(cIn), std::istreambuf_iterator<char>());
}

// Python's own gzip and XML readers list the zone's levels of detail as the file has them.
std::string ReadLodsWithPython(const std::string& strPath)
{
    const std::string strScript = strPath + ".py";
    std::ofstream(strScript) << "import gzip, sys, xml.etree.ElementTree as ET\n"
                                "root = ET.fromstring(gzip.open(sys.argv[1]).read())\n"
                                "for lods in root.iter('LODs'):\n"
                                "    print('LODs', lods.get('Count'))\n"
                                "    for lod in lods:\n"
                                "        skin = lod.find('ZoneMeshSkin')\n"
                                "        print(lod.tag, lod.get('Level'), skin.find('m_uiNumVertices').text)\n"
                                "for a in root.iter('AltOffset'):\n"
                                "    print('AltOffset', a.text)\n";
    return Run("python3 '" + strScript + "' '" + strPath + "'", strPath + ".txt");
}

void ExpectSameSkin(const CSkin& a, const CSkin& b)
{
    ASSERT_EQ(a.m_uiNumVertices, b.m_uiNumVertices);
    ASSERT_EQ(a.m_uiNumIndices, b.m_uiNumIndices);
    for (uint32_t i = 0; i < a.m_uiNumIndices; ++i)
        EXPECT_EQ(a.m_pIndices[i], b.m_pIndices[i]);
    for (uint32_t i = 0; i < a.m_uiNumVertices; ++i)
    {
        ExpectNear(a.m_pVertices[i].m_vecPosition + a.m_vecPositionOffset * (a.m_bUsePositionOffset ? 1.0f : 0.0f),
                   b.m_pVertices[i].m_vecPosition + b.m_vecPositionOffset * (b.m_bUsePositionOffset ? 1.0f : 0.0f));
        ExpectNear(a.m_pVertices[i].m_vecNormal, b.m_pVertices[i].m_vecNormal);
    }
}

} // namespace

TEST(CZoneNodeFileTest, AThreeLevelMeshZoneSavesAndLoadsBackAndPythonReadsItsLevels)
{
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("zone.vlm").toStdString();
    SZoneDocument s;
    s.MakeMeshZone();
    ASSERT_TRUE(s.m_cDocument.SaveFile(strPath, nullptr));
    EXPECT_EQ(ReadLodsWithPython(strPath),
              "LODs 2\nLOD 1 6\nLOD 2 6\nAltOffset " + std::to_string(s.m_pZone->m_nAltOffsetValue) + "\n");

    TestTreeDocument cLoaded;
    ASSERT_TRUE(cLoaded.LoadFile(strPath, true));
    CZoneNode* pZone = FirstZone(cLoaded);
    ASSERT_NE(pZone, nullptr);
    EXPECT_EQ(pZone->m_nAltOffsetValue, s.m_pZone->m_nAltOffsetValue);
    ASSERT_EQ(pZone->m_vMeshSkins.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        ExpectSameSkin(pZone->m_vMeshSkins[i], s.m_pZone->m_vMeshSkins[i]);
    EXPECT_TRUE(pZone->m_uiFlags.m_bFrameDirty);
}

TEST(CZoneNodeFileTest, ADiskZoneWritesNoSkinsAndAZeroMeshChoiceIsNotWritten)
{
    SZoneDocument s;
    s.m_pZone->ComputeFrame();
    ZizMasterXMLInterface cXml;
    cXml.NewData("Node", "");
    ASSERT_TRUE(s.m_pZone->Save(&cXml));
    const std::string strText = cXml.SaveDataToString();
    EXPECT_EQ(strText.find("LODs"), std::string::npos);
    EXPECT_EQ(strText.find("MeshSkin"), std::string::npos);
    EXPECT_EQ(strText.find("AltOffset"), std::string::npos);
    EXPECT_NE(strText.find("<AmbientOcclusion>"), std::string::npos);
}

// The mesh choice is an edit of the user's: an undo record, a backup or a hidden node that drops
// it loses the edit when read back.
TEST(CZoneNodeFileTest, TheMeshChoiceIsWrittenDuringUndoAndForHiddenNodes)
{
    SZoneDocument s;
    s.MakeMeshZone();
    const uint32_t uiChoice = s.m_pZone->m_nAltOffsetValue;
    struct SCase
    {
        const char* m_szWhat;
        bool m_bUndo, m_bHidden;
    } asCases[] = {{"undo", true, false}, {"hidden", false, true}};
    for (const SCase& c : asCases)
    {
        TestSysApp::Get().m_bInUndoRedo = c.m_bUndo;
        s.m_pZone->Hide(c.m_bHidden);
        ZizMasterXMLInterface cXml;
        cXml.NewData("Node", "");
        ASSERT_TRUE(s.m_pZone->Save(&cXml));
        const std::string strText = cXml.SaveDataToString();
        // Only the common part and the choice: no skins.
        EXPECT_EQ(strText.find("MeshSkin"), std::string::npos) << c.m_szWhat;
        CZoneNode cBack;
        cXml.MoveToRootNode();
        cBack.Load(&cXml);
        EXPECT_EQ(cBack.m_nAltOffsetValue, uiChoice) << c.m_szWhat;
        TestSysApp::Get().m_bInUndoRedo = false;
        s.m_pZone->Hide(false);
    }
}

TEST(CZoneNodeFileTest, LoadingReadsOnlyLevelsInsideTheCount)
{
    TestSysApp::Get();
    ZizMasterXMLInterface cXml;
    ASSERT_TRUE(cXml.LoadDataFromString(
        "<Node><AltOffset>5</AltOffset><LODs Count=\"2\"><LOD Level=\"0\"><ZoneMeshSkin><m_uiNumVertices>0"
        "</m_uiNumVertices></ZoneMeshSkin></LOD><LOD Level=\"3\"/><Other/></LODs></Node>"));
    cXml.MoveToRootNode();
    CZoneNode cZone;
    cZone.Load(&cXml);
    EXPECT_EQ(cZone.m_nAltOffsetValue, 5u);
    ASSERT_EQ(cZone.m_vMeshSkins.size(), 3u);
    for (const CSkin& cSkin : cZone.m_vMeshSkins)
        EXPECT_EQ(cSkin.m_uiNumVertices, 0u);
    ZizMasterXMLInterface cNegative;
    ASSERT_TRUE(cNegative.LoadDataFromString("<Node><LODs Count=\"-4\"/></Node>"));
    cNegative.MoveToRootNode();
    cZone.Load(&cNegative);
    EXPECT_EQ(cZone.m_vMeshSkins.size(), 1u);
    EXPECT_EQ(cZone.m_nAltOffsetValue, 0u);
}

TEST(CZoneNodeFileTest, HandlesAreSixAndAShortListIsReported)
{
    SZoneTestPlant s;
    s.m_cZone.ComputeFrame();
    std::vector<SNodeManipulatorHandle> vHandles(2);
    s.m_cZone.AppendManipulatorHandles(vHandles, nullptr);
    ASSERT_EQ(vHandles.size(), 8u);
    EXPECT_EQ(s.m_cZone.m_nFirstManipulatorHandle, 2);
    const char* aszLabels[] = {"Out rotation", "Right rotation", "Up rotation", "X offset", "Y offset", "Z offset"};
    const int anRecords[] = {5, 6, 4, -1, -1, -1};
    for (int i = 0; i < 6; ++i)
    {
        const SNodeManipulatorHandle& h = vHandles[static_cast<size_t>(2 + i)];
        EXPECT_EQ(h.m_strLabel, aszLabels[i]);
        EXPECT_EQ(h.m_nKind, i < 3 ? 4 : 5);
        EXPECT_EQ(h.m_nPropertyIndex, anRecords[i]);
        EXPECT_EQ(h.m_pProperty, nullptr);
        EXPECT_FLOAT_EQ(h.m_fWidth, 0.0225f);
    }
    EXPECT_FLOAT_EQ(vHandles[3].m_afScale[1], -500.0f);
    EXPECT_EQ(vHandles[2].m_nSegments, 69);
    // The arrows run along the anchor frame: the parent's identity frame here.
    ExpectNear(vHandles[5].m_vecArrowEnd, s.m_cZone.m_vecStartPos + ZizVec3(1.5f, 0.0f, 0.0f));
    ExpectNear(vHandles[7].m_vecArrowEnd, s.m_cZone.m_vecStartPos + ZizVec3(0.0f, 0.0f, 1.5f));

    TestSysApp::Get().TakeConsole();
    vHandles.resize(2 + 4);
    s.m_cZone.UpdateManipulatorHandles(vHandles, nullptr);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(),
              "<warning>[INTERNAL WARNING]Node manipulator out of bounds [" + s.m_cZone.GetName() + ", 6].\n");
    vHandles.resize(2 + 1);
    s.m_cZone.UpdateManipulatorHandles(vHandles, nullptr);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<warning>[INTERNAL WARNING]Node manipulator out of bounds [3 of 3].\n");
}

TEST(CZoneNodeFileTest, LodBasisExportChunkAndWorldBuildingBox)
{
    SZoneTestPlant s;
    s.m_cGenerator.InitForCompute();
    // The generator's template node answers; a node that never saw the generator reports it.
    TestSysApp::Get().TakeConsole();
    const Z::SLodBasis* pBasis = s.m_cZone.GetLodValues(&s.m_cGenerator);
    EXPECT_EQ(pBasis, nullptr);
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("Failed to find LOD basis data"), std::string::npos);
    s.m_cZone.ComputeLodValues(&s.m_cGenerator, s.m_cGenerator.GetDerivedProperties());
    pBasis = s.m_cZone.GetLodValues(&s.m_cGenerator);
    ASSERT_NE(pBasis, nullptr);
    EXPECT_FLOAT_EQ(pBasis->m_fLargest, 1.0f);
    EXPECT_FLOAT_EQ(pBasis->m_fSmallest, 1.0f);

    s.AddMesh({TwoTriangles()});
    s.SetBool(Z::REC_MESH_ENABLE, true);
    s.m_cZone.ComputeFrame();
    CTreeGeometry cGeometry;
    s.m_cZone.GatherExportData(&cGeometry);
    EXPECT_TRUE(cGeometry.GetChunks().empty()); // not included in the model
    s.SetBool(Z::REC_INCLUDE_IN_MODEL, true);
    s.m_cZone.GatherExportData(&cGeometry);
    ASSERT_EQ(cGeometry.GetChunks().size(), 1u);
    EXPECT_EQ(cGeometry.GetChunks()[0].m_eGeometryType, 6);
    EXPECT_EQ(cGeometry.GetChunks()[0].m_pSkin, &s.m_cZone.m_vMeshSkins[0]);
    cGeometry.m_sOptions.m_nCurrentLod = 1; // a level the zone has no skin for
    s.m_cZone.GatherExportData(&cGeometry);
    EXPECT_EQ(cGeometry.GetChunks().size(), 1u);

    std::map<std::string, std::vector<CNode::SWorldBuildingData>> mapData;
    std::string strName;
    ZizBox3 cBox;
    s.m_cModel.m_uiDrawFlags &= ~0x1000u;
    s.m_cZone.CollectWorldBuildingData(mapData, 0, cBox, strName);
    EXPECT_FALSE(cBox.IsValid());
    s.m_cModel.m_uiDrawFlags |= 0x1000u;
    s.m_cZone.CollectWorldBuildingData(mapData, 0, cBox, strName);
    EXPECT_TRUE(cBox.IsValid());
    EXPECT_FLOAT_EQ(cBox.m_vecMax.x, 1.0f);
}

// Loading replaces the mesh skins; triangles of the old skin must not be offered against the new one.
TEST(CZoneNodeFileTest, AfterLoadingNoChildStartsOnTrianglesOfTheReplacedSkin)
{
    SZoneTestPlant s;
    s.AddMesh({Tent()});
    s.SetBool(Z::REC_MESH_ENABLE, true);
    s.m_cZone.ComputeFrame();
    ASSERT_EQ(s.m_cZone.m_vWeightedTriangles.size(), 3u);
    ZizMasterXMLInterface cXml;
    ASSERT_TRUE(cXml.LoadDataFromString("<Node><ZoneMeshSkin><m_uiNumVertices>0</m_uiNumVertices></ZoneMeshSkin>"
                                        "</Node>"));
    cXml.MoveToRootNode();
    s.m_cZone.Load(&cXml);
    ASSERT_EQ(s.m_cZone.m_vMeshSkins[0].m_uiNumIndices, 0u);
    ZizVec3 vecPosition;
    ZizMatrix3 matFrame;
    EXPECT_FALSE(
        s.m_cZone.ComputeWeightedTriangleAnchorPoint(0.5f, 0.5f, vecPosition, matFrame, nullptr, 1u, &s.m_cGenerator));
    // The next compute rebuilds skin and triangles from the mesh asset.
    s.m_cZone.ComputeFrame();
    EXPECT_EQ(s.m_cZone.m_vWeightedTriangles.size(), 3u);
}

TEST(CZoneNodeFileTest, WithoutEmbeddedGeometryOnlyTheOcclusionOfEachLevelIsWrittenAndRead)
{
    SZoneTestPlant s;
    s.AddMesh({TwoTriangles()});
    s.SetBool(Z::REC_MESH_ENABLE, true);
    s.SetBool(Z::REC_APPLY_WIND, true);
    s.m_cZone.ComputeFrame();
    s.m_cZone.m_vMeshSkins.resize(2, s.m_cZone.m_vMeshSkins[0]);
    auto* pRoot = dynamic_cast<CStartNode*>(s.m_cModel.m_pStartNode);
    ASSERT_NE(pRoot, nullptr);
    ZizVariant cOff;
    cOff = false;
    pRoot->m_pOffsetProperties[CStartNode::REC_EMBED_GEOMETRY].SetValue(cOff);
    ZizMasterXMLInterface cXml;
    cXml.NewData("Node", "");
    ASSERT_TRUE(s.m_cZone.Save(&cXml));
    const std::string strText = cXml.SaveDataToString();
    // "Apply wind" names the skins as branch skins.
    EXPECT_NE(strText.find("<BranchSkin>"), std::string::npos);
    EXPECT_NE(strText.find("CompressedAO"), std::string::npos);
    EXPECT_EQ(strText.find("Positions"), std::string::npos);
    EXPECT_EQ(strText.find("<AmbientOcclusion>"), std::string::npos);

    CZoneNode cBack;
    cXml.MoveToRootNode();
    cBack.Load(&cXml);
    ASSERT_EQ(cBack.m_vMeshSkins.size(), 2u);
    for (const CSkin& cSkin : cBack.m_vMeshSkins)
    {
        EXPECT_EQ(cSkin.m_uiNumVertices, 0u);
        EXPECT_EQ(cSkin.m_vAmbientOcclusion.size(), 6u);
    }
}
