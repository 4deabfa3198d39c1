#include "assets/CAssets.h"
#include "model/skin/CSkin.h"
#include "tests/assets/mesh/MeshTestFiles.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

const char* const c_szTriangle = "v 0 0 0\nv 2 0 0\nv 0 2 0\nf 1 2 3\n";
const char* const c_szQuad = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nf 1/1 2/2 3/3 4/4\n";

class CAssetsMeshesTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }
    void TearDown() override { TestSysApp::Get().Reset(); }

    // A mesh asset whose three levels are read from OBJ files.
    CAssets::SMesh& LoadedMesh(const std::string& strName)
    {
        CAssets::SMesh& sMesh = m_cAssets.m_vMeshes[size_t(m_cAssets.MakeNewMesh(strName, -1))];
        for (int i = 0; i < 3; ++i)
            sMesh.m_vLods[size_t(i)].m_strFilename =
                m_cFolder.Write(strName + std::to_string(i) + ".obj", i == 1 ? c_szQuad : c_szTriangle);
        m_cAssets.LoadMesh(sMesh, -1);
        return sMesh;
    }

    CMeshTestFolder m_cFolder;
    CAssets m_cAssets{nullptr};
};

} // namespace

TEST_F(CAssetsMeshesTest, SingleReadGivesTheFileAsTrianglesWithoutTheLibrary)
{
    SMeshInfo::SLod sLod;
    sLod.m_strFilename = m_cFolder.Write("thumb.obj", c_szQuad);
    ASSERT_TRUE(CAssets::LoadMeshSingle(sLod));
    EXPECT_EQ(sLod.m_vVertices.size(), 4u);
    EXPECT_EQ(sLod.m_vIndices.size(), 6u) << "the quad is split in two triangles";
    EXPECT_TRUE(sLod.m_vQuadIndices.empty());
    EXPECT_EQ(sLod.m_boxExtents.m_vecMax, ZizVec3(1, 1, 0)) << "file units, no preparation";
    EXPECT_TRUE(m_cAssets.m_vMeshes.empty());

    SMeshInfo::SLod sMissing;
    sMissing.m_strFilename = m_cFolder.Path("none.obj");
    EXPECT_FALSE(CAssets::LoadMeshSingle(sMissing));
    SMeshInfo::SLod sUnnamed;
    EXPECT_FALSE(CAssets::LoadMeshSingle(sUnnamed));
}

TEST_F(CAssetsMeshesTest, DistanceScalesAreRecomputedOnlyWhereTheyDoNotFit)
{
    CAssets::SMesh& sMesh = LoadedMesh("Leaf");
    sMesh.m_vLods[0].m_vDistanceScales.assign(sMesh.m_vLods[0].m_vVertices.size(), 7.0f);
    sMesh.m_vLods[1].m_vDistanceScales.clear();
    CAssets::UpdateVertexDistanceScalesIfNecessary(sMesh);
    EXPECT_EQ(sMesh.m_vLods[0].m_vDistanceScales, std::vector<float>(3, 7.0f));
    ASSERT_EQ(sMesh.m_vLods[1].m_vDistanceScales.size(), 4u);
    const std::vector<float>& vScales = sMesh.m_vLods[1].m_vDistanceScales;
    EXPECT_FLOAT_EQ(*std::max_element(vScales.begin(), vScales.end()), 1.0f);
    EXPECT_FLOAT_EQ(*std::min_element(vScales.begin(), vScales.end()), 0.0f) << "the corner at the origin";
}

