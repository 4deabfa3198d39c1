#include "model/skin/CSkin.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// An entry of the work stack of Ensure01UVs.
struct S01Triangle
{
    uint32_t m_auiCorners[3];
};

bool Straddles(float a, float b)
{
    const float fLow = std::min(a, b);
    const float fHigh = std::max(a, b);
    const float k = std::ceil(fLow);
    return k > fLow && fHigh > k;
}

struct SEdgeStraddle
{
    bool m_bU;
    bool m_bV;
};

SEdgeStraddle EdgeStraddle(const CSkinVertex& a, const CSkinVertex& b)
{
    return {Straddles(a.m_vecTexCoord.x, b.m_vecTexCoord.x), Straddles(a.m_vecTexCoord.y, b.m_vecTexCoord.y)};
}

// Candidate edges in the order 01, 02, 12, as (start corner, end corner) positions.
constexpr int c_anEdges[3][2] = {{0, 1}, {0, 2}, {1, 2}};

bool TriangleStraddles(const std::vector<CSkinVertex>& vVertices, const uint32_t* pCorners)
{
    for (const auto& anEdge : c_anEdges)
    {
        const SEdgeStraddle s = EdgeStraddle(vVertices[pCorners[anEdge[0]]], vVertices[pCorners[anEdge[1]]]);
        if (s.m_bU || s.m_bV)
            return true;
    }
    return false;
}

// The split vertex at fraction a from e towards c: geometry and frame blended, wind, colour and
// pick data taken from e.
CSkinVertex SplitVertex(const CSkinVertex& e, const CSkinVertex& c, float a)
{
    CSkinVertex s = e;
    auto fnBlendWords = [&](int nFirst, int nLast)
    {
        for (int i = nFirst; i <= nLast; ++i)
            s.Floats()[i] = e.Floats()[i] + (c.Floats()[i] - e.Floats()[i]) * a;
    };
    fnBlendWords(0, 10);
    fnBlendWords(12, 16);
    fnBlendWords(19, 22);
    fnBlendWords(35, 37);
    s.m_vecNormal.Normalize();
    s.m_vecBinormal.Normalize();
    s.m_vecTangent.Normalize();
    return s;
}
} // namespace

void CSkin::ApplyUVArea(ZizVec2* pCorners)
{
    if (!pCorners)
        return;
    for (uint32_t i = 0; i < m_uiNumVertices; ++i)
    {
        ZizVec2& uv = m_pVertices[i].m_vecTexCoord;
        const ZizVec2 vecBottom = pCorners[0] + (pCorners[1] - pCorners[0]) * uv.x;
        const ZizVec2 vecTop = pCorners[3] + (pCorners[2] - pCorners[3]) * uv.x;
        uv = vecBottom + (vecTop - vecBottom) * uv.y;
    }
}

void CSkin::Ensure01UVs()
{
    if (m_uiNumIndices < 3)
        return;
    std::vector<CSkinVertex> vVertices(m_pVertices, m_pVertices + m_uiNumVertices);
    std::vector<CSkinVertexExtra> vExtras(m_pVertexExtras, m_pVertexExtras + m_uiNumVertices);
    std::vector<uint32_t> vIndices;
    std::vector<S01Triangle> vStack;
    auto fnClassify = [&](const S01Triangle& sTri)
    {
        if (TriangleStraddles(vVertices, sTri.m_auiCorners))
            vStack.push_back(sTri);
        else
            vIndices.insert(vIndices.end(), sTri.m_auiCorners, sTri.m_auiCorners + 3);
    };
    for (uint32_t i = 0; i + 2 < m_uiNumIndices; i += 3)
        fnClassify({{m_pIndices[i], m_pIndices[i + 1], m_pIndices[i + 2]}});
    if (vStack.empty())
        return;

    while (!vStack.empty())
    {
        const S01Triangle sTri = vStack.back();
        vStack.pop_back();
        int nChosen = -1;
        for (int nPass = 0; nPass < 2 && nChosen < 0; ++nPass)
            for (int e = 0; e < 3 && nChosen < 0; ++e)
            {
                const SEdgeStraddle s = EdgeStraddle(vVertices[sTri.m_auiCorners[c_anEdges[e][0]]],
                                                     vVertices[sTri.m_auiCorners[c_anEdges[e][1]]]);
                if (nPass == 0 ? (s.m_bU && s.m_bV) : (s.m_bU || s.m_bV))
                    nChosen = e;
            }
        const uint32_t uiStart = sTri.m_auiCorners[c_anEdges[nChosen][0]];
        const uint32_t uiEnd = sTri.m_auiCorners[c_anEdges[nChosen][1]];
        const CSkinVertex& e = vVertices[uiStart];
        const CSkinVertex& c = vVertices[uiEnd];
        const int nAxis = EdgeStraddle(e, c).m_bU ? 0 : 1;
        const float fStart = e.m_vecTexCoord[nAxis];
        const float fEnd = c.m_vecTexCoord[nAxis];
        const float fLine = fStart < fEnd ? std::ceil(fStart) : std::floor(fStart);
        const float a = (fLine - fStart) / (fEnd - fStart);
        if (!(a > 0.001f))
        {
            // Too close to a corner to split: kept whole so that no triangle is lost.
            vIndices.insert(vIndices.end(), sTri.m_auiCorners, sTri.m_auiCorners + 3);
            continue;
        }
        const CSkinVertex sSplit = SplitVertex(e, c, a);
        const CSkinVertexExtra sStartExtra = vExtras[uiStart];
        const uint32_t uiS1 = uint32_t(vVertices.size());
        const uint32_t uiS2 = uiS1 + 1;
        const uint32_t uiOpposite = uiS1 + 2;
        const uint32_t uiOppositeSource = sTri.m_auiCorners[3 - c_anEdges[nChosen][0] - c_anEdges[nChosen][1]];
        const CSkinVertex sOpposite = vVertices[uiOppositeSource];
        const CSkinVertexExtra sOppositeExtra = vExtras[uiOppositeSource];
        vVertices.insert(vVertices.end(), {sSplit, sSplit, sOpposite});
        vExtras.insert(vExtras.end(), {sStartExtra, sStartExtra, sOppositeExtra});
        const uint32_t* i = sTri.m_auiCorners;
        S01Triangle sT1, sT2;
        if (nChosen == 0)
            sT1 = {{i[0], uiS1, i[2]}}, sT2 = {{uiS2, i[1], uiOpposite}};
        else if (nChosen == 1)
            sT1 = {{i[0], i[1], uiS1}}, sT2 = {{uiS2, uiOpposite, i[2]}};
        else
            sT1 = {{i[0], i[1], uiS1}}, sT2 = {{uiOpposite, uiS2, i[2]}};
        fnClassify(sT1);
        fnClassify(sT2);
    }

    SetNumIndices(uint32_t(vIndices.size()));
    std::copy(vIndices.begin(), vIndices.end(), m_pIndices);
    SetNumVertices(uint32_t(vVertices.size()));
    std::copy(vVertices.begin(), vVertices.end(), m_pVertices);
    std::copy(vExtras.begin(), vExtras.end(), m_pVertexExtras);
    for (uint32_t k = 0; k < m_uiNumVertices; ++k)
    {
        ZizVec2& uv = m_pVertices[k].m_vecTexCoord;
        uv.x -= std::floor(uv.x);
        uv.y -= std::floor(uv.y);
    }
}
