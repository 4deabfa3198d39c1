#include "scene/CFan.h"

#include "generators/branch/CBranchNode.h"
#include "model/tree/CTreeModel.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/scene/FanDump.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <sstream>

namespace
{

class CFanCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        CVerdeluneBaseObject::m_vGroupBuffer.clear();
        CVerdeluneBaseObject::m_strGroupBufferName.clear();
        // What construction marked as changed is calculated once, as the first read does.
        m_cFan.InvokeCalculate();
    }
    void TearDown() override
    {
        CVerdeluneBaseObject::m_vGroupBuffer.clear();
        CVerdeluneBaseObject::m_strGroupBufferName.clear();
    }

    float Real(ZizProperty* pProperty) { return static_cast<float>(pProperty->GetAsDouble()); }

    CTreeModel m_cModel;
    CFan& m_cFan = *m_cModel.m_pFan;
};

// The dump without the lines of the given property names.
std::string DumpWithout(CFan& cFan, std::initializer_list<std::string> lNames)
{
    std::istringstream cIn(DumpFan(cFan));
    std::string strOut;
    std::string strLine;
    while (std::getline(cIn, strLine))
    {
        const std::string strName = strLine.substr(0, strLine.find(" | "));
        if (std::find(lNames.begin(), lNames.end(), strName) == lNames.end())
            strOut += strLine + "\n";
    }
    return strOut;
}

// The lines where two dumps differ, empty when they agree.
std::string DumpDifference(const std::string& strA, const std::string& strB)
{
    std::istringstream cA(strA);
    std::istringstream cB(strB);
    std::string strLineA;
    std::string strLineB;
    std::string strOut;
    while (std::getline(cA, strLineA))
    {
        if (!std::getline(cB, strLineB))
            return strOut + "missing: " + strLineA + "\n";
        if (strLineA != strLineB)
            strOut += "- " + strLineA + "\n+ " + strLineB + "\n";
    }
    if (std::getline(cB, strLineB))
        strOut += "extra: " + strLineB + "\n";
    return strOut;
}

// An absent profile reads as the constant one; copying and saving create it, so tests that
// compare dumps across those create every profile first.
void CreateProfiles(CFan& cFan)
{
    for (unsigned int i = 0; i < cFan.GetNumProperties(); ++i)
        if (cFan.GetProperty(i)->IsSplineProperty())
            static_cast<CSplineProperty*>(cFan.GetProperty(i))->AllocateProfileSpline();
}

// Settings of every kind moved away from the factory values.
void ChangeSettings(CFan& cFan)
{
    cFan.m_pMode->SetAsInt(1);
    cFan.m_pStrength->SetAsDouble(0.6);
    cFan.m_pGustFrequency->SetAsDouble(0.8);
    cFan.m_pGustStrength->m_fVariance = 0.125f;
    cFan.m_pGustStrength->MarkAsDirty();
    cFan.m_pGlobalDistance->SetValue(3.5f);
    cFan.m_pGlobalDistance->GetProfileSpline()->Curve(0.25f, 0.1f, 0.75f, 0.3f);
    cFan.m_pGlobalDistance->MarkAsDirty();
    cFan.m_asBranches[0].m_pWhip->m_bEnabled = true;
    cFan.m_asBranches[0].m_pWhip->MarkAsDirty();
    cFan.m_asVfxBranches[2].m_pDisable->SetAsBool(true);
    cFan.m_pRollingNoiseRendering->SetAsInt(2);
    cFan.SetRotation(ZizVec4(0.0f, 0.0f, 1.0f, 30.0f));
}

} // namespace

