#include "model/generation/algorithms/CGenAlgStepsBase.h"

#include "model/generation/CGenerator.h"
#include "model/generation/algorithms/GenAlgProperties.h"
#include "model/generation/algorithms/SPlacementCursors.h"
#include "model/generation/algorithms/WholeNumber.h"
#include "model/node/CNode.h"
#include "ziz/math/ZizMath.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>
#include <cfloat>

namespace
{

float Profile(const CSplineProperty* curve, float t)
{
    return curve->EvaluateProfile(t, nullptr, nullptr);
}

} // namespace

// The working state of one placement call.
struct CGenAlgStepsBase::SStepPlacement
{
    SStepPlacement(SPlacementCursors& cursors, SLocations& locations, const CAlignRoll& alignRoll)
        : m_rCursors(cursors), m_rLocations(locations), m_rAlignRoll(alignRoll)
    {
    }

    SPlacementCursors& m_rCursors;
    SLocations& m_rLocations;
    const CAlignRoll& m_rAlignRoll;
    long long m_nSteps = 0;
    std::vector<float> m_vPositions;
    int m_nSplits = 1;
    float m_fSplitPosition = 1.0f;
    float m_fOffset = 0.0f;
    float m_fPerStep = 0.0f;
    float m_fStepRoll = 0.0f;
    long long m_nEdit = 0;
};

CGenAlgStepsBase::CGenAlgStepsBase(CGenerator* generator, const char* prefix, const char* offsetName)
    : CGenerationAlgorithm(generator), m_strPrefix(prefix), m_strOffsetName(offsetName)
{
}

void CGenAlgStepsBase::CreateProperties()
{
    CGenerator* g = m_pGenerator;
    m_pSteps = g->CreateSplineProperty(m_strPrefix + "Steps");
    m_pPerStepNumber = g->CreateSplineProperty(m_strPrefix + "Per Step:Number");
    m_pPerStepOffset = g->CreateSplineProperty(m_strPrefix + "Per Step:" + m_strOffsetName);
    m_pPerStepRoll = g->CreateSplineProperty(m_strPrefix + "Per Step:Roll");
    m_pJumble = g->CreateSplineProperty(m_strPrefix + "Jumble");
    m_pSweep = g->CreateSplineProperty(m_strPrefix + "Sweep");
    m_pRoll = g->CreateSplineProperty(m_strPrefix + "Roll");
    m_pAlignStyle = g->CreateProperty(m_strPrefix + "Align style", ZIZ_INT, true);
    m_pAlign = g->CreateProperty(m_strPrefix + "Align", ZIZ_BOOL, true);
}

void CGenAlgStepsBase::SetDefaults()
{
    SCurveDefaults steps = AlgorithmProfileCurve(1.0f);
    steps.m_bClampProfile = true;
    steps.m_bWholeNumbers = true;
    steps.m_bDistribution = true;
    NonNegative(steps).ApplyTo(m_pSteps);
    SCurveDefaults number = AlgorithmProfileCurve(1.0f);
    number.m_bClampProfile = true;
    number.m_bWholeNumbers = true;
    NonNegative(number).ApplyTo(m_pPerStepNumber);
    SCurveDefaults offset = AlgorithmProfileCurve(0.0f);
    offset.m_bClampProfile = true;
    NonNegative(offset).ApplyTo(m_pPerStepOffset);
    SCurveDefaults roll = AlgorithmProfileCurve(0.0f);
    roll.m_bClampProfile = true;
    roll.ApplyTo(m_pPerStepRoll);
    AlgorithmProfileCurve(0.0f, ZizBezierSpline::PRESET_MIN).ApplyTo(m_pRoll);
    AlgorithmProfileCurve(1.0f).ApplyTo(m_pSweep);
    SCurveDefaults jumble = AlgorithmCurve(0.0f);
    jumble.m_bShowVariance = false;
    jumble.ApplyTo(m_pJumble);
    SetAlignDefaults(m_pAlignStyle, 0, m_pAlign);
}

void CGenAlgStepsBase::HandleCalculate()
{
    ClearRequests();
    if (AnyPropertyChanged({m_pSteps, m_pPerStepNumber, m_pSweep, m_pJumble, m_pPerStepOffset, m_pPerStepRoll, m_pAlign,
                            m_pAlignStyle, m_pRoll}))
    {
        m_bShouldMarkParentNodeChildrenAsDirty = true;
    }
}

bool CGenAlgStepsBase::ShouldHideProperty(ZizProperty* property, bool hideAll, bool isCurrent) const
{
    return IsOneOfProperties(property, {m_pPerStepNumber, m_pSteps, m_pJumble, m_pRoll, m_pSweep, m_pPerStepOffset,
                                        m_pPerStepRoll, m_pAlign, m_pAlignStyle}) &&
           (hideAll || !isCurrent);
}

void CGenAlgStepsBase::GrowthWizard()
{
    if (m_pAlign != nullptr && m_pAlign->GetAsBool())
    {
        m_pAlign->SetAsBool(false);
    }
}

void CGenAlgStepsBase::More()
{
    Adjust(true);
}

void CGenAlgStepsBase::Fewer()
{
    Adjust(false);
}

void CGenAlgStepsBase::Adjust(bool more)
{
    if (m_pSteps == nullptr)
    {
        return;
    }
    const long long nValue = WholeNumber(m_pSteps->m_fValue + 0.5f) + (more ? 1 : -1);
    StoreAndHighlight(m_pSteps, static_cast<float>(std::max(0LL, nValue)));
}

