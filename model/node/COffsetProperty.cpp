#include "model/node/COffsetProperty.h"

#include "ziz/curves/ZizBezierSpline.h"

#include <algorithm>
#include <cmath>

float COffsetProperty::GetRawPropertyValueAsFloat(const std::vector<SEdit>& vEdits) const
{
    const SEdit* pEdit = Edit(vEdits);
    return pEdit ? pEdit->m_Value.AsFloat() : 0.0f;
}

int COffsetProperty::GetRawPropertyValueAsInt(const std::vector<SEdit>& vEdits) const
{
    const SEdit* pEdit = Edit(vEdits);
    return pEdit ? pEdit->m_Value.AsInt() : 0;
}

float COffsetProperty::GetAsFloat(const std::vector<SEdit>& vEdits) const
{
    return m_BaseValue.AsFloat() + GetRawPropertyValueAsFloat(vEdits);
}

int COffsetProperty::GetAsInt(const std::vector<SEdit>& vEdits) const
{
    // Wrapping addition, as the 32-bit cells would give.
    return static_cast<int>(m_BaseValue.AsUnsigned() + static_cast<unsigned int>(GetRawPropertyValueAsInt(vEdits)));
}

bool COffsetProperty::GetAsBool(const std::vector<SEdit>& vEdits) const
{
    const SEdit* pEdit = Edit(vEdits);
    if (pEdit && pEdit->m_Value.AsInt() != 0)
        return pEdit->m_Value.AsInt() == 1;
    return m_BaseValue.AsBool();
}

int COffsetProperty::GetAsEnumeration(const std::vector<SEdit>& vEdits, bool bHasValues) const
{
    const SEdit* pEdit = Edit(vEdits);
    if (!pEdit)
        return m_BaseValue.AsInt();
    const int nCode = pEdit->m_Value.AsInt();
    if (bHasValues)
        return nCode != -1 ? nCode : m_BaseValue.AsInt();
    return nCode != 0 ? nCode - 1 : m_BaseValue.AsInt();
}

unsigned int COffsetProperty::GetAsMaterial(const std::vector<SEdit>& vEdits) const
{
    const SEdit* pEdit = Edit(vEdits);
    if (!pEdit)
        return m_BaseValue.AsUnsigned();
    const int nCode = pEdit->m_Value.AsInt();
    if (nCode == -1)
        return 0;
    return nCode == 0 ? m_BaseValue.AsUnsigned() : static_cast<unsigned int>(nCode);
}

unsigned int COffsetProperty::GetAsRoughness(const std::vector<SEdit>& vEdits) const
{
    const SEdit* pEdit = Edit(vEdits);
    if (pEdit && pEdit->m_Value.AsInt() != -1)
        return pEdit->m_Value.AsUnsigned();
    return m_BaseValue.AsUnsigned();
}

unsigned int COffsetProperty::GetAsMesh(const ZizVariant& cGenerated, const ZizVariant& cEdited) const
{
    if (cEdited.AsInt() == -1)
        return 0;
    return cEdited.AsInt() != 0 ? cEdited.AsUnsigned() : cGenerated.AsUnsigned();
}

float COffsetProperty::EvaluateNodeCurve(float t, ZizBezierSpline* pCurve, const std::vector<SEdit>& vEdits) const
{
    ZizBezierSpline* pEdited = EditedCurve(vEdits);
    return pEdited ? pEdited->Evaluate(t, pCurve) : pCurve->Evaluate(t, nullptr);
}

float COffsetProperty::EvaluateProfile(float t, ZizBezierSpline* pCurve, std::vector<SEdit>& vEdits)
{
    return EvaluateNodeCurve(t, pCurve, vEdits);
}

