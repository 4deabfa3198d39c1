#include "generators/branch/BranchSpineSample.h"
#include "tests/generators/branch/BranchSpineFixture.h"
#include "ziz/curves/CRandom.h"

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

namespace
{

// A straight branch of samples at the given distances along z, whose patches are exactly one
// unit long: radius 1 and 2π U tiles make one patch 2π · 1 / 2π wide, and missing materials
// have an aspect ratio of 1.
struct SPatchworkFixture : STilesFixture
{
    SPatchworkFixture()
    {
        m_cNode.m_fRadius = 1.0f;
        m_sValues.m_fUTiles = 6.2831855f;
    }
    void LaySamples(const std::vector<float>& vDistances)
    {
        std::vector<CSpineVertex>& v = m_cNode.m_sLod.m_vSpineSamples;
        v.assign(vDistances.size(), CSpineVertex());
        for (size_t i = 0; i < v.size(); ++i)
        {
            v[i].m_vecPosition = ZizVec3(0.0f, 0.0f, vDistances[i]);
            v[i].SetLength(vDistances[i]);
        }
    }
    std::vector<float> Distances() const
    {
        std::vector<float> vOut;
        for (const CSpineVertex& s : m_cNode.m_sLod.m_vSpineSamples)
            vOut.push_back(s.GetLength());
        return vOut;
    }

    STexCoordValues m_sValues;
};

void ExpectNear(const std::vector<float>& a, const std::vector<float>& b, const char* szWhat)
{
    ASSERT_EQ(a.size(), b.size()) << szWhat;
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], 1e-4f) << szWhat << " " << i;
}

} // namespace

TEST_F(SPatchworkFixture, PatchesLaySamplesOnEveryBorderFromTheAnchoredEnd)
{
    // Samples at 0, 1.25 and 2.5. From the start the borders are 0, 1, 2, 3 (V 0 to 3); from the
    // end they are 2.5, 1.5, 0.5, -0.5 (V 1 down to -2), so the tip patch spans V 0 to 1.
    struct SCase
    {
        bool m_bFromStart;
        float m_fUOffset;
        std::vector<float> m_vDistances;
        std::vector<float> m_vV;
        size_t m_nMaterials;
    };
    const SCase aCases[] = {
        {true, 0.0f, {0.0f, 1.0f, 1.25f, 2.0f, 2.5f}, {0.0f, 1.0f, 1.25f, 2.0f, 2.5f}, 4 * 6},
        {false, 0.0f, {0.0f, 0.5f, 1.25f, 1.5f, 2.5f}, {-1.5f, -1.0f, -0.25f, 0.0f, 1.0f}, 4 * 6},
        // A U offset that is not whole needs one more column per ring.
        {true, 0.5f, {0.0f, 1.0f, 1.25f, 2.0f, 2.5f}, {0.0f, 1.0f, 1.25f, 2.0f, 2.5f}, 4 * 7},
    };
    for (const SCase& c : aCases)
    {
        SUvTiles& sTiles = *m_cNode.m_pUvTiles;
        sTiles = SUvTiles();
        // A material dropped on the first patch of the first ring laid.
        sTiles.m_vDroppedTiles = {0};
        sTiles.m_vDroppedMaterials = {SUvAwareMaterial{7, 1.0f, -10}};
        m_sValues.m_bVAnchorStart = c.m_bFromStart;
        m_sValues.m_fUOffset = c.m_fUOffset;
        LaySamples({0.0f, 1.25f, 2.5f});
        m_cNode.ComputeBranchVCoordsForPatchwork(m_cNode.m_sLod, 0, m_sValues);
        ExpectNear(Distances(), c.m_vDistances, "distance");
        ExpectNear(Vs(m_cNode.m_sLod.m_vSpineSamples), c.m_vV, "V");
        EXPECT_EQ(sTiles.m_vTileMaterials.size(), c.m_nMaterials);
        EXPECT_EQ(sTiles.m_vRingAspectRatios.size(), 4u);
        EXPECT_EQ(sTiles.m_bDropFirstTileMaterial, !c.m_bFromStart);
        // The materials run from the base: the ring laid first is the tip ring of an end anchor.
        EXPECT_EQ(sTiles.m_vTileMaterials.front().m_uiMaterialId, c.m_bFromStart ? 7u : 0u);
        EXPECT_EQ(sTiles.m_vTileMaterials.back().m_uiMaterialId, c.m_bFromStart ? 0u : 7u);
    }
}