TEST_F(CAssetsMeshesTest, CombinedLevelsFollowTheChainAndGoWhenItIsCut)
{
    CAssets::SMesh& sFirst = LoadedMesh("A");
    const int nFirst = sFirst.m_nId;
    const int nSecond = LoadedMesh("B").m_nId;
    CAssets::SMesh* pA = &m_cAssets.m_vMeshes[0];
    CAssets::SMesh* pB = &m_cAssets.m_vMeshes[1];
    pA->m_nMoreLodsMeshId = nSecond;
    pB->m_nMoreLodsMeshId = nFirst; // a loop ends where it began
    m_cAssets.UpdateMeshCombinedLODs();
    ASSERT_NE(pA->m_pCombinedLods, nullptr);
    ASSERT_NE(pB->m_pCombinedLods, nullptr);
    EXPECT_EQ(m_cAssets.GetMesh(unsigned(nFirst)), pA->m_pCombinedLods);
    EXPECT_EQ(pA->m_pCombinedLods->m_vLods.size(), 6u);
    EXPECT_EQ(pA->m_pCombinedLods->m_vLods[4].m_vVertices.size(), 4u) << "B's quad level follows A's levels";

    // A rebuild keeps the record and refreshes its levels; cutting the chain removes it.
    SMeshInfo* pCombined = pA->m_pCombinedLods;
    pB->m_nMoreLodsMeshId = -1;
    m_cAssets.UpdateMeshCombinedLODs();
    EXPECT_EQ(pA->m_pCombinedLods, pCombined);
    EXPECT_EQ(pB->m_pCombinedLods, nullptr);
    EXPECT_EQ(m_cAssets.GetMesh(unsigned(nSecond)), pB);
    pA->m_nMoreLodsMeshId = nSecond + 100;
    m_cAssets.UpdateMeshCombinedLODs();
    ASSERT_NE(pA->m_pCombinedLods, nullptr);
    EXPECT_EQ(pA->m_pCombinedLods->m_vLods.size(), 3u) << "an id that names no asset ends the chain";
    pA->m_nMoreLodsMeshId = -1;
    m_cAssets.UpdateMeshCombinedLODs();
    EXPECT_EQ(pA->m_pCombinedLods, nullptr);
    EXPECT_EQ(m_cAssets.GetMesh(unsigned(nFirst)), pA);
}

TEST_F(CAssetsMeshesTest, CollectionsEmptyTheirLevelsAndReloadThemWhenSwitchedOff)
{
    LoadedMesh("Gathered");
    LoadedMesh("Plain");
    CAssets::SMesh& sMesh = m_cAssets.m_vMeshes[0];
    const int nId = sMesh.m_nId;
    EXPECT_FALSE(m_cAssets.CollectionsInUse());

    m_cAssets.SetCollectionOnMesh(sMesh, true);
    EXPECT_TRUE(m_cAssets.CollectionsInUse());
    EXPECT_TRUE(m_cAssets.IsMeshACollection(unsigned(nId)));
    EXPECT_FALSE(m_cAssets.IsMeshACollection(unsigned(m_cAssets.m_vMeshes[1].m_nId)));
    EXPECT_FALSE(m_cAssets.IsMeshACollection(unsigned(nId + 100)));
    for (const SMeshInfo::SLod& sLod : sMesh.m_vLods)
    {
        EXPECT_TRUE(sLod.m_vVertices.empty());
        EXPECT_TRUE(sLod.m_vIndices.empty());
        EXPECT_TRUE(sLod.m_vQuadIndices.empty());
        EXPECT_FALSE(sLod.m_strFilename.empty());
    }

    // Setting the flag it already has changes nothing, gathered geometry included.
    sMesh.m_vLods[0].m_vVertices.resize(5);
    m_cAssets.SetCollectionOnMesh(sMesh, true);
    EXPECT_EQ(sMesh.m_vLods[0].m_vVertices.size(), 5u);

    m_cAssets.SetCollectionOnMesh(sMesh, false);
    EXPECT_EQ(sMesh.m_vLods[0].m_vVertices.size(), 3u);
    EXPECT_EQ(sMesh.m_vLods[1].m_vQuadIndices.size(), 4u);
    EXPECT_FLOAT_EQ(sMesh.m_vLods[0].m_fOrigScale, 2.0f);
    EXPECT_TRUE(sMesh.m_vLods[0].m_boxExtents.IsValid());
}

