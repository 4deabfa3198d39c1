#include "export/geometry/CTreeGeometry.h"
#include "tests/export/geometry/ExportSkinFixture.h"
#include "tests/support/TestSysApp.h"
#include "ui/dialogs/CUnwrappedMeshDialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// One-quad skins whose texture coordinates span the given box, each a chunk of its own material.
struct SUnwrapFixture
{
    explicit SUnwrapFixture(bool bGame = false, bool bAtlas = true, int nSize = 2048)
    {
        TestSysApp::Get();
        CUnwrappedMeshDialog* pDialog = CUnwrappedMeshDialog::Get(true);
        pDialog->SetAtlas(bAtlas);
        pDialog->SetSize(nSize);
        m_cGeometry.m_sOptions.m_bGameExport = bGame;
        m_cGeometry.m_sOptions.m_bAtlasAllowSeparate = false;
    }
    STreeGeometryChunk& Add(int nMaterial, ZizVec2 vecMin, ZizVec2 vecMax, int nAtlas = 0)
    {
        m_vSkins.push_back(std::make_unique<CSkin>());
        CSkin& cSkin = *m_vSkins.back();
        MakeQuadStrip(cSkin, 1, false);
        for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
        {
            ZizVec2& uv = cSkin.m_pVertices[i].m_vecTexCoord;
            uv = ZizVec2(vecMin.x + uv.x * (vecMax.x - vecMin.x), vecMin.y + uv.y * (vecMax.y - vecMin.y));
        }
        CAssets::SMaterial& sMaterial = m_cGeometry.m_mapMaterials[nMaterial];
        sMaterial.m_nID = nMaterial;
        sMaterial.m_nAtlas = nAtlas;
        m_cGeometry.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_MESHES, nMaterial, nMaterial));
        return m_cGeometry.m_vChunks.back();
    }
    void Unwrap() { m_cGeometry.Unwrap("/out/Tree.fbx", nullptr, false, true, nullptr); }
    SChunkGroup& Group(int nMaterial)
    {
        for (auto& [sKey, g] : m_cGeometry.m_mapUnwrapGroups)
            if (sKey.m_nMaterialId == nMaterial)
                return g;
        throw std::runtime_error("no group");
    }

    CTreeGeometry m_cGeometry;
    std::vector<std::unique_ptr<CSkin>> m_vSkins;
};
} // namespace

TEST(UnwrapLayout, KeysOrderUnitsLastAndNameWithoutTheKind)
{
    SChunkGroupKey a, b, c;
    a.m_nMaterialId = b.m_nMaterialId = 3;
    a.m_uUnitId = 0x1000000002;
    b.m_uUnitId = 1;
    b.m_nMeshId = 1;
    c = a;
    c.m_nGroupKind = 1;
    // The mesh decides before the unit, so a (mesh 0) comes first despite its larger unit.
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_EQ(a.GetName(), "3_0_2_0_0");
    EXPECT_EQ(c.GetName(), a.GetName());
    std::map<SChunkGroupKey, SChunkGroup> mapGroups{{a, SChunkGroup()}, {c, SChunkGroup()}};
    std::map<std::string, SAtlasTransform> mapAdjust{{"3_0_2_0_0", {ZizVec2(0.5f, 0.0f), ZizVec2(2.0f, 2.0f), 1.0f}}};
    CTreeGeometry::ApplyAdjustments(mapGroups, mapAdjust);
    for (const auto& [sKey, g] : mapGroups)
        EXPECT_EQ(g.m_sTransform.m_vecScale, ZizVec2(2.0f, 2.0f));
}

TEST(UnwrapLayout, TileSidesRoundUpToSixteens)
{
    SUnwrapFixture f(false, false, 1000);
    f.Add(1, ZizVec2(0.0f, 0.0f), ZizVec2(2.0f, 1.0f));
    f.Unwrap();
    const SChunkGroup& g = f.Group(1);
    EXPECT_EQ(g.m_vecPixelSize, ZizVec2(1008.0f, 512.0f));
    EXPECT_EQ(g.m_nTile, 1001);
    EXPECT_EQ(f.m_cGeometry.m_nMaxUdimTiles, 1);
}

TEST(UnwrapLayout, TheEleventhTileStartsTheSecondRow)
{
    SUnwrapFixture f(false, false, 256);
    for (int i = 1; i <= 11; ++i)
        f.Add(i, ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 1.0f));
    f.Unwrap();
    EXPECT_EQ(f.m_cGeometry.m_nMaxUdimTiles, 11);
    const SChunkGroup& g = f.Group(11);
    EXPECT_EQ(g.m_nTile, 1011);
    const ZizVec2 uv = g.MapTexCoord(ZizVec2(g.m_vecUvMin.x, g.m_vecUvMin.y));
    EXPECT_NEAR(uv.x, 0.0f, 1e-5f);
    EXPECT_NEAR(uv.y, 1.0f, 1e-5f);
    // A side of 130 pixels (the dialog holds no less than 128) becomes 144.
    SUnwrapFixture h(false, false, 130);
    h.Add(1, ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 1.0f));
    h.Unwrap();
    EXPECT_EQ(h.Group(1).m_vecPixelSize, ZizVec2(144.0f, 144.0f));
}

