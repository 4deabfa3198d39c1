#include "model/node/COffsetProperty.h"
#include "ziz/curves/ZizBezierSpline.h"

#include <gtest/gtest.h>

#include <bit>

namespace
{
ZizVariant Int(int n)
{
    ZizVariant c;
    c = n;
    return c;
}

ZizVariant Float(float f)
{
    ZizVariant c;
    c = f;
    return c;
}

ZizBezierSpline Preset(ZizBezierSpline::EPreset ePreset)
{
    ZizBezierSpline cCurve;
    cCurve.SelectPreset(ePreset);
    return cCurve;
}

// One property with an optional edit in a one-entry edit list.
struct SFixture
{
    SFixture(const ZizVariant& cBase, const ZizVariant* pEdit)
    {
        m_cProperty.SetValue(cBase);
        if (pEdit)
        {
            m_vEdits.resize(2);
            m_vEdits[1].m_Value = *pEdit;
            m_cProperty.SetNodeEditIndex(1);
        }
    }
    COffsetProperty m_cProperty;
    std::vector<SEdit> m_vEdits;
};

TEST(COffsetPropertyTest, WithoutAnEditTheGeneratorValueIsRead)
{
    SFixture f(Float(2.5f), nullptr);
    EXPECT_TRUE(f.m_cProperty.IsGenerated());
    EXPECT_EQ(f.m_cProperty.GetAsFloat(f.m_vEdits), 2.5f);
    EXPECT_EQ(f.m_cProperty.GetRawPropertyValueAsFloat(f.m_vEdits), 0.0f);
    EXPECT_EQ(f.m_cProperty.GetRawPropertyValueAsInt(f.m_vEdits), 0);
    SFixture g(Int(7), nullptr);
    EXPECT_EQ(g.m_cProperty.GetAsInt(g.m_vEdits), 7);
    EXPECT_EQ(g.m_cProperty.GetAsEnumeration(g.m_vEdits, false), 7);
    EXPECT_EQ(g.m_cProperty.GetAsMaterial(g.m_vEdits), 7u);
    EXPECT_EQ(g.m_cProperty.GetAsRoughness(g.m_vEdits), 7u);
}

TEST(COffsetPropertyTest, EditsCombineWithTheGeneratorValueByKind)
{
    struct SCase
    {
        const char* pName;
        int nBase;
        int nEdit;
        int nExpected;
        int (*fnRead)(const COffsetProperty&, const std::vector<SEdit>&);
    };
    auto fnInt = [](const COffsetProperty& p, const std::vector<SEdit>& e) { return p.GetAsInt(e); };
    auto fnBool = [](const COffsetProperty& p, const std::vector<SEdit>& e) { return int(p.GetAsBool(e)); };
    auto fnEnum = [](const COffsetProperty& p, const std::vector<SEdit>& e) { return p.GetAsEnumeration(e, false); };
    auto fnEnumValues = [](const COffsetProperty& p, const std::vector<SEdit>& e)
    { return p.GetAsEnumeration(e, true); };
    auto fnMaterial = [](const COffsetProperty& p, const std::vector<SEdit>& e) { return int(p.GetAsMaterial(e)); };
    auto fnRoughness = [](const COffsetProperty& p, const std::vector<SEdit>& e) { return int(p.GetAsRoughness(e)); };
    const SCase aCases[] = {
        {"int offset", 5, -2, 3, fnInt},
        {"int wraps", 2147483647, 1, -2147483647 - 1, fnInt},
        {"bool edit 1", 0, 1, 1, fnBool},
        {"bool edit 2 beats a true generator", 1, 2, 0, fnBool},
        {"bool edit 0 follows the generator", 1, 0, 1, fnBool},
        {"bool odd code", 1, 3, 0, fnBool},
        {"enum item k+1", 4, 3, 2, fnEnum},
        {"enum generated", 4, 0, 4, fnEnum},
        {"enum with values", 4, 9, 9, fnEnumValues},
        {"enum with values generated", 4, -1, 4, fnEnumValues},
        {"material none", 6, -1, 0, fnMaterial},
        {"material generated", 6, 0, 6, fnMaterial},
        {"material chosen", 6, 8, 8, fnMaterial},
        {"roughness zero", 6, 0, 0, fnRoughness},
        {"roughness generated", 6, -1, 6, fnRoughness},
    };
    for (const SCase& sCase : aCases)
    {
        const ZizVariant cEdit = Int(sCase.nEdit);
        SFixture f(Int(sCase.nBase), &cEdit);
        EXPECT_EQ(sCase.fnRead(f.m_cProperty, f.m_vEdits), sCase.nExpected) << sCase.pName;
    }
    const ZizVariant cOffset = Float(-0.25f);
    SFixture f(Float(1.0f), &cOffset);
    EXPECT_FLOAT_EQ(f.m_cProperty.GetAsFloat(f.m_vEdits), 0.75f);
    EXPECT_FLOAT_EQ(f.m_cProperty.GetRawPropertyValueAsFloat(f.m_vEdits), -0.25f);

    COffsetProperty cMesh;
    EXPECT_EQ(cMesh.GetAsMesh(Int(5), Int(-1)), 0u);
    EXPECT_EQ(cMesh.GetAsMesh(Int(5), Int(0)), 5u);
    EXPECT_EQ(cMesh.GetAsMesh(Int(5), Int(12)), 12u);
}

TEST(COffsetPropertyTest, EditCopiesOwnTheirCurve)
{
    SEdit sSource;
    sSource.m_Value = 3;
    sSource.m_nForceState = 2;
    sSource.m_pSpline = new ZizBezierSpline(Preset(ZizBezierSpline::PRESET_LINEAR_GROWTH));
    SEdit sCopy(sSource);
    ASSERT_NE(sCopy.m_pSpline, nullptr);
    EXPECT_NE(sCopy.m_pSpline, sSource.m_pSpline);
    EXPECT_EQ(sCopy.m_Value.AsInt(), 3);
    EXPECT_EQ(sCopy.m_nForceState, 2);
    EXPECT_FLOAT_EQ(sCopy.m_pSpline->Evaluate(0.25f), 0.25f);
    SEdit sPlain;
    sCopy = sPlain;
    EXPECT_EQ(sCopy.m_pSpline, nullptr);
    // Erasing from the middle moves later edits down by assignment, curves with them.
    std::vector<SEdit> vEdits(3);
    vEdits[2] = sSource;
    vEdits.erase(vEdits.begin());
    ASSERT_NE(vEdits[1].m_pSpline, nullptr);
    EXPECT_FLOAT_EQ(vEdits[1].m_pSpline->Evaluate(0.5f), 0.5f);
}

class COffsetPropertyCurveTest : public ::testing::Test
{
protected:
    // Gives the property an edit whose offset curve is the given one (null for none).
    void Edit(const ZizBezierSpline* pCurve, float fValue = 0.0f)
    {
        m_vEdits.assign(1, SEdit());
        m_vEdits[0].m_Value = fValue;
        if (pCurve)
            m_vEdits[0].m_pSpline = new ZizBezierSpline(*pCurve);
        m_cProperty.SetNodeEditIndex(0);
    }
    COffsetProperty m_cProperty;
    std::vector<SEdit> m_vEdits;
    ZizBezierSpline m_cRising = Preset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
    ZizBezierSpline m_cSampled = ZizBezierSpline::Curve(0.2f, 0.3f, 0.6f, 0.3f);
};

TEST_F(COffsetPropertyCurveTest, ProfileAddsTheEditedCurveAtTheClampedPlace)
{
    EXPECT_FLOAT_EQ(m_cProperty.EvaluateProfile(0.3f, &m_cRising, m_vEdits), 0.3f);
    const ZizBezierSpline cZero = Preset(ZizBezierSpline::PRESET_MIN);
    Edit(&cZero);
    EXPECT_FLOAT_EQ(m_cProperty.EvaluateProfile(0.3f, &m_cRising, m_vEdits), 0.3f);
    const ZizBezierSpline cHalf = Preset(ZizBezierSpline::PRESET_HALF);
    Edit(&cHalf);
    ZizBezierSpline cHalfCopy(cHalf);
    EXPECT_FLOAT_EQ(m_cProperty.EvaluateProfile(1.7f, &m_cRising, m_vEdits), 1.0f + cHalfCopy.Evaluate(1.0f));
}

TEST_F(COffsetPropertyCurveTest, TiledProfileContinuesTheCurvePastOne)
{
    EXPECT_FLOAT_EQ(m_cProperty.EvaluateProfileTiled(2.25f, &m_cRising, m_vEdits), 2.25f);
    const float fHalfway = m_cSampled.Evaluate(0.5f);
    EXPECT_NEAR(m_cProperty.EvaluateProfileTiled(1.5f, &m_cSampled, m_vEdits), 0.4f + fHalfway, 1e-5f);
    EXPECT_NEAR(m_cProperty.EvaluateProfileTiled(-0.5f, &m_cSampled, m_vEdits), -0.4f + fHalfway, 1e-5f);
    // With an edited curve the generator's curve adds its own rise per tile.
    Edit(&m_cSampled);
    EXPECT_NEAR(m_cProperty.EvaluateProfileTiled(1.5f, &m_cRising, m_vEdits), (0.6f + 1.0f - 0.2f) + fHalfway + 0.5f,
                1e-5f);
}

TEST_F(COffsetPropertyCurveTest, DerivativeCrossingAndDistributions)
{
    // Forward difference at 0, backward at 1, both 1 on the rising line.
    EXPECT_NEAR(m_cProperty.EvaluateProfileDerivative(0.0f, &m_cRising, m_vEdits), 1.0f, 1e-2f);
    EXPECT_NEAR(m_cProperty.EvaluateProfileDerivative(1.0f, &m_cRising, m_vEdits), 1.0f, 1e-2f);
    EXPECT_NEAR(m_cProperty.FindProfileCrossing(0.5f, &m_cRising, m_vEdits), 0.5f, 2e-3f);
    EXPECT_EQ(m_cProperty.FindProfileCrossing(3.0f, &m_cRising, m_vEdits), 3.0f);
    EXPECT_EQ(m_cProperty.FindProfileCrossing(0.1f, &m_cSampled, m_vEdits), 0.0f);
    EXPECT_EQ(m_cProperty.ComputeDistributionImmediate(-1.0f, nullptr, m_vEdits), 0.0f);
    EXPECT_EQ(m_cProperty.ComputeDistributionImmediate(1.0f, nullptr, m_vEdits), 1.0f);

    // The generator curve's own distribution of n places is the reference for the count.
    auto fnSizeFor = [this](unsigned int n)
    {
        std::vector<float> vReference;
        ZizBezierSpline(m_cRising).ComputeDistribution(n, vReference, nullptr, false);
        return vReference.size();
    };
    std::vector<float> vPositions;
    m_cProperty.SetValue(Int(0));
    m_cProperty.ComputeDistribution(vPositions, &m_cRising, m_vEdits);
    EXPECT_EQ(vPositions.size(), fnSizeFor(1));
    m_cProperty.SetValue(Int(2));
    Edit(&m_cSampled, 2.6f);
    m_cProperty.ComputeDistribution(vPositions, &m_cRising, m_vEdits);
    EXPECT_EQ(vPositions.size(), fnSizeFor(5));
    Edit(nullptr, 2.6f);
    m_cProperty.ComputeDistribution(vPositions, &m_cRising, m_vEdits);
    EXPECT_EQ(vPositions.size(), fnSizeFor(2));
    m_cProperty.ComputeCustomDistribution(7, vPositions, &m_cRising, m_vEdits, true);
    EXPECT_EQ(vPositions.size(), fnSizeFor(7));
}
} // namespace
