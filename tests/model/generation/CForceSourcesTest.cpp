// Geometry forces fed by the skins of generators: feeding, queries, pass warnings, containers.
#include "model/generation/CObjectManager.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "tests/model/EditsTestKinds.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

namespace
{

// A node whose only rendered skin is its edit skin.
class CSkinnedNode : public CEditsNode
{
public:
    void GetRenderedSkins(std::vector<CSkin*>& vSkins) override { vSkins.push_back(&m_cSkin); }
};

// A square wall in the plane x = fX, from -5 to 5 in y and z, as two triangles.
void MakeWall(CSkin& cSkin, float fX)
{
    cSkin.SetNumVertices(4);
    cSkin.SetNumIndices(6);
    const float a[4][2] = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    for (uint32_t i = 0; i < 4; ++i)
    {
        cSkin.m_pVertices[i] = CSkinVertex{};
        cSkin.m_pVertices[i].m_vecPosition = ZizVec3(fX, a[i][0], a[i][1]);
        cSkin.m_pVertices[i].m_vecNormal = ZizVec3(-1, 0, 0);
    }
    const uint32_t aIndices[6] = {0, 2, 1, 0, 3, 2};
    std::copy(aIndices, aIndices + 6, cSkin.m_pIndices);
}

class CForceSources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_bProvideEmbreeDevice = true;
        m_pForce = CObjectManager::NewForceObject(&m_cModel, CForceObject::Geometry);
        m_pForce->m_pSource->SetAsInt(1);
        m_pForce->InvokeCalculate();
        m_pWall = AddGenerator("Wall", 2);
        m_pNode = new CSkinnedNode;
        m_pNode->SetGenerator(m_pWall);
        m_pWall->AddNode(m_pNode);
        MakeWall(m_pNode->m_cSkin, 5.0f);
    }
    void TearDown() override
    {
        m_cModel.m_vGenerators.clear();
        TestSysApp::Get().Reset();
    }
    CFakeGenerator* AddGenerator(const std::string& strName, int nPass)
    {
        m_vGenerators.push_back(std::make_unique<CFakeGenerator>(strName, &m_cModel, new CEditsNode));
        m_vGenerators.back()->m_nPassIndex = nPass - 1;
        m_cModel.m_vGenerators.push_back(m_vGenerators.back().get());
        return m_vGenerators.back().get();
    }
    void UseSources(std::vector<CGenerator*> vSources)
    {
        m_pForce->MaReplaceGenerators(vSources);
        m_pForce->InitForCompute();
    }
    bool Closest(const ZizVec3& p, ZizVec3& c) const
    {
        return m_pForce->MaClosestPoint(p, c, nullptr, FLT_MAX, nullptr);
    }

    CTreeModel m_cModel;
    std::vector<std::unique_ptr<CFakeGenerator>> m_vGenerators;
    CForceObject* m_pForce = nullptr;
    CFakeGenerator* m_pWall = nullptr;
    CSkinnedNode* m_pNode = nullptr;
};

} // namespace

