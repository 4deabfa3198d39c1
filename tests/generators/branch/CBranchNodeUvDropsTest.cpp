#include "tests/generators/branch/BranchSkinFixture.h"
#include "ziz/math/ZizIVec2.h"
#include "ziz/math/ZizRay.h"

#include <cmath>

namespace
{

// A straight branch of two U tiles whose V runs 0.1875 a unit, so its skin spans the tiles
// (0..1, 0..1) and cuts into four pieces.
struct SDropFixture : SBranchSkinFixture
{
    SDropFixture()
    {
        Straight();
        SetFixed("UV Mapping:V:Scale", 2.5f);
        Skin();
    }

    // The tile record the stage would keep for the node, with one cut per LOD.
    SUvTiles& Tiles(bool bAllMaterials, size_t nCuts = 1)
    {
        delete m_cNode.m_pUvTiles;
        m_cNode.m_pUvTiles = new SUvTiles;
        m_cNode.m_pUvTiles->m_bUseAllMaterials = bAllMaterials;
        m_cNode.m_pUvTiles->m_vCuts.resize(nCuts);
        return *m_cNode.m_pUvTiles;
    }

    std::vector<ZizIVec2> PieceTiles() const
    {
        std::vector<ZizIVec2> vOut;
        for (const CSkin* p : m_cNode.m_pUvTiles->m_vCuts[0].m_vSkins)
            vOut.emplace_back(p->m_nUvTileX, p->m_nUvTileY);
        return vOut;
    }

    std::string FirstMessage()
    {
        CMessageReporter* pReporter = m_cGenerator.GetReporter();
        pReporter->ConsolidateMessages();
        int nCount = 0;
        const EMessage e = pReporter->GetFirstNewMessageForNode(&m_cNode, nCount);
        pReporter->Clear();
        return e == MESSAGE_NONE ? std::string() : GetMessageInfo(e)->m_strTitle;
    }
};

} // namespace

// Found by argument lookup from the test macros: the record lives in the global namespace.
static bool operator==(const SUvAwareMaterial& a, const SUvAwareMaterial& b)
{
    return a.m_uiMaterialId == b.m_uiMaterialId && a.m_fWeight == b.m_fWeight && a.m_nUvArea == b.m_nUvArea;
}

TEST_F(SDropFixture, CuttingGivesEveryPieceItsTileMaterialAndBlendPiecesWithoutAWeldParentNone)
{
    SUvTiles& sTiles = Tiles(false);
    sTiles.m_sChosenMaterial = SUvAwareMaterial{5, 1.0f, -10};
    sTiles.m_vTileMaterials = {SUvAwareMaterial{9, 1.0f, -10}};
    m_cNode.CutUvTiles(m_cNode.m_sLod, 0);
    ASSERT_EQ(m_cNode.m_pUvTiles, &sTiles);
    const std::vector<ZizIVec2> vTiles = PieceTiles();
    ASSERT_EQ(vTiles.size(), 4u);
    // The choose-one style has one material per piece: the first kept, the rest the chosen one.
    ASSERT_EQ(sTiles.m_vTileMaterials.size(), 4u);
    EXPECT_EQ(sTiles.m_vTileMaterials[0].m_uiMaterialId, 9u);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(sTiles.m_vTileMaterials[i].m_uiMaterialId, 5u);
    // The pieces together are the skin: every triangle lands in one piece.
    uint32_t uiTriangles = 0;
    for (const CSkin* p : sTiles.m_vCuts[0].m_vSkins)
        uiTriangles += p->GetNumTriangles();
    EXPECT_GE(uiTriangles, Mesh().GetNumTriangles());
    // A surplus of tile materials shrinks to the piece count.
    sTiles.m_vTileMaterials.resize(7, SUvAwareMaterial{3, 1.0f, -10});
    m_cNode.CutUvTiles(m_cNode.m_sLod, 0);
    EXPECT_EQ(sTiles.m_vTileMaterials.size(), 4u);
}

