// The per-node property through which the user edits one value of one node: made from the
// property record, filled from the node's edit and returned to the generated state.
#include "model/node/CNode.h"
#include "model/node/COffsetProperty.h"
#include "model/node/SPropertyRec.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"

namespace
{
const std::vector<std::string>& GeneratedTrueFalse()
{
    static const std::vector<std::string> s_vNames = {"Generated", "True", "False"};
    return s_vNames;
}

// Unless the record lists its items plainly, a leading "Generated" item stands for the
// generator's value: with item values it has -1, else the items are renumbered from 0.
void SetPerNodeEnumeration(ZizProperty* pProperty, const SPropertyRec& sRec)
{
    std::vector<std::string> vNames = sRec.m_vEnumerationNames;
    std::vector<int> vValues = sRec.m_vEnumerationValues;
    if (!sRec.m_bPlainEnumeration)
    {
        vNames.insert(vNames.begin(), "Generated");
        if (!vValues.empty())
            vValues.insert(vValues.begin(), -1);
    }
    pProperty->SetEnumerationNames(vNames, vValues);
}

void SetIntIfDifferent(ZizProperty* pProperty, int nValue)
{
    if (pProperty && pProperty->GetAsInt() != nValue)
        pProperty->SetAsInt(nValue);
}

void ShowCurveEdit(const SPropertyRec& sRec, CSplineProperty* pCurve, const SEdit* pEdit)
{
    pCurve->m_bHasVariance = false;
    if (sRec.m_eType == ZIZ_INT)
        pCurve->m_bRound = true;
    float fValue = 0.0f;
    if (pEdit)
        fValue = sRec.m_eType == ZIZ_INT ? static_cast<float>(pEdit->m_Value.AsInt()) : pEdit->m_Value.AsFloat();
    if (pCurve->m_fValue != fValue)
    {
        pCurve->m_fValue = fValue;
        pCurve->MarkAsDirty();
    }
    if (pEdit && pEdit->m_pSpline)
    {
        pCurve->SetProfileSpline(*pEdit->m_pSpline);
    }
    else
    {
        pCurve->AllocateProfileSpline();
        pCurve->GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_MIN);
        pCurve->MarkAsDirty();
    }
    pCurve->m_bProfileCurve = true;
    pCurve->m_bParentCurve = false;
    pCurve->m_bAccentCurve = sRec.m_bCurveEditorFlag1;
    pCurve->m_bWindCurve = sRec.m_bCurveEditorFlag2;
}
} // namespace

unsigned int COffsetProperty::MaterialColumn(const SPropertyRec& sRec)
{
    return sRec.m_bGeometryChild ? 1u : 0u;
}

int COffsetProperty::MeshColumn(const SPropertyRec& sRec)
{
    return sRec.m_bGeometryChild ? 0 : (sRec.m_bMeshChild ? 1 : -1);
}

CSplineProperty* CNode::CreateSplineProperty(const std::string& strName)
{
    auto* pProperty = new CSplineProperty(strName, this);
    pProperty->ZizBase::SetName(strName);
    if (AddProperty(pProperty))
        return pProperty;
    DeleteProperty(pProperty);
    return nullptr;
}

int COffsetProperty::NumPropertiesMade(const SPropertyRec& sRec)
{
    if (sRec.m_bCurve || !sRec.m_bAsset)
        return 1;
    return 2 + (sRec.m_bGeometryChild ? 1 : 0) + (sRec.m_bMeshChild ? 1 : 0);
}

void COffsetProperty::AssignNodePropertyIndices(std::vector<SPropertyRec>& vRecs, const std::vector<int>& vOrder)
{
    int nPosition = 0;
    for (int j : vOrder)
    {
        if (j < 0 || static_cast<size_t>(j) >= vRecs.size())
            continue;
        vRecs[static_cast<size_t>(j)].m_nPropertyIndex = nPosition;
        nPosition += NumPropertiesMade(vRecs[static_cast<size_t>(j)]);
    }
}

