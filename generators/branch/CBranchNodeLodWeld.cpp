// The weld record of a lower LOD: LOD 0's weld rings resampled to the ring count of that LOD.
#include "generators/branch/CBranchNode.h"

#include <algorithm>

namespace
{

// A closed ring of vertices resampled by arc length to nCount vertices, the last on the first.
template <typename T>
std::vector<T> ResampleRing(const std::vector<T>& vRing, const std::vector<float>& vArc, size_t nCount)
{
    std::vector<T> vOut;
    if (vRing.empty() || nCount == 0)
        return vOut;
    vOut.reserve(nCount);
    const float fTotal = vArc.back();
    size_t j = 0;
    for (size_t k = 0; k < nCount; ++k)
    {
        const float s = nCount > 1 ? fTotal * static_cast<float>(k) / static_cast<float>(nCount - 1) : 0.0f;
        while (j + 2 < vArc.size() && vArc[j + 1] < s)
            ++j;
        vOut.push_back(vRing[std::min(j, vRing.size() - 1)]);
    }
    return vOut;
}

// Arc length at every vertex of a ring of positions.
std::vector<float> ArcLengths(const std::vector<CSkinVertex>& vRing)
{
    std::vector<float> vArc(vRing.size(), 0.0f);
    for (size_t i = 1; i < vRing.size(); ++i)
        vArc[i] = vArc[i - 1] + vRing[i].m_vecPosition.DistanceTo(vRing[i - 1].m_vecPosition);
    return vArc;
}

// Vertex k of the resampled ring moved onto its arc-length place between two source vertices.
void PlaceByArc(const std::vector<CSkinVertex>& vRing, const std::vector<float>& vArc, std::vector<CSkinVertex>& vOut)
{
    const size_t n = vOut.size();
    const float fTotal = vArc.empty() ? 0.0f : vArc.back();
    size_t j = 0;
    for (size_t k = 0; k < n && vRing.size() > 1; ++k)
    {
        const float s = n > 1 ? fTotal * static_cast<float>(k) / static_cast<float>(n - 1) : 0.0f;
        while (j + 2 < vArc.size() && vArc[j + 1] < s)
            ++j;
        const float d = vArc[j + 1] - vArc[j];
        const float t = d > 0.0f ? std::clamp((s - vArc[j]) / d, 0.0f, 1.0f) : 0.0f;
        vOut[k].m_vecPosition = vRing[j].m_vecPosition + (vRing[j + 1].m_vecPosition - vRing[j].m_vecPosition) * t;
        vOut[k].m_vecLodPosition = vOut[k].m_vecPosition;
    }
}

} // namespace

void CBranchNode::FakeAWeldRing(SWeldData& sWeld, int nLod, float fDetail)
{
    if (!m_pWeldData)
        return;
    const SWeldData& sMain = *m_pWeldData;
    sWeld = sMain;
    sWeld.m_nNumWeldSamples = 1;
    if (sMain.m_vRing.size() < 2)
        return;
    const size_t nCount = static_cast<size_t>(ComputeMasterSegments(fDetail, nLod)) + 1;
    const std::vector<float> vArc = ArcLengths(sMain.m_vRing);
    sWeld.m_vRing = ResampleRing(sMain.m_vRing, vArc, nCount);
    PlaceByArc(sMain.m_vRing, vArc, sWeld.m_vRing);
    sWeld.m_vRingExtras = ResampleRing(sMain.m_vRingExtras, vArc, sMain.m_vRingExtras.empty() ? 0 : nCount);
    if (sMain.m_vInnerRing.size() > 1)
    {
        const std::vector<float> vInnerArc = ArcLengths(sMain.m_vInnerRing);
        sWeld.m_vInnerRing = ResampleRing(sMain.m_vInnerRing, vInnerArc, nCount);
        PlaceByArc(sMain.m_vInnerRing, vInnerArc, sWeld.m_vInnerRing);
    }
    if (sMain.m_vBlendRing.size() > 1)
    {
        const std::vector<float> vBlendArc = ArcLengths(sMain.m_vBlendRing);
        sWeld.m_vBlendRing = ResampleRing(sMain.m_vBlendRing, vBlendArc, nCount);
        PlaceByArc(sMain.m_vBlendRing, vBlendArc, sWeld.m_vBlendRing);
    }
}
