#include "ziz/math/CDelaunayTriangulation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

struct CDelaunayTriangulation::SMasks
{
    std::vector<bool>& m_vMask1;
    int m_nWidth1, m_nHeight1;
    bool m_bSolidOnly1;
    std::vector<bool>& m_vMask2;
    int m_nWidth2, m_nHeight2;
    bool m_bSolidOnly2;
};

namespace
{

bool LongerFirst(const STessEdge& a, const STessEdge& b)
{
    return a.m_fLengthSquared > b.m_fLengthSquared;
}

bool IsInsideEntry(const ZizVec2& p, const ZizVec2& a, const ZizVec2& b, const ZizVec2& c)
{
    const float f0 = (b - a).Cross(p - a);
    const float f1 = (c - b).Cross(p - b);
    const float f2 = (a - c).Cross(p - c);
    return (f0 >= 0.0f && f1 >= 0.0f && f2 >= 0.0f) || (f0 <= 0.0f && f1 <= 0.0f && f2 <= 0.0f);
}

bool HasNegativeIndex(const CDelaunayTriangulation::STriangle& t)
{
    return t.m_aIndices[0] < 0 || t.m_aIndices[1] < 0 || t.m_aIndices[2] < 0;
}

// How many triangles use each edge, keyed by the ordered index pair.
std::map<std::pair<int, int>, int> CountEdges(const QList<CDelaunayTriangulation::STriangle>& aTriangles)
{
    std::map<std::pair<int, int>, int> mapEdges;
    for (const auto& cTriangle : aTriangles)
        for (int k = 0; k < 3; ++k)
        {
            const int a = cTriangle.m_aIndices[k], b = cTriangle.m_aIndices[(k + 1) % 3];
            ++mapEdges[{std::min(a, b), std::max(a, b)}];
        }
    return mapEdges;
}

} // namespace

STessEdge CDelaunayTriangulation::MakeEdge(int nA, int nB) const
{
    STessEdge cEdge;
    cEdge.m_nA = std::min(nA, nB);
    cEdge.m_nB = std::max(nA, nB);
    cEdge.m_fLengthSquared = (m_vVertices[size_t(nA)] - m_vVertices[size_t(nB)]).LengthSquared();
    return cEdge;
}

int CDelaunayTriangulation::AddMidpoint(int nA, int nB)
{
    m_vVertices.push_back((m_vVertices[size_t(nA)] + m_vVertices[size_t(nB)]) * 0.5f);
    return int(m_vVertices.size()) - 1;
}

void CDelaunayTriangulation::RemoveWithMasks(SMasks& cMasks)
{
    Remove(cMasks.m_vMask1, cMasks.m_nWidth1, cMasks.m_nHeight1, cMasks.m_bSolidOnly1);
    Remove(cMasks.m_vMask2, cMasks.m_nWidth2, cMasks.m_nHeight2, cMasks.m_bSolidOnly2);
}

void CDelaunayTriangulation::SplitLongestOutlineEdges(std::vector<STessEdge>& vOutline, int nCount)
{
    for (int i = 0; i < nCount && !vOutline.empty(); ++i)
    {
        std::stable_sort(vOutline.begin(), vOutline.end(), LongerFirst);
        const STessEdge cEdge = vOutline.front();
        const int nMid = AddMidpoint(cEdge.m_nA, cEdge.m_nB);
        vOutline.front() = MakeEdge(cEdge.m_nA, nMid);
        vOutline.push_back(MakeEdge(nMid, cEdge.m_nB));
    }
}

void CDelaunayTriangulation::InsertCentroids(int& nAmount, SMasks& cMasks, const std::vector<ZizVec2>& vEntryPoints,
                                             const QList<STriangle>& aEntryTriangles)
{
    while (nAmount > 0)
    {
        for (STriangle& t : m_aTriangles)
        {
            if (HasNegativeIndex(t))
            {
                t.m_fSizeKey = -1.0f;
                continue;
            }
            const ZizVec2& a = m_vVertices[size_t(t.m_aIndices[0])];
            const ZizVec2& b = m_vVertices[size_t(t.m_aIndices[1])];
            const ZizVec2& c = m_vVertices[size_t(t.m_aIndices[2])];
            t.m_fSizeKey = (b - a).LengthSquared() + (c - b).LengthSquared() + (a - c).LengthSquared() - 1.0f;
            const ZizVec2 vecCentroid = ((a + b) * 0.5f + (b + c) * 0.5f + (c + a) * 0.5f) / 3.0f;
            t.m_fCentroidX = vecCentroid.x;
            t.m_fCentroidY = vecCentroid.y;
        }
        std::stable_sort(m_aTriangles.begin(), m_aTriangles.end(),
                         [](const STriangle& a, const STriangle& b) { return a.m_fSizeKey > b.m_fSizeKey; });

        const int nTriangles = int(m_aTriangles.size());
        int nPassLimit = nTriangles > 3 ? nTriangles / 2 : 1;
        int nAdded = 0;
        for (const STriangle& t : m_aTriangles)
        {
            if (nPassLimit == 0 || nAmount == 0)
                break;
            if (HasNegativeIndex(t))
                continue;
            const ZizVec2 vecCentroid(t.m_fCentroidX, t.m_fCentroidY);
            for (const STriangle& e : aEntryTriangles)
            {
                if (HasNegativeIndex(e) ||
                    !IsInsideEntry(vecCentroid, vEntryPoints[size_t(e.m_aIndices[0])],
                                   vEntryPoints[size_t(e.m_aIndices[1])], vEntryPoints[size_t(e.m_aIndices[2])]))
                    continue;
                m_vVertices.push_back(vecCentroid);
                --nPassLimit;
                --nAmount;
                ++nAdded;
                break;
            }
        }
        DoTriangulate();
        RemoveWithMasks(cMasks);
        if (nAdded == 0)
            break;
    }
}

