#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizMatrix4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace
{

void ExpectVec3Near(const ZizVec3& a, const ZizVec3& b, float fTolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, fTolerance);
    EXPECT_NEAR(a.y, b.y, fTolerance);
    EXPECT_NEAR(a.z, b.z, fTolerance);
}

void ExpectVec4Near(const ZizVec4& a, const ZizVec4& b, float fTolerance = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, fTolerance);
    EXPECT_NEAR(a.y, b.y, fTolerance);
    EXPECT_NEAR(a.z, b.z, fTolerance);
    EXPECT_NEAR(a.w, b.w, fTolerance);
}

ZizMatrix3 RotatedZ(float fDegrees)
{
    ZizMatrix3 m(true);
    m.RotateZ(fDegrees);
    return m;
}

} // namespace

TEST(ZizMatrix, LayoutIsTheFloatsAlone)
{
    static_assert(sizeof(ZizMatrix3) == 36 && sizeof(ZizMatrix4) == 64);
    static_assert(std::is_trivially_copyable_v<ZizMatrix3> && std::is_trivially_copyable_v<ZizMatrix4>);
    const ZizMatrix4 m;
    EXPECT_EQ(m[0], 1.0f);
    EXPECT_EQ(m[5], 1.0f);
    EXPECT_EQ(m[15], 1.0f);
    EXPECT_EQ(m[12], 0.0f);
}

