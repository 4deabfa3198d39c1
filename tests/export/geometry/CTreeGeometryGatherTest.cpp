#include "export/geometry/CTreeGeometry.h"
#include "scene/CCollisionObject.h"
#include "tests/export/geometry/ExportSkinFixture.h"
#include "tests/generators/branch/BranchTestPlant.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace
{

// A trunk with a few limbs, the generators named "Trunk" and "Limb".
class GatherFixture : public ::testing::Test
{
protected:
    GatherFixture() : m_cPlant(2)
    {
        m_cPlant.StraightTrunk(20.0f, 9);
        m_cPlant.Set(2, "Spine:Orientation:Start angle", 0.5f);
        m_cPlant.Set(2, "Skin:Radius:Length kill ratio", 0.0f);
        m_cPlant.Set(2, "Generation:Frequency", 4.0f);
        m_cPlant.Compute();
        m_cPlant.m_pRoot->m_uiFlags.m_bValidPosition = true;
        m_cPlant.Generator(1)->SetName("Trunk");
        m_cPlant.Generator(2)->SetName("Limb");
        for (int nLevel = 1; nLevel <= 2; ++nLevel)
            for (CBranchNode* pNode : m_cPlant.Nodes(nLevel))
                if (pNode->m_sLod.m_cSkin.m_uiNumVertices > 0 && pNode->m_sLod.m_cSkin.m_uiNumIndices > 0)
                    m_vSkinned.push_back(pNode);
    }

    // Gathers and batches a mesh export of the plant.
    std::unique_ptr<CTreeGeometry> Batched(const SExportOptions& sOptions)
    {
        auto pGeometry = std::make_unique<CTreeGeometry>(&m_cPlant.m_cModel, sOptions);
        m_cPlant.m_cModel.GatherExportData(*pGeometry);
        pGeometry->PreProcessMaterials(nullptr);
        pGeometry->Batch();
        return pGeometry;
    }

    static SExportOptions Hierarchy(int nLevel)
    {
        SExportOptions sOptions;
        sOptions.m_nGrouping = SExportOptions::GROUPING_BY_HIERARCHY;
        sOptions.m_nGroupingHierarchyLevel = nLevel;
        return sOptions;
    }

    CBranchTestPlant m_cPlant;
    std::vector<CBranchNode*> m_vSkinned;
};

TEST_F(GatherFixture, EveryVisibleNodeContributesOneChunkAtLevelZero)
{
    ASSERT_GE(m_vSkinned.size(), 3u) << "the plant has a trunk and limbs";
    ASSERT_EQ(m_cPlant.Nodes(1).size(), 1u);
    CTreeGeometry cGeometry(&m_cPlant.m_cModel, SExportOptions());
    m_cPlant.m_cModel.GatherExportData(cGeometry);
    ASSERT_EQ(cGeometry.m_vChunks.size(), m_vSkinned.size());
    // Breadth first: the trunk before its limbs.
    EXPECT_EQ(cGeometry.m_vChunks[0].m_pNode, m_cPlant.Nodes(1)[0]);
    for (const STreeGeometryChunk& sChunk : cGeometry.m_vChunks)
    {
        EXPECT_EQ(sChunk.m_nLod, 0);
        EXPECT_EQ(sChunk.m_eGeometryType, EXPORT_GEOMETRY_BRANCHES);
        EXPECT_NE(sChunk.m_pSpine, nullptr);
    }
    size_t nBones = 0;
    for (CBranchNode* pNode : m_vSkinned)
        nBones += pNode->m_sLod.m_vBones.size();
    EXPECT_EQ(cGeometry.m_mapBones.size(), nBones);

    // A game export asking for the highest level only gathers level 0 alone.
    SExportOptions sGame = SExportOptions::GameDefaults();
    sGame.m_nGroupingLod = SExportOptions::LOD_HIGHEST_ONLY;
    CTreeGeometry cGame(&m_cPlant.m_cModel, sGame);
    m_cPlant.m_cModel.GatherExportData(cGame);
    EXPECT_EQ(cGame.m_vChunks.size(), m_vSkinned.size());
    EXPECT_EQ(cGame.m_sOptions.m_nCurrentLod, 0);

    // All levels of a model with one level: one pass; with no level at all: no node pass.
    sGame.m_nGroupingLod = SExportOptions::LOD_ALL;
    CTreeGeometry cAll(&m_cPlant.m_cModel, sGame);
    m_cPlant.m_cModel.GatherExportData(cAll);
    EXPECT_EQ(cAll.m_vChunks.size(), m_vSkinned.size());
    m_cPlant.m_cModel.m_nNumLods = 0;
    CTreeGeometry cNone(&m_cPlant.m_cModel, sGame);
    m_cPlant.m_cModel.GatherExportData(cNone);
    m_cPlant.m_cModel.m_nNumLods = 1;
    EXPECT_TRUE(cNone.m_vChunks.empty());
}

TEST_F(GatherFixture, CollisionObjectsAreRecordedOnce)
{
    CCollisionObject cSphere(&m_cPlant.m_cModel);
    cSphere.SetInfo(ZizVec3(1.0f, 2.0f, 3.0f), 0.5f, false, ZizVec3(9.0f, 9.0f, 9.0f));
    cSphere.m_pUserData->SetAsString("Rock");
    CCollisionObject cCapsule(&m_cPlant.m_cModel);
    cCapsule.SetInfo(ZizVec3(0.0f, 0.0f, 0.0f), 1.0f, true, ZizVec3(0.0f, 0.0f, 4.0f));
    m_cPlant.m_cModel.m_vCollisionObjects = {&cSphere, &cCapsule};
    CTreeGeometry cGeometry(&m_cPlant.m_cModel, SExportOptions());
    m_cPlant.m_cModel.GatherExportData(cGeometry);
    m_cPlant.m_cModel.m_vCollisionObjects.clear();
    ASSERT_EQ(cGeometry.m_vCollisionObjects.size(), 2u);
    EXPECT_EQ(cGeometry.m_vCollisionObjects[0].m_vecPosition2, ZizVec3(1.0f, 2.0f, 3.0f))
        << "a sphere has both positions equal";
    EXPECT_EQ(cGeometry.m_vCollisionObjects[0].m_strName, "Rock");
    EXPECT_EQ(cGeometry.m_vCollisionObjects[1].m_vecPosition2, ZizVec3(0.0f, 0.0f, 4.0f));
    EXPECT_EQ(cGeometry.m_vCollisionObjects[1].m_fRadius, 1.0f);
}

TEST_F(GatherFixture, HierarchyBatchesFollowTheNodeTree)
{
    const size_t nLimbs = m_vSkinned.size() - 1;
    {
        std::unique_ptr<CTreeGeometry> pGeometry = Batched(Hierarchy(0));
        EXPECT_TRUE(pGeometry->m_sRootBatch.m_vChildren.empty()) << "level 0 keeps everything in the root";
        EXPECT_EQ(pGeometry->m_sRootBatch.m_vChunks.size(), m_vSkinned.size());
        EXPECT_GT(pGeometry->m_sRootBatch.m_nNumPolygons, 0);
    }
    {
        std::unique_ptr<CTreeGeometry> pGeometry = Batched(Hierarchy(1));
        ASSERT_EQ(pGeometry->m_sRootBatch.m_vChildren.size(), 1u);
        const STreeGeometryBatch& cTrunk = *pGeometry->m_sRootBatch.m_vChildren[0];
        EXPECT_EQ(cTrunk.m_strName, "Trunk");
        EXPECT_TRUE(cTrunk.m_vChildren.empty()) << "a whole trunk goes into one batch";
        EXPECT_EQ(cTrunk.m_vChunks.size(), m_vSkinned.size());
        EXPECT_TRUE(pGeometry->m_sRootBatch.m_vVertices.empty());
    }
    {
        SExportOptions sOptions = Hierarchy(2);
        sOptions.m_bIncludeBranchSpines = true;
        std::unique_ptr<CTreeGeometry> pGeometry = Batched(sOptions);
        ASSERT_EQ(pGeometry->m_sRootBatch.m_vChildren.size(), 1u);
        const STreeGeometryBatch& cTrunk = *pGeometry->m_sRootBatch.m_vChildren[0];
        EXPECT_EQ(cTrunk.m_vChunks.size(), 1u);
        EXPECT_EQ(cTrunk.m_vSpine.size(), m_cPlant.Nodes(1)[0]->m_sLod.m_vSpineSamples.size());
        ASSERT_EQ(cTrunk.m_vChildren.size(), nLimbs);
        // Limbs of one generator under one parent get counted names.
        for (size_t i = 0; i < nLimbs; ++i)
            EXPECT_EQ(cTrunk.m_vChildren[i]->m_strName, i == 0 ? std::string("Limb") : "Limb_" + std::to_string(i + 1));
        pGeometry->RecomputeBatchCount();
        EXPECT_EQ(pGeometry->m_nBatchCount, static_cast<int>(2 + nLimbs));
    }
}

// A game export with a hierarchy level groups by hierarchy under each level batch, whatever its grouping.
TEST_F(GatherFixture, GameExportsGroupByHierarchyUnderTheirLevel)
{
    SExportOptions sOptions = SExportOptions::GameDefaults();
    sOptions.m_nGroupingLod = SExportOptions::LOD_HIGHEST_ONLY;
    sOptions.m_nGrouping = SExportOptions::GROUPING_BY_GAME_GEOMETRY_TYPE;
    sOptions.m_nGroupingHierarchyLevel = 1;
    std::unique_ptr<CTreeGeometry> pGeometry = Batched(sOptions);
    ASSERT_EQ(pGeometry->m_sRootBatch.m_vChildren.size(), 1u);
    const STreeGeometryBatch& cLevel = *pGeometry->m_sRootBatch.m_vChildren[0];
    EXPECT_EQ(cLevel.m_strName, "LOD0");
    ASSERT_EQ(cLevel.m_vChildren.size(), 1u);
    EXPECT_EQ(cLevel.m_vChildren[0]->m_strName, "Trunk");
    EXPECT_TRUE(cLevel.m_vChildren[0]->m_vChildren.empty());
    EXPECT_EQ(cLevel.m_vChildren[0]->m_nNumQuads, 0) << "game exports split quads";

    sOptions.m_nGroupingHierarchyLevel = 0;
    std::unique_ptr<CTreeGeometry> pTypes = Batched(sOptions);
    const STreeGeometryBatch& cTypes = *pTypes->m_sRootBatch.m_vChildren.at(0);
    ASSERT_EQ(cTypes.m_vChildren.size(), 1u);
    EXPECT_EQ(cTypes.m_vChildren[0]->m_strName, "Branches");
    EXPECT_EQ(cTypes.m_vChildren[0]->m_nWindGeometryType, 0);
}

TEST_F(GatherFixture, GroupingByGeneratorTypeAndMaterial)
{
    SExportOptions sOptions;
    sOptions.m_nGrouping = SExportOptions::GROUPING_BY_GENERATOR;
    std::unique_ptr<CTreeGeometry> pGenerators = Batched(sOptions);
    ASSERT_EQ(pGenerators->m_sRootBatch.m_vChildren.size(), 2u);
    EXPECT_EQ(pGenerators->m_sRootBatch.m_vChildren[0]->m_strName, "Trunk");
    EXPECT_EQ(pGenerators->m_sRootBatch.m_vChildren[1]->m_strName, "Limb");
    EXPECT_EQ(pGenerators->m_sRootBatch.m_vChildren[1]->m_vChunks.size(), m_vSkinned.size() - 1);

    // Generators of one name keep their own batches, both under that name.
    m_cPlant.Generator(1)->SetName("Limb");
    std::unique_ptr<CTreeGeometry> pSameName = Batched(sOptions);
    ASSERT_EQ(pSameName->m_sRootBatch.m_vChildren.size(), 2u);
    EXPECT_EQ(pSameName->m_sRootBatch.m_vChildren[0]->m_strName, "Limb");
    EXPECT_EQ(pSameName->m_sRootBatch.m_vChildren[1]->m_strName, "Limb");

    sOptions.m_nGrouping = SExportOptions::GROUPING_BY_GEOMETRY_TYPE;
    std::unique_ptr<CTreeGeometry> pTypes = Batched(sOptions);
    ASSERT_EQ(pTypes->m_sRootBatch.m_vChildren.size(), 1u);
    EXPECT_EQ(pTypes->m_sRootBatch.m_vChildren[0]->m_strName, "Branches");

    sOptions.m_nGrouping = SExportOptions::GROUPING_BY_MATERIAL;
    std::unique_ptr<CTreeGeometry> pMaterials = Batched(sOptions);
    std::set<int> setIds;
    for (const STreeGeometryChunk& sChunk : pMaterials->m_vChunks)
        setIds.insert(sChunk.m_nMaterialId);
    EXPECT_EQ(pMaterials->m_sRootBatch.m_vChildren.size(), setIds.size());
    for (const STreeGeometryBatch* pBatch : pMaterials->m_sRootBatch.m_vChildren)
    {
        const std::string strExported = pMaterials->m_mapMaterials.at(pBatch->FirstMaterialId()).m_strName;
        EXPECT_EQ(pBatch->m_strName + "_Mat", strExported);
    }
}

// The points of a welded batch are the distinct positions of each node's used skin vertices.
TEST_F(GatherFixture, WeldedPointsMatchAHandCount)
{
    std::unique_ptr<CTreeGeometry> pGeometry = Batched(Hierarchy(0));
    size_t nExpected = 0;
    for (CBranchNode* pNode : m_vSkinned)
    {
        const CSkin& cSkin = pNode->m_sLod.m_cSkin;
        std::set<std::tuple<float, float, float>> setPositions;
        const bool bQuads = cSkin.m_uiNumQuadIndices > 0;
        const uint32_t* pIndices = bQuads ? cSkin.m_pQuadIndices : cSkin.m_pIndices;
        const uint32_t uiCount = bQuads ? cSkin.m_uiNumQuadIndices : cSkin.m_uiNumIndices;
        for (uint32_t i = 0; i < uiCount; ++i)
        {
            const ZizVec3& p = cSkin.m_pVertices[pIndices[i]].m_vecPosition;
            setPositions.insert({p.x == 0.0f ? 0.0f : p.x, p.y == 0.0f ? 0.0f : p.y, p.z == 0.0f ? 0.0f : p.z});
        }
        nExpected += setPositions.size();
    }
    pGeometry->m_nBatchCount = 0;
    pGeometry->m_nPolygonCount = 0;
    pGeometry->PreProcessBatchGeometryRecursive(&pGeometry->m_sRootBatch, ZizVec3::kZero);
    const STreeGeometryBatch& cRoot = pGeometry->m_sRootBatch;
    EXPECT_LT(cRoot.m_vPoints.size(), cRoot.m_vVertices.size()) << "texture seams share points";
    EXPECT_EQ(cRoot.m_vPoints.size(), nExpected);
    EXPECT_EQ(pGeometry->m_nPolygonCount, cRoot.m_nNumPolygons);
    EXPECT_TRUE(cRoot.m_cExtents.IsValid());
}

} // namespace
