#include "model/document/CTreeDocument.h"

#include "assets/CAssets.h"
#include "assets/SAssetImportRemap.h"
#include "generators/root/CStartNode.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "scene/CCollisionObject.h"
#include "scene/CFan.h"
#include "scene/CGeoCapture.h"
#include "scene/CProjector.h"
#include "scene/CSceneCamera.h"
#include "scene/ZizLight.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <strings.h>
#include <type_traits>

namespace
{

void WriteGuid(ZizXMLInterface* pXml, const char* szName, const ZIZ_GUID& cGuid)
{
    pXml->WriteData(szName, reinterpret_cast<const char*>(cGuid.m_auiWords), 16);
}

// The GUID text of a child element decoded; false when absent or not Base64 of 16 bytes.
bool ReadGuid(ZizXMLInterface* pXml, const char* szName, ZIZ_GUID& cGuid)
{
    const std::string strText = pXml->ReadString(szName, UNKNOWN_STRING);
    return strText != UNKNOWN_STRING &&
           ZizXMLInterface::Base64Decode(strText, reinterpret_cast<char*>(cGuid.m_auiWords), 16);
}

bool ReadTrue(ZizXMLInterface* pXml, const char* szName)
{
    return strcasecmp(pXml->ReadString(szName, "").c_str(), "true") == 0;
}

// Runs an object's own Save or Load on "Extra" and puts the cursor back where it was, wherever
// the object left it.
template <class F> void WithinExtra(ZizXMLInterface* pXml, bool bCreate, F fnBody)
{
    if (bCreate ? !pXml->AddAndMoveToChildNode("Extra") : !pXml->MoveToChildNode("Extra"))
        return;
    pXml->PushPosition();
    fnBody();
    pXml->PopPosition();
    pXml->MoveToParent();
}

// A scene object of the model's list by the element's GUID, or a new one made by fnMake. A new
// object keeps the file's GUID (undo records find objects by it) unless the list already holds it.
template <class T, class F>
T* LoadSceneElement(ZizXMLInterface* pXml, bool bReuseExisting, const std::vector<T*>& vObjects,
                    ZizPropertyContainer*& pMade, F fnMake)
{
    ZIZ_GUID cGuid;
    const bool bHasGuid = ReadGuid(pXml, "GUID", cGuid);
    const auto fnFind = [&]() -> T*
    {
        for (T* pObject : vObjects)
            if (pObject->GetGuid() == cGuid)
                return pObject;
        return nullptr;
    };
    if (bHasGuid && bReuseExisting)
        if (T* pObject = fnFind())
            return pObject;
    const bool bTaken = bHasGuid && fnFind();
    T* pObject = fnMake();
    pMade = pObject;
    if (bHasGuid && !bTaken)
        pObject->SetGuid(cGuid);
    return pObject;
}

} // namespace

void CTreeDocument::SaveObject(ZizPropertyContainer* pObject, ZizMasterXMLInterface* pXml, int nLevelOffset,
                               bool bForTemplate)
{
    if (!CheckWorkingLock())
        return;
    if (pObject)
        SaveObjectElement(pObject, pXml, nLevelOffset, bForTemplate);
    m_bWorkingLock = false;
}

