#include "model/generation/CObjectManager.h"
#include "tests/model/GraphBench.h"
#include "tests/support/TestSysApp.h"

#include "ziz/curves/ZizBezierSpline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// One ComputeLodSkin call as a node received it.
struct SLodCall
{
    std::string m_strName;
    int m_nLod;
    float m_fFraction;
    bool m_bRemove;
    float m_fScale;
    float m_fNextScale;
    bool m_bFirstPass;
};

std::vector<SLodCall> g_vLodCalls;

// A node of a chosen LOD group and area that logs every ComputeLodSkin call it gets.
class CLodKind : public CBareNode
{
public:
    CNode* Clone() const override { return new CLodKind(*this); }
    bool IsValid(bool) const override { return true; }
    int GetLodGroup() const override { return m_nGroup; }
    float GetArea() const override { return m_fArea; }
    void ComputeLodSkin(int nLod, float fFraction, bool bRemove, const ZizVec3&, float fScale, float fNextScale,
                        bool bFirstPass) override
    {
        g_vLodCalls.push_back({m_strName, nLod, fFraction, bRemove, fScale, fNextScale, bFirstPass});
    }
    int m_nGroup = 4;
    float m_fArea = 0.0f;
    std::string m_strName;
};

class TreeModelLods : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        g_vLodCalls.clear();
        CTreeModel& cModel = m_cBench.m_cModel;
        cModel.m_bLodsEnabled = true;
        cModel.m_nNumLods = 3;
        // Flat curves, whatever the root's own LOD settings say: every leaf survives to the last
        // LOD and grows by the full scale at every weight.
        cModel.m_cLodLeavesCurve = ZizBezierSpline::Curve(1.0f, 0.3f, 1.0f, 0.3f);
        cModel.m_cLodGrowCurve = ZizBezierSpline::Curve(1.0f, 0.3f, 1.0f, 0.3f);
        cModel.m_fLodGrowScale = 2.0f;
        // No grid is rendered here: every node reads as openness 0, so weights follow the areas.
        cModel.m_bLodVisibilityValid = true;
    }
    void TearDown() override
    {
        m_cBench.m_cModel.m_pStartNode = nullptr;
        TestSysApp::Get().Reset();
    }

    // Adds a generator on the level with nCount nodes of the group; areas count down from nCount.
    void AddNodes(const std::string& strName, int nLevel, int nGroup, int nCount)
    {
        CGenerator* pGenerator = CObjectManager::NewGenerator(&m_cBench.m_cModel, &m_cKind);
        pGenerator->SetLevel(nLevel);
        for (int k = 0; k < nCount; ++k)
        {
            auto* pNode = static_cast<CLodKind*>(m_cBench.AddNode(pGenerator, nullptr));
            pNode->m_nGroup = nGroup;
            pNode->m_fArea = static_cast<float>(nCount - k);
            pNode->m_strName = strName + std::to_string(k);
        }
        m_cBench.m_cModel.m_vActiveGenerators.push_back(pGenerator);
    }

    static std::vector<std::string> Calls()
    {
        std::vector<std::string> vOut;
        for (const SLodCall& s : g_vLodCalls)
            vOut.push_back(s.m_strName + "@" + std::to_string(s.m_nLod) + (s.m_bFirstPass ? "" : "'"));
        return vOut;
    }

    SGraphBench m_cBench;
    CLodKind m_cKind;
};

} // namespace

TEST_F(TreeModelLods, TenBranchesAtCurveHalfKeepTwoLargest)
{
    AddNodes("b", 1, 0, 10);
    CTreeModel& cModel = m_cBench.m_cModel;
    // Falling from 1 to 0 with flat ends: 0.5 at the middle LOD.
    cModel.m_cLodBranchesCurve = ZizBezierSpline::Curve(1.0f, 0.3f, 0.0f, 0.3f);
    ASSERT_NEAR(cModel.m_cLodBranchesCurve.Evaluate(0.5f), 0.5f, 1e-3f);
    cModel.ComputeLods(false);

    ASSERT_EQ(g_vLodCalls.size(), 30u);
    std::vector<std::vector<std::string>> vKept(3);
    for (const SLodCall& s : g_vLodCalls)
        if (!s.m_bRemove)
            vKept[static_cast<size_t>(s.m_nLod)].push_back(s.m_strName);
    EXPECT_EQ(vKept[0].size(), 10u);
    EXPECT_EQ(vKept[1], (std::vector<std::string>{"b0", "b1"})) << "the two largest areas survive";
    EXPECT_TRUE(vKept[2].empty());
    EXPECT_FLOAT_EQ(g_vLodCalls[12].m_fFraction, 0.5f);
    EXPECT_TRUE(cModel.m_bLodsComputed);
    EXPECT_FALSE(cModel.m_bLodsDirty);
}

