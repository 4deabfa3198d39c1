#include "model/document/CTreeDocument.h"

#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <climits>

namespace
{

constexpr const char* c_szUndoName = "load template";

// The folder of a path with its separator, so relative paths are appended to it as they are.
std::string FolderWithSeparator(const std::string& strPath)
{
    const size_t uiSlash = strPath.find_last_of("/\\");
    return uiSlash == std::string::npos ? std::string() : strPath.substr(0, uiSlash + 1);
}

bool IsRootGenerator(const CGenerator* pGenerator)
{
    return pGenerator->GetTemplateNode() && pGenerator->GetTemplateNode()->GetType() == "Tree";
}

bool FileExists(const std::string& strPath)
{
    return QFile::exists(QString::fromStdString(strPath));
}

} // namespace

bool CTreeDocument::SaveTemplateFile(const std::string& strPath)
{
    bool bSaved = false;
    if (!strPath.empty() && CheckWorkingLock())
    {
        m_bSaving = true;
        m_strSerializationPath = FolderWithSeparator(strPath);
        ZizMasterXMLInterface cXml;
        InitializeXML(&cXml);
        m_bWorkingLock = false;
        std::vector<CGenerator*> vSaved;
        int nShallowest = INT_MAX;
        for (CGenerator* pGenerator : m_cModel.m_vGenerators)
            if (pGenerator->IsSelected() && !IsRootGenerator(pGenerator))
                vSaved.push_back(pGenerator), nShallowest = std::min(nShallowest, pGenerator->GetLevel());
        for (CGenerator* pGenerator : vSaved)
            SaveObject(pGenerator, &cXml, 1 - nShallowest, true);
        const auto saved = [&](const CGenerator* p)
        { return std::find(vSaved.begin(), vSaved.end(), p) != vSaved.end(); };
        for (CLink* pLink : m_cModel.m_vLinks)
            if (saved(pLink->GetSourceGenerator()) && saved(pLink->GetTargetGenerator()))
                SaveObject(pLink, &cXml, 0, true);
        bSaved = cXml.SaveDataToFile(strPath, true);
        m_strSerializationPath.clear();
    }
    if (!bSaved)
        ZizSysApp::m_pZizSysApp->PrintToConsole("<alert>There was an error saving to the file [%s]\n", strPath.c_str());
    m_bSaving = false;
    return bSaved;
}

bool CTreeDocument::ReadTemplateDocument(const std::string& strPath, ZizMasterXMLInterface* pXml, bool bCheckVersion)
{
    m_bLoading = true;
    m_strLoadFolder = m_strSerializationPath = FolderWithSeparator(strPath);
    const bool bParsed = pXml->LoadDataFromFile(strPath);
    const std::string strVersion =
        bParsed && bCheckVersion && pXml->MoveToRootNode() ? pXml->ReadStringAttribute("VersionString", "") : "";
    if (!strVersion.empty() && FileVersionIsNewer(strVersion))
        ZizSysApp::m_pZizSysApp->PrintToConsole(
            "<alert>File [%s] was created in a newer version of Verdelune and may not load correctly.\n",
            strPath.c_str());
    if (bParsed && pXml->GetRootNodeName() == "Verdelune")
        return true;
    ZizSysApp::m_pZizSysApp->PrintToConsole("<alert>File [%s] is not a valid Verdelune template file.\n",
                                            strPath.c_str());
    m_strSerializationPath.clear();
    m_bWorkingLock = false;
    if (bParsed)
        m_cModel.UpdateForcesOnGenerators();
    return false;
}

void CTreeDocument::RecordLoadedObject(ZizPropertyContainer* pObject, const std::string& strUndoName, bool bRename,
                                      bool bNew)
{
    m_bWorkingLock = false;
    m_bLoading = false;
    CGenerator* pGenerator = dynamic_cast<CGenerator*>(pObject);
    if (pGenerator && bRename)
        pGenerator->SetName(m_cModel.UniqueGeneratorName(pGenerator->GetName(), pGenerator));
    AddToUndoBuffer(pObject, strUndoName, bNew);
    // The undo record's writer empties the base path: relative asset paths still resolve beside the file.
    m_strSerializationPath = m_strLoadFolder;
    m_bWorkingLock = true;
    m_bLoading = true;
}

