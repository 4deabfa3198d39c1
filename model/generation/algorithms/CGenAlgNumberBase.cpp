#include "model/generation/algorithms/CGenAlgNumberBase.h"

#include "model/generation/CGenerator.h"
#include "model/generation/algorithms/GenAlgProperties.h"
#include "model/generation/algorithms/SPlacementCursors.h"
#include "model/generation/algorithms/WholeNumber.h"
#include "model/node/CNode.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>
#include <cfloat>

CGenAlgNumberBase::CGenAlgNumberBase(CGenerator* generator, const char* prefix, float defaultNumber)
    : CGenerationAlgorithm(generator), m_strPrefix(prefix), m_fDefaultNumber(defaultNumber)
{
}

void CGenAlgNumberBase::CreateProperties()
{
    CGenerator* g = m_pGenerator;
    m_pNumber = g->CreateSplineProperty(m_strPrefix + "Number");
    m_pJumble = g->CreateSplineProperty(m_strPrefix + "Jumble");
    m_pSweep = g->CreateSplineProperty(m_strPrefix + "Sweep");
    m_pRoll = g->CreateSplineProperty(m_strPrefix + "Roll");
    m_pFavorSplits = g->CreateSplineProperty(m_strPrefix + "Favor splits");
    m_pAlignStyle = g->CreateProperty(m_strPrefix + "Align style", ZIZ_INT, true);
    m_pAlign = g->CreateProperty(m_strPrefix + "Align", ZIZ_BOOL, true);
}

void CGenAlgNumberBase::SetDefaults()
{
    SCurveDefaults number = AlgorithmProfileCurve(m_fDefaultNumber);
    number.m_bClampProfile = true;
    number.m_bWholeNumbers = true;
    number.m_bDistribution = true;
    NonNegative(number).ApplyTo(m_pNumber);
    AlgorithmProfileCurve(0.0f, ZizBezierSpline::PRESET_MIN).ApplyTo(m_pRoll);
    AlgorithmProfileCurve(1.0f).ApplyTo(m_pSweep);
    SCurveDefaults jumble = AlgorithmCurve(0.0f);
    jumble.m_bShowVariance = false;
    jumble.ApplyTo(m_pJumble);
    SCurveDefaults favor = AlgorithmCurve(0.0f);
    UnitRange(favor).ApplyTo(m_pFavorSplits);
    SetAlignDefaults(m_pAlignStyle, 1, m_pAlign);
}

void CGenAlgNumberBase::HandleCalculate()
{
    ClearRequests();
    if (AnyPropertyChanged({m_pNumber, m_pSweep, m_pJumble, m_pAlign, m_pAlignStyle, m_pFavorSplits, m_pRoll}))
    {
        m_bShouldMarkParentNodeChildrenAsDirty = true;
    }
}

bool CGenAlgNumberBase::ShouldHideProperty(ZizProperty* property, bool hideAll, bool isCurrent) const
{
    return IsOneOfProperties(property,
                             {m_pNumber, m_pJumble, m_pRoll, m_pSweep, m_pFavorSplits, m_pAlign, m_pAlignStyle}) &&
           (hideAll || !isCurrent);
}

void CGenAlgNumberBase::GrowthWizard()
{
    if (m_pAlign != nullptr && m_pAlign->GetAsBool())
    {
        m_pAlign->SetAsBool(false);
    }
}

void CGenAlgNumberBase::More()
{
    Adjust(true);
}

void CGenAlgNumberBase::Fewer()
{
    Adjust(false);
}

void CGenAlgNumberBase::Adjust(bool more)
{
    if (m_pNumber == nullptr)
    {
        return;
    }
    const long long nValue = WholeNumber(m_pNumber->m_fValue + 0.5f) + (more ? 1 : -1);
    StoreAndHighlight(m_pNumber, static_cast<float>(std::max(0LL, nValue)));
}

