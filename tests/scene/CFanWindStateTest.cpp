#include "scene/CFan.h"

#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

using namespace Verdelune;

namespace
{

// Flat tangents with handles a third long make the x of the Bezier linear in its parameter,
// so the curve is the smoothstep polynomial 3t^2 - 2t^3.
float Smoothstep(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

void MakeSmoothstep(CSplineProperty* pCurve, float fValue)
{
    pCurve->SetProfileSpline(ZizBezierSpline::Curve(0.0f, 1.0f / 3.0f, 1.0f, 1.0f / 3.0f));
    pCurve->m_fValue = fValue;
    pCurve->MarkAsDirty();
}

// Samples i of n are the curve at i/(n-1) times the factor; the evaluator's table is good to
// about a thousandth of the curve's height.
void ExpectSmoothstepSamples(const float* pValues, int nSamples, float fFactor, const std::string& strWhat)
{
    for (int i = 0; i < nSamples; ++i)
        EXPECT_NEAR(fFactor * Smoothstep(float(i) / float(nSamples - 1)), pValues[i],
                    2e-3f * std::max(1.0f, std::fabs(fFactor)))
            << strWhat << " sample " << i;
}

class CFanWindStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        m_cModel.m_cExtents = ZizBox3(ZizVec3(-2.0f, -2.0f, 0.0f), ZizVec3(2.0f, 2.0f, 8.0f));
    }

    // Mode 0 Visual Effects, 1 Games, 2 legacy (with a style), 3 Lumberyard.
    void Apply(int nMode, int nStyle = WIND_PRESET_BEST)
    {
        m_cFan.m_pMode->SetAsInt(nMode);
        m_cFan.m_pPresetStyle->SetAsInt(nStyle);
        // The object's own calculation answers the choice first, rebuilding the model's shaders.
        m_cFan.InvokeCalculate();
        m_cModel.m_bReloadShaders = false;
        m_cFan.SetWindOptions(m_cMgr, false);
        m_cFan.SetWindParameters(m_cMgr);
    }

    CTreeModel m_cModel;
    CFan& m_cFan = *m_cModel.m_pFan;
    CWindStateMgr m_cMgr{OFF};
};

} // namespace

TEST_F(CFanWindStateTest, FillCurveParameterReadsTenEvenlySpacedPoints)
{
    CSplineProperty* pCurve = m_cFan.m_pGlobalDistance;
    MakeSmoothstep(pCurve, 0.5f);
    float afValues[10] = {};
    m_cFan.FillCurveParameter(10, afValues, pCurve, 2.0f, false, 1.0f, false);
    ExpectSmoothstepSamples(afValues, 10, 1.0f, "value 0.5 times 2");
    m_cFan.FillCurveParameter(10, afValues, pCurve, 2.0f, true, 1.0f, false);
    ExpectSmoothstepSamples(afValues, 10, 2.0f, "base one");
    m_cFan.FillCurveParameter(10, afValues, pCurve, 1.0f, false, 2.0f, true);
    ExpectSmoothstepSamples(afValues, 10, 0.75f, "squared and inverted");

    // A profile that leaves [0, 1] is cut back only when the curve's clamp flag asks for it.
    pCurve->SetProfileSpline(ZizBezierSpline::Curve(-1.0f, 0.3f, 2.0f, 0.3f));
    pCurve->m_bClampProfile = true;
    m_cFan.FillCurveParameter(10, afValues, pCurve, 1.0f, true, 1.0f, false);
    EXPECT_EQ(0.0f, afValues[0]);
    EXPECT_EQ(1.0f, afValues[9]);
}

