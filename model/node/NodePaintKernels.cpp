#include "model/node/NodePaintKernels.h"

#include "model/skin/CSkin.h"
#include "ziz/math/ZizMath.h"

#include <omp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

namespace
{

constexpr int c_nMap = SNodePaintMap::c_nSize;
constexpr int c_nMaxTexel = c_nMap - 1;
// One dab changes a displacement or feature texel by at most this much.
constexpr float c_fMaxDisplacementStep = 0.005f;
// Texture coordinates this far outside the map cannot reach it in any sensible mapping; they
// are damage, and converting them to texels would overflow.
constexpr float c_fMaxTexelCoordinate = 1048576.0f;

// The seven maps that make up a vertex colour.
constexpr std::array<int, 7> c_anColorMaps = {PAINT_MAP_RED,       PAINT_MAP_GREEN,       PAINT_MAP_BLUE,
                                              PAINT_MAP_RED_PAINT, PAINT_MAP_GREEN_PAINT, PAINT_MAP_BLUE_PAINT,
                                              PAINT_MAP_ALPHA};
constexpr std::array<int, 3> c_anOffsetMaps = {PAINT_MAP_RED, PAINT_MAP_GREEN, PAINT_MAP_BLUE};
constexpr std::array<int, 3> c_anSetMaps = {PAINT_MAP_RED_PAINT, PAINT_MAP_GREEN_PAINT, PAINT_MAP_BLUE_PAINT};

// Displacement and feature maps: the change one dab makes at weight w.
float DisplacementAmount(float w, float fStrength)
{
    const float a = w * std::fabs(fStrength);
    if (a >= 1.0f)
        return c_fMaxDisplacementStep;
    return a > 0.0f ? a * c_fMaxDisplacementStep : 0.0f;
}

// Vertex colours: the blend factor one dab lays on at weight w.
float ColorAmount(float w, float fStrength)
{
    return std::clamp(w * fStrength * fStrength * std::fabs(fStrength), 0.0f, 1.0f);
}

// Brush weight at a normalised distance, falling to 0 over the last `falloff` of the radius.
float FalloffWeight(float d, float fFalloff)
{
    return d <= 1.0f - fFalloff ? 1.0f : 1.0f - (d - (1.0f - fFalloff)) / fFalloff;
}

// Stroke texels are shared by neighbouring triangles painted on different threads; keeping the
// larger (or smaller) value atomically makes the result independent of the order.
void KeepLarger(float& fTexel, float fValue)
{
    std::atomic_ref<float> cTexel(fTexel);
    float fOld = cTexel.load(std::memory_order_relaxed);
    while (fValue > fOld && !cTexel.compare_exchange_weak(fOld, fValue, std::memory_order_relaxed))
    {
    }
}

void KeepSmaller(float& fTexel, float fValue)
{
    std::atomic_ref<float> cTexel(fTexel);
    float fOld = cTexel.load(std::memory_order_relaxed);
    while (fValue < fOld && !cTexel.compare_exchange_weak(fOld, fValue, std::memory_order_relaxed))
    {
    }
}

bool Usable(const SNodePaintMap* pMap)
{
    return pMap && pMap->HasTexels() && pMap->m_nWidth == c_nMap && pMap->m_nHeight == c_nMap;
}

// The maps a target paints, for the smoothing averages and the checks below.
std::vector<int> TargetMaps(EPaintTarget eTarget)
{
    if (eTarget == PAINT_TARGET_DISPLACEMENT)
        return {PAINT_MAP_DISPLACEMENT};
    if (eTarget == PAINT_TARGET_FEATURE_VERTICES)
        return {PAINT_MAP_VERTICES};
    return {c_anColorMaps.begin(), c_anColorMaps.end()};
}

bool TargetReady(SNodePaintMap* const* apMaps, EPaintTarget eTarget)
{
    for (int nMap : TargetMaps(eTarget))
        if (!Usable(apMaps[nMap]))
            return false;
    return true;
}

// ---- Tiled geometry -------------------------------------------------------------------------

// Where a brush column or row lands in the map and where its distance is measured; false when it
// falls outside and may not wrap (or lies more than one map away).
bool WrapTexel(int n, bool bWrap, int& nAddress, int& nMeasure)
{
    nAddress = n;
    nMeasure = n;
    if (n >= 0 && n <= c_nMaxTexel)
        return true;
    if (!bWrap)
        return false;
    // The first and last texels are one seam, so a wrapped texel is measured one step closer.
    nAddress = n < 0 ? n + c_nMap : n - c_nMap;
    nMeasure = n < 0 ? n + 1 : n - 1;
    return nAddress >= 0 && nAddress <= c_nMaxTexel;
}

struct STiledBrush
{
    int m_nCX, m_nCY, m_nRX, m_nRY;
    bool m_bWrapU, m_bWrapV;
    float m_fFalloff;
};

// Calls fn(texel index, weight) for every texel of the brush; bSquared measures the weight on the
// squared distance, as the smoothing average does.
template <typename F> void ForEachTiledTexel(const STiledBrush& b, bool bSquared, F&& fn)
{
    for (int y = b.m_nCY - b.m_nRY; y <= b.m_nCY + b.m_nRY; ++y)
    {
        int nRow, nRowMeasure;
        if (!WrapTexel(y, b.m_bWrapV, nRow, nRowMeasure))
            continue;
        const float dy = static_cast<float>(b.m_nCY - nRowMeasure) / static_cast<float>(b.m_nRY + 1);
        for (int x = b.m_nCX - b.m_nRX; x <= b.m_nCX + b.m_nRX; ++x)
        {
            int nColumn, nColumnMeasure;
            if (!WrapTexel(x, b.m_bWrapU, nColumn, nColumnMeasure))
                continue;
            const float dx = static_cast<float>(b.m_nCX - nColumnMeasure) / static_cast<float>(b.m_nRX + 1);
            const float q = dx * dx + dy * dy;
            const float d = bSquared ? q : std::sqrt(q);
            if (d > 1.0f)
                continue;
            fn(nRow * c_nMap + nColumn, FalloffWeight(d, b.m_fFalloff));
        }
    }
}

void PaintTiledDisplacement(float* pTexels, int nIndex, float w, float fAverage, const SPaintDab& sDab)
{
    const float fAmount = DisplacementAmount(w, sDab.m_fStrength);
    float& t = pTexels[nIndex];
    switch (sDab.m_eOp)
    {
    case PAINT_OP_ADD:
        t += sDab.m_fStrength > 0.0f ? fAmount : -fAmount;
        break;
    case PAINT_OP_SET:
        t = ZizLerp(t, sDab.m_fSetValue, fAmount);
        break;
    case PAINT_OP_ERASE:
        t = ZizLerp(t, 0.0f, fAmount);
        break;
    case PAINT_OP_SMOOTH:
        t = ZizLerp(t, fAverage, fAmount);
        break;
    }
}

void PaintTiledColor(SNodePaintMap* const* apMaps, int nIndex, float w, const float* afAverages, const SPaintDab& sDab)
{
    const float a = ColorAmount(w, sDab.m_fStrength);
    float& fAlpha = apMaps[PAINT_MAP_ALPHA]->m_pData[nIndex];
    switch (sDab.m_eOp)
    {
    case PAINT_OP_ADD:
        for (int i = 0; i < 3; ++i)
            if (sDab.m_nChannels & (1 << i))
                apMaps[c_anOffsetMaps[i]]->m_pData[nIndex] += sDab.m_fStrength > 0.0f ? a : -a;
        fAlpha = std::clamp(fAlpha * (1.0f - a), 0.0f, 1.0f);
        break;
    case PAINT_OP_SET:
    {
        const float A = fAlpha, fNewAlpha = A * (1.0f - a) + a;
        if (fNewAlpha != 0.0f)
            for (int i = 0; i < 3; ++i)
            {
                float& c = apMaps[c_anSetMaps[i]]->m_pData[nIndex];
                c = (A * c * (1.0f - a) + sDab.m_vecColor[i] * a) / fNewAlpha;
            }
        fAlpha = fNewAlpha;
        break;
    }
    case PAINT_OP_ERASE:
        for (int nMap : c_anColorMaps)
            apMaps[nMap]->m_pData[nIndex] = ZizLerp(apMaps[nMap]->m_pData[nIndex], 0.0f, a);
        break;
    case PAINT_OP_SMOOTH:
        for (size_t i = 0; i < c_anColorMaps.size(); ++i)
        {
            float& t = apMaps[c_anColorMaps[i]]->m_pData[nIndex];
            t = ZizLerp(t, afAverages[i], a);
        }
        break;
    }
}

// ---- Unwrapped geometry ---------------------------------------------------------------------

struct STriangleTexels
{
    ZizVec3 m_avecPosition[3];
    ZizVec2 m_avecUV[3];
    ZizVec2 m_vecE0, m_vecE1; // texture-space edges from the first corner
    float m_fD00, m_fD01, m_fD11, m_fDenominator;
};

// The corners of triangle entry uiFirst, or false when its indices or texture coordinates are
// unusable (outside the skin, not finite, or a texture triangle without area, which has no
// barycentric weights).
bool PrepareTriangle(const CSkin& cSkin, uint32_t uiFirst, STriangleTexels& t)
{
    if (uiFirst > cSkin.m_uiNumIndices || cSkin.m_uiNumIndices - uiFirst < 3)
        return false;
    for (int i = 0; i < 3; ++i)
    {
        const uint32_t uiVertex = cSkin.m_pIndices[uiFirst + i];
        if (uiVertex >= cSkin.m_uiNumVertices)
            return false;
        t.m_avecPosition[i] = cSkin.m_pVertices[uiVertex].m_vecPosition;
        t.m_avecUV[i] = cSkin.m_pVertices[uiVertex].m_vecTexCoord;
        for (int k = 0; k < 2; ++k)
            if (!(std::fabs(t.m_avecUV[i][k] * c_nMap) < c_fMaxTexelCoordinate))
                return false;
    }
    const ZizVec2 e0 = t.m_vecE0 = t.m_avecUV[1] - t.m_avecUV[0];
    const ZizVec2 e1 = t.m_vecE1 = t.m_avecUV[2] - t.m_avecUV[0];
    t.m_fD00 = e0.x * e0.x + e0.y * e0.y;
    t.m_fD01 = e0.x * e1.x + e0.y * e1.y;
    t.m_fD11 = e1.x * e1.x + e1.y * e1.y;
    t.m_fDenominator = t.m_fD00 * t.m_fD11 - t.m_fD01 * t.m_fD01;
    return t.m_fDenominator != 0.0f && std::isfinite(t.m_fDenominator);
}

// The brush weight of texel (x, y) of the triangle; false when the texel lies outside the brush.
bool TexelWeight(const STriangleTexels& t, int x, int y, const ZizVec3& vecHit, const SPaintDab& sDab, float& w)
{
    const ZizVec2 vecTexel(static_cast<float>(x) / c_nMaxTexel, static_cast<float>(y) / c_nMaxTexel);
    const ZizVec2 &e0 = t.m_vecE0, &e1 = t.m_vecE1;
    const ZizVec2 e2 = vecTexel - t.m_avecUV[0];
    const float d20 = e2.x * e0.x + e2.y * e0.y, d21 = e2.x * e1.x + e2.y * e1.y;
    const float b = (t.m_fD11 * d20 - t.m_fD01 * d21) / t.m_fDenominator;
    const float c = (t.m_fD00 * d21 - d20 * t.m_fD01) / t.m_fDenominator;
    const float a = 1.0f - b - c;
    const ZizVec3 vecPoint = t.m_avecPosition[0] * a + t.m_avecPosition[1] * b + t.m_avecPosition[2] * c;
    const float d = vecPoint.DistanceTo(vecHit);
    if (!(d < sDab.m_fOuterRadius))
        return false;
    w = d <= sDab.m_fInnerRadius ? 1.0f
                                 : 1.0f - (d - sDab.m_fInnerRadius) / (sDab.m_fOuterRadius - sDab.m_fInnerRadius);
    return true;
}

// The texels of one triangle into a list the calling thread owns.
void RasterizeInto(std::vector<ZizIVec2>& vTexels, const STriangleTexels& t)
{
    vTexels.clear();
    rasterizeTriangle(vTexels, t.m_avecUV[0], t.m_avecUV[2], t.m_avecUV[1], c_nMap);
}

void StrokeTexel(SNodePaintMap* const* apMaps, int nIndex, float w, const SPaintDab& sDab)
{
    const bool bAdd = sDab.m_fStrength > 0.0f;
    if (sDab.m_eTarget == PAINT_TARGET_DISPLACEMENT)
    {
        SNodePaintMap& cMap = *apMaps[PAINT_MAP_DISPLACEMENT];
        const float fAmount = DisplacementAmount(w, sDab.m_fStrength);
        float& s = cMap.m_pStroke[nIndex];
        if (sDab.m_eOp == PAINT_OP_ADD)
            bAdd ? KeepLarger(s, fAmount) : KeepSmaller(s, -fAmount);
        else if (sDab.m_eOp == PAINT_OP_SET)
            KeepLarger(s, ZizLerp(cMap.m_pData[nIndex], sDab.m_fSetValue, fAmount));
        else
            KeepLarger(s, fAmount);
        return;
    }
    if (sDab.m_eTarget != PAINT_TARGET_VERTEX_COLORS)
        return;
    const float a = ColorAmount(w, sDab.m_fStrength);
    if (sDab.m_eOp == PAINT_OP_ADD)
    {
        for (int i = 0; i < 3; ++i)
            if (sDab.m_nChannels & (1 << i))
            {
                float& s = apMaps[c_anOffsetMaps[i]]->m_pStroke[nIndex];
                bAdd ? KeepLarger(s, a) : KeepSmaller(s, -a);
            }
    }
    else if (sDab.m_eOp == PAINT_OP_SET)
    {
        for (int i = 0; i < 3; ++i)
            KeepLarger(apMaps[c_anOffsetMaps[i]]->m_pStroke[nIndex],
                       ZizLerp(apMaps[c_anSetMaps[i]]->m_pData[nIndex], sDab.m_vecColor[i], a));
    }
    KeepLarger(apMaps[PAINT_MAP_ALPHA]->m_pStroke[nIndex], a);
}

void ApplyColorTexel(SNodePaintMap* const* apMaps, int n, const float* afAverages, const SPaintDab& sDab)
{
    float& fAlpha = apMaps[PAINT_MAP_ALPHA]->m_pData[n];
    const float S = apMaps[PAINT_MAP_ALPHA]->m_pStroke[n];
    switch (sDab.m_eOp)
    {
    case PAINT_OP_ADD:
        for (int nMap : c_anOffsetMaps)
            apMaps[nMap]->m_pData[n] += apMaps[nMap]->m_pStroke[n];
        fAlpha *= 1.0f - S;
        break;
    case PAINT_OP_SET:
    {
        const float fNewAlpha = std::clamp(fAlpha + (1.0f - fAlpha) * S, 0.0f, 1.0f);
        if (fNewAlpha > 0.0f)
            for (int i = 0; i < 3; ++i)
            {
                float& c = apMaps[c_anSetMaps[i]]->m_pData[n];
                c = (apMaps[c_anOffsetMaps[i]]->m_pStroke[n] * S + c * fNewAlpha * (1.0f - S)) / fNewAlpha;
            }
        fAlpha = fNewAlpha;
        break;
    }
    case PAINT_OP_ERASE:
        for (int nMap : c_anColorMaps)
            apMaps[nMap]->m_pData[n] *= 1.0f - S;
        break;
    case PAINT_OP_SMOOTH:
        for (size_t i = 0; i < c_anColorMaps.size(); ++i)
        {
            float& t = apMaps[c_anColorMaps[i]]->m_pData[n];
            t = ZizLerp(t, afAverages[i], S);
        }
        break;
    }
}

// On unwrapped geometry only these combinations change texels; displacement smooth and set and
// every feature-vertex operation leave the maps as they are.
bool UnwrappedDabChangesTexels(const SPaintDab& sDab)
{
    if (sDab.m_eTarget == PAINT_TARGET_DISPLACEMENT)
        return sDab.m_eOp == PAINT_OP_ADD || sDab.m_eOp == PAINT_OP_ERASE;
    return sDab.m_eTarget == PAINT_TARGET_VERTEX_COLORS;
}

// Smoothing averages over every brush texel of every triangle, on the calling thread.
void UnwrappedAverages(SNodePaintMap* const* apMaps, const std::vector<STriangleTexels>& vTriangles,
                       const ZizVec3& vecHit, const SPaintDab& sDab, float* afAverages)
{
    double dWeight = 0.0, adSums[c_anColorMaps.size()] = {};
    std::vector<ZizIVec2> vTexels;
    for (const STriangleTexels& t : vTriangles)
    {
        RasterizeInto(vTexels, t);
        for (const ZizIVec2& p : vTexels)
        {
            float w;
            if (!TexelWeight(t, p.x, p.y, vecHit, sDab, w))
                continue;
            dWeight += w;
            if (sDab.m_eTarget == PAINT_TARGET_VERTEX_COLORS)
                for (size_t i = 0; i < c_anColorMaps.size(); ++i)
                    adSums[i] += w * apMaps[c_anColorMaps[i]]->m_pData[p.y * c_nMap + p.x];
        }
    }
    for (size_t i = 0; i < c_anColorMaps.size(); ++i)
        afAverages[i] = dWeight > 0.0 ? static_cast<float>(adSums[i] / dWeight) : 0.0f;
}

} // namespace

