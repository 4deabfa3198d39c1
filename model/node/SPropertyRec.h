#pragma once

#include "ziz/core/ZizDataType.h"
#include "ziz/core/ZizVariant.h"
#include "ziz/curves/ZizBezierSpline.h"

#include <string>
#include <vector>

// The description of one per-node property of a node kind, kept in one table per kind and shared
// by all its nodes. A generator turns each record into a property of its own, from which the
// values of every generated node derive.
struct SPropertyRec
{
    std::string m_strName;        // a path such as "Common:Size scalar"
    std::string m_strDisplayName; // may be empty
    std::vector<std::string> m_vEnumerationNames;
    std::vector<int> m_vEnumerationValues; // used only with as many entries as the names
    ZizDataType m_eType = ZIZ_REAL;
    int m_nDisplacementIndex = -1;
    // Place of the node-level copy among a node's record copies, set once with the table
    // (COffsetProperty::AssignNodePropertyIndices); -1 when the kind's table leaves it to the order.
    int m_nPropertyIndex = -1;
    int m_nAltIndex = -1;       // the node kind's alternate value, -1 for none
    int m_nCompanionIndex = -1; // the absolute record a relative record belongs to, -1 for none

    bool m_bCurve = false;      // a curve property, whatever curves it shows
    bool m_bCurveValue = false; // the curve shows its Value
    bool m_bCurveEditorFlag1 = false;
    bool m_bCurveEditorFlag2 = false;
    bool m_bAsset = false;
    bool m_bMultiProperty = false; // a material group
    bool m_bGeometryChild = false; // the asset row is ":%d:Geometry", ":%d:Material"
    bool m_bMeshChild = false;     // the asset row is ":%d:Material", ":%d:Mesh"
    bool m_bCards = false;
    bool m_bInheritMesh = false;
    bool m_bSimpleLeaf = false;
    bool m_bGeneratedIsMinusOne = false; // clearing a node's edit sets -1
    bool m_bPlainEnumeration = false;    // no "Generated" item: the property pane redraws at once
    bool m_bPlainBool = false;
    bool m_bSelectionRefresh = false; // a change updates the generator's interface
    bool m_bFullInvalidation = false; // a change asks for a complete invalidation of the model
    bool m_bParentFrame = false;      // a change marks the parent generators' nodes dirty

    // What the generator reads besides: defaults, range, seed and the curve and reaction flags.
    std::vector<float> m_vValueList;
    // A float for a real-valued curve, an int for a whole-number curve, the raw cell otherwise.
    ZizVariant m_cDefaultValue;
    ZizVariant m_cDefaultVariance;
    // The seed whose random source drives this property on each node; -1 for none.
    int m_nSeedIndex = -1;
    float m_fMin = 0.0f;
    float m_fMax = 1.0f;
    ZizBezierSpline::EPreset m_eParentPreset = ZizBezierSpline::PRESET_MAX;
    ZizBezierSpline::EPreset m_eProfilePreset = ZizBezierSpline::PRESET_LINEAR_GROWTH;
    bool m_bProfileCurve = false;
    bool m_bParentCurve = false;
    bool m_bDistribution = false;
    bool m_bLodCurve = false;
    bool m_bShowVariance = true;
    bool m_bDirtiesFrame = false;
    bool m_bDirtiesSkin = false;
    bool m_bNodeGroup = false;
    bool m_bUvPatchChild = false;
    bool m_bRefreshPaneAfter = false;
    bool m_bRefreshPaneWhenSelected = false; // an edit refreshes the pane when its node is selected
    bool m_bAngleCurve = false;
    bool m_bReplacesNodes = false;
    bool m_bStopsHighlighting = false;
    bool m_bClampParentCurve = false;
    bool m_bClampProfile = false;
    bool m_bVarianceIsAltValue = false;
    bool m_bSaved = true;
    bool m_bResamplesHandDrawn = false;
    bool m_bSpikesChoice = false;
    bool m_bResolutionCurve = false;
    bool m_bFixedFirstPoint = false;
    bool m_bRandom = false;

    // A curve when any curve flag is set; otherwise a material group or a plain property.
    bool IsCurve() const { return m_bProfileCurve || m_bParentCurve || m_bCurve; }
};
