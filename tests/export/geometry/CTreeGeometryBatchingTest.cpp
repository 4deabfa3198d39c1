#include "export/geometry/CTreeGeometry.h"
#include "tests/export/geometry/ExportSkinFixture.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizTransform.h"

#include <gtest/gtest.h>

namespace
{

using SPolygon = STreeGeometryBatch::SPolygon;

SExportOptions TypeGrouping(bool bGame)
{
    SExportOptions sOptions;
    sOptions.m_bGameExport = bGame;
    sOptions.m_nGrouping = SExportOptions::GROUPING_BY_GEOMETRY_TYPE;
    return sOptions;
}

// The batch geometry of a mesh export lands in: the root's child of that type.
STreeGeometryBatch& OnlyChild(STreeGeometryBatch& cParent)
{
    EXPECT_EQ(cParent.m_vChildren.size(), 1u);
    return *cParent.m_vChildren.at(0);
}

TEST(CTreeGeometryBatching, MeshExportsKeepQuadsAndGameExportsSplitThem)
{
    TestSysApp::Get();
    CSkin cSkin;
    MakeQuadStrip(cSkin, 2, true);
    for (bool bGame : {false, true})
    {
        CTreeGeometry cGeometry(nullptr, TypeGrouping(bGame));
        cGeometry.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_BRANCHES));
        cGeometry.Batch();
        STreeGeometryBatch& cParent = bGame ? OnlyChild(cGeometry.m_sRootBatch) : cGeometry.m_sRootBatch;
        if (bGame)
        {
            EXPECT_EQ(cParent.m_strName, "LOD0");
        }
        STreeGeometryBatch& cBatch = OnlyChild(cParent);
        EXPECT_EQ(cBatch.m_strName, "Branches");
        EXPECT_EQ(cBatch.m_vVertices.size(), 6u) << "the polygons of one chunk share their vertices";
        EXPECT_EQ(cBatch.m_nNumQuads, bGame ? 0 : 2);
        EXPECT_EQ(cBatch.m_nNumTriangles, bGame ? 4 : 0);
        EXPECT_EQ(cBatch.m_nNumPolygons, bGame ? 4 : 2);
        ASSERT_EQ(cBatch.m_mapPolygons.count(1), 1u);
        const std::vector<SPolygon>& vPolygons = cBatch.m_mapPolygons[1];
        ASSERT_EQ(vPolygons.size(), bGame ? 4u : 2u);
        EXPECT_EQ(vPolygons[0].m_auiVertices[3] != SPolygon::c_uiNone, !bGame);
        EXPECT_EQ(vPolygons[0].m_auiPoints[0], SPolygon::c_uiNone) << "points come with pre-processing";
    }
}

TEST(CTreeGeometryBatching, DegenerateCornersAreDropped)
{
    TestSysApp::Get();
    const struct
    {
        const char* szCase;
        ZizVec3 aCorners[4];
        std::vector<std::vector<int>> vExpected; // skin corners of the triangles kept, or one quad
    } aCases[] = {
        {"0, 1, 2 collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}}, {{0, 2, 3}}},
        {"0, 2, 3 collinear", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 2, 0}}, {{0, 1, 2}}},
        {"all on a line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {}},
        {"repeated corner", {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 2, 3}}},
    };
    for (const auto& c : aCases)
        for (bool bGame : {false, true})
        {
            CSkin cSkin;
            std::vector<CSkinVertex> vVertices(4);
            for (int i = 0; i < 4; ++i)
                vVertices[static_cast<size_t>(i)].m_vecPosition = c.aCorners[i];
            cSkin.CopyVertices(vVertices);
            cSkin.CopyQuadIndices({0, 1, 2, 3}, true);
            CTreeGeometry cGeometry(nullptr, TypeGrouping(bGame));
            cGeometry.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_MESHES));
            cGeometry.Batch();
            STreeGeometryBatch& cParent = bGame ? OnlyChild(cGeometry.m_sRootBatch) : cGeometry.m_sRootBatch;
            STreeGeometryBatch& cBatch = OnlyChild(cParent);
            const std::vector<SPolygon>& vPolygons = cBatch.m_mapPolygons[1];
            ASSERT_EQ(vPolygons.size(), c.vExpected.size()) << c.szCase;
            for (size_t p = 0; p < vPolygons.size(); ++p)
            {
                EXPECT_FALSE(vPolygons[p].IsQuad());
                for (int k = 0; k < 3; ++k)
                {
                    const SExportVertex& v = cBatch.m_vVertices[vPolygons[p].m_auiVertices[k]];
                    EXPECT_EQ(v.GetPosition(), c.aCorners[c.vExpected[p][static_cast<size_t>(k)]]) << c.szCase;
                }
            }
        }
}