float COffsetProperty::EvaluateProfileTiled(float t, ZizBezierSpline* pCurve, std::vector<SEdit>& vEdits)
{
    ZizBezierSpline* pEdited = EditedCurve(vEdits);
    ZizBezierSpline* pTiled = pEdited ? pEdited : pCurve;
    if (pTiled->m_bPointsDirty.load(std::memory_order_acquire))
        pTiled->CreateEvenlySpacedPoints(true);
    switch (pTiled->m_eShape.load(std::memory_order_acquire))
    {
    case ZizBezierSpline::PRESET_MAX:
        return 1.0f;
    case ZizBezierSpline::PRESET_MIN:
        return 0.0f;
    case ZizBezierSpline::PRESET_LINEAR_GROWTH:
        return t;
    case ZizBezierSpline::PRESET_LINEAR_DECAY:
        return 1.0f - t;
    default:
        break;
    }
    if (pTiled->m_vEvenlySpacedPoints.empty())
        return 0.0f;
    const float n = std::fabs(t) >= 8388608.0f ? t : std::floor(t);
    const float f = std::clamp(t - n, 0.0f, 1.0f);
    // On a sampled curve the clamped evaluation is the table's value at that place.
    const float y0 = pTiled->Evaluate(0.0f);
    const float y1 = pTiled->Evaluate(1.0f);
    const float yf = pTiled->Evaluate(f);
    if (!pEdited)
        return (y1 - y0) * n + yf;
    const float g0 = pCurve->Evaluate(0.0f);
    const float g1 = pCurve->Evaluate(1.0f);
    return ((y1 + g1) - (y0 + g0)) * n + yf + pCurve->Evaluate(f);
}

float COffsetProperty::EvaluateProfileDerivative(float t, ZizBezierSpline* pCurve, std::vector<SEdit>& vEdits)
{
    constexpr float h = 0.001f;
    if (t > h)
        return (EvaluateNodeCurve(t, pCurve, vEdits) - EvaluateNodeCurve(t - h, pCurve, vEdits)) / h;
    if (t < 1.0f - h)
        return (EvaluateNodeCurve(t + h, pCurve, vEdits) - EvaluateNodeCurve(t, pCurve, vEdits)) / h;
    return 0.0f;
}

float COffsetProperty::FindProfileCrossing(float fValue, ZizBezierSpline* pCurve, std::vector<SEdit>& vEdits)
{
    float t = 0.0f;
    float tp = 0.0f;
    float fp = 0.0f;
    while (t <= 1.0f)
    {
        const float f = EvaluateNodeCurve(t, pCurve, vEdits);
        if (f > fValue)
            return t == 0.0f ? 0.0f : tp + (t - tp) * (fValue - fp) / (f - fp);
        tp = t;
        fp = f;
        t += 1.0f / 999.0f;
    }
    return fValue; // no crossing: the value comes back unchanged
}

bool COffsetProperty::ComputeRandomPointBelowCurve(CRandom& cRandom, ZizVec2& vecPoint, ZizBezierSpline* pCurve,
                                                   std::vector<SEdit>& vEdits)
{
    ZizBezierSpline* pEdited = EditedCurve(vEdits);
    if (pEdited)
        return pEdited->ComputeRandomPointBelowCurve(cRandom, vecPoint, pCurve);
    return pCurve->ComputeRandomPointBelowCurve(cRandom, vecPoint, nullptr);
}

float COffsetProperty::ComputeDistributionImmediate(float t, ZizBezierSpline* pCurve, std::vector<SEdit>& vEdits)
{
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    ZizBezierSpline* pEdited = EditedCurve(vEdits);
    if (pEdited)
        return pEdited->ComputeDistributionImmediate(t, pCurve);
    return pCurve->ComputeDistributionImmediate(t, nullptr);
}

void COffsetProperty::ComputeDistribution(std::vector<float>& vPositions, ZizBezierSpline* pCurve,
                                          std::vector<SEdit>& vEdits)
{
    int nCount = m_BaseValue.AsInt();
    ZizBezierSpline* pEdited = EditedCurve(vEdits);
    if (pEdited)
    {
        nCount += static_cast<int>(Edit(vEdits)->m_Value.AsFloat() + 0.5f);
        pEdited->ComputeDistribution(static_cast<unsigned int>(std::max(nCount, 1)), vPositions, pCurve, false);
        return;
    }
    // Without an edited curve an edit's count offset is not applied.
    pCurve->ComputeDistribution(static_cast<unsigned int>(std::max(nCount, 1)), vPositions, nullptr, false);
}

void COffsetProperty::ComputeCustomDistribution(unsigned int uiCount, std::vector<float>& vPositions,
                                                ZizBezierSpline* pCurve, std::vector<SEdit>& vEdits, bool bHighQuality)
{
    ZizBezierSpline* pEdited = EditedCurve(vEdits);
    ZizBezierSpline* pMain = pEdited ? pEdited : pCurve;
    ZizBezierSpline* pAdded = pEdited ? pCurve : nullptr;
    if (bHighQuality)
        pMain->ComputeDistributionHighQuality(uiCount, vPositions, pAdded, false);
    else
        pMain->ComputeDistribution(uiCount, vPositions, pAdded, false);
}
