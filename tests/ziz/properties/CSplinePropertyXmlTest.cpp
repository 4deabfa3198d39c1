#include "ziz/curves/CNoise.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include "tests/support/TestSysApp.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace
{

CSplineProperty CurveProperty(const std::string& strName = "Test:Curve")
{
    CSplineProperty cProperty(strName, nullptr);
    cProperty.m_bHasVariance = true;
    cProperty.m_bParentCurve = true;
    cProperty.m_bProfileCurve = true;
    cProperty.m_bHasEnabled = true;
    cProperty.m_bHasEnabledCombo = true;
    return cProperty;
}

std::string Saved(CSplineProperty& cProperty)
{
    ZizMasterXMLInterface xml;
    xml.NewData("Property", "");
    cProperty.Save(&xml);
    return xml.SaveDataToString();
}

void LoadInto(CSplineProperty& cProperty, const std::string& strText)
{
    ZizMasterXMLInterface xml;
    ASSERT_TRUE(xml.LoadDataFromString(strText)) << strText;
    cProperty.Load(&xml);
    EXPECT_EQ(xml.GetNodeName(), "Property");
}

// Samples of every evaluation path, with the same random and noise state on both sides.
std::vector<float> Samples(CSplineProperty& cProperty)
{
    std::vector<float> vSamples;
    CRandom cRandom(77);
    CNoise cNoise(1, 0.8f);
    for (int i = 0; i <= 40; ++i)
    {
        const float t = float(i) / 40.0f;
        vSamples.push_back(cProperty.EvaluateProfile(t, nullptr, nullptr));
        vSamples.push_back(cProperty.EvaluateParentValue(t, t, 1.0f - t, 3.0f, &cRandom, &cNoise));
        for (ZizBezierSpline& cParent : cProperty.m_vParentSplines)
        {
            vSamples.push_back(cParent.Evaluate(t));
        }
    }
    return vSamples;
}

TEST(CSplinePropertyXml, SavedAndLoadedEvaluatesIdentically)
{
    CSplineProperty cSource = CurveProperty();
    cSource.m_fValue = 2.75f;
    cSource.m_fVariance = 0.3f;
    cSource.m_bEnabled = true;
    cSource.m_nEnabledCombo = 2;
    cSource.m_fCohesion = 0.4f;
    cSource.m_fCohesionScale = 3.0f;
    cSource.m_fCohesionOffset = 0.125f;
    cSource.m_fOutliers = 0.2f;
    cSource.m_eDistribution = 1;
    cSource.m_nForceBehaviorID = 4;
    cSource.m_bRelative = false;
    cSource.AllocateProfileSpline();
    cSource.GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_BELL);
    cSource.AllocateParentLevels(3);
    cSource.m_vParentSplines[0].SelectPreset(ZizBezierSpline::PRESET_S_CURVE);
    cSource.m_vParentSplines[1].AddControlPoint(ZizVec2(0.5f, 0.3f), ZizVec2(1.0f, 2.0f), 0.2f);
    // A hand-drawn parent curve travels as its table.
    cSource.m_vParentSplines[2].SetDrawingMode(true);
    for (size_t i = 0; i < cSource.m_vParentSplines[2].m_vEvenlySpacedPoints.size(); ++i)
    {
        cSource.m_vParentSplines[2].m_vEvenlySpacedPoints[i].y = std::sin(float(i) * 0.01f);
    }

    const std::string strText = Saved(cSource);
    CSplineProperty cLoaded = CurveProperty();
    LoadInto(cLoaded, strText);

    EXPECT_FLOAT_EQ(cLoaded.m_fValue, 2.75f);
    EXPECT_TRUE(cLoaded.m_bEnabled);
    EXPECT_EQ(cLoaded.m_nEnabledCombo, 2);
    EXPECT_EQ(cLoaded.m_eDistribution, 1);
    EXPECT_EQ(cLoaded.m_nForceBehaviorID, 4);
    EXPECT_FALSE(cLoaded.m_bRelative);
    ASSERT_EQ(cLoaded.m_vParentSplines.size(), 3u);
    EXPECT_TRUE(cLoaded.m_vParentSplines[2].m_bDrawingMode);
    const std::vector<float> vExpected = Samples(cSource);
    const std::vector<float> vActual = Samples(cLoaded);
    ASSERT_EQ(vActual.size(), vExpected.size());
    for (size_t i = 0; i < vExpected.size(); ++i)
    {
        // The drawn table keeps seven significant digits.
        EXPECT_NEAR(vActual[i], vExpected[i], 1e-6f) << i;
    }
}