TEST(CTreeGeometryBatching, ChunksShareNoVerticesAndLeafReferencesAddNone)
{
    TestSysApp::Get();
    CSkin cSkin;
    MakeQuadStrip(cSkin, 2, false);
    CTreeGeometry cGeometry(nullptr, TypeGrouping(false));
    cGeometry.m_sOptions.m_bIncludeLeafReferences = true;
    cGeometry.m_mapMaterials[4].m_strName = "Leaf_Mat";
    cGeometry.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_BRANCHES, 1, 0));
    cGeometry.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_BRANCHES, 1, 1));
    cGeometry.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_LEAVES, 4));
    cGeometry.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_CAMERA_FACING_LEAVES, 8));
    cGeometry.Batch();
    const auto& vChildren = cGeometry.m_sRootBatch.m_vChildren;
    ASSERT_EQ(vChildren.size(), 3u);
    EXPECT_EQ(vChildren[0]->m_strName, "Branches");
    EXPECT_EQ(vChildren[0]->m_vVertices.size(), 12u) << "the same skin vertex in two chunks makes two vertices";
    EXPECT_EQ(vChildren[0]->m_nNumTriangles, 8);
    EXPECT_EQ(vChildren[0]->m_vChunks.size(), 2u);
    EXPECT_EQ(vChildren[1]->m_strName, "Leaves");
    EXPECT_TRUE(vChildren[1]->m_vVertices.empty());
    EXPECT_EQ(vChildren[1]->m_nNumLeafReferences, 1);
    EXPECT_EQ(vChildren[1]->m_mapLeafReferences[4].size(), 1u);
    EXPECT_EQ(vChildren[2]->m_strName, "CameraFacingLeaves");
    EXPECT_EQ(vChildren[2]->m_mapLeafReferences.count(0xFFFFFFFFu), 1u) << "a material not exported files as -1";
}

TEST(CTreeGeometryBatching, GameExportsMakeOneBatchPerLevel)
{
    TestSysApp::Get();
    CSkin cSkin;
    MakeQuadStrip(cSkin, 1, false);
    const struct
    {
        int nRoot;
        const char* aszNames[3];
    } aCases[] = {{SExportOptions::FBX_ROOT_LOD_GROUP, {"LOD0", "LOD1", "LOD2"}},
                  {SExportOptions::FBX_ROOT_NONE, {"Oak_LOD0", "Oak_LOD1", "Oak_LOD2"}}};
    for (const auto& c : aCases)
    {
        SExportOptions sOptions;
        sOptions.m_bGameExport = true;
        sOptions.m_nGrouping = SExportOptions::GROUPING_BY_GAME_GEOMETRY_TYPE;
        sOptions.m_nFBXRootObject = c.nRoot;
        CTreeGeometry cGeometry(nullptr, sOptions);
        cGeometry.m_sRootBatch.m_strName = "Oak";
        // Level 2 gathered first still gets levels 0 and 1 made before it.
        for (int nLod : {2, 0, 1})
        {
            cGeometry.m_sOptions.m_nCurrentLod = nLod;
            cGeometry.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_LEAVES));
            cGeometry.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_CAMERA_FACING_LEAVES));
        }
        cGeometry.Batch();
        ASSERT_EQ(cGeometry.m_sRootBatch.m_vChildren.size(), 3u);
        for (int i = 0; i < 3; ++i)
        {
            STreeGeometryBatch* pLevel = cGeometry.m_sRootBatch.m_vChildren[static_cast<size_t>(i)];
            EXPECT_EQ(pLevel->m_strName, c.aszNames[i]);
            ASSERT_EQ(pLevel->m_vChildren.size(), 2u);
            // Without a model the wind mode is not a legacy one and the model has one level.
            EXPECT_EQ(pLevel->m_vChildren[0]->m_strName, "Branches");
            EXPECT_EQ(pLevel->m_vChildren[0]->m_nWindGeometryType, 0);
            EXPECT_EQ(pLevel->m_vChildren[1]->m_strName, "CameraFacingLeaves");
            EXPECT_EQ(pLevel->m_vChildren[1]->m_nWindGeometryType, 3);
        }
        cGeometry.RecomputeBatchCount();
        EXPECT_EQ(cGeometry.m_nBatchCount, 10);
    }
}

