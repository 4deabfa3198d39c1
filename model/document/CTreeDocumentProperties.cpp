#include "model/document/CTreeDocument.h"

#include "assets/SAssetImportRemap.h"
#include "model/generation/CGenerator.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/CUvPatchProperty.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <strings.h>

namespace
{

// An integer property names an asset when its name holds the prefix and, from the prefix's last
// character on, the suffix; the first rule matching both decides, in this order.
enum ERemapMap
{
    MAP_MATERIALS,
    MAP_MESHES,
    MAP_DISPLACEMENTS,
    MAP_MASKS
};
struct SRemapRule
{
    const char* m_szPrefix;
    const char* m_szSuffix;
    ERemapMap m_eMap;
};
constexpr SRemapRule c_asRemapRules[] = {
    {"Materials:Branch:", ":Material", MAP_MATERIALS},
    {"Materials:Extension:", ":Material", MAP_MATERIALS},
    {"Materials:Cap:", ":Material", MAP_MATERIALS},
    {"Materials:Frond:", ":Material", MAP_MATERIALS},
    {"Material:Frond:", ":Material", MAP_MATERIALS},
    {"Material:Inner:", ":Material", MAP_MATERIALS},
    {"Material:Core:", ":Material", MAP_MATERIALS},
    {"Leaves:Type:", ":Material", MAP_MATERIALS},
    {"Fins:Type:", ":Material", MAP_MATERIALS},
    {"Cap:Material:", ":Material", MAP_MATERIALS},
    {"Geometry:Mesh:", ":Material", MAP_MATERIALS},
    {"Leaves:Type:", ":Geometry", MAP_MESHES},
    {"Leaves:Type:", ":Mesh", MAP_MESHES},
    {"Materials:Frond:", ":Geometry", MAP_MESHES},
    {"Geometry:Mesh:", ":Geometry", MAP_MESHES},
    {"Masks:", ":Mask", MAP_MASKS},
    {"Displacement:", ":Source", MAP_DISPLACEMENTS},
    {"Mesh:Material:", ":Material", MAP_MATERIALS},
    {"Mesh:", ":Mesh", MAP_MESHES},
    {"Meshes:Meshes:", ":Material", MAP_MATERIALS},
    {"Meshes:Meshes:", ":Geometry", MAP_MESHES},
};

const std::map<unsigned int, unsigned int>& RemapMap(const SAssetImportRemap& sRemap, ERemapMap eMap)
{
    switch (eMap)
    {
    case MAP_MATERIALS:
        return sRemap.m_mapMaterials;
    case MAP_MESHES:
        return sRemap.m_mapMeshes;
    case MAP_DISPLACEMENTS:
        return sRemap.m_mapRoughness;
    case MAP_MASKS:
        break;
    }
    return sRemap.m_mapMasks;
}

bool Contains(const std::string& strText, const char* szPart)
{
    return strText.find(szPart) != std::string::npos;
}

std::string BareFileName(const std::string& strPath)
{
    const size_t uiSlash = strPath.find_last_of("/\\");
    return uiSlash == std::string::npos ? strPath : strPath.substr(uiSlash + 1);
}

// bark.png with 2 gives bark_2.png; a name without extension takes the number at its end.
std::string NumberedFileName(const std::string& strName, int n)
{
    const size_t uiDot = strName.find_last_of('.');
    const size_t uiStem = uiDot == std::string::npos || uiDot == 0 ? strName.size() : uiDot;
    return strName.substr(0, uiStem) + "_" + std::to_string(n) + strName.substr(uiStem);
}

// A packed colour from hexadecimal text; characters that are no hex digit add nothing.
unsigned int ParseHexColor(const std::string& strText)
{
    unsigned int uiColor = 0;
    for (char c : strText)
    {
        int nDigit = 0;
        if (c >= '0' && c <= '9')
            nDigit = c - '0';
        else if (c >= 'a' && c <= 'f')
            nDigit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            nDigit = c - 'A' + 10;
        uiColor = uiColor * 16 + static_cast<unsigned int>(nDigit);
    }
    return uiColor;
}

// A number of the text, or the default when the text is absent, empty or not a number; never
// through the C library's locale.
template <class T> T ParseNumber(const std::string& strText, T tDefault)
{
    T tValue = tDefault;
    const char* pBegin = strText.data();
    while (pBegin < strText.data() + strText.size() && (*pBegin == ' ' || *pBegin == '+'))
        ++pBegin;
    const auto sResult = std::from_chars(pBegin, strText.data() + strText.size(), tValue);
    return sResult.ec == std::errc() ? tValue : tDefault;
}

std::string NumberText(double dValue)
{
    char acBuffer[64];
    const auto sResult = std::to_chars(acBuffer, acBuffer + sizeof(acBuffer), dValue);
    return std::string(acBuffer, sResult.ptr);
}

} // namespace

