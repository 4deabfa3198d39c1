// Faces of a branch skin: one triangle strip between each pair of neighbouring rings, and quads
// that spread the surplus vertices of a larger ring evenly round it.
#include "generators/branch/BranchSpineSample.h"
#include "generators/branch/CBranchNode.h"

#include <algorithm>
#include <cmath>

namespace
{

// The first and second diagonal of a quad measured along the frame's X axis.
bool SplitAlongOtherDiagonal(const CSkin& cSkin, const uint32_t* q, const ZizVec3& X)
{
    const ZizVec3& c0 = cSkin.m_pVertices[q[0]].m_vecPosition;
    const ZizVec3& c1 = cSkin.m_pVertices[q[1]].m_vecPosition;
    const ZizVec3& c2 = cSkin.m_pVertices[q[2]].m_vecPosition;
    const ZizVec3& c3 = cSkin.m_pVertices[q[3]].m_vecPosition;
    return std::fabs((c2 - c0).Dot(X)) > std::fabs((c1 - c3).Dot(X));
}

} // namespace

bool CBranchNode::MakesQuads() const
{
    return m_bSubDiv;
}

void CBranchNode::ComputeBranchTriangles(SLod& sLod)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    CSkin& cSkin = sLod.m_cSkin;
    if (vSamples.size() < 2)
    {
        cSkin.m_uiNumIndices = 0;
        return;
    }
    uint64_t uiCapacity = 0;
    for (size_t k = 0; k + 1 < vSamples.size(); ++k)
        uiCapacity +=
            3u * static_cast<uint64_t>((vSamples[k].m_nRingVertices - 1) + (vSamples[k + 1].m_nRingVertices - 1));
    if (uiCapacity > cSkin.m_uiIndexCapacity)
        cSkin.SetNumIndices(static_cast<uint32_t>(uiCapacity));
    uint32_t uiCursor = 0;
    for (size_t k = 0; k + 1 < vSamples.size(); ++k)
    {
        const CSpineVertex& a = vSamples[k];
        const CSpineVertex& b = vSamples[k + 1];
        BranchSample::SetFirstTriangleIndex(vSamples[k], uiCursor);
        cSkin.StartNewStrip();
        const int m = std::max(a.m_nRingVertices, b.m_nRingVertices);
        for (int l = 0; l < m; ++l)
        {
            const float t = m > 1 ? static_cast<float>(l) / static_cast<float>(m - 1) : 0.0f;
            cSkin.ReportNextStripIndex(uiCursor,
                                       b.m_uiRingStart +
                                           static_cast<uint32_t>(t * static_cast<float>(b.m_nRingVertices - 1) + 0.5f));
            cSkin.ReportNextStripIndex(uiCursor,
                                       a.m_uiRingStart +
                                           static_cast<uint32_t>(t * static_cast<float>(a.m_nRingVertices - 1) + 0.5f));
        }
    }
    cSkin.FinalizeStrips(uiCursor);
}

void CBranchNode::ComputeBranchQuads(SLod& sLod)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    CSkin& cSkin = sLod.m_cSkin;
    std::vector<uint32_t> vQuads;
    std::vector<uint32_t>* pCorners = m_bSubDiv && m_pSubDData ? &m_pSubDData->m_vQuadCorners : nullptr;
    if (pCorners)
        pCorners->clear();
    if (vSamples.size() < 2)
    {
        cSkin.m_uiNumIndices = 0;
        cSkin.m_uiNumQuadIndices = 0;
        return;
    }
    for (size_t k = 0; k + 1 < vSamples.size(); ++k)
    {
        const CSpineVertex& sLower = vSamples[k];
        const CSpineVertex& sUpper = vSamples[k + 1];
        const bool bUpperLarger = sUpper.m_nRingVertices > sLower.m_nRingVertices;
        const CSpineVertex& sSmall = bUpperLarger ? sLower : sUpper;
        const CSpineVertex& sLarge = bUpperLarger ? sUpper : sLower;
        const int s = sSmall.m_nRingVertices, g = sLarge.m_nRingVertices;
        const int e = (g - s) / 2;
        const int q = s + e - 1;
        if (q <= 0)
            continue;
        const float u = static_cast<float>(e) / static_cast<float>(q);
        float G = 2.0f * u;
        int nSmall = 0, nLarge = 0;
        const ZizVec3 X = sLower.m_matFrame.GetAxis(0);
        for (int j = 0; j < q; ++j)
        {
            uint32_t s0 = sSmall.m_uiRingStart + static_cast<uint32_t>(std::min(nSmall, s - 1));
            uint32_t s1 = s0, l0 = sLarge.m_uiRingStart + static_cast<uint32_t>(std::min(nLarge, g - 1)), l1 = l0;
            if (G > 1.0f && nLarge + 2 <= g - 1)
            {
                l1 = l0 + 2;
                nLarge += 2;
                G -= 1.0f;
            }
            else
            {
                s1 = s0 + (nSmall + 1 <= s - 1 ? 1u : 0u);
                l1 = l0 + (nLarge + 1 <= g - 1 ? 1u : 0u);
                ++nSmall;
                ++nLarge;
            }
            G += u;
            // Corners run lower edge forward, then upper edge back, so every quad faces outward.
            const uint32_t lo0 = bUpperLarger ? s0 : l0, lo1 = bUpperLarger ? s1 : l1;
            const uint32_t up0 = bUpperLarger ? l0 : s0, up1 = bUpperLarger ? l1 : s1;
            // Corners start on the upper ring: (upper k + 1, upper k, lower k, lower k + 1), so that a
            // subdivision branch's bridge faces find the first ring at corners 2 and 3.
            uint32_t auiQuad[4] = {up1, up0, lo0, lo1};
            if (l1 == l0 + 2)
            {
                // A quad over two edges of the larger ring keeps its middle vertex as a corner.
                const uint32_t auiUpper[4] = {l0 + 1, l0, s0, l0 + 2};
                const uint32_t auiLower[4] = {l0 + 2, s0, l0, l0 + 1};
                std::copy_n(bUpperLarger ? auiUpper : auiLower, 4, auiQuad);
            }
            if (!m_bSubDiv && SplitAlongOtherDiagonal(cSkin, auiQuad, X))
                std::rotate(auiQuad, auiQuad + 1, auiQuad + 4);
            vQuads.insert(vQuads.end(), auiQuad, auiQuad + 4);
            if (pCorners)
            {
                for (uint32_t c : auiQuad)
                {
                    const CSpineVertex& sRing =
                        c >= sUpper.m_uiRingStart &&
                                c < sUpper.m_uiRingStart + static_cast<uint32_t>(sUpper.m_nRingVertices)
                            ? sUpper
                            : sLower;
                    const bool bSeam = c == sRing.m_uiRingStart + static_cast<uint32_t>(sRing.m_nRingVertices - 1);
                    pCorners->push_back(bSeam ? sRing.m_uiRingStart : c);
                }
            }
        }
    }
    cSkin.CopyQuadIndices(vQuads, true);
    // Quad (a, b, c, d) splits into (a, b, d) and (d, b, c).
    for (size_t q = 0; q * 4 < vQuads.size(); ++q)
    {
        const uint32_t* p = &vQuads[q * 4];
        const uint32_t auiTriangles[6] = {p[0], p[1], p[3], p[3], p[1], p[2]};
        std::copy(auiTriangles, auiTriangles + 6, cSkin.m_pIndices + q * 6);
    }
}
