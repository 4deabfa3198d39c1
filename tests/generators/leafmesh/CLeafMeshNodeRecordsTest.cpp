#include "generators/leaves/CLeafMeshNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/ReferenceTable.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace
{

struct SLeafModel
{
    SLeafModel() { TestSysApp::Get(); }
    CNode* Template() const { return m_cModel.GetNodeTemplate("Leaf Mesh"); }
    CTreeModel m_cModel;
};

} // namespace

TEST(CLeafMeshNodeRecordsTest, EveryRecordAndTheOrderMatchThePropertyTables)
{
    SLeafModel sModel;
    ASSERT_NE(sModel.Template(), nullptr);
    const std::vector<SReferenceRow> vRows = ReadReferenceTable("leaf_mesh_property_records.csv");
    ASSERT_EQ(vRows.size(), 125u);
    const std::vector<SPropertyRec>& vRecs = sModel.Template()->GetPropertyRecs();
    const std::vector<int>& vOrder = sModel.Template()->GetPropertyOrder();
    ASSERT_EQ(vRecs.size(), 125u);
    ASSERT_EQ(vOrder.size(), 125u);
    EXPECT_EQ(CLeafMeshNode::m_uiNumPropertyRecs, 125u);
    for (const SReferenceRow& sRow : vRows)
    {
        SCOPED_TRACE(sRow["name"]);
        const int nIndex = sRow.Int("index");
        EXPECT_EQ(vOrder[static_cast<size_t>(sRow.Int("position"))], nIndex);
        const SPropertyRec& r = vRecs[static_cast<size_t>(nIndex)];
        EXPECT_EQ(r.m_strName, sRow["name"]);
        EXPECT_EQ(r.m_strDisplayName, sRow["display_name"]);
        const std::string& strType = sRow["type"];
        EXPECT_EQ(r.m_eType, strType == "bool" ? ZIZ_BOOL : strType == "int" ? ZIZ_INT : ZIZ_REAL);
        EXPECT_EQ(JoinReferenceCells(r.m_vEnumerationNames), sRow["enum_names"]);
        EXPECT_TRUE(r.m_vEnumerationValues.empty());
        const bool bCurve = sRow["kind"] == "curve";
        EXPECT_EQ(r.IsCurve(), bCurve);
        if (r.m_eType == ZIZ_REAL)
            EXPECT_FLOAT_EQ(r.m_cDefaultValue.AsFloat(), sRow.Float("default"));
        else
            EXPECT_EQ(r.m_cDefaultValue.AsInt(), sRow.Int("default"));
        if (bCurve)
        {
            EXPECT_FLOAT_EQ(r.m_eType == ZIZ_INT ? static_cast<float>(r.m_cDefaultVariance.AsInt())
                                                 : r.m_cDefaultVariance.AsFloat(),
                            sRow.Float("variance"));
        }
        EXPECT_FLOAT_EQ(r.m_fMin, sRow.Float("min"));
        EXPECT_FLOAT_EQ(r.m_fMax, sRow.Float("max"));
        EXPECT_EQ(r.m_bParentCurve, sRow.Int("parent_preset") != 0);
        if (r.m_bParentCurve)
        {
            EXPECT_EQ(static_cast<int>(r.m_eParentPreset), sRow.Int("parent_preset"));
        }
        EXPECT_EQ(r.m_bProfileCurve, sRow.Int("profile_preset") != 0);
        if (r.m_bProfileCurve)
        {
            EXPECT_EQ(static_cast<int>(r.m_eProfilePreset), sRow.Int("profile_preset"));
        }
        EXPECT_EQ(r.m_nSeedIndex, sRow.Int("seed"));
        EXPECT_EQ(r.m_bDirtiesFrame, sRow.Has("edits", 'F'));
        EXPECT_EQ(r.m_bDirtiesSkin, sRow.Has("edits", 'S'));
        EXPECT_EQ(r.m_bRefreshPaneWhenSelected, sRow.Has("edits", 'W'));
        EXPECT_EQ(r.m_bSelectionRefresh, sRow.Has("edits", 'G'));
        // No leaf record refreshes the pane at once or clears the display lists.
        EXPECT_FALSE(r.m_bRefreshPaneAfter || r.m_bFullInvalidation);
        const bool bMeshList = sRow["kind"] == "mesh list";
        EXPECT_EQ(r.m_bMultiProperty, bMeshList);
        EXPECT_EQ(r.m_bMeshChild, bMeshList);
        EXPECT_EQ(r.m_nAltIndex, bMeshList ? 0 : -1);
    }
}

