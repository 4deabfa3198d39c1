#include "tests/generators/zone/ZoneTestPlant.h"

#include "model/generation/algorithms/SPlacementCursors.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <memory>

namespace
{

using Z = CZoneNode;

ZizProperty* Derived(SZoneTestPlant& s, int nRecord)
{
    return s.m_cGenerator.GetDerivedProperties()[static_cast<size_t>(nRecord)];
}

void SetCurve(SZoneTestPlant& s, int nRecord, float fValue)
{
    static_cast<CSplineProperty*>(Derived(s, nRecord))->m_fValue = fValue;
}

// The weight of a mesh group is a curve, which the host creates.
struct SCurveChildren
{
    SCurveChildren()
    {
        TestSysApp::Get().m_fnCreateCustomProperty = [](ZizDataType eType, ZizPropertyContainer* pContainer,
                                                        const std::string& strName, bool) -> ZizProperty*
        {
            auto* pGenerator = dynamic_cast<CGenerator*>(pContainer);
            return eType == ZIZ_CUSTOM_CURVE && pGenerator ? pGenerator->CreateSplineProperty(strName) : nullptr;
        };
    }
    ~SCurveChildren() { TestSysApp::Get().m_fnCreateCustomProperty = nullptr; }
};

bool Shown(SZoneTestPlant& s, int nRecord)
{
    return s.m_cZone.IsGeneratorPropertyVisible(Derived(s, nRecord), s.m_cGenerator.GetDerivedProperties(), false,
                                                false);
}

} // namespace

TEST(CZoneNodeEditingTest, TheMeshSwitchShowsTheMeshRecordsAndTheirEditability)
{
    SCurveChildren cCurves;
    SZoneTestPlant s;
    struct SCase
    {
        int m_nRecord;
        bool m_bDiskShows, m_bMeshShows;
    } asCases[] = {
        {Z::REC_RADIUS, true, true},          {Z::REC_DISTANCE, false, false},       {Z::REC_AO_MAX, false, false},
        {Z::REC_ALIGNMENT, true, true},       {Z::REC_FAN_OUT, true, true},          {Z::REC_MESH_ENABLE, true, true},
        {Z::REC_LIGHTMAP_WEIGHT, true, true}, {Z::REC_MESH_SIZE, false, true},       {Z::REC_MESHES, false, true},
        {Z::REC_SLOPE_SINK, false, true},     {Z::REC_PLACE_AT_ORIGIN, false, true}, {Z::REC_ALIGN_STYLE, true, true},
    };
    for (bool bMesh : {false, true})
    {
        Derived(s, Z::REC_MESH_ENABLE)->SetAsBool(bMesh);
        for (const SCase& c : asCases)
            EXPECT_EQ(Shown(s, c.m_nRecord), bMesh ? c.m_bMeshShows : c.m_bDiskShows)
                << s.m_cZone.GetPropertyRecs()[c.m_nRecord].m_strName << (bMesh ? " (mesh)" : " (disk)");
    }
    // The shared template node answers for the generator that owns the property.
    CNode* pTemplate = s.m_cModel.GetNodeTemplate("Zone");
    EXPECT_TRUE(pTemplate->IsGeneratorPropertyVisible(Derived(s, Z::REC_MESH_SIZE)));
    EXPECT_FALSE(pTemplate->IsGeneratorPropertyVisible(Derived(s, Z::REC_DISTANCE)));
    // The children of the mesh groups follow the switch.
    auto* pGroups = dynamic_cast<ZizMultiProperty*>(Derived(s, Z::REC_MESHES));
    ASSERT_NE(pGroups, nullptr);
    pGroups->AddPropertyGroup();
    ZizProperty* pMaterial = pGroups->GetProperty(0, 1);
    ASSERT_NE(pMaterial, nullptr);
    EXPECT_NE(pMaterial->GetName().find("Material"), std::string::npos);
    EXPECT_TRUE(s.m_cZone.IsGeneratorPropertyVisible(pMaterial, s.m_cGenerator.GetDerivedProperties(), false, false));

    struct SEditable
    {
        int m_nSwitch;
        bool m_bOn;
        ZizProperty* m_pProperty;
        bool m_bEditable;
    } asEditable[] = {
        {Z::REC_USE_ACTUAL_SIZE, true, Derived(s, Z::REC_MESH_SIZE), false},
        {Z::REC_USE_ACTUAL_SIZE, false, Derived(s, Z::REC_MESH_SIZE), true},
        {Z::REC_ADAPT_TO_MASKS, false, Derived(s, Z::REC_ITERATION_SCALE), false},
        {Z::REC_ADAPT_TO_MASKS, true, Derived(s, Z::REC_ITERATION_SCALE), true},
        {Z::REC_INCLUDE_IN_MODEL, false, Derived(s, Z::REC_APPLY_WIND), false},
        {Z::REC_INCLUDE_IN_MODEL, false, pMaterial, false},
        {Z::REC_INCLUDE_IN_MODEL, true, pMaterial, true},
    };
    for (const SEditable& c : asEditable)
    {
        Derived(s, c.m_nSwitch)->SetAsBool(c.m_bOn);
        EXPECT_TRUE(
            s.m_cZone.IsGeneratorPropertyVisible(c.m_pProperty, s.m_cGenerator.GetDerivedProperties(), false, false));
        EXPECT_EQ(c.m_pProperty->IsGuiEditable(), c.m_bEditable) << c.m_pProperty->GetName();
    }
}

