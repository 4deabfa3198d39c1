#include "assets/images/DefaultRoughness.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CObjectManager.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

class ModelLighting : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }
    void TearDown() override { TestSysApp::Get().Reset(); }

    CTreeModel& Model() { return m_cDocument.m_cModel; }
    // A generator of the kind with a lighting style property, at the given style.
    CGenerator* AddLit(const char* szType, int nStyle)
    {
        CGenerator* pGenerator = m_cDocument.AddGenerator(szType, szType);
        ZizProperty* pStyle = pGenerator->GetProperty("Lighting:Style");
        if (!pStyle)
        {
            pStyle = pGenerator->CreateProperty("Lighting:Style", ZIZ_INT, true);
            pStyle->SetEnumerationNames({"Global", "Local"}, {0, 1});
        }
        pStyle->SetAsInt(nStyle);
        pGenerator->m_bNeedsCompute = false;
        return pGenerator;
    }

    TestTreeDocument m_cDocument;
};

} // namespace

TEST_F(ModelLighting, RoughnessLookupsBlendAcrossTheImageEdgeAndFallBackToHalf)
{
    CAssets& cAssets = *Model().GetAssets();
    CAssets::SRoughness& sImage = cAssets.m_vRoughness[static_cast<size_t>(cAssets.MakeNewRoughness("2x2", -1))];
    // Row 0 is 0, 1; row 1 is 2, 3.
    sImage.m_pData = new float[4]{0.0f, 1.0f, 2.0f, 3.0f};
    sImage.m_uiWidth = sImage.m_uiHeight = 2;
    const unsigned int uiId = static_cast<unsigned int>(sImage.m_nId);
    CAssets::SRoughness& sUnloaded = cAssets.m_vRoughness[static_cast<size_t>(cAssets.MakeNewRoughness("none", -1))];
    const unsigned int uiUnloaded = static_cast<unsigned int>(sUnloaded.m_nId);
    cAssets.ComputeMapping();
    struct SCase
    {
        float m_fU, m_fV, m_fExpected;
    };
    for (const SCase& c :
         {SCase{0.0f, 0.0f, 0.0f}, SCase{0.25f, 0.25f, 1.5f}, SCase{0.75f, 0.0f, 0.5f}, SCase{0.0f, 0.75f, 1.0f},
          SCase{0.75f, 0.75f, 1.5f}, SCase{-0.25f, 0.0f, 0.5f}, SCase{2.25f, -1.75f, 1.5f}})
    {
        EXPECT_FLOAT_EQ(Model().GetRoughness(uiId, c.m_fU, c.m_fV), c.m_fExpected) << c.m_fU << ", " << c.m_fV;
        EXPECT_FLOAT_EQ(Model().GetCompositeRoughness(static_cast<int>(uiId), 99, c.m_fU, c.m_fV), c.m_fExpected);
    }
    EXPECT_FLOAT_EQ(Model().GetRoughness(uiUnloaded, 0.3f, 0.3f), 0.5f);
    EXPECT_FLOAT_EQ(Model().GetRoughness(12345, 0.3f, 0.3f), 0.5f);
    EXPECT_FLOAT_EQ(Model().GetMaterialRoughness(12345, 0.3f, 0.3f), 0.5f);
    EXPECT_FLOAT_EQ(Model().GetCompositeRoughness(-3, 12345, 0.3f, 0.3f), 0.5f);
}

TEST_F(ModelLighting, NoiseRepeatsEveryUnitInUAndQuarterInVWithinItsRange)
{
    const float* pTable = DefaultRoughness::Table();
    const int anLevels[] = {128, 126, 119, 105, 89, 87, 92, 93};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(pTable[i], anLevels[i] / 255.0f - 0.5f, 1e-6f) << i;
    for (float u = -1.0f; u <= 1.0f; u += 0.0371f)
        for (float v = -0.5f; v <= 0.5f; v += 0.0173f)
        {
            const float f = CTreeModel::GetNoise(u, v);
            ASSERT_GE(f, 0.25f);
            ASSERT_LE(f, 0.75f);
            EXPECT_NEAR(CTreeModel::GetNoise(u + 1.0f, v), f, 1e-4f);
            EXPECT_NEAR(CTreeModel::GetNoise(u - 3.0f, v), f, 1e-4f);
            EXPECT_NEAR(CTreeModel::GetNoise(u, v + 0.25f), f, 1e-4f);
            EXPECT_FLOAT_EQ(Model().GetCompositeRoughness(-2, 7, u, v), f);
        }
}

