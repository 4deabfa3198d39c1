#include "generators/root/CTargetNode.h"
#include "generators/root/CCageNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/generators/root/GzipXmlPython.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QTemporaryDir>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace
{

// A parent with a surface to search: an upright cylinder of radius 1 around the y axis.
class CCylinderParent : public CCageNode
{
public:
    CCylinderParent()
    {
        constexpr int n = 32;
        std::vector<CSkinVertex> vVertices;
        std::vector<uint32_t> vIndices;
        for (int i = 0; i <= n; ++i)
        {
            // Vertex 0 of each ring faces -z, towards where the tests cast.
            const float a =
                2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / n - 0.5f * static_cast<float>(M_PI);
            const ZizVec3 vecOut(std::cos(a), 0.0f, std::sin(a));
            for (float y : {-2.0f, 2.0f})
            {
                CSkinVertex v;
                CSkinVertex::SetDefaultValues(&v);
                v.m_vecPosition = ZizVec3(vecOut.x, y, vecOut.z);
                v.m_vecNormal = vecOut;
                v.m_vecBinormal = ZizVec3(0.0f, 1.0f, 0.0f);
                v.m_vecTangent = ZizVec3(0.0f, 1.0f, 0.0f).Cross(vecOut);
                vVertices.push_back(v);
            }
        }
        for (uint32_t i = 0; i < n; ++i)
        {
            const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
            for (uint32_t k : {a, b, c, c, b, d})
                vIndices.push_back(k);
        }
        m_cSkin.SetNumVertices(static_cast<uint32_t>(vVertices.size()));
        for (size_t i = 0; i < vVertices.size(); ++i)
        {
            m_cSkin.m_pVertices[i] = vVertices[i];
            CSkinVertexExtra::SetDefaultValues(&m_cSkin.m_pVertexExtras[i]);
        }
        m_cSkin.CopyIndices(vIndices);
    }
    CSkin* GetEditSkin(int, int) override { return &m_cSkin; }
    float GetSize() const override { return m_fSize; }

    CSkin m_cSkin;
    float m_fSize = 3.0f;
};

void SetEdit(CNode& cNode, int nRecord, int nValue)
{
    SEdit sEdit;
    sEdit.m_Value = nValue;
    cNode.m_vNodeEdits.push_back(sEdit);
    cNode.m_pOffsetProperties[nRecord].SetNodeEditIndex(static_cast<int>(cNode.m_vNodeEdits.size()) - 1);
}

// A target under the cylinder, at an offset from the cylinder's centre, with the record defaults.
struct STargetOnCylinder
{
    explicit STargetOnCylinder(const ZizVec3& vecOffset)
    {
        TestSysApp::Get().m_bProvideEmbreeDevice = true;
        m_cParent.AddChild(&m_cTarget, true);
        m_cTarget.BuildPropertyRecs();
        for (int i = 0; i < CTargetNode::c_nNumPropertyRecs; ++i)
            m_cTarget.m_pOffsetProperties[i].SetValue(
                CTargetNode::m_vPropertyRecs[static_cast<size_t>(i)].m_cDefaultValue);
        m_cTarget.m_vecGizmoOffset = vecOffset;
    }
    CCylinderParent m_cParent;
    CTargetNode m_cTarget;
};

} // namespace

