#include "ziz/curves/ZizBezierSpline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using EPreset = ZizBezierSpline::EPreset;

ZizBezierSpline Preset(int nPreset)
{
    ZizBezierSpline cCurve;
    cCurve.SelectPreset(static_cast<EPreset>(nPreset));
    return cCurve;
}

struct SPoint
{
    double x, y;
};

// The curve's own definition, evaluated independently: cubic segments between control points
// with handles position +- length * unit tangent, by repeated interpolation in double.
std::vector<SPoint> DeCasteljauSamples(const ZizBezierSpline& cCurve, int nPerSegment)
{
    const auto& v = cCurve.m_vControlPoints;
    std::vector<SPoint> vSamples;
    for (size_t i = 0; i + 1 < v.size(); ++i)
    {
        const SPoint p[4] = {{v[i].m_vecPosition.x, v[i].m_vecPosition.y},
                             {v[i].m_vecPosition.x + double(v[i].m_vecTangent.x) * v[i].m_fLength,
                              v[i].m_vecPosition.y + double(v[i].m_vecTangent.y) * v[i].m_fLength},
                             {v[i + 1].m_vecPosition.x - double(v[i + 1].m_vecTangent.x) * v[i + 1].m_fLength,
                              v[i + 1].m_vecPosition.y - double(v[i + 1].m_vecTangent.y) * v[i + 1].m_fLength},
                             {v[i + 1].m_vecPosition.x, v[i + 1].m_vecPosition.y}};
        for (int k = 0; k <= nPerSegment; ++k)
        {
            const double u = double(k) / nPerSegment;
            SPoint q[4] = {p[0], p[1], p[2], p[3]};
            for (int nLevel = 3; nLevel > 0; --nLevel)
                for (int j = 0; j < nLevel; ++j)
                    q[j] = {q[j].x + (q[j + 1].x - q[j].x) * u, q[j].y + (q[j + 1].y - q[j].y) * u};
            vSamples.push_back(q[0]);
        }
    }
    return vSamples;
}

} // namespace

TEST(ZizBezierSpline, EveryPresetReachesItsStatedEndValues)
{
    struct SCase
    {
        const char* m_szName;
        float m_fStart, m_fEnd;
        size_t m_nPoints;
    };
    const SCase aCases[] = {
        {"Custom", 1, 1, 2}, // selecting Custom on an empty curve gives Max
        {"Max", 1, 1, 2},
        {"Min", 0, 0, 2},
        {"Half", 0.5f, 0.5f, 2},
        {"Linear growth", 0, 1, 2},
        {"Linear decay", 1, 0, 2},
        {"Exp growth", 0, 1, 2},
        {"Exp decay", 1, 0, 2},
        {"Rise", 0, 0.5f, 2},
        {"Droop", 1, 0.5f, 2},
        {"Round", 0, 0, 3},
        {"Bell", 0, 0, 3},
        {"S-Curve", 0, 1, 2},
        {"Conical", 0, 0, 3},
        {"Fade in/out", 0, 0, 4},
        {"Season - blossom", 1, 0, 4},
        {"Season - spring", 1, 0, 4},
        {"Season - summer", 0, 0, 6},
        {"Season - transition to autumn", 0, 0, 5},
        {"Season - autumn", 0, 0, 6},
        {"Season - dead", 0, 1, 3},
        {"Resolution - standard", 1, 0.25f, 4},
        {"Resolution - aggressive", 1, 0, 4},
        {"Resolution - draft knockout", 0, 0.5f, 4},
    };
    ASSERT_EQ(std::size(aCases), size_t(ZizBezierSpline::PRESET_NONE));
    for (int n = 0; n < ZizBezierSpline::PRESET_NONE; ++n)
    {
        const SCase& s = aCases[n];
        SCOPED_TRACE(s.m_szName);
        EXPECT_EQ(ZizBezierSpline::PresetName(static_cast<EPreset>(n)), s.m_szName);
        ZizBezierSpline cCurve = Preset(n);
        EXPECT_EQ(cCurve.m_vControlPoints.size(), s.m_nPoints);
        EXPECT_EQ(cCurve.m_vBezierPoints.size(), 3 * s.m_nPoints - 2);
        EXPECT_FLOAT_EQ(cCurve.Evaluate(0.0f), s.m_fStart);
        EXPECT_FLOAT_EQ(cCurve.Evaluate(1.0f), s.m_fEnd);
        EXPECT_EQ(cCurve.Evaluate(-1.0f), cCurve.Evaluate(0.0f));
        EXPECT_EQ(cCurve.Evaluate(2.0f), cCurve.Evaluate(1.0f));
    }
    EXPECT_EQ(ZizBezierSpline::PresetName(ZizBezierSpline::PRESET_NONE), "");
}

