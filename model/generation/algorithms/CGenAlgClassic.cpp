#include "model/generation/algorithms/CGenAlgClassic.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/generation/algorithms/GenAlgProperties.h"
#include "model/generation/SCurveDefaults.h"
#include "model/generation/algorithms/SPlacementCursors.h"
#include "model/generation/algorithms/WholeNumber.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/math/ZizMath.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <cfloat>

namespace
{

constexpr float c_fRelativeScale = 0.025f;


float Profile(const CSplineProperty* curve, float t)
{
    return curve->EvaluateProfile(t, nullptr, nullptr);
}

} // namespace

// The working state of one placement call.
struct CGenAlgClassic::SPlacement
{
    SLocations& m_rLocations;
    CNode* m_pParent;
    CRandom m_cPlacement;
    CRandom m_cSize;
    CRandom m_cSink;
    CRandom m_cStepRoll;
    float m_fSizeFactor = 0.0f;
    bool m_bRelative = false;
    bool m_bBalanced = false;
    int m_nAlignment = 0;
    float m_fFrequency = 0.0f;
    long long m_nCount = 0;
    long long m_nEdit = 0;
    float m_fFirst = 0.0f;
    float m_fLast = 1.0f;
    int m_nSplits = 1;
    float m_fSplitPosition = 1.0f;
    // Steps.
    long long m_nSteps = 0;
    float m_fSpread = 0.0f;
    float m_fStepRoll = 0.0f;
    std::vector<float> m_vBoundaries;
    // Angles of the group being placed, for centred alignment.
    float m_fSmallestAngle = FLT_MAX;
    float m_fLargestAngle = -FLT_MAX;

    SPlacement(SLocations& locations, CNode* parent, unsigned int seed, unsigned int index)
        : m_rLocations(locations), m_pParent(parent), m_cPlacement(seed + index), m_cSize(seed + index),
          m_cSink(seed - index), m_cStepRoll(seed + 2u * index)
    {
    }

    void StartGroup()
    {
        m_fSmallestAngle = FLT_MAX;
        m_fLargestAngle = -FLT_MAX;
    }

    float Absolute(float x) const { return ZizLerp(m_fFirst, m_fLast, x); }

    // Shifts the angles of records [from, size): centred alignment about the group's middle.
    void FinishAngles(size_t from, float turn, bool doubled, float inverse)
    {
        const float fMiddle = m_nAlignment == 2 ? (m_fSmallestAngle + m_fLargestAngle) * 0.5f : 0.0f;
        for (size_t q = from; q < m_rLocations.size(); ++q)
        {
            SLocation& location = m_rLocations[q];
            location.m_fAngleStartPercent = location.m_fAngleStartPercent - fMiddle + turn;
            if (doubled && q % 2 == 0)
            {
                location.m_fAngleStartPercent -= inverse;
            }
        }
    }
};

