#include "ziz/curves/ZizBezierSpline.h"

#include "ziz/core/ZizString.h"
#include "ziz/curves/CPointSpline.h"

#include <cmath>

namespace
{

struct SPresetPoint
{
    float m_fX, m_fY;
    float m_fTangentX = 1.0f, m_fTangentY = 0.0f;
    float m_fLength = 0.0f;
};

struct SPreset
{
    const char* m_szName;
    std::vector<SPresetPoint> m_vPoints;
};

// The built-in shapes, indexed by EPreset; tangents are normalised when added.
const std::vector<SPreset>& Presets()
{
    static const std::vector<SPreset> s_vPresets = {
        {"Custom", {}},
        {"Max", {{0, 1}, {1, 1}}},
        {"Min", {{0, 0}, {1, 0}}},
        {"Half", {{0, 0.5f}, {1, 0.5f}}},
        {"Linear growth", {{0, 0}, {1, 1}}},
        {"Linear decay", {{0, 1}, {1, 0}}},
        {"Exp growth", {{0, 0, 1, 0, 0.5f}, {1, 1, 0.25f, 1, 0.75f}}},
        {"Exp decay", {{0, 1, 0.25f, -1, 0.5f}, {1, 0, 1, 0, 0.5f}}},
        {"Rise", {{0, 0}, {1, 0.5f}}},
        {"Droop", {{0, 1}, {1, 0.5f}}},
        {"Round", {{0, 0, 0.1f, 0.98f, 0.25f}, {0.5f, 1, 1, 0, 0.4f}, {1, 0, 0.1f, -0.98f, 0.25f}}},
        {"Bell", {{0, 0, 1, 0, 0.5f}, {0.5f, 1, 1, 0, 0.2f}, {1, 0, 1, 0, 0.5f}}},
        {"S-Curve", {{0, 0, 1, 0, 0.45f}, {1, 1, 1, 0, 0.45f}}},
        {"Conical", {{0, 0, 0.11f, 0.99f, 0.1f}, {0.2f, 1, 1, 0, 0.2f}, {1, 0, 0.707f, -0.707f, 0.1f}}},
        {"Fade in/out", {{0, 0, 1, 0, 0.1f}, {0.2f, 1, 1, 0, 0.1f}, {0.8f, 1, 1, 0, 0.1f}, {1, 0, 1, 0, 0.1f}}},
        {"Season - blossom", {{0, 1}, {0.05f, 1}, {0.1f, 0}, {1, 0}}},
        {"Season - spring", {{0, 1}, {0.075f, 1}, {0.15f, 0}, {1, 0}}},
        {"Season - summer", {{0, 0}, {0.075f, 0}, {0.15f, 1}, {0.35f, 1}, {0.5f, 0}, {1, 0}}},
        {"Season - transition to autumn", {{0, 0}, {0.5f, 0}, {0.575f, 1}, {0.75f, 0}, {1, 0}}},
        {"Season - autumn", {{0, 0}, {0.6f, 0}, {0.65f, 1}, {0.75f, 1}, {0.8f, 0}, {1, 0}}},
        {"Season - dead", {{0, 0}, {0.825f, 0}, {1, 1}}},
        {"Resolution - standard", {{0, 1}, {0.333f, 0.75f}, {0.667f, 0.5f}, {1, 0.25f}}},
        {"Resolution - aggressive", {{0, 1}, {0.333f, 0.667f}, {0.667f, 0.333f}, {1, 0}}},
        {"Resolution - draft knockout", {{0, 0}, {0.333f, 0}, {0.667f, 0}, {1, 0.5f}}},
    };
    return s_vPresets;
}

bool Near(float a, float b)
{
    return std::fabs(a - b) < 0.00001f;
}

// Whether a handle from a to b is degenerate or has the given slope.
bool HandleHasSlope(const ZizVec2& a, const ZizVec2& b, float fSlope)
{
    const float fRun = b.x - a.x;
    return Near(fRun, 0.0f) || Near((b.y - a.y) / fRun, fSlope);
}

bool IsFlatPair(const std::vector<ZizBezierSpline::SControlPoint>& v, float fValue)
{
    return v.size() == 2 && v[0].m_vecPosition == ZizVec2(0, fValue) && v[1].m_vecPosition == ZizVec2(1, fValue) &&
           v[0].m_vecTangent == ZizVec2::kUnitX && v[1].m_vecTangent == ZizVec2::kUnitX;
}

} // namespace

ZizBezierSpline::ZizBezierSpline() = default;