TEST(CTargetNodeTest, TheRecordTableHasSixRecordsInDisplayOrderWithTheirDefaults)
{
    TestSysApp::Get();
    CTargetNode cNode;
    cNode.BuildPropertyRecs();
    cNode.BuildPropertyRecs();
    const std::vector<SPropertyRec>& v = CTargetNode::m_vPropertyRecs;
    ASSERT_EQ(v.size(), 6u);
    std::vector<std::string> vShown;
    for (int i : CTargetNode::m_vPropertyOrder)
        vShown.push_back(v[static_cast<size_t>(i)].m_strName);
    EXPECT_EQ(vShown,
              (std::vector<std::string>{"Settings:Style", "Settings:Size", "Settings:Point:Axis",
                                        "Settings:Point:Towards", "Settings:Align:Axis", "Settings:Align:With"}));
    struct SDefault
    {
        int m_nRecord;
        const char* m_szItem;
    } asDefaults[] = {{CTargetNode::REC_STYLE, "Laser"},
                      {CTargetNode::REC_POINT_AXIS, "Y"},
                      {CTargetNode::REC_POINT_TOWARDS, "Normal"},
                      {CTargetNode::REC_ALIGN_AXIS, "Z"},
                      {CTargetNode::REC_ALIGN_WITH, "Tangent"}};
    for (const SDefault& s : asDefaults)
    {
        const SPropertyRec& r = v[static_cast<size_t>(s.m_nRecord)];
        EXPECT_EQ(r.m_vEnumerationNames[static_cast<size_t>(r.m_cDefaultValue.AsInt())], s.m_szItem) << r.m_strName;
        EXPECT_TRUE(r.m_bDirtiesFrame && r.m_bRefreshPaneWhenSelected && r.m_bSelectionRefresh) << r.m_strName;
    }
    EXPECT_FLOAT_EQ(v[CTargetNode::REC_SIZE].m_cDefaultValue.AsFloat(), 1.0f);
    EXPECT_FALSE(v[CTargetNode::REC_SIZE].m_bDirtiesFrame);
    EXPECT_EQ(CTargetNode::m_vSeedNames, (std::vector<std::string>{"Random Seeds:Target"}));
    // A stored style edit v selects item v - 1; an axis edit is an offset on the generator's item.
    SetEdit(cNode, CTargetNode::REC_STYLE, 3);
    EXPECT_EQ(cNode.m_pOffsetProperties[CTargetNode::REC_STYLE].GetAsEnumeration(cNode.m_vNodeEdits, false),
              CTargetNode::STYLE_MANUAL);
    cNode.m_pOffsetProperties[CTargetNode::REC_POINT_AXIS].SetValue(v[CTargetNode::REC_POINT_AXIS].m_cDefaultValue);
    SetEdit(cNode, CTargetNode::REC_POINT_AXIS, 1);
    EXPECT_EQ(cNode.m_pOffsetProperties[CTargetNode::REC_POINT_AXIS].GetAsInt(cNode.m_vNodeEdits), 2);
    // A count that disagrees with the order is reported.
    TestSysApp::Get().TakeConsole();
    CTargetNode::m_uiNumPropertyRecs = 5;
    EXPECT_FALSE(CTargetNode::BuildPropertyOrder("T"));
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("TargetNode template does not have matching property order"),
              std::string::npos);
    CTargetNode::m_uiNumPropertyRecs = 6;
    EXPECT_TRUE(CTargetNode::BuildPropertyOrder("T"));
}

TEST(CTargetNodeTest, FilterGroupsAndVisibilityFollowTheEditMode)
{
    TestSysApp& cApp = TestSysApp::Get();
    CTargetNode cNode;
    std::vector<CVerdeluneBaseObject::SFilterGroup> vGroups;
    for (int nMode : {0, 1})
    {
        cApp.m_nEditMode = nMode;
        cNode.GetFilterGroups(vGroups, nullptr);
        std::vector<std::string> vLabels;
        for (const auto& s : vGroups)
            vLabels.push_back(s.m_strLabel + "=" + s.m_strPropertyFilter);
        const std::vector<std::string> vExpected =
            nMode == 0 ? std::vector<std::string>{"Gen=Generation:", "Settings=Settings:"}
                       : std::vector<std::string>{"Settings=Settings:"};
        EXPECT_EQ(vLabels, vExpected);
    }
    cApp.m_nEditMode = 0;
    ZizProperty cForces("Forces:Magnet", nullptr, ZIZ_REAL, true);
    ZizProperty cChildren("Common:Number of children", nullptr, ZIZ_INT, true);
    EXPECT_FALSE(cNode.IsGeneratorPropertyVisible(&cForces));
    EXPECT_FALSE(cNode.IsPropertyVisible(&cChildren));
    EXPECT_TRUE(cNode.IsPropertyVisible(&cForces));
}

