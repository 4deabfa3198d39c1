#include "tests/model/EditsTestKinds.h"
#include "tests/model/NodeTestHost.h"
#include "tests/model/SkinTestMeshes.h"

#include "view/CVertexEditor.h"
#include "ziz/math/ZizLine.h"
#include "ziz/math/ZizRay.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace
{

SEdit Edit(float fValue)
{
    SEdit s;
    s.m_Value = fValue;
    return s;
}

class CNodeEdits : public NodeHostTest
{
protected:
    SEditsFixture m_cFixture;
    CEditsNode& Node() { return *m_cFixture.m_pNode; }
};

} // namespace

// Five edits owned by a record, a force, a record (neutral), a common slot and a record: the
// neutral one goes and every index above it moves down by one.
TEST_F(CNodeEdits, ErasingEditTwoOfFiveRenumbersRecordsForcesAndCommonSlots)
{
    CEditsNode& n = Node();
    n.m_vNodeEdits = {Edit(0.5f), Edit(1.0f), Edit(0.0f), Edit(2.0f), Edit(0.0f)};
    n.m_vNodeEdits[4].m_Value = 3; // an integer count
    n.m_aOffsets[CEditsNode::REC_LENGTH].m_nEditIndex = 0;
    n.m_vForceProperties[0].m_nEditIndex = 1;
    n.m_aOffsets[CEditsNode::REC_FLAG].m_nEditIndex = 2;
    n.m_anCommonEditIndex[CNode::COMMON_X] = 3;
    n.m_aOffsets[CEditsNode::REC_COUNT].m_nEditIndex = 4;
    n.ConsolidateNodeEdits();
    ASSERT_EQ(n.m_vNodeEdits.size(), 4u);
    EXPECT_EQ(n.m_aOffsets[CEditsNode::REC_LENGTH].m_nEditIndex, 0);
    EXPECT_EQ(n.m_vForceProperties[0].m_nEditIndex, 1);
    EXPECT_EQ(n.m_aOffsets[CEditsNode::REC_FLAG].m_nEditIndex, -1);
    EXPECT_EQ(n.m_anCommonEditIndex[CNode::COMMON_X], 2);
    EXPECT_EQ(n.m_aOffsets[CEditsNode::REC_COUNT].m_nEditIndex, 3);
    EXPECT_EQ(n.m_vNodeEdits[2].m_Value.AsFloat(), 2.0f);
    EXPECT_EQ(n.m_vNodeEdits[3].m_Value.AsInt(), 3);
}

TEST_F(CNodeEdits, ConsolidationKeepsOrphansAndRealCurvesAndDropsFlatOnes)
{
    CEditsNode& n = Node();
    n.m_vNodeEdits = {Edit(0.0f), Edit(0.0f), Edit(0.0f), Edit(0.0f)};
    // 0: an orphan; 1: a curve record with a bent curve; 2: a curve record with the flat line;
    // 3: a force with a state but no offset.
    n.m_vNodeEdits[1].m_pSpline = new ZizBezierSpline(ZizBezierSpline::Curve(0.0f, 0.1f, 1.0f, 0.1f));
    n.m_vNodeEdits[2].m_pSpline = new ZizBezierSpline(ZizBezierSpline::Curve(0.0f, 0.1f, 0.0f, 0.1f));
    n.m_vNodeEdits[3].m_nForceState = 1;
    n.m_aOffsets[CEditsNode::REC_PROFILE].m_nEditIndex = 1;
    n.m_aOffsets[CEditsNode::REC_LENGTH].m_nEditIndex = 2;
    n.m_vForceProperties[1].m_nEditIndex = 3;
    const_cast<SPropertyRec&>(n.GetPropertyRecs()[CEditsNode::REC_LENGTH]).m_bCurve = true;
    n.ConsolidateNodeEdits();
    const_cast<SPropertyRec&>(n.GetPropertyRecs()[CEditsNode::REC_LENGTH]).m_bCurve = false;
    ASSERT_EQ(n.m_vNodeEdits.size(), 3u);
    EXPECT_EQ(n.m_aOffsets[CEditsNode::REC_PROFILE].m_nEditIndex, 1);
    EXPECT_EQ(n.m_aOffsets[CEditsNode::REC_LENGTH].m_nEditIndex, -1);
    EXPECT_EQ(n.m_vForceProperties[1].m_nEditIndex, 2);
    EXPECT_TRUE(n.HasNodeEdits());
}

