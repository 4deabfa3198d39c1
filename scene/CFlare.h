#pragma once

class CNode;
class COffsetProperty;
class ZizBezierSpline;

// One flare of a branch ring: a bulge at an angle around the branch that fades over its angular
// width and along its length. A node keeps a list of them and sums their distances per ring vertex.
class CFlare
{
public:
    CFlare() = default;

    // This flare's push at a ring vertex at fAngle (radians, plus fTurn whole turns) lying fAlong
    // the node: 0 outside the flare's width or length, else the height times the width profile
    // (less the baseline) times the length fall-off and profile. The profiles are read as the node
    // sees them: its edited curve of the property, when it has one, adds to the generator's curve.
    float Distance(float fAngle, float fAlong, COffsetProperty* pWidthProperty, ZizBezierSpline* pWidthCurve,
                   COffsetProperty* pLengthProperty, ZizBezierSpline* pLengthCurve, CNode* pNode, float fBaseline,
                   float fTurn) const;

    float m_fAngle = 0.0f;     // radians, within [0, 2 pi]
    float m_fHalfWidth = 0.0f; // radians
    float m_fLength = 0.0f;
    float m_fHeight = 0.0f;
};
