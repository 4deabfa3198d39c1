#include "export/textures/CAreaFast.h"
#include "export/textures/PackBillboards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
SArea Area(float w, float h, bool bFixed = false)
{
    SArea s;
    s.m_vecPixelSize = ZizVec2(w, h);
    s.m_bFixed = bFixed;
    return s;
}

std::vector<SArea*> Pointers(std::vector<SArea>& v)
{
    std::vector<SArea*> vOut;
    for (SArea& s : v)
        vOut.push_back(&s);
    return vOut;
}

// Results lie in the unit square and no two placed rectangles share any area.
void ExpectDisjointInsideUnitSquare(const std::vector<SArea>& v)
{
    const float e = 1e-5f;
    for (size_t i = 0; i < v.size(); ++i)
    {
        const SArea& a = v[i];
        EXPECT_GE(a.m_vecAtlasPos.x, -e);
        EXPECT_GE(a.m_vecAtlasPos.y, -e);
        EXPECT_LE(a.m_vecAtlasPos.x + a.m_vecAtlasSize.x, 1.0f + e) << i;
        EXPECT_LE(a.m_vecAtlasPos.y + a.m_vecAtlasSize.y, 1.0f + e) << i;
        for (size_t j = i + 1; j < v.size(); ++j)
        {
            const SArea& b = v[j];
            const float ox = std::min(a.m_vecAtlasPos.x + a.m_vecAtlasSize.x, b.m_vecAtlasPos.x + b.m_vecAtlasSize.x) -
                             std::max(a.m_vecAtlasPos.x, b.m_vecAtlasPos.x);
            const float oy = std::min(a.m_vecAtlasPos.y + a.m_vecAtlasSize.y, b.m_vecAtlasPos.y + b.m_vecAtlasSize.y) -
                             std::max(a.m_vecAtlasPos.y, b.m_vecAtlasPos.y);
            EXPECT_FALSE(ox > e && oy > e) << "areas " << i << " and " << j << " overlap";
        }
    }
}

struct CRunEnd
{
    ~CRunEnd() { CAreaFast::EndRun(); }
};
} // namespace

TEST(RectanglePacking, InsertSplitsAndFillsLikeAGuillotine)
{
    CRunEnd cEnd;
    CAreaFast::m_fLargest = -1.0f;
    CAreaFast* pRoot = CAreaFast::Restart(ZizVec2(10.0f, 10.0f));

    // Too large in one dimension: refused at the root, nothing split.
    SArea sWide = Area(11.0f, 1.0f);
    EXPECT_FALSE(pRoot->Insert(&sWide));
    EXPECT_EQ(pRoot->m_pFirst, nullptr);
    EXPECT_EQ(CAreaFast::m_aCache.Count(), 1);

    // dw == dh: a horizontal split, the area at the origin.
    SArea sSquare = Area(4.0f, 4.0f);
    ASSERT_TRUE(pRoot->Insert(&sSquare));
    EXPECT_FLOAT_EQ(pRoot->m_pFirst->m_vecSize.x, 10.0f);
    EXPECT_FLOAT_EQ(pRoot->m_pFirst->m_vecSize.y, 4.0f);
    EXPECT_FLOAT_EQ(pRoot->m_pSecond->m_vecPosition.y, 4.0f);
    EXPECT_FLOAT_EQ(sSquare.m_vecAtlasPos.x, 0.0f);
    EXPECT_FLOAT_EQ(sSquare.m_vecAtlasSize.x, 0.4f);
    EXPECT_FLOAT_EQ(sSquare.m_vecAtlasSize.y, 0.4f);

    // A fixed strip narrower than the free region takes its full height.
    SArea sStrip = Area(2.0f, 1.0f, true);
    ASSERT_TRUE(pRoot->Insert(&sStrip));
    EXPECT_FLOAT_EQ(sStrip.m_vecAtlasPos.x, 0.4f);
    EXPECT_FLOAT_EQ(sStrip.m_vecAtlasPos.y, 0.0f);
    EXPECT_FLOAT_EQ(sStrip.m_vecAtlasSize.x, 0.2f);
    EXPECT_FLOAT_EQ(sStrip.m_vecAtlasSize.y, 0.4f);
}

