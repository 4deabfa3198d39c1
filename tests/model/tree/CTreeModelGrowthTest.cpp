#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/model/ComputeTestModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>

namespace
{

// Remembers when it grew, counted over the whole pass, and how tall it measures.
class CGrowthNode : public CTimedNode
{
public:
    CGrowthNode() = default;
    CGrowthNode(const CGrowthNode& cOther) : CTimedNode(cOther), m_fMeasured(cOther.m_fMeasured) {}

    CNode* Clone() const override { return new CGrowthNode(*this); }
    size_t SizeOf() const override { return sizeof(CGrowthNode); }
    void ComputeForGrowth() override { m_nGrownAt = s_nClock++; }
    float GetMeasuredSize() const override { return m_fMeasured; }
    bool IsFrond() const override { return m_bFrond; }
    // The test kinds build no skins; every placed node counts as valid.
    bool IsValid(bool) const override { return true; }

    int m_nGrownAt = -1;
    float m_fMeasured = 0.0f;
    bool m_bFrond = false;
    static std::atomic<int> s_nClock;
};
std::atomic<int> CGrowthNode::s_nClock{0};

class TreeModelGrowth : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        CGrowthNode::s_nClock = 0;
    }
    void TearDown() override { TestSysApp::Get().Reset(); }

    static void ComputeOnce(CComputeTestModel& plant)
    {
        plant.m_cModel.NeedsCompute();
        plant.DrawUntilIdle();
    }
};

int GrownAt(CNode* pNode)
{
    return pNode->IsStartNode() ? -1 : static_cast<CGrowthNode*>(pNode)->m_nGrownAt;
}

} // namespace

TEST_F(TreeModelGrowth, GrowthTimeFollowsTheCurve)
{
    CTreeModel cModel;
    struct SCase
    {
        const char* m_szName;
        int m_nFrame;
        int m_nEnd;
        ZizBezierSpline m_cCurve;
        bool m_bClamp;
        bool m_bNoProfile;
        float m_fExpected;
    };
    const SCase aCases[] = {
        {"linear half way", 150, 300, ZizBezierSpline::Curve(0.0f, 0.0f, 1.0f, 0.0f), false, false, 150.0f},
        {"end frame 0", 50, 0, ZizBezierSpline::Curve(0.5f, 0.0f, 0.5f, 0.0f), false, false, 0.0f},
        {"no profile", 150, 300, {}, false, true, 0.0f},
        {"clamped 1.3 at the end", 300, 300, ZizBezierSpline::Curve(1.3f, 0.0f, 1.3f, 0.0f), true, false, 300.0f},
        {"unclamped 1.3 at the end", 300, 300, ZizBezierSpline::Curve(1.3f, 0.0f, 1.3f, 0.0f), false, false, 390.0f},
    };
    for (const SCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.m_szName);
        CSplineProperty cCurve("Growth", nullptr);
        if (!sCase.m_bNoProfile)
        {
            cCurve.AllocateProfileSpline();
            ZizBezierSpline cShape = sCase.m_cCurve;
            cShape.m_fMaxValue = 2.0f;
            cCurve.SetProfileSpline(cShape);
        }
        cCurve.m_bClampProfile = sCase.m_bClamp;
        CSplineProperty* pOwn = cModel.m_pGrowthCurve;
        cModel.m_pGrowthCurve = &cCurve;
        cModel.m_sTimelineData.m_bGrowth = true;
        cModel.m_sTimelineData.m_uiCurrentFrame = sCase.m_nFrame;
        cModel.m_sTimelineData.m_uiEndFrame = sCase.m_nEnd;
        cModel.m_sTimelineData.m_fGrowthTime = -7.0f;
        cModel.SetupGrowth();
        EXPECT_NEAR(cModel.m_sTimelineData.m_fGrowthTime, sCase.m_fExpected, 0.01f);
        cModel.m_pGrowthCurve = pOwn;
    }
    // Growth off, or the host-integration mode: the growth time is not touched.
    cModel.m_sTimelineData.m_fGrowthTime = -7.0f;
    cModel.m_sTimelineData.m_bGrowth = false;
    cModel.SetupGrowth();
    cModel.m_sTimelineData.m_bGrowth = true;
    TestSysApp::Get().m_bBrenvo = true;
    cModel.SetupGrowth();
    EXPECT_EQ(cModel.m_sTimelineData.m_fGrowthTime, -7.0f);
}