TEST(CTargetNodeTest, TargetStylesOnACylinder)
{
    struct SCase
    {
        const char* m_szName;
        int m_nStyleEdit; // stored edit: item + 1, 0 for the generator's "Laser"
        ZizVec3 m_vecOffset;
        bool m_bValid;
        ZizVec3 m_vecTarget;
        ZizVec3 m_vecLaserEnd;
    } asCases[] = {
        {"laser hits the near side", 0, ZizVec3(0.0f, 0.5f, -5.0f), true, ZizVec3(0.0f, 0.5f, -1.0f), ZizVec3()},
        {"laser misses", 0, ZizVec3(0.0f, 0.5f, 5.0f), false, ZizVec3(), ZizVec3(0.0f, 0.5f, 5.0f + 4.0f * 3.0f)},
        {"closest point", 2, ZizVec3(0.0f, 0.5f, -5.0f), true, ZizVec3(0.0f, 0.5f, -1.0f), ZizVec3()},
        {"manual", 3, ZizVec3(0.0f, 0.5f, -5.0f), true, ZizVec3(0.0f, 0.5f, -5.0f), ZizVec3()},
        {"disabled", 5, ZizVec3(0.0f, 0.5f, -5.0f), false, ZizVec3(), ZizVec3()},
    };
    for (const SCase& c : asCases)
    {
        SCOPED_TRACE(c.m_szName);
        STargetOnCylinder s(c.m_vecOffset);
        if (c.m_nStyleEdit != 0)
            SetEdit(s.m_cTarget, CTargetNode::REC_STYLE, c.m_nStyleEdit);
        s.m_cTarget.ComputeFrame();
        EXPECT_EQ(s.m_cTarget.m_bTargetValid, c.m_bValid);
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_NEAR(s.m_cTarget.m_vecTarget[k], c.m_vecTarget[k], 1e-4f);
            EXPECT_NEAR(s.m_cTarget.m_vecLaserEnd[k], c.m_vecLaserEnd[k], 1e-4f);
        }
        ZizVec3 vecPosition;
        ZizMatrix3 matFrame, matAnchor;
        float fRadius = -7.0f, fDistance = -7.0f;
        EXPECT_EQ(s.m_cTarget.ComputeAnchorPoint(0.3f, 0.2f, 1, vecPosition, matFrame, matAnchor, fRadius, fDistance,
                                                 nullptr, 5, nullptr, false),
                  c.m_bValid);
        if (!c.m_bValid)
            continue;
        EXPECT_EQ(vecPosition, s.m_cTarget.m_vecTarget);
        EXPECT_EQ(matAnchor, matFrame);
        EXPECT_EQ(fRadius, -7.0f);
        // By default the frame's Y axis is the surface normal (world Y for a manual target's
        // fallback normal (0, 0, 1)), and its Z axis is turned towards the tangent about it.
        const ZizVec3 vecExpectedY = c.m_nStyleEdit == 3 ? ZizVec3(0.0f, 0.0f, 1.0f) : ZizVec3(0.0f, 0.0f, -1.0f);
        const ZizVec3 vecY = matFrame.GetAxis(1);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(vecY[k], vecExpectedY[k], 1e-3f);
        if (c.m_nStyleEdit != 3)
        {
            EXPECT_NEAR(std::fabs(matFrame.GetAxis(2).x), 1.0f, 1e-3f); // the cylinder's tangent at -z
        }
    }
}

