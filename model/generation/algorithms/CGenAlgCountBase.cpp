#include "model/generation/algorithms/CGenAlgCountBase.h"

#include "model/generation/CGenerator.h"
#include "model/generation/algorithms/GenAlgProperties.h"
#include "model/generation/algorithms/SPlacementCursors.h"
#include "ziz/properties/CSplineProperty.h"

CGenAlgCountBase::CGenAlgCountBase(CGenerator* generator, const char* prefix)
    : CGenerationAlgorithm(generator), m_strPrefix(prefix)
{
}

void CGenAlgCountBase::CreateProperties()
{
    m_pAbsolute = m_pGenerator->CreateSplineProperty(m_strPrefix + "Absolute");
    m_pRelative = m_pGenerator->CreateSplineProperty(m_strPrefix + "+ Relative");
}

void CGenAlgCountBase::SetDefaults()
{
    SCurveDefaults absolute = AlgorithmCurve(1.0f);
    absolute.m_bWholeNumbers = true;
    absolute.m_bDistribution = m_pAbsolute->m_bDistributionCurve;
    NonNegative(absolute).ApplyTo(m_pAbsolute);
    SCurveDefaults relative = AlgorithmCurve(0.0f);
    relative.m_bDistribution = m_pRelative->m_bDistributionCurve;
    NonNegative(relative).ApplyTo(m_pRelative);
}

void CGenAlgCountBase::HandleCalculate()
{
    ClearRequests();
    if (AnyPropertyChanged({m_pAbsolute, m_pRelative}))
    {
        m_bShouldMarkParentNodeChildrenAsDirty = true;
    }
}

bool CGenAlgCountBase::ShouldHideProperty(ZizProperty* property, bool hideAll, bool isCurrent) const
{
    if (IsOneOfProperties(property, {m_pAbsolute, m_pRelative}))
    {
        return hideAll || !isCurrent;
    }
    const CGenerator* g = m_pGenerator;
    if (IsOneOfProperties(property, {g->m_pFirst, g->m_pLast, g->m_pClip, g->m_pPosition, g->m_pRotation}))
    {
        return hideAll || isCurrent;
    }
    return false;
}

bool CGenAlgCountBase::FillLocationVector(unsigned int parentSeedIndex, SLocations& locations, float parentScale,
                                          CNode* parent, float*, float*)
{
    const size_t nStart = locations.size();
    const float L = PlacementSizeFactor(m_pGenerator, parentScale);
    if (!(L > 0.0f))
    {
        return true;
    }
    SPlacementCursors cursors(m_pGenerator, parent, parentSeedIndex);
    const float a = cursors.Evaluate(m_pAbsolute);
    const float r = cursors.Evaluate(m_pRelative);
    Place(cursors, locations, a, r, L);
    Prune(locations, static_cast<unsigned int>(nStart), static_cast<unsigned int>(locations.size()),
          cursors.m_cPlacement, parent);
    return false;
}