std::vector<CGenerator*> CTreeDocument::ApplyTemplate(ZizMasterXMLInterface* pXml, CGenerator* pTarget,
                                                      int nLevelOffset, bool bUser)
{
    pXml->MoveToRootNode();
    m_cModel.m_fVersion = pXml->ReadFloatAttribute("Version", 8.0f);
    m_mapLoadedGenerators.clear();
    for (int nPass : {1, 2})
    {
        pXml->MoveToRootNode();
        if (!pXml->MoveToChildNode(c_aPasses[nPass]) || !pXml->MoveToFirstChildNode())
            continue;
        do
        {
            // A template never carries the root generator: a second one would have no place.
            if (!pXml->IsNodeNamed(c_aPassObject[nPass]) || pXml->ReadStringAttribute("Type", "") == "Tree")
                continue;
            pXml->PushPosition();
            ZizPropertyContainer* pObject = LoadObject(pXml, false, false, nullptr, nullptr);
            pXml->PopPosition();
            if (pObject && bUser)
                RecordLoadedObject(pObject, c_szUndoName, true);
        } while (pXml->MoveToNextSibling());
    }
    pXml->MoveToRootNode();
    std::vector<CGenerator*> vAdded;
    for (const auto& [strGuid, pGenerator] : m_mapLoadedGenerators)
    {
        pGenerator->SetLevel(pGenerator->GetLevel() + nLevelOffset);
        vAdded.push_back(pGenerator);
    }
    m_mapLoadedGenerators.clear();
    const bool bTakesChildren = pTarget && pTarget->GetTemplateNode() && pTarget->GetTemplateNode()->CanHaveChildren();
    // The target gains children: its state from before goes into the record, so undo gives it back.
    if (bTakesChildren)
        RecordLoadedObject(pTarget, c_szUndoName, false, false);
    for (CGenerator* pGenerator : vAdded)
    {
        if (!bTakesChildren || m_cModel.IsLinkedToByAnyGenerator(pGenerator))
            continue;
        if (CLink* pLink = CObjectManager::NewLink(&m_cModel, pTarget, pGenerator))
        {
            pGenerator->SetLevel(pTarget->GetLevel() + 1);
            RecordLoadedObject(pLink, c_szUndoName, false);
            pGenerator->m_bEverBeenLinked = true;
        }
    }
    return vAdded;
}

void CTreeDocument::TemplateOrImportFinished()
{
    m_bLoading = false;
    m_strLoadFolder.clear();
    if (m_cModel.m_pStartNode)
        m_cModel.m_pStartNode->MarkFrameAsDirty();
    m_cModel.MaterialAssetsChanged(true, false, false);
    m_cModel.MeshAssetsChanged(true, false, false);
    m_cModel.RoughnessAssetsChanged(true, false, false);
    m_cModel.GeneratorsChanged();
}

bool CTreeDocument::LoadTemplateFile(const std::string& strPath, bool bInternal, bool bDontSelect,
                                     std::vector<CGenerator*>* pCreated)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    std::vector<CGenerator*> vSelected;
    if (!bInternal)
        m_cModel.GetSelectedGenerators(vSelected);
    if (vSelected.size() >= 2)
        return LoadTemplateFileOntoGenerators(strPath, vSelected);
    CGenerator* pTarget = vSelected.empty() ? nullptr : vSelected.front();
    m_cModel.SelectAll(false, true);
    bool bLoaded = false;
    if (!CheckWorkingLock())
        pHost->PrintToConsole(bInternal ? "<error>File [%s] is invalid or corrupt.\n"
                                        : "<alert>File [%s] is invalid or corrupt.\n",
                              strPath.c_str());
    else if (!FileExists(strPath))
    {
        pHost->PrintToConsole(bInternal ? "<error>File [%s] cannot be found.\n" : "<alert>File [%s] cannot be found.\n",
                              strPath.c_str());
        m_bWorkingLock = false;
    }
    else if (ZizMasterXMLInterface cXml; ReadTemplateDocument(strPath, &cXml, false))
    {
        for (CGenerator* pGenerator : ApplyTemplate(&cXml, pTarget, pTarget ? pTarget->GetLevel() : 0, !bInternal))
        {
            if (!bDontSelect)
                pGenerator->Select(true);
            if (pCreated)
                pCreated->push_back(pGenerator);
        }
        m_strSerializationPath.clear();
        m_bWorkingLock = false;
        m_cModel.UpdateForcesOnGenerators();
        bLoaded = true;
    }
    TemplateOrImportFinished();
    pHost->SelectionChanged(false);
    return bLoaded;
}

bool CTreeDocument::LoadTemplateFileOntoGenerators(const std::string& strPath, std::vector<CGenerator*>& vTargets)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    std::vector<CGenerator*> vAdded;
    bool bReceived = false;
    bool bStopped = false;
    for (size_t i = 0; i < vTargets.size() && !bStopped; ++i)
    {
        CGenerator* pTarget = vTargets[i];
        m_cModel.SelectAll(false, true);
        pTarget->Select(true);
        if (!CheckWorkingLock())
            continue;
        ZizMasterXMLInterface cXml;
        if (!FileExists(strPath))
        {
            pHost->PrintToConsole("<alert>File [%s] cannot be found.\n", strPath.c_str());
            m_bWorkingLock = false;
            bStopped = true;
        }
        else if (!ReadTemplateDocument(strPath, &cXml, false))
            bStopped = true;
        else
        {
            for (CGenerator* pGenerator : ApplyTemplate(&cXml, pTarget, pTarget->GetLevel(), true))
                vAdded.push_back(pGenerator);
            m_strSerializationPath.clear();
            m_bWorkingLock = false;
            bReceived = true;
        }
    }
    if (bReceived)
    {
        m_cModel.SelectAll(false, true);
        for (CGenerator* pGenerator : vAdded)
            pGenerator->Select(true);
        m_cModel.UpdateForcesOnGenerators();
    }
    else if (!bStopped)
        pHost->PrintToConsole("<alert>File [%s] is invalid or corrupt.\n", strPath.c_str());
    TemplateOrImportFinished();
    pHost->SelectionChanged(false);
    return bReceived;
}
