#include "model/generation/CGenerator.h"
#include "tests/model/GeneratorTestKinds.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <atomic>

namespace
{

// Frequencies of the three generated levels: 20 + 20 x 15 + 300 x 10 = 3320 nodes.
const float c_afFrequencies[] = {20.0f, 15.0f, 10.0f};

void SetFrequencies(CGenTestModel& plant)
{
    for (size_t level = 1; level < plant.m_vGenerators.size(); ++level)
    {
        auto* pFrequency = static_cast<CSplineProperty*>(plant.m_vGenerators[level]->GetProperty("Generation:Frequency"));
        pFrequency->m_fValue = c_afFrequencies[level - 1];
        pFrequency->MarkAsDirty();
    }
}

// A clock that jumps a second at every reading, so that every slice runs out of time at once.
std::atomic<int64_t> g_nJumpingNow{0};
int64_t JumpingClock()
{
    return g_nJumpingNow.fetch_add(1000000) + 1000000;
}

struct SJumpingClockScope
{
    explicit SJumpingClockScope(bool bOn)
    {
        if (bOn)
            ZizTimer::SetClock(&JumpingClock);
    }
    ~SJumpingClockScope() { ZizTimer::SetClock(nullptr); }
};

// Builds the plant with every generator computed by the given call; a quantum time of 0 runs
// every slice out of time after its first changed node.
std::vector<uint32_t> BuildWith(const std::function<void(CGenerator*)>& compute, size_t* nodeCount = nullptr,
                                float quantumTime = 300.0f, int levels = 3)
{
    CGenTestModel plant(levels);
    const SJumpingClockScope clock(quantumTime == 0.0f);
    SetFrequencies(plant);
    plant.Build(compute);
    if (nodeCount != nullptr)
    {
        *nodeCount = plant.NodeCount();
    }
    for (CGenerator* pGenerator : plant.m_vGenerators)
    {
        for (CNode* pNode : pGenerator->GetGeneratedNodes())
        {
            EXPECT_FALSE(pNode->m_uiFlags.m_bFrameDirty) << "a node was left dirty";
        }
    }
    return plant.Snapshot();
}

struct SSerialScope
{
    SSerialScope() { CGenTestNode::s_bForceSerial = true; }
    ~SSerialScope() { CGenTestNode::s_bForceSerial = false; }
};

// Builds the plant's one generated level with the given frequency and returns its generator.
CGenerator* BuildSingleLevel(CGenTestModel& plant, float frequency)
{
    auto* pFrequency = static_cast<CSplineProperty*>(plant.m_vGenerators[1]->GetProperty("Generation:Frequency"));
    pFrequency->m_fValue = frequency;
    pFrequency->MarkAsDirty();
    plant.Build([](CGenerator* g) { ComputeAllSlices(g); });
    return plant.m_vGenerators[1];
}

// Owns collection switches and counts where their pending calculation runs.
class CSwitchContainer : public ZizPropertyContainer
{
public:
    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "Switches"; }
    void Calculate() override { ++(omp_get_level() > 0 ? m_nInParallel : m_nOutside); }
    std::atomic<int> m_nInParallel{0};
    std::atomic<int> m_nOutside{0};
};

} // namespace

TEST(GeneratorCompute, SerialSmallAndParallelModesGiveIdenticalPlants)
{
    size_t nCount = 0;
    bool bParallel = true;
    const std::vector<uint32_t> vParallel = BuildWith(
        [&](CGenerator* g)
        {
            ComputeAllSlices(g);
            bParallel = bParallel && (g->GetGeneratedNodes().size() <= static_cast<size_t>(g->m_nComputeThreads / 4) ||
                                      (!g->m_bSerialCompute && !g->m_bSmallNodeSet));
        },
        &nCount);
    EXPECT_EQ(nCount, 1u + 20u + 300u + 3000u);
    EXPECT_TRUE(bParallel);

    const std::vector<uint32_t> vSmall = BuildWith(
        [](CGenerator* g)
        {
            // With as many threads as a quarter covers the nodes, the set counts as small and
            // runs in the calling thread; no parallel region opens on this path.
            const int nSaved = omp_get_max_threads();
            omp_set_num_threads(4 * static_cast<int>(g->GetGeneratedNodes().size()) + 4);
            ComputeAllSlices(g);
            omp_set_num_threads(nSaved);
            EXPECT_TRUE(g->m_bSmallNodeSet);
        });

    std::vector<uint32_t> vSerial;
    {
        SSerialScope serial;
        vSerial = BuildWith(
            [](CGenerator* g)
            {
                ComputeAllSlices(g);
                EXPECT_TRUE(g->m_bSerialCompute || g->m_nLevel == 0);
            });
    }
    ASSERT_EQ(vParallel.size(), vSmall.size());
    ASSERT_EQ(vParallel.size(), vSerial.size());
    EXPECT_TRUE(vParallel == vSmall);
    EXPECT_TRUE(vParallel == vSerial);
}

TEST(GeneratorCompute, SlicesThatRunOutOfTimeResumeAndFinishIdentically)
{
    // A budget of zero stops every slice after its first changed node (or batch); the plant of
    // 320 generated nodes keeps the number of slices reasonable.
    const std::vector<uint32_t> vWhole = BuildWith([](CGenerator* g) { ComputeAllSlices(g); }, nullptr, 300.0f, 2);
    const std::vector<uint32_t> vSliced = BuildWith([](CGenerator* g) { ComputeAllSlices(g); }, nullptr, 0.0f, 2);
    std::vector<uint32_t> vSerialSliced;
    {
        SSerialScope serial;
        vSerialSliced = BuildWith([](CGenerator* g) { ComputeAllSlices(g); }, nullptr, 0.0f, 2);
    }
    ASSERT_EQ(vWhole.size(), 320u * 11u);
    EXPECT_TRUE(vWhole == vSliced);
    EXPECT_TRUE(vWhole == vSerialSliced);
}

