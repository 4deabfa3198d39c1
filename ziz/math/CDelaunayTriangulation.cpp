#include "ziz/math/CDelaunayTriangulation.h"

#include "platform/delaunator/Delaunator.h"
#include "ziz/math/ZizGeometryQueries.h"

#include <algorithm>
#include <cmath>

namespace
{

std::vector<double> ToCoordinates(const std::vector<ZizVec2>& vPoints)
{
    std::vector<double> vCoords(2 * vPoints.size());
    const int nPoints = int(vPoints.size());
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nPoints; ++i)
    {
        vCoords[2 * i] = vPoints[i].x;
        vCoords[2 * i + 1] = vPoints[i].y;
    }
    return vCoords;
}

bool IsMaskPresent(const std::vector<bool>& vMask, int nWidth, int nHeight)
{
    // A mask smaller than its stated size is treated as absent rather than read past its end.
    return nWidth > 0 && nHeight > 0 && vMask.size() >= size_t(nWidth) * size_t(nHeight);
}

bool IsInside(const ZizVec2& p, const ZizVec2& a, const ZizVec2& b, const ZizVec2& c)
{
    const float f0 = (b - a).Cross(p - a);
    const float f1 = (c - b).Cross(p - b);
    const float f2 = (a - c).Cross(p - c);
    return (f0 >= 0.0f && f1 >= 0.0f && f2 >= 0.0f) || (f0 <= 0.0f && f1 <= 0.0f && f2 <= 0.0f);
}

int CellIndex(float fPosition, int nCells)
{
    return std::clamp(int(fPosition * float(nCells)), 0, nCells - 1);
}

} // namespace

CDelaunayTriangulation::CDelaunayTriangulation() : m_vMappingScale(1.0f, 1.0f), m_nInputVertexCount(0) {}

CDelaunayTriangulation::~CDelaunayTriangulation() = default;

void CDelaunayTriangulation::SetMappingSize(ZizVec2 vecSize)
{
    m_vMappingScale = vecSize / std::max(vecSize.x, vecSize.y);
}

void CDelaunayTriangulation::AddVertices(const std::vector<ZizVec3>& vPoints)
{
    const int nPoints = int(vPoints.size());
    m_vVertices.resize(vPoints.size());
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nPoints; ++i)
        m_vVertices[i] = ZizVec2(vPoints[i].x * m_vMappingScale.x, vPoints[i].y * m_vMappingScale.y);
    m_nInputVertexCount = nPoints;
    DoTriangulate();
}

void CDelaunayTriangulation::DoTriangulate()
{
    // With fewer than three points no triangle can exist, and none may refer to points gone.
    m_aTriangles.clear();
    if (m_vVertices.size() < 3)
        return;
    const std::vector<double> vCoords = ToCoordinates(m_vVertices);
    const delaunator::Delaunator cDelaunay(vCoords);
    m_aTriangles.reserve(qsizetype(cDelaunay.triangles.size() / 3));
    for (size_t t = 0; t + 2 < cDelaunay.triangles.size(); t += 3)
    {
        STriangle cTriangle;
        for (int k = 0; k < 3; ++k)
            cTriangle.m_aIndices[k] = int(cDelaunay.triangles[t + k]);
        m_aTriangles.append(cTriangle);
    }
}

void CDelaunayTriangulation::Reset()
{
    m_vVertices.clear();
    m_aTriangles.clear();
    m_nInputVertexCount = 0;
}

void CDelaunayTriangulation::Remove(std::vector<bool>& vMask, int nWidth, int nHeight, bool bSolidOnly)
{
    if (!IsMaskPresent(vMask, nWidth, nHeight))
        return;
    QList<STriangle> aKept;
    aKept.reserve(m_aTriangles.size());
    for (STriangle& cTriangle : m_aTriangles)
        if (IsVisible(cTriangle, vMask, nWidth, nHeight, bSolidOnly))
            aKept.append(cTriangle);
    m_aTriangles = aKept;
}

