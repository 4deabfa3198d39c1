#include "scene/CFlare.h"

#include "ziz/curves/ZizBezierSpline.h"

#include <gtest/gtest.h>

namespace
{

ZizBezierSpline Preset(ZizBezierSpline::EPreset ePreset)
{
    ZizBezierSpline cCurve;
    cCurve.SelectPreset(ePreset);
    return cCurve;
}

CFlare Flare(float fAngle, float fHalfWidth, float fLength, float fHeight)
{
    CFlare cFlare;
    cFlare.m_fAngle = fAngle;
    cFlare.m_fHalfWidth = fHalfWidth;
    cFlare.m_fLength = fLength;
    cFlare.m_fHeight = fHeight;
    return cFlare;
}

} // namespace

TEST(Flare, StartsAtZeroAndGivesNothing)
{
    const CFlare cFlare;
    EXPECT_EQ(cFlare.m_fAngle, 0.0f);
    EXPECT_EQ(cFlare.m_fHalfWidth, 0.0f);
    EXPECT_EQ(cFlare.m_fLength, 0.0f);
    EXPECT_EQ(cFlare.m_fHeight, 0.0f);
    ZizBezierSpline cMax = Preset(ZizBezierSpline::PRESET_MAX);
    EXPECT_EQ(cFlare.Distance(0.0f, 0.0f, nullptr, &cMax, nullptr, &cMax, nullptr, 0.0f, 0.0f), 0.0f);
}

TEST(Flare, DistanceFollowsWidthAndLengthFallOffAcrossTheSeam)
{
    // Width falls linearly with the angular distance, length with the distance along the node.
    ZizBezierSpline cMax = Preset(ZizBezierSpline::PRESET_MAX);
    ZizBezierSpline cDecay = Preset(ZizBezierSpline::PRESET_LINEAR_DECAY);
    const CFlare cFlare = Flare(0.1f, 0.5f, 4.0f, 2.0f);
    struct SCase
    {
        float fAngle;
        float fAlong;
        float fBaseline;
        float fTurn;
        float fExpected;
    };
    // Vertex at 6.2 lies 2 pi - 6.1 ~ 0.1832 from the flare across the seam: q ~ 0.3664.
    const float q = (6.2831854820251465f - 6.1f) / 0.5f;
    for (const SCase& c : {SCase{0.1f, 0.0f, 0.0f, 0.0f, 2.0f},  // centre at the start: height x w(0) x v(0)
                           SCase{0.1f, 0.0f, 0.25f, 0.0f, 1.5f}, // the baseline comes off the width value
                           SCase{6.2f, 0.0f, 0.0f, 0.0f, 2.0f * (1.0f - q)},
                           SCase{6.2f - 6.2831854820251465f, 0.0f, 0.0f, 1.0f, 2.0f * (1.0f - q)}, // a whole turn added
                           SCase{0.1f, 1.0f, 0.0f, 0.0f, 2.0f * 0.75f * 0.75f}, // r = 1/4: (1 - r) x v(r)
                           SCase{0.1f, 4.0f, 0.0f, 0.0f, 0.0f},                 // at the flare's length
                           SCase{0.1f, 5.0f, 0.0f, 0.0f, 0.0f},                 // beyond it
                           SCase{0.6f, 0.0f, 0.0f, 0.0f, 0.0f},                 // at the half-width
                           SCase{3.0f, 0.0f, 0.0f, 0.0f, 0.0f}})
        EXPECT_NEAR(
            cFlare.Distance(c.fAngle, c.fAlong, nullptr, &cMax, nullptr, &cDecay, nullptr, c.fBaseline, c.fTurn),
            c.fExpected, 1e-4f)
            << c.fAngle << " " << c.fAlong;
    const CFlare cFlat = Flare(0.1f, 0.5f, 0.0f, 2.0f);
    EXPECT_EQ(cFlat.Distance(0.1f, 0.0f, nullptr, &cMax, nullptr, &cMax, nullptr, 0.0f, 0.0f), 0.0f);
}
