#include "scene/CFlare.h"

#include "model/node/CNode.h"
#include "model/node/COffsetProperty.h"
#include "ziz/curves/ZizBezierSpline.h"

#include <algorithm>
#include <cmath>

namespace
{

// 2 pi as the float the ring angles have always been measured with.
constexpr float c_fTwoPi = 6.2831854820251465f;
constexpr float c_fPi = c_fTwoPi * 0.5f;

// The profile at t as the node sees it; without a node or property, the curve alone.
float NodeProfile(float t, COffsetProperty* pProperty, ZizBezierSpline* pCurve, CNode* pNode)
{
    if (!pCurve)
        return 0.0f;
    if (pProperty && pNode)
        return pProperty->EvaluateProfile(t, pCurve, pNode->m_vNodeEdits);
    return pCurve->Evaluate(t);
}

} // namespace

float CFlare::Distance(float fAngle, float fAlong, COffsetProperty* pWidthProperty, ZizBezierSpline* pWidthCurve,
                       COffsetProperty* pLengthProperty, ZizBezierSpline* pLengthCurve, CNode* pNode, float fBaseline,
                       float fTurn) const
{
    // The difference is brought into [-pi, pi] by whole turns; fmod keeps a far angle from looping.
    float d = std::fmod(fTurn * c_fTwoPi + fAngle - m_fAngle, c_fTwoPi);
    if (d > c_fPi)
        d -= c_fTwoPi;
    else if (d < -c_fPi)
        d += c_fTwoPi;
    const float g = std::fabs(d);
    if (!(g < m_fHalfWidth) || m_fLength == 0.0f)
        return 0.0f;
    const float r = fAlong / m_fLength;
    if (!(1.0f - r > 0.0f))
        return 0.0f;
    const float q = g / m_fHalfWidth;
    const float w = NodeProfile(std::fabs(q), pWidthProperty, pWidthCurve, pNode) * (1.0f - q);
    const float v = NodeProfile(std::clamp(r, 0.0f, 1.0f), pLengthProperty, pLengthCurve, pNode);
    return m_fHeight * (w - fBaseline) * (1.0f - r) * v;
}