void CTreeDocument::SaveObjectElement(ZizPropertyContainer* pObject, ZizMasterXMLInterface* pXml, int nLevelOffset,
                                      bool bForTemplate)
{
    const char* szPass = nullptr;
    const char* szElement = nullptr;
    CGenerator* pGenerator = dynamic_cast<CGenerator*>(pObject);
    CLink* pLink = dynamic_cast<CLink*>(pObject);
    CNode* pNode = dynamic_cast<CNode*>(pObject);
    CAssets* pAssets = dynamic_cast<CAssets*>(pObject);
    if (pGenerator)
        szPass = "Generators", szElement = "Generator";
    else if (pLink)
        szPass = "Links", szElement = "Link";
    else if (bForTemplate)
        return;
    else if (pNode)
        szPass = "Nodes", szElement = "Node";
    else if (pObject == this)
        szElement = "Window";
    else if (dynamic_cast<ZizLight*>(pObject))
        szElement = "Light";
    else if (dynamic_cast<CFan*>(pObject))
        szElement = "Fan";
    else if (dynamic_cast<CForceObject*>(pObject))
        szPass = "Forces", szElement = "Force";
    else if (dynamic_cast<CCollisionObject*>(pObject))
        szPass = "CollisionObjects", szElement = "CollisionObject";
    else if (dynamic_cast<CSceneCamera*>(pObject))
        szPass = "SceneCameras", szElement = "SceneCamera";
    else if (pAssets)
        szElement = "Assets";
    else
        return;
    if (szPass && !pXml->MoveToChildNode(szPass))
        pXml->AddAndMoveToChildNode(szPass);
    pXml->AddAndMoveToChildNode(szElement);
    if (pAssets)
    {
        pXml->PushPosition();
        pAssets->SaveSpecial(pXml, m_sPackageOptions);
        pXml->PopPosition();
    }
    if (pNode)
    {
        pXml->WriteStringAttribute("Type", pNode->GetType());
        WriteGuid(pXml, "GeneratorGUID", pNode->GetGenerator() ? pNode->GetGenerator()->GetGuid() : ZIZ_GUID());
        if (ZizDisplayObject* pParent = pNode->GetParent())
            WriteGuid(pXml, "ParentGUID", pParent->GetGuid());
    }
    if (pGenerator)
    {
        pXml->WriteStringAttribute("Type",
                                   pGenerator->GetTemplateNode() ? pGenerator->GetTemplateNode()->GetType() : "");
        pXml->WriteInt("Level", pGenerator->GetLevel() + nLevelOffset);
    }
    if (pLink)
    {
        WriteGuid(pXml, "SourceGUID",
                  pLink->GetSourceGenerator() ? pLink->GetSourceGenerator()->GetGuid() : ZIZ_GUID());
        WriteGuid(pXml, "TargetGUID",
                  pLink->GetTargetGenerator() ? pLink->GetTargetGenerator()->GetGuid() : ZIZ_GUID());
    }
    if (!(pNode && m_bSmartSave))
        pXml->WriteString("Name", pObject->GetName());
    WriteGuid(pXml, "GUID", pObject->GetGuid());
    if (ZizNode* pDisplay = dynamic_cast<ZizNode*>(pObject))
        pXml->WriteString("Hidden", pDisplay->IsHiddenRaw() ? "true" : "false");
    if (!pAssets)
        WithinExtra(pXml, true, [&] { pObject->Save(pXml); });
    SaveProperties(pXml, pObject, bForTemplate);
    pXml->MoveToParent();
    if (szPass)
        pXml->MoveToParent();
}

void CTreeDocument::SaveSceneObjects(ZizMasterXMLInterface* pXml)
{
    const auto save = [&](const char* szPass, const char* szObject, const auto& vObjects)
    {
        if (vObjects.empty())
            return;
        pXml->AddAndMoveToChildNode(szPass);
        for (auto* pObject : vObjects)
        {
            pXml->AddAndMoveToChildNode(szObject);
            pXml->WriteString("Name", pObject->m_strName);
            WriteGuid(pXml, "GUID", pObject->GetGuid());
            pXml->WriteString("Hidden", pObject->IsHiddenRaw() ? "true" : "false");
            if constexpr (std::is_base_of_v<CVerdeluneBaseObject, std::remove_pointer_t<decltype(pObject)>>)
                WithinExtra(pXml, true, [&] { pObject->Save(pXml); });
            if constexpr (std::is_base_of_v<ZizPropertyContainer, std::remove_pointer_t<decltype(pObject)>>)
                SaveProperties(pXml, pObject, false);
            pXml->MoveToParent();
        }
        pXml->MoveToParent();
    };
    for (CForceObject* pForce : m_cModel.m_vForces)
        SaveObjectElement(pForce, pXml, 0, false);
    SaveGeneratorsAndLinks(pXml);
    for (CCollisionObject* pObject : m_cModel.m_vCollisionObjects)
        SaveObjectElement(pObject, pXml, 0, false);
    for (CSceneCamera* pCamera : m_cModel.m_vSceneCameras)
        SaveObjectElement(pCamera, pXml, 0, false);
    save("Projectors", "Projector", m_cModel.m_vProjectors);
    save("GeoCaptures", "GeoCapture", m_cModel.m_vGeoCaptures);
}

