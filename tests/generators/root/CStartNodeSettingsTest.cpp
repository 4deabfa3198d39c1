#include "generators/root/CStartNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A model that writes down the model-wide operations the root's settings ask for.
class CRecordingModel : public CTreeModel
{
public:
    void AutoCompute(bool) override { m_vCalls.push_back("AutoCompute"); }
    void UnCullLeaves() override { m_vCalls.push_back("UnCull"); }
    void UnSpreadOutLeaves() override { m_vCalls.push_back("UnSpread"); }
    void CullProxies() override { m_vCalls.push_back("CullProxies"); }
    void RestoreProxies() override { m_vCalls.push_back("RestoreProxies"); }
    void UpdateLodData() override { m_vCalls.push_back("UpdateLodData"); }
    void RandomizeWithSeed(int nSeed) override { m_vCalls.push_back("Randomize " + std::to_string(nSeed)); }

    std::vector<std::string> Take()
    {
        std::vector<std::string> v;
        v.swap(m_vCalls);
        return v;
    }
    std::vector<std::string> m_vCalls;
};

struct SRecordingRoot
{
    SRecordingRoot()
    {
        TestSysApp::Get();
        m_cModel.Take();
    }
    CStartNode* Root() const { return static_cast<CStartNode*>(m_cModel.m_pStartNode); }
    void Set(int nRecord, int nValue)
    {
        ZizVariant cValue;
        cValue = nValue;
        Root()->SetOffsetPropertyValue(static_cast<unsigned int>(nRecord), cValue);
    }
    void SetFloat(int nRecord, float fValue)
    {
        ZizVariant cValue;
        cValue = fValue;
        Root()->SetOffsetPropertyValue(static_cast<unsigned int>(nRecord), cValue);
    }
    ZizProperty* Derived(int nRecord) const { return m_cModel.GetStartGenerator()->GetDerivedProperties()[nRecord]; }
    CRecordingModel m_cModel;
};

using VCalls = std::vector<std::string>;

} // namespace

TEST(CStartNodeSettingsTest, LeafCollisionSettingsRestoreAndRecomputeAsTheirModeSays)
{
    SRecordingRoot s;
    // Spread (2): a new tolerance is stored, no compute starts.
    s.Set(CStartNode::REC_COLLISION_AUTOMATIC, 2);
    EXPECT_EQ(s.m_cModel.Take(), (VCalls{"UnCull", "UnSpread"}));
    EXPECT_EQ(s.m_cModel.m_eLeafCollisionAutomaticStyle, 2);
    s.SetFloat(CStartNode::REC_CULL_TOLERANCE, 0.3f);
    EXPECT_FLOAT_EQ(s.m_cModel.m_fLeafCollisionTolerance, 0.3f);
    EXPECT_TRUE(s.m_cModel.Take().empty());
    s.SetFloat(CStartNode::REC_SPREAD_FACTOR, 2.0f);
    EXPECT_EQ(s.m_cModel.Take(), (VCalls{"AutoCompute"}));
    // Cull then spread (4): both start the automatic compute.
    s.Set(CStartNode::REC_COLLISION_AUTOMATIC, 4);
    s.m_cModel.Take();
    s.SetFloat(CStartNode::REC_CULL_TOLERANCE, 0.4f);
    EXPECT_EQ(s.m_cModel.Take(), (VCalls{"AutoCompute"}));

    s.Set(CStartNode::REC_COLLISION_ENABLED, 1);
    EXPECT_TRUE(s.m_cModel.m_bLeafCollisionEnabled);
    EXPECT_TRUE(s.m_cModel.Take().empty());
    // A test-mode change restarts collision from uncollided leaves.
    s.Set(CStartNode::REC_COLLISION_TEST, 1);
    EXPECT_EQ(s.m_cModel.Take(), (VCalls{"UnCull", "UnSpread"}));
    EXPECT_TRUE(s.m_cModel.m_bLeafCollisionEnabled);
    s.Set(CStartNode::REC_COLLISION_ENABLED, 0);
    EXPECT_FALSE(s.m_cModel.m_bLeafCollisionEnabled);
    EXPECT_EQ(s.m_cModel.Take(), (VCalls{"UnCull", "UnSpread"}));
    s.Set(CStartNode::REC_COLLISION_STYLE, 0);
    EXPECT_EQ(s.m_cModel.Take(), (VCalls{"UnCull", "UnSpread"}));
    EXPECT_EQ(s.m_cModel.m_eLeafCollisionStyle, 0);

    // Buttons: with Spread, Cull does nothing and Spread out computes.
    s.Set(CStartNode::REC_COLLISION_AUTOMATIC, 2);
    s.m_cModel.Take();
    s.Root()->GeneratorButtonPressed(s.Derived(CStartNode::REC_CULL));
    EXPECT_TRUE(s.m_cModel.Take().empty());
    s.Root()->GeneratorButtonPressed(s.Derived(CStartNode::REC_SPREAD_OUT));
    s.Root()->GeneratorButtonPressed(s.Derived(CStartNode::REC_RESTORE_SPREAD));
    s.Root()->GeneratorButtonPressed(s.Derived(CStartNode::REC_PROXY_RESTORE));
    s.Root()->GeneratorButtonPressed(s.Derived(CStartNode::REC_EDIT_SCRIPT));
    EXPECT_EQ(s.m_cModel.Take(), (VCalls{"AutoCompute", "UnSpread", "RestoreProxies"}));
}