void CGenAlgClassic::CreateProperties()
{
    CGenerator* g = m_pGenerator;
    m_pStyle = g->CreateProperty("Generation:Style", ZIZ_INT, true);
    m_pStyle->SetDisplayName("Generation:Classic:Style");
    m_pStyle->SetEnumerationNames({"Absolute", "Relative"}, {});
    m_pFrequency = g->CreateSplineProperty("Generation:Frequency");
    m_pFrequency->SetDisplayName("Generation:Classic:Frequency");
    m_pBalanced = g->CreateProperty("Generation:Orientation:Balanced", ZIZ_BOOL, true);
    m_pBalanced->SetDisplayName("Generation:Classic:Orientation:Balanced");
    m_pAlignment = g->CreateProperty("Generation:Orientation:Alignment", ZIZ_INT, true);
    m_pAlignment->SetDisplayName("Generation:Classic:Orientation:Alignment");
    m_pAlignment->SetEnumerationNames({"None", "Align", "Centered align"}, {});
    m_pOffset = g->CreateSplineProperty("Generation:Orientation:Offset");
    m_pOffset->SetDisplayName("Generation:Classic:Orientation:Offset");
    m_pSweep = g->CreateSplineProperty("Generation:Orientation:Sweep");
    m_pSweep->SetDisplayName("Generation:Classic:Orientation:Sweep");
    m_pRoll = g->CreateSplineProperty("Generation:Orientation:Roll");
    m_pRoll->SetDisplayName("Generation:Classic:Orientation:Roll");
    m_pStepsEnabled = g->CreateProperty("Generation:Steps:Enabled", ZIZ_BOOL, true);
    m_pStepsEnabled->SetDisplayName("Generation:Classic:Steps:Enabled");
    m_pStepsNumber = g->CreateSplineProperty("Generation:Steps:Number");
    m_pStepsNumber->SetDisplayName("Generation:Classic:Steps:Number");
    m_pStepsSpread = g->CreateSplineProperty("Generation:Steps:Spread");
    m_pStepsSpread->SetDisplayName("Generation:Classic:Steps:Spread");
    m_pStepsRoll = g->CreateSplineProperty("Generation:Steps:Roll");
    m_pStepsRoll->SetDisplayName("Generation:Classic:Steps:Roll");
    m_pPerStepFrequency = g->CreateProperty("Generation:Steps:Per step frequency", ZIZ_BOOL, true);
    m_pPerStepFrequency->SetDisplayName("Generation:Classic:Steps:Per step frequency");
}

void CGenAlgClassic::SetDefaults()
{
    auto curve = [](CSplineProperty* p, float value, bool clampProfile, bool distribution, bool range,
                    ZizBezierSpline::EPreset profile)
    {
        SCurveDefaults d = AlgorithmProfileCurve(value, profile);
        d.m_bClampProfile = clampProfile;
        d.m_bDistribution = distribution;
        if (range)
        {
            NonNegative(d);
        }
        d.ApplyTo(p);
    };
    const auto flat1 = ZizBezierSpline::PRESET_MAX;
    m_pStepsEnabled->SetAsBool(false);
    curve(m_pStepsNumber, 5.0f, false, true, true, flat1);
    curve(m_pStepsSpread, 0.0f, true, false, true, flat1);
    curve(m_pStepsRoll, 0.0f, true, false, false, flat1);
    curve(m_pFrequency, 1.0f, true, true, true, flat1);
    m_pStyle->SetAsInt(0);
    m_pBalanced->SetAsBool(true);
    curve(m_pOffset, 0.0f, false, false, false, flat1);
    curve(m_pRoll, 0.0f, false, false, false, ZizBezierSpline::PRESET_MIN);
    curve(m_pSweep, 1.0f, false, false, false, flat1);
    m_pPerStepFrequency->SetAsBool(false);
    m_pAlignment->SetAsInt(0);
}

void CGenAlgClassic::HandleCalculate()
{
    ClearRequests();
    if (AnyPropertyChanged({m_pStepsEnabled, m_pStepsNumber, m_pStepsSpread, m_pStepsRoll, m_pStyle, m_pFrequency,
                            m_pBalanced, m_pOffset, m_pSweep, m_pAlignment, m_pPerStepFrequency, m_pRoll}))
    {
        m_bShouldMarkParentNodeChildrenAsDirty = true;
        const bool bWhole = m_pStyle->GetAsInt() == 0;
        m_pFrequency->m_bRound = bWhole;
        m_pFrequency->MarkAsDirty();
        m_pStepsNumber->m_bRound = bWhole;
        m_pStepsNumber->MarkAsDirty();
        if (m_pStepsEnabled->HasChanged())
        {
            m_bShouldRefreshPropertyBars = true;
        }
    }
    const bool bSteps = m_pStepsEnabled->GetAsBool();
    m_pStepsNumber->SetGuiEditable(bSteps);
    m_pStepsSpread->SetGuiEditable(bSteps);
    m_pStepsRoll->SetGuiEditable(bSteps);
    m_pPerStepFrequency->SetGuiEditable(bSteps);
    m_pFrequency->m_bDistributionCurve = !(bSteps && m_pPerStepFrequency->GetAsBool());
    m_pFrequency->MarkAsDirty();
}

