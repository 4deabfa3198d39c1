#include "tests/model/EditsTestKinds.h"
#include "tests/model/NodeTestHost.h"

#include "assets/CAssets.h"
#include "scene/forces/CForceObject.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

namespace
{

class CNodeProperties : public NodeHostTest
{
protected:
    void SetUp() override
    {
        NodeHostTest::SetUp();
        Host().m_nEditMode = 1;
    }
    CEditsNode& Node() { return *m_cFixture.m_pNode; }
    ZizProperty* Record(int nRecord) { return Node().GetNodeEditProperty(nRecord); }
    SEditsFixture m_cFixture;
};

} // namespace

TEST_F(CNodeProperties, SelectingBuildsThePropertySetAndChangesBecomeEdits)
{
    Node().Select(true);
    ASSERT_TRUE(Node().m_uiFlags.m_bHasProperties);
    ASSERT_NE(Node().m_pCommonProperties, nullptr);
    EXPECT_EQ(Node().GetNumProperties(), 17u + CEditsNode::NUM_RECORDS);
    EXPECT_EQ(Node().GetProperty(0u)->GetName(), "Common:Clear node edits");

    // Asking for a common property refreshes the set, so take them all before changing any.
    ZizProperty* pSink = Node().GetCommonProperty(CNode::COMMON_SINK);
    ZizProperty* pChildren = Node().GetCommonProperty(CNode::COMMON_NUMBER_OF_CHILDREN);
    pSink->SetAsDouble(0.25);
    pChildren->SetAsInt(3);
    Record(CEditsNode::REC_LENGTH)->SetAsDouble(1.5);
    Node().InvokeCalculate();
    ASSERT_EQ(Node().m_vNodeEdits.size(), 3u);
    EXPECT_FLOAT_EQ(Node().GetCommonEditValue(CNode::COMMON_SINK), 0.25f);
    const int nChildren = Node().m_anCommonEditIndex[CNode::COMMON_NUMBER_OF_CHILDREN];
    ASSERT_GE(nChildren, 0);
    EXPECT_EQ(Node().m_vNodeEdits[nChildren].m_Value.AsInt(), 3);
    EXPECT_EQ(Node().m_vNodeEdits[Node().m_aOffsets[CEditsNode::REC_LENGTH].m_nEditIndex].m_Value.AsFloat(), 1.5f);
    EXPECT_TRUE(m_cFixture.m_cModel.m_bNeedsCompute);

    // While properties are being added nothing is recorded.
    Node().m_uiFlags.m_bAddingProperties = true;
    Record(CEditsNode::REC_COUNT)->SetAsInt(4);
    Node().Calculate();
    Node().m_uiFlags.m_bAddingProperties = false;
    EXPECT_EQ(Node().m_vNodeEdits.size(), 3u);
}

TEST_F(CNodeProperties, CurveEditsTakeACurveOnlyWhenItIsBent)
{
    Node().Select(true);
    auto* pCurve = static_cast<CSplineProperty*>(Record(CEditsNode::REC_PROFILE));
    ASSERT_TRUE(pCurve && pCurve->IsSplineProperty());
    pCurve->AllocateProfileSpline();
    pCurve->GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_MIN);
    pCurve->m_fValue = 0.5f;
    pCurve->m_bChanged = true;
    Node().Calculate();
    const int nEdit = Node().m_aOffsets[CEditsNode::REC_PROFILE].m_nEditIndex;
    ASSERT_GE(nEdit, 0);
    EXPECT_EQ(Node().m_vNodeEdits[nEdit].m_pSpline, nullptr);
    pCurve->GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
    pCurve->m_bChanged = true;
    Node().Calculate();
    EXPECT_NE(Node().m_vNodeEdits[nEdit].m_pSpline, nullptr);
}

TEST_F(CNodeProperties, DeselectingStoresTheEditsAndTheGeneratorCountsRealChangesOnly)
{
    std::atomic<int>& nSelected = m_cFixture.m_pGenerator->m_nSelectedNodes;
    Node().Select(true);
    Node().Select(true);
    EXPECT_EQ(nSelected, 1);
    Record(CEditsNode::REC_FLAG)->SetAsInt(0); // "Generated": a neutral edit
    Node().GetCommonProperty(CNode::COMMON_X)->SetAsDouble(2.0);
    Node().InvokeCalculate();
    Node().Select(false);
    Node().Select(false);
    EXPECT_EQ(nSelected, 0);
    EXPECT_EQ(Node().m_pCommonProperties, nullptr);
    EXPECT_EQ(Node().GetNumProperties(), 0u);
    EXPECT_FALSE(Node().m_uiFlags.m_bHasProperties);
    EXPECT_FLOAT_EQ(Node().GetCommonEditValue(CNode::COMMON_X), 2.0f);
    // Generator editing selects the generator and leaves the node, and the count, alone.
    Host().m_nEditMode = 0;
    Node().Select(true);
    EXPECT_FALSE(Node().IsSelected());
    EXPECT_EQ(nSelected, 0);
}

