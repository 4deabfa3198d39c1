#include "tests/model/SkinTestMeshes.h"

#include "model/node/NodePaintKernels.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace
{

constexpr int c_nMap = SNodePaintMap::c_nSize;

// The nine maps of a node, owned by the fixture.
struct SMaps
{
    SNodePaintMap m_aMaps[PAINT_MAP_COUNT];
    SNodePaintMaps m_apMaps;
    SMaps()
    {
        for (int i = 0; i < PAINT_MAP_COUNT; ++i)
            m_apMaps[i] = &m_aMaps[i];
    }
    float& At(int nMap, int x, int y) { return m_aMaps[nMap].m_pData[y * c_nMap + x]; }
    bool AnyNan() const
    {
        for (const SNodePaintMap& m : m_aMaps)
            for (int n = 0; m.m_pData && n < m.NumTexels(); ++n)
                if (!std::isfinite(m.m_pData[n]))
                    return true;
        return false;
    }
};

SPaintDab Dab(EPaintTarget eTarget, EPaintOps eOp, float fStrength, float fFalloff = 0.0f)
{
    SPaintDab s;
    s.m_eTarget = eTarget;
    s.m_eOp = eOp;
    s.m_fStrength = fStrength;
    s.m_fFalloff = fFalloff;
    return s;
}

bool SameTexels(const SNodePaintMap& a, const SNodePaintMap& b)
{
    return a.NumTexels() == b.NumTexels() &&
           std::memcmp(a.m_pData, b.m_pData, sizeof(float) * size_t(a.NumTexels())) == 0;
}

// Every triangle of a skin, as the paint ray caster lists them (the position of the first index).
std::vector<uint32_t> AllTriangles(const CSkin& cSkin)
{
    std::vector<uint32_t> vTriangles;
    for (uint32_t i = 0; i < cSkin.m_uiNumIndices; i += 3)
        vTriangles.push_back(i);
    return vTriangles;
}

} // namespace

TEST(NodePaintMap, AllocateLookupTransposeAndClear)
{
    SNodePaintMap m;
    EXPECT_TRUE(m.m_bWasClear);
    m.Allocate(1024, false);
    EXPECT_EQ(m.m_nWidth, 1024);
    EXPECT_TRUE(m.m_bWasClear);
    EXPECT_EQ(m.m_pStroke, nullptr);
    m.m_pData[1023 * 1024 + 1023] = 7.0f;
    m.m_pData[512 * 1024 + 0] = 3.0f;
    EXPECT_EQ(m.Lookup(1.0f, 1.0f), 7.0f);
    EXPECT_EQ(m.Lookup(-0.2f, 0.5f), 3.0f);
    EXPECT_EQ(m.Lookup(NAN, 0.5f), 3.0f); // unreadable coordinates read the first column

    // A second allocation keeps the texels, adds the stroke buffer and says the map was not clear.
    m.Allocate(1024, true);
    EXPECT_FALSE(m.m_bWasClear);
    ASSERT_NE(m.m_pStroke, nullptr);
    EXPECT_EQ(m.Lookup(1.0f, 1.0f), 7.0f);

    m.Transpose();
    EXPECT_EQ(m.m_pData[0 * 1024 + 512], 3.0f);
    EXPECT_EQ(m.m_pData[512 * 1024 + 0], 0.0f);

    m.Clear();
    EXPECT_EQ(m.m_nWidth, 0);
    EXPECT_EQ(m.m_pData, nullptr);
    EXPECT_TRUE(m.m_bWasClear);
    m.Transpose(); // empty: nothing happens

    // A non-square map (only a damaged file could make one) is left alone.
    SNodePaintMap cOdd;
    cOdd.m_nWidth = 2;
    cOdd.m_nHeight = 3;
    cOdd.m_pData = new float[6]{0, 1, 2, 3, 4, 5};
    cOdd.Transpose();
    EXPECT_EQ(cOdd.m_pData[1], 1.0f);
    EXPECT_EQ(cOdd.m_pData[2], 2.0f);
}

