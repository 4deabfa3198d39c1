#include "generators/root/CProxyNode.h"
#include "assets/CAssets.h"
#include "generators/root/CCageNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/generators/root/GzipXmlPython.h"
#include "tests/support/TestSysApp.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace
{

void UseDefaults(CProxyNode& cNode)
{
    cNode.BuildPropertyRecs();
    for (int i = 0; i < CProxyNode::c_nNumPropertyRecs; ++i)
        cNode.m_pOffsetProperties[i].SetValue(CProxyNode::m_vPropertyRecs[static_cast<size_t>(i)].m_cDefaultValue);
}

void SetEdit(CNode& cNode, int nRecord, const ZizVariant& cValue)
{
    SEdit sEdit;
    sEdit.m_Value = cValue;
    cNode.m_vNodeEdits.push_back(sEdit);
    cNode.m_pOffsetProperties[nRecord].SetNodeEditIndex(static_cast<int>(cNode.m_vNodeEdits.size()) - 1);
}

ZizVariant Real(float f)
{
    ZizVariant c;
    c = f;
    return c;
}

// A proxy on an anchor node whose own frame is turned, with the record defaults.
struct SProxyOnAnchor
{
    SProxyOnAnchor()
    {
        TestSysApp::Get();
        m_cAnchor.m_uiFlags.m_bValidPosition = true;
        m_cAnchor.m_vecStartPos = ZizVec3(1.0f, 2.0f, 3.0f);
        m_cAnchor.m_matStart.RotateX(30.0f);
        m_cAnchor.AddChild(&m_cProxy, true);
        UseDefaults(m_cProxy);
    }
    void Compute()
    {
        m_cProxy.ComputeFrame();
        m_cProxy.ComputeSkin();
    }
    CTreeModel m_cModel;
    CCageNode m_cAnchor;
    CProxyNode m_cProxy;
};

void ExpectNear(const ZizVec3& a, const ZizVec3& b, float fTolerance = 1e-5f)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(a[k], b[k], fTolerance) << "component " << k;
}

} // namespace

TEST(CProxyNodeTest, TheRecordTableHasTenRecordsInDisplayOrderAndRebuildsIdentically)
{
    CProxyNode cNode;
    cNode.BuildPropertyRecs();
    const std::vector<SPropertyRec> vFirst = CProxyNode::m_vPropertyRecs;
    ASSERT_EQ(vFirst.size(), 10u);
    std::vector<std::string> vShown;
    for (int i : CProxyNode::m_vPropertyOrder)
        vShown.push_back(vFirst[static_cast<size_t>(i)].m_strName);
    EXPECT_EQ(vShown,
              (std::vector<std::string>{"Rotation:Up", "Rotation:Out", "Rotation:Right", "Geometry:Spike height",
                                        "Geometry:Spike radius", "Geometry:Mesh", "Collision:Allow",
                                        "Collision:Global scale", "Collision:Self scale", "Collision:Weight scale"}));
    EXPECT_EQ(CProxyNode::m_vSeedNames, (std::vector<std::string>{"Random Seeds:Skin"}));
    EXPECT_FLOAT_EQ(vFirst[CProxyNode::REC_ROTATION_UP].m_cDefaultVariance.AsFloat(), 0.5f);
    EXPECT_EQ(vFirst[CProxyNode::REC_MESH].m_nAltIndex, 0);
    EXPECT_TRUE(vFirst[CProxyNode::REC_SPIKE_RADIUS].m_bDirtiesSkin);
    EXPECT_TRUE(vFirst[CProxyNode::REC_ALLOW].m_bDirtiesFrame);
    CProxyNode::ClearStaticMembers();
    EXPECT_TRUE(CProxyNode::m_vPropertyRecs.empty());
    cNode.BuildPropertyRecs();
    ASSERT_EQ(CProxyNode::m_vPropertyRecs.size(), vFirst.size());
    for (size_t i = 0; i < vFirst.size(); ++i)
        EXPECT_EQ(CProxyNode::m_vPropertyRecs[i].m_strName, vFirst[i].m_strName);
    EXPECT_EQ(cNode.GetMeshPropertyIndex(), 2);
}

