#include "model/document/CTreeDocument.h"

#include "assets/CAssets.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/node/CNode.h"
#include "scene/CCollisionObject.h"
#include "scene/CFan.h"
#include "scene/CSceneCamera.h"
#include "scene/ZizLight.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <algorithm>
#include <memory>

namespace
{

// The kinds of created objects an undo record can find again by GUID; anything else is "other".
enum EUndoKind : int
{
    UNDO_GENERATOR = 0,
    UNDO_LINK = 1,
    UNDO_FORCE = 2,
    UNDO_NODE = 3,
    UNDO_COLLISION_OBJECT = 4,
    UNDO_SCENE_CAMERA = 5,
    UNDO_OTHER = 6
};

int UndoKindOf(ZizPropertyContainer* pObject)
{
    if (dynamic_cast<CGenerator*>(pObject))
        return UNDO_GENERATOR;
    if (dynamic_cast<CLink*>(pObject))
        return UNDO_LINK;
    if (dynamic_cast<CForceObject*>(pObject))
        return UNDO_FORCE;
    if (dynamic_cast<CNode*>(pObject))
        return UNDO_NODE;
    if (dynamic_cast<CCollisionObject*>(pObject))
        return UNDO_COLLISION_OBJECT;
    if (dynamic_cast<CSceneCamera*>(pObject))
        return UNDO_SCENE_CAMERA;
    return UNDO_OTHER;
}

// An empty snapshot laid out like a model file.
std::unique_ptr<ZizMasterXMLInterface> NewSnapshot(CTreeDocument& cDocument)
{
    auto pXml = std::make_unique<ZizMasterXMLInterface>();
    cDocument.InitializeXML(pXml.get());
    return pXml;
}

// The special elements a snapshot may hold, loaded onto the document's own objects.
constexpr const char* c_aSpecialElements[] = {"Window", "Assets", "Light", "Fan"};

// Calls fnVisit with the cursor on each object element of the pass, the cursor back at the root after.
template <class F> void ForEachPassObject(ZizMasterXMLInterface* pXml, int nPass, F fnVisit)
{
    pXml->MoveToRootNode();
    if (!pXml->MoveToChildNode(c_aPasses[nPass]))
        return;
    if (pXml->MoveToFirstChildNode())
    {
        do
            if (pXml->IsValid() && pXml->IsNodeNamed(c_aPassObject[nPass]))
                fnVisit();
        while (pXml->MoveToNextSibling());
        pXml->MoveToParent();
    }
    pXml->MoveToRootNode();
}

// Scene objects reach the serialiser only when they carry properties.
template <class T> ZizPropertyContainer* AsContainer(T* pObject)
{
    return dynamic_cast<ZizPropertyContainer*>(pObject);
}

bool ReadElementGuid(ZizMasterXMLInterface* pXml, ZIZ_GUID& cGuid)
{
    const std::string strText = pXml->ReadString("GUID", UNKNOWN_STRING);
    return strText != UNKNOWN_STRING &&
           ZizXMLInterface::Base64Decode(strText, reinterpret_cast<char*>(cGuid.m_auiWords), 16);
}

} // namespace

void CTreeDocument::AddToUndoBuffer(ZizPropertyContainer* pObject, const std::string& strName, bool bCreated)
{
    if (m_bWorkingLock)
    {
        if (pObject)
            ZizPrintToConsole("<error> Object [%s] tried to be added to the undo buffer during a save or load.\n",
                              pObject->GetName().c_str());
        else
            ZizPrintToConsole("<error> Null object tried to be added to the undo buffer during a save or load.\n");
        return;
    }
    if (!pObject)
        return;
    m_bPreparingForUndo = true;
    SUndoRedoRecord& sRecord = m_cUndoRedo.Open(strName, m_cUndoRedo.IsOpen() ? nullptr : NewSnapshot(*this));
    if (!bCreated && !m_cUndoRedo.IsHeld(pObject) && sRecord.m_pXML)
    {
        SetPathToApp();
        m_cUndoRedo.SetPreparing(&sRecord);
        SaveObject(pObject, sRecord.m_pXML.get(), 0, false);
        m_cUndoRedo.SetPreparing(nullptr);
        m_strSerializationPath.clear();
    }
    if (bCreated)
        sRecord.AddNewObject(UndoKindOf(pObject), pObject->GetGuid());
    m_cUndoRedo.Hold(pObject);
    m_bPreparingForUndo = false;
}

