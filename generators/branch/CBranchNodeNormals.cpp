// Normals, binormals and tangents of the ring vertices, with the light-seam bend toward the spine
// near the base and the blend into the weld ring on welded branches.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

ZizVec3 Normalized(const ZizVec3& v)
{
    const float f = v.Length();
    return f > 0.0f ? v / f : v;
}

const CSkinVertex& RingVertex(const CSkin& cSkin, const CSpineVertex& v, int i)
{
    return cSkin.m_pVertices[v.m_uiRingStart + static_cast<uint32_t>(i)];
}

// The vertex at fraction t of a ring, by rounding to the nearest index.
const CSkinVertex& RingVertexAt(const CSkin& cSkin, const CSpineVertex& v, float t)
{
    return RingVertex(cSkin, v, static_cast<int>(std::lround(static_cast<float>(v.m_nRingVertices - 1) * t)));
}

// Leading vertices of a ring that sit where its first vertex is (a closed tip).
int LeadingCoincident(const CSkin& cSkin, const CSpineVertex& v)
{
    const ZizVec3& p = RingVertex(cSkin, v, 0).m_vecPosition;
    int n = 1;
    while (n < v.m_nRingVertices && RingVertex(cSkin, v, n).m_vecPosition == p)
        ++n;
    return n;
}

} // namespace

void CBranchNode::AverageNormals(CSkinVertex& a, CSkinVertex& b)
{
    b.m_vecNormal = Normalized((a.m_vecNormal + b.m_vecNormal) * 0.5f);
    b.m_vecBinormal = Normalized((a.m_vecBinormal + b.m_vecBinormal) * 0.5f);
    b.m_vecTangent = Normalized((a.m_vecTangent + b.m_vecTangent) * 0.5f);
    a.m_vecNormal = b.m_vecNormal;
    a.m_vecBinormal = b.m_vecBinormal;
    a.m_vecTangent = b.m_vecTangent;
}

void CBranchNode::ComputeBranchNormals(SLod& sLod)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    const size_t nCount = vSamples.size();
    if (nCount == 0)
        return;
    CSkin& cSkin = sLod.m_cSkin;
    const float s = 1.0f - Value(c_nRecSkinLightSeamReduction);
    const float fLast = vSamples.back().GetLength();
    const bool bWelded = m_bWelded && m_pWeldData && !m_pWeldData->m_vRing.empty();
    const int nWeld = bWelded ? m_pWeldData->m_nNumWeldSamples : 0;
    const float fWeldDistance =
        bWelded && static_cast<size_t>(nWeld) < nCount ? vSamples[static_cast<size_t>(nWeld)].GetLength() : 0.0f;
    const bool bReversed = m_uiFlags.m_bExtension && m_uiFlags.m_bChainedExtension;
    for (size_t k = 0; k < nCount; ++k)
    {
        const CSpineVertex& v = vSamples[k];
        const CSpineVertex& sPrev = vSamples[k > 0 ? k - 1 : 0];
        const CSpineVertex& sNext = vSamples[k + 1 < nCount ? k + 1 : k];
        const int n = v.m_nRingVertices;
        if (n < 2)
            continue;
        const ZizVec3 D = Normalized(sNext.m_vecPosition - sPrev.m_vecPosition);
        const float x = fLast > 0.0f ? v.GetLength() / fLast : 0.0f;
        const float c = Profile(x, c_nRecSkinLightSeamReduction);
        float wl = 1.0f;
        if (bWelded && fWeldDistance > 0.0f)
        {
            const float xw = k == 0 ? 0.0f : std::clamp(v.GetLength() / fWeldDistance, 0.0f, 1.0f);
            wl = std::clamp(Profile(xw, c_nRecSkinWeldingBlendLighting), 0.0f, 0.99999f);
        }
        const int m = k + 1 < nCount ? std::max(n, sNext.m_nRingVertices) : std::max(n, LeadingCoincident(cSkin, v));
        for (int l = 0; l < m; ++l)
        {
            const float t = m > 1 ? static_cast<float>(l) / static_cast<float>(m - 1) : 0.0f;
            const int i = static_cast<int>(std::lround(static_cast<float>(n - 1) * t));
            CSkinVertex& sVertex = cSkin.m_pVertices[v.m_uiRingStart + static_cast<uint32_t>(i)];
            ZizVec3 T;
            if (v.GetRadius() == 0.0f)
            {
                ZizMatrix3 F = v.m_matFrame;
                F.RotateZ(t * 360.0f);
                T = F.GetAxis(1);
            }
            else
            {
                // Both seam vertices take the same around-ring direction, so their normals match.
                const int nAfter = i == 0 || i == n - 1 ? 1 : i + 1;
                const int nBefore = i == 0 || i == n - 1 ? n - 2 : i - 1;
                T = RingVertex(cSkin, v, nAfter).m_vecPosition - RingVertex(cSkin, v, nBefore).m_vecPosition;
            }
            const ZizVec3 L = RingVertexAt(cSkin, sNext, t).m_vecPosition - RingVertexAt(cSkin, sPrev, t).m_vecPosition;
            ZizVec3 N = Normalized(T.Cross(L));
            if (N.Dot(N) == 0.0f)
                N = Normalized(RingVertex(cSkin, v, 0).m_vecPosition - v.m_vecPosition);
            ZizVec3 vecNormal = N;
            if (s < 1.0f)
            {
                const float w = ((1.0f - s) * x + s) * c;
                vecNormal = D + (N - D) * w;
            }
            sVertex.m_vecNormal = vecNormal;
            sVertex.m_vecBinormal = Normalized(vecNormal.Cross(T));
            sVertex.m_vecTangent = Normalized(T);
            if (bReversed)
            {
                sVertex.m_vecNormal = -sVertex.m_vecNormal;
                sVertex.m_vecBinormal = -sVertex.m_vecBinormal;
            }
            if (bWelded)
                BlendNormalIntoWeld(sLod, k, i, t, wl, sVertex);
        }
    }
    if (m_uiFlags.m_bExtension)
        SmoothExtensionNormals(sLod);
}

void CBranchNode::BlendNormalIntoWeld(const SLod& sLod, size_t k, int i, float t, float wl, CSkinVertex& sVertex)
{
    auto Toward = [wl](const ZizVec3& a, const ZizVec3& b) { return Normalized(a + (b - a) * wl); };
    if (k == 0)
    {
        const std::vector<CSkinVertex>& vRing = m_pWeldData->m_vRing;
        const CSkinVertex& sWeld = vRing[std::min(static_cast<size_t>(i), vRing.size() - 1)];
        sVertex.m_vecNormal = Toward(sVertex.m_vecNormal, sWeld.m_vecNormal);
        sVertex.m_vecTangent = Toward(sVertex.m_vecTangent, sWeld.m_vecTangent);
        sVertex.m_vecBinormal = Toward(sVertex.m_vecBinormal, sWeld.m_vecBinormal);
        return;
    }
    CSkinVertex sTarget;
    CSkinVertexExtra sExtra;
    if (!FindVertexByPercent(sLod, t, 0, sTarget, sExtra, nullptr))
        return;
    sVertex.m_vecNormal = Toward(sVertex.m_vecNormal, sTarget.m_vecNormal);
    sVertex.m_vecBinormal = Toward(sVertex.m_vecBinormal, sTarget.m_vecBinormal);
    sVertex.m_vecTangent = Normalized(sVertex.m_vecBinormal.Cross(sVertex.m_vecNormal));
    sVertex.m_vecBinormal = Normalized(sVertex.m_vecNormal.Cross(sVertex.m_vecTangent));
}
