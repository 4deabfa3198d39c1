#include "model/generation/algorithms/CGenAlgPhyllotaxy.h"

#include "model/generation/CGenerator.h"
#include "model/generation/algorithms/GenAlgProperties.h"
#include "model/generation/algorithms/NodeWalk.h"
#include "model/generation/algorithms/SPlacementCursors.h"
#include "model/generation/algorithms/WholeNumber.h"
#include "ziz/properties/CSplineProperty.h"

// The working state of one placement call.
struct CGenAlgPhyllotaxy::SNodeWalk
{
    SNodeWalk(SPlacementCursors& cursors, SLocations& locations) : m_rCursors(cursors), m_rLocations(locations) {}

    SPlacementCursors& m_rCursors;
    SLocations& m_rLocations;
    int m_nStyle = 0;
    float m_fAmplitude = 0.0f;
    long long m_nNode = 0;
    int m_nAlternation = 0;
};

void CGenAlgPhyllotaxy::CreateProperties()
{
    CGenerator* g = m_pGenerator;
    m_pStyle = g->CreateProperty("Generation:Phyllotaxy:Arrangement:Style", ZIZ_INT, true);
    m_pChildrenPerNode = g->CreateSplineProperty("Generation:Phyllotaxy:Arrangement:Children per node");
    m_pAlignStyle = g->CreateProperty("Generation:Phyllotaxy:Arrangement:Align style", ZIZ_INT, true);
    m_pAlign = g->CreateProperty("Generation:Phyllotaxy:Arrangement:Align", ZIZ_BOOL, true);
    m_pInternodeLength = g->CreateSplineProperty("Generation:Phyllotaxy:Nodes:Internode length");
    m_pSpread = g->CreateSplineProperty("Generation:Phyllotaxy:Nodes:Spread");
    m_pSpiral = g->CreateSplineProperty("Generation:Phyllotaxy:Nodes:Spiral");
    m_pLimit = g->CreateSplineProperty("Generation:Phyllotaxy:Nodes:Limit");
}

void CGenAlgPhyllotaxy::SetDefaults()
{
    m_pStyle->SetEnumerationNames({"Opposite (distichous)", "Opposite (decussate)", "Opposite",
                                   "Alternating (distichous)", "Alternating", "Whorled"},
                                  {});
    m_pStyle->SetAsInt(OPPOSITE_DISTICHOUS);
    SCurveDefaults children = AlgorithmProfileCurve(3.0f);
    children.m_bWholeNumbers = true;
    NonNegative(children).ApplyTo(m_pChildrenPerNode);
    SetAlignDefaults(m_pAlignStyle, 1, m_pAlign);
    SCurveDefaults internode = AlgorithmProfileCurve(2.0f);
    NonNegative(internode).ApplyTo(m_pInternodeLength);
    SCurveDefaults spread = AlgorithmProfileCurve(0.0f);
    UnitRange(spread).ApplyTo(m_pSpread);
    AlgorithmProfileCurve(0.0f).ApplyTo(m_pSpiral);
    SCurveDefaults limit = AlgorithmCurve(1000.0f);
    limit.m_bMakeProfile = true;
    limit.m_bWholeNumbers = true;
    limit.ApplyTo(m_pLimit);
}

void CGenAlgPhyllotaxy::HandleCalculate()
{
    ClearRequests();
    m_bShouldMarkParentNodeChildrenAsDirty = true;
    if (m_pStyle->HasChanged())
    {
        m_pChildrenPerNode->SetGuiEditable(m_pStyle->GetAsInt() == WHORLED);
    }
}

bool CGenAlgPhyllotaxy::ShouldHideProperty(ZizProperty* property, bool hideAll, bool isCurrent) const
{
    return IsOneOfProperties(property, {m_pStyle, m_pChildrenPerNode, m_pAlign, m_pAlignStyle, m_pInternodeLength,
                                        m_pSpread, m_pSpiral, m_pLimit}) &&
           (hideAll || !isCurrent);
}

void CGenAlgPhyllotaxy::More()
{
    StoreAndHighlight(m_pInternodeLength, m_pInternodeLength->m_fValue * 0.9f);
}

void CGenAlgPhyllotaxy::Fewer()
{
    StoreAndHighlight(m_pInternodeLength, m_pInternodeLength->m_fValue * 1.1f);
}

