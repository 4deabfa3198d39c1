#include "ziz/math/ZizBox2.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizLine.h"
#include "ziz/math/ZizPlane.h"
#include "ziz/math/ZizSphere.h"
#include "ziz/math/ZizTriangle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

void ExpectVec3Near(const ZizVec3& a, const ZizVec3& b, float fTolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, fTolerance);
    EXPECT_NEAR(a.y, b.y, fTolerance);
    EXPECT_NEAR(a.z, b.z, fTolerance);
}

} // namespace

TEST(ZizBox3, EmptyBoxAndGrowing)
{
    // Plain floats only: a box is stored as a 24-byte blob, min first.
    static_assert(sizeof(ZizBox3) == 24 && sizeof(ZizBox2) == 16 && sizeof(ZizPlane) == 16);
    static_assert(sizeof(ZizRay) == 24 && sizeof(ZizSphere) == 16 && sizeof(ZizTriangle) == 36);
    ZizBox3 cBox;
    EXPECT_FALSE(cBox.IsValid());
    EXPECT_EQ(cBox.Center(), ZizVec3::kZero);
    EXPECT_EQ(cBox.Dimensions(), ZizVec3::kZero);
    EXPECT_EQ(cBox.LongestExtent(), 0.0f);
    cBox.ExpandAround(ZizVec3(1, 2, 3));
    EXPECT_TRUE(cBox.IsValid());
    EXPECT_EQ(cBox.Dimensions(), ZizVec3::kZero);
    EXPECT_EQ(cBox.Center(), ZizVec3(1, 2, 3));

    ZizBox3 cTarget(ZizVec3(0, 0, 0), ZizVec3(1, 2, 4));
    EXPECT_EQ(cTarget.LongestExtent(), 4.0f);
    EXPECT_EQ(cTarget.Center(), ZizVec3(0.5f, 1, 2));
    const ZizBox3 cBefore = cTarget;
    cTarget += ZizBox3();
    EXPECT_EQ(cTarget.m_vecMin, cBefore.m_vecMin);
    EXPECT_EQ(cTarget.m_vecMax, cBefore.m_vecMax);
    ZizBox3 cEmpty;
    cEmpty += cBefore;
    EXPECT_EQ(cEmpty.m_vecMin, cBefore.m_vecMin);
    EXPECT_EQ(cEmpty.m_vecMax, cBefore.m_vecMax);

    // A box with min above max on one axis is not valid, and ExpandToContainRotation mends it.
    ZizBox3 cInverted(ZizVec3(0, 3, 0), ZizVec3(1, 2, 1));
    EXPECT_FALSE(cInverted.IsValid());
    cInverted.ExpandToContainRotation();
    EXPECT_TRUE(cInverted.IsValid());
    EXPECT_EQ(cInverted.m_vecMin, ZizVec3(0, 2, 0));
}

TEST(ZizBox3, TransformMaintainingExtents)
{
    ZizMatrix3 cRotation(true);
    cRotation.RotateZ(45);
    ZizBox3 cBox(ZizVec3::kZero, ZizVec3::kOne);
    cBox.TransformMaintainingExtents(cRotation);
    ExpectVec3Near(cBox.m_vecMin, ZizVec3(-0.70710678f, 0, 0));
    ExpectVec3Near(cBox.m_vecMax, ZizVec3(0.70710678f, 1.41421356f, 1));

    ZizMatrix4 cMove;
    cMove.Translate(10, 0, -5);
    cMove.Scale(2, 1, 1);
    ZizBox3 cMoved(ZizVec3::kZero, ZizVec3::kOne);
    cMoved.TransformMaintainingExtents(cMove);
    ExpectVec3Near(cMoved.m_vecMin, ZizVec3(10, 0, -5));
    ExpectVec3Near(cMoved.m_vecMax, ZizVec3(12, 1, -4));
}

TEST(ZizBox2, TransformAndRotationHull)
{
    ZizMatrix3 cRotation(true);
    cRotation.RotateZ(90);
    cRotation[6] = 100; // the third column takes no part
    ZizBox2 cBox(ZizVec2(0, 0), ZizVec2(2, 1));
    cBox.TransformMaintainingExtents(cRotation);
    EXPECT_NEAR(cBox.m_vecMin.x, -1, 1e-6f);
    EXPECT_NEAR(cBox.m_vecMax.x, 0, 1e-6f);
    EXPECT_NEAR(cBox.m_vecMin.y, 0, 1e-6f);
    EXPECT_NEAR(cBox.m_vecMax.y, 2, 1e-6f);

    ZizMatrix4 cMove;
    cMove.Translate(3, 4, 5);
    ZizBox2 cMoved(ZizVec2(0, 0), ZizVec2(1, 1));
    cMoved.TransformMaintainingExtents(cMove);
    EXPECT_EQ(cMoved.m_vecMin, ZizVec2(3, 4));
    EXPECT_EQ(cMoved.m_vecMax, ZizVec2(4, 5));

    ZizBox2 cInverted(ZizVec2(5, 0), ZizVec2(1, 1));
    cInverted.ExpandToContainRotation();
    EXPECT_EQ(cInverted.m_vecMin, ZizVec2(1, 0));
    EXPECT_FALSE(ZizBox2().IsValid());
}