TEST_F(CNodeEdits, VertexEditorGridFollowsSkinsAndLevelsOfDetail)
{
    CEditsNode& n = Node();
    EXPECT_EQ(n.GetVertexEditor(0, 0, true), nullptr); // never prepared
    m_cFixture.m_cModel.m_nNumLods = 3;
    n.PrepareToBeVertexEdited();
    EXPECT_EQ(n.GetVertexEditor(0, 0, false), nullptr);
    CVertexEditor* pEditor = n.GetVertexEditor(0, 2, true);
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(pEditor->GetLod(), 2);
    EXPECT_FALSE(pEditor->HasChanges());
    EXPECT_EQ(n.GetVertexEditor(0, 2, true), pEditor);
    EXPECT_EQ(n.GetVertexEditor(1, 0, true), nullptr);
    EXPECT_EQ(n.GetVertexEditor(-1, 0, true), nullptr);
    m_cFixture.m_cModel.m_nNumLods = 1;
    n.PrepareToBeVertexEdited();
    ASSERT_EQ(n.m_pFreeHand->m_vVertexEditors[0].size(), 1u);
    EXPECT_EQ(n.GetVertexEditor(0, 2, false), nullptr);
}

TEST_F(CNodeEdits, RayCastsNeedAStartedSceneAndClosestPointStartsIt)
{
    Host().m_bProvideEmbreeDevice = true;
    CEditsNode& n = Node();
    MakeGrid(n.m_cSkin, 4, 1.0f, 1.0f);
    ZizRay cRay(ZizVec3(0.5f, 0.5f, 1.0f), ZizVec3(0, 0, -1));
    CRayCast::SHit sHit{};
    EXPECT_FALSE(n.RayCast(cRay, sHit));
    ZizVec3 vecClosest;
    float fDistance = -1.0f;
    unsigned int uiIndex = 0;
    ASSERT_TRUE(n.GetClosestPoint(ZizVec3(0.3f, 0.6f, 2.0f), vecClosest, fDistance, uiIndex));
    EXPECT_NEAR(fDistance, 2.0f, 1e-5f);
    EXPECT_EQ(uiIndex % 3, 0u);
    EXPECT_FALSE(n.RayStartEdit()); // already started
    ASSERT_TRUE(n.RayCast(cRay, sHit));
    EXPECT_NEAR(sHit.m_vecPosition.z, 0.0f, 1e-5f);
    n.RayEndEdit();
    EXPECT_FALSE(n.RayCast(cRay, sHit));
}

TEST_F(CNodeEdits, OneDabThroughTheNodeRaisesTheTexelUnderTheHit)
{
    Host().m_bProvideEmbreeDevice = true;
    for (bool bTiled : {true, false})
    {
        SEditsFixture cFixture;
        CEditsNode& n = *cFixture.m_pNode;
        n.m_bTiled = bTiled;
        MakeGrid(n.m_cSkin, 8, 1.0f, 1.0f);
        n.BeginPaint(PAINT_TARGET_DISPLACEMENT, PAINT_OP_ADD);
        ASSERT_NE(n.m_pFreeHand, nullptr);
        ASSERT_TRUE(n.m_pFreeHand->m_sPaintDisplacement.HasTexels());
        // A hit in the middle of triangle 0 of the cell at the grid's centre.
        ZizRay cRay(ZizVec3(0.5f, 0.5f, 1.0f), ZizVec3(0, 0, -1));
        n.RayStartEdit();
        CRayCast::SHit sHit{};
        ASSERT_TRUE(n.RayCast(cRay, sHit));
        n.Paint(sHit, 0.1f, 0.5f, 0.1f, 0.02f, 1.0f, 0.0f, ZizVec3(), 7, PAINT_TARGET_DISPLACEMENT, PAINT_OP_ADD, cRay,
                nullptr);
        const SNodePaintMap& m = n.m_pFreeHand->m_sPaintDisplacement;
        EXPECT_FLOAT_EQ(m.m_pData[512 * 1024 + 512], 0.005f) << (bTiled ? "tiled" : "unwrapped");
        EXPECT_EQ(m.m_pData[0], 0.0f);
    }
    // A node without a paint skin ignores strokes.
    SEditsFixture cFixture;
    cFixture.m_pNode->m_bPaintable = false;
    cFixture.m_pNode->BeginPaint(PAINT_TARGET_DISPLACEMENT, PAINT_OP_ADD);
    EXPECT_EQ(cFixture.m_pNode->m_pFreeHand, nullptr);
}