TEST_F(SDropFixture, ATileMaterialMismatchKeepsTheUncutSkinAndTheSavedDrops)
{
    SUvTiles& sTiles = Tiles(true, 2);
    sTiles.m_vTileMaterials = {SUvAwareMaterial{9, 1.0f, -10}};
    sTiles.m_vDroppedMaterials = {SUvAwareMaterial{4, 1.0f, -10}};
    sTiles.m_vDroppedTiles = {2};
    FirstMessage();
    m_cNode.CutUvTiles(m_cNode.m_sLod, 0);
    EXPECT_EQ(FirstMessage(), "[Internal error] Tile material mismatch");
    // The user's drops live in the record and are saved with the node, so the record stays.
    ASSERT_NE(m_cNode.m_pUvTiles, nullptr);
    EXPECT_EQ(m_cNode.m_pUvTiles->m_vDroppedTiles, std::vector<int>{2});
    ASSERT_EQ(m_cNode.m_pUvTiles->m_vDroppedMaterials.size(), 1u);
    EXPECT_EQ(m_cNode.m_pUvTiles->m_vDroppedMaterials[0].m_uiMaterialId, 4u);
    EXPECT_TRUE(m_cNode.m_pUvTiles->m_vCuts.empty());
    EXPECT_GT(Mesh().m_uiNumVertices, 0u);
    // The uncut skin is what the render buffers get: the node's box covers all of it.
    m_cNode.SetExtents(ZizBox3());
    m_cNode.UvCutsFillTreeBuffers(0, 0, 0, 0);
    ZizBox3 cWhole;
    Mesh().AddExtents(cWhole);
    EXPECT_EQ(m_cNode.GetExtents().m_vecMin, cWhole.m_vecMin);
    EXPECT_EQ(m_cNode.GetExtents().m_vecMax, cWhole.m_vecMax);
    // Without cuts the node answers its own material for every tile.
    m_cNode.m_nMaterialId = 6;
    EXPECT_EQ(m_cNode.GetUvTileMaterial(ZizIVec2(0, 0)).m_uiMaterialId, 6u);
}

TEST_F(SDropFixture, ATileMaterialIsLookedUpWithUWrappingRoundTheRing)
{
    SUvTiles& sTiles = Tiles(true);
    sTiles.m_vTileMaterials = {SUvAwareMaterial{10, 1.0f, -10}, SUvAwareMaterial{11, 1.0f, -10},
                               SUvAwareMaterial{12, 1.0f, -10}, SUvAwareMaterial{13, 1.0f, -10}};
    m_cNode.CutUvTiles(m_cNode.m_sLod, 0);
    sTiles.m_nFirstUTile = 0;
    sTiles.m_nLastUTile = 1;
    const std::vector<ZizIVec2> vTiles = PieceTiles();
    auto MaterialOf = [&](int u, int v) -> uint32_t
    {
        for (size_t i = 0; i < vTiles.size(); ++i)
            if (vTiles[i].x == u && vTiles[i].y == v)
                return sTiles.m_vTileMaterials[i].m_uiMaterialId;
        return 0u;
    };
    struct SCase
    {
        int u, v, uAsked;
    };
    // Beyond the last U the first is asked for, below the first the last; missing tiles give 0.
    const SCase aCases[] = {{0, 0, 0}, {1, 1, 1}, {5, 1, 0}, {-3, 0, 1}, {0, 9, 0}};
    for (const SCase& c : aCases)
        EXPECT_EQ(m_cNode.GetUvTileMaterial(ZizIVec2(c.u, c.v)).m_uiMaterialId, MaterialOf(c.uAsked, c.v))
            << c.u << " " << c.v;
    EXPECT_EQ(m_cNode.GetUvTileMaterial(ZizIVec2(0, 9)), (SUvAwareMaterial{0, 1.0f, -10}));
    delete m_cNode.m_pUvTiles;
    m_cNode.m_pUvTiles = nullptr;
    m_cNode.m_nMaterialId = 3;
    EXPECT_EQ(m_cNode.GetUvTileMaterial(ZizIVec2(0, 0)), (SUvAwareMaterial{3, 1.0f, -10}));
}