TEST_F(CNodeProperties, ClearingEditsKeepsASelectedNodesPropertiesAtZero)
{
    Node().Select(true);
    Node().GetCommonProperty(CNode::COMMON_Y)->SetAsDouble(3.0);
    Node().InvokeCalculate();
    Node().m_uiFlags.m_bDeleted = true;
    Node().ButtonPressed(Node().m_pCommonProperties[4]);
    ASSERT_FALSE(Host().m_vUndoCalls.empty());
    EXPECT_EQ(Host().m_vUndoCalls.back().m_strDescription, "node reset");
    EXPECT_TRUE(Node().m_vNodeEdits.empty());
    EXPECT_FALSE(Node().m_uiFlags.m_bDeleted);
    ASSERT_NE(Node().m_pCommonProperties, nullptr);
    EXPECT_EQ(Node().GetCommonProperty(CNode::COMMON_Y)->GetAsDouble(), 0.0);
    // Unselected, the set goes.
    Node().Select(false);
    Node().AddPropertiesIfNecessary();
    Node().ResetOffsets();
    EXPECT_EQ(Node().m_pCommonProperties, nullptr);
}

TEST_F(CNodeProperties, LookupsGuardTheirArguments)
{
    EXPECT_EQ(Node().GetDisplacementIndex(-1), -1);
    EXPECT_EQ(Node().GetDisplacementIndex(CEditsNode::NUM_RECORDS), -1);
    EXPECT_EQ(Node().GetCommonProperty(CNode::ECommonOffsets(15)), nullptr);
    EXPECT_NE(Node().m_pCommonProperties, nullptr); // built on the way
    EXPECT_FALSE(Node().IsPropertyNodeEdited(99));
    Node().ClearPropertyNodeEdit(-3);
    Node().ResetProperty(42);
}

// The kind's name map is emptied and refilled from the records, whatever it held before.
TEST_F(CNodeProperties, TheRecordMapIsRebuiltFromTheRecords)
{
    CEditsNode::m_mapPropertyRecIndices = {{"Stale", 7}, {"Shape:Count", 3}};
    Node().BuildPropertyRecMap();
    const std::map<std::string, int> mapExpected = {
        {"Shape:Length", 0}, {"Shape:Count", 1}, {"Shape:Flag", 2}, {"Shape:Profile", 3}};
    EXPECT_EQ(Node().GetPropertyRecIndexMap(), mapExpected);
}

TEST_F(CNodeProperties, ForcePropertiesTakeTheirEditsAndTheirComboOnce)
{
    CForceObject cForce(&m_cFixture.m_cModel);
    cForce.SetName("Wind");
    Node().m_vForceProperties.clear();
    Node().AddForceProperty(&cForce, true);
    Node().m_vForceProperties[0].m_nEditIndex = 0;
    Node().m_vNodeEdits.emplace_back();
    Node().m_vNodeEdits[0].m_Value = 0.75f;
    Node().m_vNodeEdits[0].m_nForceState = 2;
    Node().Select(true);
    CSplineProperty* p = Node().m_vForceProperties[0].m_pProperty;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetName(), "Forces:Wind");
    EXPECT_EQ(p->m_fValue, 0.75f);
    EXPECT_EQ(p->m_nEnabledCombo, 2);
    EXPECT_FALSE(p->HasChanged());
    Node().SetForcePropertyValue(0, false, 1.0f, nullptr);
    EXPECT_EQ(p->m_nEnabledCombo, 2); // chosen already: kept
}

