#include "ziz/curves/ZizBezierSpline.h"

#include <algorithm>
#include <array>

namespace
{

ZizVec2 Mix(const ZizVec2& a, const ZizVec2& b, float u)
{
    return a + (b - a) * u;
}

} // namespace

ZizVec2 ZizBezierSpline::EvaluateRawPoint(float fT) const
{
    const size_t nCount = m_vControlPoints.size();
    if (nCount < 2)
        return ZizVec2::kZero;
    const float a = static_cast<float>(nCount - 1) * std::clamp(fT, 0.0f, 1.0f);
    const size_t i = static_cast<size_t>(a);
    if (i >= nCount - 1)
        return m_vControlPoints.back().m_vecPosition;
    const float u = a - static_cast<float>(i);
    const ZizVec2* p = &m_vBezierPoints[3 * i];
    const ZizVec2 ab = Mix(p[0], p[1], u), bc = Mix(p[1], p[2], u), cd = Mix(p[2], p[3], u);
    return Mix(Mix(ab, bc, u), Mix(bc, cd, u), u);
}

bool ZizBezierSpline::IsFunctional(unsigned int nCount) const
{
    float fPrevious = -0.00001f;
    for (unsigned int i = 0; i <= nCount; ++i)
    {
        const float x = EvaluateRawPoint(static_cast<float>(i) / static_cast<float>(nCount)).x;
        if (!(x > fPrevious))
            return false;
        fPrevious = x;
    }
    return true;
}

void ZizBezierSpline::BuildTable()
{
    std::array<ZizVec2, c_nTableSize> aRaw;
    for (size_t i = 0; i < c_nTableSize; ++i)
        aRaw[i] = EvaluateRawPoint(static_cast<float>(i) / 1000.0f);
    const ZizVec2 vecFirst = m_vControlPoints.empty() ? ZizVec2::kZero : m_vControlPoints.front().m_vecPosition;
    const ZizVec2 vecLast = m_vControlPoints.empty() ? ZizVec2::kZero : m_vControlPoints.back().m_vecPosition;

    m_vEvenlySpacedPoints.resize(c_nTableSize);
    m_vEvenlySpacedPoints[0] = vecFirst;
    size_t i = 0;
    for (size_t j = 1; j + 1 < c_nTableSize; ++j)
    {
        const float x = static_cast<float>(j) / 1000.0f;
        // Searching on from the previous entry's segment keeps the build linear; when nothing
        // brackets x, the starting segment extrapolates.
        for (size_t k = i; k + 1 < c_nTableSize; ++k)
            if (aRaw[k].x <= x && x < aRaw[k + 1].x)
            {
                i = k;
                break;
            }
        const ZizVec2& a = aRaw[i];
        const ZizVec2& b = aRaw[i + 1];
        const float fRun = b.x - a.x;
        const float y = fRun != 0.0f ? a.y + (x - a.x) / fRun * (b.y - a.y) : a.y;
        m_vEvenlySpacedPoints[j] = ZizVec2(x, y);
    }
    m_vEvenlySpacedPoints[c_nTableSize - 1] = vecLast;

    m_fMinValue = m_fMaxValue = vecFirst.y;
    for (const ZizVec2& vecEntry : m_vEvenlySpacedPoints)
    {
        m_fMinValue = std::min(m_fMinValue, vecEntry.y);
        m_fMaxValue = std::max(m_fMaxValue, vecEntry.y);
    }
}

void ZizBezierSpline::CreateEvenlySpacedPoints(bool bDetect)
{
    if (m_bDrawingMode)
        return;
    std::lock_guard<std::mutex> cLock(m_cMutex);
    if (!m_bPointsDirty.load(std::memory_order_acquire))
    {
        if (bDetect || m_eShape.load(std::memory_order_relaxed) == PRESET_CUSTOM)
            return;
        // Readers of a recognised shape never touch the table, so it is built before the
        // shape is withdrawn.
        BuildTable();
        m_eShape.store(PRESET_CUSTOM, std::memory_order_release);
        return;
    }
    EPreset eShape = PRESET_CUSTOM;
    if (bDetect && m_vControlPoints.size() == 2)
        eShape = DetectPreset();
    switch (eShape)
    {
    case PRESET_MAX:
        m_fMinValue = m_fMaxValue = 1.0f;
        m_vEvenlySpacedPoints.clear();
        break;
    case PRESET_MIN:
        m_fMinValue = m_fMaxValue = 0.0f;
        m_vEvenlySpacedPoints.clear();
        break;
    case PRESET_LINEAR_GROWTH:
    case PRESET_LINEAR_DECAY:
        m_fMinValue = 0.0f;
        m_fMaxValue = 1.0f;
        m_vEvenlySpacedPoints.clear();
        break;
    default:
        eShape = PRESET_CUSTOM;
        BuildTable();
        break;
    }
    m_eShape.store(eShape, std::memory_order_release);
    m_bPointsDirty.store(false, std::memory_order_release);
}

void ZizBezierSpline::EnsureEvaluable()
{
    if (!m_bDrawingMode && m_bPointsDirty.load(std::memory_order_acquire))
        CreateEvenlySpacedPoints(true);
}

float ZizBezierSpline::LookUp(float s) const
{
    switch (m_eShape.load(std::memory_order_acquire))
    {
    case PRESET_MAX:
        return 1.0f;
    case PRESET_MIN:
        return 0.0f;
    case PRESET_LINEAR_GROWTH:
        return s;
    case PRESET_LINEAR_DECAY:
        return 1.0f - s;
    default:
        break;
    }
    if (m_vEvenlySpacedPoints.size() != c_nTableSize)
        return 0.0f; // only a hand-drawn curve whose table was taken away has none
    const size_t d = static_cast<size_t>(999.0f * s);
    if (d >= c_nTableSize - 1)
        return m_vEvenlySpacedPoints[c_nTableSize - 1].y;
    const float y0 = m_vEvenlySpacedPoints[d].y;
    const float y1 = m_vEvenlySpacedPoints[d + 1].y;
    return y0 + (s - static_cast<float>(d) * c_fLookupSpacing) / c_fLookupSpacing * (y1 - y0);
}

float ZizBezierSpline::Evaluate(float fT, ZizBezierSpline* pAdded)
{
    const float s = std::clamp(fT, 0.0f, 1.0f);
    EnsureEvaluable();
    float fValue = LookUp(s);
    if (pAdded)
    {
        pAdded->EnsureEvaluable();
        fValue += pAdded->LookUp(s);
    }
    return fValue;
}