// Each family samples its curves at its own count; a smoothstep profile makes every sample
// checkable against the polynomial, so a wrong spacing, scalar or base shows at once.
TEST_F(CFanWindStateTest, EachFamilyFillsItsConfigurationFromTheSettings)
{
    MakeSmoothstep(m_cFan.m_pGlobalDistance, 0.5f);
    m_cFan.m_pScalarDistance->SetAsDouble(3.0);
    MakeSmoothstep(m_cFan.m_asLeafGroups[1].m_pTumbleFlip, 2.0f);
    MakeSmoothstep(m_cFan.m_asBranches[1].m_pFrequency, 0.25f);
    m_cFan.m_pScalarFrequency->SetAsDouble(4.0);
    Apply(2, WIND_PRESET_BEST);
    ASSERT_EQ(LEGACY_BEST, m_cMgr.m_eMode);
    EXPECT_EQ(&m_cMgr.m_sConfigLegacy.m_sCommon, m_cMgr.m_pActiveConfig);
    ExpectSmoothstepSamples(m_cMgr.m_sConfigLegacy.m_afGlobalDistance, 10, 1.5f, "global distance");
    ExpectSmoothstepSamples(m_cMgr.m_sConfigLegacy.m_asLeaf[1].m_afTumbleFlip, 10, 2.0f * 3.0f * 0.017453292f,
                            "leaf 2 flip");
    ExpectSmoothstepSamples(m_cMgr.m_sConfigLegacy.m_aafOscillators[OSC_BRANCH_2], 10, 1.0f, "branch 2 oscillator");
    EXPECT_FLOAT_EQ(8.0f, m_cMgr.m_sConfigLegacy.m_fGlobalHeight);

    MakeSmoothstep(m_cFan.m_asSdkBranches[1].m_pBend, 0.8f);
    MakeSmoothstep(m_cFan.m_asSdkBranches[2].m_pFlexibility, 2.0f);
    m_cFan.m_asSdkBranches[1].m_pIndependence->SetAsDouble(4.0);
    Apply(1);
    ASSERT_EQ(SDK, m_cMgr.m_eMode);
    ExpectSmoothstepSamples(m_cMgr.m_sConfigSdk.m_sBranch1.m_afBend, 20, 0.8f, "SDK level 1 bend");
    ExpectSmoothstepSamples(m_cMgr.m_sConfigSdk.m_sBranch2.m_afFlexibility, 20, 0.2f, "SDK level 2 flexibility");
    EXPECT_FLOAT_EQ(0.5f, m_cMgr.m_sConfigSdk.m_sBranch1.m_fIndependence);
    EXPECT_FLOAT_EQ(1.0f, m_cMgr.m_sConfigSdk.m_sShared.m_fIndependence);
    EXPECT_EQ(8.0f, m_cMgr.m_sConfigSdk.m_vTreeMax.z);
    m_cFan.m_asSdkBranches[1].m_pEnabled->SetAsBool(false);
    m_cFan.SetWindParameters(m_cMgr);
    ExpectSmoothstepSamples(m_cMgr.m_sConfigSdk.m_sBranch1.m_afBend, 20, 0.0f, "SDK level 1 off");
    EXPECT_FALSE(m_cMgr.m_sConfigSdk.m_bBranch1Enabled);

    MakeSmoothstep(m_cFan.m_asVfxBranches[2].m_pBend, 5.0f);
    m_cFan.m_pVfxBranchScalarBend->SetAsDouble(0.5);
    MakeSmoothstep(m_cFan.m_asVfxLeafGroups[0].m_pFlutterFrequency, 5.0f);
    m_cFan.m_pVfxLeafScalarFrequency->SetAsDouble(0.3);
    MakeSmoothstep(m_cFan.m_asVfxFrondGroups[0].m_pTurbulence, 1.5f);
    Apply(0);
    ASSERT_EQ(VFX, m_cMgr.m_eMode);
    // Branch and leaf curves leave their own value out; the frond amount keeps it.
    ExpectSmoothstepSamples(m_cMgr.m_sConfigVfx.m_asBranches[2].m_afBend, 100, 0.5f, "VFX level 2 bend");
    ExpectSmoothstepSamples(m_cMgr.m_sConfigVfx.m_asLeaves[0].m_afFlutterFrequency, 100, 3.0f, "leaf 1 flutter");
    ExpectSmoothstepSamples(m_cMgr.m_sConfigVfx.m_afFrondTurbulenceAmount, 100, 1.5f, "frond amount");

    m_cFan.m_pLumberyardDetailFrequency->SetAsDouble(7.0);
    m_cFan.m_pLumberyardBranchAmplitude->SetAsDouble(-0.3);
    m_cFan.m_pLumberyardEdgesAmplitude->SetAsDouble(0.2);
    m_cFan.m_pLumberyardBending->SetAsDouble(9.0);
    m_cFan.m_pGustRise->SetAsDouble(2.5);
    Apply(3);
    ASSERT_EQ(LUMBERYARD, m_cMgr.m_eMode);
    const SConfigLumberyard& sLumberyard = m_cMgr.m_sConfigLumberyard;
    EXPECT_FLOAT_EQ(7.0f, sLumberyard.m_fDetailFrequency);
    EXPECT_FLOAT_EQ(-0.3f, sLumberyard.m_fBranchAmplitude);
    EXPECT_FLOAT_EQ(0.2f, sLumberyard.m_fLeafAmplitude);
    EXPECT_FLOAT_EQ(9.0f, sLumberyard.m_fBend);
    EXPECT_FLOAT_EQ(2.5f, sLumberyard.m_sCommon.m_fGustRiseScalar);
    EXPECT_FLOAT_EQ(8.0f, sLumberyard.m_fGlobalHeight);
    EXPECT_EQ(&sLumberyard.m_sCommon, m_cMgr.m_pActiveConfig);
}