TEST(ZizBezierSpline, EvaluateAgreesWithDeCasteljauWithinTheTableResolution)
{
    for (int n = 1; n < ZizBezierSpline::PRESET_NONE; ++n)
    {
        ZizBezierSpline cCurve = Preset(n);
        if (!cCurve.IsFunctional(1000))
            continue;
        SCOPED_TRACE(ZizBezierSpline::PresetName(static_cast<EPreset>(n)));
        const std::vector<SPoint> vSamples = DeCasteljauSamples(cCurve, 4000);
        for (int k = 0; k <= 200; ++k)
        {
            const double s = k / 200.0;
            // The value must lie among the curve's values within a table step of s.
            double fLow = 1e9, fHigh = -1e9;
            for (const SPoint& p : vSamples)
                if (std::fabs(p.x - s) <= 0.0015)
                {
                    fLow = std::min(fLow, p.y);
                    fHigh = std::max(fHigh, p.y);
                }
            ASSERT_LE(fLow, fHigh) << "no sample near " << s;
            const double fValue = cCurve.Evaluate(float(s));
            EXPECT_GE(fValue, fLow - 2e-4) << "at " << s;
            EXPECT_LE(fValue, fHigh + 2e-4) << "at " << s;
        }
    }
}

TEST(ZizBezierSpline, RecognisedShapesNeedNoTable)
{
    ZizBezierSpline cMax = Preset(ZizBezierSpline::PRESET_MAX);
    EXPECT_EQ(cMax.Evaluate(0.37f), 1.0f);
    EXPECT_EQ(cMax.m_eShape.load(), ZizBezierSpline::PRESET_MAX);
    EXPECT_TRUE(cMax.m_vEvenlySpacedPoints.empty());
    cMax.CreateEvenlySpacedPoints(false);
    EXPECT_EQ(cMax.m_eShape.load(), ZizBezierSpline::PRESET_CUSTOM);
    EXPECT_EQ(cMax.m_vEvenlySpacedPoints.size(), 1000u);
    EXPECT_EQ(cMax.Evaluate(0.37f), 1.0f);

    ZizBezierSpline cLinear = ZizBezierSpline::Curve(0, 0, 1, 0);
    EXPECT_EQ(cLinear.Evaluate(0.3f), 0.3f);
    EXPECT_EQ(cLinear.m_eShape.load(), ZizBezierSpline::PRESET_LINEAR_GROWTH);

    struct SCase
    {
        int m_nPreset;
        EPreset m_eDetected;
    };
    const SCase aCases[] = {
        {ZizBezierSpline::PRESET_MAX, ZizBezierSpline::PRESET_MAX},
        {ZizBezierSpline::PRESET_MIN, ZizBezierSpline::PRESET_MIN},
        {ZizBezierSpline::PRESET_LINEAR_GROWTH, ZizBezierSpline::PRESET_LINEAR_GROWTH},
        {ZizBezierSpline::PRESET_LINEAR_DECAY, ZizBezierSpline::PRESET_LINEAR_DECAY},
        {ZizBezierSpline::PRESET_S_CURVE, ZizBezierSpline::PRESET_NONE},
        {ZizBezierSpline::PRESET_HALF, ZizBezierSpline::PRESET_NONE},
        {ZizBezierSpline::PRESET_BELL, ZizBezierSpline::PRESET_NONE},
    };
    for (const SCase& s : aCases)
        EXPECT_EQ(Preset(s.m_nPreset).DetectPreset(), s.m_eDetected) << s.m_nPreset;
    ZizBezierSpline cSCurve = Preset(ZizBezierSpline::PRESET_S_CURVE);
    cSCurve.Evaluate(0.5f);
    EXPECT_EQ(cSCurve.m_eShape.load(), ZizBezierSpline::PRESET_CUSTOM);
    EXPECT_EQ(cSCurve.m_vEvenlySpacedPoints.size(), 1000u);
    EXPECT_NEAR(cSCurve.Evaluate(0.5f), 0.5f, 2e-3f);
}