TEST(CTreeGeometryBatching, MaterialAndSeparateBlendGrouping)
{
    TestSysApp::Get();
    CSkin cSkin;
    MakeQuadStrip(cSkin, 1, false);
    SExportOptions sOptions;
    sOptions.m_nGrouping = SExportOptions::GROUPING_BY_MATERIAL;
    sOptions.m_nIncludeVertexBlends = SExportOptions::VERTEX_BLENDS_SEPARATE;
    CTreeGeometry cGeometry(nullptr, sOptions);
    cGeometry.m_mapMaterials[3].m_strName = "Bark_Mat";
    cGeometry.m_mapMaterials[5].m_strName = "Leaf_Mat";
    cGeometry.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_BRANCHES, 3));
    cGeometry.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_LEAVES, 5));
    cGeometry.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_BRANCHES, 3));
    STreeGeometryChunk sBlend = WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_BRANCHES, 3);
    sBlend.m_bBlend = true;
    cGeometry.AddChunk(sBlend);
    cGeometry.Batch();
    const auto& vChildren = cGeometry.m_sRootBatch.m_vChildren;
    ASSERT_EQ(vChildren.size(), 3u);
    EXPECT_EQ(vChildren[0]->m_strName, "Bark");
    EXPECT_EQ(vChildren[0]->m_vChunks.size(), 2u);
    EXPECT_EQ(vChildren[1]->m_strName, "Leaf");
    EXPECT_EQ(vChildren[2]->m_strName, "Bark_Blend");
    EXPECT_EQ(vChildren[2]->FirstMaterialId(), 3);

    CTreeGeometry cTypes(nullptr, TypeGrouping(false));
    cTypes.m_sOptions.m_nIncludeVertexBlends = SExportOptions::VERTEX_BLENDS_SEPARATE;
    cTypes.AddChunk(sBlend);
    cTypes.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_FRONDS));
    cTypes.Batch();
    ASSERT_EQ(cTypes.m_sRootBatch.m_vChildren.size(), 2u);
    EXPECT_EQ(cTypes.m_sRootBatch.m_vChildren[0]->m_strName, "Branches_Blend");
    EXPECT_EQ(cTypes.m_sRootBatch.m_vChildren[1]->m_strName, "Fronds");
}