TEST(CProxyNodeTest, ADefaultProxyIsASpikeWhoseCullRadiusIsItsRadiusNotItsHeight)
{
    SProxyOnAnchor s;
    s.Compute();
    CProxyNode& p = s.m_cProxy;
    ASSERT_TRUE(p.m_uiFlags.m_bValidPosition);
    const ZizVec3 P = p.m_vecStartPos;
    const ZizVec3 F0 = p.m_matStart.GetAxis(0), F1 = p.m_matStart.GetAxis(1), F2 = p.m_matStart.GetAxis(2);
    const float h = std::sqrt(3.0f) / 2.0f;
    ASSERT_EQ(p.m_cSkin.m_uiNumVertices, 4u);
    ExpectNear(p.m_cSkin.m_pVertices[0].m_vecPosition, P + F0);
    ExpectNear(p.m_cSkin.m_pVertices[1].m_vecPosition, P - F0 * 0.5f - F1 * h);
    ExpectNear(p.m_cSkin.m_pVertices[2].m_vecPosition, P - F0 * 0.5f + F1 * h);
    ExpectNear(p.m_cSkin.m_pVertices[3].m_vecPosition, P + F2 * 20.0f, 1e-4f);
    ExpectNear(p.m_cSkin.m_pVertices[3].m_vecNormal, F2);
    EXPECT_EQ(std::vector<uint32_t>(p.m_cSkin.m_pIndices, p.m_cSkin.m_pIndices + p.m_cSkin.m_uiNumIndices),
              (std::vector<uint32_t>{0, 3, 1, 1, 3, 2, 2, 3, 0}));
    EXPECT_FLOAT_EQ(p.GetBroadCullRadius(), 1.0f);
    EXPECT_FLOAT_EQ(p.GetSize(), 20.0f);
    EXPECT_FLOAT_EQ(p.GetWorldBuildingCollisionWeight(), 1.0f);
    EXPECT_FALSE(p.m_bUseMesh);
    // Every field of the extras is set, not left as the storage held it.
    EXPECT_EQ(p.m_cSkin.m_pVertexExtras[2].m_vecRestPosition.x, -FLT_MAX);
    ZizVec3 vecPosition;
    ZizMatrix3 matFrame, matAnchor;
    float fRadius = 0.0f, fDistance = 0.0f;
    EXPECT_FALSE(p.ComputeAnchorPoint(0.5f, 0.0f, -1, vecPosition, matFrame, matAnchor, fRadius, fDistance, nullptr, 0,
                                      nullptr, false));
}

TEST(CProxyNodeTest, UpRotationTurnsAboutTheProxysOwnZAxis)
{
    SProxyOnAnchor sPlain;
    sPlain.Compute();
    struct SCase
    {
        float m_fTurns;
        bool m_bQuarter;
    } asCases[] = {{0.25f, true}, {1.0f, false}};
    for (const SCase& c : asCases)
    {
        SProxyOnAnchor s;
        s.m_cProxy.m_pOffsetProperties[CProxyNode::REC_ROTATION_UP].SetValue(Real(c.m_fTurns));
        s.Compute();
        const ZizMatrix3& F = sPlain.m_cProxy.m_matStart;
        const ZizMatrix3& G = s.m_cProxy.m_matStart;
        ExpectNear(G.GetAxis(2), F.GetAxis(2));
        if (c.m_bQuarter)
        {
            EXPECT_NEAR(G.GetAxis(0).Dot(F.GetAxis(0)), 0.0f, 1e-5f);
            EXPECT_NEAR(std::fabs(G.GetAxis(0).Dot(F.GetAxis(1))), 1.0f, 1e-5f);
        }
        else
            for (int a = 0; a < 3; ++a)
                ExpectNear(G.GetAxis(a), F.GetAxis(a));
    }
}