TEST(ZizBezierSpline, SelectPresetCustomAndOutOfRange)
{
    ZizBezierSpline cFive = Preset(ZizBezierSpline::PRESET_SEASON_TRANSITION_TO_AUTUMN);
    const std::vector<ZizVec2> vBefore = cFive.m_vBezierPoints;
    cFive.SelectPreset(ZizBezierSpline::PRESET_CUSTOM);
    EXPECT_EQ(cFive.m_vBezierPoints, vBefore);

    ZizBezierSpline cOutOfRange;
    cOutOfRange.SelectPreset(static_cast<EPreset>(30));
    EXPECT_TRUE(cOutOfRange.IsMaxCurve());
    EXPECT_FALSE(cOutOfRange.IsMinCurve());
    EXPECT_TRUE(Preset(ZizBezierSpline::PRESET_MIN).IsMinCurve());
}

TEST(ZizBezierSpline, CopiesAndComparison)
{
    ZizBezierSpline cOnePoint;
    cOnePoint.AddControlPoint(ZizVec2(0.5f, 0.5f), ZizVec2::kUnitX, 0);
    const ZizBezierSpline cCopy(cOnePoint);
    EXPECT_TRUE(cCopy.IsMaxCurve());
    ZizBezierSpline cAssigned = Preset(ZizBezierSpline::PRESET_BELL);
    cAssigned = cOnePoint;
    EXPECT_TRUE(cAssigned.IsMaxCurve());

    ZizBezierSpline cBell = Preset(ZizBezierSpline::PRESET_BELL);
    ZizBezierSpline cBellCopy(cBell);
    EXPECT_TRUE(cBell == cBellCopy);
    cBellCopy.m_vBezierPoints[2].y += 0.0004f;
    EXPECT_TRUE(cBell == cBellCopy);
    cBellCopy.m_vBezierPoints[3].x += 0.0007f;
    EXPECT_FALSE(cBell == cBellCopy);
    EXPECT_FALSE(cBell == Preset(ZizBezierSpline::PRESET_MAX));
}

TEST(ZizBezierSpline, AssignmentDropsCachedDistributions)
{
    ZizBezierSpline cCurve = Preset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
    std::vector<float> vPositions;
    cCurve.ComputeDistribution(8, vPositions, nullptr, false);
    EXPECT_FALSE(cCurve.m_mapDistributionCache.empty());
    cCurve = Preset(ZizBezierSpline::PRESET_MAX);
    EXPECT_TRUE(cCurve.m_mapDistributionCache.empty());
    std::vector<float> vFlat;
    cCurve.ComputeDistribution(8, vFlat, nullptr, false);
    EXPECT_NE(vFlat, vPositions);
    EXPECT_TRUE(ZizBezierSpline(cCurve).m_mapDistributionCache.empty()); // copies start without a cache
}

TEST(ZizBezierSpline, CopyCurveForScript)
{
    EXPECT_EQ(Preset(ZizBezierSpline::PRESET_MAX).CopyCurveForScript(),
              "Curve = {}\n\tCurve[1] = { 0.00, 1.00, 0.00, 0.00 }\n\tCurve[2] = { 1.00, 1.00, 0.00, 0.00 }\n");
    EXPECT_EQ(ZizBezierSpline::Curve(0, 0.5f, 1, 0.25f).CopyCurveForScript(),
              "Curve = {}\n\tCurve[1] = { 0.00, 0.00, 0.50, 0.00 }\n\tCurve[2] = { 1.00, 1.00, 0.25, 0.00 }\n");
}

