#include "generators/legacy/CLeafNode.h"
#include "generators/root/CProxyNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct SProxy
{
    float m_fX;
    float m_fWeight;
    float m_fRadius = 1.0f;
    bool m_bValid = true;
    bool m_bAcceptsCulls = true;
    bool m_bDeleted = false;
};

// A model with one proxy generator and one legacy leaf generator, their nodes listed in order.
class CProxyBench
{
public:
    CProxyBench()
    {
        TestSysApp::Get().Reset();
        m_cModel.Clear(true, false);
        m_pProxies = new CGenerator(&m_cModel, &m_cProxyTemplate);
        m_pLeaves = new CGenerator(&m_cModel, &m_cLeafTemplate);
        m_cModel.m_vGenerators = {m_pLeaves, m_pProxies};
    }
    ~CProxyBench()
    {
        m_cModel.m_vGenerators.clear();
        for (CGenerator* pGenerator : {m_pProxies, m_pLeaves})
        {
            pGenerator->DeleteGeneratedNodesFast();
            delete pGenerator;
        }
    }
    CProxyNode* Add(const SProxy& s)
    {
        auto* pNode = new CProxyNode;
        pNode->m_vecStartPos = ZizVec3(s.m_fX, 0.0f, 0.0f);
        pNode->m_uiFlags.m_bValidPosition = s.m_bValid;
        pNode->m_uiFlags.m_bDeleted = s.m_bDeleted;
        pNode->m_fWorldBuildingCollisionWeight = s.m_fWeight;
        pNode->m_fBroadCullRadius = s.m_fRadius;
        // "Collision:Allow" decides whether a proxy accepts culls.
        ZizVariant cAllow;
        cAllow = s.m_bAcceptsCulls;
        pNode->m_pOffsetProperties[CProxyNode::REC_ALLOW].SetValue(cAllow);
        m_pProxies->AddNode(pNode);
        return pNode;
    }
    CLeafNode* AddCulledLeaf()
    {
        auto* pNode = new CLeafNode;
        pNode->Cull(true);
        m_pLeaves->AddNode(pNode);
        return pNode;
    }
    std::vector<bool> Culled(const CGenerator* pGenerator) const
    {
        std::vector<bool> v;
        for (const CNode* pNode : pGenerator->GetGeneratedNodes())
            v.push_back(pNode->IsCulled());
        return v;
    }

    CTreeModel m_cModel;
    CProxyNode m_cProxyTemplate;
    CLeafNode m_cLeafTemplate;
    CGenerator* m_pProxies = nullptr;
    CGenerator* m_pLeaves = nullptr;
};

} // namespace

// Which proxies stay shown, heaviest first, against the summed broad-cull radii times the scale.
TEST(TreeModelProxies, CullKeepsTheHeavierOfOverlappingProxies)
{
    struct SCase
    {
        const char* m_szName;
        std::vector<SProxy> m_vProxies;
        float m_fScale;
        std::vector<bool> m_vCulled;
    };
    const std::vector<SCase> vCases = {
        {"same place, weights 3 and 1", {{0.0f, 3.0f}, {0.0f, 1.0f}}, 1.0f, {false, true}},
        {"same place, the lighter listed first", {{0.0f, 1.0f}, {0.0f, 3.0f}}, 1.0f, {true, false}},
        {"2.5 apart at scale 1: 2 < 2.5, both stay", {{0.0f, 3.0f}, {2.5f, 1.0f}}, 1.0f, {false, false}},
        {"2.5 apart at scale 2: 4 > 2.5, the lighter goes", {{0.0f, 3.0f}, {2.5f, 1.0f}}, 2.0f, {false, true}},
        {"reach equal to the distance is no overlap", {{0.0f, 3.0f}, {2.5f, 1.0f, 1.25f}}, 1.0f, {false, false}},
        {"a culled proxy does not block a third",
         {{0.0f, 3.0f}, {1.5f, 2.0f}, {3.0f, 1.0f}},
         1.0f,
         {false, true, false}},
        {"a proxy refusing culls stays shown", {{0.0f, 3.0f}, {0.0f, 1.0f, 1.0f, true, false}}, 1.0f, {false, false}},
        {"no valid position: never shown, blocks nothing",
         {{0.0f, 3.0f, 1.0f, false}, {0.0f, 1.0f}},
         1.0f,
         {true, false}},
        {"a deleted proxy is passed over", {{0.0f, 3.0f, 1.0f, true, true, true}, {0.0f, 1.0f}}, 1.0f, {true, false}},
    };
    for (const SCase& c : vCases)
    {
        SCOPED_TRACE(c.m_szName);
        CProxyBench bench;
        for (const SProxy& s : c.m_vProxies)
            bench.Add(s);
        bench.m_cModel.SetProxyCollisionScale(c.m_fScale, true);
        EXPECT_EQ(bench.Culled(bench.m_pProxies), c.m_vCulled);
        EXPECT_TRUE(bench.m_cModel.m_bClearDisplayListsPending);
    }
}

