#include "generators/branch/BranchSpineSample.h"
#include "tests/generators/branch/BranchSpineFixture.h"

#include <random>

namespace
{

std::vector<CSpineVertex> SamplesWithV(const std::vector<float>& vV)
{
    std::vector<CSpineVertex> v(vV.size());
    for (size_t i = 0; i < vV.size(); ++i)
    {
        BranchSample::SetV(v[i], vV[i]);
        v[i].m_vecPosition = ZizVec3(0.0f, 0.0f, static_cast<float>(i));
    }
    return v;
}

std::vector<float> Vs(const std::vector<CSpineVertex>& v)
{
    std::vector<float> vOut;
    for (const CSpineVertex& s : v)
        vOut.push_back(BranchSample::GetV(s));
    return vOut;
}

// The tolerance walk as a plain loop that erases from the middle: the reference for the sweep.
std::vector<float> ErasingReference(std::vector<float> v, float fTolerance)
{
    if (v.size() <= 4)
        return v;
    for (size_t i = 2; i + 2 < v.size();)
    {
        const bool bWhole = v[i] == std::trunc(v[i]);
        if (bWhole && std::fabs(v[i - 1] - v[i]) <= fTolerance)
        {
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i - 1));
            i = std::max<size_t>(i - 1, 2);
        }
        else if (bWhole && std::fabs(v[i + 1] - v[i]) <= fTolerance)
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i + 1));
        else
            ++i;
    }
    return v;
}

} // namespace

TEST(BranchUvTiles, ASampleGoesInWhereVCrossesAWholeNumber)
{
    struct SCase
    {
        std::vector<float> m_vV;
        std::vector<float> m_vExpected;
    };
    const SCase aCases[] = {{{0.6f, 1.7f}, {0.6f, 1.0f, 1.7f}},
                            {{1.4f, 2.6f}, {1.4f, 2.6f}},
                            {{0.2f, 0.4f}, {0.2f, 0.4f}},
                            // Both negative: the whole number is taken below f.
                            {{-1.4f, -0.6f}, {-1.4f, -1.0f, -0.6f}},
                            {{-1.7f, -0.6f}, {-1.7f, -0.6f}}};
    for (const SCase& c : aCases)
    {
        std::vector<CSpineVertex> v = SamplesWithV(c.m_vV);
        CBranchNode::InsertWholeVSamples(v, Verdelune::OFF);
        EXPECT_EQ(Vs(v), c.m_vExpected) << c.m_vV[0];
        if (v.size() == 3)
        {
            EXPECT_NEAR(v[1].m_vecPosition.z, (c.m_vExpected[1] - c.m_vV[0]) / (c.m_vV[1] - c.m_vV[0]), 1e-5f);
        }
    }
}

TEST(BranchUvTiles, TheVToleranceRemovesNeighboursOfWholeVsButNeverTheEnds)
{
    std::vector<CSpineVertex> v = SamplesWithV({0.0f, 0.5f, 1.5f, 1.98f, 2.0f, 2.02f, 2.5f, 3.0f, 3.01f});
    CBranchNode::RemoveSamplesNearWholeV(v, 0.05f, -1);
    EXPECT_EQ(Vs(v), (std::vector<float>{0.0f, 0.5f, 1.5f, 2.0f, 2.5f, 3.0f, 3.01f}));
    // Four samples or fewer, or no tolerance: nothing changes.
    std::vector<CSpineVertex> vShort = SamplesWithV({0.0f, 1.0f, 1.01f, 2.0f});
    CBranchNode::RemoveSamplesNearWholeV(vShort, 0.05f, -1);
    EXPECT_EQ(vShort.size(), 4u);
}

TEST(BranchUvTiles, TheOneSweepToleranceMatchesErasingSamplesOneAtATime)
{
    std::mt19937 cRandom(7);
    std::uniform_int_distribution<int> cStep(0, 3);
    for (int nTrial = 0; nTrial < 300; ++nTrial)
    {
        std::vector<float> vV;
        float f = 0.0f;
        const int n = 3 + nTrial % 20;
        for (int i = 0; i < n; ++i)
        {
            // Whole numbers and near misses on both sides of them.
            const float afSteps[4] = {0.0f, 0.02f, -0.02f, 0.5f};
            vV.push_back(std::round(f) + afSteps[cStep(cRandom)]);
            f += 0.5f;
        }
        std::vector<CSpineVertex> v = SamplesWithV(vV);
        CBranchNode::RemoveSamplesNearWholeV(v, 0.05f, -1);
        EXPECT_EQ(Vs(v), ErasingReference(vV, 0.05f)) << nTrial;
    }
}

namespace
{

struct STilesFixture : SBranchSpineFixture
{
    STilesFixture() { m_cNode.m_pUvTiles = new SUvTiles; }
    ~STilesFixture() override
    {
        delete m_cNode.m_pUvTiles;
        m_cNode.m_pUvTiles = nullptr;
    }
};

} // namespace

TEST_F(STilesFixture, OptimisedSegmentsSpanWholeTilesPlusTheSeam)
{
    SetBool("UV Mapping:Tiling:Optimize segments", true);
    STexCoordValues s;
    s.m_fUTiles = 4.0f;
    EXPECT_EQ(m_cNode.UvAdjustSegments(10, s), 13);
    EXPECT_EQ(m_cNode.UvAdjustSegments(9, s), 9);
    s.m_fUTiles = 1.0f;
    EXPECT_EQ(m_cNode.UvAdjustSegments(10, s), 10);
    s.m_fUTiles = 4.0f;
    SetBool("UV Mapping:Tiling:Optimize segments", false);
    EXPECT_EQ(m_cNode.UvAdjustSegments(10, s), 10);
    int nEnd = 0;
    SetBool("UV Mapping:Tiling:Optimize segments", true);
    EXPECT_EQ(m_cNode.AdjustMasterSegments(10, s, nEnd), 13);
    EXPECT_EQ(nEnd, -1);
}

TEST_F(STilesFixture, ASplitEndsOnACountWhoseSegmentsShareEvenlyIntoTheTiles)
{
    m_cNode.m_nNumExtensionSpots = 2;
    STexCoordValues s;
    s.m_fUTiles = 3.0f;
    int nEnd = 0;
    EXPECT_EQ(m_cNode.AdjustMasterSegments(8, s, nEnd), 10);
    EXPECT_EQ(nEnd, 10);
}