// The property of a name: the table built before reading, then properties appended since, then
// the container's own lookup.
class CTreeDocument::CPropertyFinder
{
public:
    explicit CPropertyFinder(ZizPropertyContainer* pObject) : m_pObject(pObject) { Build(); }
    // A multi-property that loses groups deletes their properties: the table is built again
    // whenever the object's property count changed, so it never hands out a deleted one.
    void Refresh()
    {
        if (m_pObject->GetNumProperties() != m_uiBuilt)
            Build();
    }
    ZizProperty* Find(const std::string& strName) const
    {
        const auto it = m_mapByName.find(strName);
        if (it != m_mapByName.end())
            return it->second;
        for (unsigned int i = m_uiBuilt; i < m_pObject->GetNumProperties(); ++i)
            if (m_pObject->GetProperty(i)->GetName() == strName)
                return m_pObject->GetProperty(i);
        return m_pObject->GetProperty(strName);
    }

private:
    void Build()
    {
        m_mapByName.clear();
        m_uiBuilt = m_pObject->GetNumProperties();
        for (unsigned int i = 0; i < m_uiBuilt; ++i)
            m_mapByName.emplace(m_pObject->GetProperty(i)->GetName(), m_pObject->GetProperty(i));
    }

    ZizPropertyContainer* m_pObject;
    unsigned int m_uiBuilt = 0;
    std::map<std::string, ZizProperty*> m_mapByName;
};

unsigned int CTreeDocument::RemapAssetId(const std::string& strName, unsigned int uiValue,
                                         const SAssetImportRemap& sRemap)
{
    for (const SRemapRule& sRule : c_asRemapRules)
    {
        const size_t uiPrefix = strName.find(sRule.m_szPrefix);
        if (uiPrefix == std::string::npos)
            continue;
        const size_t uiFrom = uiPrefix + std::char_traits<char>::length(sRule.m_szPrefix) - 1;
        if (strName.find(sRule.m_szSuffix, uiFrom) == std::string::npos)
            continue;
        const std::map<unsigned int, unsigned int>& mapIds = RemapMap(sRemap, sRule.m_eMap);
        const auto it = mapIds.find(uiValue);
        return it == mapIds.end() ? uiValue : it->second;
    }
    return uiValue;
}

void CTreeDocument::SaveProperties(ZizMasterXMLInterface* pXml, ZizPropertyContainer* pObject, bool bForTemplate)
{
    std::vector<ZizProperty*> vProperties;
    for (unsigned int i = 0; i < pObject->GetNumProperties(); ++i)
        vProperties.push_back(pObject->GetProperty(i));
    pXml->AddAndMoveToChildNode("Properties");
    for (ZizProperty* pProperty : vProperties)
    {
        if (!pProperty->m_bSaved || pObject->IsPropertyButton(pProperty))
            continue;
        if (pProperty->IsSplineProperty())
        {
            pXml->AddAndMoveToChildNode("SplineProperty");
            pXml->WriteString("Name", pProperty->GetName());
            static_cast<CSplineProperty*>(pProperty)->Save(pXml);
            pXml->MoveToParent();
            continue;
        }
        if (CUvPatchProperty* pPatch = dynamic_cast<CUvPatchProperty*>(pProperty))
        {
            pXml->AddAndMoveToChildNode("UvPatchProperty");
            pXml->WriteString("Name", pProperty->GetName());
            pXml->WriteInt("m_eVSetting", pPatch->GetVSetting());
            pXml->WriteInt("m_nAreaIndex", pPatch->GetAreaIndex());
            pXml->MoveToParent();
            continue;
        }
        pXml->AddAndMoveToChildNode("Property");
        pXml->WriteString("Name", pProperty->GetName());
        if (pProperty->IsMultiProperty())
            pXml->WriteInt("MultiPropertyChildren",
                           static_cast<int>(static_cast<ZizMultiProperty*>(pProperty)->GetNumGroups()));
        SavePropertyValue(pXml, pProperty, bForTemplate);
        pXml->MoveToParent();
    }
    pXml->MoveToParent();
}