TEST(ZizPlane, RayIntersection)
{
    const ZizPlane cPlane(ZizVec3(0, 0, 7), ZizVec3::kZero);
    EXPECT_EQ(cPlane.Normal(), ZizVec3::kUnitZ);
    ZizVec3 vecHit(9, 9, 9);
    float fT = 42;
    EXPECT_TRUE(cPlane.IsRayIntersecting(ZizRay(ZizVec3(0, 0, 5), ZizVec3(0, 0, -1)), vecHit, fT));
    EXPECT_EQ(fT, 5.0f);
    EXPECT_EQ(vecHit, ZizVec3::kZero);

    vecHit = ZizVec3(9, 9, 9);
    EXPECT_FALSE(cPlane.IsRayIntersecting(ZizRay(ZizVec3(0, 0, 5), ZizVec3(0, 0, 1)), vecHit, fT));
    EXPECT_EQ(fT, -5.0f);
    EXPECT_EQ(vecHit, ZizVec3(9, 9, 9));

    fT = 42;
    EXPECT_FALSE(cPlane.IsRayIntersecting(ZizRay(ZizVec3(0, 0, 5), ZizVec3(1, 0, 0)), vecHit, fT));
    EXPECT_EQ(fT, 42.0f);

    ZizPlane cThreePoints;
    cThreePoints.Set(ZizVec3(0, 0, 2), ZizVec3(1, 0, 2), ZizVec3(0, 1, 2));
    EXPECT_EQ(cThreePoints.Normal(), ZizVec3::kUnitZ);
    EXPECT_EQ(cThreePoints.m_fD, -2.0f);
    const ZizPlane cDegenerate(ZizVec3::kZero, ZizVec3(1, 1, 1));
    EXPECT_EQ(cDegenerate.Normal(), ZizVec3::kZero);
}

TEST(ZizSphere, RayIntersection)
{
    const ZizSphere cSphere(ZizVec3::kZero, 1.0f);
    ZizVec3 vecHit;
    EXPECT_TRUE(cSphere.IsRayIntersecting(ZizRay(ZizVec3(0, 0, 5), ZizVec3(0, 0, -2)), vecHit));
    ExpectVec3Near(vecHit, ZizVec3(0, 0, 1));
    EXPECT_FALSE(cSphere.IsRayIntersecting(ZizRay(ZizVec3::kZero, ZizVec3(0, 1, 0)), vecHit));
    EXPECT_FALSE(cSphere.IsRayIntersecting(ZizRay(ZizVec3(0, 0, 5), ZizVec3(0, 0, 1)), vecHit));
    EXPECT_FALSE(cSphere.IsRayIntersecting(ZizRay(ZizVec3(2, 0, 5), ZizVec3(0, 0, -1)), vecHit));
}

TEST(ZizTriangle, RayIntersectionWithTolerance)
{
    const ZizTriangle cTriangle(ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), ZizVec3(0, 1, 0));
    struct SCase
    {
        ZizRay m_cRay;
        float m_fTolerance;
        bool m_bHit;
    };
    const SCase aCases[] = {
        {{{0.25f, 0.25f, 1}, {0, 0, -1}}, 0.01f, true},
        {{{0.25f, 0.25f, -1}, {0, 0, 1}}, 0.01f, true},  // from behind: the winding does not matter
        {{{0.51f, 0.51f, 1}, {0, 0, -1}}, 0.01f, false}, // just outside the long edge
        {{{-0.01f, 0.5f, 1}, {0, 0, -1}}, 0.01f, false},
        {{{0.25f, 0.25f, 1}, {0, 0, 1}}, 0.01f, false}, // pointing away
        {{{0.25f, 0.25f, 1}, {0, 0, -1}}, 0.0f, true},  // exact edge vectors for an axis-aligned face
        {{{0.5f, 0.5f, 1}, {0, 0, -1}}, 0.01f, true},   // on the long edge
        {{{0.0f, 0.3f, 1}, {0, 0, -1}}, 0.0f, true},    // on a short edge
        {{{0.0f, 1.5f, 1}, {0, 0, -1}}, 0.01f, false},  // on an edge's line beyond the corner
    };
    for (const SCase& s : aCases)
    {
        ZizVec3 vecHit;
        EXPECT_EQ(cTriangle.IsRayIntersecting(s.m_cRay, vecHit, s.m_fTolerance), s.m_bHit)
            << s.m_cRay.m_vecOrigin.x << "," << s.m_cRay.m_vecOrigin.y;
    }
    ZizVec3 vecPlanePoint;
    EXPECT_FALSE(cTriangle.IsRayIntersecting(ZizRay(ZizVec3(3, 3, 1), ZizVec3(0, 0, -1)), vecPlanePoint, 0.01f));
    EXPECT_EQ(vecPlanePoint, ZizVec3(3, 3, 0)); // the plane point is kept on a miss
}