bool CGenAlgClassic::ShouldHideProperty(ZizProperty* property, bool hideAll, bool isCurrent) const
{
    return IsOneOfProperties(property, {m_pStepsEnabled, m_pStepsNumber, m_pStepsSpread, m_pStyle, m_pFrequency,
                                        m_pBalanced, m_pOffset, m_pRoll, m_pSweep, m_pAlignment, m_pPerStepFrequency,
                                        m_pStepsRoll}) &&
           (hideAll || !isCurrent);
}

void CGenAlgClassic::SetFrequency(unsigned int count)
{
    if (m_pFrequency == nullptr)
    {
        return;
    }
    SetDefaults();
    if (m_pFrequency->m_fValue != static_cast<float>(count))
    {
        m_pFrequency->m_fValue = static_cast<float>(count);
        m_pFrequency->MarkAsDirty();
    }
    m_pStyle->SetAsInt(0);
    m_pStepsEnabled->SetAsBool(false);
}

void CGenAlgClassic::GrowthWizard()
{
    if (m_pAlignment != nullptr && m_pAlignment->GetAsInt() != 0)
    {
        m_pAlignment->SetAsInt(0);
    }
}

void CGenAlgClassic::More()
{
    Adjust(true);
}

void CGenAlgClassic::Fewer()
{
    Adjust(false);
}

void CGenAlgClassic::Adjust(bool more)
{
    if (m_pStepsEnabled == nullptr)
    {
        return;
    }
    m_pStepsEnabled->PullData();
    const bool bSteps = m_pStepsEnabled->GetAsBool();
    bool bPerStep = false;
    if (bSteps)
    {
        m_pPerStepFrequency->PullData();
        bPerStep = m_pPerStepFrequency->GetAsBool();
    }
    CSplineProperty* pTarget = bSteps && bPerStep ? m_pStepsNumber : m_pFrequency;
    float fValue = pTarget->m_fValue;
    if (m_pStyle->GetAsInt() == 1)
    {
        fValue *= more ? 1.1f : 0.9f;
    }
    else
    {
        const long long nWhole = WholeNumber(fValue + 0.5f) + (more ? 1 : -1);
        fValue = static_cast<float>(std::max(0LL, nWhole));
    }
    StoreAndHighlight(pTarget, fValue);
}

bool CGenAlgClassic::FillLocationVector(unsigned int parentSeedIndex, SLocations& locations, float parentScale,
                                        CNode* parent, float* firstOut, float* lastOut)
{
    CGenerator* g = m_pGenerator;
    const size_t nStart = locations.size();
    const float fSizeFactor = PlacementSizeFactor(g, parentScale);
    if (!(fSizeFactor > 0.0f))
    {
        return true;
    }
    SPlacement p(locations, parent, PlacementGenerationSeed(g), parentSeedIndex);
    p.m_fSizeFactor = fSizeFactor;
    const bool bSteps = m_pStepsEnabled->PeekAsBool();
    const bool bPerStep = m_pPerStepFrequency->PeekAsBool();
    p.m_bRelative = m_pStyle->PeekAsInt() == 1;
    p.m_fFrequency = g->EvaluateParentCurve(parent, m_pFrequency, &p.m_cPlacement, 0.0f);
    const float fCount = p.m_bRelative ? fSizeFactor * p.m_fFrequency * c_fRelativeScale : p.m_fFrequency;
    p.m_nEdit = ChildCountEdit(parent);
    const long long nCount = WholeNumber(fCount) + p.m_nEdit;
    p.m_nCount = std::max(0LL, nCount);
    p.m_fFirst = g->EvaluateParentCurve(parent, g->m_pFirst, &p.m_cPlacement, 0.0f);
    p.m_fLast = g->EvaluateParentCurve(parent, g->m_pLast, &p.m_cPlacement, 0.0f);
    if (firstOut != nullptr)
    {
        *firstOut = p.m_fFirst;
    }
    if (lastOut != nullptr)
    {
        *lastOut = p.m_fLast;
    }
    parent->GetSplitAdjustments(p.m_nSplits, p.m_fSplitPosition);
    if (!bSteps && nCount > 0)
    {
        PlaceRun(p);
    }
    else if (bPerStep)
    {
        PlaceStepsWithFrequency(p);
    }
    else
    {
        PlaceDistributedSteps(p);
        if (p.m_nSteps < 0)
        {
            return true; // the distribution error: nothing placed, nothing pruned
        }
    }
    Prune(locations, static_cast<unsigned int>(nStart), static_cast<unsigned int>(locations.size()), p.m_cPlacement,
          parent);
    return false;
}

