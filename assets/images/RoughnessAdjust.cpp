#include "assets/images/RoughnessAdjust.h"

#include <algorithm>
#include <cfloat>

void SRoughnessAdjust::Apply(float* pGrid, size_t uiCount) const
{
    const float fFactor = ContrastFactor();
    float fMin = FLT_MAX, fMax = -FLT_MAX;
    const long long nCount = (long long)uiCount;
    // Small grids are adjusted on the calling thread, where waking a team would cost more.
    const bool bParallel = nCount >= 16384;
#pragma omp parallel for schedule(static) reduction(min : fMin) reduction(max : fMax) if (bParallel)
    for (long long i = 0; i < nCount; ++i)
    {
        const float f = (pGrid[i] + m_fBrightness - 0.5f) * fFactor + 0.5f;
        // A NaN (from a damaged image) fails both tests and ends as 1, like any value not below 1.
        pGrid[i] = f < 1.0f ? std::max(f, 0.0f) : 1.0f;
        fMin = std::min(fMin, pGrid[i]);
        fMax = std::max(fMax, pGrid[i]);
    }
    if (!m_bNormalize || !(fMax - fMin > 0.001f))
        return;
    const float fRange = fMax - fMin;
#pragma omp parallel for schedule(static) if (bParallel)
    for (long long i = 0; i < nCount; ++i)
        pGrid[i] = std::clamp((pGrid[i] - fMin) / fRange, 0.0f, 1.0f);
}
