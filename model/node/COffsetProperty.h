#pragma once

#include "model/node/SEdit.h"
#include "ziz/core/ZizVariant.h"

#include <cstdint>
#include <vector>

class CNode;
class CRandom;
class ZizBezierSpline;
class ZizProperty;
class ZizVec2;
struct SPropertyRec;

// A node's view of one generator property: the generator's value for this node and the index of
// the node's edit in its edit list (-1 when the value is generated). The readers combine the two;
// they run on compute threads and only read.
class CAssets;
struct SAssetInfo;

class COffsetProperty
{
public:
    COffsetProperty() = default;

    // Asset lists of per-node properties (COffsetPropertyAssets.cpp): rebuild the items of one
    // property from the library's assets and repair its value when the asset is gone. They use
    // no state of a COffsetProperty; a null property does nothing.
    static void UpdateMaterialAssetProperty(const std::vector<SAssetInfo>& vAssets, ZizProperty* pProperty,
                                            const SPropertyRec& sRec, CAssets* pLibrary);
    static void UpdateMeshAssetProperty(const std::vector<SAssetInfo>& vAssets, ZizProperty* pProperty,
                                        const SPropertyRec& sRec);
    static void UpdateManyMeshAssetProperty(const std::vector<SAssetInfo>& vAssets, ZizProperty* pProperty,
                                            const SPropertyRec& sRec);
    static void UpdateRoughnessAssetProperty(const std::vector<SAssetInfo>& vAssets, ZizProperty* pProperty);
    // The one row of an asset group: its material column (1 behind a geometry child, else 0) and
    // its mesh column (0 for a geometry child, 1 for a mesh child, -1 when the record has none).
    static unsigned int MaterialColumn(const SPropertyRec& sRec);
    static int MeshColumn(const SPropertyRec& sRec);
    // The node's season material pair: the generator's, overridden by the node's edit and
    // alternate offset (-1 in either stands for no material). The result carries no meaning.
    bool GetAsSeasonMaterial(CNode* pNode, int nRecord, const std::vector<SEdit>& vEdits,
                             const ZizVariant& cAltGenerated, const ZizVariant& cAltOffset, int& nMaterial,
                             int& nAltMaterial, bool bFlag, int* pExtra) const;

    void SetValue(const ZizVariant& cValue) { m_BaseValue = cValue; }
    void SetNodeEditIndex(int nIndex) { m_nEditIndex = static_cast<int16_t>(nIndex); }
    bool IsGenerated() const { return m_nEditIndex == -1; }
    int GetNodeEditIndex() const { return m_nEditIndex; }
    const ZizVariant& GetBaseValue() const { return m_BaseValue; }

    float GetBaseValueAsFloat() const { return m_BaseValue.AsFloat(); }
    int GetBaseValueAsInt() const { return m_BaseValue.AsInt(); }
    float GetRawPropertyValueAsFloat(const std::vector<SEdit>& vEdits) const;
    int GetRawPropertyValueAsInt(const std::vector<SEdit>& vEdits) const;

    float GetAsFloat(const std::vector<SEdit>& vEdits) const;
    int GetAsInt(const std::vector<SEdit>& vEdits) const;
    bool GetAsBool(const std::vector<SEdit>& vEdits) const;
    int GetAsEnumeration(const std::vector<SEdit>& vEdits, bool bHasValues) const;
    unsigned int GetAsMaterial(const std::vector<SEdit>& vEdits) const;
    unsigned int GetAsRoughness(const std::vector<SEdit>& vEdits) const;
    unsigned int GetAsMesh(const ZizVariant& cGenerated, const ZizVariant& cEdited) const;

    // Curve operations on the node's curve: the edited offset curve added to the generator's
    // curve when the edit has one, else the generator's curve (which must not be null).
    float EvaluateProfile(float t, ZizBezierSpline* pCurve, std::vector<SEdit>& vEdits);
    float EvaluateProfileTiled(float t, ZizBezierSpline* pCurve, std::vector<SEdit>& vEdits);
    float EvaluateProfileDerivative(float t, ZizBezierSpline* pCurve, std::vector<SEdit>& vEdits);
    float FindProfileCrossing(float fValue, ZizBezierSpline* pCurve, std::vector<SEdit>& vEdits);
    bool ComputeRandomPointBelowCurve(CRandom& cRandom, ZizVec2& vecPoint, ZizBezierSpline* pCurve,
                                      std::vector<SEdit>& vEdits);
    float ComputeDistributionImmediate(float t, ZizBezierSpline* pCurve, std::vector<SEdit>& vEdits);
    void ComputeDistribution(std::vector<float>& vPositions, ZizBezierSpline* pCurve, std::vector<SEdit>& vEdits);
    void ComputeCustomDistribution(unsigned int uiCount, std::vector<float>& vPositions, ZizBezierSpline* pCurve,
                                   std::vector<SEdit>& vEdits, bool bHighQuality);

    // The per-node property through which the user edits this value (main thread only).
    void CreateProperty(CNode* pNode, const SPropertyRec& sRec);
    // How many entries CreateProperty adds to a node's property list for a record: one, or for a
    // material group the group and the children of its one row.
    static int NumPropertiesMade(const SPropertyRec& sRec);
    // Gives each record the place of its node-level copy among the copies of all records, made in
    // display order; called once when a kind's table is built.
    static void AssignNodePropertyIndices(std::vector<SPropertyRec>& vRecs, const std::vector<int>& vOrder);
    void SetDefaults(const SPropertyRec& sRec, ZizProperty* pProperty, const std::vector<SEdit>& vEdits, bool bHasAlt,
                     const ZizVariant& cAltValue);
    void Reset(const SPropertyRec& sRec, ZizProperty* pProperty);

    ZizVariant m_BaseValue;
    int16_t m_nEditIndex = -1;

private:
    const SEdit* Edit(const std::vector<SEdit>& vEdits) const
    {
        return m_nEditIndex == -1 ? nullptr : &vEdits[static_cast<size_t>(m_nEditIndex)];
    }
    // The edited offset curve, or null when the node follows the generator's curve alone.
    ZizBezierSpline* EditedCurve(const std::vector<SEdit>& vEdits) const
    {
        const SEdit* pEdit = Edit(vEdits);
        return pEdit ? pEdit->m_pSpline : nullptr;
    }
    float EvaluateNodeCurve(float t, ZizBezierSpline* pCurve, const std::vector<SEdit>& vEdits) const;
};