TEST(GeneratorCompute, AGeneratorWithoutNodesFinishesAtOnceUnchanged)
{
    CGenTestModel plant(1);
    CGenerator* pGenerator = plant.m_vGenerators[1];
    EXPECT_FALSE(ComputeAllSlices(pGenerator));
    EXPECT_TRUE(pGenerator->m_bComputed);
    EXPECT_TRUE(pGenerator->m_bSmallNodeSet);
    EXPECT_TRUE(pGenerator->MaOkayToReport());
    EXPECT_FALSE(pGenerator->MaOkayToReport());
}

TEST(GeneratorCompute, PassQueriesAndAngleOffsets)
{
    CGenTestModel plant(1);
    CGenerator* pGenerator = plant.m_vGenerators[1];
    pGenerator->InitForCompute();
    EXPECT_EQ(pGenerator->GetPassIndex(), 0); // "Generation:Shared:Pass" reads 1
    EXPECT_TRUE(pGenerator->MaOkayForPass(-1));
    EXPECT_EQ(pGenerator->m_nAcceptedPass, -1);
    pGenerator->m_pPass->SetAsInt(2);
    pGenerator->InitForCompute();
    EXPECT_FALSE(pGenerator->MaOkayForPass(0));
    EXPECT_TRUE(pGenerator->MaOkayForPass(1));
    EXPECT_EQ(pGenerator->MaGetAngleOffset(), 0.0f);
    EXPECT_EQ(pGenerator->MaGetAngleOffset(), 29.0f);
    EXPECT_EQ(pGenerator->MaGetAngleOffset(), 58.0f);
}

TEST(GeneratorCompute, ACleanGeneratorIsFinishedWithoutVisitingItsNodes)
{
    CGenTestModel plant(1);
    CGenerator* pGenerator = BuildSingleLevel(plant, 5.0f);
    ASSERT_EQ(pGenerator->GetGeneratedNodes().size(), 5u);
    const int nFrames = static_cast<CGenTestNode*>(pGenerator->GetGeneratedNodes()[0])->m_nFrames;
    pGenerator->m_bBuffersChanged = false; // as after the buffer build
    pGenerator->InitForCompute();
    pGenerator->HideForQuantizedCompute(false);
    EXPECT_TRUE(pGenerator->m_bComputed);
    ZizBox3 extents;
    std::vector<CForceObject*> vForces;
    bool bChanged = false;
    bool bDone = false;
    ZizTimer cTimer;
    pGenerator->ComputeNodesQuantized(extents, vForces, bChanged, cTimer, bDone, cTimer, true);
    EXPECT_TRUE(bDone);
    EXPECT_FALSE(bChanged);
    EXPECT_EQ(static_cast<CGenTestNode*>(pGenerator->GetGeneratedNodes()[0])->m_nFrames, nFrames);
    // A dirty frame makes the generator compute again.
    pGenerator->GetGeneratedNodes()[2]->MarkFrameAsDirty();
    EXPECT_TRUE(pGenerator->HideForQuantizedCompute(false));
    EXPECT_TRUE(ComputeAllSlices(pGenerator));
}

TEST(GeneratorCompute, WorkersNeverCalculateTheCollectionSwitchesOfAHiddenGenerator)
{
    CGenTestModel plant(1);
    CGenerator* pGenerator = BuildSingleLevel(plant, 64.0f);
    ASSERT_EQ(pGenerator->GetGeneratedNodes().size(), 64u);
    const int nFrames = static_cast<CGenTestNode*>(pGenerator->GetGeneratedNodes()[0])->m_nFrames;

    // A hidden generator whose geometry feeds a collection still computes; the switch that says
    // so was just turned on and its calculation is pending.
    CSwitchContainer cSwitches;
    ZizProperty* pSwitch = cSwitches.CreateProperty("Collections:Bark", ZIZ_BOOL, true);
    pSwitch->SetAsBool(true);
    pGenerator->m_vCollectionGroups.push_back({1, pSwitch, -1});
    pGenerator->Hide(true);
    pGenerator->MarkNodesAsDirty(false);
    cSwitches.PropagateNodes();
    ComputeAllSlices(pGenerator);
    EXPECT_FALSE(pGenerator->m_bSerialCompute || pGenerator->m_bSmallNodeSet);
    EXPECT_EQ(static_cast<CGenTestNode*>(pGenerator->GetGeneratedNodes()[0])->m_nFrames, nFrames + 1);
    EXPECT_EQ(cSwitches.m_nInParallel.load(), 0);
    EXPECT_GE(cSwitches.m_nOutside.load(), 1);

    // Turned off, the hidden generator's nodes are left alone.
    pSwitch->SetAsBool(false);
    pGenerator->MarkNodesAsDirty(false);
    ComputeAllSlices(pGenerator);
    EXPECT_EQ(static_cast<CGenTestNode*>(pGenerator->GetGeneratedNodes()[0])->m_nFrames, nFrames + 1);
    EXPECT_EQ(cSwitches.m_nInParallel.load(), 0);
    pGenerator->m_vCollectionGroups.clear();
}
