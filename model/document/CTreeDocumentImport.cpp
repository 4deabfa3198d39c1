#include "model/document/CTreeDocument.h"

#include "assets/CAssets.h"
#include "assets/SAssetImportRemap.h"
#include "model/document/SImportOptions.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QFile>
#include <QString>

#include <map>

namespace
{

constexpr const char* c_szUndoName = "import file";

// Whether the options take the pass of this index of c_aPasses: links, projectors and geo
// captures always come along, node edits only with their generators.
bool ImportsPass(const SImportOptions& sOptions, int nPass)
{
    switch (nPass)
    {
    case 0:
        return sOptions.m_bForces;
    case 1:
        return sOptions.m_bGenerators;
    case 3:
        return sOptions.m_bGenerators && sOptions.m_bNodeEdits;
    case 4:
        return sOptions.m_bCollisionObjects;
    case 5:
        return sOptions.m_bCameras;
    default:
        return true;
    }
}

// A compiled model is refused by its lower-case extension before it is opened.
bool IsCompiledModel(const std::string& strPath)
{
    const size_t uiDot = strPath.find_last_of('.');
    return uiDot != std::string::npos && strPath.compare(uiDot, std::string::npos, ".vrt") == 0;
}

} // namespace

bool CTreeDocument::ImportFile(const std::string& strPath, const SImportOptions& sOptions)
{
    m_cModel.SelectAll(false, true);
    const bool bImported = ReadAndImport(strPath, sOptions);
    TemplateOrImportFinished();
    ZizSysApp::m_pZizSysApp->SelectionChanged(false);
    m_bActualFileLoad = false;
    return bImported;
}

bool CTreeDocument::ReadAndImport(const std::string& strPath, const SImportOptions& sOptions)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (IsCompiledModel(strPath))
    {
        ShowVRTWarning();
        return false;
    }
    if (!CheckWorkingLock())
    {
        pHost->PrintToConsole("<alert>File [%s] is invalid or corrupt.\n", strPath.c_str());
        return false;
    }
    if (!QFile::exists(QString::fromStdString(strPath)))
    {
        pHost->PrintToConsole("<alert>File [%s] cannot be found.\n", strPath.c_str());
        m_bWorkingLock = false;
        return false;
    }
    m_bActualFileLoad = true;
    ZizMasterXMLInterface cXml;
    if (!ReadTemplateDocument(strPath, &cXml, true))
        return false;
    // The asset library is written into the record before the import changes it.
    m_bWorkingLock = m_bLoading = false;
    AddToUndoBuffer(m_cModel.GetAssets(), c_szUndoName, false);
    m_strSerializationPath = m_strLoadFolder;
    m_bWorkingLock = m_bLoading = true;
    SAssetImportRemap sRemap;
    ImportObjects(&cXml, sOptions, sRemap);
    m_strSerializationPath.clear();
    m_bWorkingLock = false;
    m_cModel.UpdateForcesOnGenerators();
    return true;
}

void CTreeDocument::ImportObjects(ZizMasterXMLInterface* pXml, const SImportOptions& sOptions,
                                  SAssetImportRemap& sRemap)
{
    pXml->MoveToRootNode();
    if (pXml->MoveToChildNode("Assets"))
    {
        pXml->LockRoot();
        m_cModel.GetAssets()->LoadSpecial(pXml, &sRemap, &sOptions);
        pXml->UnlockRoot();
        pXml->MoveToRootNode();
    }
    m_mapLoadedGenerators.clear();
    std::map<ZIZ_GUID, CNode*> mapGuidNodes;
    g_pGuidNodeMap = &mapGuidNodes;
    for (int nPass = 0; nPass < c_nNumPasses; ++nPass)
        if (ImportsPass(sOptions, nPass))
            ImportPass(pXml, nPass, sRemap);
    RewriteForceLists(sRemap);
    m_mapLoadedGenerators.clear();
    g_pGuidNodeMap = nullptr;
}

void CTreeDocument::ImportPass(ZizMasterXMLInterface* pXml, int nPass, SAssetImportRemap& sRemap)
{
    pXml->MoveToRootNode();
    if (!pXml->MoveToChildNode(c_aPasses[nPass]) || !pXml->MoveToFirstChildNode())
        return;
    do
    {
        if (!pXml->IsNodeNamed(c_aPassObject[nPass]))
            continue;
        pXml->PushPosition();
        ZizPropertyContainer* pObject = LoadObject(pXml, false, false, nullptr, &sRemap);
        pXml->PopPosition();
        // Nodes belong to their generators, and the root generator stands for the file's own.
        if (pObject && !dynamic_cast<CNode*>(pObject) && pObject != m_cModel.GetStartGenerator())
            RecordLoadedObject(pObject, c_szUndoName, true);
    } while (pXml->MoveToNextSibling());
    pXml->MoveToRootNode();
}

void CTreeDocument::RewriteForceLists(const SAssetImportRemap& sRemap)
{
    for (const auto& [pProperty, strSaved] : sRemap.m_vForceListProperties)
    {
        std::string strName;
        std::string strList;
        // Names are cut at spaces only: a tab or newline inside the saved text stays in its name.
        for (size_t uiStart = 0; uiStart <= strSaved.size();)
        {
            size_t uiEnd = strSaved.find(' ', uiStart);
            if (uiEnd == std::string::npos)
                uiEnd = strSaved.size();
            strName = strSaved.substr(uiStart, uiEnd - uiStart);
            uiStart = uiEnd + 1;
            if (strName.empty())
                continue;
            const auto it = sRemap.m_mapForceNames.find(strName);
            strList += (strList.empty() ? "" : " ") + (it != sRemap.m_mapForceNames.end() ? it->second : strName);
        }
        pProperty->SetAsString(strList);
    }
}
