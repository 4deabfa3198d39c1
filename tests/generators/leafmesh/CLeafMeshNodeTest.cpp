#include "generators/leaves/CLeafMeshNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

namespace
{

struct SLeafFixture : ::testing::Test
{
    SLeafFixture() : m_cGenerator(&m_cModel, m_cModel.GetNodeTemplate("Leaf Mesh"))
    {
        TestSysApp::Get().m_nWindMode = 9;
    }
    ~SLeafFixture() override
    {
        TestSysApp::Get().m_nWindMode = 9;
        TestSysApp::Get().m_nEditMode = 0;
    }
    CLeafMeshNode& Template() { return *static_cast<CLeafMeshNode*>(m_cModel.GetNodeTemplate("Leaf Mesh")); }
    ZizProperty* Derived(int nRecord) { return m_cGenerator.GetDerivedProperty(static_cast<unsigned int>(nRecord)); }
    bool Visible(int nRecord, bool bVertexColors = true)
    {
        return Template().IsGeneratorPropertyVisible(Derived(nRecord), m_cGenerator.GetDerivedProperties(),
                                                     bVertexColors);
    }

    CTreeModel m_cModel;
    CGenerator m_cGenerator;
};

std::string SaveSection(CNode& cNode)
{
    ZizMasterXMLInterface cXml;
    cXml.NewData("Node", "");
    cNode.Save(&cXml);
    return cXml.SaveDataToString();
}

} // namespace

TEST_F(SLeafFixture, WindRecordsFollowTheApplicationsWindMode)
{
    // Of the four per-mode wind families, only the mode's own stays; the generic five never show.
    const int anWeights[] = {98, 102, 105, 108}; // VFX, Games, Legacy, Lumberyard
    struct SCase
    {
        int m_nMode;
        int m_nVisibleFamily;
    };
    for (const SCase& c : {SCase{3, 2}, SCase{6, 1}, SCase{7, 0}, SCase{8, 3}, SCase{9, 2}})
    {
        TestSysApp::Get().m_nWindMode = c.m_nMode;
        for (int f = 0; f < 4; ++f)
            EXPECT_EQ(Visible(anWeights[f]), f == c.m_nVisibleFamily) << "mode " << c.m_nMode << " family " << f;
        for (int nGeneric : {24, 25, 47, 87, 88})
            EXPECT_FALSE(Visible(nGeneric)) << nGeneric;
    }
    TestSysApp::Get().m_nWindMode = 8;
    EXPECT_TRUE(Visible(109));
    EXPECT_FALSE(Visible(101));
}

TEST_F(SLeafFixture, LightingStyleSwapsTheLocalAndGlobalSets)
{
    Derived(CLeafMeshNode::LIGHTING_STYLE)->SetAsInt(0);
    EXPECT_FALSE(Visible(CLeafMeshNode::LIGHTING_PUFFINESS));
    EXPECT_TRUE(Visible(CLeafMeshNode::LIGHTING_GLOBAL_TINY));
    EXPECT_TRUE(Visible(CLeafMeshNode::LIGHTING_GLOBAL_EDIT_BUTTON));
    Derived(CLeafMeshNode::LIGHTING_STYLE)->SetAsInt(1);
    EXPECT_TRUE(Visible(CLeafMeshNode::LIGHTING_PUFFINESS));
    EXPECT_FALSE(Visible(CLeafMeshNode::LIGHTING_GLOBAL_TINY));
    EXPECT_FALSE(Visible(CLeafMeshNode::LIGHTING_GLOBAL_EDIT_BUTTON));
    EXPECT_TRUE(Template().IsGeneratorPropertyButton(Derived(CLeafMeshNode::LIGHTING_GLOBAL_EDIT_BUTTON)));
    EXPECT_FALSE(Template().IsGeneratorPropertyButton(Derived(CLeafMeshNode::LIGHTING_GLOBAL_TINY)));
}

TEST_F(SLeafFixture, VertexColorsOrientationStyleAndEditableSwitches)
{
    const int nRedStyle = CLeafMeshNode::m_mapPropertyRecIndices.at("Vertex Color:Red:Style");
    EXPECT_FALSE(Visible(nRedStyle, false));
    EXPECT_TRUE(Visible(nRedStyle, true));
    EXPECT_FALSE(Visible(CLeafMeshNode::GROWTH_ORIENTATION_STYLE));

    ZizProperty* pKeep = Derived(CLeafMeshNode::LEAVES_KEEP_FAILED_WELDS);
    Derived(CLeafMeshNode::LEAVES_WELD)->SetAsInt(0);
    EXPECT_TRUE(Visible(CLeafMeshNode::LEAVES_KEEP_FAILED_WELDS));
    EXPECT_FALSE(pKeep->IsGuiEditable());
    Derived(CLeafMeshNode::LEAVES_WELD)->SetAsInt(1);
    Visible(CLeafMeshNode::LEAVES_KEEP_FAILED_WELDS);
    EXPECT_TRUE(pKeep->IsGuiEditable());

    ZizProperty* pInitial = Derived(CLeafMeshNode::LEAVES_INITIAL_ORIENTATION);
    Derived(CLeafMeshNode::LEAVES_FLIP)->SetAsInt(1);
    EXPECT_TRUE(Visible(CLeafMeshNode::LEAVES_INITIAL_ORIENTATION));
    EXPECT_FALSE(pInitial->IsGuiEditable());
    Derived(CLeafMeshNode::LEAVES_FLIP)->SetAsInt(0);
    Visible(CLeafMeshNode::LEAVES_INITIAL_ORIENTATION);
    EXPECT_TRUE(pInitial->IsGuiEditable());
    // A template with an anchor index hides the choice.
    Template().m_nAnchorIndex = 2;
    EXPECT_FALSE(Visible(CLeafMeshNode::LEAVES_INITIAL_ORIENTATION));
    Template().m_nAnchorIndex = -1;
}