// The paste reaches the document's undo layer through the host, as the main window forwards it.
TEST_F(CFanCommandsTest, CopyAndPasteBetweenModelsGiveIdenticalSettingsAndOneUndoStep)
{
    TestTreeDocument cSource;
    TestTreeDocument cTarget;
    CFan& cFrom = *cSource.m_cModel.m_pFan;
    CFan& cTo = *cTarget.m_cModel.m_pFan;
    ChangeSettings(cFrom);
    CreateProfiles(cFrom);
    CreateProfiles(cTo);
    const std::string strBefore = DumpFan(cTo);
    cFrom.Copy();
    const std::string strSource = DumpFan(cFrom);
    ASSERT_NE(strSource, strBefore);
    EXPECT_TRUE(cTo.CanPaste());
    cTarget.BindHost();
    cTo.Paste();
    cTarget.EndUndoBufferRecord();

    EXPECT_EQ(DumpDifference(strSource, DumpFan(cTo)), "");
    ASSERT_EQ(TestSysApp::Get().m_vUndoCalls.size(), 1u);
    EXPECT_EQ(TestSysApp::Get().m_vUndoCalls[0].m_pObject, &cTo);
    ASSERT_EQ(cTarget.m_cUndoRedo.m_vUndoRecords.size(), 1u);
    EXPECT_EQ(cTarget.m_cUndoRedo.m_vUndoRecords[0].m_strName, "wind object paste");
    EXPECT_EQ(DumpFan(cFrom), strSource) << "the copy leaves its source alone";

    // The mode goes back to 0 with the rest; the legacy switches restored with it stay as they were.
    cTarget.Undo();
    EXPECT_EQ(DumpDifference(strBefore, DumpFan(cTo)), "");
    cTarget.Redo();
    EXPECT_EQ(DumpDifference(strSource, DumpFan(cTo)), "");
}

TEST_F(CFanCommandsTest, OnlyAWindCopyCanBePastedAndForeignEntriesWriteOnlyTheirNamesakes)
{
    EXPECT_FALSE(m_cFan.CanPaste()) << "an empty buffer";
    m_cFan.Copy();
    EXPECT_TRUE(m_cFan.CanPaste());
    EXPECT_EQ(CVerdeluneBaseObject::m_strGroupBufferName, "Fan object");

    // Another object's copy: one entry that the wind object has, one it has not.
    CTreeModel cOther;
    cOther.m_pFan->m_pStrength->SetAsDouble(0.9);
    CVerdeluneBaseObject::m_vGroupBuffer.clear();
    CVerdeluneBaseObject::CopyPropertyToBuffer(cOther.m_pFan->m_pStrength, CVerdeluneBaseObject::m_vGroupBuffer);
    CVerdeluneBaseObject::CopyPropertyToBuffer(cOther.GetStartGenerator()->GetProperty(0u),
                                               CVerdeluneBaseObject::m_vGroupBuffer);
    CVerdeluneBaseObject::m_strGroupBufferName = "Generator";
    EXPECT_FALSE(m_cFan.CanPaste());

    const std::string strBefore = DumpWithout(m_cFan, {"Settings:Strength"});
    m_cFan.Paste();
    EXPECT_FLOAT_EQ(Real(m_cFan.m_pStrength), 0.9f);
    EXPECT_EQ(DumpDifference(strBefore, DumpWithout(m_cFan, {"Settings:Strength"})), "");
}

// A pasted button entry must not press the button: the copied "View docs..." would open a page.
TEST_F(CFanCommandsTest, ButtonsPastedWithTheSettingsAreNotPressed)
{
    CTreeModel cOther;
    cOther.m_pFan->m_pViewDocs->SetAsBool(true);
    ASSERT_EQ(TestSysApp::Get().m_vOpenedDocPages.size(), 1u) << "the source's own press";
    cOther.m_pFan->Copy();
    m_cFan.Paste();
    EXPECT_EQ(TestSysApp::Get().m_vOpenedDocPages.size(), 1u);
    EXPECT_TRUE(m_cFan.m_pViewDocs->GetAsBool());
}

TEST_F(CFanCommandsTest, ViewDocsOpensThePageOfTheMode)
{
    const char* const aszPages[] = {"wind-vfx.html", "wind-games.html", "wind-legacy.html", "wind-lumberyard.html"};
    for (int nMode = 0; nMode < 4; ++nMode)
    {
        m_cFan.m_pMode->SetAsInt(nMode);
        m_cFan.ButtonPressed(m_cFan.m_pViewDocs);
        ASSERT_EQ(TestSysApp::Get().m_vOpenedDocPages.size(), size_t(nMode + 1));
        EXPECT_EQ(TestSysApp::Get().m_vOpenedDocPages.back(), aszPages[nMode]);
    }
}

TEST_F(CFanCommandsTest, TheWizardButtonsSayTheWizardIsNotAvailableYet)
{
    const std::string strBefore = DumpFan(m_cFan);
    m_cFan.ButtonPressed(m_cFan.m_pWindWizard);
    m_cFan.ButtonPressed(m_cFan.m_pInternalUse);
    const std::vector<std::string> vExpected(2, "The wind wizard is not available yet.");
    EXPECT_EQ(TestSysApp::Get().m_vInformationBoxes, vExpected);
    EXPECT_EQ(DumpDifference(strBefore, DumpFan(m_cFan)), "");
}

