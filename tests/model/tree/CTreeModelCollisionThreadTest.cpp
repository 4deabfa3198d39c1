#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/model/ComputeTestModel.h"
#include "tests/support/TestSysApp.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace
{

// A collision piece that takes its time to describe itself, so a test can act while a pass runs.
class CSlowCollisionNode : public CTimedNode
{
public:
    CNode* Clone() const override { return new CSlowCollisionNode(*this); }
    bool SupportsCollision() const override { return true; }
    void PrepareForCollisions(CCollisionBucketMap&, bool) override
    {
        ++s_nInPass;
        ++s_nGathered;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        --s_nInPass;
    }
    ~CSlowCollisionNode() override
    {
        if (s_nInPass > 0)
            s_bFreedDuringPass = true;
    }

    static std::atomic<int> s_nInPass;
    static std::atomic<int> s_nGathered;
    static std::atomic<bool> s_bFreedDuringPass;
    static void Reset()
    {
        s_nInPass = 0;
        s_nGathered = 0;
        s_bFreedDuringPass = false;
    }
};
std::atomic<int> CSlowCollisionNode::s_nInPass{0};
std::atomic<int> CSlowCollisionNode::s_nGathered{0};
std::atomic<bool> CSlowCollisionNode::s_bFreedDuringPass{false};

constexpr int c_nSlowNodes = 6;

// A computed plant whose six collision pieces make one pass last about a quarter of a second.
struct SSlowPlant
{
    CSlowCollisionNode m_cTemplate;
    std::unique_ptr<CComputeTestModel> m_pPlant;

    SSlowPlant()
    {
        CSlowCollisionNode::Reset();
        m_pPlant = std::make_unique<CComputeTestModel>(std::vector<float>{1.0f}, &m_cTemplate);
        for (int i = 1; i < c_nSlowNodes; ++i)
            m_pPlant->AddGenerator(m_pPlant->m_cModel.m_vGenerators[0], 1.0f, 0, &m_cTemplate);
        Model().m_eCollisionQuality = 1;
        m_pPlant->DrawUntilIdle();
        CSlowCollisionNode::Reset();
    }
    CTreeModel& Model() { return m_pPlant->m_cModel; }
    void WaitUntilPassGathers()
    {
        for (int i = 0; i < 400 && CSlowCollisionNode::s_nGathered == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
};

class CollisionThreadProtocol : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        if (!QCoreApplication::instance())
        {
            static int s_nArgc = 1;
            static char s_szName[] = "test";
            static char* s_apArgv[] = {s_szName, nullptr};
            m_pApp = std::make_unique<QCoreApplication>(s_nArgc, s_apArgv);
        }
    }
    void TearDown() override { TestSysApp::Get().Reset(); }
    // Delivers the thread's queued completion.
    static void DeliverCompletion() { QCoreApplication::sendPostedEvents(); }

    std::unique_ptr<QCoreApplication> m_pApp;
};

} // namespace

TEST_F(CollisionThreadProtocol, AComputeStopsTheRunningPassAndItsLateCompletionKeepsTheNewRequest)
{
    SSlowPlant plant;
    CTreeModel& model = plant.Model();
    ASSERT_TRUE(model.m_bCollisionPending);
    ASSERT_EQ(model.m_vActiveGenerators.size(), static_cast<size_t>(c_nSlowNodes + 1)); // and the start
    model.AutoCompute(false);
    ASSERT_TRUE(model.m_cCollisionThread.isRunning());
    plant.WaitUntilPassGathers();

    // A new compute stops the pass before any node changes, then asks for collision again.
    plant.m_pPlant->Edit();
    plant.m_pPlant->DrawUntilIdle();
    EXPECT_FALSE(model.m_cCollisionThread.isRunning());
    EXPECT_LT(CSlowCollisionNode::s_nGathered.load(), c_nSlowNodes);
    EXPECT_TRUE(model.m_bCollisionPending);

    DeliverCompletion();
    EXPECT_TRUE(model.m_bCollisionPending) << "the stopped pass's completion cleared a newer request";
    EXPECT_TRUE(model.m_bLodsDirty);
    EXPECT_TRUE(model.m_bClearDisplayListsPending);
}

