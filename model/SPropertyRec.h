#pragma once

#include "ziz/ZizDataType.h"

#include <string>
#include <vector>

// The description of one per-node property of a node kind, kept in one table per kind and shared
// by all its nodes.
struct SPropertyRec
{
    std::string m_strName;        // a path such as "Common:Size scalar"
    std::string m_strDisplayName; // may be empty
    std::vector<std::string> m_vEnumerationNames;
    std::vector<int> m_vEnumerationValues;
    ZizDataType m_eType = ZIZ_REAL;
    int m_nDisplacementIndex = -1;
    int m_nPropertyIndex = -1; // position of the node's per-node property in its property list
    int m_nAltIndex = -1;      // the node kind's alternate value, -1 for none

    bool m_bCurve = false;
    bool m_bCurveValue = false;
    bool m_bCurveEditorFlag1 = false;
    bool m_bCurveEditorFlag2 = false;
    bool m_bAsset = false;
    bool m_bMultiProperty = false;
    bool m_bGeometryChild = false; // the asset row is ":%d:Geometry", ":%d:Material"
    bool m_bMeshChild = false;     // the asset row is ":%d:Material", ":%d:Mesh"
    bool m_bCards = false;
    bool m_bInheritMesh = false;
    bool m_bSimpleLeaf = false;
    bool m_bGeneratedIsMinusOne = false;
    bool m_bPlainEnumeration = false;
    bool m_bPlainBool = false;
    bool m_bSelectionRefresh = false;
    bool m_bFullInvalidation = false;
    bool m_bParentFrame = false;
};
