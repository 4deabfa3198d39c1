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
    // The shape scale (arrows and circles), then the first and second drag divisor that pointer
    // travel is divided by (a negative divisor reverses the direction).
    float m_afScale[3] = {1.0f, 1.0f, 1.0f};
    // The second-measure flag: the drag uses the measure that the second divisor scales.
    bool m_bFlag = false;
    // Ring inner and outer radius (times the screen size), and the arc's start and end angle in
    // radians.
    float m_afExtent[2] = {0.0f, 0.0f};
    float m_afAngle[2] = {0.0f, 0.0f};
    // The hit flag the gizmo's hit test reads first; the others are the node kinds' own.
    bool m_abFlags[4] = {false, false, false, false};
    int m_nSegments = 0;
    // The handle's size relative to the view.
    float m_fWidth = 0.0f;
    ZizVec3 m_vecArrowEnd;
    // The per-node property record a drag edits, -1 for none.
    int m_nPropertyIndex = -1;
    // The node's own property a drag edits, or null.
    ZizProperty* m_pProperty = nullptr;
    // The position of the force entry in the generator's force list a drag edits, -1 for none.
    int m_nForceIndex = -1;
    // An inactive handle is neither drawn nor hovered.
    bool m_bActive = true;
    // Handles are drawn only while this is 0 (no special interaction under way).
    int m_nSpecialInteraction = 0;
};
