#include "generators/root/CCageNode.h"
#include "tests/generators/branch/BranchTestPlant.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <set>

namespace
{

// A subdivision parent whose faces are a flat grid of unit quads in the z = 0 plane, facing +z,
// under a root that holds the tree's cage.
struct SQuadGrid : ::testing::Test
{
    static constexpr int c_nSide = 5;

    SQuadGrid()
    {
        m_cRoot.m_pCage = &m_cCage;
        m_cRoot.AddChild(&m_cParent, true);
        m_cParent.m_pSubDData = new CBranchNode::SSubDData;
        m_cParent.m_pSubDData->m_fUTiles = 3.0f;
        for (int j = 0; j <= c_nSide; ++j)
            for (int i = 0; i <= c_nSide; ++i)
                AddVertex(ZizVec3(static_cast<float>(i), static_cast<float>(j), 0.0f));
        for (int j = 0; j < c_nSide; ++j)
            for (int i = 0; i < c_nSide; ++i)
                AddFace({Index(i, j), Index(i + 1, j), Index(i + 1, j + 1), Index(i, j + 1)});
    }
    ~SQuadGrid() override { m_cRoot.RemoveChild(&m_cParent, true); }

    static int Index(int i, int j) { return j * (c_nSide + 1) + i; }
    static int Face(int i, int j) { return j * c_nSide + i; }
    CBranchNode::SSubDData& Record() { return *m_cParent.m_pSubDData; }

    int AddVertex(const ZizVec3& p)
    {
        CSubDivVertex v;
        v.m_vecPosition = p;
        Record().m_vVertices.push_back(v);
        return static_cast<int>(Record().m_vVertices.size()) - 1;
    }
    void AddFace(const std::array<int, 4>& anCorners)
    {
        SFace sFace;
        sFace.m_pOwner = &m_cParent;
        CQuad cQuad;
        for (int k = 0; k < 4; ++k)
        {
            const ZizVec3& p =
                Record().m_vVertices[static_cast<size_t>(anCorners[static_cast<size_t>(k)])].m_vecPosition;
            sFace.m_aafCorners[k][0] = p.x;
            sFace.m_aafCorners[k][1] = p.y;
            sFace.m_aafCorners[k][2] = p.z;
            cQuad.m_anCorners[k] = anCorners[static_cast<size_t>(k)];
        }
        Record().m_vFaces.push_back(sFace);
        Record().m_vQuads.push_back(cQuad);
    }
    // Turns a face to look down: its corners run the other way round.
    void Flip(int nFace)
    {
        SFace& sFace = Record().m_vFaces[static_cast<size_t>(nFace)];
        std::swap_ranges(sFace.m_aafCorners[1], sFace.m_aafCorners[1] + SFace::c_nCornerFloats, sFace.m_aafCorners[3]);
        std::swap(Record().m_vQuads[static_cast<size_t>(nFace)].m_anCorners[1],
                  Record().m_vQuads[static_cast<size_t>(nFace)].m_anCorners[3]);
    }

    struct SResult
    {
        int m_nResult = -1;
        ZizVec3 m_vecPosition;
        float m_fAngle = 0.0f;
        float m_fUTiles = 0.0f;
        std::vector<CSubDivVertex> m_vBoundary;
        std::vector<int> m_vTaken;
    };
    // A child starting at (x, y) and growing up the z axis.
    SResult Take(float x, float y, float fRadius, bool bRectangular = false, float fUpper = 0.0f, float fLower = 0.0f)
    {
        SResult r;
        r.m_vecPosition = ZizVec3(x, y, -0.5f);
        ZizMatrix3 matFrame(true);
        matFrame.m_fData[3] = 0.0f;
        matFrame.m_fData[4] = 0.0f;
        matFrame.m_fData[5] = 1.0f;
        r.m_nResult = m_cParent.TakeQuads(r.m_vecPosition, r.m_fAngle, r.m_fUTiles, matFrame, fRadius, fUpper, fLower,
                                          1.0f, r.m_vBoundary, r.m_vTaken, bRectangular);
        return r;
    }
    std::set<int> TakenFaces() const
    {
        std::set<int> setOut;
        for (size_t i = 0; i < m_cParent.m_pSubDData->m_vFaces.size(); ++i)
        {
            const bool bFace = !m_cParent.m_pSubDData->m_vFaces[i].m_bActive;
            EXPECT_EQ(bFace, !m_cParent.m_pSubDData->m_vQuads[i].m_bAvailable) << i;
            if (bFace)
                setOut.insert(static_cast<int>(i));
        }
        return setOut;
    }

