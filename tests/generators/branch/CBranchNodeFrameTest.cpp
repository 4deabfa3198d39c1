#include "generators/branch/CBranchNode.h"
#include "tests/generators/branch/BranchTestPlant.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

TEST(BranchFrame, AnUnshapedTrunkHasNEvenlySpacedVerticesAlongItsStartDirection)
{
    struct SCase
    {
        int nAccuracy;
        size_t nVertices;
    };
    for (const SCase& c : {SCase{0, 2}, SCase{1, 2}, SCase{2, 2}, SCase{12, 12}})
    {
        CBranchTestPlant cPlant(1);
        cPlant.StraightTrunk(30.0f, c.nAccuracy);
        cPlant.Compute();
        ASSERT_EQ(cPlant.Nodes(1).size(), 1u);
        CBranchNode* pTrunk = cPlant.Nodes(1)[0];
        ASSERT_TRUE(pTrunk->m_uiFlags.m_bValidPosition);
        const std::vector<CSpineVertex>& vSpine = pTrunk->m_vSpine;
        ASSERT_EQ(vSpine.size(), c.nVertices) << c.nAccuracy;
        const float fStep = 30.0f / static_cast<float>(c.nVertices - 1);
        for (size_t i = 0; i < vSpine.size(); ++i)
        {
            EXPECT_NEAR(vSpine[i].m_vecPosition.x, 0.0f, 1e-5f);
            EXPECT_NEAR(vSpine[i].m_vecPosition.y, 0.0f, 1e-5f);
            EXPECT_NEAR(vSpine[i].m_vecPosition.z, fStep * static_cast<float>(i), 1e-4f);
            EXPECT_NEAR(vSpine[i].m_matFrame.GetAxis(2).z, 1.0f, 1e-6f);
        }
        EXPECT_FLOAT_EQ(pTrunk->GetSize(), 30.0f);
    }
}

namespace
{

constexpr size_t c_nWordsPerVertex = sizeof(CSpineVertex) / sizeof(uint32_t);

// A three-level plant with every per-step shaping on, so each stage has work to do.
std::vector<uint32_t> ShapedPlantSpines(int nThreads, size_t& nBranches, size_t& nValid)
{
    const int nSaved = omp_get_max_threads();
    omp_set_num_threads(nThreads);
    CBranchTestPlant cPlant(3);
    for (int nLevel = 1; nLevel <= 3; ++nLevel)
    {
        cPlant.Set(nLevel, "Segments:Accuracy", 40.0f);
        cPlant.Set(nLevel, "Spine:Noise:Early:Amount", 0.3f);
        cPlant.Set(nLevel, "Spine:Noise:Early:Turbulence", 3.0f);
        cPlant.Set(nLevel, "Spine:Shape:Twist", 0.2f);
        cPlant.Set(nLevel, "Spine:Shape:Gravity", 0.05f);
        cPlant.Set(nLevel, "Spine:Shape:Zigzag:Intensity", 0.2f);
        cPlant.Set(nLevel, "Spine:Shape:Zigzag:Segment length:Absolute", 5.0f);
        cPlant.Set(nLevel, "Skin:Radius:Length kill ratio", 0.0f);
    }
    cPlant.Set(2, "Generation:Frequency", 20.0f);
    cPlant.Set(3, "Generation:Frequency", 12.0f);
    cPlant.Set(2, "Spine:Orientation:Start angle", 0.4f);
    cPlant.Set(3, "Spine:Orientation:Start angle", 0.3f);
    cPlant.Compute();
    std::vector<uint32_t> vBits;
    nBranches = 0;
    nValid = 0;
    for (int nLevel = 1; nLevel <= 3; ++nLevel)
        for (CBranchNode* pNode : cPlant.Nodes(nLevel))
        {
            ++nBranches;
            nValid += pNode->m_uiFlags.m_bValidPosition && pNode->m_vSpine.size() == 40 ? 1 : 0;
            const size_t nWords = pNode->m_vSpine.size() * sizeof(CSpineVertex) / sizeof(uint32_t);
            const size_t nStart = vBits.size();
            vBits.resize(nStart + nWords);
            std::memcpy(vBits.data() + nStart, pNode->m_vSpine.data(), nWords * sizeof(uint32_t));
            // The last word holds the two flag bits; the rest of it is padding that nobody writes.
            for (size_t w = nStart + c_nWordsPerVertex - 1; w < vBits.size(); w += c_nWordsPerVertex)
                vBits[w] &= 0x3u;
        }
    omp_set_num_threads(nSaved);
    return vBits;
}

} // namespace

namespace
{

std::vector<int> SeedValues(const CBranchTestPlant& cPlant)
{
    std::vector<int> vSeeds;
    for (const CGenerator* pGenerator : cPlant.m_vGenerators)
    {
        for (const SSeedEntry& sSeed : pGenerator->m_vSeeds)
            vSeeds.push_back(sSeed.m_pProperty ? sSeed.m_pProperty->PeekAsInt() : 0);
        for (const ZizProperty* pSeed : {pGenerator->m_pGenerationSeed, pGenerator->m_pForcesSeed})
            vSeeds.push_back(pSeed ? pSeed->PeekAsInt() : 0);
    }
    return vSeeds;
}

} // namespace

// A new generator draws its seeds from the clock; a plant built a second later must still be the
// same plant, or the comparisons of two computes would depend on when they ran.
TEST(BranchFrame, TestPlantsBuiltInDifferentSecondsHaveTheSameSeeds)
{
    const std::vector<int> vFirst = SeedValues(CBranchTestPlant(3));
    const std::time_t tStart = std::time(nullptr);
    while (std::time(nullptr) == tStart)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(SeedValues(CBranchTestPlant(3)), vFirst);
}

