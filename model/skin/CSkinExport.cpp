#include "model/skin/CSkin.h"

#include "ziz/core/ZizSysApp.h"

#include <algorithm>

namespace
{
constexpr float c_fDegenerate = 1e-9f;

// Appends the output index of source vertex i, copying the vertex on its first use.
void AddRemapped(const CSkin& cSkin, uint32_t i, std::vector<CSkinVertex>& vOutVertices,
                 std::vector<CSkinVertexExtra>& vOutExtras, std::vector<uint32_t>& vTarget,
                 std::map<int, int>& mapRemap)
{
    const auto [it, bNew] = mapRemap.try_emplace(int(i), int(vOutVertices.size()));
    vTarget.push_back(uint32_t(it->second));
    if (bNew)
    {
        vOutVertices.push_back(cSkin.m_pVertices[i]);
        vOutExtras.push_back(cSkin.m_pVertexExtras[i]);
    }
}
} // namespace

void CSkin::OptimizeForExport(std::vector<CSkinVertex>& vOutVertices, std::vector<CSkinVertexExtra>& vOutExtras,
                              std::vector<uint32_t>& vOutIndices, std::vector<uint32_t>& vOutQuadIndices,
                              std::map<int, int>& mapRemap) const
{
    vOutVertices.reserve(vOutVertices.size() + m_uiNumVertices);
    vOutExtras.reserve(vOutExtras.size() + m_uiNumVertices);
    vOutIndices.reserve(vOutIndices.size() + m_uiNumIndices);
    vOutQuadIndices.reserve(vOutQuadIndices.size() + m_uiNumQuadIndices);
    auto fnPosition = [this](uint32_t i) { return m_pVertices[i].m_vecPosition; };
    auto fnAdd = [&](uint32_t i, std::vector<uint32_t>& vTarget)
    { AddRemapped(*this, i, vOutVertices, vOutExtras, vTarget, mapRemap); };
    for (uint32_t i = 0; i + 2 < m_uiNumIndices; i += 3)
    {
        const uint32_t* t = m_pIndices + i;
        const ZizVec3 p0 = fnPosition(t[0]);
        if ((p0 - fnPosition(t[1])).Cross(p0 - fnPosition(t[2])).LengthSquared() <= c_fDegenerate)
            continue;
        for (int c = 0; c < 3; ++c)
            fnAdd(t[c], vOutIndices);
    }
    if (m_uiNumQuadIndices == 0 || !m_pQuadIndices)
        return;
    for (uint32_t i = 0; i + 3 < m_uiNumQuadIndices; i += 4)
    {
        const uint32_t* q = m_pQuadIndices + i;
        const ZizVec3 p0 = fnPosition(q[0]);
        const ZizVec3 n = (fnPosition(q[1]) - p0).Cross(fnPosition(q[2]) - p0);
        const ZizVec3 m = (fnPosition(q[2]) - p0).Cross(fnPosition(q[3]) - p0);
        if (n.Normalized().Dot(m.Normalized()) > c_fDegenerate)
        {
            for (int c = 0; c < 4; ++c)
                fnAdd(q[c], vOutQuadIndices);
            continue;
        }
        if (n.LengthSquared() > c_fDegenerate)
            for (uint32_t c : {q[0], q[1], q[2]})
                fnAdd(c, vOutIndices);
        if (m.LengthSquared() > c_fDegenerate)
            for (uint32_t c : {q[0], q[2], q[3]})
                fnAdd(c, vOutIndices);
    }
}

void CSkin::GetExportData(std::vector<CSkinVertex>& vVertices, std::vector<uint32_t>& vIndices) const
{
    if (m_uiNumVertices == 0 || m_uiNumIndices == 0)
        return;
    vVertices.assign(m_pVertices, m_pVertices + m_uiNumVertices);
    if (m_bUsePositionOffset)
        for (CSkinVertex& vertex : vVertices)
            vertex.m_vecPosition += m_vecPositionOffset;
    vIndices.assign(m_pIndices, m_pIndices + m_uiNumIndices);
}

void CSkin::GetExportData(std::vector<CSkinVertex*>& vVertexPointers, std::vector<uint32_t>& vIndices) const
{
    if (m_uiNumVertices == 0 || m_uiNumIndices == 0)
        return;
    vVertexPointers.resize(m_uiNumVertices);
    for (uint32_t i = 0; i < m_uiNumVertices; ++i)
        vVertexPointers[i] = m_pVertices + i;
    vIndices.assign(m_pIndices, m_pIndices + m_uiNumIndices);
}

void CSkin::StartNewStrip()
{
    m_bStripParity = 1;
    m_auiStripLast[0] = 0xFFFFFFFFu;
    m_auiStripLast[1] = 0xFFFFFFFFu;
}

void CSkin::ReportNextStripIndex(uint32_t& uiCursor, uint32_t uiIndex)
{
    const uint32_t b = m_auiStripLast[0];
    const uint32_t d = m_auiStripLast[1];
    if (b == 0xFFFFFFFFu)
    {
        m_auiStripLast[0] = uiIndex;
        return;
    }
    if (d != 0xFFFFFFFFu)
    {
        const bool bParity = m_bStripParity;
        m_bStripParity = !bParity;
        if (d != b && b != uiIndex && d != uiIndex)
        {
            if (uint64_t(uiCursor) + 3 > m_uiIndexCapacity)
            {
                // A caller that sized the array too small loses the triangle, not the heap.
                ZizPrintToConsole("<error>Strip triangle beyond the skin's index array.\n");
                m_auiStripLast[1] = b;
                m_auiStripLast[0] = uiIndex;
                return;
            }
            const uint32_t auiTriangle[3] = {bParity ? d : uiIndex, b, bParity ? uiIndex : d};
            std::copy(auiTriangle, auiTriangle + 3, m_pIndices + uiCursor);
            uiCursor += 3;
        }
    }
    m_auiStripLast[1] = b;
    m_auiStripLast[0] = uiIndex;
}
