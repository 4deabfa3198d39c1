#include "export/geometry/CTreeGeometry.h"
#include "tests/export/geometry/ExportSkinFixture.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// n one-quad skins of growing size, each its own chunk and so its own lightmap group.
struct SQuadSkins
{
    explicit SQuadSkins(CTreeGeometry& cGeometry, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            m_vSkins.push_back(std::make_unique<CSkin>());
            MakeQuadStrip(*m_vSkins.back(), 1 + i % 3, false);
            cGeometry.AddChunk(WholeSkinChunk(m_vSkins.back().get(), EXPORT_GEOMETRY_MESHES, 1, i));
        }
    }
    std::vector<std::unique_ptr<CSkin>> m_vSkins;
};

bool Inside(const ZizVec2& p, const SChunkGroup& g)
{
    const float e = 1e-6f;
    return p.x >= g.m_vecAtlasPos.x - e && p.y >= g.m_vecAtlasPos.y - e &&
           p.x <= g.m_vecAtlasPos.x + g.m_vecAtlasSize.x + e && p.y <= g.m_vecAtlasPos.y + g.m_vecAtlasSize.y + e;
}

bool Overlap(const SChunkGroup& a, const SChunkGroup& b)
{
    return a.m_vecAtlasPos.x < b.m_vecAtlasPos.x + b.m_vecAtlasSize.x &&
           b.m_vecAtlasPos.x < a.m_vecAtlasPos.x + a.m_vecAtlasSize.x &&
           a.m_vecAtlasPos.y < b.m_vecAtlasPos.y + b.m_vecAtlasSize.y &&
           b.m_vecAtlasPos.y < a.m_vecAtlasPos.y + a.m_vecAtlasSize.y;
}
} // namespace

TEST(LightmapUVs, ManyGroupsRaiseTheSizeAndEveryCornerStaysInItsOwnRectangle)
{
    TestSysApp::Get();
    CTreeGeometry cGeometry;
    SQuadSkins sSkins(cGeometry, 300);
    int nSize = 16;
    cGeometry.ComputeLightmapUVs(nSize);
    // 300 groups need 18 x 18 cells of 2 pixels: 16 doubles twice, to 64.
    EXPECT_EQ(nSize, 64);
    EXPECT_EQ(cGeometry.GetLightmapSize(), 64);
    ASSERT_EQ(cGeometry.m_mapUnwrapGroups.size(), 300u);

    std::vector<const SChunkGroup*> vGroups;
    for (const auto& [sKey, g] : cGeometry.m_mapUnwrapGroups)
    {
        EXPECT_GE(g.m_vecAtlasPos.x, 0.0f);
        EXPECT_GE(g.m_vecAtlasPos.y, 0.0f);
        EXPECT_LE(g.m_vecAtlasPos.x + g.m_vecAtlasSize.x, 1.0f);
        EXPECT_LE(g.m_vecAtlasPos.y + g.m_vecAtlasSize.y, 1.0f);
        vGroups.push_back(&g);
    }
    for (size_t i = 0; i < vGroups.size(); ++i)
        for (size_t j = i + 1; j < vGroups.size(); ++j)
            ASSERT_FALSE(Overlap(*vGroups[i], *vGroups[j])) << i << " " << j;

    // The view list holds the corners chunk by chunk; each lies in its chunk's group.
    size_t nCorner = 0;
    for (const STreeGeometryChunk& sChunk : cGeometry.m_vChunks)
    {
        const SChunkGroup* pGroup = nullptr;
        for (const auto& [sKey, g] : cGeometry.m_mapUnwrapGroups)
            if (g.m_vChunks.front() == &sChunk)
                pGroup = &g;
        ASSERT_NE(pGroup, nullptr);
        for (uint32_t i = 0; i < sChunk.m_pSkin->m_uiNumIndices; ++i, ++nCorner)
            ASSERT_TRUE(Inside(cGeometry.m_vLightmapViewTexCoords[nCorner], *pGroup)) << nCorner;
    }
    EXPECT_EQ(nCorner, cGeometry.m_vLightmapViewTexCoords.size());
    EXPECT_EQ(cGeometry.m_vLightmapViewOwners.size(), nCorner / 3);
}

TEST(LightmapUVs, ASingleGroupSitsInsetAtTheOriginAndOtherLevelsWithoutAGroupGetZero)
{
    TestSysApp::Get();
    CTreeGeometry cGeometry;
    SQuadSkins sSkins(cGeometry, 1);
    CSkin cFar;
    MakeQuadStrip(cFar, 1, false);
    cGeometry.m_sOptions.m_nCurrentLod = 1;
    cGeometry.AddChunk(WholeSkinChunk(&cFar, EXPORT_GEOMETRY_MESHES, 2, 0));
    int nSize = 128;
    cGeometry.ComputeLightmapUVs(nSize);
    EXPECT_EQ(nSize, 128);
    const SChunkGroup& g = cGeometry.m_mapUnwrapGroups.begin()->second;
    EXPECT_FLOAT_EQ(g.m_vecAtlasPos.x, 0.1f / 128.0f);
    EXPECT_FLOAT_EQ(g.m_vecAtlasPos.y, 0.1f / 128.0f);
    EXPECT_LT(g.m_vecAtlasSize.x, 1.0f);
    // The far level's chunk has a key of its own that no grouped chunk shares.
    const size_t nNear = sSkins.m_vSkins[0]->m_uiNumIndices;
    ASSERT_EQ(cGeometry.m_vLightmapViewTexCoords.size(), nNear + cFar.m_uiNumIndices);
    for (size_t i = nNear; i < cGeometry.m_vLightmapViewTexCoords.size(); ++i)
        EXPECT_EQ(cGeometry.m_vLightmapViewTexCoords[i], ZizVec2(0.0f, 0.0f));
    // Its triangle is the one set aside for the billboards.
    EXPECT_TRUE(Inside(cGeometry.m_aBillboardLightmapTriangle[0], g));
}