bool CGenAlgPhyllotaxy::FillLocationVector(unsigned int parentSeedIndex, SLocations& locations, float parentScale,
                                           CNode* parent, float* firstOut, float* lastOut)
{
    const size_t nStart = locations.size();
    const float L = PlacementSizeFactor(m_pGenerator, parentScale);
    if (!(L > 0.0f))
    {
        return true;
    }
    SPlacementCursors cursors(m_pGenerator, parent, parentSeedIndex);
    cursors.EvaluateBoundaries(firstOut, lastOut);
    const float d = cursors.Evaluate(m_pInternodeLength, nullptr) / L;
    if (!(d > 0.0f))
    {
        return true;
    }
    const float fSpread = cursors.Evaluate(m_pSpread);
    const float fSpiral = cursors.Evaluate(m_pSpiral);
    const float r0 = cursors.m_cPlacement.GetUniform();
    const float fFirst = cursors.m_fFirst;
    const float fLast = cursors.m_fLast;
    if (fFirst == fLast)
    {
        return true;
    }
    // The walk turns its aligned children a quarter turn back.
    const CAlignRoll cRoll(*this, parent, m_pAlign, m_pAlignStyle, -0.25f);
    SNodeWalk walk(cursors, locations);
    walk.m_nStyle = m_pStyle->PeekAsInt();
    walk.m_fAmplitude = fSpread * d;
    walk.m_nAlternation = r0 >= 0.5f ? 1 : 0;
    const float fSpin = fSpiral * 0.1f;
    float fSpiralAngle = 0.0f;
    auto visit = [&](float t, long long k)
    {
        if (t < 0.0f || t > 1.0f)
        {
            return;
        }
        SLocation base = cursors.NewRecord();
        base.m_fAbsoluteStartPercent = t;
        base.m_fRelativeStartPercent = (t - fFirst) / (fLast - fFirst);
        const float fRoll = cRoll.At(t);
        base.m_fAngleStartPercent = fSpiralAngle + fRoll;
        walk.m_nNode = k;
        PlaceNode(walk, base);
    };
    auto advance = [&](float t, long long)
    {
        const float fNext = t - AllocatedProfileValue(m_pInternodeLength, t) * d;
        fSpiralAngle += AllocatedProfileValue(m_pSpiral, fNext) * fSpin;
        return fNext;
    };
    WalkNodesDown(fFirst, fLast, NodeWalkLimit(m_pLimit), visit, advance);
    cursors.AppendExtraChildren(locations);
    Prune(locations, static_cast<unsigned int>(nStart), static_cast<unsigned int>(locations.size()),
          cursors.m_cPlacement, parent);
    return false;
}

void CGenAlgPhyllotaxy::PlaceNode(SNodeWalk& walk, SLocation base)
{
    SPlacementCursors& cursors = walk.m_rCursors;
    const float fAngle = base.m_fAngleStartPercent;
    const float t = base.m_fAbsoluteStartPercent;
    switch (walk.m_nStyle)
    {
    case OPPOSITE_DECUSSATE:
    case OPPOSITE:
    case OPPOSITE_DISTICHOUS:
    default:
    {
        float fPair = fAngle;
        if (walk.m_nStyle == OPPOSITE_DECUSSATE && walk.m_nNode % 2 == 1)
        {
            fPair += 0.25f;
        }
        else if (walk.m_nStyle == OPPOSITE)
        {
            fPair += cursors.m_cPlacement.GetUniform() - 0.5f;
        }
        PlaceChild(walk, base, fPair, 0);
        PlaceChild(walk, base, fPair + 0.5f, 1);
        break;
    }
    case ALTERNATING:
    case ALTERNATING_DISTICHOUS:
    {
        float fSingle = fAngle;
        if (walk.m_nStyle == ALTERNATING)
        {
            fSingle += cursors.m_cPlacement.GetUniform() - 0.5f;
        }
        // The spread draw comes before the alternation decides the side.
        SLocation location = base;
        SpreadAlongParent(cursors, location, t, walk.m_fAmplitude, m_pSpread);
        ++walk.m_nAlternation;
        const bool bOdd = walk.m_nAlternation % 2 != 0;
        location.m_nFacing = bOdd ? 1 : 0;
        location.m_fAngleStartPercent = bOdd ? fSingle + 0.5f : fSingle;
        cursors.SetSizeAndSink(location, location.m_fRelativeStartPercent, location.m_fAngleStartPercent);
        walk.m_rLocations.push_back(location);
        break;
    }
    case WHORLED:
    {
        const long long m = WholeNumber(static_cast<float>(WholeNumber(cursors.Evaluate(m_pChildrenPerNode))) *
                                        AllocatedProfileValue(m_pChildrenPerNode, t));
        if (m <= 0)
        {
            break;
        }
        const float fStep = m > 2 ? 1.0f / static_cast<float>(m) : 0.5f;
        for (long long j = 0; j < m; ++j)
        {
            PlaceChild(walk, base, fAngle + static_cast<float>(j) * fStep, 2);
        }
        break;
    }
    }
}

void CGenAlgPhyllotaxy::PlaceChild(SNodeWalk& walk, SLocation location, float angle, int facing)
{
    SPlacementCursors& cursors = walk.m_rCursors;
    SpreadAlongParent(cursors, location, location.m_fAbsoluteStartPercent, walk.m_fAmplitude, m_pSpread);
    location.m_fAngleStartPercent = angle;
    location.m_nFacing = facing;
    cursors.SetSizeAndSink(location, location.m_fRelativeStartPercent, angle);
    walk.m_rLocations.push_back(location);
}
