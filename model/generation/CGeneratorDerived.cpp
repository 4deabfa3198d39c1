#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/generation/SCurveDefaults.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/CUvPatchProperty.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/core/ZizSysApp.h"

#include <ctime>

namespace
{

bool HasMaterialLead(const SPropertyRec& record)
{
    return record.m_bGeometryChild || record.m_bMeshChild;
}

template <class T> ZizVariant Variant(T value)
{
    ZizVariant cValue;
    cValue = value;
    return cValue;
}

} // namespace

void CGenerator::CreateSeedProperties(bool withDisplayNames, bool withStyle)
{
    m_pGenerationSeed = CreateProperty("Random Seeds:Generation", ZIZ_INT, true);
    m_pForcesSeed = CreateProperty("Random Seeds:Forces", ZIZ_INT, true);
    const std::vector<std::string>& vNames = m_pTemplateNode->GetSeedNames();
    for (unsigned int i = 0; i < m_uiNumSeeds; ++i)
    {
        m_vSeeds[i].m_pProperty = CreateProperty(vNames[i], ZIZ_INT, true);
        const std::string strDisplay = withDisplayNames ? m_pTemplateNode->GetSeedDisplayName(static_cast<int>(i)) : std::string();
        if (m_vSeeds[i].m_pProperty != nullptr && !strDisplay.empty())
        {
            m_vSeeds[i].m_pProperty->SetDisplayName(strDisplay);
        }
    }
    m_pRandomizeAll = CreateProperty("Random Seeds:Randomize all", ZIZ_BOOL, true);
    if (withStyle)
    {
        m_pSeedStyle = CreateProperty("Random Seeds:Style", ZIZ_INT, true);
        m_pSeedStyle->SetEnumerationNames({"Legacy", "Optimal"}, {0, 1});
    }
}

void CGenerator::BuildDerivedProperties()
{
    if (m_pTemplateNode == nullptr)
    {
        ZizSysApp::m_pZizSysApp->PrintToConsole(
            "<error>[INTERNAL ERROR - '%s']No template node, computing for this generator disabled.\n",
            GetName().c_str());
        return;
    }
    m_vSeeds.resize(m_pTemplateNode->GetSeedNames().size());
    m_uiNumSeeds = static_cast<unsigned int>(m_vSeeds.size());
    const std::vector<SPropertyRec>& vRecords = m_pTemplateNode->GetPropertyRecs();
    if (&vRecords != &m_vDerivedPropertyRecs)
    {
        m_vDerivedPropertyRecs = vRecords;
    }
    const std::vector<int>& vOrder = m_pTemplateNode->GetPropertyOrder();
    if (vOrder.size() != m_vDerivedPropertyRecs.size())
    {
        ZizSysApp::m_pZizSysApp->PrintToConsole("<error>[INTERNAL ERROR - %s]Property order vector does not match "
                                                "property record vector - no properties added.\n",
                                                GetName().c_str());
        m_uiNumDerivedProperties = 0;
        return;
    }
    m_uiNumDerivedProperties = static_cast<unsigned int>(m_vDerivedPropertyRecs.size());
    m_vDerivedProperties.assign(m_uiNumDerivedProperties, nullptr);
    const int nSeedIndex = m_pTemplateNode->GetSeedIndex(nullptr);
    for (size_t p = 0; p < vOrder.size(); ++p)
    {
        if (static_cast<int>(p) == nSeedIndex)
        {
            CreateSeedProperties(true, true);
        }
        const int r = vOrder[p];
        const SPropertyRec& record = m_vDerivedPropertyRecs[r];
        ZizProperty* pProperty = nullptr;
        if (record.IsCurve())
        {
            CSplineProperty* pCurve = CreateSplineProperty(record.m_strName);
            pProperty = pCurve;
            if (pCurve != nullptr)
            {
                pCurve->m_bNoVariance = record.m_bVarianceIsAltValue;
                pCurve->m_bLockFirstPoint = record.m_bFixedFirstPoint;
            }
            if (!record.m_vEnumerationNames.empty())
            {
                ZizSysApp::m_pZizSysApp->PrintToConsole(
                    "<error>Property '%s' in generator '%s' requested enumeration names for a spline property.\n",
                    record.m_strName.c_str(), GetName().c_str());
            }
        }
        else if (record.m_bMultiProperty)
        {
            if (m_nMaterialSyncIndex < 0)
            {
                m_nMaterialSyncIndex = r;
            }
            std::vector<std::string> vNames;
            std::vector<ZizDataType> vTypes;
            if (record.m_bGeometryChild)
            {
                vNames.push_back(":%d:Geometry");
                vTypes.push_back(ZIZ_INT);
            }
            vNames.push_back(":%d:Material");
            vTypes.push_back(ZIZ_INT);
            if (record.m_bMeshChild)
            {
                vNames.push_back(":%d:Mesh");
                vTypes.insert(vTypes.begin(), ZIZ_INT);
            }
            vNames.push_back(":%d:Weight");
            vTypes.push_back(ZIZ_CUSTOM_CURVE);
            if (record.m_bUvPatchChild)
            {
                vNames.push_back(":%d:UV patch");
                vTypes.push_back(ZIZ_CUSTOM_UV_PATCH);
            }
            pProperty = CreateMultiPropertyGroup(record.m_strName, vNames, vTypes, true);
        }
        else
        {
            pProperty = CreateProperty(record.m_strName, record.m_eType, true);
            if (pProperty != nullptr && !record.m_vEnumerationNames.empty())
            {
                if (record.m_eType == ZIZ_INT)
                {
                    const bool bValues = record.m_vEnumerationValues.size() == record.m_vEnumerationNames.size();
                    pProperty->SetEnumerationNames(record.m_vEnumerationNames,
                                                   bValues ? record.m_vEnumerationValues : std::vector<int>());
                }
                else
                {
                    ZizSysApp::m_pZizSysApp->PrintToConsole(
                        "<error>Property '%s' in generator '%s' requested enumeration names for a non-integer "
                        "property.\n",
                        record.m_strName.c_str(), GetName().c_str());
                }
            }
        }
        m_vDerivedProperties[r] = pProperty;
        if (pProperty != nullptr && !record.m_strDisplayName.empty())
        {
            pProperty->SetDisplayName(record.m_strDisplayName);
        }
    }
    if (m_pGenerationSeed == nullptr)
    {
        CreateSeedProperties(false, false);
    }
}