TEST_F(ModelLighting, GlobalLightingMarksOnlyGeneratorsThatUseIt)
{
    CGenerator* pLeaves = AddLit("Leaf Mesh", 0);
    CGenerator* pBranches = AddLit("Branch", 0);
    struct SCase
    {
        const char* m_szName;
        bool m_bLeavesActive;
        bool m_bQuantized;
        bool m_bNeedsCompute;
    };
    for (const SCase& c : {SCase{"leaves", true, false, true}, SCase{"no user", false, false, false},
                           SCase{"no user, sliced compute", false, true, true}})
    {
        SCOPED_TRACE(c.m_szName);
        Model().m_vActiveGenerators =
            c.m_bLeavesActive ? std::vector<CGenerator*>{pBranches, pLeaves} : std::vector<CGenerator*>{pBranches};
        Model().m_bNeedsCompute = false;
        Model().m_bQuantizedComputeActive = c.m_bQuantized;
        pLeaves->m_bNeedsCompute = pBranches->m_bNeedsCompute = false;
        SLightingData sData;
        sData.m_fMedium = 0.75f;
        sData.m_nShow = 2;
        Model().ComputeGlobalLighting(sData);
        EXPECT_FLOAT_EQ(Model().m_sLightingData.m_fMedium, 0.75f);
        EXPECT_EQ(Model().m_sLightingData.m_nShow, 2);
        EXPECT_EQ(Model().m_bNeedsCompute.load(), c.m_bNeedsCompute);
        EXPECT_FALSE(Model().m_bQuantizedComputeActive);
        EXPECT_EQ(pLeaves->m_bNeedsCompute.load(), c.m_bLeavesActive);
        EXPECT_FALSE(pBranches->m_bNeedsCompute);
    }
    Model().m_vActiveGenerators.clear();
}

TEST_F(ModelLighting, LeavesTurnGlobalAndRecomputeEvenWhenAlreadyGlobal)
{
    CGenerator* pLocal = AddLit("Leaf Mesh", 1);
    CGenerator* pGlobal = AddLit("Leaf Mesh", 0);
    CGenerator* pFronds = AddLit("Frond", 1);
    for (CGenerator* pGenerator : {pLocal, pGlobal, pFronds})
        pGenerator->m_bNeedsCompute = false;
    Model().SetGeneratorsToGlobalLighting(true, false);
    EXPECT_EQ(pLocal->GetProperty("Lighting:Style")->GetAsInt(), 0);
    EXPECT_TRUE(pLocal->m_bNeedsCompute && pGlobal->m_bNeedsCompute);
    EXPECT_EQ(pFronds->GetProperty("Lighting:Style")->GetAsInt(), 1);
    EXPECT_TRUE(TestSysApp::Get().m_vUndoCalls.empty());
    Model().SetGeneratorsToGlobalLighting(false, true);
    EXPECT_EQ(pFronds->GetProperty("Lighting:Style")->GetAsInt(), 0);
}

TEST_F(ModelLighting, LightmapResetRecordsEveryGeneratorAndAsksForNewCoordinates)
{
    m_cDocument.AddTrunk();
    Model().m_bNeedsCompleteInvalidation = false;
    Model().ResetLightmapScalars();
    size_t uiRecords = 0;
    for (const TestSysApp::SUndoCall& u : TestSysApp::Get().m_vUndoCalls)
        uiRecords += u.m_strDescription == "reset lightmap scalars" && dynamic_cast<CGenerator*>(u.m_pObject);
    EXPECT_EQ(uiRecords, Model().m_vGenerators.size());
    EXPECT_TRUE(Model().m_bNeedsCompleteInvalidation && Model().m_bLightmapUVsDirty);

    Model().m_bNeedsCompleteInvalidation = false;
    Model().SetComputeVertexColors(false);
    EXPECT_FALSE(Model().m_bComputeVertexColors);
    EXPECT_TRUE(Model().m_bNeedsCompleteInvalidation);
}