TEST_F(CNodeEdits, SkewerFindsTheMiddleOfTheNodeAlongTheViewLine)
{
    Host().m_bProvideEmbreeDevice = true;
    MakeClosedSphere(Node().m_cSkin, 3);
    ZizLine cLine(ZizVec3(0, 0, 5), ZizVec3(0, 0, -5));
    ZizVec3 vecCenter(9, 9, 9);
    float fRadius = -1.0f;
    ASSERT_TRUE(CVerdeluneBaseObject::Skewer(ZizVec3(0, 0, 1), &Node(), cLine, vecCenter, fRadius));
    EXPECT_NEAR(vecCenter.z, 0.0f, 0.01f);
    EXPECT_NEAR(fRadius, 0.5f, 0.01f);
    // A line beside the node misses it and leaves the outputs alone.
    ZizLine cMiss(ZizVec3(5, 5, 5), ZizVec3(5, 5, -5));
    vecCenter = ZizVec3(9, 9, 9);
    EXPECT_FALSE(CVerdeluneBaseObject::ReactToClickMove(ZizVec3(5, 5, 0), &Node(), cMiss, vecCenter, fRadius));
    EXPECT_EQ(vecCenter, ZizVec3(9, 9, 9));
    // A drop on a negative record index builds nothing.
    Node().ReplaceMeshId(0, 5, -1);
    EXPECT_EQ(Node().m_pCommonProperties, nullptr);
}

TEST_F(CNodeEdits, ColourMapExportWritesOnlyWhenAskedAndWhereTold)
{
    Node().EnsureFreehand();
    CNode::SFreeHandData& f = *Node().m_pFreeHand;
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("colours.png").toStdString();
    EXPECT_FALSE(f.ExportVertexColorMap(strPath)); // no colour maps yet
    f.m_sPaintRed.Fill(1.0f);
    f.m_sPaintGreen.Fill(0.0f);
    f.m_sPaintBlue.Fill(0.0f);
    f.m_sPaintGreen.m_pData[5 * 1024 + 2] = 1.0f; // texel (2, 5)
    EXPECT_FALSE(f.ExportVertexColorMap(""));
    ASSERT_TRUE(f.ExportVertexColorMap(strPath));
    QImage cImage(QString::fromStdString(strPath));
    ASSERT_EQ(cImage.width(), 1024);
    // Row r, column c shows texel (r, c), flipped vertically.
    EXPECT_EQ(qGreen(cImage.pixel(5, 1023 - 2)), 255);
    EXPECT_EQ(qRed(cImage.pixel(0, 0)), 255);
    EXPECT_EQ(qGreen(cImage.pixel(0, 0)), 0);
}

TEST_F(CNodeEdits, SnapshotWritesTheNodesOfTheChosenLevels)
{
    SEditsFixture cChildFixture;
    cChildFixture.m_pGenerator->SetLevel(1);
    cChildFixture.m_pNode->SetParent(&Node(), true);
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("tree.txt").toStdString();
    FILE* pFile = std::fopen(strPath.c_str(), "w");
    ASSERT_NE(pFile, nullptr);
    int nDepth = 0;
    Node().Snapshot(pFile, nDepth, 0, 1, 1);
    std::fclose(pFile);
    cChildFixture.m_pNode->SetParent(nullptr, true);
    QFile cFile(QString::fromStdString(strPath));
    ASSERT_TRUE(cFile.open(QIODevice::ReadOnly));
    const std::string strText = cFile.readAll().toStdString();
    EXPECT_EQ(strText.rfind("  [0] Twig [address = ", 0), 0u) << strText;
    EXPECT_NE(strText.find("] frame 1, skin 1, children 0\n"), std::string::npos) << strText;
    EXPECT_EQ(nDepth, 0);
}