ZizPropertyContainer* CTreeDocument::FindUndoObject(int nKind, const ZIZ_GUID& cGuid)
{
    switch (nKind)
    {
    case UNDO_GENERATOR:
        return FindGenerator(cGuid);
    case UNDO_LINK:
        return FindLink(cGuid);
    case UNDO_FORCE:
        return AsContainer(FindForce(cGuid));
    case UNDO_NODE:
        return FindNode(cGuid);
    case UNDO_COLLISION_OBJECT:
        return AsContainer(FindCollisionObject(cGuid));
    case UNDO_SCENE_CAMERA:
        return AsContainer(FindSceneCamera(cGuid));
    default:
        return nullptr;
    }
}

void CTreeDocument::UndoRedo(std::vector<SUndoRedoRecord>* pSource, std::vector<SUndoRedoRecord>* pDestination)
{
    // A record still open has no compressed snapshot yet: it is closed before anything is applied.
    EndUndoBufferRecord();
    const size_t uiGenerators = m_cModel.m_vGenerators.size();
    if (pSource && !pSource->empty())
    {
        SUndoRedoRecord sRecord = std::move(pSource->back());
        pSource->pop_back();
        ApplyUndoRecord(sRecord, pDestination);
    }
    m_strSerializationPath.clear();
    m_cModel.UpdateForcesOnGenerators();
    m_cModel.RestoreGeoCaptureBuddies();
    m_cModel.m_bClearDisplayListsPending = true;
    m_bModified = pSource != &m_cUndoRedo.m_vUndoRecords || !m_cUndoRedo.m_vUndoRecords.empty();
    if (m_cModel.m_vGenerators.size() != uiGenerators)
        ZizSysApp::m_pZizSysApp->OrganizeSandbox(false);
}

void CTreeDocument::ApplyUndoRecord(SUndoRedoRecord& sRecord, std::vector<SUndoRedoRecord>* pDestination)
{
    ZizMasterXMLInterface cXml;
    const bool bParsed =
        sRecord.m_pCompressedData && cXml.LoadDataFromMemory(sRecord.m_pCompressedData.get(), sRecord.m_uiDataSize);
    sRecord.m_pCompressedData.reset();
    sRecord.m_uiDataSize = 0;

    // Set for every record applied, with or without an inverse, so paint maps come back from the
    // record's raw blocks.
    m_bInUndoRedo = true;
    SUndoRedoRecord sInverse(sRecord.m_strName);
    if (pDestination)
    {
        sInverse.m_pXML = NewSnapshot(*this);
        m_bSaving = true;
        SetPathToApp();
        if (bParsed)
            SaveObjectsFromXML(&cXml, sInverse.m_pXML.get());
        DeleteRecordedCreations(sRecord, sInverse);
    }
    m_bLoading = true;
    m_bSaving = false;
    m_mapLoadedGenerators.clear();
    std::vector<ZizPropertyContainer*> vCreated;
    m_cUndoRedo.SetApplying(&sRecord);
    if (bParsed)
        LoadUndoSnapshot(&cXml, vCreated);
    m_cUndoRedo.SetApplying(nullptr);
    m_mapLoadedGenerators.clear();
    if (pDestination)
    {
        for (ZizPropertyContainer* pObject : vCreated)
            sInverse.AddNewObject(UndoKindOf(pObject), pObject->GetGuid());
        sInverse.Close();
        pDestination->push_back(std::move(sInverse));
    }
    m_bLoading = false;
    m_bInUndoRedo = false;
}

void CTreeDocument::DeleteRecordedCreations(const SUndoRedoRecord& sRecord, SUndoRedoRecord& sInverse)
{
    std::vector<ZizPropertyContainer*> vFound;
    for (const SUndoRedoRecord::SNewObject& sNew : sRecord.m_vNewObjects)
    {
        ZizPropertyContainer* pObject = FindUndoObject(sNew.m_nType, sNew.m_guid);
        // A record lists an object once, but an object must never reach the deletion twice.
        if (!pObject || std::find(vFound.begin(), vFound.end(), pObject) != vFound.end())
            continue;
        SaveObject(pObject, sInverse.m_pXML.get(), 0, false);
        vFound.push_back(pObject);
    }
    if (!vFound.empty())
        m_cModel.DeleteObjects(vFound, false);
}

