#include "generators/root/CCageNode.h"
#include "generators/root/CStartNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace
{

// The cells of one line; a quoted cell may hold commas.
std::vector<std::string> SplitLine(const std::string& strLine)
{
    std::vector<std::string> vCells(1);
    bool bQuoted = false;
    for (char c : strLine)
    {
        if (c == '"')
            bQuoted = !bQuoted;
        else if (c == ',' && !bQuoted)
            vCells.emplace_back();
        else if (c != '\r')
            vCells.back() += c;
    }
    return vCells;
}

std::vector<std::map<std::string, std::string>> ReadReference()
{
    std::ifstream cFile(std::string(VERDELUNE_TEST_DATA_DIR) + "/root_property_records.csv");
    std::string strLine;
    std::getline(cFile, strLine);
    const std::vector<std::string> vHeader = SplitLine(strLine);
    std::vector<std::map<std::string, std::string>> vRows;
    while (std::getline(cFile, strLine))
    {
        const std::vector<std::string> vCells = SplitLine(strLine);
        std::map<std::string, std::string> mapRow;
        for (size_t i = 0; i < vHeader.size(); ++i)
            mapRow[vHeader[i]] = i < vCells.size() ? vCells[i] : std::string();
        vRows.push_back(mapRow);
    }
    return vRows;
}

std::string Join(const std::vector<std::string>& v)
{
    std::string s;
    for (size_t i = 0; i < v.size(); ++i)
        s += (i ? "|" : "") + v[i];
    return s;
}

struct SRootModel
{
    SRootModel() { TestSysApp::Get(); }
    CStartNode* Root() const { return static_cast<CStartNode*>(m_cModel.m_pStartNode); }
    CGenerator* Generator() const { return m_cModel.GetStartGenerator(); }
    ZizProperty* Derived(int nRecord) const { return Generator()->GetDerivedProperties()[nRecord]; }
    CTreeModel m_cModel;
};

} // namespace

TEST(CStartNodeRecordsTest, EveryRecordAndTheOrderMatchTheReferenceTable)
{
    SRootModel sModel;
    const auto vRows = ReadReference();
    ASSERT_EQ(vRows.size(), 63u);
    const std::vector<SPropertyRec>& vRecs = sModel.Root()->GetPropertyRecs();
    const std::vector<int>& vOrder = sModel.Root()->GetPropertyOrder();
    ASSERT_EQ(vRecs.size(), 63u);
    ASSERT_EQ(vOrder.size(), 63u);
    EXPECT_EQ(sModel.Root()->GetSeedNames(), std::vector<std::string>{"Random Seeds:Physics"});
    for (const auto& mapRow : vRows)
    {
        SCOPED_TRACE(mapRow.at("name"));
        const int nIndex = std::stoi(mapRow.at("index"));
        EXPECT_EQ(vOrder[std::stoul(mapRow.at("position"))], nIndex);
        const SPropertyRec& r = vRecs[static_cast<size_t>(nIndex)];
        EXPECT_EQ(r.m_strName, mapRow.at("name"));
        EXPECT_EQ(r.m_strDisplayName, mapRow.at("display_name"));
        const std::string& strType = mapRow.at("type");
        EXPECT_EQ(r.m_eType, strType == "bool"     ? ZIZ_BOOL
                             : strType == "int"    ? ZIZ_INT
                             : strType == "string" ? ZIZ_STRING
                                                   : ZIZ_REAL);
        if (r.m_eType == ZIZ_REAL)
        {
            EXPECT_FLOAT_EQ(r.m_cDefaultValue.AsFloat(), std::stof(mapRow.at("default")));
        }
        else
        {
            EXPECT_EQ(r.m_cDefaultValue.AsInt(), std::stoi(mapRow.at("default")));
        }
        EXPECT_FLOAT_EQ(r.m_fMin, std::stof(mapRow.at("min")));
        EXPECT_FLOAT_EQ(r.m_fMax, std::stof(mapRow.at("max")));
        EXPECT_EQ(r.IsCurve(), mapRow.at("curve") == "1");
        EXPECT_EQ(r.m_bProfileCurve, mapRow.at("profile_preset") != "0");
        if (r.m_bProfileCurve)
        {
            EXPECT_EQ(static_cast<int>(r.m_eProfilePreset), std::stoi(mapRow.at("profile_preset")));
        }
        EXPECT_FALSE(r.m_bParentCurve);
        EXPECT_EQ(r.m_nSeedIndex, std::stoi(mapRow.at("seed")));
        EXPECT_EQ(r.m_bDirtiesFrame, mapRow.at("edits").find('F') != std::string::npos);
        EXPECT_EQ(r.m_bDirtiesSkin, mapRow.at("edits").find('S') != std::string::npos);
        EXPECT_EQ(Join(r.m_vEnumerationNames), mapRow.at("enum_names"));
        EXPECT_EQ(CStartNode::m_mapPropertyRecIndices.at(r.m_strName), nIndex);
    }
}

