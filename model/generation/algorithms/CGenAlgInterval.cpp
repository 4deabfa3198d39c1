#include "model/generation/algorithms/CGenAlgInterval.h"

#include "model/generation/CGenerator.h"
#include "model/generation/algorithms/GenAlgProperties.h"
#include "model/generation/algorithms/NodeWalk.h"
#include "model/generation/algorithms/SPlacementCursors.h"
#include "model/generation/algorithms/WholeNumber.h"
#include "ziz/properties/CSplineProperty.h"

void CGenAlgInterval::CreateProperties()
{
    CGenerator* g = m_pGenerator;
    m_pFrequency = g->CreateSplineProperty("Generation:Interval:Frequency");
    m_pCount = g->CreateSplineProperty("Generation:Interval:Count");
    m_pSweep = g->CreateSplineProperty("Generation:Interval:Sweep");
    m_pSpread = g->CreateSplineProperty("Generation:Interval:Spread");
    m_pSpiral = g->CreateSplineProperty("Generation:Interval:Spiral");
    m_pLimit = g->CreateSplineProperty("Generation:Interval:Limit");
    m_pAlignStyle = g->CreateProperty("Generation:Interval:Align style", ZIZ_INT, true);
    m_pAlign = g->CreateProperty("Generation:Interval:Align", ZIZ_BOOL, true);
    m_pBalance = g->CreateProperty("Generation:Interval:Balance", ZIZ_BOOL, true);
}

void CGenAlgInterval::SetDefaults()
{
    SCurveDefaults count = AlgorithmProfileCurve(3.0f);
    count.m_bWholeNumbers = true;
    NonNegative(count).ApplyTo(m_pCount);
    SCurveDefaults sweep = AlgorithmProfileCurve(1.0f);
    sweep.m_bWholeNumbers = m_pSweep->m_bRound;
    UnitRange(sweep).ApplyTo(m_pSweep);
    SetAlignDefaults(m_pAlignStyle, 1, m_pAlign);
    m_pBalance->SetAsBool(false);
    SCurveDefaults spiral = AlgorithmCurve(0.0f);
    spiral.m_bMakeProfile = true;
    spiral.m_eProfilePreset = ZizBezierSpline::PRESET_MIN;
    spiral.ApplyTo(m_pSpiral);
    SCurveDefaults frequency = AlgorithmProfileCurve(2.0f);
    NonNegative(frequency).ApplyTo(m_pFrequency);
    SCurveDefaults spread = AlgorithmProfileCurve(0.0f);
    UnitRange(spread).ApplyTo(m_pSpread);
    SCurveDefaults limit = AlgorithmCurve(1000.0f);
    limit.m_bMakeProfile = true;
    limit.m_bWholeNumbers = true;
    limit.ApplyTo(m_pLimit);
}

void CGenAlgInterval::HandleCalculate()
{
    ClearRequests();
    if (AnyPropertyChanged(
            {m_pFrequency, m_pCount, m_pSpread, m_pLimit, m_pAlign, m_pAlignStyle, m_pBalance, m_pSpiral, m_pSweep}))
    {
        m_bShouldMarkParentNodeChildrenAsDirty = true;
    }
}

bool CGenAlgInterval::ShouldHideProperty(ZizProperty* property, bool hideAll, bool isCurrent) const
{
    return IsOneOfProperties(property, {m_pFrequency, m_pCount, m_pSpread, m_pLimit, m_pAlign, m_pAlignStyle,
                                        m_pBalance, m_pSpiral, m_pSweep}) &&
           (hideAll || !isCurrent);
}

void CGenAlgInterval::More()
{
    StoreAndHighlight(m_pFrequency, m_pFrequency->m_fValue * 1.1f);
}

void CGenAlgInterval::Fewer()
{
    StoreAndHighlight(m_pFrequency, m_pFrequency->m_fValue * 0.9f);
}

bool CGenAlgInterval::FillLocationVector(unsigned int parentSeedIndex, SLocations& locations, float parentScale,
                                         CNode* parent, float* firstOut, float* lastOut)
{
    const size_t nStart = locations.size();
    const float L = PlacementSizeFactor(m_pGenerator, parentScale);
    if (!(L > 0.0f))
    {
        return true;
    }
    SPlacementCursors cursors(m_pGenerator, parent, parentSeedIndex);
    CRandom cSweepCursor(cursors.m_uiSeed + 13u * parentSeedIndex);
    cursors.EvaluateBoundaries(firstOut, lastOut);
    const float f = cursors.Evaluate(m_pFrequency);
    const float fInterval = f != 0.0f ? 10.0f / f : 0.0f;
    const float d = fInterval / L;
    if (!(d > 0.0f))
    {
        return true;
    }
    const float fSpread = cursors.Evaluate(m_pSpread);
    const float fFirst = cursors.m_fFirst;
    const float fLast = cursors.m_fLast;
    if (fFirst == fLast)
    {
        return true;
    }
    const bool bBalance = m_pBalance->PeekAsBool();
    // The walk turns its aligned children a quarter turn back.
    const CAlignRoll cRoll(*this, parent, m_pAlign, m_pAlignStyle, -0.25f);
    const long long nLimit = NodeWalkLimit(m_pLimit);
    const float fSpin = cursors.Evaluate(m_pSpiral) * 0.1f;
    const float fSweep0 = cursors.Evaluate(m_pSweep, &cSweepCursor);
    const float fAmplitude = fSpread * d;
    float fSpiralAngle = 0.0f;
    auto visit = [&](float t, long long k)
    {
        if (t < 0.0f || t > 1.0f)
        {
            return;
        }
        const float fRoll = cRoll.At(t);
        const long long n = WholeNumber(static_cast<float>(WholeNumber(cursors.Evaluate(m_pCount))) *
                                        AllocatedProfileValue(m_pCount, t));
        if (n <= 0)
        {
            return;
        }
        const float fOffset = bBalance && k % 2 == 1 ? 0.5f / static_cast<float>(n) : 0.0f;
        const float fStep = n > 2 ? 1.0f / static_cast<float>(n) : 0.5f;
        for (long long j = 0; j < n; ++j)
        {
            SLocation location = cursors.NewRecord();
            SpreadAlongParent(cursors, location, t, fAmplitude, m_pSpread);
            const float fSweep = cursors.Evaluate(m_pSweep, &cSweepCursor);
            // The sweep enters twice (evaluated before the walk and per child); the spiral and
            // the balance offset are not scaled by it.
            location.m_fAngleStartPercent =
                fSweep0 * fSweep * (fRoll + static_cast<float>(j) * fStep) + fOffset + fSpiralAngle;
            cursors.SetSizeAndSink(location, location.m_fRelativeStartPercent, location.m_fAngleStartPercent);
            locations.push_back(location);
        }
    };
    auto advance = [&](float t, long long)
    {
        fSpiralAngle += fSpin;
        return t - AllocatedProfileValue(m_pFrequency, t) * d;
    };
    WalkNodesDown(fFirst, fLast, nLimit, visit, advance);
    cursors.AppendExtraChildren(locations);
    Prune(locations, static_cast<unsigned int>(nStart), static_cast<unsigned int>(locations.size()),
          cursors.m_cPlacement, parent);
    return false;
}