void CTreeDocument::SaveGeneratorsAndLinks(ZizMasterXMLInterface* pXml)
{
    for (CGenerator* pGenerator : m_cModel.m_vGenerators)
        SaveObject(pGenerator, pXml, 0, false);
    for (CLink* pLink : m_cModel.m_vLinks)
        SaveObject(pLink, pXml, 0, false);
}

ZizPropertyContainer* CTreeDocument::LoadObject(ZizMasterXMLInterface* pXml, bool bReuseExisting, bool bKeepGuid,
                                                CGenerator* pTarget, SAssetImportRemap* pRemap)
{
    ZizPropertyContainer* pObject = nullptr;
    ZizPropertyContainer* pMade = nullptr;
    if (pXml->IsNodeNamed("Node"))
        pObject = LoadNodeElement(pXml, bReuseExisting, pRemap, pMade);
    else if (pXml->IsNodeNamed("Generator"))
        pObject = LoadGeneratorElement(pXml, bReuseExisting, bKeepGuid, pTarget, pRemap, pMade);
    else if (pXml->IsNodeNamed("Link"))
        pObject = LoadLinkElement(pXml, bReuseExisting, pMade);
    else if (pXml->IsNodeNamed("Force"))
        pObject = LoadForceElement(pXml, bReuseExisting, pRemap, pMade);
    else if (pXml->IsNodeNamed("CollisionObject"))
        pObject = LoadSceneElement(pXml, bReuseExisting, m_cModel.m_vCollisionObjects, pMade,
                                   [this] { return CObjectManager::NewCollisionObject(&m_cModel); });
    else if (pXml->IsNodeNamed("SceneCamera"))
        pObject = LoadSceneElement(pXml, bReuseExisting, m_cModel.m_vSceneCameras, pMade,
                                   [this] { return CObjectManager::NewCamera(&m_cModel); });
    else if (pXml->IsNodeNamed("Window"))
        pObject = this;
    else if (pXml->IsNodeNamed("Light"))
        pObject = m_cModel.m_pLight;
    else if (pXml->IsNodeNamed("Fan"))
        pObject = m_cModel.m_pFan;
    else if (pXml->IsNodeNamed("Assets"))
    {
        pXml->PushPosition();
        pXml->LockRoot();
        m_cModel.GetAssets()->LoadSpecial(pXml, nullptr, nullptr);
        pXml->UnlockRoot();
        pXml->PopPosition();
        pObject = m_cModel.GetAssets();
    }
    else if (LoadSceneObjectElement(pXml, bReuseExisting))
        return nullptr;
    else
    {
        ZizSysApp::m_pZizSysApp->PrintToConsole("<error>Unknown object [%s] found in XML file.\n",
                                                pXml->GetNodeName().c_str());
        return nullptr;
    }
    if (!pObject)
        return nullptr;
    // The import's stand-ins for the file's root generator and node take nothing from the file.
    if (pRemap && (pObject == m_cModel.m_pStartNode || pObject == m_cModel.GetStartGenerator()))
        return pObject;
    LoadCommonPart(pXml, pObject, pTarget, pRemap);
    return pMade;
}

void CTreeDocument::LoadCommonPart(ZizMasterXMLInterface* pXml, ZizPropertyContainer* pObject, CGenerator* pTarget,
                                   SAssetImportRemap* pRemap)
{
    if (!pTarget)
    {
        const std::string strName = pXml->ReadString("Name", UNKNOWN_STRING);
        if (strName != UNKNOWN_STRING)
            pObject->SetName(strName);
        if (ZizNode* pDisplay = dynamic_cast<ZizNode*>(pObject))
        {
            pDisplay->Hide(ReadTrue(pXml, "Hidden"));
            pDisplay->IsolateHide(ReadTrue(pXml, "IsolateHidden"));
        }
        WithinExtra(pXml, false, [&] { pObject->Load(pXml); });
    }
    LoadProperties(pXml, pObject, pTarget, pRemap);
    if (CNode* pNode = dynamic_cast<CNode*>(pObject); pNode && pNode->GetGenerator())
        pNode->GetGenerator()->ComputeNodeValues(pNode, false, true);
    pObject->InvokeCalculate();
}