TEST_F(CFanWindStateTest, CommonValuesComeFromTheGustAndResponseSettings)
{
    m_cFan.m_pGustStrength->m_fValue = 0.6f;
    m_cFan.m_pGustStrength->m_fVariance = 0.2f;
    m_cFan.m_pGustDuration->m_fValue = 3.0f;
    m_cFan.m_pGustDuration->m_fVariance = 1.0f;
    m_cFan.m_pGustFrequency->SetAsDouble(0.4);
    m_cFan.m_pStrengthResponseTime->SetAsDouble(6.0);
    SConfigCommon sCommon;
    m_cFan.SetCommonWindConfig(&sCommon);
    EXPECT_FLOAT_EQ(6.0f, sCommon.m_fStrengthResponse);
    EXPECT_FLOAT_EQ(0.4f, sCommon.m_fGustFrequency);
    EXPECT_FLOAT_EQ(0.4f, sCommon.m_fGustStrengthMin);
    EXPECT_FLOAT_EQ(0.8f, sCommon.m_fGustStrengthMax);
    EXPECT_FLOAT_EQ(2.0f, sCommon.m_fGustDurationMin);
    EXPECT_FLOAT_EQ(4.0f, sCommon.m_fGustDurationMax);
    m_cFan.m_pGustEnabled->SetAsBool(false);
    m_cFan.SetCommonWindConfig(&sCommon);
    EXPECT_EQ(0.0f, sCommon.m_fGustFrequency);
}

TEST_F(CFanWindStateTest, ADisabledVfxBranchGetsZeroCurvesButKeepsIndependenceAndChaos)
{
    SVfxBranchLevel& sLevel = m_cFan.m_asVfxBranches[3];
    for (CSplineProperty* pCurve : {sLevel.m_pFrequency, sLevel.m_pBend, sLevel.m_pTurbulence, sLevel.m_pFlexibility})
        MakeSmoothstep(pCurve, 1.0f);
    sLevel.m_pIndependence->SetAsDouble(0.7);
    sLevel.m_pChaos->SetAsDouble(0.4);
    m_cFan.m_pVfxBranchScalarIndependence->SetAsDouble(2.0);
    m_cFan.m_pVfxBranchScalarChaos->SetAsDouble(0.5);
    sLevel.m_pDisable->SetAsBool(true);
    Apply(0);
    const SConfigVfxBranch& sBranch = m_cMgr.m_sConfigVfx.m_asBranches[3];
    for (int i = 0; i < c_nVfxCurveSamples; ++i)
    {
        ASSERT_EQ(0.0f, sBranch.m_afFrequency[i]) << i;
        ASSERT_EQ(0.0f, sBranch.m_afBend[i]) << i;
        ASSERT_EQ(0.0f, sBranch.m_afTurbulence[i]) << i;
        ASSERT_EQ(0.0f, sBranch.m_afFlexibility[i]) << i;
    }
    EXPECT_FLOAT_EQ(1.4f, sBranch.m_fIndependence);
    EXPECT_FLOAT_EQ(0.2f, sBranch.m_fChaos);
    EXPECT_NE(0.0f, m_cMgr.m_sConfigVfx.m_asBranches[2].m_afBend[99]);
}

