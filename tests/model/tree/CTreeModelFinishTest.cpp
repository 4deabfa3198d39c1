#include "model/generation/CGenerator.h"
#include "model/tree/CBone.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "tests/model/ComputeTestModel.h"
#include "tests/support/ExternalTools.h"
#include "tests/support/TestSysApp.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace
{

// A start node that hangs a fixed little skeleton under the root bone: two bones on the root,
// and one under the first of them.
class CBoneStartNode : public CGenStartNode
{
public:
    CNode* Clone() const override { return new CBoneStartNode(*this); }
    void ComputeExtra(CBone* pRoot, float, bool) override
    {
        m_aBones[0].m_fMass = 2.0f;
        m_aBones[1].m_fMass = 3.0f;
        m_aBones[2].m_fMass = 5.0f;
        for (CBone& cBone : m_aBones)
        {
            cBone.m_uiID = CBone::m_uiNextID++;
            cBone.m_vChildren.clear();
        }
        pRoot->m_fMass = 1.0f;
        pRoot->m_vChildren = {&m_aBones[0], &m_aBones[1]};
        m_aBones[0].m_vChildren = {&m_aBones[2]};
    }
    CBone m_aBones[3];
};

class TreeModelFinish : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        CTimedNode::ResetLog();
    }
    void TearDown() override { TestSysApp::Get().Reset(); }
};

} // namespace

TEST_F(TreeModelFinish, RootWithoutBonesHasOneEmptyRootBone)
{
    CComputeTestModel plant({2.0f});
    plant.m_cModel.NeedsCompute();
    plant.DrawUntilIdle();
    ASSERT_EQ(plant.m_cModel.m_vBones.size(), 1u);
    const CBone& cRoot = plant.m_cModel.m_vBones[0];
    EXPECT_EQ(cRoot.m_uiID, 0u);
    EXPECT_EQ(cRoot.m_nNumChildren, 0);
    EXPECT_EQ(cRoot.m_nDepth, 0);
    EXPECT_EQ(cRoot.m_fMassWithChildren, 0.0f);
    EXPECT_TRUE(cRoot.m_bBreakable);
    EXPECT_EQ(CBone::m_uiNextID, 1u);
}

TEST_F(TreeModelFinish, BonesCountDescendantsDepthsAndMassesAndLimitedComputeKeepsThem)
{
    CComputeTestModel plant({2.0f});
    CBoneStartNode cStart;
    plant.m_cModel.m_pStartNode = &cStart;
    plant.m_cModel.ComputeExtra();
    ASSERT_EQ(plant.m_cModel.m_vBones.size(), 1u);
    const CBone& cRoot = plant.m_cModel.m_vBones[0];
    EXPECT_EQ(cRoot.m_nNumChildren, 3);
    EXPECT_EQ(cRoot.m_fMassWithChildren, 11.0f);
    EXPECT_EQ(cStart.m_aBones[0].m_nNumChildren, 1);
    EXPECT_EQ(cStart.m_aBones[0].m_fMassWithChildren, 7.0f);
    EXPECT_EQ(cStart.m_aBones[0].m_nDepth, 1);
    EXPECT_EQ(cStart.m_aBones[1].m_nDepth, 1);
    EXPECT_EQ(cStart.m_aBones[2].m_nDepth, 2);
    EXPECT_EQ(cStart.m_aBones[2].m_uiID, 3u);

    plant.m_cModel.m_sDegradation.m_bDegraded = true;
    plant.m_cModel.m_pStartNode = plant.m_pRoot;
    plant.m_cModel.ComputeExtra();
    EXPECT_EQ(plant.m_cModel.m_vBones[0].m_nNumChildren, 3);
    plant.m_cModel.m_pStartNode = &cStart;
}