TEST_F(CFanCommandsTest, ResetToDefaultsKeepsTheModeAndRefreshesThePane)
{
    ChangeSettings(m_cFan);
    m_cFan.m_pEnabled->SetAsBool(true);
    TestSysApp::Get().m_vRedrawPropertyBars.clear();
    m_cFan.ButtonPressed(m_cFan.m_pResetToDefaults);
    EXPECT_EQ(m_cFan.m_pMode->GetAsInt(), 1);
    EXPECT_FALSE(m_cFan.m_pEnabled->GetAsBool());
    EXPECT_FLOAT_EQ(Real(m_cFan.m_pStrength), 0.25f);
    EXPECT_FLOAT_EQ(m_cFan.m_pGlobalDistance->m_fValue, 0.5f);
    const auto& vRedraws = TestSysApp::Get().m_vRedrawPropertyBars;
    EXPECT_NE(std::find(vRedraws.begin(), vRedraws.end(), std::make_pair(false, false)), vRedraws.end());
}

TEST_F(CFanCommandsTest, ConditionPresetsWriteTheirGustsAndStrengthAndSwitchTheWindOn)
{
    struct SCase
    {
        CFan::EConditions m_eConditions;
        bool m_bGusting;
        float m_fFrequency, m_fStrength, m_fStrengthVariance, m_fDuration, m_fDurationVariance, m_fRise, m_fFall;
        float m_fWindStrength;
    };
    const SCase asCases[] = {
        {CFan::CONDITIONS_BREEZY, true, 1.0f, 0.2f, 0.25f, 0.25f, 0.25f, 1.0f, 0.5f, 0.25f},
        {CFan::CONDITIONS_CALM_OCCASIONAL_GUSTS, true, 0.35f, 0.4f, 0.15f, 0.0f, 0.25f, 0.75f, 0.5f, 0.15f},
        {CFan::CONDITIONS_CALM_OCCASIONAL_BREEZES, true, 0.35f, 0.15f, 0.075f, 0.0f, 0.25f, 1.0f, 0.5f, 0.15f},
        {CFan::CONDITIONS_STORMY, true, 1.0f, 0.25f, 0.25f, 0.0f, 0.25f, 0.75f, 0.5f, 0.65f},
    };
    for (const SCase& c : asCases)
    {
        CTreeModel cModel;
        CFan& cFan = *cModel.m_pFan;
        cFan.SetConditions(c.m_eConditions);
        SCOPED_TRACE(c.m_eConditions);
        EXPECT_EQ(cFan.m_pGustEnabled->GetAsBool(), c.m_bGusting);
        EXPECT_FLOAT_EQ(Real(cFan.m_pGustFrequency), c.m_fFrequency);
        EXPECT_FLOAT_EQ(cFan.m_pGustStrength->m_fValue, c.m_fStrength);
        EXPECT_FLOAT_EQ(cFan.m_pGustStrength->m_fVariance, c.m_fStrengthVariance);
        EXPECT_FLOAT_EQ(cFan.m_pGustDuration->m_fValue, c.m_fDuration);
        EXPECT_FLOAT_EQ(cFan.m_pGustDuration->m_fVariance, c.m_fDurationVariance);
        EXPECT_FLOAT_EQ(Real(cFan.m_pGustRise), c.m_fRise);
        EXPECT_FLOAT_EQ(Real(cFan.m_pGustFall), c.m_fFall);
        EXPECT_FLOAT_EQ(Real(cFan.m_pStrength), c.m_fWindStrength);
        EXPECT_TRUE(cModel.IsWindEnabled());
    }
}

TEST_F(CFanCommandsTest, CalmSwitchesGustingOffAndKeepsTheGustValues)
{
    m_cFan.SetConditions(CFan::CONDITIONS_STORMY);
    const std::string strGusts = DumpWithout(m_cFan, {"Gusting:Enabled", "Settings:Strength"});
    m_cFan.SetConditions(CFan::CONDITIONS_CALM);
    EXPECT_FALSE(m_cFan.m_pGustEnabled->GetAsBool());
    EXPECT_FLOAT_EQ(Real(m_cFan.m_pStrength), 0.15f);
    EXPECT_EQ(DumpDifference(strGusts, DumpWithout(m_cFan, {"Gusting:Enabled", "Settings:Strength"})), "");
}