TEST(CProxyNodeTest, TheAlternateSlotChoosesTheShapeAndTheCullRadiusFollowsTheChoice)
{
    struct SCase
    {
        const char* m_szName;
        int m_nGenerator;
        int m_nOffset;
        bool m_bGenerated;
        bool m_bMeshRadius;
    } asCases[] = {
        {"no mesh anywhere", 0, 0, true, false},
        {"the node refuses the generator's mesh", 5, -1, false, false},
        {"a mesh chosen but missing from the library", 5, 0, true, true},
    };
    for (const SCase& c : asCases)
    {
        SCOPED_TRACE(c.m_szName);
        SProxyOnAnchor s;
        CProxyNode& p = s.m_cProxy;
        ZizVariant cValue;
        cValue = c.m_nGenerator;
        p.SetAltGeneratorValue(0, cValue);
        cValue = c.m_nOffset;
        p.SetAltOffsetValue(0, cValue);
        EXPECT_EQ(p.IsAltValueGenerated(0), c.m_bGenerated);
        p.m_pOffsetProperties[CProxyNode::REC_GLOBAL_SCALE].SetValue(Real(2.0f));
        s.Compute();
        EXPECT_FALSE(p.m_bUseMesh);
        EXPECT_EQ(p.m_cSkin.m_uiNumVertices, 4u);
        if (!c.m_bMeshRadius)
        {
            EXPECT_FLOAT_EQ(p.GetBroadCullRadius(), 2.0f);
            continue;
        }
        // The farthest corner of the spike's box, times the global scale.
        ZizBox3 cBox;
        p.m_cSkin.AddExtents(cBox);
        float fFarthest = 0.0f;
        for (int k = 0; k < 8; ++k)
        {
            const ZizVec3 v((k & 1) ? cBox.m_vecMax.x : cBox.m_vecMin.x, (k & 2) ? cBox.m_vecMax.y : cBox.m_vecMin.y,
                            (k & 4) ? cBox.m_vecMax.z : cBox.m_vecMin.z);
            fFarthest = std::max(fFarthest, (v - p.m_vecStartPos).Length());
        }
        EXPECT_GT(fFarthest, 20.0f);
        EXPECT_FLOAT_EQ(p.GetBroadCullRadius(), 2.0f * fFarthest);
    }
}

TEST(CProxyNodeTest, CullingFollowsAllowValidityAndTheFilterGroupsTheEditMode)
{
    SProxyOnAnchor s;
    CProxyNode& p = s.m_cProxy;
    s.Compute();
    EXPECT_TRUE(p.IsValid(false));
    p.Cull(true);
    EXPECT_TRUE(p.IsCulled());
    EXPECT_FALSE(p.IsValid(false));
    p.Cull(false);
    EXPECT_FALSE(p.IsCulled());
    ZizVariant cOff;
    cOff = false;
    p.m_pOffsetProperties[CProxyNode::REC_ALLOW].SetValue(cOff);
    p.Cull(true);
    EXPECT_FALSE(p.IsCulled());
    ZizVariant cOn;
    cOn = 1;
    SetEdit(p, CProxyNode::REC_ALLOW, cOn);
    p.Cull(true);
    EXPECT_TRUE(p.IsCulled());

    for (int nMode : {0, 1})
    {
        TestSysApp::Get().m_nEditMode = nMode;
        std::vector<CVerdeluneBaseObject::SFilterGroup> vGroups;
        p.GetFilterGroups(vGroups, nullptr);
        std::vector<std::string> vLabels;
        for (const auto& g : vGroups)
            vLabels.push_back(g.m_strLabel);
        const std::vector<std::string> vExpected =
            nMode == 0 ? std::vector<std::string>{"Gen", "Orientation", "Skin", "Collision"}
                       : std::vector<std::string>{"Orientation", "Skin", "Collision"};
        EXPECT_EQ(vLabels, vExpected);
    }
    TestSysApp::Get().m_nEditMode = 0;
}

