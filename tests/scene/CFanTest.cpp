#include "scene/CFan.h"

#include "model/tree/CTreeModel.h"
#include "tests/scene/FanDump.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <fstream>
#include <sstream>

namespace
{

std::string ReadFixture(const char* szName)
{
    std::ifstream cIn(std::string(VERDELUNE_TEST_DATA_DIR) + "/wind/" + szName);
    std::stringstream cText;
    cText << cIn.rdbuf();
    return cText.str();
}

class CFanTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }

    CSplineProperty* Curve(const char* szName)
    {
        return dynamic_cast<CSplineProperty*>(m_cModel.m_pFan->GetProperty(szName));
    }

    CTreeModel m_cModel;
    CFan& m_cFan = *m_cModel.m_pFan;
};

} // namespace

// The fixture is written from the factory tables, line by line, independently of the builders.
TEST_F(CFanTest, ANewModelsWindObjectMatchesTheFactoryTables)
{
    const std::string strExpected = ReadFixture("new_fan.dump");
    ASSERT_FALSE(strExpected.empty());
    const std::string strActual = DumpFan(m_cFan);
    std::istringstream cExpected(strExpected);
    std::istringstream cActual(strActual);
    std::string strWant;
    std::string strGot;
    int nLine = 1;
    while (std::getline(cExpected, strWant))
    {
        ASSERT_TRUE(std::getline(cActual, strGot)) << "missing from line " << nLine << ": " << strWant;
        EXPECT_EQ(strWant, strGot) << "line " << nLine;
        ++nLine;
    }
    EXPECT_FALSE(std::getline(cActual, strGot)) << "extra line " << nLine << ": " << strGot;
}

TEST_F(CFanTest, IdentityAndDisplayAnswers)
{
    EXPECT_EQ("Fan", m_cFan.GetType());
    EXPECT_EQ("Fan", m_cFan.GetName());
    const ZIZ_GUID cId = m_cFan.GetClassID();
    EXPECT_EQ(0x43974921B8C41D0Aull, uint64_t(cId.m_auiWords[1]) << 32 | cId.m_auiWords[0]);
    EXPECT_EQ(0xB024E22E46199DBFull, uint64_t(cId.m_auiWords[3]) << 32 | cId.m_auiWords[2]);
    EXPECT_FALSE(m_cFan.ContributesToSceneExtents());
    EXPECT_TRUE(m_cFan.CanDraw3D());
    EXPECT_FALSE(m_cFan.AllowHighPerformancePicking());
    EXPECT_TRUE(m_cFan.AddToFront());
    EXPECT_EQ(nullptr, m_cFan.GetProperty("Branch Motion:Level 3:Style"));
    EXPECT_EQ(nullptr, m_cFan.GetProperty("VFX Branch Motion:Level 5:Bend"));
    EXPECT_EQ(nullptr, m_cFan.GetProperty("VFX Frond Motion:Group 2:Bend"));
    EXPECT_EQ(nullptr, m_cFan.m_asSdkBranches[0].m_pIndependence);
    EXPECT_EQ(nullptr, m_cFan.m_asVfxBranches[0].m_pSelect);
}

// Curve ranges pull values in: the SDK turbulence stops at 1, the bend has no upper bound.
TEST_F(CFanTest, SdkCurveRangesClampWrittenValues)
{
    struct SCase
    {
        const char* szName;
        float fWritten;
        float fKept;
    };
    const SCase asCases[] = {
        {"SDK Branch Motion:Level 2:Turbulence", 1.5f, 1.0f},
        {"SDK Branch Motion:Level 2:Bend", 1.5f, 1.5f},
        {"SDK Branch Motion:Level 2:Turbulence", -1.0f, 0.0f},
        {"SDK Branch Motion:Level 2:Bend", -1.0f, 0.0f},
        {"SDK Ripple Motion:Planar", -2.0f, -2.0f},
    };
    for (const SCase& c : asCases)
    {
        CSplineProperty* pCurve = Curve(c.szName);
        ASSERT_NE(nullptr, pCurve) << c.szName;
        pCurve->m_fValue = c.fWritten;
        pCurve->MarkAsDirty();
        EXPECT_FLOAT_EQ(c.fKept, pCurve->m_fValue) << c.szName << " " << c.fWritten;
    }
}