TEST_F(TreeModelGrowth, PassGrowsEveryParentBeforeItsChildrenAndSkipsBelowHiddenNodes)
{
    CGrowthNode cTemplate;
    CComputeTestModel plant({6.0f, 4.0f, 3.0f}, &cTemplate);
    ComputeOnce(plant);
    ASSERT_GT(plant.GeneratedNodeCount(), 50u);
    CNode* pHidden = plant.m_vGenerators[1]->GetNodes()[2];
    pHidden->Hide(true);
    CGrowthNode::s_nClock = 0;

    EXPECT_TRUE(plant.m_cModel.ComputeGrowth());
    for (size_t g = 1; g < plant.m_vGenerators.size(); ++g)
    {
        EXPECT_TRUE(plant.m_vGenerators[g]->m_bComputed || g == 3);
        for (CNode* pNode : plant.m_vGenerators[g]->GetNodes())
        {
            CNode* pParent = pNode->GetNodeParent();
            bool bBelowHidden = false;
            for (CNode* p = pParent; p; p = p->GetNodeParent())
                bBelowHidden = bBelowHidden || p == pHidden;
            if (bBelowHidden)
                EXPECT_EQ(GrownAt(pNode), -1);
            else
                EXPECT_GT(GrownAt(pNode), GrownAt(pParent));
        }
    }
    EXPECT_GE(GrownAt(pHidden), 0) << "a hidden node still grows itself";
}

TEST_F(TreeModelGrowth, RefusedProgressCancelsThePass)
{
    CGrowthNode cTemplate;
    CComputeTestModel plant({6.0f, 4.0f}, &cTemplate);
    ComputeOnce(plant);
    CGrowthNode::s_nClock = 0;
    TestSysApp::Get().m_nProgressUpdatesBeforeCancel = 0;
    EXPECT_FALSE(plant.m_cModel.ComputeGrowth());
    EXPECT_LT(CGrowthNode::s_nClock.load(), static_cast<int>(plant.GeneratedNodeCount()));

    // A recording asks no progress, so it cannot be cancelled.
    TestSysApp::Get().m_nProgressUpdates = 0;
    plant.m_cModel.m_bRecording = true;
    EXPECT_TRUE(plant.m_cModel.ComputeGrowth());
    EXPECT_EQ(TestSysApp::Get().m_nProgressUpdates.load(), 0);
}

TEST_F(TreeModelGrowth, ChainLengthIsTheLongestSumOfMeasuredSizesFrondsNotCounted)
{
    CGrowthNode cTemplate;
    cTemplate.m_fMeasured = 1.0f;
    CComputeTestModel plant({1.0f, 3.0f}, &cTemplate);
    ComputeOnce(plant);
    CNode* pTop = plant.m_vGenerators[1]->GetNodes()[0];
    std::vector<CNode*> vChildren = pTop->GetNodeChildren();
    ASSERT_GE(vChildren.size(), 2u);
    static_cast<CGrowthNode*>(pTop)->m_fMeasured = 2.0f;
    static_cast<CGrowthNode*>(vChildren[0])->m_fMeasured = 3.0f;
    static_cast<CGrowthNode*>(vChildren[1])->m_fMeasured = 5.0f;
    for (size_t i = 2; i < vChildren.size(); ++i)
        static_cast<CGrowthNode*>(vChildren[i])->m_fMeasured = 0.0f;
    EXPECT_FLOAT_EQ(CTreeModel::ComputeChainLength(pTop, 0.0f), 7.0f);
    EXPECT_FLOAT_EQ(CTreeModel::ComputeChainLength(pTop, 1.0f), 8.0f);
    static_cast<CGrowthNode*>(vChildren[1])->m_bFrond = true;
    EXPECT_FLOAT_EQ(CTreeModel::ComputeChainLength(pTop, 0.0f), 5.0f);
}
