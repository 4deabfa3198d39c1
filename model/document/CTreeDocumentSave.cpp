#include "model/document/CTreeDocument.h"

#include "assets/CAssets.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "scene/CCollisionObject.h"
#include "scene/CFan.h"
#include "scene/ZizLight.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>

namespace
{

constexpr const char* c_szVersionString = "10.1.0 ";
constexpr const char* c_szTitle = " Varirev 10.1.0 ";

std::string FolderOf(const std::string& strPath)
{
    const size_t uiSlash = strPath.find_last_of("/\\");
    return uiSlash == std::string::npos ? std::string() : strPath.substr(0, uiSlash);
}

} // namespace

std::string CTreeDocument::ReadablePolygonCount(int nCount)
{
    std::string strSign;
    long long llCount = nCount;
    if (llCount < 0)
        strSign = "-", llCount = -llCount;
    const float f = static_cast<float>(llCount);
    char acText[32];
    if (f > 850000000.0f)
        std::snprintf(acText, sizeof(acText), "%.fB", std::roundf(f / 1000000000.0f));
    else if (f > 850000.0f)
        std::snprintf(acText, sizeof(acText), "%.fM", std::roundf(f / 1000000.0f));
    else if (f > 850.0f)
        std::snprintf(acText, sizeof(acText), "%.fk", std::roundf(f / 1000.0f));
    else
        std::snprintf(acText, sizeof(acText), "%.f", std::roundf(f));
    return strSign + acText;
}

std::string CTreeDocument::IncrementedFilename(const std::string& strFilename)
{
    const size_t uiDot = strFilename.find_last_of('.');
    std::string strStem = uiDot == std::string::npos ? strFilename : strFilename.substr(0, uiDot);
    const std::string strExtension = uiDot == std::string::npos ? std::string() : strFilename.substr(uiDot + 1);
    const size_t uiUnderscore = strStem.find_last_of('_');
    const std::string strDigits = uiUnderscore == std::string::npos ? "x" : strStem.substr(uiUnderscore + 1);
    const bool bNumbered = strDigits.find_first_not_of("0123456789") == std::string::npos;
    char acSuffix[32];
    if (bNumbered)
    {
        // Digits beyond what an int holds still count on rather than wrap.
        const long long llNumber = strDigits.empty() ? 0 : std::stoll(strDigits.substr(0, 18));
        std::snprintf(acSuffix, sizeof(acSuffix), "_%03lld", llNumber + 1);
        strStem = strStem.substr(0, uiUnderscore);
    }
    else
        std::snprintf(acSuffix, sizeof(acSuffix), "_001");
    return strStem + acSuffix + "." + strExtension;
}

void CTreeDocument::InitializeXML(ZizMasterXMLInterface* pXml)
{
    pXml->NewData("Verdelune", nullptr);
    pXml->MoveToRootNode();
    pXml->WriteFloatAttribute("Version", m_cModel.m_fVersion);
    pXml->WriteStringAttribute("VersionString", c_szVersionString);
    pXml->WriteStringAttribute("Title", c_szTitle);
    pXml->WriteStringAttribute("BuildInfo", "");
    pXml->WriteStringAttribute("OS", "Linux");
}

void CTreeDocument::SaveStats(ZizMasterXMLInterface* pXml)
{
    pXml->AddAndMoveToChildNode("Statistics");
    pXml->WriteInt("TotalTriangles", TotalPolygons());
    pXml->AddAndMoveToChildNode("Bounds");
    const ZizBox3& cBox = m_cModel.m_sStats.m_cExtents;
    pXml->WriteFloatAttribute("MinX", cBox.m_vecMin.x);
    pXml->WriteFloatAttribute("MinY", cBox.m_vecMin.y);
    pXml->WriteFloatAttribute("MinZ", cBox.m_vecMin.z);
    pXml->WriteFloatAttribute("MaxX", cBox.m_vecMax.x);
    pXml->WriteFloatAttribute("MaxY", cBox.m_vecMax.y);
    pXml->WriteFloatAttribute("MaxZ", cBox.m_vecMax.z);
    pXml->MoveToParent();
    pXml->MoveToParent();
}

int CTreeDocument::TotalPolygons() const
{
    long long llTotal = 0;
    for (unsigned int uiPolygons : m_cModel.m_sStats.m_auiPolygons)
        llTotal += uiPolygons;
    return static_cast<int>(std::min<long long>(llTotal, INT32_MAX));
}

