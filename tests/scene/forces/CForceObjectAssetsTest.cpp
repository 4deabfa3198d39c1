// A geometry force's mesh levels, asset choices, drops, ambient-occlusion buffers, export chunks,
// statistics and the global-lighting request of its normals projection.
#include "scene/forces/CForceObject.h"

#include "export/geometry/CTreeGeometry.h"
#include "model/generation/CObjectManager.h"
#include "render/CTreeBuffer.h"
#include "tests/scene/forces/ForceMeshes.h"
#include "tests/support/TestSysApp.h"
#include "scene/ZizLight.h"

#include <gtest/gtest.h>

namespace
{

class CForceAssets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_bProvideEmbreeDevice = true;
        m_pForce = CObjectManager::NewForceObject(&m_cModel, CForceObject::Geometry);
    }
    void TearDown() override { TestSysApp::Get().Reset(); }

    // A mesh whose levels hold boxes of 1, 2 and 3 units (empty where nLevels stops).
    int AddLeveledMesh(int nLevels)
    {
        return ForceMeshes::AddMeshAsset(m_cModel, "Levels",
                                         [&](SMeshInfo& m)
                                         {
                                             for (int k = 0; k < nLevels; ++k)
                                             {
                                                 SMeshInfo cLevel;
                                                 ForceMeshes::FillBox(cLevel, ZizVec3(0, 0, 0),
                                                                      ZizVec3(1, 1, 1) * float(k + 1));
                                                 m.m_vLods[size_t(k)].m_vVertices = cLevel.m_vLods[0].m_vVertices;
                                                 m.m_vLods[size_t(k)].m_vIndices = cLevel.m_vLods[0].m_vIndices;
                                             }
                                         });
    }
    int AddMaterial(const std::string& strName, int nId)
    {
        const int nIndex = m_cModel.GetAssets()->MakeNewMaterial(strName, nId);
        (void)nIndex;
        std::vector<SAssetInfo> v;
        m_cModel.GetAssets()->GetMaterialAssets(v);
        m_pForce->MaterialAssetsChanged(v);
        return nId;
    }
    // The levels' sizes: the largest x of each level's skin.
    std::vector<float> LevelSizes()
    {
        std::vector<float> v;
        for (const CForceObject::SLod& s : m_pForce->m_vLods)
        {
            float f = 0.0f;
            for (uint32_t i = 0; i < s.m_cSkin.m_uiNumVertices; ++i)
                f = std::max(f, s.m_cSkin.m_pVertices[i].m_vecPosition.x);
            v.push_back(f);
        }
        return v;
    }

    CTreeModel m_cModel;
    CForceObject* m_pForce = nullptr;
};

} // namespace

TEST_F(CForceAssets, LevelsTakeTheMeshLevelTheCurveChoosesOrTheNextLowerDetail)
{
    struct SCase
    {
        int m_nMeshLevels;
        std::vector<float> m_vSizes;
    };
    const SCase aCases[] = {{3, {1, 2, 3}}, {1, {1, 1, 1}}, {2, {1, 2, 2}}};
    for (const SCase& c : aCases)
    {
        ForceMeshes::UseMeshAsset(m_cModel, *m_pForce, AddLeveledMesh(c.m_nMeshLevels));
        m_pForce->SetLodData(3);
        m_pForce->BuildMeshDL();
        ASSERT_EQ(m_pForce->m_vLods.size(), 3u);
        EXPECT_EQ(LevelSizes(), c.m_vSizes) << c.m_nMeshLevels;
        EXPECT_FALSE(m_pForce->m_bRebuildMeshList);
        EXPECT_EQ(m_pForce->GetExtents().m_vecMax, ZizVec3(1, 1, 1)) << "the first level's box";
        for (const CForceObject::SLod& s : m_pForce->m_vLods)
            EXPECT_NE(s.m_pBuffer, nullptr);
    }
    // Without a mesh the levels keep empty skins and the extents stay empty.
    m_pForce->m_pMesh->SetAsInt(0);
    m_pForce->BuildMeshDL();
    EXPECT_EQ(m_pForce->m_vLods.size(), 3u);
    EXPECT_EQ(m_pForce->m_vLods[0].m_cSkin.GetNumTriangles(), 0u);
    EXPECT_FALSE(m_pForce->GetExtents().IsValid());
}

