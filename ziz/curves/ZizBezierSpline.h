#pragma once

#include "ziz/math/ZizVec2.h"

#include <atomic>
#include <compare>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class CRandom;

// The curve behind every curve-valued setting: it maps t in [0, 1] to a value. It is edited as a
// piecewise cubic Bezier curve through control points with a tangent and a handle length, and
// evaluated through a table of 1000 points sampled evenly in x or, for four recognised shapes, in
// closed form. In drawing mode the table itself is the curve.
//
// Threads: many threads may evaluate and sample one curve at once. The lazily built table,
// integration and distribution cache are guarded by a lock of this curve alone, taken only while
// one of them is rebuilt or the cache is read or written; the dirty flags are atomics published
// with release after the data they guard, so evaluating a clean curve takes no lock and
// allocates nothing. Edits, copies and drawing-mode switches take no lock: a curve is edited
// only outside the parallel computes that read it.
class ZizBezierSpline
{
public:
    enum EPreset
    {
        PRESET_CUSTOM = 0,
        PRESET_MAX,
        PRESET_MIN,
        PRESET_HALF,
        PRESET_LINEAR_GROWTH,
        PRESET_LINEAR_DECAY,
        PRESET_EXP_GROWTH,
        PRESET_EXP_DECAY,
        PRESET_RISE,
        PRESET_DROOP,
        PRESET_ROUND,
        PRESET_BELL,
        PRESET_S_CURVE,
        PRESET_CONICAL,
        PRESET_FADE_IN_OUT,
        PRESET_SEASON_BLOSSOM,
        PRESET_SEASON_SPRING,
        PRESET_SEASON_SUMMER,
        PRESET_SEASON_TRANSITION_TO_AUTUMN,
        PRESET_SEASON_AUTUMN,
        PRESET_SEASON_DEAD,
        PRESET_RESOLUTION_STANDARD,
        PRESET_RESOLUTION_AGGRESSIVE,
        PRESET_RESOLUTION_DRAFT_KNOCKOUT,
        PRESET_NONE, // no recognised shape; has no name
    };

    struct SControlPoint
    {
        ZizVec2 m_vecPosition;
        ZizVec2 m_vecTangent; // unit length, or zero
        float m_fLength = 0.0f;
    };

    // Key of a cached distribution; the curve's values are not part of it, so every change of the
    // curve empties the cache.
    struct SDistributionCache
    {
        unsigned int m_nCount = 0;
        const ZizBezierSpline* m_pAddedSpline = nullptr;
        bool m_bInverted = false;
        bool m_bHighQuality = false;

        auto operator<=>(const SDistributionCache&) const = default;
    };

    static constexpr size_t c_nTableSize = 1000;
    // Table entry j is read as lying at x = j/999, while it was sampled at j/1000; stored curves
    // are tuned to that lookup, and distributions step through the table by the same spacing.
    static constexpr float c_fLookupSpacing = 0.001001001f;

    std::vector<SControlPoint> m_vControlPoints;
    std::map<SDistributionCache, std::vector<float>> m_mapDistributionCache;
    // P0, P0 + l0*T0, P1 - l1*T1, P1, ...: 3n - 2 entries; segment i uses entries 3i to 3i + 3.
    std::vector<ZizVec2> m_vBezierPoints;
    // Empty, or exactly 1000 (x, y) entries.
    std::vector<ZizVec2> m_vEvenlySpacedPoints;
    float m_fIntegration = 0.0f;
    float m_fMinValue = 0.0f;
    float m_fMaxValue = 1.0f;
    // A recognised shape evaluated in closed form (max, min, linear growth or decay), or custom.
    std::atomic<EPreset> m_eShape{PRESET_CUSTOM};
    std::atomic<bool> m_bPointsDirty{true};
    std::atomic<bool> m_bIntegrationDirty{true};
    bool m_bDrawingMode = false;

    // An empty curve; owners select a preset at once.
    ZizBezierSpline();
    // Copies everything but the distribution cache; a source with fewer than two control points
    // gives the Max preset.
    ZizBezierSpline(const ZizBezierSpline& cOther);
    ZizBezierSpline& operator=(const ZizBezierSpline& cOther);
    virtual ~ZizBezierSpline();

    // Two control points (0, start) and (1, end) with flat tangents and the given handle lengths.
    static ZizBezierSpline Curve(float fStartValue, float fStartLength, float fEndValue, float fEndLength);
    // Same number of Bezier points, and their summed coordinate differences at most 0.001.
    bool operator==(const ZizBezierSpline& cOther) const;

    // Editing (each edit marks the table and integration dirty).
    void Reset();
    void ReserveControlPoints(unsigned int nCount);
    void AddControlPoint(ZizVec2 vecPosition, ZizVec2 vecTangent, float fLength);
    void SelectPreset(EPreset ePreset);
    void Lerp(ZizBezierSpline* pFrom, ZizBezierSpline* pTo, float fT);
    // Rescales the values into [0, 1] and maps the caller's range [fLow, fHigh] to match.
    void Normalize(float& fLow, float& fHigh);
    void SetDrawingMode(bool bOn);

    // Queries.
    EPreset DetectPreset() const;
    static std::string PresetName(EPreset ePreset);
    bool IsMaxCurve() const;
    bool IsMinCurve() const;
    bool IsFunctional(unsigned int nCount) const;
    ZizVec2 EvaluateRawPoint(float fT) const;
    void CreateEvenlySpacedPoints(bool bDetect);
    float Evaluate(float fT, ZizBezierSpline* pAdded = nullptr);
    std::string CopyCurveForScript() const;
    // Draws the table as a line strip into a rectangle; needs a current OpenGL context.
    void Draw(float fLeft, float fRight, float fBottom, float fTop) const;

    // Distributions and sampling, with the curve (plus an optional added curve) as density.
    void ComputeIntegration();
    void ComputeDistribution(unsigned int nCount, std::vector<float>& vOut, ZizBezierSpline* pAdded, bool bInverted);
    void ComputeDistributionHighQuality(unsigned int nCount, std::vector<float>& vOut, ZizBezierSpline* pAdded,
                                        bool bInverted);
    void ComputeCustomDistributionWithPow(unsigned int nCount, std::vector<float>& vOut, float fPower);
    float ComputeDistributionImmediate(float fR, ZizBezierSpline* pAdded);
    bool ComputeRandomPointBelowCurve(CRandom& cRandom, ZizVec2& vecOut, ZizBezierSpline* pAdded);
    float FindCrossing(float fLevel, ZizBezierSpline* pAdded);

private:
    void CopyFrom(const ZizBezierSpline& cOther);
    void MarkDirty();
    void BuildTable();
    // The value at s in [0, 1] of an up-to-date curve.
    float LookUp(float s) const;
    void EnsureEvaluable();
    void IntegrateWith(ZizBezierSpline* pAdded);
    bool CachedDistribution(const SDistributionCache& sKey, const ZizBezierSpline* pAdded, std::vector<float>& vOut);
    void StoreDistribution(const SDistributionCache& sKey, const std::vector<float>& vOut);

    // Guards rebuilding of this curve's table and integration and every use of its cache.
    mutable std::mutex m_cMutex;
};