// Independence is per unit of height: a box whose top is at or under the ground gives none,
// and nothing infinite reaches the configuration.
TEST_F(CFanWindStateTest, SdkIndependenceIsZeroWhenTheTreeHasNoHeight)
{
    m_cFan.m_asSdkBranches[2].m_pIndependence->SetAsDouble(3.0);
    m_cFan.m_pSdkRippleIndependence->SetAsDouble(2.0);
    for (float fTop : {0.0f, -1.0f})
    {
        m_cModel.m_cExtents = ZizBox3(ZizVec3(-1.0f, -1.0f, -2.0f), ZizVec3(1.0f, 1.0f, fTop));
        Apply(1);
        EXPECT_EQ(0.0f, m_cMgr.m_sConfigSdk.m_sBranch2.m_fIndependence) << fTop;
        EXPECT_EQ(0.0f, m_cMgr.m_sConfigSdk.m_sRipple.m_fIndependence) << fTop;
        // The shader-state block is all floats; none may be infinite or NaN.
        const float* pBlock = reinterpret_cast<const float*>(&m_cMgr.m_sStateSdk);
        for (size_t i = 0; i < sizeof(SWindStateSdk) / sizeof(float); ++i)
            EXPECT_TRUE(std::isfinite(pBlock[i])) << "top " << fTop << " float " << i;
    }
    m_cModel.m_cExtents = ZizBox3(ZizVec3(-1.0f, -1.0f, 0.0f), ZizVec3(1.0f, 1.0f, 4.0f));
    Apply(1);
    EXPECT_FLOAT_EQ(0.75f, m_cMgr.m_sConfigSdk.m_sBranch2.m_fIndependence);
    EXPECT_FLOAT_EQ(0.5f, m_cMgr.m_sConfigSdk.m_sRipple.m_fIndependence);
}

TEST_F(CFanWindStateTest, TreeHeightFallsBackForAnEmptyBox)
{
    m_cModel.m_cExtents = ZizBox3();
    Apply(0);
    EXPECT_EQ(50.0f, m_cMgr.m_sConfigVfx.m_fGlobalHeight);
    m_cModel.m_cExtents = ZizBox3(ZizVec3(0.0f, 0.0f, -3.0f), ZizVec3(1.0f, 1.0f, -1.0f));
    m_cFan.SetWindParameters(m_cMgr);
    EXPECT_EQ(0.0f, m_cMgr.m_sConfigVfx.m_fGlobalHeight);
    float fHeight = -1.0f;
    float fLength = -1.0f;
    m_cModel.m_cExtents = ZizBox3();
    m_cFan.GetWindStats(fHeight, fLength);
    EXPECT_EQ(0.0f, fHeight);
    EXPECT_EQ(m_cMgr.m_sConfigVfx.m_afMaxBranchLength[0], m_cModel.m_cWindStateMgr.m_eMode == VFX ? fLength : 0.0f);
}

