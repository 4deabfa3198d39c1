#include "generators/branch/CBranchNode.h"
#include "scene/forces/CForceObject.h"
#include "ziz/properties/ZizProperty.h"
#include "tests/generators/branch/BranchTestPlant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>

namespace
{

// A scripted force that counts its calls: a push scaled by the strength it is handed, along one
// world direction, or along the X axis of the frame it is handed when that direction is zero.
class CScriptedForce : public CForceObject
{
public:
    explicit CScriptedForce(CTreeModel* pModel, const ZizVec3& vecPush) : CForceObject(pModel), m_vecPush(vecPush) {}

    void Compute(bool, int, float fStrength, const ZizVec3&, const ZizMatrix3&, const ZizVec3&,
                 const ZizMatrix3& matFrame, const ZizVec3&, const ZizVec3&, ZizVec3& vecOut, int) override
    {
        ++m_nCalls;
        const ZizVec3 vecPush = m_vecPush == ZizVec3::kZero ? matFrame.GetAxis(0) : m_vecPush;
        vecOut = IsEnabled() ? vecPush * fStrength : ZizVec3::kZero;
    }

    ZizVec3 m_vecPush;
    int m_nCalls = 0;
};

// A straight trunk of 10 along +Z with N = 11, recomputed with the force acting on it.
struct SForcedTrunk
{
    SForcedTrunk(float fStrength, int nSamples, const ZizVec3& vecPush = ZizVec3(1.0f, 0.0f, 0.0f))
        : cPlant(1), cForce(&cPlant.m_cModel, vecPush)
    {
        cPlant.StraightTrunk(10.0f, 11);
        cPlant.Compute();
        pTrunk = cPlant.Nodes(1)[0];
        CNode::SForceOffsetProperty sEntry;
        sEntry.m_pForce = &cForce;
        sEntry.m_fValue = fStrength;
        sEntry.m_bEnabledOnGenerator = true;
        pTrunk->m_vForceProperties.push_back(sEntry);
        pTrunk->m_uiFlags.m_bAllowForces = true;
        cPlant.m_cModel.m_nForceSampleCount = nSamples;
        pTrunk->ComputeFrame();
    }

    CBranchTestPlant cPlant;
    CScriptedForce cForce;
    CBranchNode* pTrunk = nullptr;
};

} // namespace

TEST(BranchSpineForces, APushTurnsEachStepTowardsTheSumOfDirectionAndForce)
{
    SForcedTrunk sTrunk(0.5f, 0);
    const std::vector<CSpineVertex>& vSpine = sTrunk.pTrunk->m_vSpine;
    ASSERT_EQ(vSpine.size(), 11u);
    EXPECT_EQ(sTrunk.cForce.m_nCalls, 11);
    // Step 0 turns (0, 0, 1) towards (0, 0, 1) + (0.5, 0, 0) before vertex 0 takes its frame.
    const ZizVec3 z0 = vSpine[0].m_matFrame.GetAxis(2);
    EXPECT_NEAR(z0.x, 0.5f / std::sqrt(1.25f), 1e-5f);
    EXPECT_NEAR(z0.y, 0.0f, 1e-6f);
    EXPECT_NEAR(z0.z, 1.0f / std::sqrt(1.25f), 1e-5f);
    EXPECT_NEAR(vSpine[1].m_vecPosition.x, z0.x, 1e-5f);
    // Every later step bends further towards +X, and the branch keeps its step length.
    for (size_t i = 1; i < vSpine.size(); ++i)
    {
        EXPECT_GT(vSpine[i].m_matFrame.GetAxis(2).x, vSpine[i - 1].m_matFrame.GetAxis(2).x);
        EXPECT_NEAR((vSpine[i].m_vecPosition - vSpine[i - 1].m_vecPosition).Length(), 1.0f, 1e-5f);
    }
}

