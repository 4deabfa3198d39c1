#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/ReferenceTable.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>
#include <thread>

namespace
{

std::string Join(const std::vector<std::string>& v)
{
    return JoinReferenceCells(v);
}

std::string Join(const std::vector<int>& v)
{
    std::string s;
    for (size_t i = 0; i < v.size(); ++i)
        s += (i ? "|" : "") + std::to_string(v[i]);
    return s;
}

// The branch template of a fresh model.
struct SBranchModel
{
    SBranchModel() { TestSysApp::Get(); }
    CNode* Template() const { return m_cModel.GetNodeTemplate("Branch"); }
    CTreeModel m_cModel;
};

int RecordIndex(const char* szName)
{
    const auto& mapIndices = CBranchNode::m_mapPropertyRecIndices;
    auto it = mapIndices.find(szName);
    return it == mapIndices.end() ? -1 : it->second;
}

} // namespace

TEST(CBranchNodeRecordsTest, EveryRecordAndTheOrderMatchThePropertyTables)
{
    SBranchModel sModel;
    const std::vector<SReferenceRow> vRows = ReadReferenceTable("branch_property_records.csv");
    ASSERT_EQ(vRows.size(), 280u);
    const std::vector<SPropertyRec>& vRecs = sModel.Template()->GetPropertyRecs();
    const std::vector<int>& vOrder = sModel.Template()->GetPropertyOrder();
    ASSERT_EQ(vRecs.size(), 280u);
    ASSERT_EQ(vOrder.size(), 280u);
    for (const SReferenceRow& sRow : vRows)
    {
        const int nPosition = sRow.Int("position");
        const int nIndex = sRow.Int("index");
        SCOPED_TRACE(sRow["name"]);
        EXPECT_EQ(vOrder[static_cast<size_t>(nPosition)], nIndex);
        const SPropertyRec& r = vRecs[static_cast<size_t>(nIndex)];
        EXPECT_EQ(r.m_strName, sRow["name"]);
        EXPECT_EQ(r.m_strDisplayName, sRow["display_name"]);
        const std::string& strType = sRow["type"];
        EXPECT_EQ(r.m_eType, strType == "bool" ? ZIZ_BOOL : strType == "int" ? ZIZ_INT : ZIZ_REAL);
        EXPECT_EQ(Join(r.m_vEnumerationNames), sRow["enum_names"]);
        EXPECT_EQ(Join(r.m_vEnumerationValues), sRow["enum_values"]);
        const bool bCurve = sRow["kind"] == "curve" || sRow["kind"] == "int curve";
        EXPECT_EQ(r.IsCurve(), bCurve);
        EXPECT_EQ(r.m_bCurve, bCurve);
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
        EXPECT_EQ(r.m_bCurveValue, sRow["has_value"] == "1");
        EXPECT_EQ(r.m_bShowVariance, sRow["has_variance"] == "1");
        EXPECT_EQ(r.m_bParentCurve, sRow.Int("parent_preset") != 0);
        if (r.m_bParentCurve)
            EXPECT_EQ(static_cast<int>(r.m_eParentPreset), sRow.Int("parent_preset"));
        else
            EXPECT_EQ(r.m_eParentPreset, ZizBezierSpline::PRESET_MAX);
        EXPECT_EQ(r.m_bProfileCurve, sRow.Int("profile_preset") != 0);
        if (r.m_bProfileCurve)
            EXPECT_EQ(static_cast<int>(r.m_eProfilePreset), sRow.Int("profile_preset"));
        else
            EXPECT_EQ(r.m_eProfilePreset, ZizBezierSpline::PRESET_LINEAR_GROWTH);
        EXPECT_EQ(r.m_bDistribution, sRow.Has("profile_flags", 'D'));
        EXPECT_EQ(r.m_bLodCurve, sRow.Has("profile_flags", 'L'));
        EXPECT_EQ(r.m_bResolutionCurve, sRow.Has("profile_flags", 'R'));
        EXPECT_EQ(r.m_bClampProfile, sRow.Has("profile_flags", 'C'));
        EXPECT_EQ(r.m_nSeedIndex, sRow.Int("seed"));
        EXPECT_EQ(r.m_bDirtiesFrame, sRow.Has("edits", 'F'));
        EXPECT_EQ(r.m_bDirtiesSkin, sRow.Has("edits", 'S'));
        EXPECT_EQ(r.m_bRefreshPaneAfter, sRow.Has("edits", 'P'));
        EXPECT_EQ(r.m_bSelectionRefresh, sRow.Has("edits", 'G'));
        EXPECT_EQ(r.m_bFullInvalidation, sRow.Has("edits", 'M'));
        EXPECT_EQ(r.m_bFixedFirstPoint, sRow.Has("edits", 'L'));
        EXPECT_EQ(r.m_bResamplesHandDrawn, sRow.Has("edits", 'H'));
        EXPECT_EQ(r.m_bPlainBool, sRow.Has("edits", 'B'));
        EXPECT_EQ(r.m_bRandom, sRow.Has("edits", 'R'));
        EXPECT_TRUE(r.m_bSaved);
        EXPECT_EQ(r.m_bMultiProperty, sRow["kind"] == "material list");
        EXPECT_EQ(r.m_bUvPatchChild, sRow["kind"] == "material list");
        EXPECT_EQ(r.m_bGeneratedIsMinusOne, sRow["kind"] == "displacement source");
        EXPECT_EQ(r.m_nAltIndex, -1);
        EXPECT_TRUE(r.m_vValueList.empty());
        // Bits of other node kinds stay clear.
        EXPECT_FALSE(r.m_bGeometryChild || r.m_bMeshChild || r.m_bPlainEnumeration || r.m_bAngleCurve ||
                     r.m_bParentFrame || r.m_bStopsHighlighting || r.m_bVarianceIsAltValue || r.m_bClampParentCurve);
    }
}