TEST_F(TreeModelLods, ThreeLodsAskTheGroupsInPassAndLevelOrder)
{
    AddNodes("spine", 1, 6, 1);
    AddNodes("branch", 1, 0, 1);
    AddNodes("stitch", 1, 7, 1);
    AddNodes("mesh", 2, 8, 1);
    AddNodes("leaf", 2, 2, 1);
    AddNodes("deep-stitch", 2, 7, 1);
    AddNodes("plain", 1, 4, 1);
    m_cBench.m_cModel.ComputeLods(false);

    std::vector<std::string> vExpected = {"spine0@0", "spine0@1", "spine0@2"};
    for (int nLod = 0; nLod < 3; ++nLod)
    {
        const std::string L = "@" + std::to_string(nLod);
        for (const char* sz : {"stitch0", "branch0", "mesh0", "deep-stitch0"})
            vExpected.push_back(sz + L);
    }
    for (const char* sz : {"leaf0@0", "leaf0@1", "leaf0@2"})
        vExpected.push_back(sz);
    // The last stitch pass stops at the branch level: the level-2 stitch gets no call.
    for (const char* sz : {"stitch0@0'", "stitch0@1'", "stitch0@2'"})
        vExpected.push_back(sz);
    EXPECT_EQ(Calls(), vExpected);

    // A lone leaf has a weight range of 0: it grows by the full grow scale, 2, toward the
    // coarsest LOD.
    std::vector<std::pair<float, float>> vScales;
    for (const SLodCall& s : g_vLodCalls)
        if (s.m_strName == "leaf0")
            vScales.emplace_back(s.m_fScale, s.m_fNextScale);
    EXPECT_EQ(vScales, (std::vector<std::pair<float, float>>{{1.0f, 1.5f}, {1.5f, 2.0f}, {2.0f, 2.0f}}));
}

TEST_F(TreeModelLods, OneLodOrDisabledOnlyResetsTheFlags)
{
    AddNodes("b", 1, 0, 2);
    CTreeModel& cModel = m_cBench.m_cModel;
    for (const bool bOneLod : {true, false})
    {
        cModel.m_nNumLods = bOneLod ? 1 : 3;
        cModel.m_bLodsEnabled = !bOneLod;
        cModel.m_bLodsDirty = true;
        cModel.m_bLightmapUVsDirty = false;
        cModel.ComputeLods(!bOneLod);
        EXPECT_TRUE(g_vLodCalls.empty());
        EXPECT_FALSE(cModel.m_bLodsDirty);
        EXPECT_TRUE(cModel.m_bLightmapUVsDirty);
        EXPECT_FALSE(cModel.m_bLodsComputed);
    }
}

TEST_F(TreeModelLods, NoRebuildWhileASlicedComputeRuns)
{
    AddNodes("b", 1, 0, 2);
    CTreeModel& cModel = m_cBench.m_cModel;
    cModel.m_bLodsDirty = true;
    cModel.m_bQuantizedComputeActive = true;
    cModel.MakeLodsIfNecessary(true);
    EXPECT_TRUE(g_vLodCalls.empty()) << "the slices still replace the nodes' skins";
    EXPECT_TRUE(cModel.m_bLodsDirty);

    cModel.m_bQuantizedComputeActive = false;
    cModel.MakeLodsIfNecessary(true);
    EXPECT_EQ(g_vLodCalls.size(), 6u);
    EXPECT_FALSE(cModel.m_bLodsDirty);
}

TEST_F(TreeModelLods, ResolutionStepsAndTheirEnds)
{
    struct SCase
    {
        float m_fFrom;
        bool m_bIncrease;
        float m_fTo;
        bool m_bInvalidates;
    };
    const SCase aCases[] = {
        {1.0f, true, 0.667f, true},  {0.667f, true, 0.333f, true},
        {0.333f, true, 0.0f, true},  {0.0f, true, 0.0f, false},
        {0.0f, false, 0.333f, true}, {0.333f, false, 0.667f, true},
        {0.667f, false, 1.0f, true}, {1.0f, false, 1.0f, false},
        {0.5f, true, 0.5f, false},   {1.0f / 3.0f, false, 1.0f / 3.0f, false},
    };
    CTreeModel& cModel = m_cBench.m_cModel;
    for (const SCase& c : aCases)
    {
        cModel.m_fResolution = c.m_fFrom;
        cModel.m_bNeedsCompleteInvalidation = false;
        c.m_bIncrease ? cModel.IncreaseResolution() : cModel.DecreaseResolution();
        EXPECT_EQ(cModel.m_fResolution, c.m_fTo) << c.m_fFrom << (c.m_bIncrease ? " up" : " down");
        EXPECT_EQ(cModel.m_bNeedsCompleteInvalidation.load(), c.m_bInvalidates) << c.m_fFrom;
    }
}

TEST_F(TreeModelLods, ResolutionFromTheSelectorAbandonsASlicedCompute)
{
    CTreeModel& cModel = m_cBench.m_cModel;
    cModel.m_fResolution = 0.333f;
    cModel.m_bQuantizedComputeActive = true;
    cModel.m_bNeedsCompute = false;
    cModel.SetResolutionFromGUI(0.333f);
    EXPECT_TRUE(cModel.m_bQuantizedComputeActive) << "the same value changes nothing";

    cModel.SetResolutionFromGUI(1.0f);
    EXPECT_EQ(cModel.m_fResolution, 1.0f);
    EXPECT_FALSE(cModel.m_bQuantizedComputeActive);
    EXPECT_TRUE(cModel.m_bNeedsCompute.load());
    EXPECT_TRUE(cModel.m_bNeedsCompleteInvalidation.load());
    EXPECT_TRUE(cModel.m_bClearDisplayListsPending);
}