TEST(BranchSpineForces, ASampleCountOfOneIsTheSingleSampleStepAndMoreSamplesUseTheSameJitterAtEveryStep)
{
    // The push follows the frame it is handed, so a jittered frame would show in the spine.
    const ZizVec3 vecAlongFrame = ZizVec3::kZero;
    SForcedTrunk sZero(0.5f, 0, vecAlongFrame);
    SForcedTrunk sOne(0.5f, 1, vecAlongFrame);
    SForcedTrunk sFour(0.5f, 4, vecAlongFrame);
    const std::vector<CSpineVertex>& a = sZero.pTrunk->m_vSpine;
    const std::vector<CSpineVertex>& b = sOne.pTrunk->m_vSpine;
    const std::vector<CSpineVertex>& c = sFour.pTrunk->m_vSpine;
    ASSERT_EQ(a.size(), 11u);
    ASSERT_EQ(b.size(), a.size());
    ASSERT_EQ(c.size(), a.size());
    EXPECT_EQ(sOne.cForce.m_nCalls, sZero.cForce.m_nCalls);
    EXPECT_EQ(sFour.cForce.m_nCalls, 4 * 11);
    EXPECT_GT(a.back().m_vecPosition.x * a.back().m_vecPosition.x + a.back().m_vecPosition.y * a.back().m_vecPosition.y,
              0.01f);
    // The 42 value words of each vertex; the flag byte's padding is never written.
    const size_t nValueBytes = offsetof(CSpineVertex, m_uiColor) + sizeof(uint32_t);
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(std::memcmp(&a[i], &b[i], nValueBytes), 0) << i;
    EXPECT_GT((c.back().m_vecPosition - a.back().m_vecPosition).Length(), 1e-3f);

    // The jitter is drawn afresh from one seed at every step, so a second compute repeats it.
    const std::vector<CSpineVertex> vFirst = c;
    sFour.pTrunk->ComputeFrame();
    for (size_t i = 0; i < c.size(); ++i)
        EXPECT_EQ(std::memcmp(&c[i], &vFirst[i], nValueBytes), 0) << i;
}

TEST(BranchSpineForces, AForceThatIsOffOrNotAllowedLeavesTheSpineStraight)
{
    for (int nCase = 0; nCase < 2; ++nCase)
    {
        SForcedTrunk sTrunk(0.5f, 0);
        if (nCase == 0)
            sTrunk.cForce.m_pEnabled->SetAsBool(false);
        else
            sTrunk.pTrunk->m_uiFlags.m_bAllowForces = false;
        sTrunk.pTrunk->ComputeFrame();
        const std::vector<CSpineVertex>& vSpine = sTrunk.pTrunk->m_vSpine;
        ASSERT_EQ(vSpine.size(), 11u);
        EXPECT_NEAR(vSpine.back().m_vecPosition.x, 0.0f, 1e-6f) << nCase;
        EXPECT_NEAR(vSpine.back().m_vecPosition.z, 10.0f, 1e-5f) << nCase;
    }
}

namespace
{

// Force debugging on, with the trunk as the model's debug node at the step.
void DebugTrunkAt(SForcedTrunk& sTrunk, int nStep)
{
    CTreeModel& cModel = sTrunk.cPlant.m_cModel;
    cModel.m_bForceDebug = true;
    cModel.m_pHelperNode = sTrunk.pTrunk;
    cModel.m_nForceDebugIndex = nStep;
    cModel.m_vDebugMarks.clear();
}

} // namespace