void COffsetProperty::CreateProperty(CNode* pNode, const SPropertyRec& sRec)
{
    ZizProperty* pProperty = nullptr;
    if (sRec.m_bCurve)
    {
        CSplineProperty* pCurve = pNode->CreateSplineProperty(sRec.m_strName);
        if (pCurve)
        {
            pCurve->m_bHasValue = sRec.m_bCurveValue;
            pCurve->MarkAsDirty();
        }
        pProperty = pCurve;
    }
    else if (sRec.m_bAsset)
    {
        std::vector<std::string> vNames;
        if (sRec.m_bGeometryChild)
            vNames.push_back(":%d:Geometry");
        vNames.push_back(":%d:Material");
        if (sRec.m_bMeshChild)
            vNames.push_back(":%d:Mesh");
        const std::vector<ZizDataType> vTypes(vNames.size(), ZIZ_INT);
        ZizMultiProperty* pGroup = pNode->CreateMultiPropertyGroup(sRec.m_strName, vNames, vTypes, false);
        if (pGroup)
        {
            pGroup->AddPropertyGroup();
            pGroup->m_nMaxGroups = 1;
            pGroup->m_bUserResizable = false;
            pGroup->m_bSaved = false;
        }
        return; // the group is not linked to this value
    }
    else if (sRec.m_eType == ZIZ_BOOL && !sRec.m_bPlainBool)
    {
        pProperty = pNode->CreateProperty(sRec.m_strName, ZIZ_INT, false);
        if (pProperty)
            pProperty->SetEnumerationNames(GeneratedTrueFalse(), {});
    }
    else
    {
        pProperty = pNode->CreateProperty(sRec.m_strName, sRec.m_eType, false);
        if (pProperty && sRec.m_eType == ZIZ_INT && !sRec.m_vEnumerationNames.empty())
            SetPerNodeEnumeration(pProperty, sRec);
    }
    if (!pProperty)
        return;
    pProperty->m_bSaved = false;
    pProperty->SetOffsetProperty(this, sRec.m_eType);
    if (!sRec.m_strDisplayName.empty())
        pProperty->SetDisplayName(sRec.m_strDisplayName);
}

void COffsetProperty::SetDefaults(const SPropertyRec& sRec, ZizProperty* pProperty, const std::vector<SEdit>& vEdits,
                                  bool bHasAlt, const ZizVariant& cAltValue)
{
    if (!pProperty)
        return;
    const SEdit* pEdit = Edit(vEdits);
    if (sRec.m_bAsset)
    {
        if (!pProperty->IsMultiProperty())
            return;
        auto* pGroup = static_cast<ZizMultiProperty*>(pProperty);
        SetIntIfDifferent(pGroup->GetProperty(0, MaterialColumn(sRec)), pEdit ? pEdit->m_Value.AsInt() : 0);
        if (const int nMesh = MeshColumn(sRec); nMesh >= 0)
            SetIntIfDifferent(pGroup->GetProperty(0, static_cast<unsigned int>(nMesh)),
                              bHasAlt ? cAltValue.AsInt() : 0);
        return;
    }
    if (sRec.m_bCurve)
    {
        if (pProperty->IsSplineProperty())
            ShowCurveEdit(sRec, static_cast<CSplineProperty*>(pProperty), pEdit);
        return;
    }
    switch (sRec.m_eType)
    {
    case ZIZ_BOOL:
        if (!pProperty->IsButton())
            pProperty->SetAsInt(pEdit ? pEdit->m_Value.AsInt() : 0);
        break;
    case ZIZ_REAL:
        pProperty->SetAsDouble(pEdit ? pEdit->m_Value.AsFloat() : 0.0);
        break;
    case ZIZ_INT:
        if (pEdit)
            pProperty->SetAsInt(pEdit->m_Value.AsInt());
        else
            pProperty->SetAsInt(pProperty->GetType() == ZIZ_INT && pProperty->IsEnumeratedWithValues() ? -1 : 0);
        break;
    default:
        break;
    }
}

void COffsetProperty::Reset(const SPropertyRec& sRec, ZizProperty* pProperty)
{
    m_nEditIndex = -1; // the edit stays in the node's list until the node consolidates it
    if (!pProperty)
        return;
    if (sRec.m_bGeneratedIsMinusOne)
    {
        SetIntIfDifferent(pProperty, -1);
        return;
    }
    if (sRec.m_bMultiProperty)
    {
        if (!pProperty->IsMultiProperty())
            return;
        auto* pGroup = static_cast<ZizMultiProperty*>(pProperty);
        SetIntIfDifferent(pGroup->GetProperty(0, MaterialColumn(sRec)), 0);
        if (sRec.m_bGeometryChild)
            SetIntIfDifferent(pGroup->GetProperty(0, 0), 0);
        return;
    }
    if (pProperty->IsSplineProperty())
    {
        auto* pCurve = static_cast<CSplineProperty*>(pProperty);
        if (pCurve->m_fValue != 0.0f)
        {
            pCurve->m_fValue = 0.0f;
            pCurve->MarkAsDirty();
        }
        pCurve->AllocateProfileSpline();
        pCurve->GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_MIN);
        return;
    }
    if (pProperty->IsButton())
        return;
    const ZizVariant cValue = *pProperty;
    if (cValue.GetBits() != 0)
        pProperty->SetAsVariant(ZizVariant());
}