TEST(CStartNodeRecordsTest, ASecondBuildKeepsTheTableAndTheGeneratorDerivesEveryRecord)
{
    SRootModel sModel;
    const SPropertyRec* pFirst = CStartNode::m_vPropertyRecs.data();
    sModel.Root()->BuildPropertyRecs();
    EXPECT_EQ(CStartNode::m_vPropertyRecs.data(), pFirst);
    EXPECT_EQ(CStartNode::m_uiNumPropertyRecs, 63u);
    const auto& vDerived = sModel.Generator()->GetDerivedProperties();
    ASSERT_EQ(vDerived.size(), 63u);
    EXPECT_EQ(vDerived[CStartNode::REC_ATLAS_SIZE]->GetAsInt(), 4);
    EXPECT_EQ(vDerived[CStartNode::REC_ATLAS_SIZE]->GetEnumerationString(), "1024x1024");
    // The root node takes the generator's values, so the model's settings read the defaults.
    EXPECT_FLOAT_EQ(sModel.Root()->RecordFloat(CStartNode::REC_RADIUS), 10.0f);
    EXPECT_TRUE(sModel.m_cModel.EmbedGeometry());
    EXPECT_EQ(sModel.Root()->GetUserData(), "");
}

TEST(CStartNodeRecordsTest, ThePaneShowsOnlyThePlantWideSettingsMeantForIt)
{
    SRootModel sModel;
    const std::map<std::string, bool> mapVisible = {
        {"Shape:Radius", true},
        {"Subdivision:Level", true},
        {"Generation:Geometry:Subdivision", true},
        {"Proxy Collision:Scale", true},
        {"Lightmap:Target resolution", true},
        {"Dynamic LOD:Leaves", true},
        {"Vertex Color:Blue", true},
        {"Verdelune SDK:User data", true},
        {"Level of Detail:Near", false},
        {"Lightmap:World units scale", false},
        {"Leaf Collision:Enabled", false},
        {"Interactive Degradation:Enabled", false},
        {"File:Embed geometry", false},
        {"Compile:Make billboards", false},
        {"Global:Randomize with seed", false},
        {"Rules:Edit script...", false},
    };
    CStartNode* pRoot = sModel.Root();
    for (const auto& [strName, bVisible] : mapVisible)
    {
        ZizProperty* pProperty = sModel.Generator()->GetProperty(strName);
        ASSERT_NE(pProperty, nullptr) << strName;
        EXPECT_EQ(pRoot->IsGeneratorPropertyVisible(pProperty), bVisible) << strName;
    }
    // Common generator properties that are not records stay visible.
    EXPECT_TRUE(pRoot->IsGeneratorPropertyVisible(sModel.Generator()->GetProperty("Generation:Size scalar")));
    EXPECT_FALSE(pRoot->IsPropertyVisible(sModel.Derived(CStartNode::REC_RADIUS)));
    EXPECT_FALSE(pRoot->IsSeedPropertyVisible(nullptr));

    int nButtons = 0;
    for (ZizProperty* pProperty : sModel.Generator()->GetDerivedProperties())
        nButtons += pRoot->IsGeneratorPropertyButton(pProperty) ? 1 : 0;
    EXPECT_EQ(nButtons, 7);
    EXPECT_TRUE(pRoot->IsGeneratorPropertyButton(sModel.Derived(CStartNode::REC_EDIT_SCRIPT)));

    std::vector<CVerdeluneBaseObject::SFilterGroup> vGroups(2);
    pRoot->GetFilterGroups(vGroups, nullptr);
    ASSERT_EQ(vGroups.size(), 4u);
    EXPECT_EQ(vGroups[2].m_strLabel, "LOD");
    EXPECT_EQ(vGroups[2].m_strPropertyFilter, "Dynamic LOD:");
    EXPECT_EQ(vGroups[3].m_strPropertyFilter, "Leaf Collision:|Proxy Collision:");
}

