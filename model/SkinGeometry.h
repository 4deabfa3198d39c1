#pragma once

#include "ziz/ZizVec3.h"

// The point of triangle (a, a + ab, a + ac) nearest to p, by the Voronoi regions of its corners
// and edges. Edges come precomputed from the skin's per-triangle data where it exists.
inline ZizVec3 ClosestPointOnTriangleEdges(const ZizVec3& a, const ZizVec3& ab, const ZizVec3& ac, const ZizVec3& p)
{
    const ZizVec3 ap = p - a;
    const float d1 = ab.Dot(ap);
    const float d2 = ac.Dot(ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
        return a;
    const ZizVec3 b = a + ab;
    const ZizVec3 bp = p - b;
    const float d3 = ab.Dot(bp);
    const float d4 = ac.Dot(bp);
    if (d3 >= 0.0f && d4 <= d3)
        return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return a + ab * (d1 / (d1 - d3));
    const ZizVec3 c = a + ac;
    const ZizVec3 cp = p - c;
    const float d5 = ab.Dot(cp);
    const float d6 = ac.Dot(cp);
    if (d6 >= 0.0f && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float fDen = 1.0f / (va + vb + vc);
    return a + ab * (vb * fDen) + ac * (vc * fDen);
}