TEST_F(CForceAssets, AVanishedAssetResetsTheChoiceToNone)
{
    AddMaterial("A", 3);
    AddMaterial("B", 7);
    m_pForce->m_pMaterial->SetAsInt(7);
    EXPECT_EQ(m_pForce->m_pMaterial->GetAsInt(), 7);
    m_cModel.GetAssets()->DeleteMaterial(static_cast<unsigned int>(m_cModel.GetAssets()->m_mapMaterialIndices.at(7)));
    std::vector<SAssetInfo> v;
    m_cModel.GetAssets()->GetMaterialAssets(v);
    m_pForce->MaterialAssetsChanged(v);
    std::vector<std::string> vNames;
    std::vector<int> vValues;
    m_pForce->m_pMaterial->GetEnumerationNames(vNames, vValues);
    EXPECT_EQ(vNames, std::vector<std::string>({"None", "A"}));
    EXPECT_EQ(vValues, std::vector<int>({0, 3}));
    EXPECT_EQ(m_pForce->m_pMaterial->GetAsInt(), 0);
    // An empty mesh library offers only "None".
    ForceMeshes::RefreshMeshes(m_cModel, *m_pForce);
    m_pForce->m_pMesh->GetEnumerationNames(vNames, vValues);
    EXPECT_EQ(vNames, std::vector<std::string>({"None"}));
    EXPECT_EQ(m_pForce->m_pMesh->GetAsInt(), 0);
}

TEST_F(CForceAssets, DropsAreUndoableEditsOfGeometryForcesOnly)
{
    const int nMesh = AddLeveledMesh(1);
    AddMaterial("Bark", 5);
    ForceMeshes::RefreshMeshes(m_cModel, *m_pForce);
    CForceObject* pMagnet = CObjectManager::NewForceObject(&m_cModel, CForceObject::Magnet);
    pMagnet->InvokeCalculate();
    TestSysApp::Get().m_vUndoCalls.clear();
    pMagnet->DropMesh(static_cast<unsigned int>(nMesh));
    pMagnet->DropMaterial(5);
    EXPECT_TRUE(TestSysApp::Get().m_vUndoCalls.empty());
    EXPECT_EQ(pMagnet->GetMeshId(), 0xFFFFFFFFu);

    m_pForce->DropMesh(static_cast<unsigned int>(nMesh));
    EXPECT_EQ(m_pForce->GetMeshId(), static_cast<unsigned int>(nMesh)) << "the property holds the dropped mesh";
    EXPECT_FALSE(m_pForce->IncludeInModel());
    EXPECT_EQ(m_pForce->GetMaterialID(), 0xFFFFFFFFu) << "not part of the plant yet";
    m_pForce->DropMaterial(5);
    EXPECT_TRUE(m_pForce->IncludeInModel()) << "a material puts the mesh into the plant";
    EXPECT_EQ(m_pForce->GetMaterialID(), 5u);
    ASSERT_EQ(TestSysApp::Get().m_vUndoCalls.size(), 2u);
    EXPECT_EQ(TestSysApp::Get().m_vUndoCalls[0].m_strDescription, "dropped mesh");
    EXPECT_EQ(TestSysApp::Get().m_vUndoCalls[1].m_strDescription, "dropped material");
}