TEST_F(SDropFixture, ARayMarksTheNearestPieceAndDropsKeepOneEntryPerTile)
{
    EXPECT_FALSE(m_cNode.DropMaterialOnUvTile(4)) << "no tile record";
    SUvTiles& sTiles = Tiles(true);
    sTiles.m_vTileMaterials.assign(4, SUvAwareMaterial{1, 1.0f, -10});
    m_cNode.CutUvTiles(m_cNode.m_sLod, 0);
    // A drop without a mark succeeds and stores nothing.
    EXPECT_TRUE(m_cNode.DropMaterialOnUvTile(4));
    EXPECT_TRUE(sTiles.m_vDroppedTiles.empty());

    // A ray from the side at height 1 meets the near wall first: the piece holding that point.
    ZizRay cRay(ZizVec3(5.0f, 0.1f, 1.0f), ZizVec3(-1.0f, 0.0f, 0.0f));
    m_cNode.MarkUvTileForDrop(cRay, 2);
    ASSERT_GE(sTiles.m_nMarkedTile, 0);
    const CSkin& cHit = *sTiles.m_vCuts[0].m_vSkins[static_cast<size_t>(sTiles.m_nMarkedTile)];
    EXPECT_EQ(cHit.m_nUvTileX, 0);
    EXPECT_EQ(cHit.m_nUvTileY, 0);
    EXPECT_EQ(sTiles.m_nMarkedUvArea, 2);
    const int nFirst = sTiles.m_nMarkedTile;

    EXPECT_TRUE(m_cNode.DropMaterialOnUvTile(7));
    sTiles.m_nMarkedTile = (nFirst + 1) % 4;
    EXPECT_TRUE(m_cNode.DropMaterialOnUvTile(8));
    sTiles.m_nMarkedTile = nFirst;
    EXPECT_TRUE(m_cNode.DropMaterialOnUvTile(9));
    // The second drop on the first tile replaced the first and went to the end of both lists.
    EXPECT_EQ(sTiles.m_vDroppedTiles, (std::vector<int>{(nFirst + 1) % 4, nFirst}));
    ASSERT_EQ(sTiles.m_vDroppedMaterials.size(), 2u);
    EXPECT_EQ(sTiles.m_vDroppedMaterials[1], (SUvAwareMaterial{9, 1.0f, 2}));

    // While the view draws a LOD the record has no cut for, the mark stays as it was.
    m_cModel.m_nCurrentLod = 1;
    m_cNode.MarkUvTileForDrop(cRay, 5);
    EXPECT_EQ(sTiles.m_nMarkedTile, nFirst);
    EXPECT_EQ(sTiles.m_nMarkedUvArea, 2);
    m_cModel.m_nCurrentLod = 0;

    // A ray that misses every piece leaves no mark.
    ZizRay cMiss(ZizVec3(5.0f, 5.0f, 1.0f), ZizVec3(1.0f, 0.0f, 0.0f));
    m_cNode.MarkUvTileForDrop(cMiss, 3);
    EXPECT_EQ(sTiles.m_nMarkedTile, -1);
    EXPECT_EQ(sTiles.m_nMarkedUvArea, -10);

    // The choose-one style replaces the whole list with each drop and keeps the tile list.
    sTiles.m_bUseAllMaterials = false;
    EXPECT_TRUE(m_cNode.DropMaterialOnUvTile(12));
    ASSERT_EQ(sTiles.m_vDroppedMaterials.size(), 1u);
    EXPECT_EQ(sTiles.m_vDroppedMaterials[0].m_uiMaterialId, 12u);
    EXPECT_EQ(sTiles.m_vDroppedTiles.size(), 2u);
}

TEST_F(SDropFixture, EditSkinsAndLodsOutsideTheNodeAnswerNothing)
{
    EXPECT_EQ(m_cNode.GetEditSkin(0, 0), &m_cNode.m_sLod.m_cSkin);
    EXPECT_EQ(m_cNode.GetEditSkin(1, 0), &m_cNode.m_sLod.m_cBlendSkin);
    EXPECT_EQ(m_cNode.GetEditSkin(1, 2), nullptr) << "one LOD: no array";
    EXPECT_EQ(m_cNode.GetEditSkin(2, 0), nullptr);
    EXPECT_EQ(m_cNode.GetEditSkin(0, -1), nullptr);
    EXPECT_EQ(m_cNode.GetEditSkinName(0), "Branch");
    EXPECT_EQ(m_cNode.GetEditSkinName(1), "Blend");
    EXPECT_EQ(m_cNode.GetEditSkinName(-1), "Error");
    EXPECT_FALSE(m_cNode.IsLodDead(1));
    EXPECT_FALSE(m_cNode.IsLodDead(-1));
    m_cNode.PrepareForLods(3);
    EXPECT_EQ(m_cNode.GetEditSkin(0, 2), &m_cNode.m_pLods[1].m_cSkin);
    EXPECT_EQ(m_cNode.GetEditSkin(0, 3), nullptr);
    EXPECT_FALSE(m_cNode.IsLodDead(3));
    // The base frame of edited vertices is the first sample's.
    EXPECT_TRUE(m_cNode.GetBaseTransformForVertex(12) == Samples().front().m_matFrame);
    bool bU = false, bV = true;
    m_cNode.AllowPaintWrapping(bU, bV);
    EXPECT_TRUE(bU);
    EXPECT_FALSE(bV);
}

