#include "scene/forces/CForceObject.h"

#include "model/generation/CObjectManager.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <sstream>

namespace
{

class CForceObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }

    CForceObject* NewForce(CForceObject::EType eType)
    {
        return CObjectManager::NewForceObject(&m_cModel, eType);
    }
    static ZizProperty* Set(CForceObject* pForce, int nSet, int nChild)
    {
        return pForce->m_pBehaviors->GetProperty(static_cast<unsigned>(nSet), static_cast<unsigned>(nChild));
    }
    // One line per property: name, shown name, type, value, clamp.
    static std::string Dump(CForceObject* pForce)
    {
        std::ostringstream cOut;
        for (unsigned i = 0; i < pForce->GetNumProperties(); ++i)
        {
            ZizProperty* p = pForce->GetProperty(i);
            cOut << p->GetName() << " | " << p->GetDisplayName() << " | " << int(p->GetType()) << " | ";
            if (p->GetType() == ZIZ_REAL)
            {
                float fMin = 0.0f, fMax = 0.0f;
                p->GetClamp(fMin, fMax);
                cOut << p->PeekValue().AsFloat() << " [" << fMin << ", " << fMax << "]";
            }
            else if (p->GetType() == ZIZ_INT)
            {
                int nMin = 0, nMax = 0;
                p->GetClamp(nMin, nMax);
                cOut << p->PeekAsInt() << " [" << nMin << ", " << nMax << "]";
            }
            else if (p->GetType() == ZIZ_COLOR)
                cOut << std::hex << p->PeekValue().AsInt() << std::dec;
            else
                cOut << p->PeekValue().AsInt();
            cOut << "\n";
        }
        return cOut.str();
    }

    CTreeModel m_cModel;
};

// Red in the lowest byte, each channel x 255 truncated.
unsigned Pack(float r, float g, float b, float a)
{
    return unsigned(r * 255.0f) | unsigned(g * 255.0f) << 8 | unsigned(b * 255.0f) << 16 | unsigned(a * 255.0f) << 24;
}

} // namespace

