// The weld kept for growth frames and for the coarser levels of detail: the rings as offsets from
// the start, re-cast into a partly grown parent, and the rings resampled to another vertex count.
#include "generators/branch/BranchWeldRing.h"
#include "generators/branch/CBranchNode.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/math/ZizRay.h"

#include <algorithm>

namespace
{

void StoreOffsets(const std::vector<CSkinVertex>& vRing, const ZizVec3& S, std::vector<ZizVec3>& vOffsets)
{
    vOffsets.resize(vRing.size());
    for (size_t i = 0; i < vRing.size(); ++i)
        vOffsets[i] = vRing[i].m_vecPosition - S;
}

// Casts every cached direction from B into the parent; false at the first ray that finds no surface.
bool RecastRing(CNode& cParent, const ZizVec3& B, const ZizMatrix3& M, const ZizVec3& G, float H,
                const std::vector<ZizVec3>& vOffsets, std::vector<CSkinVertex>& vRing,
                std::vector<CSkinVertexExtra>* pExtras)
{
    CSkinVertexExtra sScratch;
    const size_t n = std::min(vOffsets.size(), vRing.size());
    for (size_t i = 0; i < n; ++i)
    {
        const ZizVec3 d0 = (M * vOffsets[i]).Normalized();
        const ZizVec3 d = (d0 + (G - d0) * H).Normalized();
        CSkinVertexExtra& sExtra = pExtras && i < pExtras->size() ? (*pExtras)[i] : sScratch;
        if (!cParent.RayIntersectsReverse(ZizRay(B, d), vRing[i], sExtra))
            return false;
    }
    return true;
}

} // namespace

void CBranchNode::CacheWeldRing()
{
    if (!m_pGrowthCache || !m_pWeldData)
        return;
    if (!m_pGrowthCache->m_pWeldRingCache)
        m_pGrowthCache->m_pWeldRingCache = new SWeldRingCache;
    SWeldRingCache& sCache = *m_pGrowthCache->m_pWeldRingCache;
    const ZizVec3 S = m_pGrowthCache->m_vecFrameStart;
    sCache.m_vecHitOffset = m_pWeldData->m_vecHit - S;
    StoreOffsets(m_pWeldData->m_vRing, S, sCache.m_vRingOffsets);
    StoreOffsets(m_pWeldData->m_vInnerRing, S, sCache.m_vInnerRingOffsets);
    StoreOffsets(m_pWeldData->m_vBlendRing, S, sCache.m_vBlendRingOffsets);
}

bool CBranchNode::ComputeGrowthWeldRingFromCache(const ZizMatrix3& M, CNode* pParent)
{
    if (!m_pGrowthCache || !m_pGrowthCache->m_pWeldRingCache || !m_pWeldData || !pParent)
        return false;
    const SWeldRingCache& sCache = *m_pGrowthCache->m_pWeldRingCache;
    CNode* pNodeParent = GetNodeParent();
    const float pp = pNodeParent ? pNodeParent->GetGrowthProgress().m_fGrownFraction : 1.0f;
    const ZizVec3 B = m_pGrowthCache->m_vecGrowthStart;
    m_pWeldData->m_vecHit = B + (M * sCache.m_vecHitOffset) * pp;
    const ZizVec3 G = M * m_pGrowthCache->m_vecWeldAxis.Normalized();
    const float fYoung = 1.0f - m_fGrowthProgress;
    const float H = fYoung * fYoung * fYoung * fYoung;
    return RecastRing(*pParent, B, M, G, H, sCache.m_vRingOffsets, m_pWeldData->m_vRing, &m_pWeldData->m_vRingExtras) &&
           RecastRing(*pParent, B, M, G, H, sCache.m_vInnerRingOffsets, m_pWeldData->m_vInnerRing, nullptr) &&
           RecastRing(*pParent, B, M, G, H, sCache.m_vBlendRingOffsets, m_pWeldData->m_vBlendRing, nullptr);
}