TEST(CTreeGeometryBatching, VertexRecordsCarryTheSkinAndChunkValues)
{
    TestSysApp::Get();
    CSkin cSkin;
    MakeQuadStrip(cSkin, 1, false);
    CSkinVertex& v = cSkin.m_pVertices[0];
    v.m_vecAnchor = ZizVec3(0.0f, 0.0f, -1.0f);
    v.m_vecLodPosition = ZizVec3(0.0f, 0.0f, 1.0f);
    v.m_uiColor = 0xFF3366FFu; // red 0xFF, green 0x66, blue 0x33
    v.m_fBlendValue = 1.5f;
    cSkin.m_pVertexExtras[0].m_vecLightmapTexCoord = ZizVec2(0.25f, 0.75f);
    cSkin.m_pVertexExtras[0].m_uiBoneId = 6;
    cSkin.m_bPerVertexAnchors = 1;
    for (int i = 0; i < 12; ++i)
        v.m_sBranchWindData.m_afData[i] = static_cast<float>(i);
    for (bool bLightmap : {true, false})
    {
        SExportOptions sOptions = TypeGrouping(false);
        sOptions.m_bIncludeLightmapUVs = bLightmap;
        CTreeGeometry cGeometry(nullptr, sOptions);
        cGeometry.m_cExportWindStateMgr.m_eMode = Verdelune::VFX;
        STreeGeometryChunk sChunk = WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_BRANCHES, 1, 3);
        int nOwner = 0;
        sChunk.m_pNode = reinterpret_cast<CNode*>(&nOwner);
        sChunk.m_vecTexCoordOffset = ZizVec2(1.0f, 2.0f);
        sChunk.m_vecWindOrigin2 = ZizVec3(7.0f, 8.0f, 9.0f);
        sChunk.m_bLeafGroup2 = true;
        cGeometry.AddChunk(sChunk);
        cGeometry.Batch();
        const SExportVertex& s = OnlyChild(cGeometry.m_sRootBatch).m_vVertices.at(0);
        EXPECT_EQ(s.m_vecAnchor, ZizVec3(0.0f, 0.0f, -1.0f));
        EXPECT_EQ(s.m_vecOffset, ZizVec3(0.0f, 0.0f, 1.0f));
        EXPECT_EQ(s.m_vecLodOffset, ZizVec3(0.0f, 0.0f, 2.0f));
        EXPECT_EQ(s.m_vecTexCoords, ZizVec2(1.0f, 2.0f));
        EXPECT_EQ(s.m_vecTexCoords2, bLightmap ? ZizVec2(0.25f, 0.75f) : ZizVec2(0.0f, 0.0f));
        EXPECT_EQ(s.m_vecColor, ZizVec4(1.0f, 0x66 / 255.0f, 0x33 / 255.0f, 1.0f));
        EXPECT_EQ(s.m_fBlend, 1.0f);
        EXPECT_EQ(s.m_uiBoneId, 6u);
        EXPECT_EQ(s.m_nWeldOwner, reinterpret_cast<uint64_t>(&nOwner) + 3u);
        EXPECT_EQ(s.m_aChunkData[3], 7.0f);
        EXPECT_EQ(s.m_aChunkData[5], 9.0f);
        EXPECT_TRUE(s.m_bChunkFlag);
        EXPECT_EQ(s.m_eGeometryType, EXPORT_GEOMETRY_BRANCHES);
        // The VFX layout stores the four wind vectors as rows of x, y and z components.
        const float afRows[12] = {0, 3, 6, 9, 1, 4, 7, 10, 2, 5, 8, 11};
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(s.m_afWindData[i], afRows[i]) << i;
    }
}

// Unwrapped chunks move their texture coordinates into the area their texture group was given.
TEST(CTreeGeometryBatching, TextureGroupsMoveCoordinatesIntoTheirArea)
{
    TestSysApp::Get();
    const struct
    {
        int nTile;
        bool bStrip;
        ZizVec2 (*fnExpected)(ZizVec2);
    } aCases[] = {
        {0, false, [](ZizVec2 uv) { return ZizVec2(0.25f + 0.5f * uv.x, 0.25f + 0.5f * uv.y); }},
        {1012, false, [](ZizVec2 uv) { return ZizVec2(1.0f + uv.x, 1.0f + uv.y); }},
        {0, true, [](ZizVec2 uv) { return ZizVec2(0.25f + 0.5f * uv.x, uv.y); }},
    };
    for (const auto& c : aCases)
    {
        CSkin cSkin;
        MakeQuadStrip(cSkin, 1, true);
        SExportOptions sOptions = TypeGrouping(false);
        sOptions.m_bTextureUnwrapUVs = true;
        CTreeGeometry cGeometry(nullptr, sOptions);
        cGeometry.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_MESHES));
        SChunkGroup& sGroup =
            cGeometry.m_mapUnwrapGroups[cGeometry.GetUnwrapKey(&cGeometry.m_vChunks[0], false, false, 0)];
        sGroup.m_vecUvMin = ZizVec2(0.0f, 0.0f);
        sGroup.m_vecUvMax = ZizVec2(1.0f, 1.0f);
        sGroup.m_vecAtlasSize = ZizVec2(0.5f, 0.5f);
        sGroup.m_vecAtlasPos = ZizVec2(0.25f, 0.25f);
        sGroup.m_nTile = c.nTile;
        sGroup.m_bFixed = c.bStrip;
        cGeometry.Batch();
        const STreeGeometryBatch& cBatch = OnlyChild(cGeometry.m_sRootBatch);
        ASSERT_EQ(cBatch.m_vVertices.size(), 4u);
        for (uint32_t i = 0; i < 4; ++i)
        {
            const uint32_t uiSkin = cSkin.m_pQuadIndices[i];
            const ZizVec2 vecExpected = c.fnExpected(cSkin.m_pVertices[uiSkin].m_vecTexCoord);
            EXPECT_NEAR(cBatch.m_vVertices[i].m_vecTexCoords.x, vecExpected.x, 1e-6f) << c.nTile << c.bStrip;
            EXPECT_NEAR(cBatch.m_vVertices[i].m_vecTexCoords.y, vecExpected.y, 1e-6f) << c.nTile << c.bStrip;
        }
    }
}