TEST(ZizBox3, RayIntersection)
{
    const ZizBox3 cBox(ZizVec3(-1, -1, -1), ZizVec3(1, 1, 1));
    ZizVec3 vecHit;
    EXPECT_TRUE(cBox.IsRayIntersecting(ZizRay(ZizVec3(0.3f, 0.2f, 5), ZizVec3(0, 0, -1)), vecHit, true, 0.01f));
    EXPECT_NEAR(std::fabs(vecHit.z), 1.0f, 1e-6f);
    EXPECT_NEAR(vecHit.x, 0.3f, 1e-6f);
    EXPECT_FALSE(cBox.IsRayIntersecting(ZizRay(ZizVec3(3, 0, 5), ZizVec3(0, 0, -1)), vecHit, false, 0.01f));
    EXPECT_FALSE(cBox.IsRayIntersecting(ZizRay(ZizVec3(0, 0, 5), ZizVec3(0, 0, 1)), vecHit, false, 0.01f));

    // A ray through a face centre crosses the diagonal between the face's two triangles.
    EXPECT_TRUE(cBox.IsRayIntersecting(ZizRay(ZizVec3(0, 0, 5), ZizVec3(0, 0, -1)), vecHit, true, 0.01f));
    ExpectVec3Near(vecHit, ZizVec3(0, 0, std::copysign(1.0f, vecHit.z)));

    // Every call tests the box it is called on, whatever the rebuild flag.
    const ZizBox3 cFar(ZizVec3(9, 9, -1), ZizVec3(11, 11, 1));
    EXPECT_TRUE(cFar.IsRayIntersecting(ZizRay(ZizVec3(10, 10, 5), ZizVec3(0, 0, -1)), vecHit, false, 0.01f));
    EXPECT_FALSE(cBox.IsRayIntersecting(ZizRay(ZizVec3(10, 10, 5), ZizVec3(0, 0, -1)), vecHit, false, 0.01f));
}

TEST(ZizBox3, RayTestsOnManyThreadsDoNotDisturbEachOther)
{
    constexpr int c_nThreads = 16;
    constexpr int c_nRounds = 2000;
    std::atomic<int> nWrong{0};
    std::vector<std::thread> vThreads;
    for (int n = 0; n < c_nThreads; ++n)
        vThreads.emplace_back(
            [n, &nWrong]
            {
                const float fX = 10.0f * static_cast<float>(n);
                const ZizBox3 cBox(ZizVec3(fX - 1, -1, -1), ZizVec3(fX + 1, 1, 1));
                for (int i = 0; i < c_nRounds; ++i)
                {
                    ZizVec3 vecHit;
                    const bool bHit = cBox.IsRayIntersecting(ZizRay(ZizVec3(fX, 0.1f, 5), ZizVec3(0, 0, -1)), vecHit,
                                                             i % 2 == 0, 0.01f);
                    if (!bHit || std::fabs(vecHit.x - fX) > 1e-4f)
                        ++nWrong;
                }
            });
    for (std::thread& cThread : vThreads)
        cThread.join();
    EXPECT_EQ(nWrong.load(), 0);
}

TEST(ZizLine, PerpendicularFoot)
{
    const ZizLine cLine(ZizVec3(0, 0, 0), ZizVec3(2, 0, 0));
    EXPECT_EQ(cLine.PerpendicularBisector(ZizVec3(1, 5, 0)), ZizVec3(1, 0, 0));
    EXPECT_EQ(cLine.PerpendicularBisector(ZizVec3(-3, 1, 1)), ZizVec3(-3, 0, 0)); // not clamped
    const ZizLine cPoint(ZizVec3(1, 1, 1), ZizVec3(1, 1, 1));
    EXPECT_EQ(cPoint.PerpendicularBisector(ZizVec3(5, 5, 5)), ZizVec3(1, 1, 1));
}