CNode* CTreeDocument::LoadNodeElement(ZizMasterXMLInterface* pXml, bool bReuseExisting, SAssetImportRemap* pRemap,
                                      ZizPropertyContainer*& pMade)
{
    ZIZ_GUID cGuid;
    CNode* pParent = ReadGuid(pXml, "ParentGUID", cGuid) ? FindNode(cGuid) : nullptr;
    const std::string strGenerator = pXml->ReadString("GeneratorGUID", UNKNOWN_STRING);
    const auto itLoaded = m_mapLoadedGenerators.find(strGenerator);
    CGenerator* pGenerator = itLoaded != m_mapLoadedGenerators.end() ? itLoaded->second : FindGenerator(strGenerator);
    const std::string strType = pXml->ReadStringAttribute("Type", UNKNOWN_STRING);
    const bool bRoot = strType == "Tree";
    if (pRemap && bRoot)
    {
        if (g_pGuidNodeMap && ReadGuid(pXml, "GUID", cGuid))
            (*g_pGuidNodeMap)[cGuid] = m_cModel.m_pStartNode;
        return m_cModel.m_pStartNode;
    }
    // A node whose parent or generator is unknown is dropped, and with it its stored subtree.
    if ((!pParent && !bRoot) || !pGenerator)
        return nullptr;
    // Only the root may be a start node, and the root only where the model has none to replace.
    if (bRoot != (pParent == nullptr))
        return nullptr;
    CNode* pTemplate = bRoot ? nullptr : m_cModel.GetNodeTemplate(strType);
    if (!bRoot && !pTemplate)
        return nullptr;
    const bool bHasGuid = ReadGuid(pXml, "GUID", cGuid);
    CNode* pNode = bReuseExisting && bHasGuid ? FindNode(cGuid) : nullptr;
    if (pNode)
        return pNode;
    if (bRoot && m_cModel.m_pStartNode && m_cModel.m_pStartNode->GetGenerator() == pGenerator)
        pNode = m_cModel.m_pStartNode;
    else
    {
        pNode = bRoot ? new CStartNode() : pTemplate->Clone();
        if (g_pGuidNodeMap && bHasGuid)
            (*g_pGuidNodeMap)[cGuid] = pNode;
        if (pRemap)
            pNode->SetGuid(ZizSysApp::m_pZizSysApp->CreateUuid());
        else if (bHasGuid)
            pNode->SetGuid(cGuid);
    }
    if (pParent)
        pParent->AddChild(pNode, true);
    else if (pNode != m_cModel.m_pStartNode)
    {
        m_cModel.m_pStartNode = pNode;
        m_cModel.AddChild(pNode, true);
    }
    if (!pNode->GetGenerator())
    {
        pNode->SetGenerator(pGenerator);
        pGenerator->AddNode(pNode);
    }
    pMade = pNode;
    return pNode;
}

CGenerator* CTreeDocument::LoadGeneratorElement(ZizMasterXMLInterface* pXml, bool bReuseExisting, bool bKeepGuid,
                                                CGenerator* pTarget, SAssetImportRemap* pRemap,
                                                ZizPropertyContainer*& pMade)
{
    const std::string strType = pXml->ReadStringAttribute("Type", UNKNOWN_STRING);
    CNode* pTemplate = m_cModel.GetNodeTemplate(strType);
    if (!pTemplate || (pTarget && (!pTarget->GetTemplateNode() || pTarget->GetTemplateNode()->GetType() != strType)))
        return nullptr;
    const std::string strGuid = pXml->ReadString("GUID", UNKNOWN_STRING);
    ZIZ_GUID cGuid;
    const bool bHasGuid = ReadGuid(pXml, "GUID", cGuid);
    if (pRemap && strType == "Tree")
    {
        CGenerator* pStart = m_cModel.GetStartGenerator();
        m_mapLoadedGenerators[strGuid] = pStart;
        return pStart;
    }
    if (pTarget)
        return pTarget;
    CGenerator* pGenerator = bReuseExisting && bHasGuid ? FindGenerator(cGuid) : nullptr;
    if (!pGenerator)
    {
        pGenerator = CObjectManager::NewGenerator(&m_cModel, pTemplate);
        if (!pGenerator)
            return nullptr;
        if (bKeepGuid && bHasGuid)
            pGenerator->SetGuid(cGuid);
        pMade = pGenerator;
    }
    if (strGuid != UNKNOWN_STRING)
        m_mapLoadedGenerators[strGuid] = pGenerator;
    pGenerator->SetLevel(pXml->ReadInt("Level", 1));
    return pGenerator;
}

