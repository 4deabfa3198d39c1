#include "model/generation/algorithms/CGenerationAlgorithm.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/properties/ZizProperty.h"

#include <cmath>

float CGenerationAlgorithm::ComputeProportionalRatio(CNode* parent) const
{
    const float fScalar = parent->GetEffectiveSizeScalar();
    if (fScalar == 0.0f)
    {
        return 0.0f;
    }
    const float fSize = parent->GetSize();
    CGenerator* pParentGenerator = parent->GetGenerator();
    float fAverage = 0.0f;
    if (pParentGenerator != nullptr && pParentGenerator->m_pTemplateNode != nullptr)
    {
        fAverage = pParentGenerator->m_pTemplateNode->GetAverageSize(pParentGenerator, pParentGenerator->GetDerivedProperties());
    }
    return fAverage > 0.0f ? fSize / fScalar / fAverage : 1.0f;
}

void CGenerationAlgorithm::Prune(SLocations& locations, unsigned int begin, unsigned int end, CRandom& cursor,
                                 CNode* parent) const
{
    CSplineProperty* pPruning = m_pGenerator->m_pPruning;
    for (unsigned int k = begin; k < end; ++k)
    {
        SLocation& location = locations[k];
        const float fKeep = pPruning->m_bParentCurve
                                ? m_pGenerator->EvaluatePruneCurve(parent, pPruning, location.m_fRelativeStartPercent)
                                : pPruning->m_fValue;
        if (cursor.GetUniform() > fKeep)
        {
            location.Set(SLocation::Pruned);
        }
    }
}

void CGenerationAlgorithm::GenerateSplitSpots(std::vector<float>& out, float power, CNode* parent,
                                              CSplineProperty* weight, unsigned int count,
                                              CSplineProperty* display) const
{
    std::vector<ZizVec3> vPoints;
    parent->GetSplitCurve(vPoints);
    if (vPoints.empty())
    {
        return;
    }
    float fLargest = 0.0f;
    for (ZizVec3& point : vPoints)
    {
        point.y *= weight->EvaluateProfile(point.x, nullptr, nullptr);
        if (point.y < 0.1f)
        {
            // Such a point gets no share of the distribution.
            point.y = -0.1f;
        }
        fLargest = std::max(fLargest, point.y);
    }
    if (fLargest <= 0.0f)
    {
        return;
    }
    ZizBezierSpline cCurve;
    ZizBezierSpline* pDisplay = nullptr;
    if (display != nullptr)
    {
        display->AllocateProfileSpline();
        pDisplay = display->GetProfileSpline();
        pDisplay->Reset();
    }
    for (const ZizVec3& point : vPoints)
    {
        const float w = point.y / fLargest;
        cCurve.AddControlPoint(ZizVec2(point.x, w), ZizVec2(1.0f, 0.0f), 0.0f);
        if (pDisplay != nullptr)
        {
            pDisplay->AddControlPoint(ZizVec2(point.x, std::pow(w, 5.0f * power)), ZizVec2(1.0f, 0.0f), 0.0f);
        }
    }
    cCurve.ComputeCustomDistributionWithPow(count, out, 10.0f * power);
}

float CGenerationAlgorithm::ComputeAlignRoll(float percent, CNode* parent) const
{
    ZizVec3 vecPosition;
    ZizMatrix3 cFrame;
    ZizMatrix3 cSecondFrame;
    float fValue = 0.0f;
    float fSecondValue = 0.0f;
    if (!parent->ComputeAnchorPoint(percent, 0.0f, parent->m_nAnchorIndex, vecPosition, cFrame, cSecondFrame, fValue,
                                    fSecondValue, nullptr, parent->m_uiSeedId, m_pGenerator, false))
    {
        return 0.0f;
    }
    const ZizVec3 vecUp(0.0f, 0.0f, 1.0f);
    const ZizVec3 y = cFrame.GetAxis(1);
    const ZizVec3 z = cFrame.GetAxis(2);
    // A zero axis measures 0 degrees, so it takes no roll either.
    if (y.AngleTo(vecUp) <= 0.001f)
    {
        return 0.0f;
    }
    // A parent axis along the world's up has no plane to align in: no roll, never NaN.
    const ZizVec3 vecAcross = z.Cross(vecUp);
    if (vecAcross.LengthSquared() == 0.0f)
    {
        return 0.0f;
    }
    const ZizVec3 b = vecAcross.Normalized().Cross(z).Normalized();
    const float fTheta = y.AngleTo(b);
    if (!std::isfinite(fTheta))
    {
        return 0.0f;
    }
    ZizMatrix3 cPlus = cFrame;
    ZizMatrix3 cMinus = cFrame;
    cPlus.Rotate(vecUp, fTheta);
    cMinus.Rotate(vecUp, -fTheta);
    const float fPlus = cPlus.GetAxis(1).AngleTo(vecUp);
    const float fMinus = cMinus.GetAxis(1).AngleTo(vecUp);
    return fPlus > fMinus ? 1.0f - fTheta / 360.0f + 0.5f : 1.0f + fTheta / 360.0f + 0.5f;
}

int CGenerationAlgorithm::ChildCountEdit(const CNode* parent)
{
    const int nIndex = parent->m_anCommonEditIndex[CNode::COMMON_NUMBER_OF_CHILDREN];
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= parent->m_vNodeEdits.size())
    {
        return 0;
    }
    return parent->m_vNodeEdits[static_cast<size_t>(nIndex)].m_Value.AsInt();
}

CAlignRoll::CAlignRoll(const CGenerationAlgorithm& algorithm, CNode* parent, const ZizProperty* align,
                       const ZizProperty* alignStyle, float offset)
    : m_rAlgorithm(algorithm), m_pParent(parent), m_bAlign(align->PeekAsBool()),
      m_bGroup(alignStyle->PeekAsInt() == 1), m_fOffset(offset),
      m_fGroupRoll(m_bAlign && m_bGroup ? algorithm.ComputeAlignRoll(0.0f, parent) + offset : 0.0f)
{
}

float CAlignRoll::At(float percent) const
{
    if (!m_bAlign)
    {
        return 0.0f;
    }
    return m_bGroup ? m_fGroupRoll : m_rAlgorithm.ComputeAlignRoll(percent, m_pParent) + m_fOffset;
}