TEST(CZoneNodeEditingTest, FilterGroupsDependOnTheEditMode)
{
    SZoneTestPlant s;
    std::vector<CVerdeluneBaseObject::SFilterGroup> vGroups;
    TestSysApp::Get().m_nEditMode = 1;
    s.m_cZone.GetFilterGroups(vGroups, nullptr);
    ASSERT_EQ(vGroups.size(), 5u);
    EXPECT_EQ(vGroups[0].m_strLabel, "Placement");
    EXPECT_EQ(vGroups[0].m_strPropertyFilter, "Placement:|Forces:");
    EXPECT_EQ(vGroups[4].m_strPropertyFilter, "wind");
    TestSysApp::Get().m_nEditMode = 0;
    s.m_cZone.GetFilterGroups(vGroups, nullptr);
    ASSERT_EQ(vGroups.size(), 6u);
    EXPECT_EQ(vGroups[0].m_strLabel, "Gen");
    EXPECT_EQ(vGroups[0].m_strPropertyFilter, "Generation:");
}

TEST(CZoneNodeEditingTest, DropsSwitchTheMeshAndTheModelInclusionOnOnce)
{
    SCurveChildren cCurves;
    SZoneTestPlant s;
    const std::vector<ZizProperty*>& vProperties = s.m_cGenerator.GetDerivedProperties();
    Z::ReactToMeshDrop(vProperties);
    EXPECT_TRUE(vProperties[Z::REC_MESH_ENABLE]->GetAsBool());
    Z::ReactToMaterialDrop(vProperties);
    EXPECT_TRUE(vProperties[Z::REC_INCLUDE_IN_MODEL]->GetAsBool());
    s.m_cGenerator.InvokeCalculate();
    // A switch that is already on reports no change.
    Z::ReactToMeshDrop(vProperties);
    EXPECT_FALSE(vProperties[Z::REC_MESH_ENABLE]->HasChanged());

    // A mesh dropped on a generator with its mesh switch off turns it on.
    SZoneTestPlant d;
    TestSysApp::Get().m_bAltDown = false;
    d.m_cGenerator.ReplaceMeshId(0, 0, 55, Z::REC_MESHES, false, true);
    EXPECT_TRUE(d.m_cGenerator.GetDerivedProperties()[Z::REC_MESH_ENABLE]->GetAsBool());
    EXPECT_FALSE(d.m_cGenerator.GetDerivedProperties()[Z::REC_INCLUDE_IN_MODEL]->GetAsBool());

    // Choosing a mesh for the generator switches it to a placed-at-origin mesh zone.
    SZoneTestPlant t;
    const std::vector<ZizProperty*>& vOther = t.m_cGenerator.GetDerivedProperties();
    Z::SetGeneratorToUseMesh(42, vOther);
    EXPECT_TRUE(vOther[Z::REC_MESH_ENABLE]->GetAsBool());
    EXPECT_TRUE(vOther[Z::REC_PLACE_AT_ORIGIN]->GetAsBool());
    auto* pGroups = dynamic_cast<ZizMultiProperty*>(vOther[Z::REC_MESHES]);
    ASSERT_NE(pGroups, nullptr);
    ASSERT_EQ(pGroups->GetNumGroups(), 1u);
    EXPECT_EQ(pGroups->GetProperty(0, 0)->GetAsInt(), 42);
}