TEST_F(CFanWindStateTest, StrengthAndDirectionChangesStartFromTheCurrentValues)
{
    m_cFan.m_pStrength->SetAsDouble(0.6);
    m_cFan.m_pStrengthResponseTime->SetAsDouble(4.0);
    m_cFan.m_pDirectionResponseTime->SetAsDouble(2.0);
    m_cMgr.m_fLastTime = 10.0f;
    Apply(0);
    EXPECT_FLOAT_EQ(10.0f, m_cMgr.m_fStrengthStartTime);
    EXPECT_FLOAT_EQ(0.6f, m_cMgr.m_fStrengthTarget);
    EXPECT_FLOAT_EQ(10.0f + 2.0f + 0.6f * 2.0f, m_cMgr.m_fStrengthEndTime);
    EXPECT_EQ(glm::vec3(1.0f, 0.0f, 0.0f), m_cMgr.m_vDirection);
    EXPECT_EQ(0.0f, m_cMgr.m_fDirectionEndTime);

    // A quarter turn about z: the local x axis becomes y.
    m_cFan.SetRotation(ZizVec4(0.0f, 0.0f, 1.0f, 90.0f));
    const ZizVec3 vecDirection = m_cFan.GetDirection();
    EXPECT_NEAR(0.0f, vecDirection.x, 1e-6f);
    EXPECT_NEAR(1.0f, vecDirection.y, 1e-6f);
    m_cFan.SetWindParameters(m_cMgr);
    EXPECT_NEAR(1.0f, m_cMgr.m_vDirectionTarget.y, 1e-6f);
    EXPECT_EQ(glm::vec3(1.0f, 0.0f, 0.0f), m_cMgr.m_vDirectionStart);
    EXPECT_NEAR(std::sqrt(0.5f), m_cMgr.m_vDirectionMid.x, 1e-6f);
    EXPECT_NEAR(10.0f + 1.0f + 0.5f, m_cMgr.m_fDirectionEndTime, 1e-5f);

    // The same settings while the ease runs restart it from the value reached.
    m_cMgr.m_fLastTime = 11.0f;
    m_cMgr.m_fStrength = 0.3f;
    m_cFan.SetWindParameters(m_cMgr);
    EXPECT_FLOAT_EQ(11.0f, m_cMgr.m_fStrengthStartTime);
    EXPECT_FLOAT_EQ(0.3f, m_cMgr.m_fStrengthStart);
    // Reached: nothing restarts.
    m_cMgr.m_fStrength = 0.6f;
    m_cMgr.m_fLastTime = 12.0f;
    m_cFan.SetWindParameters(m_cMgr);
    EXPECT_FLOAT_EQ(11.0f, m_cMgr.m_fStrengthStartTime);

    // Lumberyard's strength setting is its own.
    m_cFan.m_pLumberyardWindStrength->SetAsDouble(2.0);
    Apply(3);
    EXPECT_FLOAT_EQ(2.0f, m_cMgr.m_fStrengthTarget);
}

TEST_F(CFanWindStateTest, OffChangesNothing)
{
    m_cFan.m_pStrength->SetAsDouble(0.9);
    Apply(2, WIND_PRESET_NO_WIND);
    EXPECT_EQ(OFF, m_cMgr.m_eMode);
    EXPECT_EQ(0.0f, m_cMgr.m_fStrengthTarget);
    EXPECT_EQ(nullptr, m_cMgr.m_pActiveConfig);
}

