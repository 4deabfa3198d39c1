#include "generators/branch/BranchStartAngle.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(BranchStartAngle, ADrawnStartDirectionIsMeasuredAgainstTheStartFrameAxis)
{
    const ZizMatrix3 matIdentity(true);
    ZizMatrix3 matQuarter(true);
    matQuarter.Rotate(ZizVec3::kUnitX, 90.0f);
    const ZizVec3 x = ZizVec3::kUnitX;
    const ZizVec3 z = ZizVec3::kUnitZ;
    const ZizVec3 o;
    struct SCase
    {
        std::vector<ZizVec3> vPoints;
        const ZizMatrix3* pDrawn;
        float fDegrees;
    };
    const SCase aCases[] = {
        {{o, z, z * 2.0f}, &matIdentity, 90.0f},                      // three points
        {{o, z, z * 2.0f, z * 3.0f}, &matIdentity, 0.0f},             // straight along the axis
        {{o, x, x * 2.0f, x * 3.0f}, &matIdentity, 90.0f},            // across it
        {{o, z * -1.0f, z * -2.0f, z * -3.0f}, &matIdentity, 180.0f}, // against it
        {{o, o, o, o}, &matIdentity, 0.0f},                           // no direction
        {{o, x + z, (x + z) * 2.0f, (x + z) * 3.0f}, &matIdentity, 45.0f},
        // Weights 1, 2, 2, 1: only the sum's direction counts, here (0, 0, 1) + 2 (1, 0, 0).
        {{z, x, o, o}, &matIdentity, std::atan2(2.0f, 1.0f) * 57.2957763671875f},
    };
    for (const SCase& c : aCases)
        EXPECT_NEAR(HandDrawnStartAngle(c.vPoints, *c.pDrawn, matIdentity), c.fDegrees, 1e-3f) << c.vPoints.size();
    // The drawn points are read through the drawn start frame: a quarter turn makes Z points lie across.
    const float fTurned = HandDrawnStartAngle({o, z, z * 2.0f, z * 3.0f}, matQuarter, matIdentity);
    EXPECT_NEAR(fTurned, 90.0f, 1e-3f);
}
