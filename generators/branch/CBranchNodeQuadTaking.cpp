// The parent's side of a subdivision child's attachment: the patch of faces under the child's
// base is marked taken and its boundary loop handed to the child, which gives it back on its
// next compute. Children of one parent compute in parallel, so both calls hold the record's lock.
#include "generators/branch/CBranchNode.h"
#include "ziz/math/ZizGeometryQueries.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace
{

using TEdge = std::pair<int, int>;

ZizVec3 CornerPosition(const SFace& sFace, int k)
{
    const float* p = sFace.m_aafCorners[k];
    return ZizVec3(p[0], p[1], p[2]);
}

struct SFaceCorners
{
    ZizVec3 c[4];
    explicit SFaceCorners(const SFace& sFace)
    {
        for (int k = 0; k < 4; ++k)
            c[k] = CornerPosition(sFace, k);
    }
};

// The first face whose front the ray meets (two triangles per face), with the hit point.
int FindHitFace(const std::vector<SFace>& F, const ZizVec3& O, const ZizVec3& D, ZizVec3& H)
{
    for (size_t i = 0; i < F.size(); ++i)
    {
        if (!F[i].m_bActive || !F[i].m_bTakeable)
            continue;
        const SFaceCorners f(F[i]);
        const ZizVec3* aapTriangles[2][3] = {{&f.c[2], &f.c[1], &f.c[0]}, {&f.c[2], &f.c[0], &f.c[3]}};
        for (const auto& apTriangle : aapTriangles)
        {
            float t = 0.0f, u = 0.0f, v = 0.0f;
            if (IntersectsTriangle(O, D, *apTriangle[0], *apTriangle[1], *apTriangle[2], t, u, v))
            {
                H = *apTriangle[0] * (1.0f - u - v) + *apTriangle[1] * u + *apTriangle[2] * v;
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

// The footprint test of one face: false when the face lies outside the footprint.
struct SFootprint
{
    ZizVec3 H, N, A2;
    float fRadius, fUpper, fLower;

    ZizVec3 Project(const ZizVec3& p) const { return p - N * N.Dot(p - H); }

    bool Touches(const SFace& sFace, const ZizVec3& D) const
    {
        const SFaceCorners f(sFace);
        ZizVec3 N1 = (f.c[0] - f.c[2]).Cross(f.c[1] - f.c[2]);
        N1.Normalize();
        const ZizVec3 N2 = (f.c[3] - f.c[2]).Cross(f.c[0] - f.c[2]);
        const ZizVec3 vecNormal = (N1 + N2).Normalized();
        if (vecNormal.Dot(D) < 0.25f)
            return false;
        ZizVec3 p[4];
        for (int k = 0; k < 4; ++k)
            p[k] = Project(f.c[k]);
        for (int k = 0; k < 4; ++k)
        {
            ZizVec3 X;
            const float d = DistanceToLineSegment(H, p[k], p[(k + 1) % 4], X);
            const ZizVec3 e = (H - X).Normalized();
            const float s = e.Dot(A2);
            const float fLimit = s > 0.0f ? fRadius * (1.0f + s * fUpper) : fRadius * (1.0f - s * fLower);
            if (d < fLimit)
                return true;
        }
        return false;
    }
};

// Adds the quads that close a rectangular patch: a quad with three corners on the patch joins it.
// Returns false when such a quad is already taken.
bool CloseRectangularPatch(const std::vector<CQuad>& Q, std::vector<int>& L)
{
    for (;;)
    {
        std::set<int> setIn(L.begin(), L.end());
        std::set<int32_t> V;
        for (int i : L)
            V.insert(Q[static_cast<size_t>(i)].m_anCorners, Q[static_cast<size_t>(i)].m_anCorners + 4);
        bool bAdded = false;
        for (size_t u = 0; u < Q.size(); ++u)
        {
            if (setIn.count(static_cast<int>(u)))
                continue;
            int nShared = 0;
            for (int32_t c : Q[u].m_anCorners)
                nShared += V.count(c) ? 1 : 0;
            if (nShared != 3)
                continue;
            if (!Q[u].m_bAvailable)
                return false;
            L.push_back(static_cast<int>(u));
            setIn.insert(static_cast<int>(u));
            bAdded = true;
        }
        if (!bAdded)
            return true;
    }
}

// Walks the boundary edges from the start vertex. False unless they form one simple loop: a
// patch round a hole, or one that touches itself at a corner, has edges the walk leaves over or
// vertices it meets twice, and its boundary is no loop the child can join.
bool WalkBoundary(std::set<TEdge>& E, int nStart, int nFirstStep, const std::vector<CSubDivVertex>& vVertices,
                  std::vector<CSubDivVertex>& vBoundary)
{
    auto Other = [](const TEdge& e, int v) { return e.first == v ? e.second : e.first; };
    std::set<int> setVisited{nStart};
    vBoundary.push_back(vVertices[static_cast<size_t>(nStart)]);
    TEdge eCurrent(std::min(nStart, nFirstStep), std::max(nStart, nFirstStep));
    int nAt = nStart;
    for (;;)
    {
        const int nNext = Other(eCurrent, nAt);
        if (nNext == nStart)
            return E.size() == 1;
        if (!setVisited.insert(nNext).second)
            return false;
        vBoundary.push_back(vVertices[static_cast<size_t>(nNext)]);
        E.erase(eCurrent);
        nAt = nNext;
        if (E.empty())
            return false;
        auto it = std::find_if(E.begin(), E.end(), [nAt](const TEdge& e) { return e.first == nAt || e.second == nAt; });
        if (it == E.end())
            return false;
        eCurrent = *it;
    }
}

} // namespace

int CBranchNode::TakeQuads(ZizVec3& vecPosition, float& fAngle, float& fParentUTiles, const ZizMatrix3& matFrame,
                           float fRadius, float fUpperSpread, float fLowerSpread, float,
                           std::vector<CSubDivVertex>& vBoundary, std::vector<int>& vTaken, bool bRectangular)
{
    vBoundary.clear();
    vTaken.clear();
    if (!GetCage() || !m_pSubDData || m_pSubDData->m_bLoser)
        return 4;
    SSubDData& R = *m_pSubDData;
    const std::lock_guard<std::mutex> cLock(R.m_mtxQuads);
    fParentUTiles = R.m_fUTiles;
    std::vector<SFace>& F = R.m_vFaces;
    std::vector<CQuad>& Q = R.m_vQuads;
    const ZizVec3 O = vecPosition;
    const ZizVec3 D = matFrame * ZizVec3(0.0f, 1.0f, 0.0f);
    if (F.empty())
        return 3;
    ZizVec3 H;
    const int h = FindHitFace(F, O, D, H);
    if (h < 0)
        return 3;
    vecPosition = H;

    const SFaceCorners fh(F[static_cast<size_t>(h)]);
    const ZizVec3 A1 = ((fh.c[1] - fh.c[0]) + (fh.c[2] - fh.c[3])).Normalized();
    const ZizVec3 A2 = ((fh.c[2] - fh.c[1]) + (fh.c[3] - fh.c[0])).Normalized();
    const SFootprint sFoot{H, D.Normalized(), A2, fRadius, fUpperSpread, fLowerSpread};

    // Only faces that have a quad of the same index can be taken.
    const size_t nCount = std::min(F.size(), Q.size());
    std::vector<int> L;
    for (size_t i = 0; i < nCount; ++i)
    {
        if (!sFoot.Touches(F[i], D))
            continue;
        if (!F[i].m_bActive || !F[i].m_bTakeable)
            return 1;
        L.push_back(static_cast<int>(i));
    }
    if (L.empty())
    {
        if (static_cast<size_t>(h) >= nCount)
            return 1;
        L.push_back(h);
    }
    if (bRectangular && !CloseRectangularPatch(Q, L))
        return 1;

    std::set<TEdge> E;
    std::map<int, int> mapUses;
    for (int i : L)
    {
        F[static_cast<size_t>(i)].m_bActive = false;
        CQuad& q = Q[static_cast<size_t>(i)];
        q.m_bAvailable = false;
        vTaken.push_back(i);
        for (int k = 0; k < 4; ++k)
        {
            const int a = q.m_anCorners[k], b = q.m_anCorners[(k + 1) % 4];
            const TEdge e(std::min(a, b), std::max(a, b));
            if (!E.erase(e))
                E.insert(e);
            ++mapUses[q.m_anCorners[k]];
        }
    }

    fAngle = 0.0f;
    if (mapUses.empty())
        return 1;
    float fBest = -10.0f;
    int nStart = -1;
    for (const auto& [v, nUses] : mapUses)
    {
        if (nUses > 3 || v < 0 || static_cast<size_t>(v) >= R.m_vVertices.size())
            continue;
        const ZizVec3 w = (sFoot.Project(R.m_vVertices[static_cast<size_t>(v)].m_vecPosition) - H).Normalized();
        if (w.Dot(A1) > fBest)
        {
            fBest = w.Dot(A1);
            nStart = v;
            fAngle = A1.AngleTo(w);
            if (w.Cross(A1).Dot(D) > 0.0f)
                fAngle = -fAngle;
        }
    }
    if (nStart < 0)
        return 1;

    std::vector<int> vNeighbours;
    for (const TEdge& e : E)
    {
        if (e.first == nStart || e.second == nStart)
            vNeighbours.push_back(e.first == nStart ? e.second : e.first);
    }
    if (vNeighbours.size() != 2)
        return 1;
    const ZizVec3& S = R.m_vVertices[static_cast<size_t>(nStart)].m_vecPosition;
    const float fFirst = (R.m_vVertices[static_cast<size_t>(vNeighbours[0])].m_vecPosition - S).Normalized().Dot(A2);
    const float fSecond = (R.m_vVertices[static_cast<size_t>(vNeighbours[1])].m_vecPosition - S).Normalized().Dot(A2);
    const int nFirstStep = fFirst <= fSecond ? vNeighbours[1] : vNeighbours[0];
    if (!WalkBoundary(E, nStart, nFirstStep, R.m_vVertices, vBoundary))
    {
        vBoundary.clear();
        return 1;
    }
    return 0;
}

void CBranchNode::GiveBackQuads(std::vector<int>& vTaken)
{
    if (!m_pSubDData)
        return;
    SSubDData& R = *m_pSubDData;
    const std::lock_guard<std::mutex> cLock(R.m_mtxQuads);
    const size_t m = std::min(R.m_vFaces.size(), R.m_vQuads.size());
    for (int i : vTaken)
    {
        if (i >= 0 && static_cast<size_t>(i) < m)
        {
            R.m_vQuads[static_cast<size_t>(i)].m_bAvailable = true;
            R.m_vFaces[static_cast<size_t>(i)].m_bActive = true;
        }
    }
    vTaken.clear();
}