// Each fixed legacy style forces its own switch set whatever the custom settings were.
TEST_F(CFanWindStateTest, LegacyStylesForceTheirSettings)
{
    struct SCase
    {
        int nStyle;
        EWindMode eMode;
        int nBranch1;
        bool bLeaves;
        int nRipple;
        bool bTumble;
        int nFrond;
        bool bFineCurves;
    };
    const SCase asCases[] = {
        {WIND_PRESET_BEST, LEGACY_BEST, 1, true, 1, true, 0, true},
        {WIND_PRESET_BETTER, LEGACY_BETTER, 1, true, 1, false, 0, true},
        {WIND_PRESET_FAST, LEGACY_FAST, 0, true, 1, false, 0, false},
        {WIND_PRESET_FASTEST, LEGACY_FASTEST, 0, false, 0, false, 0, false},
        {WIND_PRESET_PALM, LEGACY_PALM, 3, true, 0, false, 1, false},
    };
    for (const SCase& c : asCases)
    {
        CTreeModel cModel;
        CFan& cFan = *cModel.m_pFan;
        cFan.m_pGlobalEnabled->SetAsBool(false);
        cFan.m_asBranches[0].m_pStyle->SetAsInt(2);
        cFan.m_asBranches[1].m_pStyle->SetAsInt(2);
        cFan.m_asBranches[0].m_pWhip->m_bEnabled = true;
        cFan.m_asBranches[0].m_pTurbulence->m_bEnabled = false;
        cFan.m_asBranches[0].m_pTurbulence->m_fValue = 0.2f;
        for (CFan::SLeafGroup& sGroup : cFan.m_asLeafGroups)
            sGroup.m_pOcclusionEnabled->SetAsBool(true);
        cFan.m_pFrondRippleStyle->SetAsInt(2);
        cFan.m_pMode->SetAsInt(2);
        cFan.m_pPresetStyle->SetAsInt(c.nStyle);
        CWindStateMgr cMgr(OFF);
        cFan.SetWindOptions(cMgr, false);

        EXPECT_EQ(c.eMode, cMgr.m_eMode) << c.nStyle;
        EXPECT_TRUE(cFan.m_pGlobalEnabled->GetAsBool()) << c.nStyle;
        EXPECT_EQ(c.nBranch1, cFan.m_asBranches[0].m_pStyle->GetAsInt()) << c.nStyle;
        EXPECT_EQ(0, cFan.m_asBranches[1].m_pStyle->GetAsInt()) << c.nStyle;
        EXPECT_EQ(c.bLeaves, cFan.m_pLeafEnabled->GetAsBool()) << c.nStyle;
        for (CFan::SLeafGroup& sGroup : cFan.m_asLeafGroups)
        {
            EXPECT_EQ(c.nRipple, sGroup.m_pRippleStyle->GetAsInt()) << c.nStyle;
            EXPECT_EQ(c.bTumble, sGroup.m_pTumbleEnabled->GetAsBool()) << c.nStyle;
            EXPECT_EQ(c.bTumble, sGroup.m_pTwitchEnabled->GetAsBool()) << c.nStyle;
            EXPECT_FALSE(sGroup.m_pOcclusionEnabled->GetAsBool()) << c.nStyle;
        }
        EXPECT_EQ(c.nFrond, cFan.m_pFrondRippleStyle->GetAsInt()) << c.nStyle;
        EXPECT_EQ(!c.bFineCurves, cFan.m_asBranches[0].m_pWhip->m_bEnabled) << c.nStyle;
        EXPECT_EQ(c.bFineCurves, cFan.m_asBranches[0].m_pTurbulence->m_bEnabled) << c.nStyle;
        EXPECT_FLOAT_EQ(c.bFineCurves ? 0.7f : 0.2f, cFan.m_asBranches[0].m_pTurbulence->m_fValue) << c.nStyle;

        // The options follow the forced settings, and their change asks for new shaders.
        const bool* pOptions = cMgr.m_sConfigLegacy.m_abOptions;
        EXPECT_TRUE(pOptions[GLOBAL_WIND]) << c.nStyle;
        EXPECT_EQ(c.nBranch1 == 1, pOptions[BRANCH_1_SIMPLE]) << c.nStyle;
        EXPECT_EQ(c.nBranch1 == 3, pOptions[BRANCH_1_DIRECTIONAL_FROND]) << c.nStyle;
        EXPECT_EQ(c.bFineCurves, pOptions[BRANCH_1_TURBULENCE]) << c.nStyle;
        EXPECT_EQ(c.bLeaves && c.nRipple == 1, pOptions[LEAF_RIPPLE_VERTEX_NORMAL_2]) << c.nStyle;
        EXPECT_EQ(c.bTumble, pOptions[LEAF_TUMBLE_1]) << c.nStyle;
        EXPECT_EQ(c.nFrond == 1, pOptions[FROND_RIPPLE_ONE_SIDED]) << c.nStyle;
        EXPECT_TRUE(cModel.m_bReloadShaders) << c.nStyle;
    }
}

TEST_F(CFanWindStateTest, ShadersReloadOnlyWhenOptionsChangeOrAreForced)
{
    Apply(2, WIND_PRESET_FAST);
    EXPECT_TRUE(m_cModel.m_bReloadShaders);
    m_cModel.m_bReloadShaders = false;
    const int nRedraws = TestSysApp::Get().m_nRedrawActiveDisplaySystemCalls;
    m_cFan.SetWindOptions(m_cMgr, false);
    EXPECT_FALSE(m_cModel.m_bReloadShaders);
    m_cFan.SetWindOptions(m_cMgr, true);
    EXPECT_TRUE(m_cModel.m_bReloadShaders);
    EXPECT_EQ(nRedraws + 1, TestSysApp::Get().m_nRedrawActiveDisplaySystemCalls);
    m_cModel.m_bReloadShaders = false;
    Apply(0);
    EXPECT_FALSE(m_cModel.m_bReloadShaders);
}