ZizBezierSpline::ZizBezierSpline(const ZizBezierSpline& cOther)
{
    CopyFrom(cOther);
}

ZizBezierSpline& ZizBezierSpline::operator=(const ZizBezierSpline& cOther)
{
    if (this != &cOther)
    {
        m_mapDistributionCache.clear();
        CopyFrom(cOther);
    }
    return *this;
}

ZizBezierSpline::~ZizBezierSpline() = default;

void ZizBezierSpline::CopyFrom(const ZizBezierSpline& cOther)
{
    if (cOther.m_vControlPoints.size() < 2)
    {
        SelectPreset(PRESET_MAX);
        return;
    }
    // The source may be rebuilding its table on another thread.
    std::lock_guard<std::mutex> cLock(cOther.m_cMutex);
    m_vControlPoints = cOther.m_vControlPoints;
    m_vBezierPoints = cOther.m_vBezierPoints;
    m_vEvenlySpacedPoints = cOther.m_vEvenlySpacedPoints;
    m_fIntegration = cOther.m_fIntegration;
    m_fMinValue = cOther.m_fMinValue;
    m_fMaxValue = cOther.m_fMaxValue;
    m_bDrawingMode = cOther.m_bDrawingMode;
    m_eShape.store(cOther.m_eShape.load(std::memory_order_acquire), std::memory_order_release);
    m_bIntegrationDirty.store(cOther.m_bIntegrationDirty.load(std::memory_order_acquire), std::memory_order_release);
    m_bPointsDirty.store(cOther.m_bPointsDirty.load(std::memory_order_acquire), std::memory_order_release);
}

ZizBezierSpline ZizBezierSpline::Curve(float fStartValue, float fStartLength, float fEndValue, float fEndLength)
{
    ZizBezierSpline cCurve;
    cCurve.ReserveControlPoints(2);
    cCurve.AddControlPoint(ZizVec2(0, fStartValue), ZizVec2::kUnitX, fStartLength);
    cCurve.AddControlPoint(ZizVec2(1, fEndValue), ZizVec2::kUnitX, fEndLength);
    return cCurve;
}

bool ZizBezierSpline::operator==(const ZizBezierSpline& cOther) const
{
    if (m_vBezierPoints.size() != cOther.m_vBezierPoints.size())
        return false;
    float fDifference = 0.0f;
    for (size_t i = 0; i < m_vBezierPoints.size(); ++i)
        fDifference += std::fabs(m_vBezierPoints[i].x - cOther.m_vBezierPoints[i].x) +
                       std::fabs(m_vBezierPoints[i].y - cOther.m_vBezierPoints[i].y);
    return fDifference <= 0.001f;
}

void ZizBezierSpline::MarkDirty()
{
    m_bPointsDirty.store(true, std::memory_order_release);
    m_bIntegrationDirty.store(true, std::memory_order_release);
}

void ZizBezierSpline::Reset()
{
    m_vControlPoints.clear();
    m_vBezierPoints.clear();
    m_vEvenlySpacedPoints.clear();
    m_fIntegration = 0.0f;
    m_eShape.store(PRESET_CUSTOM, std::memory_order_release);
    MarkDirty();
}

void ZizBezierSpline::ReserveControlPoints(unsigned int nCount)
{
    m_vControlPoints.reserve(nCount);
    m_vBezierPoints.reserve(nCount == 0 ? 0 : 3 * static_cast<size_t>(nCount) - 2);
}

void ZizBezierSpline::AddControlPoint(ZizVec2 vecPosition, ZizVec2 vecTangent, float fLength)
{
    // A tangent that is already of unit length (one read back from a file) is kept as it is:
    // normalising it again moves its last bits, and a saved curve would not load back equal.
    const float fSquared = vecTangent.x * vecTangent.x + vecTangent.y * vecTangent.y;
    if (std::fabs(fSquared - 1.0f) > 1e-6f)
        vecTangent.Normalize();
    if (!m_vControlPoints.empty())
    {
        const SControlPoint& sLast = m_vControlPoints.back();
        m_vBezierPoints.push_back(sLast.m_vecPosition + sLast.m_vecTangent * sLast.m_fLength);
        m_vBezierPoints.push_back(vecPosition - vecTangent * fLength);
    }
    m_vControlPoints.push_back({vecPosition, vecTangent, fLength});
    m_vBezierPoints.push_back(vecPosition);
    m_vEvenlySpacedPoints.clear();
    MarkDirty();
}

