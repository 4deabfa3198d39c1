#include "assets/mesh/MeshQuads.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

namespace
{

// Below this many elements a loop runs on the calling thread: waking a team costs more than the
// work of a small mesh such as an icon.
constexpr int c_nParallelMinimum = 128;

struct STriangleRecord
{
    uint32_t m_auiCorners[3];
    std::pair<uint32_t, uint32_t> m_aEdges[3];
    bool m_bUsed;
};

// Up to five triangles on one edge; later ones are not recorded, which bounds the pairing work.
struct SEdgeTriangles
{
    int m_nCount = 0;
    uint32_t m_auiTriangles[5];
};

struct SQuadCandidate
{
    uint32_t m_uiFirst;
    uint32_t m_uiSecond;
    uint32_t m_auiQuad[4];
    float m_fScore;

    bool operator<(const SQuadCandidate& b) const
    {
        return std::tie(m_fScore, m_auiQuad[0], m_auiQuad[1], m_auiQuad[2], m_auiQuad[3]) <
               std::tie(b.m_fScore, b.m_auiQuad[0], b.m_auiQuad[1], b.m_auiQuad[2], b.m_auiQuad[3]);
    }
};

ZizVec3 NormalizedIfNonZero(const ZizVec3& v)
{
    return v.LengthSquared() != 0.0f ? v.Normalized() : v;
}

// The sum of the absolute cosines of the four corner angles: 0 for a rectangle.
float QuadScore(const std::vector<SMeshAssetVertex>& vVertices, const uint32_t* pQuad)
{
    const ZizVec3& p0 = vVertices[pQuad[0]].m_vecPosition;
    const ZizVec3& p1 = vVertices[pQuad[1]].m_vecPosition;
    const ZizVec3& p2 = vVertices[pQuad[2]].m_vecPosition;
    const ZizVec3& p3 = vVertices[pQuad[3]].m_vecPosition;
    const ZizVec3 d0 = NormalizedIfNonZero(p0 - p1), d1 = NormalizedIfNonZero(p1 - p2);
    const ZizVec3 d2 = NormalizedIfNonZero(p2 - p3), d3 = NormalizedIfNonZero(p3 - p0);
    return std::abs(d0.Dot(d3)) + std::abs(d2.Dot(d3)) + std::abs(d1.Dot(d0)) + std::abs(d1.Dot(d2));
}

bool MakeCandidate(const SMeshInfo::SLod& cLod, const std::vector<STriangleRecord>& vRecords, uint32_t t, int k,
                   uint32_t u, SQuadCandidate& cCandidate)
{
    const STriangleRecord& rt = vRecords[t];
    const auto& edge = rt.m_aEdges[k];
    int nOpposite = -1;
    for (uint32_t uiCorner : vRecords[u].m_auiCorners)
        if (uiCorner != edge.first && uiCorner != edge.second)
        {
            nOpposite = int(uiCorner);
            break;
        }
    if (nOpposite < 0)
        return false;
    const uint32_t i0 = rt.m_auiCorners[0], i1 = rt.m_auiCorners[1], i2 = rt.m_auiCorners[2];
    const uint32_t o = uint32_t(nOpposite);
    const std::array<std::array<uint32_t, 4>, 3> aQuads{{{i0, o, i1, i2}, {i0, i1, o, i2}, {i0, i1, i2, o}}};
    cCandidate.m_uiFirst = t;
    cCandidate.m_uiSecond = u;
    std::copy(aQuads[k].begin(), aQuads[k].end(), cCandidate.m_auiQuad);
    cCandidate.m_fScore = QuadScore(cLod.m_vVertices, cCandidate.m_auiQuad);
    return true;
}

std::vector<SQuadCandidate> CollectCandidates(const SMeshInfo::SLod& cLod, const std::vector<STriangleRecord>& vRecords)
{
    std::map<std::pair<uint32_t, uint32_t>, SEdgeTriangles> mapEdges;
    for (uint32_t t = 0; t < vRecords.size(); ++t)
        for (const auto& edge : vRecords[t].m_aEdges)
        {
            SEdgeTriangles& cEntry = mapEdges[edge];
            if (cEntry.m_nCount < 5)
                cEntry.m_auiTriangles[cEntry.m_nCount++] = t;
        }
    std::vector<SQuadCandidate> vCandidates;
    vCandidates.reserve(vRecords.size() * 3);
    const int nTriangles = int(vRecords.size());
#pragma omp parallel for schedule(static) if (nTriangles >= c_nParallelMinimum)
    for (int t = 0; t < nTriangles; ++t)
        for (int k = 0; k < 3; ++k)
        {
            const SEdgeTriangles& cEntry = mapEdges.find(vRecords[t].m_aEdges[k])->second;
            for (int e = 0; e < cEntry.m_nCount; ++e)
            {
                SQuadCandidate cCandidate;
                const uint32_t u = cEntry.m_auiTriangles[e];
                if (u <= uint32_t(t) || !MakeCandidate(cLod, vRecords, uint32_t(t), k, u, cCandidate))
                    continue;
#pragma omp critical(QUADIFY_CANDIDATES)
                vCandidates.push_back(cCandidate);
            }
        }
    // Sorting on a total order makes the result independent of the thread count.
    std::sort(vCandidates.begin(), vCandidates.end());
    return vCandidates;
}

float DoubledAreaSquared(const ZizVec3& a, const ZizVec3& b, const ZizVec3& c)
{
    return (b - a).Cross(c - a).LengthSquared();
}

// Rotates a quad so that its q1-q3 split gives the two triangles of more even size.
void ChooseDiagonal(const std::vector<SMeshAssetVertex>& vVertices, uint32_t* q)
{
    const ZizVec3& a = vVertices[q[0]].m_vecPosition;
    const ZizVec3& b = vVertices[q[1]].m_vecPosition;
    const ZizVec3& c = vVertices[q[2]].m_vecPosition;
    const ZizVec3& d = vVertices[q[3]].m_vecPosition;
    const float fBd = (a - b).Cross(d - b).LengthSquared() + (c - b).Cross(d - b).LengthSquared();
    const float fAc = DoubledAreaSquared(a, c, d) + DoubledAreaSquared(a, b, c);
    if (fBd > fAc)
        std::rotate(q, q + 1, q + 4);
}

bool IsInsideTriangle(const ZizVec2& A, const ZizVec2& B, const ZizVec2& C, const ZizVec2& p)
{
    const float D = (B.x - A.x) * (C.y - A.y) - (C.x - A.x) * (B.y - A.y);
    const float eAB = (B.x - A.x) * (p.y - A.y) - (B.y - A.y) * (p.x - A.x);
    const float eCA = (A.x - C.x) * (p.y - C.y) - (A.y - C.y) * (p.x - C.x);
    const float eBC = D - eAB - eCA;
    if (D < 0.0f)
        return eCA < -1e-7f && eAB < 0.0f && eBC <= 0.0f;
    return eCA > 1e-7f && eAB >= 0.0f && eBC >= 0.0f;
}

struct STempUV
{
    float m_fU;
    float m_fV;
    uint32_t m_uiVertex;
};

} // namespace