TEST(CProxyNodeTest, HandlesFillSixEntriesAndWarnWhenTheListIsShort)
{
    SProxyOnAnchor s;
    CProxyNode& p = s.m_cProxy;
    s.Compute();
    std::vector<SNodeManipulatorHandle> vHandles(5);
    p.AppendManipulatorHandles(vHandles, nullptr);
    ASSERT_EQ(vHandles.size(), 11u);
    const char* aszLabels[6] = {"Right rotation", "Out rotation", "Up rotation", "X offset", "Y offset", "Z offset"};
    for (int h = 0; h < 6; ++h)
    {
        EXPECT_EQ(vHandles[5 + static_cast<size_t>(h)].m_strLabel, aszLabels[h]);
        EXPECT_EQ(vHandles[5 + static_cast<size_t>(h)].m_pNode, &p);
    }
    EXPECT_EQ(vHandles[5].m_nPropertyIndex, CProxyNode::REC_ROTATION_RIGHT);
    EXPECT_EQ(vHandles[6].m_afScale[1], -500.0f);
    ExpectNear(vHandles[8].m_vecPosition, p.m_vecStartPos + p.m_matStart.GetAxis(0));
    ExpectNear(vHandles[8].m_vecArrowEnd, p.m_vecStartPos + p.m_matStart.GetAxis(0) * 2.0f);

    struct SCase
    {
        size_t m_uiLength;
        const char* m_szWarning;
    } asCases[] = {{9, "out of bounds [Proxy"}, {6, "out of bounds [6 of 6]"}};
    for (const SCase& c : asCases)
    {
        TestSysApp::Get().TakeConsole();
        std::vector<SNodeManipulatorHandle> vShort(c.m_uiLength);
        p.UpdateManipulatorHandles(vShort, nullptr);
        EXPECT_EQ(vShort[5].m_strLabel, "Right rotation");
        EXPECT_NE(TestSysApp::Get().TakeConsole().find(c.m_szWarning), std::string::npos) << c.m_uiLength;
    }
}

TEST(CProxyNodeTest, TheNodesOwnMeshChoiceIsSavedEvenForAHiddenNodeAndReadableByPython)
{
    TestSysApp::Get();
    QTemporaryDir cDir;
    struct SCase
    {
        int m_nAltOffset;
        const char* m_szPython;
    } asCases[] = {{-1, "-1\n"}, {0, "None\n"}};
    for (const SCase& c : asCases)
    {
        const std::string strPath = cDir.filePath(QString("proxy%1.xml.gz").arg(c.m_nAltOffset)).toStdString();
        CProxyNode cSaved;
        cSaved.m_nAltOffsetValue = c.m_nAltOffset;
        cSaved.Hide(true);
        {
            ZizMasterXMLInterface cXml;
            cXml.NewData("Node", "");
            ASSERT_TRUE(cSaved.Save(&cXml));
            ASSERT_TRUE(cXml.SaveDataToFile(strPath, true));
        }
        EXPECT_EQ(RunPythonOnGzipXml(strPath, "e = root.find('AltOffset')\nprint(None if e is None else e.text)\n"),
                  c.m_szPython);

        ZizMasterXMLInterface cXml;
        ASSERT_TRUE(cXml.LoadDataFromFile(strPath));
        CProxyNode cLoaded;
        cLoaded.m_nAltOffsetValue = 9;
        cLoaded.Load(&cXml);
        EXPECT_EQ(cLoaded.m_nAltOffsetValue, c.m_nAltOffset);
        EXPECT_TRUE(cLoaded.m_uiFlags.m_bFrameDirty);
    }
}

TEST(CProxyNodeTest, WorldBuildingCollectsShownProxiesByNameAndWalksPastCulledOnes)
{
    TestSysApp::Get().Reset();
    CTreeModel cModel;
    CProxyNode cTemplate;
    CGenerator* pGenerator = new CGenerator(&cModel, &cTemplate);
    pGenerator->SetName("Rocks");
    CProxyNode* apProxies[3];
    for (CProxyNode*& pProxy : apProxies)
    {
        pProxy = new CProxyNode;
        pProxy->m_uiFlags.m_bValidPosition = true;
        pProxy->SetGenerator(pGenerator);
        pGenerator->AddNode(pProxy);
    }
    apProxies[0]->m_vecStartPos = ZizVec3(1.0f, 0.0f, 0.0f);
    apProxies[2]->m_vecStartPos = ZizVec3(3.0f, 0.0f, 0.0f);
    // The second is culled and carries the third.
    apProxies[1]->m_uiFlags.m_bCulled = true;
    apProxies[1]->AddChild(apProxies[2], true);
    std::map<std::string, std::vector<CNode::SWorldBuildingData>> mapData;
    ZizBox3 cBox;
    apProxies[0]->CollectWorldBuildingData(mapData, CNode::VQF_NAME_MESH_FILE, cBox, "/tmp");
    apProxies[1]->CollectWorldBuildingData(mapData, CNode::VQF_NAME_MESH_FILE, cBox, "/tmp");
    ASSERT_EQ(mapData.size(), 1u);
    const std::vector<CNode::SWorldBuildingData>& v = mapData.begin()->second;
    EXPECT_EQ(mapData.begin()->first, pGenerator->GetName());
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].m_vecPosition, ZizVec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(v[1].m_vecPosition, ZizVec3(3.0f, 0.0f, 0.0f));
    // Without the proxies draw flag nothing is collected.
    cModel.m_uiDrawFlags &= ~CProxyNode::c_uiProxiesDrawFlag;
    mapData.clear();
    apProxies[0]->CollectWorldBuildingData(mapData, CNode::VQF_NAME_MESH_FILE, cBox, "/tmp");
    EXPECT_TRUE(mapData.empty());
    pGenerator->DeleteGeneratedNodesFast();
    delete pGenerator;
}