TEST_F(TreeModelFinish, BoneSaveReadsBackWithPython)
{
    CBone cBone;
    cBone.m_uiID = 7;
    cBone.m_uiParentID = 4000000000u;
    cBone.m_vecStart = ZizVec3(1.5f, -2.0f, 3.25f);
    cBone.m_vecEnd = ZizVec3(0.0f, 0.5f, 10.0f);
    cBone.m_fRadius = 0.25f;
    cBone.m_fMass = 2.5f;
    cBone.m_fMassWithChildren = 9.75f;
    cBone.m_nDepth = 2;
    cBone.m_nNumChildren = 3;
    cBone.m_bBreakable = false;
    ZizMasterXMLInterface cXml;
    cXml.NewData("Bones", "");
    ASSERT_TRUE(cBone.Save(&cXml));
    // The cursor is back on the parent: a second bone becomes a sibling.
    CBone().Save(&cXml);
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("bones.xml").toStdString();
    ASSERT_TRUE(cXml.SaveDataToFile(strPath, false));
    const char* szScript = R"(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
bones = root.findall('Bone')
b = bones[0]
print(len(bones), b.get('ID'), [c.tag for c in b])
print(b.findtext('ParentID'), float(b.findtext('Radius')), float(b.findtext('Mass')),
      float(b.findtext('MassWithChildren')), b.findtext('Depth'), b.findtext('NumChildren'), b.findtext('Breakable'))
print([float(b.find(p).findtext(a)) for p in ('Start', 'End') for a in 'XYZ'], bones[1].get('ID'))
)";
    EXPECT_EQ(PythonOutput(szScript, {QString::fromStdString(strPath)}),
              "2 7 ['ParentID', 'Radius', 'Mass', 'MassWithChildren', 'Depth', 'NumChildren', 'Breakable', 'Start', "
              "'End']\n"
              "4000000000 0.25 2.5 9.75 2 3 false\n"
              "[1.5, -2.0, 3.25, 0.0, 0.5, 10.0] 0");
}

TEST_F(TreeModelFinish, CollisionIsPendingOnlyAfterChangedComputeWithCollisionOn)
{
    struct SCase
    {
        bool m_bChanged;
        int m_nQuality;
        bool m_bShadePruning;
        bool m_bPending;
    };
    for (const SCase& c : {SCase{false, 3, true, false}, SCase{true, 0, false, false}, SCase{true, 1, false, true},
                           SCase{true, 0, true, true}})
    {
        CComputeTestModel plant({1.0f});
        plant.m_cModel.m_eCollisionQuality = c.m_nQuality;
        plant.m_cModel.m_bShadePruning = c.m_bShadePruning;
        plant.m_cModel.m_bNeedsCompute = true;
        EXPECT_TRUE(plant.m_cModel.FinishCompute(c.m_bChanged));
        EXPECT_EQ(plant.m_cModel.m_bCollisionPending, c.m_bPending);
        EXPECT_FALSE(plant.m_cModel.m_bNeedsCompute);
        EXPECT_TRUE(plant.m_cModel.m_bNeedsRedraw);
        EXPECT_TRUE(plant.m_cModel.m_bComputedOnce);
        EXPECT_TRUE(plant.m_cModel.m_bLodsDirty);
    }
}

TEST_F(TreeModelFinish, BatchRebuildsWhenItOrAnyGeneratorAboveChanged)
{
    CTimedNode cBatched;
    cBatched.m_bBatched = true;
    CComputeTestModel plant({2.0f, 2.0f});
    CGenerator* pBatched = plant.AddGenerator(plant.m_vGenerators[2], 2.0f, 1, &cBatched);
    plant.m_cModel.UpdateActiveGenerators();
    for (CGenerator* pGenerator : plant.m_vGenerators)
        pGenerator->m_bBatchDirty = false;
    EXPECT_FALSE(plant.m_cModel.ComputeBatches());
    EXPECT_EQ(CTimedNode::s_nBatchComputes, 0);
    // The grandparent changed.
    plant.m_vGenerators[1]->m_bBatchDirty = true;
    EXPECT_TRUE(plant.m_cModel.ComputeBatches());
    EXPECT_EQ(CTimedNode::s_nBatchComputes, 1);
    ASSERT_NE(pBatched->m_pBatchNode, nullptr);
    plant.m_vGenerators[1]->m_bBatchDirty = false;
    pBatched->m_bBatchDirty = true;
    EXPECT_TRUE(plant.m_cModel.ComputeBatches());
    EXPECT_EQ(CTimedNode::s_nBatchComputes, 2);
    delete pBatched->m_pBatchNode;
    pBatched->m_pBatchNode = nullptr;
}