TEST_F(SPatchworkFixture, LowerLodsReplayTheMainLodsPatchRings)
{
    SUvTiles& sTiles = *m_cNode.m_pUvTiles;
    LaySamples({0.0f, 1.25f, 2.5f});
    m_cNode.ComputeBranchVCoordsForPatchwork(m_cNode.m_sLod, 0, m_sValues);
    const std::vector<float> vMainV = Vs(m_cNode.m_sLod.m_vSpineSamples);
    sTiles.m_vRingAspectRatios = {1.0f, 0.5f, 1.0f, 1.0f};
    const size_t nMaterials = sTiles.m_vTileMaterials.size();

    // A coarser LOD with only the end samples: the second patch is now two units long.
    CBranchNode::SLod sLod;
    sLod.m_vSpineSamples = {m_cNode.m_sLod.m_vSpineSamples.front(), m_cNode.m_sLod.m_vSpineSamples.back()};
    m_cNode.ComputeBranchVCoordsForPatchwork(sLod, 1, m_sValues);
    ExpectNear(Vs(sLod.m_vSpineSamples), {0.0f, 1.0f, 1.75f}, "V");
    EXPECT_EQ(sTiles.m_vTileMaterials.size(), nMaterials);
    EXPECT_EQ(sTiles.m_nNextRingAspectRatio, 3);
    EXPECT_EQ(vMainV.size(), 5u);
}

TEST_F(SPatchworkFixture, APatchWithoutLengthStopsTheLayingInsteadOfRunningForever)
{
    m_cNode.m_fRadius = 0.0f;
    LaySamples({0.0f, 1.25f, 2.5f});
    m_cNode.ComputeBranchVCoordsForPatchwork(m_cNode.m_sLod, 0, m_sValues);
    EXPECT_EQ(m_cNode.m_pUvTiles->m_vRingAspectRatios.size(), 1u);
    EXPECT_EQ(m_cNode.m_sLod.m_vSpineSamples.size(), 3u);
}

TEST_F(STilesFixture, OneChosenMaterialIsPickedByWeightOnceAndDropsOverrideIt)
{
    SUvTiles& sTiles = *m_cNode.m_pUvTiles;
    // The cursor wraps from 9999 to 0 before it reads the table.
    for (int nCursor : {9999, 41, 5000})
    {
        sTiles = SUvTiles();
        sTiles.m_bUseAllMaterials = false;
        sTiles.m_vInheritedMaterials = {SUvAwareMaterial{5, 1.0f, 3}, SUvAwareMaterial{6, 3.0f, 2}};
        sTiles.m_fInheritedWeight = 4.0f;
        sTiles.m_nSeed = nCursor;
        const int nRead = nCursor == 9999 ? 0 : nCursor + 1;
        const uint32_t uiExpected = CRandom::m_pTable[nRead] * 4.0f <= 1.0f ? 5u : 6u;
        // An entry with a UV area has the aspect ratio 1.
        EXPECT_EQ(m_cNode.UvAppendMaterialRing(0, 1), 1.0f);
        EXPECT_EQ(sTiles.m_sChosenMaterial.m_uiMaterialId, uiExpected) << nCursor;
        EXPECT_EQ(sTiles.m_nSeed, nRead);
        m_cNode.UvAppendMaterialRing(0, 1);
        EXPECT_EQ(sTiles.m_nSeed, nRead) << "the choice is kept";
        EXPECT_EQ(sTiles.m_vRingAspectRatios.size(), 2u);
    }
    sTiles = SUvTiles();
    sTiles.m_bUseAllMaterials = false;
    sTiles.m_vDroppedMaterials = {SUvAwareMaterial{8, 1.0f, -10}, SUvAwareMaterial{9, 1.0f, -10}};
    sTiles.m_vDroppedTiles = {0, 1};
    m_cNode.UvAppendMaterialRing(0, 1);
    EXPECT_EQ(sTiles.m_sChosenMaterial.m_uiMaterialId, 9u);
    // Lower LODs read the ratios back in order and past the end get 1.
    sTiles.m_vRingAspectRatios = {2.0f, 3.0f};
    EXPECT_EQ(m_cNode.UvAppendMaterialRing(1, 1), 2.0f);
    EXPECT_EQ(m_cNode.UvAppendMaterialRing(2, 1), 3.0f);
    EXPECT_EQ(m_cNode.UvAppendMaterialRing(1, 1), 1.0f);
}

