#include "model/document/CTreeDocument.h"

#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/node/CNode.h"
#include "scene/CCollisionObject.h"
#include "scene/forces/CForceObject.h"
#include "scene/CGeoCapture.h"
#include "scene/CProjector.h"
#include "scene/CSceneCamera.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizXMLInterface.h"

std::map<ZIZ_GUID, CNode*>* g_pGuidNodeMap = nullptr;

namespace
{

constexpr const char* c_szNestedSerialisation = "<error>Serializer should not be used during another serialization.\n";

// Base64 text of 16 bytes; false for any other text, the missing-text marker included.
bool DecodeGuid(const std::string& strText, ZIZ_GUID& cGuid)
{
    return strText != UNKNOWN_STRING &&
           ZizXMLInterface::Base64Decode(strText, reinterpret_cast<char*>(cGuid.m_auiWords), 16);
}

template <class T> T* FindByGuid(const std::vector<T*>& vObjects, const ZIZ_GUID& cGuid)
{
    for (T* pObject : vObjects)
        if (pObject && pObject->GetGuid() == cGuid)
            return pObject;
    return nullptr;
}

template <class T> T* FindByText(const std::vector<T*>& vObjects, const std::string& strGuid)
{
    ZIZ_GUID cGuid;
    return DecodeGuid(strGuid, cGuid) ? FindByGuid(vObjects, cGuid) : nullptr;
}

} // namespace

CTreeDocument::CTreeDocument() = default;

CTreeDocument::~CTreeDocument() = default;

void CTreeDocument::SetCurrentFilename(const std::string& strPath)
{
    m_strCurrentFilename = strPath;
    SetName(strPath);
}

void CTreeDocument::SetWindowName()
{
    const size_t uiSlash = m_strCurrentFilename.find_last_of("/\\");
    std::string strTitle =
        uiSlash == std::string::npos ? m_strCurrentFilename : m_strCurrentFilename.substr(uiSlash + 1);
    if (strTitle.empty())
        strTitle = "New Verdelune";
    if (m_bModified)
        strTitle += "*";
    SetName(strTitle);
    ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
}

bool CTreeDocument::CheckWorkingLock()
{
    if (m_bWorkingLock)
    {
        ZizSysApp::m_pZizSysApp->PrintToConsole(std::string(c_szNestedSerialisation));
        return false;
    }
    m_bWorkingLock = true;
    return true;
}

void CTreeDocument::SetPathToApp()
{
    if (!CheckWorkingLock())
        return;
    m_strSerializationPath = ZizSysApp::m_pZizSysApp->GetExePath() + "/";
    m_bWorkingLock = false;
}

CGenerator* CTreeDocument::FindGenerator(const ZIZ_GUID& cGuid)
{
    return FindByGuid(m_cModel.m_vGenerators, cGuid);
}

CGenerator* CTreeDocument::FindGenerator(const std::string& strGuid)
{
    return FindByText(m_cModel.m_vGenerators, strGuid);
}

CLink* CTreeDocument::FindLink(const ZIZ_GUID& cGuid)
{
    return FindByGuid(m_cModel.m_vLinks, cGuid);
}

CLink* CTreeDocument::FindLink(const std::string& strGuid)
{
    return FindByText(m_cModel.m_vLinks, strGuid);
}

CForceObject* CTreeDocument::FindForce(const ZIZ_GUID& cGuid)
{
    return FindByGuid(m_cModel.m_vForces, cGuid);
}

CForceObject* CTreeDocument::FindForce(const std::string& strGuid)
{
    return FindByText(m_cModel.m_vForces, strGuid);
}

CCollisionObject* CTreeDocument::FindCollisionObject(const ZIZ_GUID& cGuid)
{
    return FindByGuid(m_cModel.m_vCollisionObjects, cGuid);
}

CCollisionObject* CTreeDocument::FindCollisionObject(const std::string& strGuid)
{
    return FindByText(m_cModel.m_vCollisionObjects, strGuid);
}

CSceneCamera* CTreeDocument::FindSceneCamera(const ZIZ_GUID& cGuid)
{
    return FindByGuid(m_cModel.m_vSceneCameras, cGuid);
}

CSceneCamera* CTreeDocument::FindSceneCamera(const std::string& strGuid)
{
    return FindByText(m_cModel.m_vSceneCameras, strGuid);
}

CProjector* CTreeDocument::FindProjector(const ZIZ_GUID& cGuid)
{
    return FindByGuid(m_cModel.m_vProjectors, cGuid);
}

CProjector* CTreeDocument::FindProjector(const std::string& strGuid)
{
    return FindByText(m_cModel.m_vProjectors, strGuid);
}

CGeoCapture* CTreeDocument::FindGeoCapture(const ZIZ_GUID& cGuid)
{
    return FindByGuid(m_cModel.m_vGeoCaptures, cGuid);
}

CGeoCapture* CTreeDocument::FindGeoCapture(const std::string& strGuid)
{
    return FindByText(m_cModel.m_vGeoCaptures, strGuid);
}

CNode* CTreeDocument::FindNode(const ZIZ_GUID& cGuid)
{
    if (g_pGuidNodeMap)
    {
        const auto it = g_pGuidNodeMap->find(cGuid);
        if (it != g_pGuidNodeMap->end() && it->second)
            return it->second;
    }
    CNode* pRoot = m_cModel.m_pStartNode;
    if (!pRoot)
        return nullptr;
    CNode* pFound = nullptr;
    if (pRoot->GetGuid() == cGuid)
        pFound = pRoot;
    for (CNode* pChild : pFound ? std::vector<CNode*>() : pRoot->GetNodeChildren())
    {
        pFound = pChild->GetGuid() == cGuid ? pChild : pChild->FindNodeByGuid(cGuid);
        if (pFound)
            break;
    }
    if (g_pGuidNodeMap)
        (*g_pGuidNodeMap)[cGuid] = pFound;
    return pFound;
}

CNode* CTreeDocument::FindNode(const std::string& strGuid)
{
    ZIZ_GUID cGuid;
    return DecodeGuid(strGuid, cGuid) ? FindNode(cGuid) : nullptr;
}

bool CTreeDocument::CanSkipSavingChildren(CNode* pNode) const
{
    return m_bSmartSave && pNode && pNode->m_uiFlags.m_bChildrenSkippable;
}