TEST(BranchSpineForces, TheDebugStepMarksEachForceAndTheMarkFollowsTheFinalSpine)
{
    SForcedTrunk sTrunk(0.5f, 0);
    sTrunk.cForce.SetName("Wind");
    DebugTrunkAt(sTrunk, 3);
    // Late noise moves the walked vertices; the mark must end at the final one.
    sTrunk.cPlant.Set(1, "Spine:Noise:Late:Amount", 0.5f);
    sTrunk.cPlant.Generator(1)->ComputeNewValuesForGeneratedNode(
        sTrunk.pTrunk, static_cast<unsigned int>(CBranchNode::m_mapPropertyRecIndices.at("Spine:Noise:Late:Amount")));
    sTrunk.pTrunk->ComputeFrame();
    const std::vector<CTreeModel::SDebugMark>& vMarks = sTrunk.cPlant.m_cModel.m_vDebugMarks;
    ASSERT_EQ(vMarks.size(), 1u);
    const CTreeModel::SDebugMark& sMark = vMarks[0];
    EXPECT_EQ(sMark.m_strLabel, " Wind [0.5] ");
    EXPECT_TRUE(sMark.m_bFlag);
    EXPECT_TRUE(sMark.m_vecPosition == sTrunk.pTrunk->m_vSpine[3].m_vecPosition);
    EXPECT_NEAR(sMark.m_vecDirection.x, 0.5f * sTrunk.pTrunk->m_fRadius * 20.0f, 1e-5f);
    EXPECT_FLOAT_EQ(sMark.m_afSizes[0], 10.0f);
    EXPECT_FLOAT_EQ(sMark.m_afSizes[1], 1.0f);

    // Sampled forces and other nodes add no force marks.
    sTrunk.cPlant.m_cModel.m_vDebugMarks.clear();
    sTrunk.cPlant.m_cModel.m_nForceSampleCount = 3;
    sTrunk.pTrunk->ComputeFrame();
    EXPECT_TRUE(sTrunk.cPlant.m_cModel.m_vDebugMarks.empty());
    sTrunk.cPlant.m_cModel.m_nForceSampleCount = 0;
    sTrunk.cPlant.m_cModel.m_pHelperNode = nullptr;
    sTrunk.pTrunk->ComputeFrame();
    EXPECT_TRUE(sTrunk.cPlant.m_cModel.m_vDebugMarks.empty());
}

TEST(BranchSpineForces, ABranchRemovedAtTheGroundLeavesAMarkAtItsStartAndItsSpine)
{
    SForcedTrunk sTrunk(0.0f, 0);
    DebugTrunkAt(sTrunk, -1);
    sTrunk.cPlant.Set(1, "Spine:Prune:Ground", 1.0f);
    sTrunk.cPlant.Generator(1)->ComputeNewValuesForGeneratedNode(
        sTrunk.pTrunk, static_cast<unsigned int>(CBranchNode::m_mapPropertyRecIndices.at("Spine:Prune:Ground")));
    sTrunk.pTrunk->ComputeFrame();
    EXPECT_FALSE(sTrunk.pTrunk->m_uiFlags.m_bValidPosition);
    const std::vector<CTreeModel::SDebugMark>& vMarks = sTrunk.cPlant.m_cModel.m_vDebugMarks;
    // The removal mark, then the ten segments of the eleven-vertex spine.
    ASSERT_EQ(vMarks.size(), 11u);
    EXPECT_EQ(vMarks[0].m_strLabel, " Destroyed (hit ground) ");
    EXPECT_TRUE(vMarks[0].m_vecDirection == ZizVec3(-5.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(vMarks[0].m_vecColor.y, 0.5f);
    for (size_t i = 1; i < vMarks.size(); ++i)
    {
        EXPECT_TRUE(vMarks[i].m_strLabel.empty());
        EXPECT_FALSE(vMarks[i].m_bFlag);
        EXPECT_NEAR(vMarks[i].m_vecDirection.z, 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(vMarks[i].m_afSizes[0], 4.0f);
    }
}

TEST(BranchSpineForces, TheAccurateSpineMarksStopBeforeTheStepReached)
{
    SForcedTrunk sTrunk(0.0f, 0);
    CTreeModel& cModel = sTrunk.cPlant.m_cModel;
    ASSERT_EQ(sTrunk.pTrunk->m_vSpine.size(), 11u);
    struct SCase
    {
        int nLastStep;
        size_t nMarks;
    };
    for (const SCase& c : {SCase{0, 0}, SCase{1, 0}, SCase{2, 1}, SCase{5, 4}, SCase{-1, 10}, SCase{40, 10}})
    {
        cModel.m_vDebugMarks.clear();
        sTrunk.pTrunk->AddAccurateSpineAsDebugMarks(c.nLastStep);
        EXPECT_EQ(cModel.m_vDebugMarks.size(), c.nMarks) << c.nLastStep;
    }
}