void CGenAlgClassic::PlaceRun(SPlacement& p)
{
    CGenerator* g = m_pGenerator;
    p.m_bBalanced = m_pBalanced->PeekAsBool();
    const float fOffset = g->EvaluateParentCurve(p.m_pParent, m_pOffset, &p.m_cPlacement, 0.0f);
    const float fRoll = g->EvaluateParentCurve(p.m_pParent, m_pRoll, &p.m_cPlacement, 0.0f);
    const float fSweep = g->EvaluateParentCurve(p.m_pParent, m_pSweep, &p.m_cPlacement, 0.0f);
    const float fInverse = 1.0f / static_cast<float>(p.m_nCount);
    p.m_nAlignment = m_pAlignment->PeekAsInt();
    const float fAlign = p.m_nAlignment != 0 ? ComputeAlignRoll(0.0f, p.m_pParent) : 0.0f;
    long long nCount = p.m_nCount;
    if (p.m_nSplits > 1)
    {
        const float fScale = static_cast<float>(p.m_nSplits - 1) * (1.0f - p.m_fSplitPosition) + 1.0f;
        nCount = WholeNumber(fScale * static_cast<float>(nCount) + 0.5f);
    }
    const size_t nFrom = p.m_rLocations.size();
    p.StartGroup();
    ZizBezierSpline* pProfile = m_pFrequency->GetProfileSpline();
    for (long long b = 0; b < nCount; ++b)
    {
        ZizVec2 vecPoint(0.0f, 0.0f);
        if (pProfile != nullptr)
        {
            pProfile->ComputeRandomPointBelowCurve(p.m_cPlacement, vecPoint, nullptr);
        }
        AppendChild(p, vecPoint.x, b, fInverse, fOffset, fSweep);
    }
    p.FinishAngles(nFrom, fAlign + fRoll, false, 0.0f);
}

