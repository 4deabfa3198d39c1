#include "tests/model/GraphBench.h"
#include "tests/model/SkinTestMeshes.h"

#include "model/generation/CObjectManager.h"
#include "tests/support/TestDisplaySystem.h"
#include "tests/support/TestSysApp.h"
#include "ziz/math/ZizRay.h"

#include <gtest/gtest.h>

namespace
{

// A node kind whose first edit skin is a shared skin the test fills.
class CSkinnedKind : public CBareNode
{
public:
    std::string GetType() const override { return "Skinned"; }
    CNode* Clone() const override { return new CSkinnedKind(*this); }
    CSkin* GetEditSkin(int, int) override { return m_pSkin; }
    void MarkFrameAsDirty() override { ++m_nFrameMarks; }

    CSkin* m_pSkin = nullptr;
    int m_nFrameMarks = 0;
};

struct SHelperBench
{
    SHelperBench()
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_bProvideEmbreeDevice = true;
        TestSysApp::Get().m_pActiveDisplaySystem = &m_cView;
        // Two triangles making the unit square in the z = 0 plane.
        FillSkin(m_cSkin, {ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), ZizVec3(1, 1, 0), ZizVec3(0, 1, 0)}, {0, 1, 2, 0, 2, 3});
        m_cKind.m_pSkin = &m_cSkin;
        m_pGenerator = CObjectManager::NewGenerator(&m_cBench.m_cModel, &m_cKind);
        m_pFirst = static_cast<CSkinnedKind*>(m_cBench.AddNode(m_pGenerator, nullptr));
        m_pSecond = static_cast<CSkinnedKind*>(m_cBench.AddNode(m_pGenerator, nullptr));
    }
    ~SHelperBench()
    {
        m_cBench.m_cModel.SetHelperNode(nullptr);
        TestSysApp::Get().Reset();
    }

    CSkin m_cSkin;
    CSkinnedKind m_cKind;
    SGraphBench m_cBench;
    TestDisplaySystem m_cView;
    CGenerator* m_pGenerator = nullptr;
    CSkinnedKind* m_pFirst = nullptr;
    CSkinnedKind* m_pSecond = nullptr;
};

} // namespace

TEST(CTreeModelHelperTest, SettingTheHelperBuildsTheQueryOnceAndRedrawsOnChangeOnly)
{
    SHelperBench bench;
    CTreeModel& cModel = bench.m_cBench.m_cModel;
    TestSysApp& cHost = TestSysApp::Get();
    const int nRedraws = cHost.m_nRedrawActiveDisplaySystemCalls;
    cModel.SetHelperNode(nullptr);
    EXPECT_EQ(nRedraws, cHost.m_nRedrawActiveDisplaySystemCalls) << "no helper before, none after";

    cModel.m_vDebugMarks.push_back({});
    cModel.SetHelperNode(bench.m_pFirst);
    cModel.SetHelperNode(bench.m_pFirst);
    EXPECT_EQ(nRedraws + 1, cHost.m_nRedrawActiveDisplaySystemCalls);
    EXPECT_EQ(1, bench.m_cView.m_nManipulatorDialogUpdates);
    EXPECT_TRUE(cModel.m_cHelperRayCast.IsStarted());
    EXPECT_TRUE(cModel.m_bNodePercentBuffersDirty);
    EXPECT_EQ(1u, cModel.m_vDebugMarks.size()) << "marks stay while there is a helper";
    EXPECT_EQ(0, bench.m_pFirst->m_nFrameMarks) << "force debugging is off";

    CRayCast::SHit sHit{};
    ASSERT_TRUE(cModel.CastAtHelper(ZizRay(ZizVec3(0.75f, 0.25f, 5), ZizVec3(0, 0, -1)), sHit));
    EXPECT_NEAR(0.75f, sHit.m_vecPosition.x, 1e-5f);
    EXPECT_NEAR(0.0f, sHit.m_vecPosition.z, 1e-5f);
    EXPECT_EQ(0u, sHit.m_uiIndex % 3);
    EXPECT_FALSE(cModel.CastAtHelper(ZizRay(ZizVec3(3, 3, 5), ZizVec3(0, 0, -1)), sHit));

    cModel.m_bForceDebug = true;
    cModel.SetHelperNode(bench.m_pSecond);
    EXPECT_EQ(1, bench.m_pSecond->m_nFrameMarks) << "force debugging recomputes the helper's frame";

    cModel.SetHelperNode(nullptr);
    EXPECT_EQ(nRedraws + 3, cHost.m_nRedrawActiveDisplaySystemCalls);
    EXPECT_TRUE(cModel.m_vDebugMarks.empty());
    EXPECT_FALSE(cModel.m_cHelperRayCast.IsStarted());
    EXPECT_FALSE(cModel.CastAtHelper(ZizRay(ZizVec3(0.5f, 0.5f, 5), ZizVec3(0, 0, -1)), sHit));
}

TEST(CTreeModelHelperTest, DeletingTheHelperNodeForgetsItAndOtherDeletionsDoNot)
{
    SHelperBench bench;
    CTreeModel& cModel = bench.m_cBench.m_cModel;
    cModel.SetHelperNode(bench.m_pFirst);
    cModel.m_vDebugMarks.push_back({});
    const int nRedraws = TestSysApp::Get().m_nRedrawActiveDisplaySystemCalls;

    CObjectManager::DeleteNode(bench.m_pSecond, true, true);
    EXPECT_EQ(bench.m_pFirst, cModel.GetHelperNode());
    EXPECT_TRUE(cModel.m_cHelperRayCast.IsStarted());

    cModel.m_bNodePercentBuffersDirty = false;
    CObjectManager::DeleteNode(bench.m_pFirst, true, true);
    EXPECT_EQ(nullptr, cModel.GetHelperNode());
    EXPECT_FALSE(cModel.m_cHelperRayCast.IsStarted());
    EXPECT_TRUE(cModel.m_bNodePercentBuffersDirty);
    EXPECT_EQ(nRedraws, TestSysApp::Get().m_nRedrawActiveDisplaySystemCalls) << "a deletion asks for no redraw";
    EXPECT_EQ(1u, cModel.m_vDebugMarks.size());
    EXPECT_EQ(2, bench.m_cView.m_nManipulatorDialogUpdates);
}