void CBranchNode::StoreWeldAxis()
{
    if (!m_pGrowthCache || !m_bWelded || !m_pWeldData || m_bGrowing)
        return;
    const std::vector<CSpineVertex>& vSamples = m_sLod.m_vSpineSamples;
    const size_t k = static_cast<size_t>(std::max(m_pWeldData->m_nNumWeldSamples, 0));
    if (k < vSamples.size())
        m_pGrowthCache->m_vecWeldAxis = vSamples[k].m_vecPosition - m_pGrowthCache->m_vecFrameStart;
}

void CBranchNode::FakeAWeldRing(SWeldData& sOut, int nLod, float fScale)
{
    const SWeldData* pWeld = m_pWeldData;
    EmptyWeldRings(sOut);
    sOut.m_bValid = false;
    // A ring needs two vertices to be walked along; a shorter one is refused, leaving no ring.
    if (!pWeld || pWeld->m_vRing.size() < 2 || pWeld->m_vInnerRing.size() < pWeld->m_vRing.size() ||
        pWeld->m_vBlendRing.size() < pWeld->m_vRing.size() || pWeld->m_vRingExtras.size() < pWeld->m_vRing.size())
        return;
    const std::vector<CSkinVertex>& vRing = pWeld->m_vRing;
    const size_t m = vRing.size();
    std::vector<float> vLengths(m, 0.0f);
    for (size_t j = 1; j < m; ++j)
        vLengths[j] = vLengths[j - 1] + vRing[j - 1].m_vecPosition.DistanceTo(vRing[j].m_vecPosition);
    const float D = vLengths[m - 1];
    const int n = ComputeMasterSegments(fScale, nLod);
    const size_t uiCount = static_cast<size_t>(std::max(n, 0));
    ResizeWeldRings(sOut, n);
    sOut.m_vecHit = pWeld->m_vecHit;
    sOut.m_vecUnweldedStart = pWeld->m_vecUnweldedStart;
    sOut.m_fOutness = pWeld->m_fOutness;
    sOut.m_bParentHasRadius = pWeld->m_bParentHasRadius;
    sOut.m_bValid = pWeld->m_bValid;
    sOut.m_nNumWeldSamples = 1;
    const Verdelune::EWindMode eMode =
        ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetWindMode() : Verdelune::SDK;
    for (size_t j = 0; j < uiCount; ++j)
    {
        const float fTarget = uiCount > 1 ? static_cast<float>(j) / static_cast<float>(uiCount - 1) * D : 0.0f;
        size_t x = 1;
        while (x < m && !(fTarget < vLengths[x]))
            ++x;
        size_t a = m - 2, b = m - 1;
        float fLambda = 1.0f;
        if (x < m)
        {
            a = x - 1;
            b = x;
            fLambda = (fTarget - vLengths[a]) / (vLengths[b] - vLengths[a]);
        }
        CSkinVertex::Lerp(&sOut.m_vRing[j], &vRing[a], &vRing[b], fLambda, eMode);
        CSkinVertex::Lerp(&sOut.m_vInnerRing[j], &pWeld->m_vInnerRing[a], &pWeld->m_vInnerRing[b], fLambda, eMode);
        CSkinVertex::Lerp(&sOut.m_vBlendRing[j], &pWeld->m_vBlendRing[a], &pWeld->m_vBlendRing[b], fLambda, eMode);
        sOut.m_vRingExtras[j] = pWeld->m_vRingExtras[a];
    }
}

void CBranchNode::FindSpotOnWeldRing(CSkinVertex& sOut, float t, const std::vector<CSkinVertex>& vRing,
                                     Verdelune::EWindMode eMode)
{
    const size_t m = vRing.size();
    if (m == 0)
        return;
    const float fLast = static_cast<float>(m - 1);
    const size_t x = std::min(static_cast<size_t>(std::max(fLast * t, 0.0f)), m - 1);
    if (x == m - 1)
    {
        sOut = vRing[x];
        return;
    }
    const float fLambda = (t - static_cast<float>(x) / fLast) * fLast;
    CSkinVertex::Lerp(&sOut, &vRing[x], &vRing[x + 1], fLambda, eMode);
}
