#include "model/CVerdeluneBaseObject.h"

#include "assets/CAssets.h"
#include "ziz/core/ZizVariant.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/properties/ZizPropertyContainer.h"

#include <bit>

std::vector<CVerdeluneBaseObject::SBufferEntry> CVerdeluneBaseObject::m_vGroupBuffer;
std::string CVerdeluneBaseObject::m_strGroupBufferName;

namespace
{
ZizVariant VariantFromBits(uint32_t uiBits)
{
    ZizVariant cValue;
    cValue = static_cast<unsigned int>(uiBits);
    return cValue;
}

bool IsNumericType(ZizDataType eType)
{
    return eType == ZIZ_BOOL || eType == ZIZ_INT || eType == ZIZ_REAL;
}

bool IsTextType(ZizDataType eType)
{
    return eType == ZIZ_STRING || eType == ZIZ_FILENAME || eType == ZIZ_FOLDER;
}

double NumberFromBits(uint32_t uiBits, ZizDataType eType)
{
    switch (eType)
    {
    case ZIZ_BOOL:
        return (uiBits & 0xFFu) != 0 ? 1.0 : 0.0;
    case ZIZ_INT:
        return static_cast<double>(static_cast<int32_t>(uiBits));
    default:
        return static_cast<double>(std::bit_cast<float>(uiBits));
    }
}

// A value copied from a property of another type is converted and clamped by the target's
// setters; reinterpreting the bits would turn a Real 1.0 into a huge integer or a false Boolean.
void PasteConverted(const CVerdeluneBaseObject::SBufferEntry& sEntry, ZizProperty* pProperty)
{
    const ZizDataType eTarget = pProperty->GetType();
    if (!IsNumericType(sEntry.m_eDataType) || !IsNumericType(eTarget))
        return;
    const double dValue = NumberFromBits(sEntry.m_uiRawValue, sEntry.m_eDataType);
    if (eTarget == ZIZ_BOOL)
        pProperty->SetAsBool(dValue != 0.0);
    else if (eTarget == ZIZ_INT)
        pProperty->SetAsInt(ZizSaturateToInt(static_cast<float>(dValue)));
    else
        pProperty->SetAsDouble(dValue);
}

void CopyCurve(CSplineProperty* pCurve, CVerdeluneBaseObject::SBufferEntry& sEntry)
{
    sEntry.m_fCurveValue = pCurve->m_fValue;
    sEntry.m_fCurveVariance = pCurve->m_fVariance;
    sEntry.m_vParentCurves = pCurve->m_vParentSplines;
    pCurve->AllocateProfileSpline(); // copying may give the source its default profile
    sEntry.m_cProfileCurve = *pCurve->GetProfileSpline();
    sEntry.m_bCurve = true;
    sEntry.m_bCurveEnabled = pCurve->m_bEnabled;
}

// Values compare unequal when either is NaN, so a NaN is always replaced.
void PasteCurve(const CVerdeluneBaseObject::SBufferEntry& sEntry, CSplineProperty* pCurve)
{
    if (!(pCurve->m_fValue == sEntry.m_fCurveValue))
    {
        pCurve->m_fValue = sEntry.m_fCurveValue;
        pCurve->MarkAsDirty();
    }
    if (!(pCurve->m_fVariance == sEntry.m_fCurveVariance))
    {
        pCurve->m_fVariance = sEntry.m_fCurveVariance;
        pCurve->MarkAsDirty();
    }
    pCurve->m_vParentSplines = sEntry.m_vParentCurves;
    pCurve->AllocateProfileSpline();
    // Copy assignment turns a profile of fewer than two points into the constant-1 preset.
    *pCurve->GetProfileSpline() = sEntry.m_cProfileCurve;
    pCurve->m_bEnabled = sEntry.m_bCurveEnabled;
    pCurve->MarkAsDirty();
}

void PasteGroups(const CVerdeluneBaseObject::SBufferEntry& sEntry, ZizProperty* pProperty,
                 std::vector<ZizProperty*>& vProperties)
{
    if (!pProperty->IsMultiProperty())
        return;
    auto* pMulti = static_cast<ZizMultiProperty*>(pProperty);
    while (static_cast<int>(pMulti->GetNumGroups()) < sEntry.m_nNumGroups)
    {
        const unsigned int uiCount = pMulti->GetNumGroups();
        pMulti->AddPropertyGroup();
        if (pMulti->GetNumGroups() == uiCount)
            return; // the group was refused; never loop on it
        for (unsigned int uiChild = 0; uiChild < pMulti->GetNumChildren(); ++uiChild)
            vProperties.push_back(pMulti->GetProperty(uiCount, uiChild));
    }
}
} // namespace

void CVerdeluneBaseObject::CopyPropertyToBuffer(ZizProperty* pProperty, std::vector<SBufferEntry>& vBuffer)
{
    if (!pProperty)
        return;
    SBufferEntry sEntry;
    sEntry.m_strPropertyName = pProperty->GetName();
    if (pProperty->IsSplineProperty())
    {
        CopyCurve(static_cast<CSplineProperty*>(pProperty), sEntry);
        vBuffer.push_back(std::move(sEntry));
        return;
    }
    if (pProperty->IsMultiProperty())
    {
        sEntry.m_bMultiProperty = true;
        sEntry.m_nNumGroups = static_cast<int>(static_cast<ZizMultiProperty*>(pProperty)->GetNumGroups());
    }
    const ZizVariant cValue = *pProperty; // pulls, so a pending calculation has run
    sEntry.m_uiRawValue = cValue.GetBits();
    if (IsTextType(pProperty->GetType()))
        sEntry.m_strText = pProperty->GetAsString();
    sEntry.m_bEnumerated = pProperty->IsEnumerated();
    sEntry.m_eDataType = pProperty->GetType();
    if (sEntry.m_bEnumerated && sEntry.m_eDataType == ZIZ_INT)
    {
        std::vector<std::string> vNames;
        std::vector<int> vValues;
        if (pProperty->GetEnumerationNames(vNames, vValues) && !vNames.empty())
        {
            sEntry.m_vEnumerationNames = std::move(vNames);
            sEntry.m_vEnumerationValues = std::move(vValues);
        }
    }
    vBuffer.push_back(std::move(sEntry));
}

