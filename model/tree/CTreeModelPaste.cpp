#include "model/CVerdeluneBaseObject.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace
{

using SBufferEntry = CVerdeluneBaseObject::SBufferEntry;

bool SameEnumeration(ZizProperty* pProperty, const SBufferEntry& sEntry)
{
    std::vector<std::string> vNames;
    std::vector<int> vValues;
    pProperty->GetEnumerationNames(vNames, vValues);
    return vNames == sEntry.m_vEnumerationNames && vValues == sEntry.m_vEnumerationValues;
}

bool TypeTakesEntry(ZizDataType eProperty, ZizDataType eEntry)
{
    switch (eProperty)
    {
    case ZIZ_REAL:
        return eEntry == ZIZ_INT || eEntry == ZIZ_REAL;
    case ZIZ_BOOL:
    case ZIZ_STRING:
    case ZIZ_FILENAME:
    case ZIZ_FOLDER:
    case ZIZ_COLOR:
        return eEntry == eProperty;
    default:
        return false;
    }
}

// Whether the property the user clicked may take a value copied from another property. A text
// property takes only a text of its own type: the value word of any other entry is no text.
bool ChosenPropertyTakes(ZizProperty* pProperty, const SBufferEntry& sEntry)
{
    if (pProperty->IsSplineProperty() || sEntry.m_bCurve)
        return pProperty->IsSplineProperty() && sEntry.m_bCurve;
    if (!CVerdeluneBaseObject::EntryFitsProperty(sEntry, pProperty))
        return false;
    const ZizDataType eType = pProperty->GetType();
    if (eType == ZIZ_INT)
    {
        if (pProperty->IsEnumerated())
            return sEntry.m_bEnumerated && SameEnumeration(pProperty, sEntry);
        return !sEntry.m_bEnumerated && (sEntry.m_eDataType == ZIZ_INT || sEntry.m_eDataType == ZIZ_REAL);
    }
    if (sEntry.m_bEnumerated)
        return false;
    return TypeTakesEntry(eType, sEntry.m_eDataType);
}

// The remainder of the text after the first occurrence of the group name, or false without one.
bool AfterGroup(const std::string& strText, const std::string& strGroup, std::string& strRest)
{
    const size_t uiAt = strText.find(strGroup);
    if (uiAt == std::string::npos)
        return false;
    strRest = strText.substr(uiAt + strGroup.size());
    return true;
}

bool NameRuleMatches(ZizProperty* pProperty, const SBufferEntry& sEntry, const std::string& strGroup)
{
    const std::string strDisplay = pProperty->GetDisplayName();
    if (strGroup.empty())
        return sEntry.m_strPropertyName == strDisplay;
    std::string strPropertyRest, strEntryRest;
    return AfterGroup(strDisplay, strGroup, strPropertyRest) &&
           AfterGroup(sEntry.m_strPropertyName, strGroup, strEntryRest) && strPropertyRest == strEntryRest;
}

struct SPasteCall
{
    const std::string& m_strGroup;
    ZizProperty* m_pChosen;
    bool m_bTestOnly;
    bool m_bOneEntry;
};

// One pass over the target's properties: the first that takes the entry gets it.
bool RunPass(ZizPropertyContainer* pTarget, const SBufferEntry& sEntry, const SPasteCall& sCall, bool bLastPass,
             bool& bRecorded)
{
    std::vector<ZizProperty*> vProperties;
    pTarget->GetProperties(vProperties, false);
    for (ZizProperty* pProperty : vProperties)
    {
        if (pProperty == nullptr || !pTarget->IsPropertyVisible(pProperty) || pTarget->IsPropertyButton(pProperty))
            continue;
        bool bTakes = false;
        if (sCall.m_pChosen != nullptr && sCall.m_bOneEntry &&
            pProperty->GetDisplayName() == sCall.m_pChosen->GetDisplayName())
        {
            if (!ChosenPropertyTakes(pProperty, sEntry))
                continue;
            bTakes = true;
        }
        else if (bLastPass)
        {
            bTakes = NameRuleMatches(pProperty, sEntry, sCall.m_strGroup) &&
                     CVerdeluneBaseObject::EntryFitsProperty(sEntry, pProperty);
        }
        if (!bTakes)
            continue;
        if (!sCall.m_bTestOnly)
        {
            if (!bRecorded)
                ZizSysApp::m_pZizSysApp->AddToUndoBuffer(pTarget, "Paste", false);
            bRecorded = true;
            CVerdeluneBaseObject::PasteEntryIntoProperty(sEntry, pProperty);
        }
        pProperty->PullData();
        return true;
    }
    return false;
}

} // namespace

