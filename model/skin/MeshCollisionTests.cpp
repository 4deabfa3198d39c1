#include "model/skin/MeshCollisionTests.h"

#include <algorithm>
#include <cmath>

namespace
{

// One index range of a skin, read as triangles or quads.
struct SRange
{
    CSkinVertex* m_pVerts;
    unsigned* m_pIndices;
    unsigned m_uiStart;
    unsigned m_uiCount;
    bool m_bQuads;

    unsigned Step() const { return m_bQuads ? 4u : 3u; }
    const CSkinVertex& Vertex(unsigned i) const { return m_pVerts[m_pIndices[i]]; }
};

// The triangles (0,1,2) and, for a quad, (0,2,3) of the polygon starting at index i.
template <class TFunc> bool ForEachTriangle(const SRange& r, unsigned i, TFunc fn)
{
    if (fn(r.Vertex(i), r.Vertex(i + 1), r.Vertex(i + 2)))
        return true;
    return r.m_bQuads && fn(r.Vertex(i), r.Vertex(i + 2), r.Vertex(i + 3));
}

// Edges of a against triangles of b. ePivot: 0 the first edge vertex's pivot, 1 the origin,
// 2 the pivot of the b triangle's first vertex.
bool EdgesAgainstTriangles(float fTolerance, const SRange& a, const SRange& b, int ePivot)
{
    static const unsigned c_auiTriEdges[3][2] = {{0, 1}, {1, 2}, {2, 0}};
    static const unsigned c_auiQuadEdges[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 2}, {2, 3}, {3, 0}};
    const unsigned(*pEdges)[2] = a.m_bQuads ? c_auiQuadEdges : c_auiTriEdges;
    const unsigned uiEdges = a.m_bQuads ? 6u : 3u;
    const unsigned uiEndA = a.m_uiStart + a.m_uiCount;
    const unsigned uiEndB = b.m_uiStart + b.m_uiCount;
    for (unsigned i = a.m_uiStart; i + a.Step() <= uiEndA; i += a.Step())
    {
        for (unsigned e = 0; e < uiEdges; ++e)
        {
            const CSkinVertex& first = a.Vertex(i + pEdges[e][0]);
            const ZizVec3 vecP0 = first.m_vecPosition;
            const ZizVec3 vecP1 = a.Vertex(i + pEdges[e][1]).m_vecPosition;
            const float fLength = (vecP1 - vecP0).Length();
            if (fLength == 0.0f)
                continue;
            const ZizVec3 vecDir = (vecP1 - vecP0) / fLength;
            const ZizVec3 vecEdgePivot = ePivot == 1 ? ZizVec3::kZero : CollisionPivot(first);
            for (unsigned j = b.m_uiStart; j + b.Step() <= uiEndB; j += b.Step())
            {
                const ZizVec3 vecPivot = ePivot == 2 ? CollisionPivot(b.Vertex(j)) : vecEdgePivot;
                const bool bHit =
                    ForEachTriangle(b, j,
                                    [&](const CSkinVertex& v0, const CSkinVertex& v1, const CSkinVertex& v2)
                                    {
                                        ZizVec3 vecHit;
                                        return EdgeCrossesTriangle(vecP0, vecDir, fLength, v0.m_vecPosition,
                                                                   v1.m_vecPosition, v2.m_vecPosition, vecHit) &&
                                               (vecHit - vecPivot).Length() > fTolerance;
                                    });
                if (bHit)
                    return true;
            }
        }
    }
    return false;
}

void RangeSphere(const SRange& r, ZizVec3& vecCentre, float& fRadius)
{
    vecCentre = ZizVec3::kZero;
    for (unsigned i = 0; i < r.m_uiCount; ++i)
        vecCentre += r.Vertex(r.m_uiStart + i).m_vecPosition;
    vecCentre = vecCentre / static_cast<float>(r.m_uiCount);
    fRadius = 0.0f;
    for (unsigned i = 0; i < r.m_uiCount; ++i)
        fRadius = std::max(fRadius, (r.Vertex(r.m_uiStart + i).m_vecPosition - vecCentre).Length());
}

} // namespace

bool EdgeCrossesTriangle(const ZizVec3& vecP0, const ZizVec3& vecDir, float fLength, const ZizVec3& v0,
                         const ZizVec3& v1, const ZizVec3& v2, ZizVec3& vecHit)
{
    const ZizVec3 e1 = v2 - v0;
    const ZizVec3 e2 = v1 - v0;
    const ZizVec3 p = vecDir.Cross(e1);
    const float fDet = p.Dot(e2);
    if (fDet > -1e-6f && fDet < 1e-6f)
        return false;
    const ZizVec3 s = vecP0 - v0;
    const float u = s.Dot(p) / fDet;
    if (u < 0.0f || u > 1.0f)
        return false;
    const ZizVec3 q = s.Cross(e2);
    const float v = vecDir.Dot(q) / fDet;
    if (v < 0.0f || u + v > 1.0f)
        return false;
    const float t = e1.Dot(q) / fDet;
    if (t < 0.0f || t >= fLength)
        return false;
    vecHit = vecP0 + vecDir * t;
    return true;
}

bool MeshTrianglesIntersect(float fTolerance, CSkinVertex* pVertsA, unsigned* pIndicesA, unsigned uiStartA,
                            unsigned uiCountA, CSkinVertex* pVertsB, unsigned* pIndicesB, unsigned uiStartB,
                            unsigned uiCountB, bool bBIsBranch, bool bAFrond, bool bBFrond, bool bAQuads, bool bBQuads)
{
    const SRange a{pVertsA, pIndicesA, uiStartA, uiCountA, bAQuads};
    const SRange b{pVertsB, pIndicesB, uiStartB, uiCountB, bBQuads};
    if (EdgesAgainstTriangles(fTolerance, a, b, bAFrond ? 1 : 0))
        return true;
    return EdgesAgainstTriangles(fTolerance, b, a, bBIsBranch ? 2 : (bBFrond ? 1 : 0));
}

bool MeshSpheresIntersect(float fScale, CSkinVertex* pVertsA, unsigned* pIndicesA, unsigned uiStartA, unsigned uiCountA,
                          CSkinVertex* pVertsB, unsigned* pIndicesB, unsigned uiStartB, unsigned uiCountB)
{
    if (uiCountA == 0 || uiCountB == 0)
        return false;
    ZizVec3 vecA, vecB;
    float fA = 0.0f, fB = 0.0f;
    RangeSphere(SRange{pVertsA, pIndicesA, uiStartA, uiCountA, false}, vecA, fA);
    RangeSphere(SRange{pVertsB, pIndicesB, uiStartB, uiCountB, false}, vecB, fB);
    return (vecA - vecB).Length() < fScale * (fA + fB);
}