void CVerdeluneBaseObject::PasteBufferIntoProperty(SBufferEntry& sEntry, std::vector<ZizProperty*>& vProperties)
{
    const size_t nCount = vProperties.size(); // groups appended below are for later entries
    for (size_t i = 0; i < nCount; ++i)
    {
        ZizProperty* pProperty = vProperties[i];
        if (!pProperty || pProperty->GetName() != sEntry.m_strPropertyName)
            continue;
        if (pProperty->IsSplineProperty())
            PasteCurve(sEntry, static_cast<CSplineProperty*>(pProperty));
        else if (sEntry.m_bMultiProperty)
            PasteGroups(sEntry, pProperty, vProperties);
        else if (sEntry.m_eDataType == pProperty->GetType())
            pProperty->SetAsVariant(VariantFromBits(sEntry.m_uiRawValue));
        else
            PasteConverted(sEntry, pProperty);
    }
}

bool CVerdeluneBaseObject::EntryFitsProperty(const SBufferEntry& sEntry, ZizProperty* pProperty)
{
    if (pProperty->IsSplineProperty() || sEntry.m_bCurve)
        return pProperty->IsSplineProperty() && sEntry.m_bCurve;
    if (pProperty->IsMultiProperty() || sEntry.m_bMultiProperty)
        return pProperty->IsMultiProperty() && sEntry.m_bMultiProperty;
    const ZizDataType eType = pProperty->GetType();
    if (eType == sEntry.m_eDataType)
        return true;
    return IsNumericType(eType) && IsNumericType(sEntry.m_eDataType);
}

bool CVerdeluneBaseObject::PasteEntryIntoProperty(const SBufferEntry& sEntry, ZizProperty* pProperty)
{
    if (!pProperty || !EntryFitsProperty(sEntry, pProperty))
        return false;
    if (pProperty->IsSplineProperty())
    {
        PasteCurve(sEntry, static_cast<CSplineProperty*>(pProperty));
        return true;
    }
    if (pProperty->IsMultiProperty())
    {
        auto* pMulti = static_cast<ZizMultiProperty*>(pProperty);
        for (int i = static_cast<int>(pMulti->GetNumGroups()) - 1; i >= 0; --i)
            pMulti->RemovePropertyGroup(i);
        for (int i = 0; i < sEntry.m_nNumGroups; ++i)
            pMulti->AddPropertyGroup();
        return true;
    }
    if (IsTextType(pProperty->GetType()))
    {
        if (pProperty->GetAsString() != sEntry.m_strText)
            pProperty->SetAsString(sEntry.m_strText);
        return true;
    }
    if (pProperty->GetType() != sEntry.m_eDataType)
    {
        PasteConverted(sEntry, pProperty);
        return true;
    }
    // SetAsVariant stores and notifies only when the word differs.
    pProperty->SetAsVariant(VariantFromBits(sEntry.m_uiRawValue));
    return true;
}

void CVerdeluneBaseObject::UpdateCollections(ZizPropertyContainer* pContainer, std::vector<SCollectionGroup>& vGroups,
                                             const std::vector<SAssetInfo>& vAssets, const std::string& strPrefix)
{
    std::vector<SCollectionGroup> vOld = vGroups;
    for (SCollectionGroup& sOld : vOld)
    {
        if (!sOld.m_pProperty)
            continue;
        sOld.m_pProperty->PullData();
        sOld.m_nPreviousValue = sOld.m_pProperty->GetAsBool() ? 1 : 0;
        pContainer->DeleteProperty(sOld.m_pProperty);
        sOld.m_pProperty = nullptr;
    }
    vGroups.clear();
    for (const SAssetInfo& sAsset : vAssets)
    {
        ZizProperty* pProperty = pContainer->CreateProperty(strPrefix + sAsset.m_strName, ZIZ_BOOL, true);
        if (!pProperty)
            continue;
        for (const SCollectionGroup& sOld : vOld)
        {
            if (sOld.m_nAssetId != sAsset.m_nId)
                continue;
            const bool bOn = sOld.m_nPreviousValue > 0;
            if (bOn != pProperty->GetAsBool())
                pProperty->SetAsVariant(VariantFromBits(bOn ? 1u : 0u));
        }
        vGroups.push_back({sAsset.m_nId, pProperty, -1});
    }
}

void CVerdeluneBaseObject::GetCollectionIds(std::vector<SCollectionGroup>& vGroups, std::vector<int>& vIds)
{
    for (SCollectionGroup& sGroup : vGroups)
    {
        if (sGroup.m_pProperty && static_cast<bool>(*sGroup.m_pProperty))
            vIds.push_back(sGroup.m_nAssetId);
    }
}

bool CVerdeluneBaseObject::ContributesToAnyCollections(std::vector<SCollectionGroup>& vGroups)
{
    for (SCollectionGroup& sGroup : vGroups)
    {
        if (sGroup.m_pProperty && static_cast<bool>(*sGroup.m_pProperty))
            return true;
    }
    return false;
}