bool CTreeModel::PasteGroupBuffer(std::string strGroupName, ZizProperty* pChosen, bool bTestOnly)
{
    const std::vector<SBufferEntry>& vBuffer = CVerdeluneBaseObject::m_vGroupBuffer;
    if (vBuffer.empty())
        return false;
    std::vector<ZizPropertyContainer*> vTargets;
    CollectSelectedComponents(vTargets, false, false);
    ZizDisplaySystem* pDisplay = ZizSysApp::m_pZizSysApp->GetActiveDisplaySystem();
    if (pDisplay != nullptr && pDisplay->IsSelected())
        vTargets.push_back(pDisplay);
    if (vTargets.empty())
    {
        for (CGenerator* pGenerator : m_vGenerators)
        {
            if (pGenerator->m_bStartGenerator)
            {
                vTargets.push_back(pGenerator);
                break;
            }
        }
    }
    const SPasteCall sCall{strGroupName, pChosen, bTestOnly, vBuffer.size() == 1};
    const int nPasses = pChosen != nullptr ? 2 : 1;
    bool bMatched = false;
    for (ZizPropertyContainer* pTarget : vTargets)
    {
        if (auto* pGenerator = dynamic_cast<CGenerator*>(pTarget); pGenerator != nullptr && !bTestOnly)
            pGenerator->m_cReporter.Clear();
        bool bRecorded = false;
        for (const SBufferEntry& sEntry : vBuffer)
        {
            for (int nPass = 0; nPass < nPasses; ++nPass)
                bMatched |= RunPass(pTarget, sEntry, sCall, nPass == nPasses - 1, bRecorded);
        }
    }
    if (bMatched && !bTestOnly)
    {
        m_bNeedsCompleteInvalidation = true;
        ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
        ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
    }
    return bMatched;
}

namespace
{

// The whole text read as a number; trailing characters, an empty text or an out-of-range
// value make it no number.
bool ParseDouble(const std::string& strText, double& dValue)
{
    if (strText.empty())
        return false;
    errno = 0;
    char* pEnd = nullptr;
    dValue = std::strtod(strText.c_str(), &pEnd);
    return errno == 0 && pEnd == strText.c_str() + strText.size();
}

bool ParseInt(const std::string& strText, int& nValue)
{
    if (strText.empty())
        return false;
    errno = 0;
    char* pEnd = nullptr;
    const long lValue = std::strtol(strText.c_str(), &pEnd, 10);
    if (errno != 0 || pEnd != strText.c_str() + strText.size() || lValue < INT32_MIN || lValue > INT32_MAX)
        return false;
    nValue = static_cast<int>(lValue);
    return true;
}

bool SetFromText(ZizProperty* pProperty, const std::string& strText)
{
    double dValue = 0.0;
    int nValue = 0;
    if (pProperty->IsSplineProperty())
    {
        if (!ParseDouble(strText, dValue))
            return false;
        auto* pCurve = static_cast<CSplineProperty*>(pProperty);
        const float fValue = static_cast<float>(dValue);
        if (pCurve->m_fValue != fValue)
        {
            pCurve->m_fValue = fValue;
            pCurve->MarkAsDirty();
        }
        return true;
    }
    switch (pProperty->GetType())
    {
    case ZIZ_BOOL:
        return pProperty->SetAsBool(strText == "true");
    case ZIZ_INT:
        return ParseInt(strText, nValue) && pProperty->SetAsInt(nValue);
    case ZIZ_REAL:
        return ParseDouble(strText, dValue) && pProperty->SetAsDouble(static_cast<float>(dValue));
    case ZIZ_STRING:
    case ZIZ_FILENAME:
        return pProperty->SetAsString(strText);
    default:
        return false;
    }
}

} // namespace

bool CTreeModel::EditProperty(const std::string& strGeneratorName, const std::string& strPropertyName,
                              const std::string& strValueText)
{
    for (CGenerator* pGenerator : m_vGenerators)
    {
        if (pGenerator->GetName() != strGeneratorName)
            continue;
        ZizProperty* pProperty = pGenerator->GetProperty(strPropertyName);
        if (pProperty != nullptr && SetFromText(pProperty, strValueText))
            return true;
        break;
    }
    std::printf("<verdelune error> Unable to set property '%s' on generator '%s'.\n", strPropertyName.c_str(),
                strGeneratorName.c_str());
    std::fflush(stdout);
    return false;
}
