#include "generators/root/CCageNode.h"
#include "generators/root/CZoneNode.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

namespace
{

const std::vector<SPropertyRec>& Records()
{
    static CTreeModel s_cModel; // builds every kind's tables once
    return CZoneNode::m_vPropertyRecs;
}

} // namespace

TEST(CZoneNodeRecordsTest, TheTableHasThirtyFourRecordsWithTheirNamesTypesDefaultsAndSwitches)
{
    TestSysApp::Get();
    const std::vector<SPropertyRec>& vRecs = Records();
    ASSERT_EQ(vRecs.size(), 34u);
    EXPECT_EQ(CZoneNode::m_uiNumPropertyRecs, 34u);
    struct SRow
    {
        int m_nIndex;
        const char* m_szName;
        ZizDataType m_eType;
        float m_fDefault;
        float m_fMin, m_fMax;
        int m_nSeed;
        const char* m_szSwitches; // F frame, S skin, W pane, G interface, P parents, L lists
    } asRows[] = {
        {0, "Meshes:Size", ZIZ_REAL, 1.0f, 0.0f, FLT_MAX, 1, "FS"},
        {1, "Meshes:Use actual size", ZIZ_BOOL, 1.0f, 0, 0, 1, "FSW"},
        {2, "Placement:Orientation:Alignment", ZIZ_REAL, 0.0f, 0.0f, 1.0f, 1, "FS"},
        {4, "Placement:Orientation:Up rotation", ZIZ_REAL, -0.5f, -FLT_MAX, FLT_MAX, 1, "FS"},
        {7, "Placement:Max distance", ZIZ_REAL, 0.0f, -FLT_MAX, FLT_MAX, 0, "FSP"},
        {8, "Placement:Min distance", ZIZ_REAL, 0.0f, -FLT_MAX, FLT_MAX, 0, "FSP"},
        {10, "Placement:Distance", ZIZ_REAL, 0.5f, 0.0f, 1.0f, 0, "FS"},
        {12, "Meshes:Enable", ZIZ_BOOL, 0.0f, 0, 0, 1, "FSWG"},
        {13, "Meshes:Include in model", ZIZ_BOOL, 0.0f, 0, 0, 1, "FW"},
        {14, "Meshes:Meshes", ZIZ_INT, 0.0f, 0, 0, 0, "S"},
        {15, "Ambient Occlusion:Offset", ZIZ_REAL, 0.5f, -FLT_MAX, FLT_MAX, -1, "L"},
        {17, "Ambient Occlusion:Min", ZIZ_REAL, 0.3f, 0.0f, 1.0f, -1, "L"},
        {19, "Placement:Radius", ZIZ_REAL, 1.0f, 0.0f, FLT_MAX, 0, "FSP"},
        {20, "Meshes:Growth:Influence of forces", ZIZ_REAL, 0.5f, 0.0f, 1.0f, -1, "FS"},
        {23, "Meshes:Growth:Surface Adhesion", ZIZ_REAL, 0.0f, 0.0f, 1.0f, -1, "FS"},
        {26, "Meshes:Level of detail", ZIZ_REAL, 1.0f, 0.0f, FLT_MAX, 1, "S"},
        {29, "Meshes:Place at origin", ZIZ_BOOL, 0.0f, 0, 0, 1, "FSW"},
        {30, "Lightmap:Weight", ZIZ_REAL, 1.0f, 0.0f, FLT_MAX, 1, "FS"},
        {31, "Placement:Fan out children", ZIZ_BOOL, 0.0f, 0, 0, -1, "FSW"},
        {33, "Forces:Align:Style", ZIZ_INT, 1.0f, 0, 0, 0, "FSW"},
    };
    for (const SRow& r : asRows)
    {
        SCOPED_TRACE(r.m_szName);
        const SPropertyRec& s = vRecs[static_cast<size_t>(r.m_nIndex)];
        EXPECT_EQ(s.m_strName, r.m_szName);
        EXPECT_EQ(s.m_eType, r.m_eType);
        EXPECT_EQ(s.m_nSeedIndex, r.m_nSeed);
        if (r.m_eType == ZIZ_REAL)
        {
            EXPECT_FLOAT_EQ(s.m_cDefaultValue.AsFloat(), r.m_fDefault);
            EXPECT_EQ(s.m_fMin, r.m_fMin);
            EXPECT_EQ(s.m_fMax, r.m_fMax);
        }
        else
            EXPECT_EQ(s.m_cDefaultValue.AsInt(), static_cast<int>(r.m_fDefault));
        const std::string strSwitches = r.m_szSwitches;
        EXPECT_EQ(s.m_bDirtiesFrame, strSwitches.find('F') != std::string::npos);
        EXPECT_EQ(s.m_bDirtiesSkin, strSwitches.find('S') != std::string::npos);
        EXPECT_EQ(s.m_bRefreshPaneWhenSelected, strSwitches.find('W') != std::string::npos);
        EXPECT_EQ(s.m_bSelectionRefresh, strSwitches.find('G') != std::string::npos);
        EXPECT_EQ(s.m_bParentFrame, strSwitches.find('P') != std::string::npos);
        EXPECT_EQ(s.m_bStopsHighlighting, strSwitches.find('L') != std::string::npos);
    }
    EXPECT_FLOAT_EQ(vRecs[10].m_cDefaultVariance.AsFloat(), 0.5f);
    EXPECT_EQ(vRecs[33].m_vEnumerationNames, (std::vector<std::string>{"None", "Individual", "Group"}));
    EXPECT_TRUE(vRecs[14].m_bMultiProperty && vRecs[14].m_bGeometryChild);
    EXPECT_EQ(vRecs[14].m_nAltIndex, 0);
    // The level-of-detail curve neither varies nor offers its value; the other curves do both.
    EXPECT_FALSE(vRecs[26].m_bCurveValue || vRecs[26].m_bShowVariance);
    EXPECT_TRUE(vRecs[26].m_bProfileCurve && !vRecs[26].m_bParentCurve);
    EXPECT_EQ(vRecs[26].m_eProfilePreset, 5);
    EXPECT_TRUE(vRecs[7].m_bProfileCurve && vRecs[7].m_bParentCurve && vRecs[7].m_bCurveValue);
    EXPECT_EQ(vRecs[7].m_eProfilePreset, 10);
    EXPECT_EQ(vRecs[8].m_eProfilePreset, 1);
    EXPECT_EQ(CZoneNode::m_vSeedNames, (std::vector<std::string>{"Random Seeds:Placement", "Random Seeds:Skin",
                                                                 "Random Seeds:Level of detail"}));
    EXPECT_EQ(CZoneNode::m_vPropertyOrder,
              (std::vector<int>{33, 32, 31, 10, 19, 7,  8,  11, 9,  2,  3,  4,  5,  6,  12, 13, 29,
                                1,  0,  26, 27, 14, 28, 22, 21, 23, 20, 24, 25, 15, 16, 17, 18, 30}));
    EXPECT_EQ(CZoneNode::m_mapPropertyRecIndices.at("Meshes:Growth:Area influence"), 28);
}