// The custom switch set is taken once, by the first options update, before any style forces its own.
TEST_F(CFanWindStateTest, TheFirstOptionsUpdateCachesTheCustomSwitches)
{
    // Read back from a file, the switches and the style arrive together and the style's switch
    // set is not written over them.
    TestSysApp::Get().m_bLoading = true;
    m_cFan.m_asBranches[1].m_pStyle->SetAsInt(2);
    m_cFan.m_asLeafGroups[1].m_pOcclusionEnabled->SetAsBool(false);
    Apply(2, WIND_PRESET_FASTEST);
    TestSysApp::Get().m_bLoading = false;
    EXPECT_FALSE(m_cFan.m_bCacheCustomSettings);
    EXPECT_EQ(2, m_cFan.m_sCustomSettings.m_anBranchStyle[1]);
    EXPECT_FALSE(m_cFan.m_sCustomSettings.m_asLeafGroups[1].m_bOcclusion);
    EXPECT_TRUE(m_cFan.m_sCustomSettings.m_bLeafMotion);
    // A fixed legacy style forces its switches again on the next calculation, so the cache is
    // put back in a mode without one.
    Apply(0);
    m_cFan.RestoreCustomSettings();
    EXPECT_EQ(2, m_cFan.m_asBranches[1].m_pStyle->GetAsInt());
    EXPECT_TRUE(m_cFan.m_pLeafEnabled->GetAsBool());
    m_cFan.m_asBranches[1].m_pStyle->SetAsInt(1);
    Apply(2, WIND_PRESET_BEST);
    EXPECT_EQ(2, m_cFan.m_sCustomSettings.m_anBranchStyle[1]);
}

TEST_F(CFanWindStateTest, GustAndLumberyardAccessors)
{
    m_cFan.m_pGustEnabled->SetAsBool(true);
    EXPECT_TRUE(m_cFan.IsGustingEnabled());
    m_cFan.m_pMode->SetAsInt(3);
    EXPECT_FALSE(m_cFan.IsGustingEnabled());
    m_cFan.m_pMode->SetAsInt(0);

    m_cFan.SetGustFrequency(5.0f);
    EXPECT_FLOAT_EQ(1.0f, m_cFan.GetGustFrequency());
    m_cFan.SetMaxGust(0.7f);
    m_cFan.SetGustVariance(0.1f);
    EXPECT_FLOAT_EQ(0.7f, m_cFan.GetMaxGust());
    EXPECT_FLOAT_EQ(0.1f, m_cFan.GetGustVariance());

    const int nToolBar = TestSysApp::Get().m_nUpdateActiveToolBarCalls;
    m_cFan.ToggleGusting();
    EXPECT_FALSE(m_cFan.m_pGustEnabled->GetAsBool());
    m_cFan.ToggleGusting();
    m_cFan.DisableGusting();
    EXPECT_FALSE(m_cFan.m_pGustEnabled->GetAsBool());
    EXPECT_EQ(nToolBar + 3, TestSysApp::Get().m_nUpdateActiveToolBarCalls);

    float afValues[4] = {};
    m_cFan.m_pLumberyardDetailFrequency->SetAsDouble(1.0);
    m_cFan.m_pLumberyardBranchAmplitude->SetAsDouble(2.0);
    m_cFan.m_pLumberyardEdgesAmplitude->SetAsDouble(0.5);
    m_cFan.m_pLumberyardBending->SetAsDouble(4.0);
    m_cFan.GetLumberyardWindValues(afValues[0], afValues[1], afValues[2], afValues[3]);
    EXPECT_EQ((std::vector<float>{1.0f, 2.0f, 0.5f, 4.0f}), std::vector<float>(afValues, afValues + 4));
}