TEST(BranchFrame, SpinesAreByteIdenticalAtOneAndEightThreads)
{
    size_t nSerial = 0;
    size_t nParallel = 0;
    size_t nValid = 0;
    const std::vector<uint32_t> vSerial = ShapedPlantSpines(1, nSerial, nValid);
    const std::vector<uint32_t> vParallel = ShapedPlantSpines(8, nParallel, nValid);
    EXPECT_GE(nValid, 200u);
    EXPECT_EQ(nSerial, nParallel);
    ASSERT_EQ(vSerial.size(), vParallel.size());
    EXPECT_TRUE(vSerial == vParallel);
}

TEST(BranchFrame, PruningByDirectionFollowsTheUpDownAndGeneralThresholds)
{
    struct SCase
    {
        float fStartAngle; // 0 points up, 0.5 horizontal
        const char* szProperty;
        float fValue;
        bool bPruned;
    };
    for (const SCase& c :
         {SCase{0.0f, "Spine:Prune:Up", 0.01f, true}, SCase{0.5f, "Spine:Prune:Up", 0.5f, false},
          SCase{0.5f, "Spine:Prune:Up", 0.51f, true}, SCase{0.0f, "Spine:Prune:Down", 1.0f, false},
          SCase{0.5f, "Spine:Prune:Down", 0.51f, true}, SCase{0.0f, "Spine:Prune:General", 0.5f, false},
          SCase{0.0f, "Spine:Prune:General", 0.51f, true}})
    {
        CBranchTestPlant cPlant(1);
        cPlant.StraightTrunk(10.0f, 5);
        cPlant.Set(1, "Spine:Orientation:Start angle", c.fStartAngle);
        cPlant.Set(1, c.szProperty, c.fValue);
        cPlant.Compute();
        CBranchNode* pTrunk = cPlant.Nodes(1)[0];
        EXPECT_EQ(!pTrunk->m_uiFlags.m_bValidPosition, c.bPruned) << c.szProperty << " " << c.fValue;
        EXPECT_EQ(pTrunk->m_vSpine.empty(), c.bPruned) << c.szProperty << " " << c.fValue;
    }
}

TEST(BranchFrame, AnchorRollOfAQuarterTurnsTheFrameNinetyDegreesAboutTheSpine)
{
    CBranchTestPlant cPlant(1);
    cPlant.StraightTrunk(10.0f, 5);
    cPlant.Compute();
    CBranchNode* pTrunk = cPlant.Nodes(1)[0];
    ZizVec3 vecPosition;
    ZizMatrix3 matPlain;
    ZizMatrix3 matRolled;
    ZizMatrix3 matSecond;
    float fLength = 0.0f;
    float fLimit = 0.0f;
    ASSERT_TRUE(pTrunk->ComputeAnchorPoint(0.5f, 0.0f, 0, vecPosition, matPlain, matSecond, fLength, fLimit, nullptr, 0,
                                           nullptr, false));
    ASSERT_TRUE(pTrunk->ComputeAnchorPoint(0.5f, 0.25f, 0, vecPosition, matRolled, matSecond, fLength, fLimit, nullptr,
                                           0, nullptr, false));
    EXPECT_NEAR(vecPosition.z, 5.0f, 1e-5f);
    EXPECT_NEAR(fLength, 5.0f, 1e-5f);
    EXPECT_NEAR(matPlain.GetAxis(0).AngleTo(matRolled.GetAxis(0)), 90.0f, 1e-3f);
    EXPECT_NEAR(matPlain.GetAxis(2).AngleTo(matRolled.GetAxis(2)), 0.0f, 1e-2f);
    EXPECT_TRUE(matSecond == matRolled);
    EXPECT_FALSE(pTrunk->ComputeAnchorPoint(1.001f, 0.0f, 0, vecPosition, matPlain, matSecond, fLength, fLimit, nullptr,
                                            0, nullptr, false));
}

TEST(BranchFrame, AreaOfAStraightCylinderIsTwoPiRadiusLength)
{
    CBranchTestPlant cPlant(1);
    cPlant.StraightTrunk(10.0f, 6);
    cPlant.Set(1, "Skin:Radius:Absolute", 0.5f);
    cPlant.Set(1, "Skin:Radius:Length kill ratio", 0.0f);
    // Full length compensation (the branch is shorter than 2 r c) holds the radius at its base value.
    cPlant.Set(1, "Skin:Radius:Length compensation", 100.0f);
    cPlant.Compute();
    CBranchNode* pTrunk = cPlant.Nodes(1)[0];
    ASSERT_TRUE(pTrunk->m_uiFlags.m_bValidPosition);
    EXPECT_FLOAT_EQ(pTrunk->m_fLengthCompensation, 1.0f);
    const float r = pTrunk->m_sLod.m_vSpineSamples.front().GetRadius();
    ASSERT_GT(r, 0.0f);
    EXPECT_FLOAT_EQ(pTrunk->m_sLod.m_vSpineSamples.back().GetRadius(), r);
    EXPECT_NEAR(pTrunk->GetArea(), 2.0f * 3.14159265f * r * 10.0f, 1e-3f);
    EXPECT_NEAR(pTrunk->GetMeasuredSize(), 10.0f, 1e-5f);
    pTrunk->m_sLod.m_vSpineSamples.resize(1);
    EXPECT_EQ(pTrunk->GetArea(), 0.0f);
}
