#include "ziz/properties/CSplineProperty.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizPropertyContainer.h"

#include <algorithm>

bool CSplineProperty::m_bCopiesAreForConversion = false;

CSplineProperty::CSplineProperty(const std::string& name, ZizPropertyContainer* container)
    : ZizProperty(name, container, ZIZ_REAL, true)
{
}

CSplineProperty::CSplineProperty(const CSplineProperty& other)
    : ZizProperty(other.GetName(), other.GetContainer(), ZIZ_REAL, true)
{
    *this = other;
}

CSplineProperty::~CSplineProperty()
{
    delete m_pProfileSpline.load(std::memory_order_acquire);
}

CSplineProperty& CSplineProperty::operator=(const CSplineProperty& other)
{
    if (this == &other)
    {
        return *this;
    }
    m_vParentSplines = other.m_vParentSplines;
    if (const ZizBezierSpline* pProfile = other.GetProfileSpline())
    {
        AllocateProfileSpline();
        *GetProfileSpline() = *pProfile;
    }
    m_fValue = other.m_fValue;
    m_fVariance = other.m_fVariance;
    if (!m_bCopiesAreForConversion)
    {
        m_fValueMin = other.m_fValueMin;
        m_fValueMax = other.m_fValueMax;
        m_fVarianceMin = other.m_fVarianceMin;
        m_fVarianceMax = other.m_fVarianceMax;

        m_bHasValue = other.m_bHasValue;
        m_bHasVariance = other.m_bHasVariance;
        m_bParentCurve = other.m_bParentCurve;
        m_bProfileCurve = other.m_bProfileCurve;
        m_bDistributionCurve = other.m_bDistributionCurve;
        m_bClampParentValue = other.m_bClampParentValue;
        m_bClampProfile = other.m_bClampProfile;
        m_bHasEnabled = other.m_bHasEnabled;

        m_bRound = other.m_bRound;
        m_bCompoundParent = other.m_bCompoundParent;
        m_bPruneCurve = other.m_bPruneCurve;
        m_bLodCurve = other.m_bLodCurve;
        m_bNoVariance = other.m_bNoVariance;
        m_bReserved = other.m_bReserved;
        m_bHasEnabledCombo = other.m_bHasEnabledCombo;

        m_bAccentCurve = other.m_bAccentCurve;
        m_bLockFirstPoint = other.m_bLockFirstPoint;
        m_bCascaded = other.m_bCascaded;

        m_fCohesion = other.m_fCohesion;
        m_fCohesionScale = other.m_fCohesionScale;
        m_fCohesionOffset = other.m_fCohesionOffset;
        m_fOutliers = other.m_fOutliers;
    }
    m_nEnabledCombo = other.m_nEnabledCombo;
    m_bEnabled = other.m_bEnabled;
    return *this;
}

void CSplineProperty::AllocateProfileSpline()
{
    if (m_pProfileSpline.load(std::memory_order_acquire) != nullptr)
    {
        return;
    }
    std::lock_guard<std::mutex> cLock(m_cProfileMutex);
    if (m_pProfileSpline.load(std::memory_order_relaxed) == nullptr)
    {
        ZizBezierSpline* pProfile = new ZizBezierSpline();
        pProfile->SelectPreset(ZizBezierSpline::PRESET_MAX);
        m_pProfileSpline.store(pProfile, std::memory_order_release);
    }
}

void CSplineProperty::AllocateParentSpline()
{
    if (m_vParentSplines.empty())
    {
        m_vParentSplines.emplace_back();
        m_vParentSplines.back().SelectPreset(ZizBezierSpline::PRESET_LINEAR_GROWTH);
    }
}

void CSplineProperty::AllocateParentLevels(int count)
{
    while (int(m_vParentSplines.size()) < count)
    {
        m_vParentSplines.emplace_back();
        m_vParentSplines.back().SelectPreset(ZizBezierSpline::PRESET_MAX);
    }
}

ZizBezierSpline* CSplineProperty::GetFirstInterestingParentCurve(int& level, int maxLevels)
{
    if (m_vParentSplines.empty())
    {
        AllocateParentLevels(1);
    }
    const int nLevels = std::min(maxLevels, int(m_vParentSplines.size()));
    for (int i = 0; i < nLevels; ++i)
    {
        if (!m_vParentSplines[size_t(i)].IsMaxCurve())
        {
            level = i;
            return &m_vParentSplines[size_t(i)];
        }
    }
    level = 0;
    return &m_vParentSplines[0];
}

void CSplineProperty::SetProfileSpline(const ZizBezierSpline& spline)
{
    AllocateProfileSpline();
    *GetProfileSpline() = spline;
    MarkAsDirty();
}

void CSplineProperty::SetParentSpline(const ZizBezierSpline& spline)
{
    AllocateParentLevels(1);
    m_vParentSplines[0] = spline;
    MarkAsDirty();
}

void CSplineProperty::SetEnabledComboValue(int value)
{
    if (value != m_nEnabledCombo)
    {
        m_nEnabledCombo = value;
        MarkAsDirty();
    }
}

int CSplineProperty::GetValueClamp(float& min, float& max) const
{
    min = m_fValueMin;
    max = m_fValueMax;
    return (m_fValueMin > -FLT_MAX ? 1 : 0) | (m_fValueMax < FLT_MAX ? 2 : 0);
}

void CSplineProperty::MarkAsDirty()
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (pHost == nullptr || !pHost->IsLoading())
    {
        if (pHost)
        {
            const std::string strName = GetName();
            pHost->UpdateHintFlags(strName.empty() ? "undefined" : strName);
        }
        m_fValue = std::clamp(m_fValue, m_fValueMin, std::max(m_fValueMin, m_fValueMax));
        m_fVariance = std::clamp(m_fVariance, m_fVarianceMin, std::max(m_fVarianceMin, m_fVarianceMax));
    }
    m_bChanged = true;
    if (ZizPropertyContainer* pContainer = GetContainer())
    {
        pContainer->PropagateNodes();
        if (pHost)
        {
            pHost->RedrawActiveDisplaySystem();
        }
    }
}

void CSplineProperty::SetValue(float value)
{
    if (m_fValue == value)
        return;
    m_fValue = value;
    MarkAsDirty();
}

void CSplineProperty::FakeCascade(float cascade, bool generation)
{
    if (cascade == 0.0f)
    {
        return;
    }
    m_bCascaded = true;
    if (m_vParentSplines.size() < 2)
    {
        return;
    }
    // Copied first: the deepest level stays as it is while the others are rebuilt from it.
    const ZizBezierSpline cDeepest = m_vParentSplines.back();
    const bool bMirrored = !generation && cascade < 0.0f;
    const float fScale = bMirrored ? -cascade : cascade;
    ZizBezierSpline cShallow;
    const auto& vPoints = cDeepest.m_vControlPoints;
    for (size_t i = 0; i < vPoints.size(); ++i)
    {
        const auto& cPoint = vPoints[bMirrored ? vPoints.size() - 1 - i : i];
        const float x = bMirrored ? 1.0f - cPoint.m_vecPosition.x : cPoint.m_vecPosition.x;
        const float y = std::max(0.0f, 1.0f + (cPoint.m_vecPosition.y - 1.0f) * fScale);
        cShallow.AddControlPoint(ZizVec2(x, y), ZizVec2(cPoint.m_vecTangent.x, cPoint.m_vecTangent.y * cascade),
                                 cPoint.m_fLength);
    }
    for (size_t i = 0; i + 1 < m_vParentSplines.size(); ++i)
    {
        m_vParentSplines[i] = cShallow;
    }
}