TEST(CTargetNodeTest, ALockedTargetKeepsItsPointAndAFreshCloneHasNone)
{
    STargetOnCylinder s(ZizVec3(0.0f, 0.5f, -5.0f));
    s.m_cTarget.ComputeFrame();
    const ZizVec3 vecFound = s.m_cTarget.m_vecTarget;
    SetEdit(s.m_cTarget, CTargetNode::REC_STYLE, 4);
    s.m_cParent.m_vecStartPos = ZizVec3(3.0f, 0.0f, 0.0f);
    s.m_cTarget.ComputeFrame();
    EXPECT_TRUE(s.m_cTarget.m_bTargetValid);
    EXPECT_EQ(s.m_cTarget.m_vecTarget, vecFound);
    EXPECT_NEAR(s.m_cTarget.m_matTarget.GetAxis(1).z, 1.0f, 1e-5f);
    std::unique_ptr<CNode> pClone(s.m_cTarget.Clone());
    auto* pTarget = static_cast<CTargetNode*>(pClone.get());
    EXPECT_FALSE(pTarget->m_bTargetValid);
    EXPECT_EQ(pTarget->m_matTarget, ZizMatrix3());
    EXPECT_EQ(pTarget->m_eStyle, CTargetNode::STYLE_CLOSEST_POINT);
}

TEST(CTargetNodeTest, QueriesWithoutAParentAnswerNothingAndLinkingSetsTheGizmoOffset)
{
    TestSysApp& cApp = TestSysApp::Get();
    CTargetNode cOrphan;
    EXPECT_EQ(cOrphan.GetWeldParent(), nullptr);
    EXPECT_EQ(cOrphan.GetSize(), 0.0f);
    ZizVec3 vecPoint;
    float fDistance = 0.0f;
    EXPECT_FALSE(cOrphan.RayIntersectsReverse(ZizRay(), fDistance, vecPoint));
    EXPECT_EQ(cOrphan.GetVertexColorFromPosition(0.5f, 0, false, ZizVec3()), ZizVec3());

    CCylinderParent cParent;
    ZizBox3 cBox;
    cBox.ExpandAround(ZizVec3(-1.0f, 0.0f, 0.0f));
    cBox.ExpandAround(ZizVec3(1.0f, 5.0f, 0.0f));
    cParent.SetExtents(cBox);
    CTargetNode cFirst, cSecond, cThird;
    cParent.AddChild(&cFirst, true);
    cParent.AddChild(&cSecond, true);
    cParent.AddChild(&cThird, true);
    EXPECT_EQ(cThird.m_vecGizmoOffset, ZizVec3(2.1f, 0.0f, 2.0f));
    EXPECT_EQ(cThird.GetWeldParent(), &cParent);
    EXPECT_EQ(cThird.GetSize(), 3.0f);
    // A loaded target keeps the offset it was stored with.
    cApp.m_bLoading = true;
    CTargetNode cLoaded;
    cLoaded.m_vecGizmoOffset = ZizVec3(7.0f, 7.0f, 7.0f);
    cParent.AddChild(&cLoaded, true);
    cApp.m_bLoading = false;
    EXPECT_EQ(cLoaded.m_vecGizmoOffset, ZizVec3(7.0f, 7.0f, 7.0f));
}