void drawLine(ZizIVec2 a, ZizIVec2 b, std::vector<ZizIVec2>& vTexels, int nSize)
{
    const bool bSteep = std::abs(b.y - a.y) > std::abs(b.x - a.x);
    if (bSteep)
    {
        std::swap(a.x, a.y);
        std::swap(b.x, b.y);
    }
    if (a.x > b.x)
        std::swap(a, b);
    const int dx = b.x - a.x, dy = std::abs(b.y - a.y), nStep = a.y < b.y ? 1 : -1;
    int nError = dx / 2, y = a.y;
    for (int x = a.x; x <= b.x; ++x)
    {
        const int nX = bSteep ? y : x, nY = bSteep ? x : y;
        if (nX >= 0 && nX < nSize && nY >= 0 && nY < nSize)
            vTexels.emplace_back(nX, nY);
        nError -= dy;
        if (nError < 0)
        {
            y += nStep;
            nError += dx;
        }
    }
}

void rasterizeTriangle(std::vector<ZizIVec2>& vTexels, ZizVec2 a, ZizVec2 b, ZizVec2 c, int nSize)
{
    ZizVec2 aCorners[3] = {a, b, c};
    const ZizVec2 vecCentre = (a + b + c) * 0.33333334f;
    ZizIVec2 aTexels[3];
    for (int i = 0; i < 3; ++i)
    {
        ZizVec2 vecOut = aCorners[i] - vecCentre;
        const float fLength = std::sqrt(vecOut.x * vecOut.x + vecOut.y * vecOut.y);
        // Pushing the corners out by three quarters of a texel catches texels the edges graze.
        if (fLength > 0.0f)
            aCorners[i] += vecOut * (0.75f / static_cast<float>(nSize) / fLength);
        for (int k = 0; k < 2; ++k)
            if (!(std::fabs(aCorners[i][k] * nSize) < c_fMaxTexelCoordinate))
                return;
        aTexels[i] = ZizIVec2(static_cast<int>(aCorners[i].x * nSize), static_cast<int>(aCorners[i].y * nSize));
    }
    drawLine(aTexels[0], aTexels[1], vTexels, nSize);
    drawLine(aTexels[1], aTexels[2], vTexels, nSize);
    drawLine(aTexels[2], aTexels[0], vTexels, nSize);

    std::sort(aTexels, aTexels + 3, [](const ZizIVec2& p, const ZizIVec2& q) { return p.y < q.y; });
    const ZizIVec2 &top = aTexels[0], &middle = aTexels[1], &bottom = aTexels[2];
    auto EdgeX = [](const ZizIVec2& p, const ZizIVec2& q, int y)
    {
        if (p.y == q.y)
            return static_cast<long long>(p.x);
        return p.x + static_cast<long long>(y - p.y) * (q.x - p.x) / (q.y - p.y);
    };
    auto Span = [&](int y, long long x1, long long x2)
    {
        const long long nFrom = std::max(0LL, std::min(x1, x2)), nTo = std::min<long long>(nSize - 1, std::max(x1, x2));
        for (long long x = nFrom; x <= nTo; ++x)
            vTexels.emplace_back(static_cast<int>(x), y);
    };
    // Rows outside the map add nothing, so the loops only visit the rows inside it.
    for (int y = std::max(top.y, 0); y < std::min(middle.y, nSize); ++y)
        Span(y, EdgeX(top, middle, y), EdgeX(top, bottom, y));
    for (int y = std::max(middle.y, 0); y <= std::min(bottom.y, nSize - 1); ++y)
        Span(y, EdgeX(middle, bottom, y), EdgeX(top, bottom, y));
}