CLink* CTreeDocument::LoadLinkElement(ZizMasterXMLInterface* pXml, bool bReuseExisting, ZizPropertyContainer*& pMade)
{
    const auto resolve = [&](const char* szName) -> CGenerator*
    {
        const std::string strText = pXml->ReadString(szName, UNKNOWN_STRING);
        const auto it = m_mapLoadedGenerators.find(strText);
        if (it != m_mapLoadedGenerators.end())
            return it->second;
        return bReuseExisting ? FindGenerator(strText) : nullptr;
    };
    CGenerator* pSource = resolve("SourceGUID");
    CGenerator* pTarget = resolve("TargetGUID");
    if (!pSource || !pTarget || pSource == pTarget)
        return nullptr;
    CLink* pLink = bReuseExisting ? FindLink(pXml->ReadString("GUID", UNKNOWN_STRING)) : nullptr;
    if (!pLink)
    {
        pLink = CObjectManager::NewLink(&m_cModel, pSource, pTarget);
        pMade = pLink;
        return pLink;
    }
    pLink->SetSourceGenerator(pSource);
    pLink->SetTargetGenerator(pTarget);
    pSource->MarkNodeChildrenAsDirty();
    return pLink;
}

CForceObject* CTreeDocument::LoadForceElement(ZizMasterXMLInterface* pXml, bool bReuseExisting,
                                              SAssetImportRemap* pRemap, ZizPropertyContainer*& pMade)
{
    CForceObject* pForce = bReuseExisting ? FindForce(pXml->ReadString("GUID", UNKNOWN_STRING)) : nullptr;
    if (!pForce)
    {
        pForce = CObjectManager::NewForceObject(&m_cModel, CForceObject::Direction);
        pMade = pForce;
        // Generators keep their force lists by GUID, so a loaded force keeps the file's GUID
        // unless an import would give it one the model already holds.
        ZIZ_GUID cGuid;
        if (ReadGuid(pXml, "GUID", cGuid) && !(pRemap && FindForce(cGuid)))
            pForce->SetGuid(cGuid);
    }
    const std::string strName = pXml->ReadString("Name", UNKNOWN_STRING);
    if (pRemap && strName != UNKNOWN_STRING)
    {
        // The common part names the force with the model's unique-name rule; record that name.
        const std::string strUnique = m_cModel.UniqueForceName(strName, pForce);
        pRemap->m_mapForceNames[strName] = strUnique;
        pRemap->m_mapForcePropertyNames["Forces:" + strName] = "Forces:" + strUnique;
    }
    return pForce;
}

bool CTreeDocument::LoadSceneObjectElement(ZizMasterXMLInterface* pXml, bool bReuseExisting)
{
    const std::string strGuid = pXml->ReadString("GUID", UNKNOWN_STRING);
    const std::string strName = pXml->ReadString("Name", UNKNOWN_STRING);
    CSceneObjectFlags* pObject = nullptr;
    std::string* pName = nullptr;
    if (pXml->IsNodeNamed("Projector"))
    {
        CProjector* p = bReuseExisting ? FindProjector(strGuid) : nullptr;
        p = p ? p : CObjectManager::NewProjector(&m_cModel, CProjector::EType{});
        if (p)
            LoadProperties(pXml, p, nullptr, nullptr);
        pObject = p, pName = p ? &p->m_strName : nullptr;
    }
    else if (pXml->IsNodeNamed("GeoCapture"))
    {
        CGeoCapture* p = bReuseExisting ? FindGeoCapture(strGuid) : nullptr;
        p = p ? p : CObjectManager::NewGeoCapture(&m_cModel);
        if (p)
        {
            WithinExtra(pXml, false, [&] { p->Load(pXml); });
            LoadProperties(pXml, p, nullptr, nullptr);
        }
        pObject = p, pName = p ? &p->m_strName : nullptr;
    }
    else
        return false;
    if (!pObject)
        return true;
    if (pName && strName != UNKNOWN_STRING)
        *pName = strName;
    pObject->Hide(ReadTrue(pXml, "Hidden"));
    pObject->IsolateHide(ReadTrue(pXml, "IsolateHidden"));
    return true;
}