TEST_F(CFanCommandsTest, UnchangedConditionsOnlySwitchTheWindOn)
{
    const std::string strBefore = DumpWithout(m_cFan, {"Settings:Enabled"});
    ASSERT_FALSE(m_cModel.IsWindEnabled());
    m_cFan.SetConditions(CFan::CONDITIONS_UNCHANGED);
    EXPECT_TRUE(m_cModel.IsWindEnabled());
    EXPECT_EQ(DumpDifference(strBefore, DumpWithout(m_cFan, {"Settings:Enabled"})), "");
    m_cFan.SetConditions(CFan::CONDITIONS_UNCHANGED);
    EXPECT_TRUE(m_cModel.IsWindEnabled()) << "a wind that is on stays on";
}

TEST_F(CFanCommandsTest, RepeatedStormyConditionsMarkTheGustCurvesOnlyOnce)
{
    const auto gustMarks = []
    {
        const std::vector<std::string> vNames = TestSysApp::Get().TakeHintFlagUpdates();
        return std::count_if(vNames.begin(), vNames.end(),
                             [](const std::string& s) { return s == "Gusting:Strength" || s == "Gusting:Duration"; });
    };
    TestSysApp::Get().m_bRecordHintFlags = true;
    m_cFan.SetConditions(CFan::CONDITIONS_STORMY);
    EXPECT_GT(gustMarks(), 0);
    m_cFan.SetConditions(CFan::CONDITIONS_STORMY);
    EXPECT_EQ(gustMarks(), 0);
}

TEST_F(CFanCommandsTest, ActivatePresetSetsTheStrengthRangeOfTheAlgorithmAndTheLegacySwitches)
{
    m_cFan.m_pPresetStyle->SetAsInt(WIND_PRESET_PALM);
    m_cFan.InvokeCalculate();
    const auto strengthRange = [&]
    {
        float fMin = 0.0f, fMax = 0.0f;
        m_cFan.m_pStrength->GetClamp(fMin, fMax);
        return std::make_pair(fMin, fMax);
    };
    for (int nAlgorithm : {2, 3, 4})
    {
        m_cFan.m_asBranches[0].m_pStyle->SetAsInt(1);
        m_cFan.m_pAlgorithm->SetAsInt(nAlgorithm);
        m_cFan.InvokeCalculate();
        m_cFan.ActivatePreset();
        EXPECT_EQ(strengthRange(), std::make_pair(0.0f, nAlgorithm == 3 ? FLT_MAX : 1.0f)) << nAlgorithm;
        EXPECT_EQ(m_cFan.m_asBranches[0].m_pStyle->GetAsInt(), 1) << "no switch for algorithm " << nAlgorithm;
    }

    m_cFan.m_pAlgorithm->SetAsInt(1);
    m_cFan.ActivatePreset();
    EXPECT_EQ(strengthRange(), std::make_pair(0.0f, 1.0f));
    EXPECT_EQ(m_cFan.m_asBranches[0].m_pStyle->GetAsInt(), 3);
    EXPECT_EQ(m_cFan.m_pFrondRippleStyle->GetAsInt(), 1);
    for (CFan::SLeafGroup& sGroup : m_cFan.m_asLeafGroups)
    {
        EXPECT_EQ(sGroup.m_pRippleStyle->GetAsInt(), 1);
        EXPECT_TRUE(sGroup.m_pTumbleEnabled->GetAsBool());
        EXPECT_TRUE(sGroup.m_pTwitchEnabled->GetAsBool());
        EXPECT_FALSE(sGroup.m_pOcclusionEnabled->GetAsBool());
    }
}

TEST_F(CFanCommandsTest, TheFinerStylesSwitchTheWhipOffAndATurbulenceOn)
{
    CFan::SBranchLevel& sLevel = m_cFan.m_asBranches[0];
    sLevel.m_pWhip->m_bEnabled = true;
    sLevel.m_pTurbulence->m_bEnabled = false;
    m_cFan.m_pPresetStyle->SetAsInt(WIND_PRESET_BEST);
    m_cFan.InvokeCalculate();
    EXPECT_FALSE(sLevel.m_pWhip->m_bEnabled);
    EXPECT_TRUE(sLevel.m_pTurbulence->m_bEnabled);
    EXPECT_FLOAT_EQ(sLevel.m_pTurbulence->m_fValue, 0.7f);
    EXPECT_EQ(sLevel.m_pStyle->GetAsInt(), 1);

    m_cFan.m_pPresetStyle->SetAsInt(WIND_PRESET_NO_WIND);
    m_cFan.InvokeCalculate();
    EXPECT_FALSE(m_cFan.m_pGlobalEnabled->GetAsBool());
    EXPECT_FALSE(m_cFan.m_pLeafEnabled->GetAsBool());
    EXPECT_EQ(sLevel.m_pStyle->GetAsInt(), 0);
    EXPECT_TRUE(sLevel.m_pTurbulence->m_bEnabled) << "no wind leaves the curves as they are";
}