void CDelaunayTriangulation::SplitEdges(int& nAmount, SMasks& cMasks)
{
    while (nAmount > 0)
    {
        std::vector<STessEdge> vEdges;
        for (const auto& [pairEdge, nUses] : CountEdges(m_aTriangles))
            vEdges.push_back(MakeEdge(pairEdge.first, pairEdge.second));
        std::stable_sort(vEdges.begin(), vEdges.end(), LongerFirst);

        // A pass over a short list goes on into the halves it appends.
        const size_t nPassLimit = vEdges.size() > 65 ? vEdges.size() / 6 : 10;
        for (size_t i = 0; i < nPassLimit && i < vEdges.size() && nAmount > 0; ++i)
        {
            const STessEdge cEdge = vEdges[i];
            const int nMid = AddMidpoint(cEdge.m_nA, cEdge.m_nB);
            vEdges[i] = MakeEdge(cEdge.m_nA, nMid);
            vEdges.push_back(MakeEdge(nMid, cEdge.m_nB));
            --nAmount;
        }
        DoTriangulate();
        RemoveWithMasks(cMasks);
        if (m_aTriangles.isEmpty())
            break;
    }
}

void CDelaunayTriangulation::RebuildOnGrid(SMasks& cMasks)
{
    if (m_aTriangles.isEmpty())
        return;
    double fLengths = 0.0;
    for (const STriangle& t : m_aTriangles)
        for (int k = 0; k < 3; ++k)
            fLengths +=
                (m_vVertices[size_t(t.m_aIndices[k])] - m_vVertices[size_t(t.m_aIndices[(k + 1) % 3])]).Length();
    const float fMeanLength = float(fLengths / (3.0 * double(m_aTriangles.size())));
    if (!(fMeanLength > 0.0f) || !std::isfinite(fMeanLength))
        return;
    const float fCells = std::ceil(m_vMappingScale.x / fMeanLength);
    const float fCell = m_vMappingScale.x / fCells;

    std::set<std::pair<int, int>> setCells;
    for (const ZizVec2& p : m_vVertices)
    {
        const float fX = p.x / fCell;
        const int i = fX < 0.0f ? int(fX - 1.0f) : int(fX);
        setCells.insert({i, int(p.y / fCell)});
    }
    std::set<ZizVec2, ZizVec2Comparator> setCorners;
    for (const auto& [i, j] : setCells)
        for (int di = 0; di <= 1; ++di)
            for (int dj = 0; dj <= 1; ++dj)
                setCorners.insert(ZizVec2(float(i + di) * fCell, float(j + dj) * fCell));

    m_vVertices.clear();
    for (const ZizVec2& p : setCorners)
        m_vVertices.emplace_back(std::clamp(p.x, 0.0f, m_vMappingScale.x), std::clamp(p.y, 0.0f, m_vMappingScale.y));
    DoTriangulate();
    RemoveWithMasks(cMasks);
}

void CDelaunayTriangulation::Tessellate(int nAmount, int nEdgeRefinements, ETessMethod eMethod,
                                        std::vector<bool>& vMask1, int nWidth1, int nHeight1, bool bSolidOnly1,
                                        std::vector<bool>& vMask2, int nWidth2, int nHeight2, bool bSolidOnly2)
{
    if ((nAmount == 0 && nEdgeRefinements == 0) || m_aTriangles.isEmpty() || m_vVertices.empty())
        return;
    nAmount = std::max(nAmount, 0);
    if (eMethod != TESS_SPLIT && eMethod != TESS_GRID)
        eMethod = TESS_TRIANGULAR;
    SMasks cMasks{vMask1, nWidth1, nHeight1, bSolidOnly1, vMask2, nWidth2, nHeight2, bSolidOnly2};

    const std::vector<ZizVec2> vEntryPoints = m_vVertices;
    const QList<STriangle> aEntryTriangles = m_aTriangles;
    std::vector<STessEdge> vOutline;
    for (const auto& [pairEdge, nUses] : CountEdges(m_aTriangles))
        if (nUses == 1)
            vOutline.push_back(MakeEdge(pairEdge.first, pairEdge.second));

    if (eMethod != TESS_SPLIT)
    {
        const int nSplits = int(std::sqrt(double(nAmount) + 1.0));
        if (nSplits > 1)
        {
            SplitLongestOutlineEdges(vOutline, nSplits - 1);
            DoTriangulate();
            RemoveWithMasks(cMasks);
        }
    }
    if (eMethod == TESS_TRIANGULAR)
        InsertCentroids(nAmount, cMasks, vEntryPoints, aEntryTriangles);
    else
        SplitEdges(nAmount, cMasks);
    if (nEdgeRefinements > 0)
    {
        SplitLongestOutlineEdges(vOutline, nEdgeRefinements);
        DoTriangulate();
        RemoveWithMasks(cMasks);
    }
    if (eMethod == TESS_GRID)
        RebuildOnGrid(cMasks);
}