void AllocatePaintTarget(SNodePaintMap* const* apMaps, EPaintTarget eTarget)
{
    switch (eTarget)
    {
    case PAINT_TARGET_DISPLACEMENT:
        apMaps[PAINT_MAP_DISPLACEMENT]->Allocate(c_nMap, true);
        break;
    case PAINT_TARGET_FEATURE_VERTICES:
        apMaps[PAINT_MAP_VERTICES]->Allocate(c_nMap, true);
        break;
    case PAINT_TARGET_VERTEX_COLORS:
        for (int nMap : {PAINT_MAP_RED, PAINT_MAP_GREEN, PAINT_MAP_BLUE, PAINT_MAP_ALPHA})
            apMaps[nMap]->Allocate(c_nMap, true);
        for (int nMap : c_anSetMaps)
            apMaps[nMap]->Allocate(c_nMap, false);
        break;
    }
}

void PaintTiledTexels(SNodePaintMap* const* apMaps, const ZizVec2& vecUV, float fAspect, float fRadius, bool bWrapU,
                      bool bWrapV, const SPaintDab& sDab)
{
    if (!TargetReady(apMaps, sDab.m_eTarget) || !(fRadius > 0.0f) ||
        !(std::fabs(vecUV.x) < c_fMaxTexelCoordinate / c_nMap) ||
        !(std::fabs(vecUV.y) < c_fMaxTexelCoordinate / c_nMap) || !(fAspect > 0.0f))
        return;
    STiledBrush b;
    b.m_nRX = static_cast<int>(std::clamp(fRadius, 0.0f, 1.0f) * c_nMap);
    b.m_nRY = static_cast<int>(std::min(static_cast<float>(b.m_nRX) / fAspect, 2.0f * c_nMap) + 0.5f);
    b.m_nCX = static_cast<int>(vecUV.x * c_nMaxTexel + 0.5f);
    b.m_nCY = static_cast<int>(vecUV.y * c_nMaxTexel + 0.5f);
    b.m_bWrapU = bWrapU;
    b.m_bWrapV = bWrapV;
    b.m_fFalloff = sDab.m_fFalloff;
    if (b.m_nRX <= 0 || b.m_nRY <= 0)
        return;
    const bool bColors = sDab.m_eTarget == PAINT_TARGET_VERTEX_COLORS;
    float* pTexels = bColors ? nullptr : apMaps[TargetMaps(sDab.m_eTarget)[0]]->m_pData;
    float afAverages[c_anColorMaps.size()] = {};
    if (sDab.m_eOp == PAINT_OP_SMOOTH)
    {
        double dWeight = 0.0, adSums[c_anColorMaps.size()] = {};
        ForEachTiledTexel(b, true,
                          [&](int n, float w)
                          {
                              dWeight += w;
                              if (!bColors)
                                  adSums[0] += w * pTexels[n];
                              else
                                  for (size_t i = 0; i < c_anColorMaps.size(); ++i)
                                      adSums[i] += w * apMaps[c_anColorMaps[i]]->m_pData[n];
                          });
        for (size_t i = 0; i < c_anColorMaps.size(); ++i)
            afAverages[i] = dWeight > 0.0 ? static_cast<float>(adSums[i] / dWeight) : 0.0f;
    }
    ForEachTiledTexel(b, false,
                      [&](int n, float w)
                      {
                          if (bColors)
                              PaintTiledColor(apMaps, n, w, afAverages, sDab);
                          else
                              PaintTiledDisplacement(pTexels, n, w, afAverages[0], sDab);
                      });
}