TEST_F(SLeafFixture, FilterGroupsDropGenerationOutsideGeneratorEditing)
{
    std::vector<CVerdeluneBaseObject::SFilterGroup> vGroups;
    TestSysApp::Get().m_nEditMode = 0;
    Template().GetFilterGroups(vGroups, nullptr);
    ASSERT_EQ(vGroups.size(), 9u);
    EXPECT_EQ(vGroups[0].m_strLabel, "Gen");
    EXPECT_EQ(vGroups[5].m_strPropertyFilter, "Season|Leaves:Type|Vertex Color:");
    TestSysApp::Get().m_nEditMode = 1;
    Template().GetFilterGroups(vGroups, nullptr);
    ASSERT_EQ(vGroups.size(), 8u);
    EXPECT_EQ(vGroups[0].m_strLabel, "Skin");
    EXPECT_EQ(vGroups[7].m_strPropertyFilter, "Post:");
}

TEST_F(SLeafFixture, OldEditIndicesMapPastTheFourRemovedRecords)
{
    CLeafMeshNode cNode;
    const int anCases[][2] = {{0, 0},   {8, 8},   {9, -1},  {10, -1}, {11, 9},
                              {23, 21}, {24, -1}, {25, -1}, {26, 22}, {128, 124}};
    for (const auto& c : anCases)
        EXPECT_EQ(cNode.RecoverCorruptedNodeEditIndex(c[0]), c[1]) << c[0];
}

TEST_F(SLeafFixture, AltOffsetIsSavedOnlyWhenSetAndReadBack)
{
    CLeafMeshNode cNode;
    EXPECT_EQ(SaveSection(cNode).find("AltOffset"), std::string::npos);
    EXPECT_TRUE(cNode.IsAltValueGenerated(0));

    ZizVariant cOffset;
    cOffset = 7;
    cNode.SetAltOffsetValue(0, cOffset);
    EXPECT_FALSE(cNode.IsAltValueGenerated(0));
    const std::string strText = SaveSection(cNode);
    EXPECT_NE(strText.find("<AltOffset>7</AltOffset>"), std::string::npos) << strText;

    CLeafMeshNode cLoaded;
    ZizMasterXMLInterface cXml;
    ASSERT_TRUE(cXml.LoadDataFromString(strText));
    cLoaded.Load(&cXml);
    EXPECT_EQ(cLoaded.GetAltOffsetValue(0).AsInt(), 7);
    EXPECT_EQ(SaveSection(cLoaded), strText);

    // A file without the element loads the offset 0 over whatever the node held.
    CLeafMeshNode cPlain, cFresh;
    ZizMasterXMLInterface cEmpty;
    cPlain.SetAltOffsetValue(0, cOffset);
    ASSERT_TRUE(cEmpty.LoadDataFromString(SaveSection(cFresh)));
    cPlain.Load(&cEmpty);
    EXPECT_EQ(cPlain.GetAltOffsetValue(0).AsInt(), 0);
}

TEST_F(SLeafFixture, EditingANodeWithItsOwnRecordCopiesRecalculatesCleanly)
{
    // Every record copy, including the mesh choice list, must stand up to an edit and a recalculation.
    CLeafMeshNode cNode;
    cNode.AddPropertiesFromRecs(CLeafMeshNode::m_vPropertyRecs);
    cNode.SetPropertyDefaults(CLeafMeshNode::m_vPropertyRecs);
    for (int nRecord : {CLeafMeshNode::LEAVES_TYPE, CLeafMeshNode::LEAVES_WELD, CLeafMeshNode::LIGHTING_PUFFINESS})
    {
        ZizProperty* pProperty = cNode.GetNodeEditProperty(nRecord);
        ASSERT_NE(pProperty, nullptr) << nRecord;
        pProperty->SetAsInt(1);
        cNode.Calculate();
    }
    EXPECT_EQ(cNode.GetNodeEditProperty(CLeafMeshNode::LEAVES_TYPE)->GetAsInt(), 1);
}
