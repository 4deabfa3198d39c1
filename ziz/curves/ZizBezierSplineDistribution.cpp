#include "ziz/curves/ZizBezierSpline.h"

#include "ziz/curves/CRandom.h"

#include <algorithm>
#include <cmath>

namespace
{

// The full-table total of an inverted curve whose values are all 1.
constexpr float c_fTableTotal = 1000.0f;
// Entries whose weight is below this still receive positions, sparsely.
constexpr float c_fMinimumWeight = 0.01f;

// Walks the weights with one position per crossing of a multiple of T/n, as a density.
template <class TWeight>
void DistributeAlongTable(const std::vector<ZizVec2>& vTable, size_t nEntries, unsigned int nCount, float fTotal,
                          TWeight fnWeight, std::vector<float>& vOut)
{
    vOut.assign(1, 0.0f);
    if (nCount > 1 && fTotal > 0.0f)
    {
        const float fStep = fTotal / static_cast<float>(nCount);
        float u = fStep;
        for (size_t i = 0; i < nEntries; ++i)
        {
            u -= std::max(fnWeight(i), c_fMinimumWeight);
            if (u < 0.0f)
            {
                if (vTable[i].x > vOut.back())
                    vOut.push_back(vTable[i].x);
                u += fStep;
            }
        }
    }
    if (vOut.back() < 1.0f)
        vOut.push_back(1.0f);
}

size_t SharedEntries(const ZizBezierSpline& cCurve, const ZizBezierSpline* pAdded)
{
    const size_t nEntries = cCurve.m_vEvenlySpacedPoints.size();
    return pAdded ? std::min(nEntries, pAdded->m_vEvenlySpacedPoints.size()) : nEntries;
}

} // namespace

