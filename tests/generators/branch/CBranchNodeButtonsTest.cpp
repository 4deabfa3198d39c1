#include "tests/generators/branch/BranchEditingFixture.h"

#include "scene/CFan.h"
#include "ziz/properties/CUvPatchProperty.h"
#include "ziz/properties/ZizMultiProperty.h"

namespace
{

struct SButtons : SBranchEditingFixture
{
    // A curve moved away from every weight default.
    void Disturb(const std::string& strName)
    {
        CSplineProperty* p = Curve(strName);
        p->m_fValue = 0.3f;
        p->m_fVariance = 0.4f;
        p->AllocateParentSpline();
        p->m_vParentSplines[0].SelectPreset(ZizBezierSpline::PRESET_LINEAR_DECAY);
        p->AllocateProfileSpline();
        p->GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_MIN);
    }
    bool Disturbed(const std::string& strName) { return Curve(strName)->m_fValue == 0.3f; }
    // A weight curve at its default: 1 with no variance, a constant parent, a rising profile.
    void ExpectWeightDefault(const std::string& strName)
    {
        SCOPED_TRACE(strName);
        CSplineProperty* p = Curve(strName);
        EXPECT_EQ(p->m_fValue, 1.0f);
        EXPECT_EQ(p->m_fVariance, 0.0f);
        EXPECT_NEAR(p->m_vParentSplines[0].Evaluate(0.3f), 1.0f, 1e-5f);
        EXPECT_NEAR(p->GetProfileSpline()->Evaluate(0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(p->GetProfileSpline()->Evaluate(1.0f), 1.0f, 1e-5f);
    }
    // The node's edit of a record, as the pane's edit of its own property makes it.
    void EditNode(const std::string& strName, float f)
    {
        ZizProperty* p = Own(strName);
        if (p->IsSplineProperty())
            static_cast<CSplineProperty*>(p)->SetValue(f);
        else
            p->SetAsDouble(f);
        m_cNode.InvokeCalculate();
        ASSERT_TRUE(m_cNode.IsPropertyNodeEdited(static_cast<int>(Record(strName))));
    }
};

} // namespace

TEST_F(SButtons, EditGlobalWindSelectsTheWindObjectWhenThereIsOne)
{
    TestSysApp& cHost = TestSysApp::Get();
    m_cNode.GeneratorButtonPressed(Property("Wind:Edit global wind"), Generator());
    ASSERT_EQ(cHost.m_vSelectAllCalls.size(), 1u);
    EXPECT_FALSE(cHost.m_vSelectAllCalls[0].first);
    EXPECT_EQ(cHost.m_vPropertyBarFilters, (std::vector<std::string>{""}));
    EXPECT_EQ(cHost.m_nSelectionChangedCalls, 1);

    CFan cFan(&m_cModel);
    m_cModel.m_pFan = &cFan;
    m_cNode.GeneratorButtonPressed(Property("Wind:Edit global wind"), Generator());
    EXPECT_TRUE(cFan.IsSelected());
    EXPECT_EQ(cHost.m_nSelectionChangedCalls, 2);
    cFan.Select(false);
    // The node's own button does the same, and does not clear the node's edits on the way.
    EditNode("Spine:Length:Absolute", 7.0f);
    m_cNode.ButtonPressed(Own("Wind:Edit global wind"));
    EXPECT_TRUE(cFan.IsSelected());
    EXPECT_TRUE(m_cNode.IsPropertyNodeEdited(static_cast<int>(Record("Spine:Length:Absolute"))));
    m_cModel.m_pFan = nullptr;
}

TEST_F(SButtons, PressesDuringLoadOrUndoChangeNothing)
{
    TestSysApp& cHost = TestSysApp::Get();
    EditNode("Spine:Length:Absolute", 7.0f);
    Own("Spine:Length:Absolute");
    ZizProperty* pClear = m_cNode.m_pCommonProperties[CNode::c_nClearNodeEditsProperty];
    for (int nState = 0; nState < 2; ++nState)
    {
        cHost.m_bLoading = nState == 0;
        cHost.m_bInUndoRedo = nState == 1;
        m_cNode.GeneratorButtonPressed(Property("Wind:Edit global wind"), Generator());
        m_cNode.GeneratorButtonPressed(Property("Hand Drawn:Fit to mesh"), Generator());
        m_cNode.ButtonPressed(Own("Wind:Edit global wind"));
        m_cNode.ButtonPressed(pClear);
        EXPECT_TRUE(cHost.m_vSelectAllCalls.empty());
        EXPECT_EQ(cHost.TakeConsole(), "");
        EXPECT_TRUE(m_cNode.IsPropertyNodeEdited(static_cast<int>(Record("Spine:Length:Absolute"))));
    }
    cHost.m_bLoading = cHost.m_bInUndoRedo = false;
    // Outside a load the common reset button clears the node's edits.
    m_cNode.ButtonPressed(pClear);
    EXPECT_FALSE(m_cNode.IsPropertyNodeEdited(static_cast<int>(Record("Spine:Length:Absolute"))));
    // Fitting to a mesh is a node's action: the generator only warns.
    m_cNode.GeneratorButtonPressed(Property("Hand Drawn:Fit to mesh"), Generator());
    EXPECT_EQ(cHost.TakeConsole(), "<warning>'Fit to mesh' should be done on a node by node basis.\n");
}

TEST_F(SButtons, WindWeightResetsActOnTheCurrentModesCurves)
{
    TestSysApp& cHost = TestSysApp::Get();
    const char* aszWeights[] = {"Wind:VFX:Weight",
                                "Wind:Games:Weight:Value",
                                "Wind:Games:Weight:Amount",
                                "Wind:Legacy UE4/Ormel:Weight",
                                "Wind:Legacy UE4/Ormel:Rotation",
                                "Wind:Lumberyard:Weight"};
    for (const char* sz : aszWeights)
        Disturb(sz);
    cHost.m_nWindMode = 9;
    m_cNode.ResetWindWeightsForGenerator(Generator());
    for (const char* sz : aszWeights)
        EXPECT_TRUE(Disturbed(sz)) << sz;

    cHost.m_nWindMode = 6;
    m_cNode.ResetWindWeightsForGenerator(Generator());
    ExpectWeightDefault("Wind:Games:Weight:Value");
    ExpectWeightDefault("Wind:Games:Weight:Amount");
    EXPECT_TRUE(Disturbed("Wind:VFX:Weight"));

    cHost.m_nWindMode = 3;
    m_cNode.ResetWindWeightsForGenerator(Generator());
    ExpectWeightDefault("Wind:Legacy UE4/Ormel:Weight");
    CSplineProperty* pRotation = Curve("Wind:Legacy UE4/Ormel:Rotation");
    EXPECT_EQ(pRotation->m_fValue, 0.0f);
    EXPECT_EQ(pRotation->m_fVariance, 1.0f);
    EXPECT_NEAR(pRotation->m_vParentSplines[0].Evaluate(0.5f), 1.0f, 1e-5f);
    EXPECT_NEAR(pRotation->GetProfileSpline()->Evaluate(0.5f), 0.0f, 1e-5f);

    for (const auto& [nMode, szWeight] : {std::pair{7, "Wind:VFX:Weight"}, std::pair{8, "Wind:Lumberyard:Weight"}})
    {
        cHost.m_nWindMode = nMode;
        m_cNode.ResetWindWeightsForGenerator(Generator());
        ExpectWeightDefault(szWeight);
    }
}

TEST_F(SButtons, NodeResetsDropTheNodesEditsOfTheModesWeights)
{
    TestSysApp& cHost = TestSysApp::Get();
    m_cModel.m_cWindStateMgr.m_eMode = Verdelune::SDK;
    EditNode("Wind:Games:Weight:Value", 0.2f);
    EditNode("Wind:VFX:Weight", 0.2f);
    m_cNode.ResetWindWeightOffsetsForNode();
    EXPECT_FALSE(m_cNode.IsPropertyNodeEdited(static_cast<int>(Record("Wind:Games:Weight:Value"))));
    EXPECT_TRUE(m_cNode.IsPropertyNodeEdited(static_cast<int>(Record("Wind:VFX:Weight"))));
    m_cModel.m_cWindStateMgr.m_eMode = Verdelune::OFF;
    m_cNode.ResetWindWeightOffsetsForNode();
    EXPECT_TRUE(m_cNode.IsPropertyNodeEdited(static_cast<int>(Record("Wind:VFX:Weight"))));

    // Lightmap scalars: an undo step only when there is an edit to drop.
    m_cNode.ResetLightmapScalars();
    EXPECT_TRUE(cHost.m_vUndoCalls.empty());
    EditNode("Lightmap:Weight", 0.5f);
    m_cNode.ResetLightmapScalars();
    ASSERT_EQ(cHost.m_vUndoCalls.size(), 1u);
    EXPECT_EQ(cHost.m_vUndoCalls[0].m_strDescription, "reset lightmap scalars");
    EXPECT_FALSE(m_cNode.IsPropertyNodeEdited(static_cast<int>(Record("Lightmap:Weight"))));

    std::vector<ZizProperty*> vProperties = Generator();
    Disturb("Lightmap:Weight");
    m_cNode.ResetGeneratorLightmapScalars(vProperties);
    CSplineProperty* pWeight = Curve("Lightmap:Weight");
    EXPECT_EQ(pWeight->m_fValue, 1.0f);
    EXPECT_EQ(pWeight->m_fVariance, 0.4f);
    EXPECT_NEAR(pWeight->GetProfileSpline()->Evaluate(0.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(pWeight->GetProfileSpline()->Evaluate(0.5f), 0.75f, 1e-3f);
    EXPECT_NEAR(pWeight->GetProfileSpline()->Evaluate(1.0f), 0.5f, 1e-5f);
}

TEST_F(SButtons, WindSwitchAndIndicesFollowTheMode)
{
    TestSysApp& cHost = TestSysApp::Get();
    std::vector<ZizProperty*> vProperties = Generator();
    struct SCase
    {
        int m_nMode;
        const char* m_szApply;
        const char* m_szWeight;
    };
    for (const SCase& c :
         {SCase{6, "Wind:Games:Apply", "Wind:Games:Weight:Value"}, SCase{7, "Wind:VFX:Apply", "Wind:VFX:Weight"},
          SCase{0, "Wind:Legacy UE4/Ormel:Apply", "Wind:Legacy UE4/Ormel:Weight"}, SCase{8, nullptr, "Wind:VFX:Weight"},
          SCase{9, nullptr, "Wind:VFX:Weight"}})
    {
        SCOPED_TRACE(c.m_nMode);
        cHost.m_nWindMode = c.m_nMode;
        EXPECT_EQ(m_cNode.GetWindWeightPropertyIndex(), static_cast<int>(Record(c.m_szWeight)));
        m_cNode.SetBranchWindEnabledOnGenerator(true, vProperties);
        EXPECT_EQ(m_cNode.BranchWindEnabledOnGenerator(vProperties), c.m_szApply != nullptr);
        if (c.m_szApply)
        {
            EXPECT_TRUE(Property(c.m_szApply)->GetAsBool());
            m_cNode.SetBranchWindEnabledOnGenerator(false, vProperties);
            EXPECT_FALSE(Property(c.m_szApply)->GetAsBool());
        }
    }
    EXPECT_EQ(m_cNode.GetWindWeightStyleIndex(), static_cast<int>(Record("Wind:Games:Weight:Style")));
    EXPECT_EQ(m_cNode.GetAutoWindWeightPropertyIndex(), static_cast<int>(Record("Wind:Games:Weight:Amount")));
}

TEST_F(SButtons, VersionEightWindSettingsReachEveryModesGroup)
{
    Property("Wind:Level offset")->SetAsInt(3);
    Property("Wind:Apply")->SetAsBool(true);
    Property("Wind:Weight:Style")->SetAsInt(1);
    Curve("Wind:Weight")->m_fValue = 0.35f;
    Curve("Wind:Rotation")->m_fVariance = 0.6f;
    m_cNode.RecoverWindDataFromV8(&m_cGenerator);
    EXPECT_EQ(Property("Wind:VFX:Level offset")->GetAsInt(), 3);
    EXPECT_EQ(Property("Wind:Games:Level offset")->GetAsInt(), 3);
    for (const char* sz :
         {"Wind:VFX:Apply", "Wind:Games:Apply", "Wind:Legacy UE4/Ormel:Apply", "Wind:Lumberyard:Apply"})
        EXPECT_TRUE(Property(sz)->GetAsBool()) << sz;
    for (const char* sz :
         {"Wind:VFX:Weight", "Wind:Games:Weight:Value", "Wind:Legacy UE4/Ormel:Weight", "Wind:Lumberyard:Weight"})
        EXPECT_EQ(Curve(sz)->m_fValue, 0.35f) << sz;
    EXPECT_EQ(Property("Wind:Games:Weight:Style")->GetAsInt(), 1);
    EXPECT_EQ(Curve("Wind:Legacy UE4/Ormel:Rotation")->m_fVariance, 0.6f);
    // A copy keeps the target's own name.
    EXPECT_EQ(Curve("Wind:VFX:Weight")->GetName(), "Wind:VFX:Weight");
}

TEST_F(SButtons, MaterialCopyFillsOnlyATargetWithoutGroups)
{
    // The weight and UV patch of a material group are properties the host creates.
    TestSysApp::Get().m_fnCreateCustomProperty = [](ZizDataType eType, ZizPropertyContainer* pContainer,
                                                    const std::string& strName, bool) -> ZizProperty*
    {
        auto* pGenerator = dynamic_cast<CGenerator*>(pContainer);
        if (!pGenerator)
            return nullptr;
        if (eType == ZIZ_CUSTOM_CURVE)
            return pGenerator->CreateSplineProperty(strName);
        return eType == ZIZ_CUSTOM_UV_PATCH ? pGenerator->CreateUvPatchProperty(strName) : nullptr;
    };
    CGenerator cTarget(&m_cModel, m_cModel.GetNodeTemplate("Branch"));
    m_cGenerator.AddProperty(new ZizProperty("Geometry Types:Branch", &m_cGenerator, ZIZ_BOOL, true));
    m_cGenerator.GetProperty("Geometry Types:Branch")->SetAsBool(true);
    auto* pFrom = dynamic_cast<ZizMultiProperty*>(m_cGenerator.GetProperty("Materials:Branch"));
    auto* pTo = dynamic_cast<ZizMultiProperty*>(cTarget.GetProperty("Materials:Branch"));
    ASSERT_NE(pFrom, nullptr);
    ASSERT_NE(pTo, nullptr);
    while (pFrom->GetNumGroups() < 2)
        ASSERT_NE(pFrom->AddPropertyGroup(), nullptr);
    while (pTo->GetNumGroups() > 0)
        pTo->RemovePropertyGroup(0);
    pFrom->GetProperty(0, 0)->SetAsInt(7);
    pFrom->GetProperty(0, 1)->SetAsDouble(0.25);
    pFrom->GetProperty(1, 0)->SetAsInt(9);
    CBranchNode::CopyGeneratorMaterials(&m_cGenerator, &cTarget, true);
    ASSERT_EQ(pTo->GetNumGroups(), 2u);
    EXPECT_EQ(pTo->GetProperty(0, 0)->GetAsInt(), 7);
    EXPECT_DOUBLE_EQ(pTo->GetProperty(0, 1)->GetAsDouble(), 0.25);
    EXPECT_EQ(pTo->GetProperty(1, 0)->GetAsInt(), 9);
    // A target that has a group keeps it as it is.
    pFrom->GetProperty(0, 0)->SetAsInt(11);
    CBranchNode::CopyGeneratorMaterials(&m_cGenerator, &cTarget, false);
    EXPECT_EQ(pTo->GetNumGroups(), 2u);
    EXPECT_EQ(pTo->GetProperty(0, 0)->GetAsInt(), 7);
    // Without the source's switch nothing is copied.
    while (pTo->GetNumGroups() > 0)
        pTo->RemovePropertyGroup(0);
    m_cGenerator.GetProperty("Geometry Types:Branch")->SetAsBool(false);
    CBranchNode::CopyGeneratorMaterials(&m_cGenerator, &cTarget, false);
    EXPECT_EQ(pTo->GetNumGroups(), 0u);
}