TEST(CStartNodeSettingsTest, OtherSettingsReachTheModel)
{
    SRecordingRoot s;
    s.Set(CStartNode::REC_PROXY_AUTOMATIC, 1);
    s.SetFloat(CStartNode::REC_PROXY_SCALE, 2.0f);
    s.Set(CStartNode::REC_PROXY_AUTOMATIC, 0);
    s.SetFloat(CStartNode::REC_PROXY_SCALE, 3.0f);
    EXPECT_EQ(s.m_cModel.Take(), (VCalls{"CullProxies", "AutoCompute", "RestoreProxies", "CullProxies"}));
    EXPECT_FLOAT_EQ(s.m_cModel.m_fProxyCollisionScale, 3.0f);

    s.Set(CStartNode::REC_RANDOMIZE_WITH_SEED, 0);
    s.Set(CStartNode::REC_RANDOMIZE_WITH_SEED, 12);
    s.Root()->SetOffsetPropertyValueAsFloat(CStartNode::REC_DYNAMIC_LOD_JUMBLE, 0.5f);
    s.Root()->SetOffsetPropertyValueAsFloat(CStartNode::REC_LOD_NEAR, 5.0f);
    EXPECT_EQ(s.m_cModel.Take(), (VCalls{"Randomize 12", "UpdateLodData"}));

    s.m_cModel.m_bNeedsCompleteInvalidation = false;
    s.Set(CStartNode::REC_QUADS_BRANCHES, 1);
    EXPECT_TRUE(s.m_cModel.m_bUseQuadsOnBranchesAndCaps);
    EXPECT_TRUE(s.m_cModel.m_bNeedsCompleteInvalidation);
    s.Set(CStartNode::REC_QUADS_MESHES, 1);
    EXPECT_TRUE(s.m_cModel.m_bUseQuadsOnFrondsAndMeshes);
    s.Root()->m_uiFlags.m_bFrameDirty = false;
    s.Set(CStartNode::REC_QUADS_SUBDIVISION, 1);
    EXPECT_TRUE(s.m_cModel.m_bUseQuadsOnSubdivision);
    EXPECT_TRUE(s.Root()->m_uiFlags.m_bFrameDirty);
    s.Set(CStartNode::REC_VERTEX_COLORS, 0);
    EXPECT_FALSE(s.m_cModel.m_bComputeVertexColors);
}