TEST(NodePaintTiled, CentreDabMovesDisplacementByTheStep)
{
    for (float fStrength : {1.0f, -1.0f, 0.5f})
    {
        SMaps s;
        AllocatePaintTarget(s.m_apMaps, PAINT_TARGET_DISPLACEMENT);
        PaintTiledTexels(s.m_apMaps, ZizVec2(0.5f, 0.5f), 1.0f, 0.05f, false, false,
                         Dab(PAINT_TARGET_DISPLACEMENT, PAINT_OP_ADD, fStrength, 0.5f));
        const float fExpected = fStrength > 0 ? 0.005f * std::min(fStrength, 1.0f) : -0.005f;
        EXPECT_FLOAT_EQ(s.At(PAINT_MAP_DISPLACEMENT, 512, 512), fExpected) << fStrength;
        // Outside the brush nothing moves.
        EXPECT_EQ(s.At(PAINT_MAP_DISPLACEMENT, 512 + 60, 512), 0.0f);
    }
}

TEST(NodePaintTiled, SetEraseAndSmoothMoveTowardTheirGoals)
{
    SMaps s;
    AllocatePaintTarget(s.m_apMaps, PAINT_TARGET_DISPLACEMENT);
    SPaintDab sSet = Dab(PAINT_TARGET_DISPLACEMENT, PAINT_OP_SET, 1.0f);
    sSet.m_fSetValue = 1.0f;
    PaintTiledTexels(s.m_apMaps, ZizVec2(0.5f, 0.5f), 1.0f, 0.01f, false, false, sSet);
    EXPECT_FLOAT_EQ(s.At(PAINT_MAP_DISPLACEMENT, 512, 512), 0.005f);
    s.At(PAINT_MAP_DISPLACEMENT, 512, 512) = 1.0f;
    PaintTiledTexels(s.m_apMaps, ZizVec2(0.5f, 0.5f), 1.0f, 0.01f, false, false,
                     Dab(PAINT_TARGET_DISPLACEMENT, PAINT_OP_ERASE, 1.0f));
    EXPECT_FLOAT_EQ(s.At(PAINT_MAP_DISPLACEMENT, 512, 512), 0.995f);
    // Smoothing pulls a spike toward the brush average, which is far below it.
    PaintTiledTexels(s.m_apMaps, ZizVec2(0.5f, 0.5f), 1.0f, 0.01f, false, false,
                     Dab(PAINT_TARGET_DISPLACEMENT, PAINT_OP_SMOOTH, 1.0f));
    EXPECT_LT(s.At(PAINT_MAP_DISPLACEMENT, 512, 512), 0.995f);
    EXPECT_GT(s.At(PAINT_MAP_DISPLACEMENT, 511, 512), 0.0f);
}

TEST(NodePaintTiled, WrapsAcrossTheSeamWhenAllowed)
{
    for (bool bWrap : {true, false})
    {
        SMaps s;
        AllocatePaintTarget(s.m_apMaps, PAINT_TARGET_DISPLACEMENT);
        // cx = 0, rx = 2; a full falloff makes each texel's weight show its measured distance.
        PaintTiledTexels(s.m_apMaps, ZizVec2(0.0f, 0.5f), 1.0f, 2.0f / 1024.0f, bWrap, false,
                         Dab(PAINT_TARGET_DISPLACEMENT, PAINT_OP_ADD, 1.0f, 1.0f));
        const int y = 512;
        EXPECT_GT(s.At(PAINT_MAP_DISPLACEMENT, 0, y), 0.0f);
        EXPECT_GT(s.At(PAINT_MAP_DISPLACEMENT, 1, y), 0.0f);
        if (bWrap)
        {
            EXPECT_EQ(s.At(PAINT_MAP_DISPLACEMENT, 1023, y), s.At(PAINT_MAP_DISPLACEMENT, 0, y));
            EXPECT_EQ(s.At(PAINT_MAP_DISPLACEMENT, 1022, y), s.At(PAINT_MAP_DISPLACEMENT, 1, y));
        }
        else
        {
            EXPECT_EQ(s.At(PAINT_MAP_DISPLACEMENT, 1023, y), 0.0f);
            EXPECT_EQ(s.At(PAINT_MAP_DISPLACEMENT, 1022, y), 0.0f);
        }
        EXPECT_EQ(s.At(PAINT_MAP_DISPLACEMENT, 1021, y), 0.0f);
    }
}