TEST_F(CFanCommandsTest, AQualityChangeRebuildsTheShadersWithoutActivatingThePreset)
{
    m_cFan.m_pPresetStyle->SetAsInt(WIND_PRESET_PALM);
    m_cFan.InvokeCalculate();
    ASSERT_EQ(m_cFan.m_asBranches[0].m_pStyle->GetAsInt(), 3);
    m_cFan.m_asBranches[0].m_pStyle->SetAsInt(1);
    m_cFan.InvokeCalculate();
    m_cModel.m_bReloadShaders = false;
    m_cModel.m_bNeedsCompleteInvalidation = false;
    m_cModel.m_bClearDisplayListsPending = false;
    m_cModel.m_bWindAnchorDirty = false;

    m_cFan.m_pQuality->SetAsInt(1);
    m_cFan.InvokeCalculate();
    EXPECT_TRUE(m_cModel.m_bReloadShaders);
    EXPECT_TRUE(m_cModel.m_bNeedsCompleteInvalidation);
    EXPECT_TRUE(m_cModel.m_bClearDisplayListsPending);
    EXPECT_TRUE(m_cModel.m_bWindAnchorDirty);
    EXPECT_EQ(m_cFan.m_asBranches[0].m_pStyle->GetAsInt(), 1) << "the Palm switches were not written again";
}

TEST_F(CFanCommandsTest, ShaderOptionsWaitWhileTheLeftButtonIsHeld)
{
    m_cModel.m_bReloadShaders = false;
    TestSysApp::Get().m_abMouseDown[0] = true;
    m_cFan.m_pRollingEnabled->SetAsBool(true);
    m_cFan.InvokeCalculate();
    EXPECT_FALSE(m_cModel.m_bReloadShaders);
    TestSysApp::Get().m_abMouseDown[0] = false;
    m_cFan.m_pRollingEnabled->SetAsBool(false);
    m_cFan.InvokeCalculate();
    EXPECT_TRUE(m_cModel.m_bReloadShaders);
    const auto& vRedraws = TestSysApp::Get().m_vRedrawPropertyBars;
    EXPECT_NE(std::find(vRedraws.begin(), vRedraws.end(), std::make_pair(true, true)), vRedraws.end())
        << "the pane is rebuilt at once";
}

TEST_F(CFanCommandsTest, GustingOffMakesTheGustSettingsReadOnlyWithoutChangingThem)
{
    ZizProperty* apGusts[] = {m_cFan.m_pGustFrequency, m_cFan.m_pGustStrength, m_cFan.m_pGustDuration,
                              m_cFan.m_pGustRise, m_cFan.m_pGustFall};
    const std::string strBefore = DumpWithout(m_cFan, {"Gusting:Enabled"});
    m_cFan.m_pGustEnabled->SetAsBool(!m_cFan.m_pGustEnabled->GetAsBool());
    m_cFan.InvokeCalculate();
    const bool bGusting = m_cFan.m_pGustEnabled->GetAsBool();
    for (ZizProperty* pProperty : apGusts)
        EXPECT_EQ(pProperty->IsGuiEditable(), bGusting) << pProperty->GetName();
    m_cFan.m_pGustEnabled->SetAsBool(!bGusting);
    m_cFan.InvokeCalculate();
    for (ZizProperty* pProperty : apGusts)
        EXPECT_EQ(pProperty->IsGuiEditable(), !bGusting) << pProperty->GetName();
    EXPECT_EQ(DumpDifference(strBefore, DumpWithout(m_cFan, {"Gusting:Enabled"})), "");
}