    CCageNode m_cCage;
    CBranchTestRoot m_cRoot;
    CBranchNode m_cParent;
};

} // namespace

TEST_F(SQuadGrid, AFootprintInsideOneFaceTakesItAndWalksItsCornersCounterClockwise)
{
    const SResult r = Take(1.4f, 1.6f, 0.1f);
    ASSERT_EQ(r.m_nResult, 0);
    EXPECT_EQ(r.m_vTaken, std::vector<int>{Face(1, 1)});
    EXPECT_EQ(TakenFaces(), std::set<int>{Face(1, 1)});
    EXPECT_NEAR(r.m_vecPosition.DistanceTo(ZizVec3(1.4f, 1.6f, 0.0f)), 0.0f, 1e-6f);
    EXPECT_EQ(r.m_fUTiles, 3.0f);
    // The corner most nearly along the face's first axis from the hit starts the loop: (2, 2), at
    // atan(0.4 / 0.6) counter-clockwise of that axis.
    EXPECT_NEAR(r.m_fAngle, std::atan2(0.4f, 0.6f) * 180.0f / 3.14159265f, 1e-3f);
    const std::vector<ZizVec3> vExpected = {ZizVec3(2, 2, 0), ZizVec3(1, 2, 0), ZizVec3(1, 1, 0), ZizVec3(2, 1, 0)};
    ASSERT_EQ(r.m_vBoundary.size(), vExpected.size());
    for (size_t i = 0; i < vExpected.size(); ++i)
        EXPECT_EQ(r.m_vBoundary[i].m_vecPosition, vExpected[i]) << i;
}

TEST_F(SQuadGrid, FootprintsTakeTheFacesTheyReachExceptThoseFacingAway)
{
    struct SCase
    {
        const char* m_szName;
        float x, y, r;
        bool m_bFlipLeft;
        bool m_bRectangular;
        std::set<int> m_setTaken;
        size_t m_nBoundary;
    };
    const SCase aCases[] = {
        {"two faces across an edge", 2.1f, 1.5f, 0.3f, false, false, {Face(1, 1), Face(2, 1)}, 6},
        {"the face looking away is left", 2.1f, 1.5f, 0.3f, true, false, {Face(2, 1)}, 4},
        // Round the corner (2, 2), with the face above and right of it looking away: an L of three.
        {"an L of three", 1.95f, 1.95f, 0.2f, false, false, {Face(1, 1), Face(2, 1), Face(1, 2)}, 8},
        {"rectangular closes the L",
         1.95f,
         1.95f,
         0.2f,
         false,
         true,
         {Face(1, 1), Face(2, 1), Face(1, 2), Face(2, 2)},
         8},
    };
    for (const SCase& c : aCases)
    {
        SQuadGrid* pGrid = this;
        // Every case starts from a fresh grid.
        for (int i = 0; i < c_nSide * c_nSide; ++i)
        {
            pGrid->Record().m_vFaces[static_cast<size_t>(i)].m_bActive = true;
            pGrid->Record().m_vQuads[static_cast<size_t>(i)].m_bAvailable = true;
        }
        const bool bL = c.m_setTaken.count(Face(1, 2)) != 0;
        if (c.m_bFlipLeft)
            Flip(Face(1, 1));
        if (bL)
            Flip(Face(2, 2));
        const SResult r = Take(c.x, c.y, c.r, c.m_bRectangular);
        EXPECT_EQ(r.m_nResult, 0) << c.m_szName;
        EXPECT_EQ(TakenFaces(), c.m_setTaken) << c.m_szName;
        EXPECT_EQ(std::set<int>(r.m_vTaken.begin(), r.m_vTaken.end()), c.m_setTaken) << c.m_szName;
        EXPECT_EQ(r.m_vBoundary.size(), c.m_nBoundary) << c.m_szName;
        if (c.m_bFlipLeft)
            Flip(Face(1, 1));
        if (bL)
            Flip(Face(2, 2));
    }
}

TEST_F(SQuadGrid, FailuresLeaveTheFlagsOrReturnThePatchMarked)
{
    // A sibling holds the face the footprint reaches: nothing changes.
    const SResult sFirst = Take(1.5f, 1.5f, 0.1f);
    ASSERT_EQ(sFirst.m_nResult, 0);
    const SResult sConflict = Take(2.1f, 1.5f, 0.3f);
    EXPECT_EQ(sConflict.m_nResult, 1);
    EXPECT_TRUE(sConflict.m_vTaken.empty());
    EXPECT_EQ(TakenFaces(), std::set<int>{Face(1, 1)});
    // A ray that meets no available face.
    EXPECT_EQ(Take(1.5f, 1.5f, 0.1f).m_nResult, 3);
    EXPECT_EQ(Take(9.0f, 9.0f, 0.1f).m_nResult, 3);
    // A parent that lost its own attachment, and one outside any cage, give nothing.
    Record().m_bLoser = true;
    EXPECT_EQ(Take(3.5f, 3.5f, 0.1f).m_nResult, 4);
    Record().m_bLoser = false;
    m_cRoot.m_pCage = nullptr;
    EXPECT_EQ(Take(3.5f, 3.5f, 0.1f).m_nResult, 4);
    EXPECT_EQ(TakenFaces(), std::set<int>{Face(1, 1)});
}

