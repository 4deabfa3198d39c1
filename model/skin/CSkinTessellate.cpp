#include "model/skin/CPositionWeldGrid.h"
#include "model/skin/CSkin.h"

#include <algorithm>
#include <cmath>

namespace
{
// One triangle during tessellation; edge keys are weld numbers so that neighbours across a
// texture seam (split vertices at one place) are found too.
struct STriangle
{
    uint32_t m_auiCorners[3];
    ZizIVec2 m_aEdges[3];
    float m_fReserved = 0.0f;
    float m_fScore = 0.0f;
    bool m_bFlag = false;

    // Greater score first when sorted.
    bool operator<(const STriangle& other) const { return m_fScore > other.m_fScore; }

    void Compute(const CSkinVertex* pVertices, CPositionWeldGrid& mapWeld)
    {
        const ZizVec3& a = pVertices[m_auiCorners[0]].m_vecPosition;
        const ZizVec3& b = pVertices[m_auiCorners[1]].m_vecPosition;
        const ZizVec3& c = pVertices[m_auiCorners[2]].m_vecPosition;
        const float fFourAreaSquared = (c - a).Cross(b - a).LengthSquared();
        const float afEdges[3] = {(a - b).LengthSquared(), (b - c).LengthSquared(), (c - a).LengthSquared()};
        const float fLargest = *std::max_element(afEdges, afEdges + 3);
        const float fRatio = fLargest > 0.0f ? *std::min_element(afEdges, afEdges + 3) / fLargest : 0.0f;
        m_fScore = fFourAreaSquared * (1.0f - std::pow(fRatio, 0.1f));
        uint32_t auiWeld[3];
        for (int i = 0; i < 3; ++i)
            auiWeld[i] = mapWeld.FindOrAdd(pVertices[m_auiCorners[i]].m_vecPosition);
        for (int j = 0; j < 3; ++j)
        {
            const int n0 = int(auiWeld[j]);
            const int n1 = int(auiWeld[(j + 1) % 3]);
            m_aEdges[j] = ZizIVec2(std::min(n0, n1), std::max(n0, n1));
        }
    }
};

struct SWorkMesh
{
    std::vector<CSkinVertex> m_vVertices;
    std::vector<CSkinVertexExtra> m_vExtras;
};

// The vertex between two or three corners: averaged place, frame, texture coordinates and colour;
// everything else at the constructor defaults.
uint32_t AppendAverage(SWorkMesh& sMesh, const uint32_t* pCorners, int nCount)
{
    const float fWeight = 1.0f / float(nCount);
    CSkinVertex vertex;
    CSkinVertexExtra extra;
    vertex.m_vecPosition = vertex.m_vecAnchor = vertex.m_vecNormal = vertex.m_vecBinormal = vertex.m_vecTangent =
        ZizVec3::kZero;
    vertex.m_vecTexCoord = ZizVec2::kZero;
    vertex.m_fBlendValue = 0.0f;
    extra.m_vecAux = ZizVec2::kZero;
    uint32_t auiColors[3];
    const float afWeights[3] = {fWeight, fWeight, fWeight};
    for (int i = 0; i < nCount; ++i)
    {
        const CSkinVertex& corner = sMesh.m_vVertices[pCorners[i]];
        vertex.m_vecPosition += corner.m_vecPosition * fWeight;
        vertex.m_vecAnchor += corner.m_vecAnchor * fWeight;
        vertex.m_vecTexCoord += corner.m_vecTexCoord * fWeight;
        vertex.m_fBlendValue += corner.m_fBlendValue * fWeight;
        vertex.m_vecNormal += corner.m_vecNormal * fWeight;
        vertex.m_vecBinormal += corner.m_vecBinormal * fWeight;
        vertex.m_vecTangent += corner.m_vecTangent * fWeight;
        auiColors[i] = corner.m_uiColor;
        extra.m_vecAux += sMesh.m_vExtras[pCorners[i]].m_vecAux * fWeight;
    }
    vertex.m_vecNormal.Normalize();
    vertex.m_vecBinormal.Normalize();
    vertex.m_vecTangent.Normalize();
    vertex.m_uiColor = WeightPackedColors(auiColors, afWeights, nCount);
    vertex.m_uiPickIndex = sMesh.m_vVertices[pCorners[0]].m_uiPickIndex;
    sMesh.m_vVertices.push_back(vertex);
    sMesh.m_vExtras.push_back(extra);
    return uint32_t(sMesh.m_vVertices.size() - 1);
}

bool Near(const ZizVec3& a, const ZizVec3& b)
{
    return std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f && std::fabs(a.z - b.z) <= 1e-5f;
}

// Whether two split vertices carry the same data, so that the neighbour can share the first.
bool SameSplitVertex(const CSkinVertex& a, const CSkinVertex& b)
{
    return Near(a.m_vecPosition, b.m_vecPosition) && Near(a.m_vecAnchor, b.m_vecAnchor) &&
           Near(a.m_vecNormal, b.m_vecNormal) && Near(a.m_vecBinormal, b.m_vecBinormal) &&
           Near(a.m_vecTangent, b.m_vecTangent) && std::fabs(a.m_vecTexCoord.x - b.m_vecTexCoord.x) <= 1e-5f &&
           std::fabs(a.m_vecTexCoord.y - b.m_vecTexCoord.y) <= 1e-5f && a.m_uiPickIndex == b.m_uiPickIndex &&
           a.m_uiColor == b.m_uiColor;
}

STriangle MakeTriangle(uint32_t a, uint32_t b, uint32_t c, const SWorkMesh& sMesh, CPositionWeldGrid& mapWeld)
{
    STriangle sTri;
    sTri.m_auiCorners[0] = a;
    sTri.m_auiCorners[1] = b;
    sTri.m_auiCorners[2] = c;
    sTri.Compute(sMesh.m_vVertices.data(), mapWeld);
    return sTri;
}

// Splits every triangle (before uiEnd) that has the given edge key at that edge's midpoint.
void SplitNeighbours(std::vector<STriangle>& vTriangles, size_t uiEnd, const ZizIVec2& key, SWorkMesh& sMesh,
                     CPositionWeldGrid& mapWeld)
{
    for (size_t n = 0; n < uiEnd; ++n)
        for (int j = 0; j < 3; ++j)
        {
            if (!(vTriangles[n].m_aEdges[j] == key))
                continue;
            const uint32_t a = vTriangles[n].m_auiCorners[j];
            const uint32_t b = vTriangles[n].m_auiCorners[(j + 1) % 3];
            const uint32_t o = vTriangles[n].m_auiCorners[(j + 2) % 3];
            const uint32_t auiEnds[2] = {a, b};
            uint32_t uiMid = AppendAverage(sMesh, auiEnds, 2);
            if (uiMid > 0 && SameSplitVertex(sMesh.m_vVertices[uiMid], sMesh.m_vVertices[uiMid - 1]))
            {
                sMesh.m_vVertices.pop_back();
                sMesh.m_vExtras.pop_back();
                --uiMid;
            }
            vTriangles[n] = MakeTriangle(a, uiMid, o, sMesh, mapWeld);
            vTriangles.push_back(MakeTriangle(uiMid, b, o, sMesh, mapWeld));
            break;
        }
}

void SplitLargest(std::vector<STriangle>& vTriangles, SWorkMesh& sMesh, CPositionWeldGrid& mapWeld)
{
    std::stable_sort(vTriangles.begin(), vTriangles.end());
    const STriangle sTop = vTriangles[0];
    const uint32_t* c = sTop.m_auiCorners;
    float afLengths[3];
    for (int k = 0; k < 3; ++k)
        afLengths[k] =
            (sMesh.m_vVertices[c[k]].m_vecPosition - sMesh.m_vVertices[c[(k + 1) % 3]].m_vecPosition).Length();
    const int k = int(std::max_element(afLengths, afLengths + 3) - afLengths);
    const float fShortest = *std::min_element(afLengths, afLengths + 3);
    if (afLengths[k] / fShortest > 1.25f)
    {
        const uint32_t auiEnds[2] = {c[k], c[(k + 1) % 3]};
        const uint32_t uiMid = AppendAverage(sMesh, auiEnds, 2);
        vTriangles[0] = MakeTriangle(c[k], uiMid, c[(k + 2) % 3], sMesh, mapWeld);
        vTriangles.push_back(MakeTriangle(uiMid, c[(k + 1) % 3], c[(k + 2) % 3], sMesh, mapWeld));
        SplitNeighbours(vTriangles, vTriangles.size(), sTop.m_aEdges[k], sMesh, mapWeld);
        return;
    }
    const uint32_t uiCentre = AppendAverage(sMesh, c, 3);
    vTriangles[0] = MakeTriangle(c[0], c[1], uiCentre, sMesh, mapWeld);
    vTriangles.push_back(MakeTriangle(c[1], c[2], uiCentre, sMesh, mapWeld));
    vTriangles.push_back(MakeTriangle(c[2], c[0], uiCentre, sMesh, mapWeld));
}
} // namespace