void PaintUnwrappedTexels(SNodePaintMap* const* apMaps, const CSkin& cSkin, const std::vector<uint32_t>& vTriangles,
                          const ZizVec3& vecHit, const SPaintDab& sDab)
{
    AllocatePaintTarget(apMaps, sDab.m_eTarget);
    const std::vector<int> vStrokeMaps =
        sDab.m_eTarget == PAINT_TARGET_VERTEX_COLORS
            ? std::vector<int>{PAINT_MAP_RED, PAINT_MAP_GREEN, PAINT_MAP_BLUE, PAINT_MAP_ALPHA}
            : TargetMaps(sDab.m_eTarget);
    for (int nMap : vStrokeMaps)
        std::memset(apMaps[nMap]->m_pStroke, 0, sizeof(float) * apMaps[nMap]->NumTexels());
    // A dab that changes no texel needs neither the triangle pass nor the apply pass.
    if (!UnwrappedDabChangesTexels(sDab))
        return;

    std::vector<STriangleTexels> vPrepared;
    vPrepared.reserve(vTriangles.size());
    for (uint32_t uiFirst : vTriangles)
    {
        STriangleTexels t;
        if (PrepareTriangle(cSkin, uiFirst, t))
            vPrepared.push_back(t);
    }
    float afAverages[c_anColorMaps.size()] = {};
    if (sDab.m_eOp == PAINT_OP_SMOOTH)
        UnwrappedAverages(apMaps, vPrepared, vecHit, sDab, afAverages);

    const long long nTriangles = static_cast<long long>(vPrepared.size());
#pragma omp parallel
    {
        // Kept between dabs so that painting allocates nothing once the list has grown.
        thread_local std::vector<ZizIVec2> vTexels;
#pragma omp for schedule(static)
        for (long long i = 0; i < nTriangles; ++i)
        {
            const STriangleTexels& t = vPrepared[static_cast<size_t>(i)];
            RasterizeInto(vTexels, t);
            for (const ZizIVec2& p : vTexels)
            {
                float w;
                if (TexelWeight(t, p.x, p.y, vecHit, sDab, w))
                    StrokeTexel(apMaps, p.y * c_nMap + p.x, w, sDab);
            }
        }
    }

    const int nTexels = c_nMap * c_nMap;
    const bool bFullTeam = sDab.m_eTarget == PAINT_TARGET_VERTEX_COLORS && sDab.m_eOp == PAINT_OP_SET;
    if (sDab.m_eTarget == PAINT_TARGET_DISPLACEMENT)
    {
        float* pData = apMaps[PAINT_MAP_DISPLACEMENT]->m_pData;
        const float* pStroke = apMaps[PAINT_MAP_DISPLACEMENT]->m_pStroke;
        if (sDab.m_eOp == PAINT_OP_ADD)
        {
#pragma omp parallel for schedule(static) if (!omp_in_parallel())
            for (int n = 0; n < nTexels; ++n)
                pData[n] += pStroke[n];
        }
        else if (sDab.m_eOp == PAINT_OP_ERASE)
        {
#pragma omp parallel for schedule(static) if (!omp_in_parallel())
            for (int n = 0; n < nTexels; ++n)
                pData[n] *= 1.0f - pStroke[n];
        }
    }
    else if (sDab.m_eTarget == PAINT_TARGET_VERTEX_COLORS)
    {
#pragma omp parallel for schedule(static) if (bFullTeam || !omp_in_parallel())
        for (int n = 0; n < nTexels; ++n)
            ApplyColorTexel(apMaps, n, afAverages, sDab);
    }
}

void PaintVertexColorFromMaps(const SNodePaintMap* const* apMaps, ZizVec4& vecColor, float u, float v)
{
    for (int i = 0; i < 3; ++i)
        if (apMaps[c_anOffsetMaps[i]]->HasTexels())
            vecColor[i] = std::clamp(vecColor[i] + apMaps[c_anOffsetMaps[i]]->Lookup(u, v), 0.0f, 1.0f);
    const SNodePaintMap* pAlpha = apMaps[PAINT_MAP_ALPHA];
    const float A = pAlpha->HasTexels() ? pAlpha->Lookup(u, v) : 0.0f;
    for (int i = 0; i < 3; ++i)
        if (apMaps[c_anSetMaps[i]]->HasTexels())
            vecColor[i] = std::clamp(
                (apMaps[c_anSetMaps[i]]->Lookup(u, v) * A + vecColor[i] * (1.0f - A)) / ((1.0f - A) + A), 0.0f, 1.0f);
}