std::pair<std::string, bool> CTreeDocument::CopiedFileName(const std::string& strSource)
{
    const auto itCopied = m_mapCopiedFiles.find(strSource);
    if (itCopied != m_mapCopiedFiles.end())
        return {itCopied->second, false};
    const std::string strBare = BareFileName(strSource);
    std::string strName = strBare;
    for (int n = 2; std::any_of(m_mapCopiedFiles.begin(), m_mapCopiedFiles.end(),
                                [&](const auto& sCopied) { return sCopied.second == strName; });
         ++n)
        strName = NumberedFileName(strBare, n);
    m_mapCopiedFiles[strSource] = strName;
    return {strName, true};
}

void CTreeDocument::SavePropertyValue(ZizMasterXMLInterface* pXml, ZizProperty* pProperty, bool bForTemplate)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    switch (pProperty->GetType())
    {
    case ZIZ_BOOL:
        pXml->WriteString("Value", pProperty->GetAsBool() ? "true" : "false");
        break;
    case ZIZ_INT:
    {
        int nValue = pProperty->GetAsInt();
        // A template does not carry the model's displacement assets.
        const std::string strName = pProperty->GetName();
        if (bForTemplate && nValue > 0 && Contains(strName, "Displacement") && Contains(strName, "Source"))
            nValue = -2;
        pXml->WriteInt("Value", nValue);
        break;
    }
    case ZIZ_REAL:
        pXml->WriteString("Value", NumberText(pProperty->GetAsDouble()));
        break;
    case ZIZ_STRING:
        pXml->WriteString("Value", pProperty->GetAsString());
        break;
    case ZIZ_FILENAME:
    {
        const std::string strPath = pProperty->GetAsString();
        if (strPath.empty())
            break;
        if (m_sPackageOptions.m_bCopyAssets)
        {
            const auto [strName, bNew] = CopiedFileName(strPath);
            if (bNew)
                pHost->CopyFileTo(strPath, pHost->ConvertPathToAbsolute(strName));
            pXml->WriteString("Value", strName);
        }
        else
            pXml->WriteString("Value", pHost->ConvertPathToRelative(strPath));
        break;
    }
    case ZIZ_FOLDER:
        if (!pProperty->GetAsString().empty())
            pXml->WriteString("Value", pHost->ConvertPathToRelative(pProperty->GetAsString()));
        break;
    case ZIZ_COLOR:
    {
        char acText[16];
        std::snprintf(acText, sizeof(acText), "%x", pProperty->GetAsColor());
        pXml->WriteString("Value", acText);
        break;
    }
    default:
        break;
    }
}

void CTreeDocument::LoadProperties(ZizMasterXMLInterface* pXml, ZizPropertyContainer* pObject, CGenerator* pTarget,
                                   SAssetImportRemap* pRemap)
{
    if (!pXml->MoveToChildNode("Properties"))
        return;
    CPropertyFinder cFinder(pObject);
    std::vector<bool> vDone(pXml->CountChildrenNamed(nullptr), false);
    for (int nPass = 0; nPass < 2; ++nPass)
    {
        bool bAnyDone = false;
        size_t uiIndex = 0;
        if (pXml->MoveToFirstChildNode())
        {
            do
            {
                if (uiIndex >= vDone.size())
                    vDone.push_back(false);
                if (!vDone[uiIndex])
                {
                    vDone[uiIndex] = LoadOneProperty(pXml, cFinder, pTarget, pRemap);
                    cFinder.Refresh();
                    bAnyDone = bAnyDone || vDone[uiIndex];
                }
                ++uiIndex;
            } while (pXml->MoveToNextSibling());
            pXml->MoveToParent();
        }
        if (nPass == 1 || bAnyDone)
            pObject->InvokeCalculate();
    }
    pXml->MoveToParent();
}

bool CTreeDocument::LoadOneProperty(ZizMasterXMLInterface* pXml, const CPropertyFinder& cFinder, CGenerator* pTarget,
                                    SAssetImportRemap* pRemap)
{
    std::string strName = pXml->ReadString("Name", UNKNOWN_STRING);
    if (pXml->IsNodeNamed("SplineProperty"))
    {
        if (pRemap)
        {
            const auto it = pRemap->m_mapForcePropertyNames.find(strName);
            if (it != pRemap->m_mapForcePropertyNames.end())
                strName = it->second;
        }
        ZizProperty* pProperty = cFinder.Find(strName);
        if (pProperty && pProperty->IsSplineProperty())
        {
            static_cast<CSplineProperty*>(pProperty)->Load(pXml);
            return true;
        }
        // A curve saved for what is now a plain value: its "Value" becomes the value.
        return LoadPlainProperty(pXml, cFinder.Find(pXml->ReadString("Name", UNKNOWN_STRING)), pTarget, pRemap);
    }
    if (pXml->IsNodeNamed("UvPatchProperty"))
    {
        CUvPatchProperty* pPatch = dynamic_cast<CUvPatchProperty*>(cFinder.Find(strName));
        if (pPatch)
        {
            pPatch->SetVSetting(static_cast<CUvPatchProperty::ESetting>(
                pXml->ReadInt("m_eVSetting", CUvPatchProperty::ANYWHERE) == CUvPatchProperty::FIRST ? 1 : 0));
            pPatch->SetAreaIndex(pXml->ReadInt("m_nAreaIndex", CUvPatchProperty::c_nWholeMap));
            return true;
        }
        return LoadPlainProperty(pXml, cFinder.Find(strName), pTarget, pRemap);
    }
    if (pXml->IsNodeNamed("Property"))
        return LoadPlainProperty(pXml, cFinder.Find(strName), pTarget, pRemap);
    return true;
}