// The table of the property set, in creation order, written from the documented defaults.
TEST_F(CForceObjectTest, ANewForceCarriesTheFullPropertySetInCreationOrder)
{
    CForceObject* pForce = NewForce(CForceObject::Magnet);
    const std::vector<std::string> vExpectedNames = {
        "Force:Enabled", "Force:Type", "Force:Strength", "Force:Align strength", "Force:Color",
        "Force:Indicator scale", "Force:Normals projection", "Mesh:Force action", "Mesh:Collide action",
        "Mesh:Keep action", "Mesh:Source", "Geometry:Select generators", "Behavior:Actions", "Mesh:Mesh",
        "Mesh:Include in model", "Mesh:Ambient occluder", "Mesh:Material:Color", "Mesh:Material:Material",
        "Mesh:Level of detail", "Mesh:Material:Lightmap:Scale", "Mesh:Obstruction distance", "Mesh:Max iterations",
        "Mesh:Max angle", "Mesh:Give up action", "Behavior:Debug", "Attenuation:Type", "Attenuation:Distance",
        "Attenuation:Falloff distance", "Attenuation:Align:Type", "Attenuation:Align:Distance",
        "Attenuation:Align:Falloff distance", "Attenuation:Container forces:Include",
        "Attenuation:Container forces:Exclude", "Attenuation:Indicator", "Animation:Start frame", "Animation:Duration",
        "Animation:Profile", "Animation:Growth:Lifetime %", "Transform:Translation:X", "Transform:Translation:Y",
        "Transform:Translation:Z", "Transform:Translation:Reset translation", "Transform:Rotation:Axis X",
        "Transform:Rotation:Axis Y", "Transform:Rotation:Axis Z", "Transform:Rotation:Angle",
        "Transform:Rotation:Reset rotation", "Transform:Scale:X", "Transform:Scale:Y", "Transform:Scale:Z",
        "Transform:Scale:Uniform", "Transform:Scale:Reset scaling"};
    std::vector<std::string> vNames;
    for (unsigned i = 0; i < pForce->GetNumProperties(); ++i)
    {
        const std::string strName = pForce->GetProperty(i)->GetName();
        if (strName.rfind("Behavior:Actions:Set", 0) != 0) // the first set's children sit among them
            vNames.push_back(strName);
    }
    EXPECT_EQ(vExpectedNames, vNames);

    const std::string strDump = Dump(pForce);
    for (const char* szLine : {
             "Force:Strength | Force:Strength | 4 | 0.5 [-3.40282e+38, 3.40282e+38]",
             "Force:Align strength | Force:Align strength | 4 | 0 [0, 3.40282e+38]",
             "Force:Indicator scale | Force:Indicator scale | 4 | 1 [0, 3.40282e+38]",
             "Mesh:Force action | Behavior:Force action | 3 | 2 [-2147483648, 2147483647]",
             "Mesh:Source | Geometry:Source | 3 | 0 [-2147483648, 2147483647]",
             "Mesh:Material:Color | Geometry:Mesh Asset:Display color | 9 | ff8c7f7f",
             "Mesh:Material:Lightmap:Scale | Geometry:Mesh Asset:Lightmap scale | 4 | 1 [0, 3.40282e+38]",
             "Mesh:Max iterations | Behavior:Max iterations | 3 | 30 [1, 1073741824]",
             "Mesh:Max angle | Behavior:Max angle | 4 | 0.5 [0, 1]",
             "Attenuation:Distance | Attenuation:Distance | 4 | 15 [0, 3.40282e+38]",
             "Attenuation:Falloff distance | Attenuation:Falloff distance | 4 | 5 [0, 3.40282e+38]",
             "Attenuation:Align:Distance | Attenuation:Align:Distance | 4 | 1 [0, 3.40282e+38]",
             "Attenuation:Align:Falloff distance | Attenuation:Align:Falloff distance | 4 | 0.5 [0, 3.40282e+38]",
             "Animation:Start frame | Animation:Start frame | 3 | 0 [-2147483648, 2147483647]",
             "Animation:Duration | Animation:Duration | 3 | 300 [0, 1073741824]"})
        EXPECT_NE(strDump.find(std::string(szLine) + "\n"), std::string::npos) << szLine << "\n" << strDump;

    // Clamps hold on write; the strength keeps negative values.
    pForce->m_pMaxIterations->SetAsInt(0);
    pForce->m_pMaxAngle->SetAsDouble(2.0);
    pForce->m_pAlignStrength->SetAsDouble(-1.0);
    pForce->m_pStrength->SetAsDouble(-3.0);
    EXPECT_EQ(pForce->m_pMaxIterations->GetAsInt(), 1);
    EXPECT_FLOAT_EQ(pForce->m_pMaxAngle->GetAsDouble(), 1.0);
    EXPECT_FLOAT_EQ(pForce->m_pAlignStrength->GetAsDouble(), 0.0);
    EXPECT_FLOAT_EQ(pForce->m_pStrength->GetAsDouble(), -3.0);

    // The level-of-detail curve falls from 1 to 0; the curves carry only a profile.
    ASSERT_NE(pForce->m_pLevelOfDetail->GetProfileSpline(), nullptr);
    EXPECT_NEAR(pForce->m_pLevelOfDetail->GetProfileSpline()->Evaluate(0.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(pForce->m_pLevelOfDetail->GetProfileSpline()->Evaluate(1.0f), 0.0f, 1e-5f);
    for (CSplineProperty* pCurve : {pForce->m_pLevelOfDetail, pForce->m_pAnimationProfile, pForce->m_pGrowthLifetime})
    {
        EXPECT_TRUE(pCurve->m_bProfileCurve);
        EXPECT_FALSE(pCurve->m_bHasValue);
        EXPECT_FALSE(pCurve->m_bHasVariance);
    }
    EXPECT_TRUE(pForce->m_pLevelOfDetail->m_bLodCurve);
}

TEST_F(CForceObjectTest, TheTypeListsGeometryLastUnderItsOwnNumber)
{
    CForceObject* pForce = NewForce(CForceObject::Direction);
    std::vector<std::string> vNames;
    std::vector<int> vValues;
    ASSERT_TRUE(pForce->m_pType->GetEnumerationNames(vNames, vValues));
    EXPECT_EQ(vNames.back(), "Geometry");
    EXPECT_EQ(vValues.back(), 6);
    for (int nKind = 0; nKind < CForceObject::c_nNumTypes; ++nKind)
    {
        CForceObject* pKind = NewForce(static_cast<CForceObject::EType>(nKind));
        EXPECT_EQ(pKind->m_eType, nKind);
        EXPECT_EQ(pKind->m_pType->GetAsInt(), nKind);
        EXPECT_EQ(pKind->GetNameFromType(), CForceObject::GetNameOfType(nKind));
    }
    EXPECT_EQ(CForceObject::GetNameOfType(8), "Season light");
    EXPECT_EQ(m_cModel.m_vForces.size(), 12u);
}

TEST_F(CForceObjectTest, TheColourCycleRepeatsAfterFourForces)
{
    std::vector<unsigned> vColors;
    for (int i = 0; i < 5; ++i)
        vColors.push_back(NewForce(CForceObject::Magnet)->m_pColor->GetAsColor());
    EXPECT_EQ(vColors[0], vColors[4]);
    for (int i = 1; i < 4; ++i)
        EXPECT_NE(vColors[0], vColors[i]);
    const std::vector<unsigned> vCycle = {Pack(0.75f, 1.0f, 1.0f, 1.0f),
                                          Pack(1.0f, 0.88f, 0.75f, 1.0f),
                                          Pack(0.75f, 1.0f, 0.75f, 1.0f),
                                          Pack(1.0f, 0.75f, 1.0f, 1.0f)};
    const auto it = std::find(vCycle.begin(), vCycle.end(), vColors[0]);
    ASSERT_NE(it, vCycle.end());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(vColors[i], vCycle[(size_t(it - vCycle.begin()) + size_t(i)) % 4]) << i;
}

TEST_F(CForceObjectTest, IdentityTypeNameAndTransformUse)
{
    CForceObject* pForce = NewForce(CForceObject::Geometry);
    const unsigned char aucId[16] = {0xe9, 0xdd, 0x9c, 0x2d, 0xe3, 0x30, 0xe6, 0x4a,
                                     0x8c, 0xfd, 0x02, 0x15, 0xd5, 0xf4, 0x17, 0xca};
    const ZIZ_GUID cId = pForce->GetClassID();
    EXPECT_EQ(std::memcmp(cId.m_auiWords, aucId, 16), 0);
    EXPECT_EQ(pForce->GetType(), "Force");
    EXPECT_TRUE(pForce->UsesTransforms());
    pForce->m_pSource->SetAsInt(1);
    pForce->InvokeCalculate();
    EXPECT_FALSE(pForce->UsesTransforms());
    pForce->SetForceType(CForceObject::Magnet);
    pForce->InvokeCalculate();
    EXPECT_TRUE(pForce->UsesTransforms());
    EXPECT_TRUE(pForce->ContributesToSceneExtents() == false);
}

TEST_F(CForceObjectTest, NewForcesTakeTheirKindsNameAndChangingTheKindRenames)
{
    CForceObject* pFirst = NewForce(CForceObject::Twist);
    CForceObject* pSecond = NewForce(CForceObject::Twist);
    EXPECT_EQ(pFirst->GetName(), "Twist");
    EXPECT_EQ(pSecond->GetName(), "Twist 2");
    NewForce(CForceObject::Curl);
    pFirst->SetName("Mine");
    pFirst->SetForceType(CForceObject::Curl);
    pFirst->InvokeCalculate();
    EXPECT_EQ(pFirst->GetName(), "Curl 2");

    TestSysApp::Get().m_bLoading = true;
    pSecond->SetForceType(CForceObject::Gnarl);
    pSecond->InvokeCalculate();
    EXPECT_EQ(pSecond->GetName(), "Twist 2") << "a load keeps the stored name";
}

TEST_F(CForceObjectTest, BehaviourNamesCountUpTheirLastWord)
{
    CForceObject* pForce = NewForce(CForceObject::Geometry);
    pForce->m_pBehaviors->AddPropertyGroup();
    pForce->m_pBehaviors->AddPropertyGroup();
    pForce->InvokeCalculate();
    Set(pForce, 0, 1)->SetAsString("Spikes");
    Set(pForce, 1, 1)->SetAsString("Set 9");
    Set(pForce, 2, 1)->SetAsString("Avoid 2");
    EXPECT_EQ(pForce->UniqueBehaviorName("Spikes", 2), "Spikes 2");
    EXPECT_EQ(pForce->UniqueBehaviorName("Spikes", 0), "Spikes") << "a set does not clash with itself";
    EXPECT_EQ(pForce->UniqueBehaviorName("Set 9", 2), "Set 10");
    Set(pForce, 1, 1)->SetAsString("Avoid");
    EXPECT_EQ(pForce->UniqueBehaviorName("Avoid", 0), "Avoid 3");
    Set(pForce, 1, 1)->SetAsString("Twig 99999999999");
    EXPECT_EQ(pForce->UniqueBehaviorName("Twig 99999999999", 0), "Twig 99999999999 2");

    // An edited name that clashes becomes the numbered variant and the pane refreshes.
    pForce->InvokeCalculate();
    TestSysApp::Get().m_vRedrawPropertyBars.clear();
    Set(pForce, 2, 1)->SetAsString("Spikes");
    pForce->InvokeCalculate();
    EXPECT_EQ(Set(pForce, 2, 1)->GetAsString(), "Spikes 2");
    ASSERT_FALSE(TestSysApp::Get().m_vRedrawPropertyBars.empty());
}

TEST_F(CForceObjectTest, BehaviourSetsGetIdsAndNamesFromTheHighestOtherId)
{
    CForceObject* pForce = NewForce(CForceObject::Geometry);
    ASSERT_EQ(pForce->m_pBehaviors->GetNumGroups(), 1u);
    EXPECT_EQ(Set(pForce, 0, 0)->GetAsInt(), 0) << "the first Calculate gives the set its ID";
    EXPECT_EQ(Set(pForce, 0, 1)->GetAsString(), "Behavior 1");
    EXPECT_EQ(Set(pForce, 0, 2)->GetAsInt(), 1);
    EXPECT_EQ(Set(pForce, 0, 3)->GetAsInt(), 1);

    pForce->m_pBehaviors->AddPropertyGroup();
    pForce->m_pBehaviors->AddPropertyGroup();
    Set(pForce, 2, 0)->SetAsInt(3);
    pForce->InvokeCalculate();
    EXPECT_EQ(Set(pForce, 1, 0)->GetAsInt(), 4);
    EXPECT_EQ(Set(pForce, 1, 1)->GetAsString(), "Behavior 5");

    // Two new sets next to one with ID 2 become 3 and 4.
    CForceObject* pOther = NewForce(CForceObject::Geometry);
    Set(pOther, 0, 0)->SetAsInt(2);
    pOther->m_pBehaviors->AddPropertyGroup();
    pOther->m_pBehaviors->AddPropertyGroup();
    pOther->InvokeCalculate();
    EXPECT_EQ(Set(pOther, 1, 0)->GetAsInt(), 3);
    EXPECT_EQ(Set(pOther, 1, 1)->GetAsString(), "Behavior 4");
    EXPECT_EQ(Set(pOther, 2, 0)->GetAsInt(), 4);
    EXPECT_EQ(Set(pOther, 2, 1)->GetAsString(), "Behavior 5");
    EXPECT_FALSE(pOther->EnforceBehaviorIDs());

    // Removing the last set adds a fresh one at once.
    while (pOther->m_pBehaviors->GetNumGroups() > 0)
        pOther->m_pBehaviors->RemovePropertyGroup(-1);
    pOther->InvokeCalculate();
    ASSERT_EQ(pOther->m_pBehaviors->GetNumGroups(), 1u);
    EXPECT_EQ(Set(pOther, 0, 0)->GetAsInt(), 0);
}

TEST_F(CForceObjectTest, BehaviourListsAndIndicesFromIds)
{
    CForceObject* pForce = NewForce(CForceObject::Geometry);
    pForce->m_pBehaviors->AddPropertyGroup();
    pForce->InvokeCalculate();
    pForce->RefreshBehaviors();
    ASSERT_EQ(pForce->GetBehaviorList().size(), 2u);
    EXPECT_EQ(pForce->GetBehaviorIndexFromID(-1), 0);
    EXPECT_EQ(pForce->GetBehaviorIndexFromID(1), 1);
    TestSysApp::Get().TakeConsole();
    EXPECT_EQ(pForce->GetBehaviorIndexFromID(7), 0);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(),
              "<error>[INTERNAL] behavior ID not found. Please save your work and exit.\n");

    CForceObject* pDirection = NewForce(CForceObject::Direction);
    std::vector<CForceObject::SBehavior> vBehaviors(3);
    pDirection->GetBehaviors(vBehaviors);
    EXPECT_TRUE(vBehaviors.empty());
}

TEST_F(CForceObjectTest, VisibilityFollowsTheKindAndTheSource)
{
    CForceObject* pForce = NewForce(CForceObject::Direction);
    const auto shown = [&](const char* szName) { return pForce->IsPropertyVisible(pForce->GetProperty(szName)); };
    for (unsigned i = 0; i < pForce->GetNumProperties(); ++i)
    {
        ZizProperty* p = pForce->GetProperty(i);
        const std::string& s = p->GetName();
        const bool bGeometryOnly = s.rfind("Mesh:", 0) == 0 || s.rfind("Geometry:", 0) == 0 ||
                                   s.rfind("Behavior:", 0) == 0;
        EXPECT_EQ(pForce->IsPropertyVisible(p), !bGeometryOnly) << s;
    }
    EXPECT_TRUE(shown("Force:Normals projection"));
    EXPECT_FALSE(pForce->m_pNormalsProjection->IsGuiEditable());

    pForce->SetForceType(CForceObject::Geometry);
    pForce->InvokeCalculate();
    EXPECT_TRUE(shown("Mesh:Source"));
    EXPECT_TRUE(shown("Behavior:Actions"));
    EXPECT_TRUE(shown("Behavior:Actions:Set 0:Name"));
    EXPECT_TRUE(shown("Behavior:Actions:Set 0:Force"));
    EXPECT_FALSE(shown("Behavior:Actions:Set 0:Hidden ID"));
    EXPECT_TRUE(shown("Mesh:Mesh"));
    EXPECT_FALSE(shown("Geometry:Select generators"));
    EXPECT_FALSE(shown("Mesh:Max iterations"));
    EXPECT_FALSE(shown("Mesh:Force action"));
    EXPECT_TRUE(shown("Force:Normals projection"));
    EXPECT_TRUE(pForce->m_pNormalsProjection->IsGuiEditable());

    pForce->m_pSource->SetAsInt(1);
    pForce->InvokeCalculate();
    EXPECT_FALSE(shown("Mesh:Mesh"));
    EXPECT_FALSE(shown("Mesh:Level of detail"));
    EXPECT_TRUE(shown("Geometry:Select generators"));
}

TEST_F(CForceObjectTest, EditsReportToTheModelUnlessOnlyDisplaySettingsChanged)
{
    CForceObject* pForce = NewForce(CForceObject::Magnet);
    m_cModel.m_setChangedForces.clear();
    pForce->m_pColor->SetAsColor(0.1f, 0.2f, 0.3f, 1.0f);
    pForce->InvokeCalculate();
    EXPECT_TRUE(m_cModel.m_setChangedForces.empty()) << "a colour-only edit recomputes nothing";
    pForce->m_pStrength->SetAsDouble(0.75);
    pForce->InvokeCalculate();
    EXPECT_EQ(m_cModel.m_setChangedForces.count(pForce), 1u);

    // Cached attenuation distances and editability.
    pForce->m_pAttenuationDistance->SetAsDouble(3.0);
    pForce->InvokeCalculate();
    EXPECT_FLOAT_EQ(pForce->m_fFalloffStart, 0.0f);
    EXPECT_FLOAT_EQ(pForce->m_fFalloffEnd, 3.0f);
    EXPECT_FALSE(pForce->m_pAttenuationFalloff->IsGuiEditable());
    EXPECT_FALSE(pForce->m_pAttenuationDistance->IsGuiEditable());
    pForce->m_pAttenuationType->SetAsInt(3);
    pForce->InvokeCalculate();
    EXPECT_FALSE(pForce->m_pAttenuationFalloff->IsGuiEditable());
    EXPECT_TRUE(pForce->m_pAttenuationDistance->IsGuiEditable());
}

// A start frame before 0 would wrap round as an unsigned frame number.
TEST_F(CForceObjectTest, ANegativeStartFrameCountsFromFrameZero)
{
    CForceObject* pForce = NewForce(CForceObject::Direction);
    pForce->m_pStartFrame->SetAsInt(-10);
    pForce->m_pDuration->SetAsInt(20);
    pForce->InvokeCalculate();
    EXPECT_EQ(pForce->m_uiAnimationStart, 0u);
    EXPECT_EQ(pForce->m_uiAnimationDuration, 20u);
}

TEST_F(CForceObjectTest, ExtraSectionCarriesTheFormatMarkerAndTheGeneratorGuids)
{
    CForceObject* pForce = NewForce(CForceObject::Geometry);
    ZizMasterXMLInterface cXml;
    ASSERT_TRUE(cXml.LoadDataFromString("<Extra/>"));
    ASSERT_TRUE(pForce->Save(&cXml));
    cXml.MoveToRootNode();
    EXPECT_EQ(cXml.ReadString("fmv2", ""), "true");
    EXPECT_TRUE(cXml.MoveToChildNode("Generators"));

    // An older file: no marker. The first Calculate turns the single actions into one set.
    for (const char* szMarker : {"", "False", "TRUE"})
    {
        CForceObject* pOld = NewForce(CForceObject::Geometry);
        pOld->m_pBehaviors->AddPropertyGroup();
        pOld->m_vLods.resize(3);
        ZizMasterXMLInterface cOld;
        ASSERT_TRUE(cOld.LoadDataFromString("<Extra/>"));
        if (*szMarker)
            cOld.WriteString("fmv2", szMarker);
        pOld->Load(&cOld);
        EXPECT_EQ(pOld->m_vLods.size(), 1u);
        const bool bCurrent = std::string(szMarker) == "TRUE";
        EXPECT_EQ(pOld->m_bCurrentFormat, bCurrent) << szMarker;
        pOld->m_pForceAction->SetAsInt(0);
        pOld->m_pCollideAction->SetAsInt(2);
        pOld->InvokeCalculate();
        if (bCurrent)
        {
            EXPECT_EQ(pOld->m_pBehaviors->GetNumGroups(), 2u);
            continue;
        }
        ASSERT_EQ(pOld->m_pBehaviors->GetNumGroups(), 1u) << szMarker;
        EXPECT_EQ(Set(pOld, 0, 2)->GetAsInt(), 0);
        EXPECT_EQ(Set(pOld, 0, 3)->GetAsInt(), 2);
        EXPECT_EQ(Set(pOld, 0, 0)->GetAsInt(), 0);
        EXPECT_EQ(Set(pOld, 0, 1)->GetAsString(), "Behavior 1");
    }
}

// A behaviour index outside the list is no collision rather than a read past the end.
TEST_F(CForceObjectTest, CollideChecksTheBehaviourIndex)
{
    CForceObject* pForce = NewForce(CForceObject::Geometry);
    pForce->InitForCompute();
    ASSERT_EQ(pForce->GetBehaviorList().size(), 1u);
    ZizVec3 vecDirection(0.0f, 0.0f, 1.0f);
    for (int nBehaviour : {-1, 1, 1000})
    {
        bool bHit = true;
        bool bRan = false;
        EXPECT_EQ(pForce->Collide(vecDirection, ZizVec3::kZero, vecDirection, 1.0f, 0.1f, 0.1f, 0.0f, nBehaviour, bHit,
                                  bRan),
                  0);
        EXPECT_FALSE(bRan);
    }
}

TEST_F(CForceObjectTest, SelectGeneratorsActsOnlyForGeneratorSources)
{
    CForceObject* pForce = NewForce(CForceObject::Geometry);
    EXPECT_TRUE(pForce->IsPropertyButton(pForce->m_pSelectGenerators));
    EXPECT_TRUE(pForce->IsPropertyButton(pForce->GetProperty("Transform:Scale:Reset scaling")));
    EXPECT_FALSE(pForce->IsPropertyButton(pForce->m_pStrength));
    TestSysApp& cHost = TestSysApp::Get();
    cHost.m_vSelectAllCalls.clear();
    pForce->ButtonPressed(pForce->m_pSelectGenerators);
    EXPECT_TRUE(cHost.m_vSelectAllCalls.empty()) << "a mesh-asset source has no generators to show";
    pForce->m_pSource->SetAsInt(1);
    pForce->InvokeCalculate();
    const int nRedraws = cHost.m_nRedrawGenerationEditorCalls;
    pForce->ButtonPressed(pForce->m_pSelectGenerators);
    ASSERT_EQ(cHost.m_vSelectAllCalls.size(), 1u);
    EXPECT_EQ(cHost.m_vSelectAllCalls[0], std::make_pair(false, true));
    EXPECT_EQ(cHost.m_nRedrawGenerationEditorCalls, nRedraws + 1);
}