TEST_F(CFanWindStateTest, CurrentStrengthFollowsTheTimelineOrTheState)
{
    m_cModel.m_cWindStateMgr.m_fFinalStrength = 0.4f;
    EXPECT_EQ(0.0f, m_cFan.GetCurrentWindStrength());
    m_cFan.m_pEnabled->SetAsBool(true);
    m_cFan.InvokeCalculate(); // which pushes the settings to the state
    m_cModel.m_cWindStateMgr.m_fFinalStrength = 0.4f;
    EXPECT_FLOAT_EQ(0.4f, m_cFan.GetCurrentWindStrength());

    m_cModel.m_sTimelineData.m_bWind = true;
    m_cModel.m_sTimelineData.m_uiCurrentFrame = 30;
    m_cModel.m_sTimelineData.m_uiEndFrame = 60;
    m_cModel.m_sTimelineData.m_pWindCurve->SetProfileSpline(
        ZizBezierSpline::Curve(0.0f, 1.0f / 3.0f, 1.0f, 1.0f / 3.0f));
    EXPECT_NEAR(0.5f, m_cFan.GetCurrentWindStrength(), 2e-3f);
    m_cModel.m_sTimelineData.m_uiCurrentFrame = 15;
    EXPECT_NEAR(Smoothstep(0.25f), m_cFan.GetCurrentWindStrength(), 2e-3f);
    m_cModel.m_sTimelineData.m_uiEndFrame = 0;
    EXPECT_NEAR(0.0f, m_cFan.GetCurrentWindStrength(), 1e-4f);
}

TEST_F(CFanWindStateTest, OlderScalarsBecomeValuesAndCurves)
{
    ZizProperty* pStart = m_cFan.m_pRollingNoisePeriod;
    ZizProperty* pEnd = m_cFan.m_pRollingNoiseSpeed;
    CSplineProperty* pTarget = m_cFan.m_pGlobalDistance;
    pStart->SetAsDouble(0.2);
    pEnd->SetAsDouble(0.8);
    m_cFan.RecoverProperty(pTarget, pStart, pEnd);
    EXPECT_FLOAT_EQ(0.8f, pTarget->m_fValue);
    EXPECT_NEAR(0.25f, pTarget->GetProfileSpline()->Evaluate(0.0f), 1e-3f);
    EXPECT_NEAR(1.0f, pTarget->GetProfileSpline()->Evaluate(1.0f), 1e-3f);
    // Both ends zero: the value follows, the profile stays.
    const ZizBezierSpline cBefore = *pTarget->GetProfileSpline();
    pStart->SetAsDouble(0.0);
    pEnd->SetAsDouble(0.0);
    m_cFan.RecoverProperty(pTarget, pStart, pEnd);
    EXPECT_EQ(0.0f, pTarget->m_fValue);
    EXPECT_TRUE(cBefore == *pTarget->GetProfileSpline());

    CSplineProperty* pGust = m_cFan.m_pGustStrength;
    pStart->SetAsDouble(0.1);
    pEnd->SetAsDouble(0.5);
    m_cFan.RecoverVariance(pGust, pStart, pEnd);
    EXPECT_FLOAT_EQ(0.3f, pGust->m_fValue);
    EXPECT_FLOAT_EQ(0.2f, pGust->m_fVariance);
    pStart->SetAsDouble(-1.0);
    m_cFan.RecoverVariance(pGust, pStart, pEnd);
    EXPECT_FLOAT_EQ(0.3f, pGust->m_fValue);
    m_cFan.RecoverMaxProperty(pGust, pStart);
    EXPECT_FLOAT_EQ(0.3f, pGust->m_fValue);
    m_cFan.RecoverMaxProperty(pGust, pEnd);
    EXPECT_FLOAT_EQ(0.5f, pGust->m_fValue);

    // The scaled scalar is stored as found, past the target's range; a negative source is absent.
    ZizProperty* pScalar = m_cFan.m_pGlobalHeightExponent;
    m_cFan.RecoverSingleProperty(pScalar, pStart, 0.5f);
    EXPECT_FLOAT_EQ(1.75f, pScalar->PeekValue().AsFloat());
    pStart->SetAsDouble(2.0);
    pScalar->SetClamp(1.5f, 2.0f);
    m_cFan.RecoverSingleProperty(pScalar, pStart, 0.5f);
    EXPECT_FLOAT_EQ(1.0f, pScalar->PeekValue().AsFloat());
}