void MeshQuads::SplitQuads(const std::vector<uint32_t>& vQuads, std::vector<uint32_t>& vTriangles)
{
    vTriangles.reserve(vTriangles.size() + vQuads.size() * 3 / 4 + 1);
    for (size_t k = 0; k + 3 < vQuads.size(); k += 4)
    {
        const uint32_t q0 = vQuads[k], q1 = vQuads[k + 1], q2 = vQuads[k + 2], q3 = vQuads[k + 3];
        if (q1 != q3 && q0 != q1 && q0 != q3)
            vTriangles.insert(vTriangles.end(), {q0, q1, q3});
        if (q1 != q2 && q2 != q3 && q1 != q3)
            vTriangles.insert(vTriangles.end(), {q1, q2, q3});
    }
}

void MeshQuads::EnsureBothKindsOfIndices(SMeshInfo::SLod* pLod, bool bFillMissingOnly)
{
    if (pLod->m_vIndices.empty())
    {
        SplitQuads(pLod->m_vQuadIndices, pLod->m_vIndices);
        return;
    }
    if (pLod->m_vQuadIndices.empty())
    {
        QuadifyMesh(pLod);
        return;
    }
    if (bFillMissingOnly)
        return;
    std::vector<uint32_t> vFileQuads = std::move(pLod->m_vQuadIndices);
    QuadifyMesh(pLod);
    pLod->m_vQuadIndices.insert(pLod->m_vQuadIndices.end(), vFileQuads.begin(), vFileQuads.end());
    pLod->m_vIndices.clear();
    SplitQuads(pLod->m_vQuadIndices, pLod->m_vIndices);
}