void CTreeDocument::LoadUndoSnapshot(ZizMasterXMLInterface* pXml, std::vector<ZizPropertyContainer*>& vCreated)
{
    for (const char* szSpecial : c_aSpecialElements)
    {
        pXml->MoveToRootNode();
        if (pXml->MoveToChildNode(szSpecial))
            LoadObject(pXml, true, true, nullptr, nullptr);
    }
    for (int nPass = 0; nPass < c_nNumPasses; ++nPass)
    {
        ForEachPassObject(pXml, nPass,
                          [&]
                          {
                              ZizPropertyContainer* pObject = LoadObject(pXml, true, true, nullptr, nullptr);
                              if (!pObject)
                                  return;
                              ZIZ_GUID cGuid;
                              if (ReadElementGuid(pXml, cGuid))
                                  pObject->SetGuid(cGuid);
                              vCreated.push_back(pObject);
                          });
        if (nPass == 0)
            m_cModel.UpdateForcesOnGenerators();
    }
    pXml->MoveToRootNode();
}

void CTreeDocument::RestorePreviousUndoBuffer()
{
    EndUndoBufferRecord();
    UndoRedo(&m_cUndoRedo.m_vUndoRecords, nullptr);
    ClearUndoRedo(false, true);
}

bool CTreeDocument::SaveObjectsFromXML(ZizMasterXMLInterface* pSource, ZizMasterXMLInterface* pDestination)
{
    if (!pSource || !pDestination || !pSource->MoveToRootNode())
        return false;
    ZizPropertyContainer* const apSpecial[] = {this, m_cModel.GetAssets(), AsContainer(m_cModel.m_pLight),
                                               AsContainer(m_cModel.m_pFan)};
    for (size_t i = 0; i < std::size(c_aSpecialElements); ++i)
    {
        pSource->MoveToRootNode();
        if (pSource->MoveToChildNode(c_aSpecialElements[i]) && apSpecial[i])
            SaveObject(apSpecial[i], pDestination, 0, false);
    }
    // The passes of the kinds an undo record can find again; projectors and captures are not.
    constexpr int c_aKinds[] = {UNDO_FORCE, UNDO_GENERATOR,        UNDO_LINK,
                                UNDO_NODE,  UNDO_COLLISION_OBJECT, UNDO_SCENE_CAMERA};
    for (int nPass = 0; nPass < static_cast<int>(std::size(c_aKinds)); ++nPass)
        ForEachPassObject(pSource, nPass,
                          [&]
                          {
                              ZIZ_GUID cGuid;
                              ZizPropertyContainer* pObject =
                                  ReadElementGuid(pSource, cGuid) ? FindUndoObject(c_aKinds[nPass], cGuid) : nullptr;
                              if (pObject)
                                  SaveObject(pObject, pDestination, 0, false);
                          });
    return true;
}

void CTreeDocument::HoldProperties(CGenerator* pGenerator)
{
    if (!pGenerator)
        return;
    ZizMasterXMLInterface cXml;
    cXml.NewData("Verdelune", nullptr);
    SaveObject(pGenerator, &cXml, 0, true);
    unsigned int uiSize = 0;
    pGenerator->m_pHeldProperties.reset(cXml.SaveDataToMemory(uiSize, true));
    pGenerator->m_uiHeldPropertiesSize = pGenerator->m_pHeldProperties ? uiSize : 0;
}

void CTreeDocument::HoldAllProperties()
{
    for (CGenerator* pGenerator : m_cModel.m_vGenerators)
        HoldProperties(pGenerator);
}

void CTreeDocument::RevertProperties(CGenerator* pGenerator)
{
    if (!pGenerator)
        return;
    m_bLoading = true;
    m_bReverting = true;
    ZizMasterXMLInterface cXml;
    if (pGenerator->m_pHeldProperties &&
        cXml.LoadDataFromMemory(pGenerator->m_pHeldProperties.get(), pGenerator->m_uiHeldPropertiesSize) &&
        cXml.MoveToRootNode() && cXml.MoveToChildNode("Generators") && cXml.MoveToChildNode("Generator"))
    {
        LoadObject(&cXml, false, false, pGenerator, nullptr);
        pGenerator->MarkNodesAsDirty(true);
        pGenerator->InvokeCalculate();
    }
    m_bLoading = false;
    m_bReverting = false;
    m_mapLoadedGenerators.clear();
    GeneratorSettingsReloaded();
}

void CTreeDocument::GeneratorSettingsReloaded()
{
    m_cModel.NeedsCompute();
    m_cModel.m_bNeedsRedraw = true;
    m_cModel.m_bClearDisplayListsPending = true;
    m_cModel.MeshAssetsChanged(true, false, false);
    m_cModel.MaterialAssetsChanged(true, false, false);
    ZizSysApp::m_pZizSysApp->RedrawAllDisplaySystems();
    ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
}
