#pragma once

#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizVec3.h"

#include <string>

class CNode;
class ZizProperty;

// A gizmo handle a node offers in the view: where it sits, how it is drawn and which record a
// drag edits. Kinds: 4 a flat ring arc, 5 an arrow, 6 a circle.
struct SNodeManipulatorHandle
{
    int m_nKind = 0;
    CNode* m_pNode = nullptr;
    std::string m_strLabel;
    ZizVec3 m_vecPosition;
    ZizMatrix3 m_matOrientation;
    // The drawing size, then the two divisors a drag's components are divided by.
    float m_afScale[3] = {1.0f, 1.0f, 1.0f};
    // Whether a drag edits anything.
    bool m_bFlag = false;
    // Ring inner and outer radius, and the arc's start and end angle in radians.
    float m_afExtent[2] = {0.0f, 0.0f};
    float m_afAngle[2] = {0.0f, 0.0f};
    bool m_abFlags[4] = {false, false, false, false};
    int m_nSegments = 0;
    // The final float parameter of the handle.
    float m_fWidth = 0.0f;
    ZizVec3 m_vecArrowEnd;
    int m_nPropertyIndex = -1;
    // The node's own property a drag edits, or null.
    ZizProperty* m_pProperty = nullptr;
};