bool CGenAlgNumberBase::FillLocationVector(unsigned int parentSeedIndex, SLocations& locations, float parentScale,
                                           CNode* parent, float* firstOut, float* lastOut)
{
    const size_t nStart = locations.size();
    if (!(PlacementSizeFactor(m_pGenerator, parentScale) > 0.0f))
    {
        return true;
    }
    SPlacementCursors cursors(m_pGenerator, parent, parentSeedIndex);
    const float fNumber = cursors.Evaluate(m_pNumber);
    const long long nCount = CountFor(fNumber, parent) + ChildCountEdit(parent);
    const long long n = std::max(0LL, nCount);
    cursors.EvaluateBoundaries(firstOut, lastOut);
    int nSplits = 1;
    float fSplitPosition = 1.0f;
    parent->GetSplitAdjustments(nSplits, fSplitPosition);
    std::vector<float> vSpots;
    const float fFavor = cursors.Evaluate(m_pFavorSplits);
    if (fFavor > 0.0f)
    {
        GenerateSplitSpots(vSpots, fFavor, parent, m_pNumber,
                           static_cast<unsigned int>(std::min<long long>(n, UINT32_MAX)), nullptr);
    }
    if (nCount > 0)
    {
        AppendChildren(cursors, locations, n, nSplits, fSplitPosition, vSpots);
    }
    Prune(locations, static_cast<unsigned int>(nStart), static_cast<unsigned int>(locations.size()),
          cursors.m_cPlacement, parent);
    return false;
}

void CGenAlgNumberBase::AppendChildren(SPlacementCursors& cursors, SLocations& locations, long long count,
                                       long long splits, float splitPosition, const std::vector<float>& spots)
{
    CNode* pParent = cursors.m_pParent;
    const CAlignRoll cAlignRoll(*this, pParent, m_pAlign, m_pAlignStyle, 0.0f);
    const float fJumble = cursors.Evaluate(m_pJumble);
    const float fRoll = cursors.Evaluate(m_pRoll);
    const float fSweep = cursors.Evaluate(m_pSweep);
    const float fStep = 1.0f / static_cast<float>(count);
    if (splits > 1)
    {
        // The share of children beyond the split point is placed once per fork; the angular
        // step keeps its value, so the extra children's angles run past one turn.
        const float fScale = static_cast<float>(splits - 1) * (1.0f - splitPosition) + 1.0f;
        count = WholeNumber(fScale * static_cast<float>(count) + 0.5f);
    }
    ZizBezierSpline* pProfile = m_pNumber->GetProfileSpline();
    const size_t nFrom = locations.size();
    float fSmallest = FLT_MAX;
    float fLargest = -FLT_MAX;
    for (long long j = 0; j < count; ++j)
    {
        float h = 0.0f;
        if (static_cast<long long>(spots.size()) > j)
        {
            h = spots[static_cast<size_t>(j)];
        }
        else if (pProfile != nullptr)
        {
            ZizVec2 vecPoint(0.0f, 0.0f);
            pProfile->ComputeRandomPointBelowCurve(cursors.m_cPlacement, vecPoint, nullptr);
            h = vecPoint.x;
        }
        SLocation location = cursors.NewRecord();
        location.m_fRelativeStartPercent = h;
        location.m_fAbsoluteStartPercent = cursors.ClampedAbsolute(h);
        const float r = cursors.m_cPlacement.GetUniform();
        const float a = ((2.0f * fJumble * r - fJumble) * 0.5f + static_cast<float>(j) * fStep) * fSweep;
        location.m_fAngleStartPercent = a;
        fSmallest = std::min(fSmallest, a);
        fLargest = std::max(fLargest, a);
        cursors.SetSizeAndSink(location, h, a);
        locations.push_back(location);
    }
    const float fCentre = count > 0 ? (fSmallest + fLargest) * 0.5f : 0.0f;
    for (size_t i = nFrom; i < locations.size(); ++i)
    {
        SLocation& location = locations[i];
        const float fTurn = cAlignRoll.At(location.m_fAbsoluteStartPercent);
        location.m_fAngleStartPercent = (location.m_fAngleStartPercent - fCentre) + (fTurn + fRoll);
    }
}