TEST(CZoneNodeEditingTest, NodeEditsMarkWhatTheirRecordSays)
{
    SZoneTestPlant s;
    s.m_cZone.ComputeFrame();
    s.m_cZone.AddPropertiesIfNecessary();
    struct SCase
    {
        int m_nRecord;
        bool m_bSkinOnly;
    } asCases[] = {{Z::REC_LEVEL_OF_DETAIL, true}, {Z::REC_RADIUS, false}, {Z::REC_AO_MAX, false}};
    for (const SCase& c : asCases)
    {
        s.m_cZone.m_uiFlags.m_bFrameDirty = false;
        s.m_cZone.m_uiFlags.m_bSkinDirty = false;
        s.m_cModel.m_bNeedsCompute = false;
        ZizProperty* pProperty = s.m_cZone.GetNodeEditProperty(c.m_nRecord);
        ASSERT_NE(pProperty, nullptr);
        pProperty->SetAsDouble(pProperty->GetAsDouble() + 0.25);
        s.m_cZone.InvokeCalculate();
        EXPECT_TRUE(s.m_cZone.m_uiFlags.m_bSkinDirty) << c.m_nRecord;
        EXPECT_TRUE(s.m_cModel.m_bNeedsCompute) << c.m_nRecord;
    }
    // The node's own occlusion records are not shown; the others are.
    EXPECT_FALSE(s.m_cZone.IsPropertyVisible(s.m_cZone.GetNodeEditProperty(Z::REC_AO_MIN)));
    EXPECT_TRUE(s.m_cZone.IsPropertyVisible(s.m_cZone.GetNodeEditProperty(Z::REC_RADIUS)));
}

TEST(CZoneNodeEditingTest, ValidityNeedsAFrameButNoGeometry)
{
    struct SCase
    {
        bool m_bFrame, m_bPruned, m_bHidden, m_bParentPruned, m_bCheckAncestors;
        bool m_bValid;
    } asCases[] = {
        {true, false, false, false, false, true},   // a disk zone has no geometry and is valid
        {false, false, false, false, false, false}, //
        {true, true, false, false, false, false},   //
        {true, false, true, false, false, false},   //
        {true, false, false, true, false, true},    // a pruned parent matters only to the ancestor check
        {true, false, false, true, true, false},    //
    };
    for (const SCase& c : asCases)
    {
        SZoneTestPlant s;
        s.m_cZone.ComputeFrame();
        s.m_cZone.m_uiFlags.m_bValidPosition = c.m_bFrame;
        s.m_cZone.m_uiFlags.m_bPruned = c.m_bPruned;
        s.m_cZone.Hide(c.m_bHidden);
        s.m_cParent.m_uiFlags.m_bPruned = c.m_bParentPruned;
        s.m_cParent.m_uiFlags.m_bHierarchyValid = true;
        EXPECT_FALSE(s.m_cZone.m_uiFlags.m_bHasSkin);
        EXPECT_EQ(s.m_cZone.IsValid(c.m_bCheckAncestors), c.m_bValid);
    }
}

TEST(CZoneNodeEditingTest, ResettingLightmapWeightsRecordsUndoOnlyForAnEdit)
{
    SZoneTestPlant s;
    TestSysApp::Get().m_vUndoCalls.clear();
    s.m_cZone.ResetLightmapScalars();
    EXPECT_TRUE(TestSysApp::Get().m_vUndoCalls.empty());
    ZizProperty* pWeight = s.m_cZone.GetNodeEditProperty(Z::REC_LIGHTMAP_WEIGHT);
    if (!pWeight)
    {
        s.m_cZone.AddPropertiesIfNecessary();
        pWeight = s.m_cZone.GetNodeEditProperty(Z::REC_LIGHTMAP_WEIGHT);
    }
    ASSERT_NE(pWeight, nullptr);
    pWeight->SetAsDouble(0.25);
    s.m_cZone.InvokeCalculate();
    ASSERT_TRUE(s.m_cZone.IsPropertyNodeEdited(Z::REC_LIGHTMAP_WEIGHT));
    s.m_cZone.ResetLightmapScalars();
    EXPECT_EQ(TestSysApp::Get().m_vUndoCalls.size(), 1u);
    EXPECT_FALSE(s.m_cZone.IsPropertyNodeEdited(Z::REC_LIGHTMAP_WEIGHT));

    std::vector<ZizProperty*> vProperties = s.m_cGenerator.GetDerivedProperties();
    auto* pCurve = static_cast<CSplineProperty*>(vProperties[Z::REC_LIGHTMAP_WEIGHT]);
    pCurve->m_fValue = 3.0f;
    pCurve->AllocateParentSpline();
    pCurve->m_vParentSplines[0].SelectPreset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
    s.m_cZone.ResetGeneratorLightmapScalars(vProperties);
    EXPECT_FLOAT_EQ(pCurve->m_fValue, 1.0f);
    EXPECT_EQ(pCurve->m_vParentSplines[0].DetectPreset(), ZizBezierSpline::PRESET_MAX);
}