void ZizBezierSpline::SelectPreset(EPreset ePreset)
{
    if (ePreset == PRESET_CUSTOM)
    {
        if (m_vControlPoints.size() < 2)
            SelectPreset(PRESET_MAX);
        return;
    }
    if (ePreset < PRESET_CUSTOM || ePreset >= PRESET_NONE)
        ePreset = PRESET_MAX;
    Reset();
    const SPreset& sPreset = Presets()[ePreset];
    ReserveControlPoints(static_cast<unsigned int>(sPreset.m_vPoints.size()));
    for (const SPresetPoint& s : sPreset.m_vPoints)
        AddControlPoint(ZizVec2(s.m_fX, s.m_fY), ZizVec2(s.m_fTangentX, s.m_fTangentY), s.m_fLength);
}

std::string ZizBezierSpline::PresetName(EPreset ePreset)
{
    if (ePreset < PRESET_CUSTOM || ePreset >= PRESET_NONE)
        return std::string();
    return Presets()[ePreset].m_szName;
}

void ZizBezierSpline::Lerp(ZizBezierSpline* pFrom, ZizBezierSpline* pTo, float fT)
{
    const EPreset eShape = m_eShape.load(std::memory_order_acquire);
    if (eShape != PRESET_CUSTOM && eShape == pFrom->m_eShape.load(std::memory_order_acquire) &&
        eShape == pTo->m_eShape.load(std::memory_order_acquire))
        return;
    const size_t nCount = m_vControlPoints.size();
    if (nCount == pFrom->m_vControlPoints.size() && nCount == pTo->m_vControlPoints.size())
    {
        // Read both sources before resetting: either may be this curve.
        std::vector<SControlPoint> vBlend(nCount);
        for (size_t i = 0; i < nCount; ++i)
        {
            const SControlPoint& a = pFrom->m_vControlPoints[i];
            const SControlPoint& b = pTo->m_vControlPoints[i];
            vBlend[i] = {a.m_vecPosition + (b.m_vecPosition - a.m_vecPosition) * fT,
                         a.m_vecTangent + (b.m_vecTangent - a.m_vecTangent) * fT,
                         a.m_fLength + (b.m_fLength - a.m_fLength) * fT};
        }
        Reset();
        ReserveControlPoints(static_cast<unsigned int>(nCount));
        for (const SControlPoint& s : vBlend)
            AddControlPoint(s.m_vecPosition, s.m_vecTangent, s.m_fLength);
        return;
    }
    constexpr int c_nSamples = 20;
    float afValues[c_nSamples];
    for (int i = 0; i < c_nSamples; ++i)
    {
        const float fX = static_cast<float>(i) / (c_nSamples - 1);
        const float a = pFrom->Evaluate(fX);
        afValues[i] = a + (pTo->Evaluate(fX) - a) * fT;
    }
    Reset();
    ReserveControlPoints(c_nSamples);
    for (int i = 0; i < c_nSamples; ++i)
        AddControlPoint(ZizVec2(static_cast<float>(i) / (c_nSamples - 1), afValues[i]), ZizVec2::kUnitX, 0.0f);
}

void ZizBezierSpline::Normalize(float& fLow, float& fHigh)
{
    CreateEvenlySpacedPoints(false);
    float fLo = 0.0f, fHi = 0.0f;
    for (size_t i = 0; i < m_vEvenlySpacedPoints.size(); ++i)
    {
        const float y = m_vEvenlySpacedPoints[i].y;
        fLo = i == 0 ? y : std::min(fLo, y);
        fHi = i == 0 ? y : std::max(fHi, y);
    }
    if (fHi - fLo < 0.0001f)
    {
        fLo -= 0.0001f;
        fHi += 0.0001f;
    }
    fLo = std::floor(1000.0f * fLo) / 1000.0f;
    fHi = std::ceil(1000.0f * fHi) / 1000.0f;
    const float fRange = fHi - fLo;
    for (ZizVec2& vecPoint : m_vBezierPoints)
        vecPoint.y = (vecPoint.y - fLo) / fRange;
    for (SControlPoint& s : m_vControlPoints)
    {
        s.m_vecPosition.y = (s.m_vecPosition.y - fLo) / fRange;
        const ZizVec2 vecHandle(s.m_vecTangent.x * s.m_fLength, s.m_vecTangent.y * s.m_fLength / fRange);
        s.m_fLength = vecHandle.Length();
        if (s.m_fLength != 0.0f)
            s.m_vecTangent = vecHandle / s.m_fLength;
    }
    // A hand-drawn table is the curve itself: it is rescaled with the points, not dropped.
    if (m_bDrawingMode)
        for (ZizVec2& vecEntry : m_vEvenlySpacedPoints)
            vecEntry.y = (vecEntry.y - fLo) / fRange;
    else
        m_vEvenlySpacedPoints.clear();
    MarkDirty();
    const float fLowIn = fLow, fHighIn = fHigh;
    fLow = fLowIn + fLo * (fHighIn - fLowIn);
    fHigh = fLowIn + fHi * (fHighIn - fLowIn);
}

