#pragma once

#include "ziz/math/ZizVec3.h"

#include <cstddef>

// Moeller-Trumbore ray/triangle test on raw float triples, culling back faces (the front is the
// side from which corners 0, 1, 2 run counter-clockwise). 1e-6 is added to the determinant
// before the range tests and the division, so u and v come out slightly small. t is not tested
// for sign: a triangle behind the origin reports a negative t.
bool IntersectsTriangle(float* pOrigin, float* pDirection, float* pCorner0, float* pCorner1, float* pCorner2, float* pT,
                        float* pU, float* pV);

// The same test on vectors, writing t, u and v as the float form does; inline because mesh walks
// call it once per triangle.
inline bool IntersectsTriangle(const ZizVec3& vecOrigin, const ZizVec3& vecDirection, const ZizVec3& vecCorner0,
                               const ZizVec3& vecCorner1, const ZizVec3& vecCorner2, float& t, float& u, float& v)
{
    constexpr float c_fEpsilon = 1e-6f;
    const ZizVec3 e1 = vecCorner1 - vecCorner0;
    const ZizVec3 e2 = vecCorner2 - vecCorner0;
    const ZizVec3 p = vecDirection.Cross(e2);
    const float fDet = e1.Dot(p);
    if (fDet < c_fEpsilon)
        return false;
    const ZizVec3 s = vecOrigin - vecCorner0;
    u = s.Dot(p);
    const float fDetPlus = fDet + c_fEpsilon;
    if (u < 0.0f || u > fDetPlus)
        return false;
    const ZizVec3 q = s.Cross(e1);
    v = vecDirection.Dot(q);
    if (v < 0.0f || u + v > fDetPlus)
        return false;
    t = e2.Dot(q) / fDetPlus;
    u /= fDetPlus;
    v /= fDetPlus;
    return true;
}

// Distance from vecPoint to the segment a-b, with the closest point of the segment.
float DistanceToLineSegment(ZizVec3 vecPoint, ZizVec3 a, ZizVec3 b, ZizVec3& vecClosest);

// The point of triangle a, b, c closest to vecPoint.
ZizVec3 ClosestPointOnTriangle(const ZizVec3& a, const ZizVec3& b, const ZizVec3& c, const ZizVec3& vecPoint);

// The same point with the edges ab = b - a and ac = c - a passed in, for callers that keep them
// per triangle; inline because mesh searches call it once per candidate triangle. The point is
// classified by the Voronoi regions of the corners and edges.
inline ZizVec3 ClosestPointOnTriangle(const ZizVec3& a, const ZizVec3& b, const ZizVec3& c, const ZizVec3& ab,
                                      const ZizVec3& ac, const ZizVec3& vecPoint)
{
    const ZizVec3 ap = vecPoint - a;
    const float d1 = ab.Dot(ap), d2 = ac.Dot(ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
        return a;
    const ZizVec3 bp = vecPoint - b;
    const float d3 = ab.Dot(bp), d4 = ac.Dot(bp);
    if (d3 >= 0.0f && d4 <= d3)
        return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return a + ab * (d1 / (d1 - d3));
    const ZizVec3 cp = vecPoint - c;
    const float d5 = ab.Dot(cp), d6 = ac.Dot(cp);
    if (d6 >= 0.0f && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float k = 1.0f / (va + vb + vc);
    return a + ab * (vb * k) + ac * (vc * k);
}

// Writes nValue in base 2 to 36 (lower-case letters) into the nBufferSize bytes of pBuffer and
// returns it; an empty text for any other base or when the text and its terminator do not fit.
// Nothing is written past nBufferSize; 34 bytes hold every int in every base.
char* itoa(int nValue, char* pBuffer, size_t nBufferSize, int nBase);
