#include "ziz/curves/CRandom.h"
#include "ziz/curves/ZizBezierSpline.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <cmath>

namespace
{

ZizBezierSpline Preset(ZizBezierSpline::EPreset ePreset)
{
    ZizBezierSpline cCurve;
    cCurve.SelectPreset(ePreset);
    return cCurve;
}

// 0 on [0, 0.5], 1 after.
ZizBezierSpline Step()
{
    ZizBezierSpline cCurve;
    cCurve.AddControlPoint(ZizVec2(0, 0), ZizVec2::kUnitX, 0);
    cCurve.AddControlPoint(ZizVec2(0.5f, 0), ZizVec2::kUnitX, 0);
    cCurve.AddControlPoint(ZizVec2(0.5001f, 1), ZizVec2::kUnitX, 0);
    cCurve.AddControlPoint(ZizVec2(1, 1), ZizVec2::kUnitX, 0);
    return cCurve;
}

void ExpectFloats(const std::vector<float>& vActual, const std::vector<float>& vExpected, float fTolerance = 1e-6f)
{
    ASSERT_EQ(vActual.size(), vExpected.size());
    for (size_t i = 0; i < vActual.size(); ++i)
        EXPECT_NEAR(vActual[i], vExpected[i], fTolerance) << "entry " << i;
}

} // namespace

TEST(ZizBezierSplineDistribution, MaxPresetSpreadsEvenly)
{
    ZizBezierSpline cMax = Preset(ZizBezierSpline::PRESET_MAX);
    std::vector<float> vOut;
    cMax.ComputeDistribution(4, vOut, nullptr, false);
    EXPECT_EQ(cMax.m_fIntegration, 1000.0f);
    ExpectFloats(vOut, {0, 0.25f, 0.5f, 0.75f, 1});

    std::vector<float> vHigh;
    cMax.ComputeDistributionHighQuality(4, vHigh, nullptr, false);
    ExpectFloats(vHigh, {0, 0.25025025f, 0.5005005f, 0.75075075f, 1}, 1e-5f);

    cMax.ComputeDistribution(4, vOut, nullptr, true); // inverted: nothing left to place
    ExpectFloats(vOut, {0, 1});
    for (unsigned int nCount : {0u, 1u})
    {
        cMax.ComputeDistribution(nCount, vOut, nullptr, false);
        ExpectFloats(vOut, {0, 1});
    }
}

TEST(ZizBezierSplineDistribution, CacheIsReusedUntilTheCurveChanges)
{
    ZizBezierSpline cCurve = Preset(ZizBezierSpline::PRESET_BELL);
    std::vector<float> vFirst, vSecond;
    cCurve.ComputeDistribution(10, vFirst, nullptr, false);
    ASSERT_EQ(cCurve.m_mapDistributionCache.size(), 1u);
    // Tamper with the cached vector: a cached answer comes back as stored.
    cCurve.m_mapDistributionCache.begin()->second.push_back(7.0f);
    cCurve.ComputeDistribution(10, vSecond, nullptr, false);
    EXPECT_EQ(vSecond.back(), 7.0f);
    cCurve.AddControlPoint(ZizVec2(1.2f, 0), ZizVec2::kUnitX, 0);
    cCurve.ComputeDistribution(10, vSecond, nullptr, false);
    EXPECT_NE(vSecond.back(), 7.0f);
    EXPECT_EQ(cCurve.m_mapDistributionCache.size(), 1u);
}

TEST(ZizBezierSplineDistribution, ZeroStretchGetsOnlyAFewPositions)
{
    ZizBezierSpline cStep = Step();
    std::vector<float> vOut;
    cStep.ComputeDistribution(100, vOut, nullptr, false);
    const size_t nLow = size_t(std::count_if(vOut.begin(), vOut.end(), [](float x) { return x > 0 && x < 0.5f; }));
    const size_t nHigh = size_t(std::count_if(vOut.begin(), vOut.end(), [](float x) { return x > 0.5f && x < 1; }));
    EXPECT_GT(nLow, 0u);
    EXPECT_LE(nLow, 2u);
    EXPECT_GE(nHigh, 95u);
    EXPECT_TRUE(std::is_sorted(vOut.begin(), vOut.end()));
    EXPECT_EQ(std::adjacent_find(vOut.begin(), vOut.end()), vOut.end()); // strictly increasing
}

TEST(ZizBezierSplineDistribution, AddedCurveAddsItsWeight)
{
    ZizBezierSpline cMin = Preset(ZizBezierSpline::PRESET_MIN);
    ZizBezierSpline cMax = Preset(ZizBezierSpline::PRESET_MAX);
    std::vector<float> vOut;
    cMin.ComputeDistribution(4, vOut, &cMax, false);
    ExpectFloats(vOut, {0, 0.25f, 0.5f, 0.75f, 1});
    EXPECT_FLOAT_EQ(cMin.Evaluate(0.3f, &cMax), 1.0f);
    EXPECT_NEAR(cMin.ComputeDistributionImmediate(0.5f, &cMax), 0.5f, 2e-3f);
}