void CSkin::Tesselate(float fAmount)
{
    if (m_uiNumIndices < 3 || m_uiNumVertices == 0)
        return;
    ZizBox3 cBox;
    for (uint32_t i = 0; i < m_uiNumVertices; ++i)
        cBox.ExpandAround(m_pVertices[i].m_vecPosition);
    const ZizVec3 vecSize = cBox.Dimensions();
    const float fSmallest = std::min({vecSize.x, vecSize.y, vecSize.z});
    CPositionWeldGrid mapWeld(fSmallest * 0.001f / fAmount);

    SWorkMesh sMesh;
    sMesh.m_vVertices.assign(m_pVertices, m_pVertices + m_uiNumVertices);
    sMesh.m_vExtras.assign(m_pVertexExtras, m_pVertexExtras + m_uiNumVertices);
    std::vector<STriangle> vEligible;
    std::vector<uint32_t> vFixed;
    vEligible.reserve(size_t(m_uiNumIndices) * size_t(std::max(0.0f, std::trunc(fAmount + 1.5f))) / 3);
    for (uint32_t i = 0; i + 2 < m_uiNumIndices; i += 3)
    {
        const uint32_t* pTri = m_pIndices + i;
        const bool bEligible =
            std::any_of(pTri, pTri + 3, [&](uint32_t v) { return m_pVertices[v].m_fBlendValue > -0.5f; });
        if (bEligible)
            vEligible.push_back(MakeTriangle(pTri[0], pTri[1], pTri[2], sMesh, mapWeld));
        else
            vFixed.insert(vFixed.end(), pTri, pTri + 3);
    }
    const size_t uiTarget = size_t(std::max(0.0f, std::trunc(float(vEligible.size()) * (1.0f + fAmount) + 0.4f)));
    while (!vEligible.empty() && vEligible.size() < uiTarget)
        SplitLargest(vEligible, sMesh, mapWeld);

    SetNumVertices(uint32_t(sMesh.m_vVertices.size()));
    std::copy(sMesh.m_vVertices.begin(), sMesh.m_vVertices.end(), m_pVertices);
    std::copy(sMesh.m_vExtras.begin(), sMesh.m_vExtras.end(), m_pVertexExtras);
    SetNumIndices(uint32_t(vFixed.size() + 3 * vEligible.size()));
    std::copy(vFixed.begin(), vFixed.end(), m_pIndices);
    uint32_t* pOut = m_pIndices + vFixed.size();
    for (const STriangle& sTri : vEligible)
        pOut = std::copy(sTri.m_auiCorners, sTri.m_auiCorners + 3, pOut);
}
