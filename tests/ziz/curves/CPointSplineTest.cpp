#include "ziz/curves/CPointSpline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

std::vector<ZizVec3> Line(int nCount, const ZizVec3& vecStart, const ZizVec3& vecStep)
{
    std::vector<ZizVec3> v;
    for (int i = 0; i < nCount; ++i)
        v.push_back(vecStart + vecStep * static_cast<float>(i));
    return v;
}

} // namespace

TEST(CPointSpline, StraightLineIsFilledEverySixteenPoints)
{
    CPointSpline cSpline;
    const std::vector<unsigned int> vKeys =
        cSpline.Fit(Line(100, ZizVec3::kZero, ZizVec3(0.1f, 0, 0)), 1.0f, CPointSpline::POINT_STYLE_SMOOTH, false);
    EXPECT_EQ(vKeys, (std::vector<unsigned int>{0, 16, 32, 48, 64, 80, 99}));
    ASSERT_EQ(cSpline.m_vPoints.size(), 19u);
    for (const ZizVec3& vecPoint : cSpline.m_vPoints)
    {
        EXPECT_NEAR(vecPoint.y, 0.0f, 1e-5f);
        EXPECT_NEAR(vecPoint.z, 0.0f, 1e-5f);
    }
    for (size_t i = 1; i < cSpline.m_vPoints.size(); ++i)
        EXPECT_GT(cSpline.m_vPoints[i].x, cSpline.m_vPoints[i - 1].x); // handles run along the line
}

TEST(CPointSpline, CornerKeepsOneKeyPointWithHandlesAlongEachLeg)
{
    std::vector<ZizVec3> vL = Line(50, ZizVec3::kZero, ZizVec3(0.1f, 0, 0));
    const std::vector<ZizVec3> vUp = Line(50, ZizVec3(4.9f, 0.1f, 0), ZizVec3(0, 0.1f, 0));
    vL.insert(vL.end(), vUp.begin(), vUp.end());
    CPointSpline cSpline;
    const std::vector<unsigned int> vKeys = cSpline.Fit(vL, 1.0f, CPointSpline::POINT_STYLE_CORNER, false);
    // Exactly one key point sits at the corner (index 49 of the resampling), give or take one.
    int nNearCorner = 0;
    size_t nCornerKey = 0;
    for (size_t q = 0; q < vKeys.size(); ++q)
        if (std::abs(static_cast<int>(vKeys[q]) - 49) <= 2)
        {
            ++nNearCorner;
            nCornerKey = q;
        }
    ASSERT_EQ(nNearCorner, 1);
    const ZizVec3& p = cSpline.m_vPoints[3 * nCornerKey];
    const ZizVec3 vecIn = (cSpline.m_vPoints[3 * nCornerKey - 1] - p).Normalized();
    const ZizVec3 vecOut = (cSpline.m_vPoints[3 * nCornerKey + 1] - p).Normalized();
    EXPECT_LT(vecIn.AngleTo(ZizVec3(-1, 0, 0)), 30.0f);
    EXPECT_LT(vecOut.AngleTo(ZizVec3(0, 1, 0)), 30.0f);
}

TEST(CPointSpline, FirstUpTurnsTheFirstHandleKeepingItsLength)
{
    const std::vector<ZizVec3> vLine = Line(40, ZizVec3::kZero, ZizVec3(0.1f, 0, 0));
    CPointSpline cFlat, cUp;
    cFlat.Fit(vLine, 1.0f, CPointSpline::POINT_STYLE_SMOOTH, false);
    cUp.Fit(vLine, 1.0f, CPointSpline::POINT_STYLE_SMOOTH, true);
    const ZizVec3 vecHandle = cUp.m_vPoints[1] - cUp.m_vPoints[0];
    EXPECT_NEAR(vecHandle.Normalized().DistanceTo(ZizVec3::kUnitZ), 0.0f, 1e-6f);
    EXPECT_NEAR(vecHandle.Length(), (cFlat.m_vPoints[1] - cFlat.m_vPoints[0]).Length(), 1e-6f);
}

TEST(CPointSpline, EvenResampling)
{
    const std::vector<ZizVec3> vIn = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    std::vector<ZizVec3> vOut;
    EXPECT_FLOAT_EQ(CPointSpline::ComputeEvenlySpacedPoints(vIn, vOut, 7), 3.0f);
    ASSERT_EQ(vOut.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(vOut[static_cast<size_t>(i)].x, 0.5f * static_cast<float>(i), 1e-5f);

    EXPECT_FLOAT_EQ(CPointSpline::ComputeEvenlySpacedPoints(vIn, vOut, -1), 3.0f);
    ASSERT_EQ(vOut.size(), vIn.size());
    EXPECT_EQ(vOut.front(), vIn.front());
    EXPECT_EQ(vOut.back(), vIn.back());

    EXPECT_EQ(CPointSpline::ComputeEvenlySpacedPoints({ZizVec3::kOne}, vOut, 5), 0.0f);
    EXPECT_TRUE(vOut.empty());
}

TEST(CPointSpline, ComputeCurveEndsAtTheKeyPoints)
{
    CPointSpline cSpline;
    const std::vector<ZizVec3> vLine = Line(100, ZizVec3(1, 2, 3), ZizVec3(0.1f, 0.05f, 0));
    cSpline.Fit(vLine, 1.0f, CPointSpline::POINT_STYLE_LINEAR, false);
    std::vector<ZizVec3> vCurve;
    cSpline.ComputeCurve(2, vCurve);
    ASSERT_EQ(vCurve.size(), 2u);
    EXPECT_EQ(vCurve[0], cSpline.m_vPoints.front());
    EXPECT_EQ(vCurve[1], cSpline.m_vPoints.back());
    cSpline.ComputeCurve(50, vCurve);
    for (const ZizVec3& vecPoint : vCurve) // on the fitted line
        EXPECT_NEAR(vecPoint.y - 2.0f, 0.5f * (vecPoint.x - 1.0f), 1e-4f);

    // A polygon set by hand whose last segment lacks points: the curve stays within the polygon.
    for (size_t nPoints : {5u, 6u, 8u})
    {
        CPointSpline cPartial;
        for (size_t i = 0; i < nPoints; ++i)
            cPartial.m_vPoints.push_back(ZizVec3(float(i), 0, 0));
        cPartial.m_vPoints.reserve(64); // what lies past the end must not be read
        cPartial.ComputeCurve(11, vCurve);
        ASSERT_EQ(vCurve.size(), 11u);
        for (const ZizVec3& vecPoint : vCurve)
        {
            EXPECT_GE(vecPoint.x, 0.0f) << nPoints;
            EXPECT_LE(vecPoint.x, float(nPoints - 1)) << nPoints;
        }
        EXPECT_EQ(vCurve.back(), cPartial.m_vPoints.back()) << nPoints;
    }

    CPointSpline cEmpty;
    EXPECT_TRUE(cEmpty.Fit({ZizVec3::kZero}, 1.0f, CPointSpline::POINT_STYLE_SMOOTH, false).empty());
    EXPECT_TRUE(cEmpty.Fit({ZizVec3::kOne, ZizVec3::kOne}, 1.0f, CPointSpline::POINT_STYLE_SMOOTH, false).empty());
    cEmpty.ComputeCurve(10, vCurve);
    EXPECT_TRUE(vCurve.empty());
}