TEST(RectanglePacking, EqualisationScalesAreasTowardTheLargestSide)
{
    CRunEnd cEnd;
    CAreaFast::m_fLargest = 8.0f;
    CAreaFast* pRoot = CAreaFast::Restart(ZizVec2(10.0f, 10.0f));
    SArea s = Area(2.0f, 1.0f);
    s.m_fPower = 0.0f; // grows until its larger side is the largest
    ASSERT_TRUE(pRoot->Insert(&s));
    EXPECT_NEAR(s.m_vecAtlasSize.x, 0.8f, 1e-6f);
    EXPECT_NEAR(s.m_vecAtlasSize.y, 0.4f, 1e-6f);
}

TEST(RectanglePacking, ChunkGroupOrder)
{
    const SArea aFixedWide = Area(5.0f, 1.0f, true), aFixedNarrow = Area(2.0f, 9.0f, true);
    const SArea aTall = Area(1.0f, 4.0f), aLow = Area(9.0f, 3.0f), aSameHeightLarger = Area(2.0f, 4.0f);
    const CSortChunkGroups cLess;
    EXPECT_TRUE(cLess(&aFixedNarrow, &aTall));
    EXPECT_FALSE(cLess(&aTall, &aFixedNarrow));
    EXPECT_TRUE(cLess(&aFixedWide, &aFixedNarrow));
    EXPECT_TRUE(cLess(&aTall, &aLow));
    EXPECT_TRUE(cLess(&aSameHeightLarger, &aTall));
}

TEST(RectanglePacking, OneGroupEndsJustAboveItsLargestSide)
{
    std::vector<SArea> v = {Area(3.0f, 2.0f)};
    const float fSide = PackAreaLayout(Pointers(v), false);
    EXPECT_NEAR(fSide, 3.0f * (1.0f + 0.25f / 32.0f), 1e-5f);
    EXPECT_FLOAT_EQ(v[0].m_vecAtlasPos.x, 0.0f);
    EXPECT_FLOAT_EQ(v[0].m_vecAtlasPos.y, 0.0f);
    EXPECT_NEAR(v[0].m_vecAtlasSize.x, 3.0f / fSide, 1e-5f);
    EXPECT_NEAR(v[0].m_vecAtlasSize.y, 2.0f / fSide, 1e-5f);
    EXPECT_FLOAT_EQ(CAreaFast::m_fLargest, -1.0f);
    EXPECT_EQ(CAreaFast::m_aCache.Blocks(), 0);
}

TEST(RectanglePacking, NoGroupsGiveAUnitCanvas)
{
    const float fSide = PackAreaLayout({}, false);
    EXPECT_GE(fSide, 1.0f);
    EXPECT_LT(fSide, 1.25f);
}

TEST(RectanglePacking, ManyGroupsDoNotOverlapAndFillTheCanvasWell)
{
    std::vector<SArea> v;
    for (int i = 0; i < 60; ++i)
        v.push_back(Area(1.0f + static_cast<float>((i * 37) % 11), 1.0f + static_cast<float>((i * 53) % 7)));
    v.push_back(Area(1.5f, 1.0f, true));
    PackAreaLayout(Pointers(v), false);
    ExpectDisjointInsideUnitSquare(v);
    float fCovered = 0.0f;
    for (const SArea& s : v)
        fCovered += s.m_vecAtlasSize.x * s.m_vecAtlasSize.y;
    // Growth lets the smaller groups take up room the search left free.
    EXPECT_GT(fCovered, 0.6f);
    EXPECT_LE(fCovered, 1.0f + 1e-4f);
}