TEST(CZoneNodeRecordsTest, BuildingTwiceChangesNothingAndClearingRebuildsTheSameTable)
{
    TestSysApp::Get();
    const std::vector<SPropertyRec> vFirst = Records();
    const std::vector<int> vOrder = CZoneNode::m_vPropertyOrder;
    CZoneNode cNode;
    cNode.BuildPropertyRecs();
    EXPECT_EQ(CZoneNode::m_vPropertyRecs.size(), vFirst.size());
    CZoneNode::ClearStaticMembers();
    EXPECT_TRUE(CZoneNode::m_vPropertyRecs.empty() && CZoneNode::m_vSeedNames.empty());
    cNode.BuildPropertyRecs();
    ASSERT_EQ(CZoneNode::m_vPropertyRecs.size(), vFirst.size());
    for (size_t i = 0; i < vFirst.size(); ++i)
    {
        EXPECT_EQ(CZoneNode::m_vPropertyRecs[i].m_strName, vFirst[i].m_strName);
        EXPECT_EQ(CZoneNode::m_vPropertyRecs[i].m_cDefaultValue, vFirst[i].m_cDefaultValue);
    }
    EXPECT_EQ(CZoneNode::m_vPropertyOrder, vOrder);
    EXPECT_EQ(CZoneNode::m_vSeedNames.size(), 3u);
}

TEST(CZoneNodeRecordsTest, AFreshNodeHasNoEditsAndTakesTheGeneratorsMesh)
{
    TestSysApp::Get();
    std::unique_ptr<CZoneNode> pNode(static_cast<CZoneNode*>(CZoneNode().Clone()));
    for (const COffsetProperty& cProperty : pNode->m_aOffsetProperties)
        EXPECT_EQ(cProperty.GetNodeEditIndex(), -1);
    EXPECT_EQ(pNode->m_vRandom.size(), 3u);
    EXPECT_FLOAT_EQ(pNode->m_cPlane.m_fC, 1.0f);
    EXPECT_FALSE(pNode->m_bUseMesh || pNode->m_bCollectionMesh);
    EXPECT_FALSE(pNode->m_cOutlineSkin.m_boxExtents.IsValid());
    EXPECT_EQ(pNode->GetType(), "Zone");
    EXPECT_EQ(pNode->GetLodGroup(), 9);
    EXPECT_TRUE(pNode->IsZoneNode() && pNode->CanHaveChildren() && pNode->AllowDropsOnHiddenProperties());
    EXPECT_EQ(pNode->GetMeshPropertyIndex(), 14);
    // The generator identity is the one the proxy and cage kinds share.
    EXPECT_EQ(pNode->GetGeneratorGuid(), CCageNode().GetGeneratorGuid());

    struct SCase
    {
        uint32_t m_uiGenerator, m_uiOffset;
        bool m_bGenerated;
        int m_nMesh;
    } asCases[] = {{7, 0, true, 7}, {7, 3, false, 3}, {7, 0xFFFFFFFFu, false, 0}, {0, 0, true, 0}};
    for (const SCase& c : asCases)
    {
        ZizVariant cGenerator, cOffset;
        cGenerator = c.m_uiGenerator;
        cOffset = c.m_uiOffset;
        pNode->SetAltGeneratorValue(0, cGenerator);
        pNode->SetAltOffsetValue(0, cOffset);
        EXPECT_EQ(pNode->IsAltValueGenerated(0), c.m_bGenerated);
        EXPECT_EQ(pNode->GetMeshId(), c.m_nMesh);
    }
    std::vector<CNode*> vMany = pNode->CloneMultiple(3);
    ASSERT_EQ(vMany.size(), 3u);
    EXPECT_NE(static_cast<CZoneNode*>(vMany[0])->m_vRandom.data(), static_cast<CZoneNode*>(vMany[1])->m_vRandom.data());
    for (CNode* p : vMany)
        delete p;
}
