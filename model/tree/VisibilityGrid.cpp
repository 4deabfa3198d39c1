#include "model/tree/VisibilityGrid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace VisibilityGrid
{
namespace
{
constexpr float c_fEmpty = 0.999f;
constexpr float c_fGoldenAngle = 2.3999631f;

ZizVec3 CameraPosition(int eType, int i, const ZizVec3& vecCentre, const ZizVec3& vecMin, const ZizVec3& vecSize)
{
    const float D = vecSize.Length();
    if (eType == 0)
    {
        float fTheta = 0.0f;
        float fOffset = 0.0f;
        if (i < 21)
        {
            fTheta = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / 21.0f;
            fOffset = 2.0f * vecSize.z;
        }
        else if (i < 43)
            fTheta = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i - 21) / 22.0f;
        else
        {
            fTheta = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i - 43) / 21.0f;
            fOffset = -2.0f * vecSize.z;
        }
        return vecCentre + ZizVec3(D * std::cos(fTheta), D * std::sin(fTheta), fOffset);
    }
    const ZizVec3 T(vecCentre.x, vecCentre.y, vecMin.z + D / 4.0f);
    const float t =
        eType == 5 ? 2.0f * static_cast<float>(i) / 64.0f - 1.0f : (static_cast<float>(i) + 0.5f) / 64.0f - 1.0f;
    const float r = std::sqrt(std::max(0.0f, 1.0f - t * t));
    const float fTheta = c_fGoldenAngle * static_cast<float>(i);
    return T + ZizVec3(r * std::cos(fTheta), r * std::sin(fTheta), -t) * D;
}