TEST(CStartNodeRecordsTest, EditabilityFollowsTheSwitchesItDependsOn)
{
    SRootModel sModel;
    CStartNode* pRoot = sModel.Root();
    std::vector<ZizProperty*> vProperties = sModel.Generator()->GetDerivedProperties();
    const auto editable = [&](int nRecord) { return vProperties[nRecord]->IsGuiEditable(); };
    struct SCase
    {
        bool m_bLod, m_bBillboards, m_bEmbed;
        bool m_bMakeEditable, m_bAtlasEditable, m_bAoEditable;
    };
    const SCase asCases[] = {
        {false, true, true, false, false, false},
        {true, false, true, true, false, false},
        {true, true, false, true, true, true},
    };
    for (const SCase& c : asCases)
    {
        vProperties[CStartNode::REC_LOD_ENABLED]->SetAsBool(c.m_bLod);
        vProperties[CStartNode::REC_MAKE_BILLBOARDS]->SetAsBool(c.m_bBillboards);
        vProperties[CStartNode::REC_EMBED_GEOMETRY]->SetAsBool(c.m_bEmbed);
        pRoot->UpdateGeneratorGui(vProperties);
        EXPECT_EQ(editable(CStartNode::REC_MAKE_BILLBOARDS), c.m_bMakeEditable);
        EXPECT_EQ(editable(CStartNode::REC_HORIZONTAL_BILLBOARD), c.m_bAtlasEditable);
        EXPECT_EQ(editable(CStartNode::REC_ATLAS_SIZE), c.m_bAtlasEditable);
        EXPECT_EQ(editable(CStartNode::REC_COMPUTE_AO_ON_LOAD), c.m_bAoEditable);
        EXPECT_EQ(editable(CStartNode::REC_LOD_NEAR), c.m_bLod);
        EXPECT_TRUE(editable(CStartNode::REC_LOW_DETAIL_NAVIGATION));
    }
}

TEST(CStartNodeRecordsTest, TheCageTablesHoldTwoRecordsAndAMismatchIsReportedNotFatal)
{
    SRootModel sModel;
    CNode* pTemplate = sModel.m_cModel.GetNodeTemplate("Cage");
    ASSERT_NE(pTemplate, nullptr);
    const std::vector<SPropertyRec>& vRecs = pTemplate->GetPropertyRecs();
    ASSERT_EQ(vRecs.size(), 2u);
    EXPECT_EQ(vRecs[0].m_strName, "Subdivision:Level");
    EXPECT_EQ(vRecs[1].m_strName, "Subdivision:Relax");
    EXPECT_TRUE(vRecs[1].m_bProfileCurve);
    EXPECT_EQ(pTemplate->GetPropertyOrder(), (std::vector<int>{0, 1}));
    EXPECT_EQ(pTemplate->GetSeedNames(), std::vector<std::string>{"Random Seeds:Cage"});
    // The root's records of the same names match the cage's in type, default and range.
    for (int i = 0; i < 2; ++i)
    {
        const SPropertyRec& sRoot =
            CStartNode::m_vPropertyRecs[i == 0 ? CStartNode::REC_SUBD_LEVEL : CStartNode::REC_SUBD_RELAX];
        EXPECT_EQ(sRoot.m_strName, vRecs[i].m_strName);
        EXPECT_EQ(sRoot.m_eType, vRecs[i].m_eType);
        EXPECT_EQ(sRoot.m_cDefaultValue, vRecs[i].m_cDefaultValue);
        EXPECT_EQ(sRoot.m_fMax, vRecs[i].m_fMax);
    }
    const unsigned int uiSaved = CCageNode::m_uiNumPropertyRecs;
    CCageNode::m_uiNumPropertyRecs = 3;
    TestSysApp::Get().Reset();
    EXPECT_FALSE(CCageNode::BuildPropertyOrder("Cage"));
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("CageNode template does not have matching"), std::string::npos);
    CCageNode::m_uiNumPropertyRecs = uiSaved;
    EXPECT_TRUE(CCageNode::BuildPropertyOrder("Cage"));
    EXPECT_EQ(CCageNode::m_vPropertyOrder, (std::vector<int>{0, 1}));
}
