#include "ziz/curves/CPointSpline.h"

#include "ziz/math/ZizGeometryQueries.h"

#include <algorithm>
#include <cmath>

namespace
{

// The handle factor of the fitted polygon; slightly under a third.
constexpr float c_fThird = 0.33333f;

struct SFitParameters
{
    float m_fThreshold;
    int m_nWindow;  // deviation window k
    int m_nSpacing; // key spacing W
};

SFitParameters Parameters(float fLength, size_t nInputCount, float fTolerance)
{
    SFitParameters s;
    s.m_fThreshold = 0.75f * fLength / static_cast<float>(nInputCount);
    if (fTolerance != 0.0f)
        s.m_fThreshold /= fTolerance;
    s.m_nWindow = std::max(2, static_cast<int>(std::floor(10.0f * fTolerance)));
    s.m_nSpacing = fTolerance == 0.0f ? 8 : static_cast<int>(std::floor(8.0f / std::sqrt(fTolerance) + 0.5f));
    return s;
}

// How far each point strays from the chords around it, relative to the threshold.
std::vector<float> Deviations(const std::vector<ZizVec3>& r, const SFitParameters& s)
{
    const int m = static_cast<int>(r.size());
    std::vector<float> vDeviation(r.size(), 0.0f);
    for (int i = 1; i + 1 < m; ++i)
    {
        float fWeighted = 0.0f, fWeights = 0.0f;
        for (int j = 1; j <= s.m_nWindow && i - j >= 0 && i + j < m; ++j)
        {
            ZizVec3 vecClosest;
            fWeighted += static_cast<float>(j) * DistanceToLineSegment(r[i], r[i - j], r[i + j], vecClosest);
            fWeights += static_cast<float>(j);
        }
        vDeviation[i] = fWeighted / fWeights / s.m_fThreshold;
    }
    return vDeviation;
}

// Drops candidates that sit close together on a gentle turn, keeping the one that strays most.
void MergeKeys(std::vector<unsigned int>& vKeys, const std::vector<ZizVec3>& r, const std::vector<float>& vDeviation,
               int nSpacing)
{
    const int nThird = nSpacing / 3;
    size_t q = 1;
    while (q + 2 < vKeys.size())
    {
        const unsigned int a = vKeys[q - 1], b = vKeys[q], c = vKeys[q + 1];
        const int nGap = static_cast<int>(c - b);
        const float fTurn = (r[b] - r[a]).AngleTo(r[c] - r[b]);
        bool bMerge = false;
        if (nGap <= nThird)
            bMerge = fTurn < 120.0f;
        else if (nGap < nSpacing)
        {
            const float f = static_cast<float>(nGap - nThird) / static_cast<float>(nSpacing - nThird);
            bMerge = fTurn < 120.0f * (1.0f - f * f);
        }
        if (!bMerge)
            ++q;
        else if (vDeviation[c] <= vDeviation[b])
            vKeys.erase(vKeys.begin() + static_cast<std::ptrdiff_t>(q + 1));
        else
            vKeys.erase(vKeys.begin() + static_cast<std::ptrdiff_t>(q));
    }
}

// Inserts key points into long straight stretches so the curve keeps following the polyline.
void FillKeys(std::vector<unsigned int>& vKeys, int nSpacing, size_t m)
{
    const unsigned int uiStep = 2u * static_cast<unsigned int>(nSpacing);
    const unsigned int uiLongest = static_cast<unsigned int>(std::floor(2.0f * static_cast<float>(nSpacing) * 1.5f));
    for (size_t p = 0; p + 1 < vKeys.size(); ++p)
        if (vKeys[p + 1] - vKeys[p] > uiLongest && vKeys[p] + uiStep < m)
            vKeys.insert(vKeys.begin() + static_cast<std::ptrdiff_t>(p + 1), vKeys[p] + uiStep);
}

struct STangents
{
    ZizVec3 m_vecBackward, m_vecForward, m_vecSmooth;
};

STangents Tangents(const std::vector<ZizVec3>& r, int k, int nHalfWindow)
{
    const int m = static_cast<int>(r.size());
    STangents s;
    for (int j = 1; j <= nHalfWindow; ++j)
    {
        if (k - j >= 0)
            s.m_vecBackward += (r[k] - r[k - j]).Normalized() * static_cast<float>(j);
        if (k + j < m)
            s.m_vecForward += (r[k + j] - r[k]).Normalized() * static_cast<float>(j);
    }
    s.m_vecSmooth = (s.m_vecBackward + s.m_vecForward).Normalized();
    s.m_vecBackward.Normalize();
    s.m_vecForward.Normalize();
    return s;
}

std::vector<float> CumulativeLengths(const std::vector<ZizVec3>& v)
{
    std::vector<float> vLengths(v.size(), 0.0f);
    for (size_t i = 1; i < v.size(); ++i)
        vLengths[i] = vLengths[i - 1] + v[i].DistanceTo(v[i - 1]);
    return vLengths;
}

} // namespace

