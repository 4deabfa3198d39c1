#include "ziz/gl/ZizOpenGL.h"

#include "ziz/curves/ZizBezierSpline.h"

#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int c_nSize = 100;

QImage DrawCurve(GLTestContext& cContext, ZizBezierSpline& cCurve)
{
    cContext.MakeCurrent();
    glViewport(0, 0, c_nSize, c_nSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, c_nSize, 0, c_nSize, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    cCurve.Draw(10, 90, 10, 90);
    return cContext.Grab();
}

// Whether a pixel within one of (x, y), y counted from the bottom, is lit.
bool LitNear(const QImage& cImage, int nX, int nY)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (qGray(cImage.pixel(nX + dx, c_nSize - 1 - (nY + dy))) > 100)
                return true;
    return false;
}

} // namespace

TEST(ZizBezierSplineGL, DrawsTheTableIntoItsRectangle)
{
    GLTestContext cContext(c_nSize, c_nSize);
    ASSERT_TRUE(cContext.IsValid());

    ZizBezierSpline cLinear;
    cLinear.SelectPreset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
    cLinear.CreateEvenlySpacedPoints(false);
    const QImage cDiagonal = DrawCurve(cContext, cLinear);
    for (int n : {15, 30, 50, 70, 85})
        EXPECT_TRUE(LitNear(cDiagonal, n, n)) << n;
    EXPECT_FALSE(LitNear(cDiagonal, 30, 70));

    // Values inside [0, 1] are framed by [0, 1]: a constant half sits mid-height.
    ZizBezierSpline cHalf;
    cHalf.SelectPreset(ZizBezierSpline::PRESET_HALF);
    cHalf.Evaluate(0.5f);
    const QImage cFlat = DrawCurve(cContext, cHalf);
    for (int n : {15, 50, 85})
        EXPECT_TRUE(LitNear(cFlat, n, 50)) << n;
    EXPECT_FALSE(LitNear(cFlat, 50, 80));

    ZizBezierSpline cMax; // recognised shape: no table, nothing drawn
    cMax.SelectPreset(ZizBezierSpline::PRESET_MAX);
    cMax.Evaluate(0.5f);
    const QImage cEmpty = DrawCurve(cContext, cMax);
    int nLit = 0;
    for (int y = 0; y < c_nSize; ++y)
        for (int x = 0; x < c_nSize; ++x)
            nLit += qGray(cEmpty.pixel(x, y)) > 20 ? 1 : 0;
    EXPECT_EQ(nLit, 0);
}