bool CTreeDocument::LoadPlainProperty(ZizMasterXMLInterface* pXml, ZizProperty* pProperty, CGenerator* pTarget,
                                      SAssetImportRemap* pRemap)
{
    const std::string strName = pXml->ReadString("Name", UNKNOWN_STRING);
    // Pasting settings into a generator keeps its random seeds and generation settings.
    if (pTarget && !m_bReverting && (Contains(strName, "Random Seeds:") || Contains(strName, "Generation:")))
        return true;
    if (!pProperty || pProperty->GetContainer()->IsPropertyButton(pProperty))
        return false;
    if (pProperty->IsMultiProperty())
    {
        ZizMultiProperty* pMulti = static_cast<ZizMultiProperty*>(pProperty);
        // A group count beyond any real use is a damaged file, not a request for memory.
        const int nGroups = std::clamp(ParseNumber(pXml->ReadString("MultiPropertyChildren", ""), 0), 0, 4096);
        while (pMulti->GetNumGroups() > static_cast<unsigned int>(nGroups))
            pMulti->RemovePropertyGroup(-1);
        // A group that cannot be made (a child type this host cannot create) ends the loading of
        // groups instead of trying forever.
        while (pMulti->GetNumGroups() < static_cast<unsigned int>(nGroups))
            if (pMulti->AddPropertyGroup() == nullptr)
                break;
    }
    const bool bHasValue = pXml->HasData("Value");
    const std::string strValue = pXml->ReadString("Value", "");
    switch (pProperty->GetType())
    {
    case ZIZ_BOOL:
        pProperty->SetAsBool(strcasecmp(strValue.c_str(), "true") == 0);
        break;
    case ZIZ_INT:
    {
        int nValue = ParseNumber(strValue, 0);
        if (pRemap)
            nValue = static_cast<int>(RemapAssetId(strName, static_cast<unsigned int>(nValue), *pRemap));
        pProperty->SetAsInt(nValue);
        break;
    }
    case ZIZ_REAL:
        LoadRealProperty(pProperty, ParseNumber(strValue, 0.0));
        break;
    case ZIZ_STRING:
        if (pRemap && !strValue.empty() && Contains(strName, "forces"))
            pRemap->m_vForceListProperties.emplace_back(pProperty, strValue);
        else
            pProperty->SetAsString(strValue);
        break;
    case ZIZ_FILENAME:
    case ZIZ_FOLDER:
        pProperty->SetAsString(bHasValue ? ZizSysApp::m_pZizSysApp->ConvertPathToAbsolute(strValue) : std::string());
        break;
    case ZIZ_COLOR:
        pProperty->SetAsColor(ParseHexColor(strValue));
        break;
    default:
        break;
    }
    return true;
}

void CTreeDocument::LoadRealProperty(ZizProperty* pProperty, double dValue)
{
    if (!pProperty->IsSplineProperty())
    {
        pProperty->SetAsDouble(dValue);
        return;
    }
    // A plain value met for what is now a curve: the value with no variance and a flat parent curve.
    CSplineProperty* pCurve = static_cast<CSplineProperty*>(pProperty);
    if (pCurve->m_fValue != static_cast<float>(dValue))
    {
        pCurve->m_fValue = static_cast<float>(dValue);
        pCurve->MarkAsDirty();
    }
    if (pCurve->m_fVariance != 0.0f)
    {
        pCurve->m_fVariance = 0.0f;
        pCurve->MarkAsDirty();
    }
    pCurve->AllocateParentSpline();
    pCurve->m_vParentSplines.front().SelectPreset(ZizBezierSpline::PRESET_MAX);
}