TEST(ZizBezierSpline, LerpPointByPointOrBySamples)
{
    ZizBezierSpline cBell = Preset(ZizBezierSpline::PRESET_BELL);
    ZizBezierSpline cRound = Preset(ZizBezierSpline::PRESET_ROUND);
    ZizBezierSpline cBlend = Preset(ZizBezierSpline::PRESET_CONICAL);
    cBlend.Lerp(&cBell, &cRound, 0.5f);
    ASSERT_EQ(cBlend.m_vControlPoints.size(), 3u);
    EXPECT_NEAR(cBlend.m_vControlPoints[0].m_fLength, 0.375f, 1e-6f);
    EXPECT_NEAR(cBlend.m_vControlPoints[1].m_vecPosition.x, 0.5f, 1e-6f);
    EXPECT_NEAR(cBlend.m_vControlPoints[1].m_fLength, 0.3f, 1e-6f);

    ZizBezierSpline cMax = Preset(ZizBezierSpline::PRESET_MAX);
    ZizBezierSpline cMin = Preset(ZizBezierSpline::PRESET_MIN);
    ZizBezierSpline cSampled = Preset(ZizBezierSpline::PRESET_HALF);
    cSampled.Lerp(&cMax, &cBell, 0.25f);
    ASSERT_EQ(cSampled.m_vControlPoints.size(), 20u);
    for (int i = 0; i < 20; ++i)
    {
        const float x = float(i) / 19;
        EXPECT_FLOAT_EQ(cSampled.m_vControlPoints[size_t(i)].m_vecPosition.x, x);
        EXPECT_NEAR(cSampled.m_vControlPoints[size_t(i)].m_vecPosition.y, 0.75f + 0.25f * cBell.Evaluate(x), 1e-6f);
    }
    // Lerp into one of its own sources.
    cMax.Lerp(&cMax, &cMin, 0.25f);
    EXPECT_NEAR(cMax.Evaluate(0.5f), 0.75f, 1e-6f);
}

TEST(ZizBezierSpline, NormalizeRescalesValuesAndTheCallersRange)
{
    ZizBezierSpline cCurve = ZizBezierSpline::Curve(0.2f, 0, 0.6f, 0);
    float fLow = 10, fHigh = 20;
    cCurve.Normalize(fLow, fHigh);
    EXPECT_NEAR(cCurve.Evaluate(0), 0.0f, 1e-5f);
    EXPECT_NEAR(cCurve.Evaluate(1), 1.0f, 1e-5f);
    EXPECT_NEAR(fLow, 12.0f, 1e-4f);
    EXPECT_NEAR(fHigh, 16.0f, 1e-4f);
    EXPECT_TRUE(cCurve.m_bPointsDirty.load() || cCurve.m_eShape.load() != ZizBezierSpline::PRESET_CUSTOM);
}

TEST(ZizBezierSpline, IsFunctionalFailsForABackwardTangent)
{
    EXPECT_TRUE(Preset(ZizBezierSpline::PRESET_BELL).IsFunctional(1000));
    ZizBezierSpline cBack;
    cBack.AddControlPoint(ZizVec2(0, 0), ZizVec2::kUnitX, 0);
    cBack.AddControlPoint(ZizVec2(0.5f, 0.5f), ZizVec2(-1, 0.2f), 0.6f);
    cBack.AddControlPoint(ZizVec2(1, 1), ZizVec2::kUnitX, 0);
    EXPECT_FALSE(cBack.IsFunctional(1000));
}

TEST(ZizBezierSpline, DrawingModeUsesAndRefitsTheTable)
{
    ZizBezierSpline cCurve = Preset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
    cCurve.SetDrawingMode(true);
    ASSERT_EQ(cCurve.m_vEvenlySpacedPoints.size(), 1000u);
    EXPECT_EQ(cCurve.m_eShape.load(), ZizBezierSpline::PRESET_CUSTOM);
    // Draw a bump over the middle.
    for (size_t i = 0; i < 1000; ++i)
    {
        const float x = float(i) / 1000;
        cCurve.m_vEvenlySpacedPoints[i].y = 0.5f + 0.4f * std::sin(x * 6.2831853f);
    }
    EXPECT_NEAR(cCurve.Evaluate(0.25f), 0.9f, 1e-2f);
    cCurve.SetDrawingMode(false);
    ASSERT_GE(cCurve.m_vControlPoints.size(), 2u);
    EXPECT_EQ(cCurve.m_vControlPoints.front().m_vecTangent, ZizVec2::kUnitX);
    EXPECT_EQ(cCurve.m_vControlPoints.back().m_vecTangent, ZizVec2::kUnitX);
    EXPECT_EQ(cCurve.m_vControlPoints.front().m_fLength, 0.0f);
    for (float x : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f})
        EXPECT_NEAR(cCurve.Evaluate(x), 0.5f + 0.4f * std::sin(x * 6.2831853f), 0.06f) << x;
}