TEST(CLeafMeshNodeRecordsTest, TablesAreBuiltOnceWithExactlyThreeSeeds)
{
    SLeafModel sFirst;
    const SPropertyRec* pRecords = CLeafMeshNode::m_vPropertyRecs.data();
    SLeafModel sSecond;
    EXPECT_EQ(CLeafMeshNode::m_vPropertyRecs.data(), pRecords);
    const std::vector<std::string> vSeeds = {"Random Seeds:Leaves", "Random Seeds:LOD", "Random Seeds:Vertex colors"};
    EXPECT_EQ(CLeafMeshNode::m_vSeedNames, vSeeds);
    // A rebuild after clearing, whatever the seed list held, ends with the three names again.
    CLeafMeshNode::ClearStaticMembers();
    EXPECT_TRUE(CLeafMeshNode::m_vPropertyRecs.empty());
    CLeafMeshNode::m_vSeedNames = {"a", "b", "c", "d", "e"};
    CNode* pTemplate = sSecond.Template();
    pTemplate->BuildPropertyRecs();
    pTemplate->BuildPropertyRecMap();
    EXPECT_EQ(CLeafMeshNode::m_vSeedNames, vSeeds);
    std::vector<int> vSorted = CLeafMeshNode::m_vPropertyOrder;
    std::sort(vSorted.begin(), vSorted.end());
    std::vector<int> vAll(125);
    std::iota(vAll.begin(), vAll.end(), 0);
    EXPECT_EQ(vSorted, vAll);
    EXPECT_EQ(CLeafMeshNode::m_mapPropertyRecIndices.at("Lighting:Style"), 112);
}

TEST(CLeafMeshNodeRecordsTest, IdentitiesAndSmallAccessors)
{
    CLeafMeshNode cNode;
    const ZIZ_GUID sClass = cNode.GetClassID();
    const ZIZ_GUID sExpected{{0xa094d086u, 0x4916ef8eu, 0xd2280393u, 0x49a51339u}};
    EXPECT_EQ(sClass, sExpected);
    const ZIZ_GUID sGenerator{{0x672D2537u, 0x48D4F701u, 0xDC4F08A6u, 0x9FCF9FC7u}};
    EXPECT_EQ(cNode.GetGeneratorGuid(), sGenerator);
    EXPECT_EQ(cNode.GetType(), "Leaf Mesh");
    EXPECT_EQ(cNode.GetGeneratorName(), "Leaf mesh");
    EXPECT_EQ(cNode.GetWindWeightPropertyIndex(), 24);
    EXPECT_FLOAT_EQ(cNode.GetSize(), 1.0f);
    EXPECT_EQ(cNode.m_nMaterialId, -1);
    EXPECT_EQ(cNode.m_nMeshId, -1);
    EXPECT_EQ(cNode.m_pOffsetProperties, cNode.m_aOffsetProperties);
    std::vector<CSkin*> vSkins;
    cNode.GetLodSkins(vSkins);
    EXPECT_EQ(vSkins, std::vector<CSkin*>{&cNode.m_sFirstLod.m_cSkin});
    EXPECT_EQ(cNode.GetLod(0), &cNode.m_sFirstLod);
    EXPECT_EQ(cNode.GetLod(1), nullptr);
    std::vector<CNode*> vClones = cNode.CloneMultiple(3);
    ASSERT_EQ(vClones.size(), 3u);
    for (CNode* p : vClones)
    {
        EXPECT_EQ(p->GetType(), "Leaf Mesh");
        delete p;
    }
}