TEST(NodePaintTiled, VertexColourSetLaysTheBrushColourOn)
{
    SMaps s;
    AllocatePaintTarget(s.m_apMaps, PAINT_TARGET_VERTEX_COLORS);
    SPaintDab sDab = Dab(PAINT_TARGET_VERTEX_COLORS, PAINT_OP_SET, 1.0f, 0.5f);
    sDab.m_vecColor = ZizVec3(0.25f, 0.5f, 1.0f);
    PaintTiledTexels(s.m_apMaps, ZizVec2(0.25f, 0.75f), 1.0f, 0.02f, false, false, sDab);
    const int cx = int(0.25f * 1023 + 0.5f), cy = int(0.75f * 1023 + 0.5f);
    EXPECT_FLOAT_EQ(s.At(PAINT_MAP_ALPHA, cx, cy), 1.0f);
    EXPECT_FLOAT_EQ(s.At(PAINT_MAP_RED_PAINT, cx, cy), 0.25f);
    EXPECT_FLOAT_EQ(s.At(PAINT_MAP_GREEN_PAINT, cx, cy), 0.5f);
    EXPECT_FLOAT_EQ(s.At(PAINT_MAP_BLUE_PAINT, cx, cy), 1.0f);

    ZizVec4 vecColor(0.1f, 0.1f, 0.1f, 0.7f);
    PaintVertexColorFromMaps(s.m_apMaps, vecColor, float(cx) / 1024.0f, float(cy) / 1024.0f);
    EXPECT_FLOAT_EQ(vecColor.x, 0.25f);
    EXPECT_FLOAT_EQ(vecColor.z, 1.0f);
    EXPECT_EQ(vecColor.w, 0.7f);
}

TEST(NodePaintTiled, AddRespectsTheChannelMask)
{
    SMaps s;
    AllocatePaintTarget(s.m_apMaps, PAINT_TARGET_VERTEX_COLORS);
    SPaintDab sDab = Dab(PAINT_TARGET_VERTEX_COLORS, PAINT_OP_ADD, -1.0f);
    sDab.m_nChannels = PAINT_CHANNEL_GREEN;
    PaintTiledTexels(s.m_apMaps, ZizVec2(0.5f, 0.5f), 1.0f, 0.02f, false, false, sDab);
    EXPECT_EQ(s.At(PAINT_MAP_RED, 512, 512), 0.0f);
    EXPECT_FLOAT_EQ(s.At(PAINT_MAP_GREEN, 512, 512), -1.0f);
    EXPECT_EQ(s.At(PAINT_MAP_BLUE, 512, 512), 0.0f);
}

TEST(NodePaintMaps, VertexColourFromOffsetsAloneAndWithoutAlpha)
{
    SMaps s;
    s.m_aMaps[PAINT_MAP_RED].Fill(0.75f);
    ZizVec4 vecColor(0.5f, 0.5f, 0.5f, 1.0f);
    PaintVertexColorFromMaps(s.m_apMaps, vecColor, 0.5f, 0.5f);
    EXPECT_EQ(vecColor.x, 1.0f); // clamped
    EXPECT_EQ(vecColor.y, 0.5f);
    // A set colour under zero alpha changes nothing.
    s.m_aMaps[PAINT_MAP_GREEN_PAINT].Fill(1.0f);
    s.m_aMaps[PAINT_MAP_ALPHA].Fill(0.0f);
    PaintVertexColorFromMaps(s.m_apMaps, vecColor, 0.5f, 0.5f);
    EXPECT_EQ(vecColor.y, 0.5f);
}

