#pragma once

#include "model/node/SPropertyRec.h"

#include <cfloat>
#include <initializer_list>
#include <string>
#include <vector>

// Writes a node kind's property records in a compact form: one statement per record, naming
// what differs from a fresh record. The record builders of the node kinds use it.
namespace PropertyRecords
{

// The bound of a range that has none.
constexpr float c_fAny = FLT_MAX;

class CSetter
{
public:
    explicit CSetter(SPropertyRec& sRec) : m_sRec(sRec) {}

    CSetter& Type(ZizDataType eType)
    {
        m_sRec.m_eType = eType;
        return *this;
    }
    CSetter& Bool(bool bDefault)
    {
        m_sRec.m_eType = ZIZ_BOOL;
        m_sRec.m_cDefaultValue = static_cast<int>(bDefault);
        return *this;
    }
    CSetter& Int(int nDefault, float fMin, float fMax)
    {
        m_sRec.m_eType = ZIZ_INT;
        m_sRec.m_cDefaultValue = nDefault;
        return Range(fMin, fMax);
    }
    CSetter& Real(float fDefault, float fMin, float fMax)
    {
        m_sRec.m_eType = ZIZ_REAL;
        m_sRec.m_cDefaultValue = fDefault;
        return Range(fMin, fMax);
    }
    // An integer choice; the default is the item's value (its position when the values are not given).
    CSetter& Enum(int nDefault, std::initializer_list<const char*> lNames, std::initializer_list<int> lValues = {})
    {
        m_sRec.m_eType = ZIZ_INT;
        m_sRec.m_cDefaultValue = nDefault;
        m_sRec.m_vEnumerationNames.assign(lNames.begin(), lNames.end());
        m_sRec.m_vEnumerationValues.assign(lValues.begin(), lValues.end());
        return *this;
    }
    CSetter& Enum(int nDefault, const std::vector<std::string>& vNames)
    {
        m_sRec.m_eType = ZIZ_INT;
        m_sRec.m_cDefaultValue = nDefault;
        m_sRec.m_vEnumerationNames = vNames;
        return *this;
    }
    // A real curve; szShows holds V when the curve offers its value and A when it offers its variance.
    CSetter& Curve(float fValue, float fVariance, float fMin, float fMax, const char* szShows)
    {
        m_sRec.m_cDefaultValue = fValue;
        m_sRec.m_cDefaultVariance = fVariance;
        return CurveParts(fMin, fMax, szShows);
    }
    CSetter& IntCurve(int nValue, int nVariance, float fMin, float fMax, const char* szShows)
    {
        m_sRec.m_eType = ZIZ_INT;
        m_sRec.m_cDefaultValue = nValue;
        m_sRec.m_cDefaultVariance = nVariance;
        return CurveParts(fMin, fMax, szShows);
    }
    CSetter& Parent(int nPreset)
    {
        m_sRec.m_bParentCurve = true;
        m_sRec.m_eParentPreset = static_cast<ZizBezierSpline::EPreset>(nPreset);
        return *this;
    }
    // szKind: D distribution, L level of detail, R resolution, C clamped to [0, 1], F first point fixed.
    CSetter& Profile(int nPreset, const char* szKind = "")
    {
        m_sRec.m_bProfileCurve = true;
        m_sRec.m_eProfilePreset = static_cast<ZizBezierSpline::EPreset>(nPreset);
        for (const char* p = szKind; *p; ++p)
        {
            m_sRec.m_bDistribution |= *p == 'D';
            m_sRec.m_bLodCurve |= *p == 'L';
            m_sRec.m_bResolutionCurve |= *p == 'R';
            m_sRec.m_bClampProfile |= *p == 'C';
            m_sRec.m_bFixedFirstPoint |= *p == 'F';
        }
        return *this;
    }
    // A list of materials, each row with a weight and a UV patch; a dropped displacement map
    // goes to the displacement source record.
    CSetter& MaterialList(int nDisplacementRecord)
    {
        m_sRec.m_bMultiProperty = true;
        m_sRec.m_bAsset = true;
        m_sRec.m_bUvPatchChild = true;
        m_sRec.m_nDisplacementIndex = nDisplacementRecord;
        m_sRec.m_cDefaultValue = 0.0f;
        return *this;
    }
    // A list of meshes, each row with a material, a mesh and a weight; the chosen row's mesh
    // goes to the node's alternate value nAltIndex.
    CSetter& MeshList(int nAltIndex)
    {
        m_sRec.m_eType = ZIZ_INT;
        m_sRec.m_cDefaultValue = 0;
        m_sRec.m_bMultiProperty = true;
        m_sRec.m_bAsset = true;
        m_sRec.m_bMeshChild = true;
        m_sRec.m_nAltIndex = nAltIndex;
        return *this;
    }
    // A displacement map choice: -2 noise, -3 the material's, or an asset id; clearing an edit sets -1.
    CSetter& DisplacementSource()
    {
        m_sRec.m_eType = ZIZ_INT;
        m_sRec.m_cDefaultValue = 0;
        m_sRec.m_bGeneratedIsMinusOne = true;
        return *this;
    }
    CSetter& Seed(int nSeed)
    {
        m_sRec.m_nSeedIndex = nSeed;
        return *this;
    }
    CSetter& Companion(int nRecord)
    {
        m_sRec.m_nCompanionIndex = nRecord;
        return *this;
    }
    // What an edit does: F frame dirty, S skin dirty, P pane refilled, G interface updated,
    // W pane refreshed when the node is selected, M model invalidated, L levels of detail only, H hand-drawn spine
    // resampled, B plain check box at node level, R random seed.
    CSetter& Edits(const char* szEdits)
    {
        for (const char* p = szEdits; *p; ++p)
        {
            m_sRec.m_bDirtiesFrame |= *p == 'F';
            m_sRec.m_bDirtiesSkin |= *p == 'S';
            m_sRec.m_bRefreshPaneAfter |= *p == 'P';
            m_sRec.m_bRefreshPaneWhenSelected |= *p == 'W';
            m_sRec.m_bSelectionRefresh |= *p == 'G';
            m_sRec.m_bFullInvalidation |= *p == 'M';
            m_sRec.m_bFixedFirstPoint |= *p == 'L';
            m_sRec.m_bResamplesHandDrawn |= *p == 'H';
            m_sRec.m_bPlainBool |= *p == 'B';
            m_sRec.m_bRandom |= *p == 'R';
        }
        return *this;
    }

private:
    CSetter& Range(float fMin, float fMax)
    {
        m_sRec.m_fMin = fMin;
        m_sRec.m_fMax = fMax;
        return *this;
    }
    CSetter& CurveParts(float fMin, float fMax, const char* szShows)
    {
        m_sRec.m_bCurve = true;
        m_sRec.m_bCurveValue = false;
        m_sRec.m_bShowVariance = false;
        for (const char* p = szShows; *p; ++p)
        {
            m_sRec.m_bCurveValue |= *p == 'V';
            m_sRec.m_bShowVariance |= *p == 'A';
        }
        return Range(fMin, fMax);
    }

    SPropertyRec& m_sRec;
};

// Starts the record at an index: a fresh record with its names, whose curve shows value and
// variance until told otherwise.
class CWriter
{
public:
    explicit CWriter(std::vector<SPropertyRec>& vRecs) : m_vRecs(vRecs) {}

    CSetter operator()(int nIndex, const char* szName, const char* szDisplayName = "")
    {
        SPropertyRec& sRec = m_vRecs[static_cast<size_t>(nIndex)];
        sRec = SPropertyRec();
        sRec.m_strName = szName;
        sRec.m_strDisplayName = szDisplayName;
        sRec.m_bCurveValue = true;
        return CSetter(sRec);
    }

private:
    std::vector<SPropertyRec>& m_vRecs;
};

} // namespace PropertyRecords
