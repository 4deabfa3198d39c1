#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/model/ComputeTestModel.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>

namespace
{

std::mutex g_cLogMutex;
std::vector<std::string> g_vLog;

void Log(const std::string& strEvent)
{
    std::lock_guard<std::mutex> cLock(g_cLogMutex);
    g_vLog.push_back(strEvent);
}

// A cage kind: it is computed and asked for its subdivision surface by the subdivision pass.
class CCageTestNode : public CTimedNode
{
public:
    CCageTestNode() = default;
    CCageTestNode(const CCageTestNode&) = default;
    CNode* Clone() const override { return new CCageTestNode(*this); }
    size_t SizeOf() const override { return sizeof(CCageTestNode); }
    bool IsSubDivCage() const override { return m_bCage; }
    void ComputeSubD() override { Log("subd"); }
    void ComputeFrame() override
    {
        Log("frame");
        CTimedNode::ComputeFrame();
    }
    bool m_bCage = true;
};

class TreeModelSubD : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        g_vLog.clear();
    }
    void TearDown() override { TestSysApp::Get().Reset(); }
};

} // namespace

TEST_F(TreeModelSubD, CageGeneratorsAreComputedBeforeTheOrdinaryCompute)
{
    CCageTestNode cCage;
    CComputeTestModel plant({3.0f}, &cCage);
    CTreeModel& cModel = plant.m_cModel;
    cModel.NeedsCompute();
    plant.DrawUntilIdle();
    ASSERT_EQ(plant.m_vGenerators[1]->GetNodes().size(), 3u);
    g_vLog.clear();
    cModel.UpdateActiveGenerators();
    EXPECT_TRUE(cModel.ComputeSubD());
    // Three frames, then the cage asked three times for its surface.
    EXPECT_EQ(g_vLog, (std::vector<std::string>{"frame", "frame", "frame", "subd", "subd", "subd"}));

    // An inactive generator takes no part.
    g_vLog.clear();
    plant.m_vGenerators[1]->m_bActive = false;
    cModel.ComputeSubD();
    EXPECT_TRUE(g_vLog.empty());
}

TEST_F(TreeModelSubD, QuadSwitchesStoreAndRequest)
{
    CTreeModel cModel;
    cModel.m_bNeedsCompleteInvalidation = false;
    cModel.SetUseQuadsOnFrondsAndMeshes(true);
    EXPECT_TRUE(cModel.UseQuadsOnFrondsAndMeshes());
    EXPECT_TRUE(cModel.m_bNeedsCompleteInvalidation);
    // The default card follows the switch before any compute.
    EXPECT_EQ(cModel.m_sDefaultLegacyLeafMesh.m_vLods.front().m_vQuadIndices, (std::vector<uint32_t>{0, 1, 2, 3}));
    cModel.SetUseQuadsOnFrondsAndMeshes(false);
    EXPECT_TRUE(cModel.m_sDefaultLegacyLeafMesh.m_vLods.front().m_vQuadIndices.empty());

    cModel.m_bNeedsCompleteInvalidation = false;
    cModel.SetUseQuadsOnBranchesAndCaps(true);
    EXPECT_TRUE(cModel.UseQuadsOnBranchesAndCaps());
    EXPECT_TRUE(cModel.m_bNeedsCompleteInvalidation);

    cModel.m_bNeedsCompleteInvalidation = false;
    cModel.m_bNeedsCompute = false;
    cModel.SetUseQuadsOnSubdivision(true);
    EXPECT_TRUE(cModel.UseQuadsOnSubdivision());
    EXPECT_TRUE(cModel.m_bNeedsCompute);
    EXPECT_FALSE(cModel.m_bNeedsCompleteInvalidation);
}
