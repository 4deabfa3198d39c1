#include "model/document/CTreeDocument.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "scene/CFan.h"
#include "scene/ZizLight.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <strings.h>

namespace
{

// The parts of a version text as QString::toInt reads them; 0 for a part that is no number.
std::vector<int> VersionParts(const std::string& strVersion)
{
    std::vector<int> vParts;
    if (strVersion.empty())
        return vParts;
    for (const QString& qstrPart : QString::fromStdString(strVersion).split('.'))
        vParts.push_back(qstrPart.trimmed().toInt());
    return vParts;
}

std::string FolderOf(const std::string& strPath)
{
    const size_t uiSlash = strPath.find_last_of("/\\");
    return uiSlash == std::string::npos ? std::string() : strPath.substr(0, uiSlash);
}

} // namespace

bool CTreeDocument::FileVersionIsNewer(std::string strVersion)
{
    const std::vector<int> v = VersionParts(strVersion);
    if (v.empty() || v[0] < 10)
        return false;
    if (v[0] > 10)
        return true;
    if (v.size() < 2 || v[1] < 1)
        return false;
    if (v[1] > 1)
        return true;
    return v.size() >= 3 && v[2] > 0;
}

bool CTreeDocument::NeedToFixFrondCollision820(std::string strVersion)
{
    const std::vector<int> v = VersionParts(strVersion);
    return v.size() >= 2 && v[0] == 8 && v[1] < 2;
}

bool CTreeDocument::NeedToTransposePaint(const std::string& strVersion)
{
    const std::vector<int> v = VersionParts(strVersion);
    if (v.empty())
        return false;
    const int nMinor = v.size() > 1 ? v[1] : 0;
    const bool bRecent =
        v[0] > 10 || (v[0] == 10 && nMinor > 0) || (v[0] == 10 && nMinor == 0 && v.size() >= 3 && v[2] > 1);
    return !bRecent;
}

void CTreeDocument::ShowVRTWarning()
{
    ZizSysApp::m_pZizSysApp->PrintToConsole(
        "<alert> %s", "WARNING:  You have attempted to open a compiled Verdelune Model ('.vrt' file).\n"
                      "'.vrt' files are tree models that have been optimized for use in real-time\n"
                      "applications by the Verdelune Compiler and can not be edited.\n\n"
                      "In order to edit this model you must locate the '.vlm' (Verdelune Procedural\n"
                      "Model) that was used to generate this file, edit that file in the Verdelune\n"
                      "Varirev, and recompile it.\n\n"
                      "Please see the help page entitled 'The Verdelune Pipeline' for more information.");
}

bool CTreeDocument::LoadFile(const std::string& strPath, bool bPauseCompute)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    const size_t uiDot = strPath.find_last_of('.');
    if (uiDot != std::string::npos && strPath.substr(uiDot + 1) == "vrt")
    {
        ShowVRTWarning();
        return false;
    }
    if (!CheckWorkingLock())
    {
        pHost->PrintToConsole("<alert>File [%s] is invalid or corrupt.\n", strPath.c_str());
        return false;
    }
    if (FILE* pFile = std::fopen(strPath.c_str(), "rb"))
        std::fclose(pFile);
    else
    {
        std::printf("<verdelune error> File [%s] cannot be found.\n", strPath.c_str());
        pHost->PrintToConsole("<alert>File [%s] cannot be found.\n", strPath.c_str());
        m_bWorkingLock = false;
        return false;
    }
    m_bLoading = m_bActualFileLoad = true;
    m_strSerializationPath = FolderOf(strPath);
    if (bPauseCompute)
        m_cModel.m_bComputePaused = true;
    ZizMasterXMLInterface cXml;
    const bool bRead = cXml.LoadDataFromFile(strPath);
    const bool bValid =
        bRead && cXml.GetRootNodeName() == "Verdelune" && cXml.MoveToRootNode() && cXml.HasData("Window");
    if (!bValid)
    {
        m_strSerializationPath.clear();
        m_bWorkingLock = m_bLoading = m_bActualFileLoad = false;
        pHost->PrintToConsole(bRead ? "<alert>File [%s] is not a valid Verdelune file.\n"
                                    : "<alert>File [%s] is invalid or corrupt.\n",
                              strPath.c_str());
        return false;
    }
    cXml.MoveToRootNode();
    const bool bRecoverWind =
        !cXml.HasData("RecoverWindFromV8") || strcasecmp(cXml.ReadString("RecoverWindFromV8", "").c_str(), "true") == 0;
    const std::string strVersion = cXml.ReadStringAttribute("VersionString", "");
    if (!strVersion.empty() && FileVersionIsNewer(strVersion))
        pHost->PrintToConsole(
            "<alert>File [%s] was created in a newer version of Verdelune and may not load correctly.\n",
            strPath.c_str());
    LoadAllObjects(&cXml);
    SetCurrentFilename(strPath);
    m_strSerializationPath.clear();
    m_bWorkingLock = false;
    ApplyLoadFixUps(NeedToTransposePaint(strVersion), bRecoverWind);
    m_bLoading = m_bActualFileLoad = false;
    // The loaded light hands its global-lighting weights to the model.
    if (m_cModel.m_pLight)
        m_cModel.m_pLight->ComputeGlobalLighting();
    return true;
}

