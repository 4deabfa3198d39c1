#include "tests/generators/branch/BranchEditingFixture.h"

#include <algorithm>
#include <cfloat>

namespace
{

bool Contains(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

} // namespace

TEST_F(SBranchEditingFixture, IconColourSelectionStringAndGeometryQueriesFollowTheStyle)
{
    struct SCase
    {
        bool m_bDecorator;
        bool m_bDroop;
        int m_nSkin;
        int m_anColor[3];
        const char* m_szSelection;
        bool m_bGeometry;
        bool m_bSubD;
    };
    const SCase asCases[] = {
        {true, true, 0, {170, 70, 35}, "Branch_Polygons", true, false},
        {false, true, 1, {153, 170, 35}, "Branch_SubD", true, true},
        {false, false, 1, {7, 104, 133}, "Branch_SubD", true, true},
        {false, false, 2, {7, 104, 133}, "Branch_SubD", true, true},
        {false, false, 3, {0, 0, 0}, "Branch_Spine", false, false},
        {false, false, 0, {133, 35, 7}, "Branch_Polygons", true, false},
    };
    for (const SCase& c : asCases)
    {
        SCOPED_TRACE(c.m_szSelection);
        SetBool("Decorator:Enabled", c.m_bDecorator);
        SetBool("Spine:Droop:Enabled", c.m_bDroop);
        SetInt("Skin:Type", c.m_nSkin);
        const ZizVec4 vecColor = m_cNode.GetDefaultBackgroundIconColor(Generator());
        EXPECT_FLOAT_EQ(vecColor.x, c.m_anColor[0] / 255.0f);
        EXPECT_FLOAT_EQ(vecColor.y, c.m_anColor[1] / 255.0f);
        EXPECT_FLOAT_EQ(vecColor.z, c.m_anColor[2] / 255.0f);
        EXPECT_FLOAT_EQ(vecColor.w, 1.0f);
        EXPECT_EQ(m_cNode.GetSelectionString(Generator()), c.m_szSelection);
        EXPECT_EQ(m_cNode.DoesGeneratorMakeGeometry(Generator()), c.m_bGeometry);
        EXPECT_EQ(m_cNode.IsAffectingSubDiv(Generator()), c.m_bSubD);
        EXPECT_EQ(m_cNode.IsShell(Generator()), c.m_bDecorator);
    }
    SetInt("Shape Control:Distribution style", 1);
    EXPECT_TRUE(m_cNode.ShapingUsedAllDescendants(Generator()));
    SetInt("Shape Control:Distribution style", 0);
    EXPECT_FALSE(m_cNode.ShapingUsedAllDescendants(Generator()));
}

TEST_F(SBranchEditingFixture, BoneStyleSwitchesTheRoundingOfTheBoneCountAtBothLevels)
{
    std::vector<ZizProperty*> vProperties = Generator();
    CSplineProperty* pBones = Curve("Physics:Bones");
    auto* pOwn = static_cast<CSplineProperty*>(Own("Physics:Bones"));
    SetInt("Physics:Bone style", 1);
    m_cNode.UpdateGeneratorGui(vProperties);
    m_cNode.UpdateGui();
    EXPECT_FALSE(pBones->m_bRound);
    EXPECT_FALSE(pOwn->m_bRound);
    EXPECT_EQ(pBones->m_fValueMin, 0.0f);
    EXPECT_EQ(pBones->m_fValueMax, FLT_MAX);
    SetInt("Physics:Bone style", 0);
    m_cNode.UpdateGeneratorGui(vProperties);
    m_cNode.UpdateGui();
    EXPECT_TRUE(pBones->m_bRound);
    EXPECT_TRUE(pOwn->m_bRound);
    // Without own properties the node's update touches nothing.
    CBranchNode cBare;
    cBare.SetGenerator(&m_cGenerator);
    cBare.UpdateGui();
}

TEST_F(SBranchEditingFixture, TreeLibraryCheckWarnsOfAbsoluteVOnly)
{
    std::string strReport;
    SetInt("UV Mapping:V:Style", 0);
    SetBool("Spine:Length:Match one v tile", false);
    m_cNode.TreeLibraryCheck(strReport, Generator());
    EXPECT_EQ(strReport, "<warning>Absolute V coord style used, consider relative to maintain aspect ratio\n");
    for (auto fnChange : {+[](SBranchEditingFixture& f) { f.SetInt("UV Mapping:V:Style", 1); },
                          +[](SBranchEditingFixture& f) { f.SetBool("Spine:Length:Match one v tile", true); },
                          +[](SBranchEditingFixture& f) { f.SetBool("Decorator:Enabled", true); }})
    {
        SetInt("UV Mapping:V:Style", 0);
        SetBool("Spine:Length:Match one v tile", false);
        SetBool("Decorator:Enabled", false);
        fnChange(*this);
        strReport.clear();
        m_cNode.TreeLibraryCheck(strReport, Generator());
        EXPECT_EQ(strReport, "");
    }
}

TEST_F(SBranchEditingFixture, MatchStylesCopiesOnlyADifferentSkinType)
{
    CGenerator cTarget(&m_cModel, m_cModel.GetNodeTemplate("Branch"));
    std::vector<ZizProperty*> vTarget = cTarget.GetDerivedProperties();
    const unsigned int uiSkin = Record("Skin:Type");
    const unsigned int uiRoll = Record("Spine:Orientation:Roll");
    SetInt("Skin:Type", 3);
    static_cast<CSplineProperty*>(Property("Spine:Orientation:Roll"))->m_fValue = 0.25f;
    const float fTargetRoll = static_cast<CSplineProperty*>(vTarget[uiRoll])->m_fValue;
    m_cNode.MatchStyles(vTarget, Generator());
    EXPECT_EQ(vTarget[uiSkin]->GetAsInt(), 3);
    EXPECT_EQ(static_cast<CSplineProperty*>(vTarget[uiRoll])->m_fValue, fTargetRoll);
    // Equal types: nothing is written.
    vTarget[uiSkin]->SetAsInt(3);
    m_cNode.MatchStyles(vTarget, Generator());
    EXPECT_EQ(vTarget[uiSkin]->GetAsInt(), 3);
}

TEST_F(SBranchEditingFixture, HandDrawingSwitchesTheSpineNoiseOffOnce)
{
    std::vector<ZizProperty*> vProperties = Generator();
    Curve("Spine:Noise:Early:Amount")->m_fValue = 0.4f;
    Curve("Spine:Noise:Late:Amount")->m_fValue = 0.0f;
    Curve("Spine:Noise:Early:Amount")->m_fVariance = 0.2f;
    TestSysApp& cHost = TestSysApp::Get();
    cHost.m_bRecordHintFlags = true;
    cHost.TakeHintFlagUpdates();
    m_cNode.HandleGeneratorHandDrawEnable(vProperties);
    EXPECT_EQ(Curve("Spine:Noise:Early:Amount")->m_fValue, 0.0f);
    EXPECT_EQ(Curve("Spine:Noise:Early:Amount")->m_fVariance, 0.2f);
    std::vector<std::string> vDirty = cHost.TakeHintFlagUpdates();
    EXPECT_TRUE(Contains(vDirty, "Spine:Noise:Early:Amount"));
    EXPECT_FALSE(Contains(vDirty, "Spine:Noise:Late:Amount"));
    m_cNode.HandleGeneratorHandDrawEnable(vProperties);
    EXPECT_TRUE(cHost.TakeHintFlagUpdates().empty());
    cHost.m_bRecordHintFlags = false;
}