TEST(CTargetNodeTest, TheIndicatorFollowsTheStyleAndHalfTheSize)
{
    TestSysApp::Get().m_strExePath = VERDELUNE_BUILD_DIR "/bin";
    CTargetNode::LoadMeshes(nullptr);
    ASSERT_EQ(CTargetNode::m_sLaserMesh.m_vVertices.size() > 0, true);
    ASSERT_EQ(CTargetNode::m_sClosestMesh.m_vVertices.size() > 0, true);
    STargetOnCylinder s(ZizVec3(0.0f, 0.5f, -5.0f));
    SetEdit(s.m_cTarget, CTargetNode::REC_SIZE, 0);
    s.m_cTarget.m_vNodeEdits.back().m_Value = 1.0f; // size 1 + 1 = 2: the mesh at its file size
    s.m_cTarget.ComputeFrame();
    s.m_cTarget.ComputeSkin();
    const CSkin& cSkin = s.m_cTarget.m_cIndicatorSkin;
    ASSERT_EQ(cSkin.m_uiNumVertices, CTargetNode::m_sLaserMesh.m_vVertices.size());
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
    {
        const ZizVec3 vecExpected = CTargetNode::m_sLaserMesh.m_vVertices[i].m_vecPosition + ZizVec3(0.0f, 0.5f, -5.0f);
        EXPECT_EQ(cSkin.m_pVertices[i].m_vecPosition, vecExpected);
        EXPECT_EQ(cSkin.m_pVertices[i].m_vecTangent, ZizVec3(1.0f, 1.0f, 0.0f));
        EXPECT_EQ(cSkin.m_pVertices[i].m_uiColor, 0xFFFFFFFFu);
        EXPECT_EQ(cSkin.m_pVertexExtras[i].m_vecRestPosition.x, -FLT_MAX);
    }
    EXPECT_EQ(cSkin.m_uiNumIndices, CTargetNode::m_sLaserMesh.m_vIndices.size());
    std::vector<CSkin*> vSkins;
    s.m_cTarget.GetRenderedSkins(0, vSkins, false);
    EXPECT_EQ(vSkins, std::vector<CSkin*>{&s.m_cTarget.m_cIndicatorSkin});
    SetEdit(s.m_cTarget, CTargetNode::REC_STYLE, 3);
    s.m_cTarget.ComputeFrame();
    s.m_cTarget.ComputeSkin();
    EXPECT_EQ(cSkin.m_uiNumVertices, CTargetNode::m_sClosestMesh.m_vVertices.size());
}

TEST(CTargetNodeTest, ATargetSavesAndLoadsItsOffsetAndPointReadableByPython)
{
    TestSysApp::Get();
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("target.xml.gz").toStdString();
    CTargetNode cSaved;
    cSaved.m_vecGizmoOffset = ZizVec3(1.5f, -2.25f, 0.125f);
    cSaved.m_vecTarget = ZizVec3(0.123456789f, 98765.4321f, -3.0f);
    {
        ZizMasterXMLInterface cXml;
        cXml.NewData("Node", "");
        ASSERT_TRUE(cSaved.Save(&cXml));
        ASSERT_TRUE(cXml.SaveDataToFile(strPath, true));
    }
    const std::string strText = RunPythonOnGzipXml(strPath, "print(root.find('m_fTarget_x').text, "
                                                            "root.find('m_fTarget_y').text)\n"
                                                            "print([c.tag for c in root][:6])\n");
    EXPECT_EQ(strText, "0.123456791 98765.4297\n['m_fGizmoOffset_x', 'm_fGizmoOffset_y', 'm_fGizmoOffset_z', "
                       "'m_fTarget_x', 'm_fTarget_y', 'm_fTarget_z']\n");

    ZizMasterXMLInterface cXml;
    ASSERT_TRUE(cXml.LoadDataFromFile(strPath));
    CTargetNode cLoaded;
    cLoaded.Load(&cXml);
    EXPECT_EQ(cLoaded.m_vecGizmoOffset, cSaved.m_vecGizmoOffset);
    EXPECT_EQ(cLoaded.m_vecTarget, cSaved.m_vecTarget);
    EXPECT_TRUE(cLoaded.m_uiFlags.m_bFrameDirty);
}