void CGenAlgClassic::PlaceDistributedSteps(SPlacement& p)
{
    CGenerator* g = m_pGenerator;
    const float fStepsNumber = g->EvaluateParentCurve(p.m_pParent, m_pStepsNumber, &p.m_cPlacement, 0.0f);
    p.m_nSteps = WholeNumber(p.m_bRelative ? p.m_fSizeFactor * fStepsNumber * c_fRelativeScale : fStepsNumber);
    p.m_fSpread = g->EvaluateParentCurve(p.m_pParent, m_pStepsSpread, &p.m_cPlacement, 0.0f);
    if (p.m_nSteps <= 0)
    {
        p.m_nSteps = 0;
        return;
    }
    const long long nTotal =
        p.m_bRelative ? WholeNumber(p.m_fFrequency / fStepsNumber + 0.5f) * p.m_nSteps + p.m_nEdit : p.m_nCount;
    if (nTotal <= 0)
    {
        return;
    }
    const unsigned int uiSteps = static_cast<unsigned int>(std::min<long long>(p.m_nSteps, UINT32_MAX - 1));
    p.m_vBoundaries.clear();
    if (ZizBezierSpline* pSteps = m_pStepsNumber->GetProfileSpline())
    {
        pSteps->ComputeDistribution(uiSteps, p.m_vBoundaries, nullptr, false);
    }
    std::vector<float> vFrequency;
    ZizBezierSpline* pFrequency = m_pFrequency->GetProfileSpline();
    if (pFrequency != nullptr)
    {
        pFrequency->ComputeDistribution(uiSteps, vFrequency, nullptr, false);
    }
    while (vFrequency.size() > static_cast<size_t>(p.m_nSteps) + 1)
    {
        vFrequency.pop_back();
    }
    // Both tables must hold one boundary more than there are steps; the steps never read past them.
    if (pFrequency == nullptr || vFrequency.size() != static_cast<size_t>(p.m_nSteps) + 1 ||
        p.m_vBoundaries.size() < static_cast<size_t>(p.m_nSteps) + 1)
    {
        ZizSysApp::m_pZizSysApp->PrintToConsole(
            "<error>[INTERNAL ERROR - %s] Distribution of steps invalid, no children created [steps %d [%d], "
            "distribution %d].\n",
            g->GetName().c_str(), static_cast<int>(p.m_nSteps), static_cast<int>(p.m_vBoundaries.size()),
            static_cast<int>(vFrequency.size()));
        p.m_nSteps = -1;
        return;
    }
    std::vector<float> vWeights(vFrequency.size() - 1);
    float fWeightSum = 0.0f;
    for (size_t j = 0; j + 1 < vFrequency.size(); ++j)
    {
        vWeights[j] = 1.0f / (vFrequency[j + 1] - vFrequency[j]);
        fWeightSum += vWeights[j];
    }
    p.m_bBalanced = m_pBalanced->PeekAsBool();
    p.m_nAlignment = m_pAlignment->PeekAsInt();
    p.m_fStepRoll = g->EvaluateParentCurve(p.m_pParent, m_pStepsRoll, &p.m_cStepRoll, 0.0f);
    float fCarry = 0.0f;
    long long nGiven = 0;
    for (long long j = 0; j < p.m_nSteps; ++j)
    {
        long long nStep = 0;
        if (j < p.m_nSteps - 1)
        {
            const float x = vWeights[j] / fWeightSum * static_cast<float>(nTotal) + fCarry;
            nStep = WholeNumber(x + 0.5f);
            fCarry = x - static_cast<float>(nStep);
        }
        else
        {
            nStep = nTotal - nGiven;
        }
        const size_t nBefore = p.m_rLocations.size();
        PlaceStep(p, static_cast<unsigned int>(j), nStep, false);
        nGiven += static_cast<long long>(p.m_rLocations.size() - nBefore);
    }
}

void CGenAlgClassic::PlaceStepsWithFrequency(SPlacement& p)
{
    CGenerator* g = m_pGenerator;
    const float fStepsNumber = g->EvaluateParentCurve(p.m_pParent, m_pStepsNumber, &p.m_cPlacement, 0.0f);
    p.m_nSteps = WholeNumber(p.m_bRelative ? p.m_fSizeFactor * fStepsNumber * c_fRelativeScale : fStepsNumber);
    p.m_fSpread = g->EvaluateParentCurve(p.m_pParent, m_pStepsSpread, &p.m_cPlacement, 0.0f);
    ZizBezierSpline* pSteps = m_pStepsNumber->GetProfileSpline();
    if (p.m_nSteps <= 0 || pSteps == nullptr)
    {
        return;
    }
    const unsigned int uiSteps = static_cast<unsigned int>(std::min<long long>(p.m_nSteps, UINT32_MAX - 1));
    pSteps->ComputeDistribution(uiSteps, p.m_vBoundaries, nullptr, false);
    if (p.m_vBoundaries.size() <= static_cast<size_t>(p.m_nSteps))
    {
        return;
    }
    p.m_bBalanced = m_pBalanced->PeekAsBool();
    p.m_nAlignment = m_pAlignment->PeekAsInt();
    p.m_fStepRoll = g->EvaluateParentCurve(p.m_pParent, m_pStepsRoll, &p.m_cStepRoll, 0.0f);
    for (long long j = 0; j < p.m_nSteps; ++j)
    {
        const long long nStep = WholeNumber(Profile(m_pFrequency, p.m_vBoundaries[j]) * p.m_fFrequency);
        PlaceStep(p, static_cast<unsigned int>(j), nStep, true);
    }
}