// A scene object that places a mesh.
class PlacementObject : public ZizTransform
{
public:
    ZIZ_GUID GetClassID() const override { return {}; }
    std::string GetType() const override { return "Placement"; }
};

// A mesh placed by a transform object: scaled by 2, turned 90 degrees about Z, moved by 10 along X.
TEST(CTreeGeometryBatching, MeshesFollowTheirTransformObject)
{
    TestSysApp::Get();
    PlacementObject cPlacement;
    cPlacement.AddTransformProperties(true, true, true);
    cPlacement.SetTransform(ZizVec3(10.0f, 0.0f, 0.0f), ZizVec4(0.0f, 0.0f, 1.0f, 90.0f), ZizVec3(2.0f, 2.0f, 2.0f));
    cPlacement.SetName("Rock");
    CSkin cSkin;
    MakeQuadStrip(cSkin, 1, true);
    SExportOptions sOptions;
    sOptions.m_nGroupingHierarchyLevel = 1;
    CTreeGeometry cGeometry(nullptr, sOptions);
    STreeGeometryChunk sChunk = WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_MESHES);
    sChunk.m_pTransform = &cPlacement;
    cGeometry.AddChunk(sChunk);
    cGeometry.AddChunk(sChunk);
    cGeometry.Batch();
    ASSERT_EQ(cGeometry.m_sRootBatch.m_vChildren.size(), 2u) << "each placed chunk gets a batch of its own";
    EXPECT_EQ(cGeometry.m_sRootBatch.m_vChildren[0]->m_strName, "Rock");
    EXPECT_EQ(cGeometry.m_sRootBatch.m_vChildren[1]->m_strName, "Rock_2");
    const STreeGeometryBatch& cBatch = *cGeometry.m_sRootBatch.m_vChildren[0];
    ASSERT_EQ(cBatch.m_vVertices.size(), 4u);
    for (uint32_t i = 0; i < 4; ++i)
    {
        const ZizVec3 p = cSkin.m_pVertices[cSkin.m_pQuadIndices[i]].m_vecPosition;
        const SExportVertex& v = cBatch.m_vVertices[i];
        const ZizVec3 vecPosition = v.GetPosition();
        EXPECT_NEAR(vecPosition.x, 10.0f - 2.0f * p.y, 1e-5f) << i;
        EXPECT_NEAR(vecPosition.y, 2.0f * p.x, 1e-5f) << i;
        EXPECT_NEAR(vecPosition.z, 0.0f, 1e-5f) << i;
        EXPECT_NEAR(v.m_vecNormal.z, 1.0f, 1e-6f);
        EXPECT_EQ(v.m_nWeldOwner, reinterpret_cast<uint64_t>(&cPlacement));
    }
}

TEST(CTreeGeometryBatching, SpinesAreCopiedOnceAsRowsOfWind)
{
    STreeGeometryBatch cBatch;
    std::vector<CSpineVertex> vSpine(3);
    for (size_t k = 0; k < vSpine.size(); ++k)
    {
        vSpine[k].m_vecPosition = ZizVec3(0.0f, 0.0f, static_cast<float>(k));
        vSpine[k].SetRadius(1.0f / static_cast<float>(k + 1));
        for (int i = 0; i < 12; ++i)
            vSpine[k].m_sBranchWindData.m_afData[i] = static_cast<float>(10 * k + static_cast<size_t>(i));
    }
    cBatch.AddSpine(nullptr);
    EXPECT_TRUE(cBatch.m_vSpine.empty());
    cBatch.AddSpine(&vSpine);
    std::vector<CSpineVertex> vOther(5);
    cBatch.AddSpine(&vOther);
    ASSERT_EQ(cBatch.m_vSpine.size(), 3u) << "a batch keeps its first spine";
    EXPECT_EQ(cBatch.m_vSpine[2].m_vecPosition, ZizVec3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(cBatch.m_vSpine[2].m_fRadius, 1.0f / 3.0f);
    EXPECT_EQ(cBatch.m_vSpine[1].m_afWind[0][1], 13.0f); // x of the second vector
    EXPECT_EQ(cBatch.m_vSpine[1].m_afWind[2][3], 21.0f); // z of the fourth vector
}

} // namespace