void BuildView(int eType, int i, const ZizVec3& vecMin, const ZizVec3& vecSize, SLookupView& sView)
{
    const ZizVec3 vecCentre = vecMin + vecSize * 0.5f;
    const ZizVec3 P = CameraPosition(eType, i, vecCentre, vecMin, vecSize);
    const ZizVec3 d = (vecCentre - P).Normalized();
    ZizVec3 R = d.Cross(ZizVec3::kUnitZ);
    // A view straight along the vertical has no right vector from the up axis; any
    // perpendicular serves, and X keeps the view free of NaN.
    if (R.LengthSquared() < 1e-12f)
        R = ZizVec3(1.0f, 0.0f, 0.0f);
    R.Normalize();
    const ZizVec3 U = d.Cross(R).Normalized();
    float afMin[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
    float afMax[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (int k = 0; k < 8; ++k)
    {
        const ZizVec3 K(k & 1 ? vecMin.x + vecSize.x : vecMin.x, k & 2 ? vecMin.y + vecSize.y : vecMin.y,
                        k & 4 ? vecMin.z + vecSize.z : vecMin.z);
        const ZizVec3 vecRel = K - P;
        const float af[3] = {vecRel.Dot(R), vecRel.Dot(U), vecRel.Dot(d)};
        for (int a = 0; a < 3; ++a)
        {
            afMin[a] = std::min(afMin[a], af[a]);
            afMax[a] = std::max(afMax[a], af[a]);
        }
    }
    sView.m_vecPosition = P;
    sView.m_vecDirection = d;
    sView.m_fNear = afMin[2];
    sView.m_fFar = afMax[2];
    sView.m_matProjection.SetIdentity();
    sView.m_matProjection.Ortho(afMin[0], afMax[0], afMin[1], afMax[1], afMin[2], afMax[2]);
    sView.m_matView.SetIdentity();
    sView.m_matView.LookAt(P, vecCentre, U);
    sView.m_matViewProjection = sView.m_matProjection * sView.m_matView;
}

int TexelIndex(float fNdc, int nTile)
{
    const int n = static_cast<int>((fNdc * 0.5f + 0.5f) * static_cast<float>(nTile) + 0.5f);
    return std::clamp(n, 0, nTile - 1);
}

float SmoothingWeight(float w)
{
    return (w - 0.25f) * (w - 0.25f) + 0.4375f;
}
} // namespace

SSpec SpecFor(int eType)
{
    switch (eType)
    {
    case 0:
    case 5:
        return {32, 512, 64, 1};
    case 2:
        return {64, 512, 64, 1};
    case 3:
        return {128, 1024, 128, 2};
    case 4:
        return {256, 2048, 256, 3};
    default:
        return {32, 512, 64, 1};
    }
}

bool GrowBox(const ZizBox3& cExtents, int nResolution, ZizVec3& vecMin, ZizVec3& vecSize)
{
    ZizVec3 vecLow(0.0f, 0.0f, 0.0f);
    ZizVec3 vecHigh(0.0f, 0.0f, 0.0f);
    if (cExtents.IsValid())
    {
        vecLow = cExtents.m_vecMin;
        vecHigh = cExtents.m_vecMax;
    }
    const ZizVec3 vecGrow = (vecHigh - vecLow) / static_cast<float>(nResolution);
    vecMin = vecLow - vecGrow;
    vecSize = (vecHigh + vecGrow) - vecMin;
    return std::isfinite(vecSize.LengthSquared()) && vecSize.Length() >= 1e-9f;
}

void BuildViews(int eType, const ZizVec3& vecMin, const ZizVec3& vecSize, SLookupView* pViews)
{
#pragma omp parallel for schedule(static)
    for (int i = 0; i < c_nNumViews; ++i)
        BuildView(eType, i, vecMin, vecSize, pViews[i]);
}

void ConvertDepths(std::vector<float>& vAtlas, const SSpec& sSpec, const SLookupView* pViews)
{
    const int S = sSpec.m_nAtlasSize;
    const int a = sSpec.m_nTileSize;
#pragma omp parallel for schedule(static)
    for (int j = 0; j < c_nNumViews; ++j)
    {
        const int nX0 = a * (j % c_nTilesPerRow);
        const int nY0 = a * (j / c_nTilesPerRow);
        for (int y = nY0; y < nY0 + a; ++y)
        {
            for (int x = nX0; x < nX0 + a; ++x)
            {
                float& z = vAtlas[static_cast<size_t>(y) * S + x];
                if (z != 1.0f)
                    z = LinearDepth(z, pViews[j].m_fNear, pViews[j].m_fFar);
            }
        }
    }
}

void Dilate(std::vector<float>& vAtlas, int nAtlasSize)
{
    const std::vector<float> vCopy = vAtlas;
    const int S = nAtlasSize;
#pragma omp parallel for schedule(static)
    for (int y = 0; y < S; ++y)
    {
        for (int x = 0; x < S; ++x)
        {
            float& fTexel = vAtlas[static_cast<size_t>(y) * S + x];
            if (fTexel <= c_fEmpty)
                continue;
            for (int ny = std::max(0, y - 1); ny <= std::min(S - 1, y + 1); ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(S - 1, x + 1); ++nx)
                    fTexel = std::min(fTexel, vCopy[static_cast<size_t>(ny) * S + nx]);
        }
    }
}

float Openness(int nVisible, int nCovered)
{
    if (nCovered == 0)
        return 1.0f;
    const float r = 1.1f * static_cast<float>(nVisible) / static_cast<float>(nCovered);
    const float e = r >= 1.0f ? 8.0f : r > 0.0f ? 12.0f * r - 4.0f : -4.0f;
    return 1.0f - 1.0f / (std::exp(e) + 1.0f);
}

void FillGrid(std::vector<ZizVec4>& vGrid, const SSpec& sSpec, const ZizVec3& vecMin, const ZizVec3& vecSize,
              const std::vector<float>& vAtlas, const SLookupView* pViews)
{
    const int N = sSpec.m_nResolution;
    const int S = sSpec.m_nAtlasSize;
    const int a = sSpec.m_nTileSize;
    vGrid.assign(static_cast<size_t>(N) * N * N, ZizVec4());
    const float fStep = 1.0f / static_cast<float>(N - 1);
    const float fQuantum = 1.0f / 16777216.0f;
#pragma omp parallel for schedule(static)
    for (int nCell = 0; nCell < N * N * N; ++nCell)
    {
        const int x = nCell % N;
        const int y = (nCell / N) % N;
        const int z = nCell / (N * N);
        const ZizVec3 Q = vecMin + ZizVec3(vecSize.x * x * fStep, vecSize.y * y * fStep, vecSize.z * z * fStep);
        int nCovered = 0;
        int nVisible = 0;
        ZizVec3 vecSum(0.0f, 0.0f, 0.0f);
        for (int j = 0; j < c_nNumViews; ++j)
        {
            const ZizVec3 p = pViews[j].m_matViewProjection * Q;
            const int nColumn = TexelIndex(p.x, a) + a * (j % c_nTilesPerRow);
            const int nRow = TexelIndex(p.y, a) + a * (j / c_nTilesPerRow);
            const float fTexel = vAtlas[static_cast<size_t>(nRow) * S + nColumn];
            if (fTexel >= c_fEmpty)
                continue;
            ++nCovered;
            const float fWindow = std::floor((p.z + 1.0f) * 0.5f / fQuantum + 0.5f) * fQuantum;
            if (fTexel >= LinearDepth(fWindow, pViews[j].m_fNear, pViews[j].m_fFar))
            {
                ++nVisible;
                vecSum += pViews[j].m_vecDirection;
            }
        }
        vGrid[nCell] = ZizVec4(vecSum.Normalized(), Openness(nVisible, nCovered));
    }
}

void Smooth(std::vector<ZizVec4>& vGrid, int nResolution, int nPasses)
{
    const int N = nResolution;
    for (int nPass = 0; nPass < nPasses; ++nPass)
    {
        const std::vector<ZizVec4> vCopy = vGrid;
#pragma omp parallel for schedule(static)
        for (int z = 0; z < N; ++z)
        {
            for (int y = 0; y < N; ++y)
            {
                for (int x = 0; x < N; ++x)
                {
                    float fSum = 0.0f;
                    float fWeights = 0.0f;
                    ZizVec3 vecDirection(0.0f, 0.0f, 0.0f);
                    for (int nz = std::max(0, z - 1); nz <= std::min(N - 1, z + 1); ++nz)
                        for (int ny = std::max(0, y - 1); ny <= std::min(N - 1, y + 1); ++ny)
                            for (int nx = std::max(0, x - 1); nx <= std::min(N - 1, x + 1); ++nx)
                            {
                                const ZizVec4& c =
                                    vCopy[nx + static_cast<size_t>(N) * (ny + static_cast<size_t>(N) * nz)];
                                const float fWeight = SmoothingWeight(c.w);
                                fSum += c.w * fWeight;
                                fWeights += fWeight;
                                vecDirection += ZizVec3(c.x, c.y, c.z) * fWeight;
                            }
                    vGrid[x + static_cast<size_t>(N) * (y + static_cast<size_t>(N) * z)] =
                        ZizVec4(vecDirection.Normalized(), fSum / fWeights);
                }
            }
        }
    }
}

ZizVec4 Sample(const std::vector<ZizVec4>& vGrid, int nResolution, const ZizVec3& vecMin, const ZizVec3& vecSize,
               const ZizVec3& vecPosition)
{
    const int N = nResolution;
    int ai[3];
    float af[3];
    const float afPos[3] = {vecPosition.x - vecMin.x, vecPosition.y - vecMin.y, vecPosition.z - vecMin.z};
    const float afSize[3] = {vecSize.x, vecSize.y, vecSize.z};
    for (int k = 0; k < 3; ++k)
    {
        const float g = afSize[k] != 0.0f ? afPos[k] / afSize[k] * static_cast<float>(N - 1) : 0.0f;
        ai[k] = std::clamp(static_cast<int>(g), 0, N - 2);
        af[k] = g - static_cast<float>(ai[k]);
        if (!(af[k] > 0.0f))
            af[k] = 0.0f;
    }
    ZizVec4 vecResult(0.0f, 0.0f, 0.0f, 0.0f);
    for (int c = 0; c < 8; ++c)
    {
        const int dx = c & 1, dy = (c >> 1) & 1, dz = (c >> 2) & 1;
        const float w = (dx ? af[0] : 1.0f - af[0]) * (dy ? af[1] : 1.0f - af[1]) * (dz ? af[2] : 1.0f - af[2]);
        const ZizVec4& v =
            vGrid[(ai[0] + dx) + static_cast<size_t>(N) * ((ai[1] + dy) + static_cast<size_t>(N) * (ai[2] + dz))];
        vecResult += v * w;
    }
    const ZizVec3 vecDirection = ZizVec3(vecResult.x, vecResult.y, vecResult.z).Normalized();
    return ZizVec4(vecDirection, vecResult.w);
}
} // namespace VisibilityGrid