TEST_F(SDropFixture, APaintHitIsAPlaceOnTheUnwrappedMapAndAReversedExtensionMirrorsIt)
{
    const CSkin& cSkin = Mesh();
    // A triangle in the middle of the branch, hit at its centre.
    const unsigned int uiFirst = 3 * (cSkin.GetNumTriangles() / 2 + 1);
    ZizVec2 vecUV(-1.0f, -1.0f);
    float fAspect = 0.0f;
    ZizVec3 vecUnused;
    ASSERT_TRUE(m_cNode.ConvertRayHitToNormalizedUV(uiFirst, 1.0f / 3.0f, 1.0f / 3.0f, vecUV, fAspect, vecUnused));
    float u = 0.0f, v = 0.0f;
    for (unsigned int k = 0; k < 3; ++k)
    {
        const uint32_t i = cSkin.m_pIndices[uiFirst + k];
        u += cSkin.m_pVertices[i].m_vecTexCoord.x / 2.0f / 3.0f; // U runs over two tiles a ring
        v += cSkin.m_pVertices[i].m_vecPosition.z / 10.0f / 3.0f;
    }
    EXPECT_NEAR(vecUV.x, u, 1e-5f);
    EXPECT_NEAR(vecUV.y, v, 1e-5f);
    // The branch is ten long and 2 pi 0.5 round.
    EXPECT_NEAR(fAspect, 10.0f / (6.2831855f * 0.5f), 1e-4f);

    m_cNode.m_uiFlags.m_bChainedExtension = true;
    ZizVec2 vecMirror;
    ASSERT_TRUE(m_cNode.ConvertRayHitToNormalizedUV(uiFirst, 1.0f / 3.0f, 1.0f / 3.0f, vecMirror, fAspect, vecUnused));
    m_cNode.m_uiFlags.m_bChainedExtension = false;
    EXPECT_NEAR(vecMirror.x, 1.0f - vecUV.x, 1e-5f);
    EXPECT_NEAR(vecMirror.y, vecUV.y, 1e-6f);

    // An index outside the skin is refused and the outputs stay.
    ZizVec2 vecKept(7.0f, 7.0f);
    EXPECT_FALSE(m_cNode.ConvertRayHitToNormalizedUV(cSkin.m_uiNumIndices, 0.2f, 0.2f, vecKept, fAspect, vecUnused));
    EXPECT_EQ(vecKept, ZizVec2(7.0f, 7.0f));
}

TEST_F(SDropFixture, ThePaintRadiusFollowsTheSpineAndPointsOutToThePosition)
{
    ZizVec3 vecDirection;
    EXPECT_FLOAT_EQ(m_cNode.ConvertPositionToPaintRadius(0.0f, ZizVec3(0.0f, 3.0f, 0.0f), vecDirection), 0.5f);
    EXPECT_NEAR((vecDirection - ZizVec3(0.0f, 1.0f, 0.0f)).Length(), 0.0f, 1e-6f);
    vecDirection = ZizVec3();
    EXPECT_FLOAT_EQ(m_cNode.ConvertPositionToPaintRadius(0.5f, ZizVec3(-2.0f, 0.0f, 5.0f), vecDirection), 0.5f);
    EXPECT_NEAR((vecDirection - ZizVec3(-1.0f, 0.0f, 0.0f)).Length(), 0.0f, 1e-5f);
    vecDirection = ZizVec3(9.0f, 9.0f, 9.0f);
    EXPECT_EQ(m_cNode.ConvertPositionToPaintRadius(1.5f, ZizVec3(), vecDirection), 0.0f);
    EXPECT_EQ(vecDirection, ZizVec3(9.0f, 9.0f, 9.0f));
}