TEST(ZizMatrix3, AxisConstructorOrdersYAndZByFlag)
{
    const ZizVec3 a(1, 2, 3), b(4, 5, 6), c(7, 8, 9);
    EXPECT_EQ(ZizMatrix3(a, b, c, true), ZizMatrix3(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(ZizMatrix3(a, b, c, false), ZizMatrix3(1, 2, 3, 7, 8, 9, 4, 5, 6));
    EXPECT_EQ(ZizMatrix3(false), ZizMatrix3(true));
}

TEST(ZizMatrix3, RotateZTurnsXOntoY)
{
    const ZizMatrix3 m = RotatedZ(90);
    EXPECT_NEAR(m[0], 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(m[1], 1.0f);
    EXPECT_FLOAT_EQ(m[3], -1.0f);
    EXPECT_NEAR(m[4], 0.0f, 1e-6f);
    ExpectVec3Near(m * ZizVec3::kUnitX, ZizVec3::kUnitY);
}

TEST(ZizMatrix3, RotationAppliedLastActsFirst)
{
    ZizMatrix3 m(true);
    m.RotateX(90);
    m.RotateY(90);
    ExpectVec3Near(m * ZizVec3::kUnitX, ZizVec3::kUnitY);
}

TEST(ZizMatrix3, ZeroAngleRulesDifferBetweenOperations)
{
    // Rotate(axis, 0) still multiplies by the general row (which with a non-unit axis is not
    // the identity); the axis-angle form and the single-axis forms skip a zero angle.
    ZizMatrix3 m(true);
    m.Rotate(ZizVec3(2, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(m[0], 1.0f); // t = 0, so still identity for a zero angle
    ZizMatrix3 n(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const ZizMatrix3 cBefore = n;
    n.RotateX(0);
    n.RotateY(0);
    n.RotateZ(0);
    n.Rotate(ZizVec4(0.3f, 0.4f, 0.5f, 0.0f));
    EXPECT_EQ(n, cBefore);
}

TEST(ZizMatrix, ScaleQuirksOfTheTwoTypes)
{
    ZizMatrix3 m3 = RotatedZ(90);
    m3.Scale(2, 1, 1);
    EXPECT_FLOAT_EQ(m3[3], -2.0f); // the x component of every axis doubles
    EXPECT_FLOAT_EQ(m3[1], 1.0f);

    ZizMatrix4 m4;
    m4.Rotate(ZizVec3::kUnitZ, 90);
    m4.Scale(2, 1, 1);
    EXPECT_FLOAT_EQ(m4[1], 2.0f); // the X axis doubles as a whole
    EXPECT_FLOAT_EQ(m4[4], -1.0f);
}

TEST(ZizMatrix4, TranslateAndScaleOrder)
{
    ZizMatrix4 a;
    a.Translate(1, 2, 3);
    a.Scale(2, 2, 2);
    ExpectVec3Near(a * ZizVec3(1, 0, 0), ZizVec3(3, 2, 3));
    ZizMatrix4 b;
    b.Scale(2, 2, 2);
    b.Translate(1, 2, 3);
    ExpectVec3Near(b * ZizVec3(1, 0, 0), ZizVec3(4, 4, 6));
}

TEST(ZizMatrix4, ExactAxesKeepTheirDiagonalExactlyOne)
{
    for (const ZizVec3& vecAxis : {ZizVec3::kUnitX, ZizVec3::kUnitY, ZizVec3::kUnitZ})
    {
        ZizMatrix4 m;
        m.Rotate(vecAxis, 33.3f);
        const int nDiagonal = vecAxis.x == 1 ? 0 : (vecAxis.y == 1 ? 5 : 10);
        EXPECT_EQ(m[nDiagonal], 1.0f);
    }
    ZizMatrix4 m;
    m.Rotate(ZizVec4(0, 0, 1, 90));
    ExpectVec3Near(m * ZizVec3::kUnitX, ZizVec3::kUnitY);
    const ZizMatrix4 cBefore = m;
    m.Rotate(ZizVec4(0.6f, 0.8f, 0, 0));
    EXPECT_EQ(m, cBefore);
}

TEST(ZizMatrix4, AffineProductStaysAffine)
{
    ZizMatrix4 a, b;
    a.Rotate(ZizVec3(0.6f, 0.8f, 0), 37);
    a.Translate(4, -2, 9);
    a.Scale(1, 3, 0.5f);
    b.Translate(-1, 5, 2);
    b.Rotate(ZizVec3::kUnitY, -71);
    const ZizMatrix4 c = a * b;
    EXPECT_EQ(c[3], 0.0f);
    EXPECT_EQ(c[7], 0.0f);
    EXPECT_EQ(c[11], 0.0f);
    EXPECT_EQ(c[15], 1.0f);
    ZizMatrix4 d = a;
    d.Transform(b);
    EXPECT_EQ(c, d);
    d = d; // self-assignment keeps the floats
    EXPECT_EQ(c, d);
}

TEST(ZizMatrix, InvertRefusesAnAllZeroRunOnly)
{
    ZizMatrix3 m3(0, 0, 0, 1, 2, 3, 4, 5, 6);
    const ZizMatrix3 cBefore3 = m3;
    EXPECT_FALSE(m3.Invert());
    EXPECT_EQ(m3, cBefore3);

    ZizMatrix4 m4;
    m4.SetTranslation(ZizVec3(1, 2, 3));
    m4[5] = 0; // the second run of four floats is all zero
    const ZizMatrix4 cBefore4 = m4;
    EXPECT_FALSE(m4.Invert());
    EXPECT_EQ(m4, cBefore4);

    ZizMatrix3 cTwoEqualAxes(1, 2, 3, 1, 2, 3, 0, 0, 1);
    EXPECT_TRUE(cTwoEqualAxes.Invert()); // the zero pivot becomes 1e-20
    float fLargest = 0;
    for (int i = 0; i < 9; ++i)
        fLargest = std::max(fLargest, std::fabs(cTwoEqualAxes[i]));
    EXPECT_GT(fLargest, 1e15f);
}

TEST(ZizMatrix, OrthoNormalizeKeepsXDirection)
{
    ZizMatrix3 m(ZizVec3(2, 0, 0), ZizVec3(1, 3, 0), ZizVec3(1, 1, 5), true);
    m.OrthoNormalize();
    ExpectVec3Near(m.GetAxis(0), ZizVec3::kUnitX);
    ExpectVec3Near(m.GetAxis(1), ZizVec3::kUnitY);
    ExpectVec3Near(m.GetAxis(2), ZizVec3::kUnitZ);

    ZizMatrix3 cZeroX(ZizVec3::kZero, ZizVec3(0, 2, 0), ZizVec3(0, 1, 1), true);
    cZeroX.OrthoNormalize();
    ExpectVec3Near(cZeroX.GetAxis(0), ZizVec3::kZero);
    ExpectVec3Near(cZeroX.GetAxis(1), ZizVec3::kUnitY);
    ExpectVec3Near(cZeroX.GetAxis(2), ZizVec3::kUnitZ);

    ZizMatrix4 m4;
    m4.SetAxis(0, ZizVec3(0, 0, 3));
    m4.SetAxis(1, ZizVec3(0, 1, 1));
    m4.SetAxis(2, ZizVec3(1, 1, 1));
    m4.SetTranslation(ZizVec3(7, 8, 9));
    m4.OrthoNormalize();
    ExpectVec3Near(m4.GetAxis(0), ZizVec3::kUnitZ);
    ExpectVec3Near(m4.GetAxis(1), ZizVec3::kUnitY);
    ExpectVec3Near(m4.GetAxis(2), ZizVec3::kUnitX);
    EXPECT_EQ(m4.GetTranslation(), ZizVec3(7, 8, 9));
}

TEST(ZizMatrix, AxisAngleWorkedValues)
{
    struct SCase
    {
        float fRotateZ;
        ZizVec4 vecExpected;
    };
    const SCase aCases[] = {
        {0, {0, 0, 0, 0}},
        {90, {0, 0, 1, 90}},
        {-90, {0, 0, -1, 90}},
        {180, {0, 0, 1, 180}},
    };
    for (const SCase& s : aCases)
    {
        SCOPED_TRACE(s.fRotateZ);
        ExpectVec4Near(RotatedZ(s.fRotateZ).ConvertToAxisAngle(), s.vecExpected);
        ZizMatrix4 m4;
        m4.Rotate(ZizVec3::kUnitZ, s.fRotateZ);
        ExpectVec4Near(m4.ConvertToAxisAngle(), s.vecExpected);
    }
    ZizMatrix3 m(true);
    m.Rotate(ZizVec4(0.48f, 0.6f, 0.64f, 123));
    ExpectVec4Near(m.ConvertToAxisAngle(), ZizVec4(0.48f, 0.6f, 0.64f, 123), 1e-3f);
}

TEST(ZizMatrix3, OrientMatrixToVector)
{
    const ZizMatrix3 cFrame = RotatedZ(30);
    ZizMatrix3 m = cFrame;
    OrientMatrixToVector(cFrame * ZizVec3::kUnitZ, ZizVec3::kUnitZ, m);
    EXPECT_EQ(m, cFrame);

    // A direction 0.0005 degrees off the frame's axis is below the threshold.
    ZizVec3 vecNear(0, std::sin(0.0005f * 0.017453292f), std::cos(0.0005f * 0.017453292f));
    OrientMatrixToVector(vecNear, ZizVec3::kUnitZ, m);
    EXPECT_EQ(m, cFrame);

    const ZizVec3 vecTarget = ZizVec3(1, 2, 2) / 3.0f;
    OrientMatrixToVector(vecTarget * 7.0f, ZizVec3::kUnitZ, m);
    ExpectVec3Near(m * ZizVec3::kUnitZ, vecTarget);
    EXPECT_NEAR(m.GetAxis(0).Dot(m.GetAxis(1)), 0.0f, 1e-5f); // still a rigid frame

    ZizMatrix3 cFlip(true); // opposite direction: a half-turn about some perpendicular axis
    OrientMatrixToVector(-ZizVec3::kUnitZ, ZizVec3::kUnitZ, cFlip);
    ExpectVec3Near(cFlip * ZizVec3::kUnitZ, -ZizVec3::kUnitZ);
    EXPECT_NEAR(cFlip.GetAxis(0).Cross(cFlip.GetAxis(1)).Dot(cFlip.GetAxis(2)), 1.0f, 1e-5f);
}

TEST(ZizMatrix3, RotateToward)
{
    ZizMatrix3 cTarget(true);
    cTarget.RotateX(-90); // Z axis onto +Y
    ZizMatrix3 m(true);
    m.RotateToward(cTarget, 0.5f, false);
    ExpectVec3Near(m * ZizVec3::kUnitZ, ZizVec3(0, std::sqrt(0.5f), std::sqrt(0.5f)));

    ZizMatrix3 cSnapped(true);
    cSnapped.RotateToward(cTarget, 0.0f, true);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(cSnapped[i], cTarget[i], 1e-6f);

    // A target whose X axis lies along its Z axis gives zero X and Y axes.
    const ZizMatrix3 cDegenerate(ZizVec3(0, 0, 2), ZizVec3(0, 1, 0), ZizVec3(0, 0, 1), true);
    ZizMatrix3 cResult(true);
    cResult.RotateToward(cDegenerate, 1.0f, true);
    EXPECT_EQ(cResult.GetAxis(0), ZizVec3::kZero);
    EXPECT_EQ(cResult.GetAxis(1), ZizVec3::kZero);
    EXPECT_EQ(cResult.GetAxis(2), ZizVec3::kUnitZ);

    ZizMatrix3 cSame = cTarget;
    cSame.RotateToward(cTarget, 0.5f, false);
    EXPECT_EQ(cSame, cTarget);
}