TEST(CStartNodeSettingsTest, ReadersOfRootSettingsAnswerFromTheNodeValues)
{
    SRecordingRoot s;
    bool bHorizontal = false;
    int nAtlas = -1;
    s.Set(CStartNode::REC_LOD_ENABLED, 0);
    s.Set(CStartNode::REC_MAKE_BILLBOARDS, 1);
    EXPECT_FALSE(s.Root()->MakeBillboards(bHorizontal, nAtlas));
    EXPECT_TRUE(bHorizontal);
    EXPECT_EQ(nAtlas, 4);
    s.Set(CStartNode::REC_LOD_ENABLED, 1);
    EXPECT_TRUE(s.Root()->MakeBillboards(bHorizontal, nAtlas));

    const int anResolutions[][2] = {{0, 16}, {3, 128}, {8, 4096}, {9, 128}, {-1, 128}};
    for (const auto& an : anResolutions)
    {
        s.Set(CStartNode::REC_LIGHTMAP_RESOLUTION, an[0]);
        EXPECT_EQ(s.Root()->GetLightmapResolution(), an[1]) << an[0];
    }
    s.Set(CStartNode::REC_LIGHTMAP_MULTIPLIER, 2);
    EXPECT_EQ(s.Root()->GetLightmapDisplayScale(), 4);

    s.Derived(CStartNode::REC_USER_DATA)->SetAsString("crown=round");
    EXPECT_EQ(s.Root()->GetUserData(), "crown=round");
    EXPECT_EQ(s.m_cModel.GetUserData(), "crown=round");
}

TEST(CStartNodeSettingsTest, MenuTogglesFlipTheirOwnRecords)
{
    SRecordingRoot s;
    ZizProperty* pDynamic = s.Derived(CStartNode::REC_DYNAMIC_LOD_ENABLED);
    ZizProperty* pLod = s.Derived(CStartNode::REC_LOD_ENABLED);
    s.Root()->ToggleLodEnabled();
    EXPECT_TRUE(pDynamic->GetAsBool());
    EXPECT_FALSE(pLod->GetAsBool());
    s.Root()->SetInteractiveDegradation(true);
    EXPECT_TRUE(s.Derived(CStartNode::REC_DEGRADATION_ENABLED)->GetAsBool());
    s.Root()->ToggleLowDetailNavigation();
    EXPECT_TRUE(s.Derived(CStartNode::REC_LOW_DETAIL_NAVIGATION)->GetAsBool());
    s.Root()->SetLodStyle(2);
    EXPECT_EQ(s.Derived(CStartNode::REC_LOD_PREVIEW_STYLE)->GetAsInt(), 2);
    s.Derived(CStartNode::REC_COLLISION_ENABLED)->SetAsBool(true);
    s.Root()->GrowthWizard({}, false, 0);
    EXPECT_FALSE(s.Derived(CStartNode::REC_COLLISION_ENABLED)->GetAsBool());
}

TEST(CStartNodeSettingsTest, GlobalScaleScalesSinkDistancesAndSizeButNotTheRadius)
{
    SRecordingRoot s;
    s.Derived(CStartNode::REC_SINK)->SetAsDouble(1.5);
    s.Root()->GlobalScale(2.0f, "");
    EXPECT_FLOAT_EQ(static_cast<float>(s.Derived(CStartNode::REC_SINK)->GetAsDouble()), 3.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(s.Derived(CStartNode::REC_LOD_NEAR)->GetAsDouble()), 200.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(s.Derived(CStartNode::REC_LOD_FAR)->GetAsDouble()), 600.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(s.Derived(CStartNode::REC_LOD_BB_START)->GetAsDouble()), 800.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(s.Derived(CStartNode::REC_LOD_BB_END)->GetAsDouble()), 1000.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(s.Derived(CStartNode::REC_RADIUS)->GetAsDouble()), 10.0f);
    EXPECT_FLOAT_EQ(s.m_cModel.GetStartGenerator()->m_pSizeScalar->m_fValue, 2.0f);
}
