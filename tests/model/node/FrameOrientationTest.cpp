#include "model/node/FrameOrientation.h"

#include <gtest/gtest.h>

namespace
{

void ExpectNear(const ZizVec3& a, const ZizVec3& b, float fTolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, fTolerance);
    EXPECT_NEAR(a.y, b.y, fTolerance);
    EXPECT_NEAR(a.z, b.z, fTolerance);
}

float Determinant(const ZizMatrix3& m)
{
    return m.GetAxis(0).Dot(m.GetAxis(1).Cross(m.GetAxis(2)));
}

// A frame that is not the identity, so that turns of the whole frame show.
ZizMatrix3 TiltedFrame()
{
    ZizMatrix3 cFrame;
    cFrame.Rotate(ZizVec3(1, 1, 0).Normalized(), 30.0f);
    return cFrame;
}

} // namespace

TEST(FrameOrientation, AlreadyMultipliedTurnsCurrentOntoTarget)
{
    struct SCase
    {
        ZizVec3 m_vecTarget, m_vecCurrent;
    };
    const SCase aCases[] = {
        {ZizVec3(0, 1, 0), ZizVec3(1, 0, 0)},     {ZizVec3(0, 0, 5), ZizVec3(2, 0, 0)}, // lengths do not matter
        {ZizVec3(-1, 0, 0), ZizVec3(1, 0, 0)},    // opposite: a half turn, never a mirror
        {ZizVec3(0, -3, 0), ZizVec3(0, 1, 0)},    // opposite along another axis
        {ZizVec3(1, 2, 3), ZizVec3(-1, 0.5f, 2)}, // general
    };
    for (const SCase& c : aCases)
    {
        // On the identity the turn itself shows: current goes onto target, no mirror.
        ZizMatrix3 cTurn;
        OrientMatrixToVectorAlreadyMultiplied(c.m_vecTarget, c.m_vecCurrent, cTurn);
        ExpectNear((cTurn * c.m_vecCurrent).Normalized(), c.m_vecTarget.Normalized());
        EXPECT_NEAR(Determinant(cTurn), 1.0f, 1e-5f);
        // Any other frame gets the same turn applied to each of its axes.
        ZizMatrix3 cFrame = TiltedFrame();
        OrientMatrixToVectorAlreadyMultiplied(c.m_vecTarget, c.m_vecCurrent, cFrame);
        for (int nAxis = 0; nAxis < 3; ++nAxis)
            ExpectNear(cFrame.GetAxis(nAxis), cTurn * TiltedFrame().GetAxis(nAxis));
    }
}

TEST(FrameOrientation, AlreadyMultipliedLeavesTinyAndDegenerateTurnsAlone)
{
    const ZizMatrix3 cStart = TiltedFrame();
    // Less than a thousandth of a degree apart.
    ZizMatrix3 cFrame = cStart;
    OrientMatrixToVectorAlreadyMultiplied(ZizVec3(1, 1e-6f, 0), ZizVec3(1, 0, 0), cFrame);
    EXPECT_EQ(cFrame, cStart);
    // A zero vector on either side.
    OrientMatrixToVectorAlreadyMultiplied(ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), cFrame);
    OrientMatrixToVectorAlreadyMultiplied(ZizVec3(0, 1, 0), ZizVec3(0, 0, 0), cFrame);
    EXPECT_EQ(cFrame, cStart);
}

TEST(FrameOrientation, AroundAxisTurnsOnlyAboutTheAxis)
{
    // Z turned about Y toward X: a quarter turn, so Z lands on X and Y stays.
    ZizMatrix3 cFrame;
    OrientMatrixToVectorAroundAxis(ZizVec3(1, 0, 0), ZizVec3(0, 0, 1), ZizVec3(0, 1, 0), cFrame);
    ExpectNear(cFrame * ZizVec3(0, 0, 1), ZizVec3(1, 0, 0));
    ExpectNear(cFrame * ZizVec3(0, 1, 0), ZizVec3(0, 1, 0));

    // The other way round takes the other sense of rotation.
    ZizMatrix3 cOther;
    OrientMatrixToVectorAroundAxis(ZizVec3(-1, 0, 0), ZizVec3(0, 0, 1), ZizVec3(0, 1, 0), cOther);
    ExpectNear(cOther * ZizVec3(0, 0, 1), ZizVec3(-1, 0, 0));

    // A target with a component along the axis: only its perpendicular part counts.
    ZizMatrix3 cTilted;
    OrientMatrixToVectorAroundAxis(ZizVec3(1, 5, 0), ZizVec3(0, 0, 1), ZizVec3(0, 1, 0), cTilted);
    ExpectNear(cTilted * ZizVec3(0, 0, 1), ZizVec3(1, 0, 0));

    // An axis that is not unit length turns the same way and never scales the frame.
    ZizMatrix3 cLong;
    OrientMatrixToVectorAroundAxis(ZizVec3(1, 0, 0), ZizVec3(0, 0, 1), ZizVec3(0, 4, 0), cLong);
    ExpectNear(cLong * ZizVec3(0, 0, 1), ZizVec3(1, 0, 0));
    EXPECT_NEAR(Determinant(cLong), 1.0f, 1e-5f);
}

TEST(FrameOrientation, AroundAxisLeavesDegenerateCasesAlone)
{
    const ZizMatrix3 cStart = TiltedFrame();
    ZizMatrix3 cFrame = cStart;
    // Target along the axis: no perpendicular part.
    OrientMatrixToVectorAroundAxis(ZizVec3(0, 2, 0), ZizVec3(0, 0, 1), ZizVec3(0, 1, 0), cFrame);
    EXPECT_EQ(cFrame, cStart);
    // Zero axis: no turn rather than a flattened frame.
    OrientMatrixToVectorAroundAxis(ZizVec3(1, 0, 0), ZizVec3(0, 0, 1), ZizVec3(0, 0, 0), cFrame);
    EXPECT_EQ(cFrame, cStart);
    // Zero current direction.
    OrientMatrixToVectorAroundAxis(ZizVec3(1, 0, 0), ZizVec3(0, 0, 0), ZizVec3(0, 1, 0), cFrame);
    EXPECT_EQ(cFrame, cStart);
    // Already as close as the axis allows.
    OrientMatrixToVectorAroundAxis(ZizVec3(1, 0, 0), ZizVec3(1, 0, 0), ZizVec3(0, 1, 0), cFrame);
    EXPECT_EQ(cFrame, cStart);
}