void CGenAlgClassic::PlaceStep(SPlacement& p, unsigned int step, long long count, bool addEditAfterDoubling)
{
    CGenerator* g = m_pGenerator;
    const float fLow = p.m_vBoundaries[step];
    const float fHigh = p.m_vBoundaries[step + 1];
    const float fCentre = (fLow + fHigh) * 0.5f;
    const float fAbsoluteCentre = p.Absolute(fCentre);
    bool bDoubled = false;
    if (p.m_nSplits > 1 && fAbsoluteCentre > p.m_fSplitPosition)
    {
        count *= 2;
        bDoubled = true;
    }
    if (addEditAfterDoubling)
    {
        count += p.m_nEdit;
    }
    const float fRoll = g->EvaluateParentCurve(p.m_pParent, m_pRoll, &p.m_cPlacement, 0.0f);
    const float fOffset = g->EvaluateParentCurve(p.m_pParent, m_pOffset, &p.m_cPlacement, 0.0f);
    const float fSweep = g->EvaluateParentCurve(p.m_pParent, m_pSweep, &p.m_cPlacement, 0.0f);
    const float t = p.m_nSteps == 1 ? 1.0f : static_cast<float>(step) / static_cast<float>(p.m_nSteps - 1);
    const float fStepRollProfile = Profile(m_pStepsRoll, t);
    if (count <= 0)
    {
        return;
    }
    const float fInverse = 1.0f / static_cast<float>(count);
    const float fAlign = p.m_nAlignment != 0 ? ComputeAlignRoll(fAbsoluteCentre, p.m_pParent) : 0.0f;
    const float fTurn =
        fRoll + Profile(m_pRoll, t) + static_cast<float>(step) * p.m_fStepRoll * fStepRollProfile;
    const float fStepOffset = fOffset * Profile(m_pOffset, t);
    const float fStepSweep = fSweep * Profile(m_pSweep, t);
    const float fHalf = (fHigh - fLow) * 0.5f;
    const float fSpreadProfile = Profile(m_pStepsSpread, fLow);
    const size_t nFrom = p.m_rLocations.size();
    p.StartGroup();
    for (long long b = 0; b < count; ++b)
    {
        const float u = p.m_fSpread * fHalf * (2.0f * p.m_cPlacement.GetUniform() - 1.0f);
        const float x = fCentre + fSpreadProfile * u * p.m_fSpread;
        AppendChild(p, x, b, fInverse, fStepOffset, fStepSweep);
    }
    p.FinishAngles(nFrom, fAlign + fTurn, bDoubled, fInverse);
}

void CGenAlgClassic::AppendChild(SPlacement& p, float x, long long index, float inverse, float offset, float sweep)
{
    CGenerator* g = m_pGenerator;
    SLocation location(g);
    location.m_fRelativeStartPercent = x;
    location.m_fAbsoluteStartPercent = std::clamp(p.Absolute(x), 0.0f, 1.0f);
    const float r1 = p.m_cPlacement.GetUniform();
    const float fBase = p.m_bBalanced ? static_cast<float>(index) * inverse : r1;
    const float r2 = p.m_cPlacement.GetUniform();
    const float fAngle = (fBase + 0.5f * offset * (2.0f * r2 - 1.0f)) * sweep;
    location.m_fAngleStartPercent = fAngle;
    p.m_fSmallestAngle = std::min(p.m_fSmallestAngle, fAngle);
    p.m_fLargestAngle = std::max(p.m_fLargestAngle, fAngle);
    CSplineProperty* pSize = g->m_pSizeScalar;
    location.m_fLocalSizeScalar = pSize->m_bParentCurve
                                      ? g->EvaluateGenerationGreenCurve(p.m_pParent, pSize, &p.m_cSize, x, fAngle, 22.0f)
                                      : pSize->m_fValue;
    CSplineProperty* pSink = g->m_pSink;
    location.m_fSink = pSink->m_bParentCurve
                           ? g->EvaluateGenerationGreenCurve(p.m_pParent, pSink, &p.m_cSink, x, fAngle, 25.0f)
                           : pSink->m_fValue;
    p.m_rLocations.push_back(location);
}