void CGenerator::SetDerivedDefaults()
{
    const unsigned int uiNow = static_cast<unsigned int>(std::time(nullptr));
    unsigned int uiEntry = uiNow % 9999u + 1u;
    for (SSeedEntry& seed : m_vSeeds)
    {
        if (seed.m_pProperty != nullptr)
        {
            seed.m_pProperty->SetAsInt(SeedFromTable(uiEntry));
        }
        uiEntry = uiEntry >= 9999u ? 0u : uiEntry + 1u;
    }
    if (m_pGenerationSeed != nullptr)
    {
        m_pGenerationSeed->SetAsInt(SeedFromTable((uiNow + 1000u) % 9999u + 1u));
    }
    for (unsigned int r = 0; r < m_uiNumDerivedProperties; ++r)
    {
        const SPropertyRec& record = m_vDerivedPropertyRecs[r];
        ZizProperty* pProperty = m_vDerivedProperties[r];
        if (pProperty == nullptr)
        {
            continue;
        }
        pProperty->m_bSaved = record.m_bSaved;
        if (record.IsCurve())
        {
            if (!pProperty->IsSplineProperty())
            {
                continue;
            }
            const bool bWhole = record.m_eType == ZIZ_INT;
            SCurveDefaults d;
            d.m_bWholeNumbers = bWhole;
            d.m_fValue = bWhole ? static_cast<float>(record.m_cDefaultValue.AsInt())
                                : record.m_cDefaultValue.AsFloat();
            d.m_fVariance = bWhole ? static_cast<float>(record.m_cDefaultVariance.AsInt())
                                   : record.m_cDefaultVariance.AsFloat();
            d.m_bParentCurve = record.m_bParentCurve;
            d.m_bProfileCurve = record.m_bProfileCurve;
            d.m_bShowVariance = record.m_bShowVariance;
            d.m_bShowValue = record.m_bCurveValue;
            d.m_eParentPreset = record.m_eParentPreset;
            d.m_eProfilePreset = record.m_eProfilePreset;
            d.m_bDistribution = record.m_bProfileCurve && record.m_bDistribution;
            d.m_bSetRange = true;
            d.m_fMin = record.m_fMin;
            d.m_fMax = record.m_fMax;
            d.m_bClampParent = record.m_bClampParentCurve;
            d.m_bClampProfile = record.m_bClampProfile;
            d.ApplyTo(static_cast<CSplineProperty*>(pProperty));
            static_cast<CSplineProperty*>(pProperty)->m_bLodCurve = record.m_bProfileCurve && record.m_bLodCurve;
        }
        else if (record.m_bMultiProperty)
        {
            if (!pProperty->IsMultiProperty())
            {
                ZizSysApp::m_pZizSysApp->PrintToConsole(
                    "<error>[INTERNAL ERROR - '%s'] property index %d should be a multiproperty but isn't.\n",
                    GetName().c_str(), static_cast<int>(r));
                continue;
            }
            auto* pGroup = static_cast<ZizMultiProperty*>(pProperty);
            std::vector<ZizVariant> vDefaults;
            if (record.m_bGeometryChild)
            {
                vDefaults.push_back(Variant(record.m_bSimpleLeaf ? -3 : 0));
            }
            vDefaults.push_back(Variant(0));
            if (record.m_bMeshChild)
            {
                vDefaults.push_back(Variant(-3));
            }
            vDefaults.push_back(Variant(1.0f));
            if (record.m_bUvPatchChild)
            {
                vDefaults.push_back(Variant(1));
            }
            pGroup->SetChildDefaultValues(vDefaults);
            if (!ZizSysApp::m_pZizSysApp->IsLoading())
            {
                pGroup->AddPropertyGroup();
            }
        }
        else
        {
            pProperty->SetAsVariant(record.m_cDefaultValue);
            if (!record.m_bNodeGroup && !record.m_bGeneratedIsMinusOne && !record.m_bPlainEnumeration &&
                record.m_vEnumerationNames.empty())
            {
                const ZizDataType eType = record.m_eType;
                if (eType == ZIZ_INT)
                {
                    pProperty->SetClamp(static_cast<int>(record.m_fMin), static_cast<int>(record.m_fMax));
                }
                else if (eType != ZIZ_BOOL && eType != ZIZ_STRING && eType != ZIZ_FILENAME)
                {
                    pProperty->SetClamp(record.m_fMin, record.m_fMax);
                }
            }
        }
    }
    if (m_pSizeScalar != nullptr)
    {
        const bool bRoot = m_pTemplateNode != nullptr && m_pTemplateNode->IsStartNode();
        m_pSizeScalar->m_bHasVariance = !bRoot;
        m_pSizeScalar->m_bParentCurve = !bRoot;
        m_pSizeScalar->m_bProfileCurve = false;
        m_pSizeScalar->MarkAsDirty();
    }
}

