#include "model/skin/CSkin.h"
#include "model/skin/SkinParallel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <omp.h>

namespace
{
// One triangle of the skin while quads are chosen.
struct SSkinQuadTriangle
{
    uint32_t m_auiCorners[3];
    ZizIVec2 m_aEdges[3]; // corner pairs (0, 1), (1, 2), (2, 0); lower vertex index first
    bool m_bUsed = false;
};

struct SkinEdgeComparator
{
    bool operator()(const ZizIVec2& a, const ZizIVec2& b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};

// The triangles found on one edge, in the order they were added; a sixth and later are dropped.
template <unsigned N> struct CSkinQuadCandidateArray
{
    uint32_t m_uiCount = 0;
    uint32_t m_auiTriangles[N];

    void Add(uint32_t uiTriangle)
    {
        if (m_uiCount < N)
            m_auiTriangles[m_uiCount++] = uiTriangle;
    }
};

// A pair of triangles sharing an edge, with the quad they would make; lower scores are better.
struct SSkinQuadCandidate
{
    SSkinQuadTriangle* m_pFirst;
    SSkinQuadTriangle* m_pSecond;
    uint32_t m_auiCorners[4];
    float m_fScore;

    bool operator<(const SSkinQuadCandidate& other) const { return m_fScore < other.m_fScore; }
};

ZizIVec2 EdgeKey(uint32_t a, uint32_t b)
{
    return a < b ? ZizIVec2(int(a), int(b)) : ZizIVec2(int(b), int(a));
}

// Sum of the absolute cosines of the four corner angles: 0 for a rectangle.
float RectangleScore(const CSkinVertex* pVertices, const uint32_t* pCorners)
{
    ZizVec3 avecBorder[4];
    for (int i = 0; i < 4; ++i)
        avecBorder[i] =
            (pVertices[pCorners[i]].m_vecPosition - pVertices[pCorners[(i + 1) % 4]].m_vecPosition).Normalized();
    float fScore = 0.0f;
    for (int i = 0; i < 4; ++i)
        fScore += std::fabs(avecBorder[i].Dot(avecBorder[(i + 1) % 4]));
    return fScore;
}

// Quads are split along the 0-2 diagonal later; rotate so that it gives the more even halves.
void ChooseDiagonal(const CSkinVertex* pVertices, uint32_t* pQuad)
{
    const ZizVec3& q0 = pVertices[pQuad[0]].m_vecPosition;
    const ZizVec3& q1 = pVertices[pQuad[1]].m_vecPosition;
    const ZizVec3& q2 = pVertices[pQuad[2]].m_vecPosition;
    const ZizVec3& q3 = pVertices[pQuad[3]].m_vecPosition;
    const float fA = (q2 - q0).Cross(q3 - q0).LengthSquared() + (q1 - q0).Cross(q2 - q0).LengthSquared();
    const float fB = (q0 - q1).Cross(q3 - q1).LengthSquared() + (q2 - q1).Cross(q3 - q1).LengthSquared();
    if (fA > fB)
        std::rotate(pQuad, pQuad + 1, pQuad + 4);
}

void AddCandidates(const CSkinVertex* pVertices, std::vector<SSkinQuadTriangle>& vTriangles,
                   const std::map<ZizIVec2, CSkinQuadCandidateArray<5>, SkinEdgeComparator>& mapEdges, uint32_t t,
                   std::vector<SSkinQuadCandidate>& vOut)
{
    SSkinQuadTriangle& sTri = vTriangles[t];
    for (int i = 0; i < 3; ++i)
    {
        const CSkinQuadCandidateArray<5>& aOnEdge = mapEdges.at(sTri.m_aEdges[i]);
        const uint32_t uiA = sTri.m_auiCorners[i];
        const uint32_t uiB = sTri.m_auiCorners[(i + 1) % 3];
        for (uint32_t n = 0; n < aOnEdge.m_uiCount; ++n)
        {
            const uint32_t d = aOnEdge.m_auiTriangles[n];
            if (d <= t)
                continue;
            const uint32_t* pOther = vTriangles[d].m_auiCorners;
            const uint32_t* pFree = std::find_if(pOther, pOther + 3, [&](uint32_t c) { return c != uiA && c != uiB; });
            if (pFree == pOther + 3)
                continue;
            SSkinQuadCandidate sCandidate{&sTri, &vTriangles[d], {}, 0.0f};
            const uint32_t* c = sTri.m_auiCorners;
            const uint32_t g = *pFree;
            const uint32_t auiQuads[3][4] = {{c[0], g, c[1], c[2]}, {c[0], c[1], g, c[2]}, {c[0], c[1], c[2], g}};
            std::copy(auiQuads[i], auiQuads[i] + 4, sCandidate.m_auiCorners);
            sCandidate.m_fScore = RectangleScore(pVertices, sCandidate.m_auiCorners);
            vOut.push_back(sCandidate);
        }
    }
}
} // namespace

void CSkin::Quadify()
{
    m_uiNumQuadIndices = 0;
    const uint32_t uiTriangles = m_uiNumIndices / 3;
    if (uiTriangles == 0)
        return;
    std::vector<SSkinQuadTriangle> vTriangles(uiTriangles);
    SkinParallelFor(uiTriangles,
                    [&](int64_t t)
                    {
                        SSkinQuadTriangle& sTri = vTriangles[t];
                        std::copy(m_pIndices + 3 * t, m_pIndices + 3 * t + 3, sTri.m_auiCorners);
                        for (int i = 0; i < 3; ++i)
                            sTri.m_aEdges[i] = EdgeKey(sTri.m_auiCorners[i], sTri.m_auiCorners[(i + 1) % 3]);
                    });
    std::map<ZizIVec2, CSkinQuadCandidateArray<5>, SkinEdgeComparator> mapEdges;
    for (uint32_t t = 0; t < uiTriangles; ++t)
        for (const ZizIVec2& edge : vTriangles[t].m_aEdges)
            mapEdges[edge].Add(t);

    // Each thread collects the candidates of its own block; joining the blocks in order gives the
    // serial order, so the choice below does not depend on the number of threads.
    const int nThreads = omp_in_parallel() ? 1 : omp_get_max_threads();
    std::vector<std::vector<SSkinQuadCandidate>> vBlocks(nThreads);
#pragma omp parallel for schedule(static) num_threads(nThreads) if (nThreads > 1)
    for (int64_t t = 0; t < int64_t(uiTriangles); ++t)
        AddCandidates(m_pVertices, vTriangles, mapEdges, uint32_t(t), vBlocks[omp_get_thread_num()]);
    std::vector<SSkinQuadCandidate> vCandidates;
    vCandidates.reserve(uiTriangles);
    for (const auto& vBlock : vBlocks)
        vCandidates.insert(vCandidates.end(), vBlock.begin(), vBlock.end());
    std::stable_sort(vCandidates.begin(), vCandidates.end());

    std::vector<uint32_t> vQuads;
    vQuads.reserve(size_t(m_uiNumIndices) * 2 / 3 + 4);
    for (const SSkinQuadCandidate& sCandidate : vCandidates)
    {
        if (sCandidate.m_pFirst->m_bUsed || sCandidate.m_pSecond->m_bUsed)
            continue;
        vQuads.insert(vQuads.end(), sCandidate.m_auiCorners, sCandidate.m_auiCorners + 4);
        sCandidate.m_pFirst->m_bUsed = true;
        sCandidate.m_pSecond->m_bUsed = true;
    }
    SkinParallelFor(int64_t(vQuads.size() / 4), [&](int64_t q) { ChooseDiagonal(m_pVertices, &vQuads[4 * q]); });
    for (const SSkinQuadTriangle& sTri : vTriangles)
        if (!sTri.m_bUsed)
        {
            const uint32_t* c = sTri.m_auiCorners;
            vQuads.insert(vQuads.end(), {c[0], c[1], c[2], c[2]});
        }
    SetNumQuadIndices(static_cast<uint32_t>(vQuads.size()));
    std::copy(vQuads.begin(), vQuads.end(), m_pQuadIndices);
}
