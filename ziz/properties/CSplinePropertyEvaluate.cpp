#include "ziz/curves/CNoise.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{

// A Gaussian deviate divided by this keeps nearly every value within the variance.
constexpr float c_fGaussianSpread = 3.5f;
// The noise sample times its range factor is mapped by this into about [-1, 1].
constexpr float c_fNoiseRange = 0.6f;

// The whole count of a rounded, non-negative float; negative and huge values are held in range.
unsigned RoundedCount(float f)
{
    const float fRounded = f + 0.5f;
    if (!(fRounded > 0.0f))
    {
        return 0;
    }
    return fRounded >= float(INT_MAX) ? unsigned(INT_MAX) : unsigned(fRounded);
}

} // namespace

float CSplineProperty::RandomPart(CRandom& random) const
{
    switch (m_eDistribution)
    {
    case 0:
        return m_fVariance * (2.0f * random.GetUniform() - 1.0f);
    case 1:
        return random.GetGaussian() / c_fGaussianSpread * m_fVariance;
    default:
        return 0.0f;
    }
}

float CSplineProperty::EvaluateParentValue(float factor, float x, float y, float offset, CRandom* random,
                                           CNoise* noise) const
{
    const float fFactor = m_bClampParentValue ? std::clamp(factor, 0.0f, 1.0f) : factor;
    float fValue = fFactor * m_fValue;
    if (m_bHasVariance && random != nullptr && !m_bNoVariance)
    {
        float r = RandomPart(*random);
        if (m_fCohesion != 0.0f && noise != nullptr)
        {
            const float z =
                noise->GetNoise(m_fCohesionScale * x + offset, m_fCohesionOffset + offset + m_fCohesionScale * y);
            r = r * (1.0f - m_fCohesion) + z * noise->GetAmplitude() / c_fNoiseRange * m_fVariance * m_fCohesion;
        }
        if (m_fOutliers != 0.0f)
        {
            const float fTarget = r >= 0.0f ? m_fVariance : -m_fVariance;
            r += (fTarget - r) * m_fOutliers;
        }
        fValue += r;
    }
    if (m_bRound)
    {
        fValue += 0.5f;
    }
    return fValue;
}

float CSplineProperty::EvaluateProfile(float t, CRandom*, ZizBezierSpline* added) const
{
    ZizBezierSpline* pProfile = GetProfileSpline();
    if (pProfile == nullptr)
    {
        return 0.0f;
    }
    const float fValue = pProfile->Evaluate(t, added);
    return m_bClampProfile ? std::clamp(fValue, 0.0f, 1.0f) : fValue;
}

float CSplineProperty::EvaluateProfileTiled(float t, CRandom*, ZizBezierSpline* added) const
{
    ZizBezierSpline* pProfile = GetProfileSpline();
    if (pProfile == nullptr)
    {
        return 0.0f;
    }
    // Each repetition starts where the previous one ended. The lookup comes first: it
    // rebuilds a dirty table and settles the shape read below.
    const float k = std::floor(t);
    const float s = t - k;
    const float fLookup = pProfile->Evaluate(s);
    float fValue = 0.0f;
    switch (pProfile->m_eShape.load(std::memory_order_acquire))
    {
    case ZizBezierSpline::PRESET_MAX:
        return 1.0f;
    case ZizBezierSpline::PRESET_MIN:
        return 0.0f;
    case ZizBezierSpline::PRESET_LINEAR_GROWTH:
        fValue = t;
        break;
    case ZizBezierSpline::PRESET_LINEAR_DECAY:
        fValue = 1.0f - t;
        break;
    default:
    {
        const std::vector<ZizVec2>& vTable = pProfile->m_vEvenlySpacedPoints;
        if (vTable.empty())
        {
            return 0.0f;
        }
        float fLow = vTable.front().y;
        float fHigh = vTable.back().y;
        fValue = fLookup;
        if (added != nullptr)
        {
            fValue += added->Evaluate(s);
            fHigh += added->Evaluate(1.0f);
            fLow += added->Evaluate(0.0f);
        }
        fValue += (fHigh - fLow) * k;
        break;
    }
    }
    return m_bClampProfile ? std::clamp(fValue, 0.0f, 1.0f) : fValue;
}

bool CSplineProperty::ComputeAdjustedDistribution(unsigned n, std::vector<float>& out, ZizBezierSpline* added,
                                                  bool inverted)
{
    ZizBezierSpline* pProfile = GetProfileSpline();
    if (pProfile == nullptr)
    {
        return false;
    }
    pProfile->ComputeDistribution(n, out, added, inverted);
    return true;
}

bool CSplineProperty::ComputeRawDistribution(std::vector<float>& out)
{
    ZizBezierSpline* pProfile = GetProfileSpline();
    if (pProfile == nullptr)
    {
        return false;
    }
    pProfile->ComputeDistribution(RoundedCount(m_fValue), out, nullptr, false);
    return true;
}

float CSplineProperty::ComputeDistributionImmediate(float r, ZizBezierSpline* added)
{
    ZizBezierSpline* pProfile = GetProfileSpline();
    if (pProfile == nullptr || r <= 0.0f)
    {
        return 0.0f;
    }
    if (r >= 1.0f)
    {
        return 1.0f;
    }
    return pProfile->ComputeDistributionImmediate(r, added);
}

bool CSplineProperty::ComputeRandomPointBelowCurve(CRandom& random, ZizVec2& out, ZizBezierSpline* added)
{
    ZizBezierSpline* pProfile = GetProfileSpline();
    return pProfile != nullptr && pProfile->ComputeRandomPointBelowCurve(random, out, added);
}

void CSplineProperty::ComputeDistribution(float t, std::vector<float>& out)
{
    ZizBezierSpline* pProfile = GetProfileSpline();
    if (pProfile == nullptr || m_vParentSplines.empty())
    {
        return;
    }
    pProfile->ComputeDistribution(RoundedCount(m_vParentSplines[0].Evaluate(t) * m_fValue), out, nullptr, false);
}