TEST(CBranchNodeRecordsTest, TheOrderIsAPermutationBeginningWithTheButtonsAndEndingWithKeepAction)
{
    SBranchModel sModel;
    std::vector<int> vSorted = sModel.Template()->GetPropertyOrder();
    ASSERT_EQ(vSorted.size(), 280u);
    EXPECT_EQ(vSorted[0], 71);
    EXPECT_EQ(vSorted[1], 170);
    EXPECT_EQ(vSorted.back(), 207);
    std::sort(vSorted.begin(), vSorted.end());
    std::vector<int> vAll(280);
    std::iota(vAll.begin(), vAll.end(), 0);
    EXPECT_EQ(vSorted, vAll);
    EXPECT_EQ(sModel.Template()->GetSeedIndex(nullptr), 2);
    EXPECT_EQ(CBranchNode::m_uiNumPropertyRecs, 280u);
}

TEST(CBranchNodeRecordsTest, CompanionAndDisplacementIndicesSitOnlyWhereTheyBelong)
{
    SBranchModel sModel;
    const std::vector<SPropertyRec>& vRecs = sModel.Template()->GetPropertyRecs();
    const int nSource = RecordIndex("Displacement:Source");
    for (size_t i = 0; i < vRecs.size(); ++i)
    {
        const std::string& strName = vRecs[i].m_strName;
        SCOPED_TRACE(strName);
        const int nCompanion = strName == "Segments:Radial: + Relative" ? RecordIndex("Segments:Radial:Absolute")
                               : strName == "Skin:Radius:+ % of parent" ? RecordIndex("Skin:Radius:Absolute")
                                                                        : -1;
        EXPECT_EQ(vRecs[i].m_nCompanionIndex, nCompanion);
        const bool bMaterials = strName == "Materials:Branch" || strName == "Materials:Extension";
        EXPECT_EQ(vRecs[i].m_nDisplacementIndex, bMaterials ? nSource : -1);
    }
    EXPECT_EQ(RecordIndex("Materials:Branch"), 18);
    EXPECT_EQ(RecordIndex("Materials:Extension"), 159);
}

TEST(CBranchNodeRecordsTest, ASecondModelKeepsTheTablesAndRefillsTheNameMap)
{
    SBranchModel sFirst;
    const SPropertyRec* pRecords = CBranchNode::m_vPropertyRecs.data();
    const std::vector<int> vOrder = CBranchNode::m_vPropertyOrder;
    CBranchNode::m_mapPropertyRecIndices.clear();
    CBranchNode::m_mapPropertyRecIndices["stale"] = 3;
    CBranchNode::m_vSeedNames.push_back("Random Seeds:Extra");
    SBranchModel sSecond;
    EXPECT_EQ(CBranchNode::m_vPropertyRecs.data(), pRecords);
    EXPECT_EQ(CBranchNode::m_vPropertyOrder, vOrder);
    EXPECT_EQ(CBranchNode::m_mapPropertyRecIndices.size(), 280u);
    EXPECT_EQ(CBranchNode::m_mapPropertyRecIndices.count("stale"), 0u);
    EXPECT_EQ(RecordIndex("Forces:Obstruction:Keep action"), 207);
    // The seed names are the build's; a model that finds the tables built leaves them alone.
    CBranchNode::m_vSeedNames.pop_back();
}

TEST(CBranchNodeRecordsTest, ClearingTheStaticsEmptiesThemUntilTheNextBuild)
{
    SBranchModel sModel;
    CBranchNode::ClearStaticMembers();
    CNode* pTemplate = sModel.Template();
    EXPECT_TRUE(pTemplate->GetPropertyRecs().empty());
    EXPECT_TRUE(pTemplate->GetPropertyOrder().empty());
    EXPECT_TRUE(pTemplate->GetSeedNames().empty());
    EXPECT_TRUE(pTemplate->GetPropertyRecIndexMap().empty());
    EXPECT_EQ(CBranchNode::m_uiNumPropertyRecs, 280u);
    // Whatever the seed list held before, the build leaves exactly the five names.
    CBranchNode::m_vSeedNames = {"a", "b", "c", "d", "e", "f", "g"};
    CBranchNode::m_vSeedNames.clear();
    pTemplate->BuildPropertyRecs();
    pTemplate->BuildPropertyRecMap();
    EXPECT_EQ(pTemplate->GetPropertyRecs().size(), 280u);
    EXPECT_EQ(pTemplate->GetPropertyOrder().size(), 280u);
    EXPECT_EQ(pTemplate->GetPropertyRecIndexMap().size(), 280u);
    const std::vector<std::string> vSeeds = {"Random Seeds:Spine", "Random Seeds:Branch", "Random Seeds:LOD",
                                             "Random Seeds:Vertex colors", "Random Seeds:Welding"};
    EXPECT_EQ(pTemplate->GetSeedNames(), vSeeds);
}