TEST(CProxyNodeTest, AMeshProxyCopiesTheScaledMeshAndIsNamedByItsFileOrAsset)
{
    TestSysApp::Get();
    SProxyOnAnchor s;
    CProxyNode cTemplate;
    CGenerator cGenerator(&s.m_cModel, &cTemplate);
    CProxyNode& p = s.m_cProxy;
    p.SetGenerator(&cGenerator);
    CAssets& cAssets = *s.m_cModel.GetAssets();
    CAssets::SMesh& sMesh = cAssets.m_vMeshes[static_cast<size_t>(cAssets.MakeNewMesh("Rock", -1))];
    SMeshInfo::SLod& sLod = sMesh.m_vLods[0];
    sLod.m_strFilename = "/data/props/sub/rock.obj";
    sLod.m_fOrigScale = 2.0f;
    for (const ZizVec3& v : {ZizVec3(1, 0, 0), ZizVec3(0, 1, 0), ZizVec3(0, 0, 1), ZizVec3(-1, -1, 0)})
    {
        SMeshAssetVertex sVertex;
        sVertex.m_vecPosition = v;
        sVertex.m_vecNormal = ZizVec3(0, 0, 1);
        sLod.m_vVertices.push_back(sVertex);
    }
    sLod.m_vIndices = {0, 1, 2, 0, 2, 3};
    ZizVariant cId;
    cId = sMesh.m_nId;
    p.SetAltGeneratorValue(0, cId);
    s.Compute();
    ASSERT_TRUE(p.m_bUseMesh);
    ASSERT_EQ(p.m_cSkin.m_uiNumVertices, 4u);
    const ZizVec3 P = p.m_vecStartPos;
    float fFarthest = 0.0f;
    ZizBox3 cBox;
    for (uint32_t i = 0; i < 4; ++i)
    {
        ExpectNear(p.m_cSkin.m_pVertices[i].m_vecPosition,
                   P + p.m_matStart * (sLod.m_vVertices[i].m_vecPosition * 2.0f));
        cBox.ExpandAround(p.m_cSkin.m_pVertices[i].m_vecPosition);
    }
    for (int k = 0; k < 8; ++k)
        fFarthest = std::max(fFarthest, (ZizVec3((k & 1) ? cBox.m_vecMax.x : cBox.m_vecMin.x,
                                                 (k & 2) ? cBox.m_vecMax.y : cBox.m_vecMin.y,
                                                 (k & 4) ? cBox.m_vecMax.z : cBox.m_vecMin.z) -
                                         P)
                                            .Length());
    EXPECT_NEAR(p.GetBroadCullRadius(), fFarthest, 1e-5f);
    // Doubling the global scale doubles the radius and leaves the skin as it was.
    p.m_pOffsetProperties[CProxyNode::REC_GLOBAL_SCALE].SetValue(Real(2.0f));
    s.Compute();
    EXPECT_NEAR(p.GetBroadCullRadius(), 2.0f * fFarthest, 2e-5f);
    EXPECT_EQ(p.m_cSkin.m_uiNumVertices, 4u);
    EXPECT_EQ(p.GetFilename(CNode::VQF_NAME_MESH_FILE, "/data/props"), "sub/rock.obj");
    EXPECT_EQ(p.GetFilename(CNode::VQF_NAME_MESH_ASSET, "/data/props"), "Rock");
    cGenerator.SetName("Rocks");
    EXPECT_EQ(p.GetFilename(CNode::VQF_NAME_MATERIAL_ASSET, "/data/props"), "Rocks");
    p.SetGenerator(nullptr);
}
