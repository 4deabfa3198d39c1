#include "model/generation/algorithms/CGenAlgBifurcation.h"

#include "model/generation/CGenerator.h"
#include "model/generation/algorithms/GenAlgProperties.h"
#include "model/generation/algorithms/SPlacementCursors.h"
#include "model/generation/algorithms/WholeNumber.h"
#include "model/node/CNode.h"
#include "ziz/math/ZizMath.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Brings an align roll r near the spot angle y: within (-0.5, 0.4] of it.
float WrapNear(float r, float y)
{
    if (!std::isfinite(r) || !std::isfinite(y))
    {
        return r;
    }
    while (r - y > 0.4f)
    {
        r -= 1.0f;
    }
    while (r - y < -0.5f)
    {
        r += 1.0f;
    }
    return r;
}

} // namespace

void CGenAlgBifurcation::CreateProperties()
{
    CGenerator* g = m_pGenerator;
    m_pThreshold = g->CreateSplineProperty("Generation:Bifurcation:Threshold");
    m_pSpacing = g->CreateSplineProperty("Generation:Bifurcation:Spacing");
    m_pBalance = g->CreateSplineProperty("Generation:Bifurcation:Balance");
    m_pLocality = g->CreateSplineProperty("Generation:Bifurcation:Locality");
    m_pAlign = g->CreateSplineProperty("Generation:Bifurcation:Align");
    m_pAct = g->CreateProperty("Generation:Bifurcation:Act", ZIZ_INT, true);
    m_pAct->SetEnumerationNames({"Before bend edits", "After bend edits"}, {});
}

void CGenAlgBifurcation::SetDefaults()
{
    SCurveDefaults threshold = AlgorithmCurve(0.5f);
    threshold.m_bDistribution = m_pThreshold->m_bDistributionCurve;
    NonNegative(threshold).ApplyTo(m_pThreshold);
    SCurveDefaults share = AlgorithmCurve(0.1f);
    share.m_bMakeProfile = true;
    UnitRange(share).ApplyTo(m_pSpacing);
    share.m_fValue = 0.0f;
    share.ApplyTo(m_pBalance);
    share.ApplyTo(m_pLocality);
    share.ApplyTo(m_pAlign);
    m_pAct->SetAsInt(0);
}

void CGenAlgBifurcation::HandleCalculate()
{
    ClearRequests();
    if (AnyPropertyChanged({m_pThreshold, m_pSpacing, m_pBalance, m_pLocality, m_pAlign, m_pAct}))
    {
        m_bShouldMarkParentNodeChildrenAsDirty = true;
    }
}

bool CGenAlgBifurcation::ShouldHideProperty(ZizProperty* property, bool hideAll, bool isCurrent) const
{
    return IsOneOfProperties(property, {m_pThreshold, m_pSpacing, m_pBalance, m_pLocality, m_pAlign, m_pAct}) &&
           (hideAll || !isCurrent);
}

void CGenAlgBifurcation::GrowthWizard()
{
    // The other modes switch their alignment off here; this one's alignment is a share.
    if (m_pAlign != nullptr && m_pAlign->m_fValue > 0.0f)
    {
        m_pAlign->m_fValue = 0.0f;
        m_pAlign->MarkAsDirty();
    }
}

void CGenAlgBifurcation::More()
{
    StoreAndHighlight(m_pThreshold, std::max(0.0f, m_pThreshold->m_fValue - 0.1f));
}

void CGenAlgBifurcation::Fewer()
{
    StoreAndHighlight(m_pThreshold, std::max(0.0f, m_pThreshold->m_fValue + 0.1f));
}

bool CGenAlgBifurcation::FillLocationVector(unsigned int parentSeedIndex, SLocations& locations, float parentScale,
                                            CNode* parent, float* firstOut, float* lastOut)
{
    const size_t nStart = locations.size();
    if (!(PlacementSizeFactor(m_pGenerator, parentScale) > 0.0f))
    {
        return true;
    }
    SPlacementCursors cursors(m_pGenerator, parent, parentSeedIndex);
    cursors.EvaluateBoundaries(firstOut, lastOut);
    const float fFirst = cursors.m_fFirst;
    const float fLast = cursors.m_fLast;
    if (fFirst == fLast)
    {
        return true;
    }
    const float fThreshold = cursors.Evaluate(m_pThreshold);
    const float fHalfSpacing = 0.5f * cursors.Evaluate(m_pSpacing);
    const float fAlign = cursors.Evaluate(m_pAlign);
    const float fBalance = cursors.Evaluate(m_pBalance);
    const float fLocality = cursors.Evaluate(m_pLocality);
    std::vector<ZizVec2> vSpots;
    parent->GetBifurcationSpots(fThreshold, 0.25f, fHalfSpacing, fLocality, vSpots, m_pAct->PeekAsInt() == 0);
    long long nSide = WholeNumber(1000.0f * cursors.m_cPlacement.GetUniform());
    bool bAccepted = false;
    float fPreviousY = 0.0f;
    for (const ZizVec2& spot : vSpots)
    {
        if (!(spot.x >= fFirst && spot.x <= fLast))
        {
            continue;
        }
        if (bAccepted && fBalance > std::fabs(fPreviousY - spot.y))
        {
            continue;
        }
        SLocation location = cursors.NewRecord();
        location.m_fAbsoluteStartPercent = spot.x;
        location.m_fRelativeStartPercent = (spot.x - fFirst) / (fLast - fFirst);
        location.m_fAngleStartPercent = spot.y;
        if (fAlign > 0.0f)
        {
            float r = ComputeAlignRoll(spot.x, parent) + (nSide % 2 == 0 ? 0.25f : -0.25f);
            ++nSide;
            r = WrapNear(r, spot.y);
            location.m_fAngleStartPercent = ZizLerp(spot.y, r, fAlign);
        }
        cursors.SetSizeAndSink(location, location.m_fRelativeStartPercent, location.m_fAngleStartPercent);
        locations.push_back(location);
        bAccepted = true;
        fPreviousY = spot.y;
    }
    cursors.AppendExtraChildren(locations);
    Prune(locations, static_cast<unsigned int>(nStart), static_cast<unsigned int>(locations.size()),
          cursors.m_cPlacement, parent);
    return false;
}