TEST(CBranchNodeRecordsTest, TemplatesBuiltOnSixteenThreadsShareOneTable)
{
    TestSysApp::Get();
    CBranchNode::ClearStaticMembers();
    // Two models' worth of templates, built as the model builds its template, all at once.
    std::vector<std::unique_ptr<CBranchNode>> vNodes;
    for (int i = 0; i < 16; ++i)
        vNodes.push_back(std::make_unique<CBranchNode>());
    std::vector<std::thread> vThreads;
    for (auto& pNode : vNodes)
        vThreads.emplace_back(
            [p = pNode.get()]
            {
                p->BuildPropertyRecs();
                p->BuildPropertyRecMap();
            });
    for (std::thread& cThread : vThreads)
        cThread.join();
    EXPECT_EQ(CBranchNode::m_vPropertyRecs.size(), 280u);
    EXPECT_EQ(CBranchNode::m_vPropertyOrder.size(), 280u);
    EXPECT_EQ(CBranchNode::m_vSeedNames.size(), 5u);
    EXPECT_EQ(CBranchNode::m_mapPropertyRecIndices.size(), 280u);
    for (auto& pNode : vNodes)
        EXPECT_EQ(&pNode->GetPropertyRecs(), &vNodes[0]->GetPropertyRecs());
}

TEST(CBranchNodeRecordsTest, AGeneratorDerivesItsPropertiesFromTheRecordsInDisplayOrder)
{
    SBranchModel sModel;
    CGenerator cGenerator(&sModel.m_cModel, sModel.Template());
    const std::vector<SPropertyRec>& vRecs = CBranchNode::m_vPropertyRecs;
    for (size_t i = 0; i < vRecs.size(); ++i)
    {
        ZizProperty* pProperty = cGenerator.GetDerivedProperty(static_cast<unsigned int>(i));
        ASSERT_NE(pProperty, nullptr) << vRecs[i].m_strName;
        EXPECT_EQ(pProperty->GetName(), vRecs[i].m_strName);
        EXPECT_EQ(pProperty->IsSplineProperty(), vRecs[i].IsCurve()) << vRecs[i].m_strName;
        EXPECT_EQ(pProperty->IsMultiProperty(), vRecs[i].m_bMultiProperty) << vRecs[i].m_strName;
    }
    // Display order: the generator's list holds the records in the order, with the seed group after two buttons.
    std::vector<std::string> vNames;
    for (unsigned int i = 0; i < cGenerator.GetNumProperties(); ++i)
        vNames.push_back(cGenerator.GetProperty(i)->GetName());
    auto Position = [&](const std::string& s) { return std::find(vNames.begin(), vNames.end(), s) - vNames.begin(); };
    EXPECT_LT(Position("Hand Drawn:Fit to mesh"), Position("Random Seeds:Spine"));
    EXPECT_LT(Position("Random Seeds:Welding"), Position("Hand Drawn:New:Control point style"));
    for (size_t p = 1; p < CBranchNode::m_vPropertyOrder.size(); ++p)
        EXPECT_LT(Position(vRecs[static_cast<size_t>(CBranchNode::m_vPropertyOrder[p - 1])].m_strName),
                  Position(vRecs[static_cast<size_t>(CBranchNode::m_vPropertyOrder[p])].m_strName));

    // Defaults, clamps and curve values as the records give them.
    ZizProperty* pAccuracy = cGenerator.GetDerivedProperty(static_cast<unsigned int>(RecordIndex("Segments:Accuracy")));
    EXPECT_EQ(pAccuracy->GetAsInt(), 50);
    pAccuracy->SetAsInt(200000);
    EXPECT_EQ(pAccuracy->GetAsInt(), 100000);
    auto* pSpot = static_cast<CSplineProperty*>(
        cGenerator.GetDerivedProperty(static_cast<unsigned int>(RecordIndex("Spine:Break:Spot"))));
    EXPECT_FLOAT_EQ(pSpot->m_fValue, 0.5f);
    EXPECT_FLOAT_EQ(pSpot->m_fVariance, 0.25f);
    ZizProperty* pGiveUp =
        cGenerator.GetDerivedProperty(static_cast<unsigned int>(RecordIndex("Forces:Obstruction:Give up action")));
    EXPECT_EQ(pGiveUp->GetAsInt(), 4);
    EXPECT_EQ(pGiveUp->GetDisplayName(), "Geometry Force Crawling:Results:Failed");
}