TEST_F(CFanCommandsTest, GlobalScaleScalesTheDistancesAndTheRollingNoise)
{
    CSplineProperty* apDistances[] = {m_cFan.m_pGlobalDistance,
                                      m_cFan.m_asBranches[0].m_pDistance,
                                      m_cFan.m_asBranches[1].m_pDistance,
                                      m_cFan.m_asLeafGroups[0].m_pRippleDistance,
                                      m_cFan.m_asLeafGroups[1].m_pRippleDistance,
                                      m_cFan.m_pFrondRippleDistance};
    float afStart[6];
    for (int i = 0; i < 6; ++i)
    {
        apDistances[i]->SetValue(0.5f + 0.25f * float(i));
        afStart[i] = apDistances[i]->m_fValue;
    }
    m_cFan.m_pRollingNoiseDensity->SetAsDouble(0.5);
    m_cFan.m_pRollingNoiseSpeed->SetAsDouble(0.25);
    const float fDensity = Real(m_cFan.m_pRollingNoiseDensity);
    const float fSpeed = Real(m_cFan.m_pRollingNoiseSpeed);
    ASSERT_GT(fDensity, 0.0f);
    ASSERT_GT(fSpeed, 0.0f);
    const std::string strOthers = DumpWithout(
        m_cFan, {"Global Motion:Distance", "Branch Motion:Level 1:Distance", "Branch Motion:Level 2:Distance",
                 "Leaf Motion:Ripple 1:Distance", "Leaf Motion:Ripple 2:Distance", "Frond Motion:Ripple:Distance",
                 "Rolling:Noise:Density", "Rolling:Noise:Speed"});

    m_cFan.GlobalScale(2.0f);
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(apDistances[i]->m_fValue, 2.0f * afStart[i]) << apDistances[i]->GetName();
    EXPECT_FLOAT_EQ(Real(m_cFan.m_pRollingNoiseDensity), fDensity / 2.0f);
    EXPECT_FLOAT_EQ(Real(m_cFan.m_pRollingNoiseSpeed), 2.0f * fSpeed);

    m_cFan.GlobalScale(0.0f);
    for (CSplineProperty* pDistance : apDistances)
        EXPECT_EQ(pDistance->m_fValue, 0.0f) << pDistance->GetName();
    EXPECT_FLOAT_EQ(Real(m_cFan.m_pRollingNoiseDensity), fDensity / 2.0f);
    EXPECT_EQ(Real(m_cFan.m_pRollingNoiseSpeed), 0.0f);
    EXPECT_EQ(DumpWithout(m_cFan,
                          {"Global Motion:Distance", "Branch Motion:Level 1:Distance", "Branch Motion:Level 2:Distance",
                           "Leaf Motion:Ripple 1:Distance", "Leaf Motion:Ripple 2:Distance",
                           "Frond Motion:Ripple:Distance", "Rolling:Noise:Density", "Rolling:Noise:Speed"}),
              strOthers);
}