TEST_F(CForceAssets, IncludedMeshesExportOneChunkPerLevelAndOcclude)
{
    ForceMeshes::UseMeshAsset(m_cModel, *m_pForce, AddLeveledMesh(3));
    m_pForce->SetLodData(3);
    AddMaterial("Bark", 5);
    m_pForce->m_pAmbientOccluder->SetAsBool(false);
    std::vector<CTreeBuffer*> vBuffers;
    std::vector<int> vMaterials;
    std::vector<bool> vFlags;
    std::vector<ZizMatrix4> vTransforms;
    m_pForce->BuildMeshDL();
    m_pForce->CollectRenderBuffersForAO(vBuffers, vMaterials, vFlags, vTransforms);
    EXPECT_TRUE(vBuffers.empty()) << "neither included nor occluding";
    m_pForce->m_pAmbientOccluder->SetAsBool(true);
    m_pForce->SetTranslation(ZizVec3(1, 2, 3));
    m_pForce->CollectRenderBuffersForAO(vBuffers, vMaterials, vFlags, vTransforms);
    ASSERT_EQ(vBuffers.size(), 3u) << "an occluder alone takes part";
    EXPECT_EQ(vFlags, std::vector<bool>(3, false));
    EXPECT_EQ(vTransforms[2].GetTranslation(), ZizVec3(1, 2, 3));

    for (int nLod = 0; nLod < 4; ++nLod)
    {
        CTreeGeometry cNone;
        cNone.m_sOptions.m_nCurrentLod = nLod;
        m_pForce->GatherExportData(cNone);
        EXPECT_TRUE(cNone.GetChunks().empty()) << "no material, no chunk";
    }
    m_pForce->DropMaterial(5);
    for (int nLod = 0; nLod < 4; ++nLod)
    {
        CTreeGeometry cGeometry;
        cGeometry.m_sOptions.m_nCurrentLod = nLod;
        m_pForce->GatherExportData(cGeometry);
        ASSERT_EQ(cGeometry.GetChunks().size(), nLod < 3 ? 1u : 0u) << nLod;
        if (nLod == 3)
            continue;
        const STreeGeometryChunk& s = cGeometry.GetChunks()[0];
        EXPECT_EQ(s.m_eGeometryType, 6);
        EXPECT_EQ(s.m_nMaterialId, 5);
        EXPECT_EQ(s.m_pSourceObject, m_pForce);
        EXPECT_EQ(s.m_pSkin, &m_pForce->m_vLods[size_t(nLod)].m_cSkin);
        EXPECT_EQ(s.m_fLightmapWeight, 1.0f);
    }
    CTreeGeometry cSelected;
    cSelected.m_sOptions.m_bGroupingOnlySelected = true;
    m_pForce->Select(false);
    m_pForce->GatherExportData(cSelected);
    EXPECT_TRUE(cSelected.GetChunks().empty());
    m_pForce->Select(true);
    m_pForce->GatherExportData(cSelected);
    EXPECT_EQ(cSelected.GetChunks().size(), 1u);

    // The statistics count the shown level's triangles.
    CTreeModel::SStats sTotal, sSelected;
    m_pForce->UpdateStats(sTotal, sSelected);
    EXPECT_EQ(sTotal.m_uiGeometryForcePolygons, 12u);
    EXPECT_EQ(sSelected.m_uiGeometryForcePolygons, 12u);
    EXPECT_EQ(sTotal.m_cExtents.m_vecMax, ZizVec3(2, 3, 4));
}

TEST_F(CForceAssets, AMeshChangeDuringALoadRunsThePendingCalculate)
{
    TestSysApp::Get().m_bLoading = true;
    m_pForce->m_pSource->SetAsInt(1);
    ForceMeshes::RefreshMeshes(m_cModel, *m_pForce);
    EXPECT_EQ(m_pForce->m_eSource, 1);
    TestSysApp::Get().m_bLoading = false;
}

TEST_F(CForceAssets, ChangingTheNormalsProjectionRecomputesGlobalLighting)
{
    m_pForce->InvokeCalculate();
    const unsigned int uiBefore = m_cModel.m_pLight->m_uiGlobalLightingRequests;
    m_pForce->m_pStrength->SetAsDouble(0.25);
    m_pForce->InvokeCalculate();
    EXPECT_EQ(m_cModel.m_pLight->m_uiGlobalLightingRequests, uiBefore);
    m_pForce->m_pNormalsProjection->SetAsInt(1);
    m_pForce->InvokeCalculate();
    EXPECT_EQ(m_cModel.m_pLight->m_uiGlobalLightingRequests, uiBefore + 1);
    // Moving a projecting force asks again.
    m_pForce->SetTranslation(ZizVec3(0, 0, 1));
    EXPECT_GE(m_cModel.m_pLight->m_uiGlobalLightingRequests, uiBefore + 2);
}

TEST(CForceCircles, VertexCountsFollowTheRadiusWithinTheirBounds)
{
    const std::pair<float, int> aCases[] = {{0.5f, 24}, {10.0f, 200}, {50.0f, 400}, {0.0f, 24}, {1.25f, 25}};
    for (const auto& [fRadius, nCount] : aCases)
        EXPECT_EQ(CForceObject::CircleVertexCount(fRadius), nCount) << fRadius;
}

TEST_F(CForceAssets, TheModelsStatisticsCountIncludedGeometryForces)
{
    ForceMeshes::UseMeshAsset(m_cModel, *m_pForce, AddLeveledMesh(1));
    m_pForce->m_pIncludeInModel->SetAsBool(true);
    m_pForce->InvokeCalculate();
    m_cModel.UpdateStats();
    EXPECT_EQ(m_cModel.m_sStats.m_uiGeometryForcePolygons, 12u);
    m_pForce->Hide(true);
    m_cModel.UpdateStats();
    EXPECT_EQ(m_cModel.m_sStats.m_uiGeometryForcePolygons, 0u) << "a hidden force does not count";
}
