#include "ziz/math/ZizGeometryQueries.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

TEST(ZizGeometryQueries, IntersectsTriangleCullsBackFaces)
{
    float afOrigin[3] = {0.25f, 0.25f, 1}, afDirection[3] = {0, 0, -1};
    float afA[3] = {0, 0, 0}, afB[3] = {1, 0, 0}, afC[3] = {0, 1, 0};
    float t = 0, u = 0, v = 0;
    ASSERT_TRUE(IntersectsTriangle(afOrigin, afDirection, afA, afB, afC, &t, &u, &v));
    EXPECT_NEAR(t, 1.0f, 1e-5f);
    EXPECT_LT(u, 0.25f); // the divisor is det + 1e-6
    EXPECT_NEAR(u, 0.25f, 1e-5f);
    EXPECT_LT(v, 0.25f);
    EXPECT_NEAR(v, 0.25f, 1e-5f);
    EXPECT_FALSE(IntersectsTriangle(afOrigin, afDirection, afA, afC, afB, &t, &u, &v));

    float afBeyond[3] = {0.25f, 0.25f, -1};
    ASSERT_TRUE(IntersectsTriangle(afBeyond, afDirection, afA, afB, afC, &t, &u, &v));
    EXPECT_NEAR(t, -1.0f, 1e-5f);

    float afOutside[3] = {0.75f, 0.75f, 1};
    EXPECT_FALSE(IntersectsTriangle(afOutside, afDirection, afA, afB, afC, &t, &u, &v));
    EXPECT_NEAR(u, 0.75f, 1e-6f); // unscaled values on a miss after the range tests
    EXPECT_NEAR(v, 0.75f, 1e-6f);
}

TEST(ZizGeometryQueries, DistanceToLineSegment)
{
    struct SCase
    {
        ZizVec3 m_vecPoint;
        float m_fDistance;
        ZizVec3 m_vecClosest;
    };
    const SCase aCases[] = {
        {{0, 1, 0}, 1, {0, 0, 0}},
        {{5, 0, 0}, 4, {1, 0, 0}},
        {{-4, 4, 0}, 5, {-1, 0, 0}},
        {{0.5f, 0, 2}, 2, {0.5f, 0, 0}},
    };
    for (const SCase& s : aCases)
    {
        ZizVec3 vecClosest;
        EXPECT_FLOAT_EQ(DistanceToLineSegment(s.m_vecPoint, ZizVec3(-1, 0, 0), ZizVec3(1, 0, 0), vecClosest),
                        s.m_fDistance);
        EXPECT_EQ(vecClosest, s.m_vecClosest);
    }
    ZizVec3 vecClosest;
    EXPECT_FLOAT_EQ(DistanceToLineSegment(ZizVec3(0, 3, 4), ZizVec3::kZero, ZizVec3::kZero, vecClosest), 5.0f);
    EXPECT_EQ(vecClosest, ZizVec3::kZero);
}

TEST(ZizGeometryQueries, ClosestPointOnTriangleRegions)
{
    const ZizVec3 a(0, 0, 0), b(2, 0, 0), c(0, 2, 0);
    struct SCase
    {
        ZizVec3 m_vecPoint, m_vecExpected;
    };
    const SCase aCases[] = {
        {{0.5f, 0.5f, 3}, {0.5f, 0.5f, 0}}, // inside: the projection
        {{-1, -1, 1}, {0, 0, 0}},           // beyond A
        {{3, -1, 0}, {2, 0, 0}},            // beyond B
        {{-1, 3, 0}, {0, 2, 0}},            // beyond C
        {{1, -2, 0}, {1, 0, 0}},            // edge AB
        {{-2, 1, 0}, {0, 1, 0}},            // edge AC
        {{2, 2, 0}, {1, 1, 0}},             // edge BC
    };
    for (const SCase& s : aCases)
    {
        const ZizVec3 vecClosest = ClosestPointOnTriangle(a, b, c, s.m_vecPoint);
        EXPECT_NEAR(vecClosest.x, s.m_vecExpected.x, 1e-6f);
        EXPECT_NEAR(vecClosest.y, s.m_vecExpected.y, 1e-6f);
        EXPECT_NEAR(vecClosest.z, s.m_vecExpected.z, 1e-6f);
    }
    EXPECT_EQ(ClosestPointOnTriangle(a, b, c, ZizVec3(-1, -1, 1)), a);
}

TEST(ZizGeometryQueries, ItoaInAnyBase)
{
    struct SCase
    {
        int m_nValue, m_nBase;
        const char* m_szExpected;
    };
    const SCase aCases[] = {
        {255, 16, "ff"},
        {-10, 2, "-1010"},
        {0, 10, "0"},
        {7, 1, ""},
        {7, 37, ""},
        {35, 36, "z"},
        {-35, 36, "-z"},
        {INT_MIN, 10, "-2147483648"},
        {INT_MAX, 2, "1111111111111111111111111111111"},
        {INT_MIN, 2, "-10000000000000000000000000000000"},
    };
    for (const SCase& s : aCases)
    {
        char szBuffer[34];
        EXPECT_STREQ(itoa(s.m_nValue, szBuffer, sizeof(szBuffer), s.m_nBase), s.m_szExpected)
            << s.m_nValue << " base " << s.m_nBase;
    }
}

TEST(ZizGeometryQueries, ItoaNeverWritesPastTheBuffer)
{
    struct SCase
    {
        int m_nValue, m_nBase;
        size_t m_nSize;
        const char* m_szExpected;
    };
    const SCase aCases[] = {
        {255, 16, 3, "ff"}, // exactly the digits and the terminator
        {255, 16, 2, ""},   // one byte short: no digits at all rather than a cut number
        {INT_MIN, 2, 34, "-10000000000000000000000000000000"},
        {INT_MIN, 2, 33, ""},
        {-10, 2, 1, ""},
    };
    for (const SCase& s : aCases)
    {
        char szBuffer[40];
        std::memset(szBuffer, '#', sizeof(szBuffer));
        EXPECT_STREQ(itoa(s.m_nValue, szBuffer, s.m_nSize, s.m_nBase), s.m_szExpected) << s.m_nValue;
        for (size_t i = s.m_nSize; i < sizeof(szBuffer); ++i)
            ASSERT_EQ(szBuffer[i], '#') << s.m_nValue << " in " << s.m_nSize << " bytes wrote byte " << i;
    }
    char c = '#';
    EXPECT_EQ(itoa(7, &c, 0, 10), &c);
    EXPECT_EQ(c, '#') << "a buffer of no bytes is left alone";
}