TEST_F(CFanCommandsTest, SelectAtLevelSelectsEveryGeneratorWithANodeAtTheLevel)
{
    const auto addGenerator = [&](std::initializer_list<int> lLevels)
    {
        CNode* pTemplate = m_cModel.GetNodeTemplate("Branch");
        CGenerator* pGenerator = CObjectManager::NewGenerator(&m_cModel, pTemplate);
        for (int nLevel : lLevels)
        {
            auto* pNode = static_cast<CBranchNode*>(pTemplate->Clone());
            pNode->m_nBranchWindLevel = nLevel;
            pNode->SetGenerator(pGenerator);
            pGenerator->AddNode(pNode);
        }
        return pGenerator;
    };
    CGenerator* pFirst = addGenerator({1, 3});
    CGenerator* pSecond = addGenerator({2});
    CGenerator* pThird = addGenerator({3, 3});
    pSecond->Select(true);

    m_cFan.SelectAtLevel(4);
    EXPECT_EQ(TestSysApp::Get().m_vInformationBoxes,
              std::vector<std::string>{"No generators currently use this wind level."});
    EXPECT_TRUE(pSecond->IsSelected()) << "the selection is kept";
    EXPECT_TRUE(TestSysApp::Get().m_vSelectAllCalls.empty());

    TestSysApp::Get().m_fnSelectAll = [&](bool bSelect, bool bModelFirst) { m_cModel.SelectAll(bSelect, bModelFirst); };
    m_cFan.ButtonPressed(m_cFan.m_asVfxBranches[3].m_pSelect);
    EXPECT_TRUE(pFirst->IsSelected()) << "its second node is at level 3";
    EXPECT_FALSE(pSecond->IsSelected());
    EXPECT_TRUE(pThird->IsSelected());
    EXPECT_EQ(TestSysApp::Get().m_vSelectAllCalls, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_EQ(TestSysApp::Get().m_nSelectionChangedCalls, 1);
}

TEST_F(CFanCommandsTest, ToggleDisableRollingAndSelection)
{
    m_cFan.ToggleWind();
    EXPECT_TRUE(m_cFan.m_pEnabled->GetAsBool());
    EXPECT_EQ(TestSysApp::Get().m_nRedrawGenerationEditorCalls, 1);
    m_cFan.ToggleWind();
    EXPECT_FALSE(m_cFan.m_pEnabled->GetAsBool());

    m_cFan.DisableRolling();
    for (unsigned int i = 0; i < m_cFan.GetNumProperties(); ++i)
    {
        ZizProperty* pProperty = m_cFan.GetProperty(i);
        EXPECT_EQ(pProperty->IsGuiEditable(), pProperty->GetName().rfind("Rolling:", 0) != 0) << pProperty->GetName();
    }

    TestSysApp::Get().m_nEditMode = 1;
    m_cFan.Select(false);
    EXPECT_TRUE(TestSysApp::Get().m_vForcedEditModes.empty());
    m_cFan.Select(true);
    EXPECT_TRUE(m_cFan.IsSelected());
    EXPECT_EQ(TestSysApp::Get().m_vForcedEditModes, std::vector<int>{0}) << "selecting the fan edits generators";
}

TEST_F(CFanCommandsTest, PopFanDataRestoresTheSwitchStrengthAndDirectionPushed)
{
    m_cFan.m_pEnabled->SetAsBool(true);
    m_cFan.m_pStrength->SetAsDouble(0.4);
    m_cFan.SetRotation(ZizVec4(0.0f, 0.0f, 1.0f, 45.0f));
    m_cFan.PushFanData();
    m_cFan.m_pEnabled->SetAsBool(false);
    m_cFan.m_pStrength->SetAsDouble(0.9);
    m_cFan.SetRotation(ZizVec4(1.0f, 0.0f, 0.0f, 10.0f));
    m_cFan.PopFanData();
    EXPECT_TRUE(m_cFan.m_pEnabled->GetAsBool());
    EXPECT_FLOAT_EQ(Real(m_cFan.m_pStrength), 0.4f);
    const ZizVec4 vecRotation = m_cFan.GetRotation();
    EXPECT_FLOAT_EQ(vecRotation.z, 1.0f);
    EXPECT_FLOAT_EQ(vecRotation.w, 45.0f);
}

TEST_F(CFanCommandsTest, ChangedSwitchesAskThePaneForWhatTheyNeed)
{
    auto& vRedraws = TestSysApp::Get().m_vRedrawPropertyBars;
    const auto calculate = [&]
    {
        vRedraws.clear();
        m_cModel.m_bReloadShaders = false;
        m_cFan.InvokeCalculate();
        return vRedraws;
    };
    using Requests = std::vector<std::pair<bool, bool>>;

    m_cFan.m_asVfxBranches[0].m_pDisable->SetAsBool(true);
    m_cFan.m_asVfxBranches[3].m_pDisable->SetAsBool(true);
    EXPECT_EQ(calculate(), (Requests{{true, false}, {true, false}})) << "a rebuild per VFX switch";
    EXPECT_FALSE(m_cModel.m_bReloadShaders);

    m_cFan.m_asSdkBranches[1].m_pEnabled->SetAsBool(false);
    m_cFan.m_pSdkRippleEnabled->SetAsBool(false);
    EXPECT_EQ(calculate(), (Requests{{true, false}})) << "one rebuild for the SDK switches";

    m_cFan.m_pFrondRippleStyle->SetAsInt(2);
    m_cFan.m_asLeafGroups[1].m_pRippleStyle->SetAsInt(2);
    EXPECT_EQ(calculate(), (Requests{{false, false}, {false, false}, {true, true}}))
        << "a refresh per group, then the pane rebuilt at once with the new shader options";
    EXPECT_TRUE(m_cModel.m_bReloadShaders);

    const int nToolBar = TestSysApp::Get().m_nUpdateActiveToolBarCalls;
    m_cFan.m_pEnabled->SetAsBool(true);
    calculate();
    EXPECT_EQ(TestSysApp::Get().m_nUpdateActiveToolBarCalls, nToolBar + 1);
}