void ZizBezierSpline::SetDrawingMode(bool bOn)
{
    if (bOn == m_bDrawingMode)
        return;
    if (bOn)
    {
        m_fIntegration = 0.0f;
        m_eShape.store(PRESET_CUSTOM, std::memory_order_release);
        MarkDirty();
        CreateEvenlySpacedPoints(false);
        m_bDrawingMode = true;
        m_bPointsDirty.store(false, std::memory_order_release);
        return;
    }
    m_bDrawingMode = false;
    std::vector<ZizVec3> vTable;
    vTable.reserve(m_vEvenlySpacedPoints.size());
    for (const ZizVec2& vecEntry : m_vEvenlySpacedPoints)
        vTable.emplace_back(vecEntry.x, vecEntry.y, 0.0f);
    CPointSpline cFit;
    cFit.Fit(vTable, 0.02f, CPointSpline::POINT_STYLE_SMOOTH, false);
    const std::vector<ZizVec3>& q = cFit.m_vPoints;
    Reset();
    for (size_t i = 0; i < q.size(); i += 3)
    {
        if (i == 0 || i + 1 >= q.size())
        {
            AddControlPoint(ZizVec2(q[i].x, q[i].y), ZizVec2::kUnitX, 0.0f);
            continue;
        }
        const ZizVec2 vecHandle(q[i + 1].x - q[i].x + 0.01f, q[i + 1].y - q[i].y);
        const float fLength = vecHandle.Length();
        const ZizVec2 vecTangent = fLength == 0.0f ? vecHandle : vecHandle / fLength;
        if (std::fabs(vecTangent.y) > 0.99f)
            continue; // nearly vertical handles would fold the curve back
        AddControlPoint(ZizVec2(q[i].x, q[i].y), vecTangent, fLength / 2.0f);
    }
    if (m_vControlPoints.size() < 2)
        SelectPreset(PRESET_MAX);
}

ZizBezierSpline::EPreset ZizBezierSpline::DetectPreset() const
{
    if (m_vControlPoints.size() != 2 || m_vBezierPoints.size() != 4)
        return PRESET_NONE;
    const ZizVec2 &b0 = m_vBezierPoints[0], &b1 = m_vBezierPoints[1];
    const ZizVec2 &b2 = m_vBezierPoints[2], &b3 = m_vBezierPoints[3];
    if (Near(b0.y, 0) && Near(b3.y, 0))
        return (Near(b1.x, 0) || Near(b1.y, 0)) && (Near(b2.x, 1) || Near(b2.y, 0)) ? PRESET_MIN : PRESET_NONE;
    if (Near(b0.y, 0) && Near(b3.y, 1))
        return HandleHasSlope(b0, b1, 1) && HandleHasSlope(b2, b3, 1) ? PRESET_LINEAR_GROWTH : PRESET_NONE;
    if (Near(b0.y, 1) && Near(b3.y, 0))
        return HandleHasSlope(b0, b1, -1) && HandleHasSlope(b2, b3, -1) ? PRESET_LINEAR_DECAY : PRESET_NONE;
    if (Near(b0.y, 1) && Near(b3.y, 1))
        return (Near(b1.x, 0) || Near(b1.y, 1)) && (Near(b2.x, 1) || Near(b2.y, 1)) ? PRESET_MAX : PRESET_NONE;
    return PRESET_NONE;
}

bool ZizBezierSpline::IsMaxCurve() const
{
    return IsFlatPair(m_vControlPoints, 1.0f);
}

bool ZizBezierSpline::IsMinCurve() const
{
    return IsFlatPair(m_vControlPoints, 0.0f);
}

std::string ZizBezierSpline::CopyCurveForScript() const
{
    std::string strScript = "Curve = {}\n";
    for (size_t i = 0; i < m_vControlPoints.size(); ++i)
    {
        const SControlPoint& s = m_vControlPoints[i];
        strScript += ZizFormatString("\tCurve[%d] = { %4.2f, %4.2f, %4.2f, %4.2f }\n", static_cast<int>(i + 1),
                                     s.m_vecPosition.x, s.m_vecPosition.y, s.m_vecTangent.x * s.m_fLength,
                                     s.m_vecTangent.y * s.m_fLength);
    }
    return strScript;
}
