#include "model/skin/CSkin.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

namespace
{
// One triangle while it is cut: corners in slots 0-2, the split points of the current cut in 3-4.
struct SCutTriangle
{
    CSkinVertex m_aCutVertices[5];
    CSkinVertexExtra m_aCutExtras[5];

    // New slot 0 = old slot 2, 1 = old 0, 2 = old 1; the winding stays.
    void Rotate()
    {
        std::rotate(m_aCutVertices, m_aCutVertices + 2, m_aCutVertices + 3);
        std::rotate(m_aCutExtras, m_aCutExtras + 2, m_aCutExtras + 3);
    }

    SCutTriangle Piece(int a, int b, int c) const
    {
        SCutTriangle sPiece;
        const int anSlots[3] = {a, b, c};
        for (int i = 0; i < 3; ++i)
        {
            sPiece.m_aCutVertices[i] = m_aCutVertices[anSlots[i]];
            sPiece.m_aCutExtras[i] = m_aCutExtras[anSlots[i]];
        }
        return sPiece;
    }

    void CopySlot(int nTo, const SCutTriangle& from, int nFrom)
    {
        m_aCutVertices[nTo] = from.m_aCutVertices[nFrom];
        m_aCutExtras[nTo] = from.m_aCutExtras[nFrom];
    }
};

// Everything gathered for one unit square of texture space.
struct SUvSeamArea
{
    std::vector<SCutTriangle> m_aCutTriangles;
    std::vector<CSkinVertex> m_aAreaVertices;
    std::vector<CSkinVertexExtra> m_aAreaExtras;
    std::vector<uint32_t> m_aAreaIndices;
};

// Tiles by row, then column.
struct ZizIVec2Comparator2
{
    bool operator()(const ZizIVec2& a, const ZizIVec2& b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};

float& Coordinate(CSkinVertex& vertex, int nAxis)
{
    return nAxis == 0 ? vertex.m_vecTexCoord.x : vertex.m_vecTexCoord.y;
}

// Integer lines strictly inside the coordinate range (by more than the snap distance).
std::vector<int> CutLines(float fMin, float fMax, float fSnap)
{
    std::vector<int> vLines;
    if (!std::isfinite(fMin) || !std::isfinite(fMax))
        return vLines;
    const double dFirst = std::ceil(double(fMin + fSnap));
    const double dEnd = std::ceil(double(fMax - fSnap));
    for (double k = dFirst; k < dEnd; k += 1.0)
        vLines.push_back(int(k));
    return vLines;
}

// Cuts one triangle against the line x = k; pieces leaving the triangle go to vOut.
void CutTriangle(SCutTriangle& sTri, int nAxis, float k, Verdelune::EWindMode eWindMode,
                 std::vector<SCutTriangle>& vOut)
{
    int anEdges[2];
    int nCrossings = 0;
    for (int e = 0; e < 3 && nCrossings < 2; ++e)
    {
        CSkinVertex& a = sTri.m_aCutVertices[e];
        CSkinVertex& b = sTri.m_aCutVertices[(e + 1) % 3];
        const float d = Coordinate(b, nAxis) - Coordinate(a, nAxis);
        if (d == 0.0f)
            continue;
        const float t = (k - Coordinate(a, nAxis)) / d;
        if (!(t > 0.0f && t < 1.0f))
            continue;
        const int nSlot = 3 + nCrossings;
        CSkinVertex::Lerp(&sTri.m_aCutVertices[nSlot], &a, &b, t, eWindMode);
        CSkinVertexExtra::Lerp(&sTri.m_aCutExtras[nSlot], &sTri.m_aCutExtras[e], &sTri.m_aCutExtras[(e + 1) % 3], t,
                               eWindMode);
        sTri.m_aCutVertices[nSlot].m_vecNormal.Normalize();
        sTri.m_aCutVertices[nSlot].m_vecBinormal.Normalize();
        sTri.m_aCutVertices[nSlot].m_vecTangent.Normalize();
        anEdges[nCrossings++] = e;
    }
    if (nCrossings == 0)
        return;
    if (nCrossings == 1)
    {
        const int s = anEdges[0];
        SCutTriangle sCopy = sTri.Piece(0, 1, 2);
        sCopy.CopySlot(s, sTri, 3);
        vOut.push_back(sCopy);
        sTri.CopySlot((s + 1) % 3, sTri, 3);
        return;
    }
    if (anEdges[0] == 0 && anEdges[1] == 2)
    {
        sTri.Rotate();
        std::swap(sTri.m_aCutVertices[3], sTri.m_aCutVertices[4]);
        std::swap(sTri.m_aCutExtras[3], sTri.m_aCutExtras[4]);
    }
    else if (anEdges[0] == 1)
    {
        sTri.Rotate();
        sTri.Rotate();
    }
    // Slots: 0 corner 0, 1 corner 1 (cut off alone), 2 corner 2, 3 P0 on edge 0, 4 P1 on edge 1.
    const ZizVec3& c0 = sTri.m_aCutVertices[0].m_vecPosition;
    const ZizVec3& c2 = sTri.m_aCutVertices[2].m_vecPosition;
    const ZizVec3& p0 = sTri.m_aCutVertices[3].m_vecPosition;
    const ZizVec3& p1 = sTri.m_aCutVertices[4].m_vecPosition;
    if ((c2 - p0).LengthSquared() <= (c0 - p1).LengthSquared())
    {
        vOut.push_back(sTri.Piece(0, 3, 2));
        vOut.push_back(sTri.Piece(2, 3, 4));
    }
    else
    {
        vOut.push_back(sTri.Piece(0, 3, 4));
        vOut.push_back(sTri.Piece(0, 4, 2));
    }
    sTri = sTri.Piece(3, 1, 4);
}

void CutAlongLines(std::vector<SCutTriangle>& vWork, int nAxis, const std::vector<int>& vLines,
                   Verdelune::EWindMode eWindMode)
{
    std::vector<SCutTriangle> vPieces;
    for (int nLine : vLines)
    {
        const size_t n = vWork.size();
        for (size_t t = 0; t < n; ++t)
            CutTriangle(vWork[t], nAxis, float(nLine), eWindMode, vPieces);
        vWork.insert(vWork.end(), vPieces.begin(), vPieces.end());
        vPieces.clear();
    }
}

// Shares vertices within a tile exactly where their shifted coordinates are equal.
void WeldArea(SUvSeamArea& sArea)
{
    const size_t uiCorners = 3 * sArea.m_aCutTriangles.size();
    sArea.m_aAreaVertices.reserve(uiCorners);
    sArea.m_aAreaExtras.reserve(uiCorners);
    sArea.m_aAreaIndices.reserve(uiCorners);
    std::map<ZizVec2, uint32_t, ZizVec2ComparatorTolerance> mapWeld;
    for (const SCutTriangle& sTri : sArea.m_aCutTriangles)
        for (int c = 0; c < 3; ++c)
        {
            const auto [it, bNew] =
                mapWeld.try_emplace(sTri.m_aCutVertices[c].m_vecTexCoord, uint32_t(sArea.m_aAreaVertices.size()));
            sArea.m_aAreaIndices.push_back(it->second);
            if (bNew)
            {
                sArea.m_aAreaVertices.push_back(sTri.m_aCutVertices[c]);
                sArea.m_aAreaExtras.push_back(sTri.m_aCutExtras[c]);
            }
        }
}
} // namespace

void CSkin::CutUVSeams(float fSnap, Verdelune::EWindMode eWindMode, std::vector<CSkin*>& vTileSkins) const
{
    std::vector<SCutTriangle> vWork;
    vWork.reserve(size_t(m_uiNumIndices) * 2 / 3);
    ZizVec2 vecMin(FLT_MAX, FLT_MAX);
    ZizVec2 vecMax(-FLT_MAX, -FLT_MAX);
    for (uint32_t i = 0; i + 2 < m_uiNumIndices; i += 3)
    {
        SCutTriangle sTri;
        for (int c = 0; c < 3; ++c)
        {
            sTri.m_aCutVertices[c] = m_pVertices[m_pIndices[i + c]];
            sTri.m_aCutExtras[c] = m_pVertexExtras[m_pIndices[i + c]];
            for (int nAxis = 0; nAxis < 2; ++nAxis)
            {
                float& x = Coordinate(sTri.m_aCutVertices[c], nAxis);
                const float r = std::round(x);
                if (std::fabs(x - r) < fSnap)
                    x = r;
                vecMin[nAxis] = std::min(vecMin[nAxis], x);
                vecMax[nAxis] = std::max(vecMax[nAxis], x);
            }
        }
        vWork.push_back(sTri);
    }
    CutAlongLines(vWork, 0, CutLines(vecMin.x, vecMax.x, fSnap), eWindMode);
    CutAlongLines(vWork, 1, CutLines(vecMin.y, vecMax.y, fSnap), eWindMode);

    std::map<ZizIVec2, SUvSeamArea, ZizIVec2Comparator2> mapTiles;
    for (SCutTriangle& sTri : vWork)
    {
        float afSums[2] = {0.0f, 0.0f};
        for (int nAxis = 0; nAxis < 2; ++nAxis)
            for (int c = 0; c < 3; ++c)
                afSums[nAxis] += Coordinate(sTri.m_aCutVertices[c], nAxis);
        const ZizIVec2 tile(int(std::floor(afSums[0] * 0.33333334f)), int(std::floor(afSums[1] * 0.33333334f)));
        for (int c = 0; c < 3; ++c)
            sTri.m_aCutVertices[c].m_vecTexCoord -= ZizVec2(float(tile.x), float(tile.y));
        auto [it, bNew] = mapTiles.try_emplace(tile);
        if (bNew)
            it->second.m_aCutTriangles.reserve(100);
        it->second.m_aCutTriangles.push_back(sTri);
    }

    for (size_t i = mapTiles.size(); i < vTileSkins.size(); ++i)
        delete vTileSkins[i];
    const size_t uiReused = std::min(vTileSkins.size(), mapTiles.size());
    vTileSkins.resize(mapTiles.size());
    for (size_t i = uiReused; i < vTileSkins.size(); ++i)
        vTileSkins[i] = new CSkin();
    size_t uiSkin = 0;
    for (auto& [tile, sArea] : mapTiles)
    {
        WeldArea(sArea);
        CSkin& cOut = *vTileSkins[uiSkin++];
        cOut.m_nUvTileX = tile.x;
        cOut.m_nUvTileY = tile.y;
        cOut.SetNumVertices(uint32_t(sArea.m_aAreaVertices.size()));
        cOut.SetNumIndices(uint32_t(sArea.m_aAreaIndices.size()));
        std::copy(sArea.m_aAreaVertices.begin(), sArea.m_aAreaVertices.end(), cOut.m_pVertices);
        std::copy(sArea.m_aAreaExtras.begin(), sArea.m_aAreaExtras.end(), cOut.m_pVertexExtras);
        std::copy(sArea.m_aAreaIndices.begin(), sArea.m_aAreaIndices.end(), cOut.m_pIndices);
    }
}