TEST_F(CFanTest, ResetRestoresFactoryValuesButKeepsModeStylesAndSwitches)
{
    const std::string strNew = DumpFan(m_cFan);
    m_cFan.m_pPresetStyle->SetAsInt(WIND_PRESET_PALM);
    m_cFan.m_pLeafGroup->SetAsInt(2);
    m_cFan.m_asVfxBranches[2].m_pDisable->SetAsBool(true);
    m_cFan.m_asVfxBranches[3].m_pChaos->SetAsDouble(0.4);
    m_cFan.m_pQuality->SetAsInt(1);
    m_cFan.m_pEnabled->SetAsBool(true);
    m_cFan.m_pRollingEnabled->SetAsBool(true);
    m_cFan.m_pStrengthResponseTime->SetAsDouble(3.0);
    m_cFan.m_pSdkRippleEnabled->SetAsBool(false);
    Curve("Global Motion:Distance")->m_fValue = 7.0f;
    Curve("Global Motion:Distance")->GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_MIN);
    m_cFan.SetWindDefaults();

    EXPECT_FALSE(m_cFan.m_pEnabled->GetAsBool());
    EXPECT_FALSE(m_cFan.m_pRollingEnabled->GetAsBool());
    EXPECT_TRUE(m_cFan.m_pSdkRippleEnabled->GetAsBool());
    EXPECT_DOUBLE_EQ(14.0, m_cFan.m_pStrengthResponseTime->GetAsDouble());
    EXPECT_DOUBLE_EQ(14.0, m_cFan.m_pDirectionResponseTime->GetAsDouble());
    EXPECT_EQ(0, m_cFan.m_pQuality->GetAsInt());
    EXPECT_EQ(WIND_PRESET_PALM, m_cFan.m_pPresetStyle->GetAsInt());
    EXPECT_EQ(2, m_cFan.m_pLeafGroup->GetAsInt());
    EXPECT_TRUE(m_cFan.m_asVfxBranches[2].m_pDisable->GetAsBool());
    EXPECT_FLOAT_EQ(0.4f, float(m_cFan.m_asVfxBranches[3].m_pChaos->GetAsDouble()));

    // Everything else is back where a new object starts.
    m_cFan.m_pPresetStyle->SetAsInt(0);
    m_cFan.m_pLeafGroup->SetAsInt(0);
    m_cFan.m_asVfxBranches[2].m_pDisable->SetAsBool(false);
    m_cFan.m_asVfxBranches[3].m_pChaos->SetAsDouble(0.0);
    // Choosing the style writes its legacy switches; the reset after it puts them back.
    m_cFan.InvokeCalculate();
    m_cFan.SetWindDefaults();
    EXPECT_EQ(strNew, DumpFan(m_cFan));
}

TEST_F(CFanTest, StrengthDefaultFollowsLumberyardMode)
{
    float fMin = 0.0f;
    float fMax = 0.0f;
    m_cFan.m_pMode->SetAsInt(3);
    m_cFan.SetWindDefaults();
    EXPECT_DOUBLE_EQ(1.0, m_cFan.m_pStrength->GetAsDouble());
    m_cFan.m_pStrength->GetClamp(fMin, fMax);
    EXPECT_EQ(FLT_MAX, fMax);
    EXPECT_EQ(3, m_cFan.m_pMode->GetAsInt());

    m_cFan.m_pStrength->SetAsDouble(5.0);
    m_cFan.m_pMode->SetAsInt(1);
    m_cFan.SetWindDefaults();
    EXPECT_DOUBLE_EQ(0.25, m_cFan.m_pStrength->GetAsDouble());
    m_cFan.m_pStrength->GetClamp(fMin, fMax);
    EXPECT_EQ(1.0f, fMax);
}

// A value outside the range the property holds at the time of the reset is limited to it.
TEST_F(CFanTest, ResetWritesValuesBeforeRanges)
{
    m_cFan.m_pGlobalHeightExponent->SetClamp(0.0f, 1.5f);
    m_cFan.m_pGlobalHeightExponent->SetAsDouble(0.5);
    m_cFan.SetWindDefaults();
    EXPECT_DOUBLE_EQ(1.5, m_cFan.m_pGlobalHeightExponent->GetAsDouble());
}