bool CGenAlgStepsBase::FillLocationVector(unsigned int parentSeedIndex, SLocations& locations, float parentScale,
                                          CNode* parent, float* firstOut, float* lastOut)
{
    const size_t nStart = locations.size();
    if (!(PlacementSizeFactor(m_pGenerator, parentScale) > 0.0f))
    {
        return true;
    }
    SPlacementCursors cursors(m_pGenerator, parent, parentSeedIndex);
    CRandom cStepRollCursor(cursors.m_uiSeed + 2u * parentSeedIndex);
    cursors.EvaluateBoundaries(firstOut, lastOut);
    const CAlignRoll cAlignRoll(*this, parent, m_pAlign, m_pAlignStyle, 0.0f);
    SStepPlacement p(cursors, locations, cAlignRoll);
    parent->GetSplitAdjustments(p.m_nSplits, p.m_fSplitPosition);
    p.m_nSteps = CountFor(cursors.Evaluate(m_pSteps), parent);
    p.m_fOffset = cursors.Evaluate(m_pPerStepOffset);
    p.m_fPerStep = cursors.Evaluate(m_pPerStepNumber);
    p.m_nEdit = ChildCountEdit(parent);
    ZizBezierSpline* pStepsProfile = m_pSteps->GetProfileSpline();
    if (p.m_nSteps > 0 && pStepsProfile != nullptr)
    {
        const unsigned int uiIntervals = static_cast<unsigned int>(std::min<long long>(p.m_nSteps - 1, UINT32_MAX - 1));
        pStepsProfile->ComputeDistribution(uiIntervals, p.m_vPositions, nullptr, false);
        if (static_cast<long long>(p.m_vPositions.size()) >= p.m_nSteps)
        {
            p.m_fStepRoll = cursors.Evaluate(m_pPerStepRoll, &cStepRollCursor);
            for (long long j = 0; j < p.m_nSteps; ++j)
            {
                PlaceStep(p, j);
            }
        }
    }
    Prune(locations, static_cast<unsigned int>(nStart), static_cast<unsigned int>(locations.size()),
          cursors.m_cPlacement, parent);
    return false;
}

void CGenAlgStepsBase::PlaceStep(SStepPlacement& p, long long step)
{
    SPlacementCursors& cursors = p.m_rCursors;
    const float w = p.m_vPositions[static_cast<size_t>(step)];
    const float fStepAbsolute = ZizLerp(cursors.m_fFirst, cursors.m_fLast, w);
    long long m = WholeNumber(p.m_fPerStep * Profile(m_pPerStepNumber, w));
    const bool bDoubled = p.m_nSplits > 1 && fStepAbsolute > p.m_fSplitPosition;
    if (bDoubled)
    {
        m *= 2;
    }
    m += p.m_nEdit;
    // Evaluated for every step, also one that places nothing, so the draws do not depend on
    // the counts.
    const float fRoll = cursors.Evaluate(m_pRoll);
    const float fJumble = cursors.Evaluate(m_pJumble);
    const float fSweep = cursors.Evaluate(m_pSweep);
    const float t = p.m_nSteps == 1 ? 1.0f : static_cast<float>(step) / static_cast<float>(p.m_nSteps - 1);
    if (m <= 0)
    {
        return;
    }
    const float s = 1.0f / static_cast<float>(m);
    const float fTurn = p.m_rAlignRoll.At(fStepAbsolute);
    const float fStepRoll =
        Profile(m_pPerStepRoll, t) * (static_cast<float>(step) * p.m_fStepRoll) + fRoll + Profile(m_pRoll, t);
    const float fStepJumble = fJumble * Profile(m_pJumble, t);
    const float fStepSweep = Profile(m_pSweep, t) * fSweep;
    const float fOffsetProfile = Profile(m_pPerStepOffset, w);
    const size_t nFrom = p.m_rLocations.size();
    float fSmallest = FLT_MAX;
    float fLargest = -FLT_MAX;
    for (long long k = 0; k < m; ++k)
    {
        SLocation location = cursors.NewRecord();
        const float r1 = cursors.m_cPlacement.GetUniform();
        // The offset enters twice, so the stray along the parent grows with its square.
        const float d = (p.m_fOffset * r1 - 0.5f * p.m_fOffset) * fOffsetProfile;
        const float h = w + d * p.m_fOffset;
        location.m_fRelativeStartPercent = h;
        location.m_fAbsoluteStartPercent = cursors.ClampedAbsolute(h);
        const float r2 = cursors.m_cPlacement.GetUniform();
        const float a = ((2.0f * fStepJumble * r2 - fStepJumble) * 0.5f + static_cast<float>(k) * s) * fStepSweep;
        location.m_fAngleStartPercent = a;
        fSmallest = std::min(fSmallest, a);
        fLargest = std::max(fLargest, a);
        cursors.SetSizeAndSink(location, h, a);
        p.m_rLocations.push_back(location);
    }
    const float fCentre = (fSmallest + fLargest) * 0.5f;
    for (size_t x = nFrom; x < p.m_rLocations.size(); ++x)
    {
        SLocation& location = p.m_rLocations[x];
        location.m_fAngleStartPercent = (location.m_fAngleStartPercent - fCentre) + (fTurn + fStepRoll);
        if (bDoubled && x % 2 == 0)
        {
            location.m_fAngleStartPercent -= s;
        }
    }
}