TEST_F(TreeModelFinish, ActiveForBatchingNeedsAVisibleLinkedBatchedGenerator)
{
    CTimedNode cBatched;
    cBatched.m_bBatched = true;
    CComputeTestModel plant({2.0f});
    CGenerator* pBatched = plant.AddGenerator(plant.m_vGenerators[1], 2.0f, 1, &cBatched);
    CGenerator cUnlinked(&plant.m_cModel, &cBatched);
    EXPECT_TRUE(pBatched->IsActiveForBatching());
    EXPECT_FALSE(plant.m_vGenerators[1]->IsActiveForBatching()) << "not batched";
    EXPECT_FALSE(cUnlinked.IsActiveForBatching()) << "no link ends at it";
    pBatched->Hide(true);
    EXPECT_FALSE(pBatched->IsActiveForBatching()) << "hidden";
}

TEST_F(TreeModelFinish, BaseGeneratorsOfLaterPassesAreResetForRecompute)
{
    CTimedNode cBase;
    cBase.m_bBase = true;
    CComputeTestModel plant({2.0f});
    CGenerator* pPass0 = plant.AddGenerator(plant.m_vGenerators[0], 2.0f, 1, &cBase);
    CGenerator* pPass1 = plant.AddGenerator(plant.m_vGenerators[0], 2.0f, 2, &cBase);
    CGenerator* pBelow = plant.AddGenerator(pPass1, 2.0f, 1);
    plant.m_cModel.NeedsCompute();
    plant.DrawUntilIdle();
    ASSERT_TRUE(pPass0->m_bComputed && pPass1->m_bComputed && pBelow->m_bComputed);
    plant.m_cModel.m_nQuantumPass = 0;
    plant.m_cModel.InvalidateBaseGeneratorsAfterCurrentPass(false);
    EXPECT_TRUE(pPass0->m_bComputed);
    EXPECT_FALSE(pPass1->m_bComputed);
    EXPECT_FALSE(pBelow->m_bComputed);
    EXPECT_TRUE(pPass1->m_bNeedsCompute && pBelow->m_bNeedsCompute);
    for (CNode* pNode : pPass1->GetGeneratedNodes())
        EXPECT_TRUE(pNode->m_uiFlags.m_bFrameDirty);
    plant.m_cModel.InvalidateBaseGeneratorsAfterCurrentPass(true);
    EXPECT_FALSE(pPass0->m_bComputed);
}

TEST_F(TreeModelFinish, ChangedForcesAreHandedOverOnceAndDebugMarksLastOneCompute)
{
    CComputeTestModel plant({2.0f});
    CForceObject cForce(&plant.m_cModel);
    plant.m_cModel.ForceChanged(&cForce, false);
    plant.m_cModel.ForceChanged(&cForce, true);
    EXPECT_EQ(plant.m_cModel.m_setChangedForces.size(), 1u);
    plant.m_cModel.UpdateChangedForces();
    EXPECT_TRUE(plant.m_cModel.m_setChangedForces.empty());

    plant.m_cModel.AddForceDebugMark(CTreeModel::SDebugMark());
    EXPECT_EQ(plant.m_cModel.m_vDebugMarks.size(), 1u);
    plant.m_cModel.NeedsCompute();
    plant.DrawUntilIdle();
    EXPECT_TRUE(plant.m_cModel.m_vDebugMarks.empty());
}

TEST_F(TreeModelFinish, AutoComputeStartsCollisionOnlyInTheInteractiveProgram)
{
    struct SCase
    {
        const char* m_szName;
        bool m_bBrenvo, m_bBatch, m_bExporting, m_bStarts;
    };
    for (const SCase& c : {SCase{"interactive", false, false, false, true}, SCase{"host", true, false, false, false},
                           SCase{"batch", false, true, false, false}, SCase{"export", false, false, true, false}})
    {
        SCOPED_TRACE(c.m_szName);
        TestSysApp::Get().m_bBrenvo = c.m_bBrenvo;
        TestSysApp::Get().m_bGuiSuppressed = c.m_bBatch;
        TestSysApp::Get().m_bExporterRunning = c.m_bExporting;
        CComputeTestModel plant({1.0f});
        plant.m_cModel.m_eCollisionQuality = 2;
        plant.m_cModel.m_bCollisionPending = true;
        plant.m_cModel.m_bLodsDirty = true;
        plant.m_cModel.m_bNeedsCompute = false;
        plant.m_cModel.AutoCompute(false);
        CCollisionThread& cThread = plant.m_cModel.m_cCollisionThread;
        EXPECT_EQ(cThread.isRunning() || cThread.isFinished(), c.m_bStarts);
        cThread.wait();
        TestSysApp::Get().Reset();
    }
}