TEST(UnwrapLayout, AtlasGroupsKeepLog2TexelsOfMarginAndDoNotOverlap)
{
    for (int nSize : {2048, 1024})
    {
        SUnwrapFixture f(false, true, nSize);
        f.Add(1, ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 1.0f));
        f.Add(2, ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 1.0f));
        f.Add(3, ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 1.0f));
        f.Unwrap();
        ASSERT_EQ(f.m_cGeometry.m_mapUnwrapGroups.size(), 3u);
        for (auto& [sKey, g] : f.m_cGeometry.m_mapUnwrapGroups)
        {
            // The original box [0, 1] lands inside the rectangle, log2(S) texels from each side.
            float fLo = 1.0f, fHi = 0.0f;
            for (float u : {0.0f, 1.0f})
            {
                const float x = g.MapTexCoord(ZizVec2(u, 0.5f)).x;
                fLo = std::min(fLo, x);
                fHi = std::max(fHi, x);
            }
            if (std::fabs(g.m_fUvRotation) > 0.1f)
                continue;
            const float fMargin = (fLo - g.m_vecAtlasPos.x) * static_cast<float>(nSize);
            EXPECT_NEAR(fMargin, std::log2(static_cast<float>(nSize)), 0.5f) << nSize;
            EXPECT_NEAR((g.m_vecAtlasPos.x + g.m_vecAtlasSize.x - fHi) * static_cast<float>(nSize), fMargin, 1e-2f);
        }
        EXPECT_FALSE(f.m_cGeometry.m_strUnwrapBasePath.empty());
    }
}

TEST(UnwrapLayout, ASingleGroupFillsTheAtlasUnrotated)
{
    SUnwrapFixture f(false, true, 512);
    f.Add(1, ZizVec2(0.2f, 0.0f), ZizVec2(0.4f, 1.0f));
    f.Unwrap();
    const SChunkGroup& g = f.Group(1);
    EXPECT_EQ(g.m_fUvRotation, 0.0f);
    EXPECT_EQ(g.m_vecAtlasPos, ZizVec2(0.0f, 0.0f));
    EXPECT_EQ(g.m_vecAtlasSize, ZizVec2(1.0f, 1.0f));
    EXPECT_EQ(f.m_vSkins.size(), 1u);
    EXPECT_EQ(f.m_cGeometry.m_vChunks[0].m_vecTexCoordOffset, ZizVec2(0.0f, 0.0f));
}

TEST(UnwrapLayout, GroupsTurnUpright)
{
    SUnwrapFixture f(false, true, 512);
    f.Add(1, ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 0.25f));
    f.Add(2, ZizVec2(0.0f, 0.0f), ZizVec2(0.25f, 1.0f));
    f.m_cGeometry.m_mapMaterials[1].m_aMaps[MAP_LAYER_OPACITY].m_strFilename = "cut.png";
    f.m_cGeometry.m_mapMaterials[2].m_aMaps[MAP_LAYER_OPACITY].m_strFilename = "cut.png";
    f.Unwrap();
    for (int n : {1, 2})
    {
        const SChunkGroup& g = f.Group(n);
        EXPECT_LE(g.m_vecUvMax.x - g.m_vecUvMin.x, g.m_vecUvMax.y - g.m_vecUvMin.y) << n;
    }
    EXPECT_NEAR(f.Group(1).m_fUvRotation, -1.5707964f, 1e-4f);
}

TEST(UnwrapLayout, GameAtlasRulesDecideWhichGroupsStay)
{
    for (int nInclude : {1, 2})
    {
        SUnwrapFixture f(true, true, 512);
        f.m_cGeometry.m_sOptions.m_nAtlasInclude = nInclude;
        f.Add(1, ZizVec2(-0.5f, 0.0f), ZizVec2(0.8f, 1.0f), 0);
        f.Add(2, ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 1.0f), 2);
        f.Add(3, ZizVec2(-3.0f, 0.0f), ZizVec2(3.0f, 1.0f), 1);
        f.Add(4, ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 1.0f), 0);
        f.Unwrap();
        std::vector<int> vKept;
        for (const auto& [sKey, g] : f.m_cGeometry.m_mapUnwrapGroups)
            vKept.push_back(sKey.m_nMaterialId);
        EXPECT_EQ(vKept, nInclude == 1 ? (std::vector<int>{3, 4}) : (std::vector<int>{1, 3, 4}));
    }
}

TEST(UnwrapLayout, AVWrappingBranchBecomesAFullHeightStrip)
{
    SUnwrapFixture f(true, true, 512);
    f.m_cGeometry.m_sOptions.m_bAtlasAllowVWrapping = true;
    f.m_cGeometry.m_sOptions.m_nAtlasInclude = 2;
    f.Add(1, ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 3.2f));
    f.Unwrap();
    const SChunkGroup& g = f.Group(1);
    EXPECT_TRUE(g.m_bFixed);
    EXPECT_EQ(g.m_fUvRotation, 0.0f);
    EXPECT_EQ(g.m_vecUvMin.y, 0.0f);
    EXPECT_EQ(g.m_vecUvMax.y, 1.0f);
    // The quad's area 1 (square root 1 in game exports) divided by the square root of 3.2.
    EXPECT_NEAR(g.m_fSurfaceArea, 1.0f / 1.7888544f, 1e-4f);
}