void ZizBezierSpline::ComputeIntegration()
{
    if (!m_bDrawingMode &&
        (m_bPointsDirty.load(std::memory_order_acquire) || m_eShape.load(std::memory_order_acquire) != PRESET_CUSTOM))
        CreateEvenlySpacedPoints(false);
    if (!m_bIntegrationDirty.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> cLock(m_cMutex);
    if (!m_bIntegrationDirty.load(std::memory_order_relaxed))
        return;
    m_mapDistributionCache.clear();
    float fSum = 0.0f;
    for (const ZizVec2& vecEntry : m_vEvenlySpacedPoints)
        fSum += std::max(vecEntry.y, 0.0f);
    m_fIntegration = fSum;
    m_bIntegrationDirty.store(false, std::memory_order_release);
}

void ZizBezierSpline::IntegrateWith(ZizBezierSpline* pAdded)
{
    ComputeIntegration();
    if (pAdded)
        pAdded->ComputeIntegration();
}

bool ZizBezierSpline::CachedDistribution(const SDistributionCache& sKey, const ZizBezierSpline* pAdded,
                                         std::vector<float>& vOut)
{
    if (m_bIntegrationDirty.load(std::memory_order_acquire) ||
        (pAdded && pAdded->m_bIntegrationDirty.load(std::memory_order_acquire)))
        return false;
    std::lock_guard<std::mutex> cLock(m_cMutex);
    const auto itFound = m_mapDistributionCache.find(sKey);
    if (itFound == m_mapDistributionCache.end())
        return false;
    vOut = itFound->second;
    return true;
}

void ZizBezierSpline::StoreDistribution(const SDistributionCache& sKey, const std::vector<float>& vOut)
{
    std::lock_guard<std::mutex> cLock(m_cMutex);
    m_mapDistributionCache[sKey] = vOut;
}

void ZizBezierSpline::ComputeDistribution(unsigned int nCount, std::vector<float>& vOut, ZizBezierSpline* pAdded,
                                          bool bInverted)
{
    const SDistributionCache sKey{nCount, pAdded, bInverted, false};
    if (CachedDistribution(sKey, pAdded, vOut))
        return;
    IntegrateWith(pAdded);
    const std::vector<ZizVec2>& vTable = m_vEvenlySpacedPoints;
    if (pAdded)
    {
        const std::vector<ZizVec2>& vAdded = pAdded->m_vEvenlySpacedPoints;
        DistributeAlongTable(
            vTable, SharedEntries(*this, pAdded), nCount, m_fIntegration + pAdded->m_fIntegration,
            [&](size_t i) { return vTable[i].y + vAdded[i].y; }, vOut);
    }
    else if (bInverted)
        DistributeAlongTable(
            vTable, vTable.size(), nCount, c_fTableTotal - m_fIntegration, [&](size_t i) { return 1.0f - vTable[i].y; },
            vOut);
    else
        DistributeAlongTable(
            vTable, vTable.size(), nCount, m_fIntegration, [&](size_t i) { return vTable[i].y; }, vOut);
    StoreDistribution(sKey, vOut);
}

void ZizBezierSpline::ComputeDistributionHighQuality(unsigned int nCount, std::vector<float>& vOut,
                                                     ZizBezierSpline* pAdded, bool bInverted)
{
    const SDistributionCache sKey{nCount, pAdded, bInverted, true};
    if (CachedDistribution(sKey, pAdded, vOut))
        return;
    IntegrateWith(pAdded);
    auto fnTotal = [bInverted](float fIntegration) { return bInverted ? c_fTableTotal - fIntegration : fIntegration; };
    auto fnWeight = [bInverted](float y) { return std::max(bInverted ? 1.0f - y : y, 0.0f); };
    const float fTotal = fnTotal(m_fIntegration) + (pAdded ? fnTotal(pAdded->m_fIntegration) : 0.0f);

    vOut.clear();
    if (fTotal > 0.0f && nCount > 1)
    {
        const float fStep = fTotal / static_cast<float>(nCount);
        const size_t nEntries = SharedEntries(*this, pAdded);
        float fBefore = 0.0f, fTarget = 0.0f;
        for (size_t i = 0; i < nEntries; ++i)
        {
            float fAfter = fBefore + fnWeight(m_vEvenlySpacedPoints[i].y);
            if (pAdded)
                fAfter += fnWeight(pAdded->m_vEvenlySpacedPoints[i].y);
            while (fAfter > fTarget)
            {
                vOut.push_back(((fTarget - fBefore) / (fAfter - fBefore) + static_cast<float>(i)) * c_fLookupSpacing);
                const float fNext = fTarget + fStep;
                if (fNext == fTarget)
                    break; // a step below the float resolution would never move on
                fTarget = fNext;
            }
            fBefore = fAfter;
        }
    }
    while (!vOut.empty() && vOut.back() > 1.0f)
        vOut.pop_back();
    if (vOut.size() < 2)
        vOut = {0.0f, 1.0f};
    else if (vOut.back() < 1.0f)
        vOut.push_back(1.0f);
    StoreDistribution(sKey, vOut);
}

void ZizBezierSpline::ComputeCustomDistributionWithPow(unsigned int nCount, std::vector<float>& vOut, float fPower)
{
    CreateEvenlySpacedPoints(false);
    float fSum = 0.0f;
    for (ZizVec2& vecEntry : m_vEvenlySpacedPoints)
    {
        vecEntry.y = std::pow(vecEntry.y, fPower);
        fSum += std::max(vecEntry.y, 0.0f);
    }
    m_fIntegration = fSum;
    const std::vector<ZizVec2>& vTable = m_vEvenlySpacedPoints;
    DistributeAlongTable(
        vTable, vTable.size(), nCount, m_fIntegration, [&](size_t i) { return vTable[i].y; }, vOut);
}

float ZizBezierSpline::ComputeDistributionImmediate(float fR, ZizBezierSpline* pAdded)
{
    if (fR <= 0.0f)
        return 0.0f;
    if (fR >= 1.0f)
        return 1.0f;
    IntegrateWith(pAdded);
    const float fTotal = m_fIntegration + (pAdded ? pAdded->m_fIntegration : 0.0f);
    if (fTotal <= 0.0f)
        return 0.0f;
    float u = fR * fTotal;
    const size_t nEntries = SharedEntries(*this, pAdded);
    for (size_t i = 0; i < nEntries; ++i)
    {
        const float fWeight = m_vEvenlySpacedPoints[i].y + (pAdded ? pAdded->m_vEvenlySpacedPoints[i].y : 0.0f);
        u -= std::max(fWeight, c_fMinimumWeight);
        if (u < 0.0f)
            return m_vEvenlySpacedPoints[i].x;
    }
    return 0.0f;
}

bool ZizBezierSpline::ComputeRandomPointBelowCurve(CRandom& cRandom, ZizVec2& vecOut, ZizBezierSpline* pAdded)
{
    IntegrateWith(pAdded);
    const float fTotal = m_fIntegration + (pAdded ? pAdded->m_fIntegration : 0.0f);
    if (fTotal <= 0.0f)
        return false;
    float u = fTotal * cRandom.GetUniform();
    const size_t nEntries = SharedEntries(*this, pAdded);
    for (size_t i = 0; i < nEntries; ++i)
    {
        const float fWeight = m_vEvenlySpacedPoints[i].y + (pAdded ? pAdded->m_vEvenlySpacedPoints[i].y : 0.0f);
        if (u - fWeight <= 0.0f)
        {
            vecOut = ZizVec2(m_vEvenlySpacedPoints[i].x, u);
            return true;
        }
        u -= fWeight;
    }
    return false;
}

float ZizBezierSpline::FindCrossing(float fLevel, ZizBezierSpline* pAdded)
{
    float fPreviousT = 0.0f, fPreviousValue = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += c_fLookupSpacing)
    {
        const float fValue = Evaluate(t, pAdded);
        if (fValue > fLevel)
        {
            if (t == 0.0f)
                return 0.0f;
            return fPreviousT + (t - fPreviousT) * (fLevel - fPreviousValue) / (fValue - fPreviousValue);
        }
        fPreviousT = t;
        fPreviousValue = fValue;
    }
    return 1.0f; // never above the level
}