TEST_F(CAssetsMeshesTest, ClearingAndDeletingTouchOnlyCollections)
{
    for (const char* szName : {"C1", "Plain", "C2"})
        LoadedMesh(szName);
    const int nC1 = m_cAssets.m_vMeshes[0].m_nId;
    const int nPlain = m_cAssets.m_vMeshes[1].m_nId;
    const int nC2 = m_cAssets.m_vMeshes[2].m_nId;
    m_cAssets.SetCollectionOnMesh(m_cAssets.m_vMeshes[0], true);
    m_cAssets.SetCollectionOnMesh(m_cAssets.m_vMeshes[2], true);
    for (size_t i : {0u, 2u})
    {
        m_cAssets.m_vMeshes[i].m_vLods[0].m_vVertices.resize(3);
        m_cAssets.m_vMeshes[i].m_nCollectionSavedVertexCount = 3;
    }

    m_cAssets.ClearDirtyCollections({nC1, nPlain});
    EXPECT_TRUE(m_cAssets.m_vMeshes[0].m_vLods[0].m_vVertices.empty());
    EXPECT_TRUE(m_cAssets.m_vMeshes[0].m_vLods[0].m_strFilename.empty());
    EXPECT_EQ(m_cAssets.m_vMeshes[0].m_nCollectionSavedVertexCount, 0);
    EXPECT_FALSE(m_cAssets.m_vMeshes[1].m_vLods[0].m_vVertices.empty()) << "not a collection";
    EXPECT_FALSE(m_cAssets.m_vMeshes[1].m_vLods[0].m_strFilename.empty());
    EXPECT_EQ(m_cAssets.m_vMeshes[2].m_vLods[0].m_vVertices.size(), 3u) << "not named";

    EXPECT_TRUE(m_cAssets.DeleteCollections());
    ASSERT_EQ(m_cAssets.m_vMeshes.size(), 1u);
    EXPECT_EQ(m_cAssets.m_vMeshes[0].m_nId, nPlain);
    EXPECT_EQ(m_cAssets.GetMesh(unsigned(nC2)), nullptr);
    EXPECT_FALSE(m_cAssets.DeleteCollections());
    EXPECT_EQ(m_cAssets.m_vMeshes.size(), 1u);
}

namespace
{

// A one-triangle skin with the given corners.
void MakeTriangleSkin(CSkin& cSkin, const ZizVec3& a, const ZizVec3& b, const ZizVec3& c)
{
    std::vector<CSkinVertex> vVertices(3);
    vVertices[0].m_vecPosition = a;
    vVertices[1].m_vecPosition = b;
    vVertices[2].m_vecPosition = c;
    std::vector<uint32_t> vIndices{0, 1, 2};
    cSkin.AddTriangles(vVertices, vIndices);
}

} // namespace

TEST_F(CAssetsMeshesTest, GatheredSkinsAreMovedToTheOriginAndKeptAtUnitSize)
{
    CAssets::SMesh& sMesh = LoadedMesh("Gathered");
    sMesh.m_nPivotStyle = 1;
    m_cAssets.SetCollectionOnMesh(sMesh, true);
    const unsigned int uiId = unsigned(sMesh.m_nId);

    CSkin cFirst;
    MakeTriangleSkin(cFirst, ZizVec3(1, 0, 0), ZizVec3(5, 0, 0), ZizVec3(1, 2, 0));
    m_cAssets.ContributeSkinToCollection(&cFirst, uiId, ZizVec3(1, 0, 0), ERenderStage(1), nullptr, false, true);
    const SMeshInfo::SLod& sLod = sMesh.m_vLods[0];
    EXPECT_EQ(sMesh.m_vecCollectionOrigin, ZizVec3(1, 0, 0)) << "the first skin's origin, pivot style 1";
    EXPECT_FLOAT_EQ(sLod.m_fOrigScale, 4.0f);
    ASSERT_EQ(sLod.m_vVertices.size(), 3u);
    EXPECT_EQ(sLod.m_vVertices[1].m_vecPosition, ZizVec3(1, 0, 0));
    EXPECT_EQ(sLod.m_vVertices[2].m_vecPosition, ZizVec3(0, 0.5f, 0));

    // A second skin, moved by a transform, grows the box: everything is rescaled to the new size
    // and its indices follow the vertices already there.
    CSkin cSecond;
    MakeTriangleSkin(cSecond, ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), ZizVec3(0, 1, 0));
    ZizMatrix4 matMove(true);
    matMove.SetTranslation(ZizVec3(1, 0, 8));
    m_cAssets.ContributeSkinToCollection(&cSecond, uiId, ZizVec3(9, 9, 9), ERenderStage(1), &matMove, false, true);
    EXPECT_EQ(sMesh.m_vecCollectionOrigin, ZizVec3(1, 0, 0));
    EXPECT_FLOAT_EQ(sLod.m_fOrigScale, 8.0f);
    ASSERT_EQ(sLod.m_vIndices.size(), 6u);
    EXPECT_EQ(sLod.m_vIndices[3], 3u);
    EXPECT_EQ(sLod.m_vVertices[1].m_vecPosition, ZizVec3(0.5f, 0, 0));
    EXPECT_EQ(sLod.m_vVertices[5].m_vecPosition, ZizVec3(0, 0.125f, 1));
    EXPECT_EQ(sLod.m_boxExtents.m_vecMax, ZizVec3(0.5f, 0.25f, 1));
}