TEST_F(CForceSources, AFinishedSourceFeedsItsSkinsIntoTheScene)
{
    m_pForce->InitForCompute();
    EXPECT_EQ(m_pForce->m_pSelectGenerators->GetDisplayName(), "Geometry:Select generators (0)");
    UseSources({m_pWall});
    EXPECT_EQ(m_pForce->m_pSelectGenerators->GetDisplayName(), "Geometry:Select generators (1)");
    EXPECT_TRUE(m_cModel.m_bNeedsCompleteInvalidation) << "a new source list recomputes everything";
    EXPECT_TRUE(m_pForce->MaUsesGenerator(m_pWall));
    EXPECT_FALSE(m_pForce->m_bSourcesComplete);
    ZizVec3 c;
    EXPECT_FALSE(Closest(ZizVec3(0, 1, 2), c)) << "nothing fed yet";

    m_pForce->MaHandleComputedGenerator(m_pWall);
    EXPECT_TRUE(m_pForce->m_bSourcesComplete);
    ASSERT_EQ(m_pForce->m_mapNodes.size(), 1u);
    EXPECT_EQ(m_cModel.m_setChangedForces.count(m_pForce), 1u);
    ASSERT_TRUE(Closest(ZizVec3(0, 1, 2), c));
    EXPECT_LT((c - ZizVec3(5, 1, 2)).Length(), 1e-5f);
    ZizVec3 vecHit, vecNormal;
    ASSERT_TRUE(CForceObject::MaCastRay(m_pForce->m_pRayScene, ZizVec3(0, 1, 2), ZizVec3(1, 0, 0), &vecHit, &vecNormal,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, false));
    EXPECT_NEAR(vecHit.x, 5.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(vecNormal.x), 1.0f, 1e-5f);
    // A generator-fed force holds every point and never transforms.
    EXPECT_TRUE(m_pForce->MaPointInside(ZizVec3(100, 0, 0), 0.0f));
    EXPECT_FALSE(m_pForce->UsesTransforms());

    // The next compute starts without last compute's skins.
    m_pForce->InitForCompute();
    EXPECT_TRUE(m_pForce->m_mapNodes.empty());
    EXPECT_FALSE(Closest(ZizVec3(0, 1, 2), c));
}

// The scene keeps the triangles it was fed: a source node that rebuilds its skin into new
// arrays, or is deleted, between feeding and the queries must not change or break the answers.
TEST_F(CForceSources, TheSceneOutlivesTheSourceSkinsItWasFed)
{
    UseSources({m_pWall});
    m_pForce->MaHandleComputedGenerator(m_pWall);
    CSkin& cSkin = m_pNode->m_cSkin;
    cSkin.SetNumVertices(cSkin.m_uiVertexCapacity * 4 + 64); // grows into a new block
    MakeWall(cSkin, 9.0f);
    ZizVec3 c;
    ASSERT_TRUE(Closest(ZizVec3(0, 1, 2), c));
    EXPECT_LT((c - ZizVec3(5, 1, 2)).Length(), 1e-5f) << "the fed wall, not the rebuilt one";
    cSkin.Clear();
    cSkin.~CSkin();
    new (&cSkin) CSkin();
    ASSERT_TRUE(Closest(ZizVec3(0, -1, 0), c));
    EXPECT_LT((c - ZizVec3(5, -1, 0)).Length(), 1e-5f);
    EXPECT_NE(m_pForce->MaGetSkinForID(m_pForce->m_mapNodes.begin()->first), &cSkin);
}

TEST_F(CForceSources, UsersComputeAfterEverySourcePass)
{
    CFakeGenerator* pSecond = AddGenerator("Second", 1);
    struct SCase
    {
        int m_nUserPass;
        bool m_bFed;
        bool m_bWarned;
    };
    const SCase aCases[] = {{2, true, true}, {3, true, false}, {3, false, true}, {1, true, true}};
    UseSources({m_pWall, pSecond});
    EXPECT_EQ(m_pForce->MaGetHighestPass(), 3);
    for (const SCase& c : aCases)
    {
        CFakeGenerator* pUser = AddGenerator("User", c.m_nUserPass);
        m_pForce->InitForCompute();
        if (c.m_bFed)
        {
            m_pForce->MaHandleComputedGenerator(m_pWall);
            m_pForce->MaHandleComputedGenerator(pSecond);
        }
        EXPECT_EQ(m_pForce->MaShouldWarnAboutPasses(pUser), c.m_bWarned) << c.m_nUserPass << " " << c.m_bFed;
        EXPECT_FALSE(m_pForce->MaShouldWarnAboutPasses(m_pWall)) << "a source is never warned about itself";
    }
    // No sources: nothing to wait for, and users may compute in pass 1.
    UseSources({});
    EXPECT_EQ(m_pForce->MaGetHighestPass(), 1);
    EXPECT_FALSE(m_pForce->MaShouldWarnAboutPasses(m_pWall));
}