TEST(NodePaintRaster, TrianglesStayInsideTheMapAndTinyOnesStillCover)
{
    std::vector<ZizIVec2> vTexels;
    // All three corners in one texel: the pushed-out corners still give texels.
    rasterizeTriangle(vTexels, ZizVec2(0.5f, 0.5f), ZizVec2(0.5001f, 0.5f), ZizVec2(0.5f, 0.5001f), c_nMap);
    EXPECT_FALSE(vTexels.empty());
    // A triangle reaching far outside the map: every texel listed lies inside it.
    vTexels.clear();
    rasterizeTriangle(vTexels, ZizVec2(-3.0f, -2.0f), ZizVec2(4.0f, 0.5f), ZizVec2(0.5f, 5.0f), c_nMap);
    EXPECT_FALSE(vTexels.empty());
    for (const ZizIVec2& p : vTexels)
        ASSERT_TRUE(p.x >= 0 && p.x < c_nMap && p.y >= 0 && p.y < c_nMap);
    // Unreadable or absurd coordinates give no texels rather than overflowing.
    vTexels.clear();
    rasterizeTriangle(vTexels, ZizVec2(NAN, 0.0f), ZizVec2(1, 0), ZizVec2(0, 1), c_nMap);
    rasterizeTriangle(vTexels, ZizVec2(1e30f, 0.0f), ZizVec2(1, 0), ZizVec2(0, 1), c_nMap);
    EXPECT_TRUE(vTexels.empty());
    // Lines keep both end points.
    drawLine(ZizIVec2(2, 3), ZizIVec2(7, 5), vTexels, c_nMap);
    EXPECT_EQ(vTexels.front(), ZizIVec2(2, 3));
    EXPECT_EQ(vTexels.back(), ZizIVec2(7, 5));
    EXPECT_EQ(vTexels.size(), 6u);
}

class NodePaintUnwrapped : public ::testing::TestWithParam<std::pair<EPaintTarget, EPaintOps>>
{
};

// Neighbouring triangles share texels; the parallel triangle pass must give the serial result.
TEST_P(NodePaintUnwrapped, ParallelEqualsSerial)
{
    CSkin cSkin;
    MakeGrid(cSkin, 96, 1.0f, 1.0f);
    std::vector<uint32_t> vTriangles = AllTriangles(cSkin);
    SPaintDab sDab = Dab(GetParam().first, GetParam().second, 0.8f);
    sDab.m_fOuterRadius = 0.3f;
    sDab.m_fInnerRadius = 0.1f;
    sDab.m_fSetValue = 1.0f;
    sDab.m_vecColor = ZizVec3(1.0f, 0.5f, 0.0f);

    auto fnPaint = [&](int nThreads, SMaps& s)
    {
        const int nOld = omp_get_max_threads();
        omp_set_num_threads(nThreads);
        for (int nDab = 0; nDab < 3; ++nDab)
            PaintUnwrappedTexels(s.m_apMaps, cSkin, vTriangles, ZizVec3(0.45f + 0.05f * nDab, 0.5f, 0.0f), sDab);
        omp_set_num_threads(nOld);
    };
    auto pSerial = std::make_unique<SMaps>(), pParallel = std::make_unique<SMaps>();
    fnPaint(1, *pSerial);
    fnPaint(8, *pParallel);
    for (int i = 0; i < PAINT_MAP_COUNT; ++i)
    {
        if (pSerial->m_aMaps[i].m_pData)
        {
            EXPECT_TRUE(SameTexels(pSerial->m_aMaps[i], pParallel->m_aMaps[i])) << "map " << i;
        }
    }
    EXPECT_FALSE(pParallel->AnyNan());
}

INSTANTIATE_TEST_SUITE_P(Targets, NodePaintUnwrapped,
                         ::testing::Values(std::pair(PAINT_TARGET_DISPLACEMENT, PAINT_OP_ADD),
                                           std::pair(PAINT_TARGET_DISPLACEMENT, PAINT_OP_ERASE),
                                           std::pair(PAINT_TARGET_VERTEX_COLORS, PAINT_OP_ADD),
                                           std::pair(PAINT_TARGET_VERTEX_COLORS, PAINT_OP_SET),
                                           std::pair(PAINT_TARGET_VERTEX_COLORS, PAINT_OP_SMOOTH)));