TEST(RectanglePacking, GameLayoutsSnapToTwentiethsOfTheLargestSide)
{
    // M = 100: step 5.
    std::vector<SArea> v = {Area(100.0f, 100.0f), Area(7.0f, 8.0f), Area(1.0f, 100.0f)};
    PackAreaLayout(Pointers(v), true);
    EXPECT_FLOAT_EQ(v[1].m_vecPixelSize.x, 5.0f);
    EXPECT_FLOAT_EQ(v[1].m_vecPixelSize.y, 10.0f);
    EXPECT_FLOAT_EQ(v[2].m_vecPixelSize.x, 5.0f);
    EXPECT_FLOAT_EQ(v[2].m_vecPixelSize.y, 100.0f);
    ExpectDisjointInsideUnitSquare(v);
}

TEST(BillboardPacking, Table)
{
    struct SCase
    {
        const char* m_szName;
        std::vector<SArea> m_vAreas;
    };
    const std::vector<SCase> vCases = {
        {"one view", {Area(2.0f, 5.0f)}},
        {"equal views", {Area(1.0f, 1.0f), Area(1.0f, 1.0f), Area(1.0f, 1.0f), Area(1.0f, 1.0f)}},
        {"mixed", {Area(0.5f, 3.0f), Area(2.0f, 1.0f), Area(1.0f, 1.0f), Area(3.0f, 0.25f), Area(0.7f, 0.7f)}},
        {"needs growth", {Area(1.0f, 1.0f), Area(1.0f, 1.0f), Area(1.0f, 1.0f), Area(1.0f, 1.0f), Area(1.0f, 1.0f)}},
    };
    for (SCase sCase : vCases)
    {
        SCOPED_TRACE(sCase.m_szName);
        const std::vector<SArea> vBefore = sCase.m_vAreas;
        PackBillboards(sCase.m_vAreas);
        ExpectDisjointInsideUnitSquare(sCase.m_vAreas);
        // Order kept, one texel density for all views.
        const float fScale = sCase.m_vAreas[0].m_vecAtlasSize.x / vBefore[0].m_vecPixelSize.x;
        for (size_t i = 0; i < vBefore.size(); ++i)
        {
            EXPECT_NEAR(sCase.m_vAreas[i].m_vecAtlasSize.x, vBefore[i].m_vecPixelSize.x * fScale, 1e-5f);
            EXPECT_NEAR(sCase.m_vAreas[i].m_vecAtlasSize.y, vBefore[i].m_vecPixelSize.y * fScale, 1e-5f);
        }
    }
}

TEST(BillboardPacking, KnownSides)
{
    std::vector<SArea> vOne = {Area(2.0f, 5.0f)};
    PackBillboards(vOne);
    EXPECT_FLOAT_EQ(vOne[0].m_vecAtlasPos.x, 0.0f);
    EXPECT_FLOAT_EQ(vOne[0].m_vecAtlasPos.y, 0.0f);
    EXPECT_NEAR(vOne[0].m_vecAtlasSize.y, 1.0f, 1e-5f);
    EXPECT_NEAR(vOne[0].m_vecAtlasSize.x, 0.4f, 1e-5f);

    // Four unit squares fit a side of 2: each takes a quarter.
    std::vector<SArea> vFour(4, Area(1.0f, 1.0f));
    PackBillboards(vFour);
    for (const SArea& s : vFour)
        EXPECT_NEAR(s.m_vecAtlasSize.x, 0.5f, 1e-4f);

    std::vector<SArea> vNone;
    PackBillboards(vNone);
    EXPECT_TRUE(vNone.empty());
    EXPECT_FLOAT_EQ(CAreaFast::m_fLargest, -1.0f);
    EXPECT_EQ(CAreaFast::m_aCache.Blocks(), 0);
}

TEST(BillboardPacking, ViewsOfNoSizeFinish)
{
    std::vector<SArea> v(3, Area(0.0f, 0.0f));
    PackBillboards(v);
    for (const SArea& s : v)
    {
        EXPECT_FLOAT_EQ(s.m_vecAtlasSize.x, 0.0f);
        EXPECT_FLOAT_EQ(s.m_vecAtlasSize.y, 0.0f);
    }
}