void CTreeDocument::SaveTreeInfo(ZizMasterXMLInterface* pXml)
{
    std::map<std::string, std::string> mapInfo = m_mapTreeInfo;
    mapInfo["PolygonsAccurate"] = std::to_string(TotalPolygons());
    mapInfo["Polygons"] = ReadablePolygonCount(TotalPolygons());
    mapInfo["Varirev"] = " Varirev 10.1.0";
    mapInfo["Date"] = QDate::currentDate().toString(Qt::TextDate).toStdString();
    pXml->AddAndMoveToChildNode("TreeInfo");
    for (const auto& [strKey, strValue] : mapInfo)
    {
        pXml->AddAndMoveToChildNode("Item");
        pXml->WriteStringAttribute("Key", strKey);
        pXml->WriteStringAttribute("Value", strValue);
        pXml->MoveToParent();
    }
    pXml->MoveToParent();
}

namespace
{

void WritePoint(ZizMasterXMLInterface* pXml, const char* szName, const ZizVec3& vecPoint)
{
    pXml->AddAndMoveToChildNode(szName);
    pXml->WriteFloatAttribute("X", vecPoint.x);
    pXml->WriteFloatAttribute("Y", vecPoint.y);
    pXml->WriteFloatAttribute("Z", vecPoint.z);
    pXml->MoveToParent();
}

} // namespace

// A flattened summary of the collision shapes for the file's consumers; loading ignores it.
void CTreeDocument::SaveCoreCollisionObjects(ZizMasterXMLInterface* pXml)
{
    pXml->AddAndMoveToChildNode("CoreCollisionObjects");
    for (CCollisionObject* pObject : m_cModel.m_vCollisionObjects)
    {
        ZizVec3 vecCentre, vecEnd;
        float fRadius = 0.0f;
        bool bCapsule = false;
        std::string strUserData;
        pObject->GetInfo(vecCentre, fRadius, bCapsule, vecEnd, strUserData);
        pXml->AddAndMoveToChildNode(bCapsule ? "Capsule" : "Sphere");
        WritePoint(pXml, "Position", vecCentre);
        if (bCapsule)
            WritePoint(pXml, "Position2", vecEnd);
        pXml->WriteFloat("Radius", fRadius);
        if (!strUserData.empty())
            pXml->WriteString("UserData", strUserData);
        pXml->MoveToParent();
    }
    pXml->MoveToParent();
}

bool CTreeDocument::SaveLoadDrawFlags(ZizMasterXMLInterface* pXml, bool bSave)
{
    if (bSave)
    {
        pXml->AddAndMoveToChildNode("DrawFlags8");
        pXml->WriteInt("DrawFlags", static_cast<int>(m_cModel.m_uiDrawFlags));
        return pXml->MoveToParent();
    }
    if (!pXml->MoveToChildNode("DrawFlags8"))
        return false;
    m_cModel.m_uiDrawFlags = static_cast<unsigned int>(pXml->ReadInt("DrawFlags", 6687));
    pXml->MoveToParent();
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
    ZizSysApp::m_pZizSysApp->UpdateMenuStates();
    return true;
}

bool CTreeDocument::SaveLoadQuickSave(ZizMasterXMLInterface* pXml, bool bSave)
{
    if (bSave)
    {
        pXml->AddAndMoveToChildNode("QuickSaveSettings2");
        for (const auto& [strType, qstrOptions] : m_mapQuickSaveSettings)
        {
            pXml->AddAndMoveToChildNode("QuickSave");
            pXml->WriteStringAttribute("Type", strType);
            pXml->WriteStringAttribute("Options", qstrOptions.toStdString());
            pXml->MoveToParent();
        }
        return pXml->MoveToParent();
    }
    if (!pXml->MoveToChildNode("QuickSaveSettings2"))
        return false;
    m_mapQuickSaveSettings.clear();
    if (pXml->MoveToFirstChildNode())
    {
        do
        {
            const std::string strType = pXml->ReadStringAttribute("Type", UNKNOWN_STRING);
            const std::string strOptions = pXml->ReadStringAttribute("Options", UNKNOWN_STRING);
            if (pXml->IsNodeNamed("QuickSave") && strType != UNKNOWN_STRING && strOptions != UNKNOWN_STRING)
                m_mapQuickSaveSettings[strType] = QString::fromStdString(strOptions);
        } while (pXml->MoveToNextSibling());
        pXml->MoveToParent();
    }
    pXml->MoveToParent();
    return true;
}

bool CTreeDocument::SaveFile(const std::string& strPath, const SAssetPackageOptions* pOptions)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    m_sPackageOptions = pOptions ? *pOptions : SAssetPackageOptions();
    m_mapCopiedFiles.clear();
    const bool bAutoSaving = pHost->IsAutoSaving();
    std::string strTarget = bAutoSaving ? strPath : (strPath.empty() ? m_strCurrentFilename : strPath);
    for (char& c : strTarget)
        c = c == '\\' ? '/' : c;
    const bool bSaved = !strTarget.empty() && WriteModelFile(strTarget, bAutoSaving);
    if (bSaved && !bAutoSaving)
    {
        SetCurrentFilename(strTarget);
        m_bModified = false;
        SetWindowName();
        HoldAllProperties();
    }
    else if (!bSaved && !bAutoSaving)
        pHost->PrintToConsole("<alert>There was an error saving to the file [%s]\n", strTarget.c_str());
    if (pOptions)
        pHost->SelectionChanged(false);
    m_sPackageOptions = SAssetPackageOptions();
    return bSaved;
}

