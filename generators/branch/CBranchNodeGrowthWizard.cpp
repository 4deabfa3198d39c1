// The growth wizard's settings for a branch generator: Grow, where branches start once their
// parent has grown some way, or Reveal, where the whole model is traced out in place.
#include "generators/CurveEdits.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"

#include <algorithm>

using namespace BranchRec;

namespace
{

constexpr int c_nTimingInPlace = 0;
constexpr int c_nTimingParent = 1;

ZizBezierSpline FlatLine(float fStart, float fEnd, float fTangentLength)
{
    return CurveEdits::TwoPointCurve(ZizVec2(0.0f, fStart), ZizVec2(1.0f, 0.0f), fTangentLength, ZizVec2(1.0f, fEnd),
                                     ZizVec2(1.0f, 0.0f), fTangentLength);
}

// Falls from 1 to 0, easing out at the end.
ZizBezierSpline FallingEase()
{
    return CurveEdits::TwoPointCurve(ZizVec2(0.0f, 1.0f), ZizVec2(0.25f, -1.0f), 0.5f, ZizVec2(1.0f, 0.0f),
                                     ZizVec2(1.0f, 0.0f), 0.5f);
}

// Rises steeply from 0 and levels out at 1.
ZizBezierSpline RadiusGrowth()
{
    return CurveEdits::TwoPointCurve(ZizVec2(0.0f, 0.0f), ZizVec2(0.05f, 1.0f), 1.0f, ZizVec2(1.0f, 1.0f),
                                     ZizVec2(1.0f, 0.0f), 0.5f);
}

void SetBool(const std::vector<ZizProperty*>& vProperties, int nRecord, bool b)
{
    if (static_cast<size_t>(nRecord) < vProperties.size() && vProperties[static_cast<size_t>(nRecord)])
        vProperties[static_cast<size_t>(nRecord)]->SetAsBool(b);
}

} // namespace

void CBranchNode::GrowthWizard(const std::vector<ZizProperty*>& vProperties, bool bReveal, int nLevel)
{
    using namespace CurveEdits;
    for (int nRecord : {c_nRecGrowthSpeedScale, c_nRecGrowthRadius, c_nRecGrowthSmoothing, c_nRecGrowthTimingStartPct,
                        c_nRecGrowthTimingOffset, c_nRecGrowthNoiseWobbleAmount, c_nRecGrowthNoiseWobbleFrequency,
                        c_nRecGrowthNoiseSpeedAmount, c_nRecGrowthNoiseSpeedFrequency})
        if (CSplineProperty* pCurve = Curve(vProperties, nRecord))
        {
            pCurve->m_vParentSplines.clear();
            pCurve->AllocateParentLevels(1);
            pCurve->m_vParentSplines[0] = Preset(ZizBezierSpline::PRESET_MAX);
        }
    if (CSplineProperty* p = Curve(vProperties, c_nRecGrowthSpeedScale))
    {
        SetValue(*p, 1.0f);
        SetVariance(*p, 0.1f);
        SetProfile(*p, FlatLine(0.0f, 1.0f, nLevel == 1 ? 0.45f : 0.0f));
    }
    if (CSplineProperty* p = Curve(vProperties, c_nRecGrowthRadius))
        SetProfile(*p, RadiusGrowth());
    if (CSplineProperty* p = Curve(vProperties, c_nRecGrowthSmoothing))
        SetValue(*p, bReveal ? 0.0f : 0.75f);
    if (static_cast<size_t>(c_nRecGrowthTimingStyle) < vProperties.size() && vProperties[c_nRecGrowthTimingStyle])
        vProperties[c_nRecGrowthTimingStyle]->SetAsInt(bReveal ? c_nTimingInPlace : c_nTimingParent);
    if (CSplineProperty* p = Curve(vProperties, c_nRecGrowthTimingStartPct))
    {
        // Deeper levels start earlier on their parent.
        SetValue(*p, bReveal ? 1.0f : std::clamp(1.6f / static_cast<float>(nLevel + 1), 0.2f, 0.8f));
        SetVariance(*p, bReveal ? 0.0f : 0.1f);
        if (!bReveal)
            p->m_vParentSplines[0] = FlatLine(1.0f, 0.5f, 0.0f);
    }
    if (CSplineProperty* p = Curve(vProperties, c_nRecGrowthTimingOffset))
    {
        SetValue(*p, bReveal ? 15.0f : 10.0f);
        SetVariance(*p, bReveal ? 15.0f : 10.0f);
    }
    if (CSplineProperty* p = Curve(vProperties, c_nRecGrowthNoiseWobbleAmount))
    {
        SetValue(*p, bReveal ? 0.0f : 0.1f);
        SetVariance(*p, 0.05f);
        SetProfile(*p, FallingEase());
    }
    if (CSplineProperty* p = Curve(vProperties, c_nRecGrowthNoiseWobbleFrequency))
        SetValue(*p, 3.0f);
    if (CSplineProperty* p = Curve(vProperties, c_nRecGrowthNoiseSpeedAmount))
    {
        SetValue(*p, 0.5f);
        SetVariance(*p, 0.1f);
        SetProfile(*p, FallingEase());
    }
    if (CSplineProperty* p = Curve(vProperties, c_nRecGrowthNoiseSpeedFrequency))
        SetValue(*p, 15.0f);
    SetBool(vProperties, c_nRecGrowthMappingAnimateTexture, !bReveal);
    SetBool(vProperties, c_nRecGrowthMappingAnimateDisplacement, false);
}