TEST_F(CForceSources, ContainersMatchAnyPieceOfTheirNamesAmongGeometryForces)
{
    std::vector<CForceObject*> vForces;
    for (const auto& [eType, szName] :
         std::vector<std::pair<CForceObject::EType, const char*>>{{CForceObject::Geometry, "Wall"},
                                                                  {CForceObject::Geometry, "Wall2"},
                                                                  {CForceObject::Geometry, "Big Wall"},
                                                                  {CForceObject::Geometry, "Roof"},
                                                                  {CForceObject::Magnet, "Wallpaper"}})
    {
        CForceObject* pForce = CObjectManager::NewForceObject(&m_cModel, eType);
        pForce->InvokeCalculate();
        pForce->SetName(szName);
        vForces.push_back(pForce);
    }
    std::vector<CForceObject*> vOut;
    CForceObject::GatherContainers(&m_cModel, "Wall", vOut, vForces[1]);
    EXPECT_EQ(vOut, std::vector<CForceObject*>({vForces[0], vForces[2]}));
    vOut.clear();
    CForceObject::GatherContainers(&m_cModel, "  Roof   Big ", vOut, nullptr);
    EXPECT_EQ(vOut, std::vector<CForceObject*>({vForces[2], vForces[3]})) << "in model order, once each";

    // A force naming the changed force in both lists reports its own change twice.
    m_pForce->m_pIncludeContainers->SetAsString("Roof");
    m_pForce->m_pExcludeContainers->SetAsString("Ro");
    m_pForce->InvokeCalculate();
    m_cModel.m_setChangedForces.clear();
    const int nBefore = TestSysApp::Get().m_nRedrawActiveDisplaySystemCalls;
    m_pForce->HandlePotentialContainerChange(vForces[3]);
    EXPECT_EQ(TestSysApp::Get().m_nRedrawActiveDisplaySystemCalls - nBefore, 2);
    EXPECT_EQ(m_cModel.m_setChangedForces.count(m_pForce), 1u);
    m_cModel.m_setChangedForces.clear();
    m_pForce->HandlePotentialContainerChange(vForces[0]);
    EXPECT_TRUE(m_cModel.m_setChangedForces.empty());
}

// A force of an older model that used a collection mesh is turned into one fed by the generators
// that contributed to the collection.
TEST_F(CForceSources, ALegacyCollectionBecomesTheGeneratorsThatBuiltIt)
{
    CAssets* pAssets = m_cModel.GetAssets();
    CAssets::SMesh& sMesh = pAssets->m_vMeshes[size_t(pAssets->MakeNewMesh("Crown", -1))];
    sMesh.m_bCollection = true;
    const int nCollection = sMesh.m_nId;
    std::vector<SAssetInfo> vMeshes;
    pAssets->GetMeshAssets(vMeshes);
    m_pForce->MeshAssetsChanged(vMeshes);
    m_pForce->m_pSource->SetAsInt(0);
    m_pForce->m_pMesh->SetAsInt(nCollection);
    m_pForce->m_pKeepAction->SetAsInt(1);
    m_pForce->InvokeCalculate();
    ZizProperty cSwitch("Mesh:Collections:Crown", nullptr, ZIZ_BOOL, false);
    cSwitch.SetAsBool(true);
    m_pWall->m_vCollectionGroups.push_back({nCollection, &cSwitch, -1});
    CFakeGenerator* pOther = AddGenerator("Other", 1);
    (void)pOther;

    EXPECT_TRUE(m_pForce->ReplaceCollectionIfNecessary());
    EXPECT_EQ(m_pForce->m_pSource->GetAsInt(), 1);
    std::vector<CGenerator*> vSources;
    m_pForce->GetGenerators(vSources);
    EXPECT_EQ(vSources, std::vector<CGenerator*>({m_pWall}));
    EXPECT_TRUE(m_cModel.m_bNeedsCompleteInvalidation);

    // A plain mesh, or a force of another kind, is left alone.
    sMesh.m_bCollection = false;
    m_pForce->m_pSource->SetAsInt(0);
    m_pForce->InvokeCalculate();
    EXPECT_FALSE(m_pForce->ReplaceCollectionIfNecessary());
    m_pWall->m_vCollectionGroups.clear();
}