bool CTreeDocument::SaveCopy(const std::string& strPath, const SAssetPackageOptions* pOptions)
{
    m_sPackageOptions = pOptions ? *pOptions : SAssetPackageOptions();
    m_mapCopiedFiles.clear();
    std::string strTarget = strPath;
    for (char& c : strTarget)
        c = c == '\\' ? '/' : c;
    const bool bSaved = !strTarget.empty() && WriteModelFile(strTarget, false);
    m_sPackageOptions = SAssetPackageOptions();
    return bSaved;
}

bool CTreeDocument::WriteModelFile(const std::string& strTarget, bool bAutoSaving)
{
    if (!CheckWorkingLock())
        return false;
    m_bSaving = true;
    m_strSerializationPath = FolderOf(strTarget);
    ZizMasterXMLInterface cXml;
    InitializeXML(&cXml);
    m_bWorkingLock = false;
    SaveHeader(&cXml, bAutoSaving);
    SaveAllObjects(&cXml);
    const bool bSaved = cXml.SaveDataToFile(strTarget, true);
    m_strSerializationPath.clear();
    m_bSaving = false;
    return bSaved;
}

void CTreeDocument::SaveHeader(ZizMasterXMLInterface* pXml, bool bAutoSaving)
{
    std::vector<char> vThumbnail;
    if (!bAutoSaving)
        RenderThumbnail(vThumbnail);
    if (!vThumbnail.empty())
    {
        pXml->WriteInt("ThumbnailSize", static_cast<int>(vThumbnail.size()));
        pXml->WriteData("Thumbnail", vThumbnail.data(), static_cast<unsigned int>(vThumbnail.size()));
    }
    m_bSmartSave = m_cModel.UseSmartSave();
    if (m_bSmartSave)
    {
        pXml->WriteString("SmartSave", "true");
        if (m_cModel.m_pStartNode)
            m_cModel.m_pStartNode->ComputeChildrenSkipFlag();
    }
    pXml->WriteString("RecoverWindFromV8", "false");
    pXml->WriteFloat("SceneUnitScale", ZizSysApp::m_pZizSysApp->GetManHeight());
    SaveStats(pXml);
    SaveTreeInfo(pXml);
    SaveCoreCollisionObjects(pXml);
    SaveLoadDrawFlags(pXml, true);
    SaveLoadQuickSave(pXml, true);
}

void CTreeDocument::SaveAllObjects(ZizMasterXMLInterface* pXml)
{
    SaveObject(this, pXml, 0, false);
    SaveObject(m_cModel.m_pLight, pXml, 0, false);
    SaveObject(m_cModel.m_pFan, pXml, 0, false);
    SaveObject(m_cModel.GetAssets(), pXml, 0, false);
    SaveSceneObjects(pXml);
    if (m_sPackageOptions.m_bEngineStub)
    {
        pXml->AddAndMoveToChildNode("VQE");
        pXml->WriteString("TextureSaveFormat", m_strVqeTextureFormat);
        pXml->MoveToParent();
    }
    SaveNodes(pXml);
}

void CTreeDocument::SaveNodes(ZizMasterXMLInterface* pXml)
{
    std::deque<CNode*> dqNodes;
    if (m_cModel.m_pStartNode)
        dqNodes.push_back(m_cModel.m_pStartNode);
    while (!dqNodes.empty())
    {
        CNode* pNode = dqNodes.front();
        dqNodes.pop_front();
        SaveObject(pNode, pXml, 0, false);
        if (m_bSmartSave && !m_cModel.m_bLeafCollisionEnabled && CanSkipSavingChildren(pNode))
            continue;
        for (CNode* pChild : pNode->GetNodeChildren())
            dqNodes.push_back(pChild);
    }
}

bool CTreeDocument::SaveIncremental()
{
    bool bSaved = false;
    if (m_strCurrentFilename.empty())
        ZizSysApp::m_pZizSysApp->PrintToConsole(
            std::string("<alert>Cannot save incremental version with no current save file.\n"));
    else
    {
        const std::string strNew = IncrementedFilename(m_strCurrentFilename);
        if (QFile::exists(QString::fromStdString(strNew)))
            ZizSysApp::m_pZizSysApp->PrintToConsole(
                std::string("<alert>Incremented file already exists. File not saved.\n"));
        else if ((bSaved = SaveFile(strNew, nullptr)))
            m_bModified = false;
    }
    SetWindowName();
    return bSaved;
}