TEST(CSplinePropertyXml, EmptyElementLoadsDefaultsAndKeepsCurves)
{
    CSplineProperty cProperty = CurveProperty();
    cProperty.m_fValue = 5.0f;
    cProperty.m_fCohesion = 0.5f;
    cProperty.m_bRelative = false;
    cProperty.AllocateParentLevels(2);
    LoadInto(cProperty, "<Property/>");
    EXPECT_FLOAT_EQ(cProperty.m_fValue, 1.0f);
    EXPECT_FLOAT_EQ(cProperty.m_fVariance, 0.0f);
    EXPECT_FLOAT_EQ(cProperty.m_fCohesion, 0.0f);
    EXPECT_FLOAT_EQ(cProperty.m_fCohesionScale, 1.0f);
    EXPECT_EQ(cProperty.m_nForceBehaviorID, -1);
    EXPECT_TRUE(cProperty.m_bRelative);
    EXPECT_EQ(cProperty.m_vParentSplines.size(), 2u);
    EXPECT_EQ(cProperty.GetProfileSpline(), nullptr);

    LoadInto(cProperty, "<Property><Relative>TRUE</Relative></Property>");
    EXPECT_TRUE(cProperty.m_bRelative);
    LoadInto(cProperty, "<Property><Relative>1</Relative></Property>");
    EXPECT_FALSE(cProperty.m_bRelative);
}