TEST_F(STilesFixture, PreparingStartsTheCursorAtTheSeedAndAnAutomaticExtensionTakesItsParentsMaterial)
{
    SUvTiles& sTiles = *m_cNode.m_pUvTiles;
    sTiles.m_vTileMaterials = {SUvAwareMaterial{3, 1.0f, -10}};
    sTiles.m_vRingAspectRatios = {2.0f};
    sTiles.m_bMaterialChosen = true;
    SetFixed("UV Mapping:Tiling:Seed", 10005.0f);
    SetInt("UV Mapping:V:Override V coords for extensions", 0);
    m_cNode.m_uiFlags.m_bExtension = true;
    m_cNode.UvPrepareMaterials();
    EXPECT_EQ(sTiles.m_nSeed, 6);
    EXPECT_TRUE(sTiles.m_vTileMaterials.empty());
    EXPECT_TRUE(sTiles.m_vRingAspectRatios.empty());
    EXPECT_FALSE(sTiles.m_bMaterialChosen);
    ASSERT_EQ(sTiles.m_vInheritedMaterials.size(), 1u);
    EXPECT_EQ(sTiles.m_vInheritedMaterials[0].m_uiMaterialId, 0u);
    EXPECT_EQ(sTiles.m_fInheritedWeight, 1.0f);
    EXPECT_TRUE(sTiles.m_vAssignedMaterials.empty());
    EXPECT_EQ(sTiles.m_fAssignedWeight, 0.0f);
    m_cNode.m_uiFlags.m_bExtension = false;
}

TEST_F(STilesFixture, GrowthFramesSlideVByTheUngrownPartOfTheFullBranch)
{
    struct SCase
    {
        bool m_bGrowing;
        bool m_bAnimate;
        bool m_bExempt;
        std::vector<float> m_vV;
        float m_fVLength;
    };
    // The full branch ran to V 4 and a quarter of it has grown: V moves up by 3.
    const SCase aCases[] = {{false, true, false, {0.0f, 2.5f}, 2.5f},
                            {true, true, false, {3.0f, 5.5f}, 4.0f},
                            {true, false, false, {0.0f, 2.5f}, 4.0f},
                            {true, true, true, {0.0f, 2.5f}, 4.0f}};
    m_cNode.m_pGrowthCache = new CBranchNode::SGrowthCache;
    for (const SCase& c : aCases)
    {
        m_cNode.m_sLod.m_vSpineSamples = SamplesWithV({0.0f, 2.5f});
        m_cNode.m_pGrowthCache->m_fVLength = 4.0f;
        m_cNode.m_pGrowthCache->m_fGrownFraction = 0.25f;
        m_cNode.m_bGrowing = c.m_bGrowing;
        SetBool("Growth:Mapping:Animate texture", c.m_bAnimate);
        m_cNode.AnimateVForGrowth(m_cNode.m_sLod, c.m_bExempt);
        EXPECT_EQ(Vs(m_cNode.m_sLod.m_vSpineSamples), c.m_vV);
        EXPECT_EQ(BranchSample::GetVStart(m_cNode.m_sLod.m_vSpineSamples[1]), c.m_vV[1]);
        EXPECT_EQ(m_cNode.m_pGrowthCache->m_fVLength, c.m_fVLength);
    }
    m_cNode.m_bGrowing = false;
    // A lower LOD's V leaves the full branch's length alone.
    CBranchNode::SLod sLod;
    sLod.m_vSpineSamples = SamplesWithV({0.0f, 9.0f});
    m_cNode.AnimateVForGrowth(sLod, false);
    EXPECT_EQ(m_cNode.m_pGrowthCache->m_fVLength, 4.0f);
}

TEST_F(STilesFixture, TileSkinsOfAHiddenLodAddNothingToTheExtents)
{
    m_cNode.m_pUvTiles->m_vCuts.resize(1);
    CSkin cSkin;
    std::vector<CSkinVertex> vVertices(3);
    vVertices[1].m_vecPosition = ZizVec3(4.0f, 0.0f, 0.0f);
    vVertices[2].m_vecPosition = ZizVec3(0.0f, 5.0f, 0.0f);
    std::vector<uint32_t> vIndices = {0, 1, 2};
    cSkin.AddTriangles(vVertices, vIndices);
    m_cNode.m_pUvTiles->m_vCuts[0].m_vSkins = {&cSkin};
    m_cNode.SetExtents(ZizBox3());
    m_cNode.m_sLod.m_bHidden = true;
    m_cNode.UvCutsFillTreeBuffers(0, 0, 0, 0);
    EXPECT_FALSE(m_cNode.GetExtents().IsValid());
    m_cNode.m_sLod.m_bHidden = false;
    m_cNode.UvCutsFillTreeBuffers(0, 0, 0, 0);
    EXPECT_EQ(m_cNode.GetExtents().m_vecMax, ZizVec3(4.0f, 5.0f, 0.0f));
    EXPECT_EQ(m_cNode.GetExtents().m_vecMin, ZizVec3(0.0f, 0.0f, 0.0f));
    m_cNode.m_pUvTiles->m_vCuts[0].m_vSkins.clear();
}