TEST(TreeModelProxies, CancelledCullLeavesEveryProxyCulledAndRestoreStopsAfterTheCancel)
{
    CProxyBench bench;
    TestSysApp& app = TestSysApp::Get();
    for (float fX : {0.0f, 10.0f, 20.0f})
        bench.Add({fX, fX});
    app.m_nProgressUpdatesBeforeCancel = 1;
    bench.m_cModel.CullProxies();
    EXPECT_EQ(bench.Culled(bench.m_pProxies), (std::vector<bool>{true, true, true}));

    // The restore un-culls the node whose update reported the cancel, then stops.
    app.m_nProgressUpdates = 0;
    bench.m_cModel.RestoreProxies();
    EXPECT_EQ(bench.Culled(bench.m_pProxies), (std::vector<bool>{false, false, true}));
}

TEST(TreeModelProxies, NoProxiesStillOpensTheDialogAndRedraws)
{
    CProxyBench bench;
    TestSysApp& app = TestSysApp::Get();
    const int nRedraws = app.m_nRedrawActiveDisplaySystemCalls;
    bench.m_cModel.CullProxies();
    EXPECT_EQ(app.m_nProgressDialogs, 1);
    EXPECT_EQ(app.m_nProgressUpdates, 0);
    EXPECT_EQ(app.m_nRedrawActiveDisplaySystemCalls, nRedraws + 1);
    EXPECT_TRUE(bench.m_cModel.m_bClearDisplayListsPending);
}

TEST(TreeModelProxies, AutomaticCullingCullsOrRestores)
{
    CProxyBench bench;
    bench.Add({0.0f, 3.0f});
    bench.Add({0.0f, 1.0f});
    bench.m_cModel.SetAutoCullProxies(true);
    EXPECT_TRUE(bench.m_cModel.m_bAutoCullProxies);
    EXPECT_EQ(bench.Culled(bench.m_pProxies), (std::vector<bool>{false, true}));
    bench.m_cModel.SetAutoCullProxies(false);
    EXPECT_EQ(bench.Culled(bench.m_pProxies), (std::vector<bool>{false, false}));

    // The idle tick culls pending proxies only while automatic culling is on.
    bench.m_cModel.m_bNeedsCompute = false;
    bench.m_cModel.m_bProxyCullPending = true;
    bench.m_cModel.AutoCompute(false);
    EXPECT_FALSE(bench.m_cModel.m_bProxyCullPending);
    EXPECT_EQ(bench.Culled(bench.m_pProxies), (std::vector<bool>{false, false}));
    bench.m_cModel.m_bAutoCullProxies = true;
    bench.m_cModel.m_bProxyCullPending = true;
    bench.m_cModel.AutoCompute(false);
    EXPECT_EQ(bench.Culled(bench.m_pProxies), (std::vector<bool>{false, true}));
}

TEST(TreeModelProxies, LeafRestoreFollowsTheLeafCollisionSwitches)
{
    CProxyBench bench;
    TestSysApp& app = TestSysApp::Get();
    bench.AddCulledLeaf();
    bench.AddCulledLeaf();
    CTreeModel& model = bench.m_cModel;

    app.m_bLoading = true;
    model.UnCullLeaves();
    EXPECT_EQ(bench.Culled(bench.m_pLeaves), (std::vector<bool>{true, true})) << "nothing while a file loads";
    EXPECT_EQ(app.m_nProgressDialogs, 0);
    app.m_bLoading = false;

    model.m_bLeafCollisionEnabled = true;
    model.EnableLeafCollision(true);
    EXPECT_EQ(app.m_nProgressDialogs, 0) << "already on: nothing happens";
    EXPECT_EQ(bench.Culled(bench.m_pLeaves), (std::vector<bool>{true, true}));

    model.EnableLeafCollision(false);
    EXPECT_FALSE(model.m_bLeafCollisionEnabled);
    EXPECT_EQ(app.m_nProgressDialogs, 2) << "culled leaves, then leaf positions";
    EXPECT_EQ(bench.Culled(bench.m_pLeaves), (std::vector<bool>{false, false}));

    bench.m_pLeaves->GetGeneratedNodes()[0]->Cull(true);
    model.SetLeafCollisionStyle(CTreeModel::LEAF_COLLISION_CLASSIC);
    EXPECT_EQ(model.m_eLeafCollisionStyle, 0);
    EXPECT_EQ(bench.Culled(bench.m_pLeaves), (std::vector<bool>{false, false}));
}