TEST_F(CollisionThreadProtocol, AStopAskedForRightAfterTheStartHolds)
{
    SSlowPlant plant;
    CTreeModel& model = plant.Model();
    model.AutoCompute(false);
    ASSERT_TRUE(model.m_cCollisionThread.isRunning());
    model.StopCollisionThread();
    EXPECT_FALSE(model.m_cCollisionThread.isRunning());
    EXPECT_LE(CSlowCollisionNode::s_nGathered.load(), 1);
}

TEST_F(CollisionThreadProtocol, ACompletedPassCompletesOnceAndBeforeTheNextStarts)
{
    SSlowPlant plant;
    CTreeModel& model = plant.Model();
    model.AutoCompute(false);
    model.m_cCollisionThread.wait();
    EXPECT_EQ(CSlowCollisionNode::s_nGathered.load(), c_nSlowNodes);
    // The completion is still queued: a second start test finishes the first pass instead of
    // starting a second one, and the queued delivery then finds nothing left to do.
    const int nRedraws = TestSysApp::Get().m_nRedrawActiveDisplaySystemCalls;
    model.AutoCompute(false);
    EXPECT_FALSE(model.m_bCollisionPending);
    EXPECT_FALSE(model.m_cCollisionThread.isRunning());
    EXPECT_EQ(CSlowCollisionNode::s_nGathered.load(), c_nSlowNodes);
    DeliverCompletion();
    EXPECT_EQ(TestSysApp::Get().m_nRedrawActiveDisplaySystemCalls - nRedraws, 1);
}

TEST_F(CollisionThreadProtocol, FreeingTheModelWaitsForTheRunningPass)
{
    SSlowPlant plant;
    // A model of its own that owns a slow node and runs its pass over the plant's generators.
    auto pModel = std::make_unique<CTreeModel>();
    pModel->m_vNodeTemplates.push_back(plant.m_cTemplate.Clone());
    pModel->m_vActiveGenerators = plant.Model().m_vActiveGenerators;
    pModel->m_eCollisionQuality = 1;
    pModel->m_bCollisionPending = true;
    pModel->m_bLodsDirty = true;
    pModel->m_bNeedsCompute = false;
    pModel->AutoCompute(false);
    ASSERT_TRUE(pModel->m_cCollisionThread.isRunning());
    plant.WaitUntilPassGathers();
    pModel.reset();
    EXPECT_FALSE(CSlowCollisionNode::s_bFreedDuringPass) << "the model freed its nodes while the pass ran";
}

TEST_F(CollisionThreadProtocol, OnlyTheInteractiveProgramStartsTheThreadAfterBuffers)
{
    struct SCase
    {
        const char* m_szName;
        bool m_bBrenvo, m_bBatch, m_bLodsDirty, m_bStarts;
    };
    for (const SCase& c : {SCase{"interactive", false, false, false, true}, SCase{"host", true, false, false, false},
                           SCase{"batch", false, true, false, false}, SCase{"lods unbuilt", false, false, true, false}})
    {
        SCOPED_TRACE(c.m_szName);
        SSlowPlant plant;
        TestSysApp::Get().m_bBrenvo = c.m_bBrenvo;
        TestSysApp::Get().m_bGuiSuppressed = c.m_bBatch;
        plant.Model().m_bLodsDirty = c.m_bLodsDirty;
        plant.Model().CreateVertexBuffers(0, false);
        EXPECT_EQ(plant.Model().m_cCollisionThread.isRunning(), c.m_bStarts);
        plant.Model().StopCollisionThread();
        TestSysApp::Get().Reset();
    }
}

TEST_F(CollisionThreadProtocol, DeletingObjectsWaitsForTheRunningPass)
{
    SSlowPlant plant;
    CTreeModel& model = plant.Model();
    model.AutoCompute(false);
    ASSERT_TRUE(model.m_cCollisionThread.isRunning());
    plant.WaitUntilPassGathers();
    // The last generator's node is among the pieces the pass reads.
    CGenerator* pLast = model.m_vGenerators.back();
    ASSERT_FALSE(pLast->GetNodes().empty());
    ASSERT_TRUE(model.DeleteObjects({pLast->GetNodes().front()}, false));
    EXPECT_FALSE(model.m_cCollisionThread.isRunning());
    EXPECT_FALSE(CSlowCollisionNode::s_bFreedDuringPass) << "the deletion freed nodes while the pass ran";
}