// A mesh dropped on a record whose group holds a material and then a mesh goes into the mesh
// cell; the material cell and the node's material stay generated.
TEST_F(CNodeProperties, DroppedMeshesLandInTheMeshCell)
{
    struct SRestore
    {
        SPropertyRec& m_sRec;
        const SPropertyRec m_sSaved;
        ~SRestore() { m_sRec = m_sSaved; }
    } cRestore{CEditsNode::m_vPropertyRecs[CEditsNode::REC_LENGTH],
               CEditsNode::m_vPropertyRecs[CEditsNode::REC_LENGTH]};
    SPropertyRec& sRec = cRestore.m_sRec;
    sRec.m_eType = ZIZ_INT;
    sRec.m_bAsset = sRec.m_bMultiProperty = sRec.m_bMeshChild = true;
    Node().ReplaceMeshId(0, 42, CEditsNode::REC_LENGTH);
    auto* pGroup = dynamic_cast<ZizMultiProperty*>(Record(CEditsNode::REC_LENGTH));
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetProperty(0, 1)->GetAsInt(), 42);
    EXPECT_EQ(pGroup->GetProperty(0, 0)->GetAsInt(), 0);
    // Any material edit still says "Generated".
    EXPECT_EQ(Node().m_aOffsets[CEditsNode::REC_LENGTH].GetRawPropertyValueAsInt(Node().m_vNodeEdits), 0);
    Node().StoreNodeEditsAndDeleteProperties();
}

TEST_F(CNodeProperties, AssetListsRepairStaleIds)
{
    SPropertyRec sRough;
    sRough.m_bGeneratedIsMinusOne = true;
    SPropertyRec sMaterial;
    sMaterial.m_bAsset = true;
    ZizPropertyContainer& c = Node();
    ZizProperty* pRoughness = c.CreateProperty("Roughness", ZIZ_INT, false);
    ZizProperty* pMaterial = c.CreateProperty("Material", ZIZ_INT, false);
    const std::vector<SAssetInfo> vAssets = {{"Bark", 7}, {"Moss", 9}};
    pMaterial->SetAsInt(9);
    COffsetProperty::UpdateMaterialAssetProperty(vAssets, pMaterial, sMaterial, nullptr);
    EXPECT_EQ(pMaterial->GetAsInt(), 9);
    COffsetProperty::UpdateMaterialAssetProperty({{"Bark", 7}}, pMaterial, sMaterial, nullptr);
    EXPECT_EQ(pMaterial->GetAsInt(), 0); // the removed material falls back to "Generated"
    pRoughness->SetAsInt(-2);
    COffsetProperty::UpdateRoughnessAssetProperty(vAssets, pRoughness);
    EXPECT_EQ(pRoughness->GetAsInt(), -2); // "Noise" stays
    pRoughness->SetAsInt(9);
    COffsetProperty::UpdateRoughnessAssetProperty({{"Bark", 7}}, pRoughness);
    EXPECT_EQ(pRoughness->GetAsInt(), -1);
    COffsetProperty::UpdateRoughnessAssetProperty(vAssets, nullptr); // nothing to do
}

namespace
{

// A generator whose material group gives every node material 5 and alternate 6.
class CSeasonGenerator : public CFakeGenerator
{
public:
    using CFakeGenerator::CFakeGenerator;
    void GetSeasonMaterialForNode(CNode*, int, int& nMaterial, int& nAlternate, bool, int*) override
    {
        nMaterial = 5;
        nAlternate = 6;
    }
};

} // namespace

TEST_F(CNodeProperties, SeasonMaterialsFollowTheNodesEdits)
{
    CSeasonGenerator cGenerator("Leaves", &m_cFixture.m_cModel, new CEditsNode);
    Node().SetGenerator(&cGenerator);
    Node().m_vNodeEdits.resize(1);
    COffsetProperty& o = Node().m_aOffsets[0];
    int nMaterial = -7, nAlternate = -7;
    ZizVariant cNone, cAlt;
    o.GetAsSeasonMaterial(&Node(), 0, Node().m_vNodeEdits, cNone, cNone, nMaterial, nAlternate, false, nullptr);
    EXPECT_EQ(nMaterial, 5); // no edit: the generator's choice
    o.m_nEditIndex = 0;
    Node().m_vNodeEdits[0].m_Value = 0;
    o.GetAsSeasonMaterial(&Node(), 0, Node().m_vNodeEdits, cNone, cNone, nMaterial, nAlternate, false, nullptr);
    EXPECT_EQ(nMaterial, 5); // an edit of 0 leaves it
    Node().m_vNodeEdits[0].m_Value = -1;
    cAlt = 12;
    o.GetAsSeasonMaterial(&Node(), 0, Node().m_vNodeEdits, cNone, cAlt, nMaterial, nAlternate, false, nullptr);
    EXPECT_EQ(nMaterial, 0); // -1 stands for no material
    EXPECT_EQ(nAlternate, 12);
    Node().SetGenerator(m_cFixture.m_pGenerator.get());
}
