#include "model/generation/algorithms/SPlacementCursors.h"

#include "model/generation/CGenerator.h"
#include "model/generation/algorithms/CGenerationAlgorithm.h"
#include "model/node/CNode.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/math/ZizMath.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>

SPlacementCursors::SPlacementCursors(CGenerator* generator, CNode* parent, unsigned int parentSeedIndex)
    : m_pGenerator(generator), m_pParent(parent), m_uiSeed(PlacementGenerationSeed(generator)),
      m_cPlacement(m_uiSeed + parentSeedIndex), m_cSize(m_uiSeed + parentSeedIndex), m_cSink(m_uiSeed - parentSeedIndex)
{
}

float SPlacementCursors::Evaluate(CSplineProperty* curve, CRandom* cursor) const
{
    return m_pGenerator->EvaluateParentCurve(m_pParent, curve, cursor, 0.0f);
}

void SPlacementCursors::EvaluateBoundaries(float* firstOut, float* lastOut)
{
    m_fFirst = Evaluate(m_pGenerator->m_pFirst);
    m_fLast = Evaluate(m_pGenerator->m_pLast);
    if (firstOut != nullptr)
    {
        *firstOut = m_fFirst;
    }
    if (lastOut != nullptr)
    {
        *lastOut = m_fLast;
    }
}

float SPlacementCursors::ClampedAbsolute(float h) const
{
    return std::clamp(ZizLerp(m_fFirst, m_fLast, h), 0.0f, 1.0f);
}

void SPlacementCursors::SetSizeAndSink(SLocation& location, float x, float angle)
{
    location.m_fLocalSizeScalar =
        m_pGenerator->EvaluateGenerationGreenCurve(m_pParent, m_pGenerator->m_pSizeScalar, &m_cSize, x, angle, 22.0f);
    location.m_fSink =
        m_pGenerator->EvaluateGenerationGreenCurve(m_pParent, m_pGenerator->m_pSink, &m_cSink, x, angle, 25.0f);
}

void SPlacementCursors::AppendExtraChildren(SLocations& locations)
{
    const int nExtra = CGenerationAlgorithm::ChildCountEdit(m_pParent);
    for (int n = 0; n < nExtra; ++n)
    {
        SLocation location = NewRecord();
        const float u = m_cPlacement.GetUniform();
        location.m_fRelativeStartPercent = u;
        location.m_fAbsoluteStartPercent = ZizLerp(m_fFirst, m_fLast, u);
        location.m_fAngleStartPercent = m_cPlacement.GetUniform();
        SetSizeAndSink(location, u, location.m_fAngleStartPercent);
        locations.push_back(location);
    }
}

float PlacementSizeFactor(const CGenerator* generator, float parentScale)
{
    return generator->m_pTemplateNode->GetRelativeSizeFactor(generator->GetDerivedProperties()) * parentScale;
}

unsigned int PlacementGenerationSeed(const CGenerator* generator)
{
    return static_cast<unsigned int>(generator->m_pGenerationSeed->PeekAsInt());
}

float AllocatedProfileValue(CSplineProperty* curve, float t)
{
    curve->AllocateProfileSpline();
    return curve->GetProfileSpline()->Evaluate(t);
}

void StoreAndHighlight(CSplineProperty* curve, float value)
{
    if (curve->m_fValue != value)
    {
        curve->m_fValue = value;
        curve->MarkAsDirty();
    }
    curve->GetAsDouble();
    ZizSysApp::m_pZizSysApp->SetPropertyBarHighlight(curve->GetDisplayName());
}