bool CDelaunayTriangulation::IsVisible(STriangle& cTriangle, std::vector<bool>& vMask, int nWidth, int nHeight,
                                       bool bSolidOnly)
{
    if (!IsMaskPresent(vMask, nWidth, nHeight))
        return true;
    ZizVec2 aCorners[3];
    for (int k = 0; k < 3; ++k)
    {
        const int nIndex = cTriangle.m_aIndices[k];
        if (nIndex < 0 || size_t(nIndex) >= m_vVertices.size())
            return !bSolidOnly;
        const ZizVec2& p = m_vVertices[size_t(nIndex)];
        aCorners[k] = ZizVec2(p.x / m_vMappingScale.x * nWidth, p.y / m_vMappingScale.y * nHeight);
    }
    const float fMinX = std::min({aCorners[0].x, aCorners[1].x, aCorners[2].x});
    const float fMaxX = std::max({aCorners[0].x, aCorners[1].x, aCorners[2].x});
    const float fMinY = std::min({aCorners[0].y, aCorners[1].y, aCorners[2].y});
    const float fMaxY = std::max({aCorners[0].y, aCorners[1].y, aCorners[2].y});
    const int nX0 = std::clamp(int(fMinX), 0, nWidth - 1), nX1 = std::clamp(int(fMaxX), 0, nWidth - 1);
    const int nY0 = std::clamp(int(fMinY), 0, nHeight - 1), nY1 = std::clamp(int(fMaxY), 0, nHeight - 1);
    const bool bDistinct =
        !(aCorners[0] == aCorners[1]) && !(aCorners[1] == aCorners[2]) && !(aCorners[0] == aCorners[2]);
    const ZizVec3 a(aCorners[0].x, aCorners[0].y, 0.0f), b(aCorners[1].x, aCorners[1].y, 0.0f),
        c(aCorners[2].x, aCorners[2].y, 0.0f);

    for (int y = nY0; y <= nY1; ++y)
        for (int x = nX0; x <= nX1; ++x)
        {
            const ZizVec2 vecCentre(float(x) + 0.5f, float(y) + 0.5f);
            bool bTouched = bDistinct && IsInside(vecCentre, aCorners[0], aCorners[1], aCorners[2]);
            if (!bTouched)
            {
                const ZizVec3 vecCentre3(vecCentre.x, vecCentre.y, 0.0f);
                bTouched = (ClosestPointOnTriangle(a, b, c, vecCentre3) - vecCentre3).LengthSquared() < 0.25f;
            }
            if (!bTouched)
                continue;
            const bool bSet = vMask[size_t(y) * size_t(nWidth) + size_t(x)];
            if (!bSolidOnly && bSet)
                return true;
            if (bSolidOnly && !bSet)
                return false;
        }
    return bSolidOnly;
}

void CDelaunayTriangulation::RemoveSolidVerts(std::vector<bool>& vMask, int nWidth, int nHeight, bool bKeepSet,
                                              bool bKeepInput)
{
    if (!IsMaskPresent(vMask, nWidth, nHeight))
        return;
    std::vector<ZizVec2> vKept;
    for (size_t i = 0; i < m_vVertices.size(); ++i)
    {
        const ZizVec2& p = m_vVertices[i];
        const int nX = CellIndex(p.x / m_vMappingScale.x, nWidth);
        const int nY = CellIndex(p.y / m_vMappingScale.y, nHeight);
        const bool bSet = vMask[size_t(nY) * size_t(nWidth) + size_t(nX)];
        if (bSet == bKeepSet || (bKeepInput && int(i) < m_nInputVertexCount))
            vKept.push_back(p);
    }
    m_vVertices.swap(vKept);
    DoTriangulate();
}

void CDelaunayTriangulation::GetVertices(std::vector<ZizVec3>& vOut)
{
    vOut.resize(m_vVertices.size());
    for (size_t i = 0; i < m_vVertices.size(); ++i)
        vOut[i] = ZizVec3(m_vVertices[i].x / m_vMappingScale.x, m_vVertices[i].y / m_vMappingScale.y, 0.0f);
}

void CDelaunayTriangulation::GetIndices(std::vector<int>& vOut)
{
    vOut.clear();
    vOut.reserve(size_t(m_aTriangles.size()) * 3);
    for (const STriangle& cTriangle : m_aTriangles)
    {
        const int* p = cTriangle.m_aIndices;
        if (p[0] < 0 || p[1] < 0 || p[2] < 0)
            continue;
        vOut.insert(vOut.end(), {p[0], p[2], p[1]});
    }
}

void CDelaunayTriangulation::GetBorder(std::vector<ZizVec3>& vOut)
{
    vOut.clear();
    if (m_vVertices.size() < 3)
        return;
    const std::vector<double> vCoords = ToCoordinates(m_vVertices);
    const delaunator::Delaunator cDelaunay(vCoords);
    std::vector<bool> vOnHull(m_vVertices.size(), false);
    for (size_t e = 0; e < cDelaunay.halfedges.size(); ++e)
        if (cDelaunay.halfedges[e] == delaunator::INVALID_INDEX)
        {
            vOnHull[cDelaunay.triangles[e]] = true;
            vOnHull[cDelaunay.triangles[delaunator::NextHalfedge(e)]] = true;
        }
    for (size_t i = 0; i < m_vVertices.size(); ++i)
        if (vOnHull[i])
            vOut.emplace_back(m_vVertices[i].x / m_vMappingScale.x, m_vVertices[i].y / m_vMappingScale.y, 0.0f);
}