TEST(CTargetNodeTest, TheIndicatorMeshFilesReadTheSameInAnIndependentReader)
{
    TestSysApp::Get().m_strExePath = VERDELUNE_BUILD_DIR "/bin";
    CTargetNode::LoadMeshes(nullptr);
    const std::pair<const char*, const SMeshInfo::SLod*> aFiles[] = {{"laser.obj", &CTargetNode::m_sLaserMesh},
                                                                     {"closest.obj", &CTargetNode::m_sClosestMesh}};
    for (const auto& [szFile, pMesh] : aFiles)
    {
        SCOPED_TRACE(szFile);
        Assimp::Importer cImporter;
        const aiScene* pScene =
            cImporter.ReadFile(std::string(VERDELUNE_BUILD_DIR "/app_data/") + szFile, aiProcess_Triangulate);
        ASSERT_NE(pScene, nullptr) << cImporter.GetErrorString();
        ASSERT_EQ(pScene->mNumMeshes, 1u);
        const aiMesh* pAiMesh = pScene->mMeshes[0];
        ASSERT_TRUE(pAiMesh->HasNormals());
        EXPECT_EQ(pAiMesh->mNumFaces, pMesh->m_vIndices.size() / 3);
        // Every corner our reader made sits where the other reader put one, with its normal.
        for (const SMeshAssetVertex& v : pMesh->m_vVertices)
        {
            bool bFound = false;
            for (unsigned int i = 0; i < pAiMesh->mNumVertices && !bFound; ++i)
            {
                const aiVector3D& p = pAiMesh->mVertices[i];
                const aiVector3D& n = pAiMesh->mNormals[i];
                bFound = (ZizVec3(p.x, p.y, p.z) - v.m_vecPosition).Length() < 1e-6f &&
                         (ZizVec3(n.x, n.y, n.z) - v.m_vecNormal).Length() < 1e-5f;
            }
            EXPECT_TRUE(bFound);
        }
        // Both markers are closed and face outward from their centre.
        for (unsigned int f = 0; f < pAiMesh->mNumFaces; ++f)
        {
            const aiFace& sFace = pAiMesh->mFaces[f];
            ASSERT_EQ(sFace.mNumIndices, 3u);
            const aiVector3D& a = pAiMesh->mVertices[sFace.mIndices[0]];
            const aiVector3D& b = pAiMesh->mVertices[sFace.mIndices[1]];
            const aiVector3D& c = pAiMesh->mVertices[sFace.mIndices[2]];
            const ZizVec3 vecNormal =
                ZizVec3(b.x - a.x, b.y - a.y, b.z - a.z).Cross(ZizVec3(c.x - a.x, c.y - a.y, c.z - a.z));
            const ZizVec3 vecCentre((a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f, (a.z + b.z + c.z) / 3.0f);
            const ZizVec3 vecInside = std::string(szFile) == "laser.obj" ? ZizVec3(0.0f, 0.0f, 0.3f) : ZizVec3();
            EXPECT_GT(vecNormal.Dot(vecCentre - vecInside), 0.0f) << "face " << f;
        }
    }
}

TEST(CTargetNodeTest, PointingEditsRecomputeTheParentWhileSizeEditsDoNot)
{
    TestSysApp::Get();
    CTreeModel cModel;
    CTargetNode cTemplate;
    cTemplate.BuildPropertyRecs();
    CGenerator cGenerator(&cModel, &cTemplate);
    CCylinderParent cParent;
    CTargetNode cTarget;
    cParent.AddChild(&cTarget, true);
    cTarget.SetGenerator(&cGenerator);
    // Node editing: selecting a node builds its own properties.
    TestSysApp::Get().m_nEditMode = 1;
    cTarget.Select(true);
    ASSERT_TRUE(cTarget.m_uiFlags.m_bHasProperties);
    struct SCase
    {
        int m_nRecord;
        bool m_bDirty;
    } asCases[] = {{CTargetNode::REC_SIZE, false}, {CTargetNode::REC_POINT_TOWARDS, true}};
    for (const SCase& c : asCases)
    {
        SCOPED_TRACE(c.m_nRecord);
        cTarget.m_uiFlags.m_bFrameDirty = false;
        cParent.m_uiFlags.m_bFrameDirty = false;
        ZizProperty* pProperty = cTarget.GetNodeEditProperty(c.m_nRecord);
        ASSERT_NE(pProperty, nullptr);
        pProperty->SetAsDouble(3.0);
        cTarget.InvokeCalculate();
        // The node itself recomputes after any edit of its own (the base node's reaction).
        EXPECT_TRUE(cTarget.m_uiFlags.m_bFrameDirty);
        EXPECT_EQ(static_cast<bool>(cParent.m_uiFlags.m_bFrameDirty), c.m_bDirty);
    }
    cTarget.SetGenerator(nullptr);
    TestSysApp::Get().m_nEditMode = 0;
}