TEST_F(SQuadGrid, APatchRoundAHoleHasNoSingleBoundaryLoop)
{
    // The face in the middle looks away, so the patch round it has an outer and an inner edge.
    Flip(Face(2, 2));
    const SResult r = Take(2.5f, 1.9f, 1.25f);
    EXPECT_EQ(r.m_nResult, 1);
    // The patch was marked; the caller hands it back.
    EXPECT_EQ(r.m_vTaken.size(), 11u);
    EXPECT_EQ(TakenFaces().size(), 11u);
    std::vector<int> vTaken = r.m_vTaken;
    m_cParent.GiveBackQuads(vTaken);
    EXPECT_TRUE(TakenFaces().empty());
}

TEST_F(SQuadGrid, GivingBackRestoresTheListedFacesAndSkipsOthers)
{
    const SResult r = Take(2.1f, 1.5f, 0.3f);
    ASSERT_EQ(r.m_nResult, 0);
    std::vector<int> vEmpty;
    m_cParent.GiveBackQuads(vEmpty);
    EXPECT_EQ(TakenFaces().size(), 2u);
    std::vector<int> vTaken = r.m_vTaken;
    vTaken.push_back(1000);
    vTaken.push_back(-1);
    m_cParent.GiveBackQuads(vTaken);
    EXPECT_TRUE(vTaken.empty());
    EXPECT_TRUE(TakenFaces().empty());
    // Without a subdivision record the list is left alone.
    CBranchNode cPlain;
    std::vector<int> vKept = {1, 2};
    cPlain.GiveBackQuads(vKept);
    EXPECT_EQ(vKept.size(), 2u);
}

// Children of one parent compute at the same time and each takes or gives back its own patch.
TEST_F(SQuadGrid, SiblingsTakingAndGivingBackInParallelNeverShareAFace)
{
    constexpr int c_nChildren = 16;
    constexpr int c_nRounds = 3000;
    // Who holds each face; a child that finds a face of its patch held by another has shared it.
    std::vector<std::atomic<int>> vOwners(static_cast<size_t>(c_nSide * c_nSide));
    for (std::atomic<int>& nOwner : vOwners)
        nOwner = -1;
    std::atomic<int> nShared{0}, nTaken{0};
    std::vector<std::vector<int>> vPatches(c_nChildren);
#pragma omp parallel for schedule(static, 1) num_threads(8)
    for (int c = 0; c < c_nChildren; ++c)
    {
        // Four spots round the corner (2, 2), each reaching the faces on both sides of an edge.
        const float afSpots[4][2] = {{1.95f, 1.5f}, {2.05f, 2.5f}, {1.5f, 2.05f}, {2.5f, 1.95f}};
        const float* pSpot = afSpots[c % 4];
        for (int nRound = 0; nRound < c_nRounds; ++nRound)
        {
            SResult r = Take(pSpot[0], pSpot[1], 0.1f);
            if (r.m_nResult == 0)
                ++nTaken;
            for (int f : r.m_vTaken)
            {
                int nFree = -1;
                if (!vOwners[static_cast<size_t>(f)].compare_exchange_strong(nFree, c))
                    ++nShared;
            }
            if (nRound + 1 == c_nRounds)
            {
                vPatches[static_cast<size_t>(c)] = r.m_vTaken;
                continue;
            }
            for (int f : r.m_vTaken)
            {
                int nMine = c;
                vOwners[static_cast<size_t>(f)].compare_exchange_strong(nMine, -1);
            }
            m_cParent.GiveBackQuads(r.m_vTaken);
        }
    }
    EXPECT_EQ(nShared.load(), 0);
    EXPECT_GT(nTaken.load(), 0);
    std::set<int> setHeld;
    size_t nHeld = 0;
    for (const std::vector<int>& vPatch : vPatches)
    {
        setHeld.insert(vPatch.begin(), vPatch.end());
        nHeld += vPatch.size();
    }
    EXPECT_EQ(setHeld.size(), nHeld);
    EXPECT_EQ(TakenFaces(), setHeld);
}