TEST_F(CAssetsMeshesTest, GatheringFollowsTheRenderStage)
{
    CAssets::SMesh& sMesh = LoadedMesh("Gathered");
    m_cAssets.SetCollectionOnMesh(sMesh, true);
    const unsigned int uiId = unsigned(sMesh.m_nId);
    CSkin cSkin;
    MakeTriangleSkin(cSkin, ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), ZizVec3(0, 1, 0));

    struct SCase
    {
        int nStage;
        int nSpineStyle;
        bool bFilter;
        size_t uiVertices;
    };
    for (const SCase& c : {SCase{0, 1, true, 0}, SCase{4, 1, true, 0}, SCase{0, 0, true, 3}, SCase{6, 0, true, 0},
                           SCase{6, 1, true, 3}, SCase{6, 0, false, 3}, SCase{2, 1, true, 3}})
    {
        sMesh.m_nSpineStyle = c.nSpineStyle;
        sMesh.m_vLods[0].m_vVertices.clear();
        sMesh.m_vLods[0].m_vIndices.clear();
        m_cAssets.ContributeSkinToCollection(&cSkin, uiId, ZizVec3(0, 0, 0), ERenderStage(c.nStage), nullptr, false,
                                             c.bFilter);
        EXPECT_EQ(sMesh.m_vLods[0].m_vVertices.size(), c.uiVertices)
            << "stage " << c.nStage << " style " << c.nSpineStyle << " filter " << c.bFilter;
    }

    // Stages 3 and 5 remember the counts before their skin, and a restoring pass cuts back to them.
    sMesh.m_vLods[0].m_vVertices.clear();
    sMesh.m_vLods[0].m_vIndices.clear();
    m_cAssets.ContributeSkinToCollection(&cSkin, uiId, ZizVec3(0, 0, 0), ERenderStage(3), nullptr, false, true);
    m_cAssets.ContributeSkinToCollection(&cSkin, uiId, ZizVec3(0, 0, 0), ERenderStage(3), nullptr, false, true);
    EXPECT_EQ(sMesh.m_vLods[0].m_vVertices.size(), 6u);
    m_cAssets.ContributeSkinToCollection(nullptr, uiId, ZizVec3(0, 0, 0), ERenderStage(3), nullptr, true, true);
    EXPECT_EQ(sMesh.m_vLods[0].m_vVertices.size(), 3u);
    EXPECT_EQ(sMesh.m_vLods[0].m_vIndices.size(), 3u);

    // Stages 7 to 10 add each vertex's own offset; an unknown or plain mesh takes nothing.
    cSkin.m_pVertices[0].m_vecAnchor = ZizVec3(0, 0, 3);
    sMesh.m_vLods[0].m_vVertices.clear();
    sMesh.m_vLods[0].m_vIndices.clear();
    sMesh.m_vLods[0].m_boxOrigExtents.Reset();
    m_cAssets.ContributeSkinToCollection(&cSkin, uiId, ZizVec3(0, 0, 0), ERenderStage(8), nullptr, false, true);
    EXPECT_EQ(sMesh.m_vLods[0].m_vVertices[0].m_vecPosition, ZizVec3(0, 0, 1));
    m_cAssets.ContributeSkinToCollection(&cSkin, uiId + 100, ZizVec3(0, 0, 0), ERenderStage(8), nullptr, false, true);
    EXPECT_EQ(sMesh.m_vLods[0].m_vVertices.size(), 3u);
}