float CPointSpline::ComputeEvenlySpacedPoints(const std::vector<ZizVec3>& vIn, std::vector<ZizVec3>& vOut, int nCount)
{
    vOut.clear();
    const size_t n = vIn.size();
    if (n < 2)
        return 0.0f;
    const std::vector<float> c = CumulativeLengths(vIn);
    const float fLength = c[n - 1];
    if (nCount == -1)
        nCount = static_cast<int>(n);
    if (nCount <= 0)
        return fLength;
    vOut.resize(static_cast<size_t>(nCount));
    vOut[0] = vIn[0];
    size_t j = 0;
    for (int i = 1; i + 1 < nCount; ++i)
    {
        const float fTarget = static_cast<float>(i) / static_cast<float>(nCount - 1) * fLength;
        for (size_t k = j; k + 1 < n; ++k)
            if (c[k] <= fTarget && fTarget < c[k + 1])
            {
                j = k;
                break;
            }
        const float fSegment = c[j + 1] - c[j];
        vOut[static_cast<size_t>(i)] =
            fSegment > 0.0f ? vIn[j] + (vIn[j + 1] - vIn[j]) * ((fTarget - c[j]) / fSegment) : vIn[j];
    }
    vOut[static_cast<size_t>(nCount) - 1] = vIn[n - 1];
    return fLength;
}

std::vector<unsigned int> CPointSpline::Fit(const std::vector<ZizVec3>& vPoints, float fTolerance, EPointStyle eStyle,
                                            bool bFirstUp)
{
    m_vPoints.clear();
    const size_t n = vPoints.size();
    const float fLength = n < 2 ? 0.0f : CumulativeLengths(vPoints).back();
    if (n < 2 || !(fLength > 0.0f))
        return {};
    fTolerance = std::max(fTolerance, 0.0f);

    std::vector<ZizVec3> r;
    const int m = static_cast<int>(std::floor(fLength / (fLength / static_cast<float>(n)) + 0.5f));
    ComputeEvenlySpacedPoints(vPoints, r, m);
    const std::vector<float> vArc = CumulativeLengths(r);
    const SFitParameters sParameters = Parameters(fLength, n, fTolerance);
    const std::vector<float> vDeviation = Deviations(r, sParameters);

    std::vector<unsigned int> vKeys{0};
    for (int i = 1; i + 1 < m; ++i)
        if (vDeviation[static_cast<size_t>(i)] > 1.0f)
            vKeys.push_back(static_cast<unsigned int>(i));
    vKeys.push_back(static_cast<unsigned int>(m - 1));
    MergeKeys(vKeys, r, vDeviation, sParameters.m_nSpacing);
    if (sParameters.m_nSpacing > 0)
        FillKeys(vKeys, sParameters.m_nSpacing, r.size());

    const int nHalfWindow = sParameters.m_nWindow / 2;
    const size_t nKeys = vKeys.size();
    m_vPoints.reserve(3 * nKeys - 2);
    for (size_t q = 0; q < nKeys; ++q)
    {
        const ZizVec3& p = r[vKeys[q]];
        const STangents s = Tangents(r, static_cast<int>(vKeys[q]), nHalfWindow);
        float fPrev = q > 0 ? vArc[vKeys[q]] - vArc[vKeys[q - 1]] : 0.0f;
        float fNext = q + 1 < nKeys ? vArc[vKeys[q + 1]] - vArc[vKeys[q]] : 0.0f;
        if (q > 0 && q + 1 < nKeys)
        {
            if (fPrev == 0.0f)
                fPrev = fNext;
            if (fNext == 0.0f)
                fNext = fPrev;
        }
        ZizVec3 vecIn = s.m_vecSmooth * fPrev, vecOut = s.m_vecSmooth * fNext;
        if (eStyle == POINT_STYLE_CORNER)
        {
            vecIn = s.m_vecBackward * fPrev;
            vecOut = s.m_vecForward * fNext;
        }
        else if (eStyle != POINT_STYLE_LINEAR)
        {
            const float fShorter = q == 0 ? fNext : (q + 1 == nKeys ? fPrev : std::min(fPrev, fNext));
            vecIn = vecOut = s.m_vecSmooth * fShorter;
        }
        if (q > 0)
            m_vPoints.push_back(p - vecIn * c_fThird);
        m_vPoints.push_back(p);
        if (q + 1 < nKeys)
            m_vPoints.push_back(p + vecOut * c_fThird);
    }
    if (bFirstUp)
        m_vPoints[1] = m_vPoints[0] + ZizVec3::kUnitZ * (m_vPoints[1] - m_vPoints[0]).Length();
    return vKeys;
}

void CPointSpline::ComputeCurve(int nCount, std::vector<ZizVec3>& vOut) const
{
    vOut.clear();
    const size_t n = m_vPoints.size();
    if (n == 0 || nCount <= 0)
        return;
    if (nCount == 1 || n < 4)
    {
        vOut.assign(static_cast<size_t>(nCount), m_vPoints[0]);
        vOut.back() = m_vPoints[n - 1];
        return;
    }
    vOut.resize(static_cast<size_t>(nCount));
    const float fLast = static_cast<float>(n - 1);
    for (int i = 0; i < nCount; ++i)
    {
        const float c = static_cast<float>(i) / static_cast<float>(nCount - 1);
        const size_t d = 3 * static_cast<size_t>(std::floor(static_cast<float>(n / 3) * c));
        // For a polygon of 3k - 2 points only c = 1 gets here; a polygon set by hand with an
        // incomplete last segment ends on its last point instead of reading past the end.
        if (d + 3 >= n)
        {
            vOut[static_cast<size_t>(i)] = m_vPoints[n - 1];
            continue;
        }
        const float fStart = static_cast<float>(d) / fLast;
        const float u = (c - fStart) / (static_cast<float>(d + 3) / fLast - fStart);
        const float v = 1.0f - u;
        vOut[static_cast<size_t>(i)] = m_vPoints[d] * (v * v * v) + m_vPoints[d + 1] * (3.0f * u * v * v) +
                                       m_vPoints[d + 2] * (3.0f * u * u * v) + m_vPoints[d + 3] * (u * u * u);
    }
}