TEST(CZoneNodeEditingTest, WhatAZoneDrawsAndHandsToTheTreeBuffers)
{
    struct SCase
    {
        bool m_bMesh, m_bHidden, m_bSolidOnly;
        int m_nSkins; // 0 none, 1 mesh skin, 2 area skin only, 3 outline then area
    } asCases[] = {
        {false, false, false, 3}, {false, false, true, 2}, {false, true, false, 0}, {false, true, true, 2},
        {true, false, false, 1},  {true, true, false, 0},  {true, true, true, 1},
    };
    for (const SCase& c : asCases)
    {
        SZoneTestPlant s;
        s.AddMesh({TwoTriangles()});
        s.SetBool(Z::REC_MESH_ENABLE, c.m_bMesh);
        s.m_cZone.ComputeFrame();
        s.m_cZone.Hide(c.m_bHidden);
        std::vector<CSkin*> vSkins;
        s.m_cZone.GetRenderedSkins(0, vSkins, c.m_bSolidOnly);
        std::vector<CSkin*> vExpected;
        if (c.m_nSkins == 1)
            vExpected = {&s.m_cZone.m_vMeshSkins[0]};
        else if (c.m_nSkins == 2)
            vExpected = {&s.m_cZone.m_cAreaSkin};
        else if (c.m_nSkins == 3)
            vExpected = {&s.m_cZone.m_cOutlineSkin, &s.m_cZone.m_cAreaSkin};
        EXPECT_EQ(vSkins, vExpected) << c.m_bMesh << c.m_bHidden << c.m_bSolidOnly;
    }
    SZoneTestPlant s;
    s.m_cZone.ComputeFrame();
    s.m_cZone.m_nBufferRandom = 5;
    // As the compute leaves a finished node.
    s.m_cZone.m_uiFlags.m_bFrameDirty = s.m_cZone.m_uiFlags.m_bSkinDirty = false;
    EXPECT_FALSE(s.m_cZone.ContributeToTreeBuffers(0, 0, 0, 2, false)); // another column's node
    EXPECT_TRUE(s.m_cZone.ContributeToTreeBuffers(0, 0, 1, 2, false));
    EXPECT_FALSE(s.m_cZone.ContributeToTreeBuffers(0, 0, 1, 2, false)); // already in the buffers
    EXPECT_TRUE(s.m_cZone.ContributeToTreeBuffers(0, 0, 1, 2, true));
    s.m_cZone.m_uiFlags.m_bSkinDirty = true;
    EXPECT_FALSE(s.m_cZone.ContributeToTreeBuffers(0, 0, 1, 2, true));
}

TEST(CZoneNodeEditingTest, SizesOfTheGenerator)
{
    SZoneTestPlant s;
    std::vector<ZizProperty*> vProperties = s.m_cGenerator.GetDerivedProperties();
    SetCurve(s, Z::REC_RADIUS, 2.0f);
    EXPECT_FLOAT_EQ(s.m_cZone.GetAverageSize(&s.m_cGenerator, vProperties), std::sqrt(6.2831855f * 4.0f));
    SetCurve(s, Z::REC_MAX_DISTANCE, 3.0f);
    SetCurve(s, Z::REC_MIN_DISTANCE, 1.0f);
    EXPECT_FLOAT_EQ(s.m_cZone.GetRelativeSizeFactor(vProperties), 3.0f);
    SetCurve(s, Z::REC_MAX_DISTANCE, 0.5f);
    EXPECT_FLOAT_EQ(s.m_cZone.GetRelativeSizeFactor(vProperties), 1.0f);
    // The generators' placement scales by the factor of the kind they place.
    EXPECT_FLOAT_EQ(PlacementSizeFactor(&s.m_cGenerator, 2.0f), 2.0f);
    SetCurve(s, Z::REC_MAX_DISTANCE, 4.0f);
    EXPECT_FLOAT_EQ(PlacementSizeFactor(&s.m_cGenerator, 2.0f), 8.0f);
    // A mesh zone generator answers the mean size of its nodes (none here).
    vProperties[Z::REC_MESH_ENABLE]->SetAsBool(true);
    EXPECT_FLOAT_EQ(s.m_cZone.GetAverageSize(&s.m_cGenerator, vProperties), 0.0f);
}

TEST(CZoneNodeEditingTest, GeneratorEditsClearDisplayListsOrRedrawTheGenerationEditor)
{
    SZoneTestPlant s;
    s.m_cGenerator.InvokeCalculate();
    s.m_cModel.m_bClearDisplayListsPending = false;
    Derived(s, Z::REC_AO_CONTRAST)->SetAsDouble(2.0);
    s.m_cGenerator.InvokeCalculate();
    EXPECT_TRUE(s.m_cModel.m_bClearDisplayListsPending);

    s.m_cModel.m_bClearDisplayListsPending = false;
    const int nRedraws = TestSysApp::Get().m_nRedrawGenerationEditorCalls;
    Derived(s, Z::REC_MESH_ENABLE)->SetAsBool(true);
    s.m_cGenerator.InvokeCalculate();
    EXPECT_GT(TestSysApp::Get().m_nRedrawGenerationEditorCalls, nRedraws);
    EXPECT_FALSE(s.m_cModel.m_bClearDisplayListsPending);
}