void CTreeDocument::LoadAllObjects(ZizMasterXMLInterface* pXml)
{
    std::map<ZIZ_GUID, CNode*> mapGuidNodes;
    g_pGuidNodeMap = &mapGuidNodes;
    m_cModel.Clear(true, false);
    if (pXml->MoveToChildNode("Window"))
    {
        LoadObject(pXml, true, true, nullptr, nullptr);
        pXml->MoveToParent();
    }
    SaveLoadDrawFlags(pXml, false);
    SaveLoadQuickSave(pXml, false);
    for (const char* szOwn : {"Light", "Fan", "Assets"})
    {
        if (pXml->MoveToChildNode(szOwn))
        {
            LoadObject(pXml, true, true, nullptr, nullptr);
            pXml->MoveToRootNode();
        }
    }
    if (pXml->MoveToChildNode("VQE"))
    {
        m_strVqeTextureFormat = pXml->ReadString("TextureSaveFormat", "PNG");
        pXml->MoveToParent();
    }
    m_mapLoadedGenerators.clear();
    for (int nPass = 0; nPass < c_nNumPasses; ++nPass)
    {
        if (!pXml->MoveToChildNode(c_aPasses[nPass]))
            continue;
        if (pXml->MoveToFirstChildNode())
        {
            do
            {
                if (pXml->IsNodeNamed(c_aPassObject[nPass]))
                    LoadObject(pXml, false, true, nullptr, nullptr);
            } while (pXml->MoveToNextSibling());
        }
        pXml->MoveToRootNode();
    }
    m_mapLoadedGenerators.clear();
    g_pGuidNodeMap = nullptr;
}

void CTreeDocument::ApplyLoadFixUps(bool bTransposePaint, bool bRecoverWind)
{
    m_cModel.UpdateForcesOnGenerators();
    m_bModified = false;
    SetWindowName();
    m_cModel.m_bNeedsCompleteInvalidation = false;
    if (m_cModel.m_pStartNode)
        m_cModel.m_pStartNode->m_uiFlags.m_bFrameDirty = true;
    m_cModel.m_bNeedsCompute = true;
    m_cModel.MaterialAssetsChanged(true, false, false);
    m_cModel.MeshAssetsChanged(true, false, false);
    m_cModel.RoughnessAssetsChanged(true, false, false);
    m_cModel.GeneratorsChanged();
    m_cModel.RestoreGeoCaptureBuddies();
    if (bTransposePaint)
        m_cModel.TransposePaint();
    if (bRecoverWind)
        m_cModel.RecoverWindFromV8();
    ZizSysApp::m_pZizSysApp->SelectionChanged(false);
    HoldAllProperties();
}