TEST_F(SDropFixture, BlendPiecesTakeTheWeldParentsTileMaterialAndItsUvArea)
{
    // A blend skin that is a copy of the branch skin, cut like it into four pieces.
    m_cNode.m_sLod.m_cBlendSkin = m_cNode.m_sLod.m_cSkin;
    std::vector<CSkin*> vPlain;
    m_cNode.m_sLod.m_cBlendSkin.CutUVSeams(0.00005f, CurrentHostWindMode(), vPlain);
    ASSERT_EQ(vPlain.size(), 4u);
    SUvTiles& sTiles = Tiles(false);
    m_cNode.CutUvTiles(m_cNode.m_sLod, 0);
    const CBranchNode::SUvCut& C = sTiles.m_vCuts[0];
    ASSERT_EQ(C.m_vBlendSkins.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        // Without a weld parent: no material, and the coordinates as the cut left them.
        EXPECT_EQ(C.m_vMaterials[i], (SUvAwareMaterial{0, 1.0f, -10}));
        ASSERT_EQ(C.m_vBlendSkins[i]->m_uiNumVertices, vPlain[i]->m_uiNumVertices);
        for (uint32_t k = 0; k < vPlain[i]->m_uiNumVertices; ++k)
            ASSERT_EQ(C.m_vBlendSkins[i]->m_pVertices[k].m_vecTexCoord, vPlain[i]->m_pVertices[k].m_vecTexCoord);
    }

    // A weld parent whose every tile has area 0 of a material: the upper right quarter.
    CAssets* pAssets = m_cModel.GetAssets();
    const int nMaterial = pAssets->m_vMaterials[pAssets->MakeNewMaterial("Bark", -1)].m_nID;
    pAssets->ComputeMapping();
    pAssets->GetMaterial(nMaterial)->m_vUVAreas.push_back({"quarter", {0.5f, 0.5f}, {1, 0.5f}, {1, 1}, {0.5f, 1}});
    CBranchNode cParent;
    cParent.SetGenerator(&m_cGenerator);
    for (unsigned int i = 0; i < CBranchNode::c_nNumPropertyRecs; ++i)
        m_cGenerator.ComputeNewValuesForGeneratedNode(&cParent, i);
    cParent.m_pUvTiles = new SUvTiles;
    cParent.m_pUvTiles->m_vCuts.resize(1);
    cParent.m_pUvTiles->m_nLastUTile = 1;
    for (const CSkin* p : vPlain)
    {
        cParent.m_pUvTiles->m_vCuts[0].m_vSkins.push_back(new CSkin);
        cParent.m_pUvTiles->m_vCuts[0].m_vSkins.back()->m_nUvTileX = p->m_nUvTileX;
        cParent.m_pUvTiles->m_vCuts[0].m_vSkins.back()->m_nUvTileY = p->m_nUvTileY;
        cParent.m_pUvTiles->m_vTileMaterials.push_back({static_cast<uint32_t>(nMaterial), 1.0f, 0});
    }
    cParent.AddChild(&m_cNode, true);
    m_cNode.CutUvTiles(m_cNode.m_sLod, 0);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(C.m_vMaterials[i], (SUvAwareMaterial{static_cast<uint32_t>(nMaterial), 1.0f, 0}));
        for (uint32_t k = 0; k < vPlain[i]->m_uiNumVertices; ++k)
        {
            // u' = 0.5 + 0.5 u, v' = 0.5 + 0.5 v: the corners of the area, bilinearly.
            const ZizVec2& uv = vPlain[i]->m_pVertices[k].m_vecTexCoord;
            const ZizVec2& mapped = C.m_vBlendSkins[i]->m_pVertices[k].m_vecTexCoord;
            ASSERT_NEAR(mapped.x, 0.5f + 0.5f * uv.x, 1e-6f) << i << " " << k;
            ASSERT_NEAR(mapped.y, 0.5f + 0.5f * uv.y, 1e-6f) << i << " " << k;
        }
    }
    cParent.RemoveChild(&m_cNode, true);
    for (CSkin* p : vPlain)
        delete p;
}