TEST(NodePaintUnwrappedDab, RaisesTheCentreAndIgnoresDegenerateTriangles)
{
    CSkin cSkin;
    MakeGrid(cSkin, 32, 1.0f, 1.0f);
    std::vector<uint32_t> vTriangles = AllTriangles(cSkin);
    SMaps s;
    SPaintDab sDab = Dab(PAINT_TARGET_DISPLACEMENT, PAINT_OP_ADD, 1.0f);
    sDab.m_fOuterRadius = 0.2f;
    sDab.m_fInnerRadius = 0.05f;
    PaintUnwrappedTexels(s.m_apMaps, cSkin, vTriangles, ZizVec3(0.5f, 0.5f, 0.0f), sDab);
    EXPECT_FLOAT_EQ(s.At(PAINT_MAP_DISPLACEMENT, 512, 512), 0.005f);
    EXPECT_EQ(s.At(PAINT_MAP_DISPLACEMENT, 10, 10), 0.0f);

    // Squash every texture coordinate to one point: no texel may turn into NaN, none moves.
    for (uint32_t v = 0; v < cSkin.m_uiNumVertices; ++v)
        cSkin.m_pVertices[v].m_vecTexCoord = ZizVec2(0.5f, 0.5f);
    vTriangles.push_back(cSkin.m_uiNumIndices); // an entry past the end is ignored
    const float fBefore = s.At(PAINT_MAP_DISPLACEMENT, 512, 512);
    PaintUnwrappedTexels(s.m_apMaps, cSkin, vTriangles, ZizVec3(0.5f, 0.5f, 0.0f), sDab);
    EXPECT_FALSE(s.AnyNan());
    EXPECT_EQ(s.At(PAINT_MAP_DISPLACEMENT, 512, 512), fBefore);
}

// Displacement set and smooth and every feature-vertex operation change nothing on unwrapped
// geometry; the maps are still allocated, as the stroke starts them.
TEST(NodePaintUnwrappedDab, CombinationsWithoutAnEffectLeaveTheMapsAlone)
{
    CSkin cSkin;
    MakeGrid(cSkin, 16, 1.0f, 1.0f);
    std::vector<uint32_t> vTriangles = AllTriangles(cSkin);
    const std::pair<EPaintTarget, EPaintOps> aCases[] = {
        {PAINT_TARGET_DISPLACEMENT, PAINT_OP_SET},      {PAINT_TARGET_DISPLACEMENT, PAINT_OP_SMOOTH},
        {PAINT_TARGET_FEATURE_VERTICES, PAINT_OP_ADD},  {PAINT_TARGET_FEATURE_VERTICES, PAINT_OP_SET},
        {PAINT_TARGET_FEATURE_VERTICES, PAINT_OP_ERASE}};
    for (const auto& [eTarget, eOp] : aCases)
    {
        SMaps s;
        const int nMap = eTarget == PAINT_TARGET_DISPLACEMENT ? PAINT_MAP_DISPLACEMENT : PAINT_MAP_VERTICES;
        s.m_aMaps[nMap].Fill(0.25f);
        SPaintDab sDab = Dab(eTarget, eOp, 1.0f);
        sDab.m_fOuterRadius = 0.3f;
        sDab.m_fInnerRadius = 0.1f;
        sDab.m_fSetValue = 1.0f;
        PaintUnwrappedTexels(s.m_apMaps, cSkin, vTriangles, ZizVec3(0.5f, 0.5f, 0.0f), sDab);
        ASSERT_TRUE(s.m_aMaps[nMap].HasTexels());
        for (int n = 0; n < s.m_aMaps[nMap].NumTexels(); ++n)
            ASSERT_EQ(s.m_aMaps[nMap].m_pData[n], 0.25f) << "target " << eTarget << ", op " << eOp;
    }
}

TEST(NodePaintMap, CopiesTakeTheTexelsButNotTheStroke)
{
    SNodePaintMap a;
    a.Allocate(1024, true);
    a.m_pData[5] = 2.0f;
    a.m_bWasClear = false;
    SNodePaintMap b(a);
    ASSERT_TRUE(b.HasTexels());
    EXPECT_NE(b.m_pData, a.m_pData);
    EXPECT_EQ(b.m_pData[5], 2.0f);
    EXPECT_EQ(b.m_pStroke, nullptr);
    EXPECT_FALSE(b.m_bWasClear);
    SNodePaintMap c;
    b = c; // an empty map empties the copy
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_TRUE(b.m_bWasClear);
}