ZizProperty* CGenerator::GetDerivedProperty(unsigned int index) const
{
    if (index >= m_vDerivedProperties.size())
    {
        ZizSysApp::m_pZizSysApp->PrintToConsole(
            "<error>[INTERNAL ERROR]Property for index '%d' on generator '%s' not found.\n", static_cast<int>(index),
            GetName().c_str());
        return nullptr;
    }
    return m_vDerivedProperties[index];
}

ZizBezierSpline* CGenerator::GetProfileCurveForDerivedProperty(unsigned int index) const
{
    ZizProperty* pProperty = GetDerivedProperty(index);
    if (pProperty == nullptr || !pProperty->IsSplineProperty())
    {
        return nullptr;
    }
    auto* pCurve = static_cast<CSplineProperty*>(pProperty);
    pCurve->AllocateProfileSpline();
    return pCurve->GetProfileSpline();
}

void CGenerator::UpdateUvPatchMaterial(const SPropertyRec& record, const std::vector<ZizProperty*>& children) const
{
    if (!record.m_bMultiProperty || !record.m_bUvPatchChild)
    {
        return;
    }
    const size_t nMaterial = record.m_bGeometryChild ? 1 : 0;
    const size_t nPatch = 2 + (HasMaterialLead(record) ? 1 : 0);
    if (nPatch >= children.size() || nMaterial >= children.size())
    {
        return;
    }
    if (auto* pPatch = dynamic_cast<CUvPatchProperty*>(children[nPatch]))
    {
        pPatch->SetMaterial(children[nMaterial]->GetAsInt());
    }
}