TEST(CSplinePropertyXml, CompoundListWithFewerCurvesThanItsCount)
{
    CSplineProperty cProperty = CurveProperty();
    LoadInto(cProperty, "<Property><CompoundParentSpline Count=\"3\">"
                        "<Spline><ControlPoint><X>0</X><Y>0</Y></ControlPoint>"
                        "<ControlPoint><X>1</X><Y>1</Y></ControlPoint></Spline>"
                        "<Other/>"
                        "<SPLINE><ControlPoint><X>0</X><Y>0.5</Y></ControlPoint>"
                        "<ControlPoint><X>1</X><Y>0.5</Y></ControlPoint></SPLINE>"
                        "</CompoundParentSpline></Property>");
    ASSERT_EQ(cProperty.m_vParentSplines.size(), 3u);
    EXPECT_NEAR(cProperty.m_vParentSplines[0].Evaluate(0.5f), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(cProperty.m_vParentSplines[1].Evaluate(0.3f), 0.5f);
    EXPECT_TRUE(cProperty.m_vParentSplines[2].IsMaxCurve());
    // Missing handle values: tangent (1, 0) and length 0.001.
    const auto& cPoint = cProperty.m_vParentSplines[0].m_vControlPoints[0];
    EXPECT_EQ(cPoint.m_vecTangent, ZizVec2(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(cPoint.m_fLength, 0.001f);
}

const char* c_pLegacy = "<Property><ParentLevel>2</ParentLevel>%s"
                        "<ParentSpline><ControlPoint><X>0</X><Y>0</Y><TangentX>1</TangentX><TangentY>0</TangentY>"
                        "<Length>0</Length></ControlPoint><ControlPoint><X>1</X><Y>1</Y><TangentX>1</TangentX>"
                        "<TangentY>0</TangentY><Length>0</Length></ControlPoint></ParentSpline></Property>";

std::string Legacy(const std::string& strCascade)
{
    char acText[1024];
    std::snprintf(acText, sizeof(acText), c_pLegacy, strCascade.c_str());
    return acText;
}

TEST(CSplinePropertyXml, LegacyParentCurveAndCascadeLoad)
{
    CSplineProperty cPlain = CurveProperty();
    LoadInto(cPlain, Legacy(""));
    ASSERT_EQ(cPlain.m_vParentSplines.size(), 3u);
    EXPECT_TRUE(cPlain.m_vParentSplines[0].IsMaxCurve());
    EXPECT_TRUE(cPlain.m_vParentSplines[1].IsMaxCurve());
    EXPECT_FLOAT_EQ(cPlain.m_vParentSplines[2].Evaluate(0.3f), 0.3f);
    EXPECT_FALSE(cPlain.m_bCascaded);

    CSplineProperty cCascaded = CurveProperty();
    LoadInto(cCascaded, Legacy("<ParentCascade>0.5</ParentCascade>"));
    ASSERT_EQ(cCascaded.m_vParentSplines.size(), 3u);
    EXPECT_TRUE(cCascaded.m_bCascaded);
    for (int nLevel : {0, 1})
    {
        // Pulled halfway toward 1: from (0, 0.5) to (1, 1).
        EXPECT_NEAR(cCascaded.m_vParentSplines[size_t(nLevel)].Evaluate(0.0f), 0.5f, 1e-5f);
        EXPECT_NEAR(cCascaded.m_vParentSplines[size_t(nLevel)].Evaluate(1.0f), 1.0f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(cCascaded.m_vParentSplines[2].Evaluate(0.3f), 0.3f);
}

TEST(CSplinePropertyXml, OutOfRangeLegacyLevelIsRefusedWithAWarning)
{
    TestSysApp::Get().TakeConsole();
    for (const char* pLevel : {"-1", "100000000"})
    {
        std::string strText = Legacy("");
        strText.replace(strText.find(">2<"), 3, std::string(">") + pLevel + "<");
        CSplineProperty cProperty = CurveProperty();
        LoadInto(cProperty, strText);
        EXPECT_TRUE(cProperty.m_vParentSplines.empty()) << pLevel;
        EXPECT_NE(TestSysApp::Get().TakeConsole().find("<warning>"), std::string::npos) << pLevel;
    }
}

TEST(CSplinePropertyXml, CurveWithFewerThanTwoPointsLoadsAsMax)
{
    for (const char* pCurve : {"", "<ControlPoint><X>0.5</X><Y>0.2</Y></ControlPoint>"})
    {
        CSplineProperty cProperty = CurveProperty();
        LoadInto(cProperty, std::string("<Property><ProfileSpline>") + pCurve + "</ProfileSpline></Property>");
        ASSERT_NE(cProperty.GetProfileSpline(), nullptr);
        EXPECT_TRUE(cProperty.GetProfileSpline()->IsMaxCurve()) << pCurve;
        EXPECT_FLOAT_EQ(cProperty.EvaluateProfile(0.7f, nullptr, nullptr), 1.0f);
    }
}

std::string DrawnCurve(int nCount, const std::string& strFirst)
{
    std::string strValues = strFirst;
    for (int i = 1; i < nCount; ++i)
    {
        strValues += " 0.5";
    }
    return "<Property><ProfileSpline DrawMode=\"TRUE\"><ControlPoint><X>0</X><Y>0</Y></ControlPoint>"
           "<ControlPoint><X>1</X><Y>1</Y></ControlPoint><DrawnCurve>" +
           strValues + "</DrawnCurve></ProfileSpline></Property>";
}

TEST(CSplinePropertyXml, DrawnCurveNeedsExactlyAThousandNumbers)
{
    TestSysApp::Get().TakeConsole();
    for (const char* pFirst : {"2.5e-3", "+2.5E-03", "0.25e-2"})
    {
        CSplineProperty cProperty = CurveProperty();
        LoadInto(cProperty, DrawnCurve(1000, pFirst));
        ZizBezierSpline* pProfile = cProperty.GetProfileSpline();
        ASSERT_TRUE(pProfile->m_bDrawingMode) << pFirst;
        EXPECT_FLOAT_EQ(pProfile->m_vEvenlySpacedPoints[0].y, 0.0025f) << pFirst;
        EXPECT_FLOAT_EQ(pProfile->m_vEvenlySpacedPoints[999].x, 0.999f);
        EXPECT_FLOAT_EQ(cProperty.EvaluateProfile(0.5f, nullptr, nullptr), 0.5f);
    }
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "");

    CSplineProperty cShort = CurveProperty();
    LoadInto(cShort, DrawnCurve(999, "0.5"));
    EXPECT_FALSE(cShort.GetProfileSpline()->m_bDrawingMode);
    // The control points' default handles of length 0.001 bend the line slightly.
    EXPECT_NEAR(cShort.EvaluateProfile(0.3f, nullptr, nullptr), 0.3f, 0.002f);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "doh!\n");

    // A token that is not a number is skipped; the count decides.
    CSplineProperty cJunk = CurveProperty();
    LoadInto(cJunk, DrawnCurve(1000, "abc 0.5"));
    EXPECT_TRUE(cJunk.GetProfileSpline()->m_bDrawingMode);
}

} // namespace
