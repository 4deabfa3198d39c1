#pragma once

#include "ziz/ZizBezierSpline.h"
#include "ziz/ZizDataType.h"
#include "ziz/ZizVariant.h"

#include <string>
#include <vector>

// The description of one per-node property of a node kind, kept in one table per kind and shared
// by all its nodes. A generator turns each record into a property of its own, from which the
// values of every generated node derive.
struct SPropertyRec
{
    std::vector<float> m_vValueList;
    std::vector<std::string> m_vEnumNames;
    // Used only with as many entries as m_vEnumNames; otherwise item i has value i.
    std::vector<int> m_vEnumValues;
    std::string m_strName;
    std::string m_strDisplayName;
    // A float for a real-valued curve, an int for a whole-number curve, the raw cell otherwise.
    ZizVariant m_cDefaultValue;
    ZizVariant m_cDefaultVariance;
    ZizDataType m_eType = ZIZ_REAL;
    // The seed whose random source drives this property on each node; -1 for none.
    int m_nSeedIndex = -1;
    int m_nAuxA = -1;
    float m_fMin = 0.0f;
    float m_fMax = 1.0f;
    int m_nAuxB = 0;
    ZizBezierSpline::EPreset m_eParentPreset = ZizBezierSpline::PRESET_MAX;
    ZizBezierSpline::EPreset m_eProfilePreset = ZizBezierSpline::PRESET_LINEAR_GROWTH;
    // Where the node's own per-node property for this record sits in the node's property list.
    int m_nNodePropertyIndex = -1;
    int m_nAltValueIndex = -1;
    int m_nAuxC = -1;

    bool m_bProfileCurve : 1 = false;
    bool m_bParentCurve : 1 = false;
    bool m_bDistribution : 1 = false;
    bool m_bLodCurve : 1 = false;
    bool m_bShowVariance : 1 = true;
    bool m_bShowValue : 1 = true;
    bool m_bDirtiesFrame : 1 = false;
    bool m_bDirtiesSkin : 1 = false;
    bool m_bNodeGroup : 1 = false;
    bool m_bMultiProperty : 1 = false;
    bool m_bGeometryChild : 1 = false;
    bool m_bCardsChoice : 1 = false;
    bool m_bSimpleLeafChoice : 1 = false;
    bool m_bResetToNone : 1 = false;
    bool m_bFixedItems : 1 = false;
    bool m_bRefreshPaneAfter : 1 = false;
    bool m_bUpdatesGeneratorGui : 1 = false;
    bool m_bAngleCurve : 1 = false;
    bool m_bReplacesNodes : 1 = false;
    bool m_bStopsHighlighting : 1 = false;
    bool m_bCurve : 1 = false;
    bool m_bClampParentCurve : 1 = false;
    bool m_bClampProfile : 1 = false;
    bool m_bVarianceIsAltValue : 1 = false;
    bool m_bSaved : 1 = true;
    bool m_bResamplesHandDrawn : 1 = false;
    bool m_bSpikesChoice : 1 = false;
    bool m_bPlainBoolean : 1 = false;
    bool m_bInheritedChoice : 1 = false;
    bool m_bAuxFlag : 1 = false;
    bool m_bResolutionCurve : 1 = false;
    bool m_bInvalidatesModel : 1 = false;
    bool m_bFixedFirstPoint : 1 = false;
    bool m_bRandom : 1 = false;
    bool m_bMeshChild : 1 = false;
    bool m_bDirtiesParents : 1 = false;
    bool m_bUvPatchChild : 1 = false;

    // A curve when any curve flag is set; otherwise a material group or a plain property.
    bool IsCurve() const { return m_bProfileCurve || m_bParentCurve || m_bCurve; }
};