TEST(ZizBezierSplineDistribution, ImmediateRandomAndCrossing)
{
    ZizBezierSpline cLinear = Preset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
    EXPECT_EQ(cLinear.ComputeDistributionImmediate(0.0f, nullptr), 0.0f);
    EXPECT_EQ(cLinear.ComputeDistributionImmediate(1.0f, nullptr), 1.0f);
    EXPECT_EQ(cLinear.m_fIntegration, 0.0f); // answered without walking the table
    EXPECT_NEAR(cLinear.ComputeDistributionImmediate(0.25f, nullptr), 0.5f, 5e-3f);

    ZizBezierSpline cLinearAgain = Preset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
    EXPECT_NEAR(cLinearAgain.FindCrossing(0.5f, nullptr), 0.5f, 2e-3f);
    ZizBezierSpline cMax = Preset(ZizBezierSpline::PRESET_MAX);
    EXPECT_EQ(cMax.FindCrossing(0.5f, nullptr), 0.0f);

    ZizBezierSpline cMin = Preset(ZizBezierSpline::PRESET_MIN);
    CRandom cRandom(77);
    const unsigned int uiIndex = cRandom.m_uiIndex;
    ZizVec2 vecPoint;
    EXPECT_FALSE(cMin.ComputeRandomPointBelowCurve(cRandom, vecPoint, nullptr));
    EXPECT_EQ(cRandom.m_uiIndex, uiIndex);

    ZizBezierSpline cHalf = Preset(ZizBezierSpline::PRESET_HALF);
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_TRUE(cHalf.ComputeRandomPointBelowCurve(cRandom, vecPoint, nullptr));
        EXPECT_GE(vecPoint.x, 0.0f);
        EXPECT_LE(vecPoint.x, 1.0f);
        EXPECT_LE(vecPoint.y, 0.5f + 1e-4f); // the remainder under the entry it fell in
    }
    EXPECT_EQ(cRandom.m_uiIndex, (uiIndex + 20) % 10000);
}

TEST(ZizBezierSplineDistribution, CustomPowerReshapesTheTable)
{
    ZizBezierSpline cLinear = Preset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
    std::vector<float> vOut;
    cLinear.ComputeCustomDistributionWithPow(10, vOut, 2.0f);
    EXPECT_NEAR(cLinear.m_fIntegration, 1000.0f / 3.0f, 2.0f);
    ASSERT_GT(vOut.size(), 3u);
    EXPECT_EQ(vOut.front(), 0.0f);
    EXPECT_EQ(vOut.back(), 1.0f);
    // Density x^2: the first position past 0 lies near the cube root of 1/10.
    EXPECT_NEAR(vOut[1], std::cbrt(0.1f), 0.01f);
    EXPECT_TRUE(cLinear.m_mapDistributionCache.empty());
}

TEST(ZizBezierSplineDistribution, SixteenThreadsGiveTheSameValuesAsOne)
{
    constexpr int c_nCurves = ZizBezierSpline::PRESET_NONE - 1;
    constexpr int c_nQueries = 64;
    auto fnFresh = []
    {
        std::vector<ZizBezierSpline> vCurves(c_nCurves);
        for (int i = 0; i < c_nCurves; ++i)
            vCurves[size_t(i)].SelectPreset(static_cast<ZizBezierSpline::EPreset>(i + 1));
        return vCurves;
    };
    struct SAnswer
    {
        std::vector<float> m_vValues, m_vDistribution, m_vHighQuality;
        float m_fImmediate = 0, m_fCrossing = 0;
    };
    auto fnQuery = [](std::vector<ZizBezierSpline>& vCurves, int q)
    {
        ZizBezierSpline& cCurve = vCurves[size_t(q % c_nCurves)];
        ZizBezierSpline* pAdded = q % 3 == 0 ? &vCurves[size_t((q + 5) % c_nCurves)] : nullptr;
        SAnswer s;
        for (int k = 0; k <= 100; ++k)
            s.m_vValues.push_back(cCurve.Evaluate(float(k) / 100, pAdded));
        cCurve.ComputeDistribution(unsigned(5 + q % 7), s.m_vDistribution, pAdded, q % 2 == 0);
        cCurve.ComputeDistributionHighQuality(unsigned(5 + q % 5), s.m_vHighQuality, pAdded, false);
        s.m_fImmediate = cCurve.ComputeDistributionImmediate(0.37f, pAdded);
        s.m_fCrossing = cCurve.FindCrossing(0.3f, pAdded);
        return s;
    };

    std::vector<ZizBezierSpline> vSerial = fnFresh();
    std::vector<SAnswer> vExpected;
    for (int q = 0; q < c_nQueries; ++q)
        vExpected.push_back(fnQuery(vSerial, q));

    for (int nRound = 0; nRound < 10; ++nRound)
    {
        std::vector<ZizBezierSpline> vShared = fnFresh(); // dirty: the first readers race to build
        std::vector<SAnswer> vActual(c_nQueries);
#pragma omp parallel for num_threads(16) schedule(dynamic, 1)
        for (int q = 0; q < c_nQueries; ++q)
            vActual[size_t(q)] = fnQuery(vShared, q);
        for (int q = 0; q < c_nQueries; ++q)
        {
            SCOPED_TRACE(testing::Message() << "round " << nRound << " query " << q);
            // A recognised shape turns into a table once integrated; the two readings differ by
            // the table's resolution, so values are compared to it.
            ExpectFloats(vActual[size_t(q)].m_vValues, vExpected[size_t(q)].m_vValues, 2.5e-3f);
            EXPECT_EQ(vActual[size_t(q)].m_vDistribution, vExpected[size_t(q)].m_vDistribution);
            EXPECT_EQ(vActual[size_t(q)].m_vHighQuality, vExpected[size_t(q)].m_vHighQuality);
            EXPECT_EQ(vActual[size_t(q)].m_fImmediate, vExpected[size_t(q)].m_fImmediate);
            EXPECT_NEAR(vActual[size_t(q)].m_fCrossing, vExpected[size_t(q)].m_fCrossing, 2.5e-3f);
        }
    }
}