void MeshQuads::QuadifyMesh(SMeshInfo::SLod* pLod)
{
    if (pLod == nullptr)
        return;
    pLod->m_vQuadIndices.clear();
    const int nTriangles = int(pLod->m_vIndices.size() / 3);
    if (nTriangles == 0)
        return;
    std::vector<STriangleRecord> vRecords(nTriangles);
#pragma omp parallel for schedule(static) if (nTriangles >= c_nParallelMinimum)
    for (int t = 0; t < nTriangles; ++t)
    {
        STriangleRecord& r = vRecords[t];
        for (int c = 0; c < 3; ++c)
            r.m_auiCorners[c] = pLod->m_vIndices[3 * t + c];
        for (int c = 0; c < 3; ++c)
            r.m_aEdges[c] = std::minmax(r.m_auiCorners[c], r.m_auiCorners[(c + 1) % 3]);
        r.m_bUsed = false;
    }
    for (const SQuadCandidate& c : CollectCandidates(*pLod, vRecords))
    {
        if (vRecords[c.m_uiFirst].m_bUsed || vRecords[c.m_uiSecond].m_bUsed)
            continue;
        pLod->m_vQuadIndices.insert(pLod->m_vQuadIndices.end(), c.m_auiQuad, c.m_auiQuad + 4);
        vRecords[c.m_uiFirst].m_bUsed = vRecords[c.m_uiSecond].m_bUsed = true;
    }
    const int nQuads = int(pLod->m_vQuadIndices.size() / 4);
#pragma omp parallel for schedule(static) if (nQuads >= c_nParallelMinimum)
    for (int q = 0; q < nQuads; ++q)
        ChooseDiagonal(pLod->m_vVertices, pLod->m_vQuadIndices.data() + 4 * q);
    for (STriangleRecord& r : vRecords)
        if (!r.m_bUsed)
        {
            pLod->m_vQuadIndices.insert(pLod->m_vQuadIndices.end(),
                                        {r.m_auiCorners[0], r.m_auiCorners[1], r.m_auiCorners[2], r.m_auiCorners[2]});
            r.m_bUsed = true;
        }
}

void MeshQuads::HandleUnwrappedUVs(SMeshInfo* pMesh, SMeshInfo::SLod* pLod)
{
    std::vector<SMeshAssetVertex>& vVertices = pLod->m_vVertices;
    const int nVertices = int(vVertices.size());
    std::vector<STempUV> vSorted(nVertices);
#pragma omp parallel for schedule(static) if (nVertices >= c_nParallelMinimum)
    for (int i = 0; i < nVertices; ++i)
        vSorted[i] = {vVertices[i].m_vecTexCoords.x, vVertices[i].m_vecTexCoords.y, uint32_t(i)};
    std::sort(vSorted.begin(), vSorted.end(), [](const STempUV& a, const STempUV& b) { return a.m_fU < b.m_fU; });
    const auto byU = [](float fU, const STempUV& e) { return fU < e.m_fU; };

    bool bFound = false;
    const int nTriangles = int(pLod->m_vIndices.size() / 3);
#pragma omp parallel for schedule(dynamic, 64) if (nTriangles >= c_nParallelMinimum)
    for (int t = 0; t < nTriangles; ++t)
    {
        bool bSeen;
#pragma omp atomic read
        bSeen = bFound;
        if (bSeen)
            continue;
        const uint32_t* pCorners = pLod->m_vIndices.data() + 3 * t;
        const ZizVec2 &A = vVertices[pCorners[0]].m_vecTexCoords, &B = vVertices[pCorners[1]].m_vecTexCoords,
                      &C = vVertices[pCorners[2]].m_vecTexCoords;
        const float fMin = std::min({A.x, B.x, C.x}), fMax = std::max({A.x, B.x, C.x});
        // From the last entry with u <= min up to (not including) the first entry with u >= max.
        auto itBegin = std::upper_bound(vSorted.begin(), vSorted.end(), fMin, byU);
        if (itBegin != vSorted.begin())
            --itBegin;
        auto itEnd = std::lower_bound(vSorted.begin(), vSorted.end(), fMax,
                                      [](const STempUV& e, float fU) { return e.m_fU < fU; });
        for (auto it = itBegin; it < itEnd; ++it)
        {
            if (it->m_uiVertex == pCorners[0] || it->m_uiVertex == pCorners[1] || it->m_uiVertex == pCorners[2])
                continue;
            if (IsInsideTriangle(A, B, C, ZizVec2(it->m_fU, it->m_fV)))
            {
#pragma omp atomic write
                bFound = true;
                break;
            }
        }
    }
#pragma omp parallel for schedule(static) if (nVertices >= c_nParallelMinimum)
    for (int i = 0; i < nVertices; ++i)
        vVertices[i].m_vecUnwrapTexCoords = vVertices[i].m_vecTexCoords;
    if (bFound && pMesh != nullptr)
        pMesh->m_bUnwrappedUvs = false;
}
